#pragma once
// A picture file drawn into a rectangle, turned about its centre.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

// Draws the picture stretched into rc, turned by dAngle (1/100 degree) about rc's centre.
// FALSE when the picture cannot be read or drawn.
BOOL DrawImageFileRotated(HDC hDC, LPCWSTR pszPath, RECT rc, double dAngle);
