#pragma once
// The pictures of the apparatus and physics menus' items: each apparatus (or line with arrows)
// drawn out on a board by its own drawing, with the option its command gives it, fitted into a
// square of the button's size. The build writes them beside the program; the menus and the science palette
// show them beside the items.

#include <vector>

#include "framework/BarImageSquare.h"

class CDocumentSite;

// The menus of the drawing menu that hold apparatus, in its order.
std::vector<UINT> GetApparatusMenus();
// The commands of those menus that make an element, each once, in menu order.
std::vector<UINT> GetApparatusMenuCommands();
// Each such command's picture at the size, in that order; empty where the apparatus cannot be
// made or draws nothing.
std::vector<BarImage> DrawApparatusMenuImages(CDocumentSite* pDoc, int nSize);
