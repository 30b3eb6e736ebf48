#pragma once
// The searches behind the selection tool's snapping, over the geometry boards of one page: the
// attach search (the first element that takes the moving element at the point), the
// construction search (an intersection, a line's midpoint or foot, a point on a line or a
// circle) and the look-up of an element by id.

#include <vector>

#include "Pg/board/PgSnapSite.h"

class CPgCollect;

// 2 mm in document units and half a handle at the view's zoom.
int PgConstructionSnapTolerance();
// The first element of the boards, in dependency order, that answers an attach target for the
// moving element at the point; never the moving element nor one of its own parts.
CPgBase* PgFindAttachTarget(const std::vector<CPgCollect*>& boards, CPgBase* pMoving, int nMode, POINT pt,
                            GPAttachRecord* pRecord);
// Fills the result with the construction point found within the tolerance of the point (or
// the point of the line or circle under it); FALSE with the kind 0 when none applies.
BOOL PgFindConstruction(const std::vector<CPgCollect*>& boards, CPgBase* pMoving, POINT pt, int nTolerance,
                        SnapResult* pResult);
// The element or sub-element of that id, asked of every element of the boards in list order.
CPgBase* PgFindElementById(const std::vector<CPgCollect*>& boards, LONG nId);

// A site over a fixed list of boards: what the selection tool does for its page, for callers
// that hold the boards themselves. The construction search runs when it is switched on.
class CPgBoardsSnapSite : public CPgSnapSite {
public:
    explicit CPgBoardsSnapSite(std::vector<CPgCollect*> boards) : m_boards(std::move(boards)) {}

    CPgBase* SnapToConnectionPoint(int nPage, CPgBase* pMoving, int nMode, POINT* pPoint, int nExtra,
                                   SnapResult* pResult) override;
    CPgBase* FindGeometryElement(LONG nId, int /*nPage*/) override { return PgFindElementById(m_boards, nId); }
    void AddMovedElement(CPgBase* pElement) override { m_arrMoved.push_back(pElement); }

    void SetConstructionSearch(BOOL bOn, int nTolerance)
    {
        m_bConstructions = bOn;
        m_nTolerance = nTolerance;
    }
    const std::vector<CPgBase*>& GetMovedElements() const { return m_arrMoved; }

private:
    std::vector<CPgCollect*> m_boards;   // links
    std::vector<CPgBase*> m_arrMoved;    // links
    BOOL m_bConstructions = FALSE;
    int m_nTolerance = 0;
};

// Installs the site for a scope.
class CPgSnapSiteScope {
public:
    explicit CPgSnapSiteScope(CPgSnapSite* pSite) : m_pPrevious(GetPgSnapSite()) { SetPgSnapSite(pSite); }
    ~CPgSnapSiteScope() { SetPgSnapSite(m_pPrevious); }
    CPgSnapSiteScope(const CPgSnapSiteScope&) = delete;
    CPgSnapSiteScope& operator=(const CPgSnapSiteScope&) = delete;

private:
    CPgSnapSite* m_pPrevious;
};
