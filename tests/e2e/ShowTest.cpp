// The slide show of the sample deck played headless by the program, as a user runs it: every
// frame of the first slides is written, transitions and entrances included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "samples/SampleDeck.h"
#include "tests/e2e/E2eSupport.h"

namespace show_test {

constexpr int kPlayedSlides = 3;
// The sample's 4:3 slides fill this screen: every frame is the whole screen. The show's zoom
// rounds the page up by a pixel, which the screen cuts off; a render of that size is the slide.
constexpr const char* kScreen = "640x480";
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr const char* kShowSize = "641x481";
// A slide's own frames: its transition and its body's entrance take several each.
constexpr int kMinFramesPerSlide = 10;
// Anti-aliased text and cairo's gradients may round a channel a level or two differently.
constexpr int kSmoothingTolerance = 2;

int ChannelDistance(DWORD a, DWORD b)
{
    int nMax = 0;
    for (int nShift : {0, 8, 16})
        nMax = std::max(nMax, std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)));
    return nMax;
}

int CountMismatches(const CImageData& a, const CImageData& b)
{
    int nCount = 0;
    for (int y = 0; y < a.m_nHeight; ++y)
        for (int x = 0; x < a.m_nWidth; ++x)
            nCount += ChannelDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > kSmoothingTolerance ? 1 : 0;
    return nCount;
}

// Over the first picture, which the second covers.
int CountMismatchesOver(const CImageData& a, const CImageData& b)
{
    int nCount = 0;
    for (int y = 0; y < a.m_nHeight && y < b.m_nHeight; ++y)
        for (int x = 0; x < a.m_nWidth && x < b.m_nWidth; ++x)
            nCount += ChannelDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > kSmoothingTolerance ? 1 : 0;
    return nCount;
}

// "Sample-show-<slide>-<frame>.png" by slide: the frame numbers written.
std::map<int, std::vector<int>> FramesBySlide(const std::vector<std::string>& arrNames)
{
    std::map<int, std::vector<int>> frames;
    for (const std::string& strName : arrNames) {
        int nSlide = 0;
        int nFrame = 0;
        if (std::sscanf(strName.c_str(), "Sample-show-%d-%d.png", &nSlide, &nFrame) == 2)
            frames[nSlide].push_back(nFrame);
    }
    for (auto& [nSlide, arrFrames] : frames)
        std::sort(arrFrames.begin(), arrFrames.end());
    return frames;
}

std::string FrameName(int nSlide, int nFrame)
{
    char szName[64];
    std::snprintf(szName, sizeof(szName), "Sample-show-%d-%04d.png", nSlide, nFrame);
    return szName;
}

class SampleShow : public e2e::E2eTest {
protected:
    std::string ShowFolder() const { return OutFolder() + "/show"; }
    std::string RenderFolder() const { return OutFolder() + "/render"; }
};

TEST_F(SampleShow, HeadlessShowWritesEveryFrameOfTheFirstSlides)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    const e2e::ChildResult show = e2e::RunProgram(
        {"--show", "--size", kScreen, "--slides", std::to_string(kPlayedSlides), "--out", ShowFolder(), strDeck});
    ASSERT_EQ(show.nExitCode, 0) << show.strErr;
    const e2e::ChildResult render = e2e::RunProgram({"--render", "--size", kShowSize, "--out", RenderFolder(), strDeck});
    ASSERT_EQ(render.nExitCode, 0) << render.strErr;

    const std::vector<std::string> arrNames = e2e::FolderEntries(ShowFolder());
    const std::map<int, std::vector<int>> frames = FramesBySlide(arrNames);
    ASSERT_EQ(frames.size(), static_cast<size_t>(kPlayedSlides));
    // Every picture the program wrote is one it printed.
    EXPECT_EQ(std::count(show.strOut.begin(), show.strOut.end(), '\n'), static_cast<long>(arrNames.size()));
    for (int nSlide = 1; nSlide <= kPlayedSlides; ++nSlide) {
        SCOPED_TRACE(nSlide);
        const std::vector<int>& arrFrames = frames.at(nSlide);
        ASSERT_GE(static_cast<int>(arrFrames.size()), kMinFramesPerSlide);
        // Numbered from 1 without a gap.
        EXPECT_EQ(arrFrames.front(), 1);
        EXPECT_EQ(arrFrames.back(), static_cast<int>(arrFrames.size()));

        const CImageData first = e2e::ReadPicture(ShowFolder() + "/" + FrameName(nSlide, 1));
        const CImageData last = e2e::ReadPicture(ShowFolder() + "/" + FrameName(nSlide, arrFrames.back()));
        const CImageData still = e2e::ReadPicture(RenderFolder() + "/Sample-" + std::to_string(nSlide) + ".png");
        ASSERT_FALSE(last.IsEmpty());
        ASSERT_FALSE(still.IsEmpty());
        ASSERT_EQ(last.m_nWidth, kScreenWidth);
        ASSERT_EQ(last.m_nHeight, kScreenHeight);
        ASSERT_GE(still.m_nWidth, kScreenWidth);
        ASSERT_GE(still.m_nHeight, kScreenHeight);
        // The slide came in and its body entered: the first frame is not yet the slide, the
        // last one is the slide with its entrances done.
        EXPECT_GT(CountMismatches(first, last), 0);
        EXPECT_EQ(CountMismatchesOver(last, still), 0);
    }
}

TEST_F(SampleShow, EveryFrameIsTheScreenWithTheSlideCentredOnBlack)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    const e2e::ChildResult show =
        e2e::RunProgram({"--show", "--size", "1280x720", "--slides", "1", "--out", ShowFolder(), strDeck});
    ASSERT_EQ(show.nExitCode, 0) << show.strErr;
    const CImageData first = e2e::ReadPicture(ShowFolder() + "/" + FrameName(1, 1));
    ASSERT_EQ(first.m_nWidth, 1280);
    ASSERT_EQ(first.m_nHeight, 720);
    // The 4:3 slide is 960 pixels wide in the middle of the screen.
    static const POINT kBlackPoints[] = {{0, 0}, {159, 719}, {1120, 0}, {1279, 719}};
    const std::vector<std::string> arrNames = e2e::FolderEntries(ShowFolder());
    const CImageData last = e2e::ReadPicture(ShowFolder() + "/" + FrameName(1, static_cast<int>(arrNames.size())));
    ASSERT_EQ(last.m_nWidth, 1280);
    for (const POINT& pt : kBlackPoints) {
        SCOPED_TRACE(pt.x);
        EXPECT_EQ(last.GetPixel(pt.x, pt.y) & 0x00FFFFFF, 0u);
    }
    EXPECT_NE(last.GetPixel(160, 0) & 0x00FFFFFF, 0u);
    EXPECT_NE(last.GetPixel(1119, 719) & 0x00FFFFFF, 0u);
}

TEST_F(SampleShow, PictureBulletsEnterWithTheirTextAtTheirOwnColour)
{
    // The fifth slide's body enters from its edges; its bullets are pictures.
    constexpr int kBulletSlide = 5;
    const POINT ptBullet = {68, 137};
    const POINT arrCorners[] = {{5, 5}, {630, 470}};
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    const e2e::ChildResult show = e2e::RunProgram(
        {"--show", "--size", kScreen, "--slides", std::to_string(kBulletSlide), "--out", ShowFolder(), strDeck});
    ASSERT_EQ(show.nExitCode, 0) << show.strErr;
    const std::vector<int> arrFrames = FramesBySlide(e2e::FolderEntries(ShowFolder())).at(kBulletSlide);
    const CImageData last = e2e::ReadPicture(ShowFolder() + "/" + FrameName(kBulletSlide, arrFrames.back()));
    ASSERT_FALSE(last.IsEmpty());
    const DWORD dwBullet = last.GetPixel(ptBullet.x, ptBullet.y) & 0x00FFFFFF;
    const DWORD dwPage = last.GetPixel(arrCorners[0].x, arrCorners[0].y) & 0x00FFFFFF;
    ASSERT_NE(dwBullet, dwPage);
    int nShown = 0;
    for (int nFrame : arrFrames) {
        const CImageData frame = e2e::ReadPicture(ShowFolder() + "/" + FrameName(kBulletSlide, nFrame));
        ASSERT_FALSE(frame.IsEmpty());
        // Frames of the transition are left out: the slide's corners are not yet its own.
        BOOL bEntered = TRUE;
        for (const POINT& pt : arrCorners)
            bEntered = bEntered && ChannelDistance(frame.GetPixel(pt.x, pt.y), last.GetPixel(pt.x, pt.y)) <= kSmoothingTolerance;
        if (!bEntered)
            continue;
        const DWORD dwShown = frame.GetPixel(ptBullet.x, ptBullet.y) & 0x00FFFFFF;
        SCOPED_TRACE(nFrame);
        EXPECT_TRUE(ChannelDistance(dwShown, dwPage) <= kSmoothingTolerance ||
                    ChannelDistance(dwShown, dwBullet) <= kSmoothingTolerance)
            << std::hex << dwShown;
        nShown += ChannelDistance(dwShown, dwBullet) <= kSmoothingTolerance ? 1 : 0;
    }
    EXPECT_GT(nShown, 1) << "the bullet shows before the body's last frame";
}

TEST_F(SampleShow, ADeckDamagedToHugeFontsPlaysAtACostNearTheSamples)
{
    // A copy of the sample whose damaged text asks for fonts of hundreds of millions of units,
    // with emphasis dots, effect outlines and wavy underlines: it plays like the sample, its
    // text as large as the layout measures it, for no more than a few times the processor
    // time (it took over seven times the sample's before its fonts were held to that size).
    constexpr double kCostRatio = 5.0;
    const std::string strDamaged = std::string(LUMORA_E2E_DATA) + "/e2e/damaged-huge-fonts.lmd";
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    const std::vector<std::string> arrCommon = {"--show", "--size", "320x240", "--jobs", "1", "--out"};
    std::vector<std::string> arrSample = arrCommon;
    arrSample.insert(arrSample.end(), {OutFolder() + "/sample", strDeck});
    std::vector<std::string> arrDamaged = arrCommon;
    arrDamaged.insert(arrDamaged.end(), {OutFolder() + "/damaged", strDamaged});
    const e2e::ChildResult sample = e2e::RunProgram(arrSample);
    ASSERT_EQ(sample.nExitCode, 0) << sample.strErr;
    const e2e::ChildResult damaged = e2e::RunProgram(arrDamaged);
    ASSERT_EQ(damaged.nExitCode, 0) << damaged.strErr;
    EXPECT_GT(e2e::FolderEntries(OutFolder() + "/damaged").size(), 100u);
    EXPECT_LE(damaged.dProcessorSeconds, kCostRatio * sample.dProcessorSeconds)
        << damaged.dProcessorSeconds << " s against " << sample.dProcessorSeconds << " s";
}

TEST_F(SampleShow, TheStrokeSlidePlaysToItsEndOnTinyScreens)
{
    // The slide whose character writes itself stroke by stroke; the show's clicks land on the
    // board beside the character, which must not write it again.
    constexpr int kStrokeSlide = 20;
    const std::string strDeck = DocPath("Strokes.lmd");
    ASSERT_TRUE(WriteSampleSlide(strDeck, kStrokeSlide));
    for (const char* pszScreen : {"200x150", "32x24"}) {
        SCOPED_TRACE(pszScreen);
        const std::string strFolder = OutFolder() + "/tiny-" + pszScreen;
        const e2e::ChildResult show = e2e::RunProgram({"--show", "--size", pszScreen, "--out", strFolder, strDeck});
        ASSERT_EQ(show.nExitCode, 0) << show.strErr;
        const std::vector<std::string> arrNames = e2e::FolderEntries(strFolder);
        EXPECT_NE(std::find(arrNames.begin(), arrNames.end(), "Strokes-show-end-0001.png"), arrNames.end())
            << "the show reached its end frame";
        EXPECT_LT(arrNames.size(), 1000u) << "no effect ran to the show's tick limit";
    }
}

TEST_F(SampleShow, ShowOfADocumentThatCannotBeOpenedFails)
{
    const std::string strDeck = DocPath("Broken.lmd");
    ASSERT_TRUE(e2e::WriteBytes(strDeck, std::vector<BYTE>(64, 0x5A)));
    const e2e::ChildResult show = e2e::RunProgram({"--show", "--out", ShowFolder(), strDeck});
    EXPECT_EQ(show.nExitCode, 1);
    EXPECT_TRUE(e2e::FolderEntries(ShowFolder()).empty());
}

} // namespace show_test
