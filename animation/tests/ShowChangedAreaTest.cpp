// A frame that puts back only the changed part of the kept still layer: whatever draws into the
// show's picture (an effect, the pen pointer, the ink, a transition), the frame equals the one
// composed over a whole copy of the layer.

#include "animation/XAnimationAct.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "animation/ActionBits.h"
#include "animation/ShowWindowSite.h"
#include "animation/tests/ShowRunTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace show_changed_area_test {

using namespace runner_test;

constexpr int kFade = 20;
constexpr int kFly = 12;
constexpr LONG kOneSecond = 100;
constexpr int kPenWidth = 5;

// A show window that draws a pen pointer where the test puts it and ink through the points the
// test adds, answering where it drew as the show window does.
class CInkingShowWindow : public CShowWindowSite {
public:
    explicit CInkingShowWindow(CWnd* pWnd) : m_pWnd(pWnd) {}
    CWnd* GetFullFrameWnd() override { return m_pWnd; }
    BOOL IsShowWindowVisible() override { return TRUE; }
    RECT DrawPenPointer(CDC* pDC) override
    {
        const RECT rc{m_ptPointer.x - 4, m_ptPointer.y - 4, m_ptPointer.x + 4, m_ptPointer.y + 4};
        CBrush brush(RGB(0, 160, 0));
        CBrush* pOld = pDC->SelectObject(&brush);
        pDC->Ellipse(&rc);
        pDC->SelectObject(pOld);
        return rc;
    }
    RECT DrawSlideInk(CDC* pDC) override
    {
        if (m_arrInk.size() < 2)
            return RECT{0, 0, 0, 0};
        CPen pen(PS_SOLID, kPenWidth, RGB(200, 0, 200));
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(m_arrInk.front());
        RECT rc{m_arrInk.front().x, m_arrInk.front().y, m_arrInk.front().x, m_arrInk.front().y};
        for (const POINT& pt : m_arrInk) {
            pDC->LineTo(pt);
            rc = RECT{std::min(rc.left, pt.x), std::min(rc.top, pt.y), std::max(rc.right, pt.x), std::max(rc.bottom, pt.y)};
        }
        pDC->SelectObject(pOld);
        ::InflateRect(&rc, kPenWidth, kPenWidth);
        return rc;
    }

    CWnd* m_pWnd;
    POINT m_ptPointer{20, 20};
    std::vector<POINT> m_arrInk;
};

class ShowChangedArea : public ShowRunTest {
protected:
    // Slide 0: white, a red shape that stays and a blue one that flies in on a click. Slide 1,
    // entered by a wipe: white, a green shape that stays and an orange one that fades in.
    void SetUp() override
    {
        ShowRunTest::SetUp();
        SetShowWindowSite(&m_window);
        for (int nSlide = 0; nSlide < 2; ++nSlide)
            AddColourShape(90 + nSlide, RGB(255, 255, 255), nSlide, RECT{0, 0, 20000, 20000});
        AddColourShape(101, RGB(255, 0, 0), 0, RECT{200, 200, 1800, 1800});
        AddColourShape(102, RGB(30, 60, 200), 0);
        AddColourShape(201, RGB(0, 200, 0), 1, RECT{200, 200, 1800, 1800});
        AddColourShape(202, RGB(255, 140, 0), 1);
        AddEntrance(0, 102, kFly);
        AddEntrance(1, 201, kFade, kAfterEffectDim);
        AddEntrance(1, 202, kFade);
        SetTransition(1, kTransitionWipeRight, kOneSecond, kTransFlagAdvanceOnClick);
    }
    void TearDown() override
    {
        ShowRunTest::TearDown();
        SetShowWindowSite(nullptr);
    }
    void AddEntrance(int nSlide, LONG nId, int nEffect, DWORD dwAfterEffect = 0)
    {
        SXBuild* pBuild = Build(kTargetObject, nId, kEffectEntrance, nEffect, kStartOnClick);
        pBuild->effect.nSpeed = kOneSecond;
        pBuild->effect.dwAfterEffect = dwAfterEffect;
        pBuild->effect.crDim = RGB(120, 120, 120);
        AddPageBuild(nSlide, pBuild);
    }
    std::vector<BYTE> Picture() const
    {
        const DibSection* pDib = m_pRunner->GetComposition();
        const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
        const size_t nBytes = static_cast<size_t>(header.biWidth) * std::abs(header.biHeight) * 4;
        return std::vector<BYTE>(pDib->bits, pDib->bits + nBytes);
    }
    // The frame a tick composes over the part of the layer it puts back, against the same frame
    // composed over a whole copy of it; TRUE when the tick put back only a part.
    BOOL ExpectFrameAsOverWholeLayer(const char* pszWhat)
    {
        const BOOL bPartial = m_pRunner->m_bStillLayerKept && !m_pRunner->m_changes.IsAll();
        EXPECT_EQ(Tick(), 1) << pszWhat;
        const std::vector<BYTE> arrPartial = Picture();
        m_pRunner->m_changes.AddAll();
        m_pRunner->ComposeFrame();
        EXPECT_TRUE(arrPartial == Picture()) << pszWhat << ": the frame differs from the one over the whole layer";
        return bPartial;
    }
    void StartEffectOnClick()
    {
        ASSERT_GE(TickUntilWaiting(), 0);
        ASSERT_TRUE(Key(VK_SPACE));
        ASSERT_EQ(Tick(), 1);
    }

    CInkingShowWindow m_window{&m_wnd};
};

TEST_F(ShowChangedArea, EveryPathIntoThePictureLeavesTheFrameOfAWholeCopy)
{
    ASSERT_TRUE(Start());
    StartEffectOnClick();
    int nPartial = 0;
    // The flying shape alone, then with the pointer moving over it, then with ink growing.
    for (int i = 0; i < 4; ++i)
        nPartial += ExpectFrameAsOverWholeLayer("fly");
    for (int i = 0; i < 4; ++i) {
        m_window.m_ptPointer = POINT{40 + 25 * i, 60 + 10 * i};
        nPartial += ExpectFrameAsOverWholeLayer("fly and pointer");
    }
    for (int i = 0; i < 4; ++i) {
        m_window.m_arrInk.push_back(POINT{250 - 30 * i, 30 + 40 * i});
        nPartial += ExpectFrameAsOverWholeLayer("fly, pointer and ink");
    }
    EXPECT_GE(nPartial, 10) << "frames while the fly plays put back only a part of the layer";
    ASSERT_FALSE(m_pRunner->IsWaitingForClick()) << "the fly still plays";

    // The click that ends the fly goes on to slide 1 (the ink goes with the slide); its wipe,
    // ended by a click, then its fade under the pointer.
    m_window.m_arrInk.clear();
    ASSERT_TRUE(Key(VK_SPACE));
    for (int i = 0; i < 10 && m_pRunner->GetTransitionPhase() != kTransRunning; ++i)
        ASSERT_EQ(Tick(), 1);
    ASSERT_EQ(m_pRunner->GetTransitionPhase(), kTransRunning);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Tick(), 1) << "wipe";
    ASSERT_TRUE(Key(VK_SPACE));
    ASSERT_EQ(Tick(), 1);
    ASSERT_EQ(m_pRunner->GetTransitionPhase(), kTransNone);
    ASSERT_EQ(m_pRunner->GetCurrentSlide(), 1);
    ASSERT_GE(TickUntilWaiting(), 0);
    ASSERT_TRUE(Key(VK_SPACE));
    EXPECT_FALSE(ExpectFrameAsOverWholeLayer("first fade frame after the wipe"))
        << "the wipe changed the whole picture";
    nPartial = 0;
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(m_pRunner->GetRunningCount(), 1) << "the fade plays";
        m_window.m_ptPointer = POINT{300 - 40 * i, 200 - 30 * i};
        nPartial += ExpectFrameAsOverWholeLayer("fade and pointer");
    }
    EXPECT_GE(nPartial, 5);

    // The green shape, faded in, stays dimmed and is drawn so on every frame of the next fade.
    ASSERT_GE(TickUntilWaiting(), 0);
    ASSERT_TRUE(Key(VK_SPACE));
    nPartial = 0;
    for (int i = 0; i < 6; ++i) {
        ASSERT_FALSE(m_pRunner->IsWaitingForClick()) << "the fade plays";
        nPartial += ExpectFrameAsOverWholeLayer("dimmed shape under a fade");
    }
    EXPECT_GE(nPartial, 5);
    EXPECT_EQ(Composed(40, 40), PixelFromColour(RGB(120, 120, 120))) << "the green shape is dimmed";
}

TEST_F(ShowChangedArea, APointerOnlyPutsBackWhereItWasAndNothingElse)
{
    ASSERT_TRUE(Start());
    StartEffectOnClick();
    ASSERT_EQ(Tick(), 1);
    m_window.m_ptPointer = POINT{100, 100};
    ASSERT_EQ(Tick(), 1);
    // The fly's image and the pointer's disc, nothing of the page beside them.
    const RECT rc = m_pRunner->m_changes.Within(kShowWidth, kShowHeight);
    EXPECT_FALSE(m_pRunner->m_changes.IsAll());
    EXPECT_LE(rc.left, 96);
    EXPECT_LE(rc.top, 96);
    EXPECT_GE(rc.right, 104);
    EXPECT_GE(rc.bottom, 104);
    EXPECT_LT((rc.right - rc.left) * (rc.bottom - rc.top), kShowWidth * kShowHeight);
}

} // namespace show_changed_area_test
