// Feeds arbitrary bytes, as a template file's content, to the reader of the preview block that
// the design gallery draws from: the header's offset, the start marker, the image length and
// the picture. Damage must end in no picture, never in a crash, a hang or a read past the file.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/ImageData.h"
#include "slides/TemplatePreviewBlock.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    (void)PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize > std::numeric_limits<UINT>::max())
        return 0;
    std::vector<BYTE> bytes(pData, pData + nSize);
    CMemFile file(bytes.data(), static_cast<UINT>(nSize));
    std::vector<BYTE> arrImage;
    if (ReadPreviewImage(file, arrImage) && (arrImage.empty() || arrImage.size() > nSize))
        __builtin_trap();
    CImageData image;
    if (DecodePreviewImage(file, image) &&
        (image.IsEmpty() || static_cast<size_t>(image.m_nWidth) * static_cast<size_t>(image.m_nHeight) >
                                kMaxImagePixels))
        __builtin_trap();
    return 0;
}
