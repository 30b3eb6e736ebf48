// The all-effects dialog and its grid: layout by class, focus, keys, scrolling, preview and OK.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "animation/EffectTables.h"
#include "framework/IntArray.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"
#include "slides/TaskPaneLook.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "slides/tests/FakeTaskPane.h"
#include "slides/tests/SlideActionRecorder.h"
#include "slides/TaskSlideActionListCtrl.h"
#include "slides/TaskSlideActionListDlg.h"

namespace action_list_test {

using CActionCatcher = slide_pane_test::CSlideActionRecorder;

// The pane as the dialog sees it: the custom animation page shown, no layout page window.
class CFakePane : public slide_pane_test::CFakeTaskPane {
public:
    CFakePane()
    {
        m_bLayoutPage = FALSE;
        m_bAnimationPage = TRUE;
    }
};

// The colour the pane's background fill gives.
class CTestPaneBackground {
public:
    COLORREF Colour()
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(1, 1, 1, 32, nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        FillTaskPaneBackground(&dc, CRect(0, 0, 1, 1));
        const COLORREF clr = dc.GetPixel(0, 0);
        dc.SelectObject(pOld);
        return clr;
    }
};

} // namespace action_list_test

using action_list_test::CActionCatcher;
using action_list_test::CFakePane;
using action_list_test::CTestPaneBackground;

class TaskSlideActionListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        LumoraResetInputState();
        m_pMain = new CActionCatcher;
        ASSERT_TRUE(m_pMain->Create(nullptr, u"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500)));
        m_hMain = m_pMain->m_hWnd;
        m_app.m_pMainWnd = m_pMain;
        GetSlidePanData()->SetTaskPane(&m_pane);
    }
    void TearDown() override
    {
        GetSlidePanData()->SetTaskPane(nullptr);
        m_app.m_pMainWnd = nullptr;
        if (::IsWindow(m_hMain))
            m_pMain->DestroyWindow();
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }
    // The grid of a class with a client area of cx by cy, in the main window.
    void MakeGrid(CTaskSlideActionListCtrl& grid, int cx, int cy)
    {
        ASSERT_TRUE(grid.Create(CRect(0, 0, cx, cy), m_pMain, 100));
        CRect rcWindow, rcClient;
        grid.GetWindowRect(&rcWindow);
        grid.GetClientRect(&rcClient);
        grid.SetWindowPos(nullptr, 0, 0, cx + rcWindow.Width() - rcClient.Width(),
                          cy + rcWindow.Height() - rcClient.Height(), SWP_NOZORDER | SWP_NOMOVE);
        grid.RecalcLayout();
    }
    // The texts of the picker rows the grid's cells show, row by row ("|" between two cells).
    static std::vector<CString> RowTexts(const CTaskSlideActionListCtrl& grid)
    {
        std::vector<CString> arrRows;
        int nTop = -1;
        for (int i = 0; i < grid.GetCellCount(); ++i) {
            CString strText;
            if (grid.IsHeaderCell(i))
                strText = u"#";
            else
                strText.Format(u"%d", grid.GetCellEffectIndex(i));
            if (grid.GetCellRect(i).top == nTop)
                arrRows.back() += u"|" + strText;
            else
                arrRows.push_back(strText);
            nTop = grid.GetCellRect(i).top;
        }
        return arrRows;
    }

    CWinApp m_app{u"Lumora"};
    CActionCatcher* m_pMain = nullptr;
    HWND m_hMain = nullptr;
    CFakePane m_pane;
};

TEST_F(TaskSlideActionListTest, MotionPathHeadersTakeRowsOfTheirOwnAndCellsSplitTheWidth)
{
    CTaskSlideActionListCtrl grid(0x3000);
    MakeGrid(grid, 203, 200);
    const std::vector<CString> arrRows = RowTexts(grid);
    // 18 basic, 30 line and curve, 16 special paths: two to a row under each header.
    ASSERT_EQ(arrRows.size(), 3u + 9u + 15u + 8u);
    EXPECT_EQ(arrRows[0], CString(u"#"));
    EXPECT_EQ(arrRows[1], CString(u"2|3"));
    EXPECT_EQ(arrRows[10], CString(u"#"));
    EXPECT_EQ(arrRows[11], CString(u"20|21"));
    EXPECT_EQ(arrRows[26], CString(u"#"));
    EXPECT_EQ(arrRows[34], CString(u"64|65"));

    EXPECT_EQ(grid.GetCellRect(0), CRect(0, 0, 203, 20));
    EXPECT_EQ(grid.GetCellRect(1), CRect(0, 20, 100, 40));
    EXPECT_EQ(grid.GetCellRect(2), CRect(103, 20, 203, 40));
    EXPECT_EQ(grid.GetContentHeight(), 35 * 20);
}

TEST_F(TaskSlideActionListTest, AHeaderAfterAnOddCountStartsANewRowAndLeavesTheRightCellEmpty)
{
    CTaskSlideActionListCtrl grid(0x0000);
    MakeGrid(grid, 203, 200);
    const std::vector<CString> arrRows = RowTexts(grid);
    // Entrance: 19 basic effects, so the tenth row holds effect 19 alone.
    ASSERT_GE(arrRows.size(), 12u);
    EXPECT_EQ(arrRows[10], CString(u"19"));
    EXPECT_EQ(arrRows[11], CString(u"#"));
    EXPECT_EQ(arrRows[12], CString(u"20|21"));
}

TEST_F(TaskSlideActionListTest, FocusPreviewsWhileTheBoxIsCheckedAndHeadersTakeNoFocus)
{
    CTaskSlideActionListDlg dialog(0x0000, m_pMain);
    ASSERT_TRUE(dialog.Create(kIddTaskSlideActionList, m_pMain));
    CTaskSlideActionListCtrl* pGrid = dialog.GetGrid();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kIdcActionListPreview), static_cast<UINT>(BST_CHECKED));

    // A click on the first header changes nothing.
    pGrid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(pGrid->GetFocusedCell(), -1);
    EXPECT_TRUE(m_pMain->m_arrSent.empty());

    // A click on the first effect focuses it and previews entrance 1.
    pGrid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 25));
    EXPECT_EQ(pGrid->GetFocusedCell(), 1);
    ASSERT_EQ(m_pMain->m_arrSent.size(), 1u);
    EXPECT_EQ(m_pMain->m_arrSent[0].nCode, 20u);
    EXPECT_EQ(m_pMain->m_arrSent[0].nArgument, 1);

    // Cleared, focusing sends nothing.
    dialog.CheckDlgButton(kIdcActionListPreview, BST_UNCHECKED);
    pGrid->FocusCell(2);
    EXPECT_EQ(m_pMain->m_arrSent.size(), 1u);
    dialog.DestroyWindow();
}

TEST_F(TaskSlideActionListTest, ArrowKeysWalkTheCellsAndSkipHeaders)
{
    CTaskSlideActionListCtrl grid(0x0000);
    MakeGrid(grid, 203, 200);
    grid.FocusCell(1);  // effect 1, left
    struct KeyCase {
        UINT nKey;
        int nExpectedIndex;
    };
    // Down goes 1 -> 3 -> ... in the left column, Right to the right cell, Left back.
    static const KeyCase kCases[] = {{VK_RIGHT, 2}, {VK_DOWN, 4}, {VK_LEFT, 3}, {VK_UP, 1}, {VK_UP, 1}, {VK_LEFT, 1}};
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.nKey);
        MSG msg{grid.m_hWnd, WM_KEYDOWN, c.nKey, 0, 0, {0, 0}};
        EXPECT_TRUE(grid.PreTranslateMessage(&msg));
        EXPECT_EQ(grid.GetCellEffectIndex(grid.GetFocusedCell()), c.nExpectedIndex);
    }
    // The last basic effect (19) sits alone; Down from it crosses the header to effect 20's column.
    int nCell19 = -1;
    for (int i = 0; i < grid.GetCellCount(); ++i)
        if (!grid.IsHeaderCell(i) && grid.GetCellEffectIndex(i) == 19) nCell19 = i;
    grid.FocusCell(nCell19);
    MSG down{grid.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    grid.PreTranslateMessage(&down);
    EXPECT_EQ(grid.GetCellEffectIndex(grid.GetFocusedCell()), 20);
}

TEST_F(TaskSlideActionListTest, FocusScrollsIntoViewAndTheLastRowCanBeReached)
{
    CTaskSlideActionListCtrl grid(0x3000);
    MakeGrid(grid, 203, 95);
    const int nLast = grid.GetCellCount() - 1;
    grid.FocusCell(nLast);
    EXPECT_EQ(grid.GetScrollPosition(), grid.GetContentHeight() - 95);
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(grid.GetScrollPosition(), 0);
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(grid.GetScrollPosition(), grid.GetContentHeight() - 95);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetScrollPosition(), grid.GetContentHeight() - 95);
    // A wheel notch up moves 20 pixels.
    MSG wheel{grid.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, 0, {0, 0}};
    EXPECT_TRUE(grid.PreTranslateMessage(&wheel));
    EXPECT_EQ(grid.GetScrollPosition(), grid.GetContentHeight() - 95 - 20);
    // The hit test counts the scroll position.
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(grid.HitTestCell(CPoint(5, 25)), 1);
}

TEST_F(TaskSlideActionListTest, OkAddsOrChangesTheFocusedEffectAndWithoutOneAppliesNothing)
{
    CHeadlessHost::Get().QueueStep([&] { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    CTaskSlideActionListDlg none(0x1000, m_pMain);
    EXPECT_EQ(none.DoModal(), IDOK);
    EXPECT_EQ(none.GetResult(), 0);
    EXPECT_TRUE(m_pMain->m_arrSent.empty());

    // Add mode: code 11 with class | index, after the preview of the focus.
    CHeadlessHost::Get().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        CWnd* pGrid = CWnd::FromHandle(::GetDlgItem(hDlg, kIdcActionListGrid));
        static_cast<CTaskSlideActionListCtrl*>(pGrid)->FocusCell(2);
        ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    CTaskSlideActionListDlg add(0x1000, m_pMain);
    EXPECT_EQ(add.DoModal(), IDOK);
    EXPECT_EQ(add.GetResult(), 2);
    ASSERT_EQ(m_pMain->m_arrSent.size(), 2u);
    EXPECT_EQ(m_pMain->m_arrSent[1].nCode, 11u);
    EXPECT_EQ(m_pMain->m_arrSent[1].nArgument, 0x1002);

    // Change mode: code 12 with the list's selected items.
    m_pane.m_list.m_nAddMode = 1;
    m_pane.m_list.m_arrSelection = {0, 3};
    CHeadlessHost::Get().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        ::CheckDlgButton(hDlg, kIdcActionListPreview, BST_UNCHECKED);
        CWnd* pGrid = CWnd::FromHandle(::GetDlgItem(hDlg, kIdcActionListGrid));
        static_cast<CTaskSlideActionListCtrl*>(pGrid)->FocusCell(1);
        ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    CTaskSlideActionListDlg change(0x2000, m_pMain);
    EXPECT_EQ(change.DoModal(), IDOK);
    ASSERT_EQ(m_pMain->m_arrSent.size(), 3u);
    EXPECT_EQ(m_pMain->m_arrSent[2].nCode, 12u);
    EXPECT_EQ(m_pMain->m_arrSent[2].nArgument, 0x2001);
    EXPECT_EQ(m_pMain->m_arrSent[2].arrIndexes, (std::vector<int>{0, 3}));
    EXPECT_EQ(m_pMain->m_arrSent[2].nReserved, -1);
}

TEST_F(TaskSlideActionListTest, HeadersAreFilledAndTheFocusedCellIsFramedInTheHighlightColour)
{
    CTaskSlideActionListCtrl grid(0x0000);
    MakeGrid(grid, 203, 120);
    grid.FocusCell(2);  // the right cell of the first effect row
    LumoraRenderWindow(grid.m_hWnd);
    // Points of the window rectangle: the client area starts inside the borders.
    CRect rcWindow, rcClient;
    grid.GetWindowRect(&rcWindow);
    grid.GetClientRect(&rcClient);
    grid.ClientToScreen(&rcClient);
    const int dx = rcClient.left - rcWindow.left, dy = rcClient.top - rcWindow.top;
    // The header row's right end holds no text: it shows the header fill.
    EXPECT_EQ(LumoraGetWindowPixel(grid.m_hWnd, dx + 200, dy + 10), GetTaskPaneHeaderColour());
    // The focused cell (103, 20)-(203, 40): its frame one pixel inside, on the top edge.
    EXPECT_EQ(LumoraGetWindowPixel(grid.m_hWnd, dx + 150, dy + 21), GetTaskPaneHighlightFill());
    // The unfocused left cell has no frame: pane background.
    CTestPaneBackground background;
    EXPECT_EQ(LumoraGetWindowPixel(grid.m_hWnd, dx + 90, dy + 21), background.Colour());
}
