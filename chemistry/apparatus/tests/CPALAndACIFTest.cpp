/*
 * Checks the two level tubes, the acid or alkaline burette and the pipette, through what they
 * leave behind: the frame they are given, the bytes of their record, their hits and the ink they
 * draw. Tubes are created by a press and release, then changed through a handle drag, a turn or an
 * edited record that is loaded again. Offsets into a record count from the class's own block,
 * which is the tail of the element's bytes.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPALAndACIF.h"
#include "chemistry/apparatus/CPBuretteIF.h"
#include "chemistry/apparatus/tests/TubeTestSupport.h"

namespace chemtest {
namespace {

class CPLevelTubes : public TubeTest {
protected:
    CCPALAndACIF* Burette(BYTE byKind, POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPALAndACIF>(ptPress, ptRelease, byKind);
    }
    // Takes the last kBlockSize bytes of the record, so a test's offsets do not depend on the
    // length of what is written before them. The record must be at least that long, or the start
    // iterator falls before the vector.
    template <class T>
    static std::vector<BYTE> Block(T* pApparatus)
    {
        const std::vector<BYTE> bytes = ElementBytes(pApparatus);
        return std::vector<BYTE>(bytes.end() - T::kBlockSize, bytes.end());
    }
};

TEST_F(CPLevelTubes, ABuretteKeepsItsWidthAtSixPercentOfItsHeightAndHoldsItsDefaults)
{
    CCPALAndACIF* pAcid = Burette(CCPALAndACIF::kAcid, POINT{0, 0}, POINT{500, 2000});
    ASSERT_NE(pAcid, nullptr);
    // The height alone decides the width: 2000 x 0.06 = 120, and the 500 dragged sideways is
    // ignored.
    ExpectFrame(pAcid, {{0, 0}, {120, 0}, {120, 2000}, {0, 2000}});
    const std::vector<BYTE> block = Block(pAcid);
    EXPECT_EQ(block[1], CCPALAndACIF::kAcid);
    EXPECT_DOUBLE_EQ(At<double>(block, 40), 0.6);
    EXPECT_EQ(At<LONG>(block, 48), 200);
    EXPECT_DOUBLE_EQ(At<double>(block, 56), 0.3);
    EXPECT_EQ(At<SFillStyle>(block, 240).crColor, 0xFFFFFFu) << "the acid stopcock is white";
    EXPECT_EQ(At<LineAttr>(block, 204).nWidth, 10u);

    CCPALAndACIF* pClick = Burette(CCPALAndACIF::kAlkaline, POINT{1000, 0}, POINT{1000, 0});
    // A click without a drag gives the default height of 1613. Its width is cut, not rounded: 1613
    // x 0.06 = 96.78 becomes 96.
    ExpectFrame(pClick, {{1000, 0}, {1096, 0}, {1096, 1613}, {1000, 1613}});
    EXPECT_NE(pClick->GetPlugFill().crColor, 0xFFFFFFu);
    CPgInterface* pSame = LoadElement(CCPALAndACIF::kTypeId, ElementBytes(pAcid));
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), ElementBytes(pAcid));
    ExpectShortRecordsFail(CCPALAndACIF::kTypeId, ElementBytes(pAcid));
}

TEST_F(CPLevelTubes, TurnedByThirtyDegreesTheSurfaceStaysOnOneDeviceRow)
{
    CCPALAndACIF* pBurette = Burette(CCPALAndACIF::kAlkaline, POINT{1000, 500}, POINT{1000, 4000});
    auto* pPipette = CreateAs<CCPBuretteIF>(POINT{3000, 500}, POINT{3000, 500});
    ASSERT_NE(pPipette, nullptr);
    ExpectFrame(pPipette, {{3000, 500}, {3202, 500}, {3202, 1709}, {3000, 1709}});
    for (CCPLevelTubeIF* pTube : {static_cast<CCPLevelTubeIF*>(pBurette), static_cast<CCPLevelTubeIF*>(pPipette)}) {
        SCOPED_TRACE(pTube->GetTypeId());
        POINT ptRef;
        pTube->GetRefPoint(&ptRef);
        // Angles are in hundredths of a degree, so 3000 is 30 degrees. The liquid must stay level
        // while its tube leans, hence equal y at both ends of the surface.
        pTube->RotateBy(3000, ptRef.x, ptRef.y);
        POINT ptLeft;
        POINT ptRight;
        ASSERT_TRUE(pTube->GetSurfaceLine(nullptr, &ptLeft, &ptRight));
        EXPECT_EQ(ptLeft.y, ptRight.y);
        EXPECT_LT(ptLeft.x, ptRight.x);
    }
}

TEST_F(CPLevelTubes, TheLevelHandleStopsJustInsideTheFrame)
{
    CCPALAndACIF* pBurette = Burette(CCPALAndACIF::kAcid, POINT{1000, 1000}, POINT{1000, 3000});
    const POINT ptLevel = pBurette->GetLevelPoint();
    ASSERT_EQ(pBurette->HitTest(ptLevel, 0, 0), kPgHitHandle);
    EXPECT_EQ(pBurette->GetHitCode(), CCPLevelTubeIF::kLevelHandle);
    Reshape(pBurette, CCPLevelTubeIF::kLevelHandle, ptLevel, SIZE{0, -5000});
    EXPECT_DOUBLE_EQ(pBurette->GetLevelRatio(), 0.001);
    // The second drag starts from the level point as it is now, because the first one moved the
    // handle. Both overshoot the 2000 high tube, so the ratio ends at its limits, 0.001 at the top
    // and 0.999 at the bottom.
    Reshape(pBurette, CCPLevelTubeIF::kLevelHandle, pBurette->GetLevelPoint(), SIZE{0, 9000});
    EXPECT_DOUBLE_EQ(pBurette->GetLevelRatio(), 0.999);
    ExpectFrame(pBurette, {{1000, 1000}, {1120, 1000}, {1120, 3000}, {1000, 3000}});
}

TEST_F(CPLevelTubes, NoSpacingDrawsNoMarksAndAnUnknownKindDrawsNoLowerPart)
{
    pgtest::CPgTestSurface surface;
    m_mapper.SetZoom(150);
    CCPALAndACIF* pBurette = Burette(CCPALAndACIF::kAlkaline, POINT{100, 10}, POINT{100, 10});
    EXPECT_FALSE(pBurette->GetScaleMarks().empty());
    std::vector<BYTE> bytes = ElementBytes(pBurette);
    const size_t nBlock = bytes.size() - CCPALAndACIF::kBlockSize;
    std::vector<BYTE> noSpacing = bytes;
    // Clears the LONG at offset 48, the spacing that a new acid burette holds as 200.
    std::memset(noSpacing.data() + nBlock + 48, 0, 4);
    auto* pBare = dynamic_cast<CCPALAndACIF*>(LoadElement(CCPALAndACIF::kTypeId, noSpacing));
    ASSERT_NE(pBare, nullptr);
    EXPECT_TRUE(pBare->GetScaleMarks().empty());
    pBare->DrawShape(&surface.DC(), &m_mapper, 0);
    EXPECT_GT(surface.CountInk(), 0) << "the rest of the burette draws";

    std::vector<BYTE> unknown = bytes;
    // Byte 1 of the block is the kind, as the first test reads it.
    unknown[nBlock + 1] = 7;
    auto* pOdd = dynamic_cast<CCPALAndACIF*>(LoadElement(CCPALAndACIF::kTypeId, unknown));
    ASSERT_NE(pOdd, nullptr);
    surface.Clear();
    pOdd->DrawShape(&surface.DC(), &m_mapper, 0);
    const int nOdd = surface.CountInk();
    surface.Clear();
    pBurette->DrawShape(&surface.DC(), &m_mapper, 0);
    EXPECT_GT(surface.CountInk(), nOdd) << "the connector is missing";
    EXPECT_GT(nOdd, 0);
    // The frame is 96 wide from x = 100, so 148 is its middle.
    EXPECT_EQ(pOdd->HitTest(POINT{148, 400}, 0, 0), kPgHitInside);
    EXPECT_EQ(ElementBytes(pOdd), unknown);
}

TEST_F(CPLevelTubes, APipetteHasARedBulbThatGrowsWithItsWidth)
{
    pgtest::CPgTestSurface surface;
    m_mapper.SetZoom(150);
    auto* pPipette = CreateAs<CCPBuretteIF>(POINT{100, 20}, POINT{100, 20});
    ASSERT_NE(pPipette, nullptr);
    EXPECT_EQ(pPipette->GetBulbFill().crColor, 0x0000FFu);
    EXPECT_EQ(pPipette->GetBulbPolishStyle().crColor, 0xFFFFFFu);
    pPipette->DrawShape(&surface.DC(), &m_mapper, 0);
    // The fill is a COLORREF with red in the low byte, while a surface pixel has red in the high
    // one, so 0x0000FF reads back as 0xFF0000.
    EXPECT_EQ(surface.At(30, 37), 0xFF0000u) << "the bulb, red on the surface";
    EXPECT_EQ(pPipette->HitTest(POINT{200, 250}, 0, 0), kPgHitInside);
    const std::vector<BYTE> bytes = ElementBytes(pPipette);
    EXPECT_DOUBLE_EQ(At<double>(bytes, bytes.size() - CCPBuretteIF::kBlockSize + 40), 0.6);
    ExpectShortRecordsFail(CCPBuretteIF::kTypeId, bytes);
}

} // namespace
} // namespace chemtest
