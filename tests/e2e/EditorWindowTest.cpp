// The editor as a user starts it on the sample: its main window shows the first slide in the
// editing view between the bars. On the headless host in every run; on the display host under
// a virtual display when the smoke run asks for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "samples/SampleDeck.h"
#include "samples/SampleDeckText.h"
#include "tests/e2e/E2eSupport.h"

namespace editor_window_test {

// The first slide's gradient runs between these colours, and its subtitle is purple.
constexpr DWORD kGradientFrom = 0xFFF4D6;
constexpr DWORD kGradientTo = 0x8CBEEB;
constexpr DWORD kSubtitleInk = 0x6E288C;
constexpr int kNear = 40;
// The page covers a good part of the window; its subtitle shows in more than a few pixels.
constexpr int kMinPagePixels = 100000;
constexpr int kMinSubtitlePixels = 200;
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 480;

int Distance(DWORD a, DWORD b)
{
    int nMax = 0;
    for (int nShift : {0, 8, 16})
        nMax = std::max(nMax, std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)));
    return nMax;
}

// A pixel on the straight run between the two gradient colours, channel by channel.
bool OnGradient(DWORD dwPixel)
{
    for (int nShift : {0, 8, 16}) {
        const int c = static_cast<int>((dwPixel >> nShift) & 0xFF);
        const int a = static_cast<int>((kGradientFrom >> nShift) & 0xFF);
        const int b = static_cast<int>((kGradientTo >> nShift) & 0xFF);
        if (c < std::min(a, b) - 4 || c > std::max(a, b) + 4)
            return false;
    }
    return Distance(dwPixel, 0xFFFFFF) > 8;
}

class EditorWindow : public e2e::E2eTest {
protected:
    void CheckScreenshot(const std::vector<std::string>& arrEnvironment)
    {
        const std::string strDeck = DocPath("Sample.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
        const std::string strShot = OutFolder() + "/editor.png";
        const e2e::ChildResult result = e2e::RunProgram({"--screenshot", strShot, strDeck}, arrEnvironment);
        ASSERT_EQ(result.nExitCode, 0) << result.strErr;
        const CImageData shot = e2e::ReadPicture(strShot);
        ASSERT_GE(shot.m_nWidth, kMinWindowWidth);
        ASSERT_GE(shot.m_nHeight, kMinWindowHeight);
        int nPage = 0;
        int nSubtitle = 0;
        for (int y = 0; y < shot.m_nHeight; ++y) {
            for (int x = 0; x < shot.m_nWidth; ++x) {
                const DWORD dwPixel = shot.GetPixel(x, y) & 0xFFFFFF;
                nPage += OnGradient(dwPixel) ? 1 : 0;
                nSubtitle += Distance(dwPixel, kSubtitleInk) <= kNear ? 1 : 0;
            }
        }
        EXPECT_GE(nPage, kMinPagePixels) << "the first slide's background fills the editing view";
        EXPECT_GE(nSubtitle, kMinSubtitlePixels) << "the first slide's subtitle shows";
        // The bars above the view and the status bar below it are not the page.
        for (int y : {shot.m_nHeight - 4, 2}) {
            int nOnPage = 0;
            for (int x = 0; x < shot.m_nWidth; ++x)
                nOnPage += OnGradient(shot.GetPixel(x, y) & 0xFFFFFF) ? 1 : 0;
            EXPECT_LT(nOnPage, shot.m_nWidth / 4) << "row " << y;
        }
    }
};

TEST_F(EditorWindow, OnTheHeadlessHostTheMainWindowShowsTheFirstSlide)
{
    CheckScreenshot({"LUMORA_HOST=headless"});
}

class SdlSmoke : public EditorWindow {};

TEST_F(SdlSmoke, OnTheDisplayTheEditorsMainWindowShowsTheFirstSlide)
{
    if (std::getenv("LUMORA_SDL_SMOKE") == nullptr)
        GTEST_SKIP() << "runs under a virtual display in scripts/sdl-smoke";
    CheckScreenshot({"LUMORA_HOST=sdl", "SDL_AUDIODRIVER=dummy"});
}

} // namespace editor_window_test
