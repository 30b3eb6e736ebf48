// The full-screen show windows: their place on the screen, the ink kept per slide, the pen
// input, the context menu and the pointer hiding.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "animation/BuildDefaultsSource.h"
#include "animation/EffectCode.h"
#include "slides/PageBuild.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Resource.h"
#include "platform/base/Time.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/FullFrame.h"
#include "slides/RichTextObj.h"
#include "slides/PageInfo.h"
#include "slides/ShowSettings.h"
#include "slides/ShowSettingsCommands.h"
#include "slides/tests/PageDrawFixture.h"
#include "text/TextShowSite.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"

namespace {

// Writes down what the update handler said.
class CRecordingCmdUI : public CCmdUI {
public:
    // The button state is only stored. DoUpdate routes the query to the window's update handler,
    // and the test reads the answer afterwards.
    void Enable(BOOL bOn) override { bEnabled = bOn; }
    // -1 equals neither TRUE nor FALSE, so a comparison with either fails if the handler never
    // called Enable.
    BOOL bEnabled = -1;
};

// A context menu where the presenter picks a colour on the ink-colour button and closes the
// menu without a command, or, as a colour cell of the button answers, with the button's.
class CColourPickingMenus : public CContextMenuManager {
public:
    UINT TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) override
    {
        // The colour is stored under the command id, as a press on the real button would do,
        // before the menu returns. The show can then read it whatever the menu answers.
        CMFCColorMenuButton::SetColorOfCommand(kIdInkColour, crPicked);
        return nAnswer;
    }
    COLORREF crPicked = RGB(0, 128, 0);
    // 0 means the menu closed without a command. A test sets the ink-colour command here to act as
    // a chosen colour cell.
    UINT nAnswer = 0;
};

// Writes down, whenever the show draws it, whether the texts are told a show runs.
class CShowStateProbe : public CDrawableObj {
public:
    void Draw(CDC*, CUnitMapper*, int) override { arrShowRunning.push_back(GetTextShowSite()->IsShowRunning()); }
    // Output drawing goes through Draw as well, so whichever way the show paints the slide, the
    // state is written down.
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
    std::vector<BOOL> arrShowRunning;
};

constexpr UINT kIdShowFromCurrentSlideCommand = 36632;
constexpr int kEntranceAppear = 2;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kSlideCount = 3;

// Each test gets a document of three slides in a real frame and view on a headless screen, with a
// clock the test moves by hand. StartShow opens the show, PressKey and DrawStroke feed it input,
// and StepShow runs the ticks in which the runner acts.
class FullFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Time stands still until a test advances it, so the results do not depend on the speed of
        // the machine.
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        CHeadlessHost::Get().SetScreenSize(kScreenWidth, kScreenHeight);
        RegisterObjectTypes();
        CreateAnimationAct();
        m_pDoc = new CQLDoc;
        // An MFC document deletes itself when its last view closes. With the flag off it outlives
        // the frame, and TearDown deletes it.
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        m_pDoc->SetReady(TRUE);
        // A new document may already have slides, so pages are added only until the count is
        // reached.
        while (Slides()->GetPageCount() < kSlideCount)
            Slides()->InsertPageAfter(Slides()->GetPageCount() - 1);
        // The frame creates its view from this context, so the view is attached to the document
        // from the start.
        CCreateContext context{RUNTIME_CLASS(CQLView), m_pDoc};
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 520), nullptr,
                                     nullptr, 0, &context));
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        SetActivePageView(m_pView);
        // The editing view's show command is one of its object commands.
        InstallViewCommandFamilyHandlers();
    }
    void TearDown() override
    {
        RemoveViewCommandFamilyHandlers();
        // The show windows go first, then the frame with its view, and the document last, as the
        // view still refers to it while it is being destroyed.
        GetFullFrame().DestroyWindows();
        // The frame gets DestroyWindow and no delete, because an MFC frame window frees itself
        // when its window is gone.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        DestroyAnimationAct();
        CHeadlessHost::Get().Reset();
        // The clock is shared by the whole process, so without this later tests would run with
        // time standing still.
        lumora::SetRealClock();
    }

    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides)); }

    // A returned window does not mean that a show runs: a refused start also leaves the window in
    // place, only hidden. Callers that need a running show ask the runner.
    CFullFrameWnd* StartShow()
    {
        RunSlideShow(m_pView);
        return GetFullFrame().m_pShowWnd;
    }

    // The runner's show position, standing for the slide it shows.
    static void ShowSlide(int nPosition) { GetAnimationAct()->GetShowBehavior().SetPosition(nPosition); }

    // A pen stroke through the client points (one point: a click).
    static void DrawStroke(CFullFrameWnd* pShow, std::initializer_list<POINT> points)
    {
        // The list must hold at least one point. The press goes straight to the pen's handler and
        // must be taken, so a pen has to be chosen before this is called; with the arrow the press
        // is refused.
        const POINT first = *points.begin();
        MSG down{pShow->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y)};
        EXPECT_TRUE(pShow->OnPenButtonDown(&down));
        const POINT* pLast = &first;
        for (const POINT& pt : points) {
            // The press already delivered the first point, so only the points after it are sent as
            // moves. The release comes at the last one.
            if (&pt != points.begin())
                pShow->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            pLast = &pt;
        }
        pShow->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pLast->x, pLast->y));
    }

    // A key as the message loop hands it to the show window.
    static void PressKey(CFullFrameWnd* pShow, UINT nVirtualKey)
    {
        MSG msg{pShow->GetSafeHwnd(), WM_KEYDOWN, nVirtualKey, 1};
        // TRUE from PreTranslateMessage means the key is used up. Otherwise it goes on to the
        // window, as in a message loop.
        if (!pShow->PreTranslateMessage(&msg))
            pShow->SendMessage(msg.message, msg.wParam, msg.lParam);
    }

    // Ticks of the runner on the manual clock, as timer 112 gives them.
    static void StepShow(int nTicks)
    {
        // The loop checks the show before each tick, so asking for more ticks than the show has
        // left does no harm.
        for (int i = 0; i < nTicks && GetAnimationAct()->IsShowActive(); ++i) {
            // The clock moves before the step, so the runner finds one full interval gone by at
            // each tick.
            lumora::AdvanceManualClock(kShowTimerIntervalMs);
            // A step answering 0 means the show is over, and ending it is left to the caller of
            // Step.
            if (GetAnimationAct()->Step() == 0)
                GetAnimationAct()->EndShow();
        }
    }

    // Empty when the file cannot be read.
    static CImageData ReadPng(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        CImageData image;
        // The global ReadPng needs the :: because this function has the same name and would
        // otherwise hide it. Failure gives an empty image, which the callers notice by its width.
        if (bytes.empty() || ::ReadPng(bytes.data(), bytes.size(), image) != ImageError::None)
            return CImageData();
        return image;
    }

    static int InkPixels(CFullFrameWnd* pShow)
    {
        // Only ink in the top left 200 by 120 pixels is counted, so the strokes of tests using
        // this have to lie there. The canvas starts white, and whatever is no longer white counts
        // as ink.
        page_draw_test::CPageCanvas canvas(200, 120);
        pShow->DrawInk(canvas.DC());
        int nInk = 0;
        for (DWORD pixel : canvas.Pixels())
            nInk += pixel != page_draw_test::kWhitePixel ? 1 : 0;
        return nInk;
    }

    // A text frame on the slide, in page units.
    CDrawableObj* AddFrame(int nPage, const RECT& rc)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdTextFrame;
        CDrawableObj* pFrame = CreateDrawableObject(m_pDoc, &create);
        if (pFrame == nullptr)
            return nullptr;
        // InsertObject receives only the object, so the page and the bounds must be set before it
        // is called.
        pFrame->SetPageIndex(nPage);
        pFrame->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        // Until the insertion succeeds the frame belongs to this function, which has to destroy it
        // on failure. Afterwards the container holds it.
        if (!Slides()->InsertObject(pFrame)) {
            DestroyDrawableObject(pFrame);
            return nullptr;
        }
        return pFrame;
    }

    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(FullFrameTest, ShowWindowIsTheSlideAtItsLargestCentredOnABlackBackWindow)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    EXPECT_TRUE(IsFullFrameVisible());
    CRect rcShow;
    pShow->GetWindowRect(&rcShow);
    // A slide measures 10240 by 7680, a ratio of 4 to 3. The screen height of 1080 is the limit,
    // so the width is 1080 * 4 / 3 = 1440 and the left edge lies at (1920 - 1440) / 2 = 240.
    EXPECT_EQ(rcShow, CRect(240, 0, 240 + 1440, 1080));
    CFullFrameBackWnd* pBack = GetFullFrame().m_pBackWnd;
    ASSERT_NE(pBack, nullptr);
    EXPECT_TRUE(pBack->IsWindowVisible());
    CRect rcBack;
    pBack->GetWindowRect(&rcBack);
    EXPECT_EQ(rcBack, CRect(0, 0, kScreenWidth, kScreenHeight));
    page_draw_test::CPageCanvas canvas(8, 8);
    // The erase message carries the device context in wParam, so the back window paints its
    // background into the canvas, where a pixel can be read.
    pBack->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC()->GetSafeHdc()), 0);
    EXPECT_EQ(canvas.Pixel(3, 3), 0u);

    ShowFullFrame(FALSE);
    EXPECT_FALSE(IsFullFrameVisible());
    EXPECT_FALSE(pBack->IsWindowVisible());
}

TEST_F(FullFrameTest, InkStaysWithItsSlideUntilErased)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    // There is one place for strokes per slide from the start, but a place stays null until its
    // slide gets a first stroke, as the check of slide 0 below shows.
    ASSERT_EQ(pShow->GetStrokePageCount(), kSlideCount);
    pShow->SendMessage(WM_COMMAND, kIdPenBallpoint, 0);
    ASSERT_EQ(pShow->GetPenKind(), kPenBallpoint);

    ShowSlide(1);
    DrawStroke(pShow, {{20, 20}, {60, 40}, {100, 20}});
    ASSERT_NE(pShow->GetPageStrokes(1), nullptr);
    EXPECT_EQ(pShow->GetPageStrokes(1)->GetSize(), 1);
    EXPECT_EQ(pShow->GetPageStrokes(0), nullptr);
    // The count is kept as a reference: after another slide was shown, exactly this many pixels
    // must come back.
    const int nInkOnSecond = InkPixels(pShow);
    EXPECT_GT(nInkOnSecond, 0);

    ShowSlide(0);
    EXPECT_EQ(InkPixels(pShow), 0);
    ShowSlide(1);
    EXPECT_EQ(InkPixels(pShow), nInkOnSecond);

    pShow->EraseAllInk();
    EXPECT_EQ(InkPixels(pShow), 0);
    // Erasing drops the strokes but keeps the places for all three slides, and without those the
    // next stroke would have nowhere to go.
    EXPECT_EQ(pShow->GetStrokePageCount(), kSlideCount);
    // After erasing, every slide takes ink again.
    ShowSlide(2);
    DrawStroke(pShow, {{10, 10}, {50, 50}});
    EXPECT_NE(pShow->GetPageStrokes(2), nullptr);
}

TEST_F(FullFrameTest, InkComesBackWithItsSlideThroughTheShowKeys)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    ASSERT_TRUE(GetAnimationAct()->IsShowActive());
    // The first ticks bring slide 0 up before input arrives. Each key below is likewise followed
    // by ticks in which the runner carries it out.
    StepShow(2);
    pShow->SendMessage(WM_COMMAND, kIdPenBallpoint, 0);
    PressKey(pShow, VK_RIGHT);
    StepShow(2);
    ASSERT_EQ(GetAnimationAct()->GetCurrentSlide(), 1);
    DrawStroke(pShow, {{20, 20}, {80, 60}});
    const int nInk = InkPixels(pShow);
    ASSERT_GT(nInk, 0);

    PressKey(pShow, VK_LEFT);
    StepShow(2);
    ASSERT_EQ(GetAnimationAct()->GetCurrentSlide(), 0);
    EXPECT_EQ(InkPixels(pShow), 0);
    PressKey(pShow, VK_RIGHT);
    StepShow(2);
    ASSERT_EQ(GetAnimationAct()->GetCurrentSlide(), 1);
    // Equal counts before and after the round trip show that the ink was kept with slide 1 and
    // drawn again unchanged.
    EXPECT_EQ(InkPixels(pShow), nInk);

    PressKey(pShow, 'E');
    StepShow(2);
    EXPECT_EQ(InkPixels(pShow), 0);
}

TEST_F(FullFrameTest, KeyBTurnsTheShowWindowBlackAtOnce)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(2);
    PressKey(pShow, 'B');
    // A single tick is allowed here, where other tests give two, because the screen must turn
    // black without delay.
    StepShow(1);
    const std::string strPath = ::testing::TempDir() + "full_frame_black.png";
    ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(pShow->GetSafeHwnd(), strPath.c_str()));
    const CImageData image = ReadPng(strPath);
    ASSERT_EQ(image.m_nWidth, 1440);
    // The two opposite corners and the centre of the 1440 by 1080 window are sampled. The mask
    // drops the top byte, which is no part of the colour.
    for (const POINT pt : {POINT{0, 0}, POINT{720, 540}, POINT{1439, 1079}})
        EXPECT_EQ(image.GetPixel(pt.x, pt.y) & 0x00FFFFFF, 0u);
}

TEST_F(FullFrameTest, EndFrameSaysTheShowIsOverInWhiteOnBlack)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(2);
    // Three advances lead from slide 0 to 1, to 2 and then to the end frame, which is a stop of
    // its own after the last slide.
    for (int i = 0; i < kSlideCount; ++i) {
        PressKey(pShow, VK_RIGHT);
        StepShow(2);
    }
    ASSERT_TRUE(GetAnimationAct()->IsAtEndFrame());
    const std::string strPath = ::testing::TempDir() + "full_frame_end.png";
    ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(pShow->GetSafeHwnd(), strPath.c_str()));
    const CImageData image = ReadPng(strPath);
    ASSERT_EQ(image.m_nWidth, 1440);
    int nWhite = 0;
    int nBlack = 0;
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x) {
            const DWORD rgb = image.GetPixel(x, y) & 0x00FFFFFF;
            nWhite += rgb == 0x00FFFFFF ? 1 : 0;
            nBlack += rgb == 0 ? 1 : 0;
        }
    EXPECT_GT(nWhite, 50);
    // For 1440 by 1080 pixels the limit is 1,555,200 * 9 / 10 = 1,399,680 black ones. Smoothed
    // edges of the letters count as neither white nor black, so the two numbers need not add up to
    // the whole.
    EXPECT_GT(nBlack, image.m_nWidth * image.m_nHeight * 9 / 10);
    // The next advance ends the show and takes both windows away.
    PressKey(pShow, VK_RIGHT);
    StepShow(2);
    EXPECT_FALSE(GetAnimationAct()->IsShowActive());
    EXPECT_FALSE(IsFullFrameVisible());
}

TEST_F(FullFrameTest, RefusedStartHidesBothWindowsAfterTheRunnersMessage)
{
    // With every slide hidden the show order is empty, which is what makes the runner refuse. The
    // flag is added by OR, so the other transition flags stay.
    for (int i = 0; i < kSlideCount; ++i)
        Slides()->GetPage(i)->GetTransition().wFlags |= kTransFlagHiddenSlide;
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    ASSERT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    // The compared part is 24 characters long, line break included. Text after it is left open.
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes()[0].strText.Left(24), CString(u"No slide can be showed!\n"));
    EXPECT_FALSE(GetAnimationAct()->IsShowActive());
    EXPECT_FALSE(IsFullFrameVisible());
    EXPECT_FALSE(GetFullFrame().m_pBackWnd->IsWindowVisible());
}

TEST_F(FullFrameTest, PointerInputOnTheBorderReachesTheShowWindowAtItsOwnPlace)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    CFullFrameBackWnd* pBack = GetFullFrame().m_pBackWnd;
    pShow->SetPenKind(kPenBallpoint);
    ShowSlide(0);
    // The stroke must begin in the show window itself; the border only passes on the moves of a
    // drag already under way.
    MSG down{pShow->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)};
    ASSERT_TRUE(pShow->OnPenButtonDown(&down));
    // The show window stands at x 240 on the back window.
    MSG move{pBack->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 100)};
    // The back window answers FALSE although it passes the move on. The point (300, 100) on it is
    // (300 - 240, 100) = (60, 100) in the show window.
    EXPECT_FALSE(pBack->PreTranslateMessage(&move));
    pShow->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 100));
    const CFullFrameWnd::PAGESTROKS* pStrokes = pShow->GetPageStrokes(0);
    ASSERT_NE(pStrokes, nullptr);
    const CFullFrameWnd::STROK* pStroke = pStrokes->GetAt(0);
    // The three points are the press, the passed move and the release, so index 1 is the one that
    // came by way of the border.
    ASSERT_EQ(pStroke->arrPoints.GetSize(), 3);
    EXPECT_EQ(pStroke->arrPoints[1].x, 60);
    EXPECT_EQ(pStroke->arrPoints[1].y, 100);
}

TEST_F(FullFrameTest, PenClickLeavesADotAndArrowClickIsLeftToTheShow)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    MSG down{pShow->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30)};
    // A new show starts with the arrow. The handler then answers FALSE, so the caller can treat
    // the click as an advance of the show.
    EXPECT_FALSE(pShow->OnPenButtonDown(&down));
    EXPECT_FALSE(pShow->IsDrawing());

    pShow->SetPenKind(kPenHighlighter);
    ShowSlide(0);
    DrawStroke(pShow, {{30, 30}});
    const CFullFrameWnd::PAGESTROKS* pStrokes = pShow->GetPageStrokes(0);
    ASSERT_NE(pStrokes, nullptr);
    const CFullFrameWnd::STROK* pStroke = pStrokes->GetAt(0);
    // A click stores its place twice, for the press and for the release. The stroke is thus a line
    // of length zero, which is drawn as a dot.
    ASSERT_EQ(pStroke->arrPoints.GetSize(), 2);
    EXPECT_EQ(pStroke->arrPoints[0].x, pStroke->arrPoints[1].x);
    EXPECT_EQ(pStroke->arrPoints[0].y, pStroke->arrPoints[1].y);
    EXPECT_EQ(pStroke->nPenKind, kPenHighlighter);
    // COLORREF has red in its lowest byte, so 0x00FFFF is RGB(255, 255, 0), yellow.
    EXPECT_EQ(pStroke->crColour, 0x00FFFFu);
}

TEST_F(FullFrameTest, PenTipIsDrawnAtThePointerInThePensColour)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    CRect rcShow;
    pShow->GetWindowRect(&rcShow);
    ::SetCursorPos(rcShow.left + 50, rcShow.top + 40);
    page_draw_test::CPageCanvas canvas(100, 80);
    pShow->DrawPenTip(canvas.DC());
    // With the arrow the canvas must equal an untouched one pixel by pixel: the system pointer is
    // shown, and no tip is drawn.
    EXPECT_EQ(canvas.Pixels(), page_draw_test::CPageCanvas(100, 80).Pixels());

    struct TipCase {
        int nKind;
        COLORREF crColour;
    };
    static const TipCase kCases[] = {{kPenBallpoint, RGB(255, 0, 0)}, {kPenFeltTip, RGB(255, 0, 0)},
                                     {kPenHighlighter, RGB(255, 255, 0)}};
    for (const TipCase& c : kCases) {
        SCOPED_TRACE(c.nKind);
        pShow->SetPenKind(c.nKind);
        page_draw_test::CPageCanvas tip(100, 80);
        pShow->DrawPenTip(tip.DC());
        // The pointer stands at client point (50, 40), where the pen's colour must appear. The two
        // points checked next, 30 pixels above and 30 to the left, must stay white.
        EXPECT_EQ(tip.Pixel(50, 40), page_draw_test::PixelOf(c.crColour));
        EXPECT_EQ(tip.Pixel(50, 10), page_draw_test::kWhitePixel);
        EXPECT_EQ(tip.Pixel(20, 40), page_draw_test::kWhitePixel);
    }
}

// Every pixel the pen tip or the ink changes lies in the area each answers, so that the show puts
// back no less than they drew.
TEST_F(FullFrameTest, PenTipAndInkAnswerAnAreaHoldingEveryPixelTheyDraw)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    CRect rcShow;
    pShow->GetWindowRect(&rcShow);
    ::SetCursorPos(rcShow.left + 60, rcShow.top + 50);
    // Returns how many changed pixels lie outside the rectangle and adds all changed ones to
    // nDrawn. As usual for a RECT, the right and bottom edges are outside. The caller checks
    // nDrawn too, because an empty canvas would pass the first check without proving anything.
    auto outsideCount = [](const page_draw_test::CPageCanvas& canvas, const RECT& rc, int& nDrawn) {
        int nOutside = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                if (canvas.Pixel(x, y) == page_draw_test::kWhitePixel)
                    continue;
                ++nDrawn;
                nOutside += x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom ? 1 : 0;
            }
        }
        return nOutside;
    };
    page_draw_test::CPageCanvas arrow(160, 120);
    const RECT rcArrow = pShow->DrawPenTip(arrow.DC());
    EXPECT_TRUE(::IsRectEmpty(&rcArrow)) << "the arrow draws no tip";
    ShowSlide(0);
    for (int nKind : {kPenBallpoint, kPenFeltTip, kPenHighlighter}) {
        SCOPED_TRACE(nKind);
        pShow->SetPenKind(nKind);
        page_draw_test::CPageCanvas tip(160, 120);
        int nDrawn = 0;
        // DrawPenTip runs while the arguments are evaluated. The lambda holds the canvas by
        // reference, so it counts the pixels with the tip already drawn.
        EXPECT_EQ(outsideCount(tip, pShow->DrawPenTip(tip.DC()), nDrawn), 0);
        EXPECT_GT(nDrawn, 0);
        // Nothing is erased between the rounds, so slide 0 gathers one stroke per pen and the area
        // has to hold the earlier strokes as well.
        DrawStroke(pShow, {{10, 100}, {70, 20}, {150, 90}});
        page_draw_test::CPageCanvas ink(160, 120);
        // The count is only ever added to, so it is cleared before the ink; otherwise pixels of
        // the tip could pass for ink.
        nDrawn = 0;
        const RECT rcInk = pShow->DrawInk(ink.DC());
        EXPECT_EQ(outsideCount(ink, rcInk, nDrawn), 0);
        EXPECT_GT(nDrawn, 0);
        // The upper limit keeps a trivial answer from passing: a full 1440 by 1080 window would
        // hold every pixel but is far above 3 * 160 * 120 = 57,600.
        EXPECT_LT((rcInk.right - rcInk.left) * (rcInk.bottom - rcInk.top), 3 * 160 * 120) << "the area stays near the ink";
    }
}

TEST_F(FullFrameTest, NextShowStartsWithTheArrowAndNoInk)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    pShow->SetPenKind(kPenFeltTip);
    ShowSlide(0);
    DrawStroke(pShow, {{10, 10}, {40, 40}});
    ShowFullFrame(FALSE);
    StartShow();
    // The pointer from the first show is still used here, since the window is kept between shows.
    // Pen and ink must therefore be reset by the new start and not by a new window.
    EXPECT_EQ(pShow->GetPenKind(), kPenArrow);
    EXPECT_EQ(pShow->GetPageStrokes(0), nullptr);
}

TEST_F(FullFrameTest, PointerHidesAfterASecondWithoutInput)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    // The move counts as input and starts the waiting time anew.
    pShow->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    EXPECT_TRUE(IsMouseCursorShown());
    CHeadlessHost::Get().RunFor(900);
    EXPECT_TRUE(IsMouseCursorShown());
    // 900 and 1100 ms add up to 2000 ms. The pointer may vanish at any time between the two
    // checks, which leaves room for the spacing of the timer.
    CHeadlessHost::Get().RunFor(1100);
    EXPECT_FALSE(IsMouseCursorShown());
    // The program's own state and the host's are checked apart, so a flag that changed without the
    // system cursor being hidden would be found.
    EXPECT_FALSE(CHeadlessHost::Get().IsCursorShown());
    // Ending the show gives the pointer back.
    ShowFullFrame(FALSE);
    EXPECT_TRUE(IsMouseCursorShown());
}

TEST_F(FullFrameTest, PointerNeverHidesOverAClickTarget)
{
    // The left half of slide 1 starts the right half's entrance when clicked.
    CDrawableObj* pTrigger = AddFrame(0, RECT{0, 0, 5120, 7680});
    CDrawableObj* pAnimated = AddFrame(0, RECT{5120, 0, 10240, 7680});
    ASSERT_NE(pTrigger, nullptr);
    ASSERT_NE(pAnimated, nullptr);
    std::unique_ptr<PageBuild> pBuild = NewPageBuild();
    GetBuildDefaultsSource()->FillBuildDefaults(pBuild.get(), pAnimated, -1, kEffectEntrance, kEntranceAppear,
                                                /*bByParagraph=*/FALSE, nullptr);
    // The id of another object as the start makes the effect wait for a click on that object,
    // which turns the trigger into a click target.
    pBuild->effect.nStart = pTrigger->GetObjectId();
    // The page takes over the item, so the unique_ptr releases it.
    Slides()->GetPage(0)->AddAnimationItem(pBuild.release());

    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(2);
    CRect rcShow;
    pShow->GetWindowRect(&rcShow);
    ::SetCursorPos(rcShow.left + 100, rcShow.top + 100);
    pShow->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    // Three seconds are well beyond the waiting time, so only the click target can explain a
    // pointer that is still shown.
    CHeadlessHost::Get().RunFor(3000);
    EXPECT_TRUE(IsMouseCursorShown());

    // Off the target, over the slide's other half, it hides again.
    ::SetCursorPos(rcShow.right - 100, rcShow.top + 100);
    // Just the cursor position was changed and no move message sent, so the target under the
    // pointer must be looked up again while time passes.
    CHeadlessHost::Get().RunFor(3000);
    EXPECT_FALSE(IsMouseCursorShown());
}

TEST_F(FullFrameTest, MenuPenCommandsChangeThePointerMode)
{
    CContextMenuManager manager;
    CContextMenuManager* pPrevious = afxContextMenuManager;
    // The manager is a global pointer to a local object, so the previous one has to be put back
    // before the test returns.
    afxContextMenuManager = &manager;
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    // The answer must wait before the click, because the menu opens and closes within the
    // SendMessage call below.
    CHeadlessHost::Get().QueueMenuAnswer(kIdPenFeltTip);
    pShow->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(pShow->GetPenKind(), kPenFeltTip);
    EXPECT_FALSE(pShow->IsMenuOpen());
    // With a pen chosen the show draws the tip itself, so the system pointer is hidden at once and
    // comes back with the arrow.
    EXPECT_FALSE(IsMouseCursorShown());

    // Dismissed with a pen in use: the pen and its colour stay.
    CHeadlessHost::Get().QueueMenuAnswer(0);
    pShow->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(pShow->GetPenKind(), kPenFeltTip);
    EXPECT_EQ(pShow->GetPenColour(kPenFeltTip), 0x0000FFu);

    CHeadlessHost::Get().QueueMenuAnswer(kIdPenArrow);
    pShow->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(pShow->GetPenKind(), kPenArrow);
    EXPECT_TRUE(IsMouseCursorShown());
    EXPECT_EQ(CHeadlessHost::Get().GetPopupMenus().size(), 3u);
    afxContextMenuManager = pPrevious;
}

// What the program's message loop does with every message waiting.
void PumpAsTheProgramsLoop(CWinApp& app)
{
    MSG msg;
    // The upper limit ends the loop even if handling a message keeps putting new ones into the
    // queue.
    for (int i = 0; i < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (app.PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The editor's view may take the focus while the show runs (its zoom box follows the show's
// zoom), which makes the editor's frame the active window; the show's windows, which the frame
// owns, still cover it, so the mouse over the slide reaches the show and not the editor.
TEST_F(FullFrameTest, TheMouseOverTheSlideReachesTheShowAfterTheEditorTookTheFocus)
{
    CWinApp app{u"Lumora"};
    // The program's message handling starts from its main window, so the frame is entered here and
    // taken out again at the end, before TearDown destroys it.
    app.m_pMainWnd = m_pFrame;
    CContextMenuManager manager;
    CContextMenuManager* pPrevious = afxContextMenuManager;
    afxContextMenuManager = &manager;
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(5);
    CRect rcShow;
    pShow->GetWindowRect(&rcShow);
    CRect rcEditor;
    m_pView->GetWindowRect(&rcEditor);
    // Client point (160, 200) of the show window is (400, 200) on the screen, inside both the show
    // and the 640 by 520 editor frame. Only the window order decides who gets the mouse.
    const CPoint pt(rcShow.left + 160, rcShow.top + 200);
    ASSERT_TRUE(rcEditor.PtInRect(pt)) << "the point lies over the editor's view too";

    m_pView->SetFocus();
    // The test means something only if the editor's frame really became active, hence a fatal
    // check.
    ASSERT_EQ(::GetActiveWindow(), m_pFrame->GetSafeHwnd());
    CHeadlessHost::Get().QueueMenuAnswer(kIdPenBallpoint);
    // The button is injected at a screen point and not sent to a window, so the host has to find
    // the window under it. That choice is what is tested here.
    LumoraInjectMouseButton(VK_RBUTTON, TRUE, pt.x, pt.y);
    LumoraInjectMouseButton(VK_RBUTTON, FALSE, pt.x, pt.y);
    PumpAsTheProgramsLoop(app);
    const std::vector<HeadlessPopupMenu> arrMenus = CHeadlessHost::Get().GetPopupMenus();
    ASSERT_EQ(arrMenus.size(), 1u) << "one menu opens";
    EXPECT_EQ(arrMenus[0].hWndOwner, pShow->GetSafeHwnd()) << "it is the show's";
    EXPECT_EQ(pShow->GetPenKind(), kPenBallpoint);

    // The pen draws where the mouse drags, the editor holding the focus again or not.
    m_pView->SetFocus();
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    LumoraInjectMouseMove(pt.x + 30, pt.y + 20);
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x + 60, pt.y + 40);
    PumpAsTheProgramsLoop(app);
    const CFullFrameWnd::PAGESTROKS* pStrokes = pShow->GetPageStrokes(0);
    ASSERT_NE(pStrokes, nullptr) << "the drag left ink on the slide";
    ASSERT_EQ(pStrokes->GetSize(), 1);
    const CFullFrameWnd::STROK* pStroke = pStrokes->GetAt(0);
    // The number of moves recorded between is left open; only the ends are checked. The drag runs
    // from (160, 200) to (160 + 60, 200 + 40) = (220, 240).
    ASSERT_GE(pStroke->arrPoints.GetSize(), 2);
    EXPECT_EQ(pStroke->arrPoints[0].x, 160);
    EXPECT_EQ(pStroke->arrPoints[0].y, 200);
    EXPECT_EQ(pStroke->arrPoints[pStroke->arrPoints.GetSize() - 1].x, 220);
    EXPECT_EQ(pStroke->arrPoints[pStroke->arrPoints.GetSize() - 1].y, 240);
    EXPECT_EQ(GetAnimationAct()->GetCurrentSlide(), 0) << "drawing never advances the show";
    afxContextMenuManager = pPrevious;
    app.m_pMainWnd = nullptr;
}

TEST_F(FullFrameTest, ColourPickedWithTheHighlighterChangesOnlyTheHighlighter)
{
    CColourPickingMenus menus;
    CContextMenuManager* pPrevious = afxContextMenuManager;
    afxContextMenuManager = &menus;
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    pShow->SetPenKind(kPenHighlighter);
    // The menu answers 0 here, no command, yet the picked colour must be taken: it is read from
    // the button's command after the menu closes.
    pShow->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(pShow->GetPenColour(kPenHighlighter), menus.crPicked);
    EXPECT_EQ(pShow->GetPenColour(kPenBallpoint), 0x0000FFu);
    EXPECT_EQ(pShow->GetPenColour(kPenFeltTip), 0x0000FFu);

    // With a ballpoint both pens change, and the show settings keep the colour.
    menus.crPicked = RGB(0, 0, 160);
    pShow->SetPenKind(kPenBallpoint);
    pShow->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(pShow->GetPenColour(kPenBallpoint), menus.crPicked);
    // The ballpoint and the felt tip share one colour, which is also the one stored in the show
    // settings. The highlighter has its own and stays out of both.
    EXPECT_EQ(pShow->GetPenColour(kPenFeltTip), menus.crPicked);
    EXPECT_NE(pShow->GetPenColour(kPenHighlighter), menus.crPicked);
    EXPECT_EQ(Slides()->GetShowSettings()->crPen, menus.crPicked);
    EXPECT_EQ(pShow->GetPenKind(), kPenBallpoint);

    // A colour cell chosen comes as the button's command: the pen in use takes the colour too.
    menus.crPicked = RGB(0, 160, 0);
    menus.nAnswer = kIdInkColour;
    pShow->SetPenKind(kPenHighlighter);
    pShow->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(pShow->GetPenColour(kPenHighlighter), menus.crPicked);
    EXPECT_NE(pShow->GetPenColour(kPenBallpoint), menus.crPicked);
    // The ink-colour command must change a colour only; it is no pen command and leaves the
    // highlighter in use.
    EXPECT_EQ(pShow->GetPenKind(), kPenHighlighter);
    // With the arrow the colour waits: no pen changes.
    menus.crPicked = RGB(160, 0, 160);
    pShow->SetPenKind(kPenArrow);
    pShow->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50));
    EXPECT_NE(pShow->GetPenColour(kPenHighlighter), menus.crPicked);
    EXPECT_NE(pShow->GetPenColour(kPenBallpoint), menus.crPicked);
    afxContextMenuManager = pPrevious;
}

TEST_F(FullFrameTest, InkColourButtonOffersTheProgramsPalette)
{
    std::unique_ptr<CMFCColorMenuButton> pButton(CreateInkColourButton());
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_strText, CString(u"墨迹颜色"));
    // 40 colours in 8 columns make 5 rows.
    EXPECT_EQ(pButton->GetColors().size(), 40u);
    EXPECT_EQ(pButton->GetColumnsNumber(), 8);
    EXPECT_TRUE(pButton->IsAutomaticButton());
    EXPECT_TRUE(pButton->IsOtherButton());
    EXPECT_EQ(pButton->GetAutomaticColor(), 0u);
}

// The show's window decides the items of its menus as they open: the ink-colour list's
// entries are the button's own and stay usable.
TEST_F(FullFrameTest, TheInkColourListStaysUsableAsTheShowOpensIt)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    std::unique_ptr<CMFCColorMenuButton> pButton(CreateInkColourButton());
    ASSERT_NE(pButton, nullptr);
    HMENU hList = pButton->CreateMenu();
    // The message carries the menu handle in wParam, and the show window enables or greys the
    // items as it handles it. An item without an update handler could end up grey here.
    pShow->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hList), 0);
    // These are the automatic entry, the first and last of the 40 colours and the entry for other
    // colours. A missing item fails as well: GetMenuState then answers -1, which has the grey bit
    // set.
    for (UINT nItem : {CMFCColorMenuButton::kAutomaticItemID, CMFCColorMenuButton::kFirstColorItemID,
                       CMFCColorMenuButton::kFirstColorItemID + 39, CMFCColorMenuButton::kOtherItemID})
        EXPECT_EQ(::GetMenuState(hList, nItem, MF_BYCOMMAND) & MF_GRAYED, 0u) << std::hex << nItem;
    ::DestroyMenu(hList);
}

// The frame's popup hook puts the ink-colour button into the show's menu, where the item stands
// in the pointer options: a colour cell chosen there is the ink-colour command.
TEST_F(FullFrameTest, TheShowsMenuGetsTheInkColourButtonInItsPointerOptions)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrShowMenu));
    ASSERT_NE(hMenu, nullptr);
    CMFCPopupMenu popup;
    // The button reads the submenu's items when it is built, so the menu can be destroyed right
    // after.
    const CMFCToolBarMenuButton items(0, ::GetSubMenu(hMenu, 0), -1);
    ::DestroyMenu(hMenu);
    for (const CMFCToolBarButton* pItem : items.GetCommands())
        popup.GetMenuBar()->InsertButton(*pItem);
    UINT nCommand = 0;
    // Asks the buttons in turn until one knows the chosen item. That button writes its own command
    // into nCommand.
    auto chooses = [&](UINT nChosen) {
        for (CMFCToolBarButton* pItem : popup.GetMenuBar()->GetAllButtons())
            if (pItem->TranslateMenuChoice(nChosen, nCommand))
                return TRUE;
        return FALSE;
    };
    // Asked first without the ink-colour button: nothing in the plain menu knows a colour cell, so
    // the later success comes from the installed button.
    EXPECT_FALSE(chooses(CMFCColorMenuButton::kFirstColorItemID));
    InstallInkColourButton(&popup);
    EXPECT_TRUE(chooses(CMFCColorMenuButton::kFirstColorItemID));
    EXPECT_EQ(nCommand, kIdInkColour);
}

TEST_F(FullFrameTest, ShowCommandsOfTheEditingViewOpenTheShowWindow)
{
    m_pView->SendMessage(WM_COMMAND, ID_SLIDE_SHOW, 0);
    ASSERT_TRUE(IsFullFrameVisible());
    EXPECT_EQ(GetAnimationAct()->GetCurrentSlide(), 0);
    // Ending the show through the runner hides the windows too; the test makes no call to do so.
    GetAnimationAct()->EndShow();
    EXPECT_FALSE(IsFullFrameVisible());

    // From the current slide: message 1071 to the show window starts there.
    Slides()->SetCurPageIndex(2);
    m_pView->SendMessage(WM_COMMAND, kIdShowFromCurrentSlideCommand, 0);
    // The start arrives as a message to the show window, so the queue has to be worked off before
    // the window is checked.
    CHeadlessHost::Get().PumpMessages();
    ASSERT_TRUE(IsFullFrameVisible());
    EXPECT_EQ(GetAnimationAct()->GetCurrentSlide(), 2);
}

TEST_F(FullFrameTest, ShowFromAnotherContainerPlaysTheSlides)
{
    m_pDoc->SetCurrentKind(kPageKindNotesPages);
    m_pDoc->ShowCurrentContainerInViews();
    // The view must really show the notes pages first, or its return to the slides below would
    // prove nothing.
    ASSERT_EQ(m_pView->GetPageContainer()->GetKind(), kPageKindNotesPages);
    m_pView->SendMessage(WM_COMMAND, ID_SLIDE_SHOW, 0);
    ASSERT_TRUE(IsFullFrameVisible());
    EXPECT_EQ(m_pView->GetPageContainer(), Slides());
    EXPECT_EQ(GetFullFrame().m_pShowWnd->GetStrokePageCount(), kSlideCount);
}

TEST_F(FullFrameTest, HiddenInkIsKeptAndShownAgain)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(2);
    pShow->SetPenKind(kPenBallpoint);
    DrawStroke(pShow, {{20, 20}, {80, 60}});
    const int nInk = InkPixels(pShow);
    ASSERT_GT(nInk, 0);
    PressKey(pShow, 'H');
    StepShow(2);
    EXPECT_EQ(InkPixels(pShow), 0);
    PressKey(pShow, 'H');
    StepShow(2);
    // The same count returns, so the key switches the drawing off and on and leaves the stored
    // strokes alone.
    EXPECT_EQ(InkPixels(pShow), nInk);
}

TEST_F(FullFrameTest, PreviousAndNextAreEnabledOnlyWhereTheOrderGoesOn)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    ASSERT_EQ(GetAnimationAct()->GetShowBehavior().GetCount(), kSlideCount);
    struct UpdateCase {
        int nPosition;
        BOOL bPrevious;
        BOOL bNext;
    };
    // Of the three slides the first has no previous one, the last has no next one, and the middle
    // one has both.
    static const UpdateCase kCases[] = {{0, FALSE, TRUE}, {1, TRUE, TRUE}, {2, TRUE, FALSE}};
    for (const UpdateCase& c : kCases) {
        SCOPED_TRACE(c.nPosition);
        ShowSlide(c.nPosition);
        CRecordingCmdUI previous;
        previous.m_nID = kIdShowPrevious;
        // FALSE keeps the item from being disabled just because no handler exists, so a missing
        // handler leaves -1 and the comparison fails.
        previous.DoUpdate(pShow, FALSE);
        CRecordingCmdUI next;
        next.m_nID = kIdShowNext;
        next.DoUpdate(pShow, FALSE);
        EXPECT_EQ(previous.bEnabled, c.bPrevious);
        EXPECT_EQ(next.bEnabled, c.bNext);
    }
}

TEST_F(FullFrameTest, TheEraseItemsServeWhileTheSlideHasInkAndEraseOnlyThatSlide)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    auto erasingEnabled = [pShow](UINT nID) {
        CRecordingCmdUI state;
        state.m_nID = nID;
        state.DoUpdate(pShow, /*bDisableIfNoHandler=*/FALSE);
        return state.bEnabled;
    };
    ShowSlide(1);
    EXPECT_FALSE(erasingEnabled(kIdInkEraser));
    EXPECT_FALSE(erasingEnabled(kIdInkEraseAll));
    pShow->SendMessage(WM_COMMAND, kIdPenBallpoint, 0);
    // The two strokes of slide 1 are level lines at y 20 and y 80, which gives the eraser a gap to
    // start in.
    DrawStroke(pShow, {{20, 20}, {100, 20}});
    DrawStroke(pShow, {{20, 80}, {100, 80}});
    ShowSlide(2);
    DrawStroke(pShow, {{20, 20}, {100, 20}});
    ShowSlide(1);
    EXPECT_TRUE(erasingEnabled(kIdInkEraser));
    EXPECT_TRUE(erasingEnabled(kIdInkEraseAll));

    // The eraser takes the stroke it touches and leaves the other; it never advances.
    pShow->SendMessage(WM_COMMAND, kIdInkEraser, 0);
    EXPECT_EQ(pShow->GetPenKind(), kPenEraser);
    // (60, 50) lies 30 pixels from both lines, so the press touches neither. The move to (60, 78)
    // comes within 2 pixels of the lower one and takes it.
    MSG down{pShow->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 50)};
    EXPECT_TRUE(pShow->OnPenButtonDown(&down)) << "the eraser's press is not a click of the show";
    EXPECT_EQ(pShow->GetPageStrokes(1)->GetSize(), 2) << "nothing under the press";
    pShow->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 78));
    pShow->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 78));
    ASSERT_EQ(pShow->GetPageStrokes(1)->GetSize(), 1);
    // The stroke that is left begins at y 20, so the upper line is the one that survived.
    EXPECT_EQ(pShow->GetPageStrokes(1)->GetAt(0)->arrPoints[0].y, 20);
    EXPECT_GT(InkPixels(pShow), 0);

    // The command clears only the slide on the screen, whatever its name suggests: slide 2 still
    // has its stroke below.
    pShow->SendMessage(WM_COMMAND, kIdInkEraseAll, 0);
    EXPECT_EQ(InkPixels(pShow), 0);
    EXPECT_FALSE(erasingEnabled(kIdInkEraseAll));
    ShowSlide(2);
    EXPECT_EQ(pShow->GetPageStrokes(2)->GetSize(), 1) << "another slide keeps its ink";
    EXPECT_TRUE(erasingEnabled(kIdInkEraseAll));
}

TEST_F(FullFrameTest, PenCursorsAreSquaresOfSixteenWithTheHotSpotInTheMiddle)
{
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    // The loop counts through the pen kinds and so relies on ballpoint to highlighter having
    // consecutive values.
    for (int nKind = kPenBallpoint; nKind <= kPenHighlighter; ++nKind) {
        SCOPED_TRACE(nKind);
        HICON hCursor = pShow->GetPenCursor(nKind, FALSE);
        ASSERT_NE(hCursor, nullptr);
        // Asking twice gives the same handle: the cursor is kept and not made anew on each
        // request.
        EXPECT_EQ(pShow->GetPenCursor(nKind, FALSE), hCursor);
        LumoraCursorPicture picture;
        ASSERT_TRUE(LumoraGetCursorPicture(hCursor, &picture));
        EXPECT_EQ(picture.nWidth % 16, 0);
        EXPECT_EQ(picture.nWidth, picture.nHeight);
        // For a picture 32 pixels wide the hot spot lies at 16.
        EXPECT_EQ(picture.ptHotSpot.x, picture.nWidth / 2);
        EXPECT_EQ(picture.ptHotSpot.y, picture.nHeight / 2);
    }
    // The arrow has no cursor of its own here, and null tells the caller so.
    EXPECT_EQ(pShow->GetPenCursor(kPenArrow, FALSE), nullptr);
}


TEST_F(FullFrameTest, EscapeEndsTheShowAndThePageBrowserSelectsTheSlideItEndedOn)
{
    m_pView->SetBrowseMode(TRUE);
    ASSERT_EQ(m_pView->GetPageBrowse().GetCurrentIndex(), 0);
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(2);
    // Two advances lead from slide 0 to slide 2, so the place where the show ends differs from the
    // one the browser had selected.
    for (int i = 0; i < 2; ++i) {
        PressKey(pShow, VK_RIGHT);
        StepShow(2);
    }
    ASSERT_EQ(GetAnimationAct()->GetCurrentSlide(), 2);
    PressKey(pShow, VK_ESCAPE);
    StepShow(2);
    ASSERT_FALSE(GetAnimationAct()->IsShowActive());
    EXPECT_EQ(m_pView->GetPageBrowse().GetCurrentIndex(), 2);
    EXPECT_EQ(Slides()->GetCurPageIndex(), 2);
}

TEST_F(FullFrameTest, TextsAreToldTheShowRunsFromItsVeryFirstFrame)
{
    auto* pProbe = new CShowStateProbe;
    pProbe->SetPageIndex(0);
    pProbe->SetBounds(1000, 1000, 3000, 3000);
    // The slide holds the probe once it is inserted, and the plain pointer stays usable for
    // reading its record while the document lives.
    ASSERT_TRUE(Slides()->InsertObject(pProbe));
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(3);
    // Without a single drawing the loop below would check nothing and pass.
    ASSERT_FALSE(pProbe->arrShowRunning.empty());
    // The first entry matters most: the texts must know about the show before the first frame is
    // painted and not from the second one on.
    for (size_t i = 0; i < pProbe->arrShowRunning.size(); ++i)
        EXPECT_TRUE(pProbe->arrShowRunning[i]) << "drawing " << i;
    GetAnimationAct()->EndShow();
    EXPECT_FALSE(GetTextShowSite()->IsShowRunning());
}

TEST_F(FullFrameTest, ThePenColourOfTheShowSettingsReachesTheBallpointAndTheFeltTip)
{
    // The colour is set before the start, because the show takes it over from the settings when it
    // begins.
    Slides()->GetShowSettings()->crPen = RGB(0, 160, 0);
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    EXPECT_EQ(pShow->GetPenColour(kPenBallpoint), RGB(0, 160, 0));
    EXPECT_EQ(pShow->GetPenColour(kPenFeltTip), RGB(0, 160, 0));
    EXPECT_EQ(pShow->GetPenColour(kPenHighlighter), RGB(255, 255, 0));
    pShow->SetPenKind(kPenBallpoint);
    ShowSlide(0);
    DrawStroke(pShow, {{10, 10}, {40, 40}});
    ASSERT_NE(pShow->GetPageStrokes(0), nullptr);
    // The stroke carries the colour it was drawn with, and the slide is painted from that.
    EXPECT_EQ(pShow->GetPageStrokes(0)->GetAt(0)->crColour, RGB(0, 160, 0));
}

TEST_F(FullFrameTest, TextLinksToASlideOrAPlaceMoveTheRunningShow)
{
    CDrawableObj* pTarget = AddFrame(2, RECT{1000, 1000, 4000, 3000});
    ASSERT_NE(pTarget, nullptr);
    // The show window exists before any show runs, so the refusal just below comes from the
    // missing show and not from a missing window.
    ASSERT_NE(GetFullFrameWnd(), nullptr);
    CTextShowSite* pSite = GetTextShowSite();
    EXPECT_FALSE(pSite->GoToSlideOfObject(pTarget->GetObjectId())) << "no show runs";
    CFullFrameWnd* pShow = StartShow();
    ASSERT_NE(pShow, nullptr);
    StepShow(2);
    ASSERT_EQ(GetAnimationAct()->GetCurrentSlide(), 0);
    EXPECT_TRUE(pSite->GoToSlideOfObject(pTarget->GetObjectId()));
    StepShow(2);
    EXPECT_EQ(GetAnimationAct()->GetCurrentSlide(), 2);
    struct PlaceCase {
        ShowPlace place;
        LONG nSlide;
    };
    // The order matters, as each step starts from the slide the last one reached: from 2 to the
    // first is 0, next is 1, last is 2 and previous is 1.
    static const PlaceCase kCases[] = {{ShowPlace::FirstSlide, 0},
                                       {ShowPlace::NextSlide, 1},
                                       {ShowPlace::LastSlide, 2},
                                       {ShowPlace::PreviousSlide, 1}};
    for (const PlaceCase& c : kCases) {
        SCOPED_TRACE(c.nSlide);
        pSite->GoToPlace(c.place);
        StepShow(2);
        EXPECT_EQ(GetAnimationAct()->GetCurrentSlide(), c.nSlide);
    }
    // The show is running now, so this refusal is due to the unknown id alone.
    EXPECT_FALSE(pSite->GoToSlideOfObject(0x7FFFFF)) << "no slide holds it";
}

} // namespace
