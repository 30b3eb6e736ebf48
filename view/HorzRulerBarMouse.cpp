// The horizontal ruler's mouse: drags of its markers, new tabs, and double clicks told by the
// time between two presses.

#include "view/HorzRulerBar.h"

#include "platform/base/Time.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "view/UiResources.h"

namespace horz_ruler_mouse {
namespace {
// Two presses whose ticks differ by at most this are a double click.
constexpr DWORD kDoubleClickTicks = 299;
} // namespace
} // namespace horz_ruler_mouse

CRulerItem* CHorzRulerBar::HitItem(CPoint pt)
{
    // The table is walked to its null end and the first hit wins, so its order settles overlaps:
    // an indent lying over a margin is picked ahead of that margin.
    for (CRulerItem** ppItem = GetItems(); *ppItem != nullptr; ++ppItem)
        if ((*ppItem)->HitTest(pt))
            return *ppItem;
    return nullptr;
}

BOOL CHorzRulerBar::IsInTabBand(CPoint pt) const
{
    const int A = Metrics().nAscent;
    // Both ends count on each axis. With an ascent of 10 the band runs from y 24 to y 32.
    return pt.x >= LogToDevice(m_leftMargin.GetPos()) && pt.x <= LogToDevice(m_rightMargin.GetPos()) &&
           pt.y >= A + 14 && pt.y <= A + 22;
}

void CHorzRulerBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const DWORD dwNow = ::GetTickCount();
    // The unsigned difference survives the tick counter wrapping round: a last press at 0xFFFFFFF0
    // and one now at 0x10 are 32 ticks apart.
    if (m_bPressPending && dwNow - m_dwLastPress <= horz_ruler_mouse::kDoubleClickTicks) {
        // Clearing the flag makes a third quick press start a new pair instead of counting as
        // another double click.
        m_bPressPending = FALSE;
        if (CRulerItem* pItem = HitItem(point))
            pItem->OnLButtonDblClk();
        else
            SendViewCommand(kRulerCmdPageSetup);
        return;
    }
    m_bPressPending = TRUE;
    m_dwLastPress = dwNow;
    if ((nFlags & MK_RBUTTON) != 0)
        return;
    CRulerItem* pItem = HitItem(point);
    if (pItem == nullptr && IsInTabBand(point)) {
        // AddTab takes a position measured from the left margin, while BeginDrag below takes the
        // plain logical x. A new tab is dragged by the same press that made it.
        pItem = AddTab(DeviceToLog(point.x) - m_leftMargin.GetPos());
        if (pItem != nullptr) {
            Invalidate(/*bErase=*/FALSE);
            pItem->SetCursor();
        }
    }
    if (pItem != nullptr)
        BeginDrag(pItem, DeviceToLog(point.x));
}

void CHorzRulerBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const BOOL bInside = point.y >= rcClient.top && point.y < rcClient.bottom;
    if (m_pDragItem != nullptr && ::GetCapture() == m_hWnd) {
        m_bMouseInBand = TRUE;
        MoveDragAt(DeviceToLog(point.x), bInside, IsPointerOverView(point.x));
        return;
    }
    if (!HasDisplayUnit()) {
        Default();
        return;
    }
    // Reached when a drag item is set but this window no longer holds the capture. OnLButtonUp
    // ignores that state, so the drag is ended here at the current point.
    if (m_pDragItem != nullptr) {
        EndDragAt(DeviceToLog(point.x), bInside);
        return;
    }
    if (::GetFocus() != nullptr && IsEditingViewActive()) {
        if (CRulerItem* pItem = HitItem(point)) {
            pItem->SetCursor();
            const BOOL bButton = pItem == &m_tabButton;
            SetMousePos(pItem->GetDisplayPos(), !bButton);
            return;
        }
    }
    ::SetCursor(GetUiResources().m_hcurArrow);
    SetMousePos(DeviceToLog(point.x) - m_leftMargin.GetPos(), point.y >= 4 && point.y <= Metrics().nAscent + 12);
}

void CHorzRulerBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (m_pDragItem == nullptr || ::GetCapture() != m_hWnd)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    EndDragAt(DeviceToLog(point.x), point.y >= rcClient.top && point.y < rcClient.bottom);
}

void CHorzRulerBar::OnTimer(UINT_PTR nIDEvent)
{
    // The base class handles its own timers first; the rest go on to default processing.
    if (IsTimerForRuler(nIDEvent))
        return;
    Default();
}
