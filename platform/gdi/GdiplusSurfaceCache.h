#pragma once
// The cairo surfaces and contexts the Gdiplus canvas draws DC pixels through, kept from one call
// to the next: building them costs more than a small fill. An entry is found by the memory it
// wraps (first row, size, row step), so a DC whose bitmap changes simply finds another entry, and
// memory freed and reused with the same shape is wrapped just as a new surface would wrap it.
// A context lent out is not lent again until it comes back; a second canvas on the same pixels
// meanwhile gets nothing and builds its own.

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

namespace Gdiplus {

struct CachedCairo {
    cairo_surface_t* pSurface = nullptr;
    cairo_t* cr = nullptr;
    // The spare bytes of the pixels drawn over, saved before cairo draws and put back after; kept
    // with the context so that its memory is reused.
    std::vector<BYTE>* pSpare = nullptr;
};

// A surface (RGB24) and a context over the pixels, with the context's state saved; both null
// when none can be lent.
CachedCairo BorrowCairo(void* pTopRow, int nWidth, int nHeight, std::ptrdiff_t nRowStep);
// Restores the context's state and flushes the surface, so that the pixels are plain memory again.
void ReturnCairo(cairo_t* cr);

}  // namespace Gdiplus
