/*
 * Routes the pages' preview samples to the engine while a CEnginePreviewScope exists: the scope
 * registers DrawThroughEngine with itself as user data, and each sample is drawn by the entry that
 * fits its kind.
 */
#include "dialoglib/KrvEnginePreview.h"

#include "dialoglib/KrvEngineBinding.h"
#include "graphics/PreviewSampleSite.h"

namespace krv_engine_preview {

KRVDRAWSAMPLE EntryOf(const KrvEngineInterface& engine, PreviewSample kind)
{
    switch (kind) {
    case PreviewSample::Line: return engine.pfnDrawLineEx;
    case PreviewSample::LineWithArrows: return engine.pfnDrawLineArrow;
    case PreviewSample::Arrow: return engine.pfnDrawArrow;
    case PreviewSample::Fill: return engine.pfnDrawFillRect;
    }
    // Reached for a value outside the enum; the caller treats it like an unbound entry.
    return nullptr;
}

BOOL DrawThroughEngine(PreviewSample kind, HDC hDC, const RECT& rcSample, const void* pStyle, void* pUser)
{
    const auto* pScope = static_cast<const CEnginePreviewScope*>(pUser);
    const KRVDRAWSAMPLE pfnDraw = EntryOf(pScope->GetEngine(), kind);
    // FALSE hands this one sample back to the page.
    if (pfnDraw == nullptr)
        return FALSE;
    (void)pfnDraw(pScope->GetEngineContext(), hDC, &rcSample, pStyle, 0);
    return TRUE;
}

} // namespace krv_engine_preview

CEnginePreviewScope::CEnginePreviewScope(DWORD dwEngineContext)
    : m_dwEngineContext(dwEngineContext), m_engine(KrvDlgEngine())
{
    // With no drawing entry bound nothing is registered, and m_bSet keeps the destructor from
    // clearing the drawer.
    if (m_engine.pfnDrawLineEx == nullptr && m_engine.pfnDrawLineArrow == nullptr && m_engine.pfnDrawArrow == nullptr &&
        m_engine.pfnDrawFillRect == nullptr)
        return;
    SetPreviewSampleDrawer(krv_engine_preview::DrawThroughEngine, this);
    m_bSet = true;
}

CEnginePreviewScope::~CEnginePreviewScope()
{
    if (m_bSet)
        SetPreviewSampleDrawer(nullptr, nullptr);
}
