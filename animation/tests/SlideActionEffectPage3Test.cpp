// The "正文文本动画" page.

#include "animation/SlideActionEffectPage3.h"

#include "animation/ActionBits.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/tests/EffectOptionsSheetTestSupport.h"

using namespace effect_sheet_test;

class SlideActionEffectPage3Test : public EffectSheetTest {
protected:
    // The page is held by the fixture, not by a local, because its window is still used after this
    // returns.
    HWND OpenOn(SXBuild* pBuild)
    {
        m_pPage = std::make_unique<CSlideActionEffectPage3>(m_pBox, pBuild);
        return Open(*m_pPage, IDD_SLIDE_ACTION_TEXT);
    }
    void SetUp() override
    {
        EffectSheetTest::SetUp();
        m_pBox = AddTextBox(7);
    }
    CTextRectObj* m_pBox = nullptr;
    std::unique_ptr<CSlideActionEffectPage3> m_pPage;
};

// The grouping sits in the top four bits of dwTargetOptions and the interval, in tenths of a
// second, in the low 16. Choosing a grouping changes the first without losing the second, so the
// 25 stored here comes back as 2.50.
TEST_F(SlideActionEffectPage3Test, GroupingByFirstLevelParagraphsShowsAndStepsTheInterval)
{
    SXBuild* pBuild = Build(kTargetTextBox, 7, kEffectEntrance, 12);
    pBuild->dwTargetOptions = 25;  // as one object, 2.5 s kept
    HWND hPage = OpenOn(pBuild);
    EXPECT_EQ(SelectedText(hPage, IDC_TEXT_GROUPING), CString(u"作为一个对象"));
    EXPECT_FALSE(IsChecked(hPage, IDC_TEXT_AUTO_INTERVAL));
    EXPECT_FALSE(IsEnabled(hPage, IDC_TEXT_AUTO_INTERVAL));
    EXPECT_FALSE(IsEnabled(hPage, IDC_TEXT_INTERVAL));
    // The stored 25 is hidden, not cleared: the box reads 0 while the text runs as one object.
    EXPECT_EQ(ItemText(hPage, IDC_TEXT_INTERVAL), CString(u"0"));
    EXPECT_FALSE(IsEnabled(hPage, IDC_TEXT_REVERSE_ORDER));

    Choose(hPage, IDC_TEXT_GROUPING, u"按第一级段落");
    EXPECT_EQ(pBuild->dwTargetOptions >> 28, 2u);
    EXPECT_TRUE(IsChecked(hPage, IDC_TEXT_AUTO_INTERVAL));
    EXPECT_TRUE(IsEnabled(hPage, IDC_TEXT_INTERVAL));
    EXPECT_EQ(ItemText(hPage, IDC_TEXT_INTERVAL), CString(u"2.50"));
    EXPECT_TRUE(IsEnabled(hPage, IDC_TEXT_REVERSE_ORDER));
    PressSpin(hPage, IDC_TEXT_INTERVAL_SPIN, /*bUp=*/true);
    // One press adds half a second: 25 tenths become 30.
    EXPECT_EQ(pBuild->dwTargetOptions & 0xFFFF, 30u);
    EXPECT_EQ(ItemText(hPage, IDC_TEXT_INTERVAL), CString(u"3.00"));
    TypeAndLeave(hPage, IDC_TEXT_INTERVAL, u"0.3", EN_KILLFOCUS);
    // 0.3 s is less than one step, so stepping down stops at zero instead of wrapping. The whole
    // word is compared to show that grouping 2 survives.
    PressSpin(hPage, IDC_TEXT_INTERVAL_SPIN, /*bUp=*/false);
    EXPECT_EQ(pBuild->dwTargetOptions, 2u << 28);

    Choose(hPage, IDC_TEXT_GROUPING, u"所有段落同时");
    EXPECT_EQ(pBuild->dwTargetOptions >> 28, 1u);
    // Paragraphs that run together have no gap to time.
    EXPECT_FALSE(IsEnabled(hPage, IDC_TEXT_INTERVAL));
}

TEST_F(SlideActionEffectPage3Test, ShapeAndReverseOrderBitsAndTheUncheckedInterval)
{
    SXBuild* pBuild = Build(kTargetTextBox, 7, kEffectEntrance, 12);
    // Grouping 3 with an interval of 40 tenths, 4 s.
    pBuild->dwTargetOptions = (3u << 28) | 40;
    HWND hPage = OpenOn(pBuild);
    Click(hPage, IDC_TEXT_ANIMATE_SHAPE);
    EXPECT_EQ(pBuild->dwTargetOptions & kTextOptionAnimateFrame, kTextOptionAnimateFrame);
    Click(hPage, IDC_TEXT_REVERSE_ORDER);
    EXPECT_EQ(pBuild->dwTargetOptions & kTextOptionFrameAfterText, kTextOptionFrameAfterText);
    Click(hPage, IDC_TEXT_ANIMATE_SHAPE);
    EXPECT_EQ(pBuild->dwTargetOptions & kTextOptionAnimateFrame, 0u);

    Click(hPage, IDC_TEXT_AUTO_INTERVAL);
    // The constant takes the place of the 40 tenths in the same 16 bits, so the old interval is
    // not kept there.
    EXPECT_EQ(pBuild->dwTargetOptions & 0xFFFF, CSlideActionEffectPage3::kNoAutoIntervalBits);
    EXPECT_TRUE(IsChecked(hPage, IDC_TEXT_AUTO_INTERVAL));
}
