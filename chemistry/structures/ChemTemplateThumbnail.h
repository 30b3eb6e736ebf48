#pragma once
// The small picture of a stored template that the chemistry bar's palettes show: its bonds as
// lines (a double bond two, a triple three), its ring circles, and its labelled atoms as dots,
// fitted into the picture's box.

#include "platform/base/Rect.h"

class CDC;
struct ChemTemplateDef;

// Draws the template in the colour into the box of the DC; FALSE for a template without atoms.
BOOL DrawChemTemplateThumbnail(CDC* pDC, const ChemTemplateDef& def, const RECT& rcBox, COLORREF crInk);
