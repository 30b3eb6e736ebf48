#pragma once
// The bars' drawing helpers that windows of the program use for the same look: a two-colour
// gradient fill. It draws through the device context it is given and keeps nothing else.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

class CDrawingManager {
public:
    explicit CDrawingManager(CDC& dc) : m_dc(dc) {}
    CDrawingManager(const CDrawingManager&) = delete;
    CDrawingManager& operator=(const CDrawingManager&) = delete;

    // Fills rect from colorStart to colorFinish: top row to bottom row when bHorz (the bands
    // run across), else left column to right column. The first band has colorStart and the
    // last colorFinish exactly.
    void FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz = TRUE);

private:
    CDC& m_dc;
};
