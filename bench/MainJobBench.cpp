// The program's headless render of a 100-slide deck made by the sample generator, at
// 1280 x 960: slides per second for opening the deck, for drawing its slides and for encoding
// them as PNG, each apart; the encoder also beside libpng with its default settings (adaptive
// row filters, zlib level 6) on the same pixels, one thread each: pictures per second and bytes
// per picture.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchProgram.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"

namespace {

using benchcompare::Cache;
using benchcompare::Work;

constexpr int kSlides = 100;
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// The encoders are compared on this many of the slides, so that a round stays short.
constexpr int kComparedSlides = 8;
// Our encoder takes at most a quarter of the default's time, for files at most a fifth larger.
constexpr double kEncodeTimeBound = 0.25;
constexpr double kEncodeSizeBound = 1.2;

void AppendBytes(png_structp png, png_bytep pData, png_size_t nLength)
{
    auto* pBytes = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    pBytes->insert(pBytes->end(), pData, pData + nLength);
}

void FlushNothing(png_structp) {}

// The same opaque pixels through libpng as it writes when nothing is set: RGB rows, the filter
// chosen row by row, zlib's default level.
bool EncodeWithLibpngDefaults(const CImageData& image, std::vector<BYTE>& bytes)
{
    bytes.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.m_nWidth), static_cast<png_uint_32>(image.m_nHeight), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    const DWORD* pPixels = image.m_arrFrames[0].m_arrPixels.data();
    for (int y = 0; y < image.m_nHeight; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(pPixels + static_cast<size_t>(y) * image.m_nWidth));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !bytes.empty();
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

    // Both encoders on the same slides, one thread each; the bytes of every picture are summed.
    std::vector<BYTE> ours;
    std::vector<BYTE> reference;
    size_t nOurBytes = 0;
    size_t nReferenceBytes = 0;
    Work compare;
    compare.strWork = "encode 8 slides as PNG, one thread";
    compare.strReference = "libpng's defaults";
    compare.fBound = kEncodeTimeBound;
    compare.nRounds = 5;
    report.Compare(compare,
        [&] {
            nOurBytes = 0;
            for (int i = 0; i < kComparedSlides; ++i) {
                if (!EncodeRenderPng(arrImages[static_cast<size_t>(i)], ours))
                    std::abort();
                nOurBytes += ours.size();
            }
        },
        [&] {
            nReferenceBytes = 0;
            for (int i = 0; i < kComparedSlides; ++i) {
                if (!EncodeWithLibpngDefaults(arrImages[static_cast<size_t>(i)], reference))
                    std::abort();
                nReferenceBytes += reference.size();
            }
        },
        [&] {
            // The last slide of each side's run: both decode to the very pixels drawn.
            const CImageData& last = arrImages[kComparedSlides - 1];
            return DecodesTo(ours, last) && DecodesTo(reference, last);
        });
    Work size;
    size.strWork = "bytes a picture, 8 slides as PNG";
    size.strReference = "libpng's defaults";
    size.fBound = kEncodeSizeBound;
    const double fSizeRatio = static_cast<double>(nOurBytes) / static_cast<double>(std::max<size_t>(nReferenceBytes, 1));
    std::printf("%-58s ours %zu bytes  reference %zu bytes  ratio %6.3f%s\n", size.strWork.c_str(),
                nOurBytes / kComparedSlides, nReferenceBytes / kComparedSlides, fSizeRatio,
                fSizeRatio > kEncodeSizeBound ? "  OVER" : "");
    report.Record(size, fSizeRatio);
    Work rate = compare;
    auto rateOf = [&](const char* pszWork, auto encode, std::vector<BYTE>& bytes) {
        rate.strWork = pszWork;
        report.Throughput(rate, [&] {
            for (int i = 0; i < kComparedSlides; ++i)
                if (!encode(arrImages[static_cast<size_t>(i)], bytes))
                    std::abort();
        }, kComparedSlides, "pictures/s");
    };
    rateOf("pictures a second, our encoder, one thread",
           [](const CImageData& image, std::vector<BYTE>& bytes) { return EncodeRenderPng(image, bytes) != FALSE; }, ours);
    rateOf("pictures a second, libpng's defaults, one thread", EncodeWithLibpngDefaults, reference);

    pDoc->OnCloseDocument();
    return report.ExitStatus();
}
