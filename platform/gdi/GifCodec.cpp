// GIF through giflib, record by record so that every frame's size is checked before its pixels
// are read. Frames are composed on the logical screen with their disposal, so each frame of
// the result is the whole picture as shown at that moment.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/ImageCodecs.h"

namespace gifcodec_detail {

// Palette indices are never negative, so this value matches no pixel.
constexpr int kNoTransparency = -1;
// Start row and step of the four interlace passes. For 10 rows they give 0, 8, then 4, then 2, 6,
// then 1, 3, 5, 7, 9, so each row is filled once.
constexpr int kInterlaceOffsets[] = {0, 4, 2, 1};
constexpr int kInterlaceSteps[] = {8, 8, 4, 2};
constexpr char kLoopExtension[] = "NETSCAPE2.0";
// Length without the terminating zero, since the identifier in the stream has none.
constexpr size_t kLoopExtensionLength = 11;

// A read position over bytes it does not own. nAt never passes nSize, which keeps the unsigned
// subtraction in ReadFromMemory from wrapping.
struct MemorySource {
    const BYTE* pData;
    size_t nSize;
    size_t nAt;
};

// Callback giflib pulls its input through. Near the end it hands over what is left, and giflib
// takes the short count as a failed read.
int ReadFromMemory(GifFileType* gif, GifByteType* pOut, int nWanted)
{
    auto* src = static_cast<MemorySource*>(gif->UserData);
    const size_t nCount = std::min(static_cast<size_t>(std::max(nWanted, 0)), src->nSize - src->nAt);
    std::memcpy(pOut, src->pData + src->nAt, nCount);
    src->nAt += nCount;
    return static_cast<int>(nCount);
}

// Closes the decoder on every way out of ReadGif, and does nothing if opening failed. It must not
// be copied, or the same handle would be closed twice.
struct GifCloser {
    GifFileType* gif;
    ~GifCloser()
    {
        int nError = 0;
        if (gif)
            DGifCloseFile(gif, &nError);
    }
};

// Settings from a graphic control extension, held until the next image uses them.
struct FrameControl {
    int nDelay = 0;
    int nTransparent = kNoTransparency;
    int nDisposal = DISPOSAL_UNSPECIFIED;
};

// Handles the first sub-block by its kind, then reads on to the end of the extension, because the
// next record can be read only after its last sub-block. In each block pExt[0] is the length and
// the data starts at pExt[1].
ImageError ReadExtension(GifFileType* gif, FrameControl& control, UINT& nLoopCount)
{
    int nCode = 0;
    GifByteType* pExt = nullptr;
    if (DGifGetExtension(gif, &nCode, &pExt) == GIF_ERROR)
        return ImageError::Truncated;
    bool bLoopBlock = false;
    if (nCode == GRAPHICS_EXT_FUNC_CODE && pExt && pExt[0] >= 4) {
        GraphicsControlBlock gcb{};
        if (DGifExtensionToGCB(pExt[0], pExt + 1, &gcb) == GIF_OK) {
            control.nDelay = gcb.DelayTime;
            control.nTransparent = gcb.TransparentColor;
            control.nDisposal = gcb.DisposalMode;
        }
    } else if (nCode == APPLICATION_EXT_FUNC_CODE && pExt && pExt[0] >= kLoopExtensionLength) {
        bLoopBlock = std::memcmp(pExt + 1, kLoopExtension, kLoopExtensionLength) == 0;
    }
    // giflib sets pExt to null at the closing empty block, which ends the loop.
    while (pExt) {
        if (DGifGetExtensionNext(gif, &pExt) == GIF_ERROR)
            return ImageError::Truncated;
        // Sub-block 1 holds the loop count, low byte first: bytes 44 and 1 give 44 + 256 = 300.
        // Clearing the flag makes the first such block in the extension count.
        if (bLoopBlock && pExt && pExt[0] >= 3 && pExt[1] == 1) {
            nLoopCount = pExt[2] | (pExt[3] << 8);
            bLoopBlock = false;
        }
    }
    return ImageError::None;
}

// Call after DGifGetImageDesc and after checking the size, as the buffer is sized from gif->Image.
// Interlaced rows arrive in pass order and are written straight to their final place.
ImageError ReadFrameIndices(GifFileType* gif, std::vector<GifPixelType>& indices)
{
    const GifImageDesc& desc = gif->Image;
    const int w = desc.Width, h = desc.Height;
    indices.assign(static_cast<size_t>(w) * h, 0);
    if (desc.Interlace) {
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kInterlaceOffsets[pass]; y < h; y += kInterlaceSteps[pass]) {
                if (DGifGetLine(gif, indices.data() + static_cast<size_t>(y) * w, w) == GIF_ERROR)
                    return ImageError::Truncated;
            }
        }
        return ImageError::None;
    }
    for (int y = 0; y < h; ++y) {
        if (DGifGetLine(gif, indices.data() + static_cast<size_t>(y) * w, w) == GIF_ERROR)
            return ImageError::Truncated;
    }
    return ImageError::None;
}

// Draws the frame's opaque pixels onto the canvas, clipped to the logical screen.
void PaintFrame(const GifImageDesc& desc, const ColorMapObject& map, const std::vector<GifPixelType>& indices,
                int nTransparent, int nCanvasWidth, int nCanvasHeight, std::vector<DWORD>& canvas)
{
    for (int y = 0; y < desc.Height; ++y) {
        const int cy = desc.Top + y;
        if (cy < 0 || cy >= nCanvasHeight)
            continue;
        for (int x = 0; x < desc.Width; ++x) {
            const int cx = desc.Left + x;
            const int nIndex = indices[static_cast<size_t>(y) * desc.Width + x];
            // Skipped pixels keep what the canvas already shows. The last test also keeps an index
            // beyond a short colour table from reading past its end.
            if (cx < 0 || cx >= nCanvasWidth || nIndex == nTransparent || nIndex >= map.ColorCount)
                continue;
            const GifColorType& c = map.Colors[nIndex];
            // Packed as alpha, red, green, blue from the top byte down, with alpha full: pure red
            // becomes 0xFFFF0000.
            canvas[static_cast<size_t>(cy) * nCanvasWidth + cx] =
                0xFF000000u | (DWORD(c.Red) << 16) | (DWORD(c.Green) << 8) | c.Blue;
        }
    }
}

// Clears to fully transparent zero, not to the background colour named in the file.
void ClearRect(const GifImageDesc& desc, int nCanvasWidth, int nCanvasHeight, std::vector<DWORD>& canvas)
{
    const int x0 = std::max(0, desc.Left), x1 = std::min(nCanvasWidth, desc.Left + desc.Width);
    const int y0 = std::max(0, desc.Top), y1 = std::min(nCanvasHeight, desc.Top + desc.Height);
    // A frame placed wholly outside the screen clears nothing.
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int y = y0; y < y1; ++y)
        std::fill(canvas.begin() + static_cast<long>(y) * nCanvasWidth + x0,
                  canvas.begin() + static_cast<long>(y) * nCanvasWidth + x1, 0u);
}

}  // namespace gifcodec_detail

// Walks the records until the terminator, painting each image onto one canvas and storing a copy
// per frame. The image is left untouched until the screen size is accepted; a later error can
// leave it partly filled, so callers must check the result.
ImageError ReadGif(const BYTE* pData, size_t nSize, CImageData& image)
{
    using namespace gifcodec_detail;
    // The length is tested first, so the comparison stays within the data.
    if (nSize < 6 || std::memcmp(pData, "GIF", 3) != 0)
        return ImageError::UnknownFormat;
    MemorySource src{pData, nSize, 0};
    int nError = 0;
    GifCloser closer{DGifOpen(&src, ReadFromMemory, &nError)};
    GifFileType* gif = closer.gif;
    if (!gif)
        return nError == D_GIF_ERR_READ_FAILED ? ImageError::Truncated : ImageError::Malformed;
    const int nWidth = gif->SWidth, nHeight = gif->SHeight;
    if (nWidth <= 0 || nHeight <= 0)
        return ImageError::Malformed;
    if (!IsAcceptedImageSize(nWidth, nHeight))
        return ImageError::TooLarge;

    image.m_nWidth = nWidth;
    image.m_nHeight = nHeight;
    image.m_format = ImageFormat::Gif;
    image.m_arrFrames.clear();
    std::vector<DWORD> canvas(static_cast<size_t>(nWidth) * nHeight, 0);
    std::vector<DWORD> saved;
    std::vector<GifPixelType> indices;
    FrameControl control;
    GifImageDesc previous{};
    int nPreviousDisposal = DISPOSAL_UNSPECIFIED;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return ImageError::Truncated;
        if (type == EXTENSION_RECORD_TYPE) {
            if (ImageError e = ReadExtension(gif, control, image.m_nLoopCount); e != ImageError::None)
                return e;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR)
                return ImageError::Truncated;
            // Copied because the next descriptor overwrites gif->Image. The colour table it points
            // to still belongs to giflib.
            const GifImageDesc desc = gif->Image;
            if (desc.Width <= 0 || desc.Height <= 0 || !IsAcceptedImageSize(desc.Width, desc.Height))
                return ImageError::Malformed;
            // Counts the frame about to be added, so the total is checked before its pixels are
            // decoded.
            if (!IsAcceptedImageSize(nWidth, nHeight, image.m_arrFrames.size() + 1))
                return ImageError::TooLarge;
            // A frame's own colour table takes precedence over the shared one.
            const ColorMapObject* pMap = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
            if (!pMap)
                return ImageError::Malformed;
            if (ImageError e = ReadFrameIndices(gif, indices); e != ImageError::None)
                return e;
            // The previous frame's disposal waits until now, because its stored copy must show the
            // picture before disposal. If A stays and B asks for the previous state, B's frame
            // shows A with B, and the canvas returns to A before the next one is painted.
            if (nPreviousDisposal == DISPOSE_BACKGROUND)
                ClearRect(previous, nWidth, nHeight, canvas);
            else if (nPreviousDisposal == DISPOSE_PREVIOUS && !saved.empty())
                canvas = saved;
            // Has to come after the earlier disposal and before painting, so that the saved canvas
            // is exactly what lay beneath this frame.
            if (control.nDisposal == DISPOSE_PREVIOUS)
                saved = canvas;
            PaintFrame(desc, *pMap, indices, control.nTransparent, nWidth, nHeight, canvas);
            image.m_arrFrames.push_back(ImageFrame{canvas, static_cast<UINT>(std::max(0, control.nDelay))});
            previous = desc;
            // giflib frees this table when it reads the next descriptor; only the rectangle is
            // needed later.
            previous.ColorMap = nullptr;
            nPreviousDisposal = control.nDisposal;
            // A control block applies to one image, so delay, transparency and disposal must not
            // carry over to the next.
            control = FrameControl{};
        }
    } while (type != TERMINATE_RECORD_TYPE);
    // A stream that ends properly but holds no image is still refused.
    if (image.m_arrFrames.empty())
        return ImageError::Malformed;
    UpdateImageAlpha(image);
    return ImageError::None;
}
