#pragma once
// The four functions of Dibs.dll the transitions draw with, bound through its ordinal table
// on first use and kept for the life of the process. When the library cannot be bound the
// pointers stay null and nothing is drawn.

#include "platform/gdi/GdiTypes.h"

struct DibSection;

namespace rizivazaro {

struct CDibsFunctions {
    BOOL (*pfnBitBlt)(DibSection*, int, int, int, int, const DibSection*, int, int, DWORD) = nullptr;
    DWORD (*pfnImageBitsSize)(const BITMAPINFOHEADER*) = nullptr;
    BOOL (*pfnSpecialBlend)(DibSection*, int, int, int, int, const DibSection*, int, int, int) = nullptr;
    BOOL (*pfnSpecialBlendDimToColor)(DibSection*, int, int, int, int, COLORREF, int) = nullptr;
};

const CDibsFunctions& Dibs();

}  // namespace rizivazaro
