#pragma once
// What the geometry code sees of the selection tool while it is the view's tool: snapping to
// connection points and constructions on the view's page, look-ups of elements by id across
// the page's boards, and the list of elements whose connections a drag changed. The tool
// installs it with its view link.

#include "Pg/board/PgSnapSite.h"

class CSelectTool;

class CSelectToolSnapSite : public CPgSnapSite {
public:
    explicit CSelectToolSnapSite(CSelectTool* pTool) : m_pTool(pTool) {}

    CPgBase* SnapToConnectionPoint(int nPage, CPgBase* pMoving, int nMode, POINT* pPoint, int nExtra,
                                   SnapResult* pResult) override;
    CPgBase* FindGeometryElement(LONG nId, int nPage) override;
    void AddMovedElement(CPgBase* pElement) override;
    void ForgetPendingSelection() override;

private:
    CSelectTool* m_pTool;   // link: the tool that owns this site
};
