#pragma once
// The look every window of the task pane shares: the background of the pane's pages, its font
// and the colours of group headers, highlighted rows and text, all taken from the visual manager
// in use so that the pages follow the program's look.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

// The pages sit inside the pane's task groups, so they take the groups' interior colour.
COLORREF GetTaskPaneBackColour();
// Fills rect with the pages' background.
void FillTaskPaneBackground(CDC* pDC, const CRect& rect);
// The pane's font: the default GUI font (not owned).
HFONT GetTaskPaneFont();
COLORREF GetTaskPaneTextColour();
// The fill of a group header row.
COLORREF GetTaskPaneHeaderColour();
// The fill and the text of a selected (highlighted) row.
COLORREF GetTaskPaneHighlightFill();
COLORREF GetTaskPaneHighlightText();
// The background brush of the pages' windows (kept here; never deleted by callers).
HBRUSH GetTaskPaneBackBrush();
// What the pages' dialogs answer WM_CTLCOLOR with for their own background, labels and check
// buttons; null for the kinds they leave to the default (edit boxes, lists).
HBRUSH GetTaskPaneCtlColour(CDC* pDC, UINT nCtlColor);
