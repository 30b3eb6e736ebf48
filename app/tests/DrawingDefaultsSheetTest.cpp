/*
 * Runs the drawing defaults command on an open document and drives the modal sheet it opens from
 * the inside. The command returns only after the sheet has ended, so the steps that edit pages and
 * press OK or Cancel are queued beforehand and the results compared afterwards. The outcome is
 * looked for in the document's record, in the bond values of GetBondDefaults and in the profile
 * section. OK has to carry the edits there, while Cancel, or a sheet that just ends, has to leave
 * the old values.
 */
#include "app/DrawingDefaultsSheet.h"

#include <functional>

#include "app/ColourPicker.h"
#include "app/DrawingDefaults.h"
#include "app/tests/QLAppFixture.h"
#include "platform/base/Time.h"

namespace drawing_defaults_sheet_test {

// Pages number their controls from the same bases, so an id has a meaning only together with its
// page's window. Further controls are reached by adding to the base: kIdcFirstEdit + 4 is the
// fifth edit.
constexpr UINT kIdcFirstEdit = 44050;
constexpr UINT kIdcFirstColourLabel = 44000;
constexpr UINT kIdcFirstColourButton = 44100;

// The sheet that is open right now (the command runs it modally).
CAttribSheetDlg* OpenSheet()
{
    return dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

// Depth first: the item with the text, or null. A group node and its page may share a text,
// so with bLeaf only page items count.
HTREEITEM FindItem(CTreeCtrl& tree, HTREEITEM hParent, LPCWSTR pszText, bool bLeaf = false)
{
    for (HTREEITEM h = hParent ? tree.GetChildItem(hParent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
        // With bLeaf a matching group is passed over but its children are still searched, so a
        // page below a group of the same text is found.
        if (tree.GetItemText(h) == pszText && (!bLeaf || !tree.ItemHasChildren(h)))
            return h;
        if (HTREEITEM hFound = FindItem(tree, h, pszText, bLeaf))
            return hFound;
    }
    return nullptr;
}

// Shows the page of the tree item and gives its window.
HWND ShowPage(CAttribSheetDlg& sheet, LPCWSTR pszItem, int nPage)
{
    CTreeCtrl& tree = sheet.GetTree();
    HTREEITEM hItem = FindItem(tree, nullptr, pszItem, /*bLeaf=*/true);
    // EXPECT goes on after a failure, and ASSERT cannot be used in a function that returns a
    // value, hence the separate null test.
    EXPECT_NE(hItem, nullptr) << Utf16ToUtf8(pszItem);
    if (hItem == nullptr)
        return nullptr;
    tree.SelectItem(hItem);
    // The item's text and nPage must mean the same page; a wrong pair shows up here as a hidden
    // window.
    HWND hPage = sheet.GetPageEntry(nPage).pPage->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hPage));
    return hPage;
}

class DrawingDefaultsSheetTest : public qlapp_start_test::QLAppStart {
protected:
    // Runs command 35230 with the steps queued inside the sheet.
    void RunCommand(CQLDoc& doc, const std::function<void(CAttribSheetDlg&)>& fnInSheet)
    {
        // The checks live in the queued step, so without this flag a sheet that never opened would
        // go unnoticed. A failing ASSERT leaves just the lambda, before the flag is set.
        bool bRan = false;
        apptest::Host().QueueStep([&] {
            CAttribSheetDlg* pSheet = OpenSheet();
            ASSERT_NE(pSheet, nullptr);
            bRan = true;
            fnInSheet(*pSheet);
        });
        {
            // On the real clock the main frame's timers are input still to come; a sheet the
            // steps leave open must end when they run out.
            lumora::CManualClockScope clock;
            EXPECT_TRUE(doc.OnCmdMsg(kIdDrawingDefaults, CN_COMMAND, nullptr, nullptr));
        }
        EXPECT_TRUE(bRan);
    }
    // An entry of exactly four bytes sets nValue; with another size it keeps its former value and
    // nBytes alone tells what was found. The buffer belongs to the caller and is freed here.
    BOOL ReadStored(CWinAppProfile& profile, const WCHAR* pszName, int& nValue, UINT& nBytes)
    {
        LPBYTE pData = nullptr;
        if (!profile.GetProfileBinary(kDrawingDefaultsSection, pszName, &pData, &nBytes))
            return FALSE;
        if (nBytes == sizeof(int))
            std::memcpy(&nValue, pData, sizeof(int));
        delete[] pData;
        return TRUE;
    }
};

TEST_F(DrawingDefaultsSheetTest, OkWritesTheEditedRadiusAndBondLengthAndNewDocumentsStartWithThem)
{
    CQLApp& app = StartApp();
    CQLDoc* pDoc = qlapp_start_test::OpenDocuments(app).front();
    ASSERT_EQ(pDoc->GetDrawingDefaults().nPointRadius, 20);
    RunCommand(*pDoc, [](CAttribSheetDlg& sheet) {
        CString strCaption;
        sheet.GetWindowText(strCaption);
        EXPECT_EQ(strCaption, u"缺省属性");
        EXPECT_EQ(sheet.GetPageCount(), kDrawingDefaultsPageCount);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetPageEntry(0).pPage->m_hWnd));  // the first page opens
        for (LPCWSTR pszGroup : {u"几何", u"物理/化学图形", u"化学高分子式", u"文本框"})
            EXPECT_NE(FindItem(sheet.GetTree(), nullptr, pszGroup), nullptr) << Utf16ToUtf8(pszGroup);

        HWND hRadii = ShowPage(sheet, u"点和圆心的半径", 3);
        WCHAR szText[64] = {};
        ::GetDlgItemTextW(hRadii, kIdcFirstEdit, szText, 64);
        // The stored 20 reads as 0.20 mm, so the radius counts hundredths of a millimetre and the
        // 0.50 typed next becomes 50.
        EXPECT_EQ(CString(szText), u"0.20 毫米");
        ::SetDlgItemTextW(hRadii, kIdcFirstEdit, u"0.50");
        HWND hBonds = ShowPage(sheet, u"化学高分子式", 10);
        ::SetDlgItemTextW(hBonds, kIdcFirstEdit + 4, u"10.00");
        ::SendMessageW(sheet.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    CWinAppProfile& profile = app;
    int nValue = 0;
    UINT nBytes = 0;
    ASSERT_TRUE(ReadStored(profile, u"PointRadius", nValue, nBytes));
    EXPECT_EQ(nBytes, 4u);
    EXPECT_EQ(nValue, 50);
    ASSERT_TRUE(ReadStored(profile, u"BondLineLen", nValue, nBytes));
    // Bond lengths count document units, about 40.3 to the millimetre, so the typed 10.00 becomes
    // 403.
    EXPECT_EQ(nValue, 403);
    EXPECT_EQ(GetBondDefaults().nBondLineLen, 403);
    // No step touched this value, yet OK stores it along with the edited ones.
    EXPECT_TRUE(ReadStored(profile, u"CpGpPlug", nValue, nBytes));
    EXPECT_EQ(nBytes, 20u);

    CQLDoc newDoc;
    EXPECT_EQ(newDoc.GetDrawingDefaults().nPointRadius, 50);
}

TEST_F(DrawingDefaultsSheetTest, CancelPutsTheRecordsBackAndWritesNothing)
{
    CQLApp& app = StartApp();
    CQLDoc* pDoc = qlapp_start_test::OpenDocuments(app).front();
    // This has to be a copy: a reference to the live record would later be compared with itself.
    const DrawingDefaults before = pDoc->GetDrawingDefaults();
    RunCommand(*pDoc, [](CAttribSheetDlg& sheet) {
        HWND hRadii = ShowPage(sheet, u"点和圆心的半径", 3);
        ::SetDlgItemTextW(hRadii, kIdcFirstEdit, u"0.90");
        // CB_SETCURSEL raises no CBN_SELCHANGE of its own, so the step sends the notice as well to
        // let the page learn of the new fill type.
        HWND hFill = ShowPage(sheet, u"缺省区域填充", 2);
        ::SendDlgItemMessageW(hFill, IDC_FILL_TYPE, CB_SETCURSEL, 1, 0);
        ::SendMessageW(hFill, WM_COMMAND, MAKEWPARAM(IDC_FILL_TYPE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hFill, IDC_FILL_TYPE)));
        ::SendMessageW(sheet.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    const DrawingDefaults& after = pDoc->GetDrawingDefaults();
    EXPECT_EQ(after.nPointRadius, before.nPointRadius);
    EXPECT_EQ(std::memcmp(&after.pgFillStyle, &before.pgFillStyle, sizeof(SFillStyle)), 0);
    CWinAppProfile& profile = app;
    int nValue = 0;
    UINT nBytes = 0;
    EXPECT_FALSE(ReadStored(profile, u"PointRadius", nValue, nBytes));
    EXPECT_FALSE(ReadStored(profile, u"PGFillStyle", nValue, nBytes));

    // A sheet that ends without OK or Cancel (no more input) keeps no half edit either.
    RunCommand(*pDoc, [](CAttribSheetDlg& sheet) {
        // The second edit holds the circle centre radius. This step presses neither button, so the
        // sheet ends when the input runs out.
        HWND hRadii = ShowPage(sheet, u"点和圆心的半径", 3);
        ::SetDlgItemTextW(hRadii, kIdcFirstEdit + 1, u"0.70");
    });
    EXPECT_EQ(pDoc->GetDrawingDefaults().nCircleCenterRadius, before.nCircleCenterRadius);
    EXPECT_FALSE(ReadStored(profile, u"CircleCenterRadius", nValue, nBytes));
}

TEST_F(DrawingDefaultsSheetTest, TheBondColourChosenOnTheDefaultColourPageIsTakenOnlyOnOk)
{
    CQLApp& app = StartApp();
    CQLDoc* pDoc = qlapp_start_test::OpenDocuments(app).front();
    const COLORREF crBefore = GetBondDefaults().crBondLineColor;
    constexpr COLORREF kChosen = RGB(200, 30, 40);
    // Leaves the sheet open, so that the same choice can be followed by Cancel in one run and by
    // OK in the other. If the ASSERT fails, only this lambda ends and the caller still closes the
    // sheet.
    auto choose = [&](CAttribSheetDlg& sheet) {
        HWND hColours = ShowPage(sheet, u"默认颜色", 11);
        ASSERT_NE(hColours, nullptr);
        WCHAR szLabel[64] = {};
        ::GetDlgItemTextW(hColours, kIdcFirstColourLabel, szLabel, 64);
        EXPECT_EQ(CString(szLabel), u"化学键颜色");
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hColours, kIdcFirstColourButton)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hColours, kIdcFirstColourButton + 1)));
        // The colour popup ends with a choice on the first button.
        ::SendMessageW(::GetDlgItem(hColours, kIdcFirstColourButton), CPN_SELENDOK, kChosen, 0);
    };
    // The cancelled run comes first because OK changes the shared bond values that crBefore is
    // compared with.
    RunCommand(*pDoc, [&](CAttribSheetDlg& sheet) {
        choose(sheet);
        ::SendMessageW(sheet.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(GetBondDefaults().crBondLineColor, crBefore);
    RunCommand(*pDoc, [&](CAttribSheetDlg& sheet) {
        choose(sheet);
        ::SendMessageW(sheet.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(GetBondDefaults().crBondLineColor, kChosen);
    CWinAppProfile& profile = app;
    int nValue = 0;
    UINT nBytes = 0;
    ASSERT_TRUE(ReadStored(profile, u"BondLineColor", nValue, nBytes));
    // COLORREF keeps red in the low byte, so RGB(200, 30, 40) is stored as the four-byte integer
    // 0x281EC8.
    EXPECT_EQ(static_cast<COLORREF>(nValue), kChosen);
}

} // namespace drawing_defaults_sheet_test
