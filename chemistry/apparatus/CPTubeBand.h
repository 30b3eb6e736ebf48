#pragma once
// The outline of a bent delivery tube in device pixels: the walls of each leg at plus and minus
// the radius, joined at every bend by one Bezier curve per side that starts and ends at the feet
// of the bend's centre on the two walls and takes the walls' meeting point as its second control
// point, and the rubber sleeves over the ends or the middle of a leg. Shared by the tubes with
// one and two bends.

#include <vector>

#include "platform/base/Rect.h"

// A wall: the line at a signed offset from a leg (side (dy, -dx) of the leg's direction for a
// positive offset), through the offsets at the leg's two ends.
struct CPTubeWall {
    POINT ptFrom = {0, 0};
    POINT ptTo = {0, 0};
};
CPTubeWall MakeTubeWall(POINT ptFrom, POINT ptTo, int nOffset);

// The centre of the bend at the corner between the legs to the two points: on the bisector of
// the angle, at 10.606575 times the radius from the corner.
POINT TubeBendCentre(POINT ptCorner, POINT ptFirst, POINT ptSecond, int nRadius);
// The foot of the bend centre on a wall, and the meeting point of two walls, rounded.
POINT FootOnWall(POINT ptCentre, const CPTubeWall& wall);
POINT WallsMeet(const CPTubeWall& a, const CPTubeWall& b);

// Builds a closed figure point by point with its PolyDraw types.
class CPTubeFigure {
public:
    void MoveTo(POINT pt) { Add(pt, 6); }
    void LineTo(POINT pt) { Add(pt, 2); }
    // A bend: a line to the first foot, then the curve to the second foot over the meeting point.
    void BendTo(POINT ptFirstFoot, POINT ptMeet, POINT ptSecondFoot);
    std::vector<POINT> points;
    std::vector<BYTE> types;

private:
    void Add(POINT pt, BYTE byType)
    {
        points.push_back(pt);
        types.push_back(byType);
    }
};

// The sleeve over the end of the leg from ptFrom to ptEnd: nThickness (radius plus wall) either
// side of the leg, nLength back from the end.
CPTubeFigure TubeEndSleeve(POINT ptFrom, POINT ptEnd, int nThickness, int nLength);
// The sleeve over the middle of the leg, nLength long.
CPTubeFigure TubeMiddleSleeve(POINT ptFrom, POINT ptTo, int nThickness, int nLength);

// ---- Bends and legs in document units.
POINT OffsetPoint(POINT pt, SIZE sz);
// The middle of two points, each coordinate halved toward zero.
POINT HalfwayPoint(POINT a, POINT b);
// The bend a leg slides to when its end moves by the offset: the meeting of the other leg's
// saved line (through ptLineFrom and ptLineTo) with the moved leg, through the moved end and its
// saved middle moved. Parallel lines give ptLineFrom.
POINT SlideBendAlong(POINT ptSavedEnd, POINT ptSavedBend, POINT ptLineFrom, POINT ptLineTo, SIZE szTotal);
// The meeting of the lines through a1, a2 and b1, b2, rounded; a1 when there is none.
POINT MeetLines(POINT a1, POINT a2, POINT b1, POINT b2);
