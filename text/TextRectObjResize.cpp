// Resizing the text frame: through one of its corners, which makes it an axis-parallel
// rectangle again, or through a handle of its bounds, which scales every corner.

#include "text/TextRectObj.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "mathkit/RectHandles.h"
#include "text/TextEditObj.h"
#include "text/TextEditRow.h"

namespace text_rect_resize {

// The corner handles map to these handles of a rectangle.
constexpr int kCornerHandles[4] = {0, 2, 8, 6};

LONG Saturate(std::int64_t n)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX));
}

// Half away from zero; beyond 2147483637 the largest integer, below -2147483638 the smallest.
LONG RoundSaturated(double d)
{
    if (d > 2147483637.0)
        return INT_MAX;
    if (d < -2147483638.0)
        return INT_MIN;
    return static_cast<LONG>(d >= 0 ? std::floor(d + 0.5) : -std::floor(-d + 0.5));
}

} // namespace text_rect_resize

// ---- resizing

void CTextRectObj::MarkRowsForRelayout()
{
    if (m_pText == nullptr)
        return;
    for (int i = 0; i < m_pText->GetRowCount(); ++i)
        m_pText->GetRow(i)->Set(ROW_DIRTY);
}

void CTextRectObj::ResizeFromSaved(int nHitCode, int dx, int dy, BOOL bCornerHandleOnly)
{
    if (nHitCode == kHitFrameCorner) {
        if (m_nHitCorner < 0 || m_nHitCorner > 3)
            return;
        if (bCornerHandleOnly) {
            POINT& pt = m_arrCorners[m_nHitCorner];
            pt = POINT{text_rect_resize::Saturate(std::int64_t(m_arrSavedCorners[m_nHitCorner].x) + dx),
                       text_rect_resize::Saturate(std::int64_t(m_arrSavedCorners[m_nHitCorner].y) + dy)};
            return;
        }
        RECT rc{m_arrSavedCorners[0].x, m_arrSavedCorners[0].y, m_arrSavedCorners[2].x, m_arrSavedCorners[2].y};
        MoveRectByHandle(&rc, text_rect_resize::kCornerHandles[m_nHitCorner], dx, dy);
        SetCornersFromRect(rc);
        return;
    }
    RECT rc = m_rcSaved;
    MoveRectByHandle(&rc, nHitCode, dx, dy);
    // A saved side below 2 counts as 1, so that a frame of no extent scales without dividing by 0.
    const std::int64_t nSavedWidth = std::int64_t(m_rcSaved.right) - m_rcSaved.left;
    const std::int64_t nSavedHeight = std::int64_t(m_rcSaved.bottom) - m_rcSaved.top;
    const double w = nSavedWidth < 2 ? 1.0 : static_cast<double>(nSavedWidth);
    const double h = nSavedHeight < 2 ? 1.0 : static_cast<double>(nSavedHeight);
    const double dNewWidth = static_cast<double>(std::int64_t(rc.right) - rc.left);
    const double dNewHeight = static_cast<double>(std::int64_t(rc.bottom) - rc.top);
    for (int i = 0; i < 4; ++i) {
        const POINT& s = m_arrSavedCorners[i];
        m_arrCorners[i] = POINT{text_rect_resize::RoundSaturated(rc.left + (double(s.x) - m_rcSaved.left) * dNewWidth / w),
                                text_rect_resize::RoundSaturated(rc.top + (double(s.y) - m_rcSaved.top) * dNewHeight / h)};
    }
}

void CTextRectObj::TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    const int nHitCode = static_cast<int>(wParam);
    m_rcSaved = m_rcBounds;
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), m_arrSavedCorners);
    ResizeFromSaved(nHitCode, static_cast<int>(lParam), static_cast<int>(lExtra), /*bCornerHandleOnly=*/TRUE);
    Relayout(TRUE);
    CentreOnBounds();
}

void CTextRectObj::ResizeStepPlaced(int nHitCode, int dx, int dy)
{
    m_rcSaved = m_rcBounds;
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), m_arrSavedCorners);
    ResizeFromSaved(nHitCode, dx, dy, /*bCornerHandleOnly=*/TRUE);
    Relayout(FALSE);
    if (m_pText != nullptr)
        m_pText->PlaceInRect(GetTextRect());
    CentreOnBounds();
}
