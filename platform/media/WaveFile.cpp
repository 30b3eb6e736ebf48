/*
 * Reads and builds little-endian RIFF WAVE images in memory. ReadWaveFormat walks the chunks
 * behind the 12-byte header, remembers the format chunk and succeeds at the data chunk that
 * follows it, while StatedWaveSize looks at the header alone. MakeToneWave goes the other way and
 * appends header, format and samples to one growing byte vector.
 */
#include "platform/media/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace lumora::media {
namespace {

constexpr WORD kFormatPcm = 1;
constexpr WORD kFormatFloat = 3;
constexpr WORD kFormatExtensible = 0xFFFE;
constexpr WORD kMaxChannels = 8;
constexpr DWORD kMaxSamplesPerSec = 384000;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFormatChunkMinSize = 16;

// The top byte is widened first, because shifting a value of 0x80 or more by 24 as an int would
// reach the sign bit.
DWORD ReadDword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
bool HasTag(const BYTE* p, const char* pszTag) { return std::memcmp(p, pszTag, 4) == 0; }

bool IsPlayableFormat(const WaveFormat& f)
{
    if (f.wFormatTag != kFormatPcm && f.wFormatTag != kFormatFloat && f.wFormatTag != kFormatExtensible)
        return false;
    if (f.nChannels == 0 || f.nChannels > kMaxChannels || f.nSamplesPerSec == 0 || f.nSamplesPerSec > kMaxSamplesPerSec)
        return false;
    if (f.wFormatTag == kFormatFloat)
        return f.wBitsPerSample == 32 || f.wBitsPerSample == 64;
    // The extensible tag is held to the integer sizes too; its sub-format is not read.
    return f.wBitsPerSample == 8 || f.wBitsPerSample == 16 || f.wBitsPerSample == 24 || f.wBitsPerSample == 32;
}

void PutDword(std::vector<BYTE>& arr, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        arr.push_back(static_cast<BYTE>(dw >> (8 * i)));
}
void PutWord(std::vector<BYTE>& arr, WORD w)
{
    arr.push_back(static_cast<BYTE>(w));
    arr.push_back(static_cast<BYTE>(w >> 8));
}
void PutTag(std::vector<BYTE>& arr, const char* pszTag) { arr.insert(arr.end(), pszTag, pszTag + 4); }

} // namespace

// No length is passed, so the caller must guarantee 12 readable bytes behind a non-null pointer.
size_t StatedWaveSize(const BYTE* pHeader)
{
    if (!pHeader || !HasTag(pHeader, "RIFF") || !HasTag(pHeader + 8, "WAVE"))
        return 0;
    return static_cast<size_t>(ReadDword(pHeader + 4)) + kChunkHeaderSize;
}

bool ReadWaveFormat(const BYTE* pData, size_t nSize, WaveFormat* pFormat)
{
    if (!pData || !pFormat || nSize < kRiffHeaderSize || !HasTag(pData, "RIFF") || !HasTag(pData + 8, "WAVE"))
        return false;
    // Filled locally and copied out on success, so a refused image leaves the caller's structure
    // as it was.
    WaveFormat f;
    // A stated size of 36 means an image of 44 bytes; if only 40 were given, 40 is the limit.
    f.nImageSize = std::min(nSize, static_cast<size_t>(ReadDword(pData + 4)) + kChunkHeaderSize);
    bool bHasFormat = false;
    size_t nAt = kRiffHeaderSize;
    // This condition keeps the eight header bytes readable and nBodyLeft from wrapping below zero.
    while (nAt + kChunkHeaderSize <= f.nImageSize) {
        const BYTE* pChunk = pData + nAt;
        const size_t nChunkSize = ReadDword(pChunk + 4);
        const size_t nBodyLeft = f.nImageSize - nAt - kChunkHeaderSize;
        if (HasTag(pChunk, "fmt ")) {
            if (nChunkSize < kFormatChunkMinSize || nChunkSize > nBodyLeft)
                return false;
            const BYTE* p = pChunk + kChunkHeaderSize;
            f.wFormatTag = ReadWord(p);
            f.nChannels = ReadWord(p + 2);
            f.nSamplesPerSec = ReadDword(p + 4);
            f.wBitsPerSample = ReadWord(p + 14);
            bHasFormat = true;
        } else if (HasTag(pChunk, "data")) {
            // A data chunk that claims more than the image holds is played as far as it goes.
            if (!bHasFormat || !IsPlayableFormat(f))
                return false;
            f.nDataBytes = static_cast<DWORD>(std::min(nChunkSize, nBodyLeft));
            *pFormat = f;
            return true;
        }
        if (nChunkSize > nBodyLeft)
            return false;
        // A 5-byte chunk advances by 8 + 5 + 1 = 14.
        nAt += kChunkHeaderSize + nChunkSize + (nChunkSize & 1);  // chunks are word-aligned
    }
    return false;
}

std::vector<BYTE> MakeToneWave(double dFrequency, int nMilliseconds, DWORD nSamplesPerSec)
{
    // The product is formed in 64 bits so that long tones don't overflow: 300 ms at 22050 gives
    // 6615000 / 1000 = 6615 samples. A negative duration gives an image without samples.
    const DWORD nSamples = static_cast<DWORD>(static_cast<ULONGLONG>(nSamplesPerSec) * std::max(nMilliseconds, 0) / 1000);
    const DWORD nDataBytes = nSamples * 2;
    std::vector<BYTE> arr;
    arr.reserve(44 + nDataBytes);
    PutTag(arr, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
    PutDword(arr, 36 + nDataBytes);
    PutTag(arr, "WAVE");
    PutTag(arr, "fmt ");
    PutDword(arr, 16);
    PutWord(arr, kFormatPcm);
    PutWord(arr, 1);
    PutDword(arr, nSamplesPerSec);
    // Bytes per second, then bytes per sample frame: one channel of two bytes.
    PutDword(arr, nSamplesPerSec * 2);
    PutWord(arr, 2);
    PutWord(arr, 16);
    PutTag(arr, "data");
    PutDword(arr, nDataBytes);
    constexpr double kAmplitude = 12000.0;
    for (DWORD i = 0; i < nSamples; ++i) {
        // The fade is linear, from 1 down to 1 / nSamples at the last sample. With no samples the
        // loop is skipped, so nothing is divided by zero.
        const double dFade = 1.0 - static_cast<double>(i) / nSamples;
        const double dValue = kAmplitude * dFade * std::sin(2 * std::numbers::pi * dFrequency * i / nSamplesPerSec);
        PutWord(arr, static_cast<WORD>(static_cast<short>(std::lround(dValue))));
    }
    return arr;
}

} // namespace lumora::media
