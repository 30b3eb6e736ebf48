#pragma once
// The chemistry drawing bar: its "化学标注" button becomes the menu of the label groups, each
// of which arms the structure with that group's label, and its "化学模板库" button the menu of
// the twelve template groups, each opening the palette of its templates' pictures.

#include <memory>

#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarMenuButton.h"

class CMFCPopupMenu;

// The label group menu and its button.
constexpr UINT kIdrChemLabelMenu = 362;
constexpr UINT kIdChemLabelButton = 35231;

class CChemDrawToolbar : public CMFCToolBar {
    DECLARE_SERIAL(CChemDrawToolbar)
public:
    void OnReset() override;
};

// The template library's button: one palette button per template group.
class CChemTemplateLibraryButton : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CChemTemplateLibraryButton)
public:
    CChemTemplateLibraryButton() = default;
    CChemTemplateLibraryButton(int iImage, LPCWSTR pszCaption);
};

// Replaces the label button, the template library button and the template group buttons of
// the bar, those it holds, by their menu buttons.
void ReplaceChemButtons(CMFCToolBar* pBar);
// The template library's menu button, with the caption and image of its command; the bar,
// the customisation dialog and a popup holding the bar's buttons offer it.
std::unique_ptr<CMFCToolBarMenuButton> CreateChemTemplateLibraryButton();
// The label button as the menu of the label groups.
std::unique_ptr<CMFCToolBarMenuButton> CreateChemLabelButton();
// A popup that holds the label or the template library command (the bar's overflow, a
// customised menu) shows them as their menus, and its template groups as their palettes.
void ReplaceChemPopupItems(CMFCPopupMenu* pMenuPopup);
// Draws each stored template's picture into the bars' images as the image of its command,
// once; a command that has an image keeps it.
void RegisterChemTemplateImages();
// Makes the label group menu (menu resource 362). A second call does nothing.
void RegisterChemLabelMenu();
