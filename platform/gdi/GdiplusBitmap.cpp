// Bitmap: construction from sizes, DIBs and bitmap handles, pixel access and locking.

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusImageStore.h"
#include "platform/gdi/ImageCodecs.h"

namespace Gdiplus {

namespace gdipbitmap {

// Writes nCount straight pixels as one row of the format.
void EncodePixels(const DWORD* pIn, int nCount, PixelFormat format, BYTE* pOut)
{
    // Input values are 0xAARRGGBB. In 24-bit form 0x80112233 becomes the bytes 33 22 11 and the
    // alpha is dropped. Padding after the last pixel is left untouched.
    switch (format) {
    case PixelFormat24bppRGB:
        for (int i = 0; i < nCount; ++i) {
            pOut[3 * i] = BYTE(pIn[i]);
            pOut[3 * i + 1] = BYTE(pIn[i] >> 8);
            pOut[3 * i + 2] = BYTE(pIn[i] >> 16);
        }
        break;
    case PixelFormat32bppRGB:
        for (int i = 0; i < nCount; ++i) {
            const DWORD p = pIn[i] | 0xFF000000u;
            std::memcpy(pOut + 4 * i, &p, 4);
        }
        break;
    case PixelFormat32bppPARGB:
        for (int i = 0; i < nCount; ++i) {
            const DWORD p = PremultiplyArgb(pIn[i]);
            std::memcpy(pOut + 4 * i, &p, 4);
        }
        break;
    // Copies the four bytes as they are. A format whose pixels are not straight 32-bit ARGB needs
    // its own case both here and in DecodePixels, or the round trip breaks.
    default: std::memcpy(pOut, pIn, std::size_t(nCount) * 4); break;
    }
}

// Reads one row of the format into straight pixels; bOpaque forces full alpha.
void DecodePixels(const BYTE* pIn, int nCount, PixelFormat format, bool bOpaque, DWORD* pOut)
{
    for (int i = 0; i < nCount; ++i) {
        DWORD p;
        switch (format) {
        case PixelFormat24bppRGB:
            p = 0xFF000000u | (DWORD(pIn[3 * i + 2]) << 16) | (DWORD(pIn[3 * i + 1]) << 8) | pIn[3 * i];
            break;
        case PixelFormat32bppRGB:
            std::memcpy(&p, pIn + 4 * i, 4);
            p |= 0xFF000000u;
            break;
        case PixelFormat32bppPARGB:
            std::memcpy(&p, pIn + 4 * i, 4);
            // Eight-bit premultiplied colour has lost precision at low alpha, so a lock and unlock
            // in this format may not give back exactly the same pixels.
            p = UnpremultiplyArgb(p);
            break;
        default: std::memcpy(&p, pIn + 4 * i, 4); break;
        }
        pOut[i] = bOpaque ? (p | 0xFF000000u) : p;
    }
}

// Rounds a row up to whole 32-bit units. Five pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes. The product is formed in 64 bits so that a wide row does not overflow before
// the division.
INT StrideOf(PixelFormat format, INT nWidth)
{
    return INT(((std::int64_t(GetPixelFormatSize(format)) * nWidth + 31) / 32) * 4);
}

}  // namespace gdipbitmap

// What UnlockBits needs to remember from LockBits. A non-null m_pLock is what marks the bitmap as
// locked.
struct Bitmap::Lock {
    Rect rc;
    UINT nFlags = 0;
    PixelFormat format = PixelFormatUndefined;
    std::vector<BYTE> buffer;  // unless the caller gave its own
    // Points into buffer or at the caller's memory. Caller memory must stay alive until
    // UnlockBits, which reads through this pointer.
    BYTE* pScan0 = nullptr;
    // May be negative when the caller supplies the buffer; rows then run backwards in memory from
    // pScan0.
    INT nStride = 0;
};

Bitmap::Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement) : Image(filename, useEmbeddedColorManagement) {}

Bitmap::Bitmap(IStream* stream, BOOL useEmbeddedColorManagement) : Image(stream, useEmbeddedColorManagement) {}

Bitmap::Bitmap(INT width, INT height, PixelFormat format) { CreatePixels(width, height, format); }

Bitmap::Bitmap(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData)
{
    CDibFormat format;
    if (!gdiBitmapInfo || !gdiBitmapData || !format.InitFromInfo(gdiBitmapInfo, DIB_RGB_COLORS)) {
        SetStatus(InvalidParameter);
        return;
    }
    const BITMAPINFOHEADER& bmih = gdiBitmapInfo->bmiHeader;
    const INT w = bmih.biWidth;
    const bool bTopDown = bmih.biHeight < 0;
    const INT h = bTopDown ? -bmih.biHeight : bmih.biHeight;
    // Depths other than 32 are labelled 24-bit RGB. The label does not change storage, which is
    // one DWORD per pixel, so an 8-bit DIB is expanded through its colour table.
    const PixelFormat pf = bmih.biBitCount == 32 ? PixelFormat32bppRGB : PixelFormat24bppRGB;
    if (CreatePixels(w, h, pf) != Ok)
        return;
    const std::int64_t nStride = CPixelBuffer::StrideFor(bmih.biBitCount, w);
    std::vector<DWORD>& pixels = *Pixels();
    const BYTE* pBits = static_cast<const BYTE*>(gdiBitmapData);
    for (INT y = 0; y < h; ++y) {
        // Storage is top row first, so a bottom-up DIB is read from its end: with h = 4, output
        // row 0 comes from source row 3.
        const BYTE* pRow = pBits + std::ptrdiff_t(bTopDown ? y : h - 1 - y) * nStride;
        DWORD* pOut = pixels.data() + std::size_t(y) * w;
        format.DecodeRow(pRow, 0, w, pOut);
        // Neither format chosen above has alpha, and pixels of such bitmaps are kept with alpha
        // 255. Clone, SetPixel and UnlockBits keep the same rule.
        for (INT x = 0; x < w; ++x)
            pOut[x] |= 0xFF000000u;
    }
    // Pixels were written straight into the vector, so the change has to be announced once the
    // writing is done.
    MarkPixelsChanged();
}

// The palette argument is unnamed and has no effect on the result.
Bitmap::Bitmap(HBITMAP hbm, HPALETTE)
{
    // Held to the end of the constructor, so it covers the lookup and the later uses of pBitmap,
    // not just the lookup.
    std::lock_guard lock(CGdiHandleTable::Instance().Mutex());
    CBitmapData* pBitmap = LookupBitmap(hbm);
    if (!pBitmap) {
        SetStatus(InvalidParameter);
        return;
    }
    const PixelFormat pf = pBitmap->BitCount() == 32 ? PixelFormat32bppRGB : PixelFormat24bppRGB;
    if (CreatePixels(pBitmap->m_nWidth, pBitmap->m_nHeight, pf) != Ok)
        return;
    std::vector<DWORD>& pixels = *Pixels();
    for (INT y = 0; y < pBitmap->m_nHeight; ++y) {
        DWORD* pOut = pixels.data() + std::size_t(y) * pBitmap->m_nWidth;
        pBitmap->DecodeRow(y, 0, pBitmap->m_nWidth, pOut);
        for (INT x = 0; x < pBitmap->m_nWidth; ++x)
            pOut[x] |= 0xFF000000u;
    }
    MarkPixelsChanged();
}

Bitmap::~Bitmap() = default;

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(filename, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromStream(IStream* stream, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(stream, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP hbm, HPALETTE hpal) { return new Bitmap(hbm, hpal); }

Bitmap* Bitmap::FromBITMAPINFO(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData)
{
    // Bad input still yields an object, with InvalidParameter as its status, so callers must check
    // the status and not just the pointer. The caller deletes the result.
    return new Bitmap(gdiBitmapInfo, gdiBitmapData);
}

Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) const
{
    // Errors are recorded on the copy, not on this bitmap, and the copy is returned even then. A
    // rectangle that reaches past an edge is refused, not clipped.
    Bitmap* pCopy = new Bitmap;
    if (!IsValid() || rect.X < 0 || rect.Y < 0 || rect.Width <= 0 || rect.Height <= 0 ||
        rect.GetRight() > INT(GetWidth()) || rect.GetBottom() > INT(GetHeight())) {
        pCopy->SetStatus(InvalidParameter);
        return pCopy;
    }
    if (format == PixelFormatDontCare)
        format = GetPixelFormat();
    if (pCopy->CreatePixels(rect.Width, rect.Height, format) != Ok)
        return pCopy;
    const std::vector<DWORD>& src = *Pixels();
    std::vector<DWORD>& dst = *pCopy->Pixels();
    const bool bOpaque = !IsAlphaPixelFormat(format);
    for (INT y = 0; y < rect.Height; ++y)
        for (INT x = 0; x < rect.Width; ++x) {
            // The source row length is the full bitmap width, not the rectangle's. In a 10-wide
            // bitmap with the rectangle at (2, 3), copy pixel (1, 0) comes from index 3 * 10 + 3 =
            // 33.
            const DWORD p = src[std::size_t(rect.Y + y) * GetWidth() + std::size_t(rect.X + x)];
            dst[std::size_t(y) * rect.Width + x] = bOpaque ? (p | 0xFF000000u) : p;
        }
    pCopy->m_pStore->data.m_dDpiX = m_pStore->data.m_dDpiX;
    pCopy->m_pStore->data.m_dDpiY = m_pStore->data.m_dDpiY;
    pCopy->MarkPixelsChanged();
    return pCopy;
}

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) const
{
    return Clone(Rect(x, y, width, height), format);
}

Bitmap* Bitmap::Clone(const RectF& rect, PixelFormat format) const
{
    // Casts drop the fraction: a width of 4.9 becomes 4, and an X of -0.5 becomes 0 and so passes
    // the range check.
    return Clone(Rect(INT(rect.X), INT(rect.Y), INT(rect.Width), INT(rect.Height)), format);
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData)
{
    if (!lockedBitmapData || !IsValid() || !IsSupportedPixelFormat(format))
        return SetStatus(InvalidParameter);
    // One lock at a time, even for rectangles that do not overlap.
    if (m_pLock)
        return SetStatus(WrongState);
    const Rect rc = rect ? *rect : Rect(0, 0, INT(GetWidth()), INT(GetHeight()));
    if (rc.X < 0 || rc.Y < 0 || rc.Width <= 0 || rc.Height <= 0 || rc.GetRight() > INT(GetWidth()) ||
        rc.GetBottom() > INT(GetHeight()))
        return SetStatus(InvalidParameter);
    auto pLock = std::make_unique<Lock>();
    pLock->rc = rc;
    pLock->nFlags = flags;
    pLock->format = format;
    if (flags & ImageLockModeUserInputBuf) {
        // The absolute value admits negative strides, but a row must still hold rc.Width pixels,
        // padding included.
        if (!lockedBitmapData->Scan0 || std::abs(lockedBitmapData->Stride) < gdipbitmap::StrideOf(format, rc.Width))
            return SetStatus(InvalidParameter);
        pLock->pScan0 = static_cast<BYTE*>(lockedBitmapData->Scan0);
        pLock->nStride = lockedBitmapData->Stride;
    } else {
        pLock->nStride = gdipbitmap::StrideOf(format, rc.Width);
        // Starts as zeros. Unlocking for write stores the whole rectangle, so without the read
        // flag a pixel the caller leaves alone ends up zero, not its old value.
        pLock->buffer.assign(std::size_t(pLock->nStride) * std::size_t(rc.Height), 0);
        pLock->pScan0 = pLock->buffer.data();
    }
    if (flags & ImageLockModeRead) {
        const std::vector<DWORD>& pixels = *Pixels();
        for (INT y = 0; y < rc.Height; ++y)
            gdipbitmap::EncodePixels(pixels.data() + std::size_t(rc.Y + y) * GetWidth() + std::size_t(rc.X), rc.Width,
                                     format, pLock->pScan0 + std::ptrdiff_t(y) * pLock->nStride);
    }
    lockedBitmapData->Width = UINT(rc.Width);
    lockedBitmapData->Height = UINT(rc.Height);
    lockedBitmapData->Stride = pLock->nStride;
    lockedBitmapData->PixelFormat = format;
    lockedBitmapData->Scan0 = pLock->pScan0;
    lockedBitmapData->Reserved = 0;
    // Stored last, so a call refused above leaves the bitmap unlocked.
    m_pLock = std::move(pLock);
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* lockedBitmapData)
{
    if (!lockedBitmapData)
        return SetStatus(InvalidParameter);
    // Scan0 must be the pointer LockBits handed out. Rectangle, stride and format are then taken
    // from the saved lock, so changes the caller made to those fields have no effect.
    if (!m_pLock || lockedBitmapData->Scan0 != m_pLock->pScan0)
        return SetStatus(WrongState);
    const Lock& lock = *m_pLock;
    // Without the write flag, edits to the locked buffer are discarded.
    if (lock.nFlags & ImageLockModeWrite) {
        std::vector<DWORD>& pixels = *Pixels();
        // Decided by the bitmap's own format, not the lock's: alpha written through an ARGB lock
        // on a 24-bit bitmap is replaced by 255.
        const bool bOpaque = !HasAlphaChannel();
        for (INT y = 0; y < lock.rc.Height; ++y)
            gdipbitmap::DecodePixels(lock.pScan0 + std::ptrdiff_t(y) * lock.nStride, lock.rc.Width, lock.format, bOpaque,
                                     pixels.data() + std::size_t(lock.rc.Y + y) * GetWidth() + std::size_t(lock.rc.X));
        MarkPixelsChanged();
    }
    // Frees the internal buffer if there was one, so Scan0 must not be used after this.
    m_pLock.reset();
    return Ok;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    if (!color || !IsValid() || x < 0 || y < 0 || x >= INT(GetWidth()) || y >= INT(GetHeight()))
        return SetStatus(InvalidParameter);
    color->SetValue((*Pixels())[std::size_t(y) * GetWidth() + std::size_t(x)]);
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    if (!IsValid() || x < 0 || y < 0 || x >= INT(GetWidth()) || y >= INT(GetHeight()))
        return SetStatus(InvalidParameter);
    const DWORD p = HasAlphaChannel() ? color.GetValue() : (color.GetValue() | 0xFF000000u);
    (*Pixels())[std::size_t(y) * GetWidth() + std::size_t(x)] = p;
    MarkPixelsChanged();
    return Ok;
}

Status Bitmap::GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn) const
{
    if (!hbmReturn || !IsValid())
        return SetStatus(InvalidParameter);
    const INT w = INT(GetWidth()), h = INT(GetHeight());
    // 32-bit BI_RGB pixels use no colour table, so the single-entry record is large enough.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hbm || !pBits)
        return SetStatus(OutOfMemory);
    const std::vector<DWORD>& pixels = *Pixels();
    const DWORD bg = PremultiplyArgb(colorBackground.GetValue());
    const DWORD bgA = bg >> 24;
    for (INT y = 0; y < h; ++y) {
        // The positive biHeight makes the section bottom-up, so row 0 goes last. 32-bit rows need
        // no padding, which lets w serve as the row step.
        DWORD* pRow = static_cast<DWORD*>(pBits) + std::size_t(h - 1 - y) * w;
        for (INT x = 0; x < w; ++x) {
            // Source over background, premultiplied.
            const DWORD s = PremultiplyArgb(pixels[std::size_t(y) * w + x]);
            // The share of the background that shows through. Half-transparent red, 0x80FF0000,
            // over opaque white has inv = 127, so green is (255 * 127 + 127) / 255 = 127, red is
            // 128 + 127 = 255, and the result is 0xFFFF7F7F.
            const DWORD inv = 255 - (s >> 24);
            auto over = [&](int shift) {
                const DWORD v = ((s >> shift) & 0xFF) + (((bg >> shift) & 0xFF) * inv + 127) / 255;
                // Clamped so that a sum above 255 cannot carry into the neighbouring channel.
                return (v > 255 ? 255u : v) << shift;
            };
            const DWORD a = std::min<DWORD>(255, (s >> 24) + (bgA * inv + 127) / 255);
            pRow[x] = (a << 24) | over(16) | over(8) | over(0);
        }
    }
    *hbmReturn = hbm;
    // The caller now owns the handle and releases it with DeleteObject.
    return Ok;
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(xdpi > 0) || !(ydpi > 0))
        return SetStatus(InvalidParameter);
    m_pStore->data.m_dDpiX = xdpi;
    m_pStore->data.m_dDpiY = ydpi;
    return Ok;
}

}  // namespace Gdiplus
