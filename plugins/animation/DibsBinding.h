#pragma once
// The functions of Dibs.dll the effects make and release pictures with, bound through its
// ordinal table on first use and kept for the life of the process. When the library cannot be
// bound the pointers stay null and no picture is made.

#include "platform/gdi/GdiTypes.h"

struct DibSection;

namespace animationlib {

struct CDibsFunctions {
    DibSection* (*pfnCreateRefDIB)(int, int, const BITMAPINFO*, HDC) = nullptr;
    void (*pfnDeleteDIBS)(DibSection*) = nullptr;
};

const CDibsFunctions& Dibs();

}  // namespace animationlib
