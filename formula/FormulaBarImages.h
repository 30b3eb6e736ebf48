#pragma once
// The formula bar's button pictures: each palette button shows one of its templates with its
// slots empty, drawn by the template's own drawing and fitted into a square of the button's
// size. The build writes them beside the program as the bar's images.

#include <vector>

#include "framework/BarImageSquare.h"

class CDocumentSite;

// Every palette button's picture at the size, drawn in the document; empty when a template
// cannot be made or draws nothing.
std::vector<BarImage> DrawFormulaBarImages(CDocumentSite* pDoc, int nSize);
