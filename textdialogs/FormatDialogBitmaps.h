#pragma once
// The underline-kind and over-decoration strips of the font page (bitmaps 449 and 451), drawn
// by the program the first time a page needs them and registered as bitmap resources. Black
// marks on white; white is the strips' transparent colour.

// Registers both strips once; later calls do nothing.
void RegisterFormatDialogBitmaps();
