#pragma once
// What the shifted and scaled lines share: a free line whose owned end points are locked and
// placed from a source line at every recompute, never moved, scaled or reshaped by itself. Its
// records are the free line's followed by the transformation's part, which comes first in the
// undo journal. Not a class of the type registry: the kinds derive from it.

#include "Pg/board/PgLineIF.h"
#include "Pg/PgTransformRecords.h"

class CPgTransformedLine : public CPgTransformRecords<CPgLineIF> {
public:
    // The parameter sheet's caption.
    static const char* SheetCaption() { return "gwxy"; }

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    // Any hit selects the line but offers nothing to drag.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    // The free line's creation, then the state of a dependent line: unselected, edit mode 4,
    // not turned, its reference point fixed.
    void InitDependentLine(const PgCreateParams* pParams);
    // The source's line part; null for a missing source or one that is not a line.
    const CPgLineIFBase* SourceLine(const CPgBase* pSource) const;
    // Both locked end points set to their new places.
    void PlaceEnds(POINT ptStart, POINT ptEnd);
};
