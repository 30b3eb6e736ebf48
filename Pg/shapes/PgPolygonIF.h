#pragma once
// The free polygon: n free vertices that the author drags one by one. A creation drag places
// them on the circle of the dragged box at random angles that only grow, so that the polygon
// never crosses itself. Type id 10411; the transformed polygons use it as a scratch copy.

#include "Pg/shapes/PgPolygonIFBase.h"

class CPgPolygonIF : public CPgPolygonIFBase {
    DECLARE_DYNCREATE(CPgPolygonIF)
    DECLARE_OBJECT_TYPEID(10411)

public:
    void GetDisplayName(CString& strOut) const override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    // The vertices on the circle of the box's width about its centre, at angles drawn from a
    // generator of the element's own, seeded with the clock's whole seconds: drags within one
    // second give one layout. The process's own generator is never touched.
    void PlaceVerticesOnCircle(int nLeft, int nTop, int nRight, int nBottom);

private:
    int NextRandom();

    unsigned int m_nRandomState = 1;
};
