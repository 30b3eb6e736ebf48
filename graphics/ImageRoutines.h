#pragma once
// Reading, drawing and writing image files: the natural size of a picture in page units,
// drawing into a rectangle (turned, or with a constant opacity), JPEG copies, and packed DIBs
// written as .bmp files.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

struct DibSection;
struct GUID;

class CDC;

// The picture's size in page units (1/1024 inch) at its resolution: a metafile's own, the
// screen's for every other picture. A picture of no size counts as 2 inches each way. 0 when
// the file cannot be read.
BOOL GetImageNaturalSize(LPCWSTR pszPath, int* pnWidth, int* pnHeight);

// The picture stretched into rc, turned by dAngle (1/100 degree) about rc's centre. 0 when the
// picture cannot be read or drawn.
BOOL DrawImageFileInRect(CDC* pDC, LPCWSTR pszPath, const RECT& rc, double dAngle);
// The same at a constant opacity of byAlpha / 255.
BOOL DrawImageFileWithAlpha(CDC* pDC, LPCWSTR pszPath, const RECT& rc, double dAngle, BYTE byAlpha);

// 1 and the encoder's id when an encoder has exactly that MIME type.
BOOL GetEncoderClsid(LPCWSTR pszMimeType, GUID* pClsid);
// Quality 100. 0 when no JPEG encoder exists or the picture cannot be read or written.
BOOL SaveImageFileAsJpeg(LPCWSTR pszSource, LPCWSTR pszTarget);
// For a ".bmp" or ".tif" source (any case): 1 and the path of a new temporary JPEG copy in
// pszOut (MAX_PATH units). 0 for other files, and when the picture cannot be converted.
BOOL ConvertBitmapFileToJpeg(LPCWSTR pszSource, LPWSTR pszOut);

// A packed DIB (header, cleared colour table, pixels) for the size and a depth rounded up to
// 1, 4, 8 or 24; the previous buffer *ppBuffer is freed first. Null when the size is refused
// or memory is short. The header's fields are filled in and copied to the front.
BYTE* AllocDibBuffer(int nWidth, int nHeight, int nBitCount, BYTE** ppBuffer, BITMAPINFOHEADER* pHeader);
void FreeDibBuffer(BYTE* pBuffer);
// A .bmp file of the header, colour table and pixels; 0 when the file cannot be written.
BOOL WriteBitmapFile(const BITMAPINFOHEADER* pHeader, const BYTE* pPackedDib, LPCWSTR pszPath);
// 0 when the bitmap's bits cannot be read or the file cannot be written.
BOOL SaveBitmapAsBmpFile(HBITMAP hBitmap, LPCWSTR pszPath);
BOOL SaveGlobalDibAsBmpFile(HGLOBAL hDib, LPCWSTR pszPath);

// A new record of the bitmap library (freed with its DsDeleteDIBS) holding a copy of the
// window's client area in the window's pixel format; null for a window that is gone, has no
// area, or when the copy cannot be made.
DibSection* SnapshotWindowClientArea(HWND hWnd);
