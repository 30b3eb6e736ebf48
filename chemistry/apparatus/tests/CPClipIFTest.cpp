/*
 * Checks two kinds of clip, a tube holder and a hose clamp, that share one class and differ by a
 * kind byte. The tests cover default sizes, dropping near things that could be attached to, hit
 * areas given as fractions of the frame, an unknown kind and the property pages. Dropping never
 * attaches either kind, while AttachTo followed by Recompute makes the holder follow its target.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgSnapSearch.h"
#include "chemistry/apparatus/CPClipIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/CPPlatformIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"

namespace chemtest {
namespace {

class CPClip : public ApparatusTest {
protected:
    CCPClipIF* Clip(BYTE byKind, POINT ptPress, POINT ptRelease) { return CreateAs<CCPClipIF>(ptPress, ptRelease, byKind); }
};

TEST_F(CPClip, AClickMakesAHolderOrAHoseClampThatNeverAttachesWhenDropped)
{
    // The snap site stays in force until the scope object is destroyed at the end of the test, so
    // both drops are made with the board's stand and lamp on offer.
    CPgBoardsSnapSite site({m_pBoard});
    CPgSnapSiteScope scope(&site);
    CCPClipIF* pHolder = Clip(CCPClipIF::kTubeHolder, POINT{0, 0}, POINT{0, 0});
    CCPClipIF* pHose = Clip(CCPClipIF::kHoseClamp, POINT{1000, 0}, POINT{1000, 0});
    ASSERT_NE(pHolder, nullptr);
    ExpectFrame(pHolder, {{0, 0}, {403, 0}, {403, 323}, {0, 323}});
    ExpectFrame(pHose, {{1000, 0}, {1202, 0}, {1202, 443}, {1000, 443}});
    EXPECT_EQ(pHolder->GetApparatusFlags(), 0);
    EXPECT_EQ(pHolder->GetBackgroundFill().crColor, RGB(255, 255, 255));

    // Dropped with its centre on a stand's rod or on the top of a wick, a clip stays free.
    auto* pLamp = CreateAs<CCPLampIF>(POINT{3000, 3000}, POINT{3000, 3000}, CCPLampIF::kAlcoholLamp);
    auto* pStand = CreateAs<CCPPlatformIF>(POINT{6000, 0}, POINT{6000, 0});
    ASSERT_NE(pStand, nullptr);
    const POINT ptRod = {pStand->GetRodTop().x, (pStand->GetRodTop().y + pStand->GetRodFoot().y) / 2};
    for (POINT ptDrop : {ptRod, pLamp->GetFlamePoint()}) {
        for (CCPClipIF* pClip : {pHolder, pHose}) {
            POINT ptCentre;
            // The middle of the diagonal P0-P2 is the clip's centre. Dragging by the difference
            // puts that centre exactly on the drop point.
            MidpointRounded(&ptCentre, pClip->GetFrame()[0], pClip->GetFrame()[2]);
            DragBy(pClip, SIZE{ptDrop.x - ptCentre.x, ptDrop.y - ptCentre.y});
            EXPECT_FALSE(pClip->IsAttached());
            // The centre is worked out again because a snap would have moved the clip away from
            // the place it was dropped.
            MidpointRounded(&ptCentre, pClip->GetFrame()[0], pClip->GetFrame()[2]);
            EXPECT_EQ(ptCentre.x, ptDrop.x) << "moved freely";
        }
    }
    // Given an attachment, the holder follows with its centre; the hose clamp has none.
    pHolder->AttachTo(pLamp->GetHandle(), *pHolder->GetAttachRecord());
    pLamp->MoveBy(500, 0);
    // Moving the lamp does not by itself settle the holder's place in this test. Recompute brings
    // its attach point to the flame point.
    pHolder->Recompute();
    POINT pt;
    pHolder->GetAttachPoint(&pt);
    EXPECT_EQ(pt.x, pLamp->GetFlamePoint().x);
    // The variable still holds the lamp's position from the check above, so a result of 0 is not a
    // leftover.
    EXPECT_EQ(pHose->GetAttachPoint(&pt)->x, 0);
}

TEST_F(CPClip, TheHoldersBarHitsBelowTheFrameAndTheHoseClampsStemMisses)
{
    CCPClipIF* pHolder = Clip(CCPClipIF::kTubeHolder, POINT{0, 0}, POINT{4000, 4000});
    // 1.006 * 4000 = 4024, so 4015 is on the bar although the frame ends at 4000. The hit area
    // must not be cut to the frame.
    EXPECT_EQ(pHolder->HitTest(POINT{1000, 4015}, 0, 0), kPgHitInside) << "the bar reaches 1.006 of the height";
    EXPECT_EQ(pHolder->HitTest(POINT{1000, 2700}, 0, 0), kPgHitMiss) << "between the jaws and the bar";
    CCPClipIF* pHose = Clip(CCPClipIF::kHoseClamp, POINT{5000, 0}, POINT{9000, 4000});
    // With a frame 4000 units square the probes are at 0.45, 0.175 and 0.8 of the height. The stem
    // lies between two parts that do hit.
    EXPECT_EQ(pHose->HitTest(POINT{5000 + 2028, 1800}, 0, 0), kPgHitMiss) << "the stem";
    EXPECT_EQ(pHose->HitTest(POINT{5000 + 2028, 700}, 0, 0), kPgHitInside) << "the ring";
    EXPECT_EQ(pHose->HitTest(POINT{5000 + 868, 3200}, 0, 0), kPgHitInside) << "the left pad";
}

TEST_F(CPClip, AKindOutsideTheTwoDrawsNothingAndIsHitOnlyAtItsHandles)
{
    constexpr UINT kClipBlockSize = 128;
    CCPClipIF* pHolder = Clip(CCPClipIF::kTubeHolder, POINT{100, 100}, POINT{700, 580});
    // The point is first shown to hit an ordinary holder, so a later miss there is due to the
    // kind.
    EXPECT_EQ(pHolder->HitTest(POINT{250, 508}, 0, 0), kPgHitInside) << "the handle bar";
    // Counted from the end of the bytes, 128 - 1 = 127 is the second byte of the block. The value
    // 2 lies outside the two kinds, and 700, 580 is the corner P2.
    ExpectAnUnknownKindDrawsNothing(CCPClipIF::kTypeId, ElementBytes(pHolder), kClipBlockSize - 1, 2, POINT{250, 508},
                                    POINT{700, 580});
}

TEST_F(CPClip, TheHoseClampsSheetHasNoThreeDLinePage)
{
    // The lambda has no captures, so it hands the page count back through a static that is written
    // anew for each kind.
    static int s_nPages = 0;
    for (BYTE byKind : {CCPClipIF::kTubeHolder, CCPClipIF::kHoseClamp}) {
        CCPClipIF* pClip = Clip(byKind, POINT{100, 100}, POINT{100, 100});
        EXPECT_EQ(RunSheet(pClip, [] {
                      s_nPages = Sheet()->GetPageCount();
                      EndSheet(IDOK);
                  }),
                  1);
        // The holder has one page more than the hose clamp.
        EXPECT_EQ(s_nPages, byKind == CCPClipIF::kTubeHolder ? 4 : 3);
    }
}

} // namespace
} // namespace chemtest
