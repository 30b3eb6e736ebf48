#pragma once
// The render's PNG files: 8-bit RGB (RGBA when a pixel is not opaque), no interlace, each row
// unfiltered, the whole picture's rows compressed by zlib in one call (their checksum summed by
// libdeflate) into a stream split over IDAT chunks, with the picture's resolution in a pHYs chunk. Any PNG reader takes them; they
// decode to the picture's pixels. An encoder keeps its zlib state and its buffers from picture
// to picture, so that one a worker thread owns allocates nothing once warm. Not shared between
// threads. The main job's benchmark measures the settings (bench/MainJobBench.cpp).

#include <vector>

#include <zlib.h>

#include "platform/base/WinTypes.h"

class CImageData;

// The zlib level of the render's files.
constexpr int kRenderPngLevel = 3;

namespace render_png {

// The picture's rows as the file holds them before compression, each row's filter byte (none)
// and then its pixels as R, G, B (and A when not bOpaque) bytes. Packed as opaque, it stops at
// the first row with a pixel that is not opaque and answers false.
bool PackRows(const CImageData& image, bool bOpaque, std::vector<BYTE>& rows);
// The whole file around a zlib stream of the rows PackRows gave, in bytes (replaced).
void AssembleFile(const CImageData& image, bool bOpaque, const BYTE* pStream, size_t nStream, std::vector<BYTE>& bytes);

} // namespace render_png

class CRenderPngEncoder {
public:
    // nLevel is zlib's level, 0 (stored) to 9.
    explicit CRenderPngEncoder(int nLevel = kRenderPngLevel);
    ~CRenderPngEncoder();
    CRenderPngEncoder(const CRenderPngEncoder&) = delete;
    CRenderPngEncoder& operator=(const CRenderPngEncoder&) = delete;

    // The file in bytes (replaced); FALSE, with bytes empty, when the picture is empty or zlib
    // failed.
    [[nodiscard]] BOOL Encode(const CImageData& image, std::vector<BYTE>& bytes);

private:
    int m_nLevel;
    z_stream m_stream{};
    bool m_bReady = false;
    std::vector<BYTE> m_arrRows;        // the packed rows
    std::vector<BYTE> m_arrCompressed;  // the zlib stream
};
