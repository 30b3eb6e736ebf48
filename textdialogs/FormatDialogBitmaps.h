#pragma once
// The underline-kind and over-decoration strips of the font page (bitmaps 449 and 451), drawn
// by the program the first time a page needs them and registered as bitmap resources. Black
// marks on white; white is the strips' transparent colour.

#include <vector>

#include "platform/base/WinTypes.h"

// Registers both strips once; later calls do nothing.
void RegisterFormatDialogBitmaps();
// The file bytes of strip 449 or 451 as registered, for a library that carries the same
// pictures under ids of its own; empty for another id.
const std::vector<BYTE>& FormatDialogBitmapBytes(UINT nID);
