#pragma once
// What the program's toolbars share when a reset puts their richer buttons back: the ids of
// those buttons, the width unit of their boxes and the replacement of a button in place.

#include <vector>

#include "platform/ui/MFCToolBar.h"

constexpr UINT kIdZoomCombo = 33437;
constexpr UINT kIdFontNameCombo = 33422;
constexpr UINT kIdFontSizeCombo = 33441;
constexpr UINT kIdOutlineLevelCombo = 35446;
constexpr UINT kIdCharacterScale = 33618;
constexpr UINT kIdrCharacterScaleMenu = 507;
constexpr UINT kIdFontColorTearOff = 35326;
constexpr UINT kIdsZoomList = 1268;
constexpr int kZoomComboDefaultItem = 6;  // " 50%"
constexpr int kComboDropDownHeight = 200;
constexpr int kFontNameComboWidthUnits = 18;
constexpr int kFontNameComboDroppedUnits = 36;
constexpr int kFontNameComboDropDownHeight = 290;

// The width unit of the bars' boxes: the average character width of the stock ANSI fixed font
// on the toolbar's device context.
int GetToolBarWidthUnit(CWnd* pToolBar);
// The width of the zoom and font size boxes in units: one more under the Korean UI.
int GetComboWidthUnits();
// Removes the button of the command and inserts a copy of button at its place; FALSE when the
// toolbar has no such button.
BOOL ReplaceAtCommand(CMFCToolBar& bar, UINT nCommand, const CMFCToolBarButton& button);
// The parts of a string resource between line feeds.
std::vector<CString> SplitStringResource(UINT nID);

