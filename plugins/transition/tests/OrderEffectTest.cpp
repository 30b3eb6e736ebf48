// The dissolve and the random bars: their orders are built once and kept, every cell or line
// is drawn, and the bars' order follows the line count.

#include <algorithm>
#include <set>
#include <vector>

#include "TransitionLibrary.h"
#include "platform/base/Time.h"

namespace {

constexpr int kDissolve = 20;
constexpr int kHorizontalBars = 28;
constexpr int kVerticalBars = 29;

// The rows a bars transition on a narrow picture draws, frame by frame, in order.
std::vector<int> FirstRowsDrawn(int nHeight, int nFrames)
{
    CTransPictures pictures(2, nHeight);
    EXPECT_EQ(pictures.Begin(kHorizontalBars), 0);
    std::vector<int> arrRows;
    for (int i = 0; i < nFrames; ++i) {
        pictures.Draw(i);
        for (int y = 0; y < nHeight; ++y)
            if (pictures.IsNewAt(0, y) && std::find(arrRows.begin(), arrRows.end(), y) == arrRows.end())
                arrRows.push_back(y);
    }
    return arrRows;
}

// The cells (column * 60 + row) of a dissolve on an 80 x 60 picture, in the order drawn.
std::vector<int> FirstCellsDrawn(int nFrames)
{
    CTransPictures pictures(80, 60);
    EXPECT_EQ(pictures.Begin(kDissolve), 0);
    std::vector<int> arrCells;
    std::set<int> seen;
    for (int i = 0; i < nFrames; ++i) {
        pictures.Draw(i);
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 60; ++y)
                if (pictures.IsNewAt(x, y) && seen.insert(x * 60 + y).second)
                    arrCells.push_back(x * 60 + y);
    }
    return arrCells;
}

TEST(OrderEffects, ASecondDissolveDrawsTheSameOrder)
{
    std::vector<int> first, second;
    {
        lumora::CManualClockScope clock(0, 1000000);
        first = FirstCellsDrawn(40);
    }
    {
        // Another time would seed another order, were it built again.
        lumora::CManualClockScope clock(0, 2000017);
        second = FirstCellsDrawn(40);
    }
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(first, second);
}

TEST(OrderEffects, EveryCellAndLineIsDrawnAlsoWhenFramesAreSkipped)
{
    for (const int nEffect : {kDissolve, kHorizontalBars, kVerticalBars}) {
        CTransPictures every(97, 61), skipping(97, 61);
        ASSERT_EQ(every.Begin(nEffect), 0);
        ASSERT_EQ(skipping.Begin(nEffect), 0);
        for (int i = 0; i < every.state.nFrameCount; ++i)
            every.Draw(i);
        for (int i = 0; i < skipping.state.nFrameCount; i += 7)
            skipping.Draw(i);
        skipping.Draw(skipping.state.nFrameCount - 1);
        EXPECT_TRUE(every.ShowsNew()) << nEffect;
        EXPECT_TRUE(skipping.ShowsNew()) << nEffect;
    }
}

TEST(OrderEffects, BarsRebuildTheirOrderForAnotherLineCountOnly)
{
    std::vector<int> at600, reused, at768, again768;
    {
        lumora::CManualClockScope clock(0, 1000000);
        at600 = FirstRowsDrawn(600, 12);
    }
    {
        lumora::CManualClockScope clock(0, 3000001);
        reused = FirstRowsDrawn(600, 12);
        at768 = FirstRowsDrawn(768, 12);
    }
    {
        lumora::CManualClockScope clock(0, 5000003);
        again768 = FirstRowsDrawn(768, 12);
    }
    EXPECT_EQ(at600, reused);
    EXPECT_EQ(at768, again768);
    {
        // Back to 600 lines, rebuilt with the first seed: the first order again.
        lumora::CManualClockScope clock(0, 1000000);
        EXPECT_EQ(FirstRowsDrawn(600, 12), at600);
    }
    EXPECT_NE(at768, at600);
    {
        // Rebuilt for 768 lines at another time: another order.
        lumora::CManualClockScope clock(0, 5000003);
        FirstRowsDrawn(600, 1);
        EXPECT_NE(FirstRowsDrawn(768, 12), at768);
    }
}

TEST(OrderEffects, BarsOnAPictureTallerThanTheFixedTable)
{
    // More lines than a fixed table of 8192 would hold: the order grows to the line count.
    CTransPictures pictures(3, 10000, 8);
    ASSERT_EQ(pictures.Begin(kHorizontalBars), 0);
    EXPECT_EQ(pictures.state.nFrameCount, 10000);
    pictures.Draw(4999);
    pictures.Draw(9999);
    EXPECT_TRUE(pictures.ShowsNew());
}

}  // namespace
