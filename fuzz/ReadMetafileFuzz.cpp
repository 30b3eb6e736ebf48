// Feeds arbitrary bytes to the metafile readers: as an enhanced metafile and as a Windows
// metafile (with or without its placeable header), each read one played into a small memory
// DC and copied. Damage must end in a null handle or a FALSE from playing, never in a crash,
// a hang or an allocation the input size does not justify.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"

namespace read_metafile_fuzz {

constexpr int kCanvasSide = 48;

void PlayAndCopy(HENHMETAFILE hEmf)
{
    if (!hEmf)
        return;
    {
        CFuzzCanvas canvas(kCanvasSide, kCanvasSide);
        if (canvas.IsValid()) {
            const RECT rc{2, 2, kCanvasSide - 2, kCanvasSide - 2};
            (void)PlayEnhMetaFile(canvas.GetDC(), hEmf, &rc);
        }
    }
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(hEmf, sizeof(header), &header) == 0)
        __builtin_trap();
    // The bytes kept are the bytes a copy gives back.
    const UINT nBytes = GetEnhMetaFileBits(hEmf, 0, nullptr);
    std::vector<BYTE> arrBits(nBytes);
    if (GetEnhMetaFileBits(hEmf, nBytes, arrBits.data()) != nBytes)
        __builtin_trap();
    HENHMETAFILE hCopy = SetEnhMetaFileBits(nBytes, arrBits.data());
    if (!hCopy)
        __builtin_trap();
    DeleteEnhMetaFile(hCopy);
    DeleteEnhMetaFile(hEmf);
}

}  // namespace read_metafile_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize > std::numeric_limits<UINT>::max())
        return 0;
    const UINT nBytes = static_cast<UINT>(nSize);
    read_metafile_fuzz::PlayAndCopy(SetEnhMetaFileBits(nBytes, pData));
    read_metafile_fuzz::PlayAndCopy(SetWinMetaFileBits(nBytes, pData, nullptr, nullptr));
    PLACEABLEMETAHEADER placeable{};
    if (ReadPlaceableMetaHeader(pData, nBytes, &placeable))
        (void)GetPlaceableMetaSize(placeable);
    return 0;
}
