#pragma once
// The region fill's painter: the regions of its elements combined in order by intersection
// (1), union (2), exclusive or (3) or difference (4). When no element gives a region, or the
// last combination leaves none, the painter is empty: it draws nothing, is never hit, and its
// extent is the board's centre.

#include "Pg/shapes/QLFill.h"

class CRgnCombineFill : public CQLFill {
    DECLARE_DYNAMIC(CRgnCombineFill)

public:
    BOOL CopyRegionTo(CRgn* pOut) override;
    void Recompute() override;
    BOOL MatchesEmptyDefinition(int /*x*/, int nCount, int nMode) const override
    {
        return nCount == m_nCount && nCount <= 0 && nMode == m_nMode ? TRUE : FALSE;
    }
    RECT* GetExtent(RECT* pOut) override;
    // The fill page and the page of the four combinations; 1 on OK.
    int ShowProperties() override;
    BOOL IsEmpty() const override { return m_bEmpty; }

private:
    BOOL m_bEmpty = FALSE;
};
