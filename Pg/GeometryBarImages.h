#pragma once
// The geometry bar's button pictures: each button that makes an element shows that element
// on a small board, built from the parents it needs as the command builds it, drawn by the
// board's own drawing and fitted into a square of the button's size. The build writes them
// beside the program as the bar's images.

#include <functional>
#include <vector>

#include "framework/BarImageSquare.h"

class CDocumentSite;
class CPgBase;

// The commands of the geometry bar that make an element shown in a picture.
std::vector<UINT> GetGeometryBarPicturedCommands();

// Every such button's picture at the size, drawn in the document, in that order; a picture
// whose element cannot be made or draws nothing is left empty.
std::vector<BarImage> DrawGeometryBarImages(CDocumentSite* pDoc, int nSize);

// How an element is drawn out on a board for a picture: its class, the creation record's fields
// its command sets (the option, the count unless it is -1: a polygon's corners, a line's arrows;
// the second and third parameters), where the drag goes on the picture's board (0..1000 each
// way; an empty drag takes the default, across the board for an element drawn along the drag,
// a circuit symbol between its ends, else down a box taller than wide), and the part of what it
// draws that the picture shows, in thousandths of its bounds (the part that tells a variant
// from its neighbours). The adjustment, where given, sees the element once it is drawn out and
// before it is drawn (a field's marks spaced out for a button).
struct DraggedElementRecipe {
    WORD wClass = 0;
    LONG nOption = -1;
    LONG nCount = -1;
    LONG nSecond = 0;
    LONG nThird = 0;
    BOOL bAlongTheDrag = FALSE;
    RECT rcDrag = {0, 0, 0, 0};
    RECT rcShown = {0, 0, 1000, 1000};
    std::function<void(CPgBase*)> adjust;
};

// The element drawn out as the recipe says, fitted into a square of the size; empty when it
// cannot be made or draws nothing. What the apparatus menus' items show.
CImageData DrawDraggedElementPicture(CDocumentSite* pDoc, const DraggedElementRecipe& recipe, int nSize);
