#include "tests/display/SampleSession.h"

#include <filesystem>

#include "samples/SampleDeckText.h"

namespace xdisplay {

namespace {
constexpr int kInkNear = 24;
}

uint32_t CSampleSession::SubtitleInk()
{
    // COLORREF is 0x00BBGGRR; the screen's words are 0x00RRGGBB.
    const COLORREF cr = GetSampleSlide(0).body.paragraphs[0].runs[0].color;
    return ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF);
}

std::string CSampleSession::Start(const std::string& strRootFolder, const std::string& strProgramPath,
                                  const std::string& strSampleDeck, int cx, int cy)
{
    nScreenWidth = cx;
    nScreenHeight = cy;
    strRoot = strRootFolder;
    strProgram = strProgramPath;
    std::error_code error;
    std::filesystem::remove_all(strRoot, error);
    std::filesystem::create_directories(strRoot, error);
    strDeck = strRoot + "/Sample.lmd";
    strBarLayout = strRoot + "/geometry-bar.txt";
    if (!std::filesystem::copy_file(strSampleDeck, strDeck, error))
        return "the sample deck could not be written to " + strDeck;
    if (!server.Start(nScreenWidth, nScreenHeight))
        return "Xvfb did not start";
    if (!driver.Open(server.Name().c_str()))
        return "the X display has no XTest extension";
    arrEnvironment = {"DISPLAY=" + server.Name(), "LUMORA_HOST=sdl", "SDL_AUDIODRIVER=dummy", "HOME=" + strRoot,
                      "XDG_CONFIG_HOME=" + strRoot + "/config", "XDG_DATA_HOME=" + strRoot + "/data", "TMPDIR=" + strRoot,
                      "LUMORA_BAR_LAYOUT=" + strBarLayout};
    if (!program.Start({strProgram, strDeck}, arrEnvironment))
        return "the editor did not start";
    return {};
}

Rect CSampleSession::WaitForSubtitle(int nTimeoutMs)
{
    // The view zooms to fit after its first paint: the subtitle counts once it stands still in
    // two captures in a row with the editor at rest between them (a loaded machine may hold the
    // first paint a while before the zoom).
    constexpr int kCaptureMs = 200, kIdleWindowMs = 100;
    Rect rcSubtitle, rcBefore;
    for (const double fEnd = NowMs() + nTimeoutMs; NowMs() < fEnd;) {
        (void)WaitForIdle({program.Pid()}, kCaptureMs, kIdleWindowMs, static_cast<int>(fEnd - NowMs()));
        rcBefore = rcSubtitle;
        rcSubtitle = FindInk(driver.CaptureScreen(), SubtitleInk(), kInkNear, PageAreaOn(nScreenWidth, nScreenHeight));
        if (!rcSubtitle.IsEmpty() && rcSubtitle == rcBefore)
            return rcSubtitle;
    }
    return rcSubtitle;
}

} // namespace xdisplay
