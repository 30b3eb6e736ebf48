// Rotated, translated and scaled polygons: each follows its source and its parameter element,
// is selected by any hit, spends no object id on recomputing and keeps its record.

#include <gtest/gtest.h>

#include <initializer_list>

#include "Pg/shapes/PgPolygonByRatioIF.h"
#include "Pg/shapes/PgPolygonIF.h"
#include "Pg/shapes/PgPolygonMirrorIF.h"
#include "Pg/shapes/PgPolygonResizeShiftIF.h"
#include "Pg/shapes/PgPolygonRotateBySelPtIF.h"
#include "Pg/shapes/PgPolygonShiftByVectorIF.h"
#include "Pg/shapes/PgTriangleByRatioIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "Pg/tests/PgTestElements.h"
#include "Pg/tests/PgTransformFixture.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtransformedpolygontest {

using namespace pgtest;

// Registers the polygon classes the tests build, and adds helpers that place a source triangle and
// compare vertices exactly.
class PgTransformedPolygon : public PgTransform {
protected:
    PgTransformedPolygon()
    {
        for (CRuntimeClass* pClass :
             {RUNTIME_CLASS(CPgPolygonIFBase), RUNTIME_CLASS(CPgPolygonIF), RUNTIME_CLASS(CPgTriangleIFBase),
              RUNTIME_CLASS(CPgTriangleIF), RUNTIME_CLASS(CPgPolygonResizeShiftIF),
              RUNTIME_CLASS(CPgPolygonShiftByVectorIF), RUNTIME_CLASS(CPgPolygonRotateBySelPtIF),
              RUNTIME_CLASS(CPgPolygonMirrorIF), RUNTIME_CLASS(CPgPolygonByRatioIF),
              RUNTIME_CLASS(CPgTriangleByRatioIF)}) {
            // The type id is asked of an object, so a throwaway instance is made for each class.
            // The registry receives only the class and the id, so the instance is deleted at once.
            // The cast requires every class in the list to derive from CPgInterface.
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_registry.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
    }
    // Builds a triangle without parents, sets its corners in list order and only then recomputes
    // the bounds, so that these cover the final corners. Pass three points.
    CPgBase* AddTriangleAt(std::initializer_list<POINT> vertices)
    {
        CPgBase* pHandle = Build(CPgTriangleIF::kTypeId, {});
        int i = 0;
        for (POINT pt : vertices)
            Shape(pHandle)->SetVertexPos(i++, pt);
        Shape(pHandle)->RecomputeBoundRect();
        return pHandle;
    }
    // Reaches sources and images alike through the common polygon base, whatever their concrete
    // class.
    static CPgPolygonIFBase* Shape(CPgBase* pHandle) { return ImplOf<CPgPolygonIFBase>(pHandle); }
    // Compares with a tolerance of 0 and in vertex order, so a right shape with its corners
    // numbered differently fails. Only as many vertices are checked as the list holds.
    static void ExpectVertices(CPgBase* pHandle, std::initializer_list<POINT> expected)
    {
        int i = 0;
        for (POINT pt : expected) {
            SCOPED_TRACE(i);
            ExpectNear(Shape(pHandle)->VertexPos(i++), pt, 0);
        }
    }
};

TEST_F(PgTransformedPolygon, ScaledTranslatedAndRotatedImagesFollowTheirSource)
{
    CPgBase* pSource = AddTriangleAt({{100, 0}, {0, 100}, {100, 100}});
    CPgBase* pOrigin = AddPoint(POINT{0, 0});
    // The value is the ratio and the point is the fixed centre: about (0, 0) at 2.0, the corner
    // (100, 0) goes to (200, 0).
    CPgBase* pScaled = BuildWithValue(CPgPolygonResizeShiftIF::kTypeId, pSource, pOrigin, 2.0, 0);
    ASSERT_NE(pScaled, nullptr);
    ExpectVertices(pScaled, {{200, 0}, {0, 200}, {200, 200}});
    EXPECT_EQ(Shape(pScaled)->GetFamilyId(), kPgTriangleFamily) << "the source's family";
    // Ratio -1 reflects through the centre; the polygon's add-a-half-and-truncate rounding
    // brings -100 to -99.
    CPgBase* pMirrored = BuildWithValue(CPgPolygonResizeShiftIF::kTypeId, pSource, pOrigin, -1.0, 0);
    ExpectVertices(pMirrored, {{-99, 0}, {0, -99}, {-99, -99}});

    // The vector's displacement is (300, 50), added to each corner: (100, 0) becomes (400, 50).
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{300, 50});
    CPgBase* pShifted = Build(CPgPolygonShiftByVectorIF::kTypeId, {pSource, pVector});
    ASSERT_NE(pShifted, nullptr);
    ExpectVertices(pShifted, {{400, 50}, {300, 150}, {400, 150}});

    // 90 degrees turn the source by -90 in the element's convention about the origin.
    CPgBase* pTurned = BuildWithValue(CPgPolygonRotateBySelPtIF::kTypeId, pSource, pOrigin, 90.0, 0);
    ASSERT_NE(pTurned, nullptr);
    const POINT a = Shape(pTurned)->VertexPos(0);
    // With x near 0, a sum of 100 puts A at y = 100 or y = -100. The check leaves the direction of
    // the turn open.
    EXPECT_NEAR(std::abs(a.x) + std::abs(a.y), 100, 1) << "A stays 100 from the centre";
    EXPECT_NEAR(a.x, 0, 1) << "a quarter turn takes A off the x axis";

    // The source moves; every image follows, and recomputing spends no object id.
    Shape(pSource)->SetVertexPos(0, POINT{150, 0});
    // The next id is read just before the recomputes, so an id taken by any of the three images
    // would show as a difference.
    const LONG nNextId = m_doc.Doc().GetDocData()->GetNextObjectId();
    for (CPgBase* pImage : {pScaled, pShifted, pTurned})
        pImage->GetImpl()->Recompute();
    EXPECT_EQ(m_doc.Doc().GetDocData()->GetNextObjectId(), nNextId);
    // The moved corner (150, 0) doubles to (300, 0), and shifted by (300, 50) it becomes (450,
    // 50).
    ExpectNear(Shape(pScaled)->VertexPos(0), POINT{300, 0}, 0);
    ExpectNear(Shape(pShifted)->VertexPos(0), POINT{450, 50}, 0);
    // The centre and the vector count as dependencies too, not just the source polygon.
    EXPECT_TRUE(pScaled->GetImpl()->DependsOn(pOrigin->GetObjectId()));
    EXPECT_TRUE(pShifted->GetImpl()->DependsOn(pVector->GetObjectId()));
}

TEST_F(PgTransformedPolygon, AHitSelectsAndTheRecordReloads)
{
    CPgBase* pSource = AddTriangleAt({{1000, 1000}, {0, 2000}, {2000, 2000}});
    CPgBase* pScaled = BuildWithValue(CPgPolygonResizeShiftIF::kTypeId, pSource, AddPoint(POINT{0, 0}), 1.5, 0);
    CPgInterface* pImpl = pScaled->GetImpl();
    // The corner (1000, 1000) times 1.5 lies at (1500, 1500). A hit there gives the plain
    // selection code -1 and no code for a single vertex, because the image's corners are set by
    // its source.
    EXPECT_EQ(pImpl->HitTest(POINT{1500, 1500}, 0, 0), -1) << "a vertex hit only selects";
    EXPECT_EQ(pImpl->GetHitCode(), -1);
    EXPECT_EQ(pImpl->HitTest(POINT{9000, 9000}, 0, 0), 0);

    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pImpl->SaveToStream(&stream));
    // Writing leaves the position at the end of the file, so it must go back before the load.
    file.SeekToBegin();
    CPgBase* pCopy = CreatePgObject(CPgPolygonResizeShiftIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    m_pBoard->AppendElement(pCopy);
    ASSERT_TRUE(pCopy->GetImpl()->LoadFromStream(&stream));
    // Bytes left unread would put the reader out of step with whatever follows the record in a
    // longer stream.
    EXPECT_EQ(file.GetPosition(), file.GetLength()) << "the whole record is read";
    // The order matters: the record is loaded, the parents are resolved, and only then can
    // Recompute work from the source and the centre.
    ASSERT_TRUE(pCopy->ResolveParents());
    pCopy->GetImpl()->Recompute();
    ExpectVertices(pCopy, {{1500, 1500}, {0, 3000}, {3000, 3000}});
}

TEST_F(PgTransformedPolygon, AMirrorImageFollowsItsLine)
{
    CPgBase* pSource = AddTriangleAt({{100, 0}, {0, 100}, {100, 100}});
    CPgBase* pTop = AddPoint(POINT{300, 0});
    CPgBase* pBottom = AddPoint(POINT{300, 500});
    CPgBase* pLine = Build(CPgDepend2PtLineIF::kTypeId, {pTop, pBottom});
    PgCreateParams params;
    params.nOption = 1;
    CPgBase* pImage = Build(CPgPolygonMirrorIF::kTypeId, {pSource, pLine}, params);
    ASSERT_NE(pImage, nullptr);
    // The line stands at x = 300, so each x becomes 600 - x and y is kept: 100 gives 500 and 0
    // gives 600. With the line moved to 400 it is 800 - x, and 100 gives 700.
    ExpectVertices(pImage, {{500, 0}, {600, 100}, {500, 100}});
    Point(pTop)->SetPos(400, 0);
    Point(pBottom)->SetPos(400, 500);
    // The line is recomputed before the image, which reads it. The other way round, the image
    // would mirror in the old line.
    pLine->GetImpl()->Recompute();
    pImage->GetImpl()->Recompute();
    ExpectVertices(pImage, {{700, 0}, {800, 100}, {700, 100}});
    // The point is no direct parent of the image. The dependency reaches it through the line.
    EXPECT_TRUE(pImage->GetImpl()->DependsOn(pTop->GetObjectId()));
}

TEST_F(PgTransformedPolygon, ASimilarCopyIgnoresMovesAndFollowsShapeChangesAtItsRatio)
{
    CPgBase* pSource = AddTriangleAt({{1000, 1000}, {0, 2000}, {2000, 2000}});
    PgCreateParams params;
    params.nOption = 0;
    CPgBase* pCopy = Build(CPgPolygonByRatioIF::kTypeId, {pSource}, params);
    ASSERT_NE(pCopy, nullptr);
    auto* pImpl = ImplOf<CPgPolygonByRatioIF>(pCopy);
    // Option 0 means 0.6. The source's box runs from (0, 1000) to (2000, 2000), so the copy's box
    // starts at (2180, 2000). Corner 0 lies 1000 right of the source's left edge and at its top:
    // 2180 + 600 = 2780, and y stays at 2000.
    EXPECT_DOUBLE_EQ(pImpl->GetRatio(), 0.6);
    // 180 right of the source's box, from its bottom, at 0.6.
    ExpectVertices(pCopy, {{2780, 2000}, {2180, 2600}, {3380, 2600}});

    // A move of the whole source leaves the copy; one vertex moved by (10, 0) moves its own by 6.
    pSource->GetImpl()->MoveBy(500, 0);
    pCopy->GetImpl()->Recompute();
    ExpectVertices(pCopy, {{2780, 2000}, {2180, 2600}, {3380, 2600}});
    // After the move this corner stands at (2500, 2000), so only 10 of the change is a change of
    // shape. At 0.6 that is 6, taking the copy's corner from 3380 to 3386.
    Shape(pSource)->SetVertexPos(2, POINT{2510, 2000});
    pCopy->GetImpl()->Recompute();
    ExpectNear(Shape(pCopy)->VertexPos(2), POINT{3386, 2600}, 0);

    // The copy stretched to twice its width by a frame handle takes twice the ratio.
    const RECT rcBefore = pImpl->BoundRect();
    PgDragRecord record = {};
    // The hit code tells the reshape which handle is being dragged, so it is set before
    // BeginReshape.
    pImpl->SetHitCode(0x300000);
    pImpl->BeginReshape(&record);
    pImpl->ScaleVerticesAbout(POINT{rcBefore.left, rcBefore.top}, 2.0);
    pImpl->EndReshape(&record);
    const RECT rcSource = Shape(pSource)->BoundRect();
    // EndReshape takes the ratio from the widths of the copy and the source. With the copy's width
    // doubled, it goes from 0.6 to about 1.2.
    EXPECT_NEAR(pImpl->GetRatio(), 2.0 * (rcBefore.right - rcBefore.left) / (rcSource.right - rcSource.left), 1e-9);

    // Over a source of no width the ratio stays.
    const double dRatio = pImpl->GetRatio();
    for (int i = 0; i < 3; ++i)
        Shape(pSource)->SetVertexPos(i, POINT{700, 700 + 100 * i});
    // The corners now share x = 700. The bounds must be brought up to date, as the ratio is worked
    // out from the source's width, which would be a divisor of 0 here.
    Shape(pSource)->RecomputeBoundRect();
    pImpl->EndReshape(&record);
    EXPECT_DOUBLE_EQ(pImpl->GetRatio(), dRatio);
}

TEST_F(PgTransformedPolygon, TriangleCopiesStandBesideTheirSourceAndFollowItsShape)
{
    CPgBase* pSource = AddTriangleAt({{0, 0}, {300, 0}, {0, 400}});
    // The source's box is 300 by 400, so a copy starts at (300 + 180, 400). Kind 1 keeps the size:
    // 480 + 300 = 780. Kind 0 scales by 0.6: 480 + 180 = 660 across and 400 + 240 = 640 down.
    const struct {
        LONG nKind;
        POINT a, b, c;
        double dRatio;
    } kCopies[] = {{1, {480, 400}, {780, 400}, {480, 800}, 1.0}, {0, {480, 400}, {660, 400}, {480, 640}, 0.6}};
    for (const auto& k : kCopies) {
        SCOPED_TRACE(k.nKind);
        PgCreateParams params;
        params.nOption = k.nKind;
        CPgBase* pCopy = Build(CPgTriangleByRatioIF::kTypeId, {pSource}, params);
        ASSERT_NE(pCopy, nullptr);
        ExpectVertices(pCopy, {k.a, k.b, k.c});
        EXPECT_EQ(Shape(pCopy)->GetFamilyId(), kPgTriangleFamily);
        // The copy is a triangle by class as well as by family, so code that casts to the triangle
        // base accepts it.
        EXPECT_NE(dynamic_cast<CPgTriangleIFBase*>(pCopy->GetImpl()), nullptr);
        EXPECT_EQ(pCopy->GetImpl()->HitTest(k.a, 0, 0), -1) << "a vertex only selects";
        // A move of the source is ignored; a vertex dragged by (100, 0) moves by the ratio.
        pSource->GetImpl()->MoveBy(100, 100);
        pCopy->GetImpl()->Recompute();
        ExpectVertices(pCopy, {k.a, k.b, k.c});
        const POINT b = Shape(pSource)->VertexPos(1);
        Shape(pSource)->SetVertexPos(1, POINT{b.x + 100, b.y});
        pCopy->GetImpl()->Recompute();
        // The dragged corner moves by 100 in the source, so the copy's goes from 780 to 880 at
        // ratio 1 and from 660 to 720 at 0.6.
        ExpectNear(Shape(pCopy)->VertexPos(1), POINT{k.b.x + static_cast<LONG>(k.dRatio * 100), k.b.y}, 0);
        // The corner and the move are both undone, because the next kind is built from the same
        // source and expects it in its first place.
        Shape(pSource)->SetVertexPos(1, b);
        pSource->GetImpl()->MoveBy(-100, -100);
        pCopy->GetImpl()->Recompute();
    }
    // A copy has no shape without a source, so creation with no parents must throw.
    PgCreateParams noSource;
    EXPECT_TRUE(pgtest::ThrowsException([&] { (void)Build(CPgTriangleByRatioIF::kTypeId, {}, noSource); }));
}

} // namespace pgtransformedpolygontest
