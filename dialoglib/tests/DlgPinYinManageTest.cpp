// The pinyin dictionary manager in the modes no export opens: with the library's templates and
// texts, over the tests' dictionary registered as the host registers its own.

#include "dialoglib/DlgPinYinManage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "dialoglib/tests/PinYinTestDictionary.h"
#include "platform/base/Resource.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinUser.h"

// Called directly instead of being looked up through Export; extern "C" keeps the name unmangled
// so that it links to the library's function.
extern "C" int KRVDLGSetPinYinInterface(const PinYinInterface* pInterface);

namespace dlg_pinyin_manage_test {

using namespace pinyin_test_dictionary;

// Control numbers in the manager's template, which Item hands to GetDlgItem; they have to follow
// the template when it changes.
constexpr int kList = 44300, kCharEdit = 44050, kPinYinEdit = 44051;
constexpr int kAdd = 44125, kModify = 44126, kDelete = 44127;

// Drives the dialog class itself instead of an export. The dialog is a member, so queued steps can
// reach its window through m_dlg while DoModal is still running.
class DlgPinYinManageTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        // No export runs here to select the library's resources, so the fixture does it; without
        // this DoModal would look for its template elsewhere. TearDown undoes it before the base
        // class cleans up.
        AfxSetResourceHandle(m_hOrvane);
        // In character order; 丁 has a reading of the longest length a field holds.
        g_dictionary = {Node(u'丁', u"dingdingdi"), Node(u'中', u"zhong"), Node(u'双', u"shuang"),
                        Node(u'重', u"chong"), Node(u'重', u"zhong")};
        // The tests check entries of g_dictionary by index afterwards: 0 丁, 1 中, 2 双, 3 and 4 the
        // two readings of 重.
        ASSERT_EQ(KRVDLGSetPinYinInterface(&kEntries), 1);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        OrvaneHeadlessTest::TearDown();
    }
    // Runs the manager in a mode; fnStep acts while it is open (steps it queues follow it), then
    // the dialog is confirmed.
    INT_PTR Run(int nMode, const std::function<void()>& fnStep, WCHAR* pChar = nullptr, WCHAR* pPinYin = nullptr)
    {
        // Mode and pointers are set anew on each run because m_dlg is reused; a call without the
        // last two arguments clears what an earlier run left.
        m_dlg.m_nMode = nMode;
        m_dlg.m_pChar = pChar;
        m_dlg.m_pPinYin = pPinYin;
        Host().QueueStep(fnStep);
        // The window handle is fetched when the step runs, since no window exists yet while this
        // is being queued.
        Host().QueueStep([this] { ::SendMessageW(m_dlg.GetSafeHwnd(), WM_COMMAND, IDOK, 0); });
        return m_dlg.DoModal();
    }
    HWND Item(int nID) const { return ::GetDlgItem(m_dlg.GetSafeHwnd(), nID); }
    CString Text(int nID) const
    {
        // Room for 39 characters and the terminator; a longer text would be cut off.
        WCHAR sz[40] = {};
        ::GetWindowTextW(Item(nID), sz, 40);
        return sz;
    }
    void Click(int nID) const { ::SendMessageW(Item(nID), BM_CLICK, 0, 0); }
    // A real click on a line of the list; fnThen runs once it has been handled.
    void ClickLine(int nLine, std::function<void()> fnThen) const
    {
        // LVM_GETITEMRECT reads the wanted part from rc.left before it fills the rectangle, so
        // LVIR_BOUNDS goes in first and asks for the whole line.
        RECT rc{LVIR_BOUNDS, 0, 0, 0};
        // On failure only ClickLine returns, and fnThen is then never queued; its results keep
        // their starting values in the test.
        ASSERT_TRUE(::SendMessageW(Item(kList), LVM_GETITEMRECT, static_cast<WPARAM>(nLine), reinterpret_cast<LPARAM>(&rc)));
        // Aims at the middle of the line. The click is only queued here, so checks of its effect
        // belong in fnThen and not after the call to ClickLine.
        Host().QueueClickIn(Item(kList), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        Host().QueueStep(std::move(fnThen));
    }
    int SelectedLine() const
    {
        // Starting from -1 searches from the first line; the result is -1 when no line is
        // selected.
        return static_cast<int>(::SendMessageW(Item(kList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    int ListCount() const { return static_cast<int>(::SendMessageW(Item(kList), LVM_GETITEMCOUNT, 0, 0)); }
    // The texts of all boxes the host has recorded so far, oldest first. A test that needs an
    // earlier state has to take a copy at that moment.
    std::vector<CString> Boxes() const
    {
        std::vector<CString> arr;
        for (const auto& box : Host().GetMessageBoxes())
            arr.push_back(box.strText);
        return arr;
    }

    CDlgPinYinManage m_dlg;
};

TEST_F(DlgPinYinManageTest, ModesShowAndEnableTheirControls)
{
    struct Case {
        int nMode;
        BOOL bAdd, bModify, bDelete, bList, bChar;
    };
    // Mode 1 leaves only Modify and the character edit usable, mode 2 only Add with the character
    // locked, and mode 5 behaves like 0. Visibility is checked for the buttons, enabling for the
    // list and edit.
    const Case cases[] = {{0, TRUE, TRUE, TRUE, TRUE, TRUE}, {1, FALSE, TRUE, FALSE, FALSE, TRUE},
                          {2, TRUE, FALSE, FALSE, FALSE, FALSE}, {5, TRUE, TRUE, TRUE, TRUE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode);
        Case seen{};
        int nLines = -1;
        Run(c.nMode, [&] {
            seen = {c.nMode, ::IsWindowVisible(Item(kAdd)), ::IsWindowVisible(Item(kModify)),
                    ::IsWindowVisible(Item(kDelete)), ::IsWindowEnabled(Item(kList)), ::IsWindowEnabled(Item(kCharEdit))};
            nLines = ListCount();
        });
        EXPECT_EQ(seen.bAdd, c.bAdd);
        EXPECT_EQ(seen.bModify, c.bModify);
        EXPECT_EQ(seen.bDelete, c.bDelete);
        EXPECT_EQ(seen.bList, c.bList);
        EXPECT_EQ(seen.bChar, c.bChar);
        // The list is filled with the whole dictionary in every tested mode, even where it is
        // disabled.
        EXPECT_EQ(nLines, 5);
    }
}

TEST_F(DlgPinYinManageTest, ClickingALinePutsItsCharacterAndWholeReadingIntoTheEdits)
{
    CString strChar, strPinYin, strLongest;
    DWORD dwCharSel = 0, dwPinYinSel = 0;
    Run(0, [&] {
        // The locals captured by reference stay alive because Run returns only after the nested
        // steps and the final OK have been handled.
        ClickLine(2, [&] {
            strChar = Text(kCharEdit);
            strPinYin = Text(kPinYinEdit);
            // EM_GETSEL without pointers returns the start in the low word and the end in the high
            // word; equal halves mean a bare caret. For 双 that is MAKELONG(1, 1), for the six
            // letters of shuang MAKELONG(6, 6).
            dwCharSel = static_cast<DWORD>(::SendMessageW(Item(kCharEdit), EM_GETSEL, 0, 0));
            dwPinYinSel = static_cast<DWORD>(::SendMessageW(Item(kPinYinEdit), EM_GETSEL, 0, 0));
            ClickLine(0, [&] { strLongest = Text(kPinYinEdit); });
        });
    });
    EXPECT_EQ(strChar, CString(u"双"));
    EXPECT_EQ(strPinYin, CString(u"shuang"));
    EXPECT_EQ(dwCharSel, MAKELONG(1, 1)) << "the caret after the character";
    EXPECT_EQ(dwPinYinSel, MAKELONG(6, 6)) << "the caret at the reading's end";
    EXPECT_EQ(strLongest, CString(u"dingdingdi"));
}

TEST_F(DlgPinYinManageTest, ModifyOverwritesTheSelectedEntryAndRefusesWhatTheDictionaryCannotHold)
{
    int nSelected = -1;
    std::vector<CString> arrBoxesUnselected;
    bool bFocusOnChar = false, bFocusOnPinYin = false;
    Run(0, [&] {
        // Nothing selected: nothing happens.
        ::SetWindowTextW(Item(kPinYinEdit), u"x");
        Click(kModify);
        // Copied before any line is clicked, because the three refusals below add to the same
        // list.
        arrBoxesUnselected = Boxes();
        ClickLine(1, [&] {
            ::SetWindowTextW(Item(kPinYinEdit), u"zh\u014Dng");
            // The only change that goes through: entry 1 keeps 中 and gets the reading with ō. The
            // three attempts after it have to leave this result alone.
            Click(kModify);
            nSelected = SelectedLine();
            ::SetWindowTextW(Item(kCharEdit), u"a");
            // A Latin letter is refused as a character with the same message as the empty edit
            // tried next, and the focus goes to the edit at fault.
            Click(kModify);
            bFocusOnChar = ::GetFocus() == Item(kCharEdit);
            ::SetWindowTextW(Item(kCharEdit), u"");
            Click(kModify);
            ::SetWindowTextW(Item(kCharEdit), u"中");
            ::SetWindowTextW(Item(kPinYinEdit), u"");
            // The character is valid again here, so the refusal can only concern the empty
            // reading.
            Click(kModify);
            bFocusOnPinYin = ::GetFocus() == Item(kPinYinEdit);
        });
    });
    EXPECT_TRUE(arrBoxesUnselected.empty());
    EXPECT_EQ(CString(g_dictionary[1].szPinYin), CString(u"zh\u014Dng"));
    EXPECT_EQ(g_dictionary[1].wChar, u'中');
    EXPECT_EQ(g_dictionary.size(), 5u);
    EXPECT_EQ(nSelected, 1) << "the changed entry stays selected";
    EXPECT_EQ(Boxes(), (std::vector<CString>{u"请正确填写汉字", u"请正确填写汉字", u"请正确填写拼音"}));
    EXPECT_TRUE(bFocusOnChar);
    EXPECT_TRUE(bFocusOnPinYin);
}

TEST_F(DlgPinYinManageTest, DeleteRemovesTheSelectedEntryAndSelectsTheOneNowInItsPlace)
{
    int nAfterMiddle = -1, nAfterLast = 0, nLinesAfterMiddle = 0, nLinesAfterLast = 0;
    Run(0, [&] {
        // Nothing is selected yet, so this must neither remove an entry nor show a box; the final
        // size of 5 - 2 = 3 confirms it.
        Click(kDelete);
        ClickLine(2, [&] {
            Click(kDelete);
            // 重 (chong) has moved up from 3 to 2 and takes over the selection.
            nAfterMiddle = SelectedLine();
            nLinesAfterMiddle = ListCount();
            ClickLine(3, [&] {
                Click(kDelete);
                nAfterLast = SelectedLine();
                nLinesAfterLast = ListCount();
            });
        });
    });
    // 双 went, then the last 重.
    ASSERT_EQ(g_dictionary.size(), 3u);
    EXPECT_EQ(CString(g_dictionary[2].szPinYin), CString(u"chong"));
    EXPECT_EQ(g_dictionary[1].wChar, u'中');
    EXPECT_EQ(nAfterMiddle, 2);
    EXPECT_EQ(nLinesAfterMiddle, 4);
    EXPECT_EQ(nAfterLast, -1) << "no entry is now at the last one's place";
    EXPECT_EQ(nLinesAfterLast, 3);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DlgPinYinManageTest, ModeOneChangesTheReadingOfATypedCharacterAndGivesBothBack)
{
    WCHAR wChar = u'中';
    // The remaining units are zero, which terminates the reading on the way in; the dialog writes
    // the new one into the same buffer.
    WCHAR szPinYin[kPinYinUnits] = {u'z', u'h', u'o', u'n', u'g'};
    CString strCharShown, strPinYinShown;
    int nFound = -1, nAfterClick = -1;
    ASSERT_EQ(Run(1, [&] {
        strCharShown = Text(kCharEdit);
        strPinYinShown = Text(kPinYinEdit);
        // The first entry of a typed character is found and selected.
        ::SetFocus(Item(kCharEdit));
        ::SetWindowTextW(Item(kCharEdit), u"重");
        // Setting the text alone makes the dialog search. 重 stands at 3 and 4, and the first of
        // them is taken.
        nFound = SelectedLine();
        // The list takes no clicks in this mode.
        ClickLine(0, [&] {
            nAfterClick = SelectedLine();
            ::SetWindowTextW(Item(kPinYinEdit), u"zh\u00F2ng");
            Click(kModify);
        });
    }, &wChar, szPinYin), IDOK);
    EXPECT_EQ(strCharShown, CString(u"中"));
    EXPECT_EQ(strPinYinShown, CString(u"zhong"));
    EXPECT_EQ(nFound, 3);
    EXPECT_EQ(nAfterClick, 3);
    EXPECT_EQ(CString(g_dictionary[3].szPinYin), CString(u"zh\u00F2ng"));
    // The second entry of the same character stays as it was: the change goes by selected line,
    // not by character.
    EXPECT_EQ(CString(g_dictionary[4].szPinYin), CString(u"zhong"));
    // The character as its two GB bytes, first byte low.
    EXPECT_EQ(wChar, 0xD8D6);
    // wChar came in as the Unicode value of 中 but leaves in another encoding: 重 is D6 D8 in GB,
    // giving 0xD8D6 and not its Unicode value 0x91CD. A caller must not feed the result back
    // unconverted.
    EXPECT_EQ(CString(szPinYin), CString(u"zh\u00F2ng"));
    EXPECT_EQ(szPinYin[kPinYinMaxLength], 0);
}

} // namespace dlg_pinyin_manage_test
