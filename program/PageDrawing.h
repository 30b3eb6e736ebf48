#pragma once
// How the headless render draws one page: the same page drawing the editing view uses for its
// own window, fitted into the picture and centred.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CQLDoc;

// Draws page nPage of container nKind into rcTarget (device pixels) of pDC, which the caller
// has filled white; FALSE when the page does not exist.
[[nodiscard]] BOOL DrawDocumentPage(CQLDoc& doc, int nKind, int nPage, CDC* pDC, const CRect& rcTarget);
