/*
 * Works out the geometry of a piece lying between two points, without keeping any state.
 * MakeSegmentFrame gives the direction and length from which At places points along and across the
 * piece, and the other functions find handles, align an end and turn both ends.
 */
#include "chemistry/apparatus/CPSegmentFrame.h"

#include <cmath>
#include <cstdlib>

#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"

namespace cp_segment_frame {

constexpr int kFullTurn = 36000;
constexpr double kPi = 3.14159265358979323846;

LONG TruncToCoordinate(double v)
{
    // Converting a double beyond the range of LONG is undefined, so both limits are tested before
    // the cast.
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<LONG>(v);
}

} // namespace cp_segment_frame

POINT CPSegmentFrame::At(double x, double y) const
{
    using cp_segment_frame::TruncToCoordinate;
    // For a segment going straight up from (100, 100), dCos is 0 and dSin is 1: At(10, 0) gives
    // (100, 90) and At(0, 5) gives (105, 100), to the right of the direction.
    return POINT{TruncToCoordinate(ptStart.x + x * dCos + y * dSin), TruncToCoordinate(ptStart.y - x * dSin + y * dCos)};
}

CPSegmentFrame MakeSegmentFrame(POINT ptStart, POINT ptEnd)
{
    CPSegmentFrame frame;
    frame.ptStart = ptStart;
    const double dLength = PointDistance(ptStart, ptEnd);
    // The 1 avoids a division by zero. With coinciding ends dCos and dSin both become 0, so At
    // returns the start whatever x and y are.
    frame.dLength = dLength > 0.0 ? dLength : 1.0;
    frame.dCos = (static_cast<double>(ptEnd.x) - ptStart.x) / frame.dLength;
    // Start minus end, because y grows downward on the page: a rising segment gets a positive
    // sine.
    frame.dSin = (static_cast<double>(ptStart.y) - ptEnd.y) / frame.dLength;
    return frame;
}

CPSegmentHandles GetSegmentHandles(POINT ptStart, POINT ptEnd, int nRadius)
{
    CPSegmentHandles handles;
    handles[0] = ptStart;
    handles[1] = ptEnd;
    // Summed in 64 bits, since two large coordinates could overflow a LONG.
    handles[2] = POINT{static_cast<LONG>((static_cast<long long>(ptStart.x) + ptEnd.x) / 2),
                       static_cast<LONG>((static_cast<long long>(ptStart.y) + ptEnd.y) / 2)};
    POINT ptMiddle;
    MidpointRounded(&ptMiddle, ptStart, ptEnd);
    PerpendicularOffsetAtStart(ptMiddle, ptEnd, nRadius, &handles[3]);
    PerpendicularOffsetAtStart(ptMiddle, ptEnd, -nRadius, &handles[4]);
    return handles;
}

int FindSegmentHandle(const CPSegmentHandles& handles, POINT pt)
{
    // Where handles overlap on a short segment, the start wins over the end and the ends over the
    // side points.
    for (int i : {0, 1, 3, 4}) {
        if (IsPointNearPoint(handles[static_cast<size_t>(i)], pt, 0, kHitPointTolerance))
            return i;
    }
    return -1;
}

void AlignSegmentEnd(POINT* pEnd, POINT ptOther)
{
    const long long dx = std::llabs(static_cast<long long>(pEnd->x) - ptOther.x);
    const long long dy = std::llabs(static_cast<long long>(pEnd->y) - ptOther.y);
    // With the other end at (0, 0), a point (100, 30) has dy 30 below dx 100 and becomes (100, 0).
    if (dy < dx)
        pEnd->y = ptOther.y;
    else if (dx < dy)
        pEnd->x = ptOther.x;
}

void RotateSegmentEnds(const POINT saved[2], POINT ptCentre, double dAngle, POINT out[2])
{
    for (int i = 0; i < 2; ++i)
        RotatePointInt(&out[i], ptCentre, saved[i], dAngle);
}

int AddRotationStep(int nRotation, double dStepAngle)
{
    using namespace cp_segment_frame;
    // The fraction of a step is dropped: 0.01 radian is 57.3 hundredths of a degree and adds 57.
    const long long nStep = static_cast<long long>(std::trunc(dStepAngle * 18000.0 / kPi));
    long long n = (static_cast<long long>(nRotation) + nStep) % kFullTurn;
    // The remainder keeps the sign of its dividend: 100 with a step of -300 gives -200, which
    // becomes 35800.
    if (n < 0)
        n += kFullTurn;
    return static_cast<int>(n);
}
