// Feeds arbitrary bytes to the picture readers: every format through LoadImageFromMemory, and
// the drawing interface's images read from a stream, each frame drawn onto a small bitmap.
// Damage must end in the reader's own error, never in a crash, a hang or an allocation the
// input size does not justify.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/FuzzSetup.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/ImageFile.h"

namespace read_image_fuzz {

constexpr int kCanvasSide = 16;

// The bytes as a stream that hands them out in whatever pieces it is asked for.
class CMemoryStream : public IStream {
public:
    CMemoryStream(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        const size_t nCount = std::min<size_t>(cb, m_nSize - m_nAt);
        if (nCount)
            std::memcpy(pv, m_pData + m_nAt, nCount);
        m_nAt += nCount;
        if (pcbRead)
            *pcbRead = ULONG(nCount);
        return 0;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nAt = 0;
};

void DrawEveryFrame(const uint8_t* pData, size_t nSize)
{
    CMemoryStream stream(pData, nSize);
    std::unique_ptr<Gdiplus::Image> pImage(Gdiplus::Image::FromStream(&stream));
    if (!pImage || pImage->GetLastStatus() != Gdiplus::Ok)
        return;
    Gdiplus::Bitmap canvas(kCanvasSide, kCanvasSide, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&canvas);
    const UINT nFrames = pImage->GetFrameCount(&Gdiplus::FrameDimensionTime);
    for (UINT i = 0; i == 0 || i < nFrames; ++i) {
        if (nFrames > 1 && pImage->SelectActiveFrame(&Gdiplus::FrameDimensionTime, i) != Gdiplus::Ok)
            break;
        graphics.DrawImage(pImage.get(), 0.0f, 0.0f, Gdiplus::REAL(kCanvasSide), Gdiplus::REAL(kCanvasSide));
    }
    Gdiplus::Color color;
    canvas.GetPixel(kCanvasSide / 2, kCanvasSide / 2, &color);
}

}  // namespace read_image_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    ULONG_PTR nToken = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&nToken, &input, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    CImageData image;
    if (LoadImageFromMemory(pData, nSize, image) == ImageError::None) {
        // A picture the reader accepts is whole: every frame holds every pixel.
        for (const ImageFrame& frame : image.m_arrFrames)
            if (frame.m_arrPixels.size() != size_t(image.m_nWidth) * size_t(image.m_nHeight))
                __builtin_trap();
    }
    read_image_fuzz::DrawEveryFrame(pData, nSize);
    return 0;
}
