/*
 * Draws the ruler beside a page view and lets its markers be dragged; one class serves both
 * directions and picks the axis through IsHorzRuler. In the idle update, UpdateFromView asks the
 * frame's view for its values, stores the origin, passes the rest to TakeInfo and repaints if
 * something changed. Marker positions are logical units from m_nOrigin, while ticks and labels
 * count display units from the first margin. Painting only reads the steps RecalcTicks left, so
 * that has to follow every change of scale. A drag runs through BeginDrag, MoveDragAt and
 * EndDragAt, and m_pDragItem holds off the idle update meanwhile.
 */
#include "view/RulerBar.h"

#include <algorithm>
#include <climits>

#include "framework/DrawingContext.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "view/PageView.h"
#include "view/RulerInfo.h"
#include "view/UiResources.h"

namespace ruler_bar {
namespace {

constexpr LPCWSTR kRulerClassName = u"QLRuler";
constexpr DWORD kPaneStyleMask = 0x40FFFF;
constexpr UINT kStatusBarLikeId = 0xE800;
constexpr int kCornerWidth = 6;
constexpr int kCornerHeight = 2;
constexpr int kMinorTickLimit = 26;
// The steps are in display units, of which 100 make one unit on the labels.
constexpr int kMinorSmallStep = 10;
constexpr int kMinorLargeStep = 25;
constexpr int kMinorMaxForSmall = 10;
constexpr int kMiddleStep = 50;
constexpr int kMiddleMinPixels = 5;
constexpr int kMajorMinStep = 100;
constexpr int kLabelMinPixels = 10;
constexpr int kLabelDivisor = 100;
// Bounds the tick loop on a degenerate mapper; a real ruler has far fewer ticks.
constexpr int kMaxTicks = 20000;

LPCWSTR RulerClass()
{
    WNDCLASSW wc{};
    // A class can be registered only once under a name, so later rulers find it here and reuse it.
    if (::GetClassInfoW(nullptr, kRulerClassName, &wc))
        return kRulerClassName;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kRulerClassName;
    ::RegisterClassW(&wc);
    return kRulerClassName;
}

} // namespace
} // namespace ruler_bar

IMPLEMENT_DYNAMIC(CRulerBar, CDockablePane)

BEGIN_MESSAGE_MAP(CRulerBar, CDockablePane)
    ON_MESSAGE_VOID(WM_SYSCOLORCHANGE, OnSysColorChange)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_SETCURSOR()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CRulerBar::CRulerBar()
{
    m_bHasGripper = FALSE;
    {
        // A client DC for a null window covers the screen. The braces give it back as soon as the
        // mapper has been set up from it.
        CClientDC screenDC(nullptr);
        m_mapper.SetDevice(&screenDC, kDefaultZoom);
    }
    m_mapper.SetZoom(kDefaultZoom);
    m_mapper.SetUnit(kUnitTenthMm);
}

CRulerBar::~CRulerBar()
{
    // Both rulers share one guide line. Only the ruler whose marker is being dragged may take it
    // away, or destroying one ruler would hide the other's line.
    if (CRulerShared::Get().IsGuideLineShown() && m_pDragItem != nullptr)
        CRulerShared::Get().HideGuideLine();
}

BOOL CRulerBar::CreateRuler(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    using namespace ruler_bar;
    // Has to precede RecalcTicks below, which measures its steps through the mapper.
    m_mapper.SetMode(IsHorzRuler() ? kMapModeX : kMapModeY);
    DWORD dwPaneStyle = dwStyle & kPaneStyleMask;
    if (nID == kStatusBarLikeId)
        dwPaneStyle |= CBRS_HIDE_INPLACE;
    // The style is split in two: bits inside the mask go to SetPaneStyle, the others to the window
    // itself.
    const DWORD dwWindowStyle = (dwStyle & ~kPaneStyleMask) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!CBasePane::CreateEx(0, RulerClass(), nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID, 0))
        return FALSE;
    SetPaneStyle(dwPaneStyle);
    const RulerMetrics& metrics = Metrics();
    // Only the thickness is fixed; the length along the page is left at 0. CalcFixedLayout returns
    // this size whatever it is asked.
    SetDockedSize(IsHorzRuler() ? CSize(0, metrics.HorzHeight()) : CSize(metrics.VertWidth(), 0));
    EnableDocking(IsHorzRuler() ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    RecalcTicks();
    return TRUE;
}

CSize CRulerBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    return GetDockedSize();
}

// ---- Conversions

int CRulerBar::LogToDevice(int nLogical) const
{
    // The length is scaled first and the origin added after: with an origin of 40, a length that
    // scales to 120 pixels ends at 160. DeviceToLog undoes this in reverse order.
    return m_mapper.LogicalToDeviceLength(nLogical, IsHorzRuler() ? kAxisX : kAxisY) + m_nOrigin;
}

int CRulerBar::DeviceToLog(int nDevice) const
{
    return m_mapper.DeviceToLogicalLength(nDevice - m_nOrigin, IsHorzRuler() ? kAxisX : kAxisY);
}

int CRulerBar::DisplayLengthOfPixels(int nPixels) const
{
    // Converts a length, not a position, so the origin stays out of it. PixelsOfDisplayLength is
    // the way back.
    return m_mapper.LogicalToUnit(m_mapper.DeviceToLogicalLength(nPixels, IsHorzRuler() ? kAxisX : kAxisY));
}

int CRulerBar::PixelsOfDisplayLength(int nUnits) const
{
    return m_mapper.LogicalToDeviceLength(m_mapper.UnitToLogical(nUnits), IsHorzRuler() ? kAxisX : kAxisY);
}

int CRulerBar::UnitsToDevice(int nUnits) const
{
    // Unit 0 lies at the first margin. With the origin at 40 and the margin 60 pixels further on,
    // it is drawn at 100. Without a margin, counting starts at the origin.
    const CRulerItem* pFirst = const_cast<CRulerBar*>(this)->GetFirstMargin();
    const int nMargin = pFirst != nullptr ? pFirst->GetPos() : 0;
    return LogToDevice(nMargin + m_mapper.UnitToLogical(nUnits));
}

// ---- Tick steps

void CRulerBar::RecalcTicks()
{
    using namespace ruler_bar;
    if (!HasDisplayUnit()) {
        // A step of 0 means "do not draw": DrawTicks returns at once and GetLabels gives an empty
        // list.
        m_nMinorStep = m_nMiddleStep = m_nMajorStep = m_nLabelStep = 0;
        return;
    }
    // Measures how many units three pixels cover, to keep minor ticks at least about that far
    // apart. 8 units give a step of 10, 15 give 25, and from 26 up the minor ticks are left out.
    const int nMinor = DisplayLengthOfPixels(3);
    if (nMinor >= kMinorTickLimit)
        m_nMinorStep = 0;
    else
        m_nMinorStep = nMinor <= kMinorMaxForSmall ? kMinorSmallStep : kMinorLargeStep;
    m_nMiddleStep = PixelsOfDisplayLength(kMiddleStep) < kMiddleMinPixels ? 0 : kMiddleStep;
    const int nTen = DisplayLengthOfPixels(10);
    // Ten pixels' worth of units, rounded up to a multiple of ten and never below 100: 134 becomes
    // 140, 93 becomes 100.
    m_nMajorStep = std::max(kMajorMinStep, (nTen + 9) / 10 * 10);
    const int nLabelPixels = std::max(3 * Metrics().nAveWidth, kLabelMinPixels);
    m_nLabelStep = m_nMajorStep;
    // The label step grows by whole major steps, so each number stands at a major tick. If 100
    // units cover 12 pixels and a label needs 18, the step becomes 200. The second condition
    // prevents overflow and ends the loop when the mapper gives no length.
    while (PixelsOfDisplayLength(m_nLabelStep) < nLabelPixels && m_nLabelStep < INT_MAX / 2 - m_nMajorStep)
        m_nLabelStep += m_nMajorStep;
}

void CRulerBar::SetZoom(int nZoom)
{
    if (m_mapper.GetZoom() == nZoom)
        return;
    m_mapper.SetZoom(nZoom);
    // The steps depend on how many pixels a unit covers, so they are worked out again before the
    // repaint.
    RecalcTicks();
    if (m_hWnd != nullptr)
        Invalidate(/*bErase=*/FALSE);
}

// ---- Painting

void CRulerBar::DrawTicks(CDC* pDC, int nStep, int nLength)
{
    if (nStep <= 0)
        return;
    int nFrom = 0, nTo = 0;
    GetTickRange(nFrom, nTo);
    if (nFrom > nTo)
        return;
    // Walk the multiples of the step from the one left of the range until the range ends.
    const CRulerItem* pFirst = GetFirstMargin();
    const int nMarginDevice = LogToDevice(pFirst != nullptr ? pFirst->GetPos() : 0);
    const int nFromUnits = DisplayLengthOfPixels(nFrom - nMarginDevice);
    // Integer division cuts toward zero, so one more step is taken off to start left of the range
    // on either side of the margin. With a step of 10, -37 gives -3 and then -4, that is -40.
    // Ticks before the range are skipped in the loop.
    int k = nFromUnits / nStep - 1;
    for (int nCount = 0; nCount < ruler_bar::kMaxTicks; ++nCount, ++k) {
        const int nAt = UnitsToDevice(k * nStep);
        if (nAt > nTo)
            break;
        if (nAt >= nFrom)
            DrawTickLine(pDC, nAt, nLength);
    }
}

std::vector<RulerLabel> CRulerBar::GetLabels() const
{
    std::vector<RulerLabel> arrLabels;
    if (m_nLabelStep <= 0 || !HasDisplayUnit())
        return arrLabels;
    int nFrom = 0, nTo = 0;
    GetTickRange(nFrom, nTo);
    if (nFrom > nTo)
        return arrLabels;
    auto* pThis = const_cast<CRulerBar*>(this);
    const CRulerItem* pFirst = pThis->GetFirstMargin();
    const CRulerItem* pSecond = pThis->GetSecondMargin();
    const int nFirst = pFirst != nullptr ? pFirst->GetPos() : 0;
    // The -1 stands for no second margin. It never equals a label position, since those are
    // multiples of a step of at least 100.
    const int nSecondUnits = pSecond != nullptr ? m_mapper.LogicalToUnit(pSecond->GetPos() - nFirst) : -1;
    const int nFromUnits = DisplayLengthOfPixels(nFrom - LogToDevice(nFirst));
    int k = nFromUnits / m_nLabelStep - 1;
    for (int nCount = 0; nCount < ruler_bar::kMaxTicks; ++nCount, ++k) {
        const int g = k * m_nLabelStep;
        const int nAt = UnitsToDevice(g);
        if (nAt > nTo)
            break;
        // No number is written at the first margin, nor at the second when a label falls exactly
        // on it.
        if (nAt < nFrom || g == 0 || g == nSecondUnits)
            continue;
        CString strText;
        // 300 units read "3", and 200 units before the margin read "-2".
        strText.Format(u"%d", g / ruler_bar::kLabelDivisor);
        arrLabels.push_back({nAt, strText});
    }
    return arrLabels;
}

void CRulerBar::DrawNumbers(CDC* pDC)
{
    const std::vector<RulerLabel> arrLabels = GetLabels();
    if (arrLabels.empty())
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetUiResources().m_clrWindowText);
    HGDIOBJ hOldFont = pDC->SelectObject(static_cast<HGDIOBJ>(CRulerShared::Get().GetNumberFont()));
    for (const RulerLabel& label : arrLabels)
        DrawLabel(pDC, label.nAt, label.strText);
    // The DC belongs to the caller and the font to all rulers, so the old font, colour and mode go
    // back in.
    pDC->SelectObject(hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CRulerBar::DoPaint(CDC* pDC)
{
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    if (rcClip.IsRectEmpty())
        return;
    CDC dcMem;
    CBitmap bitmap;
    CDC* pTarget = pDC;
    CBitmap* pOldBitmap = nullptr;
    // Painting goes through a bitmap to avoid flicker. If either object can't be created, pTarget
    // stays the window's DC and the ruler is drawn directly.
    if (dcMem.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, rcClip.Width(), rcClip.Height())) {
        pOldBitmap = dcMem.SelectObject(&bitmap);
        // The bitmap covers only the clip box, while the drawing code uses client coordinates.
        // With the clip starting at x = 200, this puts x = 200 in the bitmap's first column.
        dcMem.SetWindowOrg(rcClip.left, rcClip.top);
        pTarget = &dcMem;
    }
    const UiResources& ui = GetUiResources();
    ::FillRect(pTarget->GetSafeHdc(), &rcClip, ui.m_hbrBtnFace);
    {
        CClientDC screenDC(nullptr);
        m_mapper.SetResolution(screenDC.GetDeviceCaps(LOGPIXELSX), screenDC.GetDeviceCaps(LOGPIXELSY));
    }
    DrawBackground(pTarget);
    if (HasDisplayUnit()) {
        HGDIOBJ hOldPen = pTarget->SelectObject(static_cast<HGDIOBJ>(ui.m_hpenBtnShadow));
        DrawTicks(pTarget, m_nMinorStep, 2);
        // The longer ticks come after the shorter ones, so where steps coincide, as at 100 units,
        // the longest one in the text colour ends on top.
        pTarget->SelectObject(static_cast<HGDIOBJ>(ui.m_hpenWindowText));
        DrawTicks(pTarget, m_nMiddleStep, 4);
        DrawTicks(pTarget, m_nMajorStep, 6);
        pTarget->SelectObject(hOldPen);
        if (m_nLabelStep > 0)
            DrawNumbers(pTarget);
        DrawItems(pTarget);
    }
    if (pTarget == &dcMem) {
        pDC->BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &dcMem, rcClip.left, rcClip.top,
                    SRCCOPY);
        // The bitmap is destroyed before dcMem, as it was declared later, and GDI does not delete
        // a bitmap still selected into a DC.
        dcMem.SelectObject(pOldBitmap);
    }
}

// ---- The view

CPageView* CRulerBar::GetFrameView() const
{
    CFrameWnd* pFrame = GetDockSiteFrameWnd();
    if (pFrame == nullptr)
        pFrame = GetParentFrame();
    // Null when there is no frame, no active view, or a view that is not a CPageView; callers have
    // to test for it.
    return pFrame != nullptr ? dynamic_cast<CPageView*>(pFrame->GetActiveView()) : nullptr;
}

BOOL CRulerBar::IsEditingViewActive()
{
    CPageView* pView = GetFrameView();
    return pView != nullptr && pView == GetActivePageView();
}

int CRulerBar::ReadViewInfo(RulerInfo* pInfo, CPoint* pViewOrigin)
{
    CPageView* pView = GetFrameView();
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return 0;
    CRect rcView;
    pView->GetClientRect(&rcView);
    // Expresses the view's client area in the ruler's coordinates; its corner is what
    // UpdateFromView adds the page origin to.
    pView->MapWindowPoints(this, &rcView);
    *pViewOrigin = rcView.TopLeft();
    return pView->GetRulerInfo(pInfo);
}

int CRulerBar::WriteViewInfo(RulerInfo* pInfo)
{
    CPageView* pView = GetFrameView();
    return pView != nullptr ? pView->SetRulerInfo(pInfo) : 0;
}

void CRulerBar::SendViewCommand(UINT nCommand)
{
    CPageView* pView = GetFrameView();
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->SendMessage(WM_COMMAND, nCommand, 0);
}

void CRulerBar::FillInfo(RulerInfo& info)
{
    info = RulerInfo{};
    info.nSize = kRulerInfoSize;
    // Lends the ruler's own mapper to the view. When the answer has the mapper-changed bit set,
    // UpdateFromView works the steps out again.
    info.pMapper = &m_mapper;
}

void CRulerBar::UpdateFromView()
{
    RulerInfo info;
    FillInfo(info);
    info.nMask = kRulerMaskAll;
    // The view writes its tabs into this local buffer, and the capacity tells it how many entries
    // fit.
    RulerTabEntry arrTabs[kRulerTabCapacity];
    info.pTabs = arrTabs;
    info.nTabCapacity = kRulerTabCapacity;
    CPoint ptView;
    if (ReadViewInfo(&info, &ptView) == 0)
        return;
    const bool bMapperChanged = (info.nMask & kRulerMaskMapperChanged) != 0;
    if (bMapperChanged)
        RecalcTicks();
    // The view's corner on the ruler plus the origin within the view: 20 and 35 give 55.
    const int nOrigin = IsHorzRuler() ? ptView.x + info.nOriginX : ptView.y + info.nOriginY;
    // Every marker moves on the ruler when the origin or the scale does; otherwise a marker
    // whose value stayed stays where it is, so an unchanged answer repaints nothing (the idle
    // update asks on every pass).
    const BOOL bReplaceAll = nOrigin != m_nOrigin || bMapperChanged;
    // Stored before TakeInfo, because LogToDevice and DeviceToLog work from it when markers are
    // placed.
    m_nOrigin = nOrigin;
    if (TakeInfo(info, bReplaceAll) && m_hWnd != nullptr)
        Invalidate(/*bErase=*/FALSE);
}

void CRulerBar::ReplaceAllItems()
{
    // Setting a marker to its own value makes it place itself again under the new origin or scale.
    // No notice goes out, as the value itself has not changed. The list ends with a null pointer.
    for (CRulerItem** ppItem = GetItems(); *ppItem != nullptr; ++ppItem)
        (*ppItem)->SetPos((*ppItem)->GetPos(), /*bNotify=*/FALSE);
}

void CRulerBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHandler*/)
{
    // During a drag the view still holds the old value, and an update would pull the marker back
    // under the pointer.
    if (m_pDragItem == nullptr)
        UpdateFromView();
}

// ---- Status and pointer

void CRulerBar::SetMousePos(int nPos, BOOL bInBand)
{
    m_nMousePos = nPos;
    m_bMouseInBand = bInBand;
}

void CRulerBar::FormatPosition(CString& str)
{
    // 100 display units are shown as 1.0, so 250 reads 2.5.
    const double dUnits = m_mapper.LogicalToUnit(m_nMousePos) / 100.0;
    str.Format(IsHorzRuler() ? u"x = %.1f" : u"y = %.1f", dUnits);
}

int CRulerBar::GetStatusText(CString& str)
{
    if (!m_bMouseInBand)
        return 0;
    // Without the capture, the pointer can leave the ruler without the ruler being told, so its
    // real position is checked. Both the point and the window rectangle are in screen coordinates.
    // Once it is outside, the flag is cleared and later calls return early.
    if (::GetCapture() != m_hWnd) {
        CPoint pt;
        ::GetCursorPos(&pt);
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        if (!rcWindow.PtInRect(pt)) {
            m_bMouseInBand = FALSE;
            return 0;
        }
    }
    FormatPosition(str);
    return 1;
}

// ---- Drags shared by both rulers

void CRulerBar::BeginDrag(CRulerItem* pItem, int nPointer)
{
    m_pDragItem = pItem;
    pItem->OnLButtonDown(nPointer);
    pItem->ShowGuideLine(TRUE);
    // With the capture, moves and the button release reach the ruler even when the pointer is
    // outside it.
    SetCapture();
}

void CRulerBar::MoveDragAt(int nPointer, BOOL bInside, BOOL bGuideAllowed)
{
    // Needs a drag begun by BeginDrag, as the marker is used without a test; the same holds for
    // EndDragAt.
    CRulerItem* pItem = m_pDragItem;
    // The guide line is taken away at the old position before the marker moves, and shown again at
    // the new one only where the caller allows it.
    pItem->ShowGuideLine(FALSE);
    pItem->OnMouseMove(nPointer, bInside);
    if (bGuideAllowed)
        pItem->ShowGuideLine(TRUE);
    SetMousePos(pItem->GetDisplayPos(), m_bMouseInBand);
}

void CRulerBar::EndDragAt(int nPointer, BOOL bInside)
{
    CRulerItem* pItem = m_pDragItem;
    pItem->ShowGuideLine(FALSE);
    pItem->OnMouseMove(nPointer, bInside);
    // Cleared before the release is handled, so that code run from OnLButtonUp already sees the
    // drag as over.
    m_pDragItem = nullptr;
    pItem->OnLButtonUp(nPointer, bInside);
    pItem->SetCursor();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Reads back what the view made of the drag, which may differ from where the marker was
    // dropped.
    UpdateFromView();
}

BOOL CRulerBar::IsPointerOverView(int nAt) const
{
    CFrameWnd* pFrame = GetDockSiteFrameWnd() != nullptr ? GetDockSiteFrameWnd() : GetParentFrame();
    CWnd* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rcView;
    pView->GetClientRect(&rcView);
    pView->MapWindowPoints(const_cast<CRulerBar*>(this), &rcView);
    // Only the direction along the ruler counts. The far edge is outside: a view from 20 to 500
    // includes 499 but not 500.
    return IsHorzRuler() ? nAt >= rcView.left && nAt < rcView.right : nAt >= rcView.top && nAt < rcView.bottom;
}

BOOL CRulerBar::IsTimerForRuler(UINT_PTR nIDEvent) const
{
    return nIDEvent >= 1001 && nIDEvent <= 1004;
}

// ---- Window messages

void CRulerBar::OnSysColorChange()
{
    // The colours are read again before the shared drawing objects are rebuilt, so that the
    // rebuild does not pick up the old ones.
    GetUiResources().UpdateSysColors();
    CRulerShared::Get().Rebuild();
    for (CRulerItem** ppItem = GetItems(); *ppItem != nullptr; ++ppItem)
        (*ppItem)->SetPos((*ppItem)->GetPos(), /*bNotify=*/FALSE);
    Invalidate(/*bErase=*/FALSE);
}

void CRulerBar::OnWindowPosChanging(WINDOWPOS* pPos)
{
    // The corner at the bottom right is drawn for the width; repaint it at the old and new one.
    using namespace ruler_bar;
    CRect rcClient;
    GetClientRect(&rcClient);
    InvalidateRect(CRect(rcClient.right - kCornerWidth, rcClient.bottom - kCornerHeight, rcClient.right,
                         rcClient.bottom), /*bErase=*/FALSE);
    // With SWP_NOSIZE set, cx carries no valid width, so there is no new corner to repaint.
    if (pPos != nullptr && (pPos->flags & SWP_NOSIZE) == 0)
        InvalidateRect(CRect(pPos->cx - kCornerWidth, rcClient.bottom - kCornerHeight, pPos->cx, rcClient.bottom),
                       /*bErase=*/FALSE);
    Default();
}

BOOL CRulerBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage)
{
    // Over the ruler the mouse-move handler chooses the cursor.
    if (pWnd == this && nHitTest == HTCLIENT)
        return TRUE;
    // Calls the window's default procedure directly, passing over the docking pane's own handling;
    // the two handlers below do the same.
    return static_cast<BOOL>(CWnd::DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(pWnd ? pWnd->m_hWnd : nullptr),
                                                 MAKELPARAM(nHitTest, nMessage)));
}

void CRulerBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWnd::DefWindowProc(WM_SHOWWINDOW, static_cast<WPARAM>(bShow), static_cast<LPARAM>(nStatus));
}

void CRulerBar::OnWindowPosChanged(WINDOWPOS* pPos)
{
    CWnd::DefWindowProc(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(pPos));
}
