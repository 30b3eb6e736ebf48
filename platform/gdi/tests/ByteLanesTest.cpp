// Single bytes of pixels taken out and put back at every length the sixteen-pixel steps split
// into, each byte checked against its own pixel, and nothing written past the row.

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/ByteLanes.h"

namespace {

constexpr std::size_t kLaneGuard = 4;
constexpr BYTE kLaneGuardByte = 0x5A;

// Pixels whose four bytes differ from pixel to pixel and from each other.
std::vector<DWORD> LanePixels(std::size_t nCount)
{
    std::vector<DWORD> arr(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        arr[i] = DWORD(0x01020304u * (i + 7)) ^ DWORD(i << 27) ^ DWORD(i * 37);
    return arr;
}

TEST(ByteLanes, EveryPixelGivesAndTakesItsOwnByteAtEveryLength)
{
    for (std::size_t nCount : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 50u}) {
        SCOPED_TRACE(nCount);
        std::vector<DWORD> pixels = LanePixels(nCount);
        std::vector<BYTE> spare(nCount + kLaneGuard, kLaneGuardByte), inverted(nCount + kLaneGuard, kLaneGuardByte);
        GetSpareBytes(pixels.data(), spare.data(), nCount);
        GetInvertedLowBytes(pixels.data(), inverted.data(), nCount);
        std::vector<BYTE> saved(nCount);
        for (std::size_t i = 0; i < nCount; ++i) {
            EXPECT_EQ(spare[i], BYTE(pixels[i] >> 24)) << i;
            EXPECT_EQ(inverted[i], BYTE(255 - (pixels[i] & 0xFF))) << i;
            saved[i] = BYTE(i * 11 + 3);
        }
        for (std::size_t i = nCount; i < nCount + kLaneGuard; ++i)
            EXPECT_TRUE(spare[i] == kLaneGuardByte && inverted[i] == kLaneGuardByte) << i;

        std::vector<DWORD> put = pixels;
        put.push_back(0xA5A5A5A5);
        PutSpareBytes(put.data(), saved.data(), nCount);
        for (std::size_t i = 0; i < nCount; ++i)
            EXPECT_EQ(put[i], (pixels[i] & 0x00FFFFFFu) | (DWORD(saved[i]) << 24)) << i;
        EXPECT_EQ(put[nCount], 0xA5A5A5A5u);
    }
}

}  // namespace
