// The shared pixel loop that blends a picture at a level, against the rounded mix worked out
// channel by channel, on rows long and short enough for every width the loop takes at once.

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugins/animation/AniPixels.h"

namespace {

using animationlib::CAniImage;
using animationlib::CAniSource;

// s x a + d x (255 - a) over 255, rounded half up, for each of the four bytes.
std::uint32_t ExpectedMix(std::uint32_t s, std::uint32_t d, unsigned a)
{
    std::uint32_t n = 0;
    for (int nShift = 0; nShift < 32; nShift += 8) {
        const unsigned x = ((s >> nShift) & 0xFF) * a + ((d >> nShift) & 0xFF) * (255 - a);
        n |= std::uint32_t((2 * x + 255) / 510) << nShift;
    }
    return n;
}

// Pixels whose four bytes run through the whole range.
std::uint32_t Scrambled(unsigned i, unsigned nSeed)
{
    std::uint32_t n = (i + 1) * 2654435761u ^ nSeed;
    n ^= n >> 13;
    return n * 2246822519u;
}

struct CRowPictures {
    explicit CRowPictures(int nWidth) : arrSource(std::size_t(nWidth)), arrDest(std::size_t(nWidth) + 2)
    {
        for (unsigned i = 0; i < arrSource.size(); ++i)
            arrSource[i] = Scrambled(i, 0x9E3779B9u);
        for (unsigned i = 0; i < arrDest.size(); ++i)
            arrDest[i] = Scrambled(i, 0x85EBCA6Bu);
        source.image = View(arrSource.data(), nWidth);
        dest = View(arrDest.data(), nWidth + 2);
    }
    static CAniImage View(std::uint32_t* p, int nWidth)
    {
        CAniImage image;
        image.pTop = reinterpret_cast<BYTE*>(p);
        image.nStep = std::ptrdiff_t(nWidth) * 4;
        image.W = nWidth;
        image.H = 1;
        return image;
    }
    std::vector<std::uint32_t> arrSource, arrDest;
    CAniSource source;
    CAniImage dest;
};

}  // namespace

TEST(AniPixels, LevelBlendMixesEveryByteRoundedAndLeavesTheRowAroundIt)
{
    for (int nWidth : {1, 3, 4, 5, 8, 9, 15, 16, 17, 40}) {
        for (int nLevel : {1, 2, 77, 128, 200, 254}) {
            SCOPED_TRACE(testing::Message() << "width " << nWidth << ", level " << nLevel);
            CRowPictures row(nWidth);
            const std::vector<std::uint32_t> arrBefore = row.arrDest;
            animationlib::BlendImage(row.dest, row.source, POINT{1, 0}, nLevel);
            EXPECT_EQ(row.arrDest.front(), arrBefore.front());
            EXPECT_EQ(row.arrDest.back(), arrBefore.back());
            for (int i = 0; i < nWidth; ++i) {
                const std::size_t k = std::size_t(i);
                ASSERT_EQ(row.arrDest[k + 1], ExpectedMix(row.arrSource[k], arrBefore[k + 1], unsigned(nLevel))) << i;
            }
        }
    }
}

// Opaque and clear runs shorter and longer than the widest vector, ending on and off its
// boundaries, with soft edges between them, at a level and at the full one.
std::vector<BYTE> MapOfRuns(const std::vector<std::pair<BYTE, int>>& arrRuns)
{
    std::vector<BYTE> arrMap;
    for (const auto& [nValue, nLength] : arrRuns)
        arrMap.insert(arrMap.end(), std::size_t(nLength), nValue);
    return arrMap;
}

TEST(AniPixels, MaskedLevelBlendWeighsEachPixelByItsMapByteTimesTheLevel)
{
    std::vector<BYTE> arrShort(37);
    for (int i = 0; i < 37; ++i)
        arrShort[std::size_t(i)] = i < 12 ? 255 : i < 14 ? BYTE(40 * i % 256) : i < 25 ? 0 : i == 25 ? 128 : 255;
    const std::vector<std::vector<BYTE>> arrMaps = {
        arrShort,
        MapOfRuns({{255, 31}, {90, 1}, {255, 32}, {0, 33}, {255, 70}, {7, 2}, {0, 64}, {255, 5}}),
        MapOfRuns({{0, 40}, {255, 100}, {200, 1}, {255, 32}}),
        MapOfRuns({{255, 96}}),
    };
    for (const std::vector<BYTE>& arrMap : arrMaps) {
        for (unsigned nLevel : {150u, 255u}) {
            const int nWidth = int(arrMap.size());
            SCOPED_TRACE(testing::Message() << "width " << nWidth << ", level " << nLevel);
            CRowPictures row(nWidth);
            row.source.mask.pTop = const_cast<BYTE*>(arrMap.data());
            row.source.mask.nStep = nWidth;
            row.source.mask.W = nWidth;
            row.source.mask.H = 1;
            const std::vector<std::uint32_t> arrBefore = row.arrDest;
            animationlib::BlendImage(row.dest, row.source, POINT{1, 0}, int(nLevel));
            EXPECT_EQ(row.arrDest.front(), arrBefore.front());
            EXPECT_EQ(row.arrDest.back(), arrBefore.back());
            for (int i = 0; i < nWidth; ++i) {
                const std::size_t k = std::size_t(i);
                const unsigned a = (2 * arrMap[k] * nLevel + 255) / 510;
                ASSERT_EQ(row.arrDest[k + 1], ExpectedMix(row.arrSource[k], arrBefore[k + 1], a)) << i;
            }
        }
    }
}
