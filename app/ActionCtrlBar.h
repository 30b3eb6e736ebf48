#pragma once
// The motion control bar (toolbar 508): the target of the motions, start, pause, stop, reverse,
// the speed box and the motion and variable commands. The frame keeps one that it never
// creates; it exists so that saved toolbar state and customisation can make it by name.

#include "platform/ui/MFCToolBar.h"

constexpr UINT kIdrActionCtrlBar = 508;
constexpr UINT kIdrActionTargetMenu = 509;
constexpr UINT kIdActionTarget = 36617;
constexpr UINT kIdActionSpeed = 36623;

class CActionCtrlBar : public CMFCToolBar {
    DECLARE_SERIAL(CActionCtrlBar)
public:
    CActionCtrlBar();
    // The speed button becomes a spin box of -10000 .. 10000 in steps of 0.25, and the target
    // button the menu "目标对象".
    void OnReset() override;
};

// Makes toolbar 508 and menu 509 loadable. A second call does nothing.
void RegisterActionCtrlBarResources();
