/*
 * Checks the micrometer's reading, its two scales and its stored form. A click makes a gauge with
 * a known reading, from which the sleeve and thimble scales are computed for the upright drawing
 * frame and compared as label texts and tick positions. The storage test finds the gauge's own
 * bytes inside the board's bytes, which lets it swap the font for the older narrow layout in place
 * and load the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPMicroMeterIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPMicroMeter : public PhysicsApparatus {
protected:
    static constexpr size_t kOwnSize = 36 + 256;

    // Both corners are the same point, so the gauge takes its default size.
    CGPMicroMeterIF* Click(POINT pt) { return CreateOfClass<CGPMicroMeterIF>(CGPMicroMeterIF::kClassTypeId, pt, pt); }
    static std::vector<BYTE> Bytes(CPgInterface* p)
    {
        return StreamBytes([&](CEasyFile* f) { EXPECT_TRUE(p->SaveToStream(f)); });
    }
    static std::vector<CString> Texts(const GaugeScale& scale)
    {
        std::vector<CString> texts;
        for (const GaugeScale::Label& label : scale.arrLabels)
            texts.push_back(label.strText);
        return texts;
    }
};

TEST_F(GPMicroMeter, AClickIsFiftyByTwentyFiveMillimetresReadingTwelvePointThreeFourFive)
{
    CGPMicroMeterIF* pGauge = Click(POINT{100, 100});
    ASSERT_NE(pGauge, nullptr);
    EXPECT_EQ(pGauge->GetFrame()[2].x - 100, 2016);
    EXPECT_EQ(pGauge->GetFrame()[2].y - 100, 1008);
    EXPECT_EQ(pGauge->GetTypeId(), 12991);
    EXPECT_EQ(pGauge->GetFamilyId(), 10020);
    // The reading counts ten-thousandths of a millimetre, so 123450 is 12.345 mm. The thimble
    // turns once per half millimetre in 50 divisions of 0.01 mm: 0.345 mm is division 34 and five
    // tenths of the next.
    EXPECT_EQ(pGauge->GetWholeMillimetres(), 12);
    EXPECT_EQ(pGauge->GetThimbleDivision(), 34);
    EXPECT_EQ(pGauge->GetTenth(), 5);
    // At 12.845 mm the half millimetre is taken off first, so 0.345 mm remains and the thimble
    // shows the same division and tenth as before.
    pGauge->SetReading(128450);
    EXPECT_EQ(pGauge->GetThimbleDivision(), 34);
    EXPECT_EQ(pGauge->GetTenth(), 5);
    pGauge->SetReading(123450);

    // The sleeve shows 0, 5 and 10; the 12 mm tick stands 0.345 mm left of the thimble edge.
    const CPUprightFrame frame = pGauge->GetDrawingFrame();
    const GaugeScale sleeve = pGauge->GetSleeveScale(frame, 7, 16);
    EXPECT_EQ(Texts(sleeve), (std::vector<CString>{u" 10", u" 5", u" 0"}));
    // The thimble edge stands at 0.6 of the width from the frame's left side at 100, and 20 mm of
    // sleeve take up 0.45 of the width, which gives the length of one millimetre.
    const int xe = 100 + static_cast<int>(0.6 * frame.nWidth);
    const double step = 0.45 * frame.nWidth / 20;
    const bool bTwelve = std::any_of(sleeve.arrSmallTicks.begin(), sleeve.arrSmallTicks.end(), [&](POINT pt) {
        return std::abs(pt.x - (xe - 0.345 * step)) <= 2.0;
    });
    EXPECT_TRUE(bTwelve);
    // No half-millimetre tick after 11.5: below the reading line the last is 0.845 mm left.
    const int m = 100 + frame.nHeight / 2;
    int nLastHalf = 0;
    // The small ticks are stored as pairs of points, so the odd indices are the second ends. Those
    // below the reading line belong to the half millimetres; the largest x among them is the tick
    // nearest the thimble.
    for (size_t i = 1; i < sleeve.arrSmallTicks.size(); i += 2) {
        if (sleeve.arrSmallTicks[i].y > m)
            nLastHalf = std::max<int>(nLastHalf, sleeve.arrSmallTicks[i].x);
    }
    EXPECT_NEAR(nLastHalf, xe - 0.845 * step, 1.5);
    EXPECT_EQ(Texts(pGauge->GetThimbleScale(frame, 16)), (std::vector<CString>{u"30", u"35", u"40"}));
}

TEST_F(GPMicroMeter, TheThimbleNumbersWrapAroundFifty)
{
    CGPMicroMeterIF* pGauge = Click(POINT{100, 100});
    const CPUprightFrame frame = pGauge->GetDrawingFrame();
    pGauge->SetReading(124700);   // division 47: the number above 45 reads 0
    EXPECT_EQ(pGauge->GetThimbleDivision(), 47);
    const std::vector<CString> high = Texts(pGauge->GetThimbleScale(frame, 16));
    EXPECT_NE(std::find(high.begin(), high.end(), CString(u"0")), high.end());
    pGauge->SetReading(120200);   // division 2: the number below 0 reads 45
    const std::vector<CString> low = Texts(pGauge->GetThimbleScale(frame, 16));
    EXPECT_NE(std::find(low.begin(), low.end(), CString(u"45")), low.end());
}

TEST_F(GPMicroMeter, TheRecordHoldsTheFontInItsWideFormAndTheOlderNarrowFormLoads)
{
    CGPMicroMeterIF* pGauge = Click(POINT{100, 100});
    const std::vector<BYTE> own = Bytes(pGauge);
    // The apparatus record (121 bytes without child points), the frame block and 256 bytes.
    ASSERT_EQ(own.size(), 121u + 36 + 256);
    // The gauge's own block is the last 256 bytes. The reading opens it and the font starts at
    // offset 160, where the weight is the fifth four-byte field, at 16. The weight's top bit marks
    // the wide form.
    const size_t nAt = own.size() - 256;
    LONG nWeight = 0;
    std::memcpy(&nWeight, own.data() + nAt + 160 + 16, 4);
    EXPECT_NE(static_cast<DWORD>(nWeight) & 0x80000000u, 0u);
    LONG nReading = 0;
    std::memcpy(&nReading, own.data() + nAt, 4);
    EXPECT_EQ(nReading, 123450);

    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pBack = dynamic_cast<CGPMicroMeterIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(Bytes(pBack), own);
    EXPECT_EQ(pBack->GetThimbleDivision(), 34);
    DestroyDrawableObject(pLoaded);

    // The older font: 28 bytes without the mark, then a 32-byte face in the ANSI code page.
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    ASSERT_NE(at, bytes.end());
    const size_t nFontAt = static_cast<size_t>(at - bytes.begin()) + nAt + 160;
    std::vector<BYTE> narrow(own.begin() + static_cast<long>(nAt + 160), own.begin() + static_cast<long>(nAt + 160 + 28));
    // The plain weight of 400 replaces the copied one and so removes the mark that would announce
    // a wide face.
    std::memcpy(narrow.data() + 16, &(nWeight = 400), 4);
    BYTE face[32] = {'A', 'r', 'i', 'a', 'l'};
    narrow.insert(narrow.end(), face, face + 32);
    // The wide font takes 28 + 64 = 92 bytes and the narrow one 28 + 32 = 60, so the bytes after
    // it move 32 forward.
    bytes.erase(bytes.begin() + static_cast<long>(nFontAt), bytes.begin() + static_cast<long>(nFontAt + 92));
    bytes.insert(bytes.begin() + static_cast<long>(nFontAt), narrow.begin(), narrow.end());
    CPgCollect* pOld = Reload(bytes);
    ASSERT_NE(pOld, nullptr);
    auto* pOldGauge = dynamic_cast<CGPMicroMeterIF*>(pOld->GetObjects().front()->GetImpl());
    ASSERT_NE(pOldGauge, nullptr);
    EXPECT_EQ(CString(pOldGauge->GetLabelFont().lfFaceName), CString(u"Arial"));
    EXPECT_EQ(pOldGauge->GetLabelFont().lfWeight, 400);
    EXPECT_EQ(pOldGauge->GetReading(), 123450);
    DestroyDrawableObject(pOld);

    // Cut short, the record fails the load.
    bytes.resize(nFontAt + 60 + 2);
    EXPECT_EQ(Reload(bytes), nullptr);
}

} // namespace phystest
