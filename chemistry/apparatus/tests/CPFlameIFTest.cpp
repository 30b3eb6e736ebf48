/*
 * Checks four kinds of flame figure, one of them a drop: size and colours at creation, drawing and
 * hits, and the link by which a flame's foot sits on a lamp's flame point. A drag finds the lamp
 * through the snap site, or FindAttachTarget and AttachTo make the link by hand; recomputing then
 * puts the foot at the lamp's current flame point. A pasted pair has to rebuild the link between
 * the two copies.
 */
#include <gtest/gtest.h>

#include "app/DrawingDefaults.h"
#include "Pg/board/PgSnapSearch.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPFlameIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/base/MemFile.h"

namespace chemtest {
namespace {

constexpr UINT kFlameBlockSize = 208;

class CPFlame : public ApparatusTest {
protected:
    CCPFlameIF* Flame(BYTE byKind, POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPFlameIF>(ptPress, ptRelease, byKind);
    }
};

TEST_F(CPFlame, AClickMakesEachKindsSizeAndTheFlameSitsOnTheMiddleOfItsBottomEdge)
{
    struct Case {
        BYTE byKind;
        POINT ptFar;
    };
    // The sizes are 10 by 7 mm, 7 by 11 mm and 3 by 6 mm at about 40.3 units to the millimetre, so
    // 7 mm give 282 and 11 mm give 443.
    static const Case kCases[] = {{CCPFlameIF::kFiveLayers, {403, 282}},
                                  {CCPFlameIF::kThreeLayers, {403, 282}},
                                  {CCPFlameIF::kBurnerFlame, {282, 443}},
                                  {CCPFlameIF::kWaterDrop, {121, 242}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.byKind);
        CCPFlameIF* pFlame = Flame(c.byKind, POINT{0, 0}, POINT{0, 0});
        ASSERT_NE(pFlame, nullptr);
        ExpectFrame(pFlame, {{0, 0}, {c.ptFar.x, 0}, c.ptFar, {0, c.ptFar.y}});
        EXPECT_EQ(pFlame->GetAttachRecord()->at(0), 1);
        POINT pt;
        pFlame->GetAttachPoint(&pt);
        EXPECT_EQ(pt.x, c.ptFar.x / 2);
        EXPECT_EQ(pt.y, c.ptFar.y);
    }
}

TEST_F(CPFlame, ANewFlameIsWhiteWithRedOutlinesAndTheDropIsBlue)
{
    m_pDoc->GetDrawingDefaults().bDrawPolish = 0;
    CCPFlameIF* pFlame = Flame(CCPFlameIF::kFiveLayers, POINT{10, 10}, POINT{210, 210});
    // The polish default decides the second bit: off gives 1 here, on gives 3 for the drop below.
    // It is read at creation, so it is set before each call.
    EXPECT_EQ(pFlame->GetApparatusFlags(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pFlame->GetLayerFill(i).nType, kFillSolid);
        EXPECT_EQ(pFlame->GetLayerFill(i).crColor, RGB(255, 255, 255));
    }
    EXPECT_EQ(pFlame->GetOutlineStyle().crColor, RGB(255, 0, 0));
    pgtest::CPgTestSurface surface;
    pFlame->DrawShape(&surface.DC(), nullptr, 0);
    int nRed = 0;
    for (int y = 0; y < surface.kHeight; ++y) {
        for (int x = 0; x < surface.kWidth; ++x) {
            const DWORD c = surface.At(x, y);
            const DWORD g = (c >> 8) & 0xFF;
            // A pixel counts as red when its red channel is full and its equal green and blue lie
            // under half: 0xFF4040 counts, 0xFFC0C0 does not. Paler blends of outline and white
            // also have equal green and blue, which the next check relies on.
            nRed += (c >> 16) == 0xFF && g < 0x80 && g == (c & 0xFF) ? 1 : 0;
            EXPECT_EQ(g, c & 0xFF) << "only white and shades of red";
        }
    }
    EXPECT_GT(nRed, 200);
    EXPECT_EQ(surface.At(10 + 100, 10 + 100), 0xFFFFFFu) << "inside the outer flame, white";
    // The layers reach 3 % of the height below the frame.
    CCPFlameIF* pTall = Flame(CCPFlameIF::kFiveLayers, POINT{1000, 1000}, POINT{4000, 4000});
    // The height is 3000, so 3 % is 90 units: 60 below the frame is still inside and 120 is not.
    EXPECT_EQ(pTall->HitTest(POINT{1000 + 1560, 1000 + 3060}, 0, 0), kPgHitInside);
    EXPECT_EQ(pTall->HitTest(POINT{1000 + 1560, 1000 + 3120}, 0, 0), kPgHitMiss);

    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    CCPFlameIF* pDrop = Flame(CCPFlameIF::kWaterDrop, POINT{300, 10}, POINT{300, 10});
    EXPECT_EQ(pDrop->GetApparatusFlags(), 3);
    EXPECT_EQ(pDrop->GetOutlineStyle().crColor, RGB(0, 0, 255));
    EXPECT_EQ(pDrop->GetPolishStyle().crColor, RGB(0, 0, 255));
}

TEST_F(CPFlame, AFlameDraggedNearTheTopOfAWickAttachesThereAndFollowsTheLamp)
{
    CPgBoardsSnapSite site({m_pBoard});
    CPgSnapSiteScope scope(&site);
    auto* pLamp = CreateAs<CCPLampIF>(POINT{2000, 3000}, POINT{2000, 3000}, CCPLampIF::kAlcoholLamp);
    CCPFlameIF* pFlame = Flame(CCPFlameIF::kFiveLayers, POINT{500, 500}, POINT{500, 500});
    ASSERT_NE(pLamp, nullptr);
    const POINT ptWick = pLamp->GetFlamePoint();
    POINT ptFoot;
    pFlame->GetAttachPoint(&ptFoot);
    // The drag carries the foot to 30 units right of the wick's flame point and 20 above it. The
    // equalities below therefore hold only if attaching moves the foot the rest of the way.
    DragBy(pFlame, SIZE{ptWick.x - ptFoot.x + 30, ptWick.y - ptFoot.y - 20});
    ASSERT_TRUE(pFlame->IsAttached());
    EXPECT_EQ(pFlame->GetAttachedPoint(), pLamp->GetHandle());
    pFlame->GetAttachPoint(&ptFoot);
    EXPECT_EQ(ptFoot.x, ptWick.x);
    EXPECT_EQ(ptFoot.y, ptWick.y);

    pLamp->MoveBy(700, -300);
    // The lamp's dependents are collected first, for RecomputeDependents takes no argument and
    // works on what was gathered.
    m_pBoard->CollectDependents(pLamp->GetHandle());
    m_pBoard->RecomputeDependents();
    pFlame->GetAttachPoint(&ptFoot);
    EXPECT_EQ(ptFoot.x, pLamp->GetFlamePoint().x);
    EXPECT_EQ(ptFoot.y, pLamp->GetFlamePoint().y);

    // Far from every connection point it comes free.
    DragBy(pFlame, SIZE{-3000, 0});
    EXPECT_FALSE(pFlame->IsAttached());
}

TEST_F(CPFlame, APastedLampAndFlameFindEachOtherAgainByTheirNewIds)
{
    auto* pLamp = CreateAs<CCPLampIF>(POINT{2000, 3000}, POINT{2000, 3000}, CCPLampIF::kAlcoholLamp);
    CCPFlameIF* pFlame = Flame(CCPFlameIF::kFiveLayers, POINT{500, 500}, POINT{500, 500});
    // No snap site is set up in this test, so the link is made by hand: a copy of the flame's
    // record goes to FindAttachTarget, and AttachTo then takes it together with the lamp's handle.
    GPAttachRecord record = *pFlame->GetAttachRecord();
    ASSERT_EQ(pLamp->FindAttachTarget(kGPAttachPoint, pLamp->GetFlamePoint(), &record), pLamp->GetHandle());
    pFlame->AttachTo(pLamp->GetHandle(), record);
    pFlame->Recompute();
    // Both are selected, since the pasted board has to hold lamp and flame for the link between
    // the copies to be found.
    m_pBoard->AddToSelection(pLamp->GetHandle());
    m_pBoard->AddToSelection(pFlame->GetHandle());
    const std::vector<BYTE> copied = StreamBytes([&](CEasyFile* p) { m_pBoard->SaveForCopy(p); });

    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = kTypeIdGeometryBoard;
    auto* pPasted = dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc, &create));
    ASSERT_NE(pPasted, nullptr);
    CMemFile file;
    file.Write(copied.data(), static_cast<UINT>(copied.size()));
    // Writing leaves the position at the end of the file; without going back the load would find
    // nothing to read.
    file.SeekToBegin();
    CEasyFile stream(&file);
    EXPECT_TRUE(pPasted->LoadForPaste(&stream));
    CCPLampIF* pNewLamp = nullptr;
    CCPFlameIF* pNewFlame = nullptr;
    for (CPgBase* pElement : pPasted->GetObjects()) {
        if (auto* p = dynamic_cast<CCPLampIF*>(pElement->GetImpl()))
            pNewLamp = p;
        if (auto* p = dynamic_cast<CCPFlameIF*>(pElement->GetImpl()))
            pNewFlame = p;
    }
    ASSERT_NE(pNewLamp, nullptr);
    ASSERT_NE(pNewFlame, nullptr);
    // The copy has a new id, so the link cannot simply keep the old one; it has to lead to the
    // pasted lamp.
    EXPECT_NE(pNewLamp->GetHandle()->GetObjectId(), pLamp->GetHandle()->GetObjectId());
    EXPECT_TRUE(pNewFlame->IsAttached());
    EXPECT_EQ(pNewFlame->GetAttachedPoint(), pNewLamp->GetHandle());
    // Only the pasted lamp moves, so a foot that still followed the original would be left behind.
    pNewLamp->MoveBy(400, 0);
    pNewFlame->Recompute();
    POINT ptFoot;
    pNewFlame->GetAttachPoint(&ptFoot);
    EXPECT_EQ(ptFoot.x, pNewLamp->GetFlamePoint().x);
    DestroyDrawableObject(pPasted);
}

TEST_F(CPFlame, AKindOutsideTheFourDrawsNothingAndTheSheetRefillsTheFigures)
{
    CCPFlameIF* pFlame = Flame(CCPFlameIF::kBurnerFlame, POINT{100, 100}, POINT{300, 300});
    // The flags start at 0, so the 1 checked after OK can come only from the sheet.
    pFlame->SetApparatusFlags(0);
    static int s_nPages = 0;
    EXPECT_EQ(RunSheet(pFlame, [] {
                  s_nPages = Sheet()->GetPageCount();
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nPages, 3);
    EXPECT_EQ(pFlame->GetApparatusFlags(), 1);

    ExpectAnUnknownKindDrawsNothing(CCPFlameIF::kTypeId, ElementBytes(pFlame), kFlameBlockSize - 1, 4, POINT{200, 200},
                                    POINT{300, 300});
}

} // namespace
} // namespace chemtest

namespace chemtest {
namespace {

// The filled figures' regions are kept between drawings, so a flame turned after a drawing must
// draw as one made turned.
TEST_F(CPFlame, ATurnedFlameFillsWhereOneMadeTurnedDoes)
{
    const SFillStyle orange(kFillSolid, RGB(250, 160, 40), 0, -1);
    auto make = [&](BYTE byKind, bool bTurned) {
        CCPFlameIF* pFlame = Flame(byKind, POINT{110, 20}, POINT{290, 300});
        pFlame->SetStyleItem(0, &orange);
        if (bTurned)
            pFlame->RotateBy(4500, 200, 160);
        return pFlame;
    };
    auto picture = [](CCPFlameIF* pFlame) {
        // On grey, so that the white layers show where they are filled.
        pgtest::CPgTestSurface surface;
        surface.DC().FillSolidRect(0, 0, pgtest::CPgTestSurface::kWidth, pgtest::CPgTestSurface::kHeight,
                                   RGB(60, 60, 60));
        pFlame->DrawShape(&surface.DC(), nullptr, 0);
        return SurfacePixels(surface);
    };
    for (BYTE byKind : {CCPFlameIF::kFiveLayers, CCPFlameIF::kBurnerFlame, CCPFlameIF::kWaterDrop}) {
        SCOPED_TRACE(byKind);
        CCPFlameIF* pFlame = make(byKind, false);
        // This drawing has to come before the turn, as it fills the kept regions that the turn
        // must then outdate.
        const std::vector<DWORD> upright = picture(pFlame);
        pFlame->RotateBy(4500, 200, 160);
        const std::vector<DWORD> turned = picture(pFlame);
        // Guards the comparison after it: if the turn changed no pixel, equal pictures would prove
        // nothing.
        EXPECT_NE(turned, upright);
        EXPECT_EQ(turned, picture(make(byKind, true)));
    }
}

} // namespace
} // namespace chemtest
