// The circuit symbols slide's field symbols, saved and opened again: the field of crosses with
// the coil across it, the field of lines pointing right and the dial come back as they were
// drawn, and saving the reopened deck again gives the same bytes.
#include <gtest/gtest.h>

#include "Pg/board/PgPointIFBase.h"
#include "physics/GPDialPlateIF.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/GPSWindingIF.h"
#include "samples/SampleDeckCircuitSymbols.h"
#include "samples/SampleDeckFields.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace field_symbols_round_trip_test {

class FieldSymbolsRoundTrip : public e2e::BoardSlideTest {};

TEST_F(FieldSymbolsRoundTrip, TheFieldsTheCoilAndTheDialComeBackAsDrawnAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("fields.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kCircuitSymbolsSlide);
    ASSERT_NE(pBoard, nullptr);
    const std::vector<CGPMagneticFieldIF*> fields = e2e::AllOnBoard<CGPMagneticFieldIF>(pBoard);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->GetRecord()->byKind, kFieldInto);
    EXPECT_EQ(fields[0]->GetRecord()->rcFrame.right, kSampleCrossFieldTo.x);
    EXPECT_EQ(fields[1]->GetRecord()->byKind, kFieldRight);

    auto* pCoil = e2e::FindOnBoard<CGPSWindingIF>(pBoard);
    ASSERT_NE(pCoil, nullptr);
    EXPECT_EQ(pCoil->GetKind(), kWindingCoil);
    EXPECT_EQ(pCoil->GetTurns(), 10);
    POINT ptEnd = {0, 0};
    auto* pTerminal = dynamic_cast<CPgPointIFBase*>(pCoil->GetChildPoint(1));
    ASSERT_NE(pTerminal, nullptr);
    pTerminal->GetPos(&ptEnd);
    EXPECT_EQ(ptEnd.x, kSampleFieldCoilTo.x);
    EXPECT_EQ(ptEnd.y, kSampleFieldCoilTo.y);

    auto* pDial = e2e::FindOnBoard<CGPDialPlateIF>(pBoard);
    ASSERT_NE(pDial, nullptr);
    EXPECT_EQ(pDial->GetRecord()->byKind, kDialKindPlate);
    EXPECT_EQ(pDial->GetRecord()->nRadius, (kSampleDialTo.x - kSampleDialFrom.x) / 2);

    ExpectResavedToTheSameBytes(pDoc, "fields");
}

// The show plays the deck to the circuit symbols slide and ends on it as it renders: the blue
// crosses and field lines and the copper coil in its right half.
TEST_F(FieldSymbolsRoundTrip, TheShowPlaysTheFieldSymbols)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kCircuitSymbolsSlide, e2e::ShowPictures::LastAndStill, frames));
    const CImageData& last = frames.last;
    const CImageData& still = frames.still;
    int nOff = 0, nBlue = 0, nCopper = 0;
    for (int y = 0; y < last.m_nHeight && y < still.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth && x < still.m_nWidth; ++x) {
            const DWORD c = last.GetPixel(x, y);
            nOff += e2e::ChannelDistance(c, still.GetPixel(x, y)) > 2 ? 1 : 0;
            if (x < last.m_nWidth / 2)
                continue;
            const int r = e2e::Channel(c, 16), g = e2e::Channel(c, 8), b = e2e::Channel(c, 0);
            nBlue += b >= 150 && r <= 90 && g <= 120 ? 1 : 0;
            nCopper += r >= 150 && g >= 60 && g <= 130 && b <= 70 ? 1 : 0;
        }
    }
    EXPECT_GT(nBlue, 100) << "the fields show";
    EXPECT_GT(nCopper, 20) << "the coil shows";
    EXPECT_LE(nOff, last.m_nWidth * last.m_nHeight / 200) << "the show ends on the slide as it renders";
}

} // namespace field_symbols_round_trip_test
