/*
 * Exercises the straight tube from creation to saving, and for fastened ends the two bent tubes as
 * well. A tube is made by press and release points, then changed by a reshape or by moving what
 * its end is fastened to. Following a target takes three board calls in order: collect the
 * dependents, recompute them, clear the list. Snapping needs a snap site in scope while the end is
 * being placed. The byte tests rely on the class block starting right after the base record.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/board/PgSnapSearch.h"
#include "chemistry/apparatus/CPCurveDTubeIF.h"
#include "chemistry/apparatus/CPCurveTubeIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/CPSingleTubeIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "chemistry/apparatus/tests/TubeTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"

namespace chemtest {
namespace {

class CPSingleTube : public TubeTest {
protected:
    CCPSingleTubeIF* Tube(POINT ptPress, POINT ptRelease) { return CreateAs<CCPSingleTubeIF>(ptPress, ptRelease); }
};

TEST_F(CPSingleTube, AClickMakesATube30MmLongToTheRightWithItsDefaultsInTheBlock)
{
    CCPSingleTubeIF* pTube = Tube(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pTube, nullptr);
    EXPECT_EQ(pTube->GetStart().x, 1000);
    // 30 mm comes to 1209 board units here, so the end lands at x = 2209. The same number is
    // looked for in the saved block below, at offset 16.
    EXPECT_EQ(pTube->GetEnd().x, 1000 + 1209);
    EXPECT_EQ(pTube->GetEnd().y, 1000);
    EXPECT_EQ(pTube->GetFamilyId(), kPgFamilyBase);
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    const size_t nBlock = kPgBaseRecordSize;
    EXPECT_EQ(At<LONG>(bytes, nBlock), 35);
    EXPECT_EQ(bytes[nBlock + 4], 1);
    EXPECT_EQ(At<LONG>(bytes, nBlock + 16), 2209);
    EXPECT_EQ(At<LONG>(bytes, nBlock + 24), 500);
    EXPECT_EQ(At<LONG>(bytes, nBlock + 28), 50);
    // outline, background, rubber fill, rubber line in the document record
    const SFillStyle rubberFill = At<SFillStyle>(bytes, nBlock + 32 + 36 + 20);
    EXPECT_EQ(rubberFill.crColor, 0xC0C0C0u);
    const LineAttr rubberLine = At<LineAttr>(bytes, nBlock + 32 + 36 + 40);
    EXPECT_EQ(rubberLine.nWidth, 20u);
    // A drag straight down gives the same default: only the width is tested.
    CCPSingleTubeIF* pDown = Tube(POINT{3000, 1000}, POINT{3000, 4000});
    EXPECT_EQ(pDown->GetEnd().x, 3000 + 1209);
    EXPECT_EQ(pDown->GetEnd().y, 1000);
    // The end point holds the end, so following the ends keeps the tube.
    pDown->Recompute();
    EXPECT_EQ(pDown->GetEnd().x, 3000 + 1209);
}

TEST_F(CPSingleTube, ShiftWhileCreatedAndAltWhileReshapedAlignTheFreeEnd)
{
    struct AlignCase {
        POINT ptPointer;
        POINT ptEnd;
    };
    // The smaller of the two offsets from the start is dropped: (500, 100) becomes (500, 0) and
    // (100, 500) becomes (0, 500). At (400, 400) neither is smaller, so the point stays as it is.
    static const AlignCase kCases[] = {{{500, 100}, {500, 0}}, {{100, 500}, {0, 500}}, {{400, 400}, {400, 400}}};
    for (const AlignCase& c : kCases) {
        // Packs both coordinates into one number, so a failure at (500, 100) is traced as 5000100.
        SCOPED_TRACE(c.ptPointer.x * 10000 + c.ptPointer.y);
        CCPSingleTubeIF* pTube = Tube(POINT{0, 0}, POINT{0, 0});
        // The key goes down only after the tube exists and comes up again before the end is
        // checked. Left down, it would still be held while the next tube is created and reshaped.
        LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
        pTube->OnCreateStart(0, 0, 0);
        pTube->OnCreateDrag(c.ptPointer.x, c.ptPointer.y, 0);
        LumoraSetKeyState(VK_SHIFT, FALSE, FALSE);
        EXPECT_EQ(pTube->GetEnd().x, c.ptEnd.x);
        EXPECT_EQ(pTube->GetEnd().y, c.ptEnd.y);
    }
    CCPSingleTubeIF* pTube = Tube(POINT{0, 0}, POINT{3000, 0});
    ASSERT_EQ(pTube->HitTest(POINT{3010, 10}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pTube->GetHitCode(), CCPSingleTubeIF::kHitEnd);
    LumoraSetKeyState(VK_MENU, TRUE, FALSE);
    // Unaligned, the end would go to (2800, 900). With the Alt key down the smaller offset from
    // the start, 900, is dropped and the end becomes (2800, 0).
    Reshape(pTube, CCPSingleTubeIF::kHitEnd, POINT{3000, 0}, SIZE{-200, 900});
    LumoraSetKeyState(VK_MENU, FALSE, FALSE);
    EXPECT_EQ(pTube->GetEnd().x, 2800);
    EXPECT_EQ(pTube->GetEnd().y, 0);
    // The side handles answer but change nothing.
    ASSERT_EQ(pTube->HitTest(POINT{1400, 35}, 0, 0), kPgHitHandle);
    Reshape(pTube, pTube->GetHitCode(), POINT{1400, 35}, SIZE{0, 500});
    EXPECT_EQ(pTube->GetEnd().x, 2800);
    EXPECT_EQ(pTube->HitTest(POINT{1000, 40}, 0, 0), kPgHitInside);
    EXPECT_EQ(pTube->HitTest(POINT{1000, 200}, 0, 0), kPgHitMiss);
}

TEST_F(CPSingleTube, AnEndFastenedOnAPointFollowsItAndACopyKeepsTheFourStyleRecords)
{
    // The site offers the board's elements for snapping and the scope makes it current. Both must
    // stand before the tube is created, because its end is snapped during that creation.
    CPgBoardsSnapSite site({m_pBoard});
    CPgSnapSiteScope scope(&site);
    CPgBase* pPoint = AddPoint(POINT{4000, 2000});
    // The release is 10 and 5 units off the point. An end of exactly 4000 therefore shows that it
    // was pulled onto the target and not left at the pointer.
    CCPSingleTubeIF* pTube = Tube(POINT{1000, 2000}, POINT{4010, 2005});
    ASSERT_EQ(pTube->GetEndTarget(CCPTubeIF::kSecondEnd), pPoint);
    EXPECT_EQ(pTube->GetEnd().x, 4000);
    MovePoint(pPoint, POINT{4500, 2600});
    EXPECT_EQ(pTube->GetEnd().x, 4500);
    EXPECT_EQ(pTube->GetEnd().y, 2600);
    EXPECT_EQ(pTube->GetStart().x, 1000);

    const std::vector<BYTE> copied = StreamBytes([&](CEasyFile* p) { pTube->SaveForCopy(p); });
    const size_t nStyles = kPgBaseRecordSize + CCPSingleTubeIF::kBlockSize;
    // outline, rubber line, background, rubber fill in the copy record
    EXPECT_EQ(At<LineAttr>(copied, nStyles + 36).nWidth, 20u);
    EXPECT_EQ(At<SFillStyle>(copied, nStyles + 72 + 20).crColor, 0xC0C0C0u);
    auto* pPasted = dynamic_cast<CCPSingleTubeIF*>(PasteElement(CCPSingleTubeIF::kTypeId, copied));
    ASSERT_NE(pPasted, nullptr);
    EXPECT_EQ(StreamBytes([&](CEasyFile* p) { pPasted->SaveForCopy(p); }).size(), copied.size());
    EXPECT_EQ(pPasted->GetRubberLine().nWidth, 20u);
    EXPECT_EQ(pPasted->GetRubberFill().crColor, 0xC0C0C0u);
    EXPECT_EQ(pPasted->GetBackground().nType, pTube->GetBackground().nType);
}

// A tube end dragged onto a burner's tube top or a lamp's wick sits there, not on the lamp's
// foot, follows the lamp and is still there after the board is saved and read back; the
// straight and the two bent tubes alike.
TEST_F(CPSingleTube, AnEndSnappedOnALampsConnectionPointStaysOnItAndFollowsIt)
{
    CPgBoardsSnapSite site({m_pBoard});
    CPgSnapSiteScope scope(&site);
    const struct {
        BYTE byLamp;
        WORD wTube;
    } kCases[] = {{CCPLampIF::kBlastBurner, CCPSingleTubeIF::kTypeId},
                  {CCPLampIF::kAlcoholLamp, CCPSingleTubeIF::kTypeId},
                  {CCPLampIF::kBlastBurner, CCPCurveTubeIF::kTypeId},
                  {CCPLampIF::kBlastBurner, CCPCurveDTubeIF::kTypeId}};
    int x = 1000;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wTube * 10 + c.byLamp);
        // Each case in a column of its own.
        x += 3000;
        auto* pLamp = CreateAs<CCPLampIF>(POINT{x, 4000}, POINT{x, 4000}, c.byLamp);
        ASSERT_NE(pLamp, nullptr);
        // The first word asks for the attach point, and the answer is read from the x and y words
        // of the same record.
        GPAttachRecord record = {kGPAttachPoint, 0, 0, 0, 0, 0};
        pLamp->GetAttachDirection(&record);
        const POINT ptTop = {record[kGPAttachXWord], record[kGPAttachYWord]};
        POINT ptFoot;
        pLamp->GetAttachPoint(&ptFoot);
        // Foot and connection point must be far apart, or an end that snapped to the foot could
        // pass for one on the connection point.
        ASSERT_GT(ptFoot.y - ptTop.y, 500) << "the connection point is well above the foot";
        // Drawn out beside the lamp, its first end is then dragged onto the connection point.
        auto* pTube = dynamic_cast<CCPTubeIF*>(CreateElement(c.wTube, POINT{x + 1500, 1000}, POINT{x + 2500, 2500}));
        ASSERT_NE(pTube, nullptr);
        const POINT ptEnd = pTube->GetPoint(CCPTubeIF::kFirstEnd);
        ASSERT_EQ(pTube->HitTest(ptEnd, 0, 0), kPgHitHandle);
        // The drag is measured from the tube's present end to 5 units beside the connection point
        // in both directions, so only snapping can bring the end exactly onto it.
        Reshape(pTube, pTube->GetHitCode(), ptEnd, SIZE{ptTop.x + 5 - ptEnd.x, ptTop.y + 5 - ptEnd.y});
        ASSERT_EQ(pTube->GetEndTarget(CCPTubeIF::kFirstEnd), pLamp->GetHandle());
        EXPECT_EQ(pTube->GetPoint(CCPTubeIF::kFirstEnd).x, ptTop.x);
        EXPECT_EQ(pTube->GetPoint(CCPTubeIF::kFirstEnd).y, ptTop.y);

        DragBy(pLamp, SIZE{400, 300});
        // DragBy is given only the lamp. The tube end is brought along by collecting what depends
        // on the lamp and recomputing it.
        m_pBoard->CollectDependents(pLamp->GetHandle());
        m_pBoard->RecomputeDependents();
        m_pBoard->ClearDependents();
        EXPECT_EQ(pTube->GetPoint(CCPTubeIF::kFirstEnd).x, ptTop.x + 400);
        EXPECT_EQ(pTube->GetPoint(CCPTubeIF::kFirstEnd).y, ptTop.y + 300);

        const std::vector<BYTE> saved = StreamBytes([&](CEasyFile* p) { ASSERT_TRUE(m_pBoard->SaveToStream(p)); });
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdGeometryBoard;
        // The board comes from CreateDrawableObject, so the deleter hands it to
        // DestroyDrawableObject. This also covers an ASSERT that leaves the test early.
        std::unique_ptr<CPgCollect, void (*)(CPgCollect*)> pLoaded(
            dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc, &create)), [](CPgCollect* p) { DestroyDrawableObject(p); });
        ASSERT_NE(pLoaded, nullptr);
        CMemFile file;
        file.Write(saved.data(), static_cast<UINT>(saved.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        ASSERT_TRUE(pLoaded->LoadFromStream(&stream));
        // The loaded lamp and tube are new objects, so they are looked up by the ids of the saved
        // ones. Comparing with the original pointers would not work.
        CPgBase* pLoadedLamp = FindPgObjectById(pLoaded.get(), pLamp->GetHandle()->GetObjectId());
        CPgBase* pLoadedTube = FindPgObjectById(pLoaded.get(), pTube->GetHandle()->GetObjectId());
        ASSERT_NE(pLoadedLamp, nullptr);
        ASSERT_NE(pLoadedTube, nullptr);
        auto* pReadTube = dynamic_cast<CCPTubeIF*>(pLoadedTube->GetImpl());
        ASSERT_EQ(pReadTube->GetEndTarget(CCPTubeIF::kFirstEnd), pLoadedLamp);
        // Moves the loaded lamp back by the earlier 400 and 300. The tube end returns to ptTop
        // only if the fastening itself was read back, not just the end's position.
        pLoadedLamp->GetImpl()->MoveBy(-400, -300);
        pLoaded->CollectDependents(pLoadedLamp);
        pLoaded->RecomputeDependents();
        pLoaded->ClearDependents();
        EXPECT_EQ(pReadTube->GetPoint(CCPTubeIF::kFirstEnd).x, ptTop.x);
        EXPECT_EQ(pReadTube->GetPoint(CCPTubeIF::kFirstEnd).y, ptTop.y);
    }
}

TEST_F(CPSingleTube, AShortOrDamagedRecordFailsTheLoadAndAWholeOneReadsBackTheSame)
{
    CCPSingleTubeIF* pTube = Tube(POINT{1000, 1000}, POINT{3000, 2000});
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    CPgInterface* pSame = LoadElement(CCPSingleTubeIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes);
    // Tries lengths from one byte past the base record upwards in steps of 7, all shorter than the
    // whole record.
    ExpectShortRecordsFail(CCPSingleTubeIF::kTypeId, bytes);
}

} // namespace
} // namespace chemtest
