// The tasks pane's layout, painting and clicks.

#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCTasksPane.h"
#include "platform/ui/MFCVisualManager.h"

BEGIN_MESSAGE_MAP(CMFCTasksPane, CDockablePane)
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr int kNavigationHeight = 24;
constexpr int kNavigationButtonWidth = 24;
constexpr int kTaskHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kGroupBottomPadding = 4;
// Used to centre the icon and to reserve its column; the image itself is drawn at the size of the
// image list.
constexpr int kIconSize = 16;
constexpr int kHistoryArrowWidth = 8;
// Menu items count from 1 so that 0 can mean that nothing was chosen.
constexpr UINT kFirstHistoryItemID = 1;

// Labels share the height of commands; an embedded window has the height given to AddWindow or
// SetWindowHeight.
int TaskHeight(const CMFCTasksPaneTask& task)
{
    switch (task.m_kind) {
    case CMFCTasksPaneTask::Kind::Separator: return kSeparatorHeight;
    case CMFCTasksPaneTask::Kind::Window: return task.m_nWindowHeight;
    default: return kTaskHeight;
    }
}
} // namespace

// Buttons stand side by side from x = 2, so forward (1) spans 26 to 50. Without the strip the
// rectangle is empty and no point hits it.
CRect CMFCTasksPane::GetNavigationButtonRect(int nButton) const
{
    if (!m_bNavigationToolbar)
        return CRect();
    return CRect(2 + nButton * kNavigationButtonWidth, 0, 2 + (nButton + 1) * kNavigationButtonWidth, kNavigationHeight);
}

// Measured from the right edge of the client area, so it needs the window; the empty result serves
// both painting and clicks as "no button".
CRect CMFCTasksPane::GetPagesMenuButtonRect() const
{
    if (!m_bNavigationToolbar || GetPageCount() < 2 || !m_hWnd)
        return CRect();
    CRect rectClient;
    GetClientRect(&rectClient);
    return CRect(rectClient.right - 2 - kNavigationButtonWidth, 0, rectClient.right - 2, kNavigationHeight);
}

// Walks down the active page with y as the next free line and stores the rectangles that painting
// and hit testing use later. With the default margins, no strip and a captioned group of two
// commands, the caption takes 12 to 37, the tasks 41 to 61 and 61 to 81, the group ends at 85 and
// the next one starts at 100.
void CMFCTasksPane::RecalcLayout(BOOL bRedraw)
{
    if (!m_hWnd)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    const int nActive = GetActivePage();
    int y = (m_bNavigationToolbar ? kNavigationHeight : 0) + m_nVertMargin;
    const int x0 = rectClient.left + m_nHorzMargin, x1 = rectClient.right - m_nHorzMargin;
    for (auto& pGroup : m_arrGroups) {
        const BOOL bShown = pGroup->m_nPage == nActive;
        if (!bShown) {
            // Tasks of other pages get empty rectangles, which HitTestTask and DoPaint pass over.
            // Embedded windows are real child windows and would stay on screen unless hidden.
            for (auto& pTask : pGroup->m_lstTasks) {
                pTask->m_rect.SetRectEmpty();
                if (pTask->m_hwndTask && ::IsWindow(pTask->m_hwndTask))
                    ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
            }
            pGroup->m_rect.SetRectEmpty();
            continue;
        }
        const int yGroup = y;
        // Cleared first so that a group that has lost its name does not keep an old caption area.
        pGroup->m_rectCaption.SetRectEmpty();
        // A special group gets a caption even when its name is empty.
        if (!pGroup->m_strName.IsEmpty() || pGroup->m_bIsSpecial) {
            pGroup->m_rectCaption = CRect(x0, y, x1, y + m_nGroupCaptionHeight);
            y += m_nGroupCaptionHeight;
        }
        y += kGroupBottomPadding;
        for (auto& pTask : pGroup->m_lstTasks) {
            // A collapsed group keeps its caption and padding, so with the defaults it is 25 + 4 +
            // 4 = 33 high.
            const BOOL bVisible = pTask->m_bVisible && !pGroup->m_bIsCollapsed;
            if (!bVisible) {
                pTask->m_rect.SetRectEmpty();
                if (pTask->m_hwndTask && ::IsWindow(pTask->m_hwndTask))
                    ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
                continue;
            }
            // Embedded windows can use the full width between the margins when their offset is
            // turned off; other tasks are always indented on both sides.
            const BOOL bOffset = pTask->m_kind != CMFCTasksPaneTask::Kind::Window || m_bOffsetCustomControls;
            const int nIndent = bOffset ? m_nTasksHorzOffset : 0;
            pTask->m_rect = CRect(x0 + nIndent, y, x1 - nIndent, y + TaskHeight(*pTask));
            if (pTask->m_hwndTask && ::IsWindow(pTask->m_hwndTask))
                ::SetWindowPos(pTask->m_hwndTask, nullptr, pTask->m_rect.left, pTask->m_rect.top, pTask->m_rect.Width(),
                               pTask->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            y += pTask->m_rect.Height();
        }
        y += kGroupBottomPadding;
        pGroup->m_rect = CRect(x0, yGroup, x1, y);
        y += m_nGroupVertOffset;
    }
    // Includes the top margin, the strip if there is one, and the offset after the last group.
    m_nContentHeight = y;
    if (bRedraw)
        Invalidate();
}

// Only commands can be hit; labels, separators and windows are passed over. The group index counts
// over all pages, as GetTask expects, and both outputs are left alone when nothing is hit.
BOOL CMFCTasksPane::HitTestTask(CPoint pt, int& nGroup, int& nTask) const
{
    for (size_t g = 0; g < m_arrGroups.size(); ++g) {
        const auto& arrTasks = m_arrGroups[g]->m_lstTasks;
        for (size_t t = 0; t < arrTasks.size(); ++t) {
            const CMFCTasksPaneTask& task = *arrTasks[t];
            if (task.m_kind == CMFCTasksPaneTask::Kind::Task && task.m_rect.PtInRect(pt)) {
                nGroup = static_cast<int>(g);
                nTask = static_cast<int>(t);
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CMFCTasksPane::OnLButtonUp(UINT, CPoint point)
{
    if (m_bNavigationToolbar) {
        // The drop-down arrows are tested before the buttons because they lie inside them: back
        // spans 2 to 26 and its arrow 18 to 26, so a click at 20 opens the menu and one at 10 goes
        // back. Without history menus the loop does not run.
        for (int nButton = 0; nButton < 2 && m_bHistoryMenuButtons; ++nButton) {
            CRect rectArrow = GetNavigationButtonRect(nButton);
            rectArrow.left = rectArrow.right - kHistoryArrowWidth;
            if (rectArrow.PtInRect(point))
                return ShowHistoryMenu(nButton == 0, rectArrow);
        }
        // A greyed back or forward button needs no test here, since the handlers return when there
        // is nowhere to go.
        if (GetNavigationButtonRect(0).PtInRect(point))
            return OnPressBackButton();
        if (GetNavigationButtonRect(1).PtInRect(point))
            return OnPressForwardButton();
        if (GetNavigationButtonRect(2).PtInRect(point))
            return OnPressHomeButton();
        if (const CRect rectPages = GetPagesMenuButtonRect(); rectPages.PtInRect(point))
            return ShowPagesMenu(rectPages);
    }
    for (auto& pGroup : m_arrGroups)
        if (m_bCanCollapse && !pGroup->m_rectCaption.IsRectEmpty() && pGroup->m_rectCaption.PtInRect(point)) {
            pGroup->m_bIsCollapsed = !pGroup->m_bIsCollapsed;
            RecalcLayout(TRUE);
            return;
        }
    // Reached only when neither the strip's buttons nor a caption took the click.
    int nGroup = -1, nTask = -1;
    if (!HitTestTask(point, nGroup, nTask))
        return;
    const CMFCTasksPaneTask* pTask = GetTask(nGroup, nTask);
    if (pTask->m_bEnabled)
        OnClickTask(nGroup, nTask, pTask->m_uiCommandID, pTask->m_dwUserData);
}

// Choosing an entry moves within the history without changing it, so the pages on the other side
// can still be reached.
void CMFCTasksPane::ShowHistoryMenu(BOOL bBack, const CRect& rectButton)
{
    // The pages behind (back) or ahead (forward), nearest first.
    HMENU hMenu = ::CreatePopupMenu();
    // Maps menu items back to history positions: item n stands for arrSteps[n - 1]. With history
    // {0, 2, 1} at entry 2, back lists page 2 as item 1 and page 0 as item 2, and choosing item 2
    // goes to entry 0.
    std::vector<int> arrSteps;
    const int nLast = static_cast<int>(m_arrHistory.size()) - 1;
    for (int i = bBack ? m_iCurrentHistory - 1 : m_iCurrentHistory + 1; bBack ? i >= 0 : i <= nLast; i += bBack ? -1 : 1) {
        const CString& strName = m_arrPages[static_cast<size_t>(m_arrHistory[static_cast<size_t>(i)])].m_strName;
        ::AppendMenuW(hMenu, MF_STRING, kFirstHistoryItemID + arrSteps.size(), strName.IsEmpty() ? m_strCaption : strName);
        arrSteps.push_back(i);
    }
    // A copy, because ClientToScreen changes it in place.
    CRect rect = rectButton;
    ClientToScreen(&rect);
    // With nothing behind or ahead no menu is opened, and the 0 is turned away by the range check
    // below.
    const UINT nChosen = arrSteps.empty() ? 0 : LumoraChoosePopupMenu(hMenu, TPM_RETURNCMD, rect.left, rect.bottom, m_hWnd, &rect);
    ::DestroyMenu(hMenu);
    if (nChosen < kFirstHistoryItemID || nChosen >= kFirstHistoryItemID + arrSteps.size())
        return;
    m_iCurrentHistory = arrSteps[nChosen - kFirstHistoryItemID];
    ActivatePage(GetActivePage());
}

void CMFCTasksPane::ShowPagesMenu(const CRect& rectButton)
{
    // Every page in the order it was added, the active one checked.
    HMENU hMenu = ::CreatePopupMenu();
    const int nActive = GetActivePage();
    for (int nPage = 0; nPage < GetPageCount(); ++nPage) {
        const CString& strName = m_arrPages[static_cast<size_t>(nPage)].m_strName;
        ::AppendMenuW(hMenu, MF_STRING | (nPage == nActive ? MF_CHECKED : MF_UNCHECKED),
                      kFirstHistoryItemID + static_cast<UINT>(nPage), strName.IsEmpty() ? m_strCaption : strName);
    }
    CRect rect = rectButton;
    ClientToScreen(&rect);
    const UINT nChosen = LumoraChoosePopupMenu(hMenu, TPM_RETURNCMD | TPM_RIGHTALIGN, rect.right, rect.bottom, m_hWnd, &rect);
    ::DestroyMenu(hMenu);
    if (nChosen < kFirstHistoryItemID || nChosen >= kFirstHistoryItemID + static_cast<UINT>(GetPageCount()))
        return;
    // Unlike the history menu this is a new move: it adds an entry and drops those ahead, and
    // choosing the checked page does nothing.
    SetActivePage(static_cast<int>(nChosen - kFirstHistoryItemID));
}

void CMFCTasksPane::DrawTask(CDC* pDC, const CMFCTasksPaneTask& task) const
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    if (task.m_kind == CMFCTasksPaneTask::Kind::Separator) {
        pLook->OnDrawSeparator(pDC, nullptr, task.m_rect, FALSE);
        return;
    }
    // The embedded window paints itself; the layout has already put it in place.
    if (task.m_kind == CMFCTasksPaneTask::Kind::Window)
        return;
    CRect rectText = task.m_rect;
    // An index beyond the image list, or no list at all, simply leaves the icon out.
    if (task.m_nIcon >= 0 && m_pImages && task.m_nIcon < m_pImages->GetImageCount()) {
        ImageList_Draw(*m_pImages, task.m_nIcon, pDC->GetSafeHdc(), rectText.left + m_nTasksIconHorzOffset,
                       rectText.top + (rectText.Height() - kIconSize) / 2, ILD_TRANSPARENT);
    }
    // The icon column is kept even without an icon, so texts line up: 5 + 16 + 4 = 25 pixels from
    // the task's left edge by default.
    rectText.left += m_nTasksIconHorzOffset + kIconSize + 4;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(task.m_kind == CMFCTasksPaneTask::Kind::Task ? pLook->GetTaskTextColor(FALSE) : pLook->m_clrTaskText);
    pDC->DrawText(task.m_strName, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// Draws from the rectangles of the last RecalcLayout without computing positions, so a change to
// groups or tasks has to be laid out before it shows properly.
void CMFCTasksPane::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    pLook->OnFillTasksPaneBackground(pDC, rectClient);
    if (m_bNavigationToolbar) {
        const CRect rectStrip(rectClient.left, rectClient.top, rectClient.right, rectClient.top + kNavigationHeight);
        pLook->OnFillBarBackground(pDC, nullptr, rectStrip, rectStrip);
        // Back and forward as arrows, home as a square; disabled ones in the shadow colour.
        const BOOL arrEnabled[3] = {IsBackButtonEnabled(), IsForwardButtonEnabled(), GetActivePage() != 0};
        for (int i = 0; i < 3; ++i) {
            const CRect rc = GetNavigationButtonRect(i);
            const COLORREF clr = arrEnabled[i] ? pLook->m_clrBarText : pLook->m_clrBarShadow;
            const CPoint c = rc.CenterPoint();
            // Builds each arrow from five one-pixel columns of height 1, 3, 5, 7 and 9. For back
            // the tip is at c.x - 2 and the columns widen to the right; forward is its mirror
            // image from c.x + 2.
            for (int d = 0; d < 5; ++d) {
                if (i == 0)
                    pDC->FillSolidRect(c.x - 2 + d, c.y - d, 1, 2 * d + 1, clr);
                else if (i == 1)
                    pDC->FillSolidRect(c.x + 2 - d, c.y - d, 1, 2 * d + 1, clr);
            }
            if (i == 2)
                pDC->FillSolidRect(c.x - 4, c.y - 3, 9, 7, clr);
            if (i < 2 && m_bHistoryMenuButtons)
                pLook->OnDrawDownArrow(pDC, CRect(rc.right - kHistoryArrowWidth, rc.top, rc.right, rc.bottom), !arrEnabled[i]);
        }
        if (const CRect rectPages = GetPagesMenuButtonRect(); !rectPages.IsRectEmpty())
            pLook->OnDrawDownArrow(pDC, rectPages, FALSE);
    }
    for (const auto& pGroup : m_arrGroups) {
        // Groups of other pages were given an empty rectangle by the layout.
        if (pGroup->m_rect.IsRectEmpty())
            continue;
        // The interior starts under the caption so that its fill does not cover it; without a
        // caption it takes the whole group. Tasks come last, on top of the fill.
        CRect rectInterior = pGroup->m_rect;
        if (!pGroup->m_rectCaption.IsRectEmpty()) {
            pLook->OnDrawTasksGroupCaption(pDC, pGroup->m_rectCaption, pGroup->m_bIsSpecial, pGroup->m_strName);
            rectInterior.top = pGroup->m_rectCaption.bottom;
        }
        pLook->OnFillTasksGroupInterior(pDC, rectInterior, pGroup->m_bIsSpecial);
        for (const auto& pTask : pGroup->m_lstTasks)
            if (!pTask->m_rect.IsRectEmpty())
                DrawTask(pDC, *pTask);
    }
}
