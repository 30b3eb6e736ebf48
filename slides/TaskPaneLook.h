#pragma once
// The look every window of the task pane shares: the pane's background, its font and the
// colours of group headers, highlighted rows and text, all taken from the visual manager in use
// so that the pages follow the program's look.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

// Fills rect with the pane's background.
void FillTaskPaneBackground(CDC* pDC, const CRect& rect);
// The pane's font: the default GUI font.
HFONT GetTaskPaneFont();
COLORREF GetTaskPaneTextColour();
// The fill of a group header row.
COLORREF GetTaskPaneHeaderColour();
// The fill and the text of a selected (highlighted) row.
COLORREF GetTaskPaneHighlightFill();
COLORREF GetTaskPaneHighlightText();
