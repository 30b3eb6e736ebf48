#pragma once
// The orthogonal route of a connector line between two object frames: from the start point
// out of the side it leaves, around or between the frames, into the side it enters.

#include "platform/base/Rect.h"

// Which side of its frame an end of a link line is attached to.
constexpr int kLinkSideTop = 1;
constexpr int kLinkSideBottom = 2;
constexpr int kLinkSideLeft = 4;
constexpr int kLinkSideRight = 8;
constexpr int kLinkSideNone = 15;  // the end is not attached to a side

// Writes the route into pOut (at most nCapacity points) and its length into *pnCount. Returns 1
// with a routed polyline S, bends..., E; 0 with the straight line S, E, or with the four-point
// step between them when no route was found in the room the caller gave.
BOOL RouteLinkLine(const RECT* prcFrame1, const RECT* prcFrame2, POINT ptStart, POINT ptEnd, int nStartSides,
                   int nEndSides, int nMargin, POINT* pOut, int* pnCount, int nCapacity);
