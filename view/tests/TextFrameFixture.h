#pragma once
// A plain text box made as the text tool makes one, placed on a slide of the document.

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"
#include "text/TextRectObj.h"

namespace view_test {

// A text box with the bounds rc on page nPage of pSlides; null when it could not be made or
// the container did not take it.
inline CTextRectObj* InsertTextFrame(CQLDoc* pDoc, CRichTextObj* pSlides, int nPage, const RECT& rc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = kTypeIdTextFrame;
    auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(pDoc, &create));
    if (pFrame == nullptr)
        return nullptr;
    pFrame->SetPageIndex(nPage);
    pFrame->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    return pSlides->InsertObject(pFrame) ? pFrame : nullptr;
}

} // namespace view_test
