#pragma once
// The standard bar: its zoom button becomes a box of the zoom steps, " 50%" chosen.

#include "app/ToolBarHelpers.h"

class CStandardBar : public CMFCToolBar {
    DECLARE_SERIAL(CStandardBar)
public:
    void OnReset() override;
    // The zoom box's drop-down also goes to the frame, which fills the list for the view's mode.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
