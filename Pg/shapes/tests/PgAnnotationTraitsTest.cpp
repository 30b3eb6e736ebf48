// The kind answers of the marks, the curves and the stroke element: which count as closed
// figures, which as plane figures, which a frame sizes, and that a mark can be highlighted.

#include <gtest/gtest.h>

#include <memory>

#include "Pg/shapes/PgHanziScript.h"
#include "Pg/shapes/tests/PgMarkFixture.h"

namespace pgannotationtraitstest {

using namespace pgtest;

// One row of the table: a class and the answers a bare instance of it must give. The instance is
// made through CreateObject, so a class added here must be dynamically creatable and derive from
// CPgInterface.
struct TraitCase {
    const char* pszName;
    CRuntimeClass* pClass;
    BOOL bArea;
    BOOL bPlane;
    BOOL bFrameSizable;
};

TEST(PgAnnotationTraits, EachClassAnswersItsKind)
{
    // The three answers vary independently: the angle arc counts as a closed figure but not as a
    // plane one, and the freehand line is the one row that a frame does not size.
    const TraitCase kCases[] = {
        {"angle arc", RUNTIME_CLASS(CPgAngleFlagIF), TRUE, FALSE, TRUE},
        {"angle", RUNTIME_CLASS(CPgAngleIF), TRUE, TRUE, TRUE},
        {"foot mark", RUNTIME_CLASS(CPgHeightLineFootIF), FALSE, FALSE, TRUE},
        {"arrow", RUNTIME_CLASS(CPgArrowIF), FALSE, FALSE, TRUE},
        {"Bezier base", RUNTIME_CLASS(CPgBezierIFBase), FALSE, FALSE, TRUE},
        {"Bezier curve", RUNTIME_CLASS(CPgBezierIF), FALSE, FALSE, TRUE},
        {"arrowed Bezier", RUNTIME_CLASS(CPgBezier4PtsArrowIF), FALSE, FALSE, TRUE},
        {"freehand line", RUNTIME_CLASS(CPgHandDrawIF), FALSE, FALSE, FALSE},
        {"stroke element", RUNTIME_CLASS(CPgHanziScript), TRUE, FALSE, TRUE},
    };
    for (const TraitCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // The object gets no board, parents or parameters, so the answers must hold for a freshly
        // constructed instance.
        std::unique_ptr<CObject> pObject(c.pClass->CreateObject());
        auto* pImpl = dynamic_cast<CPgInterface*>(pObject.get());
        ASSERT_NE(pImpl, nullptr);
        EXPECT_EQ(pImpl->IsAreaFigure(), c.bArea);
        EXPECT_EQ(pImpl->IsPlaneFigure(), c.bPlane);
        EXPECT_EQ(pImpl->IsFrameSizable(), c.bFrameSizable);
        // Only apparatus refuse the highlight.
        EXPECT_TRUE(pImpl->CanHighlight());
    }
}

class PgAnnotationHighlight : public PgMark {};

TEST_F(PgAnnotationHighlight, AnAngleArcAFootMarkAndAnArrowTakeTheHighlight)
{
    CPgBase* pVertex = AddPoint(POINT{200, 200});
    CPgBase* pArc = Build(CPgAngleFlagIF::kTypeId, {pVertex, AddPoint(POINT{380, 200}), AddPoint(POINT{200, 20})});
    CPgBase* pArrow = Build(CPgArrowIF::kTypeId, {AddPoint(POINT{600, 600})});
    CPgBase* pPerpendicular = AddSegment(POINT{200, 0}, POINT{200, 400});
    CPgBase* pBase = AddSegment(POINT{0, 500}, POINT{1000, 500});
    // The perpendicular ends at y 400 and the base runs along y 500, so the two segments do not
    // touch; only their lines meet, at (200, 500).
    CPgBase* pFoot = Build(CPgHeightLineFootIF::kTypeId, {pPerpendicular, pBase});
    for (CPgBase* pMark : {pArc, pArrow, pFoot}) {
        ASSERT_NE(pMark, nullptr);
        pMark->GetImpl()->SetHighlighted(TRUE);
        EXPECT_TRUE(pMark->GetImpl()->IsHighlighted());
    }
    // One entry for each mark: the points and segments they were built on add none.
    EXPECT_EQ(m_pBoard->GetHighlights().size(), 3u);
}

} // namespace pgannotationtraitstest
