// The blits on bitmap handles: the direct paths of the records where the formats allow it,
// the platform's copies otherwise; and drawing a bitmap on a device context.

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "dibs/DsClip.h"
#include "platform/gdi/Gdi.h"

namespace dsbmblit {

constexpr DWORD kPaintWhereMaskIsSet = 0xAAF00021;  // foreground: the brush; background: keep

// A record over a bitmap for the length of one call: the DIB section itself, attached without
// taking it over, or a copy of a device bitmap.
class CTemporaryRecord {
public:
    // Attaching is tried first; a device bitmap, or a DIB section that cannot be attached, is
    // cloned. Get() returns null when both ways fail, so callers test it before use.
    CTemporaryRecord(HBITMAP hBitmap, HDC hRefDC)
    {
        if (BmIsDIBSection(hBitmap)) {
            m_pDib = DsAttachToDIBSection(hBitmap, hRefDC);
            // A record starts out owning its bitmap. Without this the destructor would delete the
            // caller's bitmap; the format block stays owned and is freed with the record.
            if (m_pDib)
                m_pDib->flags &= ~kDibsFlagOwnsBitmap;
        }
        if (!m_pDib) {
            m_pDib = DsCloneFromBitmap(hBitmap, hRefDC);
            m_bCopy = m_pDib != nullptr;
        }
    }
    ~CTemporaryRecord() { DsDeleteDIBS(m_pDib); }
    // A copied object would delete the same record a second time.
    CTemporaryRecord(const CTemporaryRecord&) = delete;
    CTemporaryRecord& operator=(const CTemporaryRecord&) = delete;

    DibSection* Get() const { return m_pDib; }
    // True means that drawing into the record does not reach the caller's bitmap until it is
    // copied back.
    bool IsCopy() const { return m_bCopy; }

private:
    DibSection* m_pDib = nullptr;
    bool m_bCopy = false;
};

// The formats of the bitmaps, when all are plain or bit fields; null entries stay unread.
class CFormats {
public:
    CFormats(HBITMAP hA, HBITMAP hB, HBITMAP hC, HDC hRefDC)
    {
        const HBITMAP handles[3] = {hA, hB, hC};
        for (int i = 0; i < 3; ++i)
            if (handles[i])
                m_pInfo[i] = DsCreateBITMAPINFO(handles[i], hRefDC);
    }
    ~CFormats()
    {
        for (BITMAPINFO* p : m_pInfo)
            dibs::FreeInfo(p);
    }
    CFormats(const CFormats&) = delete;
    CFormats& operator=(const CFormats&) = delete;

    const BITMAPINFOHEADER* Header(int i) const { return m_pInfo[i] ? &m_pInfo[i]->bmiHeader : nullptr; }
    // Looks at the first nCount entries, and a null one among them fails the test. A caller with
    // two bitmaps passes 2 and leaves the third handle null.
    bool ArePixelFormats(int nCount) const
    {
        for (int i = 0; i < nCount; ++i)
            if (!m_pInfo[i] || !dibs::IsPixelFormat(m_pInfo[i]->bmiHeader))
                return false;
        return true;
    }
    bool SameColorFormat(int a, int b) const { return DsIsSameColorFormat(Header(a), Header(b)) != 0; }

private:
    BITMAPINFO* m_pInfo[3] = {nullptr, nullptr, nullptr};
};

// A device-bitmap destination that was worked on as a copy gets the copy back.
BOOL CopyBack(HBITMAP hDest, const DibSection* pCopy, HDC hRefDC)
{
    const BITMAPINFOHEADER& h = pCopy->info->bmiHeader;
    // Ends in the platform's BitBlt: BmBitBlt takes its direct path only for a destination it can
    // attach to, and such a destination would not have been copied.
    return BmBitBlt(hDest, 0, 0, h.biWidth, h.biHeight, pCopy->bitmap, 0, 0, SRCCOPY, hRefDC);
}

}  // namespace dsbmblit

BOOL BmBitBlt(HBITMAP hDest, int x, int y, int nWidth, int nHeight, HBITMAP hSource, int xSrc, int ySrc, DWORD dwRop,
              HDC hRefDC)
{
    // The function has no brush parameter, so operations that need one are refused, as are empty
    // or negative sizes.
    if (nWidth <= 0 || nHeight <= 0 || !dibs::IsBrushFreeIndex(dibs::RopIndex(dwRop)))
        return FALSE;
    const dsbmblit::CFormats formats(hDest, hSource, nullptr, hRefDC);
    if (!formats.Header(0) || !formats.Header(1))
        return FALSE;
    if (BmIsDIBSection(hDest) && formats.ArePixelFormats(2) && formats.SameColorFormat(0, 1)) {
        const dsbmblit::CTemporaryRecord dest(hDest, hRefDC), source(hSource, hRefDC);
        // The source is only read, so a copy of it will do. A copied destination is turned away
        // here, and the platform draws into the real bitmap instead.
        if (dest.Get() && !dest.IsCopy() && source.Get())
            return DsBitBlt(dest.Get(), x, y, nWidth, nHeight, source.Get(), xSrc, ySrc, dwRop);
    }
    dibs::CRefDC ref(hRefDC);
    // Declared after ref, the memory DCs are destroyed before the reference DC they were made
    // from.
    dibs::CMemoryDC destDC(ref.Get(), hDest), sourceDC(ref.Get(), hSource);
    if (!destDC.IsValid() || !sourceDC.IsValid())
        return FALSE;
    return BitBlt(destDC.Get(), x, y, nWidth, nHeight, sourceDC.Get(), xSrc, ySrc, dwRop);
}

BOOL BmMaskBlt(HBITMAP hDest, int x, int y, int nWidth, int nHeight, HBITMAP hSource, int xSrc, int ySrc, HBITMAP hMask,
               int xMask, int yMask, DWORD dwRop4, HDC hRefDC)
{
    // dwRop4 holds two operations: the foreground one in its low three bytes and the index of the
    // background one in its top byte. 0xAACC0020 copies the source where the mask is set and keeps
    // the destination elsewhere. Neither may need a brush.
    if (nWidth <= 0 || nHeight <= 0 || !dibs::IsBrushFreeIndex(dibs::RopIndex(dwRop4)) ||
        !dibs::IsBrushFreeIndex(dibs::RopBackIndex(dwRop4)))
        return FALSE;
    const dsbmblit::CFormats formats(hDest, hSource, hMask, hRefDC);
    if (!formats.Header(0) || !formats.Header(1) || !formats.Header(2))
        return FALSE;
    // Unlike BmBitBlt this path also takes device bitmaps as destination, since their copy is
    // written back. The mask needs a readable format but not the colour format of the other two.
    if (formats.ArePixelFormats(3) && formats.SameColorFormat(0, 1)) {
        const dsbmblit::CTemporaryRecord dest(hDest, hRefDC), source(hSource, hRefDC), mask(hMask, hRefDC);
        if (dest.Get() && source.Get() && mask.Get()) {
            // A failure here is final and the platform is not tried. A device bitmap is then
            // unchanged, because only its copy was worked on.
            if (!DsMaskBlt(dest.Get(), x, y, nWidth, nHeight, source.Get(), xSrc, ySrc, mask.Get(), xMask, yMask, dwRop4))
                return FALSE;
            return dest.IsCopy() ? dsbmblit::CopyBack(hDest, dest.Get(), hRefDC) : TRUE;
        }
    }
    dibs::CRefDC ref(hRefDC);
    dibs::CMemoryDC destDC(ref.Get(), hDest), sourceDC(ref.Get(), hSource);
    if (!destDC.IsValid() || !sourceDC.IsValid())
        return FALSE;
    return MaskBlt(destDC.Get(), x, y, nWidth, nHeight, sourceDC.Get(), xSrc, ySrc, hMask, xMask, yMask, dwRop4);
}

BOOL BmMaskDstToColor(HBITMAP hDest, HBITMAP hMask, COLORREF crColor, HDC hRefDC)
{
    int destSize[2] = {0, 0}, maskSize[2] = {0, 0};
    if (!BmBitmapSize(hDest, destSize) || !BmBitmapSize(hMask, maskSize))
        return FALSE;
    // The mask is laid over the destination pixel for pixel from the top left corner, so both must
    // have the same size.
    if (destSize[0] != maskSize[0] || destSize[1] != maskSize[1])
        return FALSE;
    const dsbmblit::CFormats formats(hDest, hMask, nullptr, hRefDC);
    if (formats.ArePixelFormats(2)) {
        const dsbmblit::CTemporaryRecord dest(hDest, hRefDC), mask(hMask, hRefDC);
        if (dest.Get() && mask.Get()) {
            if (!DsMaskDstToColor(dest.Get(), mask.Get(), crColor))
                return FALSE;
            return dest.IsCopy() ? dsbmblit::CopyBack(hDest, dest.Get(), hRefDC) : TRUE;
        }
    }
    // The platform paints the colour through the mask with a brush.
    dibs::CRefDC ref(hRefDC);
    // MaskBlt takes a source DC, but neither half of the operation reads the source, so the bitmap
    // is never filled.
    HBITMAP hScratch = CreateCompatibleBitmap(ref.Get(), destSize[0], destSize[1]);
    // The top byte of a COLORREF can select a palette form of colour; clearing it leaves plain
    // red, green and blue.
    HBRUSH hBrush = CreateSolidBrush(crColor & 0x00FFFFFF);
    BOOL bDone = FALSE;
    if (hScratch && hBrush) {
        // The memory DCs end with this block, before hScratch is deleted below; a bitmap still
        // selected into a DC cannot be deleted.
        dibs::CMemoryDC destDC(ref.Get(), hDest), scratchDC(ref.Get(), hScratch);
        if (destDC.IsValid() && scratchDC.IsValid()) {
            HGDIOBJ hOldBrush = SelectObject(destDC.Get(), hBrush);
            bDone = MaskBlt(destDC.Get(), 0, 0, destSize[0], destSize[1], scratchDC.Get(), 0, 0, hMask, 0, 0,
                            dsbmblit::kPaintWhereMaskIsSet);
            // The brush has to leave the DC before it is deleted.
            SelectObject(destDC.Get(), hOldBrush);
        }
    }
    if (hBrush)
        DeleteObject(hBrush);
    if (hScratch)
        DeleteObject(hScratch);
    return bDone;
}

BOOL BmDrawBitmapOnDC(HDC hDC, HBITMAP hBitmap, int x, int y, int nWidth, int nHeight)
{
    int size[2] = {0, 0};
    if (!hDC || !BmBitmapSize(hBitmap, size))
        return FALSE;
    // Serves twice: non-null marks a DIB section, and the pointer is the pixel source for
    // StretchDIBits.
    void* pBits = BmIsDIBSection(hBitmap);
    HPALETTE hPalette = nullptr, hOldPalette = nullptr;
    if (pBits && (GetDeviceCaps(hDC, RASTERCAPS) & RC_PALETTE)) {
        hPalette = DsCreatePalette(hBitmap);
        if (hPalette) {
            // As a background palette it is mapped to colours the system palette already has,
            // instead of replacing those of the foreground window.
            hOldPalette = SelectPalette(hDC, hPalette, /*bForceBackground=*/TRUE);
            RealizePalette(hDC);
        }
    }
    BOOL bDrawn = FALSE;
    // A device bitmap offers no pixel pointer, so it goes through a memory DC on every kind of
    // device.
    if (!pBits || GetDeviceCaps(hDC, TECHNOLOGY) == DT_RASDISPLAY) {
        dibs::CMemoryDC memory(hDC, hBitmap);
        if (memory.IsValid()) {
            bDrawn = nWidth == size[0] && nHeight == size[1]
                         ? BitBlt(hDC, x, y, nWidth, nHeight, memory.Get(), 0, 0, SRCCOPY)
                         : StretchBlt(hDC, x, y, nWidth, nHeight, memory.Get(), 0, 0, size[0], size[1], SRCCOPY);
        }
    } else if (BITMAPINFO* pInfo = DsCreateBITMAPINFO(hBitmap, hDC)) {
        // Other devices (printers) take the pixels themselves.
        const int nLines = StretchDIBits(hDC, x, y, nWidth, nHeight, 0, 0, size[0], size[1], pBits, pInfo,
                                         DIB_RGB_COLORS, SRCCOPY);
        // StretchDIBits returns the number of lines, so both 0 and GDI_ERROR count as failure.
        bDrawn = nLines != 0 && DWORD(nLines) != GDI_ERROR;
        dibs::FreeInfo(pInfo);
    }
    // Runs whether or not drawing succeeded; the palette must be out of the caller's DC before it
    // is deleted.
    if (hPalette) {
        SelectPalette(hDC, hOldPalette, /*bForceBackground=*/TRUE);
        DeleteObject(hPalette);
    }
    return bDrawn;
}
