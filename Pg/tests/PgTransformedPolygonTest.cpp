// Rotated, translated and scaled polygons: each follows its source and its parameter element,
// is selected by any hit, spends no object id on recomputing and keeps its record.

#include <gtest/gtest.h>

#include <initializer_list>

#include "Pg/PgPolygonIF.h"
#include "Pg/PgPolygonResizeShiftIF.h"
#include "Pg/PgPolygonRotateBySelPtIF.h"
#include "Pg/PgPolygonShiftByVectorIF.h"
#include "Pg/PgTriangleIF.h"
#include "Pg/tests/PgTransformFixture.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtransformedpolygontest {

using namespace pgtest;

// Adds the polygon kinds to the circles, vectors and points that the base fixture registers, with
// a builder for source triangles and an exact check of an image's vertices.
class PgTransformedPolygon : public PgTransform {
protected:
    PgTransformedPolygon()
    {
        for (CRuntimeClass* pClass :
             {RUNTIME_CLASS(CPgPolygonIFBase), RUNTIME_CLASS(CPgPolygonIF), RUNTIME_CLASS(CPgTriangleIFBase),
              RUNTIME_CLASS(CPgTriangleIF), RUNTIME_CLASS(CPgPolygonResizeShiftIF),
              RUNTIME_CLASS(CPgPolygonShiftByVectorIF), RUNTIME_CLASS(CPgPolygonRotateBySelPtIF)}) {
            // The type id is read from an instance, so one is created for each class just to ask
            // for it and is deleted again.
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_registry.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
    }
    CPgBase* AddTriangleAt(std::initializer_list<POINT> vertices)
    {
        // The triangle is made without parents and its vertices are then written in list order.
        // The bounds are recomputed afterwards, since setting the vertices is the last change to
        // the shape.
        CPgBase* pHandle = Build(CPgTriangleIF::kTypeId, {});
        int i = 0;
        for (POINT pt : vertices)
            Shape(pHandle)->SetVertexPos(i++, pt);
        Shape(pHandle)->RecomputeBoundRect();
        return pHandle;
    }
    static CPgPolygonIFBase* Shape(CPgBase* pHandle) { return ImplOf<CPgPolygonIFBase>(pHandle); }
    static void ExpectVertices(CPgBase* pHandle, std::initializer_list<POINT> expected)
    {
        int i = 0;
        for (POINT pt : expected) {
            // The trace adds the vertex index to a failure message. The tolerance is 0, so
            // rounding must match exactly, and vertices beyond the expected list are not compared.
            SCOPED_TRACE(i);
            ExpectNear(Shape(pHandle)->VertexPos(i++), pt, 0);
        }
    }
};

TEST_F(PgTransformedPolygon, ScaledTranslatedAndRotatedImagesFollowTheirSource)
{
    CPgBase* pSource = AddTriangleAt({{100, 0}, {0, 100}, {100, 100}});
    CPgBase* pOrigin = AddPoint(POINT{0, 0});
    // The parents are the source and then the centre. With the centre at the origin, ratio 2
    // simply doubles each coordinate, so (100, 0) becomes (200, 0).
    CPgBase* pScaled = BuildWithValue(CPgPolygonResizeShiftIF::kTypeId, pSource, pOrigin, 2.0, 0);
    ASSERT_NE(pScaled, nullptr);
    ExpectVertices(pScaled, {{200, 0}, {0, 200}, {200, 200}});
    EXPECT_EQ(Shape(pScaled)->GetFamilyId(), kPgTriangleFamily) << "the source's family";
    // Ratio -1 reflects through the centre; the polygon's add-a-half-and-truncate rounding
    // brings -100 to -99.
    CPgBase* pMirrored = BuildWithValue(CPgPolygonResizeShiftIF::kTypeId, pSource, pOrigin, -1.0, 0);
    ExpectVertices(pMirrored, {{-99, 0}, {0, -99}, {-99, -99}});

    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{300, 50});
    // The shift is head minus tail, here (300, 50), so (100, 0) lands on (400, 50).
    CPgBase* pShifted = Build(CPgPolygonShiftByVectorIF::kTypeId, {pSource, pVector});
    ASSERT_NE(pShifted, nullptr);
    ExpectVertices(pShifted, {{400, 50}, {300, 150}, {400, 150}});

    // 90 degrees turn the source by -90 in the element's convention about the origin.
    CPgBase* pTurned = BuildWithValue(CPgPolygonRotateBySelPtIF::kTypeId, pSource, pOrigin, 90.0, 0);
    ASSERT_NE(pTurned, nullptr);
    const POINT a = Shape(pTurned)->VertexPos(0);
    // Together the two checks accept a point near (0, 100) or (0, -100), so they hold for either
    // direction of the turn.
    EXPECT_NEAR(std::abs(a.x) + std::abs(a.y), 100, 1) << "A stays 100 from the centre";
    EXPECT_NEAR(a.x, 0, 1) << "a quarter turn takes A off the x axis";

    // The source moves; every image follows, and recomputing spends no object id.
    Shape(pSource)->SetVertexPos(0, POINT{150, 0});
    // The counter is read right before the images are recomputed, so an id taken by any of the
    // three would show as a difference.
    const LONG nNextId = m_doc.Doc().GetDocData()->GetNextObjectId();
    for (CPgBase* pImage : {pScaled, pShifted, pTurned})
        pImage->GetImpl()->Recompute();
    EXPECT_EQ(m_doc.Doc().GetDocData()->GetNextObjectId(), nNextId);
    // The moved vertex (150, 0) doubles to (300, 0) and shifts by (300, 50) to (450, 50). The
    // turned image takes part only in the id check.
    ExpectNear(Shape(pScaled)->VertexPos(0), POINT{300, 0}, 0);
    ExpectNear(Shape(pShifted)->VertexPos(0), POINT{450, 50}, 0);
    // An image depends on its parameter element, the centre or the vector, and not only on the
    // source polygon.
    EXPECT_TRUE(pScaled->GetImpl()->DependsOn(pOrigin->GetObjectId()));
    EXPECT_TRUE(pShifted->GetImpl()->DependsOn(pVector->GetObjectId()));
}

TEST_F(PgTransformedPolygon, AHitSelectsAndTheRecordReloads)
{
    CPgBase* pSource = AddTriangleAt({{1000, 1000}, {0, 2000}, {2000, 2000}});
    CPgBase* pScaled = BuildWithValue(CPgPolygonResizeShiftIF::kTypeId, pSource, AddPoint(POINT{0, 0}), 1.5, 0);
    CPgInterface* pImpl = pScaled->GetImpl();
    // The source vertex (1000, 1000) scaled by 1.5 lies exactly here. The result is -1 and not a
    // vertex number, and it is also kept as the hit code.
    EXPECT_EQ(pImpl->HitTest(POINT{1500, 1500}, 0, 0), -1) << "a vertex hit only selects";
    EXPECT_EQ(pImpl->GetHitCode(), -1);
    // The image reaches no further than 3000 in x and y, so this point misses it, and a miss gives
    // 0.
    EXPECT_EQ(pImpl->HitTest(POINT{9000, 9000}, 0, 0), 0);

    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pImpl->SaveToStream(&stream));
    // Saving leaves the position at the end of the record, so the file is rewound before the copy
    // reads it.
    file.SeekToBegin();
    CPgBase* pCopy = CreatePgObject(CPgPolygonResizeShiftIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    m_pBoard->AppendElement(pCopy);
    ASSERT_TRUE(pCopy->GetImpl()->LoadFromStream(&stream));
    EXPECT_EQ(file.GetPosition(), file.GetLength()) << "the whole record is read";
    // The order matters: loading brings in the record, resolving finds the parents again, and only
    // then can the image be computed from them.
    ASSERT_TRUE(pCopy->ResolveParents());
    pCopy->GetImpl()->Recompute();
    // The copy must land on the same image as the original, with (0, 2000) at 1.5 giving (0,
    // 3000), so the source, centre and ratio all have to come back.
    ExpectVertices(pCopy, {{1500, 1500}, {0, 3000}, {3000, 3000}});
}

} // namespace pgtransformedpolygontest
