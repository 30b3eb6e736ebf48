// The stroke's geometry: its hit tests, its moves and the resize, rotate and shear steps of the
// selection tool's tracks.
#include "text/XStrokObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "view/SelectTrackRecord.h"

namespace stroke_track {

constexpr int kHitMoveObject = 0x500000;
constexpr int kAnchorLargestY = 10;
constexpr int kAnchorLargestX = 12;
constexpr int kAnchorSmallestX = 14;
constexpr int kAnchorSmallestY = 16;
// The limits are doubles so that the test comes before the cast: converting a double outside the
// range of LONG has no defined result.
constexpr double kLargestCoordinate = 2147483647.0;
constexpr double kSmallestCoordinate = -2147483648.0;
// Beyond these a scaled coordinate saturates.
constexpr double kSaturateAbove = 2147483637.0;
// Both thresholds lie 10 inside the LONG limits. A result of 2147483640 would still fit, yet it
// becomes 2147483647.
constexpr double kSaturateBelow = -2147483638.0;

// lRecord is the address of the selection tool's record, which must stay alive for the whole call;
// nothing is copied from it here.
const SelectTrackRecord* Record(LPARAM lRecord)
{
    return reinterpret_cast<const SelectTrackRecord*>(lRecord);
}

LONG RoundSaturated(double d)
{
    // Halves round away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. A plain floor(d +
    // 0.5) would give -2, and points on either side of zero would round unevenly.
    const double dRounded = d >= 0 ? std::floor(d + 0.5) : -std::floor(-d + 0.5);
    if (dRounded > kSaturateAbove)
        return static_cast<LONG>(kLargestCoordinate);
    if (dRounded < kSaturateBelow)
        return static_cast<LONG>(kSmallestCoordinate);
    return static_cast<LONG>(dRounded);
}

// A side below 2 units scales as if it were 1, so a straight stroke stays on the moved edge.
double ScalingSide(LONG nSide)
{
    return nSide < 2 ? 1.0 : static_cast<double>(nSide);
}

BOOL InSquare(POINT centre, int nHalf, POINT pt)
{
    // The square takes its left and top edges but not its right and bottom ones: centre 100 with
    // half 5 takes 95 to 104. A half of 0 takes no point at all.
    return pt.x >= centre.x - nHalf && pt.x < centre.x + nHalf && pt.y >= centre.y - nHalf && pt.y < centre.y + nHalf
               ? TRUE
               : FALSE;
}

} // namespace stroke_track

// ---- hit tests

BOOL CXStrokObj::HitTestPoint(const POINT* pPoint, int /*nTolerance*/)
{
    const INT_PTR nCount = m_arrPoints.GetSize();
    // DrawStroke shows nothing below two points either, so an invisible stroke cannot be hit.
    if (nCount < 2)
        return FALSE;
    // The square is given in device pixels and turned into document units by the view's mapper, so
    // it keeps its size on the screen at any zoom. The x axis scale serves both directions.
    const int nHalf = GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kStrokePointHitPixels, kAxisX) / 2;
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (stroke_track::InSquare(m_arrPoints[i], nHalf, *pPoint))
            return TRUE;
        // The last point starts no segment. The segment tolerance is fixed in document units, so
        // unlike the square it does not follow the zoom.
        if (i + 1 < nCount && IsPointNearSegment(m_arrPoints[i], m_arrPoints[i + 1], *pPoint, 0, kStrokeSegmentTolerance))
            return TRUE;
    }
    return FALSE;
}

int CXStrokObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    // An unselected stroke is tested by its line alone and answers -1 for a hit. The handles count
    // only once it is selected.
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return HitTestPoint(pPoint, 0) ? -1 : kHitMiss;
    // The base's handles are asked first, as they can lie over the line: there a drag must work
    // the handle, not move the stroke.
    const int nBase = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    if (nBase != kHitMiss)
        return nBase;
    return HitTestPoint(pPoint, 0) ? stroke_track::kHitMoveObject : kHitMiss;
}

namespace stroke_track {

// Whether candidate lies further toward the anchor kind's extreme than best.
BOOL IsFurtherToward(LPARAM lKind, POINT candidate, POINT best)
{
    switch (lKind) {
    case stroke_track::kAnchorLargestY: return candidate.y > best.y;
    case stroke_track::kAnchorLargestX: return candidate.x > best.x;
    case stroke_track::kAnchorSmallestX: return candidate.x < best.x;
    // Kind 16 lands here, and so would an unknown kind, which is why GetShearAnchor checks the
    // kind before it compares.
    default: return candidate.y < best.y;
    }
}

} // namespace stroke_track

void CXStrokObj::GetShearAnchor(POINT* pAnchor, LPARAM lKind)
{
    *pAnchor = POINT{0, 0};
    const BOOL bKnownKind = lKind == stroke_track::kAnchorLargestY || lKind == stroke_track::kAnchorLargestX ||
                            lKind == stroke_track::kAnchorSmallestX || lKind == stroke_track::kAnchorSmallestY;
    if (!bKnownKind || m_arrPoints.IsEmpty())
        return;
    POINT best = m_arrPoints[0];
    for (INT_PTR i = 1; i < m_arrPoints.GetSize(); ++i) {
        // The comparison is strict, so the first of equal points wins: for kind 10, the points
        // (0,5), (3,9), (7,9) give (3,9).
        if (stroke_track::IsFurtherToward(lKind, m_arrPoints[i], best))
            best = m_arrPoints[i];
    }
    *pAnchor = best;
}

// ---- moves

void CXStrokObj::OffsetBy(int dx, int dy)
{
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); ++i) {
        m_arrPoints[i].x += dx;
        m_arrPoints[i].y += dy;
    }
    // CentreOnBounds reads the stored bounds, so they must be renewed before it runs.
    UpdateBounds();
    CentreOnBounds();
}

// Adds the step since the last call to the present points, so each record must be applied just
// once. The resize, rotate and shear tracks work from saved points and totals instead.
void CXStrokObj::TrackMove(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = stroke_track::Record(lRecord);
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); ++i) {
        m_arrPoints[i].x += pRecord->dxStep;
        m_arrPoints[i].y += pRecord->dyStep;
    }
    UpdateBounds();
}

// The rotation centre stood still during the drag; it follows by the whole offset at the end.
void CXStrokObj::EndMoveTrack(LPARAM lRecord)
{
    // The closing record still carries a step. With steps of 3, 4 and a last 2 the points have
    // moved by 9, and dxTotal must be 9 too for the centre to keep its place among them.
    TrackMove(lRecord);
    const SelectTrackRecord* pRecord = stroke_track::Record(lRecord);
    m_ptRotationCentre.x += pRecord->dxTotal;
    m_ptRotationCentre.y += pRecord->dyTotal;
}

// ---- resizing

void CXStrokObj::SaveTrackStart()
{
    // Bounds and points are saved together because ResizeFrom measures each saved point from the
    // saved left and top. Every resize, rotate or shear drag needs this first, or its steps start
    // from an earlier drag's points.
    m_rcSavedBounds = m_rcBounds;
    m_arrSavedPoints.Copy(m_arrPoints);
}

void CXStrokObj::BeginResizeTrack(LPARAM /*lRecord*/)
{
    SaveTrackStart();
}

void CXStrokObj::BeginRotateTrack(LPARAM /*lRecord*/)
{
    SaveTrackStart();
}

void CXStrokObj::BeginShearTrack(LPARAM /*lRecord*/)
{
    SaveTrackStart();
}

// Maps each saved point from the saved rectangle into the one the handle gives. With left 100,
// right 200 and the right edge moved by 50, the new width is 150, and x = 140 becomes 100 + 40 *
// 150 / 100 = 160. The rotation centre is left to the caller.
void CXStrokObj::ResizeFrom(const RECT& rcSaved, const CStrokePointArray& arrSaved, int nHandleCode, int dx, int dy)
{
    RECT rcNew = rcSaved;
    MoveRectByHandle(&rcNew, nHandleCode, dx, dy);
    const double w = stroke_track::ScalingSide(rcSaved.right - rcSaved.left);
    const double h = stroke_track::ScalingSide(rcSaved.bottom - rcSaved.top);
    // Widened before the subtraction, so a rectangle with far-apart sides cannot overflow a LONG.
    // If the right side ends up left of the left one, the width is negative and the points come
    // out mirrored.
    const double dNewWidth = static_cast<double>(rcNew.right) - rcNew.left;
    const double dNewHeight = static_cast<double>(rcNew.bottom) - rcNew.top;
    const INT_PTR nCount = std::min(arrSaved.GetSize(), m_arrPoints.GetSize());
    for (INT_PTR i = 0; i < nCount; ++i) {
        const POINT s = arrSaved[i];
        // For a saved width of 0 every x offset is 0, so all points land on the new left edge
        // whatever the new width.
        m_arrPoints[i].x = stroke_track::RoundSaturated(rcNew.left + (static_cast<double>(s.x) - rcSaved.left) * dNewWidth / w);
        m_arrPoints[i].y = stroke_track::RoundSaturated(rcNew.top + (static_cast<double>(s.y) - rcSaved.top) * dNewHeight / h);
    }
    UpdateBounds();
}

void CXStrokObj::ResizeFromSaved(int nHandleCode, int dx, int dy)
{
    ResizeFrom(m_rcSavedBounds, m_arrSavedPoints, nHandleCode, dx, dy);
}

void CXStrokObj::TrackResize(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = stroke_track::Record(lRecord);
    ResizeFromSaved(pRecord->nKind, pRecord->dxTotal, pRecord->dyTotal);
    // ResizeFrom has just renewed the bounds, so the centre follows the stroke at every step of
    // the drag.
    CentreOnBounds();
}

void CXStrokObj::EndResizeTrack(LPARAM lRecord)
{
    // Repeating the step is harmless: it starts from the saved points, so equal totals give equal
    // points.
    TrackResize(lRecord);
}

// The same step as a drag, but from the present geometry and without touching the saved drag
// points. Successive calls therefore add up, each with its own rounding, and the rotation centre
// stays.
void CXStrokObj::TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    const RECT rcFrom = m_rcBounds;
    CStrokePointArray arrFrom;
    arrFrom.Copy(m_arrPoints);
    ResizeFrom(rcFrom, arrFrom, static_cast<int>(wParam), static_cast<int>(lParam), static_cast<int>(lExtra));
}

// ---- rotating and shearing

void CXStrokObj::TrackRotate(LPARAM lRecord)
{
    // Turning the saved points by the total angle keeps rounding errors from piling up over a long
    // drag. The stored bounds wait for EndRotateTrack.
    const SelectTrackRecord* pRecord = stroke_track::Record(lRecord);
    const INT_PTR nCount = std::min(m_arrSavedPoints.GetSize(), m_arrPoints.GetSize());
    for (INT_PTR i = 0; i < nCount; ++i)
        RotatePointInt(&m_arrPoints[i], pRecord->ptRotationCentre, m_arrSavedPoints[i], pRecord->dTotalAngle);
}

void CXStrokObj::EndRotateTrack(LPARAM lRecord)
{
    TrackRotate(lRecord);
    UpdateBounds();
}

// Slants the saved points by the total shear about the anchor. A step that returns early leaves
// the points of the step before it, not those of the start.
void CXStrokObj::TrackShear(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = stroke_track::Record(lRecord);
    // An edge of no extent gives no slant a stroke can take: the points stay.
    if (std::fabs(pRecord->dTotalShear) >= kShearInfiniteSlope)
        return;
    const BOOL bHorizontal = pRecord->nShearDirection == kShearHorizontal ? TRUE : FALSE;
    const INT_PTR nCount = std::min(m_arrSavedPoints.GetSize(), m_arrPoints.GetSize());
    for (INT_PTR i = 0; i < nCount; ++i)
        ShearPointInt(&m_arrPoints[i], pRecord->ptShearAnchor, m_arrSavedPoints[i], pRecord->dTotalShear, bHorizontal);
}

void CXStrokObj::EndShearTrack(LPARAM lRecord)
{
    TrackShear(lRecord);
    UpdateBounds();
    // A slant can shift the middle of the bounds, so the centre is set anew, which EndRotateTrack
    // does not do.
    CentreOnBounds();
}

void CXStrokObj::RotateBy(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    // The cast to int brings back the sign that the unsigned WPARAM hides. 9000 gives pi / 2, a
    // quarter turn, and -4500 gives -pi / 4.
    const double dAngle = static_cast<int>(wParam) * std::numbers::pi / 18000.0;
    const POINT ptCentre{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)};
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); ++i) {
        const POINT pt = m_arrPoints[i];
        RotatePointInt(&m_arrPoints[i], ptCentre, pt, dAngle);
    }
    UpdateBounds();
}
