#pragma once
// The small marks the text engine and the tables draw beside their text: accents over a
// character, the grey formatting marks of spaces and control characters, and the marker glyph.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
struct LOGFONTW;

constexpr UINT kIdbMarkerGlyphs = 474;
constexpr COLORREF kFormattingMarkColor = 0x808080;

// Draws the accent of the kind's low byte over the character box in the DC's colours; the base
// font gives the size. Returns 1.
int DrawAccentMark(CDC* pDC, UINT nKind, const RECT* pCharBox, LOGFONTW baseFont);
// Marks the spaces and control characters of one run whose characters start at (x, y) with
// the given advances. Returns 1.
int DrawFormattingMarks(CDC* pDC, int x, int y, const WCHAR* pszText, int nCount, const int* pAdvances);
// Image 0 of the marker pictures, transparent where white.
void DrawMarkerGlyph(CDC* pDC, const POINT* pPoint);
