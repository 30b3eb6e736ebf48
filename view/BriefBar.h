#pragma once
// The slide navigation pane of the document window: a docking pane that holds the page group
// list, outlines it and hands it the keys that the frame would otherwise translate.

#include <memory>

#include "platform/ui/DockablePane.h"

class CPageGroupCtrl;

constexpr UINT kIdPageGroupCtrl = 44300;
constexpr DWORD kPageGroupCtrlStyle = 0x50210000;   // child, visible, vertical bar, tab stop

class CBriefBar : public CDockablePane {
    DECLARE_DYNAMIC(CBriefBar)
public:
    CBriefBar();
    // Destroys and deletes the list with the pane.
    ~CBriefBar() override;
    CBriefBar(const CBriefBar&) = delete;
    CBriefBar& operator=(const CBriefBar&) = delete;

    // The page group list; null before the pane is created or when its creation failed.
    CPageGroupCtrl* GetContent() const { return m_pContent.get(); }

    void AdjustLayout() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    std::unique_ptr<CPageGroupCtrl> m_pContent;

    DECLARE_MESSAGE_MAP()
};

// Draws the one-pixel outline around a pane's only child.
void DrawChildOutline(CWnd* pPane, CWnd* pChild);
// Puts the child at the pane's client area inset by one pixel.
void PlaceChildInset(CWnd* pPane, CWnd* pChild);
