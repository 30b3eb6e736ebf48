#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Pg/tests/PgTestSurface.h"
#include "framework/TempMemEasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "physics/GPRulerIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPRuler : public PhysicsApparatus {
protected:
    static constexpr size_t kOwnSize = 88 + 4 * 36 + 20 + 92 + 4;

    // The board's first element read back as a ruler; null when the load failed.
    CGPRulerIF* FirstRuler(CPgCollect* pBoard)
    {
        return pBoard != nullptr ? dynamic_cast<CGPRulerIF*>(pBoard->GetObjects().front()->GetImpl()) : nullptr;
    }
    // The version table of an opened file that records the ruler at the version.
    void SetFileRulerVersion(DWORD dwVersion)
    {
        CTempMemEasyFile table;
        DWORD dwBoardVersion = 0;
        (void)LookupTypeVersion(kTypeIdGeometryBoard, &dwBoardVersion);
        table.WriteLong(2);
        table.WriteWord(kTypeIdGeometryBoard);
        table.WriteLong(static_cast<LONG>(dwBoardVersion));
        table.WriteLong(static_cast<LONG>(dwBoardVersion));
        table.WriteWord(CGPRulerIF::kTypeId);
        table.WriteLong(static_cast<LONG>(dwVersion));
        table.WriteLong(static_cast<LONG>(dwVersion));
        table.GetMemFile()->SeekToBegin();
        m_pDoc->GetDocData()->ReadClassVersions(&table);
    }
    static LONG LongAt(const std::vector<BYTE>& bytes, size_t at)
    {
        LONG n = 0;
        std::memcpy(&n, bytes.data() + at, sizeof(n));
        return n;
    }
};

TEST_F(GPRuler, AClickIsNinetyByTwelveMillimetresWithLabelsThirtyPercentHigh)
{
    CGPRulerIF* pRuler = Create<CGPRulerIF>(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pRuler, nullptr);
    const POINT* c = pRuler->GetCorners();
    EXPECT_EQ(c[2].x - c[0].x, 3628);
    EXPECT_EQ(c[2].y - c[0].y, 484);
    EXPECT_EQ(pRuler->GetRotation(), 0);
    EXPECT_EQ(pRuler->GetLabelFont().lfHeight, -102);
    EXPECT_EQ(pRuler->GetTypeId(), 13015);
    EXPECT_EQ(pRuler->GetFamilyId(), 12991);
    // 90 mm less the two 5 mm margins hold eight centimetres: nine numbers from the start value.
    const std::vector<CString> labels = pRuler->GetLabelTexts();
    ASSERT_EQ(labels.size(), 9u);
    EXPECT_EQ(labels.front(), CString(u"0"));
    EXPECT_EQ(labels.back(), CString(u"8"));
    pRuler->SetStartValue(-3);
    EXPECT_EQ(pRuler->GetLabelTexts().front(), CString(u"-3"));
    EXPECT_EQ(pRuler->GetLabelTexts().back(), CString(u"5"));

    struct HitCase {
        POINT pt;
        int nAnswer;
    };
    static const HitCase kCases[] = {
        {{1000, 1000}, kGPHitHandle}, {{2000, 1200}, kGPHitBody}, {{2000, 1600}, 0}, {{900, 1200}, 0}};
    for (const HitCase& hit : kCases) {
        SCOPED_TRACE(testing::Message() << hit.pt.x << "," << hit.pt.y);
        EXPECT_EQ(pRuler->HitTest(hit.pt, 0, 0), hit.nAnswer);
    }
}

TEST_F(GPRuler, ADragHigherThanWideLiesAlongItTurnedAQuarter)
{
    CGPRulerIF* pRuler = Create<CGPRulerIF>(POINT{1000, 1000}, POINT{1500, 4000});
    ASSERT_NE(pRuler, nullptr);
    EXPECT_EQ(pRuler->GetRotation(), 9000);
    EXPECT_EQ(pRuler->GetLabelFont().lfHeight, UnitsToDecipoints(-150));
    RECT rc;
    pRuler->ComputeExtent(&rc);
    EXPECT_NEAR(rc.left, 1000, 1);
    EXPECT_NEAR(rc.top, 1000, 1);
    EXPECT_NEAR(rc.right, 1500, 1);
    EXPECT_NEAR(rc.bottom, 4000, 1);
    // The scale runs along the long side: 30 mm less the margins hold one spacing and more.
    EXPECT_EQ(pRuler->GetLabelTexts().size(), 7u);
    // The numbers turn with the ruler.
    pgtest::CPgTestSurface surface;
    pRuler->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(pRuler->GetLabelFont().lfEscapement, 2700);
}

TEST_F(GPRuler, TicksStandOnTheUpperEdgeAndADamagedSpacingDrawsWithoutHanging)
{
    // One document unit is one pixel here: 1 cm is 403 pixels.
    CGPRulerIF* pRuler = Create<CGPRulerIF>(POINT{20, 20}, POINT{20, 20});
    {
        pgtest::CPgTestSurface surface;
        pRuler->DrawShape(&surface.DC(), nullptr, 0);
        const int x = 20 + HundredthsMmToDocUnits(500);
        EXPECT_TRUE(surface.IsInk(x, 30));
        EXPECT_TRUE(surface.IsInk(x, 20 + 140));
        EXPECT_FALSE(surface.IsInk(x + 20, 20 + 140));
    }
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const std::vector<BYTE> own = OwnBytes(pRuler);
    const size_t nBlock = own.size() - kOwnSize;
    EXPECT_EQ(LongAt(own, nBlock + 36), 1000);
    EXPECT_EQ(LongAt(own, nBlock + 76), 500);
    EXPECT_EQ(LongAt(own, nBlock + 344), 0);
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    ASSERT_NE(at, bytes.end());
    const size_t nSpacingAt = static_cast<size_t>(at - bytes.begin()) + nBlock + 36;
    std::memset(bytes.data() + nSpacingAt, 0, 4);
    CPgCollect* pLoaded = Reload(bytes);
    CGPRulerIF* pDamaged = FirstRuler(pLoaded);
    ASSERT_NE(pDamaged, nullptr);
    EXPECT_EQ(pDamaged->GetTickSpacing(), 0);
    pgtest::CPgTestSurface surface;
    pDamaged->DrawShape(&surface.DC(), nullptr, 0);
    // Drawn one pixel apart: the 80 mm between the margins hold 3225 pixels.
    EXPECT_EQ(pDamaged->GetLabelTexts().size(), 3226u - 1);
    DestroyDrawableObject(pLoaded);
}

TEST_F(GPRuler, ARecordReadsBackAndAnOlderOneEndsAfterTheFont)
{
    CGPRulerIF* pRuler = Create<CGPRulerIF>(POINT{1000, 1000}, POINT{4000, 1600});
    pRuler->SetStartValue(7);
    const std::vector<BYTE> own = OwnBytes(pRuler);
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(FirstRuler(pLoaded), nullptr);
    EXPECT_EQ(OwnBytes(FirstRuler(pLoaded)), own);
    DestroyDrawableObject(pLoaded);

    // Version 0x300: the same record without its last four bytes, which loads with black numbers
    // and is written again with the colour.
    std::vector<BYTE> old(bytes);
    const auto at = std::search(old.begin(), old.end(), own.begin(), own.end());
    ASSERT_NE(at, old.end());
    old.erase(at + static_cast<long>(own.size() - 4), at + static_cast<long>(own.size()));
    SetFileRulerVersion(0x300);
    CPgCollect* pOld = Reload(old);
    const long nCut = (at - old.begin()) + static_cast<long>(own.size()) - 10;
    CPgCollect* pShort = Reload(std::vector<BYTE>(old.begin(), old.begin() + nCut));
    SetFileRulerVersion(0x301);
    CPgCollect* pNewWithoutColour = Reload(old);
    m_pDoc->GetDocData()->ClearFileClassVersions();
    ASSERT_NE(FirstRuler(pOld), nullptr);
    EXPECT_EQ(FirstRuler(pOld)->GetStartValue(), 7);
    EXPECT_EQ(FirstRuler(pOld)->GetLabelColour(), 0u);
    EXPECT_EQ(OwnBytes(FirstRuler(pOld)), own);
    EXPECT_EQ(pShort, nullptr);
    // A file that says 0x301 needs the colour: the short record fails the load.
    EXPECT_EQ(pNewWithoutColour, nullptr);
    DestroyDrawableObject(pOld);
}

} // namespace phystest
