#pragma once
// The pictures of the palette commands: one toolbar resource per palette group (its cell
// commands and a strip of 16 x 16 images on the toolbars' grey), drawn by our code the first
// time a palette needs them and put into the toolbars' shared image collection, so that a
// command shows the same picture on a palette and on any toolbar it is placed on.

#include <vector>

#include "platform/base/WinTypes.h"

constexpr int kPaletteImageSize = 16;

// The toolbar resource that holds the images of a group of a kind; 0 when there is none.
UINT GetPaletteImageResource(int nKind, int nGroup);
// Draws and registers the kind's resources once, then adds them to the image collection.
// FALSE when a resource could not be added.
BOOL AddPaletteImagesToCollection(int nKind);
// The strip of a group: 16 x 16 images side by side, 0x00RRGGBB top row first, grey
// 0xC0C0C0 where transparent.
std::vector<DWORD> DrawPaletteGroupStrip(int nKind, int nGroup);
