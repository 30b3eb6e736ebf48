/*
 * Checks the WAV reader against images built in memory: a good one, a set of broken ones, and two
 * whose chunks need special handling. Most cases start from MakeTestWave, whose header is always
 * 44 bytes, and patch single fields by offset. A change to that layout would therefore break the
 * offsets used here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/media/WaveFile.h"
#include "platform/media/tests/MediaTestSupport.h"

using lumora::media::ReadWaveFormat;
using lumora::media::WaveFormat;

namespace {

// Overwrites four bytes in place, low byte first as RIFF stores them. The vector must already
// reach nAt + 4, since nothing grows it.
void SetDword(std::vector<BYTE>& arr, size_t nAt, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        arr[nAt + i] = static_cast<BYTE>(dw >> (8 * i));
}

TEST(WaveFile, AWellFormedImageGivesItsFormat)
{
    const std::vector<BYTE> arr = MakeTestWave(100, 8000, 2);
    WaveFormat f;
    ASSERT_TRUE(ReadWaveFormat(arr.data(), arr.size(), &f));
    EXPECT_EQ(f.wFormatTag, 1);
    EXPECT_EQ(f.nChannels, 2);
    EXPECT_EQ(f.nSamplesPerSec, 8000u);
    EXPECT_EQ(f.wBitsPerSample, 16);
    // 100 ms at 8000 Hz is 800 frames; two channels of two bytes each make 3200.
    EXPECT_EQ(f.nDataBytes, 3200u);
    EXPECT_EQ(f.nImageSize, arr.size());
    EXPECT_EQ(lumora::media::StatedWaveSize(arr.data()), arr.size());
}

TEST(WaveFile, MalformedImagesAreRefused)
{
    const std::vector<BYTE> good = MakeTestWave(50);
    struct BadCase {
        const char* pszWhat;
        std::function<void(std::vector<BYTE>&)> fnBreak;
    };
    // Offsets into the 44-byte header: 16 format chunk size, 20 format tag, 22 channels, 24 sample
    // rate, 34 bits per sample, 36 data tag, 40 data size. The "junk" row also sets the chunk's
    // size to all that follows byte 44, so the chunk itself is well formed and only the missing
    // data chunk can cause the refusal.
    const BadCase kCases[] = {
        {"empty", [](auto& a) { a.clear(); }},
        {"header only", [](auto& a) { a.resize(12); }},
        {"not RIFF", [](auto& a) { std::memcpy(a.data(), "RIFX", 4); }},
        {"not WAVE", [](auto& a) { std::memcpy(a.data() + 8, "AVI ", 4); }},
        {"format chunk too short", [](auto& a) { SetDword(a, 16, 8); }},
        {"format chunk past the end", [](auto& a) { SetDword(a, 16, 0x7FFFFFF0); }},
        {"compressed format", [](auto& a) { a[20] = 0x55; }},
        {"no channels", [](auto& a) { a[22] = 0; }},
        {"no sample rate", [](auto& a) { SetDword(a, 24, 0); }},
        {"12-bit samples", [](auto& a) { a[34] = 12; }},
        {"no data chunk", [](auto& a) { std::memcpy(a.data() + 36, "junk", 4); SetDword(a, 40, static_cast<DWORD>(a.size() - 44)); }},
        {"cut inside the format chunk", [](auto& a) { a.resize(30); }},
    };
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // A fresh copy for each row, so one row's damage doesn't reach the next.
        std::vector<BYTE> arr = good;
        c.fnBreak(arr);
        WaveFormat f;
        EXPECT_FALSE(ReadWaveFormat(arr.data(), arr.size(), &f));
    }
}

TEST(WaveFile, ADataChunkLongerThanTheImageIsCutAndAnOddChunkIsPadded)
{
    std::vector<BYTE> arr = MakeTestWave(50);
    // The stated size is far beyond the 800 bytes present; the reader must report what is there
    // and not refuse the image.
    SetDword(arr, 40, 0x7FFFFFFF);
    WaveFormat f;
    ASSERT_TRUE(ReadWaveFormat(arr.data(), arr.size(), &f));
    EXPECT_EQ(f.nDataBytes, arr.size() - 44);

    // An odd-sized chunk before the data takes a pad byte.
    std::vector<BYTE> padded(arr.begin(), arr.begin() + 36);
    // Size 3, three bytes and one pad byte: 12 bytes in all. The data tag moves from 36 to 48, its
    // size field to 52 and the samples to 56. A reader that skipped only the stated 3 bytes would
    // look for the data tag one byte early.
    const BYTE kOdd[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    padded.insert(padded.end(), std::begin(kOdd), std::end(kOdd));
    padded.insert(padded.end(), arr.begin() + 36, arr.end());
    SetDword(padded, 4, static_cast<DWORD>(padded.size() - 8));
    SetDword(padded, 52, static_cast<DWORD>(padded.size() - 56));
    ASSERT_TRUE(ReadWaveFormat(padded.data(), padded.size(), &f));
    EXPECT_EQ(f.nDataBytes, padded.size() - 56);
}

TEST(WaveFile, AToneIsAPlayableImageOfItsLength)
{
    const std::vector<BYTE> arr = lumora::media::MakeToneWave(440.0, 200, 22050);
    WaveFormat f;
    ASSERT_TRUE(ReadWaveFormat(arr.data(), arr.size(), &f));
    // 200 ms is a fifth of a second: 4410 frames of two bytes, 8820 in all.
    EXPECT_EQ(f.nDataBytes, 22050u / 5 * 2);
}

} // namespace
