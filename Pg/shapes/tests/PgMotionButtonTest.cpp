// Motion buttons, show/hide buttons and button series: their records, names, sheets, clicks
// and the series' start, tick and stop rules.

#include <gtest/gtest.h>

#include <cstring>

#include "Pg/AniBtnParam.h"
#include "Pg/shapes/tests/PgMotionFixture.h"
#include "platform/base/Time.h"

namespace pgmotionbuttontest {

using namespace pgtest;

// Builds buttons on a board, runs them by calls, presses and ticks of the motion list, and
// compares their state, captions and stored bytes. The button's implementation is itself the
// motion that the list holds, so a click adds it to the list or takes it out again, and a series
// does the same for its member buttons. Record tests patch single fields in the saved bytes and
// load them again; this constant is the offset where a button's own fields begin, after four bytes
// and the base record. Series tests set the clock by hand, because their limits and pauses are
// measured in time and not in ticks.
constexpr size_t kHandleAndBase = 4 + kPgBaseRecordSize;

class PgMotionButton : public PgMotionBoard {
protected:
    static CString NameOf(CPgBase* pButton)
    {
        CString str;
        pButton->GetImpl()->GetCaption(str);
        return str;
    }
    // Answers 1 and leaves the settings block alone, so that whatever a test has put into it stays
    // as it is.
    static int AnswerOk(void*, CPgCollect*, CPgBase*, int, const char*, void*) { return 1; }
};

TEST_F(PgMotionButton, ARecordWithATargetHasItsIdAndALoadedButtonIsIdle)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pTarget = AddPoint(POINT{5000, 6000});
    CPgBase* pPlain = MotionButton(pOn);
    CPgBase* pMover = MotionButton(pOn, pTarget);
    const std::vector<BYTE> plain = RecordOf(pPlain);
    const std::vector<BYTE> mover = RecordOf(pMover);
    // The button's own part is 20 bytes; a target adds its four-byte id at the end, at offset 20,
    // and sets a flag in the first word.
    EXPECT_EQ(plain.size(), kHandleAndBase + 20);
    ASSERT_EQ(mover.size(), kHandleAndBase + 24);
    DWORD dwFlags = 0;
    std::memcpy(&dwFlags, mover.data() + kHandleAndBase, 4);
    EXPECT_NE(dwFlags & kPgMotionHasTarget, 0u);
    LONG nTargetId = 0;
    std::memcpy(&nTargetId, mover.data() + kHandleAndBase + 20, 4);
    EXPECT_EQ(nTargetId, pTarget->GetObjectId());

    // Stored with flags 0 (running), it comes back idle.
    std::vector<BYTE> running = plain;
    std::memset(running.data() + kHandleAndBase, 0, 4);
    CPgBase* pLoaded = Reload(CPgMotionButtonIF::kTypeId, running);
    ASSERT_NE(pLoaded, nullptr);
    // Compared as a whole and not by a mask: after the load the paused flag is the single one set.
    EXPECT_EQ(ImplOf<CPgMotionButtonIF>(pLoaded)->GetMotionFlags(), kPgMotionPaused);
    EXPECT_EQ(ImplOf<CPgMotionButtonIF>(pLoaded)->GetElement(), pOn);
    // A record cut short fails its load.
    std::vector<BYTE> cut(mover.begin(), mover.end() - 2);
    EXPECT_EQ(Reload(CPgMotionButtonIF::kTypeId, cut), nullptr);
}

TEST_F(PgMotionButton, NamesFollowTheTargetAndTheMovedElementsCaption)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pTarget = AddPoint(POINT{5000, 6000});
    CString strCaption;
    pOn->GetImpl()->GetCaption(strCaption);
    // Without a target the caption is a fixed prefix followed by the moved element's own caption;
    // with one it is a fixed text that names neither point.
    EXPECT_EQ(NameOf(MotionButton(pOn)), CString(u"动画对象") + strCaption);
    EXPECT_EQ(NameOf(MotionButton(pOn, pTarget)), CString(u"移动点"));
}

TEST_F(PgMotionButton, TheFillOnlySheetOfASwingingCircleButtonAndItsSpeedIndex)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pButton = MotionButton(OnCircle(pCircle, POINT{6000, 5000}));
    auto* pMotion = ImplOf<CPgMotionButtonIF>(pButton);
    // The flag is added to the present ones, so the idle state of the new button is kept.
    pMotion->SetMotionFlags(pMotion->GetMotionFlags() | kPgMotionBackAndForth);
    pMotion->SetSpeed(2.0);
    auto pParam = std::make_unique<ANIBTNPARAM>();
    // With TRUE the call just fills the block from the button and returns 0, so no sheet has to be
    // installed yet.
    EXPECT_EQ(pMotion->ShowAnimationSheet(pParam.get(), TRUE), 0);
    EXPECT_EQ(pParam->nKind, 2);
    EXPECT_EQ(pParam->nSubKind, 1);
    EXPECT_EQ(pParam->nMotionMode, 2);
    EXPECT_EQ(pParam->nSpeedIndex, 2);
    EXPECT_EQ(pParam->bGeometryCaller, 1);
    EXPECT_EQ(CString(pParam->szMotion), CString(u"此动画是点在圆周上运动"));
    // A speed between two presets has no index: 2.0 is index 2 and 4.0 is index 3, so 3.0 must
    // give -1.
    pMotion->SetSpeed(3.0);
    // A new block, so that no value from the first fill can pass for a result of the second.
    pParam = std::make_unique<ANIBTNPARAM>();
    (void)pMotion->ShowAnimationSheet(pParam.get(), TRUE);
    EXPECT_EQ(pParam->nSpeedIndex, -1);

    // OK on the sheet: one way, run once, the preset of index 3.
    SetPgAniBtnSheet(&AnswerOk);
    pParam->nMotionMode = 1;
    pParam->bRunOnce = 1;
    pParam->nSpeedIndex = 3;
    EXPECT_EQ(pMotion->ApplySheetSettings(pParam.get()), 1);
    // Mode 1 replaces the back-and-forth setting made above; within the mode bits just the
    // reversed flag is left.
    EXPECT_EQ(pMotion->GetMotionFlags() & kPgMotionModeBits, kPgMotionReversed);
    EXPECT_EQ(pMotion->GetPassCount(), 1);
    EXPECT_DOUBLE_EQ(pMotion->GetSpeed(), 4.0);
}

TEST_F(PgMotionButton, AClickStartsAndStopsAndANewButtonEndsTheConsoleMotion)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    m_list.AddMotionFor(pOn);
    CPgBase* pButton = MotionButton(pOn);
    // An element has one motion at a time, so making a button for the point takes the free motion
    // added above out of the list.
    EXPECT_EQ(m_list.GetCount(), 0);
    auto* pMotion = ImplOf<CPgMotionButtonIF>(pButton);
    EXPECT_TRUE(pMotion->IsPaused());
    pMotion->OnClick();
    EXPECT_EQ(m_list.FindMotionOf(pOn), pMotion);
    EXPECT_TRUE(pMotion->IsFacePressed());
    // The tick moves the point away from the angle it had at the first click, so the later check
    // can tell a fresh start value from a remembered one.
    m_list.Step();
    pMotion->OnClick();
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_TRUE(pMotion->IsPaused());
    EXPECT_FALSE(pMotion->IsFacePressed());
    // Started again, it runs from where the point stands now.
    const double dAngle = ImplOf<CPgPtOnCircleIF>(pOn)->GetAngle();
    pMotion->OnClick();
    EXPECT_DOUBLE_EQ(pMotion->RunState().dStartValue, dAngle);
}

TEST_F(PgMotionButton, APressOnTheFaceRunsTheButtonAndOnTheStripOnlySelects)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pButton = MotionButton(pOn);
    // The rectangle read next must be up to date, as both press positions are worked out from it.
    pButton->GetImpl()->RecomputeBoundRect();
    const RECT rc = pButton->GetImpl()->BoundRect();
    // The width keeps the two zones apart: 5 units in from the right must lie on the face, 1 unit
    // in from the left on the strip.
    ASSERT_GT(rc.right - rc.left, 20);
    const POINT ptFace = {rc.right - 5, (rc.top + rc.bottom) / 2};
    EXPECT_TRUE(m_pBoard->OnLButtonDown(0, ptFace.x, ptFace.y));
    EXPECT_EQ(m_list.FindMotionOf(pOn), ImplOf<CPgMotionButtonIF>(pButton));
    (void)m_pBoard->OnLButtonUp(0, ptFace.x, ptFace.y);
    EXPECT_TRUE(m_pBoard->OnLButtonDown(0, ptFace.x, ptFace.y));
    EXPECT_EQ(m_list.GetCount(), 0);
    (void)m_pBoard->OnLButtonUp(0, ptFace.x, ptFace.y);
    // The board answers the face's button code though the button is not selected, so that the
    // select tool hands the click on once.
    EXPECT_FALSE(pButton->IsElementSelected());
    m_pBoard->SetSelected(TRUE);
    EXPECT_EQ(m_pBoard->HitTestElements(ptFace, 0), kPgHitMotionButton);
    // The strip at the left is the button's handle for selecting and moving.
    (void)m_pBoard->OnLButtonDown(0, rc.left + 1, ptFace.y);
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(PgMotionButton, AToggleFollowsItsTargetsAndALoadKeepsOneOfRepeatedIds)
{
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pB = AddPoint(POINT{2000, 1000});
    CPgBase* pButton = Buttons(CPgHideShowButtonIF::kTypeId, {pA, pB});
    auto* pHideShow = ImplOf<CPgHideShowButtonIF>(pButton);
    EXPECT_EQ(NameOf(pButton), CString(u"隐藏对象"));
    // One target is selected first, to show that hiding an element also takes it out of the
    // selection.
    m_pBoard->AddToSelection(pA);
    pHideShow->RunAction();
    EXPECT_TRUE(pA->GetImpl()->IsHidden());
    EXPECT_TRUE(pB->GetImpl()->IsHidden());
    EXPECT_FALSE(m_pBoard->IsInSelection(pA));
    EXPECT_EQ(NameOf(pButton), CString(u"显示对象"));
    // Show mode with the select option selects what it shows.
    pHideShow->SetButtonFlags(kPgHideShowShown | kPgHideShowSelects);
    pHideShow->RunAction();
    EXPECT_FALSE(pA->GetImpl()->IsHidden());
    EXPECT_TRUE(m_pBoard->IsInSelection(pB));

    pHideShow->SetButtonFlags(kPgHideShowToggle);
    std::vector<BYTE> bytes = RecordOf(pButton);
    // The two target ids become one id twice.
    const LONG nId = pA->GetObjectId();
    // The ids close the record, so its last four bytes are the second target; overwritten with the
    // first one's id, the list names one element twice and the load must keep a single entry.
    std::memcpy(bytes.data() + bytes.size() - 4, &nId, 4);
    CPgBase* pLoaded = Reload(CPgHideShowButtonIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ImplOf<CPgHideShowButtonIF>(pLoaded)->Targets().arrIds.size(), 1u);
    // A count past any board fails the load.
    const LONG nHuge = 0x7FFFFFFF;
    // The count follows the four-byte flags word. The load has to refuse it, since the record
    // holds two ids and not 0x7FFFFFFF.
    std::memcpy(bytes.data() + kHandleAndBase + 4, &nHuge, 4);
    EXPECT_EQ(Reload(CPgHideShowButtonIF::kTypeId, bytes), nullptr);
}

TEST_F(PgMotionButton, ASeriesTogetherForTwoAndAHalfSecondsStoresItsFlagsWord)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pMotion = MotionButton(OnCircle(pCircle, POINT{6000, 5000}));
    CPgBase* pHide = Buttons(CPgHideShowButtonIF::kTypeId, {pCircle});
    CPgBase* pSeries = Buttons(CPgMotionButtonSeriesIF::kTypeId, {pMotion, pHide});
    auto* pImpl = ImplOf<CPgMotionButtonSeriesIF>(pSeries);
    EXPECT_EQ(pImpl->GetFlagsWord(), kPgSeriesDefaultFlags);
    auto pParam = std::make_unique<ANIBTNPARAM>();
    (void)pImpl->ShowAnimationSheet(pParam.get(), TRUE);
    EXPECT_EQ(pParam->nKind, 4);
    EXPECT_EQ(pParam->bSeriesInOrder, 0);
    // The sheet works in milliseconds, the flags word in tenths of a second in its upper half:
    // 2500 ms is 25 tenths, 0x19, which gives the 0x0019 at the front of the expected word.
    pParam->nElapsed = 2500;
    EXPECT_EQ(pImpl->ApplySheetSettings(pParam.get()), 1);
    EXPECT_EQ(static_cast<DWORD>(pImpl->GetFlagsWord()), 0x00190161u);
    EXPECT_EQ(NameOf(pSeries), CString(u"按钮系列"));
}

TEST_F(PgMotionButton, ASeriesStartsItsButtonsAndStopsByItsRules)
{
    // The clock stands still unless the test advances it, so limits can be checked to the
    // millisecond.
    lumora::CManualClockScope clock(1000);
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pFirst = MotionButton(OnCircle(pCircle, POINT{6000, 5000}));
    CPgBase* pSecond = MotionButton(OnCircle(pCircle, POINT{4000, 5000}));
    CPgBase* pSeries = Buttons(CPgMotionButtonSeriesIF::kTypeId, {pFirst, pSecond});
    auto* pImpl = ImplOf<CPgMotionButtonSeriesIF>(pSeries);

    // Together with a time limit of 3 s: both run, and 3 s later both stop.
    pImpl->SetFlagsWord((30 << 16) | kPgSeriesTogether | kPgSeriesStopByTime | kPgSeriesClearTracks);
    pImpl->OnClick();
    EXPECT_TRUE(pImpl->IsRunning());
    EXPECT_EQ(m_list.GetCount(), 2);
    ASSERT_EQ(m_site.m_arrCommands.size(), 1u);
    EXPECT_EQ(m_site.m_arrCommands.front(), kPgCommandClearTracks);
    // The series started at 1000, so this brings the clock to 4000 and the elapsed time to exactly
    // the limit of 3000 ms. The series still runs then; it stops on the tick at 4001, because the
    // limit has to be passed and not just reached.
    lumora::AdvanceManualClock(3000);
    m_list.Step();
    EXPECT_TRUE(pImpl->IsRunning());
    lumora::AdvanceManualClock(1);
    m_list.Step();
    EXPECT_FALSE(pImpl->IsRunning());
    EXPECT_EQ(m_list.GetCount(), 0);

    // One after another with 2 s between: the second starts 2 s after the first has stopped.
    pImpl->SetFlagsWord((20 << 16) | kPgSeriesInOrder | kPgSeriesStopWithLast);
    pImpl->OnClick();
    EXPECT_EQ(m_list.GetCount(), 1);
    // Taking the first motion out of the list stands for its end. The tick that follows notices
    // this and begins the wait, so it must come before the clock moves on.
    m_list.RemoveMotionsOf(ImplOf<CPgMotionButtonIF>(pFirst));
    m_list.Step();
    lumora::AdvanceManualClock(2000);
    m_list.Step();
    // Exactly 2000 ms after that tick nothing has started; as with the time limit, one more
    // millisecond is needed.
    EXPECT_EQ(m_list.GetCount(), 0);
    lumora::AdvanceManualClock(1);
    m_list.Step();
    EXPECT_EQ(m_list.FindMotionOf(ImplOf<CPgMotionButtonIF>(pSecond)->GetElement()), ImplOf<CPgMotionButtonIF>(pSecond));
    // A click on a running series stops it together with the button it has started.
    pImpl->OnClick();
    EXPECT_EQ(m_list.GetCount(), 0);

    // A series of no buttons stops on its first tick.
    CPgBase* pEmpty = Buttons(CPgMotionButtonSeriesIF::kTypeId, {});
    ImplOf<CPgMotionButtonSeriesIF>(pEmpty)->OnClick();
    m_list.Step();
    EXPECT_FALSE(ImplOf<CPgMotionButtonSeriesIF>(pEmpty)->IsRunning());
}

} // namespace pgmotionbuttontest
