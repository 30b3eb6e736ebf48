#pragma once
// The geometry's point commands (a point on a line, a circle or an ellipse, a midpoint, an
// intersection) as the creation tool's release runs them: the tool's board, the pending
// selection of the selection tool, and the construction commands routed through the view as a
// menu would send them. Installed for the span of one release.

#include <vector>

#include "Pg/PgBoardSites.h"

class CObjCreateTool;
class CQLView;

class CCreateToolCommandSite : public CPgToolCommandSite {
public:
    CCreateToolCommandSite(CObjCreateTool* pTool, CQLView* pView) : m_pTool(pTool), m_pView(pView) {}
    CPgCollect* GetCreationBoard() override;
    void SetCreationBoard(CPgCollect* pBoard) override;
    void SetOperands(const std::vector<CPgBase*>& arrOperands) override;
    // The command armed, then a press, a move and a release at the page pixel point.
    void ArmConstructionAt(UINT nCommand, POINT ptDevice) override;
    void RunConstruction(UINT nCommand, int nVariant) override;

private:
    CObjCreateTool* m_pTool;   // link
    CQLView* m_pView;          // link
};

// Installs the site for a scope, and puts the one before it back.
class CToolCommandSiteScope {
public:
    explicit CToolCommandSiteScope(CPgToolCommandSite* pSite) : m_pPrevious(GetPgToolCommandSite()) { SetPgToolCommandSite(pSite); }
    ~CToolCommandSiteScope() { SetPgToolCommandSite(m_pPrevious); }
    CToolCommandSiteScope(const CToolCommandSiteScope&) = delete;
    CToolCommandSiteScope& operator=(const CToolCommandSiteScope&) = delete;

private:
    CPgToolCommandSite* m_pPrevious;
};
