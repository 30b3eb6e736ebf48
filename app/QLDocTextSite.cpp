// The document's side of what texts ask of it.

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "app/UiLanguage.h"
#include "animation/SXBuild.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/FontInfo.h"
#include "text/TextDocSite.h"

namespace qldoc_text_site {

// 24 points in document units, the size of new texts.
constexpr int kDefaultTextHeight = -341;
constexpr COLORREF kDefaultTextColor = 0x000000;
constexpr UINT kIdsDefaultAsianFace = 1266;
// The document's default font records that texts are typed in.
constexpr int kDefaultFontLatin = 0;
constexpr int kDefaultFontAsian = 1;

// Whether an animation item of any page of the document already targets the id.
BOOL IsAnimationIdInUse(CDocData* pData, LONG nId)
{
    if (pData == nullptr)
        return FALSE;
    for (int nKind = kPageKindSlides; nKind <= kPageKindCount; ++nKind) {
        auto* pContainer = dynamic_cast<CRichTextObj*>(pData->GetContainer(nKind));
        if (pContainer == nullptr)
            continue;
        for (int nPage = 0; nPage < pContainer->GetPageCount(); ++nPage) {
            const CPageInfo* pPage = pContainer->GetPage(nPage);
            if (pPage == nullptr)
                continue;
            for (const SXBuild* pItem : pPage->GetAnimationItems()) {
                if (pItem != nullptr && pItem->nParagraphId == nId)
                    return TRUE;
            }
        }
    }
    return FALSE;
}

class CQLDocTextSite : public CTextDocSite {
public:
    CQLDocTextSite() { SetTextDocSite(this); }
    ~CQLDocTextSite() override { SetTextDocSite(nullptr); }

    CDocData* GetDocData(CDocumentSite* pDoc) override
    {
        if (const auto* pQLDoc = dynamic_cast<const CQLDoc*>(pDoc))
            return pQLDoc->GetDocDataInUse();
        return pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    }
    int GetLoadMode(CDocumentSite* pDoc) override { return pDoc != nullptr ? pDoc->GetLoadMode() : kLoadModeNormal; }
    void SetLoadMode(CDocumentSite* pDoc, int nMode) override
    {
        if (pDoc != nullptr)
            pDoc->SetLoadMode(nMode);
    }
    void UpdateAllViews(CDocumentSite* pDoc, LPARAM lHint, CObject* pHint) override
    {
        if (pDoc != nullptr)
            pDoc->UpdateViews(nullptr, lHint, pHint);
    }
    // New texts take the document's Western and East Asian default fonts and its current font
    // colour; a document that keeps no typing state gives the program's 24-point defaults.
    void GetDefaultAttributes(CDocumentSite* pDoc, int* pLatin, int* pAsian, int* pColor) override
    {
        CDocData* pData = GetDocData(pDoc);
        if (pData == nullptr) {
            *pLatin = *pAsian = -1;
            *pColor = 0;
            return;
        }
        if (const auto* pQLDoc = dynamic_cast<const CQLDoc*>(pDoc)) {
            *pLatin = pData->FindOrAddFontInfo(*pQLDoc->GetDefaultFont(kDefaultFontLatin), TRUE);
            *pAsian = pData->FindOrAddFontInfo(*pQLDoc->GetDefaultFont(kDefaultFontAsian), TRUE);
            *pColor = pData->FindOrAddColor(pQLDoc->GetFontColor(), TRUE);
            return;
        }
        CFontInfo latin;
        latin.InitFont(u"Times New Roman", 0, kDefaultTextHeight, 0, 0, 0, 0, 0, 0);
        CString strAsian;
        if (!strAsian.LoadString(kIdsDefaultAsianFace))
            strAsian = u"宋体";
        CFontInfo asian;
        asian.InitFont(strAsian, 0, kDefaultTextHeight, 0, 0, 0, 0, 0, 0);
        *pLatin = pData->FindOrAddFontInfo(latin, TRUE);
        *pAsian = pData->FindOrAddFontInfo(asian, TRUE);
        *pColor = pData->FindOrAddColor(kDefaultTextColor, TRUE);
    }
    UINT GetUICodePage() override { return ::GetUICodePage(); }
    BOOL GetDefaultFrameStyle(CDocumentSite* pDoc, LineAttr* pLine, SFillStyle* pFill) override
    {
        auto* pQLDoc = dynamic_cast<CQLDoc*>(pDoc);
        if (pQLDoc == nullptr)
            return FALSE;
        const DrawingDefaults& defaults = pQLDoc->GetDrawingDefaults();
        *pLine = defaults.textRectLineStyle;
        *pFill = defaults.textRectFillStyle;
        return TRUE;
    }
    LONG NewAnimationId(CDocumentSite* pDoc) override
    {
        auto* pQLDoc = dynamic_cast<CQLDoc*>(pDoc);
        if (pQLDoc == nullptr)
            return -1;
        // The ids come from the object counter, passing over any that an animation item of the
        // pages already names, so that a new field never takes another text's effects.
        LONG nId = pQLDoc->GetNextObjectId();
        while (IsAnimationIdInUse(pQLDoc->GetDocData(), nId))
            ++nId;
        pQLDoc->SetNextObjectId(nId + 1);
        return nId;
    }
};

const CQLDocTextSite g_site;

} // namespace qldoc_text_site
