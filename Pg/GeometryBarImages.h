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

// The element of the class drawn out on a board by dragging, its creation record taking the
// option and, unless it is -1, the count (a polygon's corners, a line's arrows), fitted into a square of the size; empty when it cannot be made or draws nothing. An
// element drawn along the drag (a circuit symbol between its ends) is dragged across the board,
// any other down a box taller than wide. What the apparatus menus' items show.
CImageData DrawDraggedElementPicture(CDocumentSite* pDoc, WORD wClass, LONG nOption, LONG nCount, BOOL bAlongTheDrag,
                                      int nSize);
