#pragma once
// The render's PNG files: 8-bit RGB (RGBA when a pixel is not opaque), no interlace, a row that
// repeats the one above filtered Up (to zeros), every other row filtered Paeth, the rows
// compressed band by band by a CRunDeflater into a stream split over IDAT chunks, with the
// picture's resolution in a pHYs chunk. Any PNG reader takes them; they decode to the picture's
// pixels. An encoder keeps its buffers from picture to picture, so that one a worker thread owns
// allocates nothing once warm. Not shared between threads. The main job's benchmark measures the
// settings against zlib's, libdeflate's, libpng's and libspng's (bench/MainJobBench.cpp).

#include <vector>

#include "platform/base/WinTypes.h"
#include "program/RunDeflater.h"

class CImageData;

// The rows compressed as one deflate block.
constexpr int kRenderPngBandRows = 64;

namespace render_png {

// The picture's rows as the file holds them before compression, each row's filter byte (none)
// and then its pixels as R, G, B (and A when not bOpaque) bytes. Packed as opaque, it stops at
// the first row with a pixel that is not opaque and answers false.
bool PackRows(const CImageData& image, bool bOpaque, std::vector<BYTE>& rows);
// The rows PackRows gave, filtered as the encoder filters them: Up where a row repeats the one
// above, Paeth elsewhere (rows replaced).
void FilterRows(const CImageData& image, bool bOpaque, const std::vector<BYTE>& packed, std::vector<BYTE>& rows);
// The whole file around a zlib stream of the rows PackRows gave, in bytes (replaced).
void AssembleFile(const CImageData& image, bool bOpaque, const BYTE* pStream, size_t nStream, std::vector<BYTE>& bytes);

} // namespace render_png

class CRenderPngEncoder {
public:
    CRenderPngEncoder() = default;
    CRenderPngEncoder(const CRenderPngEncoder&) = delete;
    CRenderPngEncoder& operator=(const CRenderPngEncoder&) = delete;

    // The file in bytes (replaced); FALSE, with bytes empty, when the picture is empty.
    [[nodiscard]] BOOL Encode(const CImageData& image, std::vector<BYTE>& bytes);

private:
    // The stream of the rows packed as opaque or not; false when packed as opaque and a pixel
    // is not.
    bool CompressRows(const CImageData& image, bool bOpaque);

    CRunDeflater m_deflater;
    std::vector<BYTE> m_arrRow;         // the row packed, and the one above it
    std::vector<BYTE> m_arrAbove;
    std::vector<BYTE> m_arrBand;        // a band's filtered rows
    std::vector<BYTE> m_arrCompressed;  // the zlib stream
};
