#pragma once
// WAV images: the check the sound service makes before it hands a sound to the player, and
// the tones it makes for the system sounds.

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

namespace lumora::media {

struct WaveFormat {
    WORD wFormatTag = 0;  // 1 PCM, 3 float, 0xFFFE extensible
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    WORD wBitsPerSample = 0;
    DWORD nDataBytes = 0;  // of the data chunk, as far as the image holds it
    size_t nImageSize = 0; // the RIFF image: 8 + its stated size, at most the bytes given
};

// Whether the bytes are a RIFF WAVE image with a playable format chunk and a data chunk.
[[nodiscard]] bool ReadWaveFormat(const BYTE* pData, size_t nSize, WaveFormat* pFormat);
// The size a RIFF image in memory states for itself (8 + its RIFF size), 0 when it is none.
size_t StatedWaveSize(const BYTE* pHeader);

// A 16-bit mono PCM image of a sine tone that fades out.
std::vector<BYTE> MakeToneWave(double dFrequency, int nMilliseconds, DWORD nSamplesPerSec = 22050);

} // namespace lumora::media
