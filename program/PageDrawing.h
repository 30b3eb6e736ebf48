#pragma once
// How the headless render draws one page: through the document's editing view, by the page
// drawing it uses for its own window, the page fitted into the picture and centred.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CQLDoc;

// Draws page nPage of container nKind into rcTarget (device pixels) of pDC; FALSE when the
// page does not exist or has no size. A document without an editing view (one opened outside
// the document templates) is drawn by its page container directly.
[[nodiscard]] BOOL DrawDocumentPage(CQLDoc& doc, int nKind, int nPage, CDC* pDC, const CRect& rcTarget);
