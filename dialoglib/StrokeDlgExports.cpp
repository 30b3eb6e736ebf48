// The stroke-order dialogs for a host engine: the manager, and the animation sheet with the
// character page and the range page over the engine's stroke-order object, the colour and line
// pages over the host's records, and the size page. Every stroke operation goes to the engine.

#include <algorithm>

#include "Pg/shapes/DlgBiHuaManage.h"
#include "Pg/shapes/DlgBiHuaRange.h"
#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/KrvStrokePreviewPage.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/MathStrokeRecords.h"
#include "dialoglib/OrvaneExport.h"
#include "platform/gdi/DC.h"

namespace stroke_dlg_exports {

constexpr UINT kPreviewTemplate = 162;
constexpr UINT kRangeTemplate = 148;
constexpr UINT kIdsCharacter = 5432;
constexpr UINT kIdsDefaultColour = 5433;
constexpr UINT kIdsWrittenColour = 5434;
constexpr UINT kIdsUnwrittenColour = 5435;
constexpr UINT kIdsOutline = 5436;
constexpr UINT kIdsFrameLine = 5437;
constexpr UINT kIdsBackground = 5438;
constexpr UINT kIdsRange = 5439;
constexpr UINT kIdsAnimationBase = 5440;

bool HasRecords(const KRVDLG_GP_HANZISCRIPT_ATTR& attr)
{
    return attr.pStroke != nullptr && attr.pDefaultColour != nullptr && attr.pAnimationBase != nullptr &&
           attr.pWrittenColour != nullptr && attr.pUnwrittenColour != nullptr && attr.pOutline != nullptr &&
           attr.pBackground != nullptr && attr.pFrameLine != nullptr;
}

// The display type and range the page shows, from the object.
void LoadRange(CDlgBiHuaRange& page, void* pStroke, const KrvEngineInterface& engine)
{
    int nFirst = 0;
    int nLast = 0;
    (void)engine.pfnStrokeGetScriptRange(pStroke, &nFirst, &nLast);
    page.SetMode(static_cast<WORD>(engine.pfnStrokeGetShowType(pStroke)));
    page.SetStartEnd(static_cast<BYTE>(nFirst + 1), static_cast<BYTE>(nLast + 1));
}

void StoreRange(const CDlgBiHuaRange& page, void* pStroke, const KrvEngineInterface& engine)
{
    BYTE byFirst = 0;
    BYTE byLast = 0;
    StrokeRangeToStore(page.GetMode(), page.GetStart(), page.GetEnd(), engine.pfnStrokeGetStrokNum(pStroke), &byFirst,
                       &byLast);
    (void)engine.pfnStrokeSetShowType(pStroke, page.GetMode());
    (void)engine.pfnStrokeSetScriptRange(pStroke, byFirst, byLast);
}

} // namespace stroke_dlg_exports

// Without the engine's stroke entries nothing is shown.
KRVDLG_EXPORT int KRVDLGDoBiHuaAttr(KRVDLG_GP_HANZISCRIPT_ATTR* pAttr)
{
    using namespace stroke_dlg_exports;
    const KrvEngineInterface engine = KrvDlgEngine();
    if (pAttr == nullptr || !HasRecords(*pAttr) || !HasStrokeEntries(engine))
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    auto* pPreview = frame.AddOwnPage(std::make_unique<CKrvStrokePreviewPage>(), kPreviewTemplate, kIdsCharacter);
    pPreview->Attach(pAttr->pStroke, engine);
    auto* pRange = frame.AddOwnPage(std::make_unique<CDlgBiHuaRange>(), kRangeTemplate, kIdsRange);
    LoadRange(*pRange, pAttr->pStroke, engine);
    frame.AddFillPage(pAttr->pDefaultColour, nullptr, kIdsDefaultColour);
    frame.AddFillPage(pAttr->pAnimationBase, nullptr, kIdsAnimationBase);
    frame.AddFillPage(pAttr->pWrittenColour, nullptr, kIdsWrittenColour);
    frame.AddFillPage(pAttr->pUnwrittenColour, nullptr, kIdsUnwrittenColour);
    frame.AddLinePage(pAttr->pOutline, nullptr, nullptr, kIdsOutline);
    frame.AddLinePage(pAttr->pFrameLine, nullptr, nullptr, kIdsFrameLine);
    frame.AddFillPage(pAttr->pBackground, nullptr, kIdsBackground);
    frame.AddEditPage({{kIdsLengthField, &pAttr->nLength}, {kIdsWidthField, &pAttr->nWidth}}, kIdsSizeCaption);
    frame.Sheet().SetStartPage(pPreview);
    if (frame.Run() == 0)
        return 0;
    pPreview->ApplyTo();
    StoreRange(*pRange, pAttr->pStroke, engine);
    return 1;
}

namespace stroke_dlg_exports {

// The stroke-order manager over the engine's stroke object: the character, its strokes, their
// pictures and the new order all go through the engine.
class CKrvBiHuaManageDlg : public CDlgBiHuaManage {
public:
    CKrvBiHuaManageDlg(void* pStroke, const KrvEngineInterface& engine) : m_pStroke(pStroke), m_engine(engine) {}

protected:
    void LoadCharacter(WORD wCode) override { (void)m_engine.pfnStrokeSetChar(m_pStroke, wCode); }
    WORD CurrentCharacter() const override { return static_cast<WORD>(m_engine.pfnStrokeGetChar(m_pStroke)); }
    int StrokeCount() const override { return std::clamp(m_engine.pfnStrokeGetStrokNum(m_pStroke), 0, kCells); }
    int StoreOrder(const LONG* pOrder) override
    {
        return m_engine.pfnStrokeSaveChsStrokQueue(m_pStroke, pOrder, StrokeCount()) != 0 ? 1 : 0;
    }
    void DrawStrokes(CDC* pDC, const RECT& rc, int nFirst, int nLast, COLORREF cr) const override
    {
        (void)m_engine.pfnStrokeDrawStroks(m_pStroke, pDC->GetSafeHdc(), &rc, nFirst, nLast, cr);
    }

private:
    void* m_pStroke; // link: the host's
    KrvEngineInterface m_engine;
};

} // namespace stroke_dlg_exports

// Without the engine's stroke entries nothing is shown.
KRVDLG_EXPORT int KRVDLGDoBiHuaManage(void* pStroke)
{
    const KrvEngineInterface engine = KrvDlgEngine();
    if (pStroke == nullptr || engine.pfnStrokeSetChar == nullptr || engine.pfnStrokeGetChar == nullptr ||
        engine.pfnStrokeGetStrokNum == nullptr || engine.pfnStrokeSaveChsStrokQueue == nullptr ||
        engine.pfnStrokeDrawStroks == nullptr)
        return 0;
    CLocalResource resource;
    stroke_dlg_exports::CKrvBiHuaManageDlg dlg(pStroke, engine);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
