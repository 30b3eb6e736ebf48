// The presenter's ink: strokes per page, the pen tip and the strokes drawn on every frame, and
// the mouse input that draws them.

#include "slides/FullFrame.h"

#include <algorithm>

#include "app/StatusIndicators.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/FullFrameRunnerLink.h"
#include "text/InkStrokeDrawing.h"

namespace full_frame_ink {

// The cursor table's hand (over a link or a click target) and arrow.
constexpr int kCursorEntryHand = 38;
constexpr int kCursorEntryArrow = 30;

// Indexed by pen kind, so the order must follow the kinds ballpoint, felt tip, highlighter.
const int kPenBaseSizes[kPenKindCount] = {kInkThinWidthHmm, kInkThickWidthHmm, kInkHighlighterHalfHmm};

POINT PointOfMessage(const MSG* pMsg, HWND hTo)
{
    // The casts to short keep the sign: a low word of 0xFFF6 means -10, a point left of the
    // window, and not 65526. The position is relative to the window that got the message, hence
    // the mapping when that is not hTo.
    POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
    if (pMsg->hwnd != hTo)
        ::MapWindowPoints(pMsg->hwnd, hTo, &pt, 1);
    return pt;
}

// The pixels an anti-aliased ellipse in the box may touch.
constexpr int kSmoothEdgePixels = 2;

RECT UnionOf(const RECT& a, const RECT& b)
{
    // UnionRect ignores an empty rectangle, so callers can start from zeros and add one piece
    // after another. It fails when both are empty, which yields zeros again.
    RECT rc{};
    if (!::UnionRect(&rc, &a, &b))
        return RECT{0, 0, 0, 0};
    return rc;
}

RECT FillEllipse(CDC* pDC, COLORREF crColour, int x, int y, int nWidth, int nHeight)
{
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush brush(Gdiplus::Color(GetRValue(crColour), GetGValue(crColour), GetBValue(crColour)));
    graphics.FillEllipse(&brush, x, y, nWidth, nHeight);
    // Grown by the smoothing margin so that the soft edge counts as drawn: x = 10 with width 20
    // reports 8 to 32.
    return RECT{x - kSmoothEdgePixels, y - kSmoothEdgePixels, x + nWidth + kSmoothEdgePixels,
                y + nHeight + kSmoothEdgePixels};
}

BOOL IsPen(int nKind)
{
    return nKind >= 0 && nKind < kPenKindCount ? TRUE : FALSE;
}

long long SquaredDistanceToSegment(POINT pt, POINT a, POINT b)
{
    // Widened to 64 bits so that the products below do not overflow.
    const long long dx = b.x - a.x;
    const long long dy = b.y - a.y;
    const long long px = pt.x - a.x;
    const long long py = pt.y - a.y;
    const long long nLength = dx * dx + dy * dy;
    // Both ends coincide, as in a dot stored as the same point twice; the division below would
    // have a zero divisor.
    if (nLength == 0)
        return px * px + py * py;
    // The nearest point on the segment, as a fraction of its length. For a = (0, 0), b = (10, 0)
    // and pt = (13, 4), 130 / 100 is clamped to 1, so the end b is nearest and the result is 3 * 3
    // + 4 * 4 = 25.
    const double t = std::clamp(static_cast<double>(px * dx + py * dy) / static_cast<double>(nLength), 0.0, 1.0);
    const double ex = static_cast<double>(px) - t * static_cast<double>(dx);
    const double ey = static_cast<double>(py) - t * static_cast<double>(dy);
    return static_cast<long long>(ex * ex + ey * ey);
}

BOOL StrokePassesWithin(const CFullFrameWnd::STROK& stroke, POINT pt, int nReach)
{
    // Compares squares, which saves a root for each segment. Segments need two points, so a stroke
    // with a single point is never hit.
    const long long nReachSquared = static_cast<long long>(nReach) * nReach;
    for (INT_PTR i = 1; i < stroke.arrPoints.GetSize(); ++i)
        if (SquaredDistanceToSegment(pt, stroke.arrPoints[i - 1], stroke.arrPoints[i]) <= nReachSquared)
            return TRUE;
    return FALSE;
}

} // namespace full_frame_ink

// ---- The stroke table

void CFullFrameWnd::ResetStrokes(int nPageCount)
{
    // The old strokes are freed first, because resizing the table would not delete what its
    // pointers refer to. A null slot means that the page has no ink yet; StoreCurrentStroke fills
    // it on demand.
    ClearAllStrokes();
    m_pageStrokes.SetSize(std::max(0, nPageCount));
    for (INT_PTR i = 0; i < m_pageStrokes.GetSize(); ++i)
        m_pageStrokes[i] = nullptr;
}

void CFullFrameWnd::ClearAllStrokes()
{
    // Two levels are owned here: the strokes, and the list that holds them for each page. Emptying
    // the table afterwards makes a second call harmless.
    for (INT_PTR i = 0; i < m_pageStrokes.GetSize(); ++i) {
        PAGESTROKS* pPage = m_pageStrokes[i];
        if (pPage == nullptr)
            continue;
        for (INT_PTR j = 0; j < pPage->GetSize(); ++j)
            delete pPage->GetAt(j);
        delete pPage;
    }
    m_pageStrokes.RemoveAll();
}

void CFullFrameWnd::EraseAllInk()
{
    // The table keeps its size, so new strokes still find a slot for their page.
    const INT_PTR nPages = m_pageStrokes.GetSize();
    ResetStrokes(static_cast<int>(nPages));
}

int CFullFrameWnd::GetInkPage() const
{
    const LONG nSlide = show_runner_link::GetCurrentSlide();
    // Never negative, which is why the callers that index the table test only the upper bound.
    return nSlide < 1 ? 0 : static_cast<int>(nSlide);
}

BOOL CFullFrameWnd::HasSlideInk() const
{
    const PAGESTROKS* pPage = GetPageStrokes(GetInkPage());
    // A list can exist and be empty after erasing, so its size counts and not just the pointer.
    return pPage != nullptr && pPage->GetSize() > 0 ? TRUE : FALSE;
}

void CFullFrameWnd::EraseSlideInk()
{
    const int nPage = GetInkPage();
    if (nPage >= m_pageStrokes.GetSize() || m_pageStrokes[nPage] == nullptr)
        return;
    PAGESTROKS* pPage = m_pageStrokes[nPage];
    for (INT_PTR i = 0; i < pPage->GetSize(); ++i)
        delete pPage->GetAt(i);
    // The emptied list stays in its slot for the next stroke on this page.
    pPage->RemoveAll();
}

BOOL CFullFrameWnd::EraseStrokesAt(POINT ptPage)
{
    const int nPage = GetInkPage();
    PAGESTROKS* pPage = nPage < m_pageStrokes.GetSize() ? m_pageStrokes[nPage] : nullptr;
    if (pPage == nullptr)
        return FALSE;
    BOOL bErased = FALSE;
    // Runs from the end because RemoveAt shifts the later strokes down; going forward would skip
    // the one after each removal.
    for (INT_PTR i = pPage->GetSize() - 1; i >= 0; --i) {
        STROK* pStroke = pPage->GetAt(i);
        // Points lie on the middle of the line, so half the stroke's width is added to the
        // eraser's reach. A hit removes the whole stroke, not just the part touched.
        const int nReach = GetPenSize(pStroke->nPenKind) / 2 + kEraserReach;
        if (!full_frame_ink::StrokePassesWithin(*pStroke, ptPage, nReach))
            continue;
        delete pStroke;
        pPage->RemoveAt(i);
        bErased = TRUE;
    }
    return bErased;
}

const CFullFrameWnd::PAGESTROKS* CFullFrameWnd::GetPageStrokes(int nPage) const
{
    if (nPage < 0 || nPage >= m_pageStrokes.GetSize())
        return nullptr;
    return m_pageStrokes[nPage];
}

int CFullFrameWnd::GetPenSize(int nKind) const
{
    if (nKind < 0 || nKind >= kPenKindCount)
        return 0;
    // Sizes go through the active view's mapper, so a pen's pixel size follows that view's scale.
    return InkPenPixels(full_frame_ink::kPenBaseSizes[nKind], *GetActiveViewUnitMapper());
}

// ---- Drawing on the show's frame

RECT CFullFrameWnd::DrawPenTip(CDC* pDC)
{
    // The result is the area drawn, and it is empty for the arrow and the eraser, which have no
    // tip.
    if (pDC == nullptr || !full_frame_ink::IsPen(m_penKind))
        return RECT{0, 0, 0, 0};
    const POINT pt = GetPointerPagePoint();
    const COLORREF crColour = GetPenColour(m_penKind);
    const int nSize = GetPenSize(m_penKind);
    if (m_penKind == kPenBallpoint)
        return full_frame_ink::FillEllipse(pDC, crColour, pt.x - nSize, pt.y - nSize, 2 * nSize, 2 * nSize);
    if (m_penKind == kPenFeltTip) {
        // Half the size is the radius, at least 1 so that a tiny pen stays visible: size 5 gives r
        // = 2 and a circle 4 wide.
        const int r = std::max(nSize / 2, 1);
        return full_frame_ink::FillEllipse(pDC, crColour, pt.x - r, pt.y - r, 2 * r, 2 * r);
    }
    // The highlighter's tip is an upright bar: size 30 gives t = 3, so 6 wide and 60 high.
    const int t = std::max(nSize / 10, 1);
    pDC->FillSolidRect(pt.x - t, pt.y - nSize, 2 * t, 2 * nSize, crColour);
    return RECT{pt.x - t, pt.y - nSize, pt.x + t, pt.y + nSize};
}

RECT CFullFrameWnd::DrawInk(CDC* pDC)
{
    // Hidden ink is kept; it shows again when the presenter asks for it.
    if (pDC == nullptr || show_runner_link::IsInkHidden())
        return RECT{0, 0, 0, 0};
    RECT rcDrawn = DrawPageInk(pDC, std::max<LONG>(0, show_runner_link::GetCurrentSlide()));
    // The stroke in progress is not in the page's list until the button goes up, so it is drawn
    // separately, on top and in the pen's present colour.
    if (full_frame_ink::IsPen(m_penKind))
        rcDrawn = full_frame_ink::UnionOf(rcDrawn, DrawInkStroke(pDC, GetPenColour(m_penKind), m_penKind,
                                                                 m_currentStroke.GetData(),
                                                                 static_cast<int>(m_currentStroke.GetSize())));
    return rcDrawn;
}

RECT CFullFrameWnd::DrawPageInk(CDC* pDC, int nPage)
{
    RECT rcDrawn{0, 0, 0, 0};
    const PAGESTROKS* pPage = GetPageStrokes(nPage);
    if (pPage == nullptr)
        return rcDrawn;
    for (INT_PTR i = 0; i < pPage->GetSize(); ++i) {
        const STROK* pStroke = pPage->GetAt(i);
        rcDrawn = full_frame_ink::UnionOf(rcDrawn, DrawInkStroke(pDC, pStroke->crColour, pStroke->nPenKind,
                                                                 pStroke->arrPoints.GetData(),
                                                                 static_cast<int>(pStroke->arrPoints.GetSize())));
    }
    return rcDrawn;
}

RECT CFullFrameWnd::DrawInkStroke(CDC* pDC, COLORREF crColour, int nKind, const POINT* pPoints, int nCount)
{
    // A line needs two points; a stroke that has only its starting point draws nothing yet.
    if (nCount < 2)
        return RECT{0, 0, 0, 0};
    ::DrawInkStroke(pDC, pPoints, nCount, crColour, nKind, *GetActiveViewUnitMapper());
    return InkStrokeBounds(pPoints, nCount, nKind, *GetActiveViewUnitMapper());
}

// ---- Pen input

BOOL CFullFrameWnd::OnPenButtonDown(const MSG* pMsg)
{
    // TRUE means that the message is used up here; FALSE leaves it to the caller, as with a click
    // of the arrow, which may act on the show.
    if (pMsg == nullptr)
        return FALSE;
    if (pMsg->message == WM_MOUSEWHEEL) {
        m_lastInputTick = ::GetTickCount();
        return FALSE;
    }
    if (pMsg->message != WM_LBUTTONDOWN)
        return FALSE;
    SetFocus();
    m_lastInputTick = ::GetTickCount();
    // A press while the menu is open is swallowed and starts no stroke.
    if (IsMenuOpen())
        return TRUE;
    const POINT pt = ClientToPagePoint(full_frame_ink::PointOfMessage(pMsg, GetSafeHwnd()));
    if (m_penKind == kPenArrow) {
        m_bDrawing = 0;
        return FALSE;
    }
    if (m_penKind == kPenEraser) {
        // Erasing, like drawing, never advances the show.
        m_bDrawing = 1;
        // Drops points left over from a stroke that could not be stored.
        m_currentStroke.RemoveAll();
        if (EraseStrokesAt(pt))
            show_runner_link::SetRepaint();
        return TRUE;
    }
    // A pen click draws; it never advances the show.
    m_bDrawing = 1;
    m_currentStroke.RemoveAll();
    // Points are kept in page coordinates, the same space in which the strokes are drawn and
    // erased.
    m_currentStroke.Add(pt);
    return TRUE;
}

void CFullFrameWnd::UpdatePointerCursor(POINT ptPage)
{
    if (!full_frame_ink::IsPen(m_penKind)) {
        // Only the arrow turns into a hand. The eraser keeps the plain arrow cursor, as its clicks
        // never follow a link.
        const BOOL bHand = m_penKind == kPenArrow &&
                           (show_runner_link::IsOverHyperlink(ptPage) ||
                            (show_runner_link::HasFrame() && show_runner_link::IsClickTarget(ptPage)));
        SetCursorFromTable(bHand ? full_frame_ink::kCursorEntryHand : full_frame_ink::kCursorEntryArrow);
    } else {
        ::SetCursor(GetPenCursor(m_penKind, FALSE));
    }
    // Brings back a pointer that OnTimer hid; the new input tick set by OnMouseMove then starts
    // the idle time over.
    ShowMouseCursor(TRUE);
}

void CFullFrameWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    const POINT pt = ClientToPagePoint(point);
    UpdatePointerCursor(pt);
    // With the button held, the eraser removes strokes along its way, while a pen adds a point for
    // each move.
    if (m_penKind == kPenEraser && IsDrawing()) {
        if (EraseStrokesAt(pt))
            show_runner_link::SetRepaint();
    } else if (m_penKind != kPenArrow && IsDrawing()) {
        m_currentStroke.Add(pt);
    }
    m_lastInputTick = ::GetTickCount();
}

void CFullFrameWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    const POINT pt = ClientToPagePoint(point);
    m_lastInputTick = ::GetTickCount();
    // A release without a pen or eraser press before it, such as the end of an arrow click, counts
    // as a plain move.
    if (!IsDrawing()) {
        OnMouseMove(nFlags, point);
        return;
    }
    m_bDrawing = 0;
    // The eraser has already done its work during press and move, and has no stroke to store.
    if (!full_frame_ink::IsPen(m_penKind))
        return;
    // The press has added the first point, so a click without movement ends up with two.
    m_currentStroke.Add(pt);
    StoreCurrentStroke();
}

void CFullFrameWnd::StoreCurrentStroke()
{
    const int nPage = GetInkPage();
    // A page outside the table drops the stroke; its points wait for the next pen-down.
    if (nPage >= m_pageStrokes.GetSize())
        return;
    if (m_pageStrokes[nPage] == nullptr)
        m_pageStrokes[nPage] = new PAGESTROKS;
    // A click leaves a dot.
    if (m_currentStroke.GetSize() == 1)
        m_currentStroke.Add(m_currentStroke[0]);
    // Kind and colour are copied into the stroke, so changing the pen later leaves existing ink as
    // it is. The page's list owns the stroke from the Add on; ClearAllStrokes and the erasers
    // delete it.
    auto* pStroke = new STROK;
    pStroke->nPenKind = m_penKind;
    pStroke->crColour = GetPenColour(m_penKind);
    pStroke->arrPoints.Copy(m_currentStroke);
    m_pageStrokes[nPage]->Add(pStroke);
    m_currentStroke.RemoveAll();
}
