#pragma once
// The editor on a copy of the sample deck, on a virtual X server of its own, as the display
// session test and the display benchmark both use it: the program gets scratch home and
// settings folders, so nothing of the user's is read or written.

#include <string>
#include <vector>

#include "tests/display/XDisplayDriver.h"

namespace xdisplay {

class CSampleSession {
public:
    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 1000;

    // Makes strRoot afresh, copies the deck there and starts the server (with a screen of cx x cy),
    // the driver and the editor on the copy; the reason when something did not start, else empty.
    std::string Start(const std::string& strRoot, const std::string& strProgram, const std::string& strSampleDeck,
                      int cx = kScreenWidth, int cy = kScreenHeight);
    // The subtitle of the first slide once the editor shows it; empty when it did not in time.
    Rect WaitForSubtitle(int nTimeoutMs);

    // Where the editing view shows the page on a screen of this size: right of the slide list,
    // left of the task pane, below the bars.
    static Rect PageAreaOn(int cx, int cy) { return Rect{cx * 15 / 100, cy * 12 / 100, cx * 75 / 100, cy * 90 / 100}; }
    static Rect PageArea() { return PageAreaOn(kScreenWidth, kScreenHeight); }
    static uint32_t SubtitleInk();

    // The server's screen.
    int nScreenWidth = kScreenWidth;
    int nScreenHeight = kScreenHeight;
    CVirtualServer server;
    CXDisplayDriver driver;
    CProgram program;
    std::string strProgram;
    std::string strRoot;
    std::string strDeck;
    // Where the editor writes the geometry bar's layout whenever it changes.
    std::string strBarLayout;
    std::vector<std::string> arrEnvironment;
};

} // namespace xdisplay
