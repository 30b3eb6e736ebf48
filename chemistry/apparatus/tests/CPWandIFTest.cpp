/*
 * Covers three pieces made by one class and told apart by a variant byte: glass rod, pointed tube
 * and thermometer. The tests create them, drag their handles, look at drawn pixels and pass their
 * records through saving, pasting and loading. How a record is read depends on the class version
 * held by the document, so the fixture can plant a version and clears it again after each test.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "app/DrawingDefaults.h"
#include "chemistry/apparatus/CPWandIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace chemtest {
namespace {

// Size of the scale line record, which is the last part of a saved piece. Cutting off this many
// bytes gives the older form.
constexpr size_t kLineRecord = 36;

class CPWand : public ApparatusTest {
protected:
    void TearDown() override
    {
        // The versions are cleared while the fixture's document is still in place, before the base
        // class tears down.
        m_pDoc->GetDocData()->ClearFileClassVersions();
        ApparatusTest::TearDown();
    }
    CCPWandIF* Piece(BYTE byVariant, POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPWandIF>(ptPress, ptRelease, byVariant);
    }
    // The document's class-version table with the one entry.
    void SetStoredVersion(DWORD dwVersion)
    {
        // The table is a 4-byte count of 1 followed by one 10-byte entry: the type at offset 4,
        // then two version numbers at 6 and 10, both given the same value. memcpy is used because
        // a DWORD at offset 6 is not aligned.
        BYTE table[4 + 10] = {1, 0, 0, 0};
        const WORD wType = CCPWandIF::kTypeId;
        std::memcpy(table + 4, &wType, 2);
        std::memcpy(table + 6, &dwVersion, 4);
        std::memcpy(table + 10, &dwVersion, 4);
        CMemFile memory;
        memory.Write(table, sizeof(table));
        memory.SeekToBegin();
        CEasyFile file(&memory);
        m_pDoc->GetDocData()->ReadClassVersions(&file);
    }
};

TEST_F(CPWand, AClickOrAShortHorizontalDragGivesAFortyMillimetrePieceStraightDown)
{
    struct Case {
        BYTE byVariant;
        POINT ptRelease;
        int nRadius;
    };
    // The second rod is dragged 600 units sideways but only 10 down, and still gets the default
    // end at (1000, 2613).
    static const Case kCases[] = {{CCPWandIF::kGlassRod, {1000, 1000}, 24},
                                  {CCPWandIF::kGlassRod, {1600, 1010}, 24},
                                  {CCPWandIF::kPointedTube, {1000, 1000}, 24},
                                  {CCPWandIF::kThermometer, {1000, 1000}, 32}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.ptRelease.x);
        CCPWandIF* p = Piece(c.byVariant, POINT{1000, 1000}, c.ptRelease);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetVariant(), c.byVariant);
        EXPECT_EQ(p->GetEnd().x, 1000);
        EXPECT_EQ(p->GetEnd().y, 1000 + 1613);
        EXPECT_EQ(p->GetRadius(), c.nRadius);
        EXPECT_TRUE(p->IsRotatable());
    }
    CCPWandIF* pDown = Piece(CCPWandIF::kGlassRod, POINT{0, 0}, POINT{300, 900});
    EXPECT_EQ(pDown->GetEnd().x, 300) << "a drag that ends below the start keeps its end";
}

TEST_F(CPWand, SideHandlesSetTheRadiusAndEndHandlesMoveTheirEnd)
{
    CCPWandIF* p = Piece(CCPWandIF::kGlassRod, POINT{1000, 1000}, POINT{1000, 3000});
    EXPECT_EQ(p->HitTest(POINT{1024, 2000}, 0, 0), kPgHitHandle);
    const int nSide = p->GetHitCode();
    EXPECT_TRUE(nSide == CCPWandIF::kHitSidePlus || nSide == CCPWandIF::kHitSideMinus);
    PgDragRecord record;
    p->BeginReshape(&record);
    // The radius is the pointer's distance from the axis. The axis is x = 1000, so a pointer at x
    // = 1100 gives 100, and its y of 1700 does not matter.
    record.ptCurrent = POINT{1100, 1700};
    p->ReshapeStep(&record);
    p->EndReshape(&record);
    EXPECT_EQ(p->GetRadius(), 100);
    EXPECT_EQ(p->HitTest(POINT{1000, 3000}, 0, 0), kPgHitHandle);
    EXPECT_EQ(p->GetHitCode(), CCPWandIF::kHitEnd);
    p->BeginReshape(&record);
    // End handles go by the total drag, not by ptCurrent, which still holds the earlier pointer:
    // (1000, 3000) plus (500, -200) gives (1500, 2800).
    record.szTotal = SIZE{500, -200};
    p->ReshapeStep(&record);
    p->EndReshape(&record);
    EXPECT_EQ(p->GetEnd().x, 1500);
    EXPECT_EQ(p->GetEnd().y, 2800);
    EXPECT_EQ(p->HitTest(POINT{1250, 1900}, 0, 0), kPgHitInside);
}

TEST_F(CPWand, ThePiecesDrawTheirOwnPictures)
{
    pgtest::CPgTestSurface surface;
    CCPWandIF* pThermometer = Piece(CCPWandIF::kThermometer, POINT{50, 20}, POINT{50, 300});
    pThermometer->SetScaleLine([] {
        LineAttr line;
        line.crColor = 0x00FF00;
        line.nWidth = 1;
        return line;
    }());
    pThermometer->DrawShape(&surface.DC(), nullptr, 0);
    // The piece runs from y = 20 to 300, so 0.6 of its length is at y = 188. Row 240 lies beyond
    // that and row 100 before it.
    EXPECT_EQ(surface.At(50, 240), 0x808080u) << "the grey column above 0.6 of the length";
    EXPECT_NE(surface.At(50, 100), 0x808080u);
    EXPECT_GT(surface.Count(0x00FF00), 20) << "the scale ticks";
    surface.Clear();
    CCPWandIF* pRod = Piece(CCPWandIF::kGlassRod, POINT{200, 20}, POINT{200, 260});
    pRod->DrawShape(&surface.DC(), nullptr, 0);
    // The rod is 48 pixels wide (r = 24): its outline along the middle runs from 0.22 r before
    // the start to 1.74 r beyond the end.
    int nFirstInk = -1, nLastInk = -1;
    for (int y = 0; y < pgtest::CPgTestSurface::kHeight; ++y)
        if (surface.IsInk(200, y)) {
            nFirstInk = nFirstInk < 0 ? y : nFirstInk;
            nLastInk = y;
        }
    // With r = 24 the ink should end near 260 + 41.76 = 301.76 and begin near 20 - 5.28 = 14.72.
    // The tolerance of 1.5 allows for whole pixels.
    EXPECT_NEAR(nLastInk, 260 + 1.74 * 24, 1.5) << "the far end reaches 1.74 r beyond the end";
    EXPECT_NEAR(nFirstInk, 20 - 0.22 * 24, 1.5) << "the start end only 0.22 r beyond it";
}

TEST_F(CPWand, TheScaleLineTravelsInEveryRecordAndAnOlderDocumentsRecordLoadsWithTheDefaults)
{
    CCPWandIF* p = Piece(CCPWandIF::kThermometer, POINT{1000, 1000}, POINT{1000, 3000});
    LineAttr red;
    red.nWidth = 50;
    red.crColor = 0x0000FF;
    p->SetScaleLine(red);
    const std::vector<BYTE> bytes = ElementBytes(p);
    auto* pSame = dynamic_cast<CCPWandIF*>(LoadElement(CCPWandIF::kTypeId, bytes));
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(pSame->GetScaleLine().nWidth, 50u);
    EXPECT_EQ(ElementBytes(pSame), bytes);

    const std::vector<BYTE> copy = StreamBytes([&](CEasyFile* pFile) { p->SaveForCopy(pFile); });
    CMemFile memory;
    memory.Write(copy.data(), static_cast<UINT>(copy.size()));
    memory.SeekToBegin();
    CEasyFile file(&memory);
    auto* pPasted = dynamic_cast<CCPWandIF*>(LoadElement(CCPWandIF::kTypeId, bytes));
    ASSERT_NE(pPasted, nullptr);
    // This piece was loaded with the red line already, so it is reset first. Red afterwards can
    // only have come from the paste.
    pPasted->SetScaleLine(LineAttr());
    pPasted->LoadForPaste(&file, 0);
    EXPECT_EQ(pPasted->GetScaleLine().crColor, 0x0000FFu);

    // Set only after the full records have been loaded, since it changes how later records of this
    // type are read. From here a record without the scale line is complete, and one byte less
    // still fails.
    SetStoredVersion(0x300);
    const std::vector<BYTE> older(bytes.begin(), bytes.end() - kLineRecord);
    auto* pOlder = dynamic_cast<CCPWandIF*>(LoadElement(CCPWandIF::kTypeId, older));
    ASSERT_NE(pOlder, nullptr);
    EXPECT_EQ(pOlder->GetScaleLine().nWidth, 25u);
    EXPECT_EQ(pOlder->GetRadius(), 32);
    EXPECT_EQ(ElementBytes(pOlder).size(), bytes.size()) << "saved back in the newer form";
    EXPECT_EQ(LoadElement(CCPWandIF::kTypeId, std::vector<BYTE>(older.begin(), older.end() - 1)), nullptr);
}

} // namespace
} // namespace chemtest
