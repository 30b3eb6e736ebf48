/*
 * Checks that changing the application look changes the colours of the bars and not their layout.
 * The first test builds one scene of docked and floating bars, then applies three looks in turn,
 * repainting and measuring after each, and compares the stored results once all are taken. The
 * second needs no window: it looks at the current visual manager object after a style change and
 * after each look id. The look is global state, so every measurement has to follow the call that
 * applies its look.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gdi/ImageFile.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCTasksPane.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

// The frame of the bars in every kind: a menu bar, two docked toolbars (one with a menu and a
// colour button), a floating toolbar, a docking pane at the left and a tasks pane at the right.
struct BarsScene {
    // Not owned here: the test ends the frame through DestroyWindow, while the bars belong to the
    // scene and live until it goes out of scope.
    CBarsTestFrame* pFrame = nullptr;
    std::unique_ptr<CMFCMenuBar> pMenuBar;
    std::unique_ptr<CMFCToolBar> pStandard, pFormat, pFloating;
    std::unique_ptr<CDockablePane> pLeft;
    std::unique_ptr<CMFCTasksPane> pTasks;

    // Creates and fills all the bars first, enables docking on them, and only then places them,
    // since the order of the docking calls decides the layout. An ASSERT_TRUE that fails leaves
    // Build only, not the test.
    void Build(CBarsTestFrame* p)
    {
        pFrame = p;
        CDockingManager& dm = pFrame->m_dockManager;
        HMENU hMenu = ::CreateMenu();
        HMENU hFile = ::CreatePopupMenu();
        ::AppendMenuW(hFile, MF_STRING, 701, u"新建(&N)");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), u"文件(&F)");
        HMENU hEdit = ::CreatePopupMenu();
        ::AppendMenuW(hEdit, MF_STRING, 702, u"撤消(&U)");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), u"编辑(&E)");
        ::SetMenu(pFrame->m_hWnd, hMenu);
        pMenuBar = std::make_unique<CMFCMenuBar>();
        ASSERT_TRUE(pMenuBar->CreateEx(pFrame));
        pStandard = std::make_unique<CMFCToolBar>();
        ASSERT_TRUE(pStandard->CreateEx(pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), 59392));
        ASSERT_TRUE(pStandard->LoadToolBar(kBarA));
        HMENU hPalette = ::CreatePopupMenu();
        for (UINT i = 0; i < 4; ++i)
            ::AppendMenuW(hPalette, MF_STRING, kCmdPaletteFirst + i, u"符号");
        // The button takes its entries from hPalette in the constructor. The handle is destroyed
        // before the button goes into the toolbar, so nothing later may go back to it.
        CMFCToolBarMenuButton palette(702, hPalette, -1, u"基础数学");
        palette.SetMenuPaletteMode(TRUE, 2);
        ::DestroyMenu(hPalette);
        pStandard->ReplaceButton(702, palette);
        CMFCColorMenuButton colour(703, u"字体颜色");
        colour.SetColor(RGB(255, 0, 0));
        // Both replacement buttons are locals that end with Build, before the first painting; they
        // replace the plain buttons of commands 702 and 703.
        pStandard->ReplaceButton(703, colour);
        pFormat = std::make_unique<CMFCToolBar>();
        ASSERT_TRUE(pFormat->Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 35369));
        ASSERT_TRUE(pFormat->LoadToolBar(kBarB));
        pFloating = std::make_unique<CMFCToolBar>();
        ASSERT_TRUE(pFloating->Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 32975));
        // Loaded from the same resource as pFormat, so one set of buttons appears both docked and
        // floating; the control ids still differ.
        ASSERT_TRUE(pFloating->LoadToolBar(kBarB));
        pFloating->SetWindowText(u"几何作图工具栏");
        pLeft = std::make_unique<CDockablePane>();
        ASSERT_TRUE(pLeft->Create(u"Class View", pFrame, CRect(0, 0, 160, 160), TRUE, 32979, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        pTasks = std::make_unique<CMFCTasksPane>();
        ASSERT_TRUE(pTasks->Create(u"任务面板", pFrame, CRect(0, 0, 200, 400), TRUE, 35362, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
        const int nGroup = pTasks->AddGroup(0, u"Tavrel Online");
        pTasks->AddTask(nGroup, u"连接到 Tavrel Online", -1, 733);
        pTasks->AddGroup(0, u"", FALSE, TRUE);
        for (CBasePane* pBar : std::initializer_list<CBasePane*>{pMenuBar.get(), pStandard.get(), pFormat.get(),
                                                                  pFloating.get(), pLeft.get(), pTasks.get()})
            pBar->EnableDocking(CBRS_ALIGN_ANY);
        dm.DockPane(pMenuBar.get());
        dm.DockPane(pFormat.get());
        // The second pane must be docked already, as it gives the position. So pFormat is docked
        // first, although pStandard ends up to its left.
        dm.DockPaneLeftOf(pStandard.get(), pFormat.get());
        dm.DockPane(pLeft.get(), AFX_IDW_DOCKBAR_LEFT);
        dm.DockPane(pTasks.get(), AFX_IDW_DOCKBAR_RIGHT);
        // The numbers are edges, not sizes: the floating frame is 738 - 465 = 273 wide and 585 -
        // 348 = 237 high.
        ASSERT_TRUE(dm.FloatPane(pFloating.get(), CRect(465, 348, 738, 585)));
    }
    // Gives screen rectangles in a fixed order, so that the lists of two looks can be compared
    // element by element. The view is included because it shows a change in the room the docked
    // bars leave.
    std::vector<CRect> PaneRects() const
    {
        std::vector<CRect> arr;
        for (CWnd* p : std::initializer_list<CWnd*>{pMenuBar.get(), pStandard.get(), pFormat.get(), pLeft.get(),
                                                     pTasks.get(), &pFrame->m_wndView, pFloating.get()}) {
            CRect rc;
            p->GetWindowRect(&rc);
            arr.push_back(rc);
        }
        return arr;
    }
};

// An unset or empty variable falls back to /tmp, so bars-blue.png becomes /tmp/bars-blue.png. The
// root needs no slash at its end.
std::string RenderPath(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    return std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/" + pszName;
}

class MFCVisualManagerTest : public BarsTest {};

TEST_F(MFCVisualManagerTest, ThreeLooksPaintTheSameLayoutInTheirOwnBarColours)
{
    BarsScene scene;
    scene.Build(MakeFrame(CRect(0, 0, 900, 600)));
    // One row per look: what to apply, where to save it, and what was measured. The file name also
    // labels failures.
    struct Look {
        UINT nID;
        const char* pszFile;
        std::vector<CRect> arrRects;
        COLORREF clrToolBar = 0, clrMenuBar = 0, clrTasks = 0, clrImage = 0;
    };
    Look arrLooks[] = {{ID_VIEW_APPLOOK_OFF_2007_BLUE, "bars-blue.png", {}},
                       {ID_VIEW_APPLOOK_WIN_2000, "bars-classic.png", {}},
                       {ID_VIEW_APPLOOK_OFF_2003, "bars-2003.png", {}}};
    for (Look& look : arrLooks) {
        SCOPED_TRACE(look.pszFile);
        ASSERT_TRUE(LumoraApplyApplicationLook(look.nID));
        // Marks the frame, its borders and its child windows for painting, so that colours left by
        // the previous look are not measured.
        scene.pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(scene.pFrame->m_hWnd, RenderPath(look.pszFile).c_str()));
        // The saved file is read back just to show that it decodes; the colours below are taken
        // from the windows.
        CImageData image;
        ASSERT_EQ(LoadImageFromFile(RenderPath(look.pszFile), image), ImageError::None);
        look.arrRects = scene.PaneRects();
        CRect rcBar;
        scene.pStandard->GetClientRect(&rcBar);
        // A point at the left edge, on the last row but one, where the bar's background shows and
        // not a button. With a client height of 26 it would be (1, 24).
        look.clrToolBar = LumoraGetWindowPixel(scene.pStandard->m_hWnd, 1, rcBar.bottom - 2);
        look.clrMenuBar = LumoraGetWindowPixel(scene.pMenuBar->m_hWnd, 2, 2);
        look.clrTasks = LumoraGetWindowPixel(scene.pTasks->m_hWnd, 2, 2);
        // The centre of the first button, where its image covers the bar's background.
        const CRect rcImage = scene.pStandard->GetButton(0)->m_rect;
        look.clrImage = LumoraGetWindowPixel(scene.pStandard->m_hWnd, rcImage.CenterPoint().x, rcImage.CenterPoint().y);
        // The floating toolbar has a window of its own and is saved separately, for example as
        // bars-blue.png.float.png.
        ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(scene.pFloating->m_hWnd, (RenderPath(look.pszFile) + ".float.png").c_str()));
    }
    for (const Look& look : arrLooks) {
        SCOPED_TRACE(look.pszFile);
        // The first look is the reference for the layout; its own pass compares it with itself.
        EXPECT_EQ(look.arrRects, arrLooks[0].arrRects);
        EXPECT_EQ(look.clrImage, ImageColor(0));  // the button's own image, whatever the look
    }
    // Visits each pair once: 0 with 1, 0 with 2, then 1 with 2.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) {
            SCOPED_TRACE(std::string(arrLooks[i].pszFile) + " / " + arrLooks[j].pszFile);
            EXPECT_NE(arrLooks[i].clrToolBar, arrLooks[j].clrToolBar);
            EXPECT_NE(arrLooks[i].clrTasks, arrLooks[j].clrTasks);
        }
    EXPECT_EQ(arrLooks[1].clrToolBar, ::GetSysColor(COLOR_BTNFACE));  // the classic look is flat
    scene.pFrame->DestroyWindow();
}

TEST_F(MFCVisualManagerTest, AColourSchemeChangeRepaintsTheBarsInTheNewColours)
{
    ASSERT_TRUE(LumoraApplyApplicationLook(ID_VIEW_APPLOOK_OFF_2007_BLUE));
    // Kept to show below that a new style recolours this same object and does not put another in
    // its place.
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerOffice2007)));
    const COLORREF clrBlue = pLook->m_clrToolBarGradientLight;
    ASSERT_TRUE(CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack));
    EXPECT_EQ(CMFCVisualManager::GetInstance(), pLook);
    EXPECT_NE(pLook->m_clrToolBarGradientLight, clrBlue);
    EXPECT_FALSE(LumoraApplyApplicationLook(36677));
    // The cast forces in a style value that SetStyle refuses; like an unknown look id, it is
    // answered with FALSE.
    EXPECT_FALSE(CMFCVisualManagerOffice2007::SetStyle(static_cast<CMFCVisualManagerOffice2007::Style>(7)));
    // Every look id gives a look of its own kind.
    const std::pair<UINT, CRuntimeClass*> kKinds[] = {
        {ID_VIEW_APPLOOK_WIN_2000, RUNTIME_CLASS(CMFCVisualManager)},
        {ID_VIEW_APPLOOK_OFF_XP, RUNTIME_CLASS(CMFCVisualManagerOfficeXP)},
        {ID_VIEW_APPLOOK_OFF_2003, RUNTIME_CLASS(CMFCVisualManagerOffice2003)},
        {ID_VIEW_APPLOOK_VS_2005, RUNTIME_CLASS(CMFCVisualManagerVS2005)},
        {ID_VIEW_APPLOOK_OFF_2007_AQUA, RUNTIME_CLASS(CMFCVisualManagerOffice2007)}};
    for (const auto& [nID, pClass] : kKinds) {
        SCOPED_TRACE(nID);
        ASSERT_TRUE(LumoraApplyApplicationLook(nID));
        // Compares the exact class. IsKindOf would be too weak here, since it also accepts a
        // derived look where its base is expected.
        EXPECT_EQ(CMFCVisualManager::GetInstance()->GetRuntimeClass(), pClass);
    }
    // The style is the one set by the last entry of the table, so this line depends on Aqua
    // staying last.
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Aqua);
}

} // namespace
} // namespace barstest
