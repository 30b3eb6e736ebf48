// The hyperlink export on the headless host: the place page's bookmarks from the engine, the
// e-mail page's link and history, the file page's typed, favourite and home-page links and
// its listing, each run through the dialog as the user would and confirmed or cancelled.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialoglib/HyperLinkEmailHistory.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/Registry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"

namespace hyperlink_export_test {

using HyperLinkFn = int (*)(void*, WCHAR*, WCHAR*);
// Size in UTF-16 units of both buffers handed to the export, terminator included.
constexpr int kUnits = 1024;

std::string Utf8(const WCHAR* psz) { return Utf16ToUtf8(CString(psz)); }

// Names whichever window is active at the moment, so the helpers built on it follow into a nested
// dialog. They belong inside a queued step, while a dialog is running.
HWND Dialog() { return ::GetActiveWindow(); }
HWND Item(int nID) { return attrib_sheet_script::FindControl(Dialog(), nID); }

CString TextOf(int nID)
{
    WCHAR sz[kUnits] = {};
    ::GetWindowTextW(Item(nID), sz, kUnits);
    return CString(sz);
}

// Sets the text without moving the focus. Where a test depends on a field being left, it calls
// SetFocus itself.
void Type(int nID, const char16_t* pszText) { ::SetWindowTextW(Item(nID), pszText); }

// A left click on navigation item 1, 2 or 3, where the dialog paints it.
void ChooseItem(int nItem)
{
    // Item 3 is control 44002. Only the control's rectangle is used: its centre is turned into
    // client coordinates and the click goes to the dialog, which handles the navigation bar
    // itself.
    RECT rc{};
    ::GetWindowRect(attrib_sheet_script::FindControlAnyState(Dialog(), 44000 + nItem - 1), &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(Dialog(), &pt);
    ::SendMessageW(Dialog(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

// Sends the command to the dialog. A button on a page has the page as its parent, so it needs
// PressOnPage instead.
void Press(int nID) { ::SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
// A button of the shown page.
void PressOnPage(int nID) { ::SendMessageW(::GetParent(Item(nID)), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(nID))); }

// Returns the stored bytes unparsed, so that a test can compare values that do not parse. A
// missing key or value gives an empty vector.
std::vector<BYTE> StoredHistory()
{
    HKEY hKey = nullptr;
    std::vector<BYTE> arr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kEmailLinkHistoryKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return arr;
    DWORD cb = 0;
    DWORD dwType = 0;
    // The first query passes no buffer and only learns the size; the second one reads into a
    // vector of that size.
    if (RegQueryValueEx(hKey, kEmailLinkHistoryValue, nullptr, &dwType, nullptr, &cb) == ERROR_SUCCESS) {
        arr.resize(cb);
        (void)RegQueryValueEx(hKey, kEmailLinkHistoryValue, nullptr, &dwType, arr.data(), &cb);
    }
    RegCloseKey(hKey);
    return arr;
}

// Stores the bytes as given, which lets a test plant a damaged history.
void StoreHistory(const std::vector<BYTE>& arr)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kEmailLinkHistoryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(hKey, kEmailLinkHistoryValue, 0, REG_BINARY, arr.data(), static_cast<DWORD>(arr.size())), ERROR_SUCCESS);
    RegCloseKey(hKey);
}

void ClearHistory()
{
    RegDeleteTree(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
    RegDeleteKey(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
}

// The fake engine's bookmarks: field ids 0 .. 1999, each "BOOKMARK b<id>".
int GetBookmarks(void*, int* pIds, int nCapacity, int* pnCount)
{
    // Fills the caller's array and no more, but then reports 2000. With room for 1024, ids 0 to
    // 1023 are written and the caller has to limit the count itself.
    for (int n = 0; n < nCapacity; ++n)
        pIds[n] = n;
    *pnCount = 2000;
    return 1;
}

int GetFieldCode(void*, int nId, WCHAR* pszCode)
{
    const CString str = CString(u"BOOKMARK b") + Utf8ToUtf16(std::to_string(nId));
    // Writes no terminator, so the buffer passed in must be zeroed.
    std::copy_n(str.GetString(), str.GetLength(), pszCode);
    return 1;
}

int GetFieldCodeParam(const WCHAR* pszCode, const WCHAR* pszKeyword, WCHAR* pszParam)
{
    const std::u16string strCode(pszCode);
    // The added space makes the keyword match as a whole word: "BOOKMARK b1" yields "b1" for
    // "BOOKMARK", while "BOOK" yields nothing.
    const std::u16string strKeyword = std::u16string(pszKeyword) + u" ";
    // rfind with position 0 looks at the start of the string alone. On a mismatch the answer is 0
    // and pszParam is left untouched.
    if (strCode.rfind(strKeyword, 0) != 0)
        return 0;
    const std::u16string strRest = strCode.substr(strKeyword.size());
    // Again copied without a terminator, under the same condition as in GetFieldCode.
    std::copy(strRest.begin(), strRest.end(), pszParam);
    return 1;
}

class HyperLinkExportTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        m_pfn = Export<HyperLinkFn>("KRVDLGGetHyperLinkURL");
        ASSERT_NE(m_pfn, nullptr);
        // Entries left in the registry would show up on the e-mail page and upset the counts, so
        // each test starts with none.
        ClearHistory();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no library to look the export
        // up in.
        if (m_hOrvane != nullptr) {
            // An interface of null entries replaces the one a test has set. The test that expects
            // just the two roots depends on starting like this.
            const KrvEngineInterface none{};
            (void)Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&none);
        }
        ClearHistory();
        OrvaneHeadlessTest::TearDown();
    }
    // The object is a made-up address; the fake engine's entries take it without looking at it.
    // The call returns once the dialog has closed, so steps are queued before it.
    int Run() { return m_pfn(reinterpret_cast<void*>(0x1234), m_szCode, m_szDisplay); }

    HyperLinkFn m_pfn = nullptr;
    // Zeroed, so that the first unit shows whether the export wrote anything.
    WCHAR m_szCode[kUnits] = {};
    WCHAR m_szDisplay[kUnits] = {};
};

TEST_F(HyperLinkExportTest, ThePlacePageGivesTheDocumentTopOrABookmarkOfAtMost1024)
{
    KrvEngineInterface engine{};
    engine.pfnGetBookmarks = GetBookmarks;
    engine.pfnGetFieldCode = GetFieldCode;
    engine.pfnGetFieldCodeParam = GetFieldCodeParam;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    // A bookmark is named in quotes after \L, while the top of the document is a switch of its own
    // with no name.
    static const struct {
        const char16_t* pszItem;
        const char* pszCode;
    } kCases[] = {{u"b1", "HYPERLINK \\L \"b1\""}, {u"文档顶端", "HYPERLINK \\DOCTOP"}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(test.pszItem));
        int nBookmarks = 0;
        BOOL bOkBefore = TRUE;
        Host().QueueStep([&] {
            // Read before anything is chosen: on opening there is no link yet, and OK must be
            // disabled.
            bOkBefore = ::IsWindowEnabled(Item(IDOK));
            ChooseItem(2);
            auto* pTree = static_cast<CTreeCtrl*>(CWnd::FromHandle(Item(44600)));
            const HTREEITEM hTop = pTree->GetRootItem();
            const HTREEITEM hBookmarks = pTree->GetNextSiblingItem(hTop);
            // For the document's top the item is set beforehand, so the loop below merely counts;
            // otherwise the first child with the wanted text is taken.
            HTREEITEM hChosen = CString(test.pszItem) == u"文档顶端" ? hTop : nullptr;
            // Runs on after the match, because the number of children is checked too.
            for (HTREEITEM h = pTree->GetChildItem(hBookmarks); h != nullptr; h = pTree->GetNextSiblingItem(h)) {
                ++nBookmarks;
                if (hChosen == nullptr && pTree->GetItemText(h) == test.pszItem)
                    hChosen = h;
            }
            pTree->SelectItem(hChosen);
            Press(IDOK);
        });
        ASSERT_EQ(Run(), 1);
        EXPECT_FALSE(bOkBefore);
        // The engine reported 2000 bookmarks; the page must stop at the 1024 it can hold.
        EXPECT_EQ(nBookmarks, 1024);
        EXPECT_EQ(Utf8(m_szCode), test.pszCode);
        // The test types no display text, so choosing the item must have supplied it.
        EXPECT_EQ(Utf8(m_szDisplay), Utf16ToUtf8(test.pszItem));
    }
}

TEST_F(HyperLinkExportTest, WithoutTheEnginesEntriesThePlacePageHasItsTwoRootsAlone)
{
    std::vector<CString> arrTexts;
    // No engine is set here, so the page has to open and fill its tree without bookmark entries.
    Host().QueueStep([&] {
        ChooseItem(2);
        arrTexts = attrib_sheet_script::TreeTexts(*static_cast<CTreeCtrl*>(CWnd::FromHandle(Item(44600))));
        Press(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(arrTexts, (std::vector<CString>{u"文档顶端", u"书签"}));
}

TEST_F(HyperLinkExportTest, TheScreenTipDialogTakesATipThatReachesNeitherCodeNorText)
{
    CString strTipCaption, strDisplayAfter;
    Host().QueueStep([&] {
        ChooseItem(2);
        ::SetWindowTextW(Item(44050), u"b1");
        // Queued inside this step, it runs in the screen tip's own loop.
        Host().QueueStep([&] {
            // Dialog() is now the screen tip's window, which has a field 44050 of its own, the
            // same id as the display text on the main dialog.
            WCHAR sz[64] = {};
            ::GetWindowTextW(Dialog(), sz, 64);
            strTipCaption = sz;
            ::SetWindowTextW(::GetDlgItem(Dialog(), 44050), u"提示");
            Press(IDOK);
        });
        // Runs the screen tip's modal loop and returns when that dialog closes, so the step that
        // fills it in has to be queued before this press.
        PressOnPage(44100);
    });
    // Runs when the main dialog is active again, to read the display text after the tip was
    // confirmed.
    Host().QueueStep([&] {
        strDisplayAfter = TextOf(44050);
        Press(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Utf16ToUtf8(strTipCaption), "设置超链接屏幕提示");
    EXPECT_EQ(Utf16ToUtf8(strDisplayAfter), "b1");
}

TEST_F(HyperLinkExportTest, AnEmailLinkWhoseEscapedFormOutgrowsTheBufferIsRefusedAndTheDialogStays)
{
    BOOL bStillOpen = FALSE;
    int nSubjectLimit = 0;
    Host().QueueStep([&] {
        ChooseItem(3);
        Type(44051, u"li@x.cn");
        // Asks the control for its limit, so the test types exactly as much as a user could.
        nSubjectLimit = static_cast<int>(::SendMessageW(Item(44052), EM_GETLIMITTEXT, 0, 0));
        // Each of these characters is one unit as typed but nine once escaped, %E5%91%A8, so the
        // link fits before escaping and not after it.
        Type(44052, CString(u'周', nSubjectLimit));
        Press(IDOK);
        // Read straight after OK and before the cancel, the one moment that tells a refusal from a
        // dialog that closed.
        bStillOpen = ::IsWindowVisible(Dialog());
        Press(IDCANCEL);
    });
    // A marker in the caller's buffer. It must survive, as a refused link may not leave part of
    // itself behind.
    m_szCode[0] = u'k';
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(m_szCode[0], u'k');
    // The link as typed fits: "mailto:", "?subject=" and the two fields.
    EXPECT_LE(16 + 255 + nSubjectLimit, kUnits - 1);
    const auto arrBoxes = Host().GetMessageBoxes();
    // Has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(arrBoxes.empty());
    EXPECT_NE(arrBoxes.back().strText.Find(u"太长"), -1);
}

TEST_F(HyperLinkExportTest, AnEmailLinkIsEscapedInTheCodeAndKeptAsTypedInTheTextAndHistory)
{
    CString strDisplay, strAfterEmptied;
    Host().QueueStep([&] {
        ChooseItem(3);
        Type(44051, u"li@x.cn");
        Type(44052, u"周报 1");
        ::SetFocus(Item(44052));
        ::SetFocus(Item(44050));
        // Read after the focus has left the subject field, when the display text should hold the
        // finished link.
        strDisplay = TextOf(44050);
        // Emptied again, the address leaves the display text as it was.
        Type(44051, u"");
        strAfterEmptied = TextOf(44050);
        // Typed again without leaving the field, so OK has to take in the address by itself.
        Type(44051, u"li@x.cn");
        Press(IDOK);
    });
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(Utf16ToUtf8(strDisplay), "mailto:li@x.cn?subject=周报 1");
    EXPECT_EQ(Utf16ToUtf8(strAfterEmptied), "mailto:li@x.cn?subject=周报 1");
    // The two characters become their UTF-8 bytes, E5 91 A8 and E6 8A A5, and the space becomes
    // %20; the colon, @, ? and = keep their form.
    EXPECT_EQ(Utf8(m_szCode), "HYPERLINK \"mailto:li@x.cn?subject=%E5%91%A8%E6%8A%A5%201\"");
    EXPECT_EQ(Utf8(m_szDisplay), "mailto:li@x.cn?subject=周报 1");
    const std::vector<CString> arrHistory = ReadEmailHistory();
    // One entry, although the address was typed twice and the focus moved in between: the same
    // link may not be stored again.
    ASSERT_EQ(arrHistory.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(arrHistory[0]), "mailto:li@x.cn?subject=周报 1");
}

TEST_F(HyperLinkExportTest, ALongValueShowsItsEntriesABrokenOneNoneAndCancelKeepsEitherByteForByte)
{
    std::vector<BYTE> arrLong = SerializeEmailHistory({u"mailto:a@x?subject=S", u"mailto:b@x", u"mailto:c@x?subject="});
    // Three links with zeros up to 5000 bytes, so the value is much longer than its entries.
    arrLong.resize(5000, 0);
    // A count of FFFFFFFF followed by six bytes, which cannot be read as a history.
    std::vector<BYTE> arrBroken = {0xFF, 0xFF, 0xFF, 0xFF, 'm', 0, 'a', 0, 'i', 0};
    for (const auto& arrStored : {arrLong, arrBroken}) {
        SCOPED_TRACE(arrStored.size());
        StoreHistory(arrStored);
        // Starts at -1 so that a step that did not run differs from an empty list.
        int nShown = -1;
        CString strAddress, strSubject;
        Host().QueueStep([&] {
            ChooseItem(3);
            nShown = static_cast<int>(::SendMessageW(Item(44300), LB_GETCOUNT, 0, 0));
            // Selecting by message sends no LBN_SELCHANGE, so the page is notified by hand. It
            // then splits "mailto:a@x?subject=S" into the address and the subject.
            if (nShown > 0) {
                ::SendMessageW(Item(44300), LB_SETCURSEL, 0, 0);
                ::SendMessageW(::GetParent(Item(44300)), WM_COMMAND, MAKEWPARAM(44300, LBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(Item(44300)));
                strAddress = TextOf(44051);
                strSubject = TextOf(44052);
            }
            Press(IDCANCEL);
        });
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(nShown, arrStored.size() == 5000 ? 3 : 0);
        if (nShown > 0) {
            EXPECT_EQ(Utf16ToUtf8(strAddress), "a@x");
            EXPECT_EQ(Utf16ToUtf8(strSubject), "S");
        }
        // Compared as raw bytes: writing the three links back would lose the padding, and a
        // rewritten broken value would differ as well.
        EXPECT_EQ(StoredHistory(), arrStored);
    }
    // An address typed and left before Cancel is a link built: it replaces what did not parse.
    Host().QueueStep([] {
        // The broken value from the loop's last round is still stored at this point.
        ChooseItem(3);
        Type(44051, u"d@x");
        ::SetFocus(Item(44051));
        ::SetFocus(Item(44052));
        Press(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    const std::vector<CString> arrHistory = ReadEmailHistory();
    ASSERT_EQ(arrHistory.size(), 1u);
    // The subject was left empty, but the link still carries its "?subject=" part.
    EXPECT_EQ(Utf16ToUtf8(arrHistory[0]), "mailto:d@x?subject=");
}

// Saved for a person to look at beside the attribute sheets' pictures: the navigation bar with
// the e-mail item current (its dark frame and light fill) and the e-mail page beside it, and
// before it the file and web page the dialog opens on.
TEST_F(HyperLinkExportTest, TheDialogSavedAsPngShowsTheNavigationBarWithTheCurrentItem)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPath = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/orvane-hyperlink.png";
    std::filesystem::remove(strPath);
    // Swaps the four characters of ".png" for a longer ending: orvane-hyperlink.png gives
    // orvane-hyperlink-file.png.
    const std::string strFilePath = strPath.substr(0, strPath.size() - 4) + "-file.png";
    BOOL bSaved = FALSE, bFileSaved = FALSE;
    COLORREF clrFrame = 0, clrFill = 0, clrOther = 0;
    Host().QueueStep([&] {
        // Taken before ChooseItem, while the dialog still shows the page it opens on.
        bFileSaved = LumoraSaveWindowPng(Dialog(), strFilePath.c_str());
        ChooseItem(3);
        Type(44051, u"li@x.cn");
        bSaved = LumoraSaveWindowPng(Dialog(), strPath.c_str());
        RECT rcWindow{}, rcItem{}, rcFirst{};
        ::GetWindowRect(Dialog(), &rcWindow);
        ::GetWindowRect(attrib_sheet_script::FindControlAnyState(Dialog(), 44002), &rcItem);
        ::GetWindowRect(attrib_sheet_script::FindControlAnyState(Dialog(), 44000), &rcFirst);
        // Pixels are addressed from the window's corner, so its screen position is subtracted.
        // This point lies on the item's left edge, 20 below its top, where the frame runs.
        clrFrame = LumoraGetWindowPixel(Dialog(), rcItem.left - rcWindow.left, rcItem.top - rcWindow.top + 20);
        // Three pixels in from the left and bottom edges is past the frame and inside the fill.
        clrFill = LumoraGetWindowPixel(Dialog(), rcItem.left - rcWindow.left + 3, rcItem.bottom - rcWindow.top - 3);
        // The same spot in the first item, which is no longer current and must not have the fill
        // colour.
        clrOther = LumoraGetWindowPixel(Dialog(), rcFirst.left - rcWindow.left + 3, rcFirst.bottom - rcWindow.top - 3);
        Press(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(bSaved);
    EXPECT_TRUE(bFileSaved);
    EXPECT_GT(std::filesystem::exists(strPath) ? std::filesystem::file_size(strPath) : 0, 1000u);
    EXPECT_EQ(clrFrame, RGB(0, 0, 128));
    EXPECT_EQ(clrFill, RGB(182, 189, 210));
    EXPECT_NE(clrOther, RGB(182, 189, 210));
}

} // namespace hyperlink_export_test
