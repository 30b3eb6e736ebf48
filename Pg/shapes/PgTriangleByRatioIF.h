#pragma once
// The congruent or similar copy of a triangle: the similar polygon's behaviour on a triangle of
// its own, placed to the lower right of its source at ratio 1 or 0.6, following changes of the
// source's shape at its ratio but not its moves. Type id 10407.

#include "Pg/shapes/PgTriangleIF.h"
#include "Pg/shapes/PgRatioCopyShape.h"

class CPgTriangleByRatioIF : public CPgRatioCopyShape<CPgTriangleIFBase> {
    DECLARE_DYNCREATE(CPgTriangleByRatioIF)
    DECLARE_OBJECT_TYPEID(10407)

public:
    void GetDisplayName(CString& strOut) const override;
};
