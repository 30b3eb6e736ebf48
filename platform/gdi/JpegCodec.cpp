// JPEG through libjpeg. The error manager jumps back instead of exiting; data that ends early
// counts as an error rather than the grey rows libjpeg would fill in.

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <memory>

#include "platform/gdi/ImageCodecs.h"

namespace jpegcodec_detail {

constexpr double kCentimetresPerInch = 2.54;

// The base must stay the first member: libjpeg hands back a pointer to it, which the callbacks
// cast to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool bTruncated = false;
};

// libjpeg requires that error_exit does not return. The jump lands in the setjmp branch of
// ReadJpeg or WriteJpeg, which must still be running.
[[noreturn]] void ExitByJump(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Negative levels are warnings, others are trace messages. Only the premature end of data stops
// decoding; other warnings are dropped and the picture is still delivered.
void CheckWarning(j_common_ptr cinfo, int nLevel)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (nLevel < 0 && err->base.msg_code == JWRN_JPEG_EOF) {
        err->bTruncated = true;
        std::longjmp(err->jump, 1);
    }
}

void SilentOutput(j_common_ptr) {}

struct DecodeState {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    std::vector<BYTE> row;
};

struct EncodeState {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char* pBuffer = nullptr;
    unsigned long nBufferSize = 0;
    std::vector<BYTE> row;
};

// After the optional inversion each value is the light left, so a channel is ink times black over
// 255. Plain CMYK 0, 255, 255, 0 becomes 255, 0, 0, 255 and gives 0xFFFF0000, pure red.
DWORD CmykToPixel(const BYTE* s, bool bInverted)
{
    int c = s[0], m = s[1], y = s[2], k = s[3];
    if (!bInverted) {
        c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
    }
    const DWORD r = static_cast<DWORD>(c * k / 255), g = static_cast<DWORD>(m * k / 255), b = static_cast<DWORD>(y * k / 255);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace jpegcodec_detail

ImageError ReadJpeg(const BYTE* pData, size_t nSize, CImageData& image)
{
    using namespace jpegcodec_detail;
    if (nSize < 3 || pData[0] != 0xFF || pData[1] != 0xD8)
        return ImageError::UnknownFormat;
    // The state lives on the heap and is made before setjmp, so values changed later are still
    // reliable after a jump, and the row buffer is freed by the owner on return.
    auto state = std::make_unique<DecodeState>();
    DecodeState* s = state.get();
    s->cinfo.err = jpeg_std_error(&s->err.base);
    s->err.base.error_exit = ExitByJump;
    s->err.base.emit_message = CheckWarning;
    s->err.base.output_message = SilentOutput;
    // Must be set before the first libjpeg call, as any of them may jump here. The frames are
    // cleared so that no half-decoded picture remains.
    if (setjmp(s->err.jump)) {
        jpeg_destroy_decompress(&s->cinfo);
        image.m_arrFrames.clear();
        return s->err.bTruncated ? ImageError::Truncated : ImageError::Malformed;
    }
    jpeg_create_decompress(&s->cinfo);
    jpeg_mem_src(&s->cinfo, pData, static_cast<unsigned long>(nSize));
    jpeg_read_header(&s->cinfo, TRUE);
    const bool bCmyk = s->cinfo.jpeg_color_space == JCS_CMYK || s->cinfo.jpeg_color_space == JCS_YCCK;
    // Set after the header is read, which fills in defaults, and before decompression starts.
    // libjpeg does not convert CMYK to RGB, so those files are converted per pixel below. Both
    // outputs have 4 bytes per pixel.
    s->cinfo.out_color_space = bCmyk ? JCS_CMYK : JCS_EXT_BGRA;
    if (!IsAcceptedImageSize(s->cinfo.image_width, s->cinfo.image_height)) {
        jpeg_destroy_decompress(&s->cinfo);
        return ImageError::TooLarge;
    }
    jpeg_start_decompress(&s->cinfo);
    const int nWidth = static_cast<int>(s->cinfo.output_width), nHeight = static_cast<int>(s->cinfo.output_height);
    image.m_nWidth = nWidth;
    image.m_nHeight = nHeight;
    image.m_format = ImageFormat::Jpeg;
    image.m_bHasAlpha = false;
    image.m_arrFrames.assign(1, ImageFrame{});
    std::vector<DWORD>& px = image.m_arrFrames[0].m_arrPixels;
    px.assign(static_cast<size_t>(nWidth) * nHeight, 0xFF000000u);
    s->row.resize(static_cast<size_t>(nWidth) * 4);
    // CMYK files with an Adobe marker are taken as already inverted, with 255 meaning no ink.
    const bool bInverted = s->cinfo.saw_Adobe_marker;
    while (s->cinfo.output_scanline < s->cinfo.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(s->cinfo.output_scanline);
        JSAMPROW pRow = s->row.data();
        jpeg_read_scanlines(&s->cinfo, &pRow, 1);
        DWORD* d = px.data() + static_cast<size_t>(y) * nWidth;
        for (int x = 0; x < nWidth; ++x) {
            const BYTE* p = s->row.data() + 4 * x;
            // The bytes come as blue, green, red, so 10 20 30 in hex becomes 0xFF302010; alpha is
            // always forced to 0xFF.
            d[x] = bCmyk ? CmykToPixel(p, bInverted) : (0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0]);
        }
    }
    // Unit 1 is dots per inch and unit 2 dots per centimetre, so 118 becomes 299.72. Any other
    // unit, or a zero density, leaves the resolution already in the image.
    if (s->cinfo.density_unit == 1 && s->cinfo.X_density && s->cinfo.Y_density) {
        image.m_dDpiX = s->cinfo.X_density;
        image.m_dDpiY = s->cinfo.Y_density;
    } else if (s->cinfo.density_unit == 2 && s->cinfo.X_density && s->cinfo.Y_density) {
        image.m_dDpiX = s->cinfo.X_density * kCentimetresPerInch;
        image.m_dDpiY = s->cinfo.Y_density * kCentimetresPerInch;
    }
    // This reads on to the end marker, so data that stops after the last row can still jump back
    // and fail as Truncated.
    jpeg_finish_decompress(&s->cinfo);
    jpeg_destroy_decompress(&s->cinfo);
    return ImageError::None;
}

// Writes the first frame only and expects it to hold width times height pixels, which EncodeImage
// checks beforehand.
ImageError WriteJpeg(const CImageData& image, int nQuality, std::vector<BYTE>& out)
{
    using namespace jpegcodec_detail;
    if (image.IsEmpty())
        return ImageError::WriteFailed;
    auto state = std::make_unique<EncodeState>();
    EncodeState* s = state.get();
    s->cinfo.err = jpeg_std_error(&s->err.base);
    s->err.base.error_exit = ExitByJump;
    s->err.base.output_message = SilentOutput;
    s->row.resize(static_cast<size_t>(image.m_nWidth) * 3);
    if (setjmp(s->err.jump)) {
        jpeg_destroy_compress(&s->cinfo);
        free(s->pBuffer);
        return ImageError::WriteFailed;
    }
    jpeg_create_compress(&s->cinfo);
    jpeg_mem_dest(&s->cinfo, &s->pBuffer, &s->nBufferSize);
    s->cinfo.image_width = static_cast<JDIMENSION>(image.m_nWidth);
    s->cinfo.image_height = static_cast<JDIMENSION>(image.m_nHeight);
    s->cinfo.input_components = 3;
    s->cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and resets quality and density, so those must follow
    // it.
    jpeg_set_defaults(&s->cinfo);
    jpeg_set_quality(&s->cinfo, std::clamp(nQuality, 0, 100), TRUE);
    s->cinfo.density_unit = 1;
    // The field has 16 bits, so the value is clamped to 1..65535 and its fraction dropped: 299.72
    // is stored as 299.
    s->cinfo.X_density = static_cast<UINT16>(std::clamp(image.m_dDpiX, 1.0, 65535.0));
    s->cinfo.Y_density = static_cast<UINT16>(std::clamp(image.m_dDpiY, 1.0, 65535.0));
    jpeg_start_compress(&s->cinfo, TRUE);
    const std::vector<DWORD>& px = image.m_arrFrames[0].m_arrPixels;
    while (s->cinfo.next_scanline < s->cinfo.image_height) {
        const DWORD* src = px.data() + static_cast<size_t>(s->cinfo.next_scanline) * image.m_nWidth;
        for (int x = 0; x < image.m_nWidth; ++x) {
            // Alpha is dropped without blending: 0x80302010 is written as 30 20 10 in hex.
            s->row[3 * x] = BYTE(src[x] >> 16);
            s->row[3 * x + 1] = BYTE(src[x] >> 8);
            s->row[3 * x + 2] = BYTE(src[x]);
        }
        JSAMPROW pRow = s->row.data();
        jpeg_write_scanlines(&s->cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&s->cinfo);
    // The buffer pointer and size are final only after jpeg_finish_compress, so the copy has to
    // wait for it.
    out.assign(s->pBuffer, s->pBuffer + s->nBufferSize);
    jpeg_destroy_compress(&s->cinfo);
    // jpeg_mem_dest allocates with malloc and leaves the buffer to the caller; destroying the
    // compressor does not free it.
    free(s->pBuffer);
    return ImageError::None;
}
