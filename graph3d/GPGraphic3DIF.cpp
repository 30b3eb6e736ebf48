// The 3-D graph's frame: construction, the creation drag, bounds, moving, resizing, turning and
// shearing its four corners.

#include "graph3d/GPGraphic3DIF.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "animation/AnimationPath.h"
#include "framework/DrawableObjView.h"
#include "framework/TypeRegistration.h"
#include "graph3d/Coordinate3D.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RectHandles.h"
#include "text/TextRectObj.h"
#include "view/SelectTrackRecord.h"

IMPLEMENT_DYNCREATE(CGPGraphic3DIF, CDrawableObj)
BIND_OBJECT_TYPE(CGPGraphic3DIF);

namespace gp_graphic3d {

// Clamps before the cast, because converting a double outside the LONG range is undefined. NaN,
// the one value unequal to itself, would pass through the clamp, so it becomes 0 first.
LONG Saturate(double d)
{
    if (!(d == d))
        return 0;
    return static_cast<LONG>(std::clamp(d, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Halves away from zero.
LONG RoundSaturated(double d)
{
    // 2.5 becomes trunc(3.0) = 3 and -2.5 becomes trunc(-3.0) = -3. NaN fails the comparison,
    // takes the second branch and ends as 0 in Saturate.
    return Saturate(d >= 0 ? std::trunc(d + 0.5) : std::trunc(d - 0.5));
}

// The sum is formed in 64 bits, so 2147483647 + 1 stays at 2147483647 instead of overflowing.
LONG AddSaturated(LONG a, LONG b)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t(a) + b, INT_MIN, INT_MAX));
}

// The track methods receive their record as a pointer carried in an LPARAM. They use the result
// without a null test, so the caller must pass a real record.
const SelectTrackRecord* Record(LPARAM lRecord)
{
    return reinterpret_cast<const SelectTrackRecord*>(lRecord);
}

} // namespace gp_graphic3d

using namespace gp_graphic3d;

CGPGraphic3DIF::CGPGraphic3DIF() : m_pCoordinate(std::make_unique<CCoordinate3D>(this))
{
    m_nCapabilities = kGraph3DCapabilities;
}

// Defaulted here, where CCoordinate3D is a complete type, as deleting it through the unique_ptr
// requires.
CGPGraphic3DIF::~CGPGraphic3DIF() = default;

void CGPGraphic3DIF::GetDisplayName(CString& strName) const
{
    CString strGraph;
    strGraph.LoadString(IDS_GRAPH3D_NAME);
    strName.Format(u"%s %d", strGraph.GetString(), GetObjectId());
}

// ---- bounds

void CGPGraphic3DIF::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    // The base class goes first, since the coordinate system takes its frame from m_rcBounds.
    CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
    m_pCoordinate->SetFrameRect(m_rcBounds);
}

// Computed from the four corners on each call, so it is right even while m_rcBounds still holds an
// older rectangle.
void CGPGraphic3DIF::GetBounds(RECT* pRect)
{
    BoundingRectOfPoints(m_arrCorners, 4, pRect);
}

// The corners are the graph's real shape and m_rcBounds follows from them. Code that changes
// corners has to call this before anything relies on m_rcBounds or the coordinate system's frame.
void CGPGraphic3DIF::UpdateBounds()
{
    RECT rc{};
    GetBounds(&rc);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CGPGraphic3DIF::CentreOnBounds()
{
    // Reads m_rcBounds, so UpdateBounds must have run first. The 64-bit sum keeps two large
    // coordinates from overflowing before the division.
    m_ptRotationCentre = POINT{static_cast<LONG>((std::int64_t(m_rcBounds.left) + m_rcBounds.right) / 2),
                               static_cast<LONG>((std::int64_t(m_rcBounds.top) + m_rcBounds.bottom) / 2)};
}

// ---- creation

void CGPGraphic3DIF::SetCornersFromDrag(POINT ptEnd)
{
    // Corner 0 is the fixed end of the drag and the others follow from it and ptEnd. They run
    // round the rectangle, so corners 0 and 2 are opposite each other.
    const POINT ptFirst = m_arrCorners[0];
    m_arrCorners[1] = POINT{ptEnd.x, ptFirst.y};
    m_arrCorners[2] = ptEnd;
    m_arrCorners[3] = POINT{ptFirst.x, ptEnd.y};
    UpdateBounds();
    // A drag whose larger side stays short gives the least square at its top-left corner.
    const std::int64_t nWidth = std::int64_t(m_rcBounds.right) - m_rcBounds.left;
    const std::int64_t nHeight = std::int64_t(m_rcBounds.bottom) - m_rcBounds.top;
    // Only the larger side counts, so a long flat drag keeps its shape even with a height of 0.
    if (std::max(nWidth, nHeight) >= kCoord3DMinFrame)
        return;
    const LONG x = m_rcBounds.left;
    const LONG y = m_rcBounds.top;
    m_arrCorners[0] = POINT{x, y};
    m_arrCorners[1] = POINT{x + kCoord3DMinFrame, y};
    m_arrCorners[2] = POINT{x + kCoord3DMinFrame, y + kCoord3DMinFrame};
    m_arrCorners[3] = POINT{x, y + kCoord3DMinFrame};
    UpdateBounds();
}

int CGPGraphic3DIF::BeginDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    const POINT pt{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)};
    // Corner 0 keeps this point as the start from which SetCornersFromDrag builds the rectangle;
    // lParam is x and lExtra is y.
    std::fill(std::begin(m_arrCorners), std::end(m_arrCorners), pt);
    UpdateBounds();
    ResetTracking();
    return 1;
}

int CGPGraphic3DIF::TrackDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    ResetTracking();
    SetCornersFromDrag(POINT{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)});
    CentreOnBounds();
    ResetTracking();
    return 1;
}

int CGPGraphic3DIF::EndDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    ResetTracking();
    // The least size holds here too, so that a click makes a graph one can see and pick.
    SetCornersFromDrag(POINT{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)});
    CentreOnBounds();
    return 1;
}

// ---- moving, resizing, turning and shearing

void CGPGraphic3DIF::OffsetBy(int dx, int dy)
{
    // A zero offset must not reach CentreOnBounds, which would pull a rotation centre lying
    // elsewhere back to the middle.
    if (dx == 0 && dy == 0)
        return;
    for (POINT& pt : m_arrCorners)
        pt = POINT{AddSaturated(pt.x, dx), AddSaturated(pt.y, dy)};
    UpdateBounds();
    CentreOnBounds();
}

// Maps the saved corners from the saved rectangle into the one the handle produces, so a turned or
// sheared graph scales as a whole. If the right side goes from 300 to 400 with the left at 100, sx
// is 300 / 200 = 1.5 and a corner at 200 lands on 100 + 1.5 * 100 = 250. The caller updates the
// bounds.
void CGPGraphic3DIF::ResizeFromSaved(int nHandle, int dx, int dy)
{
    RECT rc = m_rcSaved;
    MoveRectByHandle(&rc, nHandle, dx, dy);
    // A saved side of no extent counts as 1.
    const double dSavedWidth = std::max<double>(1.0, double(m_rcSaved.right) - m_rcSaved.left);
    const double dSavedHeight = std::max<double>(1.0, double(m_rcSaved.bottom) - m_rcSaved.top);
    const double sx = (double(rc.right) - rc.left) / dSavedWidth;
    const double sy = (double(rc.bottom) - rc.top) / dSavedHeight;
    for (int i = 0; i < 4; ++i) {
        const POINT& s = m_arrSavedCorners[i];
        m_arrCorners[i] = POINT{RoundSaturated(rc.left + sx * (double(s.x) - m_rcSaved.left)),
                                RoundSaturated(rc.top + sy * (double(s.y) - m_rcSaved.top))};
    }
}

// The rectangle and the corners must describe the same moment, because ResizeFromSaved places the
// one relative to the other. Call it while m_rcBounds is up to date.
void CGPGraphic3DIF::SaveTrackStart()
{
    m_rcSaved = m_rcBounds;
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), m_arrSavedCorners);
}

void CGPGraphic3DIF::TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    // One step from where the graph stands now.
    SaveTrackStart();
    // The handle comes in wParam, and the horizontal and vertical shifts in lParam and lExtra.
    ResizeFromSaved(static_cast<int>(wParam), static_cast<int>(lParam), static_cast<int>(lExtra));
    UpdateBounds();
}

// The angle is in hundredths of a degree, so 4500 turns by 45 degrees. lParam may point to a
// centre; null selects the graph's own. The turn starts from the current corners, so the rounding
// of successive calls adds up.
void CGPGraphic3DIF::RotateBy(WPARAM wParam, LPARAM lParam, LPARAM /*lExtra*/)
{
    const auto* pCentre = reinterpret_cast<const POINT*>(lParam);
    const POINT ptCentre = pCentre != nullptr ? *pCentre : m_ptRotationCentre;
    const double dAngle = CentiDegreesToRadians(static_cast<int>(wParam));
    for (POINT& pt : m_arrCorners)
        RotatePointInt(&pt, ptCentre, pt, dAngle);
    UpdateBounds();
}

// lParam points to the fixed origin and lExtra to the factor; if either is null the graph stays as
// it is. Kinds 10 and 16 shear horizontally, other values vertically.
void CGPGraphic3DIF::ShearBy(WPARAM wParam, LPARAM lParam, LPARAM lExtra, LPARAM /*lUnused1*/, LPARAM /*lUnused2*/)
{
    const int nKind = static_cast<int>(wParam);
    const auto* pOrigin = reinterpret_cast<const POINT*>(lParam);
    const auto* pFactor = reinterpret_cast<const double*>(lExtra);
    if (pOrigin == nullptr || pFactor == nullptr)
        return;
    const BOOL bHorizontal = nKind == 10 || nKind == 16 ? TRUE : FALSE;
    for (POINT& pt : m_arrCorners)
        ShearPointInt(&pt, *pOrigin, pt, *pFactor, bHorizontal);
    UpdateBounds();
    CentreOnBounds();
}

void CGPGraphic3DIF::GetShearAnchor(POINT* pAnchor, LPARAM lKind)
{
    // The text frame's rule for its corners.
    *pAnchor = CTextRectObj::ShearAnchorOfCorners(m_arrCorners, static_cast<int>(lKind));
}

// Adds the step since the last record, not the total, so each record may be applied only once. The
// rotation centre waits for EndMoveTrack.
void CGPGraphic3DIF::TrackMove(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = Record(lRecord);
    for (POINT& pt : m_arrCorners)
        pt = POINT{AddSaturated(pt.x, pRecord->dxStep), AddSaturated(pt.y, pRecord->dyStep)};
    UpdateBounds();
}

void CGPGraphic3DIF::EndMoveTrack(LPARAM lRecord)
{
    TrackMove(lRecord);
    const SelectTrackRecord* pRecord = Record(lRecord);
    // The centre stood still during the drag and now takes the whole distance at once. Shifting
    // it, rather than centring on the bounds, preserves its place relative to the graph even when
    // it is off the middle.
    m_ptRotationCentre = POINT{AddSaturated(m_ptRotationCentre.x, pRecord->dxTotal),
                               AddSaturated(m_ptRotationCentre.y, pRecord->dyTotal)};
}

// Must precede TrackResize, which computes from the saved state. Turning and shearing need the
// same start; moving does not, as it adds steps.
void CGPGraphic3DIF::BeginResizeTrack(LPARAM /*lRecord*/)
{
    SaveTrackStart();
}

void CGPGraphic3DIF::BeginRotateTrack(LPARAM /*lRecord*/)
{
    SaveTrackStart();
}

void CGPGraphic3DIF::BeginShearTrack(LPARAM /*lRecord*/)
{
    SaveTrackStart();
}

// Works from the saved start and the total shift, so rounding does not build up over a drag and
// EndResizeTrack can apply a record again without doubling it.
void CGPGraphic3DIF::TrackResize(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = Record(lRecord);
    ResizeFromSaved(pRecord->nKind, pRecord->dxTotal, pRecord->dyTotal);
    UpdateBounds();
    CentreOnBounds();
}

void CGPGraphic3DIF::EndResizeTrack(LPARAM lRecord)
{
    TrackResize(lRecord);
}

// Turns the saved corners by the total angle, in radians as in RotateBy. The bounds and the
// coordinate system's frame keep their old values until EndRotateTrack.
void CGPGraphic3DIF::TrackRotate(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = Record(lRecord);
    for (int i = 0; i < 4; ++i)
        RotatePointInt(&m_arrCorners[i], pRecord->ptRotationCentre, m_arrSavedCorners[i], pRecord->dTotalAngle);
}

void CGPGraphic3DIF::EndRotateTrack(LPARAM lRecord)
{
    TrackRotate(lRecord);
    UpdateBounds();
}

void CGPGraphic3DIF::TrackShear(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = Record(lRecord);
    // Restoring the corners first means that a refused slope shows the unsheared graph, not the
    // result of the previous record. The negated comparison below also refuses NaN.
    std::copy(std::begin(m_arrSavedCorners), std::end(m_arrSavedCorners), m_arrCorners);
    // An edge of no extent gives no slant the corners can take.
    if (!(std::fabs(pRecord->dTotalShear) < kShearInfiniteSlope))
        return;
    const BOOL bHorizontal = pRecord->nShearDirection == kShearHorizontal ? TRUE : FALSE;
    for (int i = 0; i < 4; ++i)
        ShearPointInt(&m_arrCorners[i], pRecord->ptShearAnchor, m_arrSavedCorners[i], pRecord->dTotalShear,
                      bHorizontal);
}

void CGPGraphic3DIF::EndShearTrack(LPARAM lRecord)
{
    TrackShear(lRecord);
    // The bounds come before the centre, which is taken from them; TrackShear changed only the
    // corners.
    UpdateBounds();
    CentreOnBounds();
}
