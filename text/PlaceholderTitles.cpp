/*
 * Gathers one title and one page id for each page of a container into two arrays that stay
 * parallel. CollectActiveSlideTitles walks from the active view's document to its slide container
 * and passes that to CollectSlideTitles, which asks FindPageTitle for each page and numbers the
 * pages that yield nothing. Both arrays are appended to, not cleared, so entries already in them
 * stay in front.
 */
#include "text/PlaceholderTitles.h"

#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "framework/DrawableObj.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "text/PlaceholderHost.h"
#include "text/PlaceholderKinds.h"
#include "text/TextDocSite.h"
#include "text/XTextRectObj.h"

namespace placeholder_titles {

constexpr int kTitleCapacity = 1024;

// The text of the page's first frame whose placeholder word is exactly a title's; empty when
// there is none.
CString FindPageTitle(CPlaceholderHost* pContainer, int nPage)
{
    CPtrArray objects;
    pContainer->GetPageObjects(nPage, &objects);
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        auto* pFrame = dynamic_cast<CXTextRectObj*>(static_cast<CDrawableObj*>(objects[i]));
        // The whole word is compared, without kPlaceholderKindMask, so a word with a higher bit
        // set is passed over even if its low byte is 1.
        if (pFrame == nullptr || pFrame->GetPlaceholderWord() != kPlaceholderKindTitle)
            continue;
        WCHAR szTitle[kTitleCapacity] = {};
        pFrame->CopyText(szTitle, kTitleCapacity);
        CString strTitle(szTitle);
        strTitle.Trim();
        // The first match ends the search even when its text is blank; a later title frame is not
        // consulted.
        return strTitle;
    }
    return CString();
}

} // namespace placeholder_titles

int CollectSlideTitles(CPlaceholderHost* pContainer, CStringArray* pTitles, CDWordArray* pIds)
{
    if (pContainer == nullptr || pTitles == nullptr || pIds == nullptr)
        return 0;
    const int nPages = pContainer->GetPageCount();
    for (int nPage = 0; nPage < nPages; ++nPage) {
        CString strTitle = placeholder_titles::FindPageTitle(pContainer, nPage);
        if (strTitle.IsEmpty())
            strTitle.Format(kIdsUntitledSlide, nPage + 1);
        pTitles->Add(strTitle);
        pIds->Add(static_cast<DWORD>(pContainer->GetPageIdentifier(nPage)));
    }
    return nPages;
}

int CollectActiveSlideTitles(CStringArray* pTitles, CDWordArray* pIds)
{
    CDocumentSite* pDoc = GetActivePageViewDocument();
    CDocData* pData = pDoc != nullptr ? GetTextDocSite()->GetDocData(pDoc) : nullptr;
    CDocPageContainer* pSlides = pData != nullptr ? pData->GetContainer(kPageKindSlides) : nullptr;
    CDrawableObj* pDrawable = pSlides != nullptr ? pSlides->GetContainerDrawable() : nullptr;
    // A missing link above arrives here as null, which CollectSlideTitles answers with 0.
    return CollectSlideTitles(dynamic_cast<CPlaceholderHost*>(pDrawable), pTitles, pIds);
}
