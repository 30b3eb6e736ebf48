// The circuit slide's board, saved and opened again: the symbols stand on their terminals, the
// wires end on them and follow a moved symbol, the connection piece keeps its 0.5 mm wires, and
// saving the reopened deck again gives the same bytes.
#include <gtest/gtest.h>

#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "physics/GPCircuitIF.h"
#include "physics/GPElectricLightIF.h"
#include "samples/SampleDeckCircuit.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace circuit_board_round_trip_test {

class CircuitBoardRoundTrip : public e2e::BoardSlideTest {};

POINT TerminalOf(CGPElectricLightIF* pSymbol, int i)
{
    POINT pt = {-1, -1};
    if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(pSymbol->GetChildPoint(i)))
        pPoint->GetPos(&pt);
    return pt;
}

TEST_F(CircuitBoardRoundTrip, TheWiredCircuitComesBackAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("circuit.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kCircuitSlide);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleCircuitElements));
    auto* pAmmeter = dynamic_cast<CGPElectricLightIF*>(pBoard->GetObjects()[1]->GetImpl());
    ASSERT_NE(pAmmeter, nullptr);
    EXPECT_EQ(pAmmeter->GetRecord()->byKind, kEleAmmeter);
    EXPECT_EQ(TerminalOf(pAmmeter, 1).y, kSampleAmmeterTo.y);
    auto* pPiece = e2e::FindOnBoard<CGPCircuitIF>(pBoard);
    ASSERT_NE(pPiece, nullptr);
    EXPECT_EQ(pPiece->GetWireStyle()->nWidth, kSamplePieceWireWidth);
    EXPECT_EQ(pPiece->GetLayout().nRight, 3);

    // The wire from the ammeter's start follows the moved ammeter.
    pAmmeter->MoveBy(300, 0);
    pBoard->RecomputeAll();
    EXPECT_EQ(TerminalOf(pAmmeter, 0).x, kSampleAmmeterFrom.x + 300);
    int nFollowing = 0;
    for (CPgBase* pHandle : pBoard->GetObjects()) {
        auto* pLine = dynamic_cast<CPgLineIFBase*>(pHandle->GetImpl());
        if (pLine == nullptr)
            continue;
        POINT b;
        pLine->GetPoint2(&b);
        nFollowing += (b.x == kSampleAmmeterFrom.x + 300 && b.y == kSampleAmmeterFrom.y) ? 1 : 0;
    }
    EXPECT_EQ(nFollowing, 1);

    ExpectResavedToTheSameBytes(pDoc, "circuit");
}

} // namespace circuit_board_round_trip_test
