// The exports and the steps every effect shares: listing, begin, frame from time, draw, end.

#include <string>
#include <vector>

#include "TransitionLibrary.h"
#include "platform/base/Resource.h"

namespace {

// Drives the transition library through its exports and checks the contract that holds whatever
// the effect: listing with a callback, begin, time to frame, draw and end. The state struct
// carries everything between calls: begin sets the frame count and resets the frame, the time
// calculation or the test picks a frame, and draw paints it into the destination. The loaded
// library is one shared instance, so a names module set in one test stays set for later ones.
constexpr int kWipeDown = 55;
constexpr int kBlinds = 2;

// nStopAt of -1 matches no effect id, so a default record lets the listing run to its end.
struct CEnumRecord {
    std::vector<int> arrIds;
    std::vector<std::u16string> arrNames;
    int nStopAt = -1;
};

int RecordEffect(int nEffect, const WCHAR* pszName, void* pUser)
{
    auto* pRecord = static_cast<CEnumRecord*>(pUser);
    pRecord->arrIds.push_back(nEffect);
    pRecord->arrNames.emplace_back(pszName);
    // 7 is just a recognisable non-zero answer: seeing it come back from EnumTrans shows that the
    // last callback result is passed on.
    return nEffect == pRecord->nStopAt ? 0 : 7;
}

TEST(Rizivazaro, LoadsByNameWithEveryExport)
{
    EXPECT_TRUE(Trans().IsComplete());
}

TEST(Rizivazaro, ListsEveryEffectWithNamesFromTheModuleHandedOver)
{
    // The library's own module has no names: every effect is still listed, with an empty name.
    CEnumRecord own;
    // Has to come before SetDLLUIRes below, since the empty names depend on no language module
    // having been handed over yet.
    EXPECT_EQ(Trans().EnumTrans(&RecordEffect, &own), 7);
    ASSERT_EQ(own.arrIds.size(), 59u);
    for (int i = 0; i < 59; ++i) {
        EXPECT_EQ(own.arrIds[i], i);
        EXPECT_TRUE(own.arrNames[i].empty());
    }

    HMODULE hLanguage = LoadLibrary(u"Language\\LMRST2052.dll");
    ASSERT_NE(hLanguage, nullptr);
    EXPECT_EQ(Trans().SetDLLUIRes(hLanguage), hLanguage);
    CEnumRecord named;
    Trans().EnumTrans(&RecordEffect, &named);
    ASSERT_EQ(named.arrNames.size(), 59u);
    for (int i = 0; i < 59; ++i) {
        WCHAR szExpected[1024] = {};
        LoadString(hLanguage, UINT(i + 1), szExpected, 1024);
        EXPECT_FALSE(named.arrNames[i].empty()) << i;
        EXPECT_EQ(named.arrNames[i], std::u16string(szExpected)) << i;
    }
    // A fixed name as well, because the loop would also pass if the table were shifted by one:
    // effect 20 must read string 21.
    EXPECT_EQ(named.arrNames[20], u"溶解");
}

TEST(Rizivazaro, ListingStopsAtTheFirstZeroAnswer)
{
    CEnumRecord record;
    record.nStopAt = 5;
    EXPECT_EQ(Trans().EnumTrans(&RecordEffect, &record), 0);
    EXPECT_EQ(record.arrIds, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(Rizivazaro, FrameFromTime)
{
    // Wiping down takes one frame per row, so 100 rows give 100 frames, and duration 100 spans
    // 1000 ms: 10 ms a frame.
    CTransPictures pictures(16, 100);
    ASSERT_EQ(pictures.Begin(kWipeDown, 100), 0);
    ASSERT_EQ(pictures.state.nFrameCount, 100);
    struct {
        double dMilliseconds;
        int nFrame;
    } const cases[] = {{0, 0}, {9.95, 1}, {500, 50}, {999, 99}, {2000, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(Trans().CalcCurrentTransFrame(&pictures.state, c.dMilliseconds), 0);
        EXPECT_EQ(pictures.state.nCurrentFrame, c.nFrame) << c.dMilliseconds;
    }
    // A duration of 0 shows the last frame at once instead of dividing by it.
    pictures.state.transition.wDuration = 0;
    Trans().CalcCurrentTransFrame(&pictures.state, 0);
    EXPECT_EQ(pictures.state.nCurrentFrame, 99);
}

TEST(Rizivazaro, BeginLeavesTheOldPictureAndNoFrameYet)
{
    CTransPictures pictures(20, 10);
    // A stale value, so that the 0 expected below can only come from begin.
    pictures.state.nLastDrawn = 55;
    ASSERT_EQ(pictures.Begin(kBlinds), 0);
    EXPECT_TRUE(pictures.ShowsOld());
    // The draw that follows goes straight to the export, because pictures.Draw would overwrite
    // this -1 with a frame number.
    EXPECT_EQ(pictures.state.nCurrentFrame, -1);
    EXPECT_EQ(pictures.state.nLastDrawn, 0);
    // Before the first frame nothing is drawn.
    EXPECT_EQ(Trans().DrawTransFrame(&pictures.state), 0);
    EXPECT_TRUE(pictures.ShowsOld());
}

TEST(Rizivazaro, AFrameBeyondTheLastDrawsTheLast)
{
    CTransPictures pictures(16, 100);
    ASSERT_EQ(pictures.Begin(kWipeDown), 0);
    // Valid frames are 0 to 99; the draw also writes the corrected index back into the state.
    EXPECT_EQ(pictures.Draw(100), 0);
    EXPECT_EQ(pictures.state.nCurrentFrame, 99);
    EXPECT_EQ(pictures.state.nLastDrawn, 99);
    EXPECT_TRUE(pictures.ShowsNew());
    EXPECT_EQ(Trans().EndTrans(&pictures.state), 0);
}

TEST(Rizivazaro, RandomPicksAnotherEffectWithItsFrameCount)
{
    // The pick varies, so several rounds are run to cover more than one effect.
    for (int nRound = 0; nRound < 20; ++nRound) {
        CTransPictures pictures(64, 48);
        ASSERT_EQ(pictures.Begin(1), 0);
        // Begin replaces the random id in the state with the picked one, which later draws then
        // use.
        const int nPicked = pictures.state.transition.wEffect;
        EXPECT_NE(nPicked, 1);
        EXPECT_LE(nPicked, 58);
        CTransPictures direct(64, 48);
        ASSERT_EQ(direct.Begin(nPicked), 0);
        EXPECT_EQ(pictures.state.nFrameCount, direct.state.nFrameCount) << nPicked;
        EXPECT_EQ(pictures.Draw(pictures.state.nFrameCount - 1), 0);
        EXPECT_TRUE(pictures.ShowsNew()) << nPicked;
    }
}

TEST(Rizivazaro, UnknownEffectsAndRoutinesAreRefused)
{
    CTransPictures pictures(16, 12);
    // Ids end at 58. Answer 1 means an unknown effect, 2 a known effect that lacks the requested
    // routine.
    EXPECT_EQ(pictures.Begin(59), 1);
    EXPECT_EQ(pictures.Draw(0), 1);
    EXPECT_EQ(Trans().EndTrans(&pictures.state), 1);
    EXPECT_TRUE(SamePixels(pictures.pDest.get(), DibPtr(DsCreate(16, 12, 32)).get()));
    // Random has a begin only: drawing or ending it without a begin finds no routine.
    pictures.state.transition.wEffect = 1;
    EXPECT_EQ(pictures.Draw(0), 2);
    EXPECT_EQ(Trans().EndTrans(&pictures.state), 2);
}

TEST(Rizivazaro, AnEmptyDestinationHasOneFrameAndDrawsNothing)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 0;
    info.bmiHeader.biHeight = 0;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    DibSection empty{};
    empty.info = &info;
    TransState state;
    state.pDestination = state.pOld = state.pNew = &empty;
    // With a non-empty picture this id makes begin return 1, so the 0 below shows that the size is
    // checked first.
    state.transition.wEffect = 59;  // not even looked up
    // Leftovers from an earlier run, which begin must replace with 1 and -1.
    state.nFrameCount = 40;
    state.nCurrentFrame = 3;
    EXPECT_EQ(Trans().BeginTrans(&state), 0);
    EXPECT_EQ(state.nFrameCount, 1);
    EXPECT_EQ(state.nCurrentFrame, -1);
    state.nCurrentFrame = 0;
    EXPECT_EQ(Trans().DrawTransFrame(&state), 0);
    EXPECT_EQ(Trans().EndTrans(&state), 0);
}

}  // namespace
