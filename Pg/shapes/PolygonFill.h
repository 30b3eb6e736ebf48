#pragma once
// The point fill's painter: the polygon through the board's points of its ids, filled with
// the alternate (1) or winding (2) rule.

#include "Pg/shapes/QLFill.h"

class CPolygonFill : public CQLFill {
    DECLARE_DYNAMIC(CPolygonFill)

public:
    // A point whose id is not found keeps the position it had.
    void Recompute() override;
    BOOL MatchesEmptyDefinition(int /*x*/, int nCount, int /*nMode*/) const override
    {
        return nCount == m_nCount && nCount <= 0 ? TRUE : FALSE;
    }
    // The fill page; 1 on OK.
    int ShowProperties() override;

private:
    POINT m_points[kQLFillMaxIds] = {};   // device pixels
};
