#pragma once
// The geometry bar's button pictures: each button that makes an element shows that element
// on a small board, built from the parents it needs as the command builds it, drawn by the
// board's own drawing and fitted into a square of the button's size. The build writes them
// beside the program as the bar's images.

#include <vector>

#include "framework/BarImageSquare.h"

class CDocumentSite;

// The commands of the geometry bar that make an element shown in a picture.
std::vector<UINT> GetGeometryBarPicturedCommands();

// Every such button's picture at the size, drawn in the document, in that order; a picture
// whose element cannot be made or draws nothing is left empty.
std::vector<BarImage> DrawGeometryBarImages(CDocumentSite* pDoc, int nSize);
