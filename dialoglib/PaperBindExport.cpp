// The exam paper's binding area as a host engine edits it: read from the engine, shown in the
// tree sheet with its six pages, and handed back to the engine only after OK.

#include <cstring>
#include <memory>

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PaperBindPages.h"

namespace paper_bind_export {

constexpr UINT kIdsPaperTemplate = 5200;

// The engine context the pages' previews hand on is the handle's low 32 bits.
DWORD EngineContext(void* pEngine) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pEngine)); }

} // namespace paper_bind_export

// Every engine entry it calls is checked before anything shows: with one unbound it answers
// 0 and neither reads nor writes.
KRVDLG_EXPORT int KRVDLGSetPaperBind(void* pEngine)
{
    const KrvEngineInterface engine = KrvDlgEngine();
    if (!HasPaperBindEntries(engine))
        return 0;
    auto pRecord = std::make_unique<PAPERBIND_DATA>();
    std::memset(pRecord.get(), 0, sizeof(PAPERBIND_DATA));
    if (engine.pfnDoGetPaperBind(pEngine, pRecord.get()) == 0)
        return 0;
    CLocalResource resource;
    CPaperBindPages pages(pEngine, *pRecord, engine);
    CAttribExportSheet sheet(paper_bind_export::EngineContext(pEngine));
    (void)sheet.Sheet().m_strTitle.LoadString(paper_bind_export::kIdsPaperTemplate);
    pages.AddTo(sheet, 0);
    sheet.Sheet().SetStartPage(&pages.GetPositionPage());
    if (sheet.Run() == 0)
        return 0;
    pages.Collect(*pRecord);
    return engine.pfnDoSetPaperBind(pEngine, pRecord.get());
}
