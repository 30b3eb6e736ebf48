// PNG through libpng. libpng reports errors by longjmp; everything that must survive the jump
// lives outside the function frame (in the caller's image or in a heap state), and no object
// with a destructor is created between setjmp and the end of the decode.

#include <png.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/gdi/ImageCodecs.h"

namespace pngcodec_detail {

constexpr double kInchesPerMeter = 0.0254;

// Every PNG the program writes takes one row filter and one zlib level, chosen on the 100
// slides of the generator's deck at 1280 x 960, opaque RGB, one thread (mean bytes and the
// median of seven rounds of milliseconds a picture): libpng's own choice, a filter picked row
// by row at level 6, gives 93.3 KB in 40.3 ms; no filter at level 1 121.9 KB in 7.7 ms, at
// level 2 115.8 KB in 7.8 ms, at level 3 105.6 KB in 8.1 ms, at level 6 72.6 KB in 18.1 ms;
// at level 3 the Sub filter 141.9 KB in 11.8 ms, Up 139.2 KB in 10.7 ms, Paeth 135.2 KB in
// 15.6 ms. Slides are flat colours and anti-aliased text, where a filter only turns long runs
// into noise: no filter at level 3 writes five times as fast as the default for files 13 %
// larger, while levels 1 and 2 save little time for files 24-31 % larger.
constexpr int kPngWriteFilter = PNG_FILTER_NONE;
constexpr int kPngWriteZlibLevel = 3;

struct ReadState {
    const BYTE* pData = nullptr;
    size_t nSize = 0;
    size_t nAt = 0;
    bool bTruncated = false;
    std::vector<png_bytep> rows;
};

void ReadFromMemory(png_structp png, png_bytep pOut, png_size_t nWanted)
{
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (nWanted > state->nSize - state->nAt) {
        state->bTruncated = true;
        png_error(png, "truncated");
    }
    std::memcpy(pOut, state->pData + state->nAt, nWanted);
    state->nAt += nWanted;
}

void QuietWarning(png_structp, png_const_charp) {}

// Errors come back as the reader's own result; libpng's own report on standard error is left out.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct WriteState {
    std::vector<BYTE>* pOut = nullptr;
    std::vector<BYTE> row;  // one row in the file's byte order
};

void WriteToMemory(png_structp png, png_bytep pData, png_size_t nSize)
{
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->pOut->insert(state->pOut->end(), pData, pData + nSize);
}

void FlushNothing(png_structp) {}

// A row of 0xAARRGGBB pixels as the file's R, G, B (and A) bytes, in one pass instead of
// libpng's two transforms.
void PackRow(const DWORD* pPixels, int nWidth, bool bOpaque, BYTE* pOut)
{
    if (bOpaque) {
        for (int x = 0; x < nWidth; ++x, pOut += 3) {
            const DWORD v = pPixels[x];
            pOut[0] = static_cast<BYTE>(v >> 16);
            pOut[1] = static_cast<BYTE>(v >> 8);
            pOut[2] = static_cast<BYTE>(v);
        }
        return;
    }
    for (int x = 0; x < nWidth; ++x, pOut += 4) {
        const DWORD v = pPixels[x];
        pOut[0] = static_cast<BYTE>(v >> 16);
        pOut[1] = static_cast<BYTE>(v >> 8);
        pOut[2] = static_cast<BYTE>(v);
        pOut[3] = static_cast<BYTE>(v >> 24);
    }
}

}  // namespace pngcodec_detail

ImageError ReadPng(const BYTE* pData, size_t nSize, CImageData& image)
{
    using namespace pngcodec_detail;
    if (nSize < 8 || png_sig_cmp(pData, 0, 8) != 0)
        return ImageError::UnknownFormat;
    auto state = std::make_unique<ReadState>();
    state->pData = pData;
    state->nSize = nSize;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (!png)
        return ImageError::Malformed;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return ImageError::Malformed;
    }
    ReadState* pState = state.get();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image.m_arrFrames.clear();
        return pState->bTruncated ? ImageError::Truncated : ImageError::Malformed;
    }
    png_set_read_fn(png, pState, ReadFromMemory);
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png, info);
    const png_uint_32 nWidth = png_get_image_width(png, info);
    const png_uint_32 nHeight = png_get_image_height(png, info);
    if (!IsAcceptedImageSize(nWidth, nHeight)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return ImageError::TooLarge;
    }
    const int nColorType = png_get_color_type(png, info);
    image.m_bHasAlpha = (nColorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(nWidth) * 4)
        png_error(png, "unexpected row size");

    image.m_nWidth = static_cast<int>(nWidth);
    image.m_nHeight = static_cast<int>(nHeight);
    image.m_format = ImageFormat::Png;
    image.m_arrFrames.assign(1, ImageFrame{});
    std::vector<DWORD>& px = image.m_arrFrames[0].m_arrPixels;
    px.assign(static_cast<size_t>(nWidth) * nHeight, 0);
    pState->rows.resize(nHeight);
    for (png_uint_32 y = 0; y < nHeight; ++y)
        pState->rows[y] = reinterpret_cast<png_bytep>(px.data() + static_cast<size_t>(y) * nWidth);
    png_read_image(png, pState->rows.data());
    png_read_end(png, nullptr);

    png_uint_32 nResX = 0, nResY = 0;
    int nUnit = 0;
    if (png_get_pHYs(png, info, &nResX, &nResY, &nUnit) && nUnit == PNG_RESOLUTION_METER && nResX && nResY) {
        image.m_dDpiX = nResX * kInchesPerMeter;
        image.m_dDpiY = nResY * kInchesPerMeter;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ImageError::None;
}

ImageError WritePng(const CImageData& image, std::vector<BYTE>& out)
{
    using namespace pngcodec_detail;
    if (image.IsEmpty())
        return ImageError::WriteFailed;
    auto state = std::make_unique<WriteState>();
    state->pOut = &out;
    out.clear();
    const std::vector<DWORD>& px = image.m_arrFrames[0].m_arrPixels;
    // A picture without alpha whose every pixel is opaque is written without the alpha channel:
    // it reads back to the same pixels, and a quarter less data is compressed.
    const bool bOpaque = !image.m_bHasAlpha && IsEveryPixelOpaque(px);
    state->row.resize(static_cast<size_t>(image.m_nWidth) * (bOpaque ? 3 : 4));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
    if (!png)
        return ImageError::WriteFailed;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return ImageError::WriteFailed;
    }
    WriteState* pState = state.get();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return ImageError::WriteFailed;
    }
    png_set_write_fn(png, pState, WriteToMemory, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.m_nWidth), static_cast<png_uint_32>(image.m_nHeight), 8,
                 bOpaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(std::lround(image.m_dDpiX / kInchesPerMeter)),
                 static_cast<png_uint_32>(std::lround(image.m_dDpiY / kInchesPerMeter)), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngWriteFilter);
    png_set_compression_level(png, kPngWriteZlibLevel);
    png_write_info(png, info);
    for (int y = 0; y < image.m_nHeight; ++y) {
        PackRow(px.data() + static_cast<size_t>(y) * image.m_nWidth, image.m_nWidth, bOpaque, pState->row.data());
        png_write_row(png, pState->row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return ImageError::None;
}
