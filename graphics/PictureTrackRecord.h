#pragma once
// The part of the selection tool's track record that the picture and media objects read.
// FIXME: the selection tool's own record (view/SelectTrackRecord.h, with the selection tool
// work) replaces this copy of its layout when that work is merged; the fields and their order
// here are the same as there.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

struct PictureTrackRecord {
    POINT ptDown = {0, 0};
    POINT ptPrevDevice = {0, 0};
    POINT ptCurDevice = {0, 0};
    POINT ptStart = {0, 0};
    POINT ptPrev = {0, 0};
    POINT ptCur = {0, 0};
    int nKind = 0;                     // 0..8 the resize handle, or an object's special point code
    int nModifiers = 0;
    int dxStep = 0;                    // since the previous step
    int dyStep = 0;
    int dxTotal = 0;                   // since the press
    int dyTotal = 0;
    POINT ptRotationCentre = {0, 0};
    double dStepAngle = 0.0;           // radians
    double dTotalAngle = 0.0;          // radians
};
