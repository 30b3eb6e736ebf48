#pragma once
// A short-lived drawing object over a device context that draws every figure twice: once with
// the context's own calls under the null pen, so that an open path bracket receives the
// geometry while nothing visible is painted, and once anti-aliased with a pen built from a
// line style, which paints the visible dashed or compound stroke. It lives on the stack for
// one figure; its destructor puts the context's pen back.

#include <memory>

#include "platform/base/Rect.h"

class CDC;
class CScanWindow;
class CUnitMapper;
struct LineAttr;
namespace Gdiplus {
class Pen;
}

enum class ViewScale { None, ByView };

class StyledDC {
public:
    explicit StyledDC(CDC* pDC);
    ~StyledDC();
    StyledDC(const StyledDC&) = delete;
    StyledDC& operator=(const StyledDC&) = delete;

    void SetLineStyle(const LineAttr* pStyle, ViewScale scale);
    // Overrides the width the line style gave, in pixels.
    void SetPenWidth(float fWidth);
    float GetPenWidth() const;

    void MoveTo(int x, int y);
    void MoveTo(POINT pt) { MoveTo(pt.x, pt.y); }
    void LineTo(int x, int y);
    void LineTo(POINT pt) { LineTo(pt.x, pt.y); }
    // Three points: two control points and the end.
    void BezierTo(const POINT* pPoints);
    void PolylineTo(const POINT* pPoints, int nCount);
    // Only the visible stroke; the current point stays.
    void DrawLines(const POINT* pPoints, int nCount);
    void DrawBeziers(const POINT* pPoints, int nCount);
    // Counter-clockwise from the direction of the start point to that of the end point.
    void Arc(const RECT* prcEllipse, int xStart, int yStart, int xEnd, int yEnd);
    void ArcByCoordinates(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // As Arc; the path also receives the line from the current position to the arc's start.
    void ArcTo(const RECT* prcEllipse, int xStart, int yStart, int xEnd, int yEnd);
    void PolyDraw(const POINT* pPoints, const BYTE* pTypes, int nCount);
    // The whole ellipse in the rectangle as one closed stroke; the current point stays.
    void Ellipse(const RECT* prcEllipse);
    // Separate segments, from each even point to the point after it, stroked as one path.
    void DrawSegments(const POINT* pEnds, int nCount);

    POINT GetCurrent() const { return m_ptCurrent; }
    int GetLastStatus() const { return m_nLastStatus; }

private:
    void StrokeArc(const RECT* prcEllipse, int xStart, int yStart, int xEnd, int yEnd);
    void Note(int nStatus);

    CDC* m_pDC;  // borrowed
    std::unique_ptr<Gdiplus::Pen> m_pPen;
    int m_nLastStatus = 0;
    POINT m_ptCurrent = {0, 0};
    HGDIOBJ m_hNullPen = nullptr;  // the stock null pen, selected while this object lives
    HGDIOBJ m_hOldPen = nullptr;
};

// Pen width of a line style in pixels: through the active view, or at the context's resolution.
float LineStyleWidthInPixels(CDC* pDC, const LineAttr* pStyle, ViewScale scale);
// width x LOGPIXELSX / 100 / 25.4, truncated; no zoom.
int HundredthsMmToPixels(CDC* pDC, int nWidth);
// Hundredths of a millimetre to pixels of the active view.
int HundredthsMmToViewPixels(int nWidth);

// ---- Styled lines and curves. "Plain" draws with the context's own pen.
struct SFillStyle;
struct SFillBorder;
class CRgn;

void DrawLineStyled(CDC* pDC, POINT ptStart, POINT ptEnd, const LineAttr* pStyle, BOOL bPlain);
void DrawPolylineStyled(CDC* pDC, const POINT* pPoints, int nCount, const LineAttr* pStyle, BOOL bClosed,
                        BOOL bPlain);
void DrawBeziersStyled(CDC* pDC, const POINT* pPoints, int nCount, const LineAttr* pStyle, BOOL bPlain);
void DrawArcPlain(CDC* pDC, POINT ptCentre, int nRadius, POINT ptStart, POINT ptEnd);
void DrawArcStyled(CDC* pDC, POINT ptCentre, int nRadius, POINT ptStart, POINT ptEnd, const LineAttr* pStyle,
                   BOOL bPlain);
// Angles and rotation in 1/100 degree, counter-clockwise; with a fill the pie of the arc is
// filled first.
void DrawEllipseArcStyled(CDC* pDC, const RECT* prcEllipse, int nRotation, int nEndAngle, int nStartAngle,
                          const LineAttr* pStyle, const SFillStyle* pFill);
void DrawEllipseArcAsBeziers(CDC* pDC, int left, int top, int right, int bottom, int nRotation, int nEndAngle,
                             int nStartAngle);
// Kind 0 gives the path the line and paints nothing.
void DrawLineWithStyle(CDC* pDC, POINT ptStart, POINT ptEnd, const LineAttr* pStyle);
void DrawLineWithDash(CDC* pDC, int x0, int y0, int x1, int y1, int nDashKind, int nPenWidth, COLORREF crColor,
                      BOOL bSquareEnds);

// ---- Path-only figures: the path bracket receives them, nothing is painted.
void PathArc(CDC* pDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
void PathArcRect(CDC* pDC, const RECT* prc, int xStart, int yStart, int xEnd, int yEnd);
void PathArcTo(CDC* pDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
void PathArcToRect(CDC* pDC, const RECT* prc, int xStart, int yStart, int xEnd, int yEnd);
void PathEllipse(CDC* pDC, const RECT* prc);
// Point types as the platform's PolyDraw takes them, drawn with separate calls.
BOOL PolyDrawCompat(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount);
void DrawRectAsPolygon(CDC* pDC, const RECT* prc);

// ---- Fills with a fill style and an optional border.
void FillRegionStyled(CDC* pDC, CRgn* pRegion, const SFillStyle* pFill, const SFillBorder* pBorder);
// Closes the path of pPathDC (or of pDC) into a region and fills it.
void FillPathStyled(CDC* pDC, const SFillStyle* pFill, const SFillBorder* pBorder, CDC* pPathDC);
void FillRectStyled(CDC* pDC, const RECT* prc, const SFillStyle* pFill, const SFillBorder* pBorder);
void FillPolygonStyled(CDC* pDC, const POINT* pPoints, int nCount, const SFillStyle* pFill,
                       const SFillBorder* pBorder);
void FillPieStyled(CDC* pDC, POINT ptCentre, POINT ptStart, POINT ptEnd, int nRadius, const SFillStyle* pFill,
                   const SFillBorder* pBorder);
// The context's closed path as a region, moved by minus the viewport origin.
BOOL PathToRegionAtOrigin(CDC* pDC, CRgn* pRegion);
// While a sight stands, regions made from paths cover only its rectangle of device pixels (and
// only what a sight standing already covers), so a figure far larger than what can be seen
// costs no more than what can. The rectangle is in the device pixels of the DC the path is
// made on, before the move by the viewport origin.
class CRegionSight {
public:
    explicit CRegionSight(const RECT& rcDevice);
    // The sight of what the DC can show (its clip box); with no DC, or one that shows nothing,
    // it narrows nothing.
    explicit CRegionSight(CDC* pDC);
    ~CRegionSight();
    CRegionSight(const CRegionSight&) = delete;
    CRegionSight& operator=(const CRegionSight&) = delete;

private:
    void Narrow(const RECT& rcDevice);

    std::unique_ptr<CScanWindow> m_pWindow;
};
// The leftmost and rightmost ends of the region on the one-pixel row at pt.y, both at that
// row's top; FALSE when the row misses the region.
BOOL GetRegionRowExtent(POINT pt, CRgn* pRegion, POINT* pLeft, POINT* pRight);

// ---- Underlines, waves and hatched frames.
// The underline kind is bits 3-7 of the style word; kind 1 is the font's own and not drawn here.
void DrawTextUnderline(CDC* pDC, int nFontHeight, int nStyleWord, const CUnitMapper* pMapper, const RECT* prcRun,
                       BOOL bDownwards);
// A row of arches of wave.cx by wave.cy along AB.
void DrawWaveLine(CDC* pDC, POINT ptA, POINT ptB, SIZE wave, const LineAttr* pStyle);
// Pattern 0: diagonal hatching, 1: dots; other values paint nothing.
void DrawHatchedStrips(CDC* pDC, const RECT* prc, SIZE margin, int nPattern);
