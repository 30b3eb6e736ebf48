#include "program/RenderPngEncoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/ImageData.h"

namespace render_png {

namespace {

constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr BYTE kColourRgb = 2;
constexpr BYTE kColourRgba = 6;
constexpr BYTE kFilterNone = 0;
constexpr BYTE kFilterUp = 2;
constexpr BYTE kFilterPaeth = 4;
constexpr BYTE kUnitMetre = 1;
constexpr double kInchesPerMetre = 0.0254;
// The zlib stream goes out in chunks of at most this many bytes, far under the format's limit
// of 2^31 - 1 whatever the picture's size.
constexpr size_t kIdatChunk = size_t(1) << 20;

void PutWord(std::vector<BYTE>& bytes, DWORD dw)
{
    const BYTE word[4] = {static_cast<BYTE>(dw >> 24), static_cast<BYTE>(dw >> 16), static_cast<BYTE>(dw >> 8),
                          static_cast<BYTE>(dw)};
    bytes.insert(bytes.end(), word, word + 4);
}

// A chunk: its length, its type and data, and the CRC-32 of type and data.
void PutChunk(std::vector<BYTE>& bytes, const char (&type)[5], const BYTE* pData, size_t nSize)
{
    PutWord(bytes, static_cast<DWORD>(nSize));
    const size_t nTypeAt = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    if (nSize > 0)
        bytes.insert(bytes.end(), pData, pData + nSize);
    PutWord(bytes, static_cast<DWORD>(::crc32(0, bytes.data() + nTypeAt, static_cast<uInt>(nSize + 4))));
}

std::vector<BYTE> HeaderData(const CImageData& image, bool bOpaque)
{
    std::vector<BYTE> data;
    PutWord(data, static_cast<DWORD>(image.m_nWidth));
    PutWord(data, static_cast<DWORD>(image.m_nHeight));
    // Bit depth, colour type, compression, filter method, interlace.
    const BYTE rest[] = {8, bOpaque ? kColourRgb : kColourRgba, 0, 0, 0};
    data.insert(data.end(), rest, rest + sizeof(rest));
    return data;
}

std::vector<BYTE> ResolutionData(const CImageData& image)
{
    std::vector<BYTE> data;
    PutWord(data, static_cast<DWORD>(std::lround(image.m_dDpiX / kInchesPerMetre)));
    PutWord(data, static_cast<DWORD>(std::lround(image.m_dDpiY / kInchesPerMetre)));
    data.push_back(kUnitMetre);
    return data;
}

// Four pixels 0xAARRGGBB as the twelve bytes R G B R G B ..., built in three words: a quarter
// of the stores of a byte at a time. Each word is stored on its own: copied out of an array of
// the three, they would be read back in wider loads than they were written in, which the
// processor cannot forward from its stores and waits for.
inline void PackFourOpaque(const DWORD* p, BYTE* pOut)
{
    const auto rgb = [](DWORD v) { return ((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16); };
    const DWORD a = rgb(p[0]);
    const DWORD b = rgb(p[1]);
    const DWORD c = rgb(p[2]);
    const DWORD d = rgb(p[3]);
    const uint32_t words[3] = {a | (b << 24), (b >> 8) | (c << 16), (c >> 16) | (d << 8)};
    for (int i = 0; i < 3; ++i) {
        uint32_t nWord = words[i];
        if constexpr (std::endian::native == std::endian::big)
            nWord = ((nWord & 0xFFu) << 24) | ((nWord & 0xFF00u) << 8) | ((nWord >> 8) & 0xFF00u) | (nWord >> 24);
        std::memcpy(pOut + 4 * i, &nWord, sizeof(nWord));
    }
}

#if defined(__SSE2__)
// Four pixels 0xAARRGGBB as the twelve bytes R G B R G B ... at once, and their alpha and-ed
// into alpha; writes two bytes past the twelve, which the next pixel's bytes cover.
inline void PackFourOpaqueWide(const DWORD* p, BYTE* pOut, __m128i& alpha)
{
    constexpr int kHighByte = static_cast<int>(0xFF000000u);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    alpha = _mm_and_si128(alpha, v);
    // 0x00BBGGRR: R, G, B in the order the file holds them.
    const __m128i green = _mm_and_si128(v, _mm_set1_epi32(0xFF00));
    const __m128i red = _mm_and_si128(_mm_srli_epi32(v, 16), _mm_set1_epi32(0xFF));
    const __m128i blue = _mm_slli_epi32(_mm_and_si128(v, _mm_set1_epi32(0xFF)), 16);
    const __m128i rgb = _mm_or_si128(_mm_or_si128(red, green), blue);
    // Each 64-bit half holds two pixels: the second moves down onto the first's empty byte.
    const __m128i pairs = _mm_or_si128(_mm_and_si128(rgb, _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF)),
                                       _mm_and_si128(_mm_srli_epi64(rgb, 8), _mm_set_epi32(-1, kHighByte, -1, kHighByte)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut), pairs);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut + 6), _mm_unpackhi_epi64(pairs, pairs));
}
#endif

// One row of opaque pixels as R, G, B bytes; false when one of them is not opaque.
bool PackOpaqueRow(const DWORD* pPixel, size_t nWidth, BYTE* pOut)
{
    DWORD dwAllAlpha = 0xFF000000u;
    size_t x = 0;
#if defined(__SSE2__)
    // Four at a time while a pixel follows them, whose bytes cover the two written past.
    __m128i alpha = _mm_set1_epi32(-1);
    for (; x + 4 < nWidth; x += 4, pOut += 12)
        PackFourOpaqueWide(pPixel + x, pOut, alpha);
    alpha = _mm_and_si128(alpha, _mm_shuffle_epi32(alpha, _MM_SHUFFLE(1, 0, 3, 2)));
    alpha = _mm_and_si128(alpha, _mm_shuffle_epi32(alpha, _MM_SHUFFLE(2, 3, 0, 1)));
    dwAllAlpha &= static_cast<DWORD>(_mm_cvtsi128_si32(alpha));
#endif
    for (; x + 4 <= nWidth; x += 4, pOut += 12) {
        dwAllAlpha &= pPixel[x] & pPixel[x + 1] & pPixel[x + 2] & pPixel[x + 3];
        PackFourOpaque(pPixel + x, pOut);
    }
    for (; x < nWidth; ++x, pOut += 3) {
        const DWORD v = pPixel[x];
        dwAllAlpha &= v;
        pOut[0] = static_cast<BYTE>(v >> 16);
        pOut[1] = static_cast<BYTE>(v >> 8);
        pOut[2] = static_cast<BYTE>(v);
    }
    return dwAllAlpha == 0xFF000000u;
}

// One row of pixels as R, G, B, A bytes.
void PackAlphaRow(const DWORD* pPixel, size_t nWidth, BYTE* pOut)
{
    for (size_t x = 0; x < nWidth; ++x, pOut += 4) {
        const DWORD v = pPixel[x];
        pOut[0] = static_cast<BYTE>(v >> 16);
        pOut[1] = static_cast<BYTE>(v >> 8);
        pOut[2] = static_cast<BYTE>(v);
        pOut[3] = static_cast<BYTE>(v >> 24);
    }
}

inline int Distance(int a, int b)
{
    return a > b ? a - b : b - a;
}

inline BYTE PaethResidual(int nByte, int a, int b, int c)
{
    const int pa = Distance(b, c);
    const int pb = Distance(a, c);
    const int pc = Distance(a + b, 2 * c);
    const int nPredicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    return static_cast<BYTE>(nByte - nPredicted);
}

#if defined(__SSE2__)
// Paeth's predictions of eight bytes in 16-bit lanes, from the bytes to the left (a), above (b)
// and above to the left (c).
inline __m128i PaethPredictionsOfEight(__m128i a, __m128i b, __m128i c)
{
    const __m128i zero = _mm_setzero_si128();
    const auto distance = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    const __m128i bc = _mm_sub_epi16(b, c);
    const __m128i ac = _mm_sub_epi16(a, c);
    const __m128i pa = distance(bc);
    const __m128i pb = distance(ac);
    const __m128i pc = distance(_mm_add_epi16(bc, ac));
    const __m128i bTakesC = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(bTakesC, c), _mm_andnot_si128(bTakesC, b));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    return _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
}

// Sixteen bytes of PaethResidual at once, as two halves of eight in 16-bit lanes.
inline void PaethResidualsOfSixteen(const BYTE* pRow, const BYTE* pAbove, size_t nPixel, BYTE* pOut)
{
    const __m128i zero = _mm_setzero_si128();
    const auto load = [](const BYTE* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i a = load(pRow - nPixel);
    const __m128i b = load(pAbove);
    const __m128i c = load(pAbove - nPixel);
    const __m128i low = PaethPredictionsOfEight(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i high = PaethPredictionsOfEight(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), _mm_sub_epi8(load(pRow), _mm_packus_epi16(low, high)));
}
#endif

// The row filtered Paeth against the row above (zeros above the first row), nPixel bytes a
// pixel. Every prediction reads only unfiltered bytes, so sixteen bytes are filtered at a time.
void FilterPaeth(const BYTE* pRow, const BYTE* pAbove, size_t nBytes, size_t nPixel, BYTE* pOut)
{
    // The first pixel has nothing to its left: Paeth predicts the byte above.
    for (size_t x = 0; x < nPixel && x < nBytes; ++x)
        pOut[x] = static_cast<BYTE>(pRow[x] - pAbove[x]);
    size_t x = nPixel;
#if defined(__SSE2__)
    for (; x + 16 <= nBytes; x += 16)
        PaethResidualsOfSixteen(pRow + x, pAbove + x, nPixel, pOut + x);
#endif
    for (; x < nBytes; ++x)
        pOut[x] = PaethResidual(pRow[x], pRow[x - nPixel], pAbove[x], pAbove[x - nPixel]);
}

// One row filtered into pOut (its filter byte first): Up to zeros when it repeats the row above,
// the longest run there is, else Paeth.
void FilterRow(const BYTE* pRow, const BYTE* pAbove, bool bFirst, size_t nBytes, size_t nPixel, BYTE* pOut)
{
    if (!bFirst && std::memcmp(pRow, pAbove, nBytes) == 0) {
        pOut[0] = kFilterUp;
        std::memset(pOut + 1, 0, nBytes);
        return;
    }
    pOut[0] = kFilterPaeth;
    FilterPaeth(pRow, pAbove, nBytes, nPixel, pOut + 1);
}

} // namespace

void FilterRows(const CImageData& image, bool bOpaque, const std::vector<BYTE>& packed, std::vector<BYTE>& rows)
{
    const size_t nBytes = static_cast<size_t>(image.m_nWidth) * (bOpaque ? 3 : 4);
    const std::vector<BYTE> zeros(nBytes, 0);
    rows.resize(packed.size());
    for (size_t nAt = 0; nAt + 1 + nBytes <= packed.size(); nAt += 1 + nBytes) {
        const BYTE* pAbove = nAt == 0 ? zeros.data() : packed.data() + nAt - nBytes;
        FilterRow(packed.data() + nAt + 1, pAbove, nAt == 0, nBytes, bOpaque ? 3 : 4, rows.data() + nAt);
    }
}

bool PackRows(const CImageData& image, bool bOpaque, std::vector<BYTE>& rows)
{
    const size_t nWidth = static_cast<size_t>(image.m_nWidth);
    const size_t nPixelBytes = bOpaque ? 3 : 4;
    rows.resize((1 + nWidth * nPixelBytes) * static_cast<size_t>(image.m_nHeight));
    const DWORD* pPixel = image.m_arrFrames[0].m_arrPixels.data();
    BYTE* pOut = rows.data();
    for (int y = 0; y < image.m_nHeight; ++y) {
        *pOut++ = kFilterNone;
        if (bOpaque) {
            if (!PackOpaqueRow(pPixel, nWidth, pOut))
                return false;
            pPixel += nWidth;
            pOut += nWidth * 3;
            continue;
        }
        PackAlphaRow(pPixel, nWidth, pOut);
        pPixel += nWidth;
        pOut += nWidth * 4;
    }
    return true;
}

void AssembleFile(const CImageData& image, bool bOpaque, const BYTE* pStream, size_t nStream, std::vector<BYTE>& bytes)
{
    bytes.clear();
    bytes.reserve(sizeof(kSignature) + nStream + 128 + 12 * (nStream / kIdatChunk + 1));
    bytes.insert(bytes.end(), kSignature, kSignature + sizeof(kSignature));
    const std::vector<BYTE> header = HeaderData(image, bOpaque);
    PutChunk(bytes, "IHDR", header.data(), header.size());
    const std::vector<BYTE> resolution = ResolutionData(image);
    PutChunk(bytes, "pHYs", resolution.data(), resolution.size());
    for (size_t nAt = 0; nAt < nStream; nAt += kIdatChunk)
        PutChunk(bytes, "IDAT", pStream + nAt, std::min(kIdatChunk, nStream - nAt));
    PutChunk(bytes, "IEND", nullptr, 0);
}

} // namespace render_png

bool CRenderPngEncoder::CompressRows(const CImageData& image, bool bOpaque)
{
    const size_t nWidth = static_cast<size_t>(image.m_nWidth);
    const size_t nPixel = bOpaque ? 3 : 4;
    const size_t nBytes = nWidth * nPixel;
    m_arrRow.resize(nBytes);
    m_arrAbove.assign(nBytes, 0);
    m_arrBand.resize((1 + nBytes) * kRenderPngBandRows);
    m_arrCompressed.clear();
    m_deflater.Begin(m_arrCompressed);
    const DWORD* pPixel = image.m_arrFrames[0].m_arrPixels.data();
    BYTE* pOut = m_arrBand.data();
    for (int y = 0; y < image.m_nHeight; ++y, pPixel += nWidth) {
        if (!bOpaque)
            render_png::PackAlphaRow(pPixel, nWidth, m_arrRow.data());
        else if (!render_png::PackOpaqueRow(pPixel, nWidth, m_arrRow.data()))
            return false;
        render_png::FilterRow(m_arrRow.data(), m_arrAbove.data(), y == 0, nBytes, nPixel, pOut);
        pOut += 1 + nBytes;
        m_arrRow.swap(m_arrAbove);
        if (pOut == m_arrBand.data() + m_arrBand.size() || y + 1 == image.m_nHeight) {
            m_deflater.AddBand(m_arrBand.data(), static_cast<size_t>(pOut - m_arrBand.data()));
            pOut = m_arrBand.data();
        }
    }
    m_deflater.Finish();
    return true;
}

BOOL CRenderPngEncoder::Encode(const CImageData& image, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (image.IsEmpty() ||
        image.m_arrFrames[0].m_arrPixels.size() != static_cast<size_t>(image.m_nWidth) * static_cast<size_t>(image.m_nHeight))
        return FALSE;
    // A picture without alpha whose every pixel is opaque is written without the alpha channel:
    // it reads back to the same pixels, and a quarter less data is compressed.
    const bool bOpaque = !image.m_bHasAlpha && CompressRows(image, true);
    if (!bOpaque)
        CompressRows(image, false);
    render_png::AssembleFile(image, bOpaque, m_arrCompressed.data(), m_arrCompressed.size(), bytes);
    return TRUE;
}
