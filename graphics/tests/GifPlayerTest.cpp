/*
 * Writes tiny animated GIFs to a scratch folder, loads them into a player and checks which frame
 * belongs to a given tick count. Time is passed in as a number, so nothing here waits or depends
 * on the clock. A player is loaded first, then given a start time, and only then asked for a frame
 * or told to draw one.
 */
#include "graphics/GifPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/tests/ScratchFolder.h"

namespace gif_player_test {

// A 1 x 1 GIF whose frames wait the given delays (1/100 s) each; even frames are black, odd
// ones white.
std::vector<unsigned char> AnimatedGif(const std::vector<int>& arrDelays)
{
    int nFrame = 0;
    std::vector<unsigned char> bytes = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                                        0, 0, 0, 255, 255, 255};
    for (int nDelay : arrDelays) {
        // A graphic control block with the delay, low byte first, then the image and its LZW data.
        // The data is three 3-bit codes packed from the low bit: clear (4), the colour index, end
        // (5). Index 0 gives 4 + 0 + 5 * 64 = 0x144, stored as 44 01; index 1 adds 8, giving 4C
        // 01.
        const unsigned char frame[] = {0x21, 0xF9, 4, 0, static_cast<unsigned char>(nDelay),
                                       static_cast<unsigned char>(nDelay >> 8), 0, 0,
                                       0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,
                                       2, 2, static_cast<unsigned char>(nFrame++ % 2 == 0 ? 0x44 : 0x4C), 0x01, 0};
        bytes.insert(bytes.end(), std::begin(frame), std::end(frame));
    }
    bytes.push_back(0x3B);
    return bytes;
}

CString WriteGif(const CScratchFolder& scratch, const std::string& strName, const std::vector<int>& arrDelays)
{
    const std::vector<unsigned char> bytes = AnimatedGif(arrDelays);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the player opens it.
    std::ofstream(scratch.Native(strName), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return scratch.Wide(strName);
}

constexpr POINT kCorners[kGifCorners] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

} // namespace gif_player_test

TEST(GifPlayer, TheFrameShownFollowsTheDelaysFromTheStart)
{
    CScratchFolder scratch;
    CGifPlayer player;
    ASSERT_TRUE(player.Load(gif_player_test::WriteGif(scratch, "three.gif", {10, 20, 30}), gif_player_test::kCorners));
    EXPECT_EQ(player.GetFrameCount(), 3u);
    EXPECT_EQ(player.GetFrameDelay(1), 200u);
    EXPECT_EQ(player.GetTotal(), 600u);
    EXPECT_FALSE(player.IsStarted());
    player.SetStartTime(1000);
    EXPECT_TRUE(player.IsStarted());
    struct FrameCase {
        DWORD dwNow;
        int nFrame;
    };
    // The delays make the frames begin 0, 100 and 300 ms after the start, and a frame's first
    // millisecond already belongs to it. At 1650 the elapsed 650 ms wraps past the total of 600 to
    // 50, which is frame 0 again.
    static const FrameCase kCases[] = {{1000, 0}, {1099, 0}, {1100, 1}, {1250, 1}, {1300, 2}, {1599, 2}, {1650, 0}};
    for (const FrameCase& c : kCases) {
        SCOPED_TRACE(c.dwNow);
        EXPECT_EQ(player.FrameAt(c.dwNow), c.nFrame);
    }
    // Across a wrap of the tick count: 0x100 - 0xFFFFFF00 - 1 = 511 ms after the start.
    player.SetStartTime(0xFFFFFF00u);
    // 511 ms falls in the third frame's span, 300 to 599.
    EXPECT_EQ(player.FrameAt(0x100), 2);
}

TEST(GifPlayer, AStillPictureAndAMissingPathShowTheFirstFrameOrNothing)
{
    CScratchFolder scratch;
    CGifPlayer player;
    EXPECT_FALSE(player.Load(nullptr, gif_player_test::kCorners));
    EXPECT_FALSE(player.Load(u"", gif_player_test::kCorners));
    EXPECT_FALSE(player.Load(scratch.Wide("missing.gif"), gif_player_test::kCorners));
    // With a single frame there is nothing to cycle through, so the total is 0 despite the stored
    // delay of 50.
    ASSERT_TRUE(player.Load(gif_player_test::WriteGif(scratch, "one.gif", {50}), gif_player_test::kCorners));
    EXPECT_EQ(player.GetTotal(), 0u);
    player.SetStartTime(kGifNotStarted);
    EXPECT_EQ(player.FrameAt(123456), 0);
    player.Free();
    EXPECT_FALSE(player.IsStarted());
    EXPECT_FALSE(player.DrawFrame(nullptr, 0));
}

TEST(GifPlayer, EachDrawPaintsTheFrameOfItsTimeIntoTheParallelogram)
{
    CScratchFolder scratch;
    CGifPlayer player;
    const POINT corners[kGifCorners] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    ASSERT_TRUE(player.Load(gif_player_test::WriteGif(scratch, "blink.gif", {10, 20, 30}), corners));
    player.SetStartTime(0);
    CStyledSurface surface(14, 14, 0x808080);
    // 250 ms lies in the white second frame; 650 ms wraps to 50, the black first one. The grey
    // ground matches neither, so the corner pixels show that nothing was painted outside the
    // square.
    ASSERT_TRUE(player.DrawFrame(surface.DC(), 250));
    EXPECT_EQ(surface.At(7, 7), 0xFFFFFFu);
    ASSERT_TRUE(player.DrawFrame(surface.DC(), 650));
    EXPECT_EQ(surface.At(7, 7), 0x000000u);
    EXPECT_EQ(surface.At(0, 0), 0x808080u);
    EXPECT_EQ(surface.At(13, 13), 0x808080u);
}
