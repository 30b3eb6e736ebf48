/*
 * Sets up and drives a complete show on top of RunnerTest, adding the window, libraries, slide
 * order and transitions before a test runs. Helpers put shapes, builds and transitions on the
 * slides; Start begins the run, Send, Key and Click hand messages straight to the runner, and Tick
 * moves the clock and lets the runner act on them. Composed and Shown then read a pixel of the
 * composition or of the window. The libraries and the window belong to the fixture, so TearDown
 * ends the show and unregisters them before those members go.
 */
#pragma once
// A show of three real slides played headless: a window on the headless host, the manual
// clock stepped 15 ms a tick, the transition library of the program folder, and pixels of the
// composition and the window to look at.

#include <cstdlib>
#include <memory>

#include "animation/AnimationLibrary.h"
#include "animation/TransitionLibrary.h"
#include "animation/tests/RunnerTestSupport.h"
#include "app/DLLManager.h"
#include "platform/base/Path.h"
#include "dibs/DibSection.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/Wnd.h"
#include "slides/PageBuild.h"

namespace runner_test {

constexpr int kShowWidth = 320;
constexpr int kShowHeight = 240;
// Black and white read the same with red and blue swapped, so these two serve for both Composed
// and Shown.
constexpr COLORREF kWhitePixel = 0x00FFFFFF;
constexpr COLORREF kBlackPixel = 0x00000000;
constexpr UINT kTickMs = 15;
// Transition effect ids of the transition library.
constexpr WORD kTransitionCut = 0;
constexpr WORD kTransitionWipeRight = 57;

// A rectangle of one colour over its bounds.
class CColourShape : public CDrawableObj {
public:
    explicit CColourShape(COLORREF cr) : m_cr(cr) {}
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        // A copy in slide units; the mapper rewrites it in place to device pixels, leaving the
        // shape's bounds untouched.
        RECT rc = GetBoundsRect();
        pMapper->LogicalToDeviceRects(&rc, 1);
        pDC->FillSolidRect(&rc, m_cr);
    }
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
    BOOL HitTestPoint(const POINT* pPoint, int) override
    {
        const RECT rc = GetBoundsRect();
        // Half-open in slide units: with the default bounds, x 2000 hits and x 6000 does not.
        return pPoint->x >= rc.left && pPoint->x < rc.right && pPoint->y >= rc.top && pPoint->y < rc.bottom ? TRUE : FALSE;
    }
    COLORREF m_cr;
};

// 0x00RRGGBB of a pixel of the picture.
inline DWORD PixelOf(const DibSection* pDib, int x, int y)
{
    const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
    const int nHeight = std::abs(header.biHeight);
    // A positive height means the rows are stored bottom up: in a picture 240 high, y 20 is row
    // 219. The picture must have 32 bits a pixel, and x and y must lie inside it.
    const int nRow = header.biHeight > 0 ? nHeight - 1 - y : y;
    return reinterpret_cast<const DWORD*>(pDib->bits + static_cast<size_t>(nRow) * header.biWidth * 4)[x] & 0x00FFFFFF;
}

// A GDI colour as the picture holds it.
inline DWORD PixelFromColour(COLORREF cr)
{
    // Swaps red and blue: RGB(255, 0, 0) is 0x000000FF as a COLORREF and 0x00FF0000 here.
    return (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
}

// The effects library of the program folder through a manager of the test's own, so that the
// program's manager never holds it.
class CPrivateAnimationLibrary : public CAnimationLibrary {
public:
    explicit CPrivateAnimationLibrary(CDLLManager* pManager) : m_pManager(pManager) {}
    BOOL HasExport(AnimationExport nExport) override { return Bind(nExport) != nullptr ? TRUE : FALSE; }
    void BeginAni(AniFrameState* pFrame) override { Call<int (*)(AniFrameState*)>(kExportBeginAni, pFrame); }
    void InitAniStartTime(SXAnimationParam* pAction) override
    {
        Call<int (*)(SXAnimationParam*)>(kExportInitAniStartTime, pAction);
    }
    void CalcCurrentAniFrame(SXAnimationParam* pAction, double dElapsed) override
    {
        Call<int (*)(SXAnimationParam*, double)>(kExportCalcCurrentAniFrame, pAction, dElapsed);
    }
    void DrawAniFrame(AniFrameState* pFrame) override { Call<int (*)(AniFrameState*)>(kExportDrawAniFrame, pFrame); }
    BOOL DrawAniFrameInArea(AniFrameState* pFrame, RECT* prcDrawn) override
    {
        // Bound by hand instead of through Call, because a missing export has to fall back to the
        // base class and not pass silently.
        auto pfn = reinterpret_cast<int (*)(AniFrameState*, RECT*)>(Bind(kExportDrawAniFrameArea));
        if (pfn == nullptr)
            return CAnimationLibrary::DrawAniFrameInArea(pFrame, prcDrawn);
        pfn(pFrame, prcDrawn);
        return TRUE;
    }
    void EndAni(AniFrameState* pFrame) override { Call<int (*)(AniFrameState*)>(kExportEndAni, pFrame); }
    void AlphaBlendResized(AniFrameState* pFrame, int nAlpha, double dX, double dY) override
    {
        Call<int (*)(AniFrameState*, int, double, double, int, int)>(kExportAlphaBlendResized, pFrame, nAlpha, dX, dY, 0, 0);
    }
    void AlphaBlendResizedMixedColor(AniFrameState* pFrame, int nAlpha, double dX, double dY, COLORREF cr, double d) override
    {
        Call<int (*)(AniFrameState*, int, double, double, int, COLORREF, double)>(kExportAlphaBlendResizedMixedColor, pFrame,
                                                                                    nAlpha, dX, dY, 0, cr, d);
    }

private:
    FARPROC Bind(AnimationExport nExport)
    {
        return m_pManager->GetFunction(u"Animation", GetAnimationExportName(nExport));
    }
    template <class TFunction, class... TArgs>
    void Call(AnimationExport nExport, TArgs... args)
    {
        // An export that cannot be bound makes the call do nothing. TFunction must match the
        // export's real signature, since the cast turns off the compiler's check.
        if (auto pfn = reinterpret_cast<TFunction>(Bind(nExport)))
            pfn(args...);
    }
    CDLLManager* m_pManager;
};

class ShowRunTest : public RunnerTest {
protected:
    void SetUp() override
    {
        RunnerTest::SetUp();
        m_libraries.SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
        m_pTransitions = CreateTransitionLibraryBinding(&m_libraries);
        SetTransitionLibraryForTests(m_pTransitions.get());
        SetAnimationLibraryForTests(&m_effects);
        EnsureSlides(3);
        m_pClock = std::make_unique<lumora::CManualClockScope>(kClockStart);
        CHeadlessHost::Get().ClearMessageBoxes();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), u"show", WS_POPUP | WS_VISIBLE,
                                   CRect(0, 0, kShowWidth, kShowHeight), nullptr, 0));
        m_pRunner->m_bStopped = 1;
        m_pRunner->SetShowClock(-1);
        UseOrder({0, 1, 2});
        // Tests that need another transition call SetTransition again before Start.
        for (int i = 0; i < 3; ++i)
            SetTransition(i, kTransitionCut, 100, kTransFlagAdvanceOnClick);
    }
    void TearDown() override
    {
        // The show ends while its window, clock and libraries still exist; the library pointers
        // are cleared afterwards because they refer to members of this fixture.
        m_pRunner->EndShow();
        m_wnd.DestroyWindow();
        m_pClock.reset();
        SetAnimationLibraryForTests(nullptr);
        SetTransitionLibraryForTests(nullptr);
        RunnerTest::TearDown();
    }

    // Takes slide indices in showing order; slides may be left out. The position is put back to
    // the first entry.
    void UseOrder(const std::vector<DWORD>& arrSlides)
    {
        CDWordArray arrOrder;
        for (DWORD dwSlide : arrSlides)
            arrOrder.Add(dwSlide);
        m_pRunner->GetShowBehavior().SetOrder(arrOrder);
        m_pRunner->GetShowBehavior().SetPosition(0);
    }
    // wDuration counts hundredths of a second and dwAdvance tenths: 100 is one second, 5 is 500
    // ms.
    void SetTransition(int nSlide, WORD wEffect, WORD wDuration, WORD wFlags, DWORD dwAdvance = 0)
    {
        SlideTransitionRecord& record = Slides()->GetPage(nSlide)->GetTransition();
        record.wEffect = wEffect;
        record.wDuration = wDuration;
        record.wFlags = wFlags;
        record.dwAdvanceTime = dwAdvance;
    }
    // A shape of the colour over the middle of the slide (the page's own build list gets the
    // builds given to AddPageBuild).
    CColourShape* AddColourShape(LONG nId, COLORREF cr, int nSlide, const RECT& rc = RECT{2000, 2000, 6000, 5000})
    {
        CColourShape* pShape = Place(new CColourShape(cr), nId, nSlide);
        pShape->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        return pShape;
    }
    void AddPageBuild(int nSlide, const SXBuild* pBuild)
    {
        // The page gets its own copy, so changes to pBuild after this call do not reach the slide.
        Slides()->GetPage(nSlide)->AddAnimationItem(CopyPageBuild(*pBuild).release());
    }
    BOOL Start(int nMode = kShowFullScreen)
    {
        return m_pRunner->StartShow(&m_wnd, RECT{0, 0, kShowWidth, kShowHeight}, nMode, Slides(), nullptr, FALSE);
    }
    // One timer tick; the step's answer.
    int Tick()
    {
        // The clock moves first, so that the step sees 15 ms more than the one before.
        lumora::AdvanceManualClock(kTickMs);
        return m_pRunner->Step();
    }
    // Ticks until the runner waits for a click; the number of ticks, -1 past the limit.
    int TickUntilWaiting(int nLimit = 400)
    {
        // Checks before ticking, so a show that already waits gives 0. The default limit is 6
        // seconds of show time; -1 also comes back when the run ends first.
        for (int i = 0; i < nLimit; ++i) {
            if (m_pRunner->IsWaitingForClick())
                return i;
            if (Tick() == 0)
                return -1;
        }
        return -1;
    }
    BOOL Send(UINT nMessage, WPARAM wParam, LPARAM lParam = 0)
    {
        MSG msg{};
        msg.hwnd = m_wnd.GetSafeHwnd();
        msg.message = nMessage;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return m_pRunner->TranslateShowInput(&msg);
    }
    BOOL Key(UINT nKey) { return Send(WM_KEYDOWN, nKey); }
    BOOL Click(int x, int y) { return Send(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); }
    DWORD Composed(int x, int y) const { return PixelOf(m_pRunner->GetComposition(), x, y); }
    DWORD Shown(int x, int y) { return LumoraGetWindowPixel(m_wnd.GetSafeHwnd(), x, y) & 0x00FFFFFF; }

    static constexpr ULONGLONG kClockStart = 7000000;
    std::unique_ptr<lumora::CManualClockScope> m_pClock;
    CWnd m_wnd;
    // Declared before m_effects and m_pTransitions, which are made from its address, so that it
    // outlives both.
    CDLLManager m_libraries;
    CPrivateAnimationLibrary m_effects{&m_libraries};
    std::unique_ptr<CTransitionLibrary> m_pTransitions;
};

} // namespace runner_test
