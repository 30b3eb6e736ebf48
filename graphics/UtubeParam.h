#pragma once
// The parameter block of a U-tube: its frame, arms and side tubes, and the liquid segments its
// fill page edits. Stored as one raw block of 112 bytes; it holds no pointer, so the block in
// memory is the stored block.

#include <cstddef>

#include "platform/base/Rect.h"

constexpr int kUtubeSegments = 4;

constexpr int kMeniscusFlat = 0;
constexpr int kMeniscusConvex = 1;
constexpr int kMeniscusConcave = -1;

constexpr BYTE kUtubeDrawLiquids = 0x01;
constexpr BYTE kUtubeDrawHighlight = 0x02;

struct UTUBEPARAM {
    BYTE drawFlags = kUtubeDrawLiquids;
    BYTE variant = 0;
    BYTE reserved1[2] = {};
    RECT frame = {0, 0, 0, 0};
    BYTE reserved2[4] = {};
    // Half the arm width as a fraction of the frame's width.
    double armRatio = 0.09;
    // Start and end of each segment, fractions of the tube's centre path (0: the top of the left
    // arm, 1: the top of the right arm).
    double segments[kUtubeSegments][2] = {{0.1, 0.2}, {0.5, 0.8}, {0, 0}, {0, 0}};
    // Half thickness and length of the side tubes, 1/100 mm.
    int sideRadius = 100;
    int sideLength = 1000;
    int surfaceType = kMeniscusConvex;
    // The segments drawn; 0..4 once read or edited, however many a record stored.
    BYTE segmentCount = 2;
    BYTE reserved3[3] = {};
};
static_assert(sizeof(UTUBEPARAM) == 112);
static_assert(offsetof(UTUBEPARAM, frame) == 4);
static_assert(offsetof(UTUBEPARAM, armRatio) == 24);
static_assert(offsetof(UTUBEPARAM, segments) == 32);
static_assert(offsetof(UTUBEPARAM, sideRadius) == 96);
static_assert(offsetof(UTUBEPARAM, surfaceType) == 104);
static_assert(offsetof(UTUBEPARAM, segmentCount) == 108);

// The drawn or edited count: never more than the four segments there are.
inline int UtubeSegmentsInUse(const UTUBEPARAM& param)
{
    return param.segmentCount < kUtubeSegments ? param.segmentCount : kUtubeSegments;
}
