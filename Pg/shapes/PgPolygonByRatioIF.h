#pragma once
// The similar polygon: a copy of a source polygon at a ratio (1 for a congruent copy, 0.6 for
// a similar one), placed to the lower right of the source. It is moved and resized freely and
// does not follow translations of its source; a change of the source's shape since the last
// synchronisation shows scaled by the ratio. Type id 10498.

#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/shapes/PgRatioCopyShape.h"

class CPgPolygonByRatioIF : public CPgRatioCopyShape<CPgPolygonIFBase> {
    DECLARE_DYNCREATE(CPgPolygonByRatioIF)
    DECLARE_OBJECT_TYPEID(10498)

public:
    void GetDisplayName(CString& strOut) const override;
};
