// The still part of the show's picture, kept while a fade plays over it: the frames it gives
// are those of a picture drawn in full, and what changes below the fade shows at once.

#include "animation/XAnimationAct.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "animation/tests/ShowRunTestSupport.h"

namespace show_still_layer_test {

using namespace runner_test;

constexpr int kFade = 20;
constexpr LONG kOneSecond = 100;
constexpr COLORREF kBlue = RGB(30, 60, 200);
// Inside the red shape, inside the faded blue one, and on the white page beside both.
constexpr POINT kOnRed{40, 40};
constexpr POINT kOnBlue{125, 110};
constexpr POINT kOnWhite{300, 20};

class ShowStillLayer : public ShowRunTest {
protected:
    // Slide 0: white, a red shape that stays, and a blue one that fades in on a click.
    void SetUp() override
    {
        ShowRunTest::SetUp();
        AddColourShape(90, RGB(255, 255, 255), 0, RECT{0, 0, 20000, 20000});
        m_pRed = AddColourShape(101, RGB(255, 0, 0), 0, RECT{200, 200, 1800, 1800});
        AddColourShape(102, kBlue, 0);
        SXBuild* pFade = Build(kTargetObject, 102, kEffectEntrance, kFade, kStartOnClick);
        pFade->effect.nSpeed = kOneSecond;
        AddPageBuild(0, pFade);
        ASSERT_TRUE(Start());
        ASSERT_GE(TickUntilWaiting(), 0);
        ASSERT_TRUE(Key(VK_SPACE));
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(Tick(), 1);
        ASSERT_FALSE(m_pRunner->IsWaitingForClick()) << "the fade still plays";
    }
    std::vector<BYTE> Picture() const
    {
        const DibSection* pDib = m_pRunner->GetComposition();
        const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
        const size_t nBytes = static_cast<size_t>(header.biWidth) * std::abs(header.biHeight) * 4;
        return std::vector<BYTE>(pDib->bits, pDib->bits + nBytes);
    }
    DWORD Composed(POINT pt) const { return ShowRunTest::Composed(pt.x, pt.y); }
    SXObjectToDraw* DrawItemOf(const CDrawableObj* pObject) const
    {
        for (int j = 0; j < m_pRunner->GetDrawItemCount(); ++j) {
            if (m_pRunner->GetDrawItem(j)->pObject == pObject)
                return m_pRunner->GetDrawItem(j);
        }
        return nullptr;
    }

    CColourShape* m_pRed = nullptr;
};

} // namespace show_still_layer_test

namespace show_still_layer_test {

TEST_F(ShowStillLayer, AFrameOverTheKeptStillPartEqualsTheFrameDrawnInFull)
{
    EXPECT_TRUE(m_pRunner->IsStillLayerKept());
    const DWORD dwHalfBlue = Composed(kOnBlue);
    EXPECT_NE(dwHalfBlue, kWhitePixel);
    EXPECT_NE(dwHalfBlue, PixelFromColour(kBlue));
    m_pRunner->ComposeFrame();
    const std::vector<BYTE> arrOverKept = Picture();
    m_pRunner->m_bRepaint = 1;
    m_pRunner->ComposeFrame();
    m_pRunner->m_bRepaint = 0;
    EXPECT_TRUE(arrOverKept == Picture()) << "the frame drawn in full differs";
    EXPECT_EQ(Composed(kOnBlue), dwHalfBlue);
    EXPECT_EQ(Composed(kOnRed), PixelFromColour(RGB(255, 0, 0)));
    EXPECT_EQ(Composed(kOnWhite), kWhitePixel);
}

TEST_F(ShowStillLayer, AStillItemHiddenOrRedrawnOnRequestShowsSoInTheNextFrame)
{
    SXObjectToDraw* pRedItem = DrawItemOf(m_pRed);
    ASSERT_NE(pRedItem, nullptr);
    pRedItem->dwFlags |= kDrawHidden;
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(Composed(kOnRed), kWhitePixel) << "a hidden item draws nothing";
    pRedItem->dwFlags &= ~kDrawHidden;
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(Composed(kOnRed), PixelFromColour(RGB(255, 0, 0)));
    // An object that draws differently asks for a repaint.
    m_pRed->m_cr = RGB(0, 255, 0);
    m_pRunner->m_bRepaint = 1;
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(Composed(kOnRed), PixelFromColour(RGB(0, 255, 0)));
    ASSERT_EQ(Tick(), 1);
    EXPECT_EQ(Composed(kOnRed), PixelFromColour(RGB(0, 255, 0))) << "the layer kept again holds the new look";
    EXPECT_TRUE(m_pRunner->IsStillLayerKept());
}

} // namespace show_still_layer_test
