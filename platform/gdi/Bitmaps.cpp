// Bitmap creation and the transfer of bits between bitmaps and callers' buffers.

#include <algorithm>
#include <cstring>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"

namespace gdibitmaps {

// Hands ownership to the handle table. Callers finish filling the bitmap, and read any pointer
// they still need from it, before this call.
HBITMAP Add(std::unique_ptr<CBitmapData> pBitmap)
{
    return static_cast<HBITMAP>(CGdiHandleTable::Instance().Add(std::move(pBitmap)));
}

// Device bitmaps carry no colour table or masks of the caller's, so Init gets none. When it
// refuses, the half-built object is freed on return.
std::unique_ptr<CBitmapData> MakeDeviceBitmap(int nWidth, int nHeight, int nBitCount)
{
    auto pBitmap = std::make_unique<CBitmapData>();
    if (!pBitmap->Init(nWidth, nHeight, nBitCount, /*bDibSection=*/false, /*bTopDown=*/true, BI_RGB, nullptr, nullptr, 0))
        return nullptr;
    return pBitmap;
}

// The stored bits are always current (drawing stores its shadow before it returns); after a
// write the shadow is brought up to date.
class CBitsAccess {
public:
    explicit CBitsAccess(CBitmapData& bitmap) : m_bitmap(bitmap) {}
    ~CBitsAccess()
    {
        // Functions that only read never set the flag, so for them the destructor does nothing.
        if (m_bWritten)
            m_bitmap.LoadShadow();
    }
    void MarkWritten() { m_bWritten = true; }

private:
    // Held by reference: the bitmap must outlive this object, whose destructor still uses it.
    CBitmapData& m_bitmap;
    bool m_bWritten = false;
};

}  // namespace gdibitmaps

// Makes a device bitmap from a depth of planes times bits per pixel. For example, 1 plane of 15
// bits is stored with 16. Without pBits the bitmap stays zero-filled.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* pBits)
{
    const UINT nDepth = nPlanes * nBitCount;
    if (nWidth <= 0 || nHeight <= 0 || nPlanes == 0)
        return nullptr;
    // Depths the layer does not keep are stored in the next one up.
    const int nStored = nDepth <= 1 ? 1 : nDepth <= 4 ? 4 : nDepth <= 8 ? 8 : nDepth <= 16 ? 16 : nDepth <= 24 ? 24 : 32;
    auto pBitmap = gdibitmaps::MakeDeviceBitmap(nWidth, nHeight, nStored);
    if (!pBitmap)
        return nullptr;
    // A straight copy without conversion: the caller's buffer must hold ImageBytes() bytes, top
    // row first, in rows padded to 16 bits. At 1 bit per pixel a row of 17 pixels takes (17 + 15)
    // / 16 * 2 = 4 bytes.
    if (pBits)
        std::memcpy(pBitmap->m_pBits, pBits, pBitmap->ImageBytes());
    // The copy reached only the stored bits; this decodes them into the pixels DCs draw into. It
    // does nothing for a bitmap that is drawn in place.
    pBitmap->LoadShadow();
    return gdibitmaps::Add(std::move(pBitmap));
}

// bmWidthBytes is not consulted: the rows behind bmBits must have the word-aligned layout
// CreateBitmap expects.
HBITMAP CreateBitmapIndirect(const BITMAP* pBitmap)
{
    if (!pBitmap)
        return nullptr;
    return CreateBitmap(pBitmap->bmWidth, pBitmap->bmHeight, pBitmap->bmPlanes, pBitmap->bmBitsPixel, pBitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight)
{
    // An unknown DC gives null here; there is no default device to fall back on.
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || nWidth < 0 || nHeight < 0)
        return nullptr;
    // A size of 0 gives the 1x1 bitmap, as the device does.
    nWidth = std::max(nWidth, 1);
    nHeight = std::max(nHeight, 1);
    // The depth follows the DC's current target: 1 bit for a monochrome one, 32 bits for
    // everything else.
    const int nBitCount = pDC->IsMonoTarget() ? 1 : 32;
    auto pBitmap = gdibitmaps::MakeDeviceBitmap(nWidth, nHeight, nBitCount);
    return pBitmap ? gdibitmaps::Add(std::move(pBitmap)) : nullptr;
}

// Builds a bitmap whose bits the caller may read and write directly through *ppBits. The info
// block is parsed into a CDibFormat first, and Init then gets the parsed masks and colours instead
// of the raw block. hDC plays no part.
HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* pbmi, UINT nUsage, void** ppBits, HANDLE hSection, DWORD dwOffset)
{
    // Cleared before any check, so that every failure leaves the caller with null.
    if (ppBits)
        *ppBits = nullptr;
    // File-mapped sections are not offered.
    if (!pbmi || hSection || (nUsage != DIB_RGB_COLORS && nUsage != DIB_PAL_COLORS))
        return nullptr;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    // INT32_MIN has no positive counterpart in an int, so std::abs below could not turn it into a
    // height.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN)
        return nullptr;
    CDibFormat format;
    if (!format.InitFromInfo(pbmi, nUsage))
        return nullptr;
    auto pBitmap = std::make_unique<CBitmapData>();
    const std::vector<RGBQUAD>& arrColors = format.Colors();
    // The sign of biHeight carries the row order: -20 means 20 rows stored top-down, 20 means the
    // same number stored bottom-up.
    if (!pBitmap->Init(h.biWidth, std::abs(h.biHeight), h.biBitCount, /*bDibSection=*/true, h.biHeight < 0,
                       h.biCompression, format.Masks(), arrColors.empty() ? nullptr : arrColors.data(),
                       int(arrColors.size())))
        return nullptr;
    // Points into memory the bitmap owns, so it is valid only as long as the bitmap exists. It is
    // read here because pBitmap is given away on the next line.
    if (ppBits)
        *ppBits = pBitmap->m_pBits;
    return gdibitmaps::Add(std::move(pBitmap));
}

// Creates a device bitmap, not a DIB section. pbmih supplies only the size, while pbmi describes
// the layout of pBits; the depth of the result comes from the DC.
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* pbmih, DWORD dwInit, const void* pBits, const BITMAPINFO* pbmi,
                       UINT nUsage)
{
    if (!pbmih || pbmih->biWidth <= 0 || pbmih->biHeight == 0)
        return nullptr;
    HBITMAP hBitmap = nullptr;
    if (CDCData* pDC = LookupDC(hDC); pDC && pDC->IsMonoTarget())
        hBitmap = CreateBitmap(pbmih->biWidth, std::abs(pbmih->biHeight), 1, 1, nullptr);
    else
        hBitmap = CreateCompatibleBitmap(hDC ? hDC : nullptr, pbmih->biWidth, std::abs(pbmih->biHeight));
    // CreateCompatibleBitmap needs a DC it can look up. When it gives nothing, a 32-bit bitmap is
    // made without one.
    if (!hBitmap) {
        auto pBitmap = gdibitmaps::MakeDeviceBitmap(pbmih->biWidth, std::abs(pbmih->biHeight), 32);
        if (!pBitmap)
            return nullptr;
        hBitmap = gdibitmaps::Add(std::move(pBitmap));
    }
    // The result of the copy is not checked: the handle is returned even if SetDIBits took over no
    // lines, and the bitmap then keeps its zeroed bits.
    if ((dwInit & CBM_INIT) && pBits && pbmi)
        SetDIBits(hDC, hBitmap, 0, UINT(std::abs(pbmih->biHeight)), pBits, pbmi, nUsage);
    return hBitmap;
}

namespace gdibitmaps {

// Fills the header (and, when asked, the colour table or masks) GetDIBits reports for a bitmap.
void DescribeBitmap(const CBitmapData& bitmap, BITMAPINFO* pbmi, bool bWithTable)
{
    BITMAPINFOHEADER& h = pbmi->bmiHeader;
    const int nBitCount = bitmap.BitCount();
    h.biWidth = bitmap.m_nWidth;
    h.biHeight = bitmap.m_nHeight;
    h.biPlanes = 1;
    h.biBitCount = WORD(nBitCount);
    // A DIB section reports the compression it was made with. Device bitmaps have none recorded by
    // a caller, so 16 and 32 bits are described by masks and the other depths as plain RGB.
    h.biCompression = bitmap.m_bDibSection ? bitmap.m_format.Compression() : (nBitCount == 16 || nBitCount == 32 ? BI_BITFIELDS : BI_RGB);
    // This is the size in DIB layout, with rows padded to 32 bits, and can exceed the bitmap's own
    // storage: 9 monochrome pixels take 2 bytes in a device bitmap but 4 here.
    h.biSizeImage = DWORD(CPixelBuffer::StrideFor(nBitCount, bitmap.m_nWidth) * bitmap.m_nHeight);
    h.biXPelsPerMeter = h.biYPelsPerMeter = 0;
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    if (!bWithTable)
        return;
    // The table starts biSize bytes in, not at a fixed offset, so longer header versions work too.
    BYTE* pAfter = reinterpret_cast<BYTE*>(pbmi) + h.biSize;
    if (h.biCompression == BI_BITFIELDS) {
        std::memcpy(pAfter, bitmap.m_format.Masks(), 3 * sizeof(DWORD));
    } else if (nBitCount <= 8) {
        const auto& arrColors = bitmap.m_format.Colors();
        std::memcpy(pAfter, arrColors.data(), arrColors.size() * sizeof(RGBQUAD));
    }
}

}  // namespace gdibitmaps

// Works in three ways. With no buffer and a bit count of 0 it describes the bitmap; with no buffer
// but a depth it completes the header and table for that depth; with a buffer it also converts
// lines, each decoded to 32-bit pixels and encoded in the requested format. The first two return
// 1, the last the number of lines copied, and 0 means failure.
int GetDIBits(HDC hDC, HBITMAP hBitmap, UINT nStartScan, UINT nScanLines, LPVOID pBits, BITMAPINFO* pbmi, UINT nUsage)
{
    CBitmapData* pBitmap = LookupBitmap(hBitmap);
    if (!pBitmap || !pbmi || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& h = pbmi->bmiHeader;
    if (!pBits && h.biBitCount == 0) {
        // First pass: the bitmap's own format and size.
        gdibitmaps::DescribeBitmap(*pBitmap, pbmi, /*bWithTable=*/false);
        return 1;
    }
    // A request without a usable size takes over the bitmap's own, with a positive height and
    // therefore bottom-up lines.
    if (h.biWidth <= 0 || h.biHeight == 0)
        h.biWidth = pBitmap->m_nWidth, h.biHeight = pBitmap->m_nHeight;
    const bool bSameDepth = h.biBitCount == pBitmap->BitCount();
    // The colour table of the requested depth: the bitmap's own at its own depth, else the default.
    if (h.biBitCount <= 8 || h.biCompression == BI_BITFIELDS) {
        // Written into the caller's block right behind the header, so the caller must have left
        // room there for three masks or the colour table.
        BYTE* pAfter = reinterpret_cast<BYTE*>(pbmi) + h.biSize;
        if (h.biCompression == BI_BITFIELDS) {
            // At another depth the bitmap's masks would not fit the pixels, so standard ones are
            // used: 5-6-5 for 16 bits, 8-8-8 otherwise.
            const DWORD* pMasks = bSameDepth ? pBitmap->m_format.Masks() : nullptr;
            static const DWORD k565[3] = {0xF800, 0x07E0, 0x001F};
            static const DWORD k888[3] = {0xFF0000, 0x00FF00, 0x0000FF};
            if (!pMasks)
                pMasks = h.biBitCount == 16 ? k565 : k888;
            std::memcpy(pAfter, pMasks, 3 * sizeof(DWORD));
        } else {
            std::vector<RGBQUAD> arrColors;
            if (bSameDepth)
                arrColors = pBitmap->m_format.Colors();
            else
                DefaultColorTable(h.biBitCount, arrColors);
            std::memcpy(pAfter, arrColors.data(), arrColors.size() * sizeof(RGBQUAD));
            h.biClrUsed = 0;
        }
    }
    CDibFormat format;
    // Has to come after the table or masks are filled in above, because the format is built from
    // this same block.
    if (!format.InitFromInfo(pbmi, DIB_RGB_COLORS))
        return 0;
    const std::int64_t nStride = CPixelBuffer::StrideFor(h.biBitCount, h.biWidth);
    // The height may be negative for top-down, hence std::abs: 5 pixels of 24 bits are 15 bytes
    // padded to 16, and with a height of -10 the size is 160.
    h.biSizeImage = DWORD(nStride * std::abs(h.biHeight));
    if (!pBits)
        return 1;
    const int nHeight = pBitmap->m_nHeight;
    const bool bTopDown = h.biHeight < 0;
    if (nStartScan >= UINT(nHeight))
        return 0;
    // The check above keeps the subtraction from wrapping. With a height of 10, start 8 and 5
    // lines asked for, 2 are copied.
    const UINT nLines = std::min<UINT>(nScanLines, UINT(nHeight) - nStartScan);
    // Only columns both sides have are converted; a wider request gets nothing written beyond the
    // bitmap's width.
    const int nWidth = std::min<int>(h.biWidth, pBitmap->m_nWidth);
    gdibitmaps::CBitsAccess access(*pBitmap);
    std::vector<DWORD> arrRow(std::size_t(std::max(nWidth, 1)));
    BYTE* pOut = static_cast<BYTE*>(pBits);
    for (UINT i = 0; i < nLines; ++i) {
        // Scan line n counts from the bottom for a bottom-up request, from the top otherwise.
        const int nScan = int(nStartScan + i);
        const int y = bTopDown ? nScan : nHeight - 1 - nScan;
        pBitmap->DecodeRow(y, 0, nWidth, arrRow.data());
        // The buffer begins with line nStartScan, so the offset counts from i and not from the
        // scan number.
        format.EncodeRow(pOut + std::size_t(i) * std::size_t(nStride), 0, nWidth, arrRow.data());
    }
    return int(nLines);
}

// The reverse of GetDIBits: each source line is decoded by the caller's format and encoded in the
// bitmap's own, so the depths may differ. Stock bitmaps are refused because they must never
// change.
int SetDIBits(HDC hDC, HBITMAP hBitmap, UINT nStartScan, UINT nScanLines, const void* pBits, const BITMAPINFO* pbmi,
              UINT nUsage)
{
    CBitmapData* pBitmap = LookupBitmap(hBitmap);
    if (!pBitmap || !pBits || !pbmi || pBitmap->m_bStock)
        return 0;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    CDibFormat format;
    if (h.biWidth <= 0 || h.biHeight == 0 || !format.InitFromInfo(pbmi, nUsage))
        return 0;
    const std::int64_t nStride = CPixelBuffer::StrideFor(h.biBitCount, h.biWidth);
    const int nSourceHeight = std::abs(h.biHeight);
    const int nHeight = pBitmap->m_nHeight;
    if (nStride <= 0 || nStartScan >= UINT(nHeight))
        return 0;
    // Limited by the lines asked for, by those left in the bitmap and by the height the source
    // header declares.
    const UINT nLines = std::min<UINT>({nScanLines, UINT(nHeight) - nStartScan, UINT(nSourceHeight)});
    const int nWidth = std::min<int>(h.biWidth, pBitmap->m_nWidth);
    const bool bTopDown = h.biHeight < 0;
    gdibitmaps::CBitsAccess access(*pBitmap);
    std::vector<DWORD> arrRow(static_cast<std::size_t>(nWidth));
    const BYTE* pIn = static_cast<const BYTE*>(pBits);
    for (UINT i = 0; i < nLines; ++i) {
        const int nScan = int(nStartScan + i);
        const int y = bTopDown ? nScan : nHeight - 1 - nScan;
        format.DecodeRow(pIn + std::size_t(i) * std::size_t(nStride), 0, nWidth, arrRow.data());
        pBitmap->EncodeRow(y, 0, nWidth, arrRow.data());
    }
    // The loop changed only the stored bits; the pixels DCs draw into are decoded from them again
    // here.
    pBitmap->LoadShadow();
    access.MarkWritten();
    return int(nLines);
}

// Returns the raw stored bytes without conversion, so their meaning depends on the bitmap's depth.
// Without a buffer it returns the size needed.
LONG GetBitmapBits(HBITMAP hBitmap, LONG nCount, LPVOID pBits)
{
    CBitmapData* pBitmap = LookupBitmap(hBitmap);
    if (!pBitmap || nCount < 0)
        return 0;
    if (!pBits)
        return LONG(pBitmap->ImageBytes());
    gdibitmaps::CBitsAccess access(*pBitmap);
    // Rows top-down, each as the bitmap stores it.
    const std::size_t nBytes = std::min<std::size_t>(std::size_t(nCount), pBitmap->ImageBytes());
    BYTE* pOut = static_cast<BYTE*>(pBits);
    for (std::size_t nDone = 0, y = 0; nDone < nBytes; ++y) {
        // The last piece may be part of a row: with a stride of 4 and 10 bytes wanted, the copies
        // are 4, 4 and 2. Going through RowFromTop gives the same order for bottom-up DIB
        // sections.
        const std::size_t n = std::min<std::size_t>(std::size_t(pBitmap->m_nStride), nBytes - nDone);
        std::memcpy(pOut + nDone, pBitmap->RowFromTop(int(y)), n);
        nDone += n;
    }
    return LONG(nBytes);
}

// Takes bytes in the layout GetBitmapBits returns. Surplus bytes are ignored, and a short buffer
// leaves the remaining rows as they were.
LONG SetBitmapBits(HBITMAP hBitmap, DWORD nCount, const void* pBits)
{
    CBitmapData* pBitmap = LookupBitmap(hBitmap);
    if (!pBitmap || !pBits || pBitmap->m_bStock)
        return 0;
    gdibitmaps::CBitsAccess access(*pBitmap);
    const std::size_t nBytes = std::min<std::size_t>(nCount, pBitmap->ImageBytes());
    const BYTE* pIn = static_cast<const BYTE*>(pBits);
    for (std::size_t nDone = 0, y = 0; nDone < nBytes; ++y) {
        const std::size_t n = std::min<std::size_t>(std::size_t(pBitmap->m_nStride), nBytes - nDone);
        std::memcpy(pBitmap->RowFromTop(int(y)), pIn + nDone, n);
        nDone += n;
    }
    pBitmap->LoadShadow();
    access.MarkWritten();
    return LONG(nBytes);
}

// Reads from the bitmap selected in the DC, and only for DIB sections of up to 8 bits, since
// deeper ones have no colour indices.
UINT GetDIBColorTable(HDC hDC, UINT nStart, UINT nEntries, RGBQUAD* pColors)
{
    CDCData* pDC = LookupDC(hDC);
    CBitmapData* pBitmap = pDC ? pDC->SelectedBitmap() : nullptr;
    if (!pBitmap || !pBitmap->m_bDibSection || pBitmap->BitCount() > 8 || !pColors)
        return 0;
    const auto& arrColors = pBitmap->m_format.Colors();
    if (nStart >= arrColors.size())
        return 0;
    // Cut at the end of the table: start 250 and 10 entries of a table of 256 give 6.
    const UINT n = std::min<UINT>(nEntries, UINT(arrColors.size()) - nStart);
    std::copy_n(arrColors.begin() + nStart, n, pColors);
    return n;
}

// Replaces entries in place and never changes the size of the table; entries past its end are
// dropped.
UINT SetDIBColorTable(HDC hDC, UINT nStart, UINT nEntries, const RGBQUAD* pColors)
{
    CDCData* pDC = LookupDC(hDC);
    CBitmapData* pBitmap = pDC ? pDC->SelectedBitmap() : nullptr;
    if (!pBitmap || !pBitmap->m_bDibSection || pBitmap->BitCount() > 8 || !pColors)
        return 0;
    auto& arrColors = pBitmap->m_format.Colors();
    if (nStart >= arrColors.size())
        return 0;
    const UINT n = std::min<UINT>(nEntries, UINT(arrColors.size()) - nStart);
    std::copy_n(pColors, n, arrColors.begin() + nStart);
    // The stored indices stay the same but now stand for other colours, so the shadow, which holds
    // decoded colours, has to be built again.
    pBitmap->LoadShadow();
    return n;
}

BOOL GdiFlush()
{
    // Drawing calls store their pixels before they return: nothing is ever pending.
    return TRUE;
}
