// The circumscribed and inscribed circles of a triangle: their centres and radii, a triangle
// on one line that has neither, following a dragged vertex, the hits that leave only the
// radius points to drag, the records, a missing vertex, and the creation from a selected
// triangle as one undo step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgFigureCircleFixture.h"
#include "framework/UndoRedo.h"
#include "slides/RichTextObj.h"

namespace pgcircleoftriangletest {

using namespace pgtest;

constexpr size_t kTriangleCircleRecordSize = kFigureCircleRecordBase + 3 * 4;

class PgCircleOfTriangle : public PgFigureCircle {
protected:
    // Three free points and the circle of the option on them.
    CPgCircleOfTriangleIF* CircleOn(const POINT (&v)[3], LONG nOption)
    {
        for (int i = 0; i < 3; ++i)
            m_apVertices[i] = AddPoint(v[i]);
        return static_cast<CPgCircleOfTriangleIF*>(
            AddFigureCircle(CPgCircleOfTriangleIF::kTypeId, {m_apVertices[0], m_apVertices[1], m_apVertices[2]}, nOption));
    }
    CPgBase* m_apVertices[3] = {};
};

struct TriangleCase {
    const char* pszName;
    POINT v[3];
    LONG nOption;
    POINT ptCentre;
    int nRadius;
};

// The right triangle with legs 3000 and 4000 has its circumcentre on the hypotenuse's middle
// and the inscribed radius (3000 + 4000 - 5000) / 2.
const TriangleCase kKnownTriangles[] = {
    {"circumscribed", {{1000, 1000}, {4000, 1000}, {1000, 5000}}, 0, {2500, 3000}, 2500},
    {"inscribed", {{1000, 1000}, {4000, 1000}, {1000, 5000}}, 1, {2000, 2000}, 1000},
    {"circumscribed, no side level", {{0, 0}, {3000, 3000}, {-1000, 5000}}, 0, {333, 2666}, 2687},
};

TEST_F(PgCircleOfTriangle, AKnownTriangleGivesItsCircumscribedAndInscribedCircles)
{
    for (const TriangleCase& c : kKnownTriangles) {
        SCOPED_TRACE(c.pszName);
        CPgCircleOfTriangleIF* pCircle = CircleOn(c.v, c.nOption);
        ASSERT_NE(pCircle, nullptr);
        EXPECT_EQ(pCircle->GetOption(), c.nOption);
        EXPECT_FALSE(pCircle->IsUndefined());
        EXPECT_NEAR(pCircle->GetCentrePos().x, c.ptCentre.x, 1);
        EXPECT_NEAR(pCircle->GetCentrePos().y, c.ptCentre.y, 1);
        EXPECT_NEAR(pCircle->GetRadius(), c.nRadius, 1);
        // A new circle is full, its radius points on it, and its centre is its own, not dragged
        // by itself.
        EXPECT_EQ(pCircle->GetArcMode(), kPgArcFull);
        const POINT pt = RadiusPointOf(pCircle);
        EXPECT_NEAR(std::hypot(pt.x - pCircle->GetCentrePos().x, pt.y - pCircle->GetCentrePos().y), pCircle->GetRadius(), 1.5);
        EXPECT_EQ(pCircle->GetCentre()->GetOwner(), pCircle->GetHandle());
        EXPECT_TRUE(pCircle->GetCentre()->GetImpl()->IsEditMode4());
        for (CPgBase* pVertex : m_apVertices)
            EXPECT_TRUE(pCircle->DependsOn(pVertex->GetObjectId()));
    }
    CString strName;
    CircleOn(kKnownTriangles[0].v, 0)->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"三角形的内切圆或者外切圆"));
}

TEST_F(PgCircleOfTriangle, AnEquilateralTrianglesCirclesShareTheCentreAndTheInnerHasHalfTheRadius)
{
    const POINT v[3] = {{2000, 1000}, {2000 + 1732, 4000}, {2000 - 1732, 4000}};
    CPgCircleOfTriangleIF* pOuter = CircleOn(v, 0);
    CPgCircleOfTriangleIF* pInner = CircleOn(v, 1);
    EXPECT_NEAR(pOuter->GetCentrePos().x, pInner->GetCentrePos().x, 1);
    EXPECT_NEAR(pOuter->GetCentrePos().y, pInner->GetCentrePos().y, 1);
    EXPECT_NEAR(pInner->GetRadius() * 2, pOuter->GetRadius(), 2);
}

// Points on one line, two of them equal, or all three equal have no circle: it is undefined,
// keeps no value out of reach, draws and hits nothing, and comes back when the vertices move
// off the line.
TEST_F(PgCircleOfTriangle, ATriangleOnOneLineLeavesTheCircleUndefinedUntilTheVerticesMoveOff)
{
    const POINT kFlat[][3] = {{{0, 0}, {1000, 1000}, {2000, 2000}}, {{500, 500}, {500, 500}, {3000, 100}},
                              {{700, 700}, {700, 700}, {700, 700}}, {{0, 4000}, {3000, 4000}, {9000, 4000}}};
    for (LONG nOption : {0, 1}) {
        for (const auto& v : kFlat) {
            SCOPED_TRACE(testing::Message() << nOption << " " << v[0].x << "," << v[1].x << "," << v[2].x);
            CPgCircleOfTriangleIF* pCircle = CircleOn(v, nOption);
            ASSERT_NE(pCircle, nullptr);
            EXPECT_TRUE(pCircle->IsUndefined());
            EXPECT_EQ(pCircle->GetRadius(), 0);
            const RECT& rc = pCircle->BoundRect();
            for (LONG n : {rc.left, rc.top, rc.right, rc.bottom})
                EXPECT_LE(std::abs(n), kPgCoordinateReach);
            pCircle->SetSelectState(0, TRUE);
            EXPECT_EQ(pCircle->HitTest(pCircle->GetCentrePos(), 0, 0), kPgHitMiss);
            const std::vector<BYTE> bytes = StreamBytes(pCircle);
            LONG nStoredRadius = -1;
            std::memcpy(&nStoredRadius, &bytes[88], sizeof(nStoredRadius));
            EXPECT_EQ(nStoredRadius, 0);

            Point(m_apVertices[0])->SetPos(v[0].x - 2000, v[0].y + 1500);
            Point(m_apVertices[2])->SetPos(v[2].x + 1500, v[2].y - 2500);
            pCircle->Recompute();
            EXPECT_FALSE(pCircle->IsUndefined());
            EXPECT_GT(pCircle->GetRadius(), 0);
        }
    }
}

TEST_F(PgCircleOfTriangle, DraggingAVertexOfTheTriangleMovesTheCirclesAndTheirRadiusPoints)
{
    CPgBase* pTriangle = AddPolygonAt({{1000, 1000}, {4000, 1000}, {1000, 5000}});
    CPgPolygonIFBase* pShape = Shape(pTriangle);
    CPgBase* v[3] = {pShape->GetVertex(0), pShape->GetVertex(1), pShape->GetVertex(2)};
    auto* pOuter = static_cast<CPgCircleOfTriangleIF*>(AddFigureCircle(CPgCircleOfTriangleIF::kTypeId, {v[0], v[1], v[2]}, 0));
    auto* pInner = static_cast<CPgCircleOfTriangleIF*>(AddFigureCircle(CPgCircleOfTriangleIF::kTypeId, {v[0], v[1], v[2]}, 1));
    ASSERT_NE(pOuter, nullptr);
    ASSERT_NE(pInner, nullptr);
    EXPECT_TRUE(pOuter->DependsOn(pTriangle->GetObjectId())) << "through the vertices it owns";

    // The triangle selected, its vertex 1 dragged from (4000, 1000) to (5000, 1000): legs 4000
    // and 4000.
    ASSERT_TRUE(DragOnBoard(pTriangle, {POINT{4000, 1000}, POINT{4400, 1000}, POINT{4800, 1000}, POINT{5000, 1000}}));
    ASSERT_EQ(VertexOf(pTriangle, 1).x, 5000);
    EXPECT_NEAR(pOuter->GetCentrePos().x, 3000, 1);
    EXPECT_NEAR(pOuter->GetCentrePos().y, 3000, 1);
    EXPECT_NEAR(pOuter->GetRadius(), 2828, 1);
    // Inscribed radius of the right isosceles triangle: (4000 + 4000 - 5657) / 2.
    EXPECT_NEAR(pInner->GetRadius(), 1172, 1);
    EXPECT_NEAR(pInner->GetCentrePos().x, 1000 + 1172, 1);
    for (CPgCircleOfTriangleIF* pCircle : {pOuter, pInner}) {
        const POINT pt = RadiusPointOf(pCircle);
        EXPECT_NEAR(std::hypot(pt.x - pCircle->GetCentrePos().x, pt.y - pCircle->GetCentrePos().y), pCircle->GetRadius(), 1.5)
            << "the radius points follow the circle at once";
    }
}

TEST_F(PgCircleOfTriangle, OnlyTheRadiusPointsAndTheTurnDragAndMovingTheSelectionLeavesItToItsParents)
{
    CPgCircleOfTriangleIF* pCircle = CircleOn(kKnownTriangles[0].v, 0);
    pCircle->SetSelectState(0, TRUE);
    EXPECT_EQ(pCircle->HitTest(POINT{5000, 3000}, 0, 0), -1) << "the curve selects but offers no handle";
    EXPECT_EQ(pCircle->GetHitCode(), -1);
    EXPECT_EQ(pCircle->HitTest(RadiusPointOf(pCircle), 0, 0), kPgHitHandle);
    EXPECT_EQ(pCircle->GetHitCode(), kPgCircleHitFirstRadius);
    const RECT rc = pCircle->BoundRect();
    EXPECT_NE(pCircle->HitTest(POINT{rc.right, rc.bottom}, 0, 0), kPgHitHandle) << "no size handles";
    EXPECT_EQ(pCircle->HitTest(POINT{9000, 9000}, 0, 0), kPgHitMiss);

    // A move or a scale of the selection gives the circle its parents' place, nothing more.
    PgDragRecord move = DragRecord(POINT{5000, 3000}, POINT{6000, 3500});
    pCircle->BeginMove(&move);
    pCircle->MoveStep(&move);
    pCircle->ScaleByRects(RECT{0, 0, 100, 100}, RECT{0, 0, 300, 300});
    EXPECT_NEAR(pCircle->GetCentrePos().x, 2500, 1);
    EXPECT_NEAR(pCircle->GetRadius(), 2500, 1);
}

TEST_F(PgCircleOfTriangle, TheRecordKeepsTheOptionTheVerticesAndTheCentreAndAMissingVertexFailsTheResolution)
{
    CPgCircleOfTriangleIF* pCircle = CircleOn(kKnownTriangles[1].v, 1);
    const std::vector<BYTE> bytes = StreamBytes(pCircle);
    ASSERT_EQ(bytes.size(), kTriangleCircleRecordSize);
    LONG nStored[4];
    std::memcpy(nStored, &bytes[94], sizeof(nStored));
    EXPECT_EQ(nStored[0], 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nStored[i + 1], m_apVertices[i]->GetObjectId());

    CPgBase* pLoaded = nullptr;
    ASSERT_TRUE(LoadInto(CPgCircleOfTriangleIF::kTypeId, bytes, &pLoaded));
    auto* pCopy = ImplOf<CPgCircleOfTriangleIF>(pLoaded);
    EXPECT_EQ(pCopy->GetCentre()->GetObjectId(), pCircle->GetCentre()->GetObjectId()) << "the owned centre is read anew";
    EXPECT_EQ(pCopy->GetCentre()->GetOwner(), pLoaded);
    ASSERT_TRUE(pCopy->ResolveParents());
    pCopy->Recompute();
    EXPECT_TRUE(pCopy->IsSameGeometry(pCircle->GetHandle()));
    EXPECT_EQ(pCopy->GetVertexHandle(2), m_apVertices[2]);
    DestroyDrawableObject(pLoaded);

    // A vertex id that names nothing, or names what is not a point, fails the resolution.
    for (LONG nWrong : {LONG{987654}, pCircle->GetHandle()->GetObjectId()}) {
        SCOPED_TRACE(nWrong);
        std::vector<BYTE> orphan = bytes;
        std::memcpy(&orphan[98], &nWrong, sizeof(nWrong));
        ASSERT_TRUE(LoadInto(CPgCircleOfTriangleIF::kTypeId, orphan, &pLoaded));
        EXPECT_FALSE(pLoaded->GetImpl()->ResolveParents());
        pLoaded->GetImpl()->Recompute();
        DestroyDrawableObject(pLoaded);
    }
    // An option neither circle has, or a record cut short, fails the load.
    std::vector<BYTE> badOption = bytes;
    const LONG nOption = 2;
    std::memcpy(&badOption[94], &nOption, sizeof(nOption));
    const std::vector<BYTE> shortRecord(bytes.begin(), bytes.end() - 30);
    const std::vector<BYTE>& badOptionRecord = badOption;
    for (const std::vector<BYTE>* pRecord : {&badOptionRecord, &shortRecord}) {
        SCOPED_TRACE(pRecord->size());
        EXPECT_FALSE(LoadInto(CPgCircleOfTriangleIF::kTypeId, *pRecord, &pLoaded));
        DestroyDrawableObject(pLoaded);
    }
}

// A board whose circle names a vertex that is not on it loads without the circle and the point
// built on the circle; the triangle stays.
TEST_F(PgCircleOfTriangle, ABoardDropsACircleWhoseVertexIsMissingWithWhatIsBuiltOnIt)
{
    CPgBase* pTriangle = AddPolygonAt({{1000, 1000}, {4000, 1000}, {1000, 5000}});
    CPgPolygonIFBase* pShape = Shape(pTriangle);
    CPgCircleOfFigureIFBase* pCircle = AddFigureCircle(
        CPgCircleOfTriangleIF::kTypeId, {pShape->GetVertex(0), pShape->GetVertex(1), pShape->GetVertex(2)}, 0);
    PgCreateParams onCircle;
    onCircle.ptClick = POINT{5000, 3000};
    ASSERT_NE(Build(CPgPtOnCircleIF::kTypeId, {pCircle->GetHandle()}, onCircle), nullptr);
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { return m_pBoard->SaveToStream(p); });

    // The circle's entry: its class and id, then its record, whose first vertex id follows the
    // circle's 94 bytes and the option.
    const WORD wClass = CPgCircleOfTriangleIF::kTypeId;
    const LONG nId = pCircle->GetHandle()->GetObjectId();
    size_t nAt = 0;
    while (nAt + 6 <= bytes.size() && (std::memcmp(&bytes[nAt], &wClass, 2) != 0 || std::memcmp(&bytes[nAt + 2], &nId, 4) != 0))
        ++nAt;
    ASSERT_LT(nAt + 6 + 98 + 4, bytes.size());
    const LONG nMissing = 987654;
    std::memcpy(&bytes[nAt + 6 + 98], &nMissing, sizeof(nMissing));

    CPgCollect* pLoaded = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    const char* pszTrace = std::getenv("LUMORA_TRACE");
    const std::string strTrace = pszTrace != nullptr ? pszTrace : "";
    setenv("LUMORA_TRACE", "1", 1);
    ::testing::internal::CaptureStderr();
    const BOOL bLoaded = Replay(bytes, [&](CEasyFile* p) { return pLoaded->LoadFromStream(p); });
    const std::string strWarning = ::testing::internal::GetCapturedStderr();
    if (pszTrace != nullptr)
        setenv("LUMORA_TRACE", strTrace.c_str(), 1);
    else
        unsetenv("LUMORA_TRACE");
    EXPECT_TRUE(bLoaded);
    EXPECT_NE(strWarning.find("2 elements whose parents are missing were dropped"), std::string::npos) << strWarning;
    ASSERT_EQ(pLoaded->GetObjects().size(), 1u) << "the circle and the point on it are dropped";
    EXPECT_EQ(pLoaded->GetObjects()[0]->GetObjectId(), pTriangle->GetObjectId());
    EXPECT_EQ(pLoaded->GetDrawOrder().size(), 1u);
    DestroyDrawableObject(pLoaded);
}

// Copied with its triangle and pasted twice, each pasted circle takes fresh ids and stands on
// its own pasted triangle's vertices with the original's geometry.
TEST_F(PgCircleOfTriangle, APastedCircleStandsOnThePastedTriangle)
{
    CPgBase* pTriangle = AddPolygonAt({{1000, 1000}, {4000, 1000}, {1000, 5000}});
    CPgPolygonIFBase* pShape = Shape(pTriangle);
    CPgCircleOfFigureIFBase* pCircle = AddFigureCircle(
        CPgCircleOfTriangleIF::kTypeId, {pShape->GetVertex(0), pShape->GetVertex(1), pShape->GetVertex(2)}, 1);
    const std::vector<BYTE> bytes = Record([&](CEasyFile* p) {
        m_pBoard->SaveForCopy(p);
        return TRUE;
    });

    LONG nFirstPastedId = -1;
    for (int nPaste = 0; nPaste < 2; ++nPaste) {
        SCOPED_TRACE(nPaste);
        CPgCollect* pOther = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        ASSERT_TRUE(Replay(bytes, [&](CEasyFile* p) { return pOther->LoadForPaste(p); }));
        const std::vector<CPgBase*>& elements = pOther->GetObjects();
        ASSERT_EQ(elements.size(), 2u);
        auto* pPastedTriangle = ImplOf<CPgPolygonIFBase>(elements[elements.size() - 2]);
        auto* pPasted = ImplOf<CPgCircleOfTriangleIF>(elements.back());
        ASSERT_NE(pPastedTriangle, nullptr);
        ASSERT_NE(pPasted, nullptr);
        EXPECT_NE(pPasted->GetHandle()->GetObjectId(), pCircle->GetHandle()->GetObjectId());
        EXPECT_NE(pPasted->GetHandle()->GetObjectId(), nFirstPastedId);
        nFirstPastedId = pPasted->GetHandle()->GetObjectId();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pPasted->GetVertexHandle(i), pPastedTriangle->GetVertex(i));
        EXPECT_NE(pPasted->GetCentre()->GetObjectId(), pCircle->GetCentre()->GetObjectId()) << "a fresh id for the centre";
        pPasted->Recompute();
        EXPECT_EQ(pPasted->GetOption(), 1);
        EXPECT_TRUE(pPasted->IsSameGeometry(pCircle->GetHandle()));
        DestroyDrawableObject(pOther);
    }
}

// Fewer than three parents, or a parent that is not a point, makes no circle.
TEST_F(PgCircleOfTriangle, ACreationWithoutThreePointsThrows)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{1000, 0});
    CPgBase* pTriangle = AddPolygonAt({{0, 0}, {1000, 0}, {0, 1000}});
    PgCreateParams params;
    params.wImplClass = CPgCircleOfTriangleIF::kTypeId;
    for (std::vector<CPgBase*> parents : {std::vector<CPgBase*>{pA, pB}, std::vector<CPgBase*>{pA, pB, pTriangle}}) {
        CPtrArray arr;
        for (CPgBase* p : parents)
            arr.Add(p);
        params.pParents = &arr;
        EXPECT_TRUE(ThrowsException([&] { (void)CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard); }));
    }
}

// Made without an option the circle is the circumscribed one and its record loads again; an
// option other than the two makes nothing.
TEST_F(PgCircleOfTriangle, NoOptionGivesTheCircumscribedCircleAndAnUnknownOneMakesNothing)
{
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pB = AddPoint(POINT{4000, 1000});
    CPgBase* pC = AddPoint(POINT{1000, 5000});
    auto* pCircle = ImplOf<CPgCircleOfTriangleIF>(Build(CPgCircleOfTriangleIF::kTypeId, {pA, pB, pC}));
    ASSERT_NE(pCircle, nullptr);
    EXPECT_EQ(pCircle->GetOption(), 0);
    EXPECT_EQ(pCircle->GetRadius(), 2500);
    CPgBase* pLoaded = nullptr;
    EXPECT_TRUE(LoadInto(CPgCircleOfTriangleIF::kTypeId, StreamBytes(pCircle), &pLoaded));
    DestroyDrawableObject(pLoaded);

    const size_t nElements = m_pBoard->GetObjects().size();
    PgCreateParams params;
    params.wImplClass = CPgCircleOfTriangleIF::kTypeId;
    params.nOption = 2;
    CPtrArray arr;
    for (CPgBase* p : {pA, pB, pC})
        arr.Add(p);
    params.pParents = &arr;
    EXPECT_TRUE(ThrowsException([&] { (void)CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard); }));
    EXPECT_EQ(m_pBoard->GetObjects().size(), nElements);
}

} // namespace pgcircleoftriangletest
