// The text frame's geometry: bounds and auto-fit, the frame rectangle with its minimum size,
// the layout of the inner text in the margins, moving and rotating.

#include "text/TextRectObj.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "mathkit/GeoMath.h"
#include "text/TextCellHost.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace text_rect_geometry {

// Nested fits deeper than this only take their rectangle.
constexpr int kMaxFitDepth = 3;

// Sums are formed in 64 bits by the callers and clamped here, so a coordinate near the limit stops
// there instead of wrapping: 2147483600 plus a margin of 81 gives 2147483647.
LONG Saturate(std::int64_t n)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX));
}

// Seeds the box with corner 0 and widens it by the other three, so the result is normalised
// whatever order or angle the corners have.
RECT BoundsOfCorners(const POINT* pCorners)
{
    RECT rc{pCorners[0].x, pCorners[0].y, pCorners[0].x, pCorners[0].y};
    for (int i = 1; i < 4; ++i) {
        rc.left = std::min(rc.left, pCorners[i].x);
        rc.top = std::min(rc.top, pCorners[i].y);
        rc.right = std::max(rc.right, pCorners[i].x);
        rc.bottom = std::max(rc.bottom, pCorners[i].y);
    }
    return rc;
}

// Position is ignored; the sides are subtracted in 64 bits because the difference of two extreme
// LONGs would overflow.
BOOL SameSize(const RECT& a, const RECT& b)
{
    return std::int64_t(a.right) - a.left == std::int64_t(b.right) - b.left &&
                   std::int64_t(a.bottom) - a.top == std::int64_t(b.bottom) - b.top
               ? TRUE
               : FALSE;
}

BOOL SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom ? TRUE : FALSE;
}

} // namespace text_rect_geometry

using namespace text_rect_geometry;

// ---- corners, bounds and the text rectangle

void CTextRectObj::SetCornersFromRect(const RECT& rc)
{
    // The order top-left, top-right, bottom-right, bottom-left is what the drawing walks as a
    // closed outline. The rectangle is taken as given, without normalising, and m_rcBounds is left
    // for the caller to set.
    m_arrCorners[0] = POINT{rc.left, rc.top};
    m_arrCorners[1] = POINT{rc.right, rc.top};
    m_arrCorners[2] = POINT{rc.right, rc.bottom};
    m_arrCorners[3] = POINT{rc.left, rc.bottom};
}

void CTextRectObj::CentreOnBounds()
{
    m_ptRotationCentre = POINT{Saturate((std::int64_t(m_rcBounds.left) + m_rcBounds.right) / 2),
                               Saturate((std::int64_t(m_rcBounds.top) + m_rcBounds.bottom) / 2)};
}

RECT CTextRectObj::GetTextRect() const
{
    // Reads the stored m_rcBounds, not the corners, so new bounds must be stored before this is
    // called.
    RECT rc{Saturate(std::int64_t(m_rcBounds.left) + m_arrMargins[0]),
            Saturate(std::int64_t(m_rcBounds.top) + m_arrMargins[2]),
            Saturate(std::int64_t(m_rcBounds.right) - m_arrMargins[1]),
            Saturate(std::int64_t(m_rcBounds.bottom) - m_arrMargins[3])};
    // Margins wider than the frame cross over: a frame from 0 to 100 with margins of 81 gives left
    // 81 and right 19, swapped to 19 and 81.
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    return rc;
}

// Applies no minimum size, unlike SetFrameRect. With an inner text the final Relayout may replace
// the given bounds by the fitted ones; without one they stay as given.
void CTextRectObj::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    SetCornersFromRect(RECT{nLeft, nTop, nRight, nBottom});
    CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
    CentreOnBounds();
    if (m_pText != nullptr)
        Relayout(TRUE);
}

// Only computes; storing is left to Relayout. On a page the top left stays and the bottom follows
// the text: top 1000, content height 500 and margins of 40 and 40 give 1580. The corners are not
// changed, so they can differ from the result until SetFrameRect takes it over.
void CTextRectObj::GetBounds(RECT* pRect)
{
    RECT rc = BoundsOfCorners(m_arrCorners);
    if (GetTypeId() != kTypeIdSlideTextFrame && IsOnPage() && m_pText != nullptr) {
        rc.bottom = Saturate(std::int64_t(rc.top) + m_pText->GetContentHeight() + m_arrMargins[2] + m_arrMargins[3]);
        if ((m_dwLayoutFlags & kFrameAutoWidth) != 0)
            rc.right = Saturate(std::int64_t(rc.left) + m_pText->GetContentWidth() + m_arrMargins[0] + m_arrMargins[1]);
    }
    *pRect = rc;
}

void CTextRectObj::Relayout(BOOL bPlaceText)
{
    RECT rc{};
    GetBounds(&rc);
    // The base version is named explicitly: this class's own SetBounds would reset the corners,
    // losing a rotation, and call Relayout again. It must also come before GetTextRect, which
    // reads the bounds stored here.
    CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    if (!bPlaceText || m_pText == nullptr)
        return;
    m_pText->PlaceInRect(GetTextRect());
    m_pText->OnContentChanged(nullptr);
}

void CTextRectObj::SetFrameRect(int nLeft, int nTop, int nRight, int nBottom)
{
    SetCornersFromRect(RECT{nLeft, nTop, nRight, nBottom});
    // Calls at depth 0, 1 and 2 do a full fit; one nested deeper just takes its rectangle. This
    // return comes before the increment, so the counter stays balanced.
    if (m_nFitDepth >= kMaxFitDepth) {
        CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
        return;
    }
    ++m_nFitDepth;
    // Copied before any SetBounds call overwrites it, as the size comparison needs the earlier
    // bounds.
    const RECT rcOld = m_rcBounds;
    RECT rcNew{};
    GetBounds(&rcNew);
    // The text is placed again when the size changed, or when it stands elsewhere (a text that
    // widened itself to measure its rows in automatic width).
    BOOL bPlace = !SameSize(rcNew, rcOld);
    if (!bPlace && m_pText != nullptr) {
        // Stored first so that GetTextRect yields the new margin rectangle to compare the text
        // with.
        CDrawableObj::SetBounds(rcNew.left, rcNew.top, rcNew.right, rcNew.bottom);
        bPlace = !SameRect(m_pText->GetBoundsRect(), GetTextRect());
    }
    // Even with FALSE this stores the fitted bounds, which the lines below read.
    Relayout(bPlace);
    const std::int64_t nWidth = std::int64_t(m_rcBounds.right) - m_rcBounds.left;
    const std::int64_t nHeight = std::int64_t(m_rcBounds.bottom) - m_rcBounds.top;
    if (std::max(nWidth, nHeight) < kFrameMinSide) {
        const LONG x = m_rcBounds.left;
        const LONG y = m_rcBounds.top;
        SetCornersFromRect(RECT{x, y, x + kFrameMinSide, y + kFrameMinSide});
        Relayout(TRUE);
    }
    CentreOnBounds();
    --m_nFitDepth;
}

void CTextRectObj::OnContentChanged(CDrawableObj* pChild)
{
    // The child is laid out first, before GetBounds asks the text for its content size.
    if (pChild != nullptr)
        pChild->RecalcLayout();
    RECT rc{};
    GetBounds(&rc);
    // A fit that changes nothing leaves the corners alone, so that a turned frame stays turned.
    if (!SameRect(rc, BoundsOfCorners(m_arrCorners))) {
        SetFrameRect(rc.left, rc.top, rc.right, rc.bottom);
    } else {
        CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        // A text that widened itself to measure its rows in automatic width goes back into the
        // margins.
        if (m_pText != nullptr && !SameRect(m_pText->GetBoundsRect(), GetTextRect()))
            Relayout(TRUE);
    }
    // Inside a table cell the host is told of the new size and the view update below is skipped.
    if (CTextCellHost* pCell = GetTextCellHost(GetParent())) {
        pCell->OnTextSizeChanged();
        return;
    }
    UpdateViewsForObject(nullptr);
}

void CTextRectObj::UpdateBounds()
{
    Relayout(FALSE);
}

// ---- moving and rotating

void CTextRectObj::OffsetBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Taken before Relayout, which recomputes m_rcBounds from the corners and the text.
    RECT rcMoved = m_rcBounds;
    ::OffsetRect(&rcMoved, dx, dy);
    for (POINT& pt : m_arrCorners)
        pt = POINT{Saturate(std::int64_t(pt.x) + dx), Saturate(std::int64_t(pt.y) + dy)};
    CTextDocSite* pSite = GetTextDocSite();
    const BOOL bFollow = pSite->IsCaretFollowOn(GetDocument());
    // Caret following is off during the layout and gets its earlier value back at the end; a
    // return added in between would leave it off.
    pSite->SetCaretFollow(GetDocument(), FALSE);
    Relayout(TRUE);
    // Puts back the old bounds shifted by the move, so moving keeps the size even where the fit
    // came out differently: 0 to 300 moved by 50 ends as 50 to 350.
    CDrawableObj::SetBounds(rcMoved.left, rcMoved.top, rcMoved.right, rcMoved.bottom);
    CentreOnBounds();
    pSite->SetCaretFollow(GetDocument(), bFollow);
}

void CTextRectObj::MoveBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    RECT rcMoved = m_rcBounds;
    ::OffsetRect(&rcMoved, dx, dy);
    for (POINT& pt : m_arrCorners)
        pt = POINT{Saturate(std::int64_t(pt.x) + dx), Saturate(std::int64_t(pt.y) + dy)};
    CTextDocSite* pSite = GetTextDocSite();
    const BOOL bFollow = pSite->IsCaretFollowOn(GetDocument());
    pSite->SetCaretFollow(GetDocument(), FALSE);
    // Stores the moved bounds so that GetTextRect is right for the next step. PlaceInRect is then
    // called without the text's OnContentChanged, which is the difference from OffsetBy.
    Relayout(FALSE);
    if (m_pText != nullptr)
        m_pText->PlaceInRect(GetTextRect());
    CDrawableObj::SetBounds(rcMoved.left, rcMoved.top, rcMoved.right, rcMoved.bottom);
    CentreOnBounds();
    pSite->SetCaretFollow(GetDocument(), bFollow);
}

void CTextRectObj::RotateBy(WPARAM wParam, LPARAM lParam, LPARAM /*lExtra*/)
{
    const auto* pCentre = reinterpret_cast<const POINT*>(lParam);
    const POINT ptCentre = pCentre != nullptr ? *pCentre : m_ptRotationCentre;
    // The cast to int brings back the sign of a negative angle carried in the unsigned WPARAM. A
    // value of 9000 is 90 degrees, or pi/2.
    const double dAngle = static_cast<int>(wParam) * std::numbers::pi / 18000.0;
    RotatePointsInt(ptCentre, m_arrCorners, dAngle, m_arrCorners, 4);
    // The bounds now enclose the turned corners, and the text is laid out in that upright box.
    Relayout(TRUE);
}

// The comparisons are strict, so the lower index wins a tie: for an upright rectangle kind 10
// finds corners 2 and 3 equally low and returns corner 2, the bottom right.
POINT CTextRectObj::ShearAnchorOfCorners(const POINT* pCorners, int nKind)
{
    int nBest = -1;
    for (int i = 0; i < 4; ++i) {
        const POINT& p = pCorners[i];
        const BOOL bFirst = nBest < 0;
        // On the first pass b refers to p itself, so index -1 is never read.
        const POINT& b = bFirst ? p : pCorners[nBest];
        BOOL bBetter = FALSE;
        switch (nKind) {
        case 10: bBetter = bFirst || p.y > b.y; break;
        case 12: bBetter = bFirst || p.x > b.x; break;
        case 14: bBetter = bFirst || p.x < b.x; break;
        case 16: bBetter = bFirst || p.y < b.y; break;
        default: return POINT{0, 0};
        }
        if (bBetter)
            nBest = i;
    }
    // nBest is valid here: the first pass sets it for each known kind, and other kinds have
    // already returned.
    return pCorners[nBest];
}

void CTextRectObj::GetShearAnchor(POINT* pAnchor, LPARAM lKind)
{
    // The 3-D graph shares this rule for its own corners.
    *pAnchor = ShearAnchorOfCorners(m_arrCorners, static_cast<int>(lKind));
}

// Gives null when the parent is null or not a cell host, which OnContentChanged uses to tell the
// two cases apart.
CTextCellHost* GetTextCellHost(CDocObject* pParent)
{
    return dynamic_cast<CTextCellHost*>(pParent);
}
