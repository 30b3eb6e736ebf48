#pragma once
// What the transformed circles share: a circle with a centre point of its own that shows the
// image of a source circle and follows its parents, never moved, sized or scaled by itself.
// Its records are the free circle's followed by the transformation's part, which comes first
// in the undo journal. Not a class of the type registry: the kinds derive from it.

#include <functional>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/PgTransformRecords.h"

class CPgTransformedCircle : public CPgTransformRecords<CPgCircleIF> {
public:
    // The parameter sheet's caption, the transformed polygons' too.
    static const char* SheetCaption();

    // ---- Following the parents only.
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void MoveBy(int /*dx*/, int /*dy*/) override { Recompute(); }
    void BeginScale() override {}
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    // Only the radius points stay draggable; any other hit selects the circle.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    // The free circle's creation (own centre point, radius 15, radius parts), then the state
    // of a dependent circle: edit mode cleared, its corner-handle state set, not turned, its
    // reference point fixed.
    void InitDependentCircle(const PgCreateParams* pParams);
    // The circle part follows the source: the centre point is held in edit mode 4 and the
    // geometry, arc and rotation are the source's. FALSE (nothing changed) without a source.
    BOOL CopyFromSource(CPgBase* pSource);
    // Takes the geometry of a scratch free circle that got the source's geometry and was then
    // worked on; the scratch circle takes no object id. FALSE (nothing changed) without a
    // source circle.
    BOOL CopyThroughScratch(CPgBase* pSource, const std::function<void(CPgCircleIF*)>& work);
    // The own centre point in edit mode 4: it is never dragged by itself.
    void HoldCentre();
};
