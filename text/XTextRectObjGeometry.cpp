// Geometry of slide-layer text frames: always an axis-parallel rectangle that keeps its size
// whatever its text, with the text placed by the kind of placeholder.
#include "text/XTextRectObj.h"

#include <algorithm>
#include <cstdint>

#include "mathkit/RectHandles.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/PlaceholderKinds.h"
#include "text/TextEditObj.h"
#include "view/SelectTrackRecord.h"

namespace xtext_geometry {

RECT NormalisedRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom)
{
    // Sorting the edges matters when margins are wider than the frame: a frame from 0 to 100 with
    // 60 on both sides gives left 60 and right 40, which becomes 40 to 60.
    return RECT{std::min(nLeft, nRight), std::min(nTop, nBottom), std::max(nLeft, nRight), std::max(nTop, nBottom)};
}

BOOL SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

const SelectTrackRecord* Record(LPARAM lRecord)
{
    return reinterpret_cast<const SelectTrackRecord*>(lRecord);
}

} // namespace xtext_geometry

void CXTextRectObj::MoveBoundsByHandle(const RECT& rcFrom, int nHandle, int dx, int dy)
{
    RECT rc = rcFrom;
    MoveRectByHandle(&rc, nHandle, dx, dy);
    // Sets the bounds only; corners and text are left to the callers, which lets TrackResize run
    // on each step of a drag without laying out the text.
    CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CXTextRectObj::TransformPoints(WPARAM wHandle, LPARAM dx, LPARAM dy)
{
    MoveBoundsByHandle(m_rcBounds, static_cast<int>(wHandle), static_cast<int>(dx), static_cast<int>(dy));
    SetCornersFromRect(m_rcBounds);
    Relayout(TRUE);
}

void CXTextRectObj::TrackMove(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = xtext_geometry::Record(lRecord);
    // Adds the step since the last call, so each record must be applied exactly once. EndMoveTrack
    // applies its own record through this method too.
    OffsetRect(&m_rcBounds, pRecord->dxStep, pRecord->dyStep);
}

void CXTextRectObj::EndMoveTrack(LPARAM lRecord)
{
    TrackMove(lRecord);
    // During the drag only the bounds moved. The corners and the centre are brought in line before
    // the text is placed by them.
    SetCornersFromRect(m_rcBounds);
    CentreOnBounds();
    Relayout(TRUE);
}

void CXTextRectObj::TrackResize(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = xtext_geometry::Record(lRecord);
    // The frame's own handle hit names the handle it found; the tool's handles are their index.
    const int nHandle = pRecord->nKind == kTrackSpecialPoint ? m_nHitCorner : pRecord->nKind;
    // HitTestHandles sets m_nHitCorner to -1 when no handle is hit, and the bounds then stay as
    // they are.
    if (nHandle < 0)
        return;
    // Works from the saved rectangle with the total distance, unlike a move, so repeated calls do
    // not add up.
    MoveBoundsByHandle(m_rcSaved, nHandle, pRecord->dxTotal, pRecord->dyTotal);
}

void CXTextRectObj::EndResizeTrack(LPARAM lRecord)
{
    TrackResize(lRecord);
    SetCornersFromRect(m_rcBounds);
    CentreOnBounds();
    // A resize can change the width of the lines, so the rows are marked before the layout; a
    // plain move needs no such mark.
    MarkRowsForRelayout();
    Relayout(TRUE);
}

void CXTextRectObj::OnContentChanged(CDrawableObj* pChild)
{
    // Placing the text inside Relayout can report a change back to the frame. Without this guard
    // the two would call each other without end.
    if (m_bInRelayout)
        return;
    if (pChild != nullptr)
        pChild->RecalcLayout();
    Relayout(TRUE);
    if (!m_bDrawingTransient)
        UpdateViewsForObject(nullptr);
}

void CXTextRectObj::Relayout(BOOL bPlaceText)
{
    CTextEditObj* pText = m_bInRelayout ? nullptr : GetInnerText();
    if (pText == nullptr)
        return;
    m_bInRelayout = TRUE;
    RECT rcBounds{};
    GetBounds(&rcBounds);
    CDrawableObj::SetBounds(rcBounds.left, rcBounds.top, rcBounds.right, rcBounds.bottom);
    const LONG* pMargins = GetMargins();
    // A damaged frame's bounds and margins may lie anywhere: the text's rectangle stops at the
    // ends of the coordinate range.
    RECT rc = xtext_geometry::NormalisedRect(
        SaturatedInt(std::int64_t(rcBounds.left) + pMargins[0]), SaturatedInt(std::int64_t(rcBounds.top) + pMargins[2]),
        SaturatedInt(std::int64_t(rcBounds.right) - pMargins[1]), SaturatedInt(std::int64_t(rcBounds.bottom) - pMargins[3]));
    const int nKind = GetPlaceholderKind();
    // Titles ignore the side margins. The text is first set to the full width where its own
    // differs, because the height measured next depends on where the lines break.
    if (nKind == kPlaceholderKindTitle) {
        rc.left = rcBounds.left;
        rc.right = rcBounds.right;
        const RECT& rcText = pText->GetBoundsRect();
        if (std::int64_t(rcText.right) - rcText.left != std::int64_t(rc.right) - rc.left) {
            pText->PlaceInRect(rc);
            pText->Relayout(0);
        }
        const int nHeight = pText->GetContentHeight();
        // Centres the text in height: bounds from 100 to 500 and a content height of 100 give 100
        // + (400 - 100) / 2 = 250, so the text lies from 250 to 350. A height of 600 gives 0 to
        // 600, sticking out equally at both ends.
        rc.top = SaturatedInt(rcBounds.top + (std::int64_t(rcBounds.bottom) - rcBounds.top - nHeight) / 2);
        rc.bottom = SaturatedSum(rc.top, nHeight);
    } else if (nKind == kPlaceholderKindBody || nKind == kPlaceholderKindSubtitle) {
        if (!xtext_geometry::SameRect(pText->GetBoundsRect(), rc)) {
            pText->PlaceInRect(rc);
            pText->Relayout(0);
        }
        // Grows downwards only and leaves the frame's bounds alone: a rectangle from 100 to 300
        // with a content height of 260 ends at 360.
        if (pText->GetContentHeight() > std::int64_t(rc.bottom) - rc.top)
            rc.bottom = SaturatedSum(rc.top, pText->GetContentHeight());
    }
    // Kinds not handled above simply get the rectangle inside the margins. With bPlaceText FALSE
    // this last placement is skipped, although measuring a title or body may already have moved
    // the text.
    if (bPlaceText && !xtext_geometry::SameRect(pText->GetBoundsRect(), rc)) {
        pText->PlaceInRect(rc);
        pText->Relayout(0);
    }
    m_bInRelayout = FALSE;
}
