#pragma once
// A docking pane that holds a multi-line edit box. The document window keeps one but never
// creates its window.

#include "platform/ui/DockablePane.h"
#include "platform/ui/Edit.h"

constexpr UINT kIdSlideDemoEdit = 44050;
constexpr DWORD kSlideDemoEditStyle = 0x50210044;   // child, visible, vertical bar, tab stop, multi-line, auto scroll

class CSlideDemoBar : public CDockablePane {
    DECLARE_DYNAMIC(CSlideDemoBar)
public:
    CSlideDemoBar() = default;
    CSlideDemoBar(const CSlideDemoBar&) = delete;
    CSlideDemoBar& operator=(const CSlideDemoBar&) = delete;

    CEdit& GetEdit() { return m_wndEdit; }

    void AdjustLayout() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    CEdit m_wndEdit;

    DECLARE_MESSAGE_MAP()
};
