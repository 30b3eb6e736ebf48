#pragma once
// The drawing resources of selection feedback, made once for the life of the process: the
// handle bitmap (fourteen 15 x 15 cells, white symbols on black), the hatched brush and the
// dotted brush.

#include "platform/base/WinTypes.h"

constexpr UINT kIdbToolHandles = 322;
constexpr UINT kIdbHatchPattern = 267;

constexpr int kToolHandleCellSize = 15;
constexpr int kToolHandleCellCount = 14;
// Cell rows of the handle bitmap.
constexpr int kCellResizeHandle = 0;
constexpr int kCellMoveArrows = 1;
constexpr int kCellFirstRotate = 2;        // 2..10: the rotate symbols of positions 0..8
constexpr int kCellRotationCentre = 6;     // position 4's cell: a ring with a dot
constexpr int kCellHollowSquare = 11;
constexpr int kCellDottedSquare = 12;
constexpr int kCellCross = 13;

// Makes the bitmap and brushes; called by the start-up before any view draws. A second call
// does nothing. FALSE when they could not be made.
BOOL CreateToolResources();

// Null before CreateToolResources (the drawing functions make the resources on first use).
HBITMAP GetToolHandleBitmap();
HBRUSH GetToolHatchedBrush();
HBRUSH GetToolDottedBrush();
