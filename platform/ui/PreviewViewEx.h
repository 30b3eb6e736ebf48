#pragma once
// CPreviewViewEx: the print preview of the feature pack's frames. It brings its own toolbar
// (print, next and previous page, one or two pages, zoom in and out, close) into the frame's
// docking manager, which hides the frame's other bars while the preview stands in the view
// area and shows them again when it ends. A derived preview that docks a bar of its own while
// it is created has that bar in place of the standard one. In a frame without a docking
// manager it is a plain preview, its commands coming from the menu and the keys.

#include <vector>

#include "platform/ui/MFCToolBar.h"
#include "platform/ui/PreviewView.h"

class CDockingManager;

class CPreviewViewEx : public CPreviewView {
    DECLARE_DYNCREATE(CPreviewViewEx)
public:
    CPreviewViewEx() = default;

    CMFCToolBar* GetToolBar() { return m_wndToolBar.m_hWnd ? &m_wndToolBar : nullptr; }
    void OnPreviewEnded() override;
    BOOL SetPrintView(CView* pPrintView) override;

    // The toolbar's commands, in order.
    static const UINT kToolBarCommands[7];

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnDestroy();
    BOOL CreateToolBar(CFrameWnd* pFrame, CDockingManager& manager);
    void RemoveToolBar();

    CMFCToolBar m_wndToolBar;
    CDockingManager* m_pDockingManager = nullptr;  // a link: the frame's
    std::vector<CBasePane*> m_arrPanesBefore;       // the frame's bars before the preview

    DECLARE_MESSAGE_MAP()
};
