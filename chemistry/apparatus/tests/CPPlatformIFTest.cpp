/*
 * Checks the stand, a base with a rod on it, from its stored block through dragging, scaling, hit
 * testing and drawing to the clamps it carries. The rod's place is kept as a fraction of the
 * base's width and its height apart from the base, so most tests change one measure and confirm
 * that the others hold. An attached clamp likewise keeps a fraction of the rod's height, and has
 * to be recomputed after the stand changes. The clamp tests need a snap site in force during the
 * drag, which their own fixture installs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgSnapSearch.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPPlatformIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "mathkit/GeoMath.h"

namespace chemtest {
namespace {

class CPPlatform : public ApparatusTest {
protected:
    CCPPlatformIF* Stand(POINT ptPress, POINT ptRelease) { return CreateAs<CCPPlatformIF>(ptPress, ptRelease); }
    // The stand's 40-byte block, after the apparatus part.
    static std::vector<BYTE> Block(CCPPlatformIF* pStand)
    {
        const std::vector<BYTE> bytes = ElementBytes(pStand);
        // The block is located from the end: 36 + 20 + 20 = 76 bytes of records follow it. A
        // change to what is stored after the block would shift every offset read from it.
        const size_t nAt = bytes.size() - CCPPlatformIF::kBlockSize - 36 - 20 - 20;
        return std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(nAt),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(nAt + CCPPlatformIF::kBlockSize));
    }
    static void Reshape(CPgInterface* pImpl, int nCode, POINT ptTo)
    {
        PgDragRecord record;
        // The hit code selects what the drag changes, so it is set before the drag begins. The
        // target point is filled in after BeginReshape and is first seen by the single step.
        pImpl->SetHitCode(nCode);
        pImpl->BeginReshape(&record);
        record.ptCurrent = ptTo;
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
};

TEST_F(CPPlatform, AClickMakesAFortyByFiftyMillimetreStandWhoseBlockHoldsItsBaseAndRod)
{
    CCPPlatformIF* pStand = Stand(POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(pStand, nullptr);
    const std::vector<BYTE> block = Block(pStand);
    // Offsets 4 to 16 hold the base's left, top, right and bottom; the rod's position is at 24,
    // its height at 32 and its half width at 36. Base top 1878 less rod height 1878 gives the
    // overall top 0.
    EXPECT_EQ(At<LONG>(block, 4), 0);
    EXPECT_EQ(At<LONG>(block, 8), 1878);
    EXPECT_EQ(At<LONG>(block, 12), 1613);
    EXPECT_EQ(At<LONG>(block, 16), 2016);
    EXPECT_DOUBLE_EQ(At<double>(block, 24), 0.2);
    EXPECT_EQ(At<LONG>(block, 32), 1878);
    EXPECT_EQ(At<LONG>(block, 36), 20);
    RECT rc;
    pStand->ComputeExtent(&rc);
    EXPECT_EQ(rc.top, 0) << "the overall top is the press point";
    EXPECT_EQ(rc.bottom, 2016);
    // Even exactly at the rod's top, a request for the point kind finds nothing; the stand answers
    // for rods.
    EXPECT_EQ(pStand->FindAttachTarget(kGPAttachPoint, pStand->GetRodTop(), nullptr), nullptr);
    EXPECT_FALSE(pStand->IsRotatable());

    // The rod's axis is at 0.2 * 1613, truncated to 322, so a drag to x 362 makes the half width
    // 40. Only the distance from the axis counts.
    Reshape(pStand, CCPPlatformIF::kHandleRodWidth, POINT{362, 1000});
    EXPECT_EQ(pStand->GetRodHalfWidth(), 40);
    // The stand's block reads back into the same bytes.
    CPgInterface* pSame = LoadElement(CCPPlatformIF::kTypeId, ElementBytes(pStand));
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), ElementBytes(pStand));
}

TEST_F(CPPlatform, TheRodSlidesWithinTheBaseAndABaseOfNoWidthKeepsItsPlace)
{
    CCPPlatformIF* pStand = Stand(POINT{1000, 1000}, POINT{3000, 4000});
    // The rod stands at 1000 + 0.2 * 2000 = 1400. A hit on it is reported as a handle, not as the
    // inside, which is what lets a drag slide it along the base.
    EXPECT_EQ(pStand->HitTest(POINT{1400, 2500}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pStand->GetHitCode(), CCPPlatformIF::kHitRod);
    struct Case {
        LONG x;
        double dPosition;
    };
    // The position is (x - left) / width, so x 2000 gives 1000 / 2000 = 0.5. Beyond the ends it is
    // held at 0.001 and 0.999, so the rod never reaches the very edge.
    static const Case kCases[] = {{-5000, 0.001}, {9000, 0.999}, {2000, 0.5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.x);
        Reshape(pStand, CCPPlatformIF::kHitRod, POINT{c.x, 2500});
        EXPECT_DOUBLE_EQ(pStand->GetRodPosition(), c.dPosition);
    }
    // Dragging the right side onto the left one makes the width 0, where the fraction can't be
    // computed; the last position, 0.5 from the loop, has to survive.
    Reshape(pStand, CCPPlatformIF::kHandleBaseRight, POINT{1000, 3900});
    Reshape(pStand, CCPPlatformIF::kHitRod, POINT{1500, 2500});
    EXPECT_DOUBLE_EQ(pStand->GetRodPosition(), 0.5) << "no width, no fraction: the rod stays";
}

TEST_F(CPPlatform, TheBaseFaceCarriesTheRodAndScalingKeepsTheProportionsOfTheWidths)
{
    CCPPlatformIF* pStand = Stand(POINT{0, 0}, POINT{0, 0});
    const int nRod = pStand->GetRodHeight();
    // The face moves from 1878 down to 1950 and the rod keeps its 1878 units, so its top drops
    // from 0 to 72.
    Reshape(pStand, CCPPlatformIF::kHandleBaseTop, POINT{800, 1950});
    EXPECT_EQ(pStand->GetBaseRect().top, 1950);
    EXPECT_EQ(pStand->GetRodHeight(), nRod) << "the rod rises and falls with the face";
    EXPECT_EQ(pStand->GetRodTop().y, 1950 - nRod);

    CCPPlatformIF* pScaled = Stand(POINT{0, 0}, POINT{0, 0});
    pScaled->BeginScale();
    // The factor comes from the widths alone: 1613 to 1613 is 1, although the height nearly
    // triples. In the second scaling 1613 to 3226 doubles the base and the rod, although the
    // target's height is unchanged.
    pScaled->ScaleByRects(RECT{0, 0, 1613, 2016}, RECT{0, 0, 1613, 6000});
    pScaled->EndScale();
    EXPECT_EQ(pScaled->GetBaseRect().bottom, 2016) << "a taller rectangle of the same width changes nothing";
    EXPECT_EQ(pScaled->GetRodHeight(), 1878);
    pScaled->BeginScale();
    pScaled->ScaleByRects(RECT{0, 0, 1613, 2016}, RECT{0, 0, 3226, 2016});
    EXPECT_EQ(pScaled->GetBaseRect().right, 3226);
    EXPECT_EQ(pScaled->GetBaseRect().bottom, 4032);
    EXPECT_EQ(pScaled->GetRodHeight(), 3756);
    // A source rectangle of no width gives no ratio, so the doubled size stays.
    pScaled->ScaleByRects(RECT{5, 0, 5, 2016}, RECT{0, 0, 3226, 2016});
    EXPECT_EQ(pScaled->GetBaseRect().right, 3226) << "from no width the stand stays";

    // The corner handles keep the base's share of the height.
    CCPPlatformIF* pCorner = Stand(POINT{0, 0}, POINT{2000, 1000});
    // The base takes 68 of the 1000 units of height. At height 2000 the same share is 136, so the
    // face comes to 1864.
    Reshape(pCorner, CCPPlatformIF::kHandleBottomRight, POINT{3000, 2000});
    EXPECT_EQ(pCorner->GetBaseRect().right, 3000);
    EXPECT_EQ(pCorner->GetBaseRect().bottom, 2000);
    EXPECT_EQ(pCorner->GetRodTop().y, 0) << "the overall top stays";
    EXPECT_EQ(pCorner->GetBaseRect().top, 2000 - TruncToInt(2000 * (68.0 / 1000.0)));
}

TEST_F(CPPlatform, TheBaseIsHitAndTheCollarBesideTheRodIsNot)
{
    CCPPlatformIF* pStand = Stand(POINT{0, 0}, POINT{4000, 5000});
    const RECT& rc = pStand->GetBaseRect();
    const POINT ptFoot = pStand->GetRodFoot();
    EXPECT_EQ(pStand->HitTest(POINT{(rc.left + rc.right) / 2 + 300, (rc.top + rc.bottom) / 2 - 60}, 0, 0), kPgHitInside);
    // The point lies two units above the base's face, to the right of the rod's foot; what is
    // drawn there doesn't count as a hit.
    EXPECT_EQ(pStand->HitTest(POINT{ptFoot.x + pStand->GetRodHalfWidth() * 2 + 80, rc.top - 2}, 0, 0), kPgHitMiss);
    EXPECT_EQ(pStand->HitTest(POINT{rc.right + 400, rc.bottom}, 0, 0), kPgHitMiss);
    pgtest::CPgTestSurface surface;
    CCPPlatformIF* pSmall = Stand(POINT{20, 20}, POINT{300, 380});
    pSmall->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_GT(surface.CountInk(), 0);
}

TEST_F(CPPlatform, AShortOrCutBlockFailsTheLoad)
{
    CCPPlatformIF* pStand = Stand(POINT{0, 0}, POINT{0, 0});
    const std::vector<BYTE> bytes = ElementBytes(pStand);
    // 76 bytes follow the block, so cuts of 1, 20 and 60 end among the later records, while 100
    // leaves only 16 of the block's own 40 bytes. Each has to fail the whole load.
    for (size_t nCut : {size_t{1}, size_t{20}, size_t{60}, size_t{100}}) {
        SCOPED_TRACE(nCut);
        EXPECT_EQ(LoadElement(CCPPlatformIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(nCut))),
                  nullptr);
    }
}

// ---- Clamps on the rod

class CPStandWithClamp : public CPPlatform {
protected:
    // The scope holds the site's address, so m_site must be declared before m_scope: it is built
    // first and destroyed last. SetUp assigns the board's site into the same object, which keeps
    // that address valid.
    CPStandWithClamp() : m_site({}), m_scope(&m_site) {}
    void SetUp() override
    {
        CPPlatform::SetUp();
        m_site = CPgBoardsSnapSite({m_pBoard});
    }
    // Dragged by the user by the offset: the fitting snaps where a rod answers.
    static void DragBy(CPgInterface* pImpl, SIZE szTotal)
    {
        PgDragRecord record;
        pImpl->BeginMove(&record);
        // The whole way is made in one step, so the step and the total are equal.
        record.szStep = szTotal;
        record.szTotal = szTotal;
        pImpl->MoveStep(&record);
        pImpl->EndMove(&record);
    }
    // A clamp dragged so that its knob lands on the point.
    static void DropKnobAt(CCPClampIF* pClamp, POINT pt)
    {
        const POINT ptKnob = pClamp->GetKnobCentre();
        DragBy(pClamp, SIZE{pt.x - ptKnob.x, pt.y - ptKnob.y});
    }

    CPgBoardsSnapSite m_site;
    CPgSnapSiteScope m_scope;
};

TEST_F(CPStandWithClamp, AClampDroppedAtHalfTheRodStaysAtHalfItWhenTheRodGrowsOrTheStandMoves)
{
    CCPPlatformIF* pStand = Stand(POINT{2000, 1000}, POINT{5000, 6000});
    auto* pClamp = CreateAs<CCPClampIF>(POINT{6000, 7000}, POINT{6000, 7000}, CCPClampIF::kClamp);
    ASSERT_NE(pClamp, nullptr);
    const POINT ptTop = pStand->GetRodTop();
    const POINT ptFoot = pStand->GetRodFoot();
    // The drop point is 10 units beside the axis on purpose: it is near enough to snap, and the
    // knob must then be drawn onto the axis while its height stays.
    const POINT ptHalf = {ptTop.x + 10, (ptTop.y + ptFoot.y) / 2};
    DropKnobAt(pClamp, ptHalf);
    ASSERT_TRUE(pClamp->IsAttached());
    EXPECT_EQ(pClamp->GetAttachedPoint(), pStand->GetHandle());
    EXPECT_DOUBLE_EQ(GetAttachPosition(pClamp->AttachRecord()), 0.5);
    EXPECT_EQ(pClamp->GetKnobCentre().x, ptTop.x) << "the knob sits on the rod's axis";
    EXPECT_EQ(pClamp->GetKnobCentre().y, ptHalf.y);
    EXPECT_TRUE(pClamp->DependsOn(pStand->GetHandle()->GetObjectId()));

    // Twice as tall: the clamp goes to the new half height.
    Reshape(pStand, CCPPlatformIF::kHandleRodTop, POINT{ptTop.x, ptFoot.y - 2 * (ptFoot.y - ptTop.y)});
    pClamp->Recompute();
    EXPECT_EQ(pClamp->GetKnobCentre().y, ptFoot.y - (ptFoot.y - ptTop.y));

    // The board moves the stand and recomputes the clamp it carries.
    m_pBoard->SetSelected(TRUE);
    m_pBoard->ClearSelection();
    const RECT rcBase = pStand->GetBaseRect();
    // The grab point is on the base, 200 right of its middle and well away from the rod at one
    // fifth of the width; a press on the rod would slide it instead of moving the stand.
    const POINT ptGrab = {(rcBase.left + rcBase.right) / 2 + 200, (rcBase.top + rcBase.bottom) / 2};
    const POINT ptKnob = pClamp->GetKnobCentre();
    // The first press and release select the stand, and the second press starts the move. Two
    // mouse moves show that the steps add up once: the clamp ends 600 right and 200 up, with no
    // Recompute called here.
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, ptGrab.x, ptGrab.y));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, ptGrab.x, ptGrab.y));
    ASSERT_TRUE(m_pBoard->IsInSelection(pStand->GetHandle()));
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, ptGrab.x, ptGrab.y));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, ptGrab.x + 300, ptGrab.y - 100));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, ptGrab.x + 600, ptGrab.y - 200));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, ptGrab.x + 600, ptGrab.y - 200));
    EXPECT_EQ(pStand->GetBaseRect().left, rcBase.left + 600);
    EXPECT_EQ(pClamp->GetKnobCentre().x, ptKnob.x + 600);
    EXPECT_EQ(pClamp->GetKnobCentre().y, ptKnob.y - 200);
    EXPECT_TRUE(pClamp->IsAttached());

    // Dragged far from the rod it comes free.
    DragBy(pClamp, SIZE{3000, 0});
    EXPECT_FALSE(pClamp->IsAttached());
}

TEST_F(CPStandWithClamp, AHolderOfNoRodKindAndAPointFarFromTheRodFindNoTarget)
{
    CCPPlatformIF* pStand = Stand(POINT{2000, 1000}, POINT{5000, 6000});
    const POINT ptTop = pStand->GetRodTop();
    // The record starts as zeros, so the 0 found in the direction word at the end shows that the
    // search left it alone.
    GPAttachRecord record = {};
    EXPECT_EQ(pStand->FindAttachTarget(kGPAttachRod, POINT{ptTop.x + 400, ptTop.y + 500}, &record), nullptr);
    // The x written is the rod's axis and the y is the point's own. The point 400 units to the
    // side, tried above, is out of reach.
    EXPECT_EQ(pStand->FindAttachTarget(kGPAttachRod, POINT{ptTop.x, ptTop.y + 500}, &record), pStand->GetHandle());
    EXPECT_EQ(record[kGPAttachKindWord], kGPAttachRod);
    EXPECT_EQ(record[kGPAttachXWord], ptTop.x);
    EXPECT_EQ(record[kGPAttachYWord], ptTop.y + 500);
    EXPECT_EQ(record[kGPAttachDirectionWord], 0) << "the direction is not written";
}

TEST_F(CPPlatform, AChangedStandDrawsAsOneMadeWithTheChange)
{
    struct Change {
        int nCode;
        POINT pt;
    };
    // The changes build on each other, so their order matters. The rod starts at x 92, for
    // instance, so the first one makes the half width 28 before the second slides the rod to 220.
    static const Change kChanges[] = {{CCPPlatformIF::kHandleRodWidth, {120, 150}},
                                      {CCPPlatformIF::kHitRod, {220, 200}},
                                      {CCPPlatformIF::kHandleRodTop, {0, 40}},
                                      {CCPPlatformIF::kHandleBaseTop, {0, 250}}};
    const SFillStyle grey(kFillSolid, RGB(120, 120, 120), 0, -1);
    // A stand made here goes through the same first changes but is never drawn between them.
    // Comparing it with the one drawn after each change shows whether anything kept from an
    // earlier drawing is still in use.
    auto make = [&](size_t nChanges) {
        CCPPlatformIF* pStand = Stand(POINT{20, 20}, POINT{380, 300});
        pStand->SetRodFill(grey);
        for (size_t i = 0; i < nChanges; ++i)
            Reshape(pStand, kChanges[i].nCode, kChanges[i].pt);
        return pStand;
    };
    auto picture = [](CCPPlatformIF* pStand) {
        pgtest::CPgTestSurface surface;
        pStand->DrawShape(&surface.DC(), nullptr, 0);
        return SurfacePixels(surface);
    };
    CCPPlatformIF* pStand = make(0);
    std::vector<DWORD> before = picture(pStand);
    for (size_t i = 0; i < std::size(kChanges); ++i) {
        SCOPED_TRACE(kChanges[i].nCode);
        Reshape(pStand, kChanges[i].nCode, kChanges[i].pt);
        const std::vector<DWORD> after = picture(pStand);
        // Each change must be visible, or the comparison with the fresh stand would prove nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, picture(make(i + 1)));
        before = after;
    }
}

} // namespace
} // namespace chemtest
