// The shared pixel loop that blends a picture at a level, against the rounded mix worked out
// channel by channel, on rows long and short enough for every width the loop takes at once.

#include <cstdint>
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

TEST(AniPixels, MaskedLevelBlendWeighsEachPixelByItsMapByteTimesTheLevel)
{
    constexpr int kWidth = 37;
    constexpr unsigned kLevel = 150;
    // Opaque and clear runs longer than a vector, with soft edges between them.
    std::vector<BYTE> arrMap(kWidth);
    for (int i = 0; i < kWidth; ++i)
        arrMap[std::size_t(i)] = i < 12 ? 255 : i < 14 ? BYTE(40 * i % 256) : i < 25 ? 0 : i == 25 ? 128 : 255;
    CRowPictures row(kWidth);
    row.source.mask.pTop = arrMap.data();
    row.source.mask.nStep = kWidth;
    row.source.mask.W = kWidth;
    row.source.mask.H = 1;
    const std::vector<std::uint32_t> arrBefore = row.arrDest;
    animationlib::BlendImage(row.dest, row.source, POINT{1, 0}, int(kLevel));
    for (int i = 0; i < kWidth; ++i) {
        const std::size_t k = std::size_t(i);
        const unsigned a = (2 * arrMap[k] * kLevel + 255) / 510;
        EXPECT_EQ(row.arrDest[k + 1], ExpectedMix(row.arrSource[k], arrBefore[k + 1], a)) << i;
    }
}
