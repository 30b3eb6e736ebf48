// Feeds arbitrary bytes to the WAV check the sound service makes before it plays a file or a
// resource. It must answer, never crash or read past the bytes, and what it accepts must lie
// inside them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "platform/media/WaveFile.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    // A copy of exactly the input's size, so that AddressSanitizer sees any read beyond it.
    const std::vector<BYTE> arr(pData, pData + nSize);
    lumora::media::WaveFormat format;
    if (lumora::media::ReadWaveFormat(arr.data(), arr.size(), &format)) {
        if (format.nImageSize > nSize || format.nDataBytes > format.nImageSize || format.nChannels == 0)
            __builtin_trap();
    }
    constexpr size_t kRiffHeaderSize = 12;
    if (nSize >= kRiffHeaderSize)
        (void)lumora::media::StatedWaveSize(arr.data());
    return 0;
}
