// The page containers answer the slide images of notes pages: the master-item flag that hides
// them and the slide each one shows.

#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DocumentSite.h"
#include "slides/RichTextObj.h"
#include "text/XSlideImgObj.h"

namespace rich_text_slide_image {

// Registers itself as the slide image site for as long as it lives. Copying is ruled out because
// the registered pointer is the address of this one object, and a copy's destructor would clear
// the registration.
class CContainerSlideImageSite : public CSlideImageSite {
public:
    CContainerSlideImageSite() { SetSlideImageSite(this); }
    ~CContainerSlideImageSite() override { SetSlideImageSite(nullptr); }
    CContainerSlideImageSite(const CContainerSlideImageSite&) = delete;
    CContainerSlideImageSite& operator=(const CContainerSlideImageSite&) = delete;

    LONG TestMasterItemFlag(CDrawableObj* pContainer, int nItem) override
    {
        auto* pPages = dynamic_cast<CRichTextObj*>(pContainer);
        return pPages != nullptr ? pPages->TestMasterItemFlag(nItem) : 0;
    }

    // Each step from the document to its slides container may come up empty; that or an index
    // outside the pages gives FALSE with nothing drawn.
    BOOL DrawSlide(CDocumentSite* pDoc, CDC* pDC, const RECT& rcDevice, int nSlide) override
    {
        CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
        CDocPageContainer* pContainer = pData != nullptr ? pData->GetContainer(kPageKindSlides) : nullptr;
        auto* pSlides = pContainer != nullptr ? dynamic_cast<CRichTextObj*>(pContainer->GetContainerDrawable()) : nullptr;
        if (pSlides == nullptr || nSlide < 0 || nSlide >= pSlides->GetPageCount())
            return FALSE;
        return pSlides->DrawPage(pDC, &rcDevice, nSlide, /*bThumbnail=*/TRUE) != 0 ? TRUE : FALSE;
    }
};

// Constructed during static initialization, which is what puts the site in place without a call
// from elsewhere.
CContainerSlideImageSite g_site;

} // namespace rich_text_slide_image
