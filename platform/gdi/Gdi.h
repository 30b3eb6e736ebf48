/*
 * Declares the drawing calls as free functions on opaque handles. A caller creates or borrows a
 * device context, selects objects into it, sets its modes and coordinate mapping, and then draws;
 * later calls read that state from the context instead of taking it as arguments. Paths and print
 * jobs are brackets of calls whose order matters. Objects made by the Create calls belong to the
 * caller, who must put the earlier selection back before deleting them.
 */
#pragma once
// The handle-level drawing interface: objects, device contexts, drawing, blits, regions, paths
// and text. CDC and the CGdiObject family are thin layers over these calls.

#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiTypes.h"

// Forward declarations are enough here, as both classes are used only through pointers and
// references.
class CImageData;
class CPixelBuffer;

// ---- Objects -----------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int nIndex);
// Releases pens, brushes, fonts, bitmaps, regions and palettes. Device contexts go to DeleteDC
// instead.
BOOL DeleteObject(HGDIOBJ hObject);
// The result is a byte count. A null pObject asks for the size needed, which matters for pens with
// a style array.
int GetObject(HGDIOBJ hObject, int nCount, LPVOID pObject);
int GetObjectW(HGDIOBJ hObject, int nCount, LPVOID pObject);
DWORD GetObjectType(HGDIOBJ hObject);
HGDIOBJ GetCurrentObject(HDC hDC, UINT nObjectType);
BOOL UnrealizeObject(HGDIOBJ hObject);

HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor);
HPEN CreatePenIndirect(const LOGPEN* pLogPen);
// The style array holds alternating dash and gap lengths and is read for user-defined styles;
// otherwise pass a count of 0 and null.
HPEN ExtCreatePen(DWORD dwPenStyle, DWORD dwWidth, const LOGBRUSH* pLogBrush, DWORD dwStyleCount,
                  const DWORD* pStyle);

HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor);
HBRUSH CreatePatternBrush(HBITMAP hBitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* pLogBrush);
// Packed means that the header, colour table and pixels lie in one block with nothing between
// them.
HBRUSH CreateDIBPatternBrushPt(const void* pPackedDib, UINT nUsage);

// Rows of pBits are padded to 2 bytes, while DIB rows are padded to 4: ten 24-bit pixels take 30
// bytes here but 32 in a DIB.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* pBits);
HBITMAP CreateBitmapIndirect(const BITMAP* pBitmap);
// A new memory DC holds a one-pixel monochrome bitmap, so passing that DC gives a monochrome
// result. Pass the DC to be matched instead.
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight);
// The address returned through ppBits belongs to the bitmap and ends with it. A negative height in
// the header puts the top row first; a positive one puts the bottom row first.
HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* pbmi, UINT nUsage, void** ppBits, HANDLE hSection,
                         DWORD dwOffset);
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* pbmih, DWORD dwInit, const void* pBits,
                       const BITMAPINFO* pbmi, UINT nUsage);
// With null pBits the call fills in the header, so callers can size the buffer first. The bitmap
// must not be selected into a DC meanwhile.
int GetDIBits(HDC hDC, HBITMAP hBitmap, UINT nStartScan, UINT nScanLines, LPVOID pBits, BITMAPINFO* pbmi,
              UINT nUsage);
int SetDIBits(HDC hDC, HBITMAP hBitmap, UINT nStartScan, UINT nScanLines, const void* pBits,
              const BITMAPINFO* pbmi, UINT nUsage);
LONG GetBitmapBits(HBITMAP hBitmap, LONG nCount, LPVOID pBits);
LONG SetBitmapBits(HBITMAP hBitmap, DWORD nCount, const void* pBits);
// Works on the DIB section selected into the DC, so select the bitmap first.
UINT GetDIBColorTable(HDC hDC, UINT nStart, UINT nEntries, RGBQUAD* pColors);
UINT SetDIBColorTable(HDC hDC, UINT nStart, UINT nEntries, const RGBQUAD* pColors);
// Call before touching a DIB section's pixels directly, so that pending drawing is finished.
BOOL GdiFlush();

HPALETTE CreatePalette(const LOGPALETTE* pLogPalette);
HPALETTE CreateHalftonePalette(HDC hDC);
UINT GetPaletteEntries(HPALETTE hPalette, UINT nStart, UINT nEntries, PALETTEENTRY* pEntries);
UINT SetPaletteEntries(HPALETTE hPalette, UINT nStart, UINT nEntries, const PALETTEENTRY* pEntries);
UINT GetNearestPaletteIndex(HPALETTE hPalette, COLORREF crColor);
BOOL ResizePalette(HPALETTE hPalette, UINT nEntries);
BOOL AnimatePalette(HPALETTE hPalette, UINT nStart, UINT nEntries, const PALETTEENTRY* pEntries);
// Palettes are selected here, not through SelectObject, and take effect once RealizePalette is
// called.
HPALETTE SelectPalette(HDC hDC, HPALETTE hPalette, BOOL bForceBackground);
UINT RealizePalette(HDC hDC);
COLORREF GetNearestColor(HDC hDC, COLORREF crColor);

// ---- Device contexts -----------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC hDC);
// "DISPLAY" gives a screen DC; any other driver or device name gives a printer DC whose pages go
// to the PDF file named by StartDoc's lpszOutput (or the printer's configured output file).
HDC CreateDC(LPCWSTR pszDriver, LPCWSTR pszDevice, LPCWSTR pszOutput, const void* pInitData);
// Takes the arguments of CreateDC but gives a context for queries only; GetDCBuffer has no pixels
// to return for it.
HDC CreateIC(LPCWSTR pszDriver, LPCWSTR pszDevice, LPCWSTR pszOutput, const void* pInitData);
BOOL DeleteDC(HDC hDC);
// A DC over pixels that the caller owns (a window's back buffer, a host surface).
HDC CreateDCForBuffer(CPixelBuffer* pBuffer, int nTechnology);
// The pixels a DC draws into, or null for an information context.
CPixelBuffer* GetDCBuffer(HDC hDC);
BOOL IsMemoryDC(HDC hDC);
BOOL IsPrinterDC(HDC hDC);

// Returns the object replaced. Keep it and select it back before deleting the new one. For a
// region the result is a complexity code, not a handle.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
// A null region removes clipping. Otherwise the DC works from a copy, so the caller still owns
// hRgn.
int SelectClipRgn(HDC hDC, HRGN hRgn);
int ExtSelectClipRgn(HDC hDC, HRGN hRgn, int nMode);
// Returns the new save level, with 0 meaning failure.
int SaveDC(HDC hDC);
// A positive number names a level and a negative one counts back, so -1 is the latest save. After
// three saves, restoring 2 also drops level 3.
BOOL RestoreDC(HDC hDC, int nSavedDC);
int GetDeviceCaps(HDC hDC, int nIndex);

// The screen that screen DCs and GetDeviceCaps describe; tests set it.
void SetScreenMetrics(int nWidth, int nHeight, int nLogPixels);
void GetScreenMetrics(int* pnWidth, int* pnHeight, int* pnLogPixels);

// The setters of colours and modes hand back the previous value, so a caller can restore it after
// drawing.
COLORREF SetBkColor(HDC hDC, COLORREF crColor);
COLORREF GetBkColor(HDC hDC);
int SetBkMode(HDC hDC, int nMode);
int GetBkMode(HDC hDC);
COLORREF SetTextColor(HDC hDC, COLORREF crColor);
COLORREF GetTextColor(HDC hDC);
int SetROP2(HDC hDC, int nMode);
int GetROP2(HDC hDC);
int SetPolyFillMode(HDC hDC, int nMode);
int GetPolyFillMode(HDC hDC);
// After choosing HALFTONE, set the brush origin again, or brush patterns may be misaligned.
int SetStretchBltMode(HDC hDC, int nMode);
int GetStretchBltMode(HDC hDC);
int SetArcDirection(HDC hDC, int nDirection);
int GetArcDirection(HDC hDC);
// Affects drawing only while the stock DC brush is selected; SetDCPenColor pairs with the stock DC
// pen in the same way.
COLORREF SetDCBrushColor(HDC hDC, COLORREF crColor);
COLORREF SetDCPenColor(HDC hDC, COLORREF crColor);
BOOL SetBrushOrgEx(HDC hDC, int x, int y, LPPOINT pptOld);
BOOL GetBrushOrgEx(HDC hDC, LPPOINT ppt);
int SetGraphicsMode(HDC hDC, int nMode);
int GetGraphicsMode(HDC hDC);
BOOL SetMiterLimit(HDC hDC, FLOAT fLimit, FLOAT* pfOld);
BOOL GetMiterLimit(HDC hDC, FLOAT* pfLimit);

int SetMapMode(HDC hDC, int nMode);
int GetMapMode(HDC hDC);
BOOL SetViewportOrgEx(HDC hDC, int x, int y, LPPOINT pptOld);
BOOL GetViewportOrgEx(HDC hDC, LPPOINT ppt);
BOOL OffsetViewportOrgEx(HDC hDC, int dx, int dy, LPPOINT pptOld);
// Extents can be changed only in the isotropic and anisotropic mapping modes, so set the map mode
// first.
BOOL SetViewportExtEx(HDC hDC, int cx, int cy, LPSIZE pszOld);
BOOL GetViewportExtEx(HDC hDC, LPSIZE psz);
// Multiplies before dividing: an extent of 100 scaled by 3 over 2 becomes 150. Denominators must
// not be zero.
BOOL ScaleViewportExtEx(HDC hDC, int xNum, int xDenom, int yNum, int yDenom, LPSIZE pszOld);
BOOL SetWindowOrgEx(HDC hDC, int x, int y, LPPOINT pptOld);
BOOL GetWindowOrgEx(HDC hDC, LPPOINT ppt);
BOOL OffsetWindowOrgEx(HDC hDC, int dx, int dy, LPPOINT pptOld);
BOOL SetWindowExtEx(HDC hDC, int cx, int cy, LPSIZE pszOld);
BOOL GetWindowExtEx(HDC hDC, LPSIZE psz);
BOOL ScaleWindowExtEx(HDC hDC, int xNum, int xDenom, int yNum, int yDenom, LPSIZE pszOld);
// Converts in place: subtract the window origin, scale by viewport extent over window extent, add
// the viewport origin. With origins 10 and 5 and extents 100 and 300, 50 becomes (50 - 10) * 3 + 5
// = 125.
BOOL LPtoDP(HDC hDC, LPPOINT pPoints, int nCount);
// The inverse mapping. Rounding means that a round trip need not return the exact starting point.
BOOL DPtoLP(HDC hDC, LPPOINT pPoints, int nCount);

// ---- Lines and shapes ----------------------------------------------------------------------------
BOOL MoveToEx(HDC hDC, int x, int y, LPPOINT pptOld);
BOOL GetCurrentPositionEx(HDC hDC, LPPOINT ppt);
BOOL LineTo(HDC hDC, int x, int y);
// Neither uses nor moves the current position, unlike PolylineTo, which starts there and leaves it
// at the last point.
BOOL Polyline(HDC hDC, const POINT* pPoints, int nCount);
BOOL PolylineTo(HDC hDC, const POINT* pPoints, DWORD nCount);
// pPoints holds the lines end to end and pCounts says how many points belong to each: counts of 2
// and 3 need five points.
BOOL PolyPolyline(HDC hDC, const POINT* pPoints, const DWORD* pCounts, DWORD nPolylines);
BOOL Polygon(HDC hDC, const POINT* pPoints, int nCount);
BOOL PolyPolygon(HDC hDC, const POINT* pPoints, const INT* pCounts, int nPolygons);
// Needs a start point and three more per curve, so two curves take 7 points. PolyBezierTo starts
// at the current position and takes 6.
BOOL PolyBezier(HDC hDC, const POINT* pPoints, DWORD nCount);
BOOL PolyBezierTo(HDC hDC, const POINT* pPoints, DWORD nCount);
BOOL PolyDraw(HDC hDC, const POINT* pPoints, const BYTE* pTypes, int nCount);
// In the default graphics mode the right and bottom edges are excluded, so 0 to 10 covers pixels 0
// to 9.
BOOL Rectangle(HDC hDC, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int nWidth, int nHeight);
BOOL Ellipse(HDC hDC, int left, int top, int right, int bottom);
// The rectangle bounds the full ellipse. The start and end points only give directions from its
// centre and need not lie on the curve.
BOOL Arc(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL ArcTo(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Chord(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// Angles are in degrees, counterclockwise from the x axis. A line is also drawn from the current
// position to the start of the arc.
BOOL AngleArc(HDC hDC, int x, int y, DWORD dwRadius, FLOAT fStartAngle, FLOAT fSweepAngle);
// Leaves out the right and bottom edges and uses the brush passed in, not the selected one.
int FillRect(HDC hDC, const RECT* prc, HBRUSH hBrush);
int FrameRect(HDC hDC, const RECT* prc, HBRUSH hBrush);
BOOL InvertRect(HDC hDC, const RECT* prc);
// Drawn by exclusive or, so a second call with the same rectangle erases it. InvertRect undoes
// itself likewise.
BOOL DrawFocusRect(HDC hDC, const RECT* prc);
COLORREF SetPixel(HDC hDC, int x, int y, COLORREF crColor);
BOOL SetPixelV(HDC hDC, int x, int y, COLORREF crColor);
COLORREF GetPixel(HDC hDC, int x, int y);
// nFillType decides whether crColor is the border to stop at or the surface to replace.
BOOL ExtFloodFill(HDC hDC, int x, int y, COLORREF crColor, UINT nFillType);
BOOL FloodFill(HDC hDC, int x, int y, COLORREF crColor);

// ---- Blits -------------------------------------------------------------------------------------
BOOL BitBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, DWORD dwRop);
// Sizes with opposite signs for source and destination mirror the picture on that axis.
BOOL StretchBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                DWORD dwRop);
// There is no source DC, so only raster operations that do without a source make sense.
BOOL PatBlt(HDC hDC, int x, int y, int cx, int cy, DWORD dwRop);
BOOL MaskBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, HBITMAP hMask, int xMask,
             int yMask, DWORD dwRop);
BOOL TransparentBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                    UINT crTransparent);
// With per-pixel alpha the source colours must already be multiplied by alpha: full red at alpha
// 128 is stored as 128, not 255.
BOOL AlphaBlend(HDC hDest, int x, int y, int cx, int cy, HDC hSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                BLENDFUNCTION blend);
int SetDIBitsToDevice(HDC hDC, int x, int y, DWORD cx, DWORD cy, int xSrc, int ySrc, UINT nStartScan,
                      UINT nScanLines, const void* pBits, const BITMAPINFO* pbmi, UINT nUsage);
int StretchDIBits(HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
                  const void* pBits, const BITMAPINFO* pbmi, UINT nUsage, DWORD dwRop);

// ---- Regions and clipping --------------------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* prc);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int nWidth, int nHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* prc);
HRGN CreatePolygonRgn(const POINT* pPoints, int nCount, int nFillMode);
HRGN CreatePolyPolygonRgn(const POINT* pPoints, const INT* pCounts, int nPolygons, int nFillMode);
HRGN ExtCreateRegion(const void* pXform, DWORD nCount, const RGNDATA* pData);
// hDest must be an existing region, whose contents are replaced. It may be one of the sources.
int CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int nMode);
BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2);
BOOL PtInRegion(HRGN hRgn, int x, int y);
BOOL RectInRegion(HRGN hRgn, const RECT* prc);
int OffsetRgn(HRGN hRgn, int dx, int dy);
int GetRgnBox(HRGN hRgn, LPRECT prc);
BOOL SetRectRgn(HRGN hRgn, int left, int top, int right, int bottom);
// Null pData asks for the byte count, as the number of rectangles varies.
DWORD GetRegionData(HRGN hRgn, DWORD nCount, LPRGNDATA pData);
BOOL FillRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush);
BOOL FrameRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush, int nWidth, int nHeight);
BOOL InvertRgn(HDC hDC, HRGN hRgn);
BOOL PaintRgn(HDC hDC, HRGN hRgn);

// Takes logical coordinates, whereas regions given to SelectClipRgn are in device units. It can
// only shrink the clip area.
int IntersectClipRect(HDC hDC, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hDC, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hDC, int dx, int dy);
int GetClipBox(HDC hDC, LPRECT prc);
// 1 and a copy in hRgn when the DC has a clip region, 0 when it has none, -1 on error.
int GetClipRgn(HDC hDC, HRGN hRgn);
BOOL PtVisible(HDC hDC, int x, int y);
BOOL RectVisible(HDC hDC, const RECT* prc);

// ---- Paths -------------------------------------------------------------------------------------
BOOL BeginPath(HDC hDC);
// Drawing between BeginPath and this call is collected as geometry. The path must be closed off
// here before it can be stroked, filled or converted.
BOOL EndPath(HDC hDC);
BOOL AbortPath(HDC hDC);
BOOL CloseFigure(HDC hDC);
// Uses the path up, as FillPath does. Use StrokeAndFillPath for both, since a second call would
// find no path.
BOOL StrokePath(HDC hDC);
BOOL FillPath(HDC hDC);
BOOL StrokeAndFillPath(HDC hDC);
BOOL FlattenPath(HDC hDC);
BOOL WidenPath(HDC hDC);
// An nSize of 0 returns the number of points, so both arrays can be allocated before the real
// call.
int GetPath(HDC hDC, LPPOINT pPoints, LPBYTE pTypes, int nSize);
HRGN PathToRegion(HDC hDC);
BOOL SelectClipPath(HDC hDC, int nMode);

// ---- Text ----------------------------------------------------------------------------------------
HFONT CreateFontIndirectW(const LOGFONTW* pLogFont);
HFONT CreateFontIndirect(const LOGFONTW* pLogFont);
HFONT CreateFontW(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                  DWORD nQuality, DWORD nPitchAndFamily, LPCWSTR pszFaceName);
HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                 DWORD nQuality, DWORD nPitchAndFamily, LPCWSTR pszFaceName);

BOOL TextOutW(HDC hDC, int x, int y, LPCWSTR pszString, int nCount);
BOOL TextOut(HDC hDC, int x, int y, LPCWSTR pszString, int nCount);
// 8-bit text: symbol fonts map each byte to U+F000 + byte, others go through the ANSI code page.
BOOL TextOutA(HDC hDC, int x, int y, LPCSTR pszString, int nCount);
// pDx gives the distance from one character origin to the next and replaces the font's own
// advances. Null keeps those.
BOOL ExtTextOutW(HDC hDC, int x, int y, UINT nOptions, const RECT* prc, LPCWSTR pszString, UINT nCount,
                 const INT* pDx);
BOOL ExtTextOut(HDC hDC, int x, int y, UINT nOptions, const RECT* prc, LPCWSTR pszString, UINT nCount,
                const INT* pDx);
// A count of -1 means that the string is null-terminated. With DT_CALCRECT the rectangle is
// changed to the size needed and nothing is drawn.
int DrawTextW(HDC hDC, LPCWSTR pszString, int nCount, LPRECT prc, UINT nFormat);
int DrawText(HDC hDC, LPCWSTR pszString, int nCount, LPRECT prc, UINT nFormat);
BOOL GetTextExtentPoint32W(HDC hDC, LPCWSTR pszString, int nCount, LPSIZE pSize);
BOOL GetTextExtentPoint32(HDC hDC, LPCWSTR pszString, int nCount, LPSIZE pSize);
// pnFit receives how many characters fit in nMaxExtent, and pDx the running widths, so pDx needs
// room for nCount entries.
BOOL GetTextExtentExPointW(HDC hDC, LPCWSTR pszString, int nCount, int nMaxExtent, LPINT pnFit, LPINT pDx,
                           LPSIZE pSize);
BOOL GetTextMetricsW(HDC hDC, TEXTMETRICW* pMetrics);
BOOL GetTextMetrics(HDC hDC, TEXTMETRICW* pMetrics);
// The range includes both ends, so the buffer needs nLast - nFirst + 1 entries: 32 to 126 takes
// 95.
BOOL GetCharWidth32W(HDC hDC, UINT nFirst, UINT nLast, LPINT pBuffer);
BOOL GetCharWidth32(HDC hDC, UINT nFirst, UINT nLast, LPINT pBuffer);
BOOL GetCharABCWidthsW(HDC hDC, UINT nFirst, UINT nLast, ABC* pABC);
BOOL GetCharABCWidths(HDC hDC, UINT nFirst, UINT nLast, ABC* pABC);
// A null array returns the number of pairs, so call twice.
DWORD GetKerningPairsW(HDC hDC, DWORD nPairs, KERNINGPAIR* pPairs);
DWORD GetKerningPairs(HDC hDC, DWORD nPairs, KERNINGPAIR* pPairs);
// Null returns the bytes needed, which depend on the number of ranges.
DWORD GetFontUnicodeRanges(HDC hDC, GLYPHSET* pGlyphSet);
UINT GetOutlineTextMetricsW(HDC hDC, UINT nSize, OUTLINETEXTMETRICW* pMetrics);
int GetTextFaceW(HDC hDC, int nCount, LPWSTR pszFaceName);
int GetTextFace(HDC hDC, int nCount, LPWSTR pszFaceName);
UINT SetTextAlign(HDC hDC, UINT nFlags);
UINT GetTextAlign(HDC hDC);
int SetTextCharacterExtra(HDC hDC, int nExtra);
int GetTextCharacterExtra(HDC hDC);

// ---- Printing ----------------------------------------------------------------------------------
int StartDoc(HDC hDC, const DOCINFOW* pDocInfo);
int StartDocW(HDC hDC, const DOCINFOW* pDocInfo);
int EndDoc(HDC hDC);
int AbortDoc(HDC hDC);
// Pages go between StartDoc and EndDoc, with EndPage closing one before the next is started.
int StartPage(HDC hDC);
int EndPage(HDC hDC);
// The sheet of the PDF printer's DCs made from now on without a device mode, in device pixels
// at nDpi, with the unprintable margins; defaults to A4 at 300 dpi with 1/6 inch margins. The
// resolution and margins are also those of every sheet a device mode's paper gives.
void SetPrinterMetrics(int nPaperWidth, int nPaperHeight, int nOffsetX, int nOffsetY, int nDpi);

// ---- Output to files -----------------------------------------------------------------------------
// Writes the DC's pixels (or a bitmap's) to a PNG file named in UTF-8; false when it cannot.
[[nodiscard]] BOOL SaveDCToPng(HDC hDC, const char* pszUtf8Path);
[[nodiscard]] BOOL SaveBitmapToPng(HBITMAP hBitmap, const char* pszUtf8Path);
// The buffer's pixels, top row first, as an opaque picture of its size; a picture of that
// size given again is overwritten without being cleared first. False when the size is refused.
[[nodiscard]] bool CopyPixelsToImage(const CPixelBuffer& buffer, CImageData& image);
