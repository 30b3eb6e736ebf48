// Undoing the insertion of a board's elements, as when a pasted board is taken back, removes
// them all; the elements built on others go first, so no element is left holding a parent that
// is already gone while the rest are read.

#include <gtest/gtest.h>

#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/tests/PgFigureCircleFixture.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoRedo.h"

namespace pgcollectinsertundotest {

using namespace pgtest;

class PgCollectInsertUndo : public PgFigureCircle {
protected:
    PgCollectInsertUndo() { m_registry.RegisterObject(RUNTIME_CLASS(CPgCirleBy2PtIF), CPgCirleBy2PtIF::kTypeId); }

    // The board's undo record of the kind, written and read back through the journal's streams.
    void SaveThenRestore(CUndoRedo* pJournal, int nKind)
    {
        pJournal->GetCurrentStream()->SetLength(0);
        m_pBoard->SaveUndoState(nKind);
        pJournal->GetCurrentStream()->SeekToBegin();
        pJournal->GetRedoStream()->SetLength(0);
        m_pBoard->RestoreUndoState(nKind);
    }
};

// Two points, a triangle with its circumscribed circle, a hexagon with a point on it, and last a
// circle about the first point through the second (its centre is that point, not one of its
// own). Undone in the listed order, the point on the hexagon would look its gone parent up
// among the parts of the elements still there, the last circle's centre among them, already
// deleted.
TEST_F(PgCollectInsertUndo, UndoingTheInsertionRemovesEveryElementDependentsFirst)
{
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pC = AddPoint(POINT{2000, 1000});
    CPgBase* pTriangle = AddPolygonAt({{3000, 1000}, {6000, 1000}, {3000, 5000}});
    CPgPolygonIFBase* pShape = Shape(pTriangle);
    ASSERT_NE(AddFigureCircle(CPgCircleOfTriangleIF::kTypeId, {pShape->GetVertex(0), pShape->GetVertex(1), pShape->GetVertex(2)}, 0),
              nullptr);
    CPgBase* pHexagon = AddRegular(6, {7000, 3000}, 1200);
    PgCreateParams onPolygon;
    onPolygon.ptClick = POINT{8200, 3000};
    ASSERT_NE(Build(CPgPtOnPolygonIF::kTypeId, {pHexagon}, onPolygon), nullptr);
    ASSERT_NE(Build(CPgCirleBy2PtIF::kTypeId, {pA, pC}), nullptr);
    ASSERT_GE(m_pBoard->GetObjects().size(), 7u);

    SaveThenRestore(pJournal, kUndoKindInserted);
    EXPECT_TRUE(m_pBoard->GetObjects().empty());
    EXPECT_TRUE(m_pBoard->GetDrawOrder().empty());
}

} // namespace pgcollectinsertundotest
