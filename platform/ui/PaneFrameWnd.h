#pragma once
// CPaneFrameWnd: the small floating frame a pane lives in while it floats, owned by the frame
// that docks the pane. Moving it updates the pane's floating rectangle; closing it hides the pane.

#include "platform/ui/Wnd.h"

class CBasePane;

class CPaneFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CPaneFrameWnd)
public:
    CPaneFrameWnd() = default;
    ~CPaneFrameWnd() override;

    // Makes the floating frame with the pane's title at the screen rectangle and moves the pane in.
    BOOL Create(CBasePane* pPane, CWnd* pOwner, const CRect& rectWindow);
    CBasePane* GetPane() const { return m_pPane; }
    // Gives the pane back to pNewParent (the docking frame) and destroys the floating frame.
    void ReleasePane(CWnd* pNewParent);
    void PostNcDestroy() override { delete this; }
    // The pane is being deleted (with its window, inside this frame's own destruction).
    void OnPaneDeleted(const CBasePane* pPane)
    {
        if (m_pPane == pPane)
            m_pPane = nullptr;
    }
    // The window rectangle a floating frame needs around a pane client of this size.
    static CRect WindowRectForClient(CPoint ptTopLeft, CSize sizeClient);

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnClose();
    // A double click on the caption docks the pane where it came from.
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    void RememberRect();

    CBasePane* m_pPane = nullptr;

    DECLARE_MESSAGE_MAP()
};
