// What the layout, design and scheme pages ask of the main window: a click applies the item,
// the drop-down strip and the right button open the item's menu, whose entries send their
// codes with the item's value; the scheme grid also works in selection mode.

#include "slides/tests/TaskpanGridFixture.h"

#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "framework/TypeRegistration.h"
#include "platform/ui/Menu.h"
#include "slides/RichTextObj.h"
#include "slides/TaskpanMorvathCtrl.h"
#include "slides/TaskpanSlideDesignCtrl.h"
#include "slides/TaskpanSlideSchemesCtrl.h"

namespace taskpan_grid_test {

struct MenuCase {
    UINT nCommand;
    int nCode;   // taskpan_action::kNone: nothing is sent
};

class TaskpanPaneRequestsTest : public TaskpanGridTest {
protected:
    // Opens the item's menu with the right button, answering the command.
    void ChooseFromMenu(CTaskpanThumbnailGrid& grid, int nItem, UINT nCommand)
    {
        CHeadlessHost::Get().QueueMenuAnswer(nCommand);
        RightClick(grid, Centre(grid, nItem));
    }
    // Each command's request, with the item's value as the grid sends it.
    void CheckMenu(CTaskpanThumbnailGrid& grid, int nItem, const MenuCase* pCases, size_t nCases, LPARAM lExpected)
    {
        for (size_t i = 0; i < nCases; ++i) {
            SCOPED_TRACE(pCases[i].nCommand);
            Requests().clear();
            ChooseFromMenu(grid, nItem, pCases[i].nCommand);
            if (pCases[i].nCode == taskpan_action::kNone) {
                EXPECT_TRUE(Requests().empty());
                continue;
            }
            ASSERT_EQ(Requests().size(), 1u);
            EXPECT_EQ(Requests()[0].nCode, pCases[i].nCode);
            EXPECT_EQ(Requests()[0].lParam, lExpected);
        }
    }
    // The ids of the last menu's entries, 0 for separators.
    std::vector<UINT> LastMenuIds() const
    {
        std::vector<UINT> arr;
        if (!m_menus.m_arrShown.empty())
            for (const auto& entry : m_menus.m_arrShown.back())
                arr.push_back(entry.nID);
        return arr;
    }
    BOOL IsCheckedInLastMenu(UINT nID) const
    {
        if (!m_menus.m_arrShown.empty())
            for (const auto& entry : m_menus.m_arrShown.back())
                if (entry.nID == nID)
                    return entry.bChecked;
        return FALSE;
    }
};

TEST_F(TaskpanPaneRequestsTest, TheLayoutPageSendsTheLayoutIdForClicksAndMenuEntries)
{
    AddLayoutHeader(u"文字版式");
    AddLayouts(2, 5);
    CTaskpanMorvathCtrl grid;
    Place(grid, 300, 200);
    Click(grid, Centre(grid, 2));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].nCode, taskpan_action::kApplyLayout);
    EXPECT_EQ(Requests()[0].lParam, 6);
    EXPECT_EQ(::GetFocus(), grid.m_hWnd) << "a click takes the focus";
    // A heading sends code 0 with value 0, which applies nothing.
    Requests().clear();
    Click(grid, Centre(grid, 0));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].lParam, 0);
    // Off every item nothing is sent.
    Requests().clear();
    Click(grid, CPoint(150, 190));
    EXPECT_TRUE(Requests().empty());

    static const MenuCase kCases[] = {
        {kCmdApplyToSelectedSlides, taskpan_action::kApplyLayout},
        {kCmdReapplyLayout, taskpan_action::kReapplyLayout},
        {kCmdInsertSlideWithLayout, taskpan_action::kInsertSlideWithLayout},
        {0, taskpan_action::kNone},   // the menu was dismissed
    };
    CheckMenu(grid, 1, kCases, std::size(kCases), 5);
    EXPECT_EQ(LastMenuIds(), (std::vector<UINT>{kCmdApplyToSelectedSlides, kCmdReapplyLayout, 0, kCmdInsertSlideWithLayout}));
    // The heading's menu inserts a slide with no layout.
    CheckMenu(grid, 0, kCases + 2, 1, 0);
}

TEST_F(TaskpanPaneRequestsTest, TheDropDownStripOpensTheMenuInsteadOfApplyingTheItem)
{
    AddLayouts(2, 5);
    CTaskpanMorvathCtrl grid;
    Place(grid, 300, 200);
    CHeadlessHost::Get().QueueMenuAnswer(kCmdReapplyLayout);
    Click(grid, OnButton(grid, 1));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].nCode, taskpan_action::kReapplyLayout);
    EXPECT_EQ(Requests()[0].lParam, 6);
    // The menu opened at the hover area's bottom left corner, in screen coordinates.
    const auto menus = CHeadlessHost::Get().GetPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    CPoint ptCorner(grid.GetHoverArea(1).left, grid.GetHoverArea(1).bottom);
    grid.ClientToScreen(&ptCorner);
    EXPECT_EQ(CPoint(menus[0].x, menus[0].y), ptCorner);
    EXPECT_FALSE(grid.IsMenuOpen());
}

TEST_F(TaskpanPaneRequestsTest, TheDesignPageSendsTheTemplatesPathAndSwitchesLargePreviews)
{
    GetSlidePanData()->AddTemplate(u"没有找到模板文件", nullptr);
    GetSlidePanData()->AddTemplate(u"蓝色", u"/designs/蓝色.lmt");
    CTaskpanSlideDesignCtrl grid;
    Place(grid, 300, 300);
    const LPARAM lPath = reinterpret_cast<LPARAM>(GetSlidePanData()->GetTemplatePath(GetSlidePanData()->TEMPLATE[1].value));
    ASSERT_NE(lPath, 0);
    EXPECT_EQ(CString(reinterpret_cast<const WCHAR*>(lPath)), CString(u"/designs/蓝色.lmt"));
    Click(grid, Centre(grid, 1));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].nCode, taskpan_action::kApplyDesign);
    EXPECT_EQ(Requests()[0].lParam, lPath);
    // The item that says no template was found sends nothing to apply.
    Requests().clear();
    Click(grid, Centre(grid, 0));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].lParam, 0);

    static const MenuCase kCases[] = {
        {kCmdApplyToMaster, taskpan_action::kApplyDesignToMaster},
        {kCmdApplyToAllSlides, taskpan_action::kApplyDesignToAll},
        {kCmdApplyToSelectedSlides, taskpan_action::kApplyDesign},
    };
    CheckMenu(grid, 1, kCases, std::size(kCases), lPath);
    EXPECT_EQ(LastMenuIds(), (std::vector<UINT>{kCmdApplyToMaster, kCmdApplyToAllSlides, kCmdApplyToSelectedSlides, 0,
                                                 kCmdShowLargePreviews}));

    // The large-preview entry: a toggle, checked while on, laid out at once.
    Requests().clear();
    ChooseFromMenu(grid, 1, kCmdShowLargePreviews);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(GetSlidePanData()->GetLargePreview(), 1);
    EXPECT_EQ(grid.GetItemRects()[0].Width(), kThumbnailLargeWidth);
    EXPECT_FALSE(IsCheckedInLastMenu(kCmdShowLargePreviews));
    ChooseFromMenu(grid, 1, 0);
    EXPECT_TRUE(IsCheckedInLastMenu(kCmdShowLargePreviews));
    ChooseFromMenu(grid, 1, kCmdShowLargePreviews);
    EXPECT_EQ(GetSlidePanData()->GetLargePreview(), 0);
    EXPECT_EQ(grid.GetItemRects()[0].Width(), kThumbnailSmallWidth);
}

TEST_F(TaskpanPaneRequestsTest, WhileSlideMastersAreEditedTheDesignMenuReplacesAndAddsDesigns)
{
    RegisterObjectTypes();
    CQLDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetCurrentKind(kContainerSlideMasters);
    SetCurrentDocument(&doc);
    GetSlidePanData()->AddTemplate(u"蓝色", u"/designs/蓝色.lmt");
    const LPARAM lPath = reinterpret_cast<LPARAM>(GetSlidePanData()->GetTemplatePath(GetSlidePanData()->TEMPLATE[0].value));
    CTaskpanSlideDesignCtrl grid;
    Place(grid, 300, 300);
    static const MenuCase kCases[] = {
        {kCmdReplaceAllDesigns, taskpan_action::kReplaceAllDesigns},
        {kCmdReplaceSelectedDesign, taskpan_action::kReplaceSelectedDesign},
        {kCmdAddDesign, taskpan_action::kAddDesign},
    };
    CheckMenu(grid, 0, kCases, std::size(kCases), lPath);
    EXPECT_EQ(LastMenuIds(),
              (std::vector<UINT>{kCmdReplaceAllDesigns, kCmdReplaceSelectedDesign, kCmdAddDesign, 0, kCmdShowLargePreviews}));
    // Back on the slides, the same grid offers the slide menu again.
    doc.SetCurrentKind(kContainerSlides);
    ChooseFromMenu(grid, 0, 0);
    EXPECT_EQ(LastMenuIds().front(), kCmdApplyToMaster);
    SetCurrentDocument(nullptr);
}

TEST_F(TaskpanPaneRequestsTest, TheSchemePageSendsTheSchemesColoursAndItsMasterEntryDoesNothing)
{
    const int nValue = AddScheme(RGB(10, 20, 30));
    CTaskpanSlideSchemesCtrl grid;
    Place(grid, 300, 200);
    const LPARAM lColors = reinterpret_cast<LPARAM>(GetSlidePanData()->GetSchemeColors(nValue));
    ASSERT_NE(lColors, 0);
    Click(grid, Centre(grid, 0));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].nCode, taskpan_action::kApplyScheme);
    EXPECT_EQ(Requests()[0].lParam, lColors);
    EXPECT_NE(::GetFocus(), grid.m_hWnd) << "the scheme grid leaves the focus where it is";
    static const MenuCase kCases[] = {
        {kCmdApplyToSelectedSlides, taskpan_action::kApplyScheme},
        {kCmdApplyToAllSlides, taskpan_action::kApplySchemeToAll},
        {kCmdApplyToMaster, taskpan_action::kNone},
    };
    CheckMenu(grid, 0, kCases, std::size(kCases), lColors);
}

// The page that embeds a grid in selection mode: keeps the notices it gets.
class CSchemePageStandIn : public CWnd {
public:
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (nMsg == WM_MOUSEMOVE && wParam == kSchemeChosenNotice)
            ++m_nNotices;
        return CWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
    }
    int m_nNotices = 0;
};

TEST_F(TaskpanPaneRequestsTest, InSelectionModeTheSchemeGridSelectsAndTellsItsParent)
{
    AddScheme(RGB(10, 20, 30));
    AddScheme(RGB(40, 50, 60));
    CSchemePageStandIn page;
    ASSERT_TRUE(page.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_pFrame, 1));
    CTaskpanSlideSchemesCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), &page, kIdGrid));
    grid.m_bApplyOnClick = FALSE;
    grid.RecalcItemLayout();
    // The strip is not there: a press on its place selects the item.
    EXPECT_FALSE(grid.HitTestItem(OnButton(grid, 1)));
    Click(grid, OnButton(grid, 1));
    EXPECT_EQ(grid.m_nSelectedItem, 1);
    EXPECT_EQ(page.m_nNotices, 1);
    EXPECT_TRUE(Requests().empty());
    RightClick(grid, Centre(grid, 0));
    EXPECT_EQ(MenuCount(), 0u) << "no menu in selection mode";
    EXPECT_EQ(grid.m_nSelectedItem, 1);
}

} // namespace taskpan_grid_test
