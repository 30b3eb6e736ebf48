#pragma once
// Whether the data being read now comes in one of the other product's clipboard formats. The
// readers of objects and texts ask here; the program's clipboard formats, which keep the
// marker of the format being read, bind the answers. Unbound, nothing read is foreign.

#include "platform/base/WinTypes.h"

using PasteFormatPredicate = BOOL (*)();

void BindPasteFormatPredicates(PasteFormatPredicate pfnAnyForeign, PasteFormatPredicate pfnNewerForeign);
// Any of the other product's formats (older or newer layout, or its library items).
BOOL IsPastingQuintorFormat();
// The newer layouts and the family's library items, whose records carry a trailing block.
BOOL IsPastingQuintorNewFormat();
