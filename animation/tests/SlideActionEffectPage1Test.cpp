// The "效果" page for drawing objects and text.

#include "animation/SlideActionEffectPage1.h"

#include "animation/ActionBits.h"
#include "animation/EffectOptionsSheet.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/tests/EffectOptionsSheetTestSupport.h"
#include "app/ColourPicker.h"
#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"
#include "framework/UniqueNameArray.h"
#include "text/FontFaceList.h"

using namespace effect_sheet_test;

namespace effect_page1_test {

// Drives the effect page of shapes and text boxes and checks the packed words of the build's
// effect record. dwAfterEffect joins the after-animation choice, the text sending mode and a unit
// delay; dwOption joins choice and flag bits at the bottom with an amount or a font name index
// from bit 12 up. A test fills a build, opens the page on it and then acts on the controls, which
// covers reading stored values as well as writing them. Several tests set bits that belong to
// another control, to show that a change leaves them alone.
constexpr DWORD kUnitDelayMask = 0x0FFFFF00;
constexpr int kUnitDelayShift = 8;

// The delay lies in bits 8 to 27 and counts tenths of a percent. For example 0x1420 gives 0x14,
// which is 20 and is shown as 2.00, while the low byte 0x20 is the sending mode.
DWORD StoredUnitDelay(const SXBuild* pBuild) { return (pBuild->effect.dwAfterEffect & kUnitDelayMask) >> kUnitDelayShift; }

} // namespace effect_page1_test

using effect_page1_test::StoredUnitDelay;

class SlideActionEffectPage1Test : public EffectSheetTest {
protected:
    // The page is held by the fixture. After a second call the handle from the first must not be
    // used, since the page object behind it has been replaced.
    HWND OpenOn(CDrawableObj* pObject, SXBuild* pBuild)
    {
        m_pPage = std::make_unique<CSlideActionEffectPage1>(pObject, pBuild);
        return Open(*m_pPage, IDD_SLIDE_ACTION_EFFECT);
    }
    int StoreCount() const { return static_cast<int>(Data()->GetUniqueFiles()->GetSize()); }

    std::unique_ptr<CSlideActionEffectPage1> m_pPage;
};

TEST_F(SlideActionEffectPage1Test, LetterDelayOfATextBoxStepsByOnePercentAndKeepsTenthsOfATypedValue)
{
    CTextRectObj* pBox = AddTextBox(7);
    SXBuild* pBuild = Build(kTargetTextBox, 7, kEffectEntrance, 12);
    // The delay bits are zero here, so the field opens with 0.00.
    pBuild->effect.dwAfterEffect = 0x20;  // by letter
    HWND hPage = OpenOn(pBox, pBuild);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_TEXT_SENDING), CString(u"按字母"));
    EXPECT_TRUE(IsShown(hPage, IDC_EFFECT_DELAY_LETTERS_PERCENT));
    EXPECT_FALSE(IsShown(hPage, IDC_EFFECT_DELAY_WORDS_PERCENT));
    EXPECT_TRUE(IsEnabled(hPage, IDC_EFFECT_UNIT_DELAY));
    EXPECT_EQ(ItemText(hPage, IDC_EFFECT_UNIT_DELAY), CString(u"0.00"));

    PressSpin(hPage, IDC_EFFECT_UNIT_DELAY_SPIN, /*bUp=*/true);
    PressSpin(hPage, IDC_EFFECT_UNIT_DELAY_SPIN, /*bUp=*/true);
    // One press adds 10 tenths, a whole percent, so two presses from 0 give 20.
    EXPECT_EQ(StoredUnitDelay(pBuild), 20u);
    EXPECT_EQ(ItemText(hPage, IDC_EFFECT_UNIT_DELAY), CString(u"2.00"));
    PressSpin(hPage, IDC_EFFECT_UNIT_DELAY_SPIN, /*bUp=*/false);
    EXPECT_EQ(StoredUnitDelay(pBuild), 10u);
    // Stepping rewrites the delay bits alone; the sending mode in the low byte has to survive.
    EXPECT_EQ(pBuild->effect.dwAfterEffect & 0xFF, 0x20u);

    // Digits past the first decimal are cut, not rounded: 12.345 becomes 123 tenths and is shown
    // again as 12.30.
    TypeAndLeave(hPage, IDC_EFFECT_UNIT_DELAY, u"12.345", EN_KILLFOCUS);
    EXPECT_EQ(StoredUnitDelay(pBuild), 123u);
    EXPECT_EQ(ItemText(hPage, IDC_EFFECT_UNIT_DELAY), CString(u"12.30"));
    // The upper limit is 10000 tenths, which is 1000 percent, so 5000 is clamped to it.
    TypeAndLeave(hPage, IDC_EFFECT_UNIT_DELAY, u"5000", EN_KILLFOCUS);
    EXPECT_EQ(StoredUnitDelay(pBuild), 10000u);
    // Text that is no number counts as 0 and does not keep the former delay.
    TypeAndLeave(hPage, IDC_EFFECT_UNIT_DELAY, u"abc", EN_KILLFOCUS);
    EXPECT_EQ(StoredUnitDelay(pBuild), 0u);

    // The two percent labels take turns: the one shown follows the sending mode.
    Choose(hPage, IDC_EFFECT_TEXT_SENDING, u"按字/词");
    EXPECT_EQ(pBuild->effect.dwAfterEffect & kTextSendingMask, 0x10u);
    EXPECT_TRUE(IsShown(hPage, IDC_EFFECT_DELAY_WORDS_PERCENT));
    EXPECT_FALSE(IsShown(hPage, IDC_EFFECT_DELAY_LETTERS_PERCENT));
    // Text sent all at once has no units to space out, so the delay field and its label are
    // disabled.
    Choose(hPage, IDC_EFFECT_TEXT_SENDING, u"整批发送");
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_UNIT_DELAY));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_DELAY_LETTERS_PERCENT));
}

TEST_F(SlideActionEffectPage1Test, OtherObjectsCannotSendTextAndExitsHaveNoAfterEffect)
{
    CShapeObj* pShape = AddShape(3);
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectExit, 12);
    HWND hPage = OpenOn(pShape, pBuild);
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_TEXT_SENDING));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_UNIT_DELAY));
    // With no text to send, the letters label is still the one shown.
    EXPECT_TRUE(IsShown(hPage, IDC_EFFECT_DELAY_LETTERS_PERCENT));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_AFTER));
}

TEST_F(SlideActionEffectPage1Test, AfterAnimationChoicesAndTheDimColour)
{
    CShapeObj* pShape = AddShape(3);
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    pBuild->effect.crDim = RGB(1, 2, 3);
    // The sending mode bit is set so that the checks below can tell whether an after-animation
    // choice disturbs it.
    pBuild->effect.dwAfterEffect = 0x20;
    HWND hPage = OpenOn(pShape, pBuild);
    ASSERT_EQ(ComboCount(hPage, IDC_EFFECT_AFTER), 4);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_AFTER), CString(u"不变暗"));

    Choose(hPage, IDC_EFFECT_AFTER, u"下次鼠标单击时隐藏");
    // The choice is stored as the number 3 under its mask, and 0x20 outside the mask stays.
    EXPECT_EQ(pBuild->effect.dwAfterEffect & kAfterEffectMask, 3u);
    EXPECT_EQ(pBuild->effect.dwAfterEffect & ~kAfterEffectMask, 0x20u);

    // A cancelled colour dialog keeps the colour but dims.
    Host().QueueCommonDialogAnswer(CommonDialogAnswer{});
    Choose(hPage, IDC_EFFECT_AFTER, u"改变颜色...");
    EXPECT_EQ(pBuild->effect.dwAfterEffect & kAfterEffectMask, kAfterEffectDim);
    EXPECT_EQ(pBuild->effect.crDim, RGB(1, 2, 3));

    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.dwValue = RGB(0, 160, 80);
    // The answer has to be queued before the choice is made, because choosing this entry opens the
    // colour dialog at once.
    Host().QueueCommonDialogAnswer(answer);
    // The entry is already selected. Choosing it again asks for a colour again, which lets the
    // user change the dim colour.
    Choose(hPage, IDC_EFFECT_AFTER, u"改变颜色...");
    EXPECT_EQ(pBuild->effect.crDim, RGB(0, 160, 80));
}

TEST_F(SlideActionEffectPage1Test, AnEffectWithoutOptionShowsTheDisabledPropertyRow)
{
    CShapeObj* pShape = AddShape(3);
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 2);  // 出现
    HWND hPage = OpenOn(pShape, pBuild);
    EXPECT_EQ(ItemText(hPage, IDC_EFFECT_OPTION_LABEL), CString(u"属性(&D)"));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_OPTION_LABEL));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_OPTION));
    EXPECT_EQ(ComboCount(hPage, IDC_EFFECT_OPTION), 0);
    // The empty, disabled list stays visible to fill the row, while the font and colour controls
    // that can take its place are hidden.
    EXPECT_TRUE(IsShown(hPage, IDC_EFFECT_OPTION));
    EXPECT_FALSE(IsShown(hPage, IDC_EFFECT_FONT));
    EXPECT_FALSE(IsShown(hPage, IDC_EFFECT_COLOUR));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_STYLE));
    EXPECT_FALSE(IsShown(hPage, IDC_EFFECT_SECOND_COLOUR));
}

TEST_F(SlideActionEffectPage1Test, ChoicesSetTheChoiceBitsAndTheAllowedSmoothFlags)
{
    CShapeObj* pShape = AddShape(3);
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);  // 飞入
    // The choice 3 sits in the low bits and 0x40 is a separate flag, so the word is 0x43.
    pBuild->effect.dwOption = 0x40 | 3;  // auto-reverse, 自右侧
    HWND hPage = OpenOn(pShape, pBuild);
    EXPECT_EQ(ItemText(hPage, IDC_EFFECT_OPTION_LABEL), CString(u"方向"));
    EXPECT_EQ(ComboCount(hPage, IDC_EFFECT_OPTION), 8);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_OPTION), CString(u"自右侧"));
    EXPECT_TRUE(IsEnabled(hPage, IDC_EFFECT_SMOOTH_START));
    EXPECT_TRUE(IsEnabled(hPage, IDC_EFFECT_SMOOTH_END));
    // This effect does not let the user change auto-reverse, yet a stored flag is still shown as
    // checked and is kept by the later changes.
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_AUTO_REVERSE));
    EXPECT_TRUE(IsChecked(hPage, IDC_EFFECT_AUTO_REVERSE));

    Choose(hPage, IDC_EFFECT_OPTION, u"自右上部");
    // The choice bits go from 3 to 7 and the flag stays: 0x43 becomes 0x47.
    EXPECT_EQ(pBuild->effect.dwOption, 0x40u | 7u);
    Click(hPage, IDC_EFFECT_SMOOTH_START);
    // Smooth start is the bit 0x10, so 0x47 becomes 0x57, and the second click takes it back to
    // 0x47.
    EXPECT_EQ(pBuild->effect.dwOption, 0x50u | 7u);
    Click(hPage, IDC_EFFECT_SMOOTH_START);
    EXPECT_EQ(pBuild->effect.dwOption, 0x40u | 7u);
}

TEST_F(SlideActionEffectPage1Test, AnAmountChoiceIsTheNumericValueAndKeepsTheFlags)
{
    CShapeObj* pShape = AddShape(3);
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEmphasis, 1);  // 放大/缩小
    // An amount is stored as a plain number from bit 12 up, here 15000, above the flag bits 0x30.
    pBuild->effect.dwOption = (15000u << 12) | 0x30;
    HWND hPage = OpenOn(pShape, pBuild);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_OPTION), CString(u"较大"));
    Choose(hPage, IDC_EFFECT_OPTION, u"巨大");
    EXPECT_EQ(pBuild->effect.dwOption, (40000u << 12) | 0x30);
    // One list offers both amounts and directions. A direction goes into the low bits, turning
    // 0x30 into 0x31, and must leave the amount of 40000 in place.
    Choose(hPage, IDC_EFFECT_OPTION, u"垂直");
    EXPECT_EQ(pBuild->effect.dwOption, (40000u << 12) | 0x31);
}

TEST_F(SlideActionEffectPage1Test, ColourOptionsAndThePreferredSecondColourUseThePickers)
{
    CShapeObj* pShape = AddShape(3);
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEmphasis, 2);  // 改变线条颜色
    pBuild->effect.dwColorOption = RGB(9, 9, 9);
    HWND hPage = OpenOn(pShape, pBuild);
    EXPECT_TRUE(IsShown(hPage, IDC_EFFECT_COLOUR));
    EXPECT_FALSE(IsShown(hPage, IDC_EFFECT_OPTION));
    // FromHandlePermanent returns just those windows that are attached to a lasting object, so a
    // non-null cast shows that the page has bound a real colour picker to this control.
    auto* pPicker = dynamic_cast<CColourPicker*>(CWnd::FromHandlePermanent(::GetDlgItem(hPage, IDC_EFFECT_COLOUR)));
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(pPicker->GetBackColour(), RGB(9, 9, 9));
    ::SendMessageW(hPage, CPN_SELENDOK, RGB(200, 0, 0), IDC_EFFECT_COLOUR);
    // The notice is sent by hand with the colour as its first parameter, so no picker has to be
    // opened.
    EXPECT_EQ(pBuild->effect.dwColorOption, RGB(200, 0, 0));

    SXBuild* pPrinter = Build(kTargetObject, 3, kEffectEntrance, 33);  // 颜色打印机, preferred colour
    HWND hPrinterPage = OpenOn(pShape, pPrinter);
    EXPECT_TRUE(IsShown(hPrinterPage, IDC_EFFECT_SECOND_COLOUR));
    EXPECT_TRUE(IsEnabled(hPrinterPage, IDC_EFFECT_SECOND_COLOUR));
    EXPECT_FALSE(IsShown(hPrinterPage, IDC_EFFECT_STYLE));
    ::SendMessageW(hPrinterPage, CPN_SELENDOK, RGB(0, 0, 200), IDC_EFFECT_SECOND_COLOUR);
    // This effect keeps its second colour in nMediaStop, the field that holds the stop of a media
    // action, hence the cast.
    EXPECT_EQ(static_cast<COLORREF>(pPrinter->effect.nMediaStop), RGB(0, 0, 200));
}

TEST_F(SlideActionEffectPage1Test, AChangeFontEffectShowsAndStoresTheFontByNameIndex)
{
    CTextRectObj* pBox = AddTextBox(7);
    SXBuild* pBuild = Build(kTargetTextBox, 7, kEffectEmphasis, 3);  // 更改字体
    // The build starts without a font, and opening the page is enough to select and store one.
    pBuild->effect.dwOption = kNoFontNameIndex;
    // The font list is shared beyond this test. It is cleared here so that the two faces below are
    // the whole list, and cleared again at the end so that they don't reach other tests.
    ResetFontFaceList();
    AddFontFace(u"黑体", 0, 4);
    AddFontFace(u"楷体", 0, 4);
    HWND hPage = OpenOn(pBox, pBuild);
    EXPECT_TRUE(IsShown(hPage, IDC_EFFECT_FONT));
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_FONT), CString(u"黑体"));
    EXPECT_FALSE(IsShown(hPage, IDC_EFFECT_OPTION));
    ASSERT_GT(ComboCount(hPage, IDC_EFFECT_FONT), 0);
    // The default font is registered in the name table.
    CUniqueNameArray* pNames = Data()->GetUniqueNames();
    int nDefault = -1;
    // With bAdd false this is a mere lookup, so an index of 0 or more proves that the page itself
    // registered the name.
    pNames->FindOrAdd(&nDefault, u"黑体", /*bAdd=*/FALSE);
    EXPECT_GE(nDefault, 0);
    EXPECT_EQ(pBuild->effect.dwOption >> 12, static_cast<DWORD>(nDefault));

    Choose(hPage, IDC_EFFECT_FONT, u"楷体");
    const int nIndex = FindOrAddDocumentName(u"楷体", /*bAdd=*/FALSE);
    // The newly chosen name is registered after the default one and gets a higher index; a failed
    // lookup would stop the test here too.
    ASSERT_GT(nIndex, nDefault);
    EXPECT_EQ(pBuild->effect.dwOption, static_cast<DWORD>(nIndex) << 12);
    ResetFontFaceList();
}
