#pragma once
// The painter of font effects and the program-wide drawing switches of texts.
//
// A font's effect byte (its over mark) draws every character as its outline filled in the
// text colour, with a mark above it: 1 a dot, 2 a bar, 3 an arrow to the right, 4 two dots,
// 5 a caret, 6 a tilde; any other nonzero value a bar.

#include "platform/base/WinTypes.h"

class CDC;

// Draws nCount characters from (x, y) in device pixels at the laid-out advances, each
// character's outline filled, and the effect's mark over it. The DC's font, text alignment
// and colour apply.
void DrawTextEffectPath(CDC* pDC, int x, int y, const WCHAR* pChars, int nCount, const int* pAdvances, BYTE byEffect,
                        COLORREF color);

// While set, texts draw their characters in black (containers set it for black-and-white
// children).
BOOL IsMonochromeDrawing();
void SetMonochromeDrawing(BOOL bOn);
