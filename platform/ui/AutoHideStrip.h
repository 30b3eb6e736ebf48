#pragma once
// CAutoHideStrip: the strip along a side of the frame that holds a button for each pane
// auto-hidden at that side; clicking a button slides its pane out over the view, or back.

#include "platform/ui/Wnd.h"

class CDockingManager;

class CAutoHideStrip : public CWnd {
public:
    CAutoHideStrip(CDockingManager* pManager, int nSide) : m_pManager(pManager), m_nSide(nSide) {}
    BOOL CreateStrip(CWnd* pFrame);
    // The button of the nIndex-th auto-hidden pane of the side (client coordinates).
    CRect GetButtonRect(int nIndex) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT nFlags, CPoint pt);

    CDockingManager* m_pManager;
    int m_nSide;

    DECLARE_MESSAGE_MAP()
};
