// The circles built at once from the selection of a board: 32921 and 32922 on a selected
// triangle, 32927 and 32937 on a selected regular polygon, 32925 and 32926 on a selected circle,
// 32928 and 32929 (the congruent and the similar copy) on a selected ellipse, each enabled only while the selection fits, with the option of its command, as one undo step.

#include <gtest/gtest.h>

#include <utility>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/curves/PgCircleOfRightPolyIF.h"
#include "Pg/curves/PgCircleOfTriangleIF.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/curves/PgEllipseByRatioIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/shapes/PgNRightPolyIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgTriangleByRatioIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace qlview_selection_constructions_test {

using qlview_edit_commands_test::EditCommandsTest;

constexpr UINT kOuterOfTriangle = 32921, kInnerOfTriangle = 32922;
constexpr UINT kOuterOfPolygon = 32927, kInnerOfPolygon = 32937;
constexpr UINT kTouchingOutside = 32925, kTouchingInside = 32926;
constexpr UINT kCongruentCopy = 32928, kSimilarCopy = 32929;

class SelectionConstructionTest : public EditCommandsTest {
protected:
    // Registers the figure classes before any figure is made, then adds the board the tests work
    // on. Derived fixtures or new tests that build another class need it in this list too.
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        for (CRuntimeClass* pClass :
             {RUNTIME_CLASS(CPgPointIFBase), RUNTIME_CLASS(CPgPointIF), RUNTIME_CLASS(CPgLineIFBase),
              RUNTIME_CLASS(CPgDepend2PtLineIF), RUNTIME_CLASS(CPgPtOnCircleIF), RUNTIME_CLASS(CPgPolygonIFBase),
              RUNTIME_CLASS(CPgTriangleIFBase), RUNTIME_CLASS(CPgTriangleIF), RUNTIME_CLASS(CPgNRightPolyIF),
              RUNTIME_CLASS(CPgCircleIFBase), RUNTIME_CLASS(CPgCircleOfTriangleIF), RUNTIME_CLASS(CPgCircleOfRightPolyIF),
              RUNTIME_CLASS(CPgCircleIF), RUNTIME_CLASS(CPgCircleIOCircleIF), RUNTIME_CLASS(CPgEllipseIFBase),
              RUNTIME_CLASS(CPgEllipseIF), RUNTIME_CLASS(CPgEllipseByRatioIF), RUNTIME_CLASS(CPgTriangleByRatioIF)}) {
            // The type id is asked of an instance, so a throwaway object is created for each class
            // and deleted once its id is registered.
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_types.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
        m_pBoard = AddBoard({});
    }
    // Puts a figure on the board directly, without a command. The count is the number of sides for
    // a regular polygon and 0 for the other figures used here. A null result means nothing was
    // appended, and callers assert on it.
    CPgBase* AddFigure(WORD wClass, int nCount)
    {
        PgCreateParams params;
        params.wImplClass = wClass;
        params.nClassWord = nCount;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard);
        if (pHandle != nullptr)
            m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // The board selected on the page with the one element selected in it; the select tool
    // works out the selection's predicates from it.
    void SelectOnly(CPgBase* pElement)
    {
        // Three places have to agree: the board's own selection, the fixture's list of selected
        // pairs and the select tool. The old selection is dropped first and the refresh comes
        // last, because it computes from what the earlier lines set; refreshing sooner would leave
        // the commands enabled for the previous figure.
        m_pView->GetSelectTool()->DeselectAll();
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(pElement);
        m_boards.arrSelected = {{m_pBoard, pElement}};
        Select(m_pBoard);
        m_pView->GetSelectTool()->RefreshSelection(FALSE);
    }
    // Looks at the newest object, since commands append at the end. The result is null when that
    // object is not a circle built from a triangle or polygon; the tangent circles and copies are
    // of other classes and are cast in their own tests. The board must not be empty.
    CPgCircleOfFigureIFBase* LastCircle() const
    {
        return dynamic_cast<CPgCircleOfFigureIFBase*>(PgImplOf(m_pBoard->GetObjects().back()));
    }

    CTypeRegistryScope m_types;
    CPgCollect* m_pBoard = nullptr;
};

TEST_F(SelectionConstructionTest, EachCommandBuildsItsCircleOnAFittingSelectionInOneUndoStep)
{
    CPgBase* pTriangle = AddFigure(CPgTriangleIF::kTypeId, 0);
    ASSERT_NE(pTriangle, nullptr);
    auto* pShape = dynamic_cast<CPgTriangleIF*>(PgImplOf(pTriangle));
    ASSERT_NE(pShape, nullptr);
    // A right triangle with legs 3000 and 4000 and hypotenuse 5000. Its outer radius is half the
    // hypotenuse, 2500, and its inner radius is (3000 + 4000 - 5000) / 2 = 1000, the two radii
    // expected in the table below.
    const POINT v[3] = {{1000, 1000}, {4000, 1000}, {1000, 5000}};
    for (int i = 0; i < 3; ++i)
        pShape->SetVertexPos(i, v[i]);
    // The vertices were set one by one, so the bounding rectangle is brought up to date once,
    // after the last of them.
    pShape->RecomputeBoundRect();
    CPgBase* pHexagon = AddFigure(CPgNRightPolyIF::kTypeId, 6);
    ASSERT_NE(pHexagon, nullptr);
    // For a regular hexagon of outer radius 1200 the inner radius is 1200 * cos(30°) = 1039.2,
    // which the table gives as 1039.
    dynamic_cast<CPgNRightPolyIF*>(PgImplOf(pHexagon))->SetCircle(POINT{7000, 3000}, 1200);

    struct Case {
        CPgBase* pFigure;
        UINT nCommand;
        // The command of the same sort for the other figure, which must be disabled while this one
        // is selected: a triangle enables 32921 but not 32927.
        UINT nOther;
        WORD wClass;
        LONG nOption;
        int nRadius;
    };
    const Case kCases[] = {{pTriangle, kOuterOfTriangle, kOuterOfPolygon, CPgCircleOfTriangleIF::kTypeId, 0, 2500},
                           {pTriangle, kInnerOfTriangle, kInnerOfPolygon, CPgCircleOfTriangleIF::kTypeId, 1, 1000},
                           {pHexagon, kOuterOfPolygon, kOuterOfTriangle, CPgCircleOfRightPolyIF::kTypeId, 0, 1200},
                           {pHexagon, kInnerOfPolygon, kInnerOfTriangle, CPgCircleOfRightPolyIF::kTypeId, 1, 1039}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        SelectOnly(c.pFigure);
        EXPECT_EQ(Update(c.nCommand).nEnabled, 1);
        EXPECT_EQ(Update(c.nOther).nEnabled, 0) << "the other figure's command";
        // Counted anew in every round, because each case ends with a redo and leaves its circle on
        // the board.
        const size_t nBefore = m_pBoard->GetObjects().size();
        EXPECT_TRUE(Command(c.nCommand));
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        CPgCircleOfFigureIFBase* pCircle = LastCircle();
        ASSERT_NE(pCircle, nullptr);
        EXPECT_EQ(pCircle->GetTypeId(), c.wClass);
        EXPECT_EQ(pCircle->GetOption(), c.nOption);
        // The tolerance of 1 takes up rounding, for instance of the hexagon's 1039.2.
        EXPECT_NEAR(pCircle->GetRadius(), c.nRadius, 1);
        EXPECT_TRUE(m_pDoc->IsModified());

        m_pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "one undo takes the circle away";
        m_pJournal->Redo();
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        // The circle is fetched again after the redo instead of using the earlier pointer, so the
        // check does not rely on the same object coming back.
        ASSERT_NE(LastCircle(), nullptr);
        EXPECT_EQ(LastCircle()->GetOption(), c.nOption);
    }

    // Nothing selected in the board: the commands are disabled and make nothing.
    m_pBoard->ClearSelection();
    // Clearing the board's selection alone is not enough: the fixture's list still names the last
    // figure, so it is emptied as well before the tool refreshes.
    m_boards.arrSelected.clear();
    Select(m_pBoard);
    m_pView->GetSelectTool()->RefreshSelection(FALSE);
    const size_t nCount = m_pBoard->GetObjects().size();
    for (UINT nCommand : {kOuterOfTriangle, kInnerOfTriangle, kOuterOfPolygon, kInnerOfPolygon}) {
        SCOPED_TRACE(nCommand);
        EXPECT_EQ(Update(nCommand).nEnabled, 0);
        // A disabled command still answers TRUE here, so the unchanged object count below is what
        // shows that nothing was built.
        EXPECT_TRUE(Command(nCommand));
    }
    EXPECT_EQ(m_pBoard->GetObjects().size(), nCount);
}

TEST_F(SelectionConstructionTest, TheTangentCommandsBuildTheCircleTouchingTheSelectedCircle)
{
    CPgBase* pCircle = AddFigure(CPgCircleIF::kTypeId, 0);
    ASSERT_NE(pCircle, nullptr);
    // The rectangle from 2000 to 3200 gives a diameter of 1200, so the parent has radius 600 and
    // its centre at 2600, 2600.
    PgImplOf(pCircle)->SetShapeRect(2000, 2000, 3200, 3200);
    CPgBase* pTriangle = AddFigure(CPgTriangleIF::kTypeId, 0);
    ASSERT_NE(pTriangle, nullptr);
    for (const auto& [nCommand, bOutside] : {std::pair{kTouchingOutside, true}, std::pair{kTouchingInside, false}}) {
        SCOPED_TRACE(nCommand);
        // The triangle is selected first to see the command disabled, then the circle, so both
        // states are checked for each command with the same board.
        SelectOnly(pTriangle);
        EXPECT_EQ(Update(nCommand).nEnabled, 0) << "a triangle is no circle";
        SelectOnly(pCircle);
        EXPECT_EQ(Update(nCommand).nEnabled, 1);
        const size_t nBefore = m_pBoard->GetObjects().size();
        EXPECT_TRUE(Command(nCommand));
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        const auto* pTangent = dynamic_cast<CPgCircleIOCircleIF*>(PgImplOf(m_pBoard->GetObjects().back()));
        ASSERT_NE(pTangent, nullptr);
        // The option tells the two apart. Touching from outside adds the radii, 600 + 200 = 800
        // between the centres; touching from inside subtracts them, 600 - 400 = 200.
        EXPECT_EQ(pTangent->GetOption(), bOutside ? kPgTangentOutside : kPgTangentInside);
        // A parent of radius 600: inside 400 with its centre 200 from the parent's, outside 200
        // with its centre 800 away.
        EXPECT_NEAR(pTangent->GetRadius(), bOutside ? 200 : 400, 1);
        // Without a redo the board is back to its two figures, so the second command starts from
        // the same state as the first.
        m_pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "one undo takes the circle away";
    }
}

TEST_F(SelectionConstructionTest, TheCopyCommandsBuildTheCongruentAndTheSimilarCopyOfTheSelectedEllipse)
{
    // The ellipse is given its size by the creation calls below, as a mouse drag would do it, from
    // 0, 0 to 600, 300; the copies' edges follow from that width.
    CPgBase* pEllipse = AddFigure(CPgEllipseIF::kTypeId, 0);
    ASSERT_NE(pEllipse, nullptr);
    (void)PgImplOf(pEllipse)->OnCreateStart(0, 0, 0);
    (void)PgImplOf(pEllipse)->OnCreateDrag(600, 300, 0);
    (void)PgImplOf(pEllipse)->OnCreateEnd(600, 300, 0);
    // Serves only as the figure that does not fit: the copy commands have to stay disabled while
    // it is selected.
    CPgBase* pCircle = AddFigure(CPgCircleIF::kTypeId, 0);
    ASSERT_NE(pCircle, nullptr);
    // Both copies begin at 780. The congruent one keeps the width of 600 and ends at 1380; the
    // similar one is 360 wide, 0.6 of the original, and ends at 1140.
    for (const auto& [nCommand, nRight] : {std::pair{kCongruentCopy, 1380}, std::pair{kSimilarCopy, 1140}}) {
        SCOPED_TRACE(nCommand);
        SelectOnly(pCircle);
        EXPECT_EQ(Update(nCommand).nEnabled, 0) << "a circle has no copies here";
        SelectOnly(pEllipse);
        EXPECT_EQ(Update(nCommand).nEnabled, 1);
        const size_t nBefore = m_pBoard->GetObjects().size();
        EXPECT_TRUE(Command(nCommand));
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        const auto* pCopy = dynamic_cast<CPgEllipseByRatioIF*>(PgImplOf(m_pBoard->GetObjects().back()));
        ASSERT_NE(pCopy, nullptr);
        // Mode 1 marks the congruent copy and 0 the similar one, although both are objects of the
        // same class.
        EXPECT_EQ(pCopy->GetMode(), nCommand == kCongruentCopy ? 1 : 0);
        EXPECT_EQ(pCopy->ShapeRect().left, 780);
        EXPECT_EQ(pCopy->ShapeRect().right, nRight);
        m_pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "one undo takes the copy away";
    }
}

// The copy commands on a selected triangle build the triangle's own copy (10407).
TEST_F(SelectionConstructionTest, TheCopyCommandsOnATriangleBuildItsCongruentAndSimilarTriangle)
{
    // The triangle is the 3000, 4000, 5000 one of the first test, with its bounding rectangle
    // recomputed after the vertices are set.
    CPgBase* pTriangle = AddFigure(CPgTriangleIF::kTypeId, 0);
    ASSERT_NE(pTriangle, nullptr);
    auto* pShape = dynamic_cast<CPgTriangleIF*>(PgImplOf(pTriangle));
    const POINT v[3] = {{1000, 1000}, {4000, 1000}, {1000, 5000}};
    for (int i = 0; i < 3; ++i)
        pShape->SetVertexPos(i, v[i]);
    pShape->RecomputeBoundRect();
    for (UINT nCommand : {kCongruentCopy, kSimilarCopy}) {
        SCOPED_TRACE(nCommand);
        SelectOnly(pTriangle);
        EXPECT_EQ(Update(nCommand).nEnabled, 1);
        const size_t nBefore = m_pBoard->GetObjects().size();
        EXPECT_TRUE(Command(nCommand));
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        // Only the class of the copy is checked, which shows that the command picks the copy to
        // build by the selected figure: the same two commands made an ellipse in the test above.
        EXPECT_EQ(PgImplOf(m_pBoard->GetObjects().back())->GetTypeId(), CPgTriangleByRatioIF::kTypeId);
        m_pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
    }
}

} // namespace qlview_selection_constructions_test
