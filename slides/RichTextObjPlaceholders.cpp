// What the slide-layer text placeholders ask of the container that holds them.
#include "slides/RichTextObj.h"

#include "slides/PageInfo.h"

LONG CRichTextObj::GetPageIdentifier(int nPage)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return -1;
    if (pPage->GetPageId() < 0)
        pPage->AssignNewPageId(GetPageIdCounter());
    return pPage->GetPageId();
}
