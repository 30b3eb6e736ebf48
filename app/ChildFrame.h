#pragma once
// The document window of every document: the child frame base with its rulers and side pane,
// plus the command that shows or hides the side pane, whose visibility carries from one
// window and one run to the next. It draws itself and the MDI client without 3-D edges.

#include "view/MDIChildWndEx1.h"

constexpr UINT kIdShowBriefBar = 32979;
inline constexpr const WCHAR* kBriefBarSection = u"Settings";
inline constexpr const WCHAR* kBriefBarEntry = u"ShowBriefBar";

class CChildFrame : public CMDIChildWndEx1 {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;

    int IsBriefBarShown() const { return m_nBriefBarShown; }
    void SetBriefBarShown(int nShown) { m_nBriefBarShown = nShown; }
    // Shows or hides the side pane at once, remembers its visibility for the next windows and
    // runs, and lays the frame out again.
    void ShowBriefBar(BOOL bShow);

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnToggleBriefBar();
    void OnUpdateToggleBriefBar(CCmdUI* pCmdUI);
    void OnToggleRuler(UINT nID);
    void OnUpdateToggleRuler(CCmdUI* pCmdUI);

    int m_nBriefBarShown = 1;

    DECLARE_MESSAGE_MAP()
};
