#pragma once
// The windows the task pane embeds in its slide pages: the layout, design and colour-scheme
// grids, the transition effect list, and the transition settings, apply-to-all, play and custom
// animation windows.
// FIXME: these are stand-ins with the members the pane calls; the real grids and panes
// (CTaskpanMorvathCtrl, CTaskpanSlideDesignCtrl, CTaskpanSlideSchemesCtrl of the layout, design
// and colour-scheme pages; CTaskpanSlideTransitionCtrl, CTaskpanSlideTransitionWnd,
// CTaskSlideApplyAllWnd and CTaskSlidePlayWnd of the transition page; CTaskSlideActionWnd of the
// custom animation page) replace this file when they land.

#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"

// A control window of a page: it shows an empty area of the pane's colour.
class CTaskPaneSlotCtrl : public CWnd {
public:
    CTaskPaneSlotCtrl() = default;
    CTaskPaneSlotCtrl(const CTaskPaneSlotCtrl&) = delete;
    CTaskPaneSlotCtrl& operator=(const CTaskPaneSlotCtrl&) = delete;
    // Made in a window class with the arrow cursor.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

class CTaskpanMorvathCtrl : public CTaskPaneSlotCtrl {};
class CTaskpanSlideDesignCtrl : public CTaskPaneSlotCtrl {};
class CTaskpanSlideSchemesCtrl : public CTaskPaneSlotCtrl {
public:
    void RecalcItemLayout() { Invalidate(/*bErase=*/FALSE); }
};
class CTaskpanSlideTransitionCtrl : public CTaskPaneSlotCtrl {
public:
    void SelectCurrentEffect() {}
};

// A modeless child dialog of a page; Enter and Escape never close it.
class CTaskPaneSlotDialog : public CDialog {
public:
    CTaskPaneSlotDialog() = default;
    CTaskPaneSlotDialog(const CTaskPaneSlotDialog&) = delete;
    CTaskPaneSlotDialog& operator=(const CTaskPaneSlotDialog&) = delete;
    void OnOK() override {}
    void OnCancel() override {}
};

class CTaskpanSlideTransitionWnd : public CTaskPaneSlotDialog {
public:
    enum { IDD = 1553 };
    void LoadSettings() {}
};
class CTaskSlideApplyAllWnd : public CTaskPaneSlotDialog {
public:
    enum { IDD = 1551 };
};
class CTaskSlidePlayWnd : public CTaskPaneSlotDialog {
public:
    enum { IDD = 459 };
    void UpdatePlayButtons() {}
};
class CTaskSlideActionWnd : public CTaskPaneSlotDialog {
public:
    enum { IDD = 1552 };
    void UpdateAddButton() {}
    void BuildEffectMenus() {}
    void Refresh() {}
};
