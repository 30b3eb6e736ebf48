/*
 * Turns a hit code into a track kind, sorts the kinds and passes the angle and slope sums on to
 * the geometry functions. The three kind tests never overlap, and the move and the rotation centre
 * match none of them.
 */
#include "view/SelectTrackRecord.h"

#include "mathkit/GeoMath.h"

namespace select_track {

constexpr int kResizeStep = 0x00100000;
constexpr int kRotateStep = 0x01000000;
constexpr int kHandleCount = 9;
constexpr int kMoveZone = 0x500000;

} // namespace select_track

int TrackKindFromHitCode(int nCode)
{
    if (nCode == kTrackSpecialPoint)
        return kTrackSpecialPoint;
    if (nCode == select_track::kMoveZone)
        return kTrackMove;
    // Code 0x300000 gives resize kind 2 and 0x3000000 gives 2 + 9 = 11, a rotation. The special
    // point is ten resize steps, one beyond the last handle, so it cannot be mistaken for one.
    for (int i = 0; i < select_track::kHandleCount; ++i) {
        if (nCode == (i + 1) * select_track::kResizeStep)
            return i;
        if (nCode == (i + 1) * select_track::kRotateStep)
            return i + kTrackRotateBase;
    }
    return -1;
}

BOOL IsRotateTrackKind(int nKind)
{
    return nKind == 9 || nKind == 11 || nKind == 15 || nKind == 17 ? TRUE : FALSE;
}

BOOL IsShearTrackKind(int nKind)
{
    return nKind == 10 || nKind == 12 || nKind == 14 || nKind == 16 ? TRUE : FALSE;
}

BOOL IsResizeTrackKind(int nKind)
{
    return (nKind >= 0 && nKind <= 8 && nKind != kTrackMove) || nKind == kTrackSpecialPoint ? TRUE : FALSE;
}

double ShearSlope(int nDirection, POINT ptAnchor, POINT ptFirst, POINT ptSecond)
{
    return ShearFactor(ptAnchor, ptFirst, ptSecond, nDirection == kShearHorizontal ? TRUE : FALSE);
}

double TrackRotationAngle(POINT ptCentre, POINT ptFrom, POINT ptTo)
{
    return AngleBetweenInt(ptCentre, ptFrom, ptTo);
}
