// The "计时" page.

#include "animation/SlideActionEffectPage2.h"

#include "animation/ActionBits.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/tests/EffectOptionsSheetTestSupport.h"

using namespace effect_sheet_test;

// Drives the timing page and checks how typed text, list choices and spin presses become the
// start, delay, speed and repeat of a build. Delays count tenths of a second and speeds
// hundredths. Typed text is taken over when the control loses focus, and the control then shows
// the stored value, so many checks compare both. An nStart that is none of the fixed start kinds
// is the id of the object whose click triggers the effect, which is why the fixture adds two
// shapes before any page opens.
class SlideActionEffectPage2Test : public EffectSheetTest {
protected:
    void SetUp() override
    {
        EffectSheetTest::SetUp();
        // The ids 3 and 4 matter: the trigger test stores them in nStart and expects them back.
        m_pShape = AddShape(3);
        m_pOther = AddShape(4);
    }
    // The page is opened on the first shape whatever target kind the build names.
    HWND OpenOn(SXBuild* pBuild)
    {
        m_pPage = std::make_unique<CSlideActionEffectPage2>(m_pShape, pBuild);
        return Open(*m_pPage, IDD_SLIDE_ACTION_TIMING);
    }

    CShapeObj* m_pShape = nullptr;
    CShapeObj* m_pOther = nullptr;
    std::unique_ptr<CSlideActionEffectPage2> m_pPage;
};

TEST_F(SlideActionEffectPage2Test, TheDelayIsKeptInTenthsOfASecond)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    pBuild->effect.nDelay = 25;
    HWND hPage = OpenOn(pBuild);
    EXPECT_EQ(ItemText(hPage, IDC_TIMING_DELAY), CString(u"2.50"));
    struct Case {
        LPCWSTR pszTyped;
        LONG nStored;
        LPCWSTR pszShown;
    };
    // Hundredths are cut, not rounded, so 1.75 is stored as 17; negative numbers and plain text
    // give 0. 32.3 has no exact binary form, and a careless cut after multiplying by ten could
    // lose a tenth. The last row leaves 120 for the spin that follows.
    static const Case kCases[] = {
        {u"1.75", 17, u"1.70"}, {u"2.25", 22, u"2.20"}, {u"-3", 0, u"0.00"}, {u"x", 0, u"0.00"}, {u"32.3", 323, u"32.30"},
        {u"12", 120, u"12.00"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.pszTyped));
        TypeAndLeave(hPage, IDC_TIMING_DELAY, c.pszTyped, EN_KILLFOCUS);
        EXPECT_EQ(pBuild->effect.nDelay, c.nStored);
        EXPECT_EQ(ItemText(hPage, IDC_TIMING_DELAY), CString(c.pszShown));
    }
    // A press moves the delay by half a second, 5 tenths: 120 becomes 125.
    PressSpin(hPage, IDC_TIMING_DELAY_SPIN, /*bUp=*/true);
    EXPECT_EQ(pBuild->effect.nDelay, 125);
    EXPECT_EQ(ItemText(hPage, IDC_TIMING_DELAY), CString(u"12.50"));
    TypeAndLeave(hPage, IDC_TIMING_DELAY, u"0.2", EN_KILLFOCUS);
    // 2 less 5 would be negative, so the delay stops at 0.
    PressSpin(hPage, IDC_TIMING_DELAY_SPIN, /*bUp=*/false);
    EXPECT_EQ(pBuild->effect.nDelay, 0);
    TypeAndLeave(hPage, IDC_TIMING_DELAY, u"99.9", EN_KILLFOCUS);
    // 999 plus 5 would be 1004; the spin stops at 1000, which is 100 seconds.
    PressSpin(hPage, IDC_TIMING_DELAY_SPIN, /*bUp=*/true);
    EXPECT_EQ(pBuild->effect.nDelay, 1000);
}

TEST_F(SlideActionEffectPage2Test, SpeedChoicesAndTypedSecondsInHundredths)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    pBuild->effect.nSpeed = 100;
    HWND hPage = OpenOn(pBuild);
    EXPECT_EQ(ItemText(hPage, IDC_TIMING_SPEED_LABEL), CString(u"速度"));
    ASSERT_EQ(ComboCount(hPage, IDC_TIMING_SPEED), 5);
    EXPECT_EQ(ComboText(hPage, IDC_TIMING_SPEED, 0), CString(u"非常慢 (5.00 s)"));
    EXPECT_EQ(SelectedText(hPage, IDC_TIMING_SPEED), CString(u"快速 (1.00 s)"));

    // A speed outside the list is accepted and shown without a name, here 80 hundredths as 0.80 s.
    TypeAndLeave(hPage, IDC_TIMING_SPEED, u"0.8", CBN_KILLFOCUS);
    EXPECT_EQ(pBuild->effect.nSpeed, 80);
    EXPECT_EQ(SelectedText(hPage, IDC_TIMING_SPEED), CString(u"0.80 s"));
    TypeAndLeave(hPage, IDC_TIMING_SPEED, u"2.5", CBN_KILLFOCUS);
    EXPECT_EQ(pBuild->effect.nSpeed, 250);
    EXPECT_EQ(SelectedText(hPage, IDC_TIMING_SPEED), CString(u"2.50 s"));
    // In double arithmetic 2.01 times 100 falls just below 201, so a plain cut would store 200.
    // The check makes sure that the value is rounded.
    TypeAndLeave(hPage, IDC_TIMING_SPEED, u"2.01", CBN_KILLFOCUS);
    EXPECT_EQ(pBuild->effect.nSpeed, 201);
    // The first character of an entry is enough to pick it, and its 2.00 seconds are stored.
    TypeAndLeave(hPage, IDC_TIMING_SPEED, u"中", CBN_KILLFOCUS);
    EXPECT_EQ(pBuild->effect.nSpeed, 200);
    // The speeds typed before have left no entries behind in the list.
    EXPECT_EQ(ComboCount(hPage, IDC_TIMING_SPEED), 5);
}

TEST_F(SlideActionEffectPage2Test, DurationsUntilAClickOrTheSlideEndAreKeptAsTheyAre)
{
    SXBuild* pBuild = Build(kTargetTextBox, 3, kEffectEmphasis, 9);  // 透明, a duration
    pBuild->effect.nSpeed = kDurationUntilSlideEnd;
    HWND hPage = OpenOn(pBuild);
    EXPECT_EQ(ItemText(hPage, IDC_TIMING_SPEED_LABEL), CString(u"期间"));
    // An effect with a duration gets a longer list than one with a speed. Its last two entries, 4
    // and 5, are open ends, stored as special values and not as hundredths.
    ASSERT_EQ(ComboCount(hPage, IDC_TIMING_SPEED), 6);
    EXPECT_EQ(ComboSelection(hPage, IDC_TIMING_SPEED), 5);
    ::SendDlgItemMessageW(hPage, IDC_TIMING_SPEED, CB_SETCURSEL, 4, 0);
    // CB_SETCURSEL sends no notice to the parent, so the loss of focus is reported by hand to make
    // the page read the new selection.
    Notify(hPage, IDC_TIMING_SPEED, CBN_KILLFOCUS);
    EXPECT_EQ(pBuild->effect.nSpeed, kDurationUntilClick);
    EXPECT_EQ(ComboSelection(hPage, IDC_TIMING_SPEED), 4);
}

TEST_F(SlideActionEffectPage2Test, AnEffectWithoutSpeedDisablesTheSpeedRow)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 2);  // 出现
    HWND hPage = OpenOn(pBuild);
    // An effect that has no speed disables the label together with the list.
    EXPECT_FALSE(IsEnabled(hPage, IDC_TIMING_SPEED));
    EXPECT_FALSE(IsEnabled(hPage, IDC_TIMING_SPEED_LABEL));
}

TEST_F(SlideActionEffectPage2Test, RepeatChoicesTypedCountsAndTheirClamps)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    pBuild->effect.dwRepeat = 7;
    HWND hPage = OpenOn(pBuild);
    EXPECT_EQ(SelectedText(hPage, IDC_TIMING_REPEAT), CString(u"7"));
    EXPECT_EQ(ComboCount(hPage, IDC_TIMING_REPEAT), 9);
    struct Case {
        LPCWSTR pszTyped;
        DWORD dwStored;
        LPCWSTR pszShown;
    };
    // The beginning of an entry is completed to the full entry. 0 and 1 both mean a single run,
    // stored as 1 and shown as no repeat, and a count as large as 100000 turns into repeating
    // until the slide ends.
    static const Case kCases[] = {
        {u"直到下次点击", kRepeatUntilClick, u"直到下次点击"},
        {u"直到幻", kRepeatUntilSlideEnd, u"直到幻灯片末尾"},
        {u"0", 1, u"无"},
        {u"1", 1, u"无"},
        {u"3", 3, u"3"},
        {u"12", 12, u"12"},
        {u"100000", kRepeatUntilSlideEnd, u"直到幻灯片末尾"},
        {u"无", 1, u"无"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.pszTyped));
        TypeAndLeave(hPage, IDC_TIMING_REPEAT, c.pszTyped, CBN_KILLFOCUS);
        EXPECT_EQ(pBuild->effect.dwRepeat, c.dwStored);
        EXPECT_EQ(SelectedText(hPage, IDC_TIMING_REPEAT), CString(c.pszShown));
    }
}

TEST_F(SlideActionEffectPage2Test, StartAndRewind)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    pBuild->effect.nStart = kStartAfterPrevious;
    HWND hPage = OpenOn(pBuild);
    EXPECT_EQ(SelectedText(hPage, IDC_TIMING_START), CString(u"之后"));
    Choose(hPage, IDC_TIMING_START, u"之前");
    EXPECT_EQ(pBuild->effect.nStart, kStartWithPrevious);
    Click(hPage, IDC_TIMING_REWIND);
    EXPECT_EQ(pBuild->effect.dwOption & kOptionRewind, kOptionRewind);
    Click(hPage, IDC_TIMING_REWIND);
    // The whole word is compared, so clearing the rewind flag must not leave any other bit set.
    EXPECT_EQ(pBuild->effect.dwOption, 0u);
}

TEST_F(SlideActionEffectPage2Test, TriggersTakeAnObjectOfTheSlide)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    // 4 is not a start kind here but the id of the second shape, so the page opens with the
    // trigger choice checked.
    pBuild->effect.nStart = 4;
    HWND hPage = OpenOn(pBuild);
    ASSERT_EQ(ComboCount(hPage, IDC_TIMING_TRIGGER_OBJECT), 2);
    EXPECT_TRUE(IsChecked(hPage, IDC_TIMING_ON_OBJECT_CLICK));
    EXPECT_TRUE(IsEnabled(hPage, IDC_TIMING_TRIGGER_OBJECT));
    // A triggered effect still starts on a click, so the start list says so although nStart holds
    // an id.
    EXPECT_EQ(SelectedText(hPage, IDC_TIMING_START), CString(u"单击时"));
    CString strOther;
    m_pOther->GetDisplayName(strOther);
    EXPECT_EQ(SelectedText(hPage, IDC_TIMING_TRIGGER_OBJECT), strOther);

    // Going back to the sequence overwrites the id with the on-click kind; the trigger object is
    // not remembered in the build.
    Click(hPage, IDC_TIMING_IN_SEQUENCE);
    EXPECT_EQ(pBuild->effect.nStart, kStartOnClick);
    EXPECT_FALSE(IsEnabled(hPage, IDC_TIMING_TRIGGER_OBJECT));
    Click(hPage, IDC_TIMING_ON_OBJECT_CLICK);
    // The order of the list is not assumed. The expected id is read from the object pointer kept
    // as the data of entry 0.
    const LONG nFirstId =
        reinterpret_cast<CDrawableObj*>(::SendDlgItemMessageW(hPage, IDC_TIMING_TRIGGER_OBJECT, CB_GETITEMDATA, 0, 0))->GetObjectId();
    EXPECT_EQ(pBuild->effect.nStart, nFirstId);
    CString strShape;
    m_pShape->GetDisplayName(strShape);
    Choose(hPage, IDC_TIMING_TRIGGER_OBJECT, strShape);
    // The object is chosen by its display name, but what is stored is its id.
    EXPECT_EQ(pBuild->effect.nStart, 3);
}

TEST_F(SlideActionEffectPage2Test, ATriggerObjectThatIsGoneShowsTheFirstObjectAndKeepsTheTrigger)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    // No object has the id 99. The list falls back to its first entry for display, while the
    // stored id must stay until the user chooses something.
    pBuild->effect.nStart = 99;
    HWND hPage = OpenOn(pBuild);
    EXPECT_EQ(ComboSelection(hPage, IDC_TIMING_TRIGGER_OBJECT), 0);
    EXPECT_TRUE(IsChecked(hPage, IDC_TIMING_ON_OBJECT_CLICK));
    EXPECT_EQ(pBuild->effect.nStart, 99);
}
