#pragma once
// The main frame's resources: its menus (the main menu 119 and the toolbar menu 400) and the
// toolbar resources of its bars with their button images, which are drawn here.

#include <vector>

#include "platform/base/WinTypes.h"

// Registers the menus, toolbar resources and bitmaps once per run.
void RegisterMainFrameResources();

// A 24-bit BMP file of the strip of 16 x 16 images of the non-zero commands, in order; grey
// 0xC0C0C0 is the transparent colour.
std::vector<BYTE> DrawToolBarStrip(const UINT* pCommands, size_t nCount);

// The same strip at 24 x 24: each command's picture drawn at that size beside the program, else
// its small image pixel for pixel.
std::vector<BYTE> DrawLargeToolBarStrip(const UINT* pCommands, size_t nCount);
