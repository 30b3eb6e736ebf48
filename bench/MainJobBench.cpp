// The program's headless render of a 100-slide deck made by the sample generator, at
// 1280 x 960: slides per second for opening the deck, for drawing its slides and for encoding
// them as PNG, each apart. Then the levers of the render's cost, each beside its alternative on
// the same slides, alternated, one thread, every picture checked to decode through libpng to the
// pixels drawn: drawing every slide on one page bitmap against a bitmap made for each slide, the
// backgrounds painted straight into the page against the background cache's road, the render's
// deflater of runs against zlib (level 1: looking for runs only, as it does; for any match; coding
// bytes only) and libdeflate (level 1) on the same filtered rows, each stream inflated back to
// its rows, and the PNG encoders against libpng with its default settings (adaptive row filters,
// zlib level 6), time and bytes a picture: the render's own, libpng's row filters, zlib levels
// and strategies, libspng (also as near the render's settings as it goes, beside the render's
// encoder), and the render's rows, unfiltered and filtered as it filters them, compressed by
// libdeflate at several levels.
#include <libdeflate.h>
#include <png.h>
#include <zlib.h>
#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchProgram.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"
#include "program/PageDrawing.h"
#include "program/RenderApp.h"
#include "program/RenderCanvas.h"
#include "program/RenderPngEncoder.h"
#include "program/RunDeflater.h"

namespace {

using benchcompare::Cache;
using benchcompare::Work;

constexpr int kSlides = 100;
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// The encoders are compared on this many of the slides, so that a round stays short.
constexpr int kComparedSlides = 8;
// Our encoder takes at most a quarter of the default's time, for files at most half as large
// again: it looks for runs only, where zlib finds the repeated shapes of letters too.
constexpr double kEncodeTimeBound = 0.25;
constexpr double kEncodeSizeBound = 1.5;
// A deflater of our own is kept only while it clearly beats every library's on the same rows.
constexpr double kDeflateTimeBound = 0.9;

void AppendBytes(png_structp png, png_bytep pData, png_size_t nLength)
{
    auto* pBytes = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    pBytes->insert(pBytes->end(), pData, pData + nLength);
}

void FlushNothing(png_structp) {}

// The opaque pixels as the file's R, G, B bytes, row after row.
void PackRgb(const CImageData& image, std::vector<BYTE>& rgb)
{
    const std::vector<DWORD>& arrPixels = image.m_arrFrames[0].m_arrPixels;
    rgb.resize(arrPixels.size() * 3);
    BYTE* pOut = rgb.data();
    for (const DWORD v : arrPixels) {
        *pOut++ = static_cast<BYTE>(v >> 16);
        *pOut++ = static_cast<BYTE>(v >> 8);
        *pOut++ = static_cast<BYTE>(v);
    }
}

// The same opaque pixels through libpng: RGB rows, with the row filters, zlib level and zlib
// strategy given (nFilters < 0, nLevel < 0: libpng's own choice, as when nothing is set).
bool EncodeWithLibpng(const CImageData& image, std::vector<BYTE>& bytes, int nFilters, int nLevel,
                      int nStrategy = Z_DEFAULT_STRATEGY)
{
    bytes.clear();
    std::vector<BYTE> rgb;
    PackRgb(image, rgb);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.m_nWidth), static_cast<png_uint_32>(image.m_nHeight), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (nFilters >= 0)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, nFilters);
    if (nLevel >= 0)
        png_set_compression_level(png, nLevel);
    if (nStrategy != Z_DEFAULT_STRATEGY)
        png_set_compression_strategy(png, nStrategy);
    png_write_info(png, info);
    const size_t nRowBytes = static_cast<size_t>(image.m_nWidth) * 3;
    for (int y = 0; y < image.m_nHeight; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * nRowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !bytes.empty();
}

bool EncodeWithLibpngDefaults(const CImageData& image, std::vector<BYTE>& bytes)
{
    return EncodeWithLibpng(image, bytes, -1, -1);
}

// The same through libspng, with the row filters it may choose among, at the zlib level and
// strategy given.
bool EncodeWithLibspng(const CImageData& image, std::vector<BYTE>& bytes, int nLevel, int nFilters = SPNG_DISABLE_FILTERING,
                       int nStrategy = Z_DEFAULT_STRATEGY)
{
    bytes.clear();
    std::vector<BYTE> rgb;
    PackRgb(image, rgb);
    spng_ctx* pContext = spng_ctx_new(SPNG_CTX_ENCODER);
    if (pContext == nullptr)
        return false;
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(image.m_nWidth);
    header.height = static_cast<uint32_t>(image.m_nHeight);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    bool bEncoded = spng_set_option(pContext, SPNG_ENCODE_TO_BUFFER, 1) == 0 &&
                    spng_set_option(pContext, SPNG_FILTER_CHOICE, nFilters) == 0 &&
                    spng_set_option(pContext, SPNG_IMG_COMPRESSION_LEVEL, nLevel) == 0 &&
                    spng_set_option(pContext, SPNG_IMG_COMPRESSION_STRATEGY, nStrategy) == 0 &&
                    spng_set_ihdr(pContext, &header) == 0 &&
                    spng_encode_image(pContext, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0;
    if (bEncoded) {
        size_t nSize = 0;
        int nError = 0;
        void* pPng = spng_get_png_buffer(pContext, &nSize, &nError);
        bEncoded = pPng != nullptr && nError == 0;
        if (bEncoded)
            bytes.assign(static_cast<BYTE*>(pPng), static_cast<BYTE*>(pPng) + nSize);
        std::free(pPng);
    }
    spng_ctx_free(pContext);
    return bEncoded && !bytes.empty();
}

// The PNG decodes to the picture's pixels.
bool DecodesTo(const std::vector<BYTE>& bytes, const CImageData& image)
{
    CImageData read;
    if (ReadPng(bytes.data(), bytes.size(), read) != ImageError::None || read.m_nWidth != image.m_nWidth ||
        read.m_nHeight != image.m_nHeight)
        return false;
    const std::vector<DWORD>& a = read.m_arrFrames[0].m_arrPixels;
    const std::vector<DWORD>& b = image.m_arrFrames[0].m_arrPixels;
    for (size_t i = 0; i < b.size(); ++i)
        if ((a[i] & 0xFFFFFFu) != (b[i] & 0xFFFFFFu))
            return false;
    return true;
}

// The render's file with libdeflate in its deflater's place: the rows unfiltered or filtered as
// the render filters them, compressed in one call.
class CLibdeflateEncoder {
public:
    CLibdeflateEncoder(int nLevel, bool bFiltered)
        : m_pCompressor(libdeflate_alloc_compressor(nLevel)), m_bFiltered(bFiltered) {}
    ~CLibdeflateEncoder() { libdeflate_free_compressor(m_pCompressor); }
    CLibdeflateEncoder(const CLibdeflateEncoder&) = delete;
    CLibdeflateEncoder& operator=(const CLibdeflateEncoder&) = delete;

    bool Encode(const CImageData& image, std::vector<BYTE>& bytes)
    {
        bytes.clear();
        if (m_pCompressor == nullptr || !render_png::PackRows(image, true, m_arrPacked))
            return false;
        if (m_bFiltered)
            render_png::FilterRows(image, true, m_arrPacked, m_arrRows);
        else
            m_arrRows.swap(m_arrPacked);
        m_arrStream.resize(libdeflate_zlib_compress_bound(m_pCompressor, m_arrRows.size()));
        const size_t nStream = libdeflate_zlib_compress(m_pCompressor, m_arrRows.data(), m_arrRows.size(),
                                                        m_arrStream.data(), m_arrStream.size());
        if (nStream == 0)
            return false;
        render_png::AssembleFile(image, true, m_arrStream.data(), nStream, bytes);
        return true;
    }

private:
    libdeflate_compressor* m_pCompressor;
    bool m_bFiltered;
    std::vector<BYTE> m_arrPacked;
    std::vector<BYTE> m_arrRows;
    std::vector<BYTE> m_arrStream;
};

// The render's encoder before its deflater of runs: the rows unfiltered, compressed by zlib at
// level 3 in one call.
bool EncodeUnfilteredWithZlib(const CImageData& image, std::vector<BYTE>& bytes)
{
    thread_local std::vector<BYTE> t_rows;
    thread_local std::vector<BYTE> t_stream;
    bytes.clear();
    if (!render_png::PackRows(image, true, t_rows))
        return false;
    uLongf nStream = ::compressBound(static_cast<uLong>(t_rows.size()));
    t_stream.resize(nStream);
    if (::compress2(t_stream.data(), &nStream, t_rows.data(), static_cast<uLong>(t_rows.size()), 3) != Z_OK)
        return false;
    render_png::AssembleFile(image, true, t_stream.data(), nStream, bytes);
    return true;
}

// libspng set as near the render's encoder as it goes: every row filtered Paeth, zlib looking
// for runs only, at its fastest level.
bool EncodeWithLibspngRuns(const CImageData& image, std::vector<BYTE>& bytes)
{
    return EncodeWithLibspng(image, bytes, 1, SPNG_FILTER_CHOICE_PAETH, Z_RLE);
}

// One encoder of the comparison: its name and how it writes a picture.
struct Encoder {
    std::string strName;
    std::function<bool(const CImageData&, std::vector<BYTE>&)> encode;
};

std::vector<Encoder> EncoderLevers()
{
    std::vector<Encoder> arrLevers;
    for (const int nLevel : {1, 3, 6})
        arrLevers.push_back({"libpng, no filter, zlib " + std::to_string(nLevel), [nLevel](const CImageData& image, std::vector<BYTE>& bytes) {
            return EncodeWithLibpng(image, bytes, PNG_FILTER_NONE, nLevel);
        }});
    arrLevers.push_back({"libpng, no filter, zlib 1, runs only", [](const CImageData& image, std::vector<BYTE>& bytes) {
        return EncodeWithLibpng(image, bytes, PNG_FILTER_NONE, 1, Z_RLE);
    }});
    arrLevers.push_back({"libpng, Up filter, zlib 1, runs only", [](const CImageData& image, std::vector<BYTE>& bytes) {
        return EncodeWithLibpng(image, bytes, PNG_FILTER_UP, 1, Z_RLE);
    }});
    arrLevers.push_back({"libpng, Up filter, zlib 1", [](const CImageData& image, std::vector<BYTE>& bytes) {
        return EncodeWithLibpng(image, bytes, PNG_FILTER_UP, 1);
    }});
    arrLevers.push_back({"libpng, Up filter, zlib 3", [](const CImageData& image, std::vector<BYTE>& bytes) {
        return EncodeWithLibpng(image, bytes, PNG_FILTER_UP, 3);
    }});
    arrLevers.push_back({"libpng, Paeth filter, zlib 3", [](const CImageData& image, std::vector<BYTE>& bytes) {
        return EncodeWithLibpng(image, bytes, PNG_FILTER_PAETH, 3);
    }});
    arrLevers.push_back({"libspng, no filter, zlib 3", [](const CImageData& image, std::vector<BYTE>& bytes) {
        return EncodeWithLibspng(image, bytes, 3);
    }});
    arrLevers.push_back({"libspng, Paeth filter, zlib 1, runs only", EncodeWithLibspngRuns});
    for (const bool bFiltered : {false, true})
        for (const int nLevel : {1, 2, 4, 6}) {
            auto pEncoder = std::make_shared<CLibdeflateEncoder>(nLevel, bFiltered);
            const std::string strFilter = bFiltered ? "the render's filters" : "no filter";
            arrLevers.push_back({"libdeflate, " + strFilter + ", level " + std::to_string(nLevel), [pEncoder](const CImageData& image, std::vector<BYTE>& bytes) {
                return pEncoder->Encode(image, bytes);
            }});
        }
    return arrLevers;
}

// The encoder beside libpng's defaults on the first slides, one thread each: the time ratio,
// and the bytes of the pictures summed, each checked to decode to the very pixels drawn.
void CompareEncoder(benchcompare::CBenchReport& report, const std::vector<CImageData>& arrImages, const Encoder& encoder,
                    double fTimeBound, double fSizeBound,
                    const Encoder& defaults = Encoder{"libpng's defaults", EncodeWithLibpngDefaults})
{
    std::vector<BYTE> ours;
    std::vector<BYTE> reference;
    size_t nOurBytes = 0;
    size_t nReferenceBytes = 0;
    bool bAllDecode = true;
    auto encodeAll = [&](const Encoder& side, std::vector<BYTE>& bytes, size_t& nBytes) {
        nBytes = 0;
        for (int i = 0; i < kComparedSlides; ++i) {
            if (!side.encode(arrImages[static_cast<size_t>(i)], bytes))
                std::abort();
            nBytes += bytes.size();
        }
    };
    // Every slide's picture of both sides decodes to its pixels, before any is timed.
    for (int i = 0; i < kComparedSlides; ++i) {
        const CImageData& image = arrImages[static_cast<size_t>(i)];
        bAllDecode = bAllDecode && encoder.encode(image, ours) && DecodesTo(ours, image) &&
                     defaults.encode(image, reference) && DecodesTo(reference, image);
    }
    Work compare;
    compare.strWork = "encode 8 slides as PNG, " + encoder.strName;
    compare.strReference = defaults.strName;
    compare.fBound = fTimeBound;
    compare.nRounds = 5;
    report.Compare(compare, [&] { encodeAll(encoder, ours, nOurBytes); },
                   [&] { encodeAll(defaults, reference, nReferenceBytes); },
                   [&] {
                       // The last slide of each side's run: both decode to the very pixels drawn.
                       const CImageData& last = arrImages[kComparedSlides - 1];
                       return bAllDecode && DecodesTo(ours, last) && DecodesTo(reference, last);
                   });
    Work size = compare;
    size.strWork = "bytes a picture, " + encoder.strName;
    size.fBound = fSizeBound;
    const double fSizeRatio = static_cast<double>(nOurBytes) / static_cast<double>(std::max<size_t>(nReferenceBytes, 1));
    const bool bOver = fSizeBound > 0 && fSizeRatio > fSizeBound;
    std::printf("%-58s ours %zu bytes  reference %zu bytes  ratio %6.3f%s\n", size.strWork.c_str(),
                nOurBytes / kComparedSlides, nReferenceBytes / kComparedSlides, fSizeRatio, bOver ? "  OVER" : "");
    report.Record(size, fSizeRatio);
}

void CompareEncoders(benchcompare::CBenchReport& report, const std::vector<CImageData>& arrImages)
{
    const Encoder render{"the render's encoder", [](const CImageData& image, std::vector<BYTE>& bytes) {
        return EncodeRenderPng(image, bytes) != FALSE;
    }};
    CompareEncoder(report, arrImages, render, kEncodeTimeBound, kEncodeSizeBound);
    const Encoder renderBesideZlib{"the render's encoder beside unfiltered rows at zlib 3", render.encode};
    CompareEncoder(report, arrImages, renderBesideZlib, 0, 0,
                   Encoder{"unfiltered rows, zlib 3 in one call", EncodeUnfilteredWithZlib});
    const Encoder renderBesideLibspng{"the render's encoder beside libspng, Paeth, zlib 1, runs only", render.encode};
    CompareEncoder(report, arrImages, renderBesideLibspng, 0, 0,
                   Encoder{"libspng, Paeth filter, zlib 1, runs only", EncodeWithLibspngRuns});
    // The levers, measured and not bounded.
    for (const Encoder& lever : EncoderLevers())
        CompareEncoder(report, arrImages, lever, 0, 0);
}

// The render's rows of each compared slide, packed and filtered as its encoder filters them: the
// bytes every deflater below compresses into a zlib stream.
std::vector<std::vector<BYTE>> FilteredRowsOf(const std::vector<CImageData>& arrImages)
{
    std::vector<std::vector<BYTE>> arrRows;
    std::vector<BYTE> packed;
    for (int i = 0; i < kComparedSlides; ++i) {
        const CImageData& image = arrImages[static_cast<size_t>(i)];
        arrRows.emplace_back();
        if (!render_png::PackRows(image, true, packed))
            std::abort();
        render_png::FilterRows(image, true, packed, arrRows.back());
    }
    return arrRows;
}

// zlib inflates the stream to exactly the rows.
bool InflatesTo(const std::vector<BYTE>& stream, const std::vector<BYTE>& rows)
{
    std::vector<BYTE> out(rows.size() + 1);
    uLongf nOut = static_cast<uLongf>(out.size());
    return ::uncompress(out.data(), &nOut, stream.data(), static_cast<uLong>(stream.size())) == Z_OK &&
           nOut == rows.size() && std::memcmp(out.data(), rows.data(), rows.size()) == 0;
}

using Deflate = std::function<void(const std::vector<BYTE>& rows, size_t nRowBytes, std::vector<BYTE>& stream)>;

// The render's deflater of runs, handed the rows in the encoder's bands.
void DeflateRuns(const std::vector<BYTE>& rows, size_t nRowBytes, std::vector<BYTE>& stream)
{
    thread_local CRunDeflater t_deflater;
    stream.clear();
    t_deflater.Begin(stream);
    const size_t nBand = nRowBytes * kRenderPngBandRows;
    for (size_t nAt = 0; nAt < rows.size(); nAt += nBand)
        t_deflater.AddBand(rows.data() + nAt, std::min(nBand, rows.size() - nAt));
    t_deflater.Finish();
}

// zlib at the level and strategy given, a raw stream in one call inside the zlib header and the
// checksum (summed by libdeflate, as the render sums its rows); the stream is reset, not made
// again, from call to call.
class CZlibDeflater {
public:
    CZlibDeflater(int nLevel, int nStrategy)
    {
        m_bReady = ::deflateInit2(&m_stream, nLevel, Z_DEFLATED, -15, 8, nStrategy) == Z_OK;
    }
    ~CZlibDeflater()
    {
        if (m_bReady)
            ::deflateEnd(&m_stream);
    }
    CZlibDeflater(const CZlibDeflater&) = delete;
    CZlibDeflater& operator=(const CZlibDeflater&) = delete;

    void Deflate(const std::vector<BYTE>& rows, std::vector<BYTE>& stream)
    {
        if (!m_bReady || ::deflateReset(&m_stream) != Z_OK)
            std::abort();
        stream.resize(2 + ::deflateBound(&m_stream, static_cast<uLong>(rows.size())) + 4);
        stream[0] = 0x78;
        stream[1] = 0x01;
        m_stream.next_in = const_cast<BYTE*>(rows.data());
        m_stream.avail_in = static_cast<uInt>(rows.size());
        m_stream.next_out = stream.data() + 2;
        m_stream.avail_out = static_cast<uInt>(stream.size() - 6);
        if (::deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            std::abort();
        const uint32_t nSum = libdeflate_adler32(1, rows.data(), rows.size());
        BYTE* pSum = stream.data() + 2 + m_stream.total_out;
        for (int i = 0; i < 4; ++i)
            pSum[i] = static_cast<BYTE>(nSum >> (8 * (3 - i)));
        stream.resize(2 + m_stream.total_out + 4);
    }

private:
    z_stream m_stream{};
    bool m_bReady = false;
};

struct Deflater {
    std::string strName;
    Deflate deflate;
};

std::vector<Deflater> LibraryDeflaters()
{
    std::vector<Deflater> arrDeflaters;
    const auto zlib = [&](const std::string& strName, int nLevel, int nStrategy) {
        auto pDeflater = std::make_shared<CZlibDeflater>(nLevel, nStrategy);
        arrDeflaters.push_back({strName, [pDeflater](const std::vector<BYTE>& rows, size_t, std::vector<BYTE>& stream) {
            pDeflater->Deflate(rows, stream);
        }});
    };
    zlib("zlib 1, runs only", 1, Z_RLE);
    zlib("zlib 1", 1, Z_DEFAULT_STRATEGY);
    zlib("zlib 1, Huffman only", 1, Z_HUFFMAN_ONLY);
    auto pCompressor = std::shared_ptr<libdeflate_compressor>(libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    arrDeflaters.push_back({"libdeflate 1", [pCompressor](const std::vector<BYTE>& rows, size_t, std::vector<BYTE>& stream) {
        stream.resize(libdeflate_zlib_compress_bound(pCompressor.get(), rows.size()));
        const size_t nStream = libdeflate_zlib_compress(pCompressor.get(), rows.data(), rows.size(), stream.data(), stream.size());
        if (nStream == 0)
            std::abort();
        stream.resize(nStream);
    }});
    return arrDeflaters;
}

// The render's deflater of runs beside each library's, on the same filtered rows of the first
// slides: time, and bytes of the streams, each inflated back to its rows before any is timed.
void CompareDeflaters(benchcompare::CBenchReport& report, const std::vector<CImageData>& arrImages)
{
    const std::vector<std::vector<BYTE>> arrRows = FilteredRowsOf(arrImages);
    const size_t nRowBytes = 1 + static_cast<size_t>(kWidth) * 3;
    for (const Deflater& library : LibraryDeflaters()) {
        std::vector<BYTE> ours;
        std::vector<BYTE> theirs;
        size_t nOurBytes = 0;
        size_t nTheirBytes = 0;
        bool bAllInflate = true;
        for (const std::vector<BYTE>& rows : arrRows) {
            DeflateRuns(rows, nRowBytes, ours);
            library.deflate(rows, nRowBytes, theirs);
            bAllInflate = bAllInflate && InflatesTo(ours, rows) && InflatesTo(theirs, rows);
            nOurBytes += ours.size();
            nTheirBytes += theirs.size();
        }
        Work work;
        work.strWork = "deflate 8 slides' filtered rows, runs, beside " + library.strName;
        work.strReference = library.strName;
        work.fBound = kDeflateTimeBound;
        work.nRounds = 9;
        report.Compare(work, [&] { for (const auto& rows : arrRows) DeflateRuns(rows, nRowBytes, ours); },
                       [&] { for (const auto& rows : arrRows) library.deflate(rows, nRowBytes, theirs); },
                       [&] { return bAllInflate && InflatesTo(ours, arrRows.back()) && InflatesTo(theirs, arrRows.back()); });
        Work size = work;
        size.strWork = "deflated bytes, runs, beside " + library.strName;
        const double fSizeRatio = static_cast<double>(nOurBytes) / static_cast<double>(std::max<size_t>(nTheirBytes, 1));
        std::printf("%-58s ours %zu bytes  reference %zu bytes  ratio %6.3f\n", size.strWork.c_str(),
                    nOurBytes / arrRows.size(), nTheirBytes / arrRows.size(), fSizeRatio);
        report.Record(size, fSizeRatio);
    }
}

using DrawSlide = std::function<BOOL(const RenderPage&, CImageData&)>;

// Every slide drawn one way beside the other, alternated; the last slide's pictures are the same.
void CompareDrawings(benchcompare::CBenchReport& report, const char* pszWork, const char* pszReference,
                     const std::vector<RenderPage>& arrPages, const DrawSlide& ours, const DrawSlide& reference)
{
    CImageData ourImage;
    CImageData referenceImage;
    Work work;
    work.strWork = pszWork;
    work.strReference = pszReference;
    work.nRounds = 5;
    const auto drawAll = [&](const DrawSlide& draw, CImageData& image) {
        for (const RenderPage& page : arrPages)
            if (!draw(page, image))
                std::abort();
    };
    report.Compare(work, [&] { drawAll(ours, ourImage); }, [&] { drawAll(reference, referenceImage); },
                   [&] { return ourImage.m_arrFrames[0].m_arrPixels == referenceImage.m_arrFrames[0].m_arrPixels; });
}

// Every slide drawn on one page bitmap beside a bitmap made for each slide; and the render's
// drawing, each background painted straight into the page, beside the editing view's road: the
// page cleared, and each background drawn through the background cache (drawn on white into a
// bitmap of its own, copied into the page and kept).
void CompareBitmapsAndBackgrounds(benchcompare::CBenchReport& report, CQLDoc& doc, const std::vector<RenderPage>& arrPages)
{
    CRenderCanvas canvas(kWidth, kHeight);
    CRenderCanvas cached(kWidth, kHeight);
    const DrawSlide kept = [&](const RenderPage& page, CImageData& image) {
        return DrawRenderPage(doc, page, canvas, image);
    };
    CompareDrawings(report, "draw 100 slides, one page bitmap for all", "a page bitmap a slide", arrPages, kept,
                    [&](const RenderPage& page, CImageData& image) {
                        return DrawRenderPage(doc, page, kWidth, kHeight, image);
                    });
    CompareDrawings(report, "draw 100 slides, backgrounds straight into the page",
                    "cleared page, backgrounds through the cache", arrPages, kept,
                    [&](const RenderPage& page, CImageData& image) {
                        cached.Clear();
                        return DrawDocumentPage(doc, page.nKind, page.nPage, cached.DC(), CRect(0, 0, kWidth, kHeight)) &&
                               cached.CopyTo(image);
                    });
}

} // namespace

int main()
{
    benchcompare::CBenchReport report("main job");
    RenderOptions options;
    options.nWidth = kWidth;
    options.nHeight = kHeight;
    benchprogram::CBenchProgram program("lumora-mainjob-bench", kSlides, options);
    if (!program.Error().empty()) {
        report.Fail(program.Error());
        return report.ExitStatus();
    }
    CRenderApp& app = program.App();
    const std::string& strDeck = program.Deck();

    Work open;
    open.strWork = "open a 100-slide deck through the templates";
    open.nRounds = 5;
    report.Throughput(open, [&] {
        CQLDoc* pDoc = OpenRenderDocument(app, strDeck);
        if (pDoc == nullptr)
            std::abort();
        pDoc->OnCloseDocument();
    }, kSlides, "slides/s");

    CQLDoc* pDoc = OpenRenderDocument(app, strDeck);
    if (pDoc == nullptr) {
        report.Fail("the deck did not open");
        return report.ExitStatus();
    }
    const std::vector<RenderPage> arrPages = ListRenderPages(*pDoc, options);
    if (static_cast<int>(arrPages.size()) != kSlides) {
        report.Fail("the deck has " + std::to_string(arrPages.size()) + " slides");
        return report.ExitStatus();
    }
    std::vector<CImageData> arrImages(arrPages.size());
    Work draw;
    draw.strWork = "draw every slide at 1280 x 960";
    draw.nRounds = 3;
    report.Throughput(draw, [&] {
        for (size_t i = 0; i < arrPages.size(); ++i)
            if (!DrawRenderPage(*pDoc, arrPages[i], kWidth, kHeight, arrImages[i]))
                std::abort();
    }, kSlides, "slides/s");

    std::vector<BYTE> bytes;
    Work encode;
    encode.strWork = "encode every slide as PNG";
    encode.nRounds = 3;
    report.Throughput(encode, [&] {
        for (const CImageData& image : arrImages)
            if (!EncodeRenderPng(image, bytes))
                std::abort();
    }, kSlides, "slides/s");

    CompareBitmapsAndBackgrounds(report, *pDoc, arrPages);
    CompareDeflaters(report, arrImages);
    CompareEncoders(report, arrImages);
    pDoc->OnCloseDocument();
    return report.ExitStatus();
}
