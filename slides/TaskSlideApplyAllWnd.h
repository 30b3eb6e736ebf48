#pragma once
// The apply-to-all window of the slide transition page: one button that gives the settings
// window's transition to every slide.

#include "platform/ui/Dialog.h"

class CTaskpanSlideTransitionWnd;

constexpr UINT kIdcApplyToAllSlides = 44100;

class CTaskSlideApplyAllWnd : public CDialog {
public:
    enum { IDD = 1551 };

    CTaskSlideApplyAllWnd();
    CTaskSlideApplyAllWnd(const CTaskSlideApplyAllWnd&) = delete;
    CTaskSlideApplyAllWnd& operator=(const CTaskSlideApplyAllWnd&) = delete;

    // The settings window of the same page; the pane sets it when it has made both windows.
    void SetTransitionSettings(CTaskpanSlideTransitionWnd* pSettings) { m_pSettings = pSettings; }

    void OnOK() override {}
    void OnCancel() override {}

protected:
    // The pane's background behind the window and its labels.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnApplyToAll();

    CTaskpanSlideTransitionWnd* m_pSettings = nullptr;   // link: the pane owns it

    DECLARE_MESSAGE_MAP()
};
