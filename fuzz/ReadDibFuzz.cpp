// Feeds arbitrary bytes to the bitmap library's ".bmp" reader as a file, and draws what it
// reads. Damage must end in a null record, never in a crash, a hang or an allocation the input
// size does not justify.

#include <cstddef>
#include <cstdint>
#include <string>

#include "dibs/DibsExports.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "platform/gdi/Gdi.h"

namespace read_dib_fuzz {

constexpr int kCanvasSide = 32;

void Draw(DibSection* pDib)
{
    CFuzzCanvas canvas(kCanvasSide, kCanvasSide);
    if (canvas.IsValid())
        (void)BmDrawBitmapOnDC(canvas.GetDC(), pDib->bitmap, 2, 2, kCanvasSide - 4, kCanvasSide - 4);
}

}  // namespace read_dib_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const std::u16string strPath = WriteScratchFile("input.bmp", pData, nSize);
    if (strPath.empty())
        return 0;
    HPALETTE hPalette = nullptr;
    DibSection* pDib = DsLoadFromBMPFile(strPath.c_str(), &hPalette);
    if (pDib) {
        // A record read is whole: its format block and pixels are there.
        if (!pDib->info || !pDib->bits || pDib->info->bmiHeader.biWidth <= 0)
            __builtin_trap();
        read_dib_fuzz::Draw(pDib);
        DsDeleteDIBS(pDib);
    }
    if (hPalette)
        DeleteObject(hPalette);
    return 0;
}
