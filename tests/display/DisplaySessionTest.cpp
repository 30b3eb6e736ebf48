// A teacher at a real screen: the editor on the sample deck, on a virtual X server of its own,
// driven only by X input events (XTest) and checked only by what the X screen shows and by the
// file it saves. The tests are one session, in order: each goes on from where the one before
// left the editor. Runs when LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <gtest/gtest.h>

#include <climits>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AboutDlg.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleBoardPictures.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckCircles.h"
#include "samples/SampleDeckEllipses.h"
#include "samples/SampleDeckFunctionGraphs.h"
#include "samples/SampleDeckPointCircles.h"
#include "samples/SampleDeckTriangleCircles.h"
#include "samples/SampleDeckTriangles.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDeckStands.h"
#include "samples/SampleDeckReagents.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckGraph3D.h"
#include "samples/SampleDeckCircuit.h"
#include "samples/SampleDeckHeating.h"
#include "samples/SampleDeckMechanics.h"
#include "samples/SampleDeckMotion.h"
#include "samples/SampleDeckPolygons.h"
#include "samples/SampleDeckStrokes.h"
#include "samples/SampleDeckConstructions.h"
#include "samples/SampleDeckUserConstructions.h"
#include "samples/SampleDeckTangentArc.h"
#include "samples/SampleDeckGasAtoms.h"
#include "samples/SampleDeckTitration.h"
#include "samples/SampleDeckVariables.h"
#include "samples/SampleDeckStrokes.h"
#include "samples/SampleStrokeScript.h"
#include "samples/SampleDeckCircuitSymbols.h"
#include "tests/display/SampleSession.h"

namespace display_session {

using xdisplay::Picture;
using xdisplay::Rect;

constexpr int kScreenWidth = xdisplay::CSampleSession::kScreenWidth;
constexpr int kScreenHeight = xdisplay::CSampleSession::kScreenHeight;
constexpr int kInkNear = 24;
// Dark text's glyphs, smoothed: few of their pixels are black itself.
constexpr int kDarkInkNear = 96;
// The highlight of the slide list's current thumbnail.
constexpr uint32_t kThumbnailHighlight = 0xFFB51D;
constexpr uint32_t kBlackInk = 0x000000;
// The caption of the active window: a message box's, over the editor's page, while it asks.
constexpr uint32_t kActiveCaption = 0x99B4D1;
// The face of the find and replace sheet.
constexpr uint32_t kSheetFace = 0xF0F0F0;
constexpr int kMinSheetWidth = 300;
constexpr int kStartTimeoutMs = 30000;
constexpr int kStillMs = 250;
constexpr int kStillTimeoutMs = 5000;
// How long the editor and the X server use next to no processor time before the next input goes.
constexpr int kIdleWindowMs = 100;
// Whatever the caret's blink leaves different between two pictures of a line.
constexpr int kCaretPixels = 120;
// The status bar, which shows the prompt of the menu item last chosen.
constexpr int kStatusBarTop = 935;
const std::u16string kSubtitle = u"初中物理 · 第三单元";
const uint32_t kSubtitleInk = xdisplay::CSampleSession::SubtitleInk();

std::string Utf16Bytes(const std::u16string& str)
{
    std::string strBytes;
    for (char16_t ch : str) {
        strBytes += static_cast<char>(ch & 0xFF);
        strBytes += static_cast<char>(ch >> 8);
    }
    return strBytes;
}

std::string ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

int CountOf(const std::string& strHaystack, const std::string& strNeedle)
{
    int nCount = 0;
    for (size_t n = strHaystack.find(strNeedle); n != std::string::npos; n = strHaystack.find(strNeedle, n + 1))
        ++nCount;
    return nCount;
}

// The glyphs of a line of one colour, as runs of columns that hold its ink.
std::vector<Rect> InkColumns(const Picture& picture, uint32_t crInk, const Rect& rcLine, int nNear = kInkNear)
{
    std::vector<Rect> arrRuns;
    bool bInRun = false;
    for (int x = rcLine.left; x < rcLine.right; ++x) {
        bool bInk = false;
        for (int y = rcLine.top; y < rcLine.bottom && !bInk; ++y)
            bInk = xdisplay::ColourDistance(picture.At(x - picture.x, y - picture.y), crInk) <= nNear;
        if (bInk && !bInRun)
            arrRuns.push_back(Rect{x, rcLine.top, x + 1, rcLine.bottom});
        if (bInk)
            arrRuns.back().right = x + 1;
        bInRun = bInk;
    }
    return arrRuns;
}

int InkPixels(const Picture& picture, uint32_t crInk, const Rect& rc, int nNear = kInkNear)
{
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            nCount += xdisplay::ColourDistance(picture.At(x - picture.x, y - picture.y), crInk) <= nNear ? 1 : 0;
    return nCount;
}

// A pause of nMs, as a user's between two inputs, and on until the editor and its X server have
// used next to no processor time for kIdleWindowMs: a loaded machine may not yet have let the
// editor take the input sent so far, and what comes next must find the windows that made.
void Settle(const xdisplay::CSampleSession& session, int nMs)
{
    if (!xdisplay::WaitForIdle({session.program.Pid(), session.server.Pid()}, nMs, kIdleWindowMs, kStillTimeoutMs))
        std::printf("note: the editor was still busy %d ms after the pause\n", kStillTimeoutMs);
}

Picture Part(const Picture& picture, const Rect& rc)
{
    Picture part;
    part.x = rc.left;
    part.y = rc.top;
    part.nWidth = rc.Width();
    part.nHeight = rc.Height();
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            part.arrPixels.push_back(picture.At(x - picture.x, y - picture.y));
    return part;
}

// How many pixels of rc differ by more than nNear between the two pictures.
int DifferencesIn(const Rect& rc, const Picture& a, const Picture& b, int nNear = kInkNear)
{
    return xdisplay::CountDifferences(Part(a, rc), Part(b, rc), nNear);
}

// The box of the pixels of rc that differ by more than nNear; empty when none.
Rect DifferenceBoxIn(const Rect& rc, const Picture& a, const Picture& b, int nNear = kInkNear)
{
    return xdisplay::DifferenceBox(Part(a, rc), Part(b, rc), nNear);
}

// A pixel of a picture file from this alpha on is drawn in the file's own colour whatever it
// stands on.
constexpr uint32_t kOpaqueAlpha = 240;

// The share in hundredths of the picture file's opaque pixels that the screen shows in their
// colour, with the picture's top left corner at its best place within rcCorners (screen
// coordinates, the screen captured whole); that place in *pptBest when asked.
int HundredthsOfPictureShown(const Picture& screen, const Picture& file, const Rect& rcCorners, POINT* pptBest = nullptr)
{
    int nOpaque = 0;
    for (const uint32_t cr : file.arrPixels)
        nOpaque += (cr >> 24) >= kOpaqueAlpha ? 1 : 0;
    if (nOpaque == 0)
        return 0;
    int nBest = 0;
    for (int y0 = std::max(0, rcCorners.top); y0 < rcCorners.bottom && y0 + file.nHeight <= screen.nHeight; ++y0)
        for (int x0 = std::max(0, rcCorners.left); x0 < rcCorners.right && x0 + file.nWidth <= screen.nWidth; ++x0) {
            int nShown = 0;
            for (int y = 0; y < file.nHeight; ++y)
                for (int x = 0; x < file.nWidth; ++x) {
                    const uint32_t cr = file.At(x, y);
                    nShown += (cr >> 24) >= kOpaqueAlpha &&
                                      xdisplay::ColourDistance(cr & 0xFFFFFF, screen.At(x0 + x, y0 + y)) <= kInkNear
                                  ? 1
                                  : 0;
                }
            if (nShown > nBest && pptBest != nullptr)
                *pptBest = POINT{x0, y0};
            nBest = std::max(nBest, nShown);
        }
    return nBest * 100 / nOpaque;
}

// As HundredthsOfPictureShown for a button that may be greyed out (its colours blended): how
// much of the picture's shape the screen shows, the lesser of the shares in hundredths of its
// ink (the pixels the bars draw, from kBarInkAlpha on) shown off the button's face and of its
// clear pixels shown as the face (the colour under its top left corner, which every picture
// here leaves clear), at the best place within rcCorners.
constexpr uint32_t kBarInkAlpha = 96;
constexpr uint32_t kClearAlpha = 16;
constexpr int kOffTheFace = 12;
int HundredthsOfShapeShown(const Picture& screen, const Picture& file, const Rect& rcCorners)
{
    int nOpaque = 0, nClear = 0;
    for (const uint32_t cr : file.arrPixels) {
        nOpaque += (cr >> 24) >= kBarInkAlpha ? 1 : 0;
        nClear += (cr >> 24) <= kClearAlpha ? 1 : 0;
    }
    if (nOpaque == 0 || nClear == 0)
        return 0;
    int nBest = 0;
    for (int y0 = std::max(0, rcCorners.top); y0 < rcCorners.bottom && y0 + file.nHeight <= screen.nHeight; ++y0)
        for (int x0 = std::max(0, rcCorners.left); x0 < rcCorners.right && x0 + file.nWidth <= screen.nWidth; ++x0) {
            const uint32_t crFace = screen.At(x0, y0);
            int nInkShown = 0, nFaceShown = 0;
            for (int y = 0; y < file.nHeight; ++y)
                for (int x = 0; x < file.nWidth; ++x) {
                    const uint32_t nAlpha = file.At(x, y) >> 24;
                    const bool bInk = xdisplay::ColourDistance(screen.At(x0 + x, y0 + y), crFace) > kOffTheFace;
                    nInkShown += nAlpha >= kBarInkAlpha && bInk ? 1 : 0;
                    nFaceShown += nAlpha <= kClearAlpha && !bInk ? 1 : 0;
                }
            nBest = std::max(nBest, std::min(nInkShown * 100 / nOpaque, nFaceShown * 100 / nClear));
        }
    return nBest;
}

// The pictures the build drew beside the program for the bars and menus at the size (16: the
// folder's own, else its size's folder), by command.
std::vector<std::pair<unsigned, Picture>> ProgramPictures(int nSize)
{
    std::filesystem::path folder = std::filesystem::path(LUMORA_PROGRAM).parent_path() / "Icons";
    if (nSize != 16)
        folder /= std::to_string(nSize);
    std::vector<std::pair<unsigned, Picture>> arr;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".png")
            continue;
        Picture picture = xdisplay::LoadPngWithAlpha(entry.path().string());
        if (picture.nWidth == nSize && picture.nHeight == nSize)
            arr.emplace_back(static_cast<unsigned>(std::stoul(entry.path().stem().string())), std::move(picture));
    }
    return arr;
}

// The picture file of the command at the size; empty when the build drew none.
Picture ProgramPicture(unsigned nCommand, int nSize = 16)
{
    std::filesystem::path path = std::filesystem::path(LUMORA_PROGRAM).parent_path() / "Icons";
    if (nSize != 16)
        path /= std::to_string(nSize);
    return xdisplay::LoadPngWithAlpha((path / (std::to_string(nCommand) + ".png")).string());
}

// With the slide list focused: Downs enough for every slide stay on the last one, whether or
// not the list takes the first as its focus; from there Ups count back to the slide asked for.
void GoToSlideFromTheList(xdisplay::CXDisplayDriver& driver, int nSlide)
{
    for (int i = 0; i <= kSampleSlideCount; ++i)
        driver.Key("Down");
    for (int i = nSlide; i < kSampleSlideCount - 1; ++i)
        driver.Key("Up");
}

// The screen position of a point of the 10240 x 7680 page, whose white paper fills rcPage.
POINT PageToScreen(const Rect& rcPage, POINT pt)
{
    return POINT{rcPage.left + static_cast<LONG>(static_cast<long long>(pt.x) * rcPage.Width() / 10240),
                 rcPage.top + static_cast<LONG>(static_cast<long long>(pt.y) * rcPage.Height() / 7680)};
}

// The screen's box between two points of the page (the top left and the bottom right corners).
Rect PageBoxOnTheScreen(const Rect& rcPage, POINT ptTopLeft, POINT ptBottomRight)
{
    const POINT a = PageToScreen(rcPage, ptTopLeft);
    const POINT b = PageToScreen(rcPage, ptBottomRight);
    return Rect{a.x, a.y, b.x, b.y};
}

// The square of the screen nReach pixels round a point each way.
Rect BoxAround(POINT pt, int nReach)
{
    return Rect{pt.x - nReach, pt.y - nReach, pt.x + nReach + 1, pt.y + nReach + 1};
}

// The paper of the page in a picture of the editor, left of the task pane.
Rect PaperOfThePage(const Picture& picture, const Rect& rcPage)
{
    const Rect rcSearch{rcPage.left, rcPage.top, xdisplay::CSampleSession::kScreenWidth * 86 / 100, rcPage.bottom};
    return xdisplay::FindInk(picture, 0xFFFFFF, 0, rcSearch);
}

// The menu bar's titles stand on this line; the edit menu's title and its first item, undo.
constexpr int kMenuBarY = 35;
constexpr int kEditMenuX = 92;
constexpr int kUndoItemX = 105, kUndoItemY = 58;

struct Session : xdisplay::CSampleSession {
    // The screen and the page area, as the session's server has them (set at the start).
    Rect rcScreen{0, 0, kScreenWidth, kScreenHeight};
    Rect rcPage = PageArea();
    // The first slide's subtitle as typed into in the first test, found in the screen.
    Rect rcSubtitle;
    Picture subtitleTyped;
    Rect rcFirstThumbnail;
};

class DisplayTest : public ::testing::Test {
protected:
    static bool IsWanted()
    {
        const char* pszSmoke = std::getenv("LUMORA_SDL_SMOKE");
        return pszSmoke && std::string(pszSmoke) == "1";
    }

    // A session of its own for each screen size, its screenshots in a folder of its own; the one
    // before ends with its server.
    static void SetUpSession(int cx, int cy)
    {
        s_pSession.reset();
        s_pSession = std::make_unique<Session>();
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        std::string strFolder = std::string(pszRoot ? pszRoot : "/tmp") + "/display-session";
        if (cx != kScreenWidth || cy != kScreenHeight)
            strFolder += "-" + std::to_string(cx) + "x" + std::to_string(cy);
        s_strSetUpError = s_pSession->Start(strFolder, LUMORA_PROGRAM, LUMORA_SAMPLE_DECK, cx, cy);
        s_pSession->rcScreen = Rect{0, 0, cx, cy};
        s_pSession->rcPage = xdisplay::CSampleSession::PageAreaOn(cx, cy);
    }

    // The screen the steps of the fixture are written for.
    virtual SIZE ScreenSize() const { return SIZE{kScreenWidth, kScreenHeight}; }

    // The server and the editor of the session are made for the first test and kept for the
    // rest (of the same screen size); they go when the program ends.
    void SetUp() override
    {
        if (!IsWanted())
            GTEST_SKIP() << "needs Xvfb and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke)";
        const SIZE size = ScreenSize();
        if (!s_pSession || s_pSession->nScreenWidth != size.cx || s_pSession->nScreenHeight != size.cy)
            SetUpSession(size.cx, size.cy);
        ASSERT_TRUE(s_strSetUpError.empty()) << s_strSetUpError;
    }

    Session& S() { return *s_pSession; }
    // The task pane's pages drop-down to 开始工作 and then to 理科图形, its palettes scrolled
    // to their top; the screens kept under the names the prefix begins.
    void ShowTheSciencePalettes(const std::string& strPrefix);
    // The task pane's page at yItem chosen from its pages drop-down; the screen after, kept
    // under the name.
    Picture ChooseTaskPanePage(int yItem, const std::string& strName);
    Rect WaitForTheSplash(int nPollMs);
    // The law of refraction slide of the deck open in the editor (saved at strDeck): a click on
    // the integral's lower limit and Tab put the typing into the upper limit; Ctrl+- puts a
    // fraction at the end of the sum's line whose numerator takes "Ab", and a click on its empty
    // denominator sends "Cd" there, not into the numerator.
    void ClickAndTabIntoTheFormulasSlots(const std::string& strDeck);
    // Each menu of the menu bar, walked with the arrow keys from 文件, opens below the bar and
    // ends on the screen.
    void WalkTheMenuBarsMenus();
    // The drawing menu dropped from the geometry bar, and its largest menu, 物理电磁学, opened
    // beside it as the palette of its apparatus: where the palette's window shows (looked for
    // up to xBesideRight), on the screen.
    void OpenTheElectricityPalette(int xBesideRight, Rect& rcPalette);
    // Each cell of that palette shows a picture the build drew beside the program.
    void ExpectTheElectricityPaletteCellsShowTheirPictures(const Rect& rcPalette);
    // The customise dialog opened from the geometry bar, its 大图标 box toggled and OK pressed
    // (the screens kept under names that begin with pszName).
    void ToggleLargeIconsInTheCustomiseDialog(const char* pszName);
    int LeastFormulaBarPictureShown(const Picture& screen, int nSize);
    void CloseTheDrawingMenu();
    bool WaitForTheSplashToGo(double fUntil, int nPollMs);
    xdisplay::CXDisplayDriver& Driver() { return s_pSession->driver; }

    // The part of the screen once it stands still and the editor has done its work (a loaded
    // machine may hold a half-drawn screen still for a while); as it is at kStillTimeoutMs
    // when that does not come, with a note saying so.
    Picture Settled(const Rect& rc, const char* pszName = "")
    {
        bool bSettled = false;
        Picture picture = Driver().WaitForSettled(rc, S().program, kStillMs, kStillTimeoutMs, &bSettled);
        if (!bSettled)
            std::printf("note: the screen (%s) did not settle in %d ms\n", pszName, kStillTimeoutMs);
        return picture;
    }

    // The screen once it settles, also kept as a PNG under the test root for a look.
    Picture Still(const char* pszName)
    {
        Picture picture = Settled(S().rcScreen, pszName);
        (void)xdisplay::SavePng(picture, S().strRoot + "/" + pszName + ".png");
        return picture;
    }

    void Settle(int nMs) { display_session::Settle(S(), nMs); }

    // The slide at this place in the deck (0 is the first), in the view: the first thumbnail
    // clicked gives the slide list the keys, and the arrow keys go from there.
    void GoToSlide(int nSlide)
    {
        const Rect& rcThumbnail = S().rcFirstThumbnail;
        ASSERT_FALSE(rcThumbnail.IsEmpty()) << "the thumbnail test found the slide list";
        ClickTheMiddleOf(rcThumbnail);
        GoToSlideFromTheList(Driver(), nSlide);
    }

    // As GoToSlide, for a slide with a board: the screen once it settles (kept under the name)
    // and where the page's paper shows in it.
    void GoToBoardSlide(int nSlide, const char* pszName, Picture& slide, Rect& rcPaper)
    {
        ASSERT_NO_FATAL_FAILURE(GoToSlide(nSlide));
        slide = Still(pszName);
        rcPaper = PaperOfThePage(slide, S().rcPage);
        ASSERT_FALSE(rcPaper.IsEmpty()) << "the page's paper shows";
    }

    // The slide list's highlighted thumbnail in the picture, left of the first slide's subtitle;
    // empty when none is.
    Rect HighlightedThumbnail(const Picture& picture)
    {
        return xdisplay::FindInk(picture, kThumbnailHighlight, 12, Rect{0, 0, S().rcSubtitle.left, S().rcScreen.bottom});
    }

    void ClickTheMiddleOf(const Rect& rc) { Driver().Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }

    // The empty paper below a slide's boards: a click there ends what is selected on them, as the
    // step after expects.
    void ClickThePapersFoot(const Rect& rcPaper)
    {
        Driver().Click((rcPaper.left + rcPaper.right) / 2, rcPaper.bottom - rcPaper.Height() / 20);
    }

    // A click at a point of the page (its units) whose paper shows at rcPaper.
    void ClickOnThePage(const Rect& rcPaper, POINT pt)
    {
        const POINT ptScreen = PageToScreen(rcPaper, pt);
        Driver().Click(ptScreen.x, ptScreen.y);
    }

    // A click on a board away from its elements selects the board, and a second click the
    // element under it (points of the page whose paper shows at rcPaper); the pause after the
    // second lasts nSettleMs.
    void SelectOnTheBoard(const Rect& rcPaper, POINT ptBoard, POINT ptElement, int nSettleMs = 300)
    {
        ClickOnThePage(rcPaper, ptBoard);
        Settle(300);
        ClickOnThePage(rcPaper, ptElement);
        Settle(nSettleMs);
    }

    // A drag between two points of the page (its units) whose paper shows at rcPaper.
    void DragOnThePage(const Rect& rcPaper, POINT ptFrom, POINT ptTo)
    {
        const POINT a = PageToScreen(rcPaper, ptFrom);
        const POINT b = PageToScreen(rcPaper, ptTo);
        Driver().Drag(a.x, a.y, b.x, b.y);
    }

    // A click that selects what stands at ptFrom, then, past the double-click time (nAfterMs
    // after the editor took the click), a drag from there to ptTo: points of the page.
    void ClickThenDragOnThePage(const Rect& rcPaper, POINT ptFrom, POINT ptTo, int nAfterMs)
    {
        ClickOnThePage(rcPaper, ptFrom);
        WaitPastTheDoubleClickTime(nAfterMs);
        DragOnThePage(rcPaper, ptFrom, ptTo);
    }

    // The screen nSettleMs after what opens an element's sheet over the page (kept under the
    // name), the sheet standing over the page's paper.
    Picture SheetOverThePage(const Rect& rcPaper, const Picture& before, int nSettleMs, const char* pszName)
    {
        Settle(nSettleMs);
        const Picture sheet = Still(pszName);
        EXPECT_GT(DifferencesIn(rcPaper, sheet, before), 5000) << "the sheet stands over the page";
        return sheet;
    }

    // The text typed into the field that has the focus and Enter, which presses the default
    // button; the screen after, kept under the name.
    Picture TypeAndEnter(const char* pszText, const char* pszName)
    {
        Driver().Type(pszText);
        Settle(300);
        Driver().Key("Return");
        Settle(600);
        return Still(pszName);
    }

    // A stroke of the show's pen across the box (20 pixels in from its corners); then the pointer
    // goes over the black border at the screen's left, where the pen's tip shows nowhere.
    void DrawAStrokeAcross(const Rect& rcStroke)
    {
        Driver().Drag(rcStroke.left + 20, rcStroke.top + 20, rcStroke.right - 20, rcStroke.bottom - 20);
        Driver().MoveTo(60, S().rcScreen.bottom / 2);
    }

    // The key that starts the show, F5 (with Shift: from the current slide), once the editor's
    // bars stand still; the milliseconds until the show covered the bars, -1 when it did not
    // within 10 s.
    double StartTheShow(const Rect& rcBars, const std::vector<std::string>& arrModifiers = {})
    {
        const Picture editor = Settled(rcBars);
        Driver().Key("F5", arrModifiers);
        return Driver().WaitForChange(rcBars, editor, 16, rcBars.Width() * rcBars.Height() / 2, 10000);
    }

    // A science palette's cell chosen (the palettes shown first, their screens kept under the
    // prefix), then a drag between two points of the page draws what the cell makes; the screen
    // after, kept under the name.
    Picture DrawFromTheSciencePalettes(const char* pszPrefix, POINT ptCell, const Rect& rcPaper, POINT ptFrom, POINT ptTo,
                                       const char* pszName)
    {
        ShowTheSciencePalettes(pszPrefix);
        Driver().Click(ptCell.x, ptCell.y);
        Settle(300);
        DragOnThePage(rcPaper, ptFrom, ptTo);
        return Still(pszName);
    }

    // Escape ends the drawing tool; a click at a point of the page on the board then selects it.
    void EndTheToolAndSelectTheBoard(const Rect& rcPaper, POINT ptOnTheBoard)
    {
        Driver().Key("Escape");
        ClickOnThePage(rcPaper, ptOnTheBoard);
        Settle(300);
    }

    // Ctrl+Z, and the screen once it settles, kept under the name.
    Picture UndoAndShow(const char* pszName)
    {
        Driver().Key("z", {"ctrl"});
        return Still(pszName);
    }

    // Waits until the editor has taken the input sent so far, then nMs more: the next press
    // comes that long after the last, as the editor counts time, so it is no double click
    // however late a loaded machine let the editor read the one before.
    void WaitPastTheDoubleClickTime(int nMs)
    {
        Settle(0);
        xdisplay::SleepMs(nMs);
    }

    // The geometry bar's layout as the editor wrote it last, once it stands still (the same in
    // two readings a moment apart, the editor at rest between them, so not merely yet to take
    // the click that changes it): a "command left top right bottom" line for each shown button.
    std::string SettledGraphicBarLayout()
    {
        std::string strLayout = ReadFile(S().strBarLayout);
        for (const double fEnd = xdisplay::NowMs() + 3000; xdisplay::NowMs() < fEnd;) {
            Settle(150);
            std::string strNext = ReadFile(S().strBarLayout);
            const bool bSame = strNext == strLayout;
            strLayout = std::move(strNext);
            if (bSame && !strLayout.empty())
                break;
        }
        return strLayout;
    }

    // Where the geometry bar shows the command's button now; empty where it does not.
    Rect GraphicBarButtonRect(unsigned nCommand)
    {
        std::istringstream lines(SettledGraphicBarLayout());
        for (std::string strLine; std::getline(lines, strLine);) {
            std::istringstream line(strLine);
            std::string strName;
            Rect rc;
            if (line >> strName >> rc.left >> rc.top >> rc.right >> rc.bottom && strName == std::to_string(nCommand))
                return rc;
        }
        return {};
    }

    // The middle of the geometry bar's button of the command where the bar shows it now (of its
    // drop-down arrow when asked); a failure and (-1, -1) when the bar does not show it.
    POINT GraphicBarButton(unsigned nCommand, bool bArrow = false)
    {
        const Rect rc = GraphicBarButtonRect(nCommand);
        EXPECT_FALSE(rc.IsEmpty()) << "the geometry bar shows the button of " << nCommand;
        if (rc.IsEmpty())
            return POINT{-1, -1};
        return POINT{bArrow ? rc.right - 6 : (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    // Clicks an item of a dropped menu and waits until the menu has closed over it: a command
    // that makes a dialog may leave the screen as it was for a moment while it works.
    void ChooseMenuItem(int x, int y)
    {
        const Rect rcItem{x - 30, y - 6, x + 30, y + 6};
        const Picture open = Driver().Capture(rcItem);
        Driver().Click(x, y);
        (void)Driver().WaitForChange(rcItem, open, kInkNear, 100, 10000);
    }

    // The editor started again (the one running killed), on a fresh copy of the sample under the
    // name in the session's folder.
    void StartTheEditorOnACopyOfTheSample(const char* pszName)
    {
        const std::string strDeck = S().strRoot + "/" + pszName;
        std::error_code error;
        std::filesystem::remove(strDeck, error);
        ASSERT_TRUE(std::filesystem::copy_file(LUMORA_SAMPLE_DECK, strDeck, error)) << error.message();
        (void)S().program.Stop(SIGKILL, 2000);
        ASSERT_TRUE(S().program.Start({LUMORA_PROGRAM, strDeck}, S().arrEnvironment));
    }

    // As StartTheEditorOnACopyOfTheSample, until the editor shows the first slide's subtitle
    // (where, when asked).
    void StartOnACopyOfTheSample(const char* pszName, Rect* prcSubtitle = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(StartTheEditorOnACopyOfTheSample(pszName));
        const Rect rcSubtitle = S().WaitForSubtitle(kStartTimeoutMs);
        ASSERT_FALSE(rcSubtitle.IsEmpty()) << "the editor shows no subtitle";
        if (prcSubtitle != nullptr)
            *prcSubtitle = rcSubtitle;
    }

    // The menu of the menu bar's title at xTitle dropped (the screen kept under the name), then
    // its item chosen.
    void ChooseFromTheMenu(int xTitle, const char* pszName, int xItem, int yItem)
    {
        Driver().Click(xTitle, kMenuBarY);
        (void)Still(pszName);
        ChooseMenuItem(xItem, yItem);
    }

    // 编辑 > 撤消, as a user who undoes with the mouse.
    void UndoFromTheEditMenu()
    {
        Driver().Click(kEditMenuX, kMenuBarY);
        Settle(300);
        Driver().Click(kUndoItemX, kUndoItemY);
    }

    bool ClickGraphicBarButton(unsigned nCommand, bool bArrow = false)
    {
        const POINT pt = GraphicBarButton(nCommand, bArrow);
        if (pt.x < 0)
            return false;
        Driver().Click(pt.x, pt.y);
        return true;
    }

    // Saves with Ctrl+S and waits for the file's bytes to change; the bytes saved.
    std::string SaveAndRead()
    {
        const std::string strBefore = ReadFile(S().strDeck);
        Driver().Key("s", {"ctrl"});
        const double fEnd = xdisplay::NowMs() + 10000;
        std::string strNow = strBefore;
        while (strNow == strBefore && xdisplay::NowMs() < fEnd) {
            xdisplay::SleepMs(50);
            strNow = ReadFile(S().strDeck);
        }
        return strNow;
    }

    // The caption of a message box over the page, empty when none shows.
    Rect MessageBoxCaption()
    {
        const Rect rc = xdisplay::FindInk(Driver().CaptureScreen(), kActiveCaption, 0, S().rcPage);
        return rc.Width() >= 100 && rc.Height() >= 12 && rc.Height() <= 30 ? rc : Rect{};
    }

    // Answers a message box, if one shows, with its button of this place (0: the first, which
    // has the keyboard): Tab walks the buttons, the space bar presses one.
    bool AnswerMessageBox(size_t nButton)
    {
        if (MessageBoxCaption().IsEmpty())
            return false;
        for (size_t i = 0; i < nButton; ++i)
            Driver().Key("Tab");
        Driver().Key("space");
        return true;
    }

    // Waits until the program ends by itself; a save prompt that shows meanwhile is answered with
    // its first button (是), which saves. The exit code, -1 when it did not end.
    int WaitForExitAnsweringPrompts(int nTimeoutMs)
    {
        const double fEnd = xdisplay::NowMs() + nTimeoutMs;
        while (xdisplay::NowMs() < fEnd) {
            const int nCode = S().program.WaitForExit(1000);
            if (nCode != -1)
                return nCode;
            (void)AnswerMessageBox(0);
        }
        return -1;
    }

    // Waits up to 10 s until the bars show as they did before; how many pixels still differ.
    int WaitForBarsAsBefore(const Rect& rcBars, const Picture& before)
    {
        const double fEnd = xdisplay::NowMs() + 10000;
        int nDifferent = -1;
        while (xdisplay::NowMs() < fEnd && (nDifferent = xdisplay::CountDifferences(Driver().Capture(rcBars), before, 16)) > kCaretPixels)
            xdisplay::SleepMs(50);
        return nDifferent;
    }

    // An empty part of the slide, below the subtitle: a click there ends the text's editing.
    void ClickBesideTheText()
    {
        const Rect& rc = S().rcSubtitle;
        Driver().Click((rc.left + rc.right) / 2, rc.bottom + 3 * rc.Height() + 150);
    }

    // Clicks at the end of the subtitle as it shows in the picture and presses End, so what is
    // inserted next goes after its last character; the subtitle's place, empty when it does not show.
    Rect PutTheCaretAtTheSubtitlesEnd(const Picture& picture)
    {
        const Rect rc = xdisplay::FindInk(picture, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
        if (rc.IsEmpty())
            return rc;
        Driver().Click(rc.right - 2, (rc.top + rc.bottom) / 2);
        Driver().Key("End");
        return rc;
    }

    // A dialog over the page, found by its active caption and its face below it down to its
    // frame; the caption alone when the face does not show.
    Rect DialogBelowItsCaption(const Picture& picture)
    {
        const Rect rcCaption = xdisplay::FindInk(picture, kActiveCaption, 0, S().rcPage);
        Rect rcDialog = rcCaption;
        while (!rcDialog.IsEmpty() && rcDialog.bottom < kStatusBarTop
               && xdisplay::ColourDistance(picture.At(rcDialog.left + 1 - picture.x, rcDialog.bottom - picture.y), kSheetFace) <= 8)
            ++rcDialog.bottom;
        return rcDialog;
    }

    static std::unique_ptr<Session> s_pSession;
    static std::string s_strSetUpError;
};

std::unique_ptr<Session> DisplayTest::s_pSession;
std::string DisplayTest::s_strSetUpError;

// The editor started once on the sample deck, each test going on from the one before.
class DisplaySession : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_TRUE(S().program.IsRunning()) << "the editor ended before this test";
        }
    }
    void ExpectTriangleVertexDragTakesTheMidpoints(const Rect& rcPaper, POINT ptGrid);
    void ExpectTypingIntoTheMidLineLabelShows(const Rect& rcPaper, POINT ptGrid);
    static void ExpectTheBoardFrameStandsOutFromItsAxes(const Picture& unselected, const Picture& selected,
                                                        const Rect& rcPaper);
    void LookInListShowsTheShellsIconsAtTheirIndents(const Rect& rcDialog);
};

// The editor started again by the test, on the session's server.
class DisplayStart : public DisplayTest {};


// The top row of the splash picture: the sky at its darkest.
constexpr uint32_t kSplashSkyTop = 0x0B1E4A;
constexpr int kSplashWidth = 480;
constexpr int kSplashMs = 5000;

// Where the splash shows over the starting editor, looked for every nPollMs; empty when it
// does not come.
Rect DisplayTest::WaitForTheSplash(int nPollMs)
{
    Rect rcSplash;
    for (const double fEnd = xdisplay::NowMs() + kStartTimeoutMs; rcSplash.IsEmpty() && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(nPollMs);
        rcSplash = xdisplay::FindInk(Driver().CaptureScreen(), kSplashSkyTop, 4, S().rcScreen);
    }
    return rcSplash;
}

// Whether the splash is gone by fUntil (on NowMs's clock), looked for every nPollMs.
bool DisplayTest::WaitForTheSplashToGo(double fUntil, int nPollMs)
{
    bool bGone = false;
    while (!bGone && xdisplay::NowMs() < fUntil) {
        xdisplay::SleepMs(nPollMs);
        bGone = xdisplay::FindInk(Driver().CaptureScreen(), kSplashSkyTop, 4, S().rcScreen).IsEmpty();
    }
    return bGone;
}

TEST_F(DisplaySession, TheSplashShowsOverTheStartingFrameAndGoesAfterFiveSeconds)
{
    const Rect rcSplash = WaitForTheSplash(100);
    const double fShown = xdisplay::NowMs();
    ASSERT_FALSE(rcSplash.IsEmpty()) << "no splash over the starting editor";
    (void)Still("splash");
    EXPECT_EQ(rcSplash.Width(), kSplashWidth);
    EXPECT_NEAR((rcSplash.left + rcSplash.right) / 2, kScreenWidth / 2, 2) << "centred over the frame";
    // Nothing is pressed: it goes by itself after five seconds.
    const bool bGone = WaitForTheSplashToGo(fShown + 2 * kSplashMs, 100);
    EXPECT_TRUE(bGone) << "the splash stays";
    EXPECT_GE(xdisplay::NowMs() - fShown, kSplashMs - 1500) << "the splash went before its five seconds";
}

TEST_F(DisplaySession, TypedTextShowsEachCharacterOnceAndIsSavedOnce)
{
    // The editor is up once the subtitle shows.
    const Rect rcSubtitle = S().WaitForSubtitle(kStartTimeoutMs);
    ASSERT_FALSE(rcSubtitle.IsEmpty()) << "the editor shows no subtitle";
    S().rcSubtitle = rcSubtitle;
    const Rect rcLine{S().rcPage.left, rcSubtitle.top, S().rcPage.right, rcSubtitle.bottom};
    const Picture before = Still("start");
    const size_t nGlyphsBefore = InkColumns(before, kSubtitleInk, rcLine).size();

    Driver().Click(rcSubtitle.right - 2, (rcSubtitle.top + rcSubtitle.bottom) / 2);
    Driver().Key("End");
    Driver().Type(" Hello 光");
    ClickBesideTheText();
    const Picture after = Still("typed");
    // " Hello 光": five Latin glyphs and one Chinese one; a round glyph may show as up to three
    // runs of columns, a doubled text as twice as many.
    const size_t nGlyphsTyped = InkColumns(after, kSubtitleInk, rcLine).size() - nGlyphsBefore;
    EXPECT_GE(nGlyphsTyped, 6u);
    S().subtitleTyped = after;
    S().rcSubtitle = xdisplay::FindInk(after, kSubtitleInk, kInkNear, S().rcPage);
    EXPECT_GT(S().rcSubtitle.Width(), rcSubtitle.Width());
    // " Hello 光" is about four and a half ems wide, a doubled one nine: the line grows by
    // less than seven line heights only when each character shows once.
    EXPECT_LT(S().rcSubtitle.Width() - rcSubtitle.Width(), 7 * rcSubtitle.Height())
        << "a doubled text shows twice as wide";

    const std::string strSaved = SaveAndRead();
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(kSubtitle + u" Hello 光")), 1);
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(u"HHee")), 0);
}

TEST_F(DisplaySession, SelectAllTypeAndUndoBringTheOldTextBack)
{
    const Rect rc = S().rcSubtitle;
    ClickTheMiddleOf(rc);
    Driver().Key("a", {"ctrl"});
    Driver().Type("Zz");
    const Picture replaced = Still("replaced");
    const Rect rcReplaced = xdisplay::FindInk(replaced, kSubtitleInk, kInkNear, S().rcPage);
    EXPECT_LT(rcReplaced.Width(), rc.Width() / 3) << "the typing replaced the whole text";

    Driver().Key("z", {"ctrl"});
    ClickBesideTheText();
    const Picture undone = Still("undone");
    const Rect rcLine{rc.left - 4, rc.top - 4, rc.right + 4, rc.bottom + 4};
    EXPECT_LE(xdisplay::CountDifferences(undone, S().subtitleTyped, 8), kCaretPixels)
        << "the old text is back where it was";
    EXPECT_EQ(InkPixels(undone, kSubtitleInk, rcLine), InkPixels(S().subtitleTyped, kSubtitleInk, rcLine));
}

TEST_F(DisplaySession, AThumbnailClickThenASlideClickSendsTheKeysToTheSlide)
{
    const Rect rcThumbnail = HighlightedThumbnail(Driver().CaptureScreen());
    ASSERT_FALSE(rcThumbnail.IsEmpty()) << "no thumbnail is highlighted";
    S().rcFirstThumbnail = rcThumbnail;
    ClickTheMiddleOf(rcThumbnail);
    (void)Still("thumbnail-clicked");
    // The list has the keys: Down, then PageDown, move through the slides to the third.
    Driver().Key("Down");
    Driver().Key("Next");
    const Picture third = Still("third");
    const Rect rcMoved = HighlightedThumbnail(third);
    EXPECT_GT(rcMoved.top, rcThumbnail.bottom) << "the highlight went down the list";
    EXPECT_TRUE(xdisplay::FindInk(third, kSubtitleInk, kInkNear, S().rcSubtitle).IsEmpty())
        << "the first slide's subtitle is gone from the view";

    // The third slide's first step, in black, in the left half of the page.
    const Rect rcPage{S().rcSubtitle.left, S().rcSubtitle.top, (S().rcSubtitle.left + S().rcSubtitle.right) / 2,
                      S().rcSubtitle.bottom + 200};
    const Rect rcStep = xdisplay::FindInk(third, kBlackInk, 40, rcPage);
    ASSERT_FALSE(rcStep.IsEmpty()) << "the third slide's steps do not show";
    // All the steps' black text, whatever the zoom: the typed characters go inside it.
    const Rect rcLeftHalf{S().rcPage.left, S().rcPage.top, (S().rcPage.left + S().rcPage.right) / 2, S().rcPage.bottom};
    const Rect rcSteps = xdisplay::FindInk(third, kBlackInk, 40, rcLeftHalf);
    ClickTheMiddleOf(rcStep);
    Driver().Key("End");
    Driver().Type("XY");
    const Picture typed = Still("third-typed");
    EXPECT_GT(InkPixels(typed, kBlackInk, rcSteps, kDarkInkNear), InkPixels(third, kBlackInk, rcSteps, kDarkInkNear))
        << "the characters show";
    const std::string strSaved = SaveAndRead();
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(u"XY")), 1);
}

// At this screen size: the menu bar's titles, and the items of their menus.
constexpr int kFileMenuX = 22;
constexpr int kSaveAsItemX = 69, kSaveAsItemY = 138;
constexpr int kFormatMenuX = 258;
constexpr int kInsertMenuX = 222;
constexpr int kFontItemX = 285, kFontItemY = 58;
constexpr int kBulletsItemX = 360, kBulletsItemY = 99;
// In the bullets-and-numbering sheet, from its top left corner: the multi-level page's tab,
// its seventh cell (the chapter numbering) and the OK button.
constexpr int kMultiLevelTabX = 194, kMultiLevelTabY = 38;
constexpr int kChapterCellX = 256, kChapterCellY = 212;
constexpr int kSheetOkX = 294, kSheetOkY = 328;
constexpr int kNumberItemX = 250, kNumberItemY = 139;
// In the number dialog, from its top left corner: the number field and the first style.
constexpr int kNumberFieldX = 113, kNumberFieldY = 58;
constexpr int kFirstStyleX = 75, kFirstStyleY = 105;
constexpr int kPlainNumeralStyle = 9;
constexpr int kHyperlinkItemX = 259, kHyperlinkItemY = 157;
// In the hyperlink dialog, from its top left corner: the e-mail and place buttons of the
// link-type bar, the page's top left, the place tree's second slide title and OK.
constexpr int kEmailTypeX = 58, kEmailTypeY = 283, kFileTypeY = 78;
// The file page's look-in list: its drop arrow, from the dialog's top left corner, and its items.
constexpr int kLookInArrowX = 411, kLookInArrowY = 74;
constexpr int kLookInRowHeight = 20;
constexpr int kLookInIndent = 10;
// The file list's top left corner in the dialog.
constexpr int kFileListX = 198, kFileListY = 94;
constexpr uint32_t kWindowWhite = 0xFFFFFF;
constexpr int kPlaceTypeX = 58, kPlaceTypeY = 146;
constexpr int kLinkPageLeft = 110, kLinkPageTop = 60;
constexpr int kSecondSlideItemX = 190, kSecondSlideItemY = 182;
constexpr int kLinkOkX = 443, kLinkOkY = 369;
// Linked text is blue.
constexpr uint32_t kLinkInk = 0x0000FF;
constexpr int kSymbolItemX = 250, kSymbolItemY = 118;
// The symbol grid: its cells, the colour of the lines between them, the code its first cell
// shows for the dialog's first face, and "A".
constexpr int kSymbolCell = 32;
constexpr uint32_t kSymbolGridLine = 0x808080;
constexpr unsigned kFirstSymbolCode = 0x20;
constexpr unsigned kLetterA = 0x41;
// In the symbol dialog, from its bottom right corner: 插入(&I).
constexpr int kSymbolInsertFromRight = 136, kSymbolInsertFromBottom = 23;
constexpr int kViewMenuHeaderFooterX = 210, kViewMenuHeaderFooterY = 274;
// In the header and footer sheet, from its top left corner: the date check box, the automatic
// update button and "全部应用(&Y)".
constexpr int kDateCheckX = 35, kDateCheckY = 82;
constexpr int kAutoUpdateX = 50, kAutoUpdateY = 103;
constexpr int kApplyAllX = 354, kApplyAllY = 72;
constexpr int kViewMenuX = 161;
// In the file properties sheet, from its left edge and its caption's bottom: the statistics tab.
constexpr int kStatisticsTabX = 60, kSheetTabY = 14;
constexpr int kToolbarsItemX = 190, kToolbarsItemY = 59;
constexpr int kStatusBarLineX = 312, kStatusBarLineY = 198;
// The zoom box of the standard bar: its drop arrow, and its list's entries (100% the fourth,
// 50% the seventh).
// The zoom box is as wide as its widest entry (最佳大小) needs.
constexpr int kZoomArrowX = 343, kZoomArrowY = 61;
constexpr int kZoomEntries = 10;
constexpr int kZoom100Entry = 3;
constexpr int kZoom50Entry = 6;
// The task pane's left edge: its recent-file list changes with a Save As.
constexpr int kTaskPaneLeft = 1396;
// The caption line, which names the document.
constexpr int kCaptionBottom = 22;
// The screen between the caption and the status bar: where a dialog over the editor shows.
constexpr Rect kAboveTheStatusBar{0, kCaptionBottom, kScreenWidth, kStatusBarTop};
// A show frame on the X screen and the headless show's frame agree but for this share of the
// screen's pixels (by more than kInkNear): the glyphs' edges where the two clocks stand a
// step apart in an entrance.
constexpr int kShowTolerancePerMille = 15;
constexpr double kShowStartMs = 500;

// The fewest differing pixels between the picture and one of the frames.
int FewestDifferences(const Picture& picture, const std::vector<Picture>& arrFrames)
{
    int nFewest = picture.nWidth * picture.nHeight;
    for (const Picture& frame : arrFrames)
        if (frame.nWidth == picture.nWidth && frame.nHeight == picture.nHeight)
            nFewest = std::min(nFewest, xdisplay::CountDifferences(picture, frame, kInkNear));
    return nFewest;
}

TEST_F(DisplaySession, ADoubleClickedWordTurnsBoldWithCtrlB)
{
    const Rect& rcThumbnail = S().rcFirstThumbnail;
    ASSERT_FALSE(rcThumbnail.IsEmpty());
    ClickTheMiddleOf(rcThumbnail);
    // The first slide's subtitle shows again once the click is handled, however busy the machine.
    for (const double fEnd = xdisplay::NowMs() + kStillTimeoutMs; xdisplay::NowMs() < fEnd; xdisplay::SleepMs(20))
        if (!xdisplay::FindInk(Driver().CaptureScreen(), kSubtitleInk, kInkNear, S().rcSubtitle).IsEmpty())
            break;
    const Picture first = Still("first-again");
    const Rect rc = S().rcSubtitle;
    const Rect rcLine{rc.left, rc.top, rc.right, rc.bottom};
    // The typed word: the ink between the last two spaces (gaps of half a line's height).
    const std::vector<Rect> arrInk = InkColumns(first, kSubtitleInk, rcLine);
    std::vector<size_t> arrSpaces;  // the run after each wide gap
    for (size_t i = 1; i < arrInk.size(); ++i)
        if (arrInk[i].left - arrInk[i - 1].right > rc.Height() / 2)
            arrSpaces.push_back(i);
    ASSERT_GE(arrSpaces.size(), 2u) << "the typed word does not show between spaces";
    const Rect rcWord{arrInk[arrSpaces[arrSpaces.size() - 2]].left - 1, rc.top,
                      arrInk[arrSpaces.back() - 1].right + 1, rc.bottom};
    const Rect rcMiddle{(rcWord.left + rcWord.right) / 2, rc.top, (rcWord.left + rcWord.right) / 2 + 1, rc.bottom};
    Driver().DoubleClick((rcMiddle.left + rcMiddle.right) / 2, (rc.top + rc.bottom) / 2);
    const Picture selected = Still("word-selected");
    // Selected, the word shows in its highlight: its ink is not purple any more.
    EXPECT_LT(InkPixels(selected, kSubtitleInk, rcWord), InkPixels(first, kSubtitleInk, rcWord) / 4);
    Driver().Key("b", {"ctrl"});
    ClickBesideTheText();
    const Picture bold = Still("word-bold");
    const Rect rcWider{rcWord.left - rc.Height(), rc.top, rcWord.right + rc.Height(), rc.bottom};
    EXPECT_GT(InkPixels(bold, kSubtitleInk, rcWider) * 10, InkPixels(first, kSubtitleInk, rcWider) * 12)
        << "bold glyphs carry more ink";
}

TEST_F(DisplaySession, ShiftKeysAndADragSelectTextUnderItsHighlight)
{
    const Rect rc = S().rcSubtitle;
    const Rect rcLeft{rc.left, rc.top, (rc.left + rc.right) / 2, rc.bottom};
    const Rect rcRight{(rc.left + rc.right) / 2, rc.top, rc.right, rc.bottom};
    const Picture plain = Still("before-selecting");
    const int nLeftInk = InkPixels(plain, kSubtitleInk, rcLeft);
    const int nRightInk = InkPixels(plain, kSubtitleInk, rcRight);
    ASSERT_GT(nLeftInk, 0);
    ASSERT_GT(nRightInk, 0);

    // From the end, Shift+Home selects the whole line: none of its ink shows in its own colour.
    Driver().Click(rc.right - 2, (rc.top + rc.bottom) / 2);
    Driver().Key("End");
    Driver().Key("Home", {"shift"});
    const Picture line = Still("shift-home");
    EXPECT_LT(InkPixels(line, kSubtitleInk, rc), (nLeftInk + nRightInk) / 4);
    // Shift+Right from the start after Home: a few characters at the left only.
    Driver().Key("Home");
    for (int i = 0; i < 3; ++i)
        Driver().Key("Right", {"shift"});
    const Picture three = Still("shift-right");
    EXPECT_LT(InkPixels(three, kSubtitleInk, rcLeft), nLeftInk * 9 / 10);
    EXPECT_GT(InkPixels(three, kSubtitleInk, rcRight), nRightInk * 9 / 10);
    // A drag over the right half selects it and leaves the left half as it was.
    Driver().Drag(rcRight.left + 2, (rc.top + rc.bottom) / 2, rc.right - 2, (rc.top + rc.bottom) / 2);
    const Picture dragged = Still("dragged");
    EXPECT_LT(InkPixels(dragged, kSubtitleInk, rcRight), nRightInk / 2);
    EXPECT_GT(InkPixels(dragged, kSubtitleInk, rcLeft), nLeftInk * 9 / 10);
    ClickBesideTheText();
}

TEST_F(DisplaySession, TheZoomBoxDropsItsListAndTakesTheChosenZoom)
{
    // The view has the keys: a zoom chosen while the slide list has them is not applied.
    ClickBesideTheText();
    const Picture before = Still("before-zoom");
    Driver().Click(kZoomArrowX, kZoomArrowY);
    const Picture dropped = Still("zoom-dropped");
    // The list, below the box (whose own look changes as it drops).
    const Rect rcBelow{0, kZoomArrowY + 13, kScreenWidth / 2, kScreenHeight};
    Rect rcList = DifferenceBoxIn(rcBelow, before, dropped);
    ASSERT_FALSE(rcList.IsEmpty()) << "the list did not drop";
    EXPECT_LE(rcList.top, rcBelow.top + 2) << "the list hangs from the box";
    EXPECT_GT(rcList.Height(), kZoomEntries * 10);
    const int nEntry = rcList.Height() / kZoomEntries;
    Driver().Click((rcList.left + rcList.right) / 2, rcList.top + nEntry * kZoom50Entry + nEntry / 2);
    const Picture halved = Still("zoom-50");
    // The list went up and the view shows the page at the zoom chosen: the page that fitted
    // the view shows at 50 %, so the subtitle shows about half as wide.
    const Rect rcBefore = xdisplay::FindInk(before, kSubtitleInk, kInkNear, S().rcPage);
    const Rect rcHalved = xdisplay::FindInk(halved, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    EXPECT_LT(rcHalved.Width(), rcBefore.Width() * 2 / 3) << "the view keeps its old zoom";
    // The box shows the chosen entry in place of the zoom it showed.
    const Rect rcField{rcList.left, kZoomArrowY - 8, kZoomArrowX - 8, kZoomArrowY + 8};
    EXPECT_GT(DifferencesIn(rcField, halved, before), 0)
        << "the box does not show the chosen zoom";

    // Then 100 %: twice as wide as at 50 %.
    Driver().Click(kZoomArrowX, kZoomArrowY);
    const Picture droppedAgain = Still("zoom-dropped-again");
    rcList = DifferenceBoxIn(rcBelow, halved, droppedAgain);
    ASSERT_FALSE(rcList.IsEmpty()) << "the list did not drop again";
    Driver().Click((rcList.left + rcList.right) / 2, rcList.top + nEntry * kZoom100Entry + nEntry / 2);
    const Picture zoomed = Still("zoom-100");
    const Rect rcZoomed = xdisplay::FindInk(zoomed, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    EXPECT_GT(rcZoomed.Width(), rcHalved.Width() * 3 / 2) << "the view keeps its zoom of 50 %";
    EXPECT_GT(DifferencesIn(rcField, zoomed, halved), 0)
        << "the box does not show the chosen zoom";
}

TEST_F(DisplaySession, TheFontDialogOpensFromTheFormatMenuOverTheEditorStillPainted)
{
    // Out of the text being edited, so that the ruler and the caret stand still.
    ClickBesideTheText();
    const Picture before = Still("before-font");
    ChooseFromTheMenu(kFormatMenuX, "format-menu", kFontItemX, kFontItemY);
    const Picture dialog = Still("font-dialog");
    // Between the caption, which shows the editor inactive, and the status bar.
    const Rect rcDialog = DifferenceBoxIn(kAboveTheStatusBar, before, dialog);
    ASSERT_FALSE(rcDialog.IsEmpty()) << "no dialog showed";
    // The dialog alone changed the screen: the editor around it kept its pixels.
    EXPECT_GT(rcDialog.Width(), 300);
    EXPECT_LT(rcDialog.Width(), kScreenWidth / 2);
    EXPECT_LT(rcDialog.Height(), kScreenHeight * 2 / 3);
    Driver().Key("Escape");
    const Picture after = Still("font-closed");
    EXPECT_LE(DifferencesIn(kAboveTheStatusBar, before, after, 8), kCaretPixels)
        << "the editor shows as before the dialog";
}

TEST_F(DisplaySession, TheChapterNumberingChosenInTheBulletsSheetShowsBeforeTheSubtitleAndUndoes)
{
    ClickBesideTheText();
    const Picture before = Still("before-bullets");
    // Where the subtitle shows at the zoom the tests before chose.
    const Rect rc = xdisplay::FindInk(before, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    // Left of the subtitle, where the number goes: no black there yet.
    const Rect rcLead{S().rcPage.left, rc.top - rc.Height() / 2, rc.left, rc.bottom + rc.Height() / 2};
    const int nLeadInk = InkPixels(before, kBlackInk, rcLead, kDarkInkNear);
    ClickTheMiddleOf(rc);
    const Picture editing = Still("bullets-editing");
    ChooseFromTheMenu(kFormatMenuX, "bullets-menu", kBulletsItemX, kBulletsItemY);
    const Picture sheet = Still("bullets-sheet");
    const Rect rcSheet = DifferenceBoxIn(kAboveTheStatusBar, editing, sheet);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "the sheet did not show";
    EXPECT_LT(rcSheet.Width(), kScreenWidth / 2);
    Driver().Click(rcSheet.left + kMultiLevelTabX, rcSheet.top + kMultiLevelTabY);
    (void)Still("bullets-multi-level");
    Driver().Click(rcSheet.left + kChapterCellX, rcSheet.top + kChapterCellY);
    (void)Still("bullets-chapter-chosen");
    Driver().Click(rcSheet.left + kSheetOkX, rcSheet.top + kSheetOkY);
    const Picture numbered = Still("bullets-numbered");
    EXPECT_GT(InkPixels(numbered, kBlackInk, rcLead, kDarkInkNear), nLeadInk + 40) << "第一章 shows before the subtitle";
    EXPECT_FALSE(xdisplay::FindInk(numbered, kSubtitleInk, kInkNear, rc).IsEmpty()) << "the subtitle still shows";

    // Undone, the subtitle is as it was, for the tests after this one.
    Driver().Key("z", {"ctrl"});
    ClickBesideTheText();
    const Picture undone = Still("bullets-undone");
    EXPECT_LE(DifferencesIn(kAboveTheStatusBar, before, undone, 8), kCaretPixels)
        << "the undo takes the numbering away";
}

TEST_F(DisplaySession, ANumberChosenInTheNumberDialogIsTypedAtTheCaretAndUndoes)
{
    ClickBesideTheText();
    const Picture before = Still("before-number");
    const Rect rc = PutTheCaretAtTheSubtitlesEnd(before);
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    const Picture editing = Still("number-editing");
    ChooseFromTheMenu(kInsertMenuX, "insert-menu", kNumberItemX, kNumberItemY);
    const Picture dialog = Still("number-dialog");
    const Rect rcDialog = DifferenceBoxIn(kAboveTheStatusBar, editing, dialog);
    ASSERT_GT(rcDialog.Width(), 150) << "the number dialog did not show";
    Driver().Click(rcDialog.left + kNumberFieldX, rcDialog.top + kNumberFieldY);
    Driver().Type("20300");
    Driver().Click(rcDialog.left + kFirstStyleX, rcDialog.top + kFirstStyleY);
    for (int i = 0; i < kPlainNumeralStyle; ++i)
        Driver().Key("Down");
    Driver().Key("Return");
    ClickBesideTheText();
    const Picture typed = Still("number-typed");
    // 二万零三百: five more characters of the subtitle's colour at its end.
    const Rect rcTyped = xdisplay::FindInk(typed, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    EXPECT_GT(rcTyped.Width(), rc.Width() + 4 * rc.Height()) << "the number was not typed";

    Driver().Click(rcTyped.right - 2, (rcTyped.top + rcTyped.bottom) / 2);
    Driver().Key("z", {"ctrl"});
    ClickBesideTheText();
    const Picture undone = Still("number-undone");
    EXPECT_LE(DifferencesIn(kAboveTheStatusBar, before, undone, 8), kCaretPixels)
        << "the undo takes the number away";
}

// The leftmost pixel of a row of a list that is not the list's white; -1 when the row is white.
int FirstInkColumn(const Picture& picture, const Rect& rcRow)
{
    for (int x = rcRow.left; x < rcRow.right; ++x)
        for (int y = rcRow.top; y < rcRow.bottom; ++y)
            if (xdisplay::ColourDistance(picture.At(x - picture.x, y - picture.y), kWindowWhite) > kInkNear)
                return x;
    return -1;
}

// The file page of the hyperlink dialog: its look-in list, dropped, shows the desktop at the
// left, the documents folder and the computer one step in, the mount points two steps in and
// the desktop's folder one step in, each with an icon of its own; Escape closes the list.
void DisplaySession::LookInListShowsTheShellsIconsAtTheirIndents(const Rect& rcDialog)
{
    Driver().Click(rcDialog.left + kEmailTypeX, rcDialog.top + kFileTypeY);
    const Picture page = Still("hyperlink-file-page");
    // The file list's first row, the desktop's folder, starts with the folder's small picture:
    // pixels in colour, where the names are black on white.
    const Rect rcFirstIcon{rcDialog.left + kFileListX + 2, rcDialog.top + kFileListY + 2, rcDialog.left + kFileListX + 22,
                           rcDialog.top + kFileListY + 18};
    int nColoured = 0;
    for (int y = rcFirstIcon.top; y < rcFirstIcon.bottom; ++y)
        for (int x = rcFirstIcon.left; x < rcFirstIcon.right; ++x) {
            const uint32_t cr = page.At(x - page.x, y - page.y);
            const int r = cr >> 16 & 0xFF, g = cr >> 8 & 0xFF, b = cr & 0xFF;
            nColoured += std::max({r, g, b}) - std::min({r, g, b}) > 40 ? 1 : 0;
        }
    EXPECT_GT(nColoured, 40) << "the file list shows no small icon";
    Driver().Click(rcDialog.left + kLookInArrowX, rcDialog.top + kLookInArrowY);
    const Picture dropped = Still("hyperlink-look-in-list");
    // Below the field, which takes the focus's highlight as the list drops.
    const Rect rcBelow{rcDialog.left, rcDialog.top + kLookInArrowY + 12, rcDialog.right, rcDialog.bottom};
    Rect rcList = DifferenceBoxIn(rcBelow, page, dropped);
    ASSERT_GE(rcList.Height(), 6 * kLookInRowHeight) << "the look-in list did not drop";
    // The list's frame is its left side: the longest upright line through its middle near the
    // box's left (other parts of the page may have changed too).
    const auto IsInk = [&](int x, int y) {
        return xdisplay::ColourDistance(dropped.At(x - dropped.x, y - dropped.y), kWindowWhite) > kInkNear;
    };
    const int yMiddle = rcList.top + 3 * kLookInRowHeight;
    Rect rcFrame{};
    for (int x = rcList.left; x < rcList.left + 8; ++x) {
        int nTop = yMiddle, nBottom = yMiddle;
        if (!IsInk(x, yMiddle))
            continue;
        while (nTop > rcBelow.top - kLookInRowHeight && IsInk(x, nTop - 1))
            --nTop;
        while (nBottom + 1 < rcBelow.bottom && IsInk(x, nBottom + 1))
            ++nBottom;
        if (nBottom - nTop > rcFrame.Height())
            rcFrame = Rect{x, nTop, rcList.right, nBottom};
    }
    rcList = rcFrame;
    ASSERT_GE(rcList.Height(), 5 * kLookInRowHeight) << "the look-in list's frame was not found";
    // Rows 0 to 3: the desktop, the documents, the computer, the root; the last, the folder.
    // The list's rows are those whose ink starts near its left side.
    const auto RowLeft = [&](int nRow) {
        const int nTop = rcList.top + 1 + nRow * kLookInRowHeight;
        if (nTop + kLookInRowHeight > rcList.bottom + 1)
            return -1;
        const int nLeft = FirstInkColumn(dropped, Rect{rcList.left + 2, nTop + 2, rcList.right - 2, nTop + kLookInRowHeight - 2});
        return nLeft >= 0 && nLeft <= rcList.left + 2 + 4 * kLookInIndent ? nLeft : -1;
    };
    int nRows = 0;
    while (RowLeft(nRows) >= 0)
        ++nRows;
    ASSERT_GE(nRows, 5) << "the look-in list shows too few rows";
    std::vector<int> arrLefts;
    std::vector<Picture> arrIcons;
    for (int nRow : {0, 1, 2, 3, nRows - 1}) {
        const int nTop = rcList.top + 1 + nRow * kLookInRowHeight;
        const int nLeft = RowLeft(nRow);
        arrLefts.push_back(nLeft);
        arrIcons.push_back(Part(dropped, Rect{nLeft, nTop + 2, nLeft + 16, nTop + kLookInRowHeight - 2}));
    }
    const int kSlack = 3;   // the pictures' own margins differ a little
    EXPECT_NEAR(arrLefts[1] - arrLefts[0], kLookInIndent, kSlack) << "the documents folder is one step in";
    EXPECT_NEAR(arrLefts[2] - arrLefts[0], kLookInIndent, kSlack) << "the computer is one step in";
    EXPECT_NEAR(arrLefts[3] - arrLefts[0], 2 * kLookInIndent, kSlack) << "the root is two steps in";
    EXPECT_NEAR(arrLefts[4] - arrLefts[0], kLookInIndent, kSlack) << "the desktop's folder is one step in";
    for (size_t a = 0; a < arrIcons.size(); ++a)
        for (size_t b = a + 1; b < arrIcons.size(); ++b)
            EXPECT_GT(xdisplay::CountDifferences(arrIcons[a], arrIcons[b], kInkNear), 20) << "rows " << a << " and " << b << " look alike";
    Driver().Key("Escape");
    const Picture closed = Still("hyperlink-look-in-closed");
    EXPECT_LT(DifferencesIn(rcList, closed, page), rcList.Width() * 4)
        << "Escape leaves the list open";
}

// Insert > 超链接 on the subtitle's end: the place page lists the deck's slides by title, the
// e-mail page shows on its button's click, and a slide chosen and confirmed goes in as blue
// linked text; two undos take the link's look and then its text away.
TEST_F(DisplaySession, AHyperlinkToASlideChosenByTitleGoesInAsBlueTextAndUndoes)
{
    // The home's desktop, with a folder, and its documents folder, for the file page.
    for (const char* pszFolder : {"/Desktop", "/Desktop/课件", "/Documents"})
        ::mkdir((S().strRoot + pszFolder).c_str(), 0755);
    ClickBesideTheText();
    const Picture before = Still("before-hyperlink");
    const Rect rc = PutTheCaretAtTheSubtitlesEnd(before);
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    const Picture editing = Still("hyperlink-editing");
    ChooseFromTheMenu(kInsertMenuX, "insert-menu-hyperlink", kHyperlinkItemX, kHyperlinkItemY);
    const Picture dialog = Still("hyperlink-dialog");
    const Rect rcDialog = DifferenceBoxIn(kAboveTheStatusBar, editing, dialog);
    ASSERT_GT(rcDialog.Width(), kMinSheetWidth) << "the hyperlink dialog did not show";
    LookInListShowsTheShellsIconsAtTheirIndents(rcDialog);
    Driver().Click(rcDialog.left + kEmailTypeX, rcDialog.top + kEmailTypeY);
    const Picture email = Still("hyperlink-email-page");
    const Rect rcPage{rcDialog.left + kLinkPageLeft, rcDialog.top + kLinkPageTop, rcDialog.right - 4, rcDialog.bottom - 40};
    EXPECT_GT(DifferencesIn(rcPage, dialog, email, 8), 1000) << "the e-mail page did not show";
    Driver().Click(rcDialog.left + kPlaceTypeX, rcDialog.top + kPlaceTypeY);
    Settle(0);
    Driver().Click(rcDialog.left + kSecondSlideItemX, rcDialog.top + kSecondSlideItemY);
    (void)Still("hyperlink-slide-chosen");
    Driver().Click(rcDialog.left + kLinkOkX, rcDialog.top + kLinkOkY);
    // The click beside the text finds the page only once the dialog has gone.
    Settle(0);
    ClickBesideTheText();
    const Picture linked = Still("hyperlink-inserted");
    const Rect rcLine{S().rcPage.left, rc.top - 4, S().rcPage.right, rc.bottom + 4};
    EXPECT_GT(InkPixels(linked, kLinkInk, rcLine), InkPixels(before, kLinkInk, rcLine) + 40) << "no blue link text shows";

    Driver().Click(rc.right - 2, (rc.top + rc.bottom) / 2);
    Driver().Key("z", {"ctrl"});
    Driver().Key("z", {"ctrl"});
    ClickBesideTheText();
    const Picture undone = Still("hyperlink-undone");
    EXPECT_LE(DifferencesIn(kAboveTheStatusBar, before, undone, 8), kCaretPixels)
        << "the undos take the link away";
}

// The format bar's font colour arrow drops the colour list: the colours in their columns, each
// with its sample. The arrow keys walk it as a grid (Down takes the first entry, Right goes a
// column on in the row, Down a row down in the column, Left a column back) and Escape closes
// it, choosing nothing.
constexpr int kFontColourArrowX = 773, kFontColourArrowY = 60;
constexpr uint32_t kMenuHighlight = 0x3399FF;
constexpr uint32_t kPureRed = 0xFF0000;

TEST_F(DisplaySession, TheFontColourListIsWalkedByTheArrowKeysAsAGridAndEscapeClosesIt)
{
    ClickBesideTheText();
    const Picture before = Still("before-colour-list");
    Driver().Click(kFontColourArrowX, kFontColourArrowY);
    const Picture dropped = Still("colour-list");
    const Rect rcBelowBar{0, kFontColourArrowY + 12, kScreenWidth, kStatusBarTop};
    const Rect rcList = DifferenceBoxIn(rcBelowBar, before, dropped);
    ASSERT_GT(rcList.Width(), 300) << "the colour list did not drop in its columns";
    EXPECT_GT(InkPixels(dropped, kPureRed, rcList, 8), 100) << "the colours show no samples";
    const auto hot = [&](const char* pszKey, const char* pszName) {
        Driver().Key(pszKey);
        return xdisplay::FindInk(Still(pszName), kMenuHighlight, 8, rcList);
    };
    const Rect rcFirst = hot("Down", "colour-list-first");
    const Rect rcRight = hot("Right", "colour-list-right");
    const Rect rcDown = hot("Down", "colour-list-down");
    const Rect rcLeft = hot("Left", "colour-list-left");
    ASSERT_FALSE(rcFirst.IsEmpty()) << "Down takes no entry";
    EXPECT_GT(rcRight.left, rcFirst.right - 2) << "Right stays in its column";
    EXPECT_EQ(rcRight.top, rcFirst.top) << "Right leaves its row";
    EXPECT_EQ(rcDown.left, rcRight.left) << "Down leaves its column";
    EXPECT_GT(rcDown.top, rcRight.top) << "Down goes no row down";
    EXPECT_EQ(rcLeft.left, rcFirst.left) << "Left goes back no column";
    EXPECT_EQ(rcLeft.top, rcDown.top) << "Left leaves its row";
    Driver().Key("Escape");
    const Picture closed = Still("colour-list-closed");
    EXPECT_LE(DifferencesIn(rcList, before, closed), kCaretPixels)
        << "Escape leaves the list open";
}

// The columns (bVertical) or rows of a part of the screen that hold at least nLength pixels of
// one colour: the lines of a grid, which no glyph or edge there is as long as.
std::vector<int> LinesOfColour(const Picture& picture, uint32_t cr, const Rect& rc, int nLength, bool bVertical)
{
    std::vector<int> arrLines;
    const int nFirst = bVertical ? rc.left : rc.top, nLast = bVertical ? rc.right : rc.bottom;
    const int nFrom = bVertical ? rc.top : rc.left, nTo = bVertical ? rc.bottom : rc.right;
    for (int n = nFirst; n < nLast; ++n) {
        int nCount = 0;
        for (int m = nFrom; m < nTo; ++m) {
            const int x = bVertical ? n : m, y = bVertical ? m : n;
            nCount += picture.At(x - picture.x, y - picture.y) == cr ? 1 : 0;
        }
        if (nCount >= nLength)
            arrLines.push_back(n);
    }
    return arrLines;
}

// The lines of a grid of square cells: those a whole number of cells from the first.
std::vector<int> GridLines(const Picture& picture, const Rect& rc, bool bVertical)
{
    std::vector<int> arrLines = LinesOfColour(picture, kSymbolGridLine, rc, 2 * kSymbolCell, bVertical);
    if (arrLines.empty())
        return arrLines;
    const int nFirst = arrLines.front();
    std::erase_if(arrLines, [nFirst](int n) { return (n - nFirst) % kSymbolCell != 0; });
    return arrLines;
}

TEST_F(DisplaySession, TheSymbolDialogsAInsertsAnAAtTheCaretAndUndoes)
{
    ClickBesideTheText();
    const Picture before = Still("before-symbol");
    const Rect rc = PutTheCaretAtTheSubtitlesEnd(before);
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    (void)Still("symbol-editing");
    ChooseFromTheMenu(kInsertMenuX, "insert-menu-symbol", kSymbolItemX, kSymbolItemY);
    const Picture dialog = Still("symbol-dialog");
    const Rect rcDialog = DialogBelowItsCaption(dialog);
    ASSERT_GT(rcDialog.Width(), kMinSheetWidth) << "the symbol dialog did not show";
    // The grid, by its lines: the first line of each way stands one cell from its edge.
    const std::vector<int> arrColumns = GridLines(dialog, rcDialog, /*bVertical=*/true);
    const std::vector<int> arrRows = GridLines(dialog, rcDialog, /*bVertical=*/false);
    ASSERT_FALSE(arrColumns.empty() || arrRows.empty()) << "the symbol grid does not show";
    const int nColumns = static_cast<int>(arrColumns.size()) + 1;
    const int nCell = static_cast<int>(kLetterA - kFirstSymbolCode);
    const int nCellX = arrColumns.front() - kSymbolCell + (nCell % nColumns) * kSymbolCell + kSymbolCell / 2;
    const int nCellY = arrRows.front() - kSymbolCell + (nCell / nColumns) * kSymbolCell + kSymbolCell / 2;
    ASSERT_LT(nCell / nColumns, static_cast<int>(arrRows.size()) + 1) << "the row of A is out of sight";
    Driver().Click(nCellX, nCellY);
    const Picture chosen = Still("symbol-a-chosen");
    // The chosen cell shows its character white on the selection's dark blue.
    const Rect rcCell{nCellX - kSymbolCell / 2, nCellY - kSymbolCell / 2, nCellX + kSymbolCell / 2, nCellY + kSymbolCell / 2};
    EXPECT_GT(InkPixels(chosen, 0x000080, rcCell, 8), kSymbolCell * kSymbolCell / 3) << "the A cell is not selected";
    Driver().Click(rcDialog.right - kSymbolInsertFromRight, rcDialog.bottom - kSymbolInsertFromBottom);
    (void)Still("symbol-inserted-dialog");
    Driver().Key("Escape");
    ClickBesideTheText();
    const Picture typed = Still("symbol-typed");
    EXPECT_TRUE(xdisplay::FindInk(typed, 0x000080, 8, rcDialog).IsEmpty()) << "the dialog still shows";
    // One more glyph at the subtitle's end.
    const Rect rcTyped = xdisplay::FindInk(typed, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    EXPECT_GT(rcTyped.Width(), rc.Width() + rc.Height() / 3) << "no A was inserted";
    EXPECT_LT(rcTyped.Width(), rc.Width() + 2 * rc.Height()) << "more than one character was inserted";

    Driver().Click(rcTyped.right - 2, (rcTyped.top + rcTyped.bottom) / 2);
    Driver().Key("z", {"ctrl"});
    ClickBesideTheText();
    const Picture undone = Still("symbol-undone");
    EXPECT_LE(DifferencesIn(kAboveTheStatusBar, before, undone, 8), kCaretPixels)
        << "the undo takes the symbol away";
}

TEST_F(DisplaySession, TheHeaderAndFooterSheetPutsTheDateOnTheSlide)
{
    ClickBesideTheText();
    const Picture before = Still("before-header-footer");
    Driver().Click(kViewMenuX, kMenuBarY);
    (void)Still("view-menu");
    Driver().Click(kViewMenuHeaderFooterX, kViewMenuHeaderFooterY);
    const Picture sheet = Still("header-footer-sheet");
    const Rect rcSheet = DifferenceBoxIn(kAboveTheStatusBar, before, sheet);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "the header and footer sheet did not show";
    Driver().Click(rcSheet.left + kDateCheckX, rcSheet.top + kDateCheckY);
    Driver().Click(rcSheet.left + kAutoUpdateX, rcSheet.top + kAutoUpdateY);
    (void)Still("header-footer-date");
    Driver().Click(rcSheet.left + kApplyAllX, rcSheet.top + kApplyAllY);
    const Picture dated = Still("header-footer-applied");
    // The date stands in the slide's bottom left corner, below where the sheet was.
    const Rect rcCorner{S().rcPage.left, rcSheet.bottom, (S().rcPage.left + S().rcPage.right) / 2, S().rcPage.bottom};
    EXPECT_GT(InkPixels(dated, kBlackInk, rcCorner, kDarkInkNear), InkPixels(before, kBlackInk, rcCorner, kDarkInkNear) + 40)
        << "no date shows on the slide";
}

// File > 属性... shows the deck file's general page and its statistics; Escape closes the
// sheet and leaves the editor as it was.
TEST_F(DisplaySession, TheFilePropertiesSheetShowsTheDecksFileAndItsStatistics)
{
    ClickBesideTheText();
    const Picture before = Still("before-file-properties");
    Driver().Click(kFileMenuX, kMenuBarY);
    (void)Still("file-menu-properties");
    // From the menu's top, Up wraps to 退出 and the next Up goes to 属性.
    Driver().Key("Up");
    Driver().Key("Up");
    Driver().Key("Return");
    const Picture general = Still("file-properties-general");
    const Rect rcCaption = xdisplay::FindInk(general, kActiveCaption, 0, S().rcPage);
    const Rect rcSheet = DialogBelowItsCaption(general);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "the file properties sheet did not show";
    EXPECT_GT(rcSheet.Height(), 2 * kMinSheetWidth / 3) << "the sheet shows no pages";
    // The general page names the file: dark text on the page's face.
    const Rect rcPage{rcSheet.left + 8, rcCaption.bottom + 30, rcSheet.right - 8, rcSheet.bottom - 40};
    EXPECT_GT(InkPixels(general, kBlackInk, rcPage, kDarkInkNear), 200) << "the general page shows no texts";
    Driver().Click(rcSheet.left + kStatisticsTabX, rcCaption.bottom + kSheetTabY);
    const Picture statistics = Still("file-properties-statistics");
    // The statistics list: a white block of rows where the general page had none.
    EXPECT_GT(InkPixels(statistics, 0xFFFFFF, rcPage, 0), InkPixels(general, 0xFFFFFF, rcPage, 0) + 20000)
        << "the statistics list does not show";
    Driver().Key("Escape");
    ClickBesideTheText();
    const Picture after = Still("file-properties-closed");
    EXPECT_LE(DifferencesIn(kAboveTheStatusBar, before, after, 8), kCaretPixels)
        << "the editor shows as before the sheet";
}

// View > 工具栏 > 状态栏 hides the status bar, the view taking its strip, and shows it again.
TEST_F(DisplaySession, TheToolbarsMenuHidesAndShowsTheStatusBar)
{
    ClickBesideTheText();
    const Picture before = Still("before-status-bar");
    const auto chooseStatusBarLine = [&](const char* pszName) {
        Driver().Click(kViewMenuX, kMenuBarY);
        Settle(0);
        Driver().Click(kToolbarsItemX, kToolbarsItemY);
        (void)Still(pszName);
        Driver().Click(kStatusBarLineX, kStatusBarLineY);
    };
    const Rect rcStrip{0, kStatusBarTop, kScreenWidth / 2, kStatusBarTop + 20};
    chooseStatusBarLine("toolbars-menu");
    const Picture hidden = Still("status-bar-hidden");
    EXPECT_GT(DifferencesIn(rcStrip, before, hidden), 500)
        << "the status bar still shows";
    chooseStatusBarLine("toolbars-menu-again");
    const Picture shown = Still("status-bar-shown");
    EXPECT_LE(DifferencesIn(rcStrip, before, shown), 20)
        << "the status bar did not come back as it was";
}

TEST_F(DisplaySession, SaveAsStartsInTheDocumentsFolderAndLeavesTheEditorAsItWas)
{
    const Picture before = Still("before-save-as");
    ChooseFromTheMenu(kFileMenuX, "file-menu", kSaveAsItemX, kSaveAsItemY);
    const Picture dialog = Still("save-as-dialog");
    ASSERT_FALSE(xdisplay::DifferenceBox(before, dialog, kInkNear).IsEmpty()) << "no dialog showed";
    // A bare name lands in the folder the dialog opened in: the document's.
    Driver().Type("Copy.lmd");
    Driver().Key("Return");
    const std::string strCopy = S().strRoot + "/Copy.lmd";
    for (const double fEnd = xdisplay::NowMs() + 10000; !std::filesystem::exists(strCopy) && xdisplay::NowMs() < fEnd;)
        xdisplay::SleepMs(50);
    ASSERT_TRUE(std::filesystem::exists(strCopy)) << "the copy is not in the document's folder";
    const Picture after = Still("after-save-as");
    const Rect rcEditor{0, kCaptionBottom, kTaskPaneLeft, kScreenHeight};
    EXPECT_LE(DifferencesIn(rcEditor, before, after, 8), kCaretPixels)
        << "the view, the thumbnails and the zoom are as they were";
    const Rect rcCaption{0, 0, kScreenWidth / 4, kCaptionBottom};
    EXPECT_GT(DifferencesIn(rcCaption, before, after), 0)
        << "the caption names the new file";
    S().strDeck = strCopy;
}

TEST_F(DisplaySession, F5ShowsTheFirstSlideAtOnceAsTheHeadlessShowDrawsItAClickGoesOnAndEscapeReturns)
{
    // The headless show of the same file at the screen's size: the frames of the first two slides.
    const std::string strFrames = S().strRoot + "/headless-show";
    xdisplay::CProgram headless;
    ASSERT_TRUE(headless.Start({LUMORA_PROGRAM, "--show", "--size", std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight),
                                "--slides", "2", "--out", strFrames, S().strDeck},
                               {"LUMORA_HOST=headless", "HOME=" + S().strRoot, "XDG_CONFIG_HOME=" + S().strRoot + "/config-headless",
                                "TMPDIR=" + S().strRoot}));
    ASSERT_EQ(headless.WaitForExit(120000), 0);
    std::vector<std::pair<int, std::string>> arrNames[2];
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(strFrames, error)) {
        int nSlide = 0, nFrame = 0;
        const std::string strName = entry.path().filename().string();
        if (std::sscanf(strName.c_str(), "Copy-show-%d-%d.png", &nSlide, &nFrame) == 2 && nSlide >= 1 && nSlide <= 2)
            arrNames[nSlide - 1].emplace_back(nFrame, entry.path().string());
    }
    std::vector<Picture> arrSlides[2];
    for (int i = 0; i < 2; ++i) {
        std::sort(arrNames[i].begin(), arrNames[i].end());
        for (const auto& [nFrame, strPath] : arrNames[i])
            arrSlides[i].push_back(xdisplay::LoadPng(strPath));
    }
    ASSERT_FALSE(arrSlides[0].empty());
    ASSERT_FALSE(arrSlides[1].empty());
    const int nTolerance = kScreenWidth * kScreenHeight / 1000 * kShowTolerancePerMille;

    const Picture editor = Still("before-show");
    Driver().Key("F5");
    const double fMs = Driver().WaitForChange(S().rcScreen, editor, kInkNear, kScreenWidth * kScreenHeight / 4, 5000);
    EXPECT_GE(fMs, 0) << "the show did not come";
    EXPECT_LE(fMs, kShowStartMs) << "the show took " << fMs << " ms to come";
    const Picture first = Still("show-slide-1");
    const int nFirst = FewestDifferences(first, arrSlides[0]);
    EXPECT_LE(nFirst, nTolerance) << "the first slide differs from the headless show's in " << nFirst << " pixels";

    // Clicks play the first slide's entrances, then go on to the second slide: each picture
    // on the way is one of the headless show's, and the last is the second slide done.
    std::vector<Picture> arrBoth = arrSlides[0];
    arrBoth.insert(arrBoth.end(), arrSlides[1].begin(), arrSlides[1].end());
    const Picture& secondDone = arrSlides[1].back();
    int nClicks = 0;
    for (Picture now = first; nClicks < 4 && xdisplay::CountDifferences(now, secondDone, kInkNear) > nTolerance;) {
        Driver().Click(kScreenWidth / 2, kScreenHeight / 2);
        ++nClicks;
        now = Still(("show-click-" + std::to_string(nClicks)).c_str());
        const int nOff = FewestDifferences(now, arrBoth);
        EXPECT_LE(nOff, nTolerance) << "after click " << nClicks << " the screen differs from the headless show's in " << nOff
                                    << " pixels";
        if (nClicks == 4) {
            EXPECT_LE(xdisplay::CountDifferences(now, secondDone, kInkNear), nTolerance) << "the clicks did not reach slide 2";
        }
    }
    EXPECT_GE(nClicks, 1);

    Driver().Key("Escape");
    const Picture back = Still("headless-compared-show-ended");
    EXPECT_FALSE(HighlightedThumbnail(back).IsEmpty()) << "the editor is back";
}

TEST_F(DisplaySession, F5StartsTheShowAndEscEndsIt)
{
    const Rect rcBars{0, 0, kScreenWidth, S().rcPage.top};
    const Picture editor = Settled(rcBars);
    Driver().Key("F5");
    Picture shown;
    EXPECT_GE(Driver().WaitForChange(rcBars, editor, 16, rcBars.Width() * rcBars.Height() / 2, 10000, &shown), 0)
        << "the show covers the screen, the bars included";
    (void)Still("show");
    Driver().Key("Escape");
    EXPECT_LE(WaitForBarsAsBefore(rcBars, editor), kCaretPixels) << "the editor's bars are back";
    (void)Still("show-ended");
}

// The show's context menu: rows of 20 pixels a command and 8 a separator, inside a border of
// 2; its fifth command, 指针选项, opens the pointer options, whose second is 圆珠笔.
constexpr int kMenuBorder = 2, kMenuRow = 20, kMenuSeparator = 8;
constexpr int kPointerOptionsRowY = kMenuBorder + 4 * kMenuRow + kMenuSeparator + kMenuRow / 2;
constexpr int kBallpointRowY = kMenuBorder + kMenuRow + kMenuRow / 2;
// The ballpoint pen's ink: red.
constexpr uint32_t kPenInk = 0xFF0000;
// In the pointer options, 墨迹颜色 follows the four pointers and a separator; its list of colours
// stands in 5 columns: the automatic entry and colours 0 to 7, then 8 colours a column, the
// sixth of the second column (colour 13) blue.
constexpr int kInkColourRowY = kMenuBorder + 4 * kMenuRow + kMenuSeparator + kMenuRow / 2;
constexpr int kColourListColumns = 5, kBlueCellRow = 5;
constexpr uint32_t kBlueInk = 0x0000FF;
// Pixels a drawn stroke of the ballpoint covers at least, across the drag below.
constexpr int kMinStrokePixels = 300;

TEST_F(DisplaySession, TheShowsRightClickMenuGivesThePenWhoseInkStaysWithItsSlideAndEscapeReturns)
{
    const Rect& rcScreen = S().rcScreen;
    const Rect rcBars{0, 0, kScreenWidth, S().rcPage.top};
    const Picture editor = Settled(rcBars);
    Driver().Key("F5");
    ASSERT_GE(Driver().WaitForChange(rcBars, editor, 16, rcBars.Width() * rcBars.Height() / 2, 10000), 0) << "the show came";
    const Picture shown = Still("pen-show");

    // The right button over the slide opens the show's menu at the pointer, not the editor's.
    const int xMenu = kScreenWidth / 2, yMenu = kScreenHeight / 2;
    Driver().Click(xMenu, yMenu, 3);
    Picture menu;
    ASSERT_GE(Driver().WaitForChange(rcScreen, shown, kInkNear, 2000, 5000, &menu), 0) << "a menu opened";
    menu = Still("pen-show-menu");
    const Rect rcMenu = xdisplay::DifferenceBox(shown, menu, kInkNear);
    EXPECT_LE(std::abs(rcMenu.left - xMenu), 4) << "the menu stands at the pointer";
    EXPECT_LE(std::abs(rcMenu.top - yMenu), 4);
    Driver().MoveTo(rcMenu.left + rcMenu.Width() / 2, rcMenu.top + kPointerOptionsRowY);
    Picture options;
    ASSERT_GE(Driver().WaitForChange(Rect{rcMenu.right, rcMenu.top, kScreenWidth, kScreenHeight}, Part(menu, Rect{rcMenu.right, rcMenu.top, kScreenWidth, kScreenHeight}),
                                     kInkNear, 2000, 5000),
              0)
        << "its fifth command opens a submenu beside it: the pointer options of the show's menu";
    options = Still("pen-show-pointer-options");
    Rect rcOptions = DifferenceBoxIn(Rect{rcMenu.right, 0, kScreenWidth, kScreenHeight}, menu, options);
    ASSERT_FALSE(rcOptions.IsEmpty());
    // Along the highlighted row into the submenu, then down to the pen.
    Driver().MoveTo(rcOptions.left + 20, rcMenu.top + kPointerOptionsRowY);
    Driver().Click(rcOptions.left + rcOptions.Width() / 2, rcOptions.top + kBallpointRowY);
    const Picture penChosen = Settled(rcScreen);
    EXPECT_LE(xdisplay::CountDifferences(penChosen, shown, kInkNear), kScreenWidth * kScreenHeight / 1000)
        << "the menu went and the slide stayed";

    // The pen draws: the drag leaves red ink where it went, and the slide does not move on.
    const Rect rcStroke{500, 400, 900, 600};
    EXPECT_EQ(InkPixels(penChosen, kPenInk, rcStroke), 0);
    DrawAStrokeAcross(rcStroke);
    const Picture inked = Still("pen-show-ink");
    EXPECT_GE(InkPixels(inked, kPenInk, rcStroke), kMinStrokePixels) << "the stroke shows on the slide";
    const Rect rcTitle{0, 0, kScreenWidth, rcStroke.top};
    EXPECT_LE(DifferencesIn(rcTitle, inked, shown), kCaretPixels)
        << "the slide stayed the first";

    // The arrow keys still move: on until the ink goes with its slide, then back until it shows again.
    Picture now = inked;
    int nForward = 0;
    for (; nForward < 6 && InkPixels(now, kPenInk, rcStroke) >= kMinStrokePixels; ++nForward) {
        Driver().Key("Right");
        now = Settled(rcScreen);
    }
    EXPECT_LT(InkPixels(now, kPenInk, rcStroke), kMinStrokePixels) << "Right reached the next slide";
    (void)Still("pen-show-next-slide");
    for (int nBack = 0; nBack < nForward && InkPixels(now, kPenInk, rcStroke) < kMinStrokePixels; ++nBack) {
        Driver().Key("Left");
        now = Settled(rcScreen);
    }
    EXPECT_GE(InkPixels(now, kPenInk, rcStroke), kMinStrokePixels) << "Left came back to the first slide, its ink with it";
    (void)Still("pen-show-back");

    // The menu again, at the left: 墨迹颜色 in the pointer options opens the list of colours,
    // and the blue one chosen there is the pen's ink from then on.
    const int xLeftMenu = 200;
    Driver().Click(xLeftMenu, yMenu, 3);
    ASSERT_GE(Driver().WaitForChange(rcScreen, now, kInkNear, 2000, 5000), 0) << "the menu opened again";
    const Picture menuAgain = Still("ink-colour-menu");
    const Rect rcMenuAgain = xdisplay::DifferenceBox(now, menuAgain, kInkNear);
    Driver().MoveTo(rcMenuAgain.left + rcMenuAgain.Width() / 2, rcMenuAgain.top + kPointerOptionsRowY);
    const Rect rcRightOfMenu{rcMenuAgain.right, 0, kScreenWidth, kScreenHeight};
    Picture optionsAgain;
    ASSERT_GE(Driver().WaitForChange(rcRightOfMenu, Part(menuAgain, rcRightOfMenu), kInkNear, 2000, 5000, &optionsAgain), 0);
    optionsAgain = Settled(rcScreen);
    const Rect rcOptionsAgain = DifferenceBoxIn(rcRightOfMenu, menuAgain, optionsAgain);
    ASSERT_FALSE(rcOptionsAgain.IsEmpty());
    Driver().MoveTo(rcOptionsAgain.left + 20, rcMenuAgain.top + kPointerOptionsRowY);
    Driver().MoveTo(rcOptionsAgain.left + 20, rcOptionsAgain.top + kInkColourRowY);
    const Rect rcRightOfOptions{rcOptionsAgain.right, 0, kScreenWidth, kScreenHeight};
    ASSERT_GE(Driver().WaitForChange(rcRightOfOptions, Part(optionsAgain, rcRightOfOptions), kInkNear, 2000, 5000), 0)
        << "墨迹颜色 opens the list of colours beside the pointer options";
    const Picture colours = Settled(rcScreen);
    (void)Still("ink-colour-list");
    const Rect rcColours = DifferenceBoxIn(rcRightOfOptions, optionsAgain, colours);
    ASSERT_FALSE(rcColours.IsEmpty());
    EXPECT_GE(InkPixels(colours, kBlueInk, rcColours, 8), 100) << "the list shows its colours";
    // Along the row into the list, then to the blue cell: column 2 (colours 8 to 15), row 6.
    const int nColumn = (rcColours.Width() - 2 * kMenuBorder) / kColourListColumns;
    const int yBlue = rcColours.top + kMenuBorder + kBlueCellRow * kMenuRow + kMenuRow / 2;
    Driver().MoveTo(rcColours.left + nColumn / 2, rcOptionsAgain.top + kInkColourRowY);
    Driver().MoveTo(rcColours.left + nColumn / 2, yBlue);
    Driver().Click(rcColours.left + kMenuBorder + nColumn + nColumn / 2, yBlue);
    // Away from the slide, so that the pen's tip shows nowhere.
    Driver().MoveTo(60, kScreenHeight / 2);
    const Picture blueChosen = Settled(rcScreen);
    EXPECT_LE(xdisplay::CountDifferences(blueChosen, now, kInkNear), kScreenWidth * kScreenHeight / 1000)
        << "the menus went";
    const Rect rcBlueStroke{500, 650, 900, 850};
    EXPECT_EQ(InkPixels(blueChosen, kBlueInk, rcBlueStroke), 0);
    DrawAStrokeAcross(rcBlueStroke);
    const Picture blueInked = Still("ink-colour-blue-stroke");
    EXPECT_GE(InkPixels(blueInked, kBlueInk, rcBlueStroke), kMinStrokePixels) << "the new stroke is blue";
    EXPECT_EQ(InkPixels(blueInked, kPenInk, rcBlueStroke), 0) << "and not red";

    // Escape ends the show on the first slide; no prompt asks about the ink, which is not kept.
    Driver().Key("Escape");
    EXPECT_LE(WaitForBarsAsBefore(rcBars, editor), kCaretPixels) << "the editor's bars are back";
    const Picture back = Still("pen-show-ended");
    EXPECT_TRUE(MessageBoxCaption().IsEmpty()) << "nothing asks";
    EXPECT_EQ(InkPixels(back, kPenInk, S().rcPage), 0) << "the editor's slide has no ink";
    const Rect rcHighlight = HighlightedThumbnail(back);
    EXPECT_FALSE(rcHighlight.IsEmpty()) << "the editor is back";
    EXPECT_LE(std::abs(rcHighlight.top - S().rcFirstThumbnail.top), 8) << "on the first slide";
}

// The standard bar's table button: its size picker's 3 x 2 arms the view, a drag on the slide
// draws the table, typing fills its first cell and Tab walks on, a second Tab at the end of the
// row going to the next row; the texts are saved one to a cell.
constexpr int kTableButtonX = 372, kTableButtonY = 59;
// In the picker, from its top left corner: the square of row 2, column 3, and the picker's
// size with its 4 x 5 squares (28 pixels apart) and the label line under them.
constexpr int kPickerThreeByTwoDX = 4 + 2 * 28 + 13, kPickerThreeByTwoDY = 4 + 28 + 13;
constexpr int kPickerWidth = 5 * 28 + 6;
// The table menu, and its last item (the properties) below the menu bar.
constexpr int kTableMenuX = 318;
constexpr int kTablePropertiesItemDX = 30, kTablePropertiesItemY = 490;
// The table menu's drawing item (the table pen).
constexpr int kTablePenItemY = 441;
// In the table property sheet, from its top left corner: the cell border page's button of the
// diagonal from top left to bottom right, and OK.
constexpr int kDiagonalButtonDX = 481, kDiagonalButtonDY = 188;
constexpr int kTableSheetOkDX = 407, kTableSheetOkDY = 393;
// How far the scenario drags a column boundary, and how far from the cells' share of the
// table's box it looks for the boundary's line.
constexpr int kBoundaryDragPixels = 40;
constexpr int kBoundarySearchPixels = 10;

// The x nearest to black on the row y within nReach of x.
int DarkestColumnNear(const Picture& picture, int x, int y, int nReach)
{
    int xBest = x;
    int nBest = INT_MAX;
    for (int px = std::max(x - nReach, 0); px <= std::min(x + nReach, picture.nWidth - 1); ++px) {
        const int nDistance = xdisplay::ColourDistance(picture.At(px, y), 0);
        if (nDistance < nBest) {
            nBest = nDistance;
            xBest = px;
        }
    }
    return xBest;
}

TEST_F(DisplaySession, APickedTableTakesTypedCellsAndTabsAndIsSavedCellByCell)
{
    const Rect& rcPage = S().rcPage;
    const Picture before = Still("before-table");
    Driver().Click(kTableButtonX, kTableButtonY);
    const Picture picker = Still("table-picker");
    // The picker covers the format bar below the button; the dark outlines of its squares,
    // 4 pixels in from its sides, find it: their sides from a band of that bar, their top
    // from a strip down the first square's left outline.
    const Rect rcBand{kTableButtonX - 15, kTableButtonY + 14, kTableButtonX + 200, kTableButtonY + 30};
    const Rect rcSides = DifferenceBoxIn(rcBand, before, picker);
    ASSERT_FALSE(rcSides.IsEmpty()) << "no picker showed below the button";
    // What the bar under the picker's edges shows may match the outlines' colour for a
    // pixel or two at either side.
    EXPECT_NEAR(rcSides.Width(), kPickerWidth - 8, 6);
    const int xSquares = rcSides.left;
    const Rect rcStrip{xSquares - 1, kTableButtonY + 12, xSquares + 2, kTableButtonY + 60};
    const Rect rcTop = DifferenceBoxIn(rcStrip, before, picker);
    ASSERT_FALSE(rcTop.IsEmpty());
    const int xPicker = xSquares - 4, yPicker = rcTop.top - 4;
    // Hovering the square of row 2, column 3 lights the six squares up to it; the press and
    // release there pick the size.
    Driver().MoveTo(xPicker + kPickerThreeByTwoDX, yPicker + kPickerThreeByTwoDY);
    const Picture hovered = Still("table-picker-hovered");
    const Rect rcPicked{xPicker + 4, yPicker + 4, xPicker + 4 + 3 * 28 - 2, yPicker + 4 + 2 * 28 - 2};
    EXPECT_GT(DifferencesIn(rcPicked, picker, hovered), 500)
        << "the squares up to the pointer light up";
    Driver().Click(xPicker + kPickerThreeByTwoDX, yPicker + kPickerThreeByTwoDY);
    Settle(300);
    // Low on the slide, below where the vertical form's scenario places its form.
    const Rect rcDrag{rcPage.left + rcPage.Width() / 4, rcPage.top + rcPage.Height() * 8 / 10,
                      rcPage.left + rcPage.Width() * 3 / 4, rcPage.top + rcPage.Height() * 17 / 20};
    Driver().Drag(rcDrag.left, rcDrag.top, rcDrag.right, rcDrag.bottom);
    const Picture drawn = Still("table-drawn");
    const Rect rcTable = DifferenceBoxIn(rcPage, before, drawn);
    ASSERT_FALSE(rcTable.IsEmpty()) << "no table showed";
    EXPECT_LE(rcTable.left, rcDrag.left + 10);
    EXPECT_GE(rcTable.Width(), rcDrag.Width() * 9 / 10) << "the table takes the dragged width";

    Driver().Type("Angle");
    Driver().Key("Tab");
    Driver().Type("i30");
    Driver().Key("Tab");
    Driver().Type("r22");
    Driver().Key("Tab");
    Driver().Key("Tab");
    Driver().Type("Ray");
    const Picture typed = Still("table-typed");
    // The cells, from the table's box: three columns, two rows.
    const int nColumn = rcTable.Width() / 3;
    const int nRow = rcTable.Height() / 2;
    auto cell = [&](int r, int c) {
        return Rect{rcTable.left + c * nColumn + 4, rcTable.top + r * nRow + 4, rcTable.left + (c + 1) * nColumn - 4,
                    rcTable.top + (r + 1) * nRow - 4};
    };
    for (const auto& [r, c] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
        EXPECT_GT(DifferencesIn(cell(r, c), drawn, typed), 20)
            << "the cell shows its text";
    }
    EXPECT_LE(DifferencesIn(cell(1, 2), drawn, typed), kCaretPixels)
        << "the last cell stays empty";
    const Rect rcAbove{rcPage.left, rcPage.top, rcPage.right, rcTable.top - 2};
    EXPECT_LE(DifferencesIn(rcAbove, drawn, typed, 8), kCaretPixels)
        << "the keys went to the table alone";

    const std::string strSaved = SaveAndRead();
    for (const char16_t* pszText : {u"Angle", u"i30", u"r22", u"Ray"})
        EXPECT_EQ(CountOf(strSaved, Utf16Bytes(pszText)), 1) << "each text once, in its own cell";
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(u"Anglei30")), 0);

    // The mouse: the boundary between the first two columns dragged right widens the first
    // column, and a click into the empty last cell puts the caret there for typing.
    const int yFirstRow = rcTable.top + nRow / 2;
    const int xBoundary = DarkestColumnNear(typed, rcTable.left + nColumn, yFirstRow, kBoundarySearchPixels);
    Driver().Drag(xBoundary, yFirstRow, xBoundary + kBoundaryDragPixels, yFirstRow);
    const Picture widened = Still("table-column-dragged");
    const Rect rcOldBoundary{xBoundary - 2, rcTable.top + nRow + 4, xBoundary + 3, rcTable.bottom - 4};
    const Rect rcNewBoundary{xBoundary + kBoundaryDragPixels - 4, rcTable.top + nRow + 4,
                             xBoundary + kBoundaryDragPixels + 5, rcTable.bottom - 4};
    EXPECT_GT(DifferencesIn(rcOldBoundary, typed, widened), 10)
        << "the boundary left its place";
    EXPECT_GT(DifferencesIn(rcNewBoundary, typed, widened), 10)
        << "the boundary stands where it was dropped";
    const Rect rcLastCell = cell(1, 2);
    ClickTheMiddleOf(rcLastCell);
    Driver().Type("Qz9");
    const Picture clicked = Still("table-cell-clicked");
    EXPECT_GT(DifferencesIn(rcLastCell, widened, clicked), 20)
        << "the clicked cell took the typing";
    const Rect rcFirstRow{rcTable.left + 2, rcTable.top + 2, rcTable.right - 2, rcTable.top + nRow - 2};
    EXPECT_LE(DifferencesIn(rcFirstRow, widened, clicked), kCaretPixels)
        << "the other cells kept their texts";
    const std::string strClicked = SaveAndRead();
    EXPECT_EQ(CountOf(strClicked, Utf16Bytes(u"Qz9")), 1) << "the typed text was saved in the cell";

    // The table menu's properties: the cell border page's diagonal button and OK draw a
    // diagonal through the current cell.
    Driver().Click(kTableMenuX, kMenuBarY);
    (void)Still("table-menu");
    Driver().Click(kTableMenuX + kTablePropertiesItemDX, kTablePropertiesItemY);
    const Picture sheet = Still("table-properties");
    // Looked for on the slide above the table, where only the sheet changes the picture (the
    // caret in the table and the slide's thumbnail change too).
    const Rect rcSheet = DifferenceBoxIn(rcAbove, clicked, sheet);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "no property sheet showed";
    // Every border arrives pressed (kept as it is); the first click releases the diagonal, the
    // second switches it on.
    Driver().Click(rcSheet.left + kDiagonalButtonDX, rcSheet.top + kDiagonalButtonDY);
    Settle(200);
    Driver().Click(rcSheet.left + kDiagonalButtonDX, rcSheet.top + kDiagonalButtonDY);
    (void)Still("table-properties-diagonal");
    Driver().Click(rcSheet.left + kTableSheetOkDX, rcSheet.top + kTableSheetOkDY);
    const Picture applied = Still("table-properties-applied");
    EXPECT_LE(DifferencesIn(rcSheet, clicked, applied, 8), kCaretPixels)
        << "the sheet went";
    EXPECT_GT(DifferencesIn(rcLastCell, clicked, applied),
              rcLastCell.Width() / 2)
        << "the cell shows its diagonal";
    EXPECT_LE(DifferencesIn(rcFirstRow, clicked, applied), kCaretPixels)
        << "the other cells kept their borders";

    // The table menu's drawing turns the mouse into the table pen: a stroke down the widened
    // first column, where its boundary stood before the drag, cuts it in two with a new line
    // through both rows; Esc ends the pen.
    Driver().Click(kTableMenuX, kMenuBarY);
    (void)Still("table-menu-pen");
    Driver().Click(kTableMenuX + kTablePropertiesItemDX, kTablePenItemY);
    Settle(300);
    const int yLastRow = (rcLastCell.top + rcLastCell.bottom) / 2;
    Driver().Drag(xBoundary, yFirstRow, xBoundary, yLastRow);
    const Picture cut = Still("table-pen-cut");
    Driver().Key("Escape");
    (void)Still("table-pen-ended");
    const Rect rcCut{xBoundary - 2, yFirstRow + 2, xBoundary + 3, yLastRow - 2};
    EXPECT_GT(DifferencesIn(rcCut, applied, cut), rcCut.Height() / 2)
        << "the pen drew a new column line down the table";
    const std::string strCut = SaveAndRead();
    EXPECT_EQ(CountOf(strCut, Utf16Bytes(u"Angle")), 1) << "the texts stay, once each";

    // A click on the empty slide beside the table ends its editing, as the next scenario expects.
    Driver().Click(rcPage.left + rcPage.Width() / 10, rcPage.top + rcPage.Height() * 19 / 20);
    (void)Still("table-left");
}

// The table the scenario above leaves: two cells of its first row dragged over and copied with
// Ctrl+C, the empty middle cell of the second row clicked, Ctrl+V puts the two copied cells
// there (over the diagonal cell beside it too), and one Ctrl+Z gives the row back as it was;
// then a word of the subtitle dragged into the cell, and undone.
constexpr int kAfterClickMs = 700;

TEST_F(DisplaySession, CopiedTableCellsPasteIntoTheClickedCellADraggedWordMovesAndEachUndoes)
{
    const Rect& rcPage = S().rcPage;
    const Rect rcDrag{rcPage.left + rcPage.Width() / 4, rcPage.top + rcPage.Height() * 8 / 10,
                      rcPage.left + rcPage.Width() * 3 / 4, rcPage.top + rcPage.Height() * 17 / 20};
    const Picture left = Still("paste-before");
    const Rect rcSearch{rcDrag.left - 15, rcDrag.top - 15, rcDrag.right + 15, rcDrag.bottom + 80};
    const Rect rcTable = xdisplay::FindInk(left, kBlackInk, kInkNear, rcSearch);
    ASSERT_GT(rcTable.Width(), rcDrag.Width() * 8 / 10) << "the table of the scenario before is not there";
    // The first column was widened by the scenario before.
    const int nRow = rcTable.Height() / 2;
    const int yFirstRow = rcTable.top + nRow / 2;
    const int x1 = DarkestColumnNear(left, rcTable.left + rcTable.Width() / 3 + kBoundaryDragPixels, yFirstRow,
                                     kBoundarySearchPixels);
    const int x2 = DarkestColumnNear(left, rcTable.left + rcTable.Width() * 2 / 3, yFirstRow, kBoundarySearchPixels);
    const int arrX[] = {rcTable.left, x1, x2, rcTable.right};
    auto cell = [&](int r, int c) {
        return Rect{arrX[c] + 4, rcTable.top + r * nRow + 4, arrX[c + 1] - 4, rcTable.top + (r + 1) * nRow - 4};
    };
    auto centre = [&](const Rect& rc) { return std::pair{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; };

    const auto [xFrom, yFrom] = centre(cell(0, 1));
    const auto [xTo, yTo] = centre(cell(0, 2));
    Driver().Click(xFrom, yFrom);
    // Past the double-click time, so the drag's press is a press of its own.
    WaitPastTheDoubleClickTime(kAfterClickMs);
    Driver().Drag(xFrom, yFrom, xTo, yTo);
    const Picture selected = Still("paste-cells-selected");
    EXPECT_GT(DifferencesIn(cell(0, 2), left, selected),
              cell(0, 2).Width() * cell(0, 2).Height() / 2)
        << "the dragged cells show selected";
    Driver().Key("c", {"ctrl"});
    Settle(200);

    const auto [xTarget, yTarget] = centre(cell(1, 1));
    Driver().Click(xTarget, yTarget);
    const Picture target = Still("paste-target-clicked");
    Driver().Key("v", {"ctrl"});
    const Picture pasted = Still("paste-pasted");
    EXPECT_GT(DifferencesIn(cell(1, 1), target, pasted), 20)
        << "the empty cell shows the first copied text";
    EXPECT_GT(DifferencesIn(cell(1, 2), target, pasted), 20)
        << "the cell beside it shows the second";
    const Rect rcFirstRow{rcTable.left + 2, rcTable.top + 2, rcTable.right - 2, rcTable.top + nRow - 2};
    EXPECT_LE(DifferencesIn(rcFirstRow, target, pasted), kCaretPixels)
        << "the copied row stays as it was";
    const Rect rcAbove{rcPage.left, rcPage.top, rcPage.right, rcTable.top - 2};
    EXPECT_LE(DifferencesIn(rcAbove, target, pasted, 8), kCaretPixels)
        << "nothing was pasted onto the slide";
    const std::string strPasted = SaveAndRead();
    EXPECT_EQ(CountOf(strPasted, Utf16Bytes(u"i30")), 2) << "the copied text is in two cells";
    EXPECT_EQ(CountOf(strPasted, Utf16Bytes(u"Qz9")), 0) << "the pasted cell took the place of its text";

    const Picture undone = UndoAndShow("paste-undone");
    const Rect rcSecondRow{rcTable.left + 2, rcTable.top + nRow + 2, rcTable.right - 2, rcTable.bottom - 2};
    EXPECT_LE(DifferencesIn(rcSecondRow, left, undone), kCaretPixels)
        << "one undo gives the second row back";
    const std::string strUndone = SaveAndRead();
    EXPECT_EQ(CountOf(strUndone, Utf16Bytes(u"i30")), 1);
    EXPECT_EQ(CountOf(strUndone, Utf16Bytes(u"Qz9")), 1);

    // A word of the subtitle double-clicked and dragged into the empty cell moves there; one
    // Ctrl+Z puts it back in the subtitle.
    const Rect rcSubtitle = xdisplay::FindInk(left, kSubtitleInk, kInkNear, Rect{rcPage.left, rcPage.top, rcPage.right,
                                                                                 rcTable.top - 2});
    ASSERT_FALSE(rcSubtitle.IsEmpty()) << "no subtitle showed";
    // "Hello", three quarters along the subtitle.
    const int xWord = rcSubtitle.left + rcSubtitle.Width() * 3 / 4;
    const int yWord = (rcSubtitle.top + rcSubtitle.bottom) / 2;
    Driver().DoubleClick(xWord, yWord);
    WaitPastTheDoubleClickTime(kAfterClickMs);
    const Picture word = Still("drag-word-selected");
    Driver().Drag(xWord, yWord, xTarget, yTarget);
    const Picture dropped = Still("drag-dropped");
    // The drag crosses the table whose cells the undo above read anew.
    ASSERT_TRUE(S().program.IsRunning()) << "the editor ended during the drag into the cell";
    EXPECT_GT(DifferencesIn(cell(1, 1), word, dropped), 20)
        << "the empty cell shows the dragged word";
    EXPECT_GT(DifferencesIn(rcSubtitle, left, dropped), 20)
        << "the word left the subtitle";
    Driver().Key("z", {"ctrl"});
    // The undo selects the subtitle's frame, whose outline crosses the table: a click on the
    // empty slide ends that, as the next scenario expects.
    Driver().Click(rcPage.left + rcPage.Width() / 10, rcPage.top + rcPage.Height() * 19 / 20);
    const Picture dragUndone = Still("drag-undone");
    ASSERT_TRUE(S().program.IsRunning()) << "the editor ended undoing the drop";
    EXPECT_LE(DifferencesIn(rcSecondRow, left, dragUndone),
              kCaretPixels)
        << "one undo takes the word out of the cell";
    EXPECT_LE(DifferencesIn(rcSubtitle, left, dragUndone), kCaretPixels)
        << "and puts it back into the subtitle";
}

// The chemistry bar (视图 > 工具栏 > 高分子结构式) and its single-bond tool.
constexpr int kChemistryBarItemX = 335, kChemistryBarItemY = 158;
constexpr int kBondToolX = 15, kBondToolY = 114;
constexpr int kEllipseToolX = 15, kEllipseToolY = 403;
constexpr int kCyclohexaneToolX = 15, kCyclohexaneToolY = 349;
constexpr int kCircledRingToolX = 15, kCircledRingToolY = 466;
constexpr int kTemplateLibraryX = 35, kTemplateLibraryY = 499;
// In the template library's menu below it: the amino acids' group, and in the palette it opens
// (its caption strip, then five rows of six 70-pixel cells from 135, 520: a heading row and a
// heading column, then the templates) the second template, alanine.
constexpr int kAminoAcidGroupX = 52, kAminoAcidGroupY = 522;
constexpr int kAminoAcidPaletteX = 135, kAminoAcidPaletteY = 520, kPaletteCell = 70;
constexpr int kPaletteColumns = 6, kPaletteRows = 5;
constexpr int kPaletteStripY = kAminoAcidPaletteY - 4;
// The amino acids' bar torn off floats from where it is let go, over the right of the page and
// the task pane: its cells from 17, 24 below and right of that point, its close box at the
// right of its caption.
constexpr int kTornBarX = 1150, kTornBarY = 450;
constexpr int kTornCellsDX = 17, kTornCellsDY = 24;
constexpr int kTornBarCloseX = kTornBarX + 434, kTornBarCloseY = kTornBarY + 10;
constexpr int kAlanineItemX = kAminoAcidPaletteX + 2 * kPaletteCell + kPaletteCell / 2;
constexpr int kAlanineItemY = kAminoAcidPaletteY + kPaletteCell + kPaletteCell / 2;
// The object menu that a right press opens: its drawing properties item, from the press. In
// the structure's sheet, centred on the screen: the bond page's colour button's arrow and the
// red of its colour palette; the atom page in the page tree and its radius box; the atom's fill
// page in the tree, its colour button's arrow and the blue of that palette; OK.
constexpr int kDrawingPropertiesDX = 80, kDrawingPropertiesDY = 147;
constexpr int kBondColourArrowX = 860, kBondColourArrowY = 324;
constexpr int kRedCellX = 793, kRedCellY = 408;
constexpr int kAtomPageX = 584, kAtomPageY = 317;
constexpr int kAtomRadiusX = 880, kAtomRadiusY = 322;
constexpr int kAtomFillPageX = 630, kAtomFillPageY = 381;
constexpr int kFillColourArrowX = 872, kFillColourArrowY = 357;
constexpr int kBlueCellX = 891, kBlueCellY = 396;
constexpr int kStructureSheetOkX = 923, kStructureSheetOkY = 662;
constexpr uint32_t kRedInk = 0xFF0000;
// The label button's drop arrow and, in its menu of label groups, the item "CH3".
constexpr int kLabelArrowX = 35, kLabelArrowY = 254;
constexpr int kLabelCH3X = 30, kLabelCH3Y = 438;
// A structure's selection handles are solid squares, the page inverted under them: dark on
// the light slides. No line or letter is this thick.
constexpr int kSolidReach = 4;
constexpr int kDarkest = 100;

// The box of the pixels whose whole neighbourhood (kSolidReach around) is dark: the selection
// handles of the selected structure.
Rect SolidInkBox(const Picture& picture, const Rect& rcWithin)
{
    Rect rcBox;
    const auto IsBlack = [&](int x, int y) {
        return xdisplay::ColourDistance(picture.At(x - picture.x, y - picture.y), kBlackInk) <= kDarkest;
    };
    for (int y = rcWithin.top + kSolidReach; y < rcWithin.bottom - kSolidReach; ++y) {
        for (int x = rcWithin.left + kSolidReach; x < rcWithin.right - kSolidReach; ++x) {
            bool bSolid = true;
            for (int dy = -kSolidReach; dy <= kSolidReach && bSolid; ++dy)
                for (int dx = -kSolidReach; dx <= kSolidReach && bSolid; ++dx)
                    bSolid = IsBlack(x + dx, y + dy);
            if (!bSolid)
                continue;
            if (rcBox.IsEmpty())
                rcBox = Rect{x, y, x + 1, y + 1};
            rcBox = Rect{std::min(rcBox.left, x), std::min(rcBox.top, y), std::max(rcBox.right, x + 1),
                         std::max(rcBox.bottom, y + 1)};
        }
    }
    return rcBox;
}

// The amino acids' cells from the top left corner: a picture in each template cell, none in
// the heading row and column.
void ExpectTemplateCells(const Picture& picture, int x0, int y0, const char* pszWhere)
{
    for (int nRow = 0; nRow < kPaletteRows; ++nRow) {
        for (int nColumn = 0; nColumn < kPaletteColumns; ++nColumn) {
            const int xCell = x0 + nColumn * kPaletteCell, yCell = y0 + nRow * kPaletteCell;
            const Rect rcCell{xCell + 4, yCell + 4, xCell + kPaletteCell - 4, yCell + kPaletteCell - 4};
            const bool bHeading = nRow == 0 || nColumn == 0;
            EXPECT_EQ(xdisplay::FindInk(picture, kBlackInk, kInkNear, rcCell).IsEmpty(), bHeading)
                << pszWhere << (bHeading ? ": ink in heading cell " : ": no template picture in cell ") << nRow << ","
                << nColumn;
        }
    }
}

TEST_F(DisplaySession, TheBondToolDrawsABondASecondBondFromItsAtomJoinsItAndTheEllipseToolDrawsAnEllipse)
{
    // The bar's pictures and the palettes' templates are files the build writes beside the
    // program; without them the bar shows letters and the palettes no pictures.
    const std::filesystem::path programFolder = std::filesystem::path(LUMORA_PROGRAM).parent_path();
    ASSERT_TRUE(std::filesystem::exists(programFolder / "ChemTplt.dat") &&
                std::filesystem::exists(programFolder / "ChemBitmaps" / "189.bmp"))
        << "the chemistry templates and bar pictures are missing from " << programFolder;
    Driver().Click(kViewMenuX, kMenuBarY);
    Settle(300);
    Driver().Click(kToolbarsItemX, kToolbarsItemY);
    Settle(300);
    Driver().Click(kChemistryBarItemX, kChemistryBarItemY);
    // The bar docks at the left and moves the page: the subtitle is found again, in two stills
    // in a row at the same place, as a busy machine may pause the layout longer than a still.
    Picture withBar = Still("chemistry-bar");
    Rect rcSubtitle = xdisplay::FindInk(withBar, kSubtitleInk, kInkNear, S().rcPage);
    for (int nTry = 0; nTry < 5; ++nTry) {
        xdisplay::SleepMs(300);
        Picture again = Still("chemistry-bar");
        const Rect rcAgain = xdisplay::FindInk(again, kSubtitleInk, kInkNear, S().rcPage);
        const bool bSame = rcAgain.left == rcSubtitle.left && rcAgain.top == rcSubtitle.top;
        withBar = std::move(again);
        rcSubtitle = rcAgain;
        if (bSame)
            break;
    }
    ASSERT_FALSE(rcSubtitle.IsEmpty()) << "the first slide's subtitle does not show";
    // The bond tool's button shows its bond rising to the right: ink at the lower left and the
    // upper right of its middle, none at the other two corners.
    const auto BondInk = [&withBar](int dx, int dy) {
        const int x = kBondToolX + (dx < 0 ? -5 : 2), y = kBondToolY + (dy < 0 ? -5 : 2);
        return !xdisplay::FindInk(withBar, kBlackInk, kDarkInkNear, Rect{x, y, x + 4, y + 4}).IsEmpty();
    };
    EXPECT_TRUE(BondInk(-1, 1) && BondInk(1, -1) && !BondInk(-1, -1) && !BondInk(1, 1))
        << "the bond button does not show a bond";
    const int x0 = rcSubtitle.left;
    const int y0 = rcSubtitle.bottom + 3 * rcSubtitle.Height() + 100;
    const Rect rcAround{x0 - 80, y0 - 80, x0 + 200, y0 + 200};

    // A bond dragged to the right: its line starts at the press and the new structure is selected.
    Driver().Click(kBondToolX, kBondToolY);
    (void)Still("chemistry-tool-armed");   // the button shows the tool armed before the drag
    Driver().Drag(x0, y0, x0 + 150, y0);
    const Picture first = Still("chemistry-first-bond");
    EXPECT_FALSE(xdisplay::FindInk(first, kBlackInk, kInkNear, Rect{x0 + 2, y0 - 1, x0 + 12, y0 + 2}).IsEmpty())
        << "the bond's line shows right of the press";
    EXPECT_TRUE(xdisplay::FindInk(withBar, kBlackInk, kInkNear, Rect{x0 + 2, y0 - 1, x0 + 12, y0 + 2}).IsEmpty())
        << "nothing black was there before";
    const Rect rcFirst = SolidInkBox(first, rcAround);
    ASSERT_FALSE(rcFirst.IsEmpty()) << "the new structure shows no selection handles";
    EXPECT_GT(rcFirst.right, x0 + 10);

    // A second bond from the first bond's first atom, downwards: it snaps to that atom, and the
    // two structures become one, whose handles hold both bonds.
    Driver().Click(kBondToolX, kBondToolY);
    (void)Still("chemistry-tool-armed");   // the button shows the tool armed before the drag
    Driver().Drag(x0, y0, x0, y0 + 150);
    const Picture second = Still("chemistry-second-bond");
    EXPECT_FALSE(xdisplay::FindInk(second, kBlackInk, kInkNear, Rect{x0 - 1, y0 + 2, x0 + 2, y0 + 12}).IsEmpty())
        << "the second bond's line shows below the press";
    const Rect rcJoined = SolidInkBox(second, rcAround);
    ASSERT_FALSE(rcJoined.IsEmpty());
    EXPECT_LE(rcJoined.left, rcFirst.left + 2) << "one structure holds both bonds";
    EXPECT_GE(rcJoined.right, rcFirst.right - 2) << "one structure holds both bonds";
    EXPECT_GT(rcJoined.bottom, rcFirst.bottom + 5);

    // A right press on the selected structure opens the object menu, whose drawing properties
    // open the structure's sheet for all its elements. The bond page's colour made red, the
    // atoms given a radius of 1.5 mm and the first atom's fill made blue, OK shows both bonds
    // red between the atoms' dots, the first atom's blue; an undo puts it all back.
    const Rect rcBonds{x0 - 8, y0 - 8, x0 + 30, y0 + 30};
    const Rect rcFirstBond{x0 + 10, y0 - 1, x0 + 30, y0 + 2};
    const Rect rcFirstAtom{x0 - 3, y0 - 3, x0 + 4, y0 + 4};
    Driver().Click(x0 + 15, y0, 3);
    Settle(400);
    (void)Still("chemistry-object-menu");
    Driver().Click(x0 + 15 + kDrawingPropertiesDX, y0 + kDrawingPropertiesDY);
    Settle(600);
    (void)Still("chemistry-structure-sheet");
    Driver().Click(kBondColourArrowX, kBondColourArrowY);
    Settle(400);
    (void)Still("chemistry-bond-colours");
    Driver().Click(kRedCellX, kRedCellY);
    Settle(300);
    Driver().Click(kAtomPageX, kAtomPageY);
    Settle(400);
    Driver().DoubleClick(kAtomRadiusX, kAtomRadiusY);
    Driver().Key("Home");
    Driver().Key("End", {"shift"});
    Driver().Type("1.5");
    Driver().Key("Tab");
    Settle(300);
    (void)Still("chemistry-atom-page");
    Driver().Click(kAtomFillPageX, kAtomFillPageY);
    Settle(400);
    Driver().Click(kFillColourArrowX, kFillColourArrowY);
    Settle(400);
    (void)Still("chemistry-atom-fill-colours");
    Driver().Click(kBlueCellX, kBlueCellY);
    Settle(300);
    Driver().Click(kStructureSheetOkX, kStructureSheetOkY);
    Settle(400);
    const Picture coloured = Still("chemistry-structure-coloured");
    EXPECT_FALSE(xdisplay::FindInk(coloured, kRedInk, kInkNear, rcFirstBond).IsEmpty()) << "the first bond is red";
    EXPECT_FALSE(xdisplay::FindInk(coloured, kRedInk, kInkNear, Rect{x0 - 1, y0 + 10, x0 + 2, y0 + 30}).IsEmpty())
        << "the second bond is red";
    EXPECT_FALSE(xdisplay::FindInk(coloured, kBlueInk, kInkNear, rcFirstAtom).IsEmpty()) << "the first atom is a blue dot";
    EXPECT_TRUE(xdisplay::FindInk(second, kRedInk, kInkNear, rcBonds).IsEmpty()) << "no red was there before";
    EXPECT_TRUE(xdisplay::FindInk(second, kBlueInk, kInkNear, rcBonds).IsEmpty()) << "no blue was there before";
    UndoFromTheEditMenu();
    const Picture undoneColours = Still("chemistry-structure-colours-undone");
    EXPECT_TRUE(xdisplay::FindInk(undoneColours, kRedInk, kInkNear, rcBonds).IsEmpty()) << "the undo takes the red away";
    EXPECT_TRUE(xdisplay::FindInk(undoneColours, kBlueInk, kInkNear, rcBonds).IsEmpty()) << "and the blue";
    EXPECT_FALSE(xdisplay::FindInk(undoneColours, kBlackInk, kInkNear, rcFirstBond).IsEmpty()) << "the bond is black again";
    EXPECT_EQ(DifferencesIn(rcBonds, second, undoneColours), 0)
        << "the atoms have no dots again";

    // An ellipse dragged beside them: its outline passes through the middles of its box's
    // sides, its inside stays clear, and its own structure's handles hold the box.
    const int xe = x0 + 250;
    const int ye = y0;
    Driver().Click(kEllipseToolX, kEllipseToolY);
    (void)Still("chemistry-tool-armed");   // the button shows the tool armed before the drag
    Driver().Drag(xe, ye, xe + 160, ye + 100);
    const Picture ellipse = Still("chemistry-ellipse");
    for (const int x : {xe, xe + 160})
        EXPECT_FALSE(xdisplay::FindInk(ellipse, kBlackInk, kInkNear, Rect{x - 2, ye + 45, x + 3, ye + 56}).IsEmpty())
            << "the outline at the side through " << x;
    EXPECT_TRUE(xdisplay::FindInk(ellipse, kBlackInk, kInkNear, Rect{xe + 60, ye + 35, xe + 100, ye + 65}).IsEmpty())
        << "the inside is not filled";
    const Rect rcEllipse = SolidInkBox(ellipse, Rect{xe - 40, ye - 40, xe + 200, ye + 140});
    ASSERT_FALSE(rcEllipse.IsEmpty()) << "the new ellipse's structure shows no selection handles";
    EXPECT_LE(rcEllipse.left, xe + 2);
    EXPECT_GE(rcEllipse.right, xe + 158);

    // The label button's menu gives "CH3"; a click right of the ellipse puts the label there on
    // an atom of its own: its letters show where the page was clear (below the ellipse stands
    // the table that the table test left on the slide).
    const int xl = xe + 240;
    const int yl = ye + 50;
    const Rect rcLabel{xl - 12, yl - 10, xl + 40, yl + 12};
    EXPECT_TRUE(xdisplay::FindInk(ellipse, kBlackInk, kInkNear, rcLabel).IsEmpty()) << "the page is clear there";
    Driver().Click(kLabelArrowX, kLabelArrowY);
    Settle(400);
    (void)Still("chemistry-label-menu");
    Driver().Click(kLabelCH3X, kLabelCH3Y);
    Settle(200);
    Driver().Click(xl, yl);
    const Picture label = Still("chemistry-label");
    EXPECT_FALSE(xdisplay::FindInk(label, kBlackInk, kInkNear, Rect{xl - 6, yl - 8, xl + 6, yl + 8}).IsEmpty())
        << "the C on the atom";
    EXPECT_FALSE(xdisplay::FindInk(label, kBlackInk, kInkNear, Rect{xl + 6, yl - 8, xl + 30, yl + 10}).IsEmpty())
        << "H3 right of it";

    // A double click on the label edits it in place: Home puts the caret before its text, "OH"
    // typed goes there in the normal script, Shift+End and Delete take "CH3" away after it, and
    // Esc ends the editing. A click beside it leaves the structure, whose handles would hide the
    // letters: the label then shows other letters, as high as those of "CH3", and stays as it is
    // while the caret would blink.
    const Rect rcTyped{xl - 12, yl - 10, xl + 60, yl + 14};
    const int yAside = yl - 90;
    Driver().Click(xl, yAside);
    const Rect rcCH3 = xdisplay::FindInk(Still("chemistry-label-placed"), kBlackInk, kInkNear, rcTyped);
    ASSERT_FALSE(rcCH3.IsEmpty());
    const Picture placedLabel = Driver().Capture(rcTyped);
    Driver().DoubleClick(xl, yl);
    Settle(300);
    (void)Still("chemistry-label-editing");
    Driver().Key("Home");
    Driver().Type("OH");
    Settle(300);
    (void)Still("chemistry-label-typed");
    Driver().Key("End", {"shift"});
    Driver().Key("Delete");
    Driver().Key("Escape");
    Driver().Click(xl, yAside);
    const Picture typed = Still("chemistry-label-edited");
    const Rect rcOH = xdisplay::FindInk(typed, kBlackInk, kInkNear, rcTyped);
    ASSERT_FALSE(rcOH.IsEmpty()) << "the typed label shows";
    EXPECT_GE(rcOH.Height(), rcCH3.Height() - 4) << "OH is in the normal script";
    const Picture edited = Driver().Capture(rcTyped);
    EXPECT_GT(xdisplay::CountDifferences(edited, placedLabel, 16), 20) << "other letters show where CH3 was";
    xdisplay::SleepMs(700);
    EXPECT_EQ(xdisplay::CountDifferences(Driver().Capture(rcTyped), edited, 16), 0) << "no caret is left";

    // Seven undos: the typed letters go one by one, then the step the double click's press on
    // the selected label began, then the label, the ellipse, the second bond and the first;
    // the bar is hidden: the slide is left as the later steps expect it.
    for (int i = 0; i < 7; ++i) {
        UndoFromTheEditMenu();
        (void)Still(("chemistry-undo-" + std::to_string(i)).c_str());
    }
    const Picture undone = Still("chemistry-undone");
    // The rectangle stops above the table that the table test left lower on the slide.
    EXPECT_TRUE(xdisplay::FindInk(undone, kBlackInk, kInkNear, Rect{x0 - 20, y0 - 20, xe + 180, ye + 125}).IsEmpty())
        << "the structures are gone after seven undos";
    EXPECT_TRUE(xdisplay::FindInk(undone, kBlackInk, kInkNear, rcLabel).IsEmpty()) << "the label is gone";

    // A click with the cyclohexane button places a whole ring, a click with "苯环2" a ring with
    // its circle inside; a click beside them leaves their selection. Two undos take both away.
    const POINT ptHexagon = {x0 + 40, y0};
    const POINT ptCircled = {xe + 60, ye};
    Driver().Click(kCyclohexaneToolX, kCyclohexaneToolY);
    Settle(200);
    Driver().Click(ptHexagon.x, ptHexagon.y);
    Driver().Click(kCircledRingToolX, kCircledRingToolY);
    Settle(200);
    Driver().Click(ptCircled.x, ptCircled.y);
    Driver().Click(xl, yAside);
    const Picture rings = Still("chemistry-rings");
    for (const POINT pt : {ptHexagon, ptCircled}) {
        const bool bCircled = pt.x == ptCircled.x;
        const Rect rcRing = xdisplay::FindInk(rings, kBlackInk, kInkNear, Rect{pt.x - 80, pt.y - 80, pt.x + 80, pt.y + 80});
        ASSERT_FALSE(rcRing.IsEmpty()) << "no ring at " << pt.x;
        // A ring of six at one bond a side is about 33 by 38 pixels at this zoom.
        EXPECT_NEAR(rcRing.Width(), 66, 8) << pt.x;
        EXPECT_NEAR(rcRing.Height(), 76, 8) << pt.x;
        const int nHalf = rcRing.Width() / 3;
        const int cx = (rcRing.left + rcRing.right) / 2, cy = (rcRing.top + rcRing.bottom) / 2;
        EXPECT_EQ(xdisplay::FindInk(rings, kBlackInk, kInkNear, Rect{cx - nHalf, cy - nHalf, cx + nHalf, cy + nHalf}).IsEmpty(), !bCircled)
            << (bCircled ? "the circle shows inside the ring" : "the plain ring is empty inside");
    }
    for (int i = 0; i < 2; ++i) {
        UndoFromTheEditMenu();
    }
    EXPECT_TRUE(xdisplay::FindInk(Still("chemistry-rings-undone"), kBlackInk, kInkNear, Rect{x0 - 20, y0 - 20, xe + 180, ye + 125}).IsEmpty())
        << "the rings are gone after two undos";

    // The template library button opens the menu of the template groups; the amino acids'
    // group opens the palette of its templates' pictures, six columns in five rows, and
    // alanine chosen there is placed by a click on the page: its skeleton and labels show
    // right of and below the press. An undo takes it.
    Driver().Click(kTemplateLibraryX, kTemplateLibraryY);
    Settle(400);
    (void)Still("chemistry-template-library");
    Driver().MoveTo(kAminoAcidGroupX, kAminoAcidGroupY);
    Settle(500);
    const Picture palette = Still("chemistry-template-group");
    ExpectTemplateCells(palette, kAminoAcidPaletteX, kAminoAcidPaletteY, "the palette");
    Driver().MoveTo(kAlanineItemX, kAminoAcidGroupY);
    Settle(200);
    (void)Still("chemistry-template-hot");  // alanine's cell framed
    Driver().Click(kAlanineItemX, kAlanineItemY);
    Settle(300);
    const POINT ptAlanine = {x0 + 40, y0};
    const Rect rcAlanine{ptAlanine.x - 30, ptAlanine.y - 60, ptAlanine.x + 150, ptAlanine.y + 90};
    EXPECT_TRUE(xdisplay::FindInk(Still("chemistry-template-armed"), kBlackInk, kInkNear, rcAlanine).IsEmpty())
        << "the page is clear there";
    Driver().Click(ptAlanine.x, ptAlanine.y);
    Driver().Click(xl, yAside);
    const Picture alanine = Still("chemistry-template-placed");
    const Rect rcPlaced = xdisplay::FindInk(alanine, kBlackInk, kInkNear, rcAlanine);
    ASSERT_FALSE(rcPlaced.IsEmpty()) << "no template was placed";
    EXPECT_GT(rcPlaced.right, ptAlanine.x + 80) << "the carboxyl group lies right of the amino group";
    EXPECT_GT(rcPlaced.bottom, ptAlanine.y + 40) << "the methyl group hangs below";
    EXPECT_LT(rcPlaced.left, ptAlanine.x - 5) << "H2N reads leftwards from its atom";
    UndoFromTheEditMenu();
    const Picture templateUndone = Still("chemistry-template-undone");
    EXPECT_TRUE(xdisplay::FindInk(templateUndone, kBlackInk, kInkNear, rcAlanine).IsEmpty())
        << "the template is gone after an undo";

    // The amino acids' palette dragged off by its caption strip floats as the bar of its
    // templates where it was let go.
    Driver().Click(kTemplateLibraryX, kTemplateLibraryY);
    Settle(400);
    Driver().MoveTo(kAminoAcidGroupX, kAminoAcidGroupY);
    Settle(500);
    Driver().MoveTo(kAlanineItemX, kAminoAcidGroupY);
    Settle(200);
    Driver().Drag(kAminoAcidPaletteX + 40, kPaletteStripY, kTornBarX, kTornBarY);
    Settle(500);
    const Rect rcTornCells{kTornBarX + kTornCellsDX, kTornBarY + kTornCellsDY,
                           kTornBarX + kTornCellsDX + kPaletteColumns * kPaletteCell,
                           kTornBarY + kTornCellsDY + kPaletteRows * kPaletteCell};
    ExpectTemplateCells(Still("chemistry-template-torn"), rcTornCells.left, rcTornCells.top, "the torn-off bar");
    Driver().Click(kTornBarCloseX, kTornBarCloseY);
    Settle(300);
    // What stands there (the page's edge, its number) shows again as before the tear-off.
    EXPECT_LE(DifferencesIn(rcTornCells, templateUndone, Still("chemistry-template-torn-closed")),
              kCaretPixels)
        << "its close box hides the floating bar";
    Driver().Click(kViewMenuX, kMenuBarY);
    Settle(300);
    Driver().Click(kToolbarsItemX, kToolbarsItemY);
    Settle(300);
    Driver().Click(kChemistryBarItemX, kChemistryBarItemY);
    (void)Still("chemistry-bar-hidden");
}

// At this screen size: the insert menu's vertical form item; in the vertical form's sheet,
// its expression box and its OK button from the sheet's top left corner.
constexpr int kVerticalFormItemX = 255, kVerticalFormItemY = 78;
constexpr int kExpressionBoxDX = 410, kExpressionBoxDY = 44;
constexpr int kSheetOkDX = 446, kSheetOkDY = 457;
// Where the second operand's tens digit of a two-by-two-digit product lies in the picture of
// the selected form (its cells, rules and handles), as shares of that picture's width and
// height.
constexpr double kSecondOperandTensX = 0.68, kSecondOperandTensY = 0.325;
constexpr int kFormMarginPixels = 40;

// Whether the stored cells hold one of row 1, column 1 with this character: the raw 20-byte
// cell is row, column, height, width (int32 each), then the character.
int CountCellsOfRowOneColumnOne(const std::string& strBytes, char ch)
{
    const std::string strPlace("\x01\x00\x00\x00\x01\x00\x00\x00", 8);
    int nCount = 0;
    for (size_t nAt = strBytes.find(strPlace); nAt != std::string::npos; nAt = strBytes.find(strPlace, nAt + 1))
        nCount += nAt + 16 < strBytes.size() && strBytes[nAt + 16] == ch ? 1 : 0;
    return nCount;
}

TEST_F(DisplaySession, TheInsertMenuPlacesAVerticalFormAndATypedDigitReplacesACell)
{
    const Picture before = Still("before-vertical-form");
    ChooseFromTheMenu(kInsertMenuX, "insert-menu", kVerticalFormItemX, kVerticalFormItemY);
    const Picture sheet = Still("vertical-form-sheet");
    const Rect rcSheet = DifferenceBoxIn(kAboveTheStatusBar, before, sheet);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "no sheet showed";
    Driver().Click(rcSheet.left + kExpressionBoxDX, rcSheet.top + kExpressionBoxDY);
    Driver().Type("46*27");
    (void)Still("vertical-form-typed");
    Driver().Click(rcSheet.left + kSheetOkDX, rcSheet.top + kSheetOkDY);
    const Picture closed = Still("vertical-form-sheet-closed");
    EXPECT_LE(DifferencesIn(rcSheet, before, closed, 8), kCaretPixels)
        << "the sheet went and nothing was placed yet";

    // A click on the empty slide below the subtitle places the form there, selected.
    const Rect& rcPage = S().rcPage;
    const int xPlace = rcPage.left + rcPage.Width() / 4, yPlace = rcPage.top + rcPage.Height() * 45 / 100;
    Driver().Click(xPlace, yPlace);
    const Picture placed = Still("vertical-form-placed");
    const Rect rcForm = DifferenceBoxIn(rcPage, closed, placed);
    ASSERT_FALSE(rcForm.IsEmpty()) << "no form was placed";
    // The click is the top left corner of the cells' frame; the selection's handles stand a
    // little outside it.
    EXPECT_TRUE(rcForm.left <= xPlace && xPlace - rcForm.left <= kFormMarginPixels) << "the form is not where the click was";
    EXPECT_TRUE(rcForm.top <= yPlace && yPlace - rcForm.top <= kFormMarginPixels);
    // Five rows (46, 27, 322, 92, 1242) and five columns ("=" and four digits) of 10 mm cells.
    EXPECT_GT(rcForm.Width(), 200);
    EXPECT_GT(rcForm.Height(), 200);

    // A click on the 2 of 27 picks that cell; a typed 8 replaces it, on the screen and in the file.
    const int xCell = rcForm.left + static_cast<int>(rcForm.Width() * kSecondOperandTensX);
    const int yCell = rcForm.top + static_cast<int>(rcForm.Height() * kSecondOperandTensY);
    Driver().Click(xCell, yCell);
    const Picture picked = Still("vertical-form-cell-picked");
    const Rect rcPicked = DifferenceBoxIn(rcForm, placed, picked);
    ASSERT_FALSE(rcPicked.IsEmpty()) << "the cell shows no mark";
    EXPECT_TRUE(rcPicked.left <= xCell && xCell <= rcPicked.right && rcPicked.top <= yCell && yCell <= rcPicked.bottom)
        << "the mark is not on the clicked cell";
    EXPECT_LT(rcPicked.Width(), rcForm.Width() / 2) << "one cell is marked, not the form";
    const std::string strBefore = ReadFile(S().strDeck);
    Driver().Type("8");
    const Picture typed = Still("vertical-form-cell-typed");
    const Rect rcTyped = DifferenceBoxIn(rcForm, picked, typed);
    ASSERT_FALSE(rcTyped.IsEmpty()) << "the cell shows no new digit";
    EXPECT_TRUE(rcTyped.left >= rcPicked.left && rcTyped.right <= rcPicked.right && rcTyped.top >= rcPicked.top &&
                rcTyped.bottom <= rcPicked.bottom)
        << "the digit changed outside the picked cell";
    const std::string strSaved = SaveAndRead();
    EXPECT_EQ(CountOf(strSaved, "46*27"), 1) << "the form's expression is saved";
    EXPECT_EQ(CountCellsOfRowOneColumnOne(strSaved, '8'), CountCellsOfRowOneColumnOne(strBefore, '8') + 1)
        << "the typed digit is saved in its cell";
    EXPECT_EQ(CountCellsOfRowOneColumnOne(strSaved, '2'), CountCellsOfRowOneColumnOne(strBefore, '2'))
        << "the 2 it replaced is not saved";
}

// The light paths slide: a click into the first arrow's label enters the formula, and the
// typed characters go into the label.
// The sample's slides by their place in the deck (0 is the first).
constexpr int kLightPathsSlide = 6;
constexpr int kRefractiveIndexSlide = 8;
constexpr uint32_t kLightPathsRed = 0xBE1E28;

TEST_F(DisplaySession, AClickIntoAnArrowsLabelTakesTheCaretAndTypingGoesIntoIt)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(kLightPathsSlide));
    const Picture slide = Still("light-paths");
    // "七色光" in red stands right of the first arrow; the arrow's label is the black ink above
    // the arrow's shaft, left of it.
    const Rect rcRed = xdisplay::FindInk(slide, kLightPathsRed, 40, S().rcPage);
    ASSERT_FALSE(rcRed.IsEmpty()) << "the light paths slide does not show";
    const int nLine = rcRed.Height();
    const Rect rcArrowArea{rcRed.left - 4 * nLine, rcRed.top - nLine, rcRed.left - 2, rcRed.top + nLine / 2};
    const Rect rcArrow = xdisplay::FindInk(slide, kBlackInk, 60, rcArrowArea);
    ASSERT_FALSE(rcArrow.IsEmpty()) << "no arrow left of the red text";
    const Rect rcLabel{rcArrow.left, rcArrow.top, rcArrow.right, rcArrow.top + nLine / 2};
    const int nLabelInk = InkPixels(slide, kBlackInk, rcLabel);

    Driver().Click((rcArrow.left + rcArrow.right) / 2, rcArrow.top + nLine / 5);
    Driver().Key("End");
    Driver().Type("Q");
    const Picture typed = Still("label-typed");
    EXPECT_GT(InkPixels(typed, kBlackInk, Rect{rcLabel.left - nLine, rcLabel.top, rcLabel.right + nLine, rcLabel.bottom}),
              nLabelInk)
        << "the typed character shows in the label";
    EXPECT_EQ(xdisplay::FindInk(typed, kLightPathsRed, 40, S().rcPage).left > rcRed.left, true)
        << "the wider label pushes the text after the arrow to the right";
    const std::string strSaved = SaveAndRead();
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(u"三棱镜Q")), 1) << "the character went into the label";
}

// The refractive index slide: its navy ink runs from the title's top left to the end of the
// first body line; the square root of 2 stands at these fractions of that box (its reference
// picture), right after "根号：".
constexpr uint32_t kRefractiveIndexNavy = 0x14286E;
constexpr double kRadicandAcross = 0.235;
constexpr double kRadicandDown = 1.505;

TEST_F(DisplaySession, AClickIntoASquareRootTakesTheCaretAndTypingGoesIntoTheRadicand)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(kRefractiveIndexSlide));
    const Picture slide = Still("refractive-index");
    const Rect rcNavy = xdisplay::FindInk(slide, kRefractiveIndexNavy, 40, S().rcPage);
    ASSERT_FALSE(rcNavy.IsEmpty()) << "the refractive index slide does not show";
    const int x = rcNavy.left + static_cast<int>(rcNavy.Width() * kRadicandAcross);
    const int y = rcNavy.top + static_cast<int>(rcNavy.Height() * kRadicandDown);
    const int nLine = rcNavy.Height() / 6;
    const Rect rcRoot{x - nLine, y - nLine, x + 2 * nLine, y + nLine};
    const int nRootInk = InkPixels(slide, kBlackInk, rcRoot);
    ASSERT_GT(nRootInk, 0) << "the square root does not show where the slide has it";

    Driver().Click(x, y);
    Driver().Key("End");
    Driver().Type("Q");
    const Picture typed = Still("radicand-typed");
    EXPECT_GT(InkPixels(typed, kBlackInk, rcRoot), nRootInk) << "the typed character shows under the root";
    const std::string strSaved = SaveAndRead();
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(u"2Q")), 1) << "the character went into the radicand";
}

// The geometry bar's buttons that draw a geometry board and a point.
constexpr unsigned kBoardTool = 32804, kPointTool = 32860;

// Rows (or columns) of the rectangle crossed by an unbroken dark line at least nLength long.
int DarkLines(const Picture& picture, const Rect& rc, int nLength, bool bRows)
{
    int nLines = 0;
    const int nOuter = bRows ? rc.Height() : rc.Width();
    const int nInner = bRows ? rc.Width() : rc.Height();
    for (int i = 0; i < nOuter; ++i) {
        int nRun = 0;
        int nLongest = 0;
        for (int j = 0; j < nInner; ++j) {
            const int x = bRows ? rc.left + j : rc.left + i;
            const int y = bRows ? rc.top + i : rc.top + j;
            nRun = xdisplay::ColourDistance(picture.At(x - picture.x, y - picture.y), kBlackInk) <= 96 ? nRun + 1 : 0;
            nLongest = std::max(nLongest, nRun);
        }
        nLines += nLongest >= nLength ? 1 : 0;
    }
    return nLines;
}

// How many 2 x 2 blocks of dark pixels stand within the rectangle: the discs of points (grid
// lines are one pixel wide and make none, nor do their crossings).
int DarkBlocks(const Picture& picture, const Rect& rc)
{
    auto dark = [&](int x, int y) { return xdisplay::ColourDistance(picture.At(x - picture.x, y - picture.y), kBlackInk) <= 96; };
    int nBlocks = 0;
    for (int y = rc.top; y < rc.bottom - 1; ++y)
        for (int x = rc.left; x < rc.right - 1; ++x)
            nBlocks += dark(x, y) && dark(x + 1, y) && dark(x, y + 1) && dark(x + 1, y + 1) ? 1 : 0;
    return nBlocks;
}

// The free triangle of the sample's board: its top vertex A dragged with the mouse takes the
// midpoints of AB and AC half the way, and undo brings them back.
void DisplaySession::ExpectTriangleVertexDragTakesTheMidpoints(const Rect& rcPaper, POINT ptGrid)
{
    auto discNear = [](const Picture& picture, POINT ptScreen) {
        return DarkBlocks(picture, BoxAround(ptScreen, 5));
    };
    const POINT ptA = PageToScreen(rcPaper, POINT{kSampleTriangleFrom.x + (kSampleTriangleTo.x - kSampleTriangleFrom.x) / 3,
                                                  kSampleTriangleFrom.y});
    const POINT ptMidAB = PageToScreen(rcPaper, kSampleTriangleMidAB);
    const POINT ptMidAC = PageToScreen(rcPaper, kSampleTriangleMidAC);
    const Picture before = Still("polygon-before");
    EXPECT_GT(discNear(before, ptMidAB), 0) << "the midpoint of AB shows";
    EXPECT_GT(discNear(before, ptMidAC), 0) << "the midpoint of AC shows";
    Driver().Click(ptGrid.x + 3, ptGrid.y + 3);
    Settle(300);
    const int ax = 40, ay = -20;
    Driver().Drag(ptA.x, ptA.y, ptA.x + ax, ptA.y + ay);
    const Picture dragged = Still("polygon-vertex-dragged");
    EXPECT_GT(discNear(dragged, POINT{ptMidAB.x + ax / 2, ptMidAB.y + ay / 2}), 0) << "the midpoint of AB followed";
    EXPECT_GT(discNear(dragged, POINT{ptMidAC.x + ax / 2, ptMidAC.y + ay / 2}), 0) << "the midpoint of AC followed";
    EXPECT_EQ(discNear(dragged, ptMidAC), 0) << "the midpoint of AC left its old place";
    const Picture undone = UndoAndShow("polygon-vertex-undone");
    EXPECT_GT(discNear(undone, ptMidAB), 0) << "undo brought back the midpoint of AB";
    EXPECT_GT(discNear(undone, ptMidAC), 0) << "undo brought back the midpoint of AC";
    EXPECT_EQ(discNear(undone, POINT{ptMidAC.x + ax / 2, ptMidAC.y + ay / 2}), 0) << "nothing is left where it went";
}

// The mid-line's rich-text label: a click selects it, a second click puts the caret in its
// text, and typed characters show in it; Backspace takes the last one away, Ctrl+Z brings it
// back and the next Ctrl+Z takes the typing away, so the label reads as before; Ctrl+Y types
// it again and Delete works there too. A character picked with Shift+Left slants with Ctrl+I
// and stays highlighted, and Ctrl+Z sets it upright. Dragged up by its frame, the label takes
// typing in its new place; undo brings it back. The board dragged by its frame carries the
// label being typed into, which takes typing there; undo puts both back.
void DisplaySession::ExpectTypingIntoTheMidLineLabelShows(const Rect& rcPaper, POINT ptGrid)
{
    // The label stands above DE, a little right of D.
    const POINT ptLabel = PageToScreen(rcPaper, POINT{kSampleMidpointD.x + 680, kSampleMidpointD.y - 370});
    const Rect rcLabel{ptLabel.x - 60, ptLabel.y - 20, ptLabel.x + 60, ptLabel.y + 20};
    // The grid clicked lets the label go; a click on the label selects it, a second one puts
    // the caret in it.
    auto clickIntoTheLabel = [&] {
        Driver().Click(ptGrid.x + 3, ptGrid.y + 3);
        Settle(300);
        Driver().Click(ptLabel.x, ptLabel.y);
        Settle(300);
        Driver().Click(ptLabel.x, ptLabel.y);
    };
    // The pixels that differ between two pictures in the rectangle.
    auto differencesIn = [](const Rect& rc) {
        return [rc](const Picture& a, const Picture& b) {
            return DifferencesIn(rc, a, b);
        };
    };
    clickIntoTheLabel();
    const Picture editing = Still("geometry-label-editing");
    Driver().Type("xy");
    const Picture typed = Still("geometry-label-typed");
    const auto labelDifferences = differencesIn(rcLabel);
    EXPECT_GT(labelDifferences(typed, editing), kCaretPixels) << "the typed letters show in the label";
    Driver().Key("BackSpace");
    const Picture backspaced = Still("geometry-label-backspaced");
    EXPECT_GT(labelDifferences(backspaced, typed), kCaretPixels) << "Backspace takes the y away";
    EXPECT_GT(labelDifferences(backspaced, editing), kCaretPixels) << "and leaves the x";
    const Picture backspaceUndone = UndoAndShow("geometry-label-backspace-undone");
    EXPECT_LE(labelDifferences(backspaceUndone, typed), kCaretPixels) << "Ctrl+Z brings the y back";
    const Picture typingUndone = UndoAndShow("geometry-label-typing-undone");
    EXPECT_LE(labelDifferences(typingUndone, editing), kCaretPixels) << "the next Ctrl+Z takes the typing away";
    // Ctrl+Y types it again; Left and Delete take the y away, and two Ctrl+Z give the label
    // back as it was.
    Driver().Key("y", {"ctrl"});
    const Picture redone = Still("geometry-label-typing-redone");
    EXPECT_LE(labelDifferences(redone, typed), kCaretPixels) << "Ctrl+Y types the letters again";
    Driver().Key("Left");
    Driver().Key("Delete");
    const Picture deleted = Still("geometry-label-deleted");
    EXPECT_GT(labelDifferences(deleted, redone), kCaretPixels) << "Delete takes the character after the caret";
    Driver().Key("z", {"ctrl"});
    EXPECT_LE(labelDifferences(Still("geometry-label-delete-undone"), redone), kCaretPixels) << "Ctrl+Z brings it back";
    Driver().Key("z", {"ctrl"});
    EXPECT_LE(labelDifferences(Still("geometry-label-redo-undone"), editing), kCaretPixels)
        << "and the next Ctrl+Z takes the typing away again";
    Driver().Key("Left", {"shift"});
    const Picture picked = Still("geometry-label-picked");
    // Ctrl+I rather than Ctrl+B: the typing font an earlier step made bold decides which way
    // Ctrl+B turns.
    Driver().Key("i", {"ctrl"});
    const Picture italic = Still("geometry-label-italic");
    EXPECT_GT(labelDifferences(italic, picked), kCaretPixels) << "Ctrl+I slants the selected character in the view";
    EXPECT_GT(InkPixels(italic, kBlackInk, rcLabel) * 10, InkPixels(picked, kBlackInk, rcLabel) * 8)
        << "and the character stays highlighted";
    const Picture italicUndone = UndoAndShow("geometry-label-italic-undone");
    EXPECT_LE(labelDifferences(italicUndone, picked), kCaretPixels) << "Ctrl+Z sets it upright again";

    // Dragged up by its frame, just left of its text, the label takes the next typing there.
    const POINT ptFrame = PageToScreen(rcPaper, POINT{kSampleMidpointD.x + 289, kSampleMidpointD.y - 358});
    const int nUp = 45;
    const Rect rcRaised{rcLabel.left, rcLabel.top - nUp, rcLabel.right, rcLabel.bottom - nUp};
    const auto raisedDifferences = differencesIn(rcRaised);
    Driver().Drag(ptFrame.x - 2, ptFrame.y, ptFrame.x - 2, ptFrame.y - nUp);
    const Picture raised = Still("geometry-label-raised");
    EXPECT_GT(raisedDifferences(raised, italicUndone), kCaretPixels) << "the label shows in its new place";
    EXPECT_GT(InkPixels(raised, kBlackInk, rcRaised) * 10, InkPixels(picked, kBlackInk, rcLabel) * 8)
        << "with its picked character highlighted";
    EXPECT_LT(InkPixels(raised, kBlackInk, rcLabel) * 2, InkPixels(picked, kBlackInk, rcLabel))
        << "and no highlight is left behind";
    Driver().Type("w");
    const Picture raisedTyped = Still("geometry-label-raised-typed");
    EXPECT_GT(raisedDifferences(raisedTyped, raised), kCaretPixels) << "and the typing goes into it there";
    Driver().Key("z", {"ctrl"});
    const Picture lowered = UndoAndShow("geometry-label-lowered");
    EXPECT_GT(labelDifferences(lowered, raised), kCaretPixels) << "two Ctrl+Z bring the label back";
    EXPECT_LE(raisedDifferences(lowered, italicUndone), kCaretPixels) << "and leave nothing where it was raised to";

    // With the caret in the label, the whole board dragged by the left edge of its frame takes
    // the label along, and the next typing goes into it there; two Ctrl+Z put both back.
    clickIntoTheLabel();
    const Picture unmoved = Still("geometry-board-unmoved");
    // The frame stands the board's margin of 100 units out from its coordinate rectangle.
    const POINT ptEdge = PageToScreen(rcPaper, POINT{kSampleBoardFrame.left - 100, kSampleMidpointD.y - 600});
    const SIZE szMove = {-60, -50};
    const Rect rcCarried{rcLabel.left + szMove.cx, rcLabel.top + szMove.cy, rcLabel.right + szMove.cx, rcLabel.bottom + szMove.cy};
    const auto carriedDifferences = differencesIn(rcCarried);
    Driver().Drag(ptEdge.x - 1, ptEdge.y, ptEdge.x - 1 + szMove.cx, ptEdge.y + szMove.cy);
    const Picture boardMoved = Still("geometry-board-moved");
    EXPECT_GT(carriedDifferences(boardMoved, unmoved), kCaretPixels) << "the label shows where the board took it";
    EXPECT_GT(labelDifferences(boardMoved, unmoved), kCaretPixels) << "and no longer where it was";
    Driver().Type("w");
    const Picture movedTyped = Still("geometry-board-moved-typed");
    EXPECT_GT(carriedDifferences(movedTyped, boardMoved), kCaretPixels) << "the typing goes into the carried label";
    Driver().Key("z", {"ctrl"});
    const Picture boardBack = UndoAndShow("geometry-board-back");
    EXPECT_LE(carriedDifferences(boardBack, unmoved), kCaretPixels) << "two Ctrl+Z take the board and its label back";
    EXPECT_GT(labelDifferences(boardBack, boardMoved), kCaretPixels) << "the label stands where it was";
    Driver().Click(ptGrid.x + 3, ptGrid.y + 3);
    Settle(300);
}

// The selected board's hatched frame stands left of its coordinate rectangle (where the x axis
// begins) by the board's margin of 100 units, as nothing the board holds reaches further left,
// and not against the rectangle itself.
void DisplaySession::ExpectTheBoardFrameStandsOutFromItsAxes(const Picture& unselected, const Picture& selected,
                                                             const Rect& rcPaper)
{
    const LONG nFrameLeft = PageToScreen(rcPaper, POINT{kSampleBoardFrame.left - 100, 0}).x;
    const LONG nAxesLeft = PageToScreen(rcPaper, POINT{kSampleBoardFrame.left, 0}).x;
    const LONG nTop = PageToScreen(rcPaper, POINT{0, 4000}).y;
    const LONG nBottom = PageToScreen(rcPaper, POINT{0, 6000}).y;
    const Rect rcFrameBand{nFrameLeft - 5, nTop, nFrameLeft - 1, nBottom};
    const Rect rcBesideAxes{nAxesLeft - 4, nTop, nAxesLeft - 1, nBottom};
    EXPECT_GT(DifferencesIn(rcFrameBand, selected, unselected),
              (nBottom - nTop) / 4)
        << "the hatched frame stands 100 units left of the coordinate rectangle";
    EXPECT_EQ(DifferencesIn(rcBesideAxes, selected, unselected), 0)
        << "and not against it";
}

TEST_F(DisplaySession, TheGeometrySlideShowsItsGridAndTheBoardToolDrawsANewBoard)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(kGeometrySlide));
    const Picture slide = Still("geometry-slide");
    // The board's grid: eleven horizontal lines and fifteen vertical ones, the axes beside them;
    // the filled polygons at the right break the two columns that cross them.
    EXPECT_GE(DarkLines(slide, S().rcPage, 250, true), 11) << "the grid's rows show";
    EXPECT_GE(DarkLines(slide, S().rcPage, 150, false), 14) << "the grid's columns show";
    // The free points and the reflection show as discs where they stand, and nowhere between.
    const POINT ptMirror = {2 * kSamplePoints[0].x - kSampleMirroredPoint.x, 2 * kSamplePoints[0].y - kSampleMirroredPoint.y};
    const Rect rcSearch{S().rcPage.left, S().rcPage.top, xdisplay::CSampleSession::kScreenWidth * 86 / 100, S().rcPage.bottom};
    const Rect rcPaper = xdisplay::FindInk(slide, 0xFFFFFF, 0, rcSearch);
    ASSERT_FALSE(rcPaper.IsEmpty()) << "the page's paper shows";
    std::vector<POINT> points(std::begin(kSamplePoints), std::end(kSamplePoints));
    points.push_back(kSampleMirroredPoint);
    points.push_back(ptMirror);
    points.push_back(kSampleTurnedPoint);
    for (POINT pt : points) {
        const POINT ptScreen = PageToScreen(rcPaper, pt);
        const Rect rcAround = BoxAround(ptScreen, 6);
        EXPECT_GT(DarkBlocks(slide, rcAround), 0) << "a disc shows at (" << pt.x << ", " << pt.y << ")";
    }
    // An empty place of the grid above BC, right of the centroid's label G and left of the y axis.
    const POINT ptEmptyGrid = {(kSamplePoints[1].x + kSamplePoints[2].x) / 2 + 700, kSamplePoints[1].y - 700};
    const POINT ptEmpty = PageToScreen(rcPaper, ptEmptyGrid);
    EXPECT_EQ(DarkBlocks(slide, BoxAround(ptEmpty, 6)), 0) << "no disc between the points";

    // The board selected by a click on its grid, then the reflected point dragged with the
    // mouse: it stands where it was let go, its reflection moved the other way, A stayed.
    const POINT ptGrid = ptEmpty;
    Driver().Click(ptGrid.x + 3, ptGrid.y + 3);
    Settle(300);
    const POINT ptFrom = PageToScreen(rcPaper, kSampleMirroredPoint);
    const int dx = 60, dy = 30;
    Driver().Drag(ptFrom.x, ptFrom.y, ptFrom.x + dx, ptFrom.y + dy);
    const Picture moved = Still("geometry-point-dragged");
    ExpectTheBoardFrameStandsOutFromItsAxes(slide, moved, rcPaper);
    auto discNear = [&](const Picture& picture, POINT ptScreen) {
        return DarkBlocks(picture, BoxAround(ptScreen, 6));
    };
    const POINT ptMirrorScreen = PageToScreen(rcPaper, ptMirror);
    EXPECT_GT(discNear(moved, POINT{ptFrom.x + dx, ptFrom.y + dy}), 0) << "the point stands where it was let go";
    EXPECT_EQ(discNear(moved, ptFrom), 0) << "and no longer where it was";
    EXPECT_GT(discNear(moved, POINT{ptMirrorScreen.x - dx, ptMirrorScreen.y - dy}), 0) << "its reflection moved the other way";
    EXPECT_EQ(discNear(moved, ptMirrorScreen), 0) << "and left its old place";
    EXPECT_GT(discNear(moved, PageToScreen(rcPaper, kSamplePoints[0])), 0) << "the mirror point A stays";

    // The dragged point stays selected: three presses of the right arrow take it 3 x 2 mm on.
    for (int i = 0; i < 3; ++i)
        Driver().Key("Right");
    const Picture nudged = Still("geometry-point-nudged");
    const int nNudge = 3 * 81 * rcPaper.Width() / 10240;
    EXPECT_GT(discNear(nudged, POINT{ptFrom.x + dx + nNudge, ptFrom.y + dy}), 0) << "the arrows moved the point";
    EXPECT_GT(discNear(nudged, POINT{ptMirrorScreen.x - dx - nNudge, ptMirrorScreen.y - dy}), 0)
        << "and its reflection the other way";

    // Undo takes the nudges back one by one, then the drag: the point stands where it began.
    for (int i = 0; i < 4; ++i)
        Driver().Key("z", {"ctrl"});
    const Picture undone = Still("geometry-point-undone");
    EXPECT_GT(discNear(undone, ptFrom), 0) << "undo puts the point back";
    EXPECT_GT(discNear(undone, ptMirrorScreen), 0) << "and its reflection";
    EXPECT_EQ(discNear(undone, POINT{ptFrom.x + dx, ptFrom.y + dy}), 0) << "nothing is left where it was dragged";

    // The triangle's midpoints D and E and the medians' meeting point G show as discs; A
    // dragged takes D and E half the way and G a third of it; undo brings them back.
    const POINT ptD = PageToScreen(rcPaper, kSampleMidpointD);
    const POINT ptE = PageToScreen(rcPaper, kSampleMidpointE);
    const POINT ptG = PageToScreen(rcPaper, kSampleCentroid);
    for (POINT pt : {ptD, ptE, ptG})
        EXPECT_GT(discNear(undone, pt), 0) << "a constructed point shows at (" << pt.x << ", " << pt.y << ")";
    Driver().Click(ptGrid.x + 3, ptGrid.y + 3);
    Settle(300);
    const POINT ptA = PageToScreen(rcPaper, kSamplePoints[0]);
    const int ax = 48, ay = -24;
    Driver().Drag(ptA.x, ptA.y, ptA.x + ax, ptA.y + ay);
    const Picture vertex = Still("geometry-vertex-dragged");
    EXPECT_GT(discNear(vertex, POINT{ptA.x + ax, ptA.y + ay}), 0) << "A stands where it was let go";
    EXPECT_GT(discNear(vertex, POINT{ptD.x + ax / 2, ptD.y + ay / 2}), 0) << "D followed half the way";
    EXPECT_GT(discNear(vertex, POINT{ptE.x + ax / 2, ptE.y + ay / 2}), 0) << "E followed half the way";
    EXPECT_GT(discNear(vertex, POINT{ptG.x + ax / 3, ptG.y + ay / 3}), 0) << "the medians meet a third of the way on";
    EXPECT_EQ(discNear(vertex, ptD), 0) << "D left its old place";
    EXPECT_GT(discNear(vertex, PageToScreen(rcPaper, kSamplePoints[1])), 0) << "B stays";
    const Picture vertexUndone = UndoAndShow("geometry-vertex-undone");
    for (POINT pt : {ptA, ptD, ptE, ptG})
        EXPECT_GT(discNear(vertexUndone, pt), 0) << "undo brought back the point at (" << pt.x << ", " << pt.y << ")";
    EXPECT_EQ(discNear(vertexUndone, POINT{ptD.x + ax / 2, ptD.y + ay / 2}), 0) << "nothing is left where D went";

    // The free triangle's top vertex dragged: the midpoints of its two sides follow half the
    // way; undo brings them back.
    ExpectTriangleVertexDragTakesTheMidpoints(rcPaper, ptGrid);
    // The constant k selected by a click on its face, the plus key steps it by its key step:
    // the point on BC that follows k moves from a quarter of BC to its middle.
    const POINT ptOnBC = PageToScreen(rcPaper, POINT{kSamplePoints[1].x + (kSamplePoints[2].x - kSamplePoints[1].x) / 4, kSamplePoints[1].y});
    const POINT ptStepped = PageToScreen(rcPaper, POINT{(kSamplePoints[1].x + kSamplePoints[2].x) / 2, kSamplePoints[1].y});
    EXPECT_GT(discNear(vertexUndone, ptOnBC), 0) << "the point on BC stands a quarter of the way";
    Driver().Click(ptGrid.x + 3, ptGrid.y + 3);
    Settle(300);
    ClickOnThePage(rcPaper, POINT{kSampleConstantFace.x + 150, kSampleConstantFace.y + 80});
    Settle(300);
    Driver().Key("equal");
    const Picture stepped = Still("geometry-constant-stepped");
    EXPECT_GT(discNear(stepped, ptStepped), 0) << "the point on BC followed k to the middle";
    EXPECT_EQ(discNear(stepped, ptOnBC), 0) << "and left the quarter";
    Driver().Key("minus");
    const Picture steppedBack = Still("geometry-constant-stepped-back");
    EXPECT_GT(discNear(steppedBack, ptOnBC), 0) << "the minus key takes k back";

    ExpectTypingIntoTheMidLineLabelShows(rcPaper, ptGrid);

    // The tool draws a board in the strip left of the sample's board: its frame shows there.
    ASSERT_TRUE(ClickGraphicBarButton(kBoardTool));
    Settle(300);
    const Rect rcDrawn{552, 450, 622, 680};
    Driver().Drag(rcDrawn.left, rcDrawn.top, rcDrawn.right, rcDrawn.bottom);
    const Picture drawn = Still("geometry-board-drawn");
    // The selection frame and its handles stand just outside the rectangle dragged.
    const Rect rcFrame{rcDrawn.left - 16, rcDrawn.top - 16, rcDrawn.right + 16, rcDrawn.bottom + 16};
    EXPECT_GT(DifferencesIn(rcFrame, drawn, slide), 200)
        << "the new board's frame shows where it was drawn";
    EXPECT_GE(DarkLines(drawn, S().rcPage, 250, true), 11) << "the sample's board stays";

    // The point tool puts a free point where the sample board is clicked; undo takes it away.
    // Below the constant's face, right of the y axis.
    const POINT ptNew = PageToScreen(rcPaper, POINT{kSamplePoints[2].x - 500, kSamplePoints[0].y + 600});
    EXPECT_EQ(discNear(drawn, ptNew), 0) << "nothing stands there before";
    ASSERT_TRUE(ClickGraphicBarButton(kPointTool));
    Settle(300);
    Driver().Click(ptNew.x, ptNew.y);
    const Picture pointDrawn = Still("geometry-point-drawn");
    EXPECT_GT(discNear(pointDrawn, ptNew), 0) << "the new point shows where it was clicked";
    EXPECT_GE(DarkLines(pointDrawn, S().rcPage, 250, true), 11) << "the sample's board stays";
    for (int i = 0; i < 2; ++i)
        Driver().Key("z", {"ctrl"});
    const Picture pointUndone = Still("geometry-point-undrawn");
    EXPECT_EQ(discNear(pointUndone, ptNew), 0) << "undo takes the new point away";
}

// At this screen size: the help menu's title.
constexpr int kHelpMenuX = 630;

// The about box the layer draws for the program without a display, as a picture.
Picture HeadlessAboutBox()
{
    CAboutDlg dlg;
    Picture picture;
    if (!dlg.CreateIndirect(LumoraFindDialogTemplate(kIddAboutBox)))
        return picture;
    dlg.ShowWindow(SW_SHOWNORMAL);
    ::SetActiveWindow(dlg.GetSafeHwnd());
    if (const CPixelBuffer* pBuffer = LumoraRenderWindow(dlg.GetSafeHwnd())) {
        picture.nWidth = pBuffer->Width();
        picture.nHeight = pBuffer->Height();
        for (int y = 0; y < picture.nHeight; ++y)
            for (int x = 0; x < picture.nWidth; ++x)
                picture.arrPixels.push_back(pBuffer->GetPixel(x, y) & 0xFFFFFF);
    }
    dlg.DestroyWindow();
    return picture;
}

TEST_F(DisplaySession, HelpAboutShowsTheAboutBoxWithItsIconProductLineAndLegalNotice)
{
    // 帮助 is the last menu of the bar, 关于 the last item of its menu.
    Driver().Click(kHelpMenuX, kMenuBarY);
    Settle(300);
    Driver().Key("Up");
    Driver().Key("Return");
    Rect rcCaption;
    for (const double fEnd = xdisplay::NowMs() + 10000; rcCaption.IsEmpty() && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(200);
        rcCaption = MessageBoxCaption();
    }
    ASSERT_FALSE(rcCaption.IsEmpty()) << "no about box shows";
    const Picture shown = Still("about");
    // The box on the screen is the one drawn without a display: the icon, the caption
    // "关于 Tavrel Lumora" (no "OEM.txt" lies beside the program), the product line and the
    // legal notice all in their places.
    const Picture headless = HeadlessAboutBox();
    ASSERT_FALSE(headless.IsEmpty());
    (void)xdisplay::SavePng(headless, S().strRoot + "/about-headless.png");
    const Rect rcHeadlessCaption = xdisplay::FindInk(headless, kActiveCaption, 0, Rect{0, 0, headless.nWidth, headless.nHeight});
    const Rect rcBox{rcCaption.left - rcHeadlessCaption.left, rcCaption.top - rcHeadlessCaption.top,
                     rcCaption.left - rcHeadlessCaption.left + headless.nWidth, rcCaption.top - rcHeadlessCaption.top + headless.nHeight};
    ASSERT_TRUE(rcBox.left >= 0 && rcBox.top >= 0 && rcBox.right <= kScreenWidth && rcBox.bottom <= kScreenHeight);
    EXPECT_LE(xdisplay::CountDifferences(Part(shown, rcBox), headless, 8), headless.nWidth * headless.nHeight / 100)
        << "the about box on the screen differs from the headless one";
    EXPECT_GT(InkPixels(shown, kBlackInk, rcBox), 200) << "the texts and the legal notice are drawn";
    // 确认 has the keyboard.
    Driver().Key("Return");
    bool bClosed = false;
    for (const double fEnd = xdisplay::NowMs() + 5000; !bClosed && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(100);
        bClosed = MessageBoxCaption().IsEmpty();
    }
    EXPECT_TRUE(bClosed) << "the about box stays after 确认";
}

// The chemistry bar's line in 视图 > 工具栏, and the bar's first tool once it docks at the
// frame's left edge.
constexpr int kChemistryBarLineX = 312, kChemistryBarLineY = 158;
constexpr int kChemistryToolX = 15, kChemistryToolY = 115;

// A bar shown from the toolbars menu and a click on one of its tools leave the keyboard with
// the editor: Ctrl+Z undoes the typing before them and Ctrl+S saves the text as it is again.
TEST_F(DisplaySession, AfterABarIsShownFromTheMenuAndItsToolClickedCtrlZUndoesAndCtrlSSaves)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(0));
    const Picture first = Still("bar-first-slide");
    const Rect rcSubtitle = xdisplay::FindInk(first, kSubtitleInk, kInkNear, S().rcPage);
    ASSERT_FALSE(rcSubtitle.IsEmpty()) << "the first slide's subtitle does not show";
    const Rect rcLine{S().rcPage.left, rcSubtitle.top - 4, S().rcPage.right, rcSubtitle.bottom + 4};
    const auto clickBelowTheText = [&] {
        Driver().Click((rcSubtitle.left + rcSubtitle.right) / 2, rcSubtitle.bottom + 3 * rcSubtitle.Height() + 150);
    };
    clickBelowTheText();
    const Picture before = Still("bar-before-typing");
    Driver().Click(rcSubtitle.right - 2, (rcSubtitle.top + rcSubtitle.bottom) / 2);
    Driver().Key("End");
    Driver().Type("Jq");
    clickBelowTheText();
    const Picture typed = Still("bar-typed");
    ASSERT_GT(InkPixels(typed, kSubtitleInk, rcLine), InkPixels(before, kSubtitleInk, rcLine)) << "the typing shows";

    const auto chooseChemistryBarLine = [&](const char* pszName) {
        Driver().Click(kViewMenuX, kMenuBarY);
        Settle(0);
        Driver().Click(kToolbarsItemX, kToolbarsItemY);
        (void)Still(pszName);
        Driver().Click(kChemistryBarLineX, kChemistryBarLineY);
    };
    chooseChemistryBarLine("bar-toolbars-menu");
    const Picture shown = Still("bar-shown");
    const Rect rcTool{kChemistryToolX - 8, kChemistryToolY - 8, kChemistryToolX + 8, kChemistryToolY + 8};
    ASSERT_GT(DifferencesIn(rcTool, typed, shown), 20)
        << "the chemistry bar does not show at the left edge";
    Driver().Click(kChemistryToolX, kChemistryToolY);
    (void)Still("bar-tool-clicked");

    const Picture undone = UndoAndShow("bar-undone");
    EXPECT_EQ(InkPixels(undone, kSubtitleInk, rcLine), InkPixels(before, kSubtitleInk, rcLine))
        << "Ctrl+Z did not undo the typing";
    // The deck undone has the bytes saved before: the save shows as a newer file.
    const auto timeBefore = std::filesystem::last_write_time(S().strDeck);
    Driver().Key("s", {"ctrl"});
    bool bSaved = false;
    for (const double fEnd = xdisplay::NowMs() + 10000; !bSaved && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(50);
        std::error_code error;
        bSaved = std::filesystem::last_write_time(S().strDeck, error) != timeBefore && !error;
    }
    EXPECT_TRUE(bSaved) << "Ctrl+S did not save";
    EXPECT_EQ(CountOf(ReadFile(S().strDeck), Utf16Bytes(u"Jq")), 0);

    // The bar goes again, and the keys still reach the editor after that menu.
    chooseChemistryBarLine("bar-toolbars-menu-again");
    const Picture hidden = Still("bar-hidden");
    EXPECT_LE(DifferencesIn(rcTool, typed, hidden), 20)
        << "the chemistry bar still shows";
    Driver().Key("y", {"ctrl"});
    const Picture redone = Still("bar-redone");
    EXPECT_EQ(InkPixels(redone, kSubtitleInk, rcLine), InkPixels(typed, kSubtitleInk, rcLine))
        << "Ctrl+Y did not redo the typing";
}

// The insert menu's formula submenu: its third item opens it to the right of the insert menu,
// twelve items of this height; the square root is its sixth.
constexpr int kFormulaSubmenuItemX = 255, kFormulaSubmenuItemY = 100;
constexpr int kFormulaSubmenuItems = 12, kMenuItemPixels = 20;
constexpr int kInsertMenuRight = 310;
// The ink a square root of one letter adds at the session's zoom, at the least.
constexpr int kSmallRootPixels = 40;
constexpr int kSquareRootItemX = 360, kSquareRootItemY = 198;

// In the radicand of the refractive index slide's square root: Ctrl+R puts a square root
// there that takes the next character, and is saved, and F2 a matrix into that root; the
// insert menu's formula submenu shows its items with their keys, and its square root goes into
// the radicand's line, takes the typing that follows and is saved with Ctrl+S.
TEST_F(DisplaySession, CtrlRAndTheFormulaSubmenuPutSquareRootsIntoTheEditedRadicand)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(kRefractiveIndexSlide));
    const Picture slide = Still("formula-roots-slide");
    const Rect rcSlideNavy = xdisplay::FindInk(slide, kRefractiveIndexNavy, 40, S().rcPage);
    ASSERT_FALSE(rcSlideNavy.IsEmpty()) << "the refractive index slide does not show";
    Driver().Click(rcSlideNavy.left + static_cast<int>(rcSlideNavy.Width() * kRadicandAcross),
                   rcSlideNavy.top + static_cast<int>(rcSlideNavy.Height() * kRadicandDown));
    Driver().Key("End");
    const Picture before = Still("before-formula-roots");
    const std::string strBefore = ReadFile(S().strDeck);
    const Rect& rcPage = S().rcPage;
    Driver().Key("r", {"ctrl"});
    Driver().Type("Kj");
    const Picture keyRoot = Still("formula-key-root");
    EXPECT_GT(InkPixels(keyRoot, kBlackInk, rcPage), InkPixels(before, kBlackInk, rcPage) + kSmallRootPixels)
        << "the root's sign and its Kj show";
    const std::string strSaved = SaveAndRead();
    const std::string strK = Utf16Bytes(u"Kj");
    EXPECT_EQ(CountOf(strSaved, strK), CountOf(strBefore, strK) + 1)
        << "the Kj went into the new radicand; saved " << strSaved.size() << " bytes, " << strBefore.size() << " before";
    const std::string strRootType("\xE7\x79", 2);  // the square root's type id, 31207
    EXPECT_GT(CountOf(strSaved, strRootType), CountOf(strBefore, strRootType)) << "the new root is saved";

    // F2 puts a matrix of two rows of two cells at the caret; its first cell takes the typing.
    Driver().Key("F2");
    Driver().Type("Wq");
    const Picture keyMatrix = Still("formula-key-matrix");
    EXPECT_GT(InkPixels(keyMatrix, kBlackInk, rcPage), InkPixels(keyRoot, kBlackInk, rcPage) + kSmallRootPixels)
        << "the matrix's Wq shows";
    const std::string strWithMatrix = SaveAndRead();
    const std::string strMatrixType("\x3B\x7C", 2);  // the 2 x 2 matrix's type id, 31803
    EXPECT_EQ(CountOf(strWithMatrix, strMatrixType), CountOf(strSaved, strMatrixType) + 1) << "the matrix is saved";
    EXPECT_EQ(CountOf(strWithMatrix, Utf16Bytes(u"Wq")), CountOf(strSaved, Utf16Bytes(u"Wq")) + 1)
        << "the Wq went into a cell";

    Driver().Click(kInsertMenuX, kMenuBarY);
    const Picture insertMenu = Still("formula-insert-menu");
    Driver().MoveTo(kFormulaSubmenuItemX, kFormulaSubmenuItemY);
    const Picture submenu = Still("formula-submenu");
    // Right of the insert menu, whose hovered item changes too.
    const Rect rcRight{kInsertMenuRight, kCaptionBottom, kScreenWidth, kStatusBarTop};
    const Rect rcSubmenu = DifferenceBoxIn(rcRight, insertMenu, submenu);
    ASSERT_FALSE(rcSubmenu.IsEmpty()) << "the submenu did not open";
    EXPECT_GE(rcSubmenu.Height(), kFormulaSubmenuItems * kMenuItemPixels) << "the submenu shows its twelve items";
    EXPECT_TRUE(rcSubmenu.left < kSquareRootItemX && kSquareRootItemY < rcSubmenu.bottom);

    Driver().Click(kSquareRootItemX, kSquareRootItemY);
    const Picture menuRoot = Still("formula-submenu-root");
    const Rect rcChanged = DifferenceBoxIn(rcPage, keyMatrix, menuRoot);
    ASSERT_FALSE(rcChanged.IsEmpty()) << "nothing was put into the radicand";
    const Rect rcNavy = xdisplay::FindInk(before, kRefractiveIndexNavy, 40, rcPage);
    const int yRoot = rcNavy.top + static_cast<int>(rcNavy.Height() * kRadicandDown);
    EXPECT_TRUE(rcChanged.top <= yRoot && yRoot <= rcChanged.bottom) << "the change is not in the radicand's line";
    // The keys still reach the editor after the menu: the typing goes into the new root.
    Driver().Type("Qz");
    (void)Still("formula-submenu-root-typed");
    const std::string strMenuSaved = SaveAndRead();
    EXPECT_EQ(CountOf(strMenuSaved, Utf16Bytes(u"Qz")), CountOf(strWithMatrix, Utf16Bytes(u"Qz")) + 1)
        << "the Qz typed after the menu's command is not saved";
    EXPECT_EQ(CountOf(strMenuSaved, strRootType), CountOf(strWithMatrix, strRootType) + 1)
        << "the menu's root is not saved";
    // A click on the empty page below the text ends the editing for the tests after this one.
    Driver().Click((rcPage.left + rcPage.right) / 2, rcPage.bottom - rcPage.Height() / 20);
    (void)Still("formula-roots-left");
}

// The formula toolbar's matrix button, below the menu bar's standard toolbar, and the last item
// of its palette, the free grid.
constexpr int kFormulaBarY = 83;
constexpr int kMatrixButtonX = 241;
constexpr int kMatrixPaletteItems = 12;
constexpr int kFreeGridItemX = 320, kFreeGridItemY = 326;

// In the same radicand: the formula toolbar's matrix button drops its palette of twelve
// templates; its free grid asks its counts in the dimension dialog, which refuses 0 with its
// message and stays; 2 and 3 put a grid of two rows of three cells at the caret, whose first cell
// takes the typing, and the grid is saved.
TEST_F(DisplaySession, TheMatrixPalettesFreeGridAsksItsCountsAndPutsTwoRowsOfThreeCellsIn)
{
    ASSERT_FALSE(S().rcFirstThumbnail.IsEmpty()) << "the thumbnail test found the slide list";
    const Rect& rcPage = S().rcPage;
    const Picture slide = Still("formula-grid-slide");
    const Rect rcNavy = xdisplay::FindInk(slide, kRefractiveIndexNavy, 40, rcPage);
    ASSERT_FALSE(rcNavy.IsEmpty()) << "the refractive index slide does not show";
    Driver().Click(rcNavy.left + static_cast<int>(rcNavy.Width() * kRadicandAcross),
                   rcNavy.top + static_cast<int>(rcNavy.Height() * kRadicandDown));
    Driver().Key("End");
    const Picture before = Still("before-formula-grid");
    const std::string strBefore = ReadFile(S().strDeck);

    Driver().Click(kMatrixButtonX, kFormulaBarY);
    const Picture palette = Still("formula-matrix-palette");
    const Rect rcBelowBar{0, kFormulaBarY + 10, kScreenWidth, kStatusBarTop};
    const Rect rcDrop = DifferenceBoxIn(rcBelowBar, before, palette);
    ASSERT_FALSE(rcDrop.IsEmpty()) << "the matrix palette did not drop";
    EXPECT_GE(rcDrop.Height(), kMatrixPaletteItems * kMenuItemPixels) << "the palette shows its twelve templates";
    EXPECT_TRUE(rcDrop.left < kFreeGridItemX && kFreeGridItemY < rcDrop.bottom);

    Driver().Click(kFreeGridItemX, kFreeGridItemY);
    Rect rcCaption;
    for (const double fEnd = xdisplay::NowMs() + 10000; rcCaption.IsEmpty() && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(200);
        rcCaption = MessageBoxCaption();
    }
    ASSERT_FALSE(rcCaption.IsEmpty()) << "the dimension dialog does not show";
    (void)Still("formula-grid-dialog");
    // 0 rows: the message shows over the dialog, which stays with its row count selected.
    Driver().Type("0");
    Driver().Key("Return");
    Settle(500);
    const Rect rcMessage = MessageBoxCaption();
    (void)Still("formula-grid-refused");
    EXPECT_FALSE(rcMessage.IsEmpty() || rcMessage == rcCaption) << "no message for 0 rows";
    Driver().Key("Return");
    Settle(500);
    EXPECT_EQ(MessageBoxCaption(), rcCaption) << "the dialog did not stay";
    Driver().Type("2");
    Driver().Key("Tab");
    Driver().Type("3");
    Driver().Key("Return");
    bool bClosed = false;
    for (const double fEnd = xdisplay::NowMs() + 5000; !bClosed && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(100);
        bClosed = MessageBoxCaption().IsEmpty();
    }
    ASSERT_TRUE(bClosed) << "the dimension dialog stays after 2 and 3";

    Driver().Type("Ab");
    const Picture grid = Still("formula-grid");
    EXPECT_GT(InkPixels(grid, kBlackInk, rcPage), InkPixels(before, kBlackInk, rcPage) + kSmallRootPixels)
        << "the grid's cells and its Ab show";
    const std::string strSaved = SaveAndRead();
    const std::string strGridType("\x44\x7C", 2);  // the free grid's type id, 31812
    EXPECT_EQ(CountOf(strSaved, strGridType), CountOf(strBefore, strGridType) + 1) << "the grid is saved";
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(u"Ab")), CountOf(strBefore, Utf16Bytes(u"Ab")) + 1)
        << "the Ab went into a cell";
    Driver().Click((rcPage.left + rcPage.right) / 2, rcPage.bottom - rcPage.Height() / 20);
    (void)Still("formula-grid-left");
}

// The formula toolbar's integral button and the second item of its palette, the integral with
// limits centred under and over its sign.
constexpr int kIntegralButtonX = 147;
constexpr int kCentredLimitsIntegralItemX = 210, kCentredLimitsIntegralItemY = 126;

// In the same radicand: the integral palette's second template puts an integral with both limits
// in, whose operand takes the typing, and it is saved.
TEST_F(DisplaySession, TheIntegralPalettePutsAnIntegralWithCentredLimitsIn)
{
    const Rect& rcPage = S().rcPage;
    const Rect rcNavy = xdisplay::FindInk(Still("formula-integral-slide"), kRefractiveIndexNavy, 40, rcPage);
    ASSERT_FALSE(rcNavy.IsEmpty()) << "the refractive index slide does not show";
    Driver().Click(rcNavy.left + static_cast<int>(rcNavy.Width() * kRadicandAcross),
                   rcNavy.top + static_cast<int>(rcNavy.Height() * kRadicandDown));
    Driver().Key("End");
    const Picture before = Still("before-formula-integral");
    const std::string strBefore = ReadFile(S().strDeck);
    Driver().Click(kIntegralButtonX, kFormulaBarY);
    const Picture palette = Still("formula-integral-palette");
    Driver().Click(kCentredLimitsIntegralItemX, kCentredLimitsIntegralItemY);
    // Keys typed while the palette still tracks would go to it: the typing waits until it is gone.
    const Rect rcPalette{0, kFormulaBarY + 10, rcPage.left, kStatusBarTop};
    ASSERT_GE(Driver().WaitForChange(rcPalette, palette, kInkNear, kMenuItemPixels * kMenuItemPixels, 10000), 0)
        << "the palette stays";
    (void)Still("formula-integral-put");
    Driver().Type("Yq");
    const Picture integral = Still("formula-integral");
    EXPECT_GT(InkPixels(integral, kBlackInk, rcPage), InkPixels(before, kBlackInk, rcPage) + kSmallRootPixels)
        << "the integral's sign and its Yq show";
    const std::string strSaved = SaveAndRead();
    const std::string strIntegralType("\x0E\x7B", 2);  // the integral's type id, 31502
    EXPECT_EQ(CountOf(strSaved, strIntegralType), CountOf(strBefore, strIntegralType) + 1) << "the integral is saved";
    EXPECT_EQ(CountOf(strSaved, Utf16Bytes(u"Yq")), CountOf(strBefore, Utf16Bytes(u"Yq")) + 1)
        << "the Yq went into its operand";
    Driver().Click((rcPage.left + rcPage.right) / 2, rcPage.bottom - rcPage.Height() / 20);
    (void)Still("formula-integral-left");
}

// The law of refraction slide's table of angles stands in its last body paragraph: a click puts
// the caret into its first cell, a right press there opens the table's line style sheet (not the
// object menu), a wider border chosen on it and OK draw the table's border wider.
constexpr int kSnellsLawTableSlide = 13;
// The middle of its first cell, "入射角", in fractions of the slide's navy ink (the title down
// to "是单位矩阵").
constexpr double kAngleTableAcross = 0.485, kAngleTableDown = 1.143;
// In the table's line style sheet, from its top left corner: the drop button of the first page's width box, and OK.
constexpr int kLineWidthComboX = 527, kLineWidthComboY = 58;
constexpr int kLineSheetOkX = 408, kLineSheetOkY = 392;
// Downs in the width list from 0.40 mm to a width the session's zoom shows wider.
constexpr int kWiderLineSteps = 8;

TEST_F(DisplaySession, ARightPressOnTheFormulaTableOpensItsSheetAndOKChangesItsRules)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(kSnellsLawTableSlide));
    const Picture slide = Still("formula-table-slide");
    const Rect& rcPage = S().rcPage;
    const Rect rcNavy = xdisplay::FindInk(slide, kRefractiveIndexNavy, 24, rcPage);
    ASSERT_FALSE(rcNavy.IsEmpty()) << "the law of refraction slide does not show";
    const int x = rcNavy.left + static_cast<int>(rcNavy.Width() * kAngleTableAcross);
    const int y = rcNavy.top + static_cast<int>(rcNavy.Height() * kAngleTableDown);
    Driver().Click(x, y);
    const Picture before = Still("formula-table-clicked");
    Driver().Click(x, y, 3);
    const Picture sheet = Still("formula-table-sheet");
    const Rect rcSheet = DifferenceBoxIn(kAboveTheStatusBar, before, sheet);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "the right press did not open the table's sheet";
    Driver().Click(rcSheet.left + kLineWidthComboX, rcSheet.top + kLineWidthComboY);
    (void)Still("formula-table-widths");
    for (int i = 0; i < kWiderLineSteps; ++i)
        Driver().Key("Down");
    Driver().Key("Return");
    (void)Still("formula-table-wider");
    Driver().Click(rcSheet.left + kLineSheetOkX, rcSheet.top + kLineSheetOkY);
    const Picture after = Still("formula-table-ruled");
    const Rect rcTable{rcNavy.left + static_cast<int>(rcNavy.Width() * 0.337), rcNavy.top + static_cast<int>(rcNavy.Height() * 1.093),
                       rcNavy.left + static_cast<int>(rcNavy.Width() * 0.913), rcNavy.top + static_cast<int>(rcNavy.Height() * 1.306)};
    EXPECT_GT(InkPixels(after, kBlackInk, rcTable), InkPixels(before, kBlackInk, rcTable) * 3 / 2)
        << "the table's border is drawn wider after OK";
    Driver().Click((rcPage.left + rcPage.right) / 2, rcPage.bottom - rcPage.Height() / 20);
    (void)Still("formula-table-left");
}

// On the circles slide: the board selected by a click beside the circles, then the full
// circle by a click on its curve, which is where the answer stands.
POINT SelectTheFullCircle(xdisplay::CSampleSession& session, const Rect& rcPaper)
{
    xdisplay::CXDisplayDriver& driver = session.driver;
    const POINT c = kSampleFullCentre;
    const int r = kSampleFullRadius;
    const POINT ptBoard = PageToScreen(rcPaper, POINT{c.x - r, c.y + r + 600});
    driver.Click(ptBoard.x, ptBoard.y);
    Settle(session, 300);
    const POINT ptCurve = PageToScreen(rcPaper, POINT{c.x + r, c.y});
    driver.Click(ptCurve.x, ptCurve.y);
    Settle(session, 300);
    return ptCurve;
}

// The moving-point slide: a click on the motion button's face runs the point round its circle,
// so the segment from the centre leaves its place; a second click stops it where it stands.
TEST_F(DisplaySession, TheMotionButtonRunsThePointRoundItsCircleAndASecondClickStopsIt)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kMotionSlide, "motion-slide", slide, rcPaper));
    constexpr uint32_t kSegmentInk = 0x0060A0;
    // On the segment, between its midpoint and the point on the circle.
    const POINT ptOnSegment = PageToScreen(rcPaper, POINT{5300, 4900});
    const Rect rcSegment{ptOnSegment.x - 3, ptOnSegment.y - 2, ptOnSegment.x + 4, ptOnSegment.y + 3};
    EXPECT_GT(InkPixels(slide, kSegmentInk, rcSegment), 0) << "the segment runs from the centre to the point";
    const POINT ptButton = PageToScreen(rcPaper, POINT{7600, 3490});
    Driver().Click(ptButton.x, ptButton.y);
    // The running point never lets the screen stand still: the picture is the first in which
    // the segment has left its place.
    Picture running = Driver().CaptureScreen();
    for (const double fEnd = xdisplay::NowMs() + kStillTimeoutMs;
         InkPixels(running, kSegmentInk, rcSegment) > 0 && xdisplay::NowMs() < fEnd; running = Driver().CaptureScreen())
        xdisplay::SleepMs(20);
    (void)xdisplay::SavePng(running, S().strRoot + "/motion-running.png");
    EXPECT_EQ(InkPixels(running, kSegmentInk, rcSegment), 0) << "the segment turned with the running point";
    // The editor has taken the first click (the point runs): the second comes past the
    // double-click time after it.
    xdisplay::SleepMs(kAfterClickMs);
    Driver().Click(ptButton.x, ptButton.y);
    Settle(300);
    const Picture stopped = Still("motion-stopped");
    xdisplay::SleepMs(400);
    const Picture later = Still("motion-stopped-later");
    const Rect rcBoard = PageBoxOnTheScreen(rcPaper, POINT{2700, 3300}, POINT{5900, 6500});
    EXPECT_EQ(DifferencesIn(rcBoard, stopped, later, 8), 0)
        << "the second click stopped the point";
}

// The circles slide: the full circle selected by a click on its curve, its first radius point
// dragged out of it to the left turns it into an arc without fill over the lower left; undo
// gives the filled circle back.
TEST_F(DisplaySession, ARadiusPointDraggedOutOfTheCircleLeavesAnArcAndUndoBringsTheCircleBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCirclesSlide, "circles-slide", slide, rcPaper));
    constexpr uint32_t kFullFill = 0xC8E0F8;
    const POINT c = kSampleFullCentre;
    const int r = kSampleFullRadius;
    // Inside the circle below and left of its centre, clear of the centre's disc.
    const Rect rcLowerLeft = PageBoxOnTheScreen(rcPaper, POINT{c.x - r / 2, c.y + r / 6}, POINT{c.x - r / 6, c.y + r / 2});
    EXPECT_FALSE(xdisplay::FindInk(slide, kFullFill, 6, rcLowerLeft).IsEmpty()) << "the full circle is filled";

    (void)SelectTheFullCircle(S(), rcPaper);
    // Both radius points stand at 45 degrees below and right of the centre.
    DragOnThePage(rcPaper, POINT{c.x + r * 707 / 1000, c.y + r * 707 / 1000}, POINT{c.x - r - 400, c.y});
    const Picture arc = Still("circles-radius-dragged");
    EXPECT_TRUE(xdisplay::FindInk(arc, kFullFill, 6, rcLowerLeft).IsEmpty()) << "an arc has no fill";
    const POINT ptTop = PageToScreen(rcPaper, POINT{c.x, c.y - r});
    EXPECT_GT(DarkBlocks(arc, BoxAround(ptTop, 6)), 0) << "the arc runs over the top";

    const Picture undone = UndoAndShow("circles-radius-undone");
    EXPECT_FALSE(xdisplay::FindInk(undone, kFullFill, 6, rcLowerLeft).IsEmpty()) << "undo gives the filled circle back";
}

// The circles slide again: the full circle selected by a click on its curve and double-clicked
// opens its property sheet; 12.00 mm typed on its size page and OK leave a smaller circle whose
// fill no longer reaches the old rim; one undo gives the old circle back.
constexpr int kCircleSheetSizeItemX = 76, kCircleSheetSizeItemY = 97;
constexpr int kCircleSheetRadiusX = 431, kCircleSheetRadiusY = 52;
constexpr int kCircleSheetOkX = 410, kCircleSheetOkY = 395;
constexpr int kSheetRadius = 484;   // 12.00 mm in document units

TEST_F(DisplaySession, ADoubleClickedCircleTakesTheRadiusTypedOnItsSheetAndOneUndoGivesItBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCirclesSlide, "circle-sheet-slide", slide, rcPaper));
    constexpr uint32_t kFullFill = 0xC8E0F8;
    const POINT c = kSampleFullCentre;
    const int r = kSampleFullRadius;
    // Left of the centre: between the new rim and the old one, and inside both.
    auto fillAt = [&](const Picture& picture, int nLeftOfCentre) {
        const POINT pt = PageToScreen(rcPaper, POINT{c.x - nLeftOfCentre, c.y});
        return !xdisplay::FindInk(picture, kFullFill, 6, BoxAround(pt, 3)).IsEmpty();
    };
    const int nBetweenRims = (r + kSheetRadius) / 2;
    const int nInsideBoth = kSheetRadius / 2;
    EXPECT_TRUE(fillAt(slide, nBetweenRims)) << "the full circle is filled out to its rim";

    const POINT ptCurve = SelectTheFullCircle(S(), rcPaper);
    const Picture selected = Still("circle-sheet-selected");
    Driver().DoubleClick(ptCurve.x, ptCurve.y);
    const Picture sheet = Still("circle-sheet-open");
    const Rect rcSheet = DifferenceBoxIn(kAboveTheStatusBar, selected, sheet);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "the double click did not open the circle's sheet";
    Driver().Click(rcSheet.left + kCircleSheetSizeItemX, rcSheet.top + kCircleSheetSizeItemY);
    (void)Still("circle-sheet-size-page");
    Driver().Click(rcSheet.left + kCircleSheetRadiusX, rcSheet.top + kCircleSheetRadiusY);
    Driver().Key("End");
    Driver().Key("Home", {"shift"});
    Driver().Type("12");
    (void)Still("circle-sheet-radius-typed");
    Driver().Click(rcSheet.left + kCircleSheetOkX, rcSheet.top + kCircleSheetOkY);
    const Picture smaller = Still("circle-sheet-radius-set");
    EXPECT_LE(DifferencesIn(rcSheet, selected, smaller), rcSheet.Width() * rcSheet.Height() / 8)
        << "the sheet closed";
    EXPECT_FALSE(fillAt(smaller, nBetweenRims)) << "the fill ends at the new, smaller rim";
    EXPECT_TRUE(fillAt(smaller, nInsideBoth)) << "and still fills the smaller circle";

    const Picture undone = UndoAndShow("circle-sheet-undone");
    EXPECT_TRUE(fillAt(undone, nBetweenRims)) << "one undo gives the old circle back";
    Driver().Click((S().rcPage.left + S().rcPage.right) / 2, S().rcPage.bottom - S().rcPage.Height() / 20);
    (void)Still("circle-sheet-left");
}

// The new-document button of the hyperlink dialog's link-type bar and the new-document page's
// name field, from the dialog's top left corner.
constexpr int kNewDocumentTypeX = 58, kNewDocumentTypeY = 214;
constexpr int kNewDocumentNameX = 285, kNewDocumentNameY = 96;

// Back on the first slide, a link to a new document with "开始编辑新文档(W)" chosen: after OK the
// new deck is created beside the sample and opens in the editor, whose caption changes; 文件 >
// 关闭 closes it and the sample's caption shows again. Late in the session, as the new deck's
// window changes the slide list.
TEST_F(DisplaySession, ALinkToANewDocumentToEditNowOpensTheNewDeck)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(0));
    ClickBesideTheText();
    const Picture before = Still("before-newdoc-link");
    const Rect rc = PutTheCaretAtTheSubtitlesEnd(before);
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    const Picture editing = Still("newdoc-link-editing");
    ChooseFromTheMenu(kInsertMenuX, "newdoc-insert-menu", kHyperlinkItemX, kHyperlinkItemY);
    const Picture dialog = Still("newdoc-link-dialog");
    const Rect rcDialog = DifferenceBoxIn(kAboveTheStatusBar, editing, dialog);
    ASSERT_GT(rcDialog.Width(), kMinSheetWidth) << "the hyperlink dialog did not show";
    Driver().Click(rcDialog.left + kNewDocumentTypeX, rcDialog.top + kNewDocumentTypeY);
    (void)Still("newdoc-link-page");
    Driver().Click(rcDialog.left + kNewDocumentNameX, rcDialog.top + kNewDocumentNameY);
    Driver().Type("Next.lmd");
    (void)Still("newdoc-link-named");
    Driver().Click(rcDialog.left + kLinkOkX, rcDialog.top + kLinkOkY);
    const Rect rcCaption{0, 0, kScreenWidth, kCaptionBottom};
    ASSERT_GE(Driver().WaitForChange(rcCaption, editing, kInkNear, 20, 10000), 0) << "no new document opened";
    const Picture opened = Still("newdoc-opened");
    // The page shows the new deck's empty page on white, not the sample's first slide.
    const Rect& rcPage = S().rcPage;
    const int nSampleInk = InkPixels(before, kSubtitleInk, rcPage);
    ASSERT_GT(nSampleInk, 100) << "the sample's subtitle showed before";
    EXPECT_LT(InkPixels(opened, kSubtitleInk, rcPage), nSampleInk / 20) << "the sample's subtitle still shows";
    EXPECT_GT(InkPixels(opened, 0xFFFFFF, rcPage, 8), rcPage.Width() * rcPage.Height() / 2)
        << "the new deck's white page does not show";
    const std::filesystem::path created = std::filesystem::path(S().strDeck).parent_path() / "Next.lmd";
    EXPECT_TRUE(std::filesystem::exists(created)) << "the new deck was not created beside the sample";
    Driver().Click(40, 35);
    (void)Still("newdoc-file-menu");
    Driver().Key("c");
    const Picture back = Still("newdoc-closed");
    EXPECT_LE(DifferencesIn(rcCaption, editing, back), 20)
        << "the sample's caption does not show again";
    EXPECT_GT(InkPixels(back, kSubtitleInk, rcPage), nSampleInk * 9 / 10) << "the sample's page does not show again";
}

// The circles slide's triangle: its top vertex dragged to the right takes the circumscribed
// circle up over a place that was empty and the inscribed circle off its left side; undo
// gives both circles their places back.
TEST_F(DisplaySession, ATriangleVertexDraggedTakesItsCircumscribedAndInscribedCirclesAlong)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCirclesSlide, "triangle-circles-slide", slide, rcPaper));
    constexpr uint32_t kOuterInk = 0xC03030, kInnerInk = 0x308030;
    auto inkNear = [&](const Picture& picture, uint32_t crInk, POINT ptPage) {
        return InkPixels(picture, crInk, BoxAround(PageToScreen(rcPaper, ptPage), 4));
    };
    // With the apex moved 600 units right the circumscribed circle's top rises from the apex to
    // (2930, 5554) and the inscribed circle's left side moves from (2646, 6411) to (2937, 6434).
    const POINT ptNewOuterTop = {2930, 5554};
    const POINT ptOldInnerLeft = {2646, 6411};
    const POINT ptNewInnerLeft = {2937, 6434};
    EXPECT_EQ(inkNear(slide, kOuterInk, ptNewOuterTop), 0) << "nothing stands above the circle yet";
    EXPECT_GT(inkNear(slide, kInnerInk, ptOldInnerLeft), 0) << "the inscribed circle shows";

    // The board selected by a click beside the circles, then the apex dragged.
    ClickOnThePage(rcPaper, POINT{kSampleFullCentre.x - kSampleFullRadius, kSampleFullCentre.y + kSampleFullRadius + 600});
    Settle(300);
    DragOnThePage(rcPaper, kSampleCircledTriangle[0], POINT{kSampleCircledTriangle[0].x + 600, kSampleCircledTriangle[0].y});
    const Picture dragged = Still("triangle-circles-dragged");
    EXPECT_GT(inkNear(dragged, kOuterInk, ptNewOuterTop), 0) << "the circumscribed circle followed the apex";
    EXPECT_EQ(inkNear(dragged, kInnerInk, ptOldInnerLeft), 0) << "the inscribed circle left its old place";
    EXPECT_GT(inkNear(dragged, kInnerInk, ptNewInnerLeft), 0) << "the inscribed circle followed";

    const Picture undone = UndoAndShow("triangle-circles-undone");
    EXPECT_EQ(inkNear(undone, kOuterInk, ptNewOuterTop), 0) << "undo took the circle back down";
    EXPECT_GT(inkNear(undone, kInnerInk, ptOldInnerLeft), 0) << "undo gave the inscribed circle its place back";
}

// The triangles slide: the equilateral triangle, coloured by its constant, keeps its shape when
// its apex is dragged straight up: the base widens about its middle and the colour stays; undo
// gives the old triangle back.
TEST_F(DisplaySession, AnEquilateralTrianglesApexDraggedUpWidensItsBaseAndKeepsItsColour)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kTrianglesSlide, "triangles-slide", slide, rcPaper));
    constexpr uint32_t kColourInk = 0x3F00FF;   // the ramp's colour of 0.25
    auto inkNear = [&](const Picture& picture, POINT ptPage) {
        return InkPixels(picture, kColourInk, BoxAround(PageToScreen(rcPaper, ptPage), 3));
    };
    // The 1600-wide drag put A at (3100, 3400) and the base on y = 4786. Dragged up by 400, A
    // stands at (3100, 3000) and the base runs from x = 2069 to 4131.
    const POINT a = {kSampleEquilateralFrom.x + 800, kSampleEquilateralFrom.y};
    const POINT ptAboveApex = {a.x, a.y - 200};
    const POINT ptBeyondBase = {4030, 4700};
    const POINT ptInside = {a.x, a.y + 900};
    EXPECT_GT(inkNear(slide, ptInside), 0) << "the triangle is painted in the constant's colour";
    EXPECT_EQ(inkNear(slide, ptAboveApex), 0);
    EXPECT_EQ(inkNear(slide, ptBeyondBase), 0);

    // The board selected by a click on an empty part of it, then the apex dragged.
    ClickOnThePage(rcPaper, POINT{5000, 6200});
    Settle(300);
    DragOnThePage(rcPaper, a, POINT{a.x, a.y - 400});
    const Picture dragged = Still("triangles-apex-dragged");
    EXPECT_GT(inkNear(dragged, ptAboveApex), 0) << "the apex went up";
    EXPECT_GT(inkNear(dragged, ptBeyondBase), 0) << "the base widened with it";
    EXPECT_GT(inkNear(dragged, ptInside), 0) << "the colour stays";

    const Picture undone = UndoAndShow("triangles-apex-undone");
    EXPECT_EQ(inkNear(undone, ptAboveApex), 0) << "undo took the apex back";
    EXPECT_EQ(inkNear(undone, ptBeyondBase), 0) << "and the base";
}

// The mechanics slide: the cart, selected by a click on its top side, has its second wheel
// handle dragged down: both wheels grow below the floor and the body stays; undo gives the
// wheels their size back.
TEST_F(DisplaySession, ACartsWheelHandleDraggedDownGrowsBothWheelsAndUndoShrinksThem)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kMechanicsSlide, "mechanics-slide", slide, rcPaper));
    constexpr uint32_t kBodyInk = 0x78AADC;
    constexpr uint32_t kBlackInk = 0x000000;
    auto inkNear = [&](const Picture& picture, uint32_t dwInk, POINT ptPage) {
        return InkPixels(picture, dwInk, BoxAround(PageToScreen(rcPaper, ptPage), 4));
    };
    // The body spans the drag; each wheel centre stands a fifth of the width in from its end.
    const POINT ptBody = {(kSampleCartFrom.x + kSampleCartTo.x) / 2, (kSampleCartFrom.y + kSampleCartTo.y) / 2};
    const int nInset = (kSampleCartTo.x - kSampleCartFrom.x) / 5;
    const POINT ptHandle = {kSampleCartTo.x - nInset, kSampleCartTo.y + 2 * kSampleWheelRadius};
    // Dragged 400 below the floor the wheels' radius is 370: their bottoms stand at 6700.
    const POINT ptFirstBottom = {kSampleCartFrom.x + nInset, kSampleCartTo.y + 740};
    EXPECT_GT(inkNear(slide, kBodyInk, ptBody), 0) << "the cart's body is filled";
    EXPECT_EQ(inkNear(slide, kBlackInk, ptFirstBottom), 0) << "no wheel below the floor yet";

    SelectOnTheBoard(rcPaper, POINT{1500, 4500}, POINT{ptBody.x, kSampleCartFrom.y});
    DragOnThePage(rcPaper, ptHandle, POINT{ptHandle.x, ptHandle.y + 400});
    const Picture dragged = Still("mechanics-wheels-grown");
    EXPECT_GT(inkNear(dragged, kBlackInk, ptFirstBottom), 0) << "the first wheel grew with the second";
    EXPECT_GT(inkNear(dragged, kBodyInk, ptBody), 0) << "the body stays";

    const Picture undone = UndoAndShow("mechanics-wheels-undone");
    EXPECT_EQ(inkNear(undone, kBlackInk, ptFirstBottom), 0) << "undo gave the wheels their size back";
}

// The circles slide: the circle touching the parent from outside, selected by a click on its
// curve, grows by its top-right corner dragged away from the parent and still touches it; undo
// gives it its size back. The filled arc's through point dragged above its chord takes the arc
// over; undo brings it back.
TEST_F(DisplaySession, ATangentCirclesFarCornerGrowsItTouchingItsParentAndAnArcFollowsItsPointEachUndoing)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCirclesSlide, "tangent-slide", slide, rcPaper));
    constexpr uint32_t kOutsideRed = 0xB03030;
    // The outer circle: 160 units about (6540, 6470), touching the parent of 480 at (6380, 6470).
    const POINT c = kSampleTangentParentCentre;
    const int R = kSampleTangentParentRadius;
    const int r = (R * 333 + 500) / 1000;
    const int x = c.x + R + r;
    auto redNear = [&](const Picture& picture, POINT ptPage) {
        return InkPixels(picture, kOutsideRed, BoxAround(PageToScreen(rcPaper, ptPage), 3), 40);
    };
    ASSERT_GT(redNear(slide, POINT{x + r, c.y}), 0) << "the outer tangent circle shows";

    // The board selected by a click on its empty lower left, the circle by a click on its top.
    SelectOnTheBoard(rcPaper, POINT{4600, 6600}, POINT{x, c.y - r});
    (void)Still("tangent-selected");
    // Its frame stands 100 units (and one) outside the circle: the top-right corner is dragged
    // 200 units right and up, which makes the circle 520 units wide.
    DragOnThePage(rcPaper, POINT{x + r + 101, c.y - r - 101}, POINT{x + r + 301, c.y - r - 301});
    const Picture grown = Still("tangent-corner-dragged");
    EXPECT_EQ(redNear(grown, POINT{x + r, c.y}), 0) << "the old right side is inside now";
    EXPECT_GT(redNear(grown, POINT{c.x + R + 520, c.y}), 0) << "the circle grew away from the parent";
    EXPECT_GT(redNear(grown, POINT{c.x + R, c.y}), 0) << "and still touches it";

    const Picture undone = UndoAndShow("tangent-corner-undone");
    EXPECT_GT(redNear(undone, POINT{x + r, c.y}), 0) << "undo gives the circle its size back";
    EXPECT_EQ(redNear(undone, POINT{c.x + R + 520, c.y}), 0);

    // The filled arc's through point dragged above the chord: the arc and its sector go over
    // to the upper side; undo brings them back below.
    constexpr uint32_t kArcFill = 0xFCE4A0;
    auto fillNear = [&](const Picture& picture, POINT ptPage) {
        return InkPixels(picture, kArcFill, BoxAround(PageToScreen(rcPaper, ptPage), 3), 12);
    };
    const POINT ptBelow = {kSampleArcThrough.x, kSampleArcThrough.y - 200};
    const POINT ptAbove = {kSampleArcThrough.x, 2 * kSampleArcStart.y - kSampleArcThrough.y + 200};
    ASSERT_GT(fillNear(undone, ptBelow), 0) << "the arc's sector is filled below the chord";
    EXPECT_EQ(fillNear(undone, ptAbove), 0);
    DragOnThePage(rcPaper, kSampleArcThrough, POINT{kSampleArcThrough.x, 2 * kSampleArcStart.y - kSampleArcThrough.y});
    const Picture flipped = Still("arc-through-dragged-up");
    EXPECT_GT(fillNear(flipped, ptAbove), 0) << "the arc went over to the upper side";
    EXPECT_EQ(fillNear(flipped, ptBelow), 0);
    const Picture back = UndoAndShow("arc-through-undone");
    EXPECT_GT(fillNear(back, ptBelow), 0) << "undo brings the arc back below the chord";
    EXPECT_EQ(fillNear(back, ptAbove), 0);
}

// On the circles slide the filled sector above the others dragged to the right and down: its
// mirror image beyond the segment follows it the other way across and down, and undo brings both
// back.
TEST_F(DisplaySession, ADraggedCircleTakesItsMirrorImageAlongAndUndoPutsBothBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCirclesSlide, "mirror-circle-slide", slide, rcPaper));
    constexpr uint32_t kSectorFill = 0xC8E8C8;
    const POINT c = kSampleMirrorSourceCentre;
    const int r = kSampleMirrorSourceRadius;
    const LONG nLineX = kSampleMirrorLineEnds[0].x;
    constexpr SIZE kMove = {250, 150};
    // Inside a sector about m: right of its centre for the source, left of it for the image.
    auto fillNear = [&](const Picture& picture, POINT m, int nSide) {
        const POINT a = PageToScreen(rcPaper, POINT{m.x + nSide * r / 3, m.y - r / 4});
        const POINT b = PageToScreen(rcPaper, POINT{m.x + nSide * r * 2 / 3, m.y});
        const Rect rc{std::min(a.x, b.x), a.y, std::max(a.x, b.x) + 1, b.y + 1};
        return !xdisplay::FindInk(picture, kSectorFill, 6, rc).IsEmpty();
    };
    const POINT ptImage = {2 * nLineX - c.x, c.y};
    const POINT ptMovedImage = {ptImage.x - kMove.cx, ptImage.y + kMove.cy};
    ASSERT_TRUE(fillNear(slide, c, 1)) << "the source sector shows";
    ASSERT_TRUE(fillNear(slide, ptImage, -1)) << "its mirror image shows beyond the segment";
    ASSERT_FALSE(fillNear(slide, ptMovedImage, -1));

    // The board selected by a click beside the circles, the sector by a click on its curve,
    // then dragged by it.
    SelectOnTheBoard(rcPaper, POINT{c.x - r - 400, c.y}, POINT{c.x + r, c.y});
    // Pressed away from the click, so that the press is not a double click, on the curve 20
    // degrees below the horizontal.
    Settle(400);
    const POINT ptGrip = {c.x + r * 940 / 1000, c.y + r * 342 / 1000};
    DragOnThePage(rcPaper, ptGrip, POINT{ptGrip.x + kMove.cx, ptGrip.y + kMove.cy});
    const Picture moved = Still("mirror-circle-dragged");
    EXPECT_TRUE(fillNear(moved, POINT{c.x + kMove.cx, c.y + kMove.cy}, 1)) << "the sector moved";
    EXPECT_TRUE(fillNear(moved, ptMovedImage, -1)) << "the mirror image followed the other way across";
    EXPECT_FALSE(fillNear(moved, ptImage, -1)) << "the mirror image left its place";

    const Picture undone = UndoAndShow("mirror-circle-undone");
    EXPECT_TRUE(fillNear(undone, c, 1)) << "undo puts the sector back";
    EXPECT_TRUE(fillNear(undone, ptImage, -1)) << "and its mirror image";
    EXPECT_FALSE(fillNear(undone, ptMovedImage, -1));
}

// The circles slide's circles on points: the through point of the circle about A dragged
// outwards widens the circle to it, and the centre of the circle about B dragged down takes the
// circle along with its radius; each comes back with one undo.
TEST_F(DisplaySession, ACircleGrowsWithItsThroughPointAndGoesWithItsCentrePointEachUndoing)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCirclesSlide, "point-circles-slide", slide, rcPaper));
    constexpr uint32_t kThroughInk = 0x008040, kOnPointInk = 0x8040A0;
    auto inkNear = [&](const Picture& picture, uint32_t crInk, POINT ptPage) {
        return InkPixels(picture, crInk, BoxAround(PageToScreen(rcPaper, ptPage), 4));
    };
    const POINT a = kSampleThroughCentre;
    const int r = kSampleThroughPoint.x - a.x;
    constexpr int kWiden = 250;
    const POINT ptOldLeft = {a.x - r, a.y};
    const POINT ptNewLeft = {a.x - r - kWiden, a.y};
    const POINT b = kSampleOnPointCentre;
    const int rb = static_cast<int>(std::hypot(kSampleOnPointRelease.x - b.x, kSampleOnPointRelease.y - b.y));
    constexpr int kLower = 300;
    const POINT ptOldTop = {b.x, b.y - rb};
    const POINT ptNewTop = {b.x, b.y - rb + kLower};
    ASSERT_GT(inkNear(slide, kThroughInk, ptOldLeft), 0) << "the circle about A shows";
    ASSERT_EQ(inkNear(slide, kThroughInk, ptNewLeft), 0);
    ASSERT_GT(inkNear(slide, kOnPointInk, ptOldTop), 0) << "the circle about B shows";
    ASSERT_EQ(inkNear(slide, kOnPointInk, ptNewTop), 0);

    // The board selected by a click beside the circles, then the through point dragged right.
    ClickOnThePage(rcPaper, POINT{a.x - 200, kSampleSectorCentre.y});
    Settle(300);
    DragOnThePage(rcPaper, kSampleThroughPoint, POINT{kSampleThroughPoint.x + kWiden, kSampleThroughPoint.y});
    const Picture widened = Still("point-circles-widened");
    EXPECT_GT(inkNear(widened, kThroughInk, ptNewLeft), 0) << "the circle reaches as far left as right";
    EXPECT_EQ(inkNear(widened, kThroughInk, ptOldLeft), 0) << "the smaller circle is gone";
    const Picture narrowed = UndoAndShow("point-circles-widening-undone");
    EXPECT_GT(inkNear(narrowed, kThroughInk, ptOldLeft), 0) << "undo gives the circle its radius back";
    EXPECT_EQ(inkNear(narrowed, kThroughInk, ptNewLeft), 0);

    DragOnThePage(rcPaper, b, POINT{b.x, b.y + kLower});
    const Picture lowered = Still("point-circles-lowered");
    EXPECT_GT(inkNear(lowered, kOnPointInk, ptNewTop), 0) << "the circle went down with its centre";
    EXPECT_EQ(inkNear(lowered, kOnPointInk, ptOldTop), 0);
    const Picture raised = UndoAndShow("point-circles-lowering-undone");
    EXPECT_GT(inkNear(raised, kOnPointInk, ptOldTop), 0) << "undo puts the circle back";
    EXPECT_EQ(inkNear(raised, kOnPointInk, ptNewTop), 0);
}

// The constructions slide: the circle of the chord, selected by a click on its curve and
// dragged by it, takes its chord along below it; undo puts both back.
TEST_F(DisplaySession, ADraggedCircleTakesItsChordAlongAndUndoPutsBothBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kConstructionsSlide, "chord-circle-slide", slide, rcPaper));
    constexpr uint32_t kChordColour = 0x0060A0;
    const POINT c = kSampleChordCircleCentre;
    const int r = kSampleChordCircleRadius;
    const int nChordBelow = r * 707 / 1000;
    constexpr SIZE kMove = {250, 150};
    // A short stretch of the chord's middle, below the circle's centre.
    auto chordNear = [&](const Picture& picture, POINT centre) {
        const POINT a = PageToScreen(rcPaper, POINT{centre.x - r / 4, centre.y + nChordBelow});
        const POINT b = PageToScreen(rcPaper, POINT{centre.x + r / 4, centre.y + nChordBelow});
        return !xdisplay::FindInk(picture, kChordColour, 6, Rect{a.x, a.y - 2, b.x + 1, b.y + 3}).IsEmpty();
    };
    const POINT ptMoved = {c.x + kMove.cx, c.y + kMove.cy};
    ASSERT_TRUE(chordNear(slide, c)) << "the chord shows below the centre";
    ASSERT_FALSE(chordNear(slide, ptMoved));

    // The board selected by a click beside the circle, the circle by a click on its curve 30
    // degrees above the horizontal, then dragged by its curve 20 degrees below it.
    SelectOnTheBoard(rcPaper, POINT{c.x - r - 300, c.y + r}, POINT{c.x + r * 866 / 1000, c.y - r / 2}, 700);
    const POINT ptGrip = {c.x + r * 940 / 1000, c.y + r * 342 / 1000};
    DragOnThePage(rcPaper, ptGrip, POINT{ptGrip.x + kMove.cx, ptGrip.y + kMove.cy});
    const Picture moved = Still("chord-circle-dragged");
    EXPECT_TRUE(chordNear(moved, ptMoved)) << "the chord followed its circle";
    EXPECT_FALSE(chordNear(moved, c)) << "the chord left its place";

    const Picture undone = UndoAndShow("chord-circle-undone");
    EXPECT_TRUE(chordNear(undone, c)) << "undo puts the chord back with its circle";
    EXPECT_FALSE(chordNear(undone, ptMoved));
}

// The geometry bar's show-axes button.
constexpr unsigned kShowAxesTool = 35500;

// The circles slide's board has no coordinate system: with the board selected through a click
// on the full circle's curve, the graphic bar's show-axes button draws its axes with their
// ticks and numbers; undo takes them away.
TEST_F(DisplaySession, TheShowAxesButtonGivesTheCirclesBoardItsAxesAndUndoTakesThemAway)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCirclesSlide, "axes-slide", slide, rcPaper));
    const POINT c = kSampleFullCentre;
    const int r = kSampleFullRadius;
    ClickOnThePage(rcPaper, POINT{c.x + r, c.y});
    Settle(300);
    const Picture selected = Still("axes-board-selected");
    // Between the arc's centre and the full circle, where the horizontal axis and its numbers go.
    const Rect rcAxis = PageBoxOnTheScreen(rcPaper, POINT{kSampleArcCentre.x - 300, c.y - 300}, POINT{kSampleArcCentre.x + 800, c.y + 300});

    ASSERT_TRUE(ClickGraphicBarButton(kShowAxesTool));
    Settle(300);
    const Picture shown = Still("axes-shown");
    EXPECT_GT(InkPixels(shown, kBlackInk, rcAxis, kDarkInkNear), InkPixels(selected, kBlackInk, rcAxis, kDarkInkNear) + 40)
        << "the axis, its ticks and numbers show across the board";

    const Picture undone = UndoAndShow("axes-undone");
    EXPECT_LE(DifferencesIn(rcAxis, undone, selected), 20)
        << "undo takes the axes away";
    ClickThePapersFoot(rcPaper);
}

// The geometry bar's congruent copy button.
constexpr unsigned kCongruentCopyTool = 32928;

// The ellipses slide: the dashed ellipse selected by a click on its curve, the graphic bar's
// congruent copy button sets its copy beside it, below and right of its box; one undo takes the
// copy away.
TEST_F(DisplaySession, TheCongruentCopyButtonSetsACopyOfTheSelectedEllipseBesideItAndUndoTakesItAway)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kEllipsesSlide, "ellipses-slide", slide, rcPaper));
    const RECT rc = kSampleDashedEllipse;
    // The dashed lower half in its dark red.
    constexpr uint32_t kDashedRed = 0xA02828;
    const POINT ptLowA = PageToScreen(rcPaper, POINT{rc.left, (rc.top + rc.bottom) / 2 + 50});
    const POINT ptLowB = PageToScreen(rcPaper, POINT{rc.right, rc.bottom + 20});
    EXPECT_GT(InkPixels(slide, kDashedRed, Rect{ptLowA.x, ptLowA.y, ptLowB.x, ptLowB.y}, 40), 10)
        << "the lower half is drawn in the second style";
    // Where the copy goes: right of the box, from its lower edge down, clear of the row below.
    const int w = rc.right - rc.left;
    const Rect rcCopy = PageBoxOnTheScreen(rcPaper, POINT{rc.right + 180, rc.bottom + 20}, POINT{rc.right + 180 + w, rc.bottom + 350});

    // The board selected by a click beside the ellipse, then the ellipse by its left vertex.
    SelectOnTheBoard(rcPaper, POINT{rc.left + 200, rc.bottom + 400}, POINT{rc.left, (rc.top + rc.bottom) / 2});
    const Picture selected = Still("ellipses-selected");
    ASSERT_TRUE(ClickGraphicBarButton(kCongruentCopyTool));
    Settle(300);
    const Picture copied = Still("ellipses-copied");
    EXPECT_GT(DifferencesIn(rcCopy, copied, selected), 60)
        << "the copy shows beside the ellipse";

    const Picture undone = UndoAndShow("ellipses-copy-undone");
    EXPECT_LE(DifferencesIn(rcCopy, undone, selected), 20)
        << "undo takes the copy away";
    ClickThePapersFoot(rcPaper);
}

// The function graphs slide: the rose's lower petal shows in magenta; the board selected by a
// click beside its curves, the rose by a click on the petal's tip, Delete takes it away and
// one undo gives it back.
TEST_F(DisplaySession, TheFunctionGraphsSlidesRoseIsSelectedDeletedAndUndoneOnItsBoard)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kFunctionGraphsSlide, "graphs-slide", slide, rcPaper));
    constexpr uint32_t kRoseInk = 0xDC008C;
    // The board's origin stands at the middle of its frame; a unit is 403 document units.
    constexpr int kUnit = 403;
    const POINT o = {(kSampleBoardFrame.left + kSampleBoardFrame.right) / 2,
                     (kSampleBoardFrame.top + kSampleBoardFrame.bottom) / 2};
    const Rect rcPetal = PageBoxOnTheScreen(rcPaper, POINT{o.x - kUnit / 3, o.y + kUnit}, POINT{o.x + kUnit / 3, o.y + kUnit * 2 + kUnit / 4});
    EXPECT_FALSE(xdisplay::FindInk(slide, kRoseInk, 40, rcPetal).IsEmpty()) << "the rose's lower petal shows";

    SelectOnTheBoard(rcPaper, POINT{o.x - 5 * kUnit, o.y + 4 * kUnit}, POINT{o.x, o.y + 2 * kUnit});
    Driver().Key("Delete");
    const Picture deleted = Still("graphs-rose-deleted");
    EXPECT_TRUE(xdisplay::FindInk(deleted, kRoseInk, 40, rcPetal).IsEmpty()) << "the rose is gone";

    const Picture undone = UndoAndShow("graphs-rose-undone");
    EXPECT_FALSE(xdisplay::FindInk(undone, kRoseInk, 40, rcPetal).IsEmpty()) << "undo gives the rose back";
}

// The geometry bar's segment tool.
constexpr unsigned kSegmentTool = 32861;

// The constructions slide: the segment tool dragged from one point of the chord's circle to
// another snaps both ends onto the circle (the tooltip names the snap) and makes a new chord
// of it; undo takes the chord away.
TEST_F(DisplaySession, ASegmentDrawnBetweenTwoPointsOfACircleBecomesItsChordAndUndoTakesItAway)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kConstructionsSlide, "snap-chord-slide", slide, rcPaper));
    const POINT c = kSampleChordCircleCentre;
    const int r = kSampleChordCircleRadius;
    // From 120 degrees to -30 degrees on the circle (y up), clear of its diameter, radius and
    // chord; the new chord's middle stands above and right of the centre.
    const POINT ptStart = {c.x - r / 2, c.y - r * 866 / 1000};
    const POINT ptEnd = {c.x + r * 866 / 1000, c.y + r / 2};
    const POINT ptMiddle = PageToScreen(rcPaper, POINT{(ptStart.x + ptEnd.x) / 2, (ptStart.y + ptEnd.y) / 2});
    const Rect rcMiddle = BoxAround(ptMiddle, 6);
    auto inkAtMiddle = [&](const Picture& picture) { return InkPixels(picture, kBlackInk, rcMiddle, kDarkInkNear); };
    ASSERT_EQ(inkAtMiddle(slide), 0) << "nothing crosses there before";

    ASSERT_TRUE(ClickGraphicBarButton(kSegmentTool));
    Settle(300);
    const POINT a = PageToScreen(rcPaper, ptStart);
    const POINT b = PageToScreen(rcPaper, ptEnd);
    Driver().MoveTo(a.x - 20, a.y - 20);
    Driver().MoveTo(a.x, a.y);
    const Picture hover = Still("snap-chord-hover");
    Driver().Drag(a.x, a.y, b.x, b.y);
    const Picture drawn = Still("snap-chord-drawn");
    EXPECT_GT(inkAtMiddle(drawn), 3) << "the new chord crosses the circle there";
    // Its ends are points on the circle: the discs stand where the drag began and ended.
    EXPECT_GT(InkPixels(drawn, kBlackInk, BoxAround(a, 4), kDarkInkNear), 6);
    EXPECT_GT(InkPixels(drawn, kBlackInk, BoxAround(b, 4), kDarkInkNear), 6);

    const Picture undone = UndoAndShow("snap-chord-undone");
    EXPECT_EQ(inkAtMiddle(undone), 0) << "undo takes the chord away";
}

// The coordinate page's major grid box of the x column, and OK, from the sheet's top left.
constexpr int kCoordSheetXGridX = 277, kCoordSheetXGridY = 234;
constexpr int kCoordSheetOkX = 541, kCoordSheetOkY = 394;

// The function graphs slide: a click on the board's x axis and a double click there open its
// coordinate system's sheet on the coordinate page; clearing the x column's major
// grid box and OK take the vertical grid lines away; one undo brings them back.
TEST_F(DisplaySession, TheCoordinateSheetOfTheGraphsBoardTakesItsVerticalGridAwayOnOk)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kFunctionGraphsSlide, "coord-sheet-slide", slide, rcPaper));
    constexpr int kUnit = 403;
    const POINT o = {(kSampleBoardFrame.left + kSampleBoardFrame.right) / 2,
                     (kSampleBoardFrame.top + kSampleBoardFrame.bottom) / 2};
    // On the x axis, between the ticks of 5 and 6.
    const POINT ptAxis = PageToScreen(rcPaper, POINT{o.x + 11 * kUnit / 2, o.y});
    Driver().Click(ptAxis.x, ptAxis.y);
    Settle(300);
    const Picture selected = Still("coord-sheet-board-selected");
    Driver().DoubleClick(ptAxis.x, ptAxis.y);
    const Picture sheet = Still("coord-sheet-open");
    const Rect rcSheet = DifferenceBoxIn(kAboveTheStatusBar, selected, sheet);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "the double click did not open the coordinate sheet";
    // A vertical grid line at x = -6, high above the curves, and a horizontal one at y = 4.
    const POINT ptVertical = PageToScreen(rcPaper, POINT{o.x - 6 * kUnit, o.y - 9 * kUnit / 2});
    const POINT ptHorizontal = PageToScreen(rcPaper, POINT{o.x - 13 * kUnit / 2, o.y - 4 * kUnit});
    const auto lineAt = [](const Picture& picture, POINT pt) {
        return !xdisplay::FindInk(picture, 0x000000, 60, BoxAround(pt, 3)).IsEmpty();
    };
    EXPECT_TRUE(lineAt(selected, ptVertical)) << "the board shows its vertical grid";
    Driver().Click(rcSheet.left + kCoordSheetXGridX, rcSheet.top + kCoordSheetXGridY);
    const Picture cleared = Still("coord-sheet-grid-cleared");
    Driver().Click(rcSheet.left + kCoordSheetOkX, rcSheet.top + kCoordSheetOkY);
    const Picture applied = Still("coord-sheet-applied");
    EXPECT_LE(DifferencesIn(rcSheet, selected, applied), rcSheet.Width() * rcSheet.Height() / 3)
        << "the sheet closed";
    EXPECT_FALSE(lineAt(applied, ptVertical)) << "OK took the vertical grid away";
    EXPECT_TRUE(lineAt(applied, ptHorizontal)) << "the horizontal grid stays";

    const Picture undone = UndoAndShow("coord-sheet-undone");
    EXPECT_TRUE(lineAt(undone, ptVertical)) << "undo brings the vertical grid back";
    Driver().Click((S().rcPage.left + S().rcPage.right) / 2, S().rcPage.bottom - S().rcPage.Height() / 20);
}

// The geometry bar's segment through two selected points.
constexpr unsigned kSegmentCommand = 32910;

// The constructions slide: the board selected by a click beside its elements, the point the
// perpendicular comes from and the circle's centre selected by a click and a Shift click, the
// geometry bar's segment command joins them; one undo takes the segment away.
TEST_F(DisplaySession, TwoPointsSelectedOnTheConstructionsBoardGetTheirSegmentFromTheBarAndUndoTakesItAway)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kConstructionsSlide, "segment-slide", slide, rcPaper));
    const POINT a = kSampleUserPerpendicularFrom;
    const POINT b = kSampleUserCircleCentre;
    // Around the middle of the segment to come, clear of every other line.
    const Rect rcMiddle = PageBoxOnTheScreen(rcPaper, POINT{(a.x + b.x) / 2 - 60, (a.y + b.y) / 2 - 60}, POINT{(a.x + b.x) / 2 + 60, (a.y + b.y) / 2 + 60});

    ClickOnThePage(rcPaper, POINT{7600, 4600});
    Settle(300);
    const POINT ptA = PageToScreen(rcPaper, a);
    const POINT ptB = PageToScreen(rcPaper, b);
    Driver().Click(ptA.x, ptA.y);
    Settle(300);
    Driver().ShiftClick(ptB.x, ptB.y);
    Settle(300);
    const Picture selected = Still("segment-points-selected");
    EXPECT_EQ(InkPixels(selected, kBlackInk, rcMiddle, kDarkInkNear), 0) << "nothing joins the points yet";

    ASSERT_TRUE(ClickGraphicBarButton(kSegmentCommand));
    Settle(300);
    const Picture joined = Still("segment-joined");
    EXPECT_GT(InkPixels(joined, kBlackInk, rcMiddle, kDarkInkNear), 2) << "the segment joins the two points";

    const Picture undone = UndoAndShow("segment-undone");
    EXPECT_EQ(InkPixels(undone, kBlackInk, rcMiddle, kDarkInkNear), 0) << "undo takes the segment away";
    ClickThePapersFoot(rcPaper);
}

// The triangles slide: the board's picture of hills, pressed in its middle once the board is
// selected, is dragged to the right and shows there; undo puts it back.
TEST_F(DisplaySession, ABoardsPictureDraggedByItsMiddleShowsWhereItWasDroppedAndUndoPutsItBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kTrianglesSlide, "picture-slide", slide, rcPaper));
    constexpr uint32_t kHillInk = 0x5AA046;   // the hills' green near the picture's foot
    constexpr int kHillNear = 60;
    auto hillsNear = [&](const Picture& picture, POINT ptPage) {
        return InkPixels(picture, kHillInk, BoxAround(PageToScreen(rcPaper, ptPage), 3), kHillNear);
    };
    // The picture stands 1024 x 768 from its corner; its foot is hills.
    const POINT c = kSamplePngCorner;
    const POINT ptFoot = {c.x + 200, c.y + 700};
    const POINT ptMovedFoot = {ptFoot.x + 900, ptFoot.y};
    EXPECT_GT(hillsNear(slide, ptFoot), 0) << "the picture shows at its corner";
    EXPECT_EQ(hillsNear(slide, ptMovedFoot), 0);

    ClickOnThePage(rcPaper, POINT{5000, 6200});
    Settle(300);
    DragOnThePage(rcPaper, POINT{c.x + 512, c.y + 384}, POINT{c.x + 512 + 900, c.y + 384});
    const Picture dragged = Still("picture-dragged");
    EXPECT_GT(hillsNear(dragged, ptMovedFoot), 0) << "the picture went right";
    EXPECT_EQ(hillsNear(dragged, ptFoot), 0) << "and left its old place";

    const Picture undone = UndoAndShow("picture-undone");
    EXPECT_GT(hillsNear(undone, ptFoot), 0) << "undo put the picture back";
    EXPECT_EQ(hillsNear(undone, ptMovedFoot), 0);
}

// The strokes slide: the arrow on its point points up and right, its red head below and left
// of the tip. With the board and then the arrow selected, its knob dragged straight above the
// tip turns the head to point down, its body now above the tip; one undo turns it back.
TEST_F(DisplaySession, TheArrowsKnobDraggedAboveItsTipTurnsTheHeadAndUndoTurnsItBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kStrokesSlide, "strokes-slide", slide, rcPaper));
    constexpr uint32_t kArrowInk = 0xC80000;
    const POINT tip = kSampleArrowPoint;
    auto headIn = [&](const Picture& picture, POINT ptFrom, POINT ptTo) {
        const POINT a = PageToScreen(rcPaper, ptFrom);
        const POINT b = PageToScreen(rcPaper, ptTo);
        return InkPixels(picture, kArrowInk, Rect{a.x, a.y, b.x + 1, b.y + 1}, 40);
    };
    const POINT ptBelowLeftA = {tip.x - 260, tip.y + 20}, ptBelowLeftB = {tip.x - 20, tip.y + 260};
    const POINT ptAboveA = {tip.x - 60, tip.y - 300}, ptAboveB = {tip.x + 60, tip.y - 40};
    EXPECT_GT(headIn(slide, ptBelowLeftA, ptBelowLeftB), 3) << "the head lies below and left of its tip";
    EXPECT_EQ(headIn(slide, ptAboveA, ptAboveB), 0);

    // The board selected by a click on an empty part of it, the arrow by a click on its head,
    // then its knob (806 units behind the tip, down and left) dragged above the tip.
    SelectOnTheBoard(rcPaper, POINT{7000, 6600}, POINT{tip.x - 90, tip.y + 90});
    DragOnThePage(rcPaper, POINT{tip.x - 570, tip.y + 570}, POINT{tip.x, tip.y - 800});
    const Picture turned = Still("strokes-arrow-turned");
    EXPECT_GT(headIn(turned, ptAboveA, ptAboveB), 3) << "the head turned: its body stands above the tip";
    EXPECT_EQ(headIn(turned, ptBelowLeftA, ptBelowLeftB), 0) << "and left its place";

    const Picture undone = UndoAndShow("strokes-arrow-undone");
    EXPECT_GT(headIn(undone, ptBelowLeftA, ptBelowLeftB), 3) << "undo turns the head back";
    EXPECT_EQ(headIn(undone, ptAboveA, ptAboveB), 0);
    ClickThePapersFoot(rcPaper);
}

// The strokes slide's 十: black on the page; the element selected by a click into its box and
// double-clicked plays its strokes: first the bar across flashes red, then it stands written in
// dark red while the bar down flashes; at the end the character is black again.
namespace stroke_session {

constexpr uint32_t kWrittenInk = 0x800000;
constexpr uint32_t kFlashInk = 0xFF0000;
constexpr int kStrokeInkNear = 48;

// A part of the box in the character's 256 grid, on the screen.
Rect GridPart(const Rect& rcPaper, int left, int top, int right, int bottom)
{
    const RECT& b = kSampleStrokeBox;
    auto at = [&](int gx, int gy) {
        return PageToScreen(rcPaper, POINT{b.left + (b.right - b.left) * gx / 256, b.top + (b.bottom - b.top) * gy / 256});
    };
    const POINT a = at(left, top);
    const POINT c = at(right, bottom);
    return Rect{a.x, a.y, c.x, c.y};
}

// Polls the screen until the test holds, for at most nTimeoutMs; the picture it held on, or an
// empty one.
template <typename Test>
Picture WaitForScreen(xdisplay::CXDisplayDriver& driver, int nTimeoutMs, Test test)
{
    for (const double fEnd = xdisplay::NowMs() + nTimeoutMs;; xdisplay::SleepMs(20)) {
        Picture picture = driver.CaptureScreen();
        if (test(picture))
            return picture;
        if (xdisplay::NowMs() >= fEnd)
            return Picture{};
    }
}

} // namespace stroke_session

TEST_F(DisplaySession, TheStrokeElementPlaysItsStrokesOneByOneWhenDoubleClicked)
{
    using namespace stroke_session;
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kStrokesSlide, "strokes-slide", slide, rcPaper));
    // The left half of the bar across, and the lower part of the bar down.
    const Rect rcAcross = GridPart(rcPaper, 36, 112, 96, 136);
    const Rect rcDown = GridPart(rcPaper, 118, 170, 136, 220);
    EXPECT_GT(InkPixels(slide, kBlackInk, rcAcross, kDarkInkNear), 4) << "the bar across shows black";
    EXPECT_GT(InkPixels(slide, kBlackInk, rcDown, kDarkInkNear), 4) << "the bar down shows black";

    // The board selected by a click beside the character, the element by a click into its box
    // away from its strokes, then a double click plays it.
    ClickOnThePage(rcPaper, POINT{kSampleStrokeBox.left - 300, kSampleStrokeBox.bottom + 300});
    Settle(300);
    const POINT ptInBox = PageToScreen(rcPaper, POINT{kSampleStrokeBox.left + 150, kSampleStrokeBox.top + 150});
    Driver().Click(ptInBox.x, ptInBox.y);
    Settle(300);
    (void)Still("strokes-element-selected");
    Driver().DoubleClick(ptInBox.x, ptInBox.y);
    const Picture first = WaitForScreen(Driver(), 3000, [&](const Picture& p) {
        return InkPixels(p, kFlashInk, rcAcross, kStrokeInkNear) > 4;
    });
    if (first.arrPixels.empty())
        (void)Still("strokes-not-playing");
    ASSERT_FALSE(first.arrPixels.empty()) << "the bar across never flashed red";
    (void)xdisplay::SavePng(first, S().strRoot + "/strokes-first.png");
    EXPECT_EQ(InkPixels(first, kBlackInk, rcDown, kDarkInkNear), 0) << "the bar down waits unwritten";
    const Picture second = WaitForScreen(Driver(), 4000, [&](const Picture& p) {
        return InkPixels(p, kWrittenInk, rcAcross, kStrokeInkNear) > 4 && InkPixels(p, kFlashInk, rcDown, kStrokeInkNear) > 4;
    });
    ASSERT_FALSE(second.arrPixels.empty()) << "the bar down never flashed beside the written bar across";
    (void)xdisplay::SavePng(second, S().strRoot + "/strokes-second.png");
    const Picture done = WaitForScreen(Driver(), 5000, [&](const Picture& p) {
        return InkPixels(p, kBlackInk, rcAcross, kDarkInkNear) > 4 && InkPixels(p, kBlackInk, rcDown, kDarkInkNear) > 4;
    });
    EXPECT_FALSE(done.arrPixels.empty()) << "the character did not come back black at the end";
    ClickThePapersFoot(rcPaper);
}

// The geometry bar's length measure button.
constexpr unsigned kLengthMeasureTool = 35668;

// The constructions slide: the board selected by a click beside its segment AB, the segment by
// a click on it; the graphic bar's length measure button puts a second measure of AB above the
// first, and one undo takes it away.
// The constructions board's segment a quarter of the way along, clear of the midpoint and the
// perpendicular's foot.
constexpr POINT kUserSegmentQuarter = {
    kSampleUserSegmentStart.x + (kSampleUserSegmentEnd.x - kSampleUserSegmentStart.x) / 4, kSampleUserSegmentStart.y};

// Above the constructions board's first measure's face, where the next face of the board goes.
Rect NextFaceOnTheConstructionsBoard(const Rect& rcPaper)
{
    const POINT f = kSampleUserLengthFace;
    return PageBoxOnTheScreen(rcPaper, POINT{f.x, f.y - 480}, POINT{f.x + 1500, f.y - 180});
}

TEST_F(DisplaySession, TheLengthMeasureButtonMeasuresTheSelectedSegmentAndUndoTakesTheMeasureAway)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kConstructionsSlide, "measure-slide", slide, rcPaper));
    const Rect rcFace = NextFaceOnTheConstructionsBoard(rcPaper);

    SelectOnTheBoard(rcPaper, POINT{kSampleUserSegmentEnd.x + 400, kSampleUserSegmentStart.y + 200}, kUserSegmentQuarter, 500);
    const Picture selected = Still("measure-segment-selected");
    ASSERT_TRUE(ClickGraphicBarButton(kLengthMeasureTool));
    Settle(500);
    const Picture measured = Still("measure-made");
    EXPECT_GT(DifferencesIn(rcFace, measured, selected), 200)
        << "the new measure's face shows above the first";

    const Picture undone = UndoAndShow("measure-undone");
    EXPECT_LE(DifferencesIn(rcFace, undone, selected), 20)
        << "undo takes the measure away";
    ClickThePapersFoot(rcPaper);
}

// The function graphs board's axis unit on the page, its origin, and a box of the screen round
// one of its axis points, dHalf units each way.
constexpr int kGraphsUnit = 403;
constexpr POINT kGraphsOrigin = {(kSampleBoardFrame.left + kSampleBoardFrame.right) / 2,
                                 (kSampleBoardFrame.top + kSampleBoardFrame.bottom) / 2};
Rect GraphsBox(const Rect& rcPaper, double x, double y, double dHalf)
{
    auto at = [&](double ax, double ay) {
        return PageToScreen(rcPaper, POINT{kGraphsOrigin.x + static_cast<LONG>(ax * kGraphsUnit),
                                           kGraphsOrigin.y - static_cast<LONG>(ay * kGraphsUnit)});
    };
    const POINT a = at(x - dHalf, y + dHalf), b = at(x + dHalf, y - dHalf);
    return Rect{a.x, a.y, b.x, b.y};
}

// The function graphs slide's sine y = 2 sin(pi x), in its dark red: the board selected by a
// click beside its curves, a double click on the sine's first peak opens its sheet with the
// sine page, whose amplitude field has the focus; "1" typed there and Enter leave the sine with
// its peak at y = 1. Last in the session's editing, as the sheet leaves the board changed.
TEST_F(DisplaySession, TheSinesSheetTakesANewAmplitudeThatTheBoardShows)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kFunctionGraphsSlide, "sine-slide", slide, rcPaper));
    constexpr uint32_t kSineInk = 0xC80000;
    constexpr int kUnit = kGraphsUnit;
    const POINT o = kGraphsOrigin;
    // Boxes a tenth of a unit round the peak at y = 2 and round where it goes at y = 1.
    const Rect rcOldPeak = GraphsBox(rcPaper, 0.5, 2, 0.1), rcNewPeak = GraphsBox(rcPaper, 0.5, 1, 0.1);
    EXPECT_FALSE(xdisplay::FindInk(slide, kSineInk, 40, rcOldPeak).IsEmpty()) << "the sine's peak shows at 2";
    EXPECT_TRUE(xdisplay::FindInk(slide, kSineInk, 40, rcNewPeak).IsEmpty());

    ClickOnThePage(rcPaper, POINT{o.x - 5 * kUnit, o.y + 4 * kUnit});
    Settle(300);
    const POINT ptPeak = PageToScreen(rcPaper, POINT{o.x + kUnit / 2, o.y - 2 * kUnit});
    Driver().Click(ptPeak.x, ptPeak.y);
    Settle(300);
    Driver().DoubleClick(ptPeak.x, ptPeak.y);
    const Picture sheet = SheetOverThePage(rcPaper, slide, 600, "sine-sheet");
    const Picture changed = TypeAndEnter("1", "sine-amplitude-1");
    EXPECT_TRUE(xdisplay::FindInk(changed, kSineInk, 40, rcOldPeak).IsEmpty()) << "the peak at 2 is gone";
    EXPECT_FALSE(xdisplay::FindInk(changed, kSineInk, 40, rcNewPeak).IsEmpty()) << "the peak stands at 1";
    ClickThePapersFoot(rcPaper);
}

// The geometry bar's trigonometric command.
constexpr unsigned kTrigCommand = 32822;

// The function graphs board selected by a click on its x axis, the geometry bar gives the
// trigonometric sheet; 3 typed into the sine page's amplitude and Enter put y = 3 sin(pi x) over
// 0 .. 2 on the board in black at once, with no click.
TEST_F(DisplaySession, TheTrigonometricCommandsSheetPutsANewSineOnTheBoardAtOnce)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kFunctionGraphsSlide, "new-sine-slide", slide, rcPaper));
    constexpr int kUnit = kGraphsUnit;
    const POINT o = kGraphsOrigin;
    // Where the new sine passes at x = 1.25, y = -2.12, clear of the grid and the other curves.
    const Rect rcOnSine = GraphsBox(rcPaper, 1.25, -2.12, 0.06);
    EXPECT_TRUE(xdisplay::FindInk(slide, kBlackInk, 40, rcOnSine).IsEmpty()) << "nothing there yet";

    ClickOnThePage(rcPaper, POINT{o.x - 5 * kUnit, o.y});
    Settle(300);
    ASSERT_TRUE(ClickGraphicBarButton(kTrigCommand));
    const Picture sheet = SheetOverThePage(rcPaper, slide, 600, "new-sine-sheet");
    const Picture made = TypeAndEnter("3", "new-sine-made");
    EXPECT_FALSE(xdisplay::FindInk(made, kBlackInk, 40, rcOnSine).IsEmpty()) << "the new sine shows with no click";
    ClickThePapersFoot(rcPaper);
}

// The geometry bar's line command.
constexpr unsigned kLineCommand = 32821;

// The function graphs board selected by a click on its x axis, the geometry bar gives the line's
// equation sheet; 0.5 typed into the slope-intercept page's k and Enter put y = 0.5x over
// -6 .. 6 on the board at once, with no click; undo takes it away.
TEST_F(DisplaySession, TheLineCommandsSheetPutsItsLineOnTheBoardAtOnceAndUndoTakesItAway)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kFunctionGraphsSlide, "new-line-slide", slide, rcPaper));
    // Where y = 0.5x passes at x = 3.5, clear of the grid and the other curves.
    const Rect rcOnLine = GraphsBox(rcPaper, 3.5, 1.75, 0.06);
    EXPECT_TRUE(xdisplay::FindInk(slide, kBlackInk, 40, rcOnLine).IsEmpty()) << "nothing there yet";

    ClickOnThePage(rcPaper, POINT{kGraphsOrigin.x - 5 * kGraphsUnit, kGraphsOrigin.y});
    Settle(300);
    ASSERT_TRUE(ClickGraphicBarButton(kLineCommand));
    const Picture sheet = SheetOverThePage(rcPaper, slide, 600, "new-line-sheet");
    const Picture made = TypeAndEnter("0.5", "new-line-made");
    EXPECT_FALSE(xdisplay::FindInk(made, kBlackInk, 40, rcOnLine).IsEmpty()) << "the line shows";

    const Picture undone = UndoAndShow("new-line-undone");
    EXPECT_TRUE(xdisplay::FindInk(undone, kBlackInk, 40, rcOnLine).IsEmpty()) << "undo takes the line away";
    ClickThePapersFoot(rcPaper);
}

// The apparatus slide: the watch glass, selected by a click on its rim, grows by its bottom
// right corner dragged out and keeps its fill; undo gives it its size back.
TEST_F(DisplaySession, TheWatchGlassesCornerDraggedOutGrowsItAndUndoGivesItsSizeBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kApparatusSlide, "apparatus-slide", slide, rcPaper));
    // The pale glass stands close to the white paper: only near shades count.
    constexpr uint32_t kGlassInk = 0xE8F4FC;
    constexpr int kGlassNear = 6;
    auto inkNear = [&](const Picture& picture, POINT ptPage) {
        return InkPixels(picture, kGlassInk, BoxAround(PageToScreen(rcPaper, ptPage), 3), kGlassNear);
    };
    const POINT from = kSampleWatchGlassFrom;
    const POINT to = kSampleWatchGlassTo;
    const POINT ptInside = {(from.x * 3 + to.x) / 4, (from.y + to.y) / 2};
    const POINT ptBeyond = {to.x + 300, (from.y + to.y) / 2 + 150};
    EXPECT_GT(inkNear(slide, ptInside), 0) << "the glass is filled";
    EXPECT_EQ(inkNear(slide, ptBeyond), 0);

    SelectOnTheBoard(rcPaper, POINT{5000, 6200}, ptInside);
    DragOnThePage(rcPaper, to, POINT{to.x + 500, to.y + 400});
    const Picture grown = Still("apparatus-glass-grown");
    EXPECT_GT(inkNear(grown, ptBeyond), 0) << "the glass grew to the right";
    EXPECT_GT(inkNear(grown, ptInside), 0) << "and keeps its fill";

    const Picture undone = UndoAndShow("apparatus-glass-undone");
    EXPECT_EQ(inkNear(undone, ptBeyond), 0) << "undo gave the glass its size back";
    EXPECT_GT(inkNear(undone, ptInside), 0);
}

// The geometry bar's circle tool.
constexpr unsigned kCircleTool = 32863;

// The constructions slide: a circle drawn from a free place across the tangent circle, then the
// point tool pointed at the second of their crossings (the tooltip names it) and clicked makes
// the point there and none at the first crossing; undo takes the point away, and again the
// circle.
TEST_F(DisplaySession, APointClickedOnTheSecondCrossingOfTwoCirclesStandsThereAloneAndUndoes)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kConstructionsSlide, "crossing-slide", slide, rcPaper));
    // The new circle: up and right of the tangent circle's centre, through both sides of it.
    const POINT c1 = kSampleTangentCircleCentre;
    const double r1 = kSampleTangentCircleRadius;
    const POINT c2 = {c1.x + 600, c1.y - 600};
    const double r2 = 600;
    // The crossings as the board works them out: the second turns from the line of the centres
    // the other way round from the first.
    const double d = std::hypot(double(c2.x) - c1.x, double(c2.y) - c1.y);
    const double dTheta = std::atan2(double(c2.y) - c1.y, double(c2.x) - c1.x);
    const double g = std::acos((r1 * r1 + d * d - r2 * r2) / (2 * d * r1));
    const auto crossing = [&](double dAngle) {
        return POINT{static_cast<LONG>(std::lround(c1.x + r1 * std::cos(dAngle))),
                     static_cast<LONG>(std::lround(c1.y + r1 * std::sin(dAngle)))};
    };
    // y runs down on the page: the second crossing (7400, 3592) lies right, the first up.
    const POINT ptSecond = crossing(dTheta + g);
    const POINT ptFirst = crossing(dTheta - g);
    // A point shows as a dark square of 3 x 3 pixels, which the circles' thin lines never fill.
    const auto dotAt = [&](const Picture& picture, POINT pt) {
        const POINT p = PageToScreen(rcPaper, pt);
        for (int y = p.y - 3; y <= p.y + 3; ++y) {
            for (int x = p.x - 3; x <= p.x + 3; ++x) {
                if (InkPixels(picture, kBlackInk, Rect{x - 1, y - 1, x + 2, y + 2}, kDarkInkNear) == 9)
                    return true;
            }
        }
        return false;
    };

    ASSERT_TRUE(ClickGraphicBarButton(kCircleTool));
    Settle(300);
    const POINT a = PageToScreen(rcPaper, c2);
    const POINT b = PageToScreen(rcPaper, POINT{c2.x + 600, c2.y});
    Driver().MoveTo(a.x, a.y);
    Driver().Drag(a.x, a.y, b.x, b.y);
    Settle(300);
    const Picture circles = Still("crossing-circles");
    EXPECT_GT(InkPixels(circles, kBlackInk, Rect{b.x - 3, b.y - 6, b.x + 4, b.y + 7}, kDarkInkNear), 2)
        << "the new circle passes where the drag ended";

    ASSERT_TRUE(ClickGraphicBarButton(kPointTool));
    Settle(300);
    const POINT p = PageToScreen(rcPaper, ptSecond);
    Driver().MoveTo(p.x - 12, p.y - 12);
    Driver().MoveTo(p.x, p.y);
    Settle(300);
    (void)Still("crossing-hover");
    Driver().Click(p.x, p.y);
    Settle(300);
    const Picture made = Still("crossing-point");
    EXPECT_FALSE(dotAt(circles, ptSecond));
    EXPECT_TRUE(dotAt(made, ptSecond)) << "the point stands on the second crossing";
    EXPECT_FALSE(dotAt(made, ptFirst)) << "and none on the first";

    const Picture undone = UndoAndShow("crossing-point-undone");
    EXPECT_FALSE(dotAt(undone, ptSecond)) << "undo takes the point away";
    const Picture gone = UndoAndShow("crossing-circle-undone");
    EXPECT_EQ(InkPixels(gone, kBlackInk, Rect{b.x - 3, b.y - 6, b.x + 4, b.y + 7}, kDarkInkNear), 0)
        << "and the circle";
    ClickThePapersFoot(rcPaper);
}

// The geometry bar's large text label button.
constexpr unsigned kLargeLabelTool = 36666;

// The constructions slide: the point the tangents come from, selected on its board, gets a large
// text label from the bar's button; the label dialog proposes the board's next letter, Enter
// takes it, and the label opens with that letter, typing going on after it; undo takes the
// typing away, and again the label.
TEST_F(DisplaySession, ALargeTextLabelOpensWithItsLetterTakesTypingAndUndoes)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kConstructionsSlide, "large-label-slide", slide, rcPaper));
    const POINT ptFrom = PageToScreen(rcPaper, kSampleUserTangentFrom);
    // Right of and below the point, where the label stands: empty before.
    const Rect rcLabel{ptFrom.x + 3, ptFrom.y + 8, ptFrom.x + 70, ptFrom.y + 50};
    const Rect rcLetter{ptFrom.x + 3, ptFrom.y + 8, ptFrom.x + 26, ptFrom.y + 50};
    const Rect rcTyped{ptFrom.x + 30, ptFrom.y + 8, ptFrom.x + 70, ptFrom.y + 50};
    ASSERT_EQ(InkPixels(slide, kBlackInk, rcLabel, kDarkInkNear), 0) << "nothing stands there yet";
    const POINT ptBoard = PageToScreen(rcPaper, POINT{7600, 4600});
    const POINT ptAway = {(rcPaper.left + rcPaper.right) / 2, rcPaper.bottom - rcPaper.Height() / 20};
    Driver().Click(ptBoard.x, ptBoard.y);
    Settle(300);
    Driver().Click(ptFrom.x, ptFrom.y);
    Settle(300);
    ASSERT_TRUE(ClickGraphicBarButton(kLargeLabelTool));
    Settle(600);
    const Picture dialog = Still("large-label-dialog");
    EXPECT_GT(DifferencesIn(S().rcPage, dialog, slide), 3000)
        << "the label dialog shows";
    Driver().Key("Return");
    Settle(600);
    const Picture opened = Still("large-label-opened");
    Driver().Type("AB");
    Settle(400);
    Driver().Click(ptAway.x, ptAway.y);
    Settle(400);
    const Picture typed = Still("large-label-typed");
    EXPECT_GT(InkPixels(typed, kBlackInk, rcLetter, kDarkInkNear), 15) << "the label shows its letter";
    EXPECT_GT(InkPixels(typed, kBlackInk, rcTyped, kDarkInkNear), 20) << "and the typed letters after it";
    (void)opened;

    // Each undo is waited for where it shows: on a loaded machine the screen may stand still a
    // moment before the editor has taken the key.
    Driver().Key("z", {"ctrl"});
    (void)Driver().WaitForChange(rcTyped, Part(typed, rcTyped), kDarkInkNear, 10, 5000);
    const Picture untyped = Still("large-label-untyped");
    EXPECT_EQ(InkPixels(untyped, kBlackInk, rcTyped, kDarkInkNear), 0) << "undo takes the typing away";
    EXPECT_GT(InkPixels(untyped, kBlackInk, rcLetter, kDarkInkNear), 15) << "and leaves the letter";
    Driver().Key("z", {"ctrl"});
    (void)Driver().WaitForChange(rcLetter, Part(untyped, rcLetter), kDarkInkNear, 10, 5000);
    const Picture undone = Still("large-label-undone");
    EXPECT_EQ(InkPixels(undone, kBlackInk, rcLabel, kDarkInkNear), 0) << "undo again takes the label away";
    // Over more than one blink of a caret: none is left where the label was edited.
    int nMostInk = 0;
    for (const double fEnd = xdisplay::NowMs() + 1200; xdisplay::NowMs() < fEnd; xdisplay::SleepMs(100))
        nMostInk = std::max(nMostInk, InkPixels(Driver().CaptureScreen(), kBlackInk, rcLabel, kDarkInkNear));
    EXPECT_EQ(nMostInk, 0) << "a caret blinks where the label stood";
    Driver().Click(ptAway.x, ptAway.y);
}

// At this screen size: the drop-down at the right end of the task pane's navigation strip, its
// fourth page 理科图形, the palette's scroll track near its bottom, and, scrolled to the end, the
// plane geometry group's Bezier cell (the second of its last row).
constexpr int kPagesMenuX = 1582, kPagesMenuY = 125;
constexpr int kSciencePageX = 1480, kSciencePageY = 208;
constexpr int kPaletteTrackX = 1584, kPaletteTrackY = 900;
constexpr int kBezierCellX = 1448, kBezierCellY = 890;
// The element sheets centred on the screen: the angle arc's fill page by its tree item, its kind
// box and the kind "不填充"; the stroke element's size page and its length field; the OK buttons.
constexpr int kArcFillItemX = 591, kArcFillItemY = 349;
constexpr int kFillKindX = 874, kFillKindY = 326;
constexpr int kNoFillX = 815, kNoFillY = 345;
constexpr int kArcSheetOkX = 923, kArcSheetOkY = 662;
constexpr int kStrokeSizeItemX = 591, kStrokeSizeItemY = 445;
constexpr int kStrokeLengthX = 945, kStrokeLengthY = 286;
constexpr int kStrokeSheetOkX = 923, kStrokeSheetOkY = 695;
// Where the object menu's last item, 设置对象绘图属性, stands from the right press.
constexpr int kDrawingPropertiesDx = 80, kDrawingPropertiesDy = 148;

// The strokes slide: the Bezier command from the science palettes draws a curve click by click
// and a right press ends it; undo takes it away. The angle arc's sheet (a double click) takes its
// fill away, the stroke element's sheet (the object menu's drawing properties) narrows its box
// to 20 mm; each undoes.
TEST_F(DisplaySession, TheBezierToolDrawsACurveAndTheArcsAndStrokeElementsSheetsEditThemEachUndoing)
{
    using namespace stroke_session;
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kStrokesSlide, "bezier-slide", slide, rcPaper));
    auto box = [&](POINT ptCentre, int nReach) {
        const POINT a = PageToScreen(rcPaper, POINT{ptCentre.x - nReach, ptCentre.y - nReach});
        const POINT b = PageToScreen(rcPaper, POINT{ptCentre.x + nReach, ptCentre.y + nReach});
        return Rect{a.x, a.y, b.x + 1, b.y + 1};
    };

    // The curve through three clicked anchors above the triangle, where nothing stands yet.
    constexpr POINT kAnchors[3] = {{2300, 3000}, {3000, 3400}, {3700, 3000}};
    const Rect rcOnCurve = box(POINT{2650, 3200}, 60);
    EXPECT_EQ(InkPixels(slide, kBlackInk, rcOnCurve, kDarkInkNear), 0) << "nothing there yet";
    const POINT ptBoard = PageToScreen(rcPaper, POINT{7000, 6600});
    Driver().Click(ptBoard.x, ptBoard.y);
    Settle(300);
    Driver().Click(kPagesMenuX, kPagesMenuY);
    Settle(300);
    (void)Still("bezier-pages-menu");
    Driver().Click(kSciencePageX, kSciencePageY);
    Settle(400);
    Driver().Click(kPaletteTrackX, kPaletteTrackY);
    Settle(200);
    Driver().Click(kPaletteTrackX, kPaletteTrackY);
    Settle(300);
    (void)Still("bezier-palette");
    Driver().Click(kBezierCellX, kBezierCellY);
    Settle(300);
    for (const POINT& anchor : kAnchors) {
        ClickOnThePage(rcPaper, anchor);
        Settle(200);
    }
    const POINT ptEnd = PageToScreen(rcPaper, POINT{3900, 2900});
    Driver().Click(ptEnd.x, ptEnd.y, 3);
    const Picture drawn = Still("bezier-drawn");
    EXPECT_GT(InkPixels(drawn, kBlackInk, rcOnCurve, kDarkInkNear), 2) << "the curve runs between its anchors";
    const Picture curveUndone = UndoAndShow("bezier-undone");
    EXPECT_EQ(InkPixels(curveUndone, kBlackInk, rcOnCurve, kDarkInkNear), 0) << "undo takes the curve away";

    // The angle arc at A: its sheet's fill page takes the fill away.
    constexpr uint32_t kArcFillInk = 0xFFD678;
    const POINT a = kSampleStrokesTriangle[0];
    const Rect rcSector = box(POINT{a.x + 200, a.y - 100}, 60);
    EXPECT_GT(InkPixels(curveUndone, kArcFillInk, rcSector, 24), 20) << "the sector is filled";
    Driver().Click(ptBoard.x, ptBoard.y);
    Settle(300);
    const POINT ptArc = PageToScreen(rcPaper, POINT{a.x + 384, a.y - 222});
    Driver().Click(ptArc.x, ptArc.y);
    Settle(300);
    Driver().DoubleClick(ptArc.x, ptArc.y);
    Settle(600);
    (void)Still("arc-sheet");
    Driver().Click(kArcFillItemX, kArcFillItemY);
    Settle(300);
    Driver().Click(kFillKindX, kFillKindY);
    Settle(300);
    Driver().Click(kNoFillX, kNoFillY);
    Settle(300);
    (void)Still("arc-sheet-no-fill");
    Driver().Click(kArcSheetOkX, kArcSheetOkY);
    const Picture unfilled = Still("arc-unfilled");
    EXPECT_EQ(InkPixels(unfilled, kArcFillInk, rcSector, 24), 0) << "OK took the fill away";
    const Picture refilled = UndoAndShow("arc-refilled");
    EXPECT_GT(InkPixels(refilled, kArcFillInk, rcSector, 24), 20) << "undo gives the fill back";

    // The stroke element: the object menu's drawing properties open its sheet; a length of 20 mm
    // draws the bar across short of the box's right part.
    const Rect rcAcrossEnd = GridPart(rcPaper, 190, 112, 230, 136);
    EXPECT_GT(InkPixels(refilled, kBlackInk, rcAcrossEnd, kDarkInkNear), 4) << "the bar across reaches right";
    Driver().Click(ptBoard.x, ptBoard.y);
    Settle(300);
    const POINT ptInBox = PageToScreen(rcPaper, POINT{kSampleStrokeBox.left + 150, kSampleStrokeBox.top + 150});
    Driver().Click(ptInBox.x, ptInBox.y);
    Settle(300);
    Driver().Click(ptInBox.x, ptInBox.y, 3);
    Settle(400);
    (void)Still("stroke-object-menu");
    Driver().Click(ptInBox.x + kDrawingPropertiesDx, ptInBox.y + kDrawingPropertiesDy);
    Settle(600);
    (void)Still("stroke-sheet");
    Driver().Click(kStrokeSizeItemX, kStrokeSizeItemY);
    Settle(300);
    Driver().Click(kStrokeLengthX, kStrokeLengthY);
    Driver().Key("Home");
    Driver().Key("End", {"shift"});
    Driver().Type("20");
    Settle(200);
    (void)Still("stroke-sheet-length");
    Driver().Click(kStrokeSheetOkX, kStrokeSheetOkY);
    const Picture narrowed = Still("stroke-narrowed");
    EXPECT_EQ(InkPixels(narrowed, kBlackInk, rcAcrossEnd, kDarkInkNear), 0) << "the box narrowed";
    const Picture widened = UndoAndShow("stroke-widened");
    EXPECT_GT(InkPixels(widened, kBlackInk, rcAcrossEnd, kDarkInkNear), 4) << "undo gives the box its width back";
    ClickThePapersFoot(rcPaper);
}

// The circuit slide: the lamp, double-clicked on its board, opens its sheet on the type page;
// the voltmeter's radio and OK turn it into a meter marked V, and undo gives back the lamp.
// The sheet stands centred over the frame: the voltmeter radio and OK.
constexpr int kVoltmeterRadioX = 728, kVoltmeterRadioY = 373;
constexpr int kSymbolSheetOkX = 923, kSymbolSheetOkY = 661;

TEST_F(DisplaySession, TheLampsTypePageTurnsItIntoAVoltmeterAndUndoGivesTheLampBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCircuitSlide, "circuit-slide", slide, rcPaper));
    const POINT c = {(kSampleLampFrom.x + kSampleLampTo.x) / 2, kSampleLampFrom.y};
    const POINT ptLamp = PageToScreen(rcPaper, c);
    // The lower left arm of the lamp's cross, where a V has no ink.
    const POINT ptArmFrom = PageToScreen(rcPaper, POINT{c.x - 110, c.y + 50});
    const POINT ptArmTo = PageToScreen(rcPaper, POINT{c.x - 50, c.y + 110});
    const Rect rcArm{ptArmFrom.x, ptArmFrom.y, ptArmTo.x + 1, ptArmTo.y + 1};
    EXPECT_GT(InkPixels(slide, kBlackInk, rcArm, 80), 2) << "the lamp's cross shows";

    ClickOnThePage(rcPaper, POINT{3300, 4900});
    Settle(300);
    Driver().DoubleClick(ptLamp.x, ptLamp.y);
    const Picture sheet = SheetOverThePage(rcPaper, slide, 800, "circuit-lamp-sheet");
    Driver().Click(kVoltmeterRadioX, kVoltmeterRadioY);
    Settle(300);
    Driver().Click(kSymbolSheetOkX, kSymbolSheetOkY);
    Settle(600);
    const Picture meter = Still("circuit-voltmeter");
    EXPECT_EQ(InkPixels(meter, kBlackInk, rcArm, 80), 0) << "the cross gave way to the meter";
    const POINT ptMeter = PageToScreen(rcPaper, POINT{c.x + 30, c.y - 60});
    EXPECT_GT(DifferencesIn(BoxAround(ptMeter, 6), meter, slide),
              0)
        << "the V shows";

    Driver().Key("z", {"ctrl"});
    Settle(600);
    const Picture undone = Still("circuit-lamp-undone");
    EXPECT_GT(InkPixels(undone, kBlackInk, rcArm, 80), 2) << "undo gave back the lamp's cross";
}

// The apparatus slide: the beaker, selected by a click on its wall, has its liquid handle
// dragged up, and the water rises with it; undo lowers it again.
TEST_F(DisplaySession, TheBeakersWaterRisesWithItsLiquidHandleAndUndoLowersIt)
{
    constexpr uint32_t kWaterInk = 0x96C8F0;
    constexpr int kWaterNear = 12;
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kApparatusSlide, "vessels-slide", slide, rcPaper));
    auto inkNear = [&](const Picture& picture, POINT ptPage, uint32_t crInk, int nNear) {
        return InkPixels(picture, crInk, BoxAround(PageToScreen(rcPaper, ptPage), 2), nNear);
    };
    const POINT from = kSampleBeakerFrom;
    const POINT to = kSampleBeakerTo;
    const LONG nHeight = to.y - from.y;
    const POINT ptSurface = {(from.x + to.x) / 2, to.y - nHeight * kSampleBeakerLevel / 100};
    const POINT ptAbove = {ptSurface.x, ptSurface.y - nHeight / 5};
    const POINT ptBelow = {ptSurface.x, ptSurface.y + nHeight / 5};
    EXPECT_GT(inkNear(slide, ptBelow, kWaterInk, kWaterNear), 0) << "the water below its surface";
    EXPECT_EQ(inkNear(slide, ptAbove, kWaterInk, kWaterNear), 0);

    SelectOnTheBoard(rcPaper, POINT{5200, 6500}, POINT{from.x + (to.x - from.x) / 30, (from.y + to.y) / 2});
    DragOnThePage(rcPaper, ptSurface, POINT{ptSurface.x, ptAbove.y - nHeight / 10});
    const Picture raised = Still("vessels-beaker-raised");
    EXPECT_GT(inkNear(raised, ptAbove, kWaterInk, kWaterNear), 0) << "the water rose with the handle";

    const Picture lowered = UndoAndShow("vessels-beaker-lowered");
    EXPECT_EQ(inkNear(lowered, ptAbove, kWaterInk, kWaterNear), 0) << "undo lowered the water again";
    EXPECT_GT(inkNear(lowered, ptBelow, kWaterInk, kWaterNear), 0);
}

// The apparatus slide: the lamp's flame, dragged off the wick and dropped near it again, snaps
// back onto the wick; the lamp dragged aside takes its flame along; undo puts both back.
TEST_F(DisplaySession, AFlameDroppedOnTheLampsWickFollowsTheDraggedLampAndUndoPutsBothBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kApparatusSlide, "lamp-slide", slide, rcPaper));
    // The flame's red outlines, in a box about a place of the page.
    constexpr uint32_t kFlameRed = 0xFF0000;
    auto flameAt = [&](const Picture& picture, POINT ptPage) {
        const POINT pt = PageToScreen(rcPaper, ptPage);
        return InkPixels(picture, kFlameRed, Rect{pt.x - 14, pt.y - 22, pt.x + 15, pt.y + 8}, 60);
    };
    auto offset = [](POINT pt, int dx, int dy) { return POINT{pt.x + dx, pt.y + dy}; };
    const POINT ptOnWick = offset(kSampleLabWickTop, 0, -120);
    const POINT ptAway = offset(ptOnWick, -1000, -800);
    const POINT ptLamp = {kSampleLabLampFrom.x + 170, kSampleLabLampFrom.y + 450};
    constexpr int kLampShift = 1400;
    EXPECT_GT(flameAt(slide, ptOnWick), 10) << "the flame burns on the wick";
    EXPECT_EQ(flameAt(slide, ptAway), 0);

    const POINT ptBoard = PageToScreen(rcPaper, POINT{5000, 6200});
    Driver().Click(ptBoard.x, ptBoard.y);
    Settle(300);
    const POINT ptFlame = PageToScreen(rcPaper, ptOnWick);
    Driver().Click(ptFlame.x, ptFlame.y);
    WaitPastTheDoubleClickTime(600);
    const POINT ptFlameAway = PageToScreen(rcPaper, ptAway);
    Driver().Drag(ptFlame.x, ptFlame.y, ptFlameAway.x, ptFlameAway.y);
    const Picture off = Still("lamp-flame-off");
    EXPECT_GT(flameAt(off, ptAway), 10) << "the flame left the wick";
    EXPECT_EQ(flameAt(off, ptOnWick), 0);
    // Dropped a little beside the wick, it snaps onto it.
    const POINT ptNearWick = PageToScreen(rcPaper, offset(ptOnWick, 30, 30));
    WaitPastTheDoubleClickTime(600);
    Driver().Drag(ptFlameAway.x, ptFlameAway.y, ptNearWick.x, ptNearWick.y);
    const Picture back = Still("lamp-flame-back");
    EXPECT_GT(flameAt(back, ptOnWick), 10) << "the flame stands on the wick again";

    const POINT ptLampScreen = PageToScreen(rcPaper, ptLamp);
    Driver().Click(ptBoard.x, ptBoard.y);
    Settle(300);
    Driver().Click(ptLampScreen.x, ptLampScreen.y);
    // Long enough apart that the press of the drag is no double click.
    WaitPastTheDoubleClickTime(900);
    const POINT ptLampTo = PageToScreen(rcPaper, offset(ptLamp, kLampShift, 0));
    Driver().Drag(ptLampScreen.x, ptLampScreen.y, ptLampTo.x, ptLampTo.y);
    const Picture dragged = Still("lamp-dragged");
    EXPECT_GT(flameAt(dragged, offset(ptOnWick, kLampShift, 0)), 10) << "the flame went with the lamp";
    EXPECT_EQ(flameAt(dragged, ptOnWick), 0);

    const Picture undone = UndoAndShow("lamp-undone");
    EXPECT_GT(flameAt(undone, ptOnWick), 10) << "undo put the lamp and its flame back";
    EXPECT_EQ(flameAt(undone, offset(ptOnWick, kLampShift, 0)), 0);
}

// The apparatus slide: the iron stand, selected by a click on its base, is dragged to the left
// and the clamp hanging on its rod goes with it; undo puts both back.
TEST_F(DisplaySession, TheIronStandDraggedByItsBaseTakesItsClampAlongAndUndoPutsBothBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kApparatusSlide, "stand-slide", slide, rcPaper));
    // The end of the clamp's jaw block, right of the flask's neck, and where it goes when the
    // stand moves left.
    constexpr LONG kShift = 1440;
    const POINT ptJawFrom = {kSampleRoundFlaskNeck.x + 110, kSampleRoundFlaskNeck.y - kSampleClampSize.cy / 2 - 10};
    const POINT ptJawTo = {kSampleRoundFlaskNeck.x + 160, kSampleRoundFlaskNeck.y + kSampleClampSize.cy / 2 + 10};
    auto jawInk = [&](const Picture& picture, LONG dx) {
        const POINT a = PageToScreen(rcPaper, POINT{ptJawFrom.x - dx, ptJawFrom.y});
        const POINT b = PageToScreen(rcPaper, POINT{ptJawTo.x - dx, ptJawTo.y});
        return InkPixels(picture, kBlackInk, Rect{a.x, a.y - 1, b.x, b.y + 2}, kDarkInkNear);
    };
    EXPECT_GT(jawInk(slide, 0), 4) << "the clamp's jaws show at the flask's neck";
    EXPECT_EQ(jawInk(slide, kShift), 0);

    ClickOnThePage(rcPaper, POINT{4500, 3200});
    Settle(300);
    const LONG yBase = kSampleRoundFlaskNeck.y - 1000 + kSampleLabStandSize.cy - 110;
    ClickOnThePage(rcPaper, POINT{kSampleRoundFlaskNeck.x - 600, yBase});
    Settle(700);
    DragOnThePage(rcPaper, POINT{kSampleRoundFlaskNeck.x - 800, yBase}, POINT{kSampleRoundFlaskNeck.x - 800 - kShift, yBase});
    const Picture moved = Still("stand-moved");
    EXPECT_EQ(jawInk(moved, 0), 0) << "the clamp left with the stand";
    EXPECT_GT(jawInk(moved, kShift), 4) << "and hangs on its rod where the rod went";

    const Picture undone = UndoAndShow("stand-undone");
    EXPECT_GT(jawInk(undone, 0), 4) << "undo put the clamp back with its stand";
    EXPECT_EQ(jawInk(undone, kShift), 0);
}

// The geometry bar's independent-variable and vector-by-length buttons; the vector sheet's
// length field and the text below it that shows the length.
constexpr unsigned kIndependentVariableTool = 35667, kVectorByLengthTool = 35688;
constexpr int kVectorLengthFieldX = 764, kVectorLengthFieldY = 400;
const Rect rcVectorLengthText{640, 548, 780, 570};

// The constructions slide's board selected by a click on its segment AB: the graphic bar's
// independent-variable button opens the dialog library's constant sheet over the editor; 2.5
// typed into its focused value field and Enter put the constant's face where the board's next
// face goes, and one undo takes it away. The vector-by-length button's sheet then takes a
// length typed into its child dialog's field, and Enter there makes the vector.
TEST_F(DisplaySession, TheLibrarysVariableSheetsTakeTypedNumbersAndEnterMakesTheirElements)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kConstructionsSlide, "constant-slide", slide, rcPaper));
    const Rect rcFace = NextFaceOnTheConstructionsBoard(rcPaper);
    const POINT ptSegment = PageToScreen(rcPaper, kUserSegmentQuarter);
    Driver().Click(ptSegment.x, ptSegment.y);
    Settle(500);
    const Picture before = Still("constant-board-selected");

    ASSERT_TRUE(ClickGraphicBarButton(kIndependentVariableTool));
    Settle(800);
    const Picture sheet = Still("constant-sheet");
    const Rect rcSheet{kScreenWidth / 2 - 100, kScreenHeight / 2 - 100, kScreenWidth / 2 + 100,
                       kScreenHeight / 2 + 50};
    EXPECT_GT(DifferencesIn(rcSheet, sheet, before), 1000)
        << "the constant sheet shows over the board";
    Driver().Type("2.5");
    Driver().Key("Return");
    Settle(600);
    const Picture made = Still("constant-made");
    EXPECT_LE(DifferencesIn(rcSheet, made, before), 200)
        << "the sheet closed";
    EXPECT_GT(DifferencesIn(rcFace, made, before), 200)
        << "the constant's face shows above the measure's";

    const Picture undone = UndoAndShow("constant-undone");
    EXPECT_LE(DifferencesIn(rcFace, undone, before), 20)
        << "undo takes the constant away";

    // The vector sheet's length is a child dialog on its page: a click into its number field,
    // a 3 typed there (its text below shows 3.00cm) and Enter, which presses the sheet's OK.
    Driver().Click(ptSegment.x, ptSegment.y);
    Settle(300);
    ASSERT_TRUE(ClickGraphicBarButton(kVectorByLengthTool));
    Settle(800);
    const Picture vectorSheet = Still("vector-sheet");
    Driver().Click(kVectorLengthFieldX, kVectorLengthFieldY);
    Driver().Key("End");
    Driver().Key("BackSpace");
    Driver().Type("3");
    Settle(300);
    const Picture typed = Still("vector-length-typed");
    EXPECT_GT(DifferencesIn(rcVectorLengthText, typed, vectorSheet), 10)
        << "the length typed into the child's field shows in the sheet's text";
    Driver().Key("Return");
    Settle(600);
    const Picture vectorMade = Still("vector-made");
    EXPECT_LE(DifferencesIn(rcSheet, vectorMade, before), 200)
        << "Enter in the child's field closed the sheet";
    EXPECT_GT(DifferencesIn(rcFace, vectorMade, before), 200)
        << "the vector's face shows";
    Driver().Key("z", {"ctrl"});
    (void)Still("vector-undone");
    ClickThePapersFoot(rcPaper);
}

// The count edit of the U-tube's fill page, the first page of its sheet.
constexpr int kUTubeCountX = 824, kUTubeCountY = 323;

// The mechanics slide: the U-tube, selected by a click on its left arm and double-clicked,
// opens its sheet on the fill page; 1 typed as the count and Enter leave the water alone in
// the tube, and undo brings the mercury back into the bend.
TEST_F(DisplaySession, TheUTubesFillPageTakesACountOfOneAndUndoBringsTheSecondLiquidBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kMechanicsSlide, "utube-slide", slide, rcPaper));
    constexpr uint32_t kWaterInk = 0x78B4EB;
    constexpr uint32_t kMercuryInk = 0x9696A5;
    auto inkNear = [&](const Picture& picture, uint32_t dwInk, POINT ptPage) {
        return InkPixels(picture, dwInk, BoxAround(PageToScreen(rcPaper, ptPage), 3));
    };
    // The water stands in the left arm, the mercury fills the bottom of the bend.
    const POINT ptWater = {kSampleUTubeFrom.x + 72, 3700};
    const POINT ptMercury = {(kSampleUTubeFrom.x + kSampleUTubeTo.x) / 2, kSampleUTubeTo.y - 70};
    EXPECT_GT(inkNear(slide, kWaterInk, ptWater), 0) << "the water shows";
    EXPECT_GT(inkNear(slide, kMercuryInk, ptMercury), 0) << "the mercury shows";

    ClickOnThePage(rcPaper, POINT{1500, 6800});
    Settle(300);
    const POINT ptArm = PageToScreen(rcPaper, ptWater);
    Driver().Click(ptArm.x, ptArm.y);
    Settle(300);
    Driver().DoubleClick(ptArm.x, ptArm.y);
    const Picture sheet = SheetOverThePage(rcPaper, slide, 800, "utube-sheet");
    Driver().Click(kUTubeCountX, kUTubeCountY);
    Driver().Key("End");
    Driver().Key("Home", {"shift"});
    const Picture changed = TypeAndEnter("1", "utube-count-1");
    EXPECT_GT(inkNear(changed, kWaterInk, ptWater), 0) << "the water stays";
    EXPECT_EQ(inkNear(changed, kMercuryInk, ptMercury), 0) << "the second liquid is gone";

    const Picture undone = UndoAndShow("utube-count-undone");
    EXPECT_GT(inkNear(undone, kMercuryInk, ptMercury), 0) << "undo brought the mercury back";
    EXPECT_GT(inkNear(undone, kWaterInk, ptWater), 0);
}

// At this screen size, with the science palettes scrolled to their top: the scroll track just
// below its up arrow, and in the chemistry apparatus group the beaker's cell (the second of its
// first row) and the first U-tube's (the fourth of its third row).
constexpr int kPaletteTrackTopY = 170;
constexpr int kBeakerCellX = 1453, kBeakerCellY = 272;
constexpr int kUTubeCellX = 1497, kUTubeCellY = 321;
// The pages drop-down's list below its button, its first page's item, and the task pane below its
// navigation strip.
const Rect rcPagesMenu{1420, 135, 1600, 330};
constexpr int kFirstPageY = 148;
const Rect rcTaskPane{1400, 135, 1580, 930};

// The pages list dropped and its page at yItem clicked once the list shows and the editor is at
// rest: a list that has just come may not take a click yet on a loaded machine.
Picture DisplayTest::ChooseTaskPanePage(int yItem, const std::string& strName)
{
    const Picture pane = Driver().Capture(rcTaskPane);
    Driver().Click(kPagesMenuX, kPagesMenuY);
    EXPECT_GE(Driver().WaitForChange(rcPagesMenu, Part(pane, rcPagesMenu), kInkNear, 500, 3000), 0) << "the pages list drops";
    Settle(0);
    Driver().Click(kSciencePageX, yItem);
    return Still(strName.c_str());
}

// The first page, 开始工作, and from it the science page, each chosen from the drop-down.
void DisplayTest::ShowTheSciencePalettes(const std::string& strPrefix)
{
    auto choosePage = [&](int yItem, const std::string& strName) {
        const Picture pane = Driver().Capture(rcTaskPane);
        const Picture chosen = ChooseTaskPanePage(yItem, strName);
        EXPECT_GT(xdisplay::CountDifferences(Part(chosen, rcTaskPane), pane, kInkNear), 2000) << "the pane shows the page chosen";
    };
    choosePage(kFirstPageY, strPrefix + "-first-page");
    choosePage(kSciencePageY, strPrefix + "-science-page");
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    (void)Still((strPrefix + "-palette-top").c_str());
}

// The apparatus slide: the task pane's pages drop-down goes to 理科图形; the beaker's cell there
// and a click right of the drying tube put a new beaker of 28 by 30 mm at the click, and undo
// takes it away; the U-tube's cell and a click do the same with a U-tube.
TEST_F(DisplaySession, TheSciencePagesBeakerAndUTubeCellsPutEachWhereTheSlideIsClickedAndUndoTakesItAway)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kApparatusSlide, "insert-slide", slide, rcPaper));
    // Right of the drying tube, where the paper is bare.
    constexpr POINT kPlace = {8500, 3600};
    constexpr SIZE kBeakerSize = {1129, 1209};
    const POINT ptPlace = PageToScreen(rcPaper, kPlace);
    const POINT ptFar = PageToScreen(rcPaper, POINT{kPlace.x + kBeakerSize.cx, kPlace.y + kBeakerSize.cy});
    const Rect rcFrame{ptPlace.x, ptPlace.y, ptFar.x, ptFar.y};
    // With the selection's handles round the frame.
    const Rect rcAround{rcFrame.left - 12, rcFrame.top - 12, rcFrame.right + 12, rcFrame.bottom + 12};
    ASSERT_EQ(InkPixels(slide, kBlackInk, rcAround, kDarkInkNear), 0) << "nothing stands there yet";

    ShowTheSciencePalettes("insert");

    auto insert = [&](int xCell, int yCell, const char* pszName) {
        Driver().Click(xCell, yCell);
        Driver().Click(ptPlace.x + 1, ptPlace.y + 1);
        return Still(pszName);
    };
    auto expectUndone = [&](const char* pszName) {
        Driver().Key("z", {"ctrl"});
        const Picture undone = Still(pszName);
        EXPECT_EQ(InkPixels(undone, kBlackInk, rcAround, kDarkInkNear), 0) << "undo takes it away";
        EXPECT_LE(DifferencesIn(rcPaper, undone, slide), 20)
            << "and leaves the slide as it was";
    };
    const Picture beaker = insert(kBeakerCellX, kBeakerCellY, "insert-beaker");
    // The walls and the base run along the frame's edges: a beaker of the default size.
    const Rect rcLeftWall{rcFrame.left, rcFrame.top + rcFrame.Height() / 4, rcFrame.left + rcFrame.Width() / 8,
                          rcFrame.bottom - rcFrame.Height() / 4};
    const Rect rcRightWall{rcFrame.right - rcFrame.Width() / 8, rcLeftWall.top, rcFrame.right, rcLeftWall.bottom};
    const Rect rcBase{rcFrame.left + rcFrame.Width() / 4, rcFrame.bottom - rcFrame.Height() / 8,
                      rcFrame.right - rcFrame.Width() / 4, rcFrame.bottom};
    EXPECT_GT(InkPixels(beaker, kBlackInk, rcLeftWall, kDarkInkNear), 20) << "the beaker's left wall shows";
    EXPECT_GT(InkPixels(beaker, kBlackInk, rcRightWall, kDarkInkNear), 20) << "its right wall";
    EXPECT_GT(InkPixels(beaker, kBlackInk, rcBase, kDarkInkNear), 20) << "its base";
    expectUndone("insert-beaker-undone");

    const Picture tube = insert(kUTubeCellX, kUTubeCellY, "insert-utube");
    EXPECT_GT(InkPixels(tube, kBlackInk, rcFrame, kDarkInkNear), 100) << "the U-tube shows at the click";
    EXPECT_EQ(InkPixels(tube, kBlackInk, rcRightWall, kDarkInkNear), 0) << "narrower than the beaker, handles and all";
    expectUndone("insert-utube-undone");
}

// The circuit symbols' slide: the rheostat's cell of the science palette and a click put a
// rheostat on the bare paper; its stem dragged along the rail follows the pointer and undo puts
// it back. Then the changeover switch, double-clicked, turns into a triode on its type page, and
// undo gives the switch back.
constexpr int kRheostatCellX = 1541, kRheostatCellY = 578;
constexpr int kInnerTriodeRadioX = 850, kInnerTriodeRadioY = 365;

TEST_F(DisplaySession, TheRheostatsStemFollowsThePointerAndTheSwitchsPageTurnsItIntoATriodeEachUndoing)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCircuitSymbolsSlide, "symbols-slide", slide, rcPaper));
    auto inkAt = [&](const Picture& picture, POINT ptPage) {
        return InkPixels(picture, kBlackInk, BoxAround(PageToScreen(rcPaper, ptPage), 2), kDarkInkNear);
    };
    // Right of the transformer, where the paper is bare; a click makes a frame of 968 x 323.
    constexpr POINT kPlace = {8800, 5200};
    constexpr LONG kRheostatWidth = 968, kRheostatHeight = 323;
    // Below the stem's middle handle, above its arrow head.
    const POINT ptStemTop = {kPlace.x + kRheostatWidth / 2, kPlace.y + kRheostatHeight * 56 / 100};
    const POINT ptStemDragged = {kPlace.x + kRheostatWidth * 9 / 10, ptStemTop.y};
    ASSERT_EQ(inkAt(slide, ptStemTop), 0) << "nothing stands there yet";

    (void)ChooseTaskPanePage(kFirstPageY, "symbols-first-page");
    (void)ChooseTaskPanePage(kSciencePageY, "symbols-science-page");
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Driver().Click(kRheostatCellX, kRheostatCellY);
    const POINT ptPlace = PageToScreen(rcPaper, kPlace);
    Driver().Click(ptPlace.x + 1, ptPlace.y + 1);
    const Picture inserted = Still("symbols-rheostat");
    EXPECT_GT(inkAt(inserted, ptStemTop), 0) << "the rheostat's stem stands in the middle of its rail";
    EXPECT_GT(inkAt(inserted, POINT{kPlace.x + kRheostatWidth / 4, kPlace.y}), 0) << "its rail";

    // The stem's middle: half way from the rail to two thirds of the frame down.
    const LONG yStemMiddle = kPlace.y + kRheostatHeight / 3;
    DragOnThePage(rcPaper, POINT{ptStemTop.x, yStemMiddle}, POINT{ptStemDragged.x, yStemMiddle});
    const Picture dragged = Still("symbols-stem-dragged");
    EXPECT_EQ(inkAt(dragged, ptStemTop), 0) << "the stem left the middle";
    EXPECT_GT(inkAt(dragged, ptStemDragged), 0) << "and stands where the pointer let it go";

    const Picture stemBack = UndoAndShow("symbols-stem-undone");
    EXPECT_GT(inkAt(stemBack, ptStemTop), 0) << "undo puts the stem back in the middle";
    EXPECT_EQ(inkAt(stemBack, ptStemDragged), 0);
    const Picture removed = UndoAndShow("symbols-rheostat-undone");
    EXPECT_EQ(inkAt(removed, ptStemTop), 0) << "a second undo takes the rheostat away";

    // The switch's upper terminal lead, which a triode of the same size does not reach.
    const POINT ptUpperLead = {kSampleChangeoverTo.x - 200, kSampleChangeoverFrom.y};
    EXPECT_GT(inkAt(removed, ptUpperLead), 0) << "the switch's upper lead shows";
    ClickOnThePage(rcPaper, POINT{4200, 4400});
    Settle(300);
    const LONG yPivot = (kSampleChangeoverFrom.y + kSampleChangeoverTo.y) / 2;
    const POINT ptLead = PageToScreen(rcPaper, POINT{kSampleChangeoverFrom.x + 250, yPivot});
    Driver().DoubleClick(ptLead.x, ptLead.y);
    const Picture sheet = SheetOverThePage(rcPaper, removed, 800, "symbols-switch-sheet");
    Driver().Click(kInnerTriodeRadioX, kInnerTriodeRadioY);
    Settle(300);
    Driver().Click(kSymbolSheetOkX, kSymbolSheetOkY);
    Settle(600);
    const Picture triode = Still("symbols-triode");
    EXPECT_EQ(inkAt(triode, ptUpperLead), 0) << "the triode is a third narrower than the switch";
    EXPECT_GT(inkAt(triode, POINT{kSampleChangeoverFrom.x + 250, yPivot}), 0) << "and keeps its base lead";

    Driver().Key("z", {"ctrl"});
    Settle(600);
    const Picture undone = Still("symbols-switch-undone");
    EXPECT_GT(inkAt(undone, ptUpperLead), 0) << "undo gives the switch back";
}

// At this screen size: the science palettes' magnetic field cell, once the palette is scrolled
// two pages down from its top; the menu bar's 工具 and its 设置绘图缺省属性; the element sheet's
// radio 上磁场 on the field's type page.
constexpr int kFieldCellX = 1475, kFieldCellY = 637;
constexpr int kToolsMenuX = 510;
constexpr int kDrawingDefaultsItemX = 575, kDrawingDefaultsItemY = 59;
constexpr int kFieldUpRadioX = 950, kFieldUpRadioY = 331;
constexpr int kDefaultColoursItemX = 604, kDefaultColoursItemY = 524;

// The mechanics slide: the magnetic field's cell of the science palettes and a click above the
// cart put a 40 mm field of crosses there; its type page (a double click) turns it into a field of
// upward lines; undo gives the crosses back and then takes the field away.
TEST_F(DisplaySession, AFieldFromTheSciencePageTurnsIntoUpwardLinesOnItsTypePage)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kMechanicsSlide, "field-slide", slide, rcPaper));
    // Above the cart and right of the U-tube; the cells are 161 units (4 mm) wide.
    constexpr POINT kPlace = {3300, 2600};
    constexpr int kCell = 161;
    auto inkIn = [&](const Picture& picture, POINT ptFrom, POINT ptTo) {
        const POINT a = PageToScreen(rcPaper, ptFrom), b = PageToScreen(rcPaper, ptTo);
        return InkPixels(picture, kBlackInk, Rect{a.x, a.y, b.x + 1, b.y + 1}, kDarkInkNear);
    };
    // A strip across the row of the third cells' middles, where the crosses stand, and one along
    // the border below that row, which only field lines running up the columns cross.
    const int yMiddle = kPlace.y + 2 * kCell + kCell / 2;
    auto arm = [&](const Picture& picture) {
        return inkIn(picture, POINT{kPlace.x + 200, yMiddle - 20}, POINT{kPlace.x + 1400, yMiddle + 20});
    };
    auto between = [&](const Picture& picture) {
        return inkIn(picture, POINT{kPlace.x + 200, yMiddle + kCell / 2 - 10}, POINT{kPlace.x + 1400, yMiddle + kCell / 2 + 10});
    };
    ASSERT_EQ(arm(slide) + between(slide), 0) << "nothing stands there yet";

    Driver().Click(kPagesMenuX, kPagesMenuY);
    Settle(400);
    Driver().Click(kSciencePageX, kFirstPageY);
    Settle(400);
    Driver().Click(kPagesMenuX, kPagesMenuY);
    Settle(400);
    Driver().Click(kSciencePageX, kSciencePageY);
    Settle(400);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Settle(300);
    for (int i = 0; i < 2; ++i) {
        Driver().Click(kPaletteTrackX, kPaletteTrackY);
        Settle(300);
    }
    (void)Still("field-palette");
    Driver().Click(kFieldCellX, kFieldCellY);
    Settle(300);
    const POINT ptPlace = PageToScreen(rcPaper, kPlace);
    Driver().Click(ptPlace.x + 1, ptPlace.y + 1);
    const Picture crosses = Still("field-crosses");
    EXPECT_GT(arm(crosses), 20) << "a row of crosses shows";
    EXPECT_EQ(between(crosses), 0) << "the crosses leave the space between cells bare";
    // Beyond the field's right edge the slide shows what it showed before (the caliper's jaw).
    const POINT ptFar = PageToScreen(rcPaper, POINT{kPlace.x + 1613 + 40, kPlace.y + 1613 / 2});
    const Rect rcFar{ptFar.x, ptFar.y - 20, ptFar.x + 6, ptFar.y + 20};
    EXPECT_EQ(InkPixels(crosses, kBlackInk, rcFar, kDarkInkNear), InkPixels(slide, kBlackInk, rcFar, kDarkInkNear))
        << "the field ends 40 mm from the click";

    const POINT ptInside = PageToScreen(rcPaper, POINT{kPlace.x + 800, kPlace.y + 800});
    Driver().DoubleClick(ptInside.x, ptInside.y);
    const Picture sheet = SheetOverThePage(rcPaper, crosses, 800, "field-sheet");
    Driver().Click(kFieldUpRadioX, kFieldUpRadioY);
    Settle(300);
    Driver().Click(kArcSheetOkX, kArcSheetOkY);
    const Picture lines = Still("field-lines");
    EXPECT_GT(between(lines), 5) << "field lines run up the columns";
    EXPECT_LT(arm(lines), arm(crosses)) << "where the crosses stood";

    const Picture undone = UndoAndShow("field-undone");
    EXPECT_EQ(between(undone), 0) << "undo gave the crosses back";
    EXPECT_GT(arm(undone), 20);
    const Picture removed = UndoAndShow("field-removed");
    EXPECT_EQ(arm(removed) + between(removed), 0) << "and then took the field away";
}

// The default-attributes sheet's bond colour button on its 默认颜色 page and, in the colour popup
// below it, the red of the third row and the black of the first.
constexpr int kBondColourButtonX = 935, kBondColourButtonY = 317;
const Rect rcBondColourSwatch{912, 311, 950, 323};
constexpr int kPopupRedX = 904, kPopupRedY = 376;
constexpr int kPopupBlackX = 904, kPopupBlackY = 339;

// The default-attributes sheet from the 工具 menu: its 默认颜色 page shows the bond colour's
// button; red chosen from its popup and confirmed with OK is on the button when the sheet opens
// again, and black chosen the same way puts the colour back.
TEST_F(DisplaySession, TheDefaultColourPageTakesABondColourThatTheSheetShowsAgainAfterOk)
{
    constexpr uint32_t kRedInk = 0xFF0000;
    auto openColourPage = [&](const char* pszName) {
        Driver().Click(kToolsMenuX, kMenuBarY);
        Settle(300);
        Driver().Click(kDrawingDefaultsItemX, kDrawingDefaultsItemY);
        Settle(800);
        Driver().Click(kDefaultColoursItemX, kDefaultColoursItemY);
        return Still(pszName);
    };
    auto choose = [&](int x, int y, const char* pszName) {
        Driver().Click(kBondColourButtonX, kBondColourButtonY);
        Settle(500);
        (void)Still(pszName);
        Driver().Click(x, y);
        Settle(300);
        Driver().Click(kArcSheetOkX, kArcSheetOkY);
        Settle(500);
    };
    const Picture before = openColourPage("colour-page");
    EXPECT_GT(InkPixels(before, kBlackInk, rcBondColourSwatch, kDarkInkNear), 100) << "the bond colour is black";
    EXPECT_EQ(InkPixels(before, kRedInk, rcBondColourSwatch, 30), 0);
    choose(kPopupRedX, kPopupRedY, "colour-popup");
    const Picture red = openColourPage("colour-page-red");
    EXPECT_GT(InkPixels(red, kRedInk, rcBondColourSwatch, 30), 100) << "OK kept the red";
    choose(kPopupBlackX, kPopupBlackY, "colour-popup-black");
    const Picture black = openColourPage("colour-page-black");
    EXPECT_GT(InkPixels(black, kBlackInk, rcBondColourSwatch, kDarkInkNear), 100) << "black again";
    Driver().Click(kArcSheetOkX, kArcSheetOkY);
    const Picture closed = Still("colour-closed");
    EXPECT_EQ(InkPixels(closed, kBlackInk, rcBondColourSwatch, kDarkInkNear), 0) << "the sheet closed";
}

// At this screen size, with the science palettes scrolled to their top: the ruler's cell in the
// mechanics group (the third of its second row); the geometry bar's rotate switch.
constexpr int kRulerCellX = 1475, kRulerCellY = 532;
constexpr unsigned kRotateSwitch = 32775;
// The caliper's sheet centred on the screen: the edit page's tree item and its reading field.
constexpr int kCaliperEditItemX = 579, kCaliperEditItemY = 429;
constexpr int kCaliperReadingX = 945, kCaliperReadingY = 318;
// The rotation knob's hit square stands this many pixels from the rotation centre.
constexpr int kKnobReach = 44;

// The mechanics slide: the ruler's cell in the science palettes and a click above the sun put a
// ruler of 90 by 12 mm there; the rotate switch shows its knob, which a drag turns; undo takes
// the turn back. The caliper's sheet, opened by a double click, takes a new reading typed on its
// edit page, and undo gives the old one back.
TEST_F(DisplaySession, ARulerFromItsCellTurnsByItsKnobAndTheCalipersSheetTakesANewReading)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kMechanicsSlide, "measure-slide", slide, rcPaper));
    // Above the sun and right of the caliper, where the paper is bare.
    constexpr POINT kPlace = {5800, 2550};
    constexpr SIZE kRulerSize = {3628, 484};
    const POINT ptPlace = PageToScreen(rcPaper, kPlace);
    const POINT ptFar = PageToScreen(rcPaper, POINT{kPlace.x + kRulerSize.cx, kPlace.y + kRulerSize.cy});
    const Rect rcRuler{ptPlace.x, ptPlace.y, ptFar.x + 1, ptFar.y + 1};
    ASSERT_EQ(InkPixels(slide, kBlackInk, rcRuler, kDarkInkNear), 0) << "nothing stands there yet";

    (void)ChooseTaskPanePage(kFirstPageY, "measure-first-page");
    (void)ChooseTaskPanePage(kSciencePageY, "measure-science-page");
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    (void)Still("measure-palette-top");
    Driver().Click(kRulerCellX, kRulerCellY);
    Driver().Click(ptPlace.x + 1, ptPlace.y + 1);
    const Picture ruler = Still("measure-ruler");
    // The strip's top and bottom edges run the whole length of the default ruler.
    const Rect rcTop{rcRuler.left + 4, rcRuler.top - 2, rcRuler.right - 4, rcRuler.top + 3};
    const Rect rcBottom{rcRuler.left + 4, rcRuler.bottom - 4, rcRuler.right - 4, rcRuler.bottom + 2};
    EXPECT_GT(InkPixels(ruler, kBlackInk, rcTop, kDarkInkNear), rcRuler.Width() / 2) << "the ruler's scale edge shows";
    EXPECT_GT(InkPixels(ruler, kBlackInk, rcBottom, kDarkInkNear), rcRuler.Width() / 2) << "its lower edge";

    // Selected, with the rotate switch on: the knob right of the centre, dragged a quarter round.
    const POINT ptCentre = {(rcRuler.left + rcRuler.right) / 2, (rcRuler.top + rcRuler.bottom) / 2};
    const Rect rcAroundRuler{rcRuler.left - 16, rcRuler.top - 16, rcRuler.right + 16, rcRuler.bottom + 16};
    Driver().Click(ptCentre.x - 60, ptCentre.y);
    const Picture selected = Still("measure-ruler-selected");
    ASSERT_TRUE(ClickGraphicBarButton(kRotateSwitch));
    (void)Still("measure-rotate-mode");
    Driver().Drag(ptCentre.x + kKnobReach, ptCentre.y, ptCentre.x, ptCentre.y + kKnobReach);
    const Picture turned = Still("measure-ruler-turned");
    EXPECT_LT(InkPixels(turned, kBlackInk, rcBottom, kDarkInkNear), rcRuler.Width() / 4) << "the strip left its edges";
    const Rect rcAcross{ptCentre.x - 30, rcRuler.top - 120, ptCentre.x + 30, rcRuler.top - 20};
    EXPECT_GT(InkPixels(turned, kBlackInk, rcAcross, kDarkInkNear), 40) << "and stands across them";
    const Picture unturned = UndoAndShow("measure-ruler-unturned");
    EXPECT_GT(InkPixels(unturned, kBlackInk, rcBottom, kDarkInkNear), rcRuler.Width() / 2) << "undo laid it back";
    // The switch off again: the ruler shows as it did when first selected, without the knob.
    const POINT ptRotateSwitch = GraphicBarButton(kRotateSwitch);
    Driver().MoveTo(ptRotateSwitch.x, ptRotateSwitch.y);
    Settle(200);
    Driver().Click(ptRotateSwitch.x, ptRotateSwitch.y);
    Settle(300);
    const Picture switchedOff = Still("measure-rotate-off");
    EXPECT_LE(DifferencesIn(rcAroundRuler, switchedOff, selected), 20)
        << "the rotate switch is off again";

    // The caliper's sheet from a double click on its beam; its edit page's reading field.
    const POINT ptBeam = PageToScreen(rcPaper, POINT{kSampleCaliperFrom.x + 300, kSampleCaliperFrom.y + 600});
    const Rect rcMainScale = PageBoxOnTheScreen(rcPaper, POINT{kSampleCaliperFrom.x + 50, kSampleCaliperFrom.y + 450}, POINT{kSampleCaliperTo.x, kSampleCaliperFrom.y + 900});
    const Picture before = Still("measure-caliper-before");
    Driver().Click(ptBeam.x, ptBeam.y);
    Settle(300);
    Driver().DoubleClick(ptBeam.x, ptBeam.y);
    Settle(800);
    (void)Still("measure-caliper-sheet");
    Driver().Click(kCaliperEditItemX, kCaliperEditItemY);
    Settle(400);
    (void)Still("measure-caliper-edit-page");
    Driver().Click(kCaliperReadingX, kCaliperReadingY);
    Driver().Key("End");
    Driver().Key("Home", {"shift"});
    const Picture read = TypeAndEnter("12.345", "measure-caliper-read");
    EXPECT_GT(DifferencesIn(rcMainScale, read, before), 100)
        << "the main scale moved under the vernier";
    const Picture unread = UndoAndShow("measure-caliper-unread");
    EXPECT_LE(DifferencesIn(rcMainScale, unread, before), 20)
        << "undo gave the old reading back";
}

// The science palettes' cell of the reagent bottle, scrolled to their top: the sixth of the
// chemistry apparatus group's fifth row.
constexpr int kReagentBottleCellX = 1541, kReagentBottleCellY = 370;
// The default liquid's hatching.
constexpr uint32_t kLiquidPatternInk = 0x3060C0;
constexpr int kLiquidPatternNear = 16;
// The rotation page of an apparatus sheet centred on the screen: its tree item, its angle field
// and the sheet's OK button.
constexpr int kRotationItemX = 572, kRotationItemY = 397;
constexpr int kRotationAngleX = 870, kRotationAngleY = 318;
constexpr int kRotationSheetOkX = 923, kRotationSheetOkY = 662;

// The reagents slide: the reagent bottle's cell and a click on bare paper put a bottle of 20 by
// 30 mm there; its level handle dragged up fills it higher; its sheet's rotation page turns it
// by 30 degrees; each undo takes one step back, the last the bottle itself.
TEST_F(DisplaySession, TheReagentBottleFromItsCellFillsHigherByItsLevelHandleTurnsAndUndoesEachStep)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kReagentsSlide, "reagent-slide", slide, rcPaper));
    // Right of the medicine spoon, where the paper is bare; the bottle's mouth and the band
    // between its two levels, across the middle of its body.
    constexpr POINT kPlace = {9150, 5250};
    constexpr SIZE kBottleSize = {806, 1209};
    auto screenAt = [&](double fx, double fy) {
        return PageToScreen(rcPaper, POINT{kPlace.x + static_cast<LONG>(fx * kBottleSize.cx),
                                           kPlace.y + static_cast<LONG>(fy * kBottleSize.cy)});
    };
    const POINT ptFar = screenAt(1, 1);
    const POINT ptPlace = screenAt(0, 0);
    const Rect rcFrame{ptPlace.x, ptPlace.y, ptFar.x, ptFar.y};
    const Rect rcAround{rcFrame.left - 12, rcFrame.top - 12, rcFrame.right + 12, rcFrame.bottom + 12};
    ASSERT_EQ(InkPixels(slide, kBlackInk, rcAround, kDarkInkNear), 0) << "nothing stands there yet";
    const POINT ptBandTop = screenAt(0.3, 0.32);
    const POINT ptBandBottom = screenAt(0.7, 0.52);
    const Rect rcBand{ptBandTop.x, ptBandTop.y, ptBandBottom.x, ptBandBottom.y};
    const POINT ptMouth = screenAt(0.5, 0.02);
    const Rect rcMouth = BoxAround(ptMouth, 3);

    Driver().Click(kPagesMenuX, kPagesMenuY);
    Settle(0);
    Driver().Click(kSciencePageX, kSciencePageY);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    (void)Still("reagent-palette");
    Driver().Click(kReagentBottleCellX, kReagentBottleCellY);
    Driver().Click(ptPlace.x + 1, ptPlace.y + 1);
    const Picture bottle = Still("reagent-bottle");
    EXPECT_GT(InkPixels(bottle, kBlackInk, rcFrame, kDarkInkNear), 100) << "the bottle shows at the click";
    EXPECT_GT(InkPixels(bottle, kBlackInk, rcMouth, kDarkInkNear), 0) << "its mouth at the top";
    const int nBandBefore = InkPixels(bottle, kLiquidPatternInk, rcBand, kLiquidPatternNear);

    const POINT ptBody = screenAt(0.5, 0.8);
    Driver().Click(ptBody.x, ptBody.y);
    Settle(300);
    const POINT ptLevel = screenAt(0.5, 0.6);
    const POINT ptRaised = screenAt(0.5, 0.25);
    Driver().Drag(ptLevel.x, ptLevel.y, ptRaised.x, ptRaised.y);
    const Picture raised = Still("reagent-bottle-raised");
    // The hatching covers about a tenth of what it fills, whatever the view's zoom.
    const int nHatched = rcBand.Width() * rcBand.Height() / 25;
    EXPECT_GT(InkPixels(raised, kLiquidPatternInk, rcBand, kLiquidPatternNear), nBandBefore + nHatched)
        << "the liquid rose with the handle";

    Driver().DoubleClick(ptBody.x, ptBody.y);
    const Picture sheet = Still("reagent-sheet");
    Driver().Click(kRotationItemX, kRotationItemY);
    (void)Still("reagent-rotation-page");
    Driver().Click(kRotationAngleX, kRotationAngleY);
    Driver().Key("End");
    Driver().Key("Home", {"shift"});
    Driver().Type("330");
    (void)Still("reagent-angle-typed");
    Driver().Click(kRotationSheetOkX, kRotationSheetOkY);
    const Picture turned = Still("reagent-bottle-turned");
    EXPECT_EQ(InkPixels(turned, kBlackInk, rcMouth, kDarkInkNear), 0) << "the mouth turned away";

    const Picture upright = UndoAndShow("reagent-turn-undone");
    EXPECT_GT(InkPixels(upright, kBlackInk, rcMouth, kDarkInkNear), 0) << "undo stands the bottle up again";
    const Picture lowered = UndoAndShow("reagent-level-undone");
    EXPECT_LT(InkPixels(lowered, kLiquidPatternInk, rcBand, kLiquidPatternNear), nBandBefore + nHatched)
        << "undo lowered the liquid";
    const Picture undone = UndoAndShow("reagent-bottle-undone");
    EXPECT_EQ(InkPixels(undone, kBlackInk, rcAround, kDarkInkNear), 0) << "undo takes the bottle away";
}

// At this screen size, with the science palettes scrolled to their top: the bent tube's cell in
// the chemistry elements group (the fifth of its second row).
constexpr int kBentTubeCellX = 1519, kBentTubeCellY = 203;

// The titration slide: the bent tube's cell, then a drag from the point the slide's bent tube
// ends on to a bare place, draw a new bent tube whose first end is fastened to that point (its
// grey sleeve shows there); the point dragged up takes the new tube's end and sleeve along, and
// undo puts the point and the tube back.
TEST_F(DisplaySession, ABentTubeDrawnFromAPointFollowsThePointDraggedAwayAndUndoPutsItBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kTitrationSlide, "tube-slide", slide, rcPaper));
    constexpr uint32_t kSleeveGrey = 0xC0C0C0;
    const POINT ptPoint = kSampleTubePointSecond;
    const POINT ptRaised = {ptPoint.x, ptPoint.y - 500};
    const POINT ptEnd = {ptPoint.x - 700, ptPoint.y + 500};
    // The sleeve runs from the end along the first leg: left of the point, then down-left of
    // the raised point.
    auto sleeveAt = [&](const Picture& picture, POINT ptFrom, POINT ptTo) {
        const POINT a = PageToScreen(rcPaper, ptFrom);
        const POINT b = PageToScreen(rcPaper, ptTo);
        return InkPixels(picture, kSleeveGrey, Rect{a.x, a.y, b.x + 1, b.y + 1});
    };
    auto sleeveAtPoint = [&](const Picture& picture) {
        return sleeveAt(picture, POINT{ptPoint.x - 160, ptPoint.y - 60}, POINT{ptPoint.x + 10, ptPoint.y + 60});
    };
    auto sleeveAtRaised = [&](const Picture& picture) {
        return sleeveAt(picture, POINT{ptRaised.x - 160, ptRaised.y - 20}, POINT{ptRaised.x + 20, ptRaised.y + 140});
    };
    ASSERT_EQ(sleeveAtPoint(slide), 0) << "the slide's tube has no sleeve on its second end";

    ShowTheSciencePalettes("tube");
    Driver().Click(kBentTubeCellX, kBentTubeCellY);
    const POINT ptFrom = PageToScreen(rcPaper, ptPoint);
    const POINT ptTo = PageToScreen(rcPaper, ptEnd);
    Driver().Drag(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    const Picture drawn = Still("tube-drawn");
    EXPECT_GT(sleeveAtPoint(drawn), 10) << "the new tube's first end, with its sleeve, is on the point";
    const POINT ptCorner = PageToScreen(rcPaper, POINT{ptEnd.x, ptPoint.y});
    EXPECT_GT(InkPixels(drawn, kBlackInk, BoxAround(ptCorner, 8), kDarkInkNear), 4)
        << "its bend stands above its second end";

    ClickOnThePage(rcPaper, POINT{7600, 6600});
    Settle(300);
    Driver().Click(ptFrom.x, ptFrom.y);
    WaitPastTheDoubleClickTime(900);
    const POINT ptUp = PageToScreen(rcPaper, ptRaised);
    Driver().Drag(ptFrom.x, ptFrom.y, ptUp.x, ptUp.y);
    const Picture moved = Still("tube-point-moved");
    EXPECT_EQ(sleeveAtPoint(moved), 0) << "the tube's end left with the point";
    EXPECT_GT(sleeveAtRaised(moved), 10) << "and stands where the point went";

    const Picture undone = UndoAndShow("tube-point-undone");
    EXPECT_GT(sleeveAtPoint(undone), 10) << "undo put the point and the tube's end back";
    EXPECT_EQ(sleeveAtRaised(undone), 0);
}

// The geometry bar's general form button, shown with the 3-D graph selected, and its drawing
// drop-down; at this screen size the graph sheet's rotation page in its tree, the page's y
// rotation field and the sheet's Cancel; the equation-surface sheet's z field and its OK.
constexpr unsigned kGeneralForm = 35223, kDrawMenu = 33185;
constexpr int kRotationPageX = 574, kRotationPageY = 334;
constexpr int kYRotationX = 783, kYRotationY = 405;
constexpr int kGraphSheetCancelX = 1047, kGraphSheetCancelY = 660;
constexpr int kSurfaceFormulaX = 726, kSurfaceFormulaY = 346;
constexpr int kSurfaceSheetOkX = 825, kSurfaceSheetOkY = 666;

// The 3-D graph slide: the graph selected by a click and opened by a right click shows its
// sheet; a y rotation typed on its rotation page and Cancel leave the graph as it was; the
// bar's general form adds the surface typed into the equation-surface sheet, and undo takes it
// away; the bar's drawing drop-down drops its categories.
TEST_F(DisplaySession, TheThreeDGraphsSheetCancelsItsRotationAndTheGeneralFormAddsASurfaceUntilUndo)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kGraph3DSlide, "graph3d-slide", slide, rcPaper));
    const RECT& f = kSampleGraph3DFrame;
    const POINT ptTopLeft = PageToScreen(rcPaper, POINT{f.left, f.top});
    const POINT ptBottomRight = PageToScreen(rcPaper, POINT{f.right, f.bottom});
    // Inside the frame, clear of the selection's handles.
    const Rect rcGraph{ptTopLeft.x + 12, ptTopLeft.y + 12, ptBottomRight.x - 12, ptBottomRight.y - 12};
    constexpr uint32_t kSurfaceInk = 0x7A00F0;   // the ramp's violet
    EXPECT_GT(InkPixels(slide, kSurfaceInk, rcGraph, 60), 2000) << "the shaded surface shows";
    const POINT ptInside = PageToScreen(rcPaper, POINT{f.left + (f.right - f.left) / 3, (f.top + f.bottom) / 2 + 300});
    Driver().Click(ptInside.x, ptInside.y);
    Settle(300);
    const Picture selected = Still("graph3d-selected");

    Driver().Click(ptInside.x, ptInside.y, 3);
    const Picture sheet = SheetOverThePage(rcPaper, selected, 800, "graph3d-sheet");
    Driver().Click(kRotationPageX, kRotationPageY);
    Settle(500);
    const Picture page = Still("graph3d-rotation-page");
    EXPECT_GT(xdisplay::CountDifferences(page, sheet, kInkNear), 2000) << "the rotation page shows";
    Driver().Click(kYRotationX, kYRotationY);
    Driver().Key("End");
    Driver().Key("Home", {"shift"});
    Driver().Type("45");
    Driver().Key("Tab");
    Settle(300);
    (void)Still("graph3d-rotation-typed");
    Driver().Click(kGraphSheetCancelX, kGraphSheetCancelY);
    Settle(600);
    const Picture cancelled = Still("graph3d-cancelled");
    EXPECT_LE(DifferencesIn(rcGraph, cancelled, selected), 40)
        << "Cancel leaves the graph as it was";

    ASSERT_TRUE(ClickGraphicBarButton(kGeneralForm));
    Settle(800);
    (void)Still("graph3d-general-form");
    Driver().Click(kSurfaceFormulaX, kSurfaceFormulaY);
    Driver().Type("x*y/3");
    Driver().Click(kSurfaceSheetOkX, kSurfaceSheetOkY);
    Settle(800);
    const Picture added = Still("graph3d-surface-added");
    EXPECT_GT(DifferencesIn(rcGraph, added, selected), 2000)
        << "the second surface shows in the graph";

    Driver().Key("z", {"ctrl"});
    Settle(300);
    const Picture undone = Still("graph3d-surface-undone");
    EXPECT_LE(DifferencesIn(rcGraph, undone, selected), 40)
        << "undo takes the surface away";

    Driver().Click(ptInside.x, ptInside.y);
    Settle(300);
    const Picture reselected = Still("graph3d-reselected");
    const POINT ptDrawArrow = GraphicBarButton(kDrawMenu, /*bArrow=*/true);
    ASSERT_GE(ptDrawArrow.x, 0);
    Driver().Click(ptDrawArrow.x, ptDrawArrow.y);
    Settle(800);
    const Picture menu = Still("graph3d-draw-menu");
    const Rect rcAboveBar{0, ptDrawArrow.y - 200, 300, ptDrawArrow.y - 12};
    EXPECT_GT(DifferencesIn(rcAboveBar, menu, reselected), 1000)
        << "the drawing drop-down drops its categories";
    Driver().Key("Escape");
    Settle(300);
    Driver().Key("Escape");
    Settle(300);
    ClickThePapersFoot(rcPaper);
}

// At this screen size, with the science palettes scrolled to their top: the gas generator's cell
// in the chemistry apparatus group (the first of its third row).
constexpr int kGeneratorCellX = 1431, kGeneratorCellY = 321;

// The gas generator slide: the generator's cell and a click right of the board put a generator
// 50 mm high there, with liquid in its funnel up to 0.3 of its height; its funnel level handle
// dragged down empties the funnel's bulb, and undo fills it again.
TEST_F(DisplaySession, AGasGeneratorFromItsCellTakesItsFunnelLevelDraggedDownAndUndoPutsItBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kGasAtomsSlide, "generator-slide", slide, rcPaper));
    constexpr POINT kPlace = {8500, 2700};
    constexpr LONG kHeight = 2016;
    constexpr LONG kWidth = 1068;
    // Inside the funnel's bulb, just below the liquid's surface at 0.3 of the height.
    const auto bulb = [&](const Picture& picture) {
        const POINT a = PageToScreen(rcPaper, POINT{kPlace.x + kWidth * 45 / 100, kPlace.y + kHeight * 31 / 100});
        const POINT b = PageToScreen(rcPaper, POINT{kPlace.x + kWidth * 60 / 100, kPlace.y + kHeight * 34 / 100});
        return Part(picture, Rect{a.x, a.y, b.x + 1, b.y + 1});
    };
    const POINT ptPlace = PageToScreen(rcPaper, kPlace);
    const POINT ptFar = PageToScreen(rcPaper, POINT{kPlace.x + kWidth, kPlace.y + kHeight});
    ASSERT_EQ(InkPixels(slide, kBlackInk, Rect{ptPlace.x, ptPlace.y, ptFar.x, ptFar.y}, kDarkInkNear), 0)
        << "nothing stands there yet";

    (void)ChooseTaskPanePage(kFirstPageY, "generator-first-page");
    (void)ChooseTaskPanePage(kSciencePageY, "generator-science-page");
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    Driver().Click(kPaletteTrackX, kPaletteTrackTopY);
    (void)Still("generator-palette-top");
    Driver().Click(kGeneratorCellX, kGeneratorCellY);
    Driver().Click(ptPlace.x + 1, ptPlace.y + 1);
    const Picture made = Still("generator-made");
    EXPECT_GT(InkPixels(made, kBlackInk, Rect{ptPlace.x, ptPlace.y, ptFar.x, ptFar.y}, kDarkInkNear), 100)
        << "the generator shows at the click";
    const Picture full = bulb(made);

    // The body's lower globe selects it; the funnel level handle stands at 0.51 of its width.
    ClickOnThePage(rcPaper, POINT{kPlace.x + kWidth / 2, kPlace.y + kHeight * 95 / 100});
    Settle(900);
    DragOnThePage(rcPaper, POINT{kPlace.x + kWidth * 51 / 100, kPlace.y + kHeight * 3 / 10}, POINT{kPlace.x + kWidth * 51 / 100, kPlace.y + kHeight * 6 / 10});
    const Picture dragged = Still("generator-level-dragged");
    EXPECT_GT(xdisplay::CountDifferences(bulb(dragged), full, kInkNear), 10) << "the bulb's liquid went down";

    const Picture undone = UndoAndShow("generator-level-undone");
    EXPECT_LE(xdisplay::CountDifferences(bulb(undone), full, kInkNear), 4) << "undo filled the bulb again";
}

// The shell diagram's sheet centred on the screen: the tree item of its element page.
// The shell diagram's sheet centred on the screen: the tree item of its element page, the
// page's symbol field and its M shell's field.
constexpr int kShellPageItemX = 578, kShellPageItemY = 397;
constexpr int kShellSymbolX = 790, kShellSymbolY = 369;
const Rect rcShellM{802, 512, 828, 532};

// The gas generator slide's chlorine diagram: a double click on its nucleus opens its sheet, the
// element page's symbol field takes "Na" typed over "Cl", Enter gives the diagram sodium's shells,
// and undo brings chlorine back.
TEST_F(DisplaySession, TheShellDiagramsElementPageTakesATypedSymbolAndUndoBringsTheOldElementBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kGasAtomsSlide, "shells-slide", slide, rcPaper));
    // The chlorine diagram, the second of the column: its nucleus 20 % into its drag and its
    // shells to the right.
    constexpr POINT kFrom = {6850, 3850};
    constexpr POINT kTo = {8300, 4850};
    const POINT a = PageToScreen(rcPaper, kFrom);
    const POINT b = PageToScreen(rcPaper, kTo);
    const Rect rcDiagram{a.x, a.y, b.x + 1, b.y + 1};
    const POINT ptNucleus = PageToScreen(rcPaper, POINT{kFrom.x + (kTo.x - kFrom.x) / 5, (kFrom.y + kTo.y) / 2});
    ClickOnThePage(rcPaper, POINT{2500, 6800});
    Settle(300);
    Driver().Click(ptNucleus.x, ptNucleus.y);
    Settle(300);
    // Selected, with its handles.
    const Picture selected = Still("shells-selected");
    Driver().DoubleClick(ptNucleus.x, ptNucleus.y);
    const Picture sheet = SheetOverThePage(rcPaper, slide, 800, "shells-sheet");
    Driver().Click(kShellPageItemX, kShellPageItemY);
    const Picture page = Still("shells-element-page");
    Driver().Click(kShellSymbolX, kShellSymbolY);
    Driver().Key("End");
    Driver().Key("Home", {"shift"});
    Driver().Type("Na");
    const Picture typed = Still("shells-typed");
    EXPECT_GT(DifferencesIn(rcShellM, typed, page), 4)
        << "the M shell's field shows sodium's 1 in place of chlorine's 7";
    Driver().Key("Return");
    Settle(600);
    const Picture changed = Still("shells-sodium");
    EXPECT_GT(DifferencesIn(rcDiagram, changed, selected), 20)
        << "the diagram shows sodium";

    const Picture undone = UndoAndShow("shells-undone");
    EXPECT_LE(DifferencesIn(rcDiagram, undone, selected), 4)
        << "undo brought chlorine back";
}

// The science page's cells of the straight connection line (连接线2) and the straight tube
// (直导管), with the palette scrolled to its top.
constexpr int kLinkLineCellX = 1452, kLinkLineCellY = 768;
constexpr int kStraightTubeCellX = 1497, kStraightTubeCellY = 203;

// The circuit slide: a connection line drawn from the capacitor's left terminal to a free place
// is fastened there; the capacitor dragged up takes the line's end along, undo puts both back,
// and one more undo takes the wire away.
TEST_F(DisplaySession, AWireDrawnOntoATerminalFollowsTheDraggedComponentAndUndoPutsItBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kCircuitSlide, "wire-slide", slide, rcPaper));
    // The row's second symbol, the capacitor, and its left terminal.
    const int xCapacitor = kSampleRowStart + kSampleRowLength + kSampleRowGap;
    const POINT ptTerminal = {xCapacitor, kSampleRowY};
    const POINT ptFree = {xCapacitor + 650, kSampleRowY - 1300};
    // The capacitor goes up, clear of its row and of its handles' place.
    constexpr int kDown = -700;
    // A quarter of the way from the terminal, before and after the capacitor went up.
    const POINT ptQuarter = {ptTerminal.x + (ptFree.x - ptTerminal.x) / 4, ptTerminal.y + (ptFree.y - ptTerminal.y) / 4};
    const POINT ptMovedQuarter = {ptTerminal.x + (ptFree.x - ptTerminal.x) / 4,
                                  ptTerminal.y + kDown + (ptFree.y - ptTerminal.y - kDown) / 4};
    auto wireAt = [&](const Picture& picture, POINT pt) {
        return InkPixels(picture, kBlackInk, BoxAround(PageToScreen(rcPaper, pt), 5), kDarkInkNear);
    };
    ASSERT_EQ(wireAt(slide, ptQuarter), 0);
    ASSERT_EQ(wireAt(slide, ptMovedQuarter), 0);

    const Picture drawn = DrawFromTheSciencePalettes("wire", POINT{kLinkLineCellX, kLinkLineCellY}, rcPaper, ptTerminal, ptFree, "wire-drawn");
    EXPECT_GT(wireAt(drawn, ptQuarter), 2) << "the wire runs from the terminal";

    EndTheToolAndSelectTheBoard(rcPaper, POINT{8600, 4200});
    // The capacitor's lead left of its plates, away from its centre's handle.
    ClickThenDragOnThePage(rcPaper, POINT{xCapacitor + 250, kSampleRowY}, POINT{xCapacitor + 250, kSampleRowY + kDown}, 900);
    const Picture moved = Still("wire-followed");
    EXPECT_EQ(wireAt(moved, ptQuarter), 0) << "the wire's end left with the terminal";
    EXPECT_GT(wireAt(moved, ptMovedQuarter), 2) << "and runs from where the terminal went";

    const Picture undone = UndoAndShow("wire-undone");
    EXPECT_GT(wireAt(undone, ptQuarter), 2) << "undo put the capacitor and the wire's end back";
    EXPECT_EQ(wireAt(undone, ptMovedQuarter), 0);
    const Picture unmade = UndoAndShow("wire-unmade");
    EXPECT_EQ(wireAt(unmade, ptQuarter), 0) << "one more undo takes the wire away, with the joining of the boards";
}

// The heating slide: a straight tube drawn from the blast burner's tube top starts there (not
// at the burner's foot); the burner dragged to the right takes the tube's start along, and undo
// puts both back.
TEST_F(DisplaySession, ATubeDrawnFromTheBurnersTubeTopFollowsTheDraggedBurnerAndUndoPutsItBack)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kHeatingSlide, "burner-slide", slide, rcPaper));
    // The burner's tube top, where its flame stands: a third of its width in from its left.
    const POINT ptTop = {kSampleBurnerFrom.x + (kSampleBurnerTo.x - kSampleBurnerFrom.x) * 10 / 33, kSampleBurnerFrom.y};
    const POINT ptEnd = {4000, 5700};
    constexpr int kRight = 1500;
    const POINT ptAlong = {ptTop.x + (ptEnd.x - ptTop.x) * 2 / 5, ptTop.y + (ptEnd.y - ptTop.y) * 2 / 5};
    const POINT ptMovedAlong = {ptTop.x + kRight + (ptEnd.x - ptTop.x - kRight) * 2 / 5, ptAlong.y};
    auto changedAt = [&](const Picture& picture, POINT pt) {
        const POINT c = PageToScreen(rcPaper, pt);
        const Rect rc = BoxAround(c, 5);
        return DifferencesIn(rc, picture, slide);
    };

    const Picture drawn = DrawFromTheSciencePalettes("burner", POINT{kStraightTubeCellX, kStraightTubeCellY}, rcPaper, ptTop, ptEnd, "burner-tube-drawn");
    EXPECT_GT(changedAt(drawn, ptAlong), 5) << "the tube runs from the burner's tube top";

    EndTheToolAndSelectTheBoard(rcPaper, POINT{2000, 3200});
    // The burner's bowl, below its centre's handle.
    ClickThenDragOnThePage(rcPaper, POINT{kSampleBurnerFrom.x + 400, kSampleBurnerTo.y - 400}, POINT{kSampleBurnerFrom.x + 400 + kRight, kSampleBurnerTo.y - 400}, 900);
    const Picture moved = Still("burner-tube-followed");
    EXPECT_LE(changedAt(moved, ptAlong), 2) << "the tube's start left with the burner";
    EXPECT_GT(changedAt(moved, ptMovedAlong), 5) << "and runs from where the tube top went";

    const Picture undone = UndoAndShow("burner-tube-undone");
    EXPECT_GT(changedAt(undone, ptAlong), 5) << "undo put the burner and the tube's start back";
    EXPECT_LE(changedAt(undone, ptMovedAlong), 2);
}

// At this screen size: the format bar's bullets button; the font colour button and the red of
// its palette; the table menu's insert item; the task pane's layout page in its pages
// list and, on that page, the layout of a title over two bodies.
constexpr int kBulletsButtonX = 841, kBulletsButtonY = 59;
constexpr int kFontColourX = 775, kFontColourY = 59;
constexpr int kPaletteRedX = 1040, kPaletteRedY = 81;
constexpr uint32_t kPaletteRed = 0xFF0000;
constexpr int kInsertTableItemDX = 57, kInsertTableItemY = 58;
constexpr int kLayoutPageY = 229;
constexpr int kTwoBodiesLayoutX = 1529, kTwoBodiesLayoutY = 279;
constexpr int kGoalsSlide = 1;

// The title slide shown from the slide list, whose first thumbnail shows where the list stands.
void ShowTheTitleSlide(xdisplay::CXDisplayDriver& driver, const Rect& rcFirst)
{
    driver.Click((rcFirst.left + rcFirst.right) / 2, (rcFirst.top + rcFirst.bottom) / 2);
    GoToSlideFromTheList(driver, 0);
}

// The bullets button on the first slide's centred subtitle: the bullet shows before it and the
// button stays pressed; a second click takes both away.
TEST_F(DisplaySession, TheBulletsButtonShowsABulletBeforeTheCentredSubtitleAndASecondClickTakesItAway)
{
    const Rect& rcFirst = S().rcFirstThumbnail;
    ASSERT_FALSE(rcFirst.IsEmpty()) << "the slide list was not found";
    ShowTheTitleSlide(Driver(), rcFirst);
    const Picture before = Still("bullet-button-before");
    const Rect rc = xdisplay::FindInk(before, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    const Rect rcLead{S().rcPage.left, rc.top - rc.Height() / 2, rc.left, rc.bottom + rc.Height() / 2};
    const Rect rcButton{kBulletsButtonX - 10, kBulletsButtonY - 10, kBulletsButtonX + 10, kBulletsButtonY + 10};
    const POINT ptAway = {rc.left, rc.bottom + 3 * rc.Height()};
    Driver().Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    const Picture editing = Still("bullet-button-editing");
    const int nLeadInk = InkPixels(editing, kBlackInk, rcLead, kDarkInkNear);

    Driver().Click(kBulletsButtonX, kBulletsButtonY);
    // Away from the button, so that its hover look goes.
    Driver().MoveTo(ptAway.x, ptAway.y);
    const Picture bulleted = Still("bullet-button-on");
    EXPECT_GT(InkPixels(bulleted, kBlackInk, rcLead, kDarkInkNear), nLeadInk + 40) << "a bullet shows before the subtitle";
    EXPECT_GT(xdisplay::CountDifferences(Part(bulleted, rcButton), Part(editing, rcButton), kInkNear), 20)
        << "the button shows pressed";

    Driver().Click(kBulletsButtonX, kBulletsButtonY);
    Driver().MoveTo(ptAway.x, ptAway.y);
    const Picture plain = Still("bullet-button-off");
    EXPECT_LE(InkPixels(plain, kBlackInk, rcLead, kDarkInkNear), nLeadInk + 5) << "the bullet went";
    EXPECT_LE(xdisplay::CountDifferences(Part(plain, rcButton), Part(editing, rcButton), kInkNear), 4)
        << "the button shows released";
}

// After the subtitle was made red and bold (and undone), the layout of a title over two bodies
// applied to the goals slide adds a body that prompts in the master's black, not in red.
TEST_F(DisplaySession, ABodyALayoutAddsPromptsInItsMastersFormatNotInTheLastColourUsed)
{
    const Rect& rcFirst = S().rcFirstThumbnail;
    ASSERT_FALSE(rcFirst.IsEmpty()) << "the slide list was not found";
    ShowTheTitleSlide(Driver(), rcFirst);
    const Picture first = Still("layout-first-slide");
    const Rect rc = xdisplay::FindInk(first, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    Driver().Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    Driver().Key("a", {"ctrl"});
    Driver().Key("b", {"ctrl"});
    Driver().Click(kFontColourX, kFontColourY);
    (void)Still("layout-colour-palette");
    Driver().Click(kPaletteRedX, kPaletteRedY);
    const Picture red = Still("layout-subtitle-red");
    ASSERT_GT(InkPixels(red, kPaletteRed, rc, kInkNear), 100) << "the subtitle turned red";
    Driver().Key("z", {"ctrl"});
    Driver().Key("z", {"ctrl"});

    Driver().Click((rcFirst.left + rcFirst.right) / 2, (rcFirst.top + rcFirst.bottom) / 2);
    GoToSlideFromTheList(Driver(), kGoalsSlide);
    (void)ChooseTaskPanePage(kLayoutPageY, "layout-page");
    const Picture before = Still("layout-before");
    Driver().Click(kTwoBodiesLayoutX, kTwoBodiesLayoutY);
    Driver().MoveTo(S().rcPage.left + 5, S().rcPage.bottom - 5);
    const Picture applied = Still("layout-applied");
    // The right half of the page, where the second body comes.
    const Rect& rcPage = S().rcPage;
    const Rect rcRight{(rcPage.left + rcPage.right) / 2 + 40, rcPage.top, rcPage.right, rcPage.bottom};
    const Rect rcNew = xdisplay::DifferenceBox(Part(before, rcRight), Part(applied, rcRight), kInkNear);
    ASSERT_FALSE(rcNew.IsEmpty()) << "no body was added";
    EXPECT_GT(InkPixels(applied, kBlackInk, rcNew, kDarkInkNear), 100) << "the new body prompts in black";
    EXPECT_LT(InkPixels(applied, kPaletteRed, rcNew, kInkNear), 10) << "not in the red used last";

    Driver().Key("z", {"ctrl"});
    const Picture undone = Still("layout-undone");
    EXPECT_LE(xdisplay::CountDifferences(Part(before, rcRight), Part(undone, rcRight), kInkNear), kCaretPixels)
        << "undo takes the added body away";
}

// With the caret in the first slide's subtitle, 表格 > 插入表格 runs: a drag then places the
// table at the press, about as wide as the drag; 插入 > 插入竖式 followed by a drag places the form at
// the press too. Undo takes each away.
TEST_F(DisplaySession, WithTheCaretInTheSubtitleInsertTableAndADragPlaceATableAndADragPlacesAVerticalForm)
{
    const Rect& rcFirst = S().rcFirstThumbnail;
    ASSERT_FALSE(rcFirst.IsEmpty()) << "the slide list was not found";
    ShowTheTitleSlide(Driver(), rcFirst);
    const Picture first = Still("drag-table-first-slide");
    const Rect rc = xdisplay::FindInk(first, kSubtitleInk, kInkNear, xdisplay::CSampleSession::PageArea());
    ASSERT_FALSE(rc.IsEmpty()) << "the subtitle does not show";
    Driver().Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    const Picture editing = Still("drag-table-editing");
    Driver().Click(kTableMenuX, kMenuBarY);
    (void)Still("drag-table-menu");
    ChooseMenuItem(kTableMenuX + kInsertTableItemDX, kInsertTableItemY);
    const Picture dialog = Still("drag-table-dialog");
    const Rect rcAboveStatus{0, kCaptionBottom, kScreenWidth, kStatusBarTop};
    const Rect rcDialog = xdisplay::DifferenceBox(Part(editing, rcAboveStatus), Part(dialog, rcAboveStatus), kInkNear);
    ASSERT_GT(rcDialog.Width(), 150) << "the insert table command is greyed out with the caret in a text";
    Driver().Key("Return");
    const Picture armed = Still("drag-table-armed");

    const Rect& rcPage = S().rcPage;
    const POINT ptFrom = {rcPage.left + rcPage.Width() / 8, rcPage.top + rcPage.Height() * 62 / 100};
    const POINT ptTo = {rcPage.left + rcPage.Width() / 2, rcPage.top + rcPage.Height() * 75 / 100};
    Driver().Drag(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    Driver().MoveTo(rcPage.right - 5, rcPage.top + 5);
    const Picture table = Still("drag-table-placed");
    const Rect rcTable = xdisplay::DifferenceBox(Part(armed, rcPage), Part(table, rcPage), kInkNear);
    ASSERT_FALSE(rcTable.IsEmpty()) << "the drag placed no table";
    EXPECT_LE(std::abs(rcTable.left - ptFrom.x), kFormMarginPixels) << "the table stands at the press";
    EXPECT_LE(std::abs(rcTable.top - ptFrom.y), kFormMarginPixels);
    // The table's own frame and inset take a little of the drag's width.
    EXPECT_GT(rcTable.Width(), (ptTo.x - ptFrom.x) * 4 / 5) << "about as wide as the drag";
    EXPECT_LT(rcTable.Width(), (ptTo.x - ptFrom.x) * 6 / 5) << "about as wide as the drag";
    Driver().Key("Escape");
    Driver().Key("z", {"ctrl"});
    const Picture untabled = Still("drag-table-undone");
    EXPECT_LE(xdisplay::CountDifferences(Part(armed, rcTable), Part(untabled, rcTable), kInkNear), kCaretPixels)
        << "undo takes the table away";

    Driver().Click(kInsertMenuX, kMenuBarY);
    (void)Still("drag-form-menu");
    ChooseMenuItem(kVerticalFormItemX, kVerticalFormItemY);
    const Picture sheet = Still("drag-form-sheet");
    const Rect rcSheet = xdisplay::DifferenceBox(Part(untabled, rcAboveStatus), Part(sheet, rcAboveStatus), kInkNear);
    ASSERT_GT(rcSheet.Width(), kMinSheetWidth) << "no sheet showed";
    Driver().Click(rcSheet.left + kExpressionBoxDX, rcSheet.top + kExpressionBoxDY);
    Driver().Type("24*35");
    Driver().Click(rcSheet.left + kSheetOkDX, rcSheet.top + kSheetOkDY);
    const Picture closed = Still("drag-form-sheet-closed");
    Driver().Drag(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    Driver().MoveTo(rcPage.right - 5, rcPage.top + 5);
    const Picture form = Still("drag-form-placed");
    const Rect rcForm = xdisplay::DifferenceBox(Part(closed, rcPage), Part(form, rcPage), kInkNear);
    ASSERT_FALSE(rcForm.IsEmpty()) << "the drag placed no form";
    EXPECT_TRUE(rcForm.left <= ptFrom.x && ptFrom.x - rcForm.left <= kFormMarginPixels) << "the form stands at the press";
    EXPECT_TRUE(rcForm.top <= ptFrom.y && ptFrom.y - rcForm.top <= kFormMarginPixels);
    Driver().Key("z", {"ctrl"});
    const Picture unformed = Still("drag-form-undone");
    EXPECT_LE(xdisplay::CountDifferences(Part(closed, rcForm), Part(unformed, rcForm), kInkNear), kCaretPixels)
        << "undo takes the form away";
}

// A table picked onto the first slide: lines typed into its first cell make the first row
// taller and move the rows below it down, and undo gives the row its height back.
TEST_F(DisplaySession, LinesTypedIntoATableCellMoveTheRowsBelowDownAndUndoMovesThemBack)
{
    const Rect& rcFirst = S().rcFirstThumbnail;
    ASSERT_FALSE(rcFirst.IsEmpty()) << "the slide list was not found";
    Driver().Click((rcFirst.left + rcFirst.right) / 2, (rcFirst.top + rcFirst.bottom) / 2);
    GoToSlideFromTheList(Driver(), 0);
    Settle(300);
    const Rect& rcPage = S().rcPage;
    const Picture before = Still("rows-before");
    Driver().Click(kTableButtonX, kTableButtonY);
    const Picture picker = Still("rows-picker");
    const Rect rcBand{kTableButtonX - 15, kTableButtonY + 14, kTableButtonX + 200, kTableButtonY + 30};
    const Rect rcSides = xdisplay::DifferenceBox(Part(before, rcBand), Part(picker, rcBand), kInkNear);
    ASSERT_FALSE(rcSides.IsEmpty()) << "no picker showed below the button";
    const Rect rcStrip{rcSides.left - 1, kTableButtonY + 12, rcSides.left + 2, kTableButtonY + 60};
    const Rect rcTop = xdisplay::DifferenceBox(Part(before, rcStrip), Part(picker, rcStrip), kInkNear);
    ASSERT_FALSE(rcTop.IsEmpty());
    const int xPicker = rcSides.left - 4, yPicker = rcTop.top - 4;
    Driver().MoveTo(xPicker + kPickerThreeByTwoDX, yPicker + kPickerThreeByTwoDY);
    Settle(200);
    Driver().Click(xPicker + kPickerThreeByTwoDX, yPicker + kPickerThreeByTwoDY);
    Settle(300);
    // Below the subtitle, where the slide is empty.
    const Rect rcDrag{rcPage.left + rcPage.Width() / 4, rcPage.top + rcPage.Height() * 9 / 20,
                      rcPage.left + rcPage.Width() * 3 / 4, rcPage.top + rcPage.Height() / 2};
    Driver().Drag(rcDrag.left, rcDrag.top, rcDrag.right, rcDrag.bottom);
    const Picture drawn = Still("rows-table-drawn");
    const Rect rcTable = xdisplay::DifferenceBox(Part(before, rcPage), Part(drawn, rcPage), kInkNear);
    ASSERT_FALSE(rcTable.IsEmpty()) << "no table showed";
    const int nColumn = rcTable.Width() / 3;
    const int nRow = rcTable.Height() / 2;

    Driver().Type("one");
    Driver().Key("Return");
    Driver().Type("two");
    Driver().Key("Return");
    Driver().Type("three");
    const Picture typed = Still("rows-typed");
    const Rect rcGrown = xdisplay::DifferenceBox(Part(before, rcPage), Part(typed, rcPage), kInkNear);
    EXPECT_GT(rcGrown.bottom, rcTable.bottom + nRow / 2) << "the table grew by the typed lines";
    // In the second column, where nothing was typed, the line under the first row left its
    // place, and the second row's lines are drawn lower down.
    // The band reaches past the table's frame, which the box of the drawn table holds too.
    const Rect rcOldLine{rcTable.left + nColumn + 8, rcTable.top + nRow - 8, rcTable.left + 2 * nColumn - 8,
                         rcTable.top + nRow + 8};
    EXPECT_GT(xdisplay::CountDifferences(Part(drawn, rcOldLine), Part(typed, rcOldLine), kInkNear), nColumn / 2)
        << "the row below moved down";

    // Undo, one step at a time, until the first row is as high as it was.
    Rect rcUndone = rcGrown;
    for (int i = 0; i < 8 && rcUndone.bottom > rcTable.bottom + 2; ++i) {
        Driver().Key("z", {"ctrl"});
        rcUndone = xdisplay::DifferenceBox(Part(before, rcPage), Part(Still("rows-undone"), rcPage), kInkNear);
    }
    ASSERT_FALSE(rcUndone.IsEmpty()) << "the table itself was undone";
    EXPECT_NEAR(rcUndone.bottom, rcTable.bottom, 2) << "undo gave the row its height back";
    const Picture undone = Still("rows-back");
    EXPECT_LE(xdisplay::CountDifferences(Part(drawn, rcOldLine), Part(undone, rcOldLine), kInkNear), kCaretPixels)
        << "the row below is back in its place";
}

// Pointing at a button of the docked geometry bar puts its prompt in the status bar, another
// button's prompt in its place, and leaving the bar the idle text back.
TEST_F(DisplaySession, TheGeometryBarsButtonsShowTheirPromptsInTheStatusBar)
{
    constexpr unsigned kLineTool = 32861;
    const POINT ptPoint = GraphicBarButton(kPointTool);
    const POINT ptLine = GraphicBarButton(kLineTool);
    ASSERT_GE(ptPoint.x, 0);
    ASSERT_GE(ptLine.x, 0);
    // The prompt's pane left of the buttons, where no tip of theirs can cover it.
    const Rect rcPrompt{0, kStatusBarTop, ptPoint.x - 20, kStatusBarTop + 20};
    Driver().MoveTo(ptPoint.x, ptPoint.y - 200);
    const Picture idle = Part(Still("prompt-idle"), rcPrompt);
    // On to the bar from above, as a hand brings the pointer there.
    for (int dy = 150; dy >= 0; dy -= 50)
        Driver().MoveTo(ptPoint.x, ptPoint.y - dy);
    const Picture point = Part(Still("prompt-point-tool"), rcPrompt);
    EXPECT_GT(xdisplay::CountDifferences(idle, point, kInkNear), 20) << "the status bar shows the point tool's prompt";
    Driver().MoveTo(ptLine.x, ptLine.y);
    const Picture line = Part(Still("prompt-line-tool"), rcPrompt);
    EXPECT_GT(xdisplay::CountDifferences(point, line, kInkNear), 20) << "the line tool's prompt replaces it";
    Driver().MoveTo(ptPoint.x, ptPoint.y - 200);
    const Picture left = Part(Still("prompt-left-bar"), rcPrompt);
    EXPECT_EQ(xdisplay::CountDifferences(idle, left, kInkNear), 0) << "off the bar the idle text is back";
}

// The status bar's page field ("第 n/m 页"); the least gap between a bullet and its line that
// stands wider than the gaps between the letters of the line.
const Rect kPageFieldArea{1040, kStatusBarTop, 1180, kStatusBarTop + 25};
constexpr int kBulletGap = 20;

// The glyphs, as runs of columns, of the dark line in the part of the picture; empty when it
// holds none.
std::vector<Rect> DarkLineGlyphs(const Picture& picture, const Rect& rcWithin, Rect* pLine)
{
    *pLine = xdisplay::FindInk(picture, kBlackInk, kDarkInkNear, rcWithin);
    return pLine->IsEmpty() ? std::vector<Rect>() : InkColumns(picture, kBlackInk, *pLine, kDarkInkNear);
}

// Enter in the slide list adds a slide after the title slide. Its body, taken from the master,
// puts the master's bullet before its prompt and before the line typed into it, and the bullets
// button shows pressed; a click on the button takes the bullet away and the line moves back over
// its place. Delete on the new slide's thumbnail takes the slide away again.
TEST_F(DisplaySession, ANewSlidesBodyPutsItsMastersBulletBeforeTheTypedLine)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(0));
    const Picture first = Still("new-slide-first");
    Driver().Key("Return");
    const Picture added = Still("new-slide-added");
    ASSERT_GT(DifferencesIn(kPageFieldArea, first, added), 10) << "no slide was added";
    const Rect rcPaper = PaperOfThePage(added, S().rcPage);
    ASSERT_FALSE(rcPaper.IsEmpty()) << "the new slide's paper does not show";
    // The first lines of the master's body, below its title.
    const Rect rcBody{rcPaper.left + rcPaper.Width() * 3 / 100, rcPaper.top + rcPaper.Height() * 22 / 100,
                      rcPaper.right - rcPaper.Width() * 3 / 100, rcPaper.top + rcPaper.Height() * 45 / 100};
    Rect rcPrompt;
    const std::vector<Rect> arrPrompt = DarkLineGlyphs(added, rcBody, &rcPrompt);
    ASSERT_GE(arrPrompt.size(), 2u) << "the new slide's body shows no prompt";
    EXPECT_GE(arrPrompt[1].left - arrPrompt[0].right, kBulletGap) << "a bullet leads the body's prompt";

    Driver().Click((rcPrompt.left + rcPrompt.right) / 2, (rcPrompt.top + rcPrompt.bottom) / 2);
    Driver().Type("HHHH");
    const Picture typed = Still("new-slide-typed");
    // The prompt's line, inside the hatched border of the frame being edited.
    const Rect rcLine{rcPrompt.left - 4, rcPrompt.top - 4, rcPrompt.right, rcPrompt.bottom + 4};
    Rect rcTyped;
    const std::vector<Rect> arrTyped = DarkLineGlyphs(typed, rcLine, &rcTyped);
    ASSERT_GE(arrTyped.size(), 2u) << "the typed line does not show";
    EXPECT_LT(arrTyped[0].Width(), rcTyped.Height()) << "a bullet leads the typed line";
    EXPECT_GE(arrTyped[1].left - arrTyped[0].right, kBulletGap) << "and stands apart from it";

    const Rect rcButton{kBulletsButtonX - 10, kBulletsButtonY - 10, kBulletsButtonX + 10, kBulletsButtonY + 10};
    Driver().Click(kBulletsButtonX, kBulletsButtonY);
    // Away from the button, so that its hover look goes.
    Driver().MoveTo(rcTyped.left, rcPaper.bottom - 20);
    const Picture plain = Still("new-slide-unbulleted");
    Rect rcPlain;
    const std::vector<Rect> arrPlain = DarkLineGlyphs(plain, rcLine, &rcPlain);
    ASSERT_GE(arrPlain.size(), 2u) << "the line went with its bullet";
    EXPECT_LT(arrPlain[1].left - arrPlain[0].right, kBulletGap) << "without the bullet the line starts at once";
    EXPECT_GE(rcTyped.right - rcPlain.right, kBulletGap) << "and moves back over the bullet's place";
    EXPECT_GT(DifferencesIn(rcButton, typed, plain), 20) << "the bullets button showed pressed for the bullet";

    // The new slide is the current one: its thumbnail is the highlighted one.
    Driver().Key("Escape");
    const Rect rcList{0, S().rcPage.top, S().rcPage.left, kStatusBarTop};
    const Rect rcNewThumbnail = xdisplay::FindInk(Still("new-slide-left"), kThumbnailHighlight, kInkNear, rcList);
    ASSERT_FALSE(rcNewThumbnail.IsEmpty()) << "the slide list shows no current slide";
    ClickTheMiddleOf(rcNewThumbnail);
    Driver().Key("Delete");
    ASSERT_NO_FATAL_FAILURE(GoToSlide(0));
    const Picture deleted = Still("new-slide-deleted");
    EXPECT_LE(DifferencesIn(kPageFieldArea, first, deleted), 4) << "the deck is back to its slides";
    EXPECT_LE(DifferencesIn(rcList, first, deleted), 4) << "and the slide list to its thumbnails";
}

// The formula bar's nine buttons, below the standard bar, and the geometry bar's element tools.
constexpr unsigned kFormulaBarCommands[] = {32990, 32991, 32992, 32993, 32994, 32995, 32996, 32997, 32998};
constexpr unsigned kGeometryElementTools[] = {32860, 32861, 32863, 32864, 32875};
constexpr int kFormulaBarRight = 700;

// The formula bar's buttons show their templates and the geometry bar's element tools the
// elements they make: on the screen, each button shows the picture the build drew beside the
// program, not a badge of one character.
TEST_F(DisplaySession, TheFormulaAndGeometryBarsButtonsShowTheirDrawnPictures)
{
    Driver().MoveTo((S().rcPage.left + S().rcPage.right) / 2, (S().rcPage.top + S().rcPage.bottom) / 2);
    const Picture screen = Settled(S().rcScreen, "bar-pictures");
    for (const unsigned nCommand : kFormulaBarCommands) {
        SCOPED_TRACE(nCommand);
        const Picture picture = ProgramPicture(nCommand);
        ASSERT_FALSE(picture.IsEmpty()) << "the build drew no picture of the template";
        const Rect rcCorners{0, kFormulaBarY - 14, kFormulaBarRight, kFormulaBarY - 2};
        EXPECT_GE(HundredthsOfShapeShown(screen, picture, rcCorners), 95) << "the formula bar shows no picture of the template";
    }
    int nShown = 0;
    for (const unsigned nCommand : kGeometryElementTools) {
        const Rect rcButton = GraphicBarButtonRect(nCommand);
        if (rcButton.IsEmpty())
            continue;
        SCOPED_TRACE(nCommand);
        ++nShown;
        const Picture picture = ProgramPicture(nCommand);
        ASSERT_FALSE(picture.IsEmpty()) << "the build drew no picture of the element";
        EXPECT_GE(HundredthsOfShapeShown(screen, picture, rcButton), 95) << "the geometry bar's button shows no picture of its element";
    }
    EXPECT_GE(nShown, 3) << "the geometry bar shows its element tools";
}

// A click on the micrometer's sleeve finds the gauge by the region made about the click: its
// four corner squares show. A click on the bare paper beside it takes them away again.
TEST_F(DisplaySession, AClickOnTheMicrometersSleeveSelectsIt)
{
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kMechanicsSlide, "micrometer-slide", slide, rcPaper));
    const POINT ptFrom = kSampleMicrometerFrom, ptTo = kSampleMicrometerTo;
    auto at = [&](double f, double k) {
        return PageToScreen(rcPaper, POINT{ptFrom.x + static_cast<LONG>(f * (ptTo.x - ptFrom.x)),
                                           ptFrom.y + static_cast<LONG>(k * (ptTo.y - ptFrom.y))});
    };
    const POINT ptTopLeft = at(0, 0), ptBottomRight = at(1, 1);
    const Rect rcCorners[2] = {{ptTopLeft.x - 6, ptTopLeft.y - 6, ptTopLeft.x + 7, ptTopLeft.y + 7},
                               {ptBottomRight.x - 6, ptBottomRight.y - 6, ptBottomRight.x + 7, ptBottomRight.y + 7}};
    const POINT ptSleeve = at(0.4, 0.5);
    Driver().Click(ptSleeve.x, ptSleeve.y);
    const Picture selected = Still("micrometer-selected");
    for (const Rect& rc : rcCorners)
        EXPECT_GT(DifferencesIn(rc, selected, slide), 8) << "a corner square shows at " << rc.left << "," << rc.top;

    const POINT ptBeside = at(1.25, 0.5);
    Driver().Click(ptBeside.x, ptBeside.y);
    const Picture deselected = Still("micrometer-deselected");
    for (const Rect& rc : rcCorners)
        EXPECT_LE(DifferencesIn(rc, deselected, slide), 4) << "the corner square went at " << rc.left << "," << rc.top;
}

// Words typed into the middle of the first slide's subtitle until its line is full move the
// subtitle's last words down to a row of their own, and undo takes them back up.
TEST_F(DisplaySession, WordsTypedIntoTheSubtitlesMiddleMoveItsLastWordsToANewRowAndUndoMovesThemBack)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(0));
    Settle(300);
    const Picture before = Still("wrap-before");
    const Rect rcText = xdisplay::FindInk(before, kSubtitleInk, kInkNear, S().rcPage);
    ASSERT_FALSE(rcText.IsEmpty()) << "the subtitle does not show";
    ClickTheMiddleOf(rcText);
    // A word at a time, until the row is full and a word goes down.
    Rect rcTyped = rcText;
    Picture typed = before;
    for (int i = 0; i < 16 && rcTyped.Height() < rcText.Height() * 3 / 2; ++i) {
        Driver().Type("wrapping ");
        typed = Still("wrap-typed");
        rcTyped = xdisplay::FindInk(typed, kSubtitleInk, kInkNear, S().rcPage);
    }
    ASSERT_GE(rcTyped.Height(), rcText.Height() * 3 / 2) << "the subtitle never took a second row";
    EXPECT_LE(rcTyped.Width(), S().rcPage.Width()) << "the row grew past the page instead of breaking";
    // The new row below the old line holds ink: the words that went down.
    const Rect rcBelow{rcTyped.left, rcText.bottom + 2, rcTyped.right, rcTyped.bottom};
    EXPECT_GT(InkPixels(typed, kSubtitleInk, rcBelow), 0) << "nothing shows on the new row";

    // Undo, a step at a time, until the subtitle is one row again.
    Rect rcUndone = rcTyped;
    for (int i = 0; i < 40 && rcUndone.Height() > rcText.Height() + 2; ++i) {
        Driver().Key("z", {"ctrl"});
        rcUndone = xdisplay::FindInk(Still("wrap-undone"), kSubtitleInk, kInkNear, S().rcPage);
    }
    EXPECT_NEAR(rcUndone.bottom, rcText.bottom, 2) << "undo took the new row away";
    for (int i = 0; i < 40 && rcUndone.Width() > rcText.Width() + 2; ++i) {
        Driver().Key("z", {"ctrl"});
        rcUndone = xdisplay::FindInk(Still("wrap-undone"), kSubtitleInk, kInkNear, S().rcPage);
    }
    ClickBesideTheText();
    const Picture undone = Still("wrap-back");
    const Rect rcLine{rcText.left - 4, rcText.top - 4, rcText.right + 4, rcText.bottom + 4};
    EXPECT_LE(xdisplay::CountDifferences(Part(before, rcLine), Part(undone, rcLine), kInkNear), kCaretPixels)
        << "the subtitle is back as it was";
}

TEST_F(DisplaySession, FileExitClosesTheEditor)
{
    // 文件 is the first item of the menu bar, 退出 the last of its menu.
    Driver().Click(40, 35);
    Settle(300);
    Driver().Key("Up");
    Driver().Key("Return");
    const int nExitCode = WaitForExitAnsweringPrompts(15000);
    if (nExitCode != 0)
        (void)Still("not-exited");
    EXPECT_EQ(nExitCode, 0);
}

// The message box the layer draws for this text without a display, active, as a picture.
Picture HeadlessMessageBox(const std::u16string& strText, UINT nType)
{
    MessageBoxRequest request;
    request.strText = CString(strText.c_str());
    request.strCaption = u"Lumora";
    request.nType = nType;
    HWND hBox = LumoraCreateMessageBoxWindow(request);
    Picture picture;
    if (hBox == nullptr)
        return picture;
    ::ShowWindow(hBox, SW_SHOWNORMAL);
    ::SetActiveWindow(hBox);
    if (const CPixelBuffer* pBuffer = LumoraRenderWindow(hBox)) {
        picture.nWidth = pBuffer->Width();
        picture.nHeight = pBuffer->Height();
        for (int y = 0; y < picture.nHeight; ++y)
            for (int x = 0; x < picture.nWidth; ++x)
                picture.arrPixels.push_back(pBuffer->GetPixel(x, y) & 0xFFFFFF);
    }
    ::DestroyWindow(hBox);
    return picture;
}

// Whether the find and replace sheet shows over the page within nTimeoutMs.
bool WaitForSheet(xdisplay::CXDisplayDriver& driver, const Rect& rcPage, bool bShown, int nTimeoutMs)
{
    for (const double fEnd = xdisplay::NowMs() + nTimeoutMs;; xdisplay::SleepMs(100)) {
        const Rect rcSheet = xdisplay::FindInk(driver.CaptureScreen(), kSheetFace, 2, rcPage);
        if ((rcSheet.Width() >= kMinSheetWidth) == bShown)
            return true;
        if (xdisplay::NowMs() >= fEnd)
            return false;
    }
}

TEST_F(DisplayStart, AFreshDeckClickedIntoAndSearchedClosesWithoutASavePrompt)
{
    const std::string strFresh = S().strRoot + "/Fresh.lmd";
    Rect rcSubtitle;
    ASSERT_NO_FATAL_FAILURE(StartOnACopyOfTheSample("Fresh.lmd", &rcSubtitle));
    const Rect& rcPage = S().rcPage;

    // A text being edited keeps Ctrl+F from opening the sheet.
    Driver().Click(rcSubtitle.right - 2, (rcSubtitle.top + rcSubtitle.bottom) / 2);
    Driver().Key("f", {"ctrl"});
    EXPECT_FALSE(WaitForSheet(Driver(), rcPage, true, 1000)) << "the find sheet opened over a text being edited";
    // With nothing selected it opens; Esc hides it; Ctrl+F and Edit > 查找 open it again.
    Driver().Click((rcSubtitle.left + rcSubtitle.right) / 2, rcPage.bottom - 40);
    Driver().Key("f", {"ctrl"});
    EXPECT_TRUE(WaitForSheet(Driver(), rcPage, true, 5000)) << "Ctrl+F opened no find sheet";
    (void)Still("find-sheet");
    Driver().Key("Escape");
    EXPECT_TRUE(WaitForSheet(Driver(), rcPage, false, 5000)) << "Esc left the find sheet";
    // Back in the page, the keys reach the editor again.
    Driver().Click((rcSubtitle.left + rcSubtitle.right) / 2, rcPage.bottom - 40);
    Driver().Key("f", {"ctrl"});
    EXPECT_TRUE(WaitForSheet(Driver(), rcPage, true, 5000)) << "Ctrl+F did not open the hidden sheet again";
    Driver().Key("Escape");
    EXPECT_TRUE(WaitForSheet(Driver(), rcPage, false, 5000));
    // 编辑 is the menu bar's second item, 查找 the first below the clipboard's.
    Driver().Click(92, 35);
    Settle(300);
    (void)Still("edit-menu");
    Driver().Click(120, 174);
    EXPECT_TRUE(WaitForSheet(Driver(), rcPage, true, 5000)) << "Edit > 查找 opened no find sheet";
    Driver().Key("Escape");
    EXPECT_TRUE(WaitForSheet(Driver(), rcPage, false, 5000));

    // Nothing was edited: File > 退出 closes the editor without asking, and the file is as it was.
    // A busy machine may open the menu after the keys came: then the menu is closed and asked for
    // again, each time given longer to open.
    int nExitCode = -1;
    for (int nAttempt = 0; nAttempt < 3 && nExitCode == -1; ++nAttempt) {
        Driver().Click(40, 35);
        Settle(300 + 700 * nAttempt);
        Driver().Key("Up");
        Driver().Key("Return");
        nExitCode = S().program.WaitForExit(4000);
        if (nExitCode == -1) {
            (void)Still("exit-prompt");
            Driver().Key("Escape");
            Driver().Key("Escape");
        }
    }
    EXPECT_EQ(nExitCode, 0) << "the editor asked to save a deck nobody edited";
    EXPECT_EQ(ReadFile(strFresh), ReadFile(LUMORA_SAMPLE_DECK));
    if (nExitCode != 0)
        (void)AnswerMessageBox(1);
}

// On the law of refraction slide, in fractions of its navy ink: the integral's lower limit "0",
// and the "2" that ends the sum's line.
constexpr double kLowerLimitAcross = 0.374, kLowerLimitDown = 0.538;
constexpr double kSumLineEndAcross = 1.226, kSumLineEndDown = 0.659;
constexpr int kFractionBandPixels = 80;

// The deck saved with Ctrl+S, once its file has changed (at most ten seconds).
std::string SaveAndReadFile(xdisplay::CXDisplayDriver& driver, const std::string& strPath)
{
    const std::string strBefore = ReadFile(strPath);
    driver.Key("s", {"ctrl"});
    std::string strNow = strBefore;
    for (const double fEnd = xdisplay::NowMs() + 10000; strNow == strBefore && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(50);
        strNow = ReadFile(strPath);
    }
    return strNow;
}

void DisplayTest::ClickAndTabIntoTheFormulasSlots(const std::string& strDeck)
{
    ASSERT_NO_FATAL_FAILURE(GoToSlide(kSnellsLawTableSlide));
    const Rect& rcPage = S().rcPage;
    const Picture slide = Still("formula-slots-slide");
    const Rect rcNavy = xdisplay::FindInk(slide, kRefractiveIndexNavy, 24, rcPage);
    ASSERT_FALSE(rcNavy.IsEmpty()) << "the law of refraction slide does not show";
    auto at = [&rcNavy](double fAcross, double fDown) {
        return POINT{rcNavy.left + static_cast<int>(rcNavy.Width() * fAcross), rcNavy.top + static_cast<int>(rcNavy.Height() * fDown)};
    };

    const POINT ptLower = at(kLowerLimitAcross, kLowerLimitDown);
    Driver().Click(ptLower.x, ptLower.y);
    (void)Still("formula-slots-lower-limit");
    Driver().Key("Tab");
    Driver().Type("Zq");
    const Picture tabbed = Still("formula-slots-tabbed");
    const Rect rcTyped = DifferenceBoxIn(rcPage, slide, tabbed);
    ASSERT_FALSE(rcTyped.IsEmpty()) << "the typing after Tab shows nowhere";
    EXPECT_LT(rcTyped.top, ptLower.y) << "the typing stands above the lower limit";
    const std::string strTabbed = SaveAndReadFile(Driver(), strDeck);
    EXPECT_EQ(CountOf(strTabbed, Utf16Bytes(u"Zqπ")), 1) << "Tab put the caret at the start of the upper limit";
    EXPECT_EQ(CountOf(strTabbed, Utf16Bytes(u"0Zq")) + CountOf(strTabbed, Utf16Bytes(u"Zq0")), 0)
        << "the typing went into the lower limit";

    const POINT ptLineEnd = at(kSumLineEndAcross, kSumLineEndDown);
    Driver().Click(ptLineEnd.x, ptLineEnd.y);
    Driver().Key("End");
    const Picture before = Still("formula-slots-before-fraction");
    Driver().Key("minus", {"ctrl"});
    Driver().Type("Ab");
    const Picture numerator = Still("formula-slots-numerator");
    // Right of the line's end and no further up or down than two lines: the lines below move
    // down as the fraction makes its line taller.
    const Rect rcBand{ptLineEnd.x + 4, ptLineEnd.y - kFractionBandPixels, rcPage.right, ptLineEnd.y + kFractionBandPixels};
    const Rect rcFraction = DifferenceBoxIn(rcBand, before, numerator);
    ASSERT_GT(rcFraction.Height(), 12) << "no fraction with its empty denominator shows";
    const int yMiddle = (rcFraction.top + rcFraction.bottom) / 2;
    const Rect rcEmptyBox = xdisplay::FindInk(numerator, kBlackInk, kDarkInkNear, Rect{rcFraction.left, yMiddle + 2, rcFraction.right, rcFraction.bottom});
    ASSERT_FALSE(rcEmptyBox.IsEmpty()) << "the empty denominator's box does not show under the rule";
    ClickTheMiddleOf(rcEmptyBox);
    Driver().Type("Cd");
    const Picture denominator = Still("formula-slots-denominator");
    const Rect rcCd = DifferenceBoxIn(rcBand, numerator, denominator);
    ASSERT_FALSE(rcCd.IsEmpty()) << "the typing shows nowhere in the fraction";
    const Rect rcCdInk = xdisplay::FindInk(denominator, kBlackInk, kDarkInkNear, Rect{rcCd.left, yMiddle + 2, rcCd.right, rcCd.bottom + 4});
    EXPECT_GT(rcCdInk.Height(), 6) << "the Cd does not stand under the rule";
    const std::string strSaved = SaveAndReadFile(Driver(), strDeck);
    const size_t nAb = strSaved.find(Utf16Bytes(u"Ab"));
    const size_t nCd = strSaved.find(Utf16Bytes(u"Cd"));
    ASSERT_NE(nAb, std::string::npos) << "the numerator is not saved";
    ASSERT_NE(nCd, std::string::npos) << "the denominator is not saved";
    EXPECT_GT(nCd, nAb + 4) << "the Cd went into the numerator beside the Ab";
}

// A fresh copy of the sample on the law of refraction slide: a click on the integral's lower
// limit and Tab put the typing into the next slot, the upper limit; Ctrl+- puts a fraction at the
// end of the sum's line whose numerator takes "Ab", and a click on its empty denominator sends
// "Cd" there, not into the numerator.
TEST_F(DisplayStart, AClickPutsTheCaretIntoAFormulasSlotAndTabMovesOnToTheNextSlot)
{
    ASSERT_NO_FATAL_FAILURE(StartOnACopyOfTheSample("Formulas.lmd"));
    ClickAndTabIntoTheFormulasSlots(S().strRoot + "/Formulas.lmd");
    (void)S().program.Stop(SIGKILL, 2000);
}

// The recovery copies and their list in the session's folders.
std::vector<std::string> RecoveryCopiesIn(const std::string& strFolder)
{
    std::vector<std::string> arr;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder))
        if (entry.path().filename().string().rfind("~qx", 0) == 0)
            arr.push_back(entry.path().string());
    return arr;
}

void ForgetRecoveryCopies(const std::string& strRoot)
{
    std::error_code error;
    for (const std::string& strCopy : RecoveryCopiesIn(strRoot))
        std::filesystem::remove(strCopy, error);
    std::filesystem::remove(strRoot + "/data/Lumora/AutoSave.asn", error);
}

// The environment of the session's editor on another display.
std::vector<std::string> EnvironmentOnDisplay(std::vector<std::string> arr, const std::string& strDisplay)
{
    for (std::string& str : arr)
        if (str.rfind("DISPLAY=", 0) == 0)
            str = "DISPLAY=" + strDisplay;
    return arr;
}

// SIGTERM, as a desktop session sends at logout, asks nothing, even while the save prompt of
// File > 退出 is up: the typed text goes into a recovery copy, the editor ends at once, the deck
// itself stays as it was, and the next start shows the deck with the text.
TEST_F(DisplayStart, ASessionsEndKeepsTheTypedTextForTheNextStart)
{
    const std::string strDeck = S().strRoot + "/Kept.lmd";
    std::error_code error;
    ASSERT_TRUE(std::filesystem::copy_file(LUMORA_SAMPLE_DECK, strDeck, error)) << error.message();
    (void)S().program.Stop(SIGKILL, 2000);
    ForgetRecoveryCopies(S().strRoot);
    ASSERT_TRUE(S().program.Start({LUMORA_PROGRAM, strDeck}, S().arrEnvironment));
    const Rect rcSubtitle = S().WaitForSubtitle(kStartTimeoutMs);
    ASSERT_FALSE(rcSubtitle.IsEmpty()) << "the editor shows no subtitle";
    const Rect rcLine{S().rcPage.left, rcSubtitle.top, S().rcPage.right, rcSubtitle.bottom};
    const size_t nGlyphsBefore = InkColumns(Still("kept-start"), kSubtitleInk, rcLine).size();
    Driver().Click(rcSubtitle.right - 2, (rcSubtitle.top + rcSubtitle.bottom) / 2);
    Driver().Key("End");
    Driver().Type(" kept");
    ClickBesideTheText();
    const size_t nGlyphsTyped = InkColumns(Still("kept-typed"), kSubtitleInk, rcLine).size();
    ASSERT_GT(nGlyphsTyped, nGlyphsBefore) << "the typing did not show";
    // 文件 > 退出 asks whether to save the edited deck.
    Rect rcPrompt;
    for (int nAttempt = 0; nAttempt < 3 && rcPrompt.IsEmpty(); ++nAttempt) {
        Driver().Click(40, 35);
        Settle(300 + 700 * nAttempt);
        Driver().Key("Up");
        Driver().Key("Return");
        for (const double fEnd = xdisplay::NowMs() + 3000; rcPrompt.IsEmpty() && xdisplay::NowMs() < fEnd;
             xdisplay::SleepMs(100))
            rcPrompt = MessageBoxCaption();
        if (rcPrompt.IsEmpty())
            Driver().Key("Escape");
    }
    (void)Still("kept-prompt");
    ASSERT_FALSE(rcPrompt.IsEmpty()) << "File > 退出 put up no save prompt";

    const double fStart = xdisplay::NowMs();
    EXPECT_EQ(S().program.Stop(SIGTERM, 5000), 0) << "the editor stayed (a save prompt?)";
    EXPECT_LT(xdisplay::NowMs() - fStart, 3000);
    EXPECT_EQ(ReadFile(strDeck), ReadFile(LUMORA_SAMPLE_DECK)) << "the deck was written without the user";
    const std::vector<std::string> arrCopies = RecoveryCopiesIn(S().strRoot);
    ASSERT_EQ(arrCopies.size(), 1u) << "no recovery copy was written";
    EXPECT_GT(std::filesystem::file_size(arrCopies[0], error), 0u);

    // The next start, on the same deck, brings the recovered deck back with the text typed.
    ASSERT_TRUE(S().program.Start({LUMORA_PROGRAM}, S().arrEnvironment));
    bool bRecovered = false;
    for (const double fEnd = xdisplay::NowMs() + kStartTimeoutMs; !bRecovered && xdisplay::NowMs() < fEnd;) {
        const Rect rcShown = S().WaitForSubtitle(2000);
        if (!rcShown.IsEmpty()) {
            const Rect rcShownLine{S().rcPage.left, rcShown.top, S().rcPage.right, rcShown.bottom};
            bRecovered = InkColumns(Still("kept-recovered"), kSubtitleInk, rcShownLine).size() >= nGlyphsTyped;
        }
    }
    EXPECT_TRUE(bRecovered) << "the next start did not show the recovered text";
    (void)S().program.Stop(SIGKILL, 2000);
    ForgetRecoveryCopies(S().strRoot);
}

// A start on another X display is not handed to the editor of the first: it opens its own,
// and the frame's place, saved on the larger screen when File > 退出 closed the editor in the
// steps before, comes back inside the smaller screen's work area.
TEST_F(DisplayStart, AStartOnASecondSmallerDisplayOpensItsOwnEditorInsideThatScreen)
{
    constexpr int kSmallWidth = 1280, kSmallHeight = 800;
    (void)S().program.Stop(SIGKILL, 2000);
    ASSERT_TRUE(S().program.Start({LUMORA_PROGRAM, S().strDeck}, S().arrEnvironment));
    ASSERT_FALSE(S().WaitForSubtitle(kStartTimeoutMs).IsEmpty()) << "the first editor shows no subtitle";

    xdisplay::CVirtualServer small;
    ASSERT_TRUE(small.Start(kSmallWidth, kSmallHeight));
    xdisplay::CXDisplayDriver smallDriver;
    ASSERT_TRUE(smallDriver.Open(small.Name().c_str()));
    const std::string strOther = S().strRoot + "/Other.lmd";
    std::error_code error;
    std::filesystem::remove(strOther, error);
    ASSERT_TRUE(std::filesystem::copy_file(LUMORA_SAMPLE_DECK, strOther, error)) << error.message();
    xdisplay::CProgram other;
    ASSERT_TRUE(other.Start({LUMORA_PROGRAM, strOther}, EnvironmentOnDisplay(S().arrEnvironment, small.Name())));
    EXPECT_EQ(other.WaitForExit(5000), -1) << "the start on the second display handed its deck over and ended";
    EXPECT_TRUE(S().program.IsRunning());

    // The frame's caption and its lower edge lie on the small screen.
    Rect rcCaption;
    Picture shown;
    for (const double fEnd = xdisplay::NowMs() + kStartTimeoutMs; xdisplay::NowMs() < fEnd; xdisplay::SleepMs(200)) {
        (void)xdisplay::WaitForIdle({other.Pid()}, 300, 100, 5000);
        shown = smallDriver.Capture(Rect{0, 0, kSmallWidth, kSmallHeight});
        rcCaption = xdisplay::FindInk(shown, kActiveCaption, 0, Rect{0, 0, kSmallWidth, kSmallHeight});
        if (rcCaption.Width() > kSmallWidth / 2)
            break;
    }
    (void)xdisplay::SavePng(shown, S().strRoot + "/small-screen.png");
    ASSERT_GT(rcCaption.Width(), kSmallWidth / 2) << "no editor frame on the second display";
    EXPECT_GE(rcCaption.left, 0);
    EXPECT_LE(rcCaption.right, kSmallWidth);
    EXPECT_GE(rcCaption.top, 0);
    EXPECT_LT(rcCaption.top, kSmallHeight / 4) << "the frame's caption is far down the screen";
    // The frame ends inside the work area: the task bar's strip at the screen's foot shows the
    // bare screen's black, not the frame's lower part.
    auto CountPixels = [&](const Rect& rc, auto isCounted) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += isCounted(shown.arrPixels[static_cast<size_t>(y) * kSmallWidth + x]) ? 1 : 0;
        return n;
    };
    const Rect rcFoot{0, kSmallHeight - 12, kSmallWidth, kSmallHeight};
    EXPECT_EQ(CountPixels(rcFoot, [](uint32_t cr) { return cr != 0; }), 0) << "the frame reaches beyond the small screen";
    // The caption's close button, dark on the caption, is in the screen's top right corner.
    const Rect rcClose{kSmallWidth - 40, rcCaption.top, kSmallWidth, rcCaption.bottom};
    EXPECT_GT(CountPixels(rcClose, [](uint32_t cr) { return (cr >> 16) < 0x40 && ((cr >> 8) & 0xFF) < 0x40 && (cr & 0xFF) < 0x40; }), 10)
        << "no close button at the right of the caption";
    (void)other.Stop(SIGKILL, 2000);
}

// In the pointer options, 擦除幻灯片上所有的墨迹 follows the four pointers, a separator, 墨迹颜色, a
// separator and 橡皮擦.
constexpr int kEraseAllInkRowY = kMenuBorder + 5 * kMenuRow + 2 * kMenuSeparator + kMenuRow + kMenuRow / 2;

TEST_F(DisplayStart, TheShowsMenuClosesWithEscapeAndItsEraseItemTakesTheSlidesInk)
{
    ASSERT_NO_FATAL_FAILURE(StartOnACopyOfTheSample("Ink.lmd"));
    const Rect& rcScreen = S().rcScreen;
    const Rect rcBars{0, 0, kScreenWidth, S().rcPage.top};
    ASSERT_GE(StartTheShow(rcBars), 0) << "the show came";
    const Picture shown = Settled(rcScreen, "erase-show");

    // The ballpoint from the pointer options draws a stroke.
    const int xMenu = kScreenWidth / 2, yMenu = kScreenHeight / 2;
    auto openPointerOptions = [&](const Picture& under, const char* pszName) {
        Driver().Click(xMenu, yMenu, 3);
        EXPECT_GE(Driver().WaitForChange(rcScreen, under, kInkNear, 2000, 5000), 0) << "the menu opened";
        const Picture menu = Still(pszName);
        const Rect rcMenu = xdisplay::DifferenceBox(under, menu, kInkNear);
        Driver().MoveTo(rcMenu.left + rcMenu.Width() / 2, rcMenu.top + kPointerOptionsRowY);
        const Rect rcRight{rcMenu.right, 0, kScreenWidth, kScreenHeight};
        EXPECT_GE(Driver().WaitForChange(rcRight, Part(menu, rcRight), kInkNear, 2000, 5000), 0) << "the pointer options opened";
        const Picture options = Settled(rcScreen);
        const Rect rcOptions = DifferenceBoxIn(rcRight, menu, options);
        Driver().MoveTo(rcOptions.left + 20, rcMenu.top + kPointerOptionsRowY);
        return rcOptions;
    };
    const Rect rcOptions = openPointerOptions(shown, "erase-menu");
    ASSERT_FALSE(rcOptions.IsEmpty());
    Driver().Click(rcOptions.left + rcOptions.Width() / 2, rcOptions.top + kBallpointRowY);
    const Rect rcStroke{500, 400, 900, 600};
    (void)Settled(rcScreen);
    DrawAStrokeAcross(rcStroke);
    const Picture inked = Settled(rcScreen, "erase-inked");
    ASSERT_GE(InkPixels(inked, kPenInk, rcStroke), kMinStrokePixels) << "the stroke shows on the slide";

    // Escape closes the menu and leaves the show on its slide, the ink with it.
    Driver().Click(xMenu, yMenu, 3);
    ASSERT_GE(Driver().WaitForChange(rcScreen, inked, kInkNear, 2000, 5000), 0) << "the menu opened";
    (void)Still("erase-menu-open");
    Driver().Key("Escape");
    Driver().MoveTo(60, kScreenHeight / 2);
    const Picture closed = Settled(rcScreen, "erase-menu-escaped");
    EXPECT_LE(xdisplay::CountDifferences(closed, inked, kInkNear), kScreenWidth * kScreenHeight / 1000)
        << "Escape closed the menu and the show stayed";

    // With ink on the slide, 擦除幻灯片上所有的墨迹 serves and takes the ink away.
    const Rect rcOptionsAgain = openPointerOptions(closed, "erase-menu-again");
    ASSERT_FALSE(rcOptionsAgain.IsEmpty());
    (void)Still("erase-pointer-options");
    Driver().Click(rcOptionsAgain.left + rcOptionsAgain.Width() / 2, rcOptionsAgain.top + kEraseAllInkRowY);
    Driver().MoveTo(60, kScreenHeight / 2);
    const Picture erased = Settled(rcScreen, "erase-erased");
    EXPECT_LT(InkPixels(erased, kPenInk, rcStroke), kMinStrokePixels / 10) << "the slide's ink went";
    const Rect rcTitle{0, 0, kScreenWidth, rcStroke.top};
    EXPECT_LE(DifferencesIn(rcTitle, erased, shown), kCaretPixels)
        << "the show stayed on its slide";
    Driver().Key("Escape");
    EXPECT_GE(Driver().WaitForChange(rcBars, erased, 16, rcBars.Width() * rcBars.Height() / 2, 10000), 0)
        << "the next Escape ends the show";
    (void)Settled(rcScreen, "erase-show-ended");
}

// The number of pages pdfinfo reads in the file; -1 when it reads none.
int PdfPageCount(const std::string& strPath)
{
    int nPages = -1;
    const std::string strCommand = "pdfinfo '" + strPath + "' 2>/dev/null";
    if (FILE* pPipe = popen(strCommand.c_str(), "r")) {
        char szLine[512];
        while (std::fgets(szLine, sizeof(szLine), pPipe) != nullptr)
            if (std::sscanf(szLine, "Pages: %d", &nPages) == 1)
                break;
        pclose(pPipe);
    }
    return nPages;
}

TEST_F(DisplayStart, CtrlPPrintsToTheDocumentsNameAsAPdfInItsFolder)
{
    const std::string strDeck = S().strRoot + "/Lesson.lmd";
    ASSERT_NO_FATAL_FAILURE(StartOnACopyOfTheSample("Lesson.lmd"));
    const Picture before = Settled(S().rcScreen, "print-before");
    Driver().Key("p", {"ctrl"});
    ASSERT_GE(Driver().WaitForChange(S().rcScreen, before, kInkNear, 2000, 5000), 0) << "the print dialog opened";
    const Picture dialog = Settled(S().rcScreen, "print-dialog");
    // OK prints to the PDF printer, whose file dialog proposes the deck's name as a PDF in the
    // deck's folder: Enter takes it.
    Driver().Key("Return");
    ASSERT_GE(Driver().WaitForChange(S().rcScreen, dialog, kInkNear, 2000, 5000), 0) << "the file dialog opened";
    (void)Settled(S().rcScreen, "print-file-dialog");
    Driver().Key("Return");
    const std::string strPdf = S().strRoot + "/Lesson.pdf";
    for (const double fEnd = xdisplay::NowMs() + 60000; PdfPageCount(strPdf) <= 0 && xdisplay::NowMs() < fEnd;)
        xdisplay::SleepMs(200);
    (void)Settled(S().rcScreen, "print-done");
    // The deck prints as it starts: handouts of six slides a page.
    EXPECT_EQ(PdfPageCount(strPdf), (kSampleSlideCount + 5) / 6) << "the handouts are in " << strPdf;
    EXPECT_FALSE(std::filesystem::exists(strDeck + ".pdf")) << "no file named after the deck's extension";
}


// The splash over a starting editor goes at the first click, long before its five seconds,
// and the click does not reach the editor.
TEST_F(DisplayStart, AClickOnTheSplashTakesItDownAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartTheEditorOnACopyOfTheSample("Menus.lmd"));
    const Rect rcSplash = WaitForTheSplash(50);
    ASSERT_FALSE(rcSplash.IsEmpty()) << "no splash over the starting editor";
    const double fClicked = xdisplay::NowMs();
    Driver().Click((rcSplash.left + rcSplash.right) / 2, rcSplash.top + 20);
    const bool bGone = WaitForTheSplashToGo(fClicked + kSplashMs - 1000, 50);
    if (!bGone)
        (void)Still("splash-after-click");
    EXPECT_TRUE(bGone) << "the click left the splash up";
    const bool bSubtitle = !S().WaitForSubtitle(kStartTimeoutMs).IsEmpty();
    if (!bSubtitle)
        (void)Still("splash-gone-no-subtitle");
    ASSERT_TRUE(bSubtitle) << "the editor shows no subtitle";
}

void DisplayTest::WalkTheMenuBarsMenus()
{
    constexpr int kMenus = 10;  // 文件 .. 帮助
    constexpr int kMenuBarBottom = 45;
    const Rect& rcScreen = S().rcScreen;
    const Rect rcBelowBar{0, kMenuBarBottom, rcScreen.right, rcScreen.bottom};
    const Picture closed = Settled(rcBelowBar, "menus-closed");
    Driver().Click(40, 35);
    for (int nMenu = 0; nMenu < kMenus; ++nMenu) {
        SCOPED_TRACE(nMenu);
        Settle(200);
        const Picture open = Settled(rcBelowBar, "menu-open");
        const Rect rcMenu = xdisplay::DifferenceBox(open, closed, 8);
        if (rcMenu.IsEmpty()) {
            (void)Still(("menu-" + std::to_string(nMenu)).c_str());
            ADD_FAILURE() << "menu " << nMenu << " did not open";
        } else {
            EXPECT_LE(rcMenu.top, kMenuBarBottom + 10) << "the menu opens below its title";
            EXPECT_LE(rcMenu.bottom, rcScreen.bottom);
            EXPECT_LE(rcMenu.right, rcScreen.right);
            EXPECT_GT(rcMenu.Height(), 40) << "a menu of one row at least";
        }
        Driver().Key("Right");
    }
    Driver().Key("Escape");
    Driver().Key("Escape");
    Settle(200);
}

// Each menu of the menu bar, walked with the arrow keys from 文件, opens below the bar and
// ends on the screen.
TEST_F(DisplayStart, EveryMenuOfTheMenuBarOpensOnTheScreen)
{
    ASSERT_TRUE(S().program.IsRunning());
    WalkTheMenuBarsMenus();
}

// The drawing menu's largest menu, 物理电磁学: its 46 apparatus in a palette of truncate(√46) = 6
// rows of 8, each cell a 16-pixel picture with 3 pixels around it, below the palette's tear-off
// strip, inside a border of 2 pixels.
constexpr int kElectricItems = 46;
constexpr int kElectricRows = 6, kElectricColumns = 8;
constexpr int kPaletteCellPixels = 16 + 2 * 3;
constexpr int kPaletteBorder = 2, kPaletteStripPixels = 8;
constexpr int kMinMenuRowHeight = 16;
constexpr unsigned kElectricFirstItem = 33270;
// The geometry bar's first button, whose arrow drops the drawing menu.
constexpr unsigned kDrawingMenuButton = 33185;

void DisplayTest::OpenTheElectricityPalette(int xBesideRight, Rect& rcPalette)
{
    // The drawing menu's nine categories open above the bar's first button, at the screen's left
    // edge (the last one used may open its list beside at once).
    const Rect& rcScreen = S().rcScreen;
    const Rect rcCategories{0, 0, 138, rcScreen.bottom - 70};
    const Picture closedCategories = Settled(rcCategories, "draw-closed");
    ASSERT_TRUE(ClickGraphicBarButton(kDrawingMenuButton, /*bArrow=*/true)) << "the geometry bar shows its drawing menu";
    Rect rcMenu;
    for (const double fEnd = xdisplay::NowMs() + 5000; rcMenu.Height() < 9 * kMinMenuRowHeight && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(100);
        rcMenu = xdisplay::DifferenceBox(Driver().Capture(rcCategories), closedCategories, 8);
    }
    (void)Still("draw-menu");
    ASSERT_GE(rcMenu.Height(), 9 * kMinMenuRowHeight) << "the drawing menu did not open";
    // 物理电磁学 is the fifth of the nine categories; below it stand four more and two separators.
    const int yElectric = rcMenu.bottom - 2 - 4 * 20 - 2 * 7 - 10;
    const Rect rcBeside{rcMenu.right + 2, 0, xBesideRight, rcScreen.bottom};
    const Picture beside = Settled(rcBeside, "draw-beside");
    Driver().Click(rcMenu.left + 40, yElectric);
    const int nPaletteWidth = kElectricColumns * kPaletteCellPixels + 2 * kPaletteBorder;
    const int nPaletteHeight = kPaletteStripPixels + kElectricRows * kPaletteCellPixels + 2 * kPaletteBorder;
    Rect rcShown;
    for (const double fEnd = xdisplay::NowMs() + 5000;
         (rcShown.Width() < nPaletteWidth || rcShown.Height() < nPaletteHeight) && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(100);
        rcShown = xdisplay::DifferenceBox(Driver().Capture(rcBeside), beside, 8);
    }
    (void)Still("draw-electric");
    ASSERT_GE(rcShown.Width(), nPaletteWidth) << "物理电磁学 did not open as a palette of 8 columns";
    ASSERT_GE(rcShown.Height(), nPaletteHeight) << "物理电磁学 did not open as a palette of 6 rows";
    // The palette's first cell shows the power source, its first item: the window stands around
    // it (what else changes beside the drawing menu, the screen beyond the frame below it, does
    // not tell where the window is).
    const Picture screen = Driver().CaptureScreen();
    const Picture source = ProgramPicture(kElectricFirstItem);
    ASSERT_FALSE(source.IsEmpty()) << "the build drew no picture of the power source";
    POINT ptSource{-1, -1};
    ASSERT_GE(HundredthsOfPictureShown(screen, source, rcShown, &ptSource), 90) << "the palette's first cell shows no power source";
    const int nPictureInset = kPaletteBorder + (kPaletteCellPixels - 16) / 2;
    rcPalette.left = ptSource.x - nPictureInset;
    rcPalette.top = ptSource.y - nPictureInset - kPaletteStripPixels;
    rcPalette.right = rcPalette.left + nPaletteWidth;
    rcPalette.bottom = rcPalette.top + nPaletteHeight;
    EXPECT_GE(rcPalette.top, 0);
    EXPECT_GE(rcPalette.left, rcMenu.right) << "the palette opens beside the drawing menu";
    EXPECT_LE(rcPalette.bottom, rcScreen.bottom);
    EXPECT_LE(rcPalette.right, rcScreen.right);
}

void DisplayTest::ExpectTheElectricityPaletteCellsShowTheirPictures(const Rect& rcPalette)
{
    const std::vector<std::pair<unsigned, Picture>> arrPictures = ProgramPictures(16);
    ASSERT_GE(arrPictures.size(), static_cast<size_t>(kElectricItems)) << "the build drew no pictures beside the program";
    const Picture screen = Driver().CaptureScreen();
    constexpr int kSlack = 1;
    for (int i = 0; i < kElectricItems; ++i) {
        const int nInset = (kPaletteCellPixels - 16) / 2;
        const int x = rcPalette.left + kPaletteBorder + (i % kElectricColumns) * kPaletteCellPixels + nInset;
        const int y = rcPalette.top + kPaletteBorder + kPaletteStripPixels + (i / kElectricColumns) * kPaletteCellPixels + nInset;
        const Rect rcCorners{x - kSlack, y - kSlack, x + kSlack + 1, y + kSlack + 1};
        int nBest = 0;
        unsigned nBestCommand = 0;
        for (const auto& [nCommand, picture] : arrPictures)
            if (const int nShown = HundredthsOfPictureShown(screen, picture, rcCorners); nShown > nBest) {
                nBest = nShown;
                nBestCommand = nCommand;
            }
        EXPECT_GE(nBest, 90) << "cell " << i << " shows no picture of the build (best " << nBestCommand << ")";
    }
}

void DisplayTest::CloseTheDrawingMenu()
{
    Driver().Key("Escape");
    Driver().Key("Escape");
    Driver().Key("Escape");
    Settle(200);
}

// The drawing menu's largest menu (物理电磁学, 46 apparatus) opens as the palette of their
// pictures, six rows of eight, on the screen: each cell shows the apparatus' picture the build
// drew by its own drawing.
TEST_F(DisplayStart, TheElectricityMenuOpensAsAPaletteOfItsApparatusPicturesOnTheScreen)
{
    ASSERT_TRUE(S().program.IsRunning());
    Rect rcPalette;
    ASSERT_NO_FATAL_FAILURE(OpenTheElectricityPalette(600, rcPalette));
    ExpectTheElectricityPaletteCellsShowTheirPictures(rcPalette);
    CloseTheDrawingMenu();
}

// The geometry bar's trace and clear-trace buttons.
constexpr unsigned kTraceCommand = 35722;
constexpr unsigned kClearTracesCommand = 35726;

// On a fresh copy of the sample, the geometry slide's point P selected and traced with the bar's
// 追踪对象 button, then dragged: its trail of discs stays on the slide along the way it went,
// also after undo puts P back; 清除所有追踪轨迹 wipes the trail.
TEST_F(DisplayStart, ATracedPointDraggedLeavesItsTrailOnTheSlideUntilTheTracesAreCleared)
{
    ASSERT_NO_FATAL_FAILURE(StartOnACopyOfTheSample("Traced.lmd"));
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kGeometrySlide, "trace-slide", slide, rcPaper));
    auto discNear = [&](const Picture& picture, POINT ptScreen) {
        return DarkBlocks(picture, BoxAround(ptScreen, 6));
    };
    const POINT ptFrom = PageToScreen(rcPaper, kSampleMirroredPoint);
    const int dx = 60, dy = 30;
    // Half way and three quarters of the way P goes: grid only, no disc yet.
    const POINT arrOnTheWay[] = {{ptFrom.x + dx / 2, ptFrom.y + dy / 2}, {ptFrom.x + dx * 3 / 4, ptFrom.y + dy * 3 / 4}};
    for (POINT pt : arrOnTheWay)
        ASSERT_EQ(discNear(slide, pt), 0) << "no disc on the way before the drag";

    // The board selected by a click on its grid, then P by a click on it, then traced.
    const POINT ptEmpty = PageToScreen(rcPaper, POINT{(kSamplePoints[1].x + kSamplePoints[2].x) / 2 + 700, kSamplePoints[1].y - 700});
    Driver().Click(ptEmpty.x + 3, ptEmpty.y + 3);
    Settle(300);
    Driver().Click(ptFrom.x, ptFrom.y);
    Settle(400);
    ASSERT_TRUE(ClickGraphicBarButton(kTraceCommand)) << "the bar offers 追踪对象 for the selected point";
    Settle(300);
    Driver().Drag(ptFrom.x, ptFrom.y, ptFrom.x + dx, ptFrom.y + dy);
    const Picture dragged = Still("trace-dragged");
    EXPECT_GT(discNear(dragged, POINT{ptFrom.x + dx, ptFrom.y + dy}), 0) << "P stands where it was let go";
    for (POINT pt : arrOnTheWay)
        EXPECT_GT(discNear(dragged, pt), 0) << "P's trail shows at (" << pt.x << ", " << pt.y << ")";

    const Picture undone = UndoAndShow("trace-undone");
    EXPECT_GT(discNear(undone, ptFrom), 0) << "undo puts P back";
    for (POINT pt : arrOnTheWay)
        EXPECT_GT(discNear(undone, pt), 0) << "the trail stays after the undo";

    ASSERT_TRUE(ClickGraphicBarButton(kClearTracesCommand)) << "the bar offers 清除所有追踪轨迹";
    Settle(300);
    const Picture cleared = Still("trace-cleared");
    for (POINT pt : arrOnTheWay)
        EXPECT_EQ(discNear(cleared, pt), 0) << "the trail is gone at (" << pt.x << ", " << pt.y << ")";
    EXPECT_GT(discNear(cleared, ptFrom), 0) << "P stays";
}

// The moving-point slide's circle and its point P, where the slide's board has them.
constexpr POINT kMotionCentre = {4300, 4900};
constexpr int kMotionRadius = 1500;
constexpr POINT kMotionPoint = {kMotionCentre.x + kMotionRadius, kMotionCentre.y};
constexpr POINT kMotionButton = {7600, 3490};

// On a fresh copy of the sample, the moving-point slide's P traced in the editor, then the show
// started on that slide and its motion button clicked: as P runs round its circle its trail of
// discs stays on the show's screen, on the circle as the show draws it (the show's scale, not
// the editor's), and nowhere off it.
TEST_F(DisplayStart, AMotionRunningInTheShowLeavesItsLocusOnTheCircleAtTheShowsScale)
{
    ASSERT_NO_FATAL_FAILURE(StartOnACopyOfTheSample("Locus.lmd"));
    Picture slide;
    Rect rcPaper;
    ASSERT_NO_FATAL_FAILURE(GoToBoardSlide(kMotionSlide, "locus-slide", slide, rcPaper));
    // The board selected by a click on it away from its elements, then P, then traced.
    SelectOnTheBoard(rcPaper, POINT{2300, 6700}, kMotionPoint, 400);
    ASSERT_TRUE(ClickGraphicBarButton(kTraceCommand)) << "the bar offers 追踪对象 for the selected point";
    Settle(300);
    // Off the board, so the show starts with nothing selected.
    ClickThePapersFoot(rcPaper);
    Settle(300);

    const Rect& rcScreen = S().rcScreen;
    const Rect rcBars{0, 0, kScreenWidth, S().rcPage.top};
    ASSERT_GE(StartTheShow(rcBars, {"shift"}), 0) << "the show came";
    const Picture shown = Still("locus-show");
    // The show fits the page to the screen: its paper is the white of the slide.
    const Rect rcShowPaper = xdisplay::FindInk(shown, kWindowWhite, 0, rcScreen);
    ASSERT_GT(rcShowPaper.Width(), rcScreen.Width() * 3 / 4) << "the show's page fills the screen";
    // How much of a small box round a point of the page changed since the show began.
    auto changedAt = [&](const Picture& picture, POINT pt) {
        const POINT c = PageToScreen(rcShowPaper, pt);
        return DifferencesIn(BoxAround(c, 4), picture, shown);
    };
    // A point of the page fRadius from the circle's centre, nDegrees round from P's start.
    auto ring = [](double fRadius, int nDegrees) {
        const double fAngle = nDegrees * 3.14159265358979 / 180;
        return POINT{kMotionCentre.x + static_cast<LONG>(std::lround(fRadius * std::cos(fAngle))),
                     kMotionCentre.y - static_cast<LONG>(std::lround(fRadius * std::sin(fAngle)))};
    };

    // The places of a ring round the circle's centre, every 2 degrees, that changed since the
    // show began.
    auto changedPlaces = [&](const Picture& picture, double fRadius) {
        int nChanged = 0;
        for (int nDegrees = 0; nDegrees < 360; nDegrees += 2)
            nChanged += changedAt(picture, ring(fRadius, nDegrees)) > 6 ? 1 : 0;
        return nChanged;
    };
    constexpr int kTrailPlaces = 8;   // 16 degrees of the circle

    // P runs until its trail covers kTrailPlaces of the circle, then a second click (past the
    // double-click time) stops it.
    ClickOnThePage(rcShowPaper, kMotionButton);
    Picture running = Driver().CaptureScreen();
    for (const double fEnd = xdisplay::NowMs() + 10000;
         changedPlaces(running, kMotionRadius) < kTrailPlaces && xdisplay::NowMs() < fEnd; running = Driver().CaptureScreen())
        xdisplay::SleepMs(100);
    (void)xdisplay::SavePng(running, S().strRoot + "/locus-running.png");
    // The editor has taken the first click (the trail grows) and, busy with the running point,
    // never comes to rest: the second click comes the double-click time after the first's effect.
    xdisplay::SleepMs(kAfterClickMs);
    ClickOnThePage(rcShowPaper, kMotionButton);
    Driver().MoveTo(20, rcScreen.bottom - 20);
    Settle(300);
    const Picture stopped = Still("locus-stopped");
    const int nOnTheCircle = changedPlaces(stopped, kMotionRadius);
    EXPECT_GE(nOnTheCircle, kTrailPlaces) << "P's trail shows along its circle";
    // Off the circle, a fifth of the radius out and in: only the segment from the centre to P
    // crosses the inner ring, where it stood and where it stands.
    EXPECT_LE(changedPlaces(stopped, kMotionRadius * 1.2), 2) << "the trail lies outside the circle the show draws";
    EXPECT_LE(changedPlaces(stopped, kMotionRadius * 0.8), 4) << "the trail lies inside the circle the show draws";
    Driver().Key("Escape");
    EXPECT_GE(Driver().WaitForChange(rcBars, stopped, 16, rcBars.Width() * rcBars.Height() / 2, 10000), 0)
        << "Escape ends the show";
    (void)Settled(rcScreen, "locus-show-ended");
}

// The customise dialog, dropped from the geometry bar's customise button: its options page's
// tab and its large icons box's text, from the dialog's top left corner.
constexpr POINT kOptionsTab = {110, 37};
constexpr POINT kLargeIconsBox = {40, 187};

// The geometry bar's customise button, where the bar's layout puts it.
void DisplayTest::ToggleLargeIconsInTheCustomiseDialog(const char* pszName)
{
    Rect rcCustomize;
    std::istringstream lines(SettledGraphicBarLayout());
    for (std::string strLine; std::getline(lines, strLine);) {
        std::istringstream line(strLine);
        std::string strName;
        Rect rc;
        if (line >> strName >> rc.left >> rc.top >> rc.right >> rc.bottom && strName == "customize")
            rcCustomize = rc;
    }
    ASSERT_FALSE(rcCustomize.IsEmpty()) << "the geometry bar shows no customise button";
    const Picture before = Settled(S().rcScreen, "customize-closed");
    Driver().Click((rcCustomize.left + rcCustomize.right) / 2, (rcCustomize.top + rcCustomize.bottom) / 2);
    Settle(300);
    // Its menu's last item opens the dialog.
    Driver().Key("Up");
    Driver().Key("Return");
    Settle(500);
    const Picture open = Still((std::string(pszName) + "-dialog").c_str());
    // The dialog stands over the page; the task pane beside it may change as well.
    const Rect rcDialog = DifferenceBoxIn(S().rcPage, open, before);
    ASSERT_GE(rcDialog.Width(), 300) << "the customise dialog did not open";
    Driver().Click(rcDialog.left + kOptionsTab.x, rcDialog.top + kOptionsTab.y);
    Settle(300);
    (void)Still((std::string(pszName) + "-options").c_str());
    Driver().Click(rcDialog.left + kLargeIconsBox.x, rcDialog.top + kLargeIconsBox.y);
    Settle(200);
    (void)Still((std::string(pszName) + "-checked").c_str());
    Driver().Key("Return");
    Settle(500);
}

// The formula bar's pictures at the size on the screen: the share in hundredths of each one's
// opaque pixels shown along the bar, at the least.
int DisplayTest::LeastFormulaBarPictureShown(const Picture& screen, int nSize)
{
    int nLeast = 100;
    for (const unsigned nCommand : kFormulaBarCommands) {
        const Picture picture = ProgramPicture(nCommand, nSize);
        EXPECT_FALSE(picture.IsEmpty()) << "the build drew no picture of " << nCommand << " at " << nSize << " pixels";
        const Rect rcCorners{0, kFormulaBarY - 14, kFormulaBarRight, kFormulaBarY + nSize - 16 + 8};
        nLeast = std::min(nLeast, HundredthsOfShapeShown(screen, picture, rcCorners));
    }
    return nLeast;
}

// 大图标 in the customise dialog's options: the bars' buttons grow, and the formula bar's show
// their templates drawn at 24 pixels; unchecked again, the 16-pixel pictures are back.
TEST_F(DisplayStart, LargeIconsShowTheFormulaBarsTemplatesDrawnAt24Pixels)
{
    ASSERT_NO_FATAL_FAILURE(StartOnACopyOfTheSample("LargeIcons.lmd"));
    EXPECT_TRUE(WaitForTheSplashToGo(xdisplay::NowMs() + 2 * kSplashMs, 100)) << "the splash stays";
    const Picture small = Still("icons-small");
    EXPECT_GE(LeastFormulaBarPictureShown(small, 16), 95);
    ASSERT_NO_FATAL_FAILURE(ToggleLargeIconsInTheCustomiseDialog("icons-large"));
    const Picture large = Still("icons-large");
    EXPECT_GE(LeastFormulaBarPictureShown(large, 24), 95) << "the formula bar shows its templates drawn at 24 pixels";
    EXPECT_LT(LeastFormulaBarPictureShown(large, 16), 95) << "the formula bar still shows its small pictures";
    ASSERT_NO_FATAL_FAILURE(ToggleLargeIconsInTheCustomiseDialog("icons-small-again"));
    const Picture again = Still("icons-small-again");
    EXPECT_GE(LeastFormulaBarPictureShown(again, 16), 95) << "the small pictures are back";
}

TEST_F(DisplayStart, ADocumentThatCannotBeOpenedLeavesTheEditorOpenAndSigtermClosesIt)
{
    const std::string strBad = S().strRoot + "/Damaged.lmd";
    {
        std::ofstream file(strBad, std::ios::binary);
        file << "A text file under a deck's name.";
    }
    // A first editor left running would take the document over from this one.
    (void)S().program.Stop(SIGKILL, 2000);
    ASSERT_TRUE(S().program.Start({LUMORA_PROGRAM, strBad}, S().arrEnvironment));
    // The program says why in a message box; once that is answered the editor stays.
    bool bAnswered = false;
    Picture asked;
    Rect rcCaption;
    for (const double fEnd = xdisplay::NowMs() + kStartTimeoutMs; !bAnswered && xdisplay::NowMs() < fEnd;) {
        xdisplay::SleepMs(200);
        // The box is answered only once it was seen here, so its picture is the one compared.
        rcCaption = MessageBoxCaption();
        if (rcCaption.IsEmpty())
            continue;
        asked = Still("cannot-open");
        bAnswered = AnswerMessageBox(0);
    }
    ASSERT_TRUE(bAnswered) << "no message box tells why";
    // The box on the screen is the one the layer draws without a display, its 确定 included.
    const Picture headless = HeadlessMessageBox(u"文件被破坏或者文件格式不对，打开文件可能出错！", MB_OK | MB_ICONWARNING);
    ASSERT_FALSE(headless.IsEmpty());
    const Rect rcHeadlessCaption = xdisplay::FindInk(headless, kActiveCaption, 0, Rect{0, 0, headless.nWidth, headless.nHeight});
    const Rect rcBox{rcCaption.left - rcHeadlessCaption.left, rcCaption.top - rcHeadlessCaption.top,
                     rcCaption.left - rcHeadlessCaption.left + headless.nWidth, rcCaption.top - rcHeadlessCaption.top + headless.nHeight};
    ASSERT_TRUE(rcBox.left >= 0 && rcBox.top >= 0 && rcBox.right <= kScreenWidth && rcBox.bottom <= kScreenHeight);
    const Picture shown = Part(asked, rcBox);
    (void)xdisplay::SavePng(headless, S().strRoot + "/cannot-open-headless.png");
    EXPECT_LE(xdisplay::CountDifferences(shown, headless, 8), headless.nWidth * headless.nHeight / 100)
        << "the box on the screen differs from the headless one";
    EXPECT_EQ(S().program.WaitForExit(2000), -1) << "the editor stays open";
    const Picture empty = Still("no-document");
    EXPECT_TRUE(xdisplay::FindInk(empty, kSubtitleInk, kInkNear, S().rcPage).IsEmpty()) << "no deck is shown";
    // A termination request is the user's close: with no document there is nothing to ask.
    const double fStart = xdisplay::NowMs();
    EXPECT_EQ(S().program.Stop(SIGTERM, 5000), 0);
    EXPECT_LT(xdisplay::NowMs() - fStart, 3000);
}

// The editor on a screen of 1280 x 800, a session of its own after the others: the menus of its
// menu bar and the formulas' slots serve there as on the larger screen.
class DisplaySmallScreen : public DisplayTest {
protected:
    static constexpr int kSmallWidth = 1280, kSmallHeight = 800;
    SIZE ScreenSize() const override { return SIZE{kSmallWidth, kSmallHeight}; }
};

TEST_F(DisplaySmallScreen, TheEditorShowsTheFirstSlideAndEveryMenuOfTheMenuBarOpensOnTheScreen)
{
    ASSERT_FALSE(S().WaitForSubtitle(kStartTimeoutMs).IsEmpty()) << "the editor shows no subtitle";
    EXPECT_TRUE(WaitForTheSplashToGo(xdisplay::NowMs() + 2 * kSplashMs, 100)) << "the splash stays";
    const Rect rcSubtitle = S().WaitForSubtitle(kStartTimeoutMs);
    ASSERT_FALSE(rcSubtitle.IsEmpty()) << "the subtitle went with the splash";
    S().rcSubtitle = rcSubtitle;
    S().rcFirstThumbnail = HighlightedThumbnail(Still("small-start"));
    ASSERT_FALSE(S().rcFirstThumbnail.IsEmpty()) << "no thumbnail is highlighted";
    WalkTheMenuBarsMenus();
}

// On this screen too the palette of 物理电磁学 opens whole beside the drawing menu.
TEST_F(DisplaySmallScreen, TheElectricityPaletteOpensOnTheScreen)
{
    Rect rcPalette;
    ASSERT_NO_FATAL_FAILURE(OpenTheElectricityPalette(kSmallWidth, rcPalette));
    ExpectTheElectricityPaletteCellsShowTheirPictures(rcPalette);
    CloseTheDrawingMenu();
}

TEST_F(DisplaySmallScreen, AClickPutsTheCaretIntoAFormulasSlotAndTabMovesOnToTheNextSlot)
{
    ClickAndTabIntoTheFormulasSlots(S().strDeck);
}

} // namespace display_session
