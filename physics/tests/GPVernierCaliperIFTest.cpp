/*
 * Checks the vernier caliper's click size, scales, drawing and stored record on a board made new
 * for each test. Click makes a caliper the way the creation tool does, and Texts reduces a
 * computed scale to its label strings. The scale tests hand the drawing frame to GetVernierScale
 * and GetMainScale and compare the labels and tick points they return; a surface is needed just
 * for the beam's ink. The record test writes a caliper to bytes, reads the board back and writes
 * the loaded copy again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPVernierCaliperIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPVernierCaliper : public PhysicsApparatus {
protected:
    // Goes through CreateOfClass because the board stores this class under 13125, whereas Create
    // would pass the type id 12991. Start and end are the same point, so no drag step runs.
    CGPVernierCaliperIF* Click(POINT pt)
    {
        return CreateOfClass<CGPVernierCaliperIF>(CGPVernierCaliperIF::kClassTypeId, pt, pt);
    }
    static std::vector<CString> Texts(const GaugeScale& scale)
    {
        std::vector<CString> texts;
        for (const GaugeScale::Label& label : scale.arrLabels)
            texts.push_back(label.strText);
        return texts;
    }
};

TEST_F(GPVernierCaliper, AClickIsSeventyBySixtyMillimetresWithATenDivisionVernierAtTheReading)
{
    CGPVernierCaliperIF* pCaliper = Click(POINT{100, 100});
    ASSERT_NE(pCaliper, nullptr);
    EXPECT_EQ(pCaliper->GetFrame()[2].x - 100, 2822);
    EXPECT_EQ(pCaliper->GetFrame()[2].y - 100, 2419);
    EXPECT_EQ(pCaliper->GetDivisions(), 10);
    EXPECT_EQ(pCaliper->GetTypeId(), 12991);
    EXPECT_EQ(pCaliper->GetClassTypeId(), 13125);

    const CPUprightFrame frame = pCaliper->GetDrawingFrame();
    EXPECT_EQ(Texts(pCaliper->GetVernierScale(frame, 7)), (std::vector<CString>{u" 0", u" 5", u" 10"}));
    const GaugeScale main = pCaliper->GetMainScale(frame, 7, 16);
    // For a width of 2822, main mark m stands near x = 621.7 + (m - 12) * 194.9. Marks 10 and 20
    // fall at 232 and 2181, while 5 and 25 fall at -743 and 3155, outside the bounds of 128 and
    // 2922.
    EXPECT_EQ(Texts(main), (std::vector<CString>{u" 10", u" 15", u" 20"}));
    // The 12 mm mark lies 0.345 main millimetres left of the vernier's zero.
    const double x0 = 100 + static_cast<int>(0.209 * frame.nWidth);
    // One main millimetre is 1 + 1/10 vernier divisions: 0.628 * 2822 / 10 * 1.1 = 194.9. The mark
    // is then sought at 689 - 67.3 = 621.7, with 2 units allowed for rounding.
    const double mstep = 0.628 * frame.nWidth / 10 * 1.1;
    const bool bTwelve = std::any_of(main.arrSmallTicks.begin(), main.arrSmallTicks.end(),
                                     [&](POINT pt) { return std::abs(pt.x - (x0 - 0.345 * mstep)) <= 2.0; });
    EXPECT_TRUE(bTwelve);
    // No main-scale tick left of 0.01 W or right of the frame; those over the plate start on it.
    for (size_t i = 0; i < main.arrSmallTicks.size(); i += 2) {
        // Ticks are stored as pairs of points; the even index is the end where a tick starts.
        const POINT pt = main.arrSmallTicks[i];
        EXPECT_GT(pt.x, 100 + static_cast<int>(0.01 * frame.nWidth));
        EXPECT_LT(pt.x, 100 + frame.nWidth);
        const bool bOverPlate = pt.x > 100 + static_cast<int>(0.179 * frame.nWidth) &&
                                pt.x < 100 + static_cast<int>(0.874 * frame.nWidth);
        EXPECT_EQ(pt.y, 100 + static_cast<int>((bOverPlate ? 0.443 : 0.455) * frame.nHeight));
    }
}

TEST_F(GPVernierCaliper, FiftyDivisionsNumberTheVernierToTenAndACountOfZeroDrawsNoScales)
{
    CGPVernierCaliperIF* pCaliper = Click(POINT{100, 100});
    const CPUprightFrame frame = pCaliper->GetDrawingFrame();
    pCaliper->SetDivisions(50);
    EXPECT_EQ(Texts(pCaliper->GetVernierScale(frame, 7)),
              (std::vector<CString>{u" 0", u" 1", u" 2", u" 3", u" 4", u" 5", u" 6", u" 7", u" 8", u" 9", u" 10"}));
    EXPECT_DOUBLE_EQ(CGPVernierCaliperIF::MainMillimetreInDivisions(50), 1.02);
    pCaliper->SetDivisions(20);
    EXPECT_EQ(Texts(pCaliper->GetVernierScale(frame, 7)), (std::vector<CString>{u" 0", u" 5", u" 10", u" 15", u" 20"}));
    // A count of 12 gets no labels and the plain factor 1.0, unlike 50 with 1 + 1/50 = 1.02.
    pCaliper->SetDivisions(12);
    EXPECT_TRUE(pCaliper->GetVernierScale(frame, 7).arrLabels.empty());
    EXPECT_DOUBLE_EQ(CGPVernierCaliperIF::MainMillimetreInDivisions(12), 1.0);

    // A stored count of 0: beam and slider, no scales.
    pCaliper->SetDivisions(0);
    EXPECT_TRUE(pCaliper->GetVernierScale(frame, 7).arrSmallTicks.empty());
    EXPECT_TRUE(pCaliper->GetMainScale(frame, 7, 16).arrSmallTicks.empty());
    CGPVernierCaliperIF* pSmall = Click(POINT{10, 10});
    const POINT corners[4] = {{10, 10}, {410, 10}, {410, 310}, {10, 310}};
    pSmall->SetFrame(corners);
    pSmall->SetDivisions(0);
    pgtest::CPgTestSurface surface;
    pSmall->DrawShape(&surface.DC(), nullptr, 0);
    // The probed row is 10 + 47 = 57, a quarter of the way along the 400 wide frame.
    EXPECT_TRUE(surface.IsInk(110, 10 + static_cast<int>(0.157 * 300)));
}

TEST_F(GPVernierCaliper, TheRecordHoldsTheDivisionsAtTwelveAndTheOutlineAtThirteen)
{
    CGPVernierCaliperIF* pCaliper = Click(POINT{100, 100});
    pCaliper->SetDivisions(20);
    const std::vector<BYTE> own = StreamBytes([&](CEasyFile* f) { EXPECT_TRUE(pCaliper->SaveToStream(f)); });
    ASSERT_EQ(own.size(), 121u + 36 + 257);
    // The last 257 bytes are the caliper's own block; it starts at 121 + 36 = 157.
    const size_t nAt = own.size() - 257;
    EXPECT_EQ(own[nAt + 12], 20);
    LineAttr outline;
    // Copied out with memcpy because offset 13 need not be aligned for a LineAttr.
    std::memcpy(&outline, own.data() + nAt + 13, sizeof(outline));
    EXPECT_EQ(outline.nWidth, pCaliper->GetStyleOutline().nWidth);
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pBack = dynamic_cast<CGPVernierCaliperIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetDivisions(), 20);
    EXPECT_EQ(StreamBytes([&](CEasyFile* f) { EXPECT_TRUE(pBack->SaveToStream(f)); }), own);
    DestroyDrawableObject(pLoaded);
}

} // namespace phystest
