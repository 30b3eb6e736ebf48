#pragma once
// The text face that variables and vectors show on a board: the face text of Pg/shapes/PgFaceText.h
// (subscripts and superscripts in brackets), measured on the screen and drawn in the element's
// label font and colours. The element keeps its laid-out rectangle; these helpers measure,
// place, draw and hit-test the face.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/gdi/FontTypes.h"

class CDC;
class CPgInterface;

// The face font and colours of the element: its label's, else the default font, black on white.
struct PgFaceStyle {
    LOGFONTW font = {};
    COLORREF crText = 0;
    COLORREF crBack = 0xFFFFFF;
};
void GetFaceStyle(const CPgInterface* pImpl, PgFaceStyle* pStyle);

// A new face's 10 x 10 square 512 units above the last variable, vector or button, or above
// the board's own rectangle when there is none.
RECT PlaceNewFaceRect(const CPgInterface* pImpl);
// The element's bounding rectangle measured for the text at its current top-left corner.
void LayOutFace(CPgInterface* pImpl, const CString& strText, RECT* pLaidOut);
void DrawFace(const CPgInterface* pImpl, CDC* pDC, const CString& strText);
// The face rectangle inverted with the selection colour.
void DrawFaceHandles(const CPgInterface* pImpl, CDC* pDC);
// A plain rectangle while the face is moved, else the face itself.
void DrawFaceDragOutline(CPgInterface* pImpl, CDC* pDC, const RECT& rcLaidOut, const CString& strText);
// 0x4000 inside the bounding rectangle, else 0.
int HitTestFace(const CPgInterface* pImpl, POINT pt);
