/*
 * Creates, reshapes and outlines a tube of two legs held as three points: two ends and the corner
 * between them. During creation both ends are snapped again at each step and the corner is then
 * derived from where they landed, which keeps the legs level and plumb. Later drags start from the
 * saved points, and an end dragged by its leg's middle takes the whole leg along. Painting builds
 * the band and the end sleeves from the same three points in device pixels.
 */
#include "chemistry/apparatus/CPCurveTubeIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "chemistry/apparatus/CPTubeBand.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CCPCurveTubeIF, CCPBentTubeIF)

namespace cp_curve_tube {

constexpr UINT kIdsSleeveAtFirst = 1339;
constexpr UINT kIdsSleeveAtSecond = 1341;
constexpr LONG kCreationOffset = 60;
constexpr int kLeastSize = 200;      // 1/100 mm, twice over
constexpr int kClickWidth = 3000;    // 1/100 mm
constexpr int kClickHeight = 2000;   // 1/100 mm

} // namespace cp_curve_tube

// ---- Creation: the tube leaves its upper end level and enters its lower end plumb.

int CCPCurveTubeIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    using cp_curve_tube::kCreationOffset;
    (void)SnapEnd(kFirstEnd, POINT{x, y});
    PlaceEnd(kSecondEnd, POINT{x, y});
    // Snapping may have put the first end somewhere other than the press, so its position is read
    // back and the other points are measured from it. Without a snap a press at (100,100) gives
    // the corner (160,100) and the second end (160,160).
    const POINT ptFirst = GetEndPos(kFirstEnd);
    SetPoint(kFirstEnd, ptFirst);
    SetPoint(kSecondEnd, POINT{ptFirst.x + kCreationOffset, ptFirst.y + kCreationOffset});
    SetPoint(kCorner, POINT{ptFirst.x + kCreationOffset, ptFirst.y});
    RecomputeBoundRect();
    // This first outline is the one that the opening pass of OnCreateDrag goes over, so it must be
    // drawn after the three points are set.
    DrawDragOutline(PgTrackingDC());
    m_ptOrigin = POINT{x, y};
    return 1;
}

int CCPCurveTubeIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The first end is the upper one, whichever point was pressed. When the pointer crosses the
    // height of the press the two ends change places, which is why the loop below handles both and
    // not just the one under the pointer.
    const BOOL bOriginUpper = m_ptOrigin.y <= y;
    const POINT ptUpper = bOriginUpper ? m_ptOrigin : POINT{x, y};
    const POINT ptLower = bOriginUpper ? POINT{x, y} : m_ptOrigin;
    CDC* pTracking = PgTrackingDC();
    DrawDragOutline(pTracking);
    for (const auto& [nEnd, pt] : {std::pair{kFirstEnd, ptUpper}, std::pair{kSecondEnd, ptLower}}) {
        MarkEnd(nEnd);
        (void)SnapEnd(nEnd, pt);
        TakeEndPos(nEnd);
    }
    // The corner must come after the loop, since it takes its x and y from the snapped ends. A
    // press at (100,500) dragged to (400,200), with no snap, gives ends (400,200) and (100,500)
    // and the corner (100,200).
    SetPoint(kCorner, POINT{GetSecondEnd().x, GetFirstEnd().y});
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

int CCPCurveTubeIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_curve_tube;
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = 2 * HundredthsMmToDocUnits(kLeastSize);
    // Bounds under 4 mm in either direction count as a click, and the lower end is then put 30 mm
    // across and 20 mm down from the first end. Going through OnCreateDrag gives that end the same
    // snapping as a real drag.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)
        OnCreateDrag(GetFirstEnd().x + HundredthsMmToDocUnits(kClickWidth), GetFirstEnd().y + HundredthsMmToDocUnits(kClickHeight),
                     nFlags);
    else
        OnCreateDrag(x, y, nFlags);
    RecomputeBoundRect();
    // This comes last, when the ends have their final places.
    NoteTouchedElements(FALSE);
    return 1;
}

// ---- Reshaping

void CCPCurveTubeIF::MoveLegWithEnd(int nEnd, const PgDragRecord* pRecord)
{
        const int nOther = nEnd == kFirstEnd ? kSecondEnd : kFirstEnd;
    const POINT ptEnd = OffsetPoint(GetSavedPoint(nEnd), pRecord->szTotal);
    // The leg keeps its direction and the corner slides along the other leg's line, so the other
    // end does not move. With the end at (0,0), corner (400,0), other end (400,300) and a movement
    // of (50,20), the corner goes to (400,20) and the end to (50,20), leaving a leg of 350.
    SetPoint(kCorner, SlideBendAlong(GetSavedPoint(nEnd), GetSavedPoint(kCorner), GetSavedPoint(kCorner), GetSavedPoint(nOther),
                                      pRecord->szTotal));
    SetPoint(nEnd, ptEnd);
    PlaceEnd(nEnd, ptEnd);
}

// A leg dragged by its middle leaves the end it carries free, even over a connection point.
void CCPCurveTubeIF::ReshapeStep(PgDragRecord* pRecord)
{
    switch (GetHitCode()) {
    case kHitFirstEnd:
        ReshapeEnd(kFirstEnd, pRecord);
        break;
    case kHitSecondEnd:
        ReshapeEnd(kSecondEnd, pRecord);
        break;
    case kHitFirstMiddle:
        MoveLegWithEnd(kFirstEnd, pRecord);
        break;
    case kHitSecondMiddle:
        MoveLegWithEnd(kSecondEnd, pRecord);
        break;
    case kHitCorner:
        // Only the corner moves, so both legs turn about their ends and the angle between them
        // need not stay right.
        SetPoint(kCorner, OffsetPoint(GetSavedPoint(kCorner), pRecord->szTotal));
        break;
    default:
        break;
    }
    RecomputeBoundRect();
}

// Ends moved together carry the corner; one end moved alone turns its leg about the bend.
void CCPCurveTubeIF::FollowEnds(const std::array<POINT, kMostPoints>& old)
{
    const SIZE szFirst = EndShift(kFirstEnd, old);
    const SIZE szSecond = EndShift(kSecondEnd, old);
    // The shifts must be exactly equal. If neither end moved, both are zero and the corner is set
    // back to its old place; if both moved by (10,0), the whole tube moves by that much without
    // changing shape.
    if (szFirst.cx == szSecond.cx && szFirst.cy == szSecond.cy)
        SetPoint(kCorner, OffsetPoint(old[kCorner], szFirst));
}

std::vector<POINT> CCPCurveTubeIF::GetControlPoints() const
{
        return {GetFirstEnd(), GetSecondEnd(), HalfwayPoint(GetFirstEnd(), GetCorner()), HalfwayPoint(GetCorner(), GetSecondEnd()),
            GetCorner()};
}

// ---- Hit testing and drawing

std::vector<CCPBentTubeIF::HandleCode> CCPCurveTubeIF::GetHandleCodes() const
{
        const POINT ptCorner = GetCorner();
    return {{GetFirstEnd(), kHitFirstEnd},
            {GetSecondEnd(), kHitSecondEnd},
            {HalfwayPoint(ptCorner, GetFirstEnd()), kHitFirstMiddle},
            {HalfwayPoint(ptCorner, GetSecondEnd()), kHitSecondMiddle},
            {ptCorner, kHitCorner}};
}

std::vector<CCPBentTubeIF::LegCode> CCPCurveTubeIF::GetLegCodes() const
{
    // A drag with either of these codes reaches the default case of ReshapeStep and moves no point
    // there.
    return {{GetCorner(), GetFirstEnd(), kHitFirstLeg}, {GetCorner(), GetSecondEnd(), kHitSecondLeg}};
}

std::vector<std::pair<UINT, BYTE>> CCPCurveTubeIF::GetSleeveChecks() const
{
    using namespace cp_curve_tube;
    return {{kIdsSleeveAtFirst, kSleeveAtFirst}, {kIdsSleeveAtSecond, kSleeveAtSecond}};
}

CPTubeFigure CCPCurveTubeIF::GetBand() const
{
    const POINT p1 = DevicePoint(kFirstEnd);
    const POINT p2 = DevicePoint(kSecondEnd);
    const POINT c = DevicePoint(kCorner);
    const int w = DeviceLength(GetTubeRadius());
    const POINT m = TubeBendCentre(c, p1, p2, w);
    // Both pairs of walls are made outward from the corner, so a side of the tube changes sign as
    // it passes the bend: first[0] continues as second[1], and second[0] as first[1]. Joining
    // equal indices would make the outline cross itself.
    const CPTubeWall first[2] = {MakeTubeWall(c, p1, w), MakeTubeWall(c, p1, -w)};
    const CPTubeWall second[2] = {MakeTubeWall(c, p2, w), MakeTubeWall(c, p2, -w)};
    CPTubeFigure band;
    // The path goes along one side from the first end to the second, across that end, back along
    // the other side and across the first end to where it started.
    band.MoveTo(first[0].ptTo);
    band.BendTo(FootOnWall(m, first[0]), WallsMeet(first[0], second[1]), FootOnWall(m, second[1]));
    band.LineTo(second[1].ptTo);
    band.LineTo(second[0].ptTo);
    band.BendTo(FootOnWall(m, second[0]), WallsMeet(second[0], first[1]), FootOnWall(m, first[1]));
    band.LineTo(first[1].ptTo);
    band.LineTo(first[0].ptTo);
    return band;
}

void CCPCurveTubeIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    const POINT c = DevicePoint(kCorner);
    const int t = SleeveThicknessInDevice();
    const int nLength = SleeveLengthInDevice();
    // Each sleeve is laid out from the corner towards its end, so it follows the direction of its
    // own leg, and it is paired with the flag bit that GetSleeveChecks offers.
    DrawBandAndSleeves(pDC, {{kSleeveAtFirst, TubeEndSleeve(c, DevicePoint(kFirstEnd), t, nLength)},
                             {kSleeveAtSecond, TubeEndSleeve(c, DevicePoint(kSecondEnd), t, nLength)}});
}
