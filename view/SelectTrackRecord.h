#pragma once
// The record the selection tool hands to every selected object while it moves, resizes,
// rotates or shears them. The objects read the kind, the points and the modifier flags and
// apply the step themselves; the tool only keeps the record up to date.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

// Track kinds: 0..8 resize by handle i (4 is the move), 9..17 the rotate-mode handles (13 the
// rotation centre, odd kinds rotate, even kinds shear), and an object's own special point.
constexpr int kTrackMove = 4;
constexpr int kTrackRotateBase = 9;
constexpr int kTrackRotateCentre = 13;
constexpr int kTrackSpecialPoint = 0xA00000;

// Shear directions.
constexpr int kShearVertical = 0;
constexpr int kShearHorizontal = 1;

// The slope a shear reports along an edge of no extent.
constexpr double kShearInfiniteSlope = 1e250;

struct SelectTrackRecord {
    POINT ptDown = {0, 0};             // view device point of the button down
    POINT ptPrevDevice = {0, 0};       // device point of the move before the last
    POINT ptCurDevice = {0, 0};        // device point of the last move
    POINT ptStart = {0, 0};            // document point where the track began
    POINT ptPrev = {0, 0};             // document point of the previous step
    POINT ptCur = {0, 0};              // document point of this step
    int nKind = 0;
    int nModifiers = 0;                // modifier flags of the step
    int dxStep = 0;
    int dyStep = 0;
    int dxTotal = 0;
    int dyTotal = 0;
    POINT ptRotationCentre = {0, 0};   // rotate only
    double dStepAngle = 0.0;           // radians
    double dTotalAngle = 0.0;          // radians
    POINT ptShearAnchor = {0, 0};      // the point a shear keeps fixed
    int nShearDirection = kShearHorizontal;
    double dStepShear = 0.0;
    double dTotalShear = 0.0;
};

// The track kind a hit code starts: the centre handle and the move zone move, resize handle i
// gives i, rotate-mode handle i gives i + 9 and an object's special point keeps its code.
// -1 for a code that starts no track.
int TrackKindFromHitCode(int nCode);

BOOL IsRotateTrackKind(int nKind);   // 9, 11, 15, 17
BOOL IsShearTrackKind(int nKind);    // 10, 12, 14, 16
BOOL IsResizeTrackKind(int nKind);   // 0..8 but 4, and the special point

// The shear slope of a step from ptFirst to ptSecond about the anchor: horizontally
// (second.x - first.x) / (first.y - anchor.y), vertically (second.y - first.y) /
// (first.x - anchor.x). A zero denominator gives 1e250 with the numerator's sign, 0 for a zero
// numerator.
double ShearSlope(int nDirection, POINT ptAnchor, POINT ptFirst, POINT ptSecond);

// The rotation in radians at the centre from ptFrom to ptTo, both directions taken in
// hundredths of a degree.
double TrackRotationAngle(POINT ptCentre, POINT ptFrom, POINT ptTo);
