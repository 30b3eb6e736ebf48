// The selection tool's click on a content placeholder's insert button.

#include "slides/RichTextObj.h"
#include "view/SelectToolSites.h"

void CSelectTextSite::ReplacePlaceholder(CRichTextObj* pContainer, CDrawableObj* pPlaceholder, int nButton)
{
    if (pContainer != nullptr)
        pContainer->InsertIntoPlaceholder(pPlaceholder, nButton);
}
