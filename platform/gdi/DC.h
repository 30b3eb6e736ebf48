/*
 * Wraps a GDI device context so that drawing code calls members instead of passing an HDC around,
 * with most members forwarding straight to the global function of the same name. A handle arrives
 * through a creation call or Attach; objects and modes are then selected, output is drawn, and
 * Detach or DeleteDC ends the use. Members that have to behave differently in a derived DC are
 * virtual, and several POINT, SIZE and RECT overloads funnel into them. CDCSaver brackets a
 * stretch of drawing with SaveDC and RestoreDC so that selections made inside it do not leak out.
 */
#pragma once
// CDC: a device context object. Output goes to m_hDC; attribute queries (text metrics, extents,
// device caps) go to m_hAttribDC, which is the same handle unless a preview swaps it. The window
// layer derives its client, paint and window DCs from this class.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printers.h"

class CString;

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    // Copying is off because two wrappers would then hold one handle, and neither could tell
    // whether the other had already deleted or detached it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    // Both handles start null. Code that replaces one through SetAttribDC or SetOutputDC has to
    // keep the other meaningful, since measuring and drawing may read different handles.
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    // Lets a CDC stand wherever an HDC is expected. It hands out the output handle, so a query
    // made through this conversion bypasses m_hAttribDC.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const;
    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap();
    BOOL Attach(HDC hDC);
    HDC Detach();
    // These four base versions only overwrite or clear the stored handle. Nothing is deleted, so
    // whoever supplied the old handle still has to dispose of it.
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }
    BOOL IsPrinting() const { return m_bPrinting; }

    // ---- Creation
    BOOL CreateDC(LPCWSTR pszDriverName, LPCWSTR pszDeviceName, LPCWSTR pszOutput, const void* pInitData)
    {
        // The new handle goes straight into Attach, so the result is Attach's answer and a failed
        // creation passes it null.
        return Attach(::CreateDC(pszDriverName, pszDeviceName, pszOutput, pInitData));
    }
    BOOL CreateIC(LPCWSTR pszDriverName, LPCWSTR pszDeviceName, LPCWSTR pszOutput, const void* pInitData)
    {
        // An information context answers queries about the device but cannot be drawn on, which
        // makes it enough for measuring.
        return Attach(::CreateIC(pszDriverName, pszDeviceName, pszOutput, pInitData));
    }
    // A null pDC asks for a memory DC compatible with the screen. A new memory DC holds a 1x1
    // monochrome bitmap, so a bitmap of the wanted size must be selected before drawing into it.
    BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }
    BOOL DeleteDC();

    // ---- State
    virtual int SaveDC();
    virtual BOOL RestoreDC(int nSavedDC);
    // Capabilities come from the attribute handle, so during a preview, layout follows the device
    // being previewed and not the window that shows it.
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT pt) { return SetBrushOrg(pt.x, pt.y); }

    // ---- Selection: each returns the object it replaced.
    CGdiObject* SelectStockObject(int nIndex);
    // The overload is chosen by the static type of the pointer. An object must not be deleted
    // while it is selected, so keep the returned pointer and select it back, or let a CDCSaver
    // restore the old one first.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    // Virtual, unlike the pen, brush and bitmap overloads, so a derived DC can react to a font
    // change. A class that overrides it hides the other SelectObject overloads unless it brings
    // them in with a using declaration.
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn);  // a region kind, or ERROR
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CPalette* GetCurrentPalette() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Has an effect only for the palette currently selected, so it belongs after SelectPalette.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }

    // ---- Colours and modes
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    virtual COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    int SetPolyFillMode(int nPolyFillMode);
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);
    virtual COLORREF SetTextColor(COLORREF crColor);
    // Goes to the output handle only. The colour shows when the stock DC_BRUSH is the selected
    // brush, as the next setter's does for DC_PEN.
    COLORREF SetDCBrushColor(COLORREF crColor) { return ::SetDCBrushColor(m_hDC, crColor); }
    COLORREF SetDCPenColor(COLORREF crColor) { return ::SetDCPenColor(m_hDC, crColor); }
    int GetGraphicsMode() const { return ::GetGraphicsMode(m_hAttribDC); }
    int SetGraphicsMode(int nMode);
    float GetMiterLimit() const;
    BOOL SetMiterLimit(float fMiterLimit);

    // ---- Coordinates
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    virtual int SetMapMode(int nMapMode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    // Routes through the virtual two-integer version, so an override of that one covers both
    // forms. The SIZE overloads of the extent setters do the same.
    CPoint SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize GetViewportExt() const;
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    // Multiplies each extent by its numerator and then divides by its denominator, so 1 and 2
    // halve an axis while 1 and 1 leave it alone.
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT pt) { return SetWindowOrg(pt.x, pt.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void DPtoLP(LPPOINT pPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, pPoints, nCount); }
    // A RECT is four consecutive LONGs, so it can be read as two POINTs, top-left and
    // bottom-right, hence the count of 2. The corners are converted separately and are not
    // reordered, so in a mode whose y axis points up, top and bottom can end up the other way
    // round in size.
    void DPtoLP(LPRECT prc) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(prc), 2); }
    void DPtoLP(LPSIZE psz) const;
    void LPtoDP(LPPOINT pPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, pPoints, nCount); }
    void LPtoDP(LPRECT prc) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(prc), 2); }
    void LPtoDP(LPSIZE psz) const;
    // HIMETRIC is 0.01 mm, converted through the device's resolution.
    void DPtoHIMETRIC(LPSIZE psz) const;
    void LPtoHIMETRIC(LPSIZE psz) const;
    void HIMETRICtoDP(LPSIZE psz) const;
    void HIMETRICtoLP(LPSIZE psz) const;

    // ---- Regions and clipping
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, *pRgn, *pBrush); }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
    {
        return ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
    }
    BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, *pRgn); }
    BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, *pRgn); }
    virtual int GetClipBox(LPRECT prc) const { return ::GetClipBox(m_hDC, prc); }
    virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    // Calls the virtual overload, so a derived DC that changes the visibility test has to override
    // only that one.
    BOOL PtVisible(POINT pt) const { return PtVisible(pt.x, pt.y); }
    virtual BOOL RectVisible(LPCRECT prc) const { return ::RectVisible(m_hDC, prc); }
    // A null region is allowed and removes the clip region, which lets drawing reach the whole
    // surface again.
    int SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? HRGN(*pRgn) : nullptr); }
    // Combines the region with the current clip according to nMode. A null region is valid only
    // with RGN_COPY, where it resets the clip.
    int SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, pRgn ? HRGN(*pRgn) : nullptr, nMode); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT prc) { return ExcludeClipRect(prc->left, prc->top, prc->right, prc->bottom); }
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT prc) { return IntersectClipRect(prc->left, prc->top, prc->right, prc->bottom); }
    int OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
    int OffsetClipRgn(SIZE size) { return ::OffsetClipRgn(m_hDC, size.cx, size.cy); }
    // Copies the clip into a region that must already exist, so create pRgn first. The result is 1
    // when there is a clip region, 0 when there is none and -1 on error, so it is not a plain
    // success flag.
    int GetClipRgn(CRgn* pRgn) const { return ::GetClipRgn(m_hDC, *pRgn); }

    // ---- Lines and curves
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    // Draws from the current position up to, but not including, the end point and then makes that
    // point the current position. Chained calls therefore join without drawing a shared pixel
    // twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT pt) { return ::LineTo(m_hDC, pt.x, pt.y); }
    // The first two points bound the full ellipse, and the last two give the directions from its
    // centre where the arc starts and ends; they need not lie on the curve. With bounds
    // 0,0,100,100 in MM_TEXT, start 100,50 and end 50,0 give the upper right quarter when the
    // direction is counterclockwise.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Arc(LPCRECT prc, POINT ptStart, POINT ptEnd)
    {
        return Arc(prc->left, prc->top, prc->right, prc->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    // Unlike Arc, first draws a line from the current position to the start of the arc and leaves
    // the current position at its end.
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL ArcTo(LPCRECT prc, POINT ptStart, POINT ptEnd)
    {
        return ArcTo(prc->left, prc->top, prc->right, prc->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    // Angles are in degrees, counterclockwise from the x axis. The radius must not be negative,
    // because the cast to DWORD would turn -1 into 4294967295.
    BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
    {
        return ::AngleArc(m_hDC, x, y, static_cast<DWORD>(nRadius), fStartAngle, fSweepAngle);
    }
    int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
    int SetArcDirection(int nArcDirection);
    BOOL Polyline(const POINT* pPoints, int nCount) { return ::Polyline(m_hDC, pPoints, nCount); }
    BOOL PolylineTo(const POINT* pPoints, int nCount) { return ::PolylineTo(m_hDC, pPoints, static_cast<DWORD>(nCount)); }
    // pCounts holds nCount entries and pPoints their sum: counts of 3 and 2 need five points and
    // draw two separate lines.
    BOOL PolyPolyline(const POINT* pPoints, const DWORD* pCounts, int nCount)
    {
        return ::PolyPolyline(m_hDC, pPoints, pCounts, static_cast<DWORD>(nCount));
    }
    // Needs one start point plus three points for each curve, so two curves take 7. PolyBezierTo
    // starts from the current position and takes 6 for the same two.
    BOOL PolyBezier(const POINT* pPoints, int nCount) { return ::PolyBezier(m_hDC, pPoints, static_cast<DWORD>(nCount)); }
    BOOL PolyBezierTo(const POINT* pPoints, int nCount)
    {
        return ::PolyBezierTo(m_hDC, pPoints, static_cast<DWORD>(nCount));
    }
    BOOL PolyDraw(const POINT* pPoints, const BYTE* pTypes, int nCount) { return ::PolyDraw(m_hDC, pPoints, pTypes, nCount); }

    // ---- Filled shapes
    void FillRect(LPCRECT prc, CBrush* pBrush) { ::FillRect(m_hDC, prc, pBrush ? HBRUSH(*pBrush) : nullptr); }
    void FrameRect(LPCRECT prc, CBrush* pBrush) { ::FrameRect(m_hDC, prc, pBrush ? HBRUSH(*pBrush) : nullptr); }
    // Inverting the same rectangle twice brings the original pixels back. DrawFocusRect works by
    // XOR as well, so a second identical call erases the focus frame.
    void InvertRect(LPCRECT prc) { ::InvertRect(m_hDC, prc); }
    void DrawFocusRect(LPCRECT prc) { ::DrawFocusRect(m_hDC, prc); }
    void FillSolidRect(LPCRECT prc, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    void Draw3dRect(LPCRECT prc, COLORREF crTopLeft, COLORREF crBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Chord(LPCRECT prc, POINT ptStart, POINT ptEnd)
    {
        return Chord(prc->left, prc->top, prc->right, prc->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT prc) { return Ellipse(prc->left, prc->top, prc->right, prc->bottom); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Pie(LPCRECT prc, POINT ptStart, POINT ptEnd)
    {
        return Pie(prc->left, prc->top, prc->right, prc->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    // Closes the figure from the last point to the first, fills it with the current brush by the
    // polygon fill mode and outlines it with the current pen.
    BOOL Polygon(const POINT* pPoints, int nCount) { return ::Polygon(m_hDC, pPoints, nCount); }
    BOOL PolyPolygon(const POINT* pPoints, const INT* pCounts, int nCount) { return ::PolyPolygon(m_hDC, pPoints, pCounts, nCount); }
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT prc) { return Rectangle(prc->left, prc->top, prc->right, prc->bottom); }
    // x3 and y3 are the full width and height of the corner ellipse, so 20 and 20 give corners
    // with a radius of 10.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
    BOOL RoundRect(LPCRECT prc, POINT pt) { return RoundRect(prc->left, prc->top, prc->right, prc->bottom, pt.x, pt.y); }

    // ---- Pixels and blits
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    // Pixels are read from the source's output handle. A null source is meant for raster
    // operations that use no source, such as BLACKNESS or PATCOPY.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
    }
    // Scales when the two sizes differ, using the stretch mode of this DC. Width or height signs
    // that differ between source and destination mirror the image on that axis.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                            nSrcHeight, dwRop);
    }
    // dwRop carries two raster operations, as MAKEROP4 builds them: the foreground one applies
    // where the monochrome mask has a 1 bit, the background one where it has a 0.
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                 int xMask, int yMask, DWORD dwRop)
    {
        return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, maskBitmap,
                         xMask, yMask, dwRop);
    }
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT crTransparent)
    {
        return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc,
                                ySrc, nSrcWidth, nSrcHeight, crTransparent);
    }
    // When blend asks for per-pixel alpha with AC_SRC_ALPHA, the source colours must already be
    // multiplied by their alpha.
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc,
                            ySrc, nSrcWidth, nSrcHeight, blend);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT pt) const { return ::GetPixel(m_hDC, pt.x, pt.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT pt, COLORREF crColor) { return ::SetPixel(m_hDC, pt.x, pt.y, crColor); }
    // Reports only success, whereas SetPixel returns the colour actually set. Use that one when
    // the device's approximation matters.
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    BOOL SetPixelV(POINT pt, COLORREF crColor) { return ::SetPixelV(m_hDC, pt.x, pt.y, crColor); }
    // Here crColor is the border at which filling stops. In ExtFloodFill, nFillType decides
    // whether it is the border or the colour of the area to be replaced.
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) { return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType); }

    // ---- Text
    virtual BOOL TextOut(int x, int y, LPCWSTR pszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT prc, LPCWSTR pszString, UINT nCount, LPINT pDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT prc, const CString& str, LPINT pDxWidths);
    // prc is not const because DT_CALCRECT makes the call measure the text and write the size back
    // into the rectangle instead of drawing.
    virtual int DrawText(LPCWSTR pszString, int nCount, LPRECT prc, UINT nFormat);
    int DrawText(const CString& str, LPRECT prc, UINT nFormat);
    CSize GetTextExtent(LPCWSTR pszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    // Measures on the output handle, where GetTextExtent asks the attribute handle. The two can
    // differ in a preview, so pick the one whose device the layout is meant for.
    CSize GetOutputTextExtent(LPCWSTR pszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    BOOL GetTextExtentPoint32(LPCWSTR pszString, int nCount, LPSIZE pSize) const
    {
        return ::GetTextExtentPoint32W(m_hAttribDC, pszString, nCount, pSize);
    }
    // pnFit receives how many characters fit within nMaxExtent logical units. pDx, when given,
    // needs room for nCount running widths.
    BOOL GetTextExtentExPoint(LPCWSTR pszString, int nCount, int nMaxExtent, LPINT pnFit, LPINT pDx, LPSIZE pSize) const
    {
        return ::GetTextExtentExPointW(m_hAttribDC, pszString, nCount, nMaxExtent, pnFit, pDx, pSize);
    }
    BOOL GetTextMetrics(LPTEXTMETRICW pMetrics) const { return ::GetTextMetricsW(m_hAttribDC, pMetrics); }
    BOOL GetOutputTextMetrics(LPTEXTMETRICW pMetrics) const { return ::GetTextMetricsW(m_hDC, pMetrics); }
    // Makes the same call as GetCharWidth32. The range includes both ends, so the buffer needs
    // nLastChar - nFirstChar + 1 entries: 26 for A to Z.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT pBuffer) const
    {
        return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, pBuffer);
    }
    BOOL GetCharWidth32(UINT nFirstChar, UINT nLastChar, LPINT pBuffer) const
    {
        return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, pBuffer);
    }
    BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC pABC) const
    {
        return ::GetCharABCWidthsW(m_hAttribDC, nFirstChar, nLastChar, pABC);
    }
    // A null pPairs returns the number of pairs, so callers can size the buffer first. The next
    // two queries follow the same pattern, with their results in bytes.
    DWORD GetKerningPairs(DWORD nPairs, LPKERNINGPAIR pPairs) const { return ::GetKerningPairsW(m_hAttribDC, nPairs, pPairs); }
    DWORD GetFontUnicodeRanges(LPGLYPHSET pGlyphSet) const { return ::GetFontUnicodeRanges(m_hAttribDC, pGlyphSet); }
    UINT GetOutlineTextMetrics(UINT cbData, OUTLINETEXTMETRICW* pMetrics) const
    {
        return ::GetOutlineTextMetricsW(m_hAttribDC, cbData, pMetrics);
    }
    // nCount is the buffer size in characters, not bytes, and includes the terminating null.
    int GetTextFace(int nCount, LPWSTR pszFacename) const { return ::GetTextFaceW(m_hAttribDC, nCount, pszFacename); }
    int GetTextFace(CString& strFace) const;
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags);
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
    int SetTextCharacterExtra(int nCharExtra);

    // ---- Paths
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    // Drawing calls between BeginPath and EndPath are recorded instead of drawn. Only after
    // EndPath can the path be filled, stroked, widened or used as a clip, and filling or stroking
    // it discards it.
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    BOOL WidenPath() { return ::WidenPath(m_hDC); }
    // A count of 0 returns the number of points without writing to the arrays, which lets a caller
    // allocate them before a second call.
    int GetPath(LPPOINT pPoints, LPBYTE pTypes, int nCount) const { return ::GetPath(m_hDC, pPoints, pTypes, nCount); }
    BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }

    // ---- Printing
    int StartDoc(const DOCINFOW* pDocInfo) { return ::StartDoc(m_hDC, pDocInfo); }
    int StartDoc(LPCWSTR pszDocName);
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // The paper and orientation of the device mode from now on (from the next page while one is
    // open). A preview's page asks it of the printer that answers for its attributes.
    BOOL ResetDC(const DEVMODEW* pDevMode) { return ::ResetDC(m_hAttribDC, pDevMode) != nullptr; }

private:
    bool m_bTemporary = false;  // a FromHandle wrapper: never deletes its handle
    // Gives the map access to the flag above, which has no public setter.
    friend class CDCTempMap;
};

// Saves the DC state on construction and restores it on destruction, so early returns keep
// selected objects and modes balanced.
class CDCSaver {
public:
    explicit CDCSaver(CDC& dc) : m_dc(dc), m_nSaved(dc.SaveDC()) {}
    ~CDCSaver()
    {
        // SaveDC returns 0 on failure, and then there is nothing to restore. Restoring by the
        // saved level also drops later saves: if this one got 2 and the code inside saved level 3
        // without restoring it, both are popped.
        if (m_nSaved != 0)
            m_dc.RestoreDC(m_nSaved);
    }
    CDCSaver(const CDCSaver&) = delete;
    CDCSaver& operator=(const CDCSaver&) = delete;

private:
    CDC& m_dc;
    int m_nSaved;
};
