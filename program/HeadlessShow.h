#pragma once
// The slide show played without a display: the document's show runs on the manual clock, one
// runner step each 15 ms tick, with a click whenever the show waits for one, and every frame
// the show window is given is written as a PNG picture.

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/base/WinTypes.h"
#include "program/ProgramOptions.h"

class CQLDoc;
class CWinApp;

// One presented frame: the slide it belongs to (-1 for the end frame), its number within the
// slide from 1, and the show window that holds it.
struct ShowFrame {
    int nSlide = 0;
    int nFrame = 0;
    HWND hShowWnd = nullptr;
};

// The ticks a show may take before it is given up (about five minutes of show time).
constexpr int kMaxShowTicks = 20000;

// Plays the show of the open document (its first nSlides slides, 0 for all) and hands each
// presented frame to fnFrame, which answers FALSE to stop. FALSE when the show did not start,
// did not end within kMaxShowTicks, or was stopped by fnFrame.
[[nodiscard]] BOOL PlayShowHeadless(CQLDoc& doc, int nSlides, const std::function<BOOL(const ShowFrame&)>& fnFrame);

// "<document>-show-<slide>-<frame>.png", slide and frame from 1; "-show-end-<frame>" for the
// end frame.
std::string ShowFramePictureName(const std::string& strDocumentPath, const ShowFrame& frame);

// The whole headless show of the options: the screen size set, the document opened, every
// frame written to the folder, the paths printed to out. kRenderSucceeded or kRenderFailed.
int RunHeadlessShow(CWinApp& app, const ShowOptions& options, std::ostream& out, std::ostream& err);
