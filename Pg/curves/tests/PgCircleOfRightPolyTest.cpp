// The circumscribed and inscribed circles of a regular polygon: a square's and a hexagon's,
// following the polygon when it is dragged, the records and a parent that is no regular
// polygon; and both figure circles built from the selection as one undo step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "Pg/tests/PgFigureCircleFixture.h"

namespace pgcircleofrightpolytest {

using namespace pgtest;

class PgCircleOfRightPoly : public PgFigureCircle {
protected:
    static CPgCircleOfRightPolyIF* Circle(CPgCircleOfFigureIFBase* pCircle)
    {
        return static_cast<CPgCircleOfRightPolyIF*>(pCircle);
    }
    // The distance from the point to the line through a and b.
    static double DistanceToLine(POINT p, POINT a, POINT b)
    {
        const double dx = b.x - a.x, dy = b.y - a.y;
        return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / std::hypot(dx, dy);
    }
};

struct PolygonCase {
    int nSides;
    POINT ptCentre;
    int nRadius;
};

const PolygonCase kPolygons[] = {{4, {1000, 1000}, 500}, {6, {4000, 3000}, 1200}};

TEST_F(PgCircleOfRightPoly, ASquaresAndAHexagonsCirclesPassThroughTheVerticesAndTouchEverySide)
{
    for (const PolygonCase& c : kPolygons) {
        SCOPED_TRACE(c.nSides);
        CPgBase* pPolygon = AddRegular(c.nSides, c.ptCentre, c.nRadius);
        CPgCircleOfFigureIFBase* pOuter = AddFigureCircle(CPgCircleOfRightPolyIF::kTypeId, {pPolygon}, 0);
        CPgCircleOfFigureIFBase* pInner = AddFigureCircle(CPgCircleOfRightPolyIF::kTypeId, {pPolygon}, 1);
        ASSERT_NE(pOuter, nullptr);
        ASSERT_NE(pInner, nullptr);
        for (CPgCircleOfFigureIFBase* pCircle : {pOuter, pInner})
            ExpectPoint(pCircle->GetCentrePos(), c.ptCentre.x, c.ptCentre.y);
        EXPECT_EQ(pOuter->GetRadius(), c.nRadius);
        EXPECT_NEAR(pInner->GetRadius(), c.nRadius * std::cos(std::numbers::pi / c.nSides), 1.0);
        for (int i = 0; i < c.nSides; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(DistanceToLine(c.ptCentre, VertexOf(pPolygon, i), VertexOf(pPolygon, (i + 1) % c.nSides)),
                        pInner->GetRadius(), 1.5);
        }
        EXPECT_TRUE(pInner->DependsOn(pPolygon->GetObjectId()));
        EXPECT_EQ(Circle(pInner)->GetPolygonHandle(), pPolygon);
    }
    CString strName;
    Circle(AddFigureCircle(CPgCircleOfRightPolyIF::kTypeId, {AddRegular(5, {2000, 2000}, 400)}, 0))->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"正多边形的内切圆或者外切圆"));
}

TEST_F(PgCircleOfRightPoly, DraggingThePolygonTakesItsCirclesAlong)
{
    CPgBase* pSquare = AddRegular(4, {1000, 1000}, 500);
    CPgCircleOfFigureIFBase* pInner = AddFigureCircle(CPgCircleOfRightPolyIF::kTypeId, {pSquare}, 1);
    // The square selected and dragged by a point of its first side, clear of both circles' reach.
    ASSERT_TRUE(DragOnBoard(pSquare, {POINT{1400, 1100}, POINT{1700, 1300}, POINT{2000, 1500}, POINT{2400, 1600}}));
    ASSERT_EQ(ImplOf<CPgNRightPolyIF>(pSquare)->GetCentre().x, 2000);
    ExpectPoint(pInner->GetCentrePos(), 2000, 1500);
    EXPECT_NEAR(pInner->GetRadius(), 353, 1);
}

TEST_F(PgCircleOfRightPoly, TheRecordNamesThePolygonAndAParentThatIsNoRegularPolygonFailsTheResolution)
{
    CPgBase* pHexagon = AddRegular(6, {4000, 3000}, 1200);
    CPgCircleOfFigureIFBase* pCircle = AddFigureCircle(CPgCircleOfRightPolyIF::kTypeId, {pHexagon}, 1);
    const std::vector<BYTE> bytes = StreamBytes(pCircle);
    ASSERT_EQ(bytes.size(), kFigureCircleRecordBase + 4);
    LONG nStored[2];
    std::memcpy(nStored, &bytes[94], sizeof(nStored));
    EXPECT_EQ(nStored[0], 1);
    EXPECT_EQ(nStored[1], pHexagon->GetObjectId());

    CPgBase* pLoaded = nullptr;
    ASSERT_TRUE(LoadInto(CPgCircleOfRightPolyIF::kTypeId, bytes, &pLoaded));
    ASSERT_TRUE(pLoaded->GetImpl()->ResolveParents());
    pLoaded->GetImpl()->Recompute();
    EXPECT_TRUE(pLoaded->GetImpl()->IsSameGeometry(pCircle->GetHandle()));
    EXPECT_EQ(StreamBytes(pLoaded->GetImpl()).size(), bytes.size());
    DestroyDrawableObject(pLoaded);

    // A free triangle is a polygon but not a regular one; a missing id names nothing.
    CPgBase* pTriangle = AddPolygonAt({{0, 0}, {1000, 0}, {0, 1000}});
    for (LONG nWrong : {pTriangle->GetObjectId(), LONG{987654}}) {
        SCOPED_TRACE(nWrong);
        std::vector<BYTE> wrong = bytes;
        std::memcpy(&wrong[98], &nWrong, sizeof(nWrong));
        ASSERT_TRUE(LoadInto(CPgCircleOfRightPolyIF::kTypeId, wrong, &pLoaded));
        EXPECT_FALSE(pLoaded->GetImpl()->ResolveParents());
        pLoaded->GetImpl()->Recompute();
        DestroyDrawableObject(pLoaded);
    }
    PgCreateParams params;
    params.wImplClass = CPgCircleOfRightPolyIF::kTypeId;
    CPtrArray parents;
    parents.Add(pTriangle);
    params.pParents = &parents;
    EXPECT_TRUE(ThrowsException([&] { (void)CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard); }));
}

// The board on the first slide, where the journal finds it.
class PgFigureCircleCreate : public PgCircleOfRightPoly {
protected:
    // As a construction command runs it: the command opens the record, the board fills it.
    int Construct(WORD wClass, LONG nOption)
    {
        if (CUndoRedo* pJournal = GetUndoRedo(&m_doc.Doc())) {
            pJournal->BeginRecord(kUndoKindBoardChanged);
            pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        }
        PgCreateParams params;
        params.wImplClass = wClass;
        params.nOption = nOption;
        return m_pBoard->CreateFromSelection(&params, -1);
    }
};

TEST_F(PgFigureCircleCreate, ACircleBuiltFromTheSelectedFigureIsOneUndoStepAndComesBackWithItsCentre)
{
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pTriangle = AddPolygonAt({{1000, 1000}, {4000, 1000}, {1000, 5000}});
    CPgBase* pHexagon = AddRegular(6, {7000, 3000}, 1200);
    pJournal = GetUndoRedo(&m_doc.Doc());
    struct Construction {
        CPgBase* pFigure;
        WORD wClass;
        LONG nOption;
        POINT ptCentre;
        int nRadius;
    };
    const Construction kConstructions[] = {{pTriangle, CPgCircleOfTriangleIF::kTypeId, 1, {2000, 2000}, 1000},
                                           {pHexagon, CPgCircleOfRightPolyIF::kTypeId, 0, {7000, 3000}, 1200}};
    for (const Construction& c : kConstructions) {
        SCOPED_TRACE(c.wClass);
        const size_t nBefore = m_pBoard->GetObjects().size();
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(c.pFigure);
        ASSERT_EQ(Construct(c.wClass, c.nOption), 1);
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        auto* pMade = ImplOf<CPgCircleOfFigureIFBase>(m_pBoard->GetObjects().back());
        ASSERT_NE(pMade, nullptr);
        EXPECT_EQ(pMade->GetOption(), c.nOption);
        EXPECT_NEAR(pMade->GetCentrePos().x, c.ptCentre.x, 1);
        EXPECT_NEAR(pMade->GetRadius(), c.nRadius, 1);
        if (c.wClass == CPgCircleOfTriangleIF::kTypeId) {
            EXPECT_EQ(static_cast<CPgCircleOfTriangleIF*>(pMade)->GetVertexHandle(0), Shape(pTriangle)->GetVertex(0))
                << "a selected triangle gives its vertices";
        }
        const LONG nCentreId = pMade->GetCentre()->GetObjectId();

        pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
        pJournal->Redo();
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        auto* pRedone = ImplOf<CPgCircleOfFigureIFBase>(m_pBoard->GetObjects().back());
        ASSERT_NE(pRedone, nullptr);
        ASSERT_NE(pRedone->GetCentre(), nullptr);
        EXPECT_EQ(pRedone->GetCentre()->GetObjectId(), nCentreId);
        EXPECT_EQ(pRedone->GetOption(), c.nOption);
        pRedone->Recompute();
        EXPECT_NEAR(pRedone->GetRadius(), c.nRadius, 1);
        EXPECT_NEAR(std::hypot(RadiusPointOf(pRedone).x - c.ptCentre.x, RadiusPointOf(pRedone).y - pRedone->GetCentrePos().y),
                    c.nRadius, 1.5);
    }
    // Nothing fits a lone point: no circle and no step.
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(AddPoint(POINT{100, 100}));
    EXPECT_EQ(Construct(CPgCircleOfRightPolyIF::kTypeId, 0), 0);
    EXPECT_EQ(Construct(CPgCircleOfTriangleIF::kTypeId, 0), 0);
}

// A radius point of the polygon's circle dragged on the board turns the circle into an arc, in
// one modify step that undo takes back; the circle stays on its polygon throughout.
TEST_F(PgFigureCircleCreate, ARadiusPointDraggedOnTheBoardMakesAnArcAndUndoGivesTheFullCircleBack)
{
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pHexagon = AddRegular(6, {5000, 4000}, 1200);
    CPgCircleOfFigureIFBase* pCircle = AddFigureCircle(CPgCircleOfRightPolyIF::kTypeId, {pHexagon}, 0);
    m_doc.Doc().ResetUndoJournal();
    pJournal = GetUndoRedo(&m_doc.Doc());
    m_pBoard->SetSelected(TRUE);
    m_pBoard->ClearSelection();
    // Selected by a click on its curve straight above the centre, clear of the hexagon's sides.
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 5000, 2800));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 5000, 2800));
    ASSERT_TRUE(m_pBoard->IsInSelection(pCircle->GetHandle()));
    const POINT ptFirst = RadiusPointOf(pCircle);
    ASSERT_TRUE(DragOnBoard(pCircle->GetHandle(), {ptFirst, POINT{4500, 4600}, POINT{3000, 4000}}));
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcOnly);
    ExpectPoint(RadiusPointOf(pCircle), 3800, 4000);
    ExpectPoint(pCircle->GetCentrePos(), 5000, 4000);
    pJournal->Undo();
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcFull);
    ExpectPoint(RadiusPointOf(pCircle), ptFirst.x, ptFirst.y);
    pJournal->Redo();
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcOnly);
}

} // namespace pgcircleofrightpolytest
