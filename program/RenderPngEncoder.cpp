#include "program/RenderPngEncoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <libdeflate.h>

#include "platform/gdi/ImageData.h"

namespace render_png {

namespace {

constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr BYTE kColourRgb = 2;
constexpr BYTE kColourRgba = 6;
constexpr BYTE kFilterNone = 0;
constexpr BYTE kUnitMetre = 1;
constexpr double kInchesPerMetre = 0.0254;
// The zlib stream goes out in chunks of at most this many bytes, far under the format's limit
// of 2^31 - 1 whatever the picture's size.
constexpr size_t kIdatChunk = size_t(1) << 20;
// A raw deflate stream of zlib's largest window, inside the zlib header and checksum written
// here: libdeflate sums the rows several times as fast as zlib does.
constexpr int kRawWindowBits = -15;
constexpr BYTE kZlibMethod = 0x78;  // deflate, 32 KiB window
constexpr int kMemoryLevel = 8;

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
// of the stores of a byte at a time.
inline void PackFourOpaque(const DWORD* p, BYTE* pOut)
{
    const auto rgb = [](DWORD v) { return ((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16); };
    const DWORD a = rgb(p[0]);
    const DWORD b = rgb(p[1]);
    const DWORD c = rgb(p[2]);
    const DWORD d = rgb(p[3]);
    const uint32_t words[3] = {a | (b << 24), (b >> 8) | (c << 16), (c >> 16) | (d << 8)};
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(pOut, words, sizeof(words));
    } else {
        for (int i = 0; i < 12; ++i)
            pOut[i] = static_cast<BYTE>(words[i / 4] >> (8 * (i % 4)));
    }
}

// One row of opaque pixels as R, G, B bytes; false when one of them is not opaque.
bool PackOpaqueRow(const DWORD* pPixel, size_t nWidth, BYTE* pOut)
{
    DWORD dwAllAlpha = 0xFF000000u;
    size_t x = 0;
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

// The zlib header's second byte: the compression level's class and the check bits.
BYTE ZlibFlags(int nLevel)
{
    const int nClass = nLevel < 2 ? 0 : nLevel < 6 ? 1 : nLevel == 6 ? 2 : 3;
    const int nFlags = nClass << 6;
    return static_cast<BYTE>(nFlags + 31 - (kZlibMethod * 256 + nFlags) % 31);
}

} // namespace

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
        for (size_t x = 0; x < nWidth; ++x, ++pPixel, pOut += 4) {
            const DWORD v = *pPixel;
            pOut[0] = static_cast<BYTE>(v >> 16);
            pOut[1] = static_cast<BYTE>(v >> 8);
            pOut[2] = static_cast<BYTE>(v);
            pOut[3] = static_cast<BYTE>(v >> 24);
        }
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

CRenderPngEncoder::CRenderPngEncoder(int nLevel) : m_nLevel(std::clamp(nLevel, 0, 9))
{
    m_bReady = ::deflateInit2(&m_stream, m_nLevel, Z_DEFLATED, render_png::kRawWindowBits, render_png::kMemoryLevel,
                              Z_DEFAULT_STRATEGY) == Z_OK;
}

CRenderPngEncoder::~CRenderPngEncoder()
{
    if (m_bReady)
        ::deflateEnd(&m_stream);
}

BOOL CRenderPngEncoder::Encode(const CImageData& image, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (!m_bReady || image.IsEmpty() ||
        image.m_arrFrames[0].m_arrPixels.size() != static_cast<size_t>(image.m_nWidth) * static_cast<size_t>(image.m_nHeight))
        return FALSE;
    // A picture without alpha whose every pixel is opaque is written without the alpha channel:
    // it reads back to the same pixels, and a quarter less data is compressed.
    const bool bOpaque = !image.m_bHasAlpha && render_png::PackRows(image, true, m_arrRows);
    if (!bOpaque)
        render_png::PackRows(image, false, m_arrRows);
    // One call over the whole picture, into a buffer zlib's bound says is large enough; the
    // stream is reset, not made again, for the next picture.
    if (::deflateReset(&m_stream) != Z_OK)
        return FALSE;
    constexpr size_t kHeader = 2;
    constexpr size_t kChecksum = 4;
    m_arrCompressed.resize(kHeader + ::deflateBound(&m_stream, static_cast<uLong>(m_arrRows.size())) + kChecksum);
    m_arrCompressed[0] = render_png::kZlibMethod;
    m_arrCompressed[1] = render_png::ZlibFlags(m_nLevel);
    m_stream.next_in = m_arrRows.data();
    m_stream.avail_in = static_cast<uInt>(m_arrRows.size());
    m_stream.next_out = m_arrCompressed.data() + kHeader;
    m_stream.avail_out = static_cast<uInt>(m_arrCompressed.size() - kHeader - kChecksum);
    if (::deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
        return FALSE;
    // The checksum of the uncompressed rows, most significant byte first.
    const DWORD dwSum = libdeflate_adler32(1, m_arrRows.data(), m_arrRows.size());
    BYTE* pSum = m_arrCompressed.data() + kHeader + m_stream.total_out;
    for (size_t i = 0; i < kChecksum; ++i)
        pSum[i] = static_cast<BYTE>(dwSum >> (8 * (kChecksum - 1 - i)));
    render_png::AssembleFile(image, bOpaque, m_arrCompressed.data(), kHeader + m_stream.total_out + kChecksum, bytes);
    return TRUE;
}
