#pragma once
// How the elements of a structure paint in device pixels: anti-aliased strokes and fills in one
// colour on the page, or the tracking context's own XOR pen for outlines.

#include <memory>

#include "platform/base/Rect.h"

class CDC;
namespace Gdiplus {
class Graphics;
}

enum class ChemCap { Flat, Square, Round };

class CChemPainter {
public:
    // bTracking draws with the context's current pen and no fills.
    CChemPainter(CDC* pDC, COLORREF crColor, BOOL bTracking);
    ~CChemPainter();
    CChemPainter(const CChemPainter&) = delete;
    CChemPainter& operator=(const CChemPainter&) = delete;

    BOOL IsTracking() const { return m_bTracking; }
    void Line(POINT a, POINT b, float fWidth, ChemCap cap, BOOL bDashed);
    void Polyline(const POINT* pPoints, int nCount, float fWidth, BOOL bClosed);
    // Filled without outline; the tracking form strokes the outline.
    void FillPolygon(const POINT* pPoints, int nCount);
    // Consecutive cubic segments from the first point.
    void Beziers(const POINT* pPoints, int nCount, float fWidth);

private:
    Gdiplus::Graphics* Canvas();

    CDC* m_pDC;  // borrowed
    COLORREF m_crColor;
    BOOL m_bTracking;
    std::unique_ptr<Gdiplus::Graphics> m_pGraphics;  // made on first use
};
