// The document's side of what texts ask of it.

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "app/UiLanguage.h"
#include "framework/DocData.h"
#include "text/FontInfo.h"
#include "text/TextDocSite.h"

namespace qldoc_text_site {

// 24 points in document units, the size of new texts.
constexpr int kDefaultTextHeight = -341;
constexpr COLORREF kDefaultTextColor = 0x000000;
constexpr UINT kIdsDefaultAsianFace = 1266;

class CQLDocTextSite : public CTextDocSite {
public:
    CQLDocTextSite() { SetTextDocSite(this); }
    ~CQLDocTextSite() override { SetTextDocSite(nullptr); }

    CDocData* GetDocData(CDocumentSite* pDoc) override { return pDoc != nullptr ? pDoc->GetDocData() : nullptr; }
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
    // FIXME: the drawing defaults of the document (its four default fonts and the typing
    // state) bind these; until then new texts take 24-point "Times New Roman" and "宋体" in black.
    void GetDefaultAttributes(CDocumentSite* pDoc, int* pLatin, int* pAsian, int* pColor) override
    {
        CDocData* pData = GetDocData(pDoc);
        if (pData == nullptr) {
            *pLatin = *pAsian = -1;
            *pColor = 0;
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
    // FIXME: animation ids come from the animation lists of the pages; until they are bound
    // each document numbers its trigger fields from the object id counter.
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
        const LONG nId = pQLDoc->GetNextObjectId();
        pQLDoc->SetNextObjectId(nId + 1);
        return nId;
    }
};

const CQLDocTextSite g_site;

} // namespace qldoc_text_site
