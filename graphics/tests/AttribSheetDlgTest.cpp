/*
 * Runs the attribute sheet modally with small test pages and checks its tree, its size and its
 * closing. Each test adds pages, queues steps on the headless host and then calls DoModal, whose
 * message loop runs those steps while the sheet is open. A step inspects the sheet and queues the
 * click or key that ends it or leads to the next step. After DoModal returns, the counters in the
 * pages tell how the sheet ended them. The pages are locals of the test, so they outlive the modal
 * loop that uses them.
 */
#include "graphics/AttribSheetDlg.h"

#include <memory>

#include "graphics/PropertyPageIds.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/PropertySheet.h"

namespace attrib_sheet_test {

using pagetest::Host;

// A page of a given size in dialog units that counts how the sheet ends it and, when asked,
// reports its data as valid or invalid from its OK.
class CTestPage : public CPropertyPage {
public:
    // The base class is constructed before m_template exists, so the template pointer is set in
    // the body. It points into this same object, so a copied page would still refer to the
    // original's template. WS_CHILD makes the page a child window of the sheet, which OnOK relies
    // on to reach the sheet through GetParent.
    CTestPage(LPCWSTR pszTitle, int cx, int cy)
        : m_template(pszTitle, cx, cy, WS_CHILD | DS_SETFONT), m_bReports(false)
    {
        m_template.AddLabel(pszTitle, IDC_STATIC, 4, 4, 60, 10);
        m_pTemplate = &m_template;
    }
    void OnOK() override
    {
        ++m_nOk;
        // Sent, not posted, so the sheet has the verdict before this OnOK returns to it. A page
        // that does not report leaves the sheet to treat it as valid.
        if (m_bReports)
            GetParent()->SendMessage(WM_ATTRIB_PAGE_VALIDITY, 0, m_bValid ? 1 : 0);
    }
    void OnCancel() override { ++m_nCancel; }
    // Reads the page's own visible bit and so does not depend on whether the sheet itself is
    // visible. The handle test comes first because a page may have no window yet.
    BOOL IsShownInSheet() const { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }

    CDialogTemplate m_template;
    bool m_bReports;
    bool m_bValid = true;
    int m_nOk = 0;
    int m_nCancel = 0;
};

class AttribSheetDlgTest : public pagetest::PageTest {
protected:
    HWND Sheet() const { return m_sheet.m_hWnd; }
    // The button is looked up at once but the click is only queued, so this must be called from a
    // step, when the sheet has its window; the effect shows after the step has returned.
    void ClickButton(UINT nID) { Host().QueueClickCenter(::GetDlgItem(Sheet(), static_cast<int>(nID))); }
    CAttribSheetDlg m_sheet;
};

// The children of an item in the tree, as texts.
std::vector<CString> ChildTexts(CTreeCtrl& tree, HTREEITEM hParent)
{
    std::vector<CString> arr;
    // A null parent walks the root level instead of an item's children.
    for (HTREEITEM h = hParent ? tree.GetChildItem(hParent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        arr.push_back(tree.GetItemText(h));
    return arr;
}

HTREEITEM FindRoot(CTreeCtrl& tree, LPCWSTR pszText)
{
    // Returns the first match in sibling order, so of two roots with the same text the later one
    // cannot be reached this way.
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == pszText)
            return h;
    return nullptr;
}

TEST_F(AttribSheetDlgTest, PagesLandUnderTheirGroupTheLineNodeAndTheFillNode)
{
    CTestPage line1(u"线型", 100, 60), line2(u"线条二", 100, 60), fill(u"填充样式", 100, 60);
    CTestPage grouped1(u"页一", 100, 60), grouped2(u"页二", 100, 60), other(u"其他", 100, 60);
    CTestPage namedLikePage(u"页三", 100, 60);
    // Pages of one group are added with others in between, to show that a later page joins the
    // node made earlier. An explicit title replaces the template's caption, as with 第一 for 页一, and
    // an empty title falls back to it, as with 页二.
    EXPECT_EQ(m_sheet.AddPage(&line1, kAttribPageLine, 0, CString(), 0, CString()), 1);
    m_sheet.AddPage(&grouped1, kAttribPageOther, 0, CString(u"第一"), 0, CString(u"常用"));
    m_sheet.AddPage(&fill, kAttribPageFill, 0, CString(), 0, CString());
    m_sheet.AddPage(&line2, kAttribPageLine, 0, CString(), 0, CString());
    m_sheet.AddPage(&grouped2, kAttribPageOther, 0, CString(), 0, CString(u"常用"));
    m_sheet.AddPage(&other, kAttribPageOther, 0, CString(), 0, CString());
    // A group text equal to a page item's text is no group node.
    m_sheet.AddPage(&namedLikePage, kAttribPageOther, 0, CString(), 0, CString(u"其他"));
    // A null page is refused with 0 and not counted, which leaves the seven added above.
    EXPECT_EQ(m_sheet.AddPage(nullptr, kAttribPageOther, 0, CString(u"无"), 0, CString()), 0);
    EXPECT_EQ(m_sheet.GetPageCount(), 7);

    Host().QueueStep([&] {
        CTreeCtrl& tree = m_sheet.GetTree();
        ASSERT_NE(tree.GetImageList(TVSIL_NORMAL), nullptr);
        EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetImageCount(), 4);
        // Roots stand in the order in which their first page was added. The second 其他 is the group
        // node of the page 页三, since the first is a page item and cannot take children.
        EXPECT_EQ(ChildTexts(tree, nullptr),
                  (std::vector<CString>{u"线型", u"常用", CString(u"填充"), u"其他", u"其他"}));
        HTREEITEM hLine = FindRoot(tree, u"线型");
        ASSERT_NE(hLine, nullptr);
        EXPECT_EQ(ChildTexts(tree, hLine), (std::vector<CString>{u"线型", u"线条二"}));
        EXPECT_EQ(ChildTexts(tree, FindRoot(tree, u"常用")), (std::vector<CString>{u"第一", u"页二"}));
        EXPECT_EQ(ChildTexts(tree, FindRoot(tree, u"填充")), (std::vector<CString>{u"填充样式"}));
        // Item data tells the two sorts of node apart: 0 on a group node, the page's pointer on a
        // page item.
        EXPECT_EQ(tree.GetItemData(hLine), 0u);
        EXPECT_TRUE(tree.GetItemState(hLine, TVIS_EXPANDED) & TVIS_EXPANDED);
        // The first leaf is selected and its page alone shown.
        EXPECT_EQ(tree.GetItemData(tree.GetSelectedItem()), reinterpret_cast<DWORD_PTR>(&line1));
        EXPECT_TRUE(line1.IsShownInSheet());
        EXPECT_FALSE(grouped1.IsShownInSheet());
        ClickButton(IDCANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    // Cancel reaches the pages that were not selected as well, once each.
    for (CTestPage* p : {&line1, &line2, &fill, &grouped1, &grouped2, &other, &namedLikePage}) {
        EXPECT_EQ(p->m_nCancel, 1);
        EXPECT_EQ(p->m_nOk, 0);
    }
}

TEST_F(AttribSheetDlgTest, TheSheetGrowsByTheLargestExcessNotTheSum)
{
    // The page area is 250 x 206 dialog units less a few pixels; both pages exceed it.
    CTestPage wide(u"宽", 300, 215), tall(u"高", 280, 240);
    // The width comes from one page and the height from the other. Taking the area as 250 x 206,
    // the excesses are 50 and 30 across and 9 and 34 down, so the result is 300 x 240; adding them
    // up would give 330 x 249.
    m_sheet.AddPage(&wide, kAttribPageOther, 0, CString(), 0, CString());
    m_sheet.AddPage(&tall, kAttribPageOther, 0, CString(), 0, CString());

    // The same sheet with one small page gives the sizes before growing.
    CAttribSheetDlg plain;
    CTestPage small(u"小", 40, 40);
    plain.AddPage(&small, kAttribPageOther, 0, CString(), 0, CString());
    CRect rcPlainArea, rcPlainWindow, rcPlainOk;
    Host().QueueStep([&] {
        rcPlainArea = plain.GetPageArea();
        plain.GetWindowRect(&rcPlainWindow);
        ::GetWindowRect(::GetDlgItem(plain.m_hWnd, IDOK), &rcPlainOk);
        plain.EndDialog(IDCANCEL);
    });
    // The step above fills the three rectangles during this call, so the plain sheet has to finish
    // before the comparison sheet is run.
    ASSERT_EQ(plain.DoModal(), IDCANCEL);

    Host().QueueStep([&] {
        CRect rcWide, rcTall;
        // Each page has the final area's size; their own sizes come from the templates.
        const SIZE base = LumoraGetDialogBaseUnits(Sheet());
        // A dialog unit is a quarter of the base width across and an eighth of the base height
        // down.
        const int cxWide = MulDiv(300, base.cx, 4), cyTall = MulDiv(240, base.cy, 8);
        const int cyWide = MulDiv(215, base.cy, 8), cxTall = MulDiv(280, base.cx, 4);
        // If a page did not exceed the plain area, the sheet would not need to grow and the
        // differences below would prove nothing.
        ASSERT_GT(cxWide, rcPlainArea.Width());
        ASSERT_GT(cyWide, rcPlainArea.Height());
        ASSERT_GT(cxTall, rcPlainArea.Width());
        const CRect rcArea = m_sheet.GetPageArea();
        EXPECT_EQ(rcArea.Width(), cxWide);
        EXPECT_EQ(rcArea.Height(), cyTall);
        CRect rcWindow;
        m_sheet.GetWindowRect(&rcWindow);
        EXPECT_EQ(rcWindow.Width() - rcPlainWindow.Width(), cxWide - rcPlainArea.Width());
        EXPECT_EQ(rcWindow.Height() - rcPlainWindow.Height(), cyTall - rcPlainArea.Height());
        // OK moved with the growth, relative to the window.
        CRect rcOk;
        ::GetWindowRect(::GetDlgItem(Sheet(), IDOK), &rcOk);
        // Measured from each window's own corner, because the two sheets may open at different
        // places on the screen.
        EXPECT_EQ(rcOk.left - rcWindow.left, rcPlainOk.left - rcPlainWindow.left + cxWide - rcPlainArea.Width());
        EXPECT_EQ(rcOk.top - rcWindow.top, rcPlainOk.top - rcPlainWindow.top + cyTall - rcPlainArea.Height());
        tall.GetWindowRect(&rcTall);
        EXPECT_EQ(rcTall.Size(), rcArea.Size());
        ClickButton(IDOK);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(wide.m_nOk, 1);
    EXPECT_EQ(tall.m_nOk, 1);
}

TEST_F(AttribSheetDlgTest, AClickOnAGroupNodeKeepsThePageShown)
{
    CTestPage first(u"一", 100, 60), second(u"二", 100, 60);
    m_sheet.AddPage(&first, kAttribPageOther, 0, CString(), 0, CString());
    m_sheet.AddPage(&second, kAttribPageOther, 0, CString(), 0, CString(u"组"));
    Host().QueueStep([&] {
        EXPECT_TRUE(first.IsShownInSheet());
        CTreeCtrl& tree = m_sheet.GetTree();
        HTREEITEM hGroup = FindRoot(tree, u"组");
        ASSERT_NE(hGroup, nullptr);
        CRect rcItem;
        // TRUE asks for the rectangle of the text alone, so its centre is on the label and not on
        // the expand button.
        ASSERT_TRUE(tree.GetItemRect(hGroup, &rcItem, TRUE));
        Host().QueueClickIn(tree.m_hWnd, rcItem.CenterPoint().x, rcItem.CenterPoint().y);
    });
    // A separate step, because the click queued by the first one is handled only after that step
    // has returned.
    Host().QueueStep([&] {
        CTreeCtrl& tree = m_sheet.GetTree();
        // The selection does move to the group node; with no page behind it, the sheet leaves the
        // last page on view.
        EXPECT_EQ(tree.GetSelectedItem(), FindRoot(tree, u"组"));
        EXPECT_TRUE(first.IsShownInSheet());
        EXPECT_FALSE(second.IsShownInSheet());
        // A page item shows its page.
        tree.SelectItem(tree.GetChildItem(FindRoot(tree, u"组")));
        EXPECT_TRUE(second.IsShownInSheet());
        EXPECT_FALSE(first.IsShownInSheet());
        ClickButton(IDOK);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
}

TEST_F(AttribSheetDlgTest, AnInvalidPageKeepsTheSheetOpenUntilItReportsValidData)
{
    CTestPage checked(u"检查", 100, 60), plain(u"普通", 100, 60);
    checked.m_bReports = true;
    checked.m_bValid = false;
    m_sheet.m_strTitle = u"缺省属性";
    m_sheet.AddPage(&checked, kAttribPageOther, 0, CString(), 0, CString());
    m_sheet.AddPage(&plain, kAttribPageOther, 0, CString(), 0, CString());
    Host().QueueStep([&] {
        CString strCaption;
        m_sheet.GetWindowText(strCaption);
        EXPECT_EQ(strCaption, CString(u"缺省属性"));
        ClickButton(IDOK);
    });
    Host().QueueStep([&] {
        EXPECT_TRUE(::IsWindow(Sheet()));
        EXPECT_TRUE(m_sheet.IsCloseVetoed());
        EXPECT_EQ(checked.m_nOk, 1);
        // The page after the invalid one got its OK too: a veto stops the closing, not the round
        // through the pages.
        EXPECT_EQ(plain.m_nOk, 1);
        checked.m_bValid = true;
        ClickButton(IDOK);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(checked.m_nOk, 2);
    EXPECT_EQ(plain.m_nCancel, 0);
}

TEST_F(AttribSheetDlgTest, ASingleOtherPageIsOneSelectedRootItemTitledByItsCaption)
{
    CTestPage page(u"页面", 100, 60);
    // The title is given as a string resource here, whose text 填充 wins over the template's caption
    // 页面. With no group the page becomes a root item itself.
    m_sheet.AddPage(&page, kAttribPageOther, 0, IDS_FILL_GROUP, 0, 0);
    m_sheet.SetStartPage(&page);
    Host().QueueStep([&] {
        CTreeCtrl& tree = m_sheet.GetTree();
        EXPECT_EQ(tree.GetCount(), 1u);
        EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), CString(u"填充"));
        EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem());
        EXPECT_TRUE(page.IsShownInSheet());
        Host().QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(page.m_nCancel, 1);
}

} // namespace attrib_sheet_test

namespace attrib_sheet_test {

TEST_F(AttribSheetDlgTest, AStartPageBelowTheFirstLeafIsTheOneThatOpens)
{
    CTestPage first(u"第一页", 100, 60), grouped(u"分组页", 100, 60);
    m_sheet.AddPage(&first, kAttribPageOther, 0, IDS_FILL_GROUP, 0, 0);
    m_sheet.AddPage(&grouped, kAttribPageOther, 0, CString(u"第二页"), 0, CString(u"一组"));
    // Without this call the first leaf would be selected, as in the tests above; the start page
    // may also lie inside a group.
    m_sheet.SetStartPage(&grouped);
    Host().QueueStep([&] {
        CTreeCtrl& tree = m_sheet.GetTree();
        EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CString(u"第二页"));
        EXPECT_TRUE(grouped.IsShownInSheet());
        EXPECT_FALSE(first.IsShownInSheet());
        Host().QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
}

} // namespace attrib_sheet_test
