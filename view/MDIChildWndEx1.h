#pragma once
// The document window base: an MDI child of the feature pack with the two rulers along the
// view (bars 7000 and 7001), a spare vertical ruler and the side pane with the page list,
// docked at the left. It erases nothing itself: the view covers its client area.

#include "platform/ui/DockablePane.h"
#include "platform/ui/MDIChildWndEx.h"
#include "view/BriefBar.h"
#include "view/SlideDemoBar.h"
#include "view/HorzRulerBar.h"
#include "view/VertRulerBar.h"

constexpr UINT kIdHorzRuler = 7000;
constexpr UINT kIdVertRuler = 7001;
constexpr UINT kIdBriefBar = 32979;
constexpr DWORD kChildFrameStyle = 0x51CF8000;
constexpr DWORD kRulerStyle = 0x50002808;
constexpr DWORD kSpareRulerStyle = 0x40002808;
constexpr DWORD kBriefBarStyle = 0x56001420;
constexpr DWORD kBriefBarTabbedStyle = 0x20;
constexpr DWORD kBriefBarPaneStyle = 15;

class CMDIChildWndEx1 : public CMDIChildWndEx {
    DECLARE_DYNCREATE(CMDIChildWndEx1)
public:
    CMDIChildWndEx1();
    ~CMDIChildWndEx1() override;
    CMDIChildWndEx1(const CMDIChildWndEx1&) = delete;
    CMDIChildWndEx1& operator=(const CMDIChildWndEx1&) = delete;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CHorzRulerBar& GetHorzRuler() { return m_wndHorzRuler; }
    CVertRulerBar& GetVertRuler() { return m_wndVertRuler; }
    CBriefBar& GetBriefBar() { return m_wndBriefBar; }
    CSlideDemoBar& GetSlideDemoBar() { return m_wndSlideDemoBar; }

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    // The place of a window asked for at the default position: filling the MDI client, or
    // cascaded from the active child.
    void PlaceDefaultChild(CREATESTRUCT& cs) const;

    CHorzRulerBar m_wndHorzRuler;
    CVertRulerBar m_wndVertRuler;
    CVertRulerBar m_wndSpareVertRuler;
    CBriefBar m_wndBriefBar;
    // Never created: the frame keeps it without showing it.
    CSlideDemoBar m_wndSlideDemoBar;

    DECLARE_MESSAGE_MAP()
};
