#pragma once
// CDockSite: the part of a dock row that its panes leave free, painted in the look's bar colour.

#include "platform/ui/BasePane.h"

class CDockSite : public CBasePane {
public:
    explicit CDockSite(int nSide) : m_nSide(nSide) {}
    BOOL CreateSite(CWnd* pFrame);
    // Without ids of their own, the fillers are never taken for panes.
    BOOL IsHorizontal() const override { return m_nSide < 2; }
    void SetSide(int nSide) { m_nSide = nSide; }
    PaneKind GetPaneKind() const override { return PaneKind::ToolBar; }

private:
    int m_nSide;
};
