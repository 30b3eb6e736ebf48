#pragma once
// Small services of the page container to the text engine and the tables: the bounds of a
// drawn path, the text of the slide-number placeholder and the system-language switch.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

// The bounds of the points of the DC's current path; FALSE, pOut unchanged, without points.
BOOL GetPathBounds(CDC* pDC, RECT* pOut);
// Clears nCapacity units of pOut and writes the decimal number and a carriage return, as much
// as fits with the terminating zero. The page-number text is always empty in this program.
void FormatSlideNumberText(WCHAR* pOut, int nCapacity, const WCHAR* pszNumberText, int nNumber);
// TRUE when the system's default language is Greek (1032).
BOOL IsGreekSystemLanguage();
