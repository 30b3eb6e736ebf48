#pragma once
// The DC's pen in device terms, and the drawing of outlines with it: thin cosmetic lines step
// pixel by pixel with the pen's dash pattern (gaps in the background colour when the DC is
// opaque); wide and geometric pens are stroked into one span set with their caps and joins and
// painted once.

#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Raster.h"

class CDCData;

class CStroke {
public:
    explicit CStroke(CDCData& dc);
    // Whether the DC's pen draws nothing (a null pen, or none), so lines drawn with it need
    // only move the current position.
    static bool IsNullPen(const CDCData& dc);

    bool IsNull() const { return m_bNull; }
    bool IsThin() const { return m_nWidth <= 1 && !m_bGeometric; }
    bool IsInsideFrame() const { return m_bInsideFrame; }
    bool IsStyled() const { return !m_arrDashes.empty(); }
    int Width() const { return m_nWidth < 1 ? 1 : m_nWidth; }
    const CInk& Ink() const { return m_ink; }

    // A polyline through device points; bClosed draws the segment back to the first point.
    void DrawPolyline(CRasterTarget& target, const POINT* pPoints, int nCount, bool bClosed);
    // A thin outline given as its pixels in drawing order (ellipse and arc outlines).
    void DrawPixelsInOrder(CRasterTarget& target, const std::vector<POINT>& arrPixels);
    // A wide outline already scanned; painted with the pen's ink.
    void FillOutline(CRasterTarget& target, const CSpanSet& outline) { target.FillSpans(outline, m_ink); }
    // The spans a wide pen covers along a polyline (caps and joins included).
    void StrokeSpans(const std::vector<DPoint>& arrPoints, bool bClosed, CSpanSet& out) const;

private:
    void DrawThinSegment(CRasterTarget& target, POINT a, POINT b);
    void PlotStyled(CRasterTarget& target, int x, int y);
    void StrokeSegment(DPoint a, DPoint b, bool bCapStart, bool bCapEnd, CSpanSet& out) const;
    void StrokeJoin(DPoint prev, DPoint at, DPoint next, CSpanSet& out) const;

    CDCData& m_dc;
    CInk m_ink;
    CInk m_gapInk;  // None when gaps are left alone
    bool m_bNull = false;
    bool m_bGeometric = false;
    bool m_bInsideFrame = false;
    int m_nWidth = 1;
    UINT m_nEndCap = PS_ENDCAP_ROUND;
    UINT m_nJoin = PS_JOIN_ROUND;
    double m_dMiterLimit = 10.0;
    std::vector<int> m_arrDashes;  // on, off, on, off ... in pixels
    int m_nPatternLength = 0;
};
