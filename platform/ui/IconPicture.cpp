// Cursor and icon pictures: what a display shows of them, resampling, and the bitmaps they are
// drawn from.

#include <algorithm>
#include <cstdint>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/IconData.h"

namespace lumora::icon {
namespace {

// A top-down 32-bit DIB section holding the pixels.
HBITMAP MakeIconDib(int nWidth, int nHeight, const std::vector<DWORD>& arrPixels)
{
    DWORD* pBits = nullptr;
    HBITMAP hbm = lumora::gdi::CreateDib32(nWidth, nHeight, &pBits);
    // The copy takes its length from the vector, not from the section, so arrPixels must hold
    // exactly nWidth * nHeight entries.
    if (hbm)
        std::copy(arrPixels.begin(), arrPixels.end(), pBits);
    return hbm;
}

// Multiplies each colour by alpha / 255, rounding down: 0x80FF0000 has alpha 128 and red 255 * 128
// / 255 = 128, giving 0x80800000. Alpha 0 yields 0, whatever the colour bits were.
DWORD PremultipliedPixel(DWORD dwPixel)
{
    const DWORD a = dwPixel >> 24;
    const DWORD r = ((dwPixel >> 16) & 0xFF) * a / 255;
    const DWORD g = ((dwPixel >> 8) & 0xFF) * a / 255;
    const DWORD b = (dwPixel & 0xFF) * a / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The source span [first, end) that target index i of n covers in a source of m; never empty.
void SourceSpan(int i, int n, int m, int& nFirst, int& nEnd)
{
    // The products are taken in 64 bits so that large sizes do not overflow int. Shrinking 5 to 2
    // gives the spans [0, 2) and [2, 5), which meet exactly. Enlarging 2 to 4 would end the span
    // of i = 0 at 0, and the max widens it to one pixel.
    nFirst = int(std::int64_t(i) * m / n);
    nEnd = std::max(nFirst + 1, int(std::int64_t(i + 1) * m / n));
}

// Area average in premultiplied space, back to straight alpha.
DWORD AveragePixels(const CIconPicture& picture, int x0, int x1, int y0, int y1)
{
    std::uint64_t a = 0, r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y) {
        const DWORD* pRow = picture.arrColor.data() + size_t(y) * picture.nWidth;
        for (int x = x0; x < x1; ++x) {
            const DWORD p = PremultipliedPixel(pRow[x]);
            a += p >> 24;
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
        }
    }
    const std::uint64_t n = std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
    const std::uint64_t aa = (a + n / 2) / n;
    // Leaving here also keeps the division by a below from meeting a zero sum.
    if (aa == 0)
        return 0;
    // Dividing by the alpha sum rather than the pixel count keeps clear neighbours from darkening
    // the colour. One opaque red and one clear pixel give a = 255, r = 255, n = 2: alpha 128 and
    // red still 255.
    auto straight = [&](std::uint64_t c) { return DWORD(std::min<std::uint64_t>(255, (c * 255 + a / 2) / a)); };
    return DWORD(aa) << 24 | straight(r) << 16 | straight(g) << 8 | straight(b);
}

} // namespace

std::vector<DWORD> CIconPicture::Shown() const
{
    if (bAlpha)
        return arrColor;
    // Over a white background: the mask clears, the XOR image inverts what it covers.
    std::vector<DWORD> arr(arrColor.size());
    for (size_t i = 0; i < arr.size(); ++i) {
        const DWORD c = arrColor[i] & 0xFFFFFF;
        // Over white the XOR gives ~c: a masked pixel of colour 0xFFFFFF shows as opaque black,
        // while one of colour 0 changes nothing and becomes fully transparent.
        if (!arrMask[i])
            arr[i] = 0xFF000000u | c;
        else
            arr[i] = c == 0 ? 0 : 0xFF000000u | (~c & 0xFFFFFF);
    }
    return arr;
}

CIconPicture PictureFromPixels(int nWidth, int nHeight, std::vector<DWORD> arrPixels)
{
    CIconPicture picture;
    // A size that does not match the pixel count gives back an empty picture, which DecodePicture
    // detects through IsValid.
    if (nWidth <= 0 || nHeight <= 0 || arrPixels.size() != size_t(nWidth) * size_t(nHeight))
        return picture;
    picture.nWidth = nWidth;
    picture.nHeight = nHeight;
    picture.arrColor = std::move(arrPixels);
    picture.arrMask.resize(picture.arrColor.size());
    // Only a wholly transparent pixel is masked; alpha 1 already counts as covered.
    for (size_t i = 0; i < picture.arrColor.size(); ++i)
        picture.arrMask[i] = (picture.arrColor[i] >> 24) == 0 ? 1 : 0;
    picture.bAlpha = true;
    return picture;
}

// Returns a plain copy when the size already fits or the arguments are unusable, so an invalid
// picture stays invalid. Callers scale the hot spot themselves.
CIconPicture ResamplePicture(const CIconPicture& picture, int cx, int cy)
{
    if (!picture.IsValid() || cx <= 0 || cy <= 0 || (cx == picture.nWidth && cy == picture.nHeight))
        return picture;
    CIconPicture out;
    out.nWidth = cx;
    out.nHeight = cy;
    out.bAlpha = picture.bAlpha;
    out.bMonochrome = picture.bMonochrome;
    out.arrColor.resize(size_t(cx) * size_t(cy));
    out.arrMask.resize(out.arrColor.size());
    for (int y = 0; y < cy; ++y) {
        int y0 = 0, y1 = 0;
        SourceSpan(y, cy, picture.nHeight, y0, y1);
        for (int x = 0; x < cx; ++x) {
            int x0 = 0, x1 = 0;
            SourceSpan(x, cx, picture.nWidth, x0, x1);
            const size_t nOut = size_t(y) * cx + x;
            if (picture.bAlpha) {
                out.arrColor[nOut] = AveragePixels(picture, x0, x1, y0, y1);
                out.arrMask[nOut] = (out.arrColor[nOut] >> 24) == 0 ? 1 : 0;
            } else {
                // Mask and XOR image do not average: the nearest pixel is taken.
                const size_t nIn = size_t(y0) * picture.nWidth + x0;
                out.arrColor[nOut] = picture.arrColor[nIn];
                out.arrMask[nOut] = picture.arrMask[nIn];
            }
        }
    }
    return out;
}

const CIconBitmaps* CIconData::Bitmaps()
{
    // The bitmaps are made on the first call and kept. A failed attempt is remembered too: hbmMask
    // is then null, and later calls return null without trying again.
    if (m_bBitmapsMade)
        return m_bitmaps.hbmMask ? &m_bitmaps : nullptr;
    m_bBitmapsMade = true;
    if (!m_picture.IsValid())
        return nullptr;
    const size_t nCount = m_picture.arrColor.size();
    std::vector<DWORD> arrBlend(nCount), arrImage(nCount), arrMask(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        const DWORD c = m_picture.arrColor[i];
        arrBlend[i] = m_picture.bAlpha ? PremultipliedPixel(c) : (m_picture.arrMask[i] ? 0 : 0xFF000000u | c);
        arrImage[i] = c & 0xFFFFFF;
        arrMask[i] = m_picture.arrMask[i] ? 0xFFFFFF : 0;
    }
    const int w = m_picture.nWidth, h = m_picture.nHeight;
    m_bitmaps.hbmBlend = MakeIconDib(w, h, arrBlend);
    m_bitmaps.hbmImage = MakeIconDib(w, h, arrImage);
    m_bitmaps.hbmMask = MakeIconDib(w, h, arrMask);
    // All three or none: a partial set is released and cleared, because later calls judge success
    // by hbmMask alone.
    if (!m_bitmaps.hbmBlend || !m_bitmaps.hbmImage || !m_bitmaps.hbmMask) {
        for (HBITMAP* p : {&m_bitmaps.hbmBlend, &m_bitmaps.hbmImage, &m_bitmaps.hbmMask})
            if (*p) {
                ::DeleteObject(*p);
                *p = nullptr;
            }
        return nullptr;
    }
    return &m_bitmaps;
}

} // namespace lumora::icon
