#pragma once
// The chemistry drawing bar: its "化学标注" button becomes the menu of the label groups, each
// of which arms the structure with that group's label.

#include "platform/ui/MFCToolBar.h"

// The label group menu and its button.
constexpr UINT kIdrChemLabelMenu = 362;
constexpr UINT kIdChemLabelButton = 35231;

class CChemDrawToolbar : public CMFCToolBar {
    DECLARE_SERIAL(CChemDrawToolbar)
public:
    void OnReset() override;
};

// Replaces the label button of the bar, if it holds one, by the label group menu button.
void ReplaceChemButtons(CMFCToolBar* pBar);
// Makes the label group menu (menu resource 362). A second call does nothing.
void RegisterChemLabelMenu();
