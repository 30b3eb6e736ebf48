/*
 * Draws a vertical ruler and turns mouse drags on it into new page margins. TakeInfo copies a
 * RulerInfo record into the page sizes and the two margin items; painting turns those logical
 * positions into pixels with LogToDevice, and the mouse handlers go the other way with
 * DeviceToLog. A press on a margin item starts a drag, captured moves feed it, and the release
 * ends it. SendChange packs the members into a record again and hands it to WriteViewInfo.
 */
#include "view/VertRulerBar.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "view/UiResources.h"

namespace vert_ruler {
namespace {

constexpr DWORD kVertPaneStyle = 0x1400;
constexpr int kMarginHitHeight = 6;
constexpr int kBandLeft = 2;

// LineTo leaves out the end point, so x1 and y1 lie one past the last pixel drawn. The old pen
// goes back into the DC, which leaves hPen free of it for its owner.
void Line(HDC hDC, HPEN hPen, int x0, int y0, int x1, int y1)
{
    HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, x0, y0, nullptr);
    ::LineTo(hDC, x1, y1);
    ::SelectObject(hDC, hOld);
}

} // namespace
} // namespace vert_ruler

IMPLEMENT_DYNAMIC(CVertRulerBar, CRulerBar)

BEGIN_MESSAGE_MAP(CVertRulerBar, CRulerBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CVertRulerBar::CVertRulerBar()
{
    m_mapper.SetMode(kMapModeY);
    const RulerMetrics& metrics = Metrics();
    m_topMargin.SetType(kRulerItemTopMargin);
    m_bottomMargin.SetType(kRulerItemBottomMargin);
    for (CMarginItem* pMargin : {&m_topMargin, &m_bottomMargin}) {
        pMargin->SetFixed(4);
        pMargin->SetAlignment(kRulerAlignCentre);
        pMargin->SetHitSize(2 * metrics.nAveWidth + 9, vert_ruler::kMarginHitHeight);
        pMargin->SetOwner(this);
    }
    m_arrItems[0] = &m_topMargin;
    m_arrItems[1] = &m_bottomMargin;
    // The null ends the list for HitItem, which walks until it meets one. The top margin comes
    // first, so it wins where the two hit areas overlap.
    m_arrItems[2] = nullptr;
}

CVertRulerBar::~CVertRulerBar() = default;

BOOL CVertRulerBar::CreateRuler(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CRulerBar::CreateRuler(pParentWnd, dwStyle, nID))
        return FALSE;
    // The pane style is set only once the base class has created the ruler; a failed creation
    // returns before it.
    SetPaneStyle(vert_ruler::kVertPaneStyle);
    return TRUE;
}

// ---- Painting

void CVertRulerBar::GetTickRange(int& nFrom, int& nTo) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // The page's extent is cut to the client area less two pixels at each end. With a client from
    // 0 to 300 and a page from -50 to 700 the range is 2 to 298. A page scrolled out above, ending
    // at -10, gives 2 to -10, an inverted range with no ticks in it.
    nFrom = std::max(LogToDevice(0), static_cast<int>(rcClient.top) + 2);
    nTo = std::min(LogToDevice(m_nPageHeight), static_cast<int>(rcClient.bottom) - 2);
}

void CVertRulerBar::DrawTickLine(CDC* pDC, int nAt, int nLength)
{
    const int nBase = Metrics().VertTickBase();
    pDC->MoveTo(nBase, nAt);
    // The line runs left from the base, and as LineTo omits its end point it covers nLength
    // pixels.
    pDC->LineTo(nBase - nLength, nAt);
}

void CVertRulerBar::DrawLabel(CDC* pDC, int nAt, const CString& strText)
{
    const RulerMetrics& metrics = Metrics();
    // Right alignment makes the x given to TextOut the right edge, so labels of any width end in
    // the same column. The baseline sits half the ascent below nAt, 6 pixels for an ascent of 12,
    // which roughly centres the digits on the position.
    const UINT nOldAlign = ::SetTextAlign(pDC->GetSafeHdc(), TA_RIGHT | TA_BASELINE);
    pDC->TextOut(2 * metrics.nAveWidth + 6, nAt + metrics.nAscent / 2, strText);
    ::SetTextAlign(pDC->GetSafeHdc(), nOldAlign);
}

void CVertRulerBar::DrawBackground(CDC* pDC)
{
    using namespace vert_ruler;
    const UiResources& ui = GetUiResources();
    const int W2 = 2 * Metrics().nAveWidth;
    CRect rcClient;
    GetClientRect(&rcClient);
    HDC hDC = pDC->GetSafeHdc();
    // The clip set next holds until RestoreDC at the end; without that pair it would also cut
    // whatever is drawn later on this DC.
    const int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rcClient.left, rcClient.top + 2, rcClient.right, rcClient.bottom - 2);
    // These are the device positions of the page's start, the top margin, the bottom margin and
    // the page's end. The stretches E to T and B to P become the margin boxes, and T to B the
    // field between them.
    const int E = LogToDevice(0);
    const int T = LogToDevice(m_topMargin.GetPos());
    const int B = LogToDevice(m_bottomMargin.GetPos());
    const int P = LogToDevice(m_nPageHeight);
    // An empty or inverted span draws nothing, so a margin of zero leaves no stray edge lines.
    // Shadow at the top and left with highlight at the right and bottom makes the box look sunken.
    auto box = [&](int y0, int y1) {
        if (y1 <= y0)
            return;
        const RECT rc = {kBandLeft, y0, W2 + 11, y1};
        ::FillRect(hDC, &rc, ui.m_hbrBtnFace);
        Line(hDC, ui.m_hpenBtnShadow, kBandLeft, y0, W2 + 11, y0);
        Line(hDC, ui.m_hpenBtnShadow, kBandLeft, y0, kBandLeft, y1);
        Line(hDC, ui.m_hpenBtnHighlight, W2 + 10, y0 + 1, W2 + 10, y1);
        Line(hDC, ui.m_hpenBtnHighlight, kBandLeft + 1, y1 - 1, W2 + 11, y1 - 1);
    };
    box(E, T);
    box(B, P);
    // When the top margin is scrolled out above, the field starts at the clip edge instead. With
    // the client top at 0 and T at -40 it starts at 2, and the frame line at T is left out below.
    const int nFieldTop = std::max(T, static_cast<int>(rcClient.top) + 2);
    if (B > nFieldTop) {
        const RECT rcField = {4, nFieldTop + 1, W2 + 9, B};
        ::FillRect(hDC, &rcField, ui.m_hbrWindow);
        Line(hDC, ui.m_hpenBtnShadow, kBandLeft, nFieldTop, kBandLeft, B);
        Line(hDC, ui.m_hpenBtnShadow, kBandLeft, B, W2 + 12, B);
        Line(hDC, ui.m_hpenWindowFrame, 3, nFieldTop, 3, B);
        if (T >= rcClient.top + 2)
            Line(hDC, ui.m_hpenWindowFrame, 3, T, W2 + 10, T);
        Line(hDC, ui.m_hpenBtnFace, W2 + 9, nFieldTop + 1, W2 + 9, B);
        Line(hDC, ui.m_hpenWindow, W2 + 10, nFieldTop, W2 + 10, B);
    }
    Line(hDC, ui.m_hpenBtnShadow, W2 + 12, std::max(E, static_cast<int>(rcClient.top) + 2), W2 + 12, P);
    ::RestoreDC(hDC, nSaved);
}

// ---- The record

BOOL CVertRulerBar::TakeInfo(const RulerInfo& info, BOOL bReplaceAll)
{
    // The result tells whether a page size or a margin differs from before; bReplaceAll makes it
    // TRUE in any case. A new minimum height does not count towards it.
    BOOL bChanged = bReplaceAll || m_nPageWidth != info.nPageWidth || m_nPageHeight != info.nPageHeight;
    m_nPageWidth = info.nPageWidth;
    m_nPageHeight = info.nPageHeight;
    m_nMinHeight = info.nMinHeight;
    for (auto [pItem, nValue] : {std::pair<CRulerItem*, int>{&m_topMargin, info.nTopMargin},
                                 std::pair<CRulerItem*, int>{&m_bottomMargin, info.nBottomMargin}}) {
        if (!bReplaceAll && pItem->GetPos() == nValue)
            continue;
        pItem->SetPos(nValue, /*bNotify=*/FALSE);
        bChanged = TRUE;
    }
    // Each margin's limit rests on the other's position, so both positions must be set first. With
    // a page height of 1000, margins at 100 and 900 and a minimum of 50, the top margin may go
    // from 0 to 850 and the bottom one from 150 to 1000.
    m_topMargin.SetLimits(0, m_bottomMargin.GetPos() - info.nMinHeight);
    m_bottomMargin.SetLimits(m_topMargin.GetPos() + info.nMinHeight, m_nPageHeight);
    return bChanged;
}

void CVertRulerBar::FillInfo(RulerInfo& info)
{
    CRulerBar::FillInfo(info);
    info.nPageWidth = m_nPageWidth;
    info.nPageHeight = m_nPageHeight;
    info.nTopMargin = m_topMargin.GetPos();
    info.nBottomMargin = m_bottomMargin.GetPos();
    info.nMinHeight = m_nMinHeight;
}

void CVertRulerBar::SendChange(int nType)
{
    if (nType != kRulerItemTopMargin && nType != kRulerItemBottomMargin)
        return;
    RulerInfo info;
    FillInfo(info);
    // The record is filled completely, and the mask names the vertical margins as the part that is
    // meant. It is set after FillInfo so that nothing there can replace it.
    info.nMask = kRulerMaskVertMargins;
    WriteViewInfo(&info);
}

// ---- Guide line

void CVertRulerBar::GetGuideLineEnds(int nAt, CPoint& ptFrom, CPoint& ptTo)
{
    ptFrom = CPoint(Metrics().VertTickBase(), nAt);
    ClientToScreen(&ptFrom);
    // Both ends are in screen coordinates. Starting with equal ends gives a line of no length when
    // no frame is found.
    ptTo = ptFrom;
    CFrameWnd* pFrame = GetDockSiteFrameWnd() != nullptr ? GetDockSiteFrameWnd() : GetParentFrame();
    if (pFrame == nullptr)
        return;
    CRect rcFrame;
    pFrame->GetClientRect(&rcFrame);
    pFrame->ClientToScreen(&rcFrame);
    // The line ends at the frame's client edge or at the active view's, whichever is further left:
    // 1000 and 980 give 980.
    LONG nRight = rcFrame.right;
    if (CWnd* pView = pFrame->GetActiveView(); pView != nullptr && pView->GetSafeHwnd() != nullptr) {
        CRect rcView;
        pView->GetClientRect(&rcView);
        pView->ClientToScreen(&rcView);
        nRight = std::min(nRight, rcView.right);
    }
    ptTo.x = nRight;
}

// ---- Mouse: as on the horizontal ruler, along y, without tabs or double clicks

CRulerItem* CVertRulerBar::HitItem(CPoint pt)
{
    for (CRulerItem** ppItem = GetItems(); *ppItem != nullptr; ++ppItem)
        if ((*ppItem)->HitTest(pt))
            return *ppItem;
    return nullptr;
}

void CVertRulerBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press while the right button is held starts no drag.
    if ((nFlags & MK_RBUTTON) != 0)
        return;
    if (CRulerItem* pItem = HitItem(point))
        BeginDrag(pItem, DeviceToLog(point.y));
}

void CVertRulerBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const BOOL bInside = point.x >= rcClient.left && point.x < rcClient.right;
    if (m_pDragItem != nullptr && ::GetCapture() == m_hWnd) {
        m_bMouseInBand = TRUE;
        MoveDragAt(DeviceToLog(point.y), bInside, IsPointerOverView(point.y));
        return;
    }
    if (!HasDisplayUnit()) {
        Default();
        return;
    }
    // Reached only when a drag is still recorded but this window no longer has the capture, so the
    // drag is ended at the present position.
    if (m_pDragItem != nullptr) {
        EndDragAt(DeviceToLog(point.y), bInside);
        return;
    }
    if (::GetFocus() != nullptr && IsEditingViewActive()) {
        if (CRulerItem* pItem = HitItem(point)) {
            pItem->SetCursor();
            SetMousePos(pItem->GetDisplayPos(), TRUE);
            return;
        }
    }
    ::SetCursor(GetUiResources().m_hcurArrow);
    // The position is given relative to the top margin: 250 on the page with the margin at 100
    // shows as 150. The second argument tells whether the pointer is within the ruler's band.
    SetMousePos(DeviceToLog(point.y) - m_topMargin.GetPos(),
                point.x >= 2 && point.x <= 2 * Metrics().nAveWidth + 10);
}

void CVertRulerBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // A release counts only for a drag that this window still holds captured.
    if (m_pDragItem == nullptr || ::GetCapture() != m_hWnd)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    EndDragAt(DeviceToLog(point.y), point.x >= rcClient.left && point.x < rcClient.right);
}

void CVertRulerBar::OnTimer(UINT_PTR nIDEvent)
{
    if (IsTimerForRuler(nIDEvent))
        return;
    Default();
}
