#pragma once
// What the parts of Dibs share inside the library: the allocators of records and format
// blocks, the view of a record's pixel array that every pixel loop works on, and guards for
// the device contexts of the platform paths.

#include <cstddef>
#include <cstdint>

#include "dibs/DibSection.h"

namespace dibs {

// ---- Allocation -------------------------------------------------------------------------------
// A zero-filled record with flags kDibsFlagsNew, or null.
DibSection* AllocRecord();
void FreeRecord(DibSection* pDib);
// A zero-filled 1076-byte format block with biSize 40, or null.
BITMAPINFO* AllocInfo();
void FreeInfo(BITMAPINFO* pInfo);

// ---- Formats ------------------------------------------------------------------------------------
// Bytes of one stored row, or -1 when the arguments are refused or overflow an int.
std::int64_t RowStride(int nBitCount, int nWidth);
// Plain RGB or bit fields: the formats the pixel loops accept.
bool IsPixelFormat(const BITMAPINFOHEADER& h);
// 1, 4, 8, 16, 24 or 32.
bool IsKnownDepth(int nBitCount);
// The red, green and blue masks in effect: the stored ones for bit fields, the implicit ones
// of plain 16 and 32 bits otherwise.
void EffectiveMasks(const BITMAPINFOHEADER& h, DWORD masks[3]);
// 2^(planes x bits) for depths up to 8, else 0.
DWORD DefaultColorCount(const BITMAPINFOHEADER& h);

// A record's pixels as the loops see them. Only records with a sane header and a pixel array
// make a view: width and height positive, the stride by the 32-bit rule.
struct Surface {
    BYTE* pBits = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nBitCount = 0;
    std::ptrdiff_t nStride = 0;
    const BITMAPINFO* pInfo = nullptr;

    BYTE* Row(int nStoredRow) const { return pBits + nStoredRow * nStride; }
    const BITMAPINFOHEADER& Header() const { return pInfo->bmiHeader; }
};
// False for a null record, a missing pixel array or format block, or a header whose size does
// not fit the record.
bool SurfaceOf(const DibSection* pDib, Surface& s);
// As SurfaceOf, and the format is plain or bit fields of a known depth.
bool PixelSurfaceOf(const DibSection* pDib, Surface& s);

// ---- Colours --------------------------------------------------------------------------------------
// The pixel value a COLORREF has in the record's format.
DWORD PixelValueOf(const BITMAPINFO* pInfo, COLORREF crColor);
// The nearest entry of the block's colour table, by the platform's nearest-index rule.
DWORD NearestColorIndex(const BITMAPINFO* pInfo, COLORREF crColor);
// The colour-table entry i of a block (0 when the table is shorter).
RGBQUAD ColorEntry(const BITMAPINFO* pInfo, DWORD i);
// Entry i (0..255) of the spectrum palette.
RGBQUAD SpectrumColor(int i);
// The 16 standard colours of a 4-bit section, entry i.
RGBQUAD StandardColor16(int i);

// ---- Device contexts -----------------------------------------------------------------------------
// The given device context, or the screen's, made and freed by the guard.
class CRefDC {
public:
    explicit CRefDC(HDC hDC);
    ~CRefDC();
    CRefDC(const CRefDC&) = delete;
    CRefDC& operator=(const CRefDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC = nullptr;
    bool m_bOwned = false;
};

// A memory device context compatible with a reference one, with a bitmap selected for the
// guard's life.
class CMemoryDC {
public:
    CMemoryDC(HDC hRefDC, HBITMAP hBitmap);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    // False when the context could not be made or the bitmap not selected.
    bool IsValid() const { return m_hDC != nullptr && m_hOld != nullptr; }
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// ---- Records --------------------------------------------------------------------------------------
// A new record over a DIB section made from the block, which the record then owns; the block
// is freed when the section cannot be made.
DibSection* CreateFromBlock(BITMAPINFO* pBlock, HDC hRefDC);
// The colour table of a bitmap of up to 8 bits, as the platform reports it; entries it does
// not supply stay zero. False when the platform gives none.
bool ReadColorTable(HBITMAP hBitmap, HDC hRefDC, RGBQUAD* pColors, int nCount);
// A fresh block holding the model's header, masks and colour table at a new size.
BITMAPINFO* CopyBlockResized(const BITMAPINFO* pModel, int nWidth, int nHeight);

}  // namespace dibs
