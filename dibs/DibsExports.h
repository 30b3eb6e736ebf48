/*
 * Declares the C interface through which callers obtain, change and release pictures. A create,
 * clone or attach call hands out a record, the blits and blends write into the pixels of their
 * destination record, and DsDeleteDIBS ends it as its flags say. Resizing, rotation and skew take
 * a const source and return a new record, which the caller has to delete as well. The blits on
 * bitmap handles wrap their bitmaps in temporary records where the formats allow it and otherwise
 * use GDI, so their callers need no records.
 */
#pragma once
// The exports of Dibs.dll: plain C functions over DibSection records and bitmap handles.
// Coordinates are top-down (y = 0 is the top line) unless a function says otherwise; pixel
// rows are stored bottom-up. Results are 1 / 0, or a new record / null; nothing is shown.

#include "dibs/DibSection.h"

// Keeps the functions visible to other modules even when the library is built with hidden symbols
// by default. Together with extern "C" it lets them be found by their plain names.
#define DIBS_API __attribute__((visibility("default")))

extern "C" {

// ---- Records, format blocks and sizes -----------------------------------------------------------
DIBS_API void DsCoordDdb2Dib(int* px, int* py, int nWidth, int nHeight);
// The rectangle is passed by pointer, so the caller's own four values can change.
DIBS_API int DsValidDdbRECT2DibRECT(int* px, int* py, int* pnWidth, int* pnHeight, int nBitmapWidth,
                                    int nBitmapHeight);
DIBS_API DibSection* DsCreate(int nWidth, int nHeight, WORD nBitCount);
// This form and the next two take no bit count; a device context, a bitmap or a format block is
// given as the model instead.
DIBS_API DibSection* DsCreateRefDC(int nWidth, int nHeight, HDC hRefDC);
DIBS_API DibSection* DsCreateRefDDB(int nWidth, int nHeight, HBITMAP hBitmap, HDC hRefDC);
DIBS_API DibSection* DsCreateRefDIB(int nWidth, int nHeight, const BITMAPINFO* pModel, HDC hRefDC);
// The record has a bitmap of its own, so drawing into it leaves hBitmap as it was. BmMaskBlt
// relies on this and copies the result back.
DIBS_API DibSection* DsCloneFromBitmap(HBITMAP hBitmap, HDC hRefDC);
DIBS_API DibSection* DsLoadFromBMPFile(LPCWSTR pszPath, HPALETTE* phPalette);
DIBS_API DibSection* DsCreateFromRectOnDC(HDC hDC, int x, int y, int nWidth, int nHeight);
DIBS_API DibSection* DsCreateFromRectOnBitmap(HBITMAP hBitmap, int x, int y, int nWidth, int nHeight, HDC hRefDC);
// The record refers to the given bitmap itself, not to a copy. A caller that only borrows the
// bitmap must clear kDibsFlagOwnsBitmap before DsDeleteDIBS, or the bitmap is deleted with the
// record.
DIBS_API DibSection* DsAttachToDIBSection(HBITMAP hBitmap, HDC hDC);
DIBS_API DibSection* DsDetachFromDIBSection(DibSection* pDib);
// The bitmap and the format block go only if their ownership flags are set, and a record with
// negative flags is left alone.
DIBS_API void DsDeleteDIBS(DibSection* pDib);
// The caller owns the returned block and has to free it.
DIBS_API BITMAPINFO* DsCreateBITMAPINFO(HBITMAP hBitmap, HDC hDC);
DIBS_API void DsDeleteBITMAPINFO(BITMAPINFO* pInfo);
DIBS_API DWORD DsColorTableSize(const BITMAPINFOHEADER* pHeader);
DIBS_API DWORD DsImageBitsSize(const BITMAPINFOHEADER* pHeader);
DIBS_API DWORD DsTotalBytesSize(const BITMAPINFOHEADER* pHeader);
// Returns the pixel pointer of a DIB section and null for a device bitmap, so it is both a test
// and a way to the pixels.
DIBS_API void* BmIsDIBSection(HBITMAP hBitmap);
// pnSize must point to two ints, which receive the width and then the height.
DIBS_API BOOL BmBitmapSize(HBITMAP hBitmap, int* pnSize);
DIBS_API BOOL DsIsSameColorFormat(const BITMAPINFOHEADER* pA, const BITMAPINFOHEADER* pB);
DIBS_API HPALETTE DsCreateSpectrumPalette();
// The caller owns the palette: it selects it out of any DC and then calls DeleteObject.
DIBS_API HPALETTE DsCreatePalette(HBITMAP hBitmap);
DIBS_API void* DsGetPointerToImageBits(HBITMAP hBitmap);
// Takes a plain number, not a bitmap handle, in spite of its prefix.
DIBS_API int BmCountBits(DWORD dwValue);

// ---- Files and blank lines -------------------------------------------------------------------
DIBS_API BOOL DsStoreInBMPFile(LPCWSTR pszPath, const DibSection* pDib);
DIBS_API BOOL BmStoreInBMPFile(LPCWSTR pszPath, HBITMAP hBitmap, HDC hRefDC);
DIBS_API int DsCountBlankLines(const DibSection* pDib, COLORREF crBackground, int* pnTop, int* pnBottom);
DIBS_API DibSection* BmDeleteTopBottomBlankLines(HBITMAP hBitmap, COLORREF crBackground, int nKeep, HDC hRefDC);
// Returns a bare bitmap handle instead of a record, so DsDeleteDIBS cannot release it.
DIBS_API HBITMAP BmDeleteTopBottomBlankLinesBMP(HBITMAP hBitmap, COLORREF crBackground, int nKeep, HDC hRefDC);

// ---- Masks ---------------------------------------------------------------------------------------
DIBS_API DibSection* DsCreateMonoClrMaskBmpUseBgClr(const DibSection* pPicture, COLORREF crBackground);
DIBS_API DibSection* DsCreateMonoClrMaskBmpUseBgBmp(const DibSection* pPicture, const DibSection* pBackground);
DIBS_API DibSection* DsCreateMonoClrMaskBmpUseBgWBBmp(const DibSection* pA, const DibSection* pB,
                                                     const DibSection* pC, const DibSection* pD);
DIBS_API DibSection* DsCreateMonoClrMaskBmpUseBgWB(const DibSection* pOnWhite, const DibSection* pOnBlack);

// ---- Resizing, rotation and skew -----------------------------------------------------------------
DIBS_API DibSection* DsResizeBitmap(const DibSection* pSource, double dFactorX, double dFactorY);
DIBS_API DibSection* DsResizeBitmapToNewSize(const DibSection* pSource, int nNewWidth, int nNewHeight);
DIBS_API DibSection* DsRotateBitmap(const DibSection* pSource, double dAngle);
DIBS_API DibSection* DsSkewBitmap(const DibSection* pSource, double dAngleX, double dAngleY);

// ---- Blits -------------------------------------------------------------------------------------
DIBS_API BOOL BmDrawBitmapOnDC(HDC hDC, HBITMAP hBitmap, int x, int y, int nWidth, int nHeight);
// BmBitBlt comes here only with positive sizes, two bitmaps of the same colour format and an
// operation that needs no brush.
DIBS_API BOOL DsBitBlt(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource,
                       int xSrc, int ySrc, DWORD dwRop);
DIBS_API BOOL DsMaskBlt(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource,
                        int xSrc, int ySrc, const DibSection* pMask, int xMask, int yMask, DWORD dwRop4);
DIBS_API BOOL DsMaskDstToColor(DibSection* pDest, const DibSection* pMask, COLORREF crColor);
DIBS_API BOOL DsInvertMask(DibSection* pMask, int x, int y, int nWidth, int nHeight);
// Bitmaps of different colour formats are accepted too; the platform then converts between them.
DIBS_API BOOL BmBitBlt(HBITMAP hDest, int x, int y, int nWidth, int nHeight, HBITMAP hSource, int xSrc, int ySrc,
                       DWORD dwRop, HDC hRefDC);
DIBS_API BOOL BmMaskBlt(HBITMAP hDest, int x, int y, int nWidth, int nHeight, HBITMAP hSource, int xSrc, int ySrc,
                        HBITMAP hMask, int xMask, int yMask, DWORD dwRop4, HDC hRefDC);
// Fails unless the bitmap and the mask have the same width and height.
DIBS_API BOOL BmMaskDstToColor(HBITMAP hDest, HBITMAP hMask, COLORREF crColor, HDC hRefDC);

// ---- Blends --------------------------------------------------------------------------------------
DIBS_API DibSection* DsCreateAlphaUseBlackOnWhite(const DibSection* pPicture);
// There is one source origin and none for the weights, while the form that dims to a colour takes
// xMap and yMap for its map.
DIBS_API BOOL DsSpecialAlphaBlend(DibSection* pDest, int x, int y, int nWidth, int nHeight,
                                  const DibSection* pSource, int xSrc, int ySrc, const DibSection* pWeights,
                                  int nLevel);
DIBS_API BOOL DsSpecialAlphaBlendDimToColor(DibSection* pDest, int x, int y, int nWidth, int nHeight,
                                            const DibSection* pWeights, int xMap, int yMap, COLORREF crColor,
                                            int nLevel);
DIBS_API BOOL DsSpecialBlend(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource,
                             int xSrc, int ySrc, int nLevel);
// Needs neither a source nor a map: one colour and one level serve the whole rectangle.
DIBS_API BOOL DsSpecialBlendDimToColor(DibSection* pDest, int x, int y, int nWidth, int nHeight, COLORREF crColor,
                                       int nLevel);

}  // extern "C"
