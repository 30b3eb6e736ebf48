// Tracks: sampling along the driver's range, equal samples dropped, the records with their
// template, and the traced elements that give no track.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgTrackIF.h"
#include "Pg/shapes/tests/PgMotionFixture.h"
#include "app/DLLManager.h"
#include "platform/base/Path.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"

namespace pgtracktest {

using namespace pgtest;

// Adds nothing to the base board, but gives these tests their own suite name. Tests of one suite
// must share one fixture class, so the namespace reopened further down uses this same type.
class PgTrack : public PgMotionBoard {};

TEST_F(PgTrack, APointFollowingAConstantIsSampledAcrossTheRangeAndTheConstantIsPutBack)
{
    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    PgConstParams range;
    range.dMinimum = 0.0;
    range.dMaximum = 1.0;
    CPgBase* pConstant = Constant(0.6, range);
    CPgVarVal x;
    // x is tied to the constant and y stays at a plain 0, so the point moves along a horizontal
    // line as the constant changes. The parameters hold the addresses of both, which must
    // therefore outlive the Build call.
    x.Set(pConstant, 0.6);
    CPgVarVal y(0.0);
    PgCreateParams params;
    params.pExtra = &x;
    params.pEndSnap = &y;
    CPgBase* pPoint = Build(CPgVarPointIF::kTypeId, {}, params);
    ASSERT_NE(pPoint, nullptr);
    // Five samples over a range of 0 to 1 lie a quarter apart: 0, 0.25, 0.5, 0.75 and 1.
    CPgBase* pTrack = Track(pConstant, pPoint, 5);
    ASSERT_NE(pTrack, nullptr);
    auto* pImpl = ImplOf<CPgTrackIF>(pTrack);
    ASSERT_EQ(pImpl->GetSamples().size(), 5u);
    const POINT origin = m_pBoard->GetOriginPos();
    // One axis unit of the board, in document units.
    const double dUnit = PosOf(pImpl->GetSamples()[4]).x - origin.x;
    // The unit is itself taken from the last sample. Without this bound, samples all lying on the
    // origin would give a unit of 0 and pass every comparison in the loop.
    EXPECT_GT(dUnit, 100.0);
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(PosOf(pImpl->GetSamples()[k]).x - origin.x, dUnit * 0.25 * static_cast<double>(k), 1.0);
    }
    // Sampling drives the real constant through its range, so both it and the point that follows
    // it must stand at 0.6 again afterwards.
    EXPECT_DOUBLE_EQ(ImplOf<CPgVarConstIF>(pConstant)->GetValue(), 0.6);
    EXPECT_NEAR(PosOf(pPoint).x - origin.x, dUnit * 0.6, 1.0);
    // A point track is joined and shows no points from the start.
    EXPECT_EQ(pImpl->GetTrackFlags(), kPgTrackJoined | kPgTrackNoPoints);
}

TEST_F(PgTrack, ACircleTrackDropsItsLastSampleAndTooFewSamplesStillGiveThree)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    // The point is both driver and traced element. Once round the circle the 36th sample falls on
    // the first and is dropped, which leaves 35.
    auto* pFull = ImplOf<CPgTrackIF>(Track(pOn, pOn, 36));
    EXPECT_EQ(pFull->GetSamples().size(), 35u);
    // A count of 1 is raised to three for sampling, and the closing sample then drops out, so two
    // remain. The stored count stays at the 1 that was asked for.
    auto* pFew = ImplOf<CPgTrackIF>(Track(pOn, pOn, 1));
    EXPECT_EQ(pFew->GetSamples().size(), 2u);
    EXPECT_EQ(pFew->GetSampleCount(), 1);
    // A count beyond what a locus is sampled at is kept, and sampled at the most.
    auto* pMany = ImplOf<CPgTrackIF>(Track(pOn, pOn, 335544320));
    EXPECT_LE(pMany->GetSamples().size(), static_cast<size_t>(kPgTrackMostComputedSamples));
    // Bounded from both sides and not matched exactly: the cap must hold, yet the track must still
    // be sampled densely.
    EXPECT_GT(pMany->GetSamples().size(), static_cast<size_t>(kPgTrackMostComputedSamples / 2));
    EXPECT_EQ(pMany->GetSampleCount(), 335544320);
    // The extent holds every sample.
    EXPECT_LE(pFull->BoundRect().left, 4000);
    // The circle spans x from 5000 - 1000 to 5000 + 1000. The checks are one-sided, so the
    // rectangle may be larger than that.
    EXPECT_GE(pFull->BoundRect().right, 6000);
}

TEST_F(PgTrack, ARecordKeepsCountFlagsAndTemplateAndAForeignTemplateFailsTheLoad)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pTrack = Track(pOn, pOn, 12);
    auto* pImpl = ImplOf<CPgTrackIF>(pTrack);
    // These differ from the joined, no-points flags a point track starts with, so the copy can
    // match only by reading them from the record.
    pImpl->SetTrackFlags(kPgTrackJoined | kPgTrackClosed);
    std::vector<BYTE> bytes = RecordOf(pTrack);
    CPgBase* pLoaded = Reload(CPgTrackIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pCopy = ImplOf<CPgTrackIF>(pLoaded);
    EXPECT_EQ(pCopy->GetSampleCount(), 12);
    EXPECT_EQ(pCopy->GetTrackFlags(), kPgTrackJoined | kPgTrackClosed);
    // Loading brings back no samples. They are derived, and Recompute must run before anything
    // reads them.
    EXPECT_TRUE(pCopy->GetSamples().empty());
    pCopy->Recompute();
    EXPECT_EQ(pCopy->GetSamples().size(), 11u);
    EXPECT_EQ(RecordOf(pLoaded).size(), bytes.size());

    // The template's class stands after the four ints; a constant's is no template.
    const size_t nClassAt = 4 + kPgBaseRecordSize + 16;
    const WORD wForeign = 10801;
    // Only the two bytes of the class change, so the refusal can come from nothing else in the
    // record.
    std::memcpy(bytes.data() + nClassAt, &wForeign, 2);
    EXPECT_EQ(Reload(CPgTrackIF::kTypeId, bytes), nullptr);
}

TEST_F(PgTrack, ATracedElementWithoutAFreeFormGivesNoTrack)
{
    PgConstParams range;
    CPgBase* pConstant = Constant(0.0, range);
    CPgBase* pOther = Constant(1.0, range);
    BOOL bRefused = FALSE;
    try {
        (void)Track(pConstant, pOther, 5);
    } catch (CException* pError) {
        // The exception is thrown by pointer, so the handler owns it and releases it through its
        // own Delete.
        pError->Delete();
        bRefused = TRUE;
    }
    EXPECT_TRUE(bRefused);
}

TEST_F(PgTrack, TheSheetSwitchesThePointsOnAndChangesTheCount)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    auto* pImpl = ImplOf<CPgTrackIF>(Track(pOn, pOn, 8));
    auto pParam = std::make_unique<ANIBTNPARAM>();
    (void)pImpl->ShowAnimationSheet(pParam.get(), TRUE);
    EXPECT_EQ(pParam->nKind, 8);
    EXPECT_EQ(pParam->nTrackSamples, 8);
    // The sheet states both flags the other way round from the track: joined shows as "not joined"
    // 0, and the no-points flag as "points shown" 0.
    EXPECT_EQ(pParam->bTrackNotJoined, 0);
    EXPECT_EQ(pParam->bTrackTracesPoint, 1);
    EXPECT_EQ(pParam->bTrackPointsShown, 0);
    pParam->bTrackPointsShown = 1;
    pParam->nTrackSamples = 4;
    // Applying also resamples: no Recompute follows here, yet a count of 4 gives its three
    // samples. Showing the points clears the no-points flag and leaves only the joined one.
    EXPECT_EQ(pImpl->ApplySheetSettings(pParam.get()), 1);
    EXPECT_EQ(pImpl->GetTrackFlags(), kPgTrackJoined);
    EXPECT_EQ(pImpl->GetSamples().size(), 3u);
}

} // namespace pgtracktest

namespace pgtracktest {

TEST_F(PgTrack, UndoOfABoardChangeBringsTheCountAndFlagsBackWithTheirSamples)
{
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    CPgBase* pTrack = Track(pOn, pOn, 12);
    // The state has to be recorded before the changes below, since this is what Undo returns to.
    m_pBoard->RecordBoardUndo();
    auto* pImpl = ImplOf<CPgTrackIF>(pTrack);
    pImpl->SetSampleCount(4);
    pImpl->SetTrackFlags(kPgTrackJoined);
    pImpl->Recompute();
    ASSERT_EQ(pImpl->GetSamples().size(), 3u);
    GetUndoRedo(&m_doc.Doc())->Undo();
    // The track is looked up afresh among the board's objects, so the test does not rely on the
    // element pointers from before Undo still being valid.
    CPgTrackIF* pUndone = nullptr;
    for (CPgBase* pHandle : m_pBoard->GetObjects()) {
        if (auto* p = dynamic_cast<CPgTrackIF*>(pHandle->GetImpl()))
            pUndone = p;
    }
    ASSERT_NE(pUndone, nullptr);
    EXPECT_EQ(pUndone->GetSampleCount(), 12);
    EXPECT_EQ(pUndone->GetTrackFlags(), kPgTrackJoined | kPgTrackNoPoints);
    // The samples may come back empty, as after a load, and are then computed from the restored
    // count: 12 gives 11.
    if (pUndone->GetSamples().empty())
        pUndone->Recompute();
    EXPECT_EQ(pUndone->GetSamples().size(), 11u);
}

} // namespace pgtracktest

namespace pgtracksamplenumtest {

// The dialog is set as a plain function pointer, which can carry no state, so the fake's script
// and what it saw live in globals.
int g_nOffered = 0;
int g_nAnswer = 0;
int g_nEntered = 0;

// Notes the offered count before overwriting it, and writes a count only for a nonzero answer, as
// a cancelled dialog leaves it alone.
int FakeSampleNum(int* pnCount)
{
    g_nOffered = *pnCount;
    if (g_nAnswer != 0)
        *pnCount = g_nEntered;
    return g_nAnswer;
}

// The sample count of a new track comes from the dialog library's dialog, offered at 30.
TEST(PgTrackSampleCount, TheDialogIsOfferedThirtyAndOnlyOkGivesACount)
{
    SetPgTrackSampleNumDlg(&FakeSampleNum);
    // The -1 shows two things: a cancelled dialog leaves the caller's count untouched, and the 30
    // on offer does not come from that variable.
    int nCount = -1;
    g_nAnswer = 0;
    EXPECT_FALSE(AskPgTrackSampleCount(&nCount));
    EXPECT_EQ(g_nOffered, 30);
    EXPECT_EQ(nCount, -1);
    g_nAnswer = 1;
    g_nEntered = 36;
    EXPECT_TRUE(AskPgTrackSampleCount(&nCount));
    EXPECT_EQ(nCount, 36);

    // The library in the program folder: its dialog is bound by name; Escape cancels it and a
    // count typed and confirmed comes back.
    CDLLManager* pManager = GetDLLManager();
    // The manager is shared, so its folder is kept here and put back at the end. The checks in
    // between are EXPECTs, which do not return early and skip that.
    const CString strBase = pManager->GetBaseFolder();
    pManager->SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
    // Clearing the fake makes the next Get bind the library's own dialog.
    SetPgTrackSampleNumDlg(nullptr);
    const int nFailures = pManager->GetFailureCount();
    EXPECT_NE(GetPgTrackSampleNumDlg(), nullptr);
    EXPECT_EQ(pManager->GetFailureCount(), nFailures);
    nCount = -1;
    CHeadlessHost& host = CHeadlessHost::Get();
    // The call below returns only once the dialog is closed, so the input that closes it must be
    // queued first.
    host.QueueKey(VK_ESCAPE);
    EXPECT_FALSE(AskPgTrackSampleCount(&nCount));
    EXPECT_EQ(nCount, -1);
    // The step runs while the dialog is the active window and fills its count field. It must come
    // before the Return that confirms.
    host.QueueStep([] { ::SetDlgItemTextW(::GetActiveWindow(), 44050, u"40"); });
    host.QueueKey(VK_RETURN);
    EXPECT_TRUE(AskPgTrackSampleCount(&nCount));
    EXPECT_EQ(nCount, 40);
    pManager->SetBaseFolder(strBase.GetString());
    SetPgTrackSampleNumDlg(nullptr);
}

} // namespace pgtracksamplenumtest

namespace pgtracktest {

TEST_F(PgTrack, AReloadedTrackRecomputedWritesTheBytesItWasLoadedFrom)
{
    CPgBase* pCircle = Circle(POINT{5000, 5000}, 1000);
    CPgBase* pOn = OnCircle(pCircle, POINT{6000, 5000});
    // Build finds a class through the registry, so these two must be registered before the segment
    // and midpoint are made.
    RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgDepend2PtLineIF), RUNTIME_CLASS(CPgPtLineCenterIF)});
    CPgBase* pCentre = AddPoint(POINT{5000, 5000});
    CPgBase* pSegment = Build(CPgDepend2PtLineIF::kTypeId, {pCentre, pOn});
    CPgBase* pMidpoint = Build(CPgPtLineCenterIF::kTypeId, {pSegment});
    ASSERT_NE(pMidpoint, nullptr);
    // All three follow the driver: the point runs round the circle of radius 1000, the midpoint
    // round one of radius 500, and the segment sweeps about the centre.
    for (CPgBase* pTraced : {pOn, pMidpoint, pSegment}) {
        CPgBase* pTrack = Track(pOn, pTraced, 36);
        ASSERT_NE(pTrack, nullptr);
        const std::vector<BYTE> bytes = RecordOf(pTrack);
        CPgBase* pLoaded = Reload(CPgTrackIF::kTypeId, bytes);
        ASSERT_NE(pLoaded, nullptr);
        pLoaded->GetImpl()->Recompute();
        const std::vector<BYTE> again = RecordOf(pLoaded);
        // Equal size is asserted first because the loop indexes both records by the length of one.
        ASSERT_EQ(again.size(), bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(again[i], bytes[i]) << "byte " << i;
    }
}

} // namespace pgtracktest
