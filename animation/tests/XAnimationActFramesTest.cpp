/*
 * Checks how the show runner prepares, computes, draws and ends the frame states of animated
 * objects, down to single pixels. A fixture gives the runner its show images, and AddAction puts
 * hand-made actions with coloured start and end images into its lists. Many tests then bind a
 * recording fake in place of the effects library and compare the order of calls and the images
 * left behind; others look at what the runner draws by itself. The binding lasts as long as a
 * scope object, so the fake is created before the scope and outlives it.
 */
#include "animation/XAnimationAct.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationLibrary.h"
#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/tests/FakeAnimationLibrary.h"
#include "app/DLLManager.h"
#include "dibs/DibSection.h"
#include "framework/DrawableObj.h"
#include "mathkit/DibsDrawing.h"
#include "mathkit/DibsLink.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/HeadlessHost.h"

namespace animation_frames_test {

using animation_test::CFakeAnimationLibrary;
using animation_test::CFakeLibraryScope;

constexpr int kShowWidth = 64;
constexpr int kShowHeight = 48;
// Pixels hold red in the third byte, whereas a COLORREF holds it in the lowest, so red is
// 0x00FF0000 here while kRed is 0x000000FF.
constexpr DWORD kRedPixel = 0x00FF0000;
constexpr DWORD kBluePixel = 0x000000FF;
constexpr DWORD kBlackPixel = 0x00000000;
constexpr COLORREF kRed = RGB(255, 0, 0);

// A drawable that answers a type id, for the text-box tests of the emphasis format.
class CTypedObj : public CDrawableObj {
public:
    explicit CTypedObj(WORD wType) : m_wType(wType) {}
    WORD GetTypeId() const override { return m_wType; }
    WORD m_wType;
};

// Finds a pixel by its place from the top left. A positive biHeight means the rows are stored from
// the bottom up, so in an image 48 high y = 3 is row 44; with a negative one it is row 3. Four
// bytes a pixel are assumed and x and y are not checked, so the image must be 32-bit and the point
// inside it.
DWORD* PixelAddress(const DibSection* pDib, int x, int y)
{
    const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
    const int nHeight = std::abs(header.biHeight);
    const int nRow = header.biHeight > 0 ? nHeight - 1 - y : y;
    return reinterpret_cast<DWORD*>(pDib->bits + static_cast<size_t>(nRow) * header.biWidth * 4) + x;
}

// Drops the top byte, which carries no colour, so a drawing call that changes it does not upset a
// comparison.
DWORD PixelOf(const DibSection* pDib, int x, int y)
{
    return *PixelAddress(pDib, x, y) & 0x00FFFFFF;
}

// Holds a runner with a 64 by 48 show and the actions added to it. Two tests call TearDown and
// SetUp again between their cases, so the pair has to work more than once on the same runner.
class XAnimationActFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hBitmap = lumora::gdi::CreateDib32(8, 8, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_runner.SetRunContext(nullptr, RECT{0, 0, kShowWidth, kShowHeight}, kShowFullScreen, nullptr);
        ASSERT_TRUE(m_runner.CreateShowImages(&m_dc)) << "the bitmap library makes the show images";
        // White marks a pixel that nothing has drawn on.
        Fill(m_runner.m_pComposition, 0x00FFFFFF);
    }
    void TearDown() override
    {
        // FreeActionFrames needs the action, so it runs before the delete. The list is emptied
        // afterwards so that no dangling pointer stays in it.
        for (INT_PTR i = 0; i < m_runner.m_arrActions.GetSize(); ++i) {
            m_runner.FreeActionFrames(m_runner.m_arrActions[i]);
            delete m_runner.m_arrActions[i];
        }
        m_runner.m_arrActions.RemoveAll();
        m_runner.ReleaseShowImages();
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }

    static void Fill(DibSection* pDib, DWORD dwPixel)
    {
        const SIZE size = DibsImageSize(pDib);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                *PixelAddress(pDib, x, y) = dwPixel;
    }
    DibSection* Image(int nWidth, int nHeight, DWORD dwPixel)
    {
        DibSection* pImage = DibsCreateRefDC(nWidth, nHeight, m_dc.GetSafeHdc());
        if (pImage != nullptr)
            Fill(pImage, dwPixel);
        return pImage;
    }
    // A full-weight alpha map of the size.
    DibSection* Alpha(int nWidth, int nHeight)
    {
        // Black is what turns into full weight. The black image serves the conversion alone and is
        // freed here.
        DibSection* pBlack = Image(nWidth, nHeight, kBlackPixel);
        DibSection* pAlpha = DibsCreateAlphaUseBlackOnWhite(pBlack);
        DibsDeleteDibs(pBlack);
        return pAlpha;
    }
    // An action with one frame state per size, each start image (and, with bOwnEnd, a
    // distinct end image) of that size, started in the running list with the state.
    SXAnimationParam* AddAction(DWORD dwEffect, const std::vector<SIZE>& arrSizes, int nState, BOOL bOwnEnd = FALSE)
    {
        auto* pAction = new SXAnimationParam;
        pAction->build.effect.dwEffect = dwEffect;
        pAction->build.SetTargetKind(kTargetObject);
        pAction->nFrameCount = static_cast<LONG>(arrSizes.size());
        pAction->pFrames = new AniFrameState[arrSizes.size()]();
        for (size_t i = 0; i < arrSizes.size(); ++i) {
            AniFrameState& frame = pAction->pFrames[i];
            frame.pOwner = pAction;
            frame.pDestination = m_runner.m_pComposition;
            frame.pStartImage = Image(arrSizes[i].cx, arrSizes[i].cy, kBluePixel);
            frame.pStartAlpha = Alpha(arrSizes[i].cx, arrSizes[i].cy);
            // Without bOwnEnd both fields name one image, which must then be freed once, not
            // twice.
            frame.pEndImage = bOwnEnd ? Image(arrSizes[i].cx, arrSizes[i].cy, kRedPixel) : frame.pStartImage;
            frame.pEndAlpha = bOwnEnd ? Alpha(arrSizes[i].cx, arrSizes[i].cy) : frame.pStartAlpha;
            // The two places lie apart: an 8 by 8 start image covers (2, 3) to (9, 10) and a
            // separate end image begins at (30, 20), so one pixel read at each tells which look
            // was drawn.
            frame.nStartX = 2;
            frame.nStartY = 3;
            frame.nEndX = bOwnEnd ? 30 : 2;
            frame.nEndY = bOwnEnd ? 20 : 3;
            frame.nCurrentFrame = -1;
            frame.nLastDrawn = -1;
        }
        // The running list holds the index, not the pointer. The state list gets its entry in the
        // same step, so that one position in both lists speaks of the same action.
        const int nIndex = static_cast<int>(m_runner.m_arrActions.Add(pAction));
        m_runner.m_arrRunning.Add(nIndex);
        m_runner.m_arrRunStates.Add(nState);
        return pAction;
    }
    // A bitmap can be selected into one DC at a time, so comparing the current handle shows
    // whether the memory DC holds the composition.
    BOOL IsCompositionSelected() const
    {
        return ::GetCurrentObject(m_runner.m_pMemoryDC->GetSafeHdc(), OBJ_BITMAP) == m_runner.m_pComposition->bitmap;
    }

    CXAnimationAct m_runner;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

// The emphases put on one object and the format expected from them. nLastIndex is the last action
// counted, and nRatio is in ten-thousandths, 10000 being the unchanged size.
struct FormatCase {
    const char* pszName;
    WORD wType;
    std::vector<std::pair<int, DWORD>> effects;   // emphasis index, option word
    int nLastIndex;
    LONG nRatio;
    DWORD dwFlags;
};

// The format gathers the emphases on one object from the first action up to nLastIndex. In the
// first case index 0 asks for 15000, held in the option word from bit 12 up, and index 1 grows
// that by half: 15000 x 1.5 = 22500. In the fourth the grow at index 1 lies past nLastIndex 0, so
// the ratio stays 10000.
TEST_F(XAnimationActFramesTest, TheEmphasisFormatGathersTheTextChangesUpToTheAction)
{
    const FormatCase kCases[] = {
        {"grow then colour grow", 30100, {{7, 15000u << 12}, {23, 0}}, 1, 22500, 0x3},
        {"italic style", 35004, {{4, 1}}, 0, 10000, 0x10},
        {"style emphasis", 35002, {{29, 0}}, 0, 10000, 0x39},
        {"only up to the index", 30100, {{21, 0}, {7, 15000u << 12}}, 0, 10000, 0x8},
        {"not a text box", 61001, {{7, 15000u << 12}}, 0, 10000, 0x0},
    };
    for (const FormatCase& testCase : kCases) {
        SCOPED_TRACE(testCase.pszName);
        CTypedObj object(testCase.wType);
        for (const auto& [nEffect, dwOption] : testCase.effects) {
            SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEmphasis, nEffect), {}, kRunRunning);
            pAction->build.SetTargetKind(kTargetTextBox);
            pAction->build.effect.dwOption = dwOption;
            pAction->build.effect.dwColorOption = kRed;
            pAction->pObject = &object;
        }
        EmphasisTextFormat format{};
        EXPECT_EQ(m_runner.BuildEmphasisTextFormat(&object, testCase.nLastIndex, &format), testCase.nRatio);
        EXPECT_EQ(format.nSizeRatio, testCase.nRatio);
        EXPECT_EQ(format.dwFlags, testCase.dwFlags);
        // Without the colour flag crColour carries no answer, so it is left unread.
        if ((format.dwFlags & kEmphasisFormatColour) != 0) {
            EXPECT_EQ(format.crColour, kRed);
        }
        // Starts the action indexes at 0 again for the next case, and drops the actions while the
        // object they point to still exists.
        TearDown();
        SetUp();
    }
}

// The library must find the composition out of the memory DC, so the runner deselects it for the
// call and selects it again afterwards. The fake notes at the moment of the call whether it was
// still selected.
TEST_F(XAnimationActFramesTest, TheLibraryDrawsWhileNoDCHoldsTheComposition)
{
    CFakeAnimationLibrary library(&m_runner);
    CFakeLibraryScope scope(&library);
    SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEntrance, 1), {{8, 8}, {6, 4}}, kRunRunning);
    SXObjectToDraw item;
    item.dwFlags = kDrawRunning;
    item.nActionIndex = 0;
    pAction->pFrames[1].bNotDrawn = 1;
    ASSERT_TRUE(IsCompositionSelected());
    m_runner.DrawActionFrame(&item);
    ASSERT_EQ(library.Names(), (std::vector<std::string>{"DrawAniFrame"})) << "a frame marked not drawn is left out";
    EXPECT_EQ(library.m_arrCalls[0].pTarget, &pAction->pFrames[0]);
    EXPECT_FALSE(library.m_arrCalls[0].bCompositionSelected);
    EXPECT_TRUE(IsCompositionSelected());

    // Hidden items, items the runner does not draw and ended entries draw nothing.
    library.m_arrCalls.clear();
    item.dwFlags = kDrawRunning | kDrawHidden;
    m_runner.DrawActionFrame(&item);
    item.dwFlags = 0;
    m_runner.DrawActionFrame(&item);
    item.dwFlags = kDrawRunning;
    m_runner.m_arrRunStates[0] = kRunEnded;
    m_runner.DrawActionFrame(&item);
    EXPECT_TRUE(library.m_arrCalls.empty());
}

// A finished action with after effect 1 is painted by the runner itself, without a library call.
// The 8 by 8 end image covers x 30 to 37 and y 20 to 27, so (37, 27) is its last pixel and (38,
// 28) lies just outside.
TEST_F(XAnimationActFramesTest, ADimAfterEffectPaintsTheFinishedObjectInTheDimColour)
{
    CFakeAnimationLibrary library(&m_runner);
    CFakeLibraryScope scope(&library);
    SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEntrance, 1), {{8, 8}}, kRunFinished, TRUE);
    pAction->build.effect.dwAfterEffect = 1;
    pAction->build.effect.crDim = kRed;
    SXObjectToDraw item;
    item.dwFlags = kDrawRunning;
    item.nActionIndex = 0;
    m_runner.DrawActionFrame(&item);
    EXPECT_TRUE(library.m_arrCalls.empty());
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 30, 20), kRedPixel);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 37, 27), kRedPixel);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 38, 28), 0x00FFFFFFu);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 2, 3), 0x00FFFFFFu);
}

// Beginning and ending go to the library once for each frame state, here two, while setting the
// start time and computing the frame happen once for the action. The start time is set after both
// states have begun.
TEST_F(XAnimationActFramesTest, BeginComputeAndEndCallTheLibraryInItsOrder)
{
    CFakeAnimationLibrary library(&m_runner);
    CFakeLibraryScope scope(&library);
    SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEntrance, 1), {{4, 4}, {4, 4}}, kRunRunning, TRUE);
    pAction->nStartTime = 100;
    m_runner.SetShowClock(150);
    m_runner.BeginAni(pAction);
    m_runner.CalcCurrentAniFrame(pAction);
    EXPECT_EQ(pAction->pFrames[0].nCurrentFrame, 5);
    m_runner.EndAni(pAction);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"BeginAni", "BeginAni", "InitAniStartTime",
                                                         "CalcCurrentAniFrame", "EndAni", "EndAni"}));
    SXAnimationParam empty;
    m_runner.BeginAni(&empty);
    EXPECT_EQ(library.m_arrCalls.size(), 6u) << "an action without frames begins nothing";
}

struct EndCase {
    const char* pszName;
    DWORD dwEffect;
    LONG bReverse;
    BOOL bStartIsEnd;      // the start images afterwards are the end ones
    BOOL bKeepsEndImage;   // the end image afterwards is the one the effect left
    LONG nEndX;
};

// An entrance hands its end image to the start, so a later effect can begin from it. An exit
// leaves the two images apart. A reversal goes the other way: the end takes over the start image
// and its x of 2.
TEST_F(XAnimationActFramesTest, EndingAnEffectLeavesItsEndStateExceptForExitsAndReversals)
{
    const EndCase kCases[] = {
        {"entrance", MakeEffectCode(kEffectEntrance, 1), 0, TRUE, TRUE, 30},
        {"exit", MakeEffectCode(kEffectExit, 1), 0, FALSE, TRUE, 30},
        {"after the reverse phase", MakeEffectCode(kEffectEmphasis, 1), 1, TRUE, FALSE, 2},
    };
    for (const EndCase& testCase : kCases) {
        SCOPED_TRACE(testCase.pszName);
        CFakeAnimationLibrary library(&m_runner);
        CFakeLibraryScope scope(&library);
        SXAnimationParam* pAction = AddAction(testCase.dwEffect, {{4, 4}}, kRunRunning, TRUE);
        pAction->bReverse = testCase.bReverse;
        AniFrameState& frame = pAction->pFrames[0];
        frame.pWorkImage = Image(2, 2, kBlackPixel);
        // Kept as an address to compare with and not read through, as the reversal may give the
        // image up.
        DibSection* pEnd = frame.pEndImage;
        m_runner.EndAni(pAction);
        EXPECT_EQ(frame.pStartImage == frame.pEndImage, testCase.bStartIsEnd);
        EXPECT_EQ(frame.pEndImage == pEnd, testCase.bKeepsEndImage);
        EXPECT_EQ(frame.nEndX, testCase.nEndX);
        EXPECT_EQ(frame.pWorkImage, nullptr);
        TearDown();
        SetUp();
    }
}

// A reset takes the run back to before its start but keeps the images. The free then releases
// them, and has to notice that start and end share one image in state 0 but not in state 1.
TEST_F(XAnimationActFramesTest, ResetAndFreeLeaveNothingBehind)
{
    SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEntrance, 1), {{4, 4}, {5, 5}}, kRunRunning, TRUE);
    AniFrameState& shared = pAction->pFrames[0];
    DibsDeleteDibs(shared.pEndImage);
    DibsDeleteDibs(shared.pEndAlpha);
    shared.pEndImage = shared.pStartImage;
    shared.pEndAlpha = shared.pStartAlpha;
    shared.pWorkImage = Image(3, 3, kBlackPixel);
    shared.pWorkAlpha = Alpha(3, 3);
    // A nonzero fill, so that the zeroed first and last bytes show the clearing reaches both ends.
    std::memset(shared.abLibrary, 0x5A, sizeof(shared.abLibrary));
    shared.nCurrentFrame = 4;
    shared.nLastDrawn = 3;
    pAction->nRunIndex = 2;
    pAction->nStartTime = 900;
    pAction->nRepeatCounter = 2;
    pAction->nSlidesPlayed = 1;

    m_runner.ResetActionFrames(pAction);
    EXPECT_EQ(shared.abLibrary[0], 0);
    EXPECT_EQ(shared.abLibrary[kAniLibraryBytes - 1], 0);
    EXPECT_EQ(shared.nCurrentFrame, -1);
    EXPECT_EQ(shared.nLastDrawn, -1);
    EXPECT_EQ(shared.dLibraryValue, -1.0);
    EXPECT_NE(shared.pStartImage, nullptr) << "a reset keeps the images";
    EXPECT_EQ(pAction->nRunIndex, -1);
    EXPECT_EQ(pAction->dSpare, -1.0);
    EXPECT_EQ(pAction->nStartTime, 0);
    EXPECT_EQ(pAction->nRepeatCounter, 0);
    EXPECT_EQ(pAction->nSlidesPlayed, 0);

    m_runner.FreeActionFrames(pAction);
    EXPECT_EQ(pAction->pFrames, nullptr);
    EXPECT_EQ(pAction->nFrameCount, 0);
    EXPECT_EQ(pAction->pPathPoints, nullptr);
    m_runner.FreeActionFrames(pAction);
}

// A media action starts here with no frame states and gets a single one without images, tied to
// its owner, its build and the composition.
TEST_F(XAnimationActFramesTest, ASpecialActionGetsOneEmptyFrameStateReadyToRun)
{
    SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectMedia, 1), {}, kRunRunning);
    m_runner.PrepareActionFrames(pAction, 0);
    ASSERT_EQ(pAction->nFrameCount, 1);
    const AniFrameState& frame = pAction->pFrames[0];
    EXPECT_EQ(frame.pOwner, pAction);
    EXPECT_EQ(frame.pBuild, &pAction->build);
    EXPECT_EQ(frame.pDestination, m_runner.m_pComposition);
    EXPECT_EQ(frame.nCurrentFrame, -1);
    EXPECT_EQ(frame.nLastDrawn, -1);
    EXPECT_EQ(frame.pStartImage, nullptr);
}

struct TextCountCase {
    int nEffect;
    LONG nFrames;
};

// The runner makes these emphases from two finished looks. Effects 3, 4, 22 and 28 get 2 frames,
// and 7, 21 and 23 get 0xFFFF. A state marked not drawn gets no frames at all.
TEST_F(XAnimationActFramesTest, RunnerDrawnTextEmphasesSwapOrGrowBetweenTheTwoLooks)
{
    const TextCountCase kCounts[] = {{3, 2}, {4, 2}, {22, 2}, {28, 2}, {7, 0xFFFF}, {21, 0xFFFF}, {23, 0xFFFF}};
    for (const TextCountCase& testCase : kCounts) {
        SCOPED_TRACE(testCase.nEffect);
        SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEmphasis, testCase.nEffect), {{4, 4}, {4, 4}},
                                              kRunRunning, TRUE);
        pAction->pFrames[1].bNotDrawn = 1;
        m_runner.InitTextEmphasis(pAction);
        EXPECT_EQ(pAction->pFrames[0].nFrameCount, testCase.nFrames);
        EXPECT_EQ(pAction->pFrames[1].nFrameCount, 0);
    }

    // Change font: the present look before the first frame, the changed look from frame 0.
    SXAnimationParam* pFont = AddAction(MakeEffectCode(kEffectEmphasis, 3), {{8, 8}}, kRunRunning, TRUE);
    pFont->build.SetTargetKind(kTargetTextBox);
    pFont->build.effect.nSpeed = 200;
    m_runner.InitTextEmphasis(pFont);
    m_runner.DrawTextEmphasisFrame(pFont);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 2, 3), kBluePixel);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 30, 20), 0x00FFFFFFu);
    pFont->pFrames[0].nCurrentFrame = 0;
    m_runner.DrawTextEmphasisFrame(pFont);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 30, 20), kRedPixel);
    EXPECT_EQ(pFont->pFrames[0].nLastDrawn, 0);
    // A duration of 2 s returns the text to its look; until the end of the slide keeps it.
    DibSection* pChanged = pFont->pFrames[0].pEndImage;
    m_runner.EndTextEmphasis(pFont);
    EXPECT_EQ(pFont->pFrames[0].pStartImage, pChanged);
    // The second end puts the pair back, making the changed look the end image again, so that the
    // third call can show it being kept.
    m_runner.EndTextEmphasis(pFont);
    pFont->build.effect.nSpeed = kDurationUntilSlideEnd;
    m_runner.EndTextEmphasis(pFont);
    EXPECT_EQ(pFont->pFrames[0].pEndImage, pChanged);

    // Grow: half way the library scales the changed look between the two sizes.
    CFakeAnimationLibrary library(&m_runner);
    CFakeLibraryScope scope(&library);
    SXAnimationParam* pGrow = AddAction(MakeEffectCode(kEffectEmphasis, 7), {{10, 10}}, kRunRunning, TRUE);
    AniFrameState& grow = pGrow->pFrames[0];
    DibsDeleteDibs(grow.pEndImage);
    DibsDeleteDibs(grow.pEndAlpha);
    grow.pEndImage = Image(20, 20, kRedPixel);
    grow.pEndAlpha = Alpha(20, 20);
    grow.nFrameCount = 4;
    // Frame 1 of 4 counts as (1 + 1) / 4, half way, so the size is 15, between 10 and 20. The
    // scale applies to the changed look, which is 20 wide: 15 / 20 = 0.75.
    grow.nCurrentFrame = 1;
    DibSection* pStart = grow.pStartImage;
    m_runner.DrawTextEmphasisFrame(pGrow);
    ASSERT_EQ(library.Names(), (std::vector<std::string>{"AlphaBlendResized"}));
    EXPECT_DOUBLE_EQ(library.m_arrScales[0], 0.75);
    EXPECT_EQ(grow.pStartImage, pStart) << "start and end are put back after the call";
    EXPECT_EQ(grow.nStartX, 2);
}

// A binding of the program's library with its manager looking in an empty folder of the
// program folder, where no Animation library can be found.
class CMissingLibraryFolder {
public:
    CMissingLibraryFolder()
    {
        m_strSaved = GetDLLManager()->GetBaseFolder();
        m_strFolder = lumora::ProgramFolder() + u"/no-effects-library/";
        ::CreateDirectoryW(m_strFolder, nullptr);
        GetDLLManager()->SetBaseFolder(m_strFolder);
    }
    ~CMissingLibraryFolder()
    {
        GetDLLManager()->SetBaseFolder(m_strSaved);
        ::RemoveDirectoryW(m_strFolder);
    }
    CMissingLibraryFolder(const CMissingLibraryFolder&) = delete;
    CMissingLibraryFolder& operator=(const CMissingLibraryFolder&) = delete;

private:
    CString m_strSaved;
    CString m_strFolder;
};

// The first query tries to load the library and reports the failure; later queries answer false in
// silence. The runner then goes straight to the finished effect: an entrance jumps to its last
// frame and an exit draws nothing.
TEST_F(XAnimationActFramesTest, AMissingLibraryIsReportedOnceAndEffectsShowTheirEndState)
{
    // A loaded module belongs to the whole process, so changing the folder could not hide it any
    // more.
    if (GetDLLManager()->FindModule(u"Animation") != nullptr)
        GTEST_SKIP() << "the library was loaded earlier in this run";
    CMissingLibraryFolder folder;
    std::unique_ptr<CAnimationLibrary> pBinding = CreateAnimationLibraryBinding();
    CHeadlessHost::Get().ClearMessageBoxes();
    EXPECT_FALSE(pBinding->HasExport(kExportBeginAni));
    const size_t nReported = CHeadlessHost::Get().GetMessageBoxes().size();
    EXPECT_GE(nReported, 1u);
    for (int i = 0; i < kAnimationExportCount; ++i)
        EXPECT_FALSE(pBinding->HasExport(static_cast<AnimationExport>(i)));
    EXPECT_FALSE(pBinding->HasFrameExports());
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), nReported) << "reported once per run";

    CFakeLibraryScope scope(pBinding.get());
    SXAnimationParam* pEntrance = AddAction(MakeEffectCode(kEffectEntrance, 1), {{8, 8}}, kRunRunning, TRUE);
    m_runner.BeginAni(pEntrance);
    m_runner.CalcCurrentAniFrame(pEntrance);
    EXPECT_EQ(pEntrance->pFrames[0].nCurrentFrame, pEntrance->pFrames[0].nFrameCount - 1);
    m_runner.DrawAniFrame(pEntrance);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 30, 20), kRedPixel) << "the end image at the end position";
    EXPECT_EQ(pEntrance->pFrames[0].nLastDrawn, pEntrance->pFrames[0].nCurrentFrame);

    // Wipes the entrance's red, which would otherwise be taken for something the exit drew.
    Fill(m_runner.m_pComposition, 0x00FFFFFF);
    SXAnimationParam* pExit = AddAction(MakeEffectCode(kEffectExit, 1), {{8, 8}}, kRunRunning, TRUE);
    m_runner.BeginAni(pExit);
    m_runner.DrawAniFrame(pExit);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 30, 20), 0x00FFFFFFu) << "an exit has taken the object away";
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 2, 3), 0x00FFFFFFu);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), nReported);
}

// The earlier effect is played on the later action's own frame states: its build is lent to the
// action, begun and ended at once, then taken away again. The action on object 6 has another
// target and must not take part.
TEST_F(XAnimationActFramesTest, EarlierEffectsOnTheSameTargetLeaveTheirEndStateInTheFrames)
{
    CFakeAnimationLibrary library(&m_runner);
    CFakeLibraryScope scope(&library);
    CTypedObj object(61001);
    SXAnimationParam* pEarlier = AddAction(MakeEffectCode(kEffectEmphasis, 1), {}, kRunEnded);
    pEarlier->build.nObjectId = 5;
    SXAnimationParam* pOther = AddAction(MakeEffectCode(kEffectEntrance, 1), {}, kRunRunning);
    pOther->build.nObjectId = 6;
    SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEmphasis, 3), {{4, 4}}, kRunRunning);
    pAction->build.nObjectId = 5;
    m_runner.ApplyEarlierEffects(pAction);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"BeginAni", "EndAni"})) << "only the same target";
    EXPECT_EQ(library.m_arrCalls[1].pTarget, &pAction->pFrames[0]);
    EXPECT_EQ(pAction->GetEffectIndex(), 3) << "the action's own build is back";
    EXPECT_EQ(pAction->pFrames[0].nCurrentFrame, -1);

    // A motion path moves the end position by its displacement.
    library.m_arrCalls.clear();
    pEarlier->build.effect.dwEffect = MakeEffectCode(kEffectMotionPath, 2);
    auto pPath = std::make_unique<CAnimationPath>();
    pPath->SetVertexCount(2);
    const POINT points[2] = {{10, 10}, {40, 30}};
    for (int i = 0; i < 2; ++i) {
        // Straight vertices with both controls on the anchor, so the path flattens to just its two
        // end points.
        pPath->GetFlags()[i] = kVertexOutStraight;
        pPath->GetViewInControls()[i] = pPath->GetViewAnchors()[i] = pPath->GetViewOutControls()[i] = points[i];
    }
    pPath->MarkViewEdited();
    pPath->Recompute();
    MotionPolylinePtr pPoints = pPath->Flatten(POINT{0, 0});
    ASSERT_EQ(pPoints->nCount, 2);
    // The move is measured on the flattened points, without assuming that they keep the view's 30
    // by 20, and before the path changes hands.
    const POINT ptMove = {pPoints->pPoints[1].x - pPoints->pPoints[0].x, pPoints->pPoints[1].y - pPoints->pPoints[0].y};
    pEarlier->build.effect.pPath = std::move(pPath);
    m_runner.ApplyEarlierEffects(pAction);
    EXPECT_TRUE(library.m_arrCalls.empty());
    EXPECT_EQ(pAction->pFrames[0].nEndX, pAction->pFrames[0].nStartX + ptMove.x);
    EXPECT_EQ(pAction->pFrames[0].nEndY, pAction->pFrames[0].nStartY + ptMove.y);
    // The path stays with the earlier action; the lent build must not leave it here.
    EXPECT_EQ(pAction->build.effect.pPath, nullptr);
}

// Having a library is not enough. When the draw export is absent, BeginAni makes no library call
// and goes to the last frame, so that DrawAniFrame can paint the end image by itself.
TEST_F(XAnimationActFramesTest, WithoutTheDrawExportTheEffectDrawsItsEndStateAtOnce)
{
    CFakeAnimationLibrary library(&m_runner);
    library.m_missing.insert(kExportDrawAniFrame);
    CFakeLibraryScope scope(&library);
    SXAnimationParam* pAction = AddAction(MakeEffectCode(kEffectEntrance, 1), {{8, 8}}, kRunRunning, TRUE);
    m_runner.BeginAni(pAction);
    EXPECT_TRUE(library.m_arrCalls.empty()) << "an effect the library cannot draw is not begun";
    EXPECT_EQ(pAction->pFrames[0].nCurrentFrame, pAction->pFrames[0].nFrameCount - 1);
    m_runner.DrawAniFrame(pAction);
    EXPECT_EQ(PixelOf(m_runner.m_pComposition, 30, 20), kRedPixel);
    EXPECT_TRUE(library.m_arrCalls.empty());
}

// The destination comes first. Opposite corners are read to show that the copy spans the 64 by 48
// show.
TEST_F(XAnimationActFramesTest, CopyImageCopiesTheShowRectangle)
{
    Fill(m_runner.m_pFrom, kRedPixel);
    m_runner.CopyImage(m_runner.m_pTo, m_runner.m_pFrom);
    EXPECT_EQ(PixelOf(m_runner.m_pTo, 0, 0), kRedPixel);
    EXPECT_EQ(PixelOf(m_runner.m_pTo, kShowWidth - 1, kShowHeight - 1), kRedPixel);
    // Taking the DC marks a flush as due and giving it back settles it, so the two calls belong in
    // pairs.
    CDC* pDC = m_runner.GetMemoryDC();
    EXPECT_NE(pDC, nullptr);
    EXPECT_TRUE(m_runner.m_bFlushDue);
    m_runner.ReleaseMemoryDC();
    EXPECT_FALSE(m_runner.m_bFlushDue);
}

} // namespace animation_frames_test
