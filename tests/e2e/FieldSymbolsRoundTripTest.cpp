// The circuit symbols slide's field symbols, saved and opened again: the field of crosses with
// the coil across it, the field of lines pointing right and the dial come back as they were
// drawn, and saving the reopened deck again gives the same bytes.
#include <gtest/gtest.h>

#include "Pg/PgPointIFBase.h"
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

} // namespace field_symbols_round_trip_test
