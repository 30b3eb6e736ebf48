// The circuit symbols' slide and the simple circuit's power source, saved and opened again:
// every symbol comes back with its form, the rheostat's wires still end on its terminals and
// follow its stem's drag, the windings face each other, and a second save gives the same bytes.
#include <gtest/gtest.h>

#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgDragRecord.h"
#include "physics/GPEBellIF.h"
#include "physics/GPESourceIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/GPThreeSwitchIF.h"
#include "physics/GPWindingIF.h"
#include "samples/SampleDeckCircuit.h"
#include "samples/SampleDeckCircuitSymbols.h"
#include "samples/SampleDeckFields.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace circuit_symbols_round_trip_test {

// Checks symbols on two board slides of a deck that was saved and reopened, then edits one symbol
// and checks that the edited deck saves stably. The stored settings are read first; after that the
// rheostat is dragged by its stem, moved, and the board recomputed before wire ends are compared
// with its terminal. Symbols of one type are told apart by their order on the board, so the
// expected values depend on that order.
class CircuitSymbolsBoardRoundTrip : public e2e::BoardSlideTest {};

// A child that is null or not a point leaves (-1, -1), which then shows up as a failed comparison.
POINT ChildOf(CGPPhysicsIF* p, int i)
{
    POINT pt = {-1, -1};
    if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(p->GetChildPoint(i)))
        pPoint->GetPos(&pt);
    return pt;
}

TEST_F(CircuitSymbolsBoardRoundTrip, EverySymbolComesBackAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    // A fatal assertion inside the helper returns only from the helper; this wrapper stops the
    // test before pDoc is used.
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("symbols.lmd"), pDoc));
    CPgCollect* pCircuit = e2e::BoardOnSlide(*pDoc, kCircuitSlide);
    ASSERT_NE(pCircuit, nullptr);
    auto* pSource = e2e::FindOnBoard<CGPESourceIF>(pCircuit);
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetBlock()->nCellCount, 2);
    EXPECT_EQ(ChildOf(pSource, 1).y, kSampleSourceTo.y);

    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kCircuitSymbolsSlide);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleSymbolsElements + kSampleFieldSymbolElements));
    const std::vector<CGPThreeSwitchIF*> arrSwitches = e2e::AllOnBoard<CGPThreeSwitchIF>(pBoard);
    ASSERT_EQ(arrSwitches.size(), 2u);
    EXPECT_EQ(arrSwitches[0]->GetBlock()->byVariant, kSwitchUpper);
    EXPECT_EQ(arrSwitches[1]->GetBlock()->byVariant, kTriodeOuter);
    std::vector<int> arrBells;
    for (CGPEBellIF* p : e2e::AllOnBoard<CGPEBellIF>(pBoard))
        arrBells.push_back(p->GetBlock()->byVariant);
    EXPECT_EQ(arrBells, (std::vector<int>{kBellBell, kBellAntenna, kBellGround, kBellSpeaker}));
    const std::vector<CGPWindingIF*> arrWindings = e2e::AllOnBoard<CGPWindingIF>(pBoard);
    ASSERT_EQ(arrWindings.size(), 2u);
    EXPECT_EQ(arrWindings[0]->GetBlock()->nSide, 1);
    EXPECT_EQ(arrWindings[1]->GetBlock()->nSide, 0);

    // The stem dragged to three quarters of the rail; the wires stay on the resistor's end.
    auto* pRheostat = e2e::FindOnBoard<CGPSlidingRheostatIF>(pBoard);
    ASSERT_NE(pRheostat, nullptr);
    const RECT rc = *pRheostat->GetFrame();
    const POINT ptStem = pRheostat->GetHandlePoints()[kRheostatStemHandle];
    ASSERT_EQ(pRheostat->HitTest(ptStem, 0, 0), kGPHitHandle);
    PgDragRecord record;
    record.ptStart = record.ptPrevious = ptStem;
    // Multiplying before dividing keeps the integer division from losing the fraction: a frame
    // from 100 to 500 gives 100 + 400 * 3 / 4 = 400, and the position read back is 75.
    record.ptCurrent = POINT{rc.left + (rc.right - rc.left) * 3 / 4, ptStem.y};
    pRheostat->BeginReshape(&record);
    pRheostat->ReshapeStep(&record);
    pRheostat->EndReshape(&record);
    EXPECT_EQ(pRheostat->GetPosition(), 75);
    // After this move a wire end left at its old place no longer meets the terminal, so the count
    // below fails unless the wires follow. The recompute comes before any position is read.
    pRheostat->MoveBy(0, 200);
    pBoard->RecomputeAll();
    const POINT ptEnd = ChildOf(pRheostat, 2);
    int nOnTerminal = 0;
    for (CPgBase* pHandle : pBoard->GetObjects()) {
        auto* pLine = dynamic_cast<CPgLineIFBase*>(pHandle->GetImpl());
        if (pLine == nullptr)
            continue;
        POINT a;
        pLine->GetPoint1(&a);
        // Just the line's first point is compared, and both coordinates must match exactly.
        nOnTerminal += (a.x == ptEnd.x && a.y == ptEnd.y) ? 1 : 0;
    }
    EXPECT_EQ(nOnTerminal, 1);

    // Comes last because it closes the document, after which the board and symbol pointers must
    // not be used. The saved state includes the drag and the move.
    ExpectResavedToTheSameBytes(pDoc, "symbols");
}

} // namespace circuit_symbols_round_trip_test
