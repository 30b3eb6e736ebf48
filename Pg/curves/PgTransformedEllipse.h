#pragma once
// What the transformed ellipses share: an ellipse that shows the image of a source ellipse
// and follows its parents, never moved, scaled or turned by itself. Its records are the
// ellipse's followed by the transformation's part, which comes first in the undo journal. Not a
// class of the type registry: the kinds derive from it.

#include <functional>

#include "Pg/curves/PgEllipseIF.h"
#include "Pg/PgTransformRecords.h"

class CPgTransformedEllipse : public CPgTransformRecords<CPgEllipseIF> {
public:
    // ---- Following the parents only.
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginScale() override {}
    void EndScale() override {}
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    // Only the arc and split points stay draggable; any other hit selects the ellipse.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    // The free ellipse's creation, then the state of a dependent ellipse: no edit mode, the
    // edge-handle state set, not turnable, its reference point fixed.
    void InitDependentEllipse(const PgCreateParams* pParams);
    // The ellipse takes the source's whole geometry with every part held in edit mode 4;
    // FALSE (nothing changed) without a source ellipse.
    BOOL CopyFromSource(CPgBase* pSource);
    // Takes the geometry of a scratch free ellipse that got the source's geometry and was then
    // worked on; the scratch ellipse takes no object id. FALSE without a source ellipse.
    BOOL CopyThroughScratch(CPgBase* pSource, const std::function<void(CPgEllipseIF*)>& work);
};
