#pragma once
// Drawing a picture file into a rectangle of a device context, optionally turned about the
// rectangle's centre.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

namespace Gdiplus {
class Graphics;
}

// Loads the picture and draws it stretched into rc. An angle (1/100 degree, positive turning
// clockwise on the screen) whose magnitude exceeds 1e-6 turns the drawing by angle / 100
// degrees about the centre of rc. nFlags is kept for callers; they pass 0. FALSE when the
// picture cannot be read or drawn.
BOOL DrawImageFileTransformed(HDC hDC, LPCWSTR pszPath, const RECT& rc, double dAngle, int nFlags);

// Turns the graphics' world about the centre of rc by dAngle (1/100 degree); angles whose
// magnitude is at most 1e-6 leave it as it is.
void TurnAboutRectCentre(Gdiplus::Graphics& graphics, const RECT& rc, double dAngle);
