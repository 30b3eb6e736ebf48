/*
 * Creates, reshapes and outlines a tube of three legs held as four points: two ends and two bends.
 * Creation builds an upright, square-cornered shape from two opposite corners, and later drags may
 * tilt it freely. Reshaping computes from the points saved at the start of the drag plus the total
 * movement, while FollowEnds works from the points before the ends moved. Both keep legs parallel
 * by sliding a bend along a neighbouring leg's line. Painting converts the points to device pixels
 * and builds the band and sleeves from them.
 */
#include "chemistry/apparatus/CPCurveDTubeIF.h"

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CCPCurveDTubeIF, CCPBentTubeIF)

namespace cp_curve_d_tube {

constexpr UINT kIdsSleeveAtFirst = 1339;
constexpr UINT kIdsSleeveInMiddle = 1340;
constexpr UINT kIdsSleeveAtSecond = 1341;
constexpr int kFirstDragOffset = 3;
constexpr int kLeastSize = 200;      // 1/100 mm, twice over
constexpr int kClickWidth = 3000;    // 1/100 mm
constexpr int kClickHeight = 2000;   // 1/100 mm

} // namespace cp_curve_d_tube

// ---- Creation: an inverted U from the upper to the lower point; the ends do not snap.

int CCPCurveDTubeIF::OnCreateStart(int x, int y, UINT nFlags)
{
    // OnCreateDrag begins by drawing the outline of the present points, so they are all gathered
    // at the press first; otherwise that first pass would use points that have nothing to do with
    // this drag.
    for (int i = 0; i < GetPointCount(); ++i)
        SetPoint(i, POINT{x, y});
    m_ptOrigin = POINT{x, y};
    return OnCreateDrag(x + cp_curve_d_tube::kFirstDragOffset, y + cp_curve_d_tube::kFirstDragOffset, nFlags);
}

int CCPCurveDTubeIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The points are assigned by height, not by which was pressed first; at equal height the press
    // counts as the upper one. A press at (100,500) dragged to (400,200) gives the first bend
    // (400,200), first end (400,500), second bend (100,200) and second end (100,500).
    const BOOL bOriginUpper = m_ptOrigin.y <= y;
    const POINT ptUpper = bOriginUpper ? m_ptOrigin : POINT{x, y};
    const POINT ptLower = bOriginUpper ? POINT{x, y} : m_ptOrigin;
    CDC* pTracking = PgTrackingDC();
    // This pass goes over the outline left by the previous step and the one below shows the new
    // shape. The points must not change between one step's second pass and the next step's first,
    // or the old outline would not be matched.
    DrawDragOutline(pTracking);
    SetPoint(kFirstBend, ptUpper);
    SetPoint(kFirstEnd, POINT{ptUpper.x, ptLower.y});
    SetPoint(kSecondBend, POINT{ptLower.x, ptUpper.y});
    SetPoint(kSecondEnd, ptLower);
    DrawDragOutline(pTracking);
    RecomputeBoundRect();
    return 1;
}

int CCPCurveDTubeIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_curve_d_tube;
    RECT rc;
    GetBoundRect(&rc);
    // The limit is twice 2 mm, so a shape under 4 mm in either direction counts as a click, even
    // if it is long in the other. It is replaced by one 30 mm wide and 20 mm high, measured from
    // the upper point: the first end has its x and the second bend its y.
    const int nLeast = 2 * HundredthsMmToDocUnits(kLeastSize);
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)
        OnCreateDrag(GetFirstEnd().x + HundredthsMmToDocUnits(kClickWidth),
                     GetSecondBend().y + HundredthsMmToDocUnits(kClickHeight), nFlags);
    else
        OnCreateDrag(x, y, nFlags);
    // The ends are placed only now, once the final drag has settled their points; the drag steps
    // set the points alone.
    PlaceEnd(kFirstEnd, GetFirstEnd());
    PlaceEnd(kSecondEnd, GetSecondEnd());
    RecomputeBoundRect();
    return 1;
}

// ---- Reshaping

void CCPCurveDTubeIF::ReshapeStep(PgDragRecord* pRecord)
{
    // Working from the saved points and the total movement keeps rounding from building up over
    // many small steps.
    const SIZE d = pRecord->szTotal;
    const POINT a = GetSavedPoint(kFirstEnd);
    const POINT b = GetSavedPoint(kSecondEnd);
    const POINT c1 = GetSavedPoint(kFirstBend);
    const POINT c2 = GetSavedPoint(kSecondBend);
    switch (GetHitCode()) {
    case kHitFirstEnd:
        ReshapeEnd(kFirstEnd, pRecord);
        break;
    case kHitSecondEnd:
        ReshapeEnd(kSecondEnd, pRecord);
        break;
    case kHitFirstBend:
        SetPoint(kFirstBend, OffsetPoint(c1, d));
        break;
    case kHitSecondBend:
        SetPoint(kSecondBend, OffsetPoint(c2, d));
        break;
    case kHitFirstMiddle:
        SetPoint(kFirstEnd, OffsetPoint(a, d));
        // The leg moves parallel and its bend stays on the middle leg's line. With the end at
        // (0,300), bends at (0,0) and (500,0) and a movement of (40,25), the end goes to (40,325)
        // but the bend only to (40,0).
        SetPoint(kFirstBend, SlideBendAlong(a, c1, c2, c1, d));
        PlaceEnd(kFirstEnd, GetFirstEnd());
        break;
    case kHitLastMiddle:
        SetPoint(kSecondEnd, OffsetPoint(b, d));
        SetPoint(kSecondBend, SlideBendAlong(b, c2, c1, c2, d));
        PlaceEnd(kSecondEnd, GetSecondEnd());
        break;
    case kHitMiddleMiddle:
        // The shifted middle line is cut with the lines of the two end legs, so both ends stay put
        // and the legs grow or shrink. In the same example a movement of (40,25) brings the bends
        // to (0,25) and (500,25); the sideways part is lost.
        SetPoint(kSecondBend, MeetLines(OffsetPoint(c2, d), OffsetPoint(c1, d), c2, b));
        SetPoint(kFirstBend, MeetLines(OffsetPoint(c1, d), OffsetPoint(c2, d), c1, a));
        break;
    default:
        break;
    }
    RecomputeBoundRect();
}

// Each end leg moves parallel with its end; its bend slides along the middle leg's line.
void CCPCurveDTubeIF::FollowEnds(const std::array<POINT, kMostPoints>& old)
{
    const SIZE d1 = EndShift(kFirstEnd, old);
    const SIZE d2 = EndShift(kSecondEnd, old);
    // An end that did not move is skipped, so its bend is not recomputed and rounded for nothing.
    // Both slides read the old points, and each bend stays on the old middle line, so the result
    // does not depend on which end is handled first.
    if (d1.cx != 0 || d1.cy != 0)
        SetPoint(kFirstBend, SlideBendAlong(old[kFirstEnd], old[kFirstBend], old[kSecondBend], old[kFirstBend], d1));
    if (d2.cx != 0 || d2.cy != 0)
        SetPoint(kSecondBend, SlideBendAlong(old[kSecondEnd], old[kSecondBend], old[kFirstBend], old[kSecondBend], d2));
}

// ---- Hit testing and drawing

std::vector<CCPBentTubeIF::HandleCode> CCPCurveDTubeIF::GetHandleCodes() const
{
    const POINT c1 = GetFirstBend();
    const POINT c2 = GetSecondBend();
    return {{GetFirstEnd(), kHitFirstEnd},
            {GetSecondEnd(), kHitSecondEnd},
            {c1, kHitFirstBend},
            {c2, kHitSecondBend},
            {HalfwayPoint(c1, GetFirstEnd()), kHitFirstMiddle},
            {HalfwayPoint(c2, GetSecondEnd()), kHitLastMiddle},
            {HalfwayPoint(c1, c2), kHitMiddleMiddle}};
}

std::vector<CCPBentTubeIF::LegCode> CCPCurveDTubeIF::GetLegCodes() const
{
    // These codes have no case in ReshapeStep, so a drag that carries one of them leaves the four
    // points unchanged there.
    return {{GetFirstEnd(), GetFirstBend(), kHitFirstLeg},
            {GetSecondBend(), GetSecondEnd(), kHitLastLeg},
            {GetSecondBend(), GetFirstBend(), kHitMiddleLeg}};
}

std::vector<POINT> CCPCurveDTubeIF::GetControlPoints() const
{
    // The same seven points as in GetHandleCodes but in another order, so a position in this list
    // cannot be used to look up a hit code.
    const POINT c1 = GetFirstBend();
    const POINT c2 = GetSecondBend();
    return {GetFirstEnd(), GetSecondEnd(), HalfwayPoint(c1, c2), HalfwayPoint(c2, GetSecondEnd()),
            HalfwayPoint(c1, GetFirstEnd()), c1, c2};
}

std::vector<std::pair<UINT, BYTE>> CCPCurveDTubeIF::GetSleeveChecks() const
{
    using namespace cp_curve_d_tube;
    return {{kIdsSleeveAtFirst, kSleeveAtFirst}, {kIdsSleeveInMiddle, kSleeveInMiddle}, {kIdsSleeveAtSecond, kSleeveAtSecond}};
}

// One side of the tube is the first leg's minus wall, the middle leg's plus wall and the last
// leg's plus wall; the other side the three walls opposite.
CPTubeFigure CCPCurveDTubeIF::GetBand() const
{
    const POINT a = DevicePoint(kFirstEnd);
    const POINT b = DevicePoint(kSecondEnd);
    const POINT c1 = DevicePoint(kFirstBend);
    const POINT c2 = DevicePoint(kSecondBend);
    const int w = DeviceLength(GetTubeRadius());
    // Each bend has one centre, used for both sides of the tube. Its foot on a wall is where the
    // straight part stops and the curve begins, and the meeting point of the two walls serves as
    // the corner between the feet.
    const POINT m1 = TubeBendCentre(c1, a, c2, w);
    const POINT m2 = TubeBendCentre(c2, b, c1, w);
    // The sign changes at the first bend because both walls there are made outward from c1, so the
    // first leg runs against the direction of travel. From c1 to c2 to b the walls run on in one
    // direction, and plus joins plus.
    const CPTubeWall firstPlus = MakeTubeWall(c1, a, w), firstMinus = MakeTubeWall(c1, a, -w);
    const CPTubeWall middlePlus = MakeTubeWall(c1, c2, w), middleMinus = MakeTubeWall(c1, c2, -w);
    const CPTubeWall lastPlus = MakeTubeWall(c2, b, w), lastMinus = MakeTubeWall(c2, b, -w);
    CPTubeFigure band;
    band.MoveTo(firstMinus.ptTo);
    band.BendTo(FootOnWall(m1, firstMinus), WallsMeet(firstMinus, middlePlus), FootOnWall(m1, middlePlus));
    band.BendTo(FootOnWall(m2, middlePlus), WallsMeet(middlePlus, lastPlus), FootOnWall(m2, lastPlus));
    band.LineTo(lastPlus.ptTo);
    band.LineTo(lastMinus.ptTo);
    band.BendTo(FootOnWall(m2, lastMinus), WallsMeet(lastMinus, middleMinus), FootOnWall(m2, middleMinus));
    band.BendTo(FootOnWall(m1, middleMinus), WallsMeet(middleMinus, firstPlus), FootOnWall(m1, firstPlus));
    band.LineTo(firstPlus.ptTo);
    band.LineTo(firstMinus.ptTo);
    return band;
}

void CCPCurveDTubeIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    const POINT c1 = DevicePoint(kFirstBend);
    const POINT c2 = DevicePoint(kSecondBend);
    const int t = SleeveThicknessInDevice();
    const int nLength = SleeveLengthInDevice();
    // Each sleeve carries the flag bit it belongs to, the same bits the sleeve checks use, so
    // shape and bit must stay paired.
    DrawBandAndSleeves(pDC, {{kSleeveInMiddle, TubeMiddleSleeve(c1, c2, t, nLength)},
                             {kSleeveAtFirst, TubeEndSleeve(c1, DevicePoint(kFirstEnd), t, nLength)},
                             {kSleeveAtSecond, TubeEndSleeve(c2, DevicePoint(kSecondEnd), t, nLength)}});
}
