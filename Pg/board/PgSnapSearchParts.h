#pragma once
// The parts of the snap search that its single-element and along-the-lines constructions share:
// the elements under the pointer, the construction's start, and the way a candidate is taken.
// Only the search's own files include it.

#include <vector>

#include "Pg/board/PgSnapSite.h"
#include "mathkit/GeoMath.h"

class CPgCollect;
class CPgCircleSite;
class CPgEllipseSite;
class CPgLineIFBase;
class CPgPolygonIFBase;

namespace pg_snap_search {

// The foot of a perpendicular is offered only from a start this far (1/100 mm) from the point.
constexpr int kLeastFootDistance = 300;

// Whether the element is the moving one or one of its parts.
BOOL IsPartOf(const CPgBase* pElement, const CPgBase* pMoving);

// A line, circle, ellipse or polygon under the pointer.
struct Carrier {
    CPgBase* pHandle = nullptr;
    const CPgLineIFBase* pLine = nullptr;
    const CPgCircleSite* pCircle = nullptr;
    const CPgEllipseSite* pEllipse = nullptr;
    const CPgPolygonIFBase* pPolygon = nullptr;
};

// The start of the construction the caller is making, when it said so.
struct Start {
    BOOL bKnown = FALSE;
    POINT pt = {0, 0};
    BOOL bArmedSegment = FALSE;
    // A circle drawn from the start as its centre.
    BOOL bArmedCircle = FALSE;
};

BOOL Within(POINT pt, DPOINT candidate, int nTolerance);
void Take(SnapResult* pResult, CPgBase* pTarget, DPOINT pt, int nKind);
void AddAlternative(SnapResult* pResult, int nKind);

// The constructions of one element under the pointer (PgSnapConstructions.cpp).
void OnLine(const Carrier& line, POINT pt, const Start& start, int nTolerance, SnapResult* pResult);
void OnCircle(const Carrier& circle, POINT pt, const Start& start, int nTolerance, SnapResult* pResult);
void OnEllipse(const Carrier& carrier, POINT pt, SnapResult* pResult);
void OnPolygon(const Carrier& carrier, POINT pt, SnapResult* pResult);
// With nothing under the pointer, the lines a segment from the start may run along.
BOOL AlongLines(const std::vector<CPgCollect*>& boards, const CPgBase* pMoving, POINT pt, const Start& start,
                int nTolerance, SnapResult* pResult);

} // namespace pg_snap_search
