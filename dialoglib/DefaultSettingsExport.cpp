// The defaults a host engine gives new objects, edited in one tree sheet: every default read
// from the engine, the program's drawing-defaults pages and the exam paper's binding pages
// bound to copies of them, and on OK every default written back, saved, and the binding last.

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/DrawingDefaultsPages.h"
#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PaperBindPages.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/QLArrow.h"

namespace default_settings_export {

constexpr UINT kIdsPaperTemplate = 5200;
constexpr UINT kOrvaneColourPageTemplate = 365;

// The engine's defaults while the sheet is open.
struct GraphicDefaults {
    // The links hold these fields by reference and the pages by address, so the record has to stay
    // in place until both are done.
    LineAttr agLine, pgLine, textLine, outline, polish;
    QLArrow start{}, end{};
    SFillStyle textFill, regionFill;
    SFillBorder regionBorder;
    SFillStyle background, liquid;
    SFillBorder liquidBorder;
    SFillStyle plug;
    int nHasLiquid = 0, nDrawPolish = 0, nPointRadius = 0, nCentreRadius = 0;
    int nBondWidth = 0, nBondWideWidth = 0, nHorizontalSpace = 0, nVerticalSpace = 0, nBondLength = 0,
        nBondAngle = 0;
    COLORREF crBond = 0;
};

// One default: how it is read from the engine and how it is written back.
struct DefaultLink {
    // Neither function takes arguments: the entry, the engine and the field are bound in when the
    // link is made, so differing signatures fit one list.
    std::function<void()> read;
    std::function<void()> write;
};

// Both entries are deduced as one type, so a getter and setter pair compiles only if the two share
// a signature.
template <typename Entry, typename Record>
DefaultLink RecordLink(Entry pfnGet, Entry pfnSet, void* pEngine, Record& value)
{
    // The entries and the engine pointer are copied into the functions, but the value is held by
    // reference, so a link may be called only while its record lives.
    return {[=, &value] { (void)pfnGet(pEngine, &value); }, [=, &value] { (void)pfnSet(pEngine, &value); }};
}

// The getter fills the number through its address while the setter takes it by value, which is why
// these entries cannot use RecordLink.
DefaultLink FlagLink(KRVDEFINTGET pfnGet, KRVDEFINTSET pfnSet, void* pEngine, int& nValue)
{
    return {[=, &nValue] { (void)pfnGet(pEngine, &nValue); }, [=, &nValue] { (void)pfnSet(pEngine, nValue); }};
}

// The chemistry entries take no engine pointer and pass plain numbers; the casts let the same link
// serve the colour as well as the sizes.
template <typename Value>
DefaultLink ChemistryLink(KRVDEFCHEMGET pfnGet, KRVDEFCHEMSET pfnSet, Value& value)
{
    return {[=, &value] { value = static_cast<Value>(pfnGet()); }, [=, &value] { (void)pfnSet(static_cast<int>(value)); }};
}

// Every default but the paper binding, in the engine's order of reading and writing.
std::vector<DefaultLink> Links(const KrvEngineInterface& e, void* h, GraphicDefaults& d)
{
    // Fourteen records and four flags come first, so the chemistry links begin at index 18, the
    // value of kFirstChemistryLink. A link added or removed ahead of them has to change that
    // constant too, or the paper binding is read at another point.
    return {
        RecordLink(e.pfnGetDefAgLine, e.pfnSetDefAgLine, h, d.agLine),
        RecordLink(e.pfnGetDefPgLine, e.pfnSetDefPgLine, h, d.pgLine),
        RecordLink(e.pfnGetDefTextRectLine, e.pfnSetDefTextRectLine, h, d.textLine),
        RecordLink(e.pfnGetDefCPGPOutLine, e.pfnSetDefCPGPOutLine, h, d.outline),
        RecordLink(e.pfnGetDefCPGPPoishLine, e.pfnSetDefCPGPPoishLine, h, d.polish),
        RecordLink(e.pfnGetDefPgLineStartArrow, e.pfnSetDefPgLineStartArrow, h, d.start),
        RecordLink(e.pfnGetDefPgLineEndArrow, e.pfnSetDefPgLineEndArrow, h, d.end),
        RecordLink(e.pfnGetDefTextRectFill, e.pfnSetDefTextRectFill, h, d.textFill),
        RecordLink(e.pfnGetDefPgRgnFill, e.pfnSetDefPgRgnFill, h, d.regionFill),
        RecordLink(e.pfnGetDefPgRgnFrameFill, e.pfnSetDefPgRgnFrameFill, h, d.regionBorder),
        RecordLink(e.pfnGetDefCpGpFill, e.pfnSetDefCpGpFill, h, d.background),
        RecordLink(e.pfnGetDefCpGpWaterFill, e.pfnSetDefCpGpWaterFill, h, d.liquid),
        RecordLink(e.pfnGetDefCpGpWaterFrameFill, e.pfnSetDefCpGpWaterFrameFill, h, d.liquidBorder),
        RecordLink(e.pfnGetDefCpGpPlugFill, e.pfnSetDefCpGpPlugFill, h, d.plug),
        FlagLink(e.pfnIsDefCpGpHasWater, e.pfnSetDefCpGpHasWater, h, d.nHasLiquid),
        FlagLink(e.pfnIsDefCpGpHasPolish, e.pfnSetDefCpGpHasPolish, h, d.nDrawPolish),
        FlagLink(e.pfnGetDefPgPointRadius, e.pfnSetDefPgPointRadius, h, d.nPointRadius),
        FlagLink(e.pfnGetDefPgCircleCenterRadius, e.pfnSetDefPgCircleCenterRadius, h, d.nCentreRadius),
        ChemistryLink(e.pfnGetDefChemDrawBondLineWidth, e.pfnSetDefChemDrawBondLineWidth, d.nBondWidth),
        ChemistryLink(e.pfnGetDefChemDrawBondWideLineWidth, e.pfnSetDefChemDrawBondWideLineWidth, d.nBondWideWidth),
        ChemistryLink(e.pfnGetDefChemDrawHLineSpace, e.pfnSetDefChemDrawHLineSpace, d.nHorizontalSpace),
        ChemistryLink(e.pfnGetDefChemDrawVLineSpace, e.pfnSetDefChemDrawVLineSpace, d.nVerticalSpace),
        ChemistryLink(e.pfnGetDefChemDrawBondLineLen, e.pfnSetDefChemDrawBondLineLen, d.nBondLength),
        ChemistryLink(e.pfnGetDefChemDrawBondLineAngle, e.pfnSetDefChemDrawBondLineAngle, d.nBondAngle),
        ChemistryLink(e.pfnGetDefChemDrawBondLineColor, e.pfnSetDefChemDrawBondLineColor, d.crBond),
    };
}

// The chemistry values follow the paper binding when read.
constexpr size_t kFirstChemistryLink = 18;

// The answer turns false at the first unbound entry and stays so. An entry that the export newly
// calls has to be covered either by the tests written out here or by the entry list.
bool HasEveryEntry(const KrvEngineInterface& e)
{
    // The four unit conversions are tested by name, ahead of the listed entries.
    bool bAll = e.pfnDocToDeciPoints != nullptr && e.pfnDeciPointsToDoc != nullptr && e.pfnDCPToPmm != nullptr &&
                e.pfnPmmToDCP != nullptr;
// Only the field name of each list entry is used. The macro is undefined right after the
// expansion, so the same list can be expanded elsewhere with another body.
#define KRV_DEFAULT_ENTRY_BOUND(type, field, name) bAll = bAll && e.field != nullptr;
    KRV_DEFAULT_SETTINGS_ENTRIES(KRV_DEFAULT_ENTRY_BOUND)
#undef KRV_DEFAULT_ENTRY_BOUND
    return bAll;
}

// Hands out addresses inside the given record and copies nothing, so the record must outlive the
// pages built on these targets.
DrawingDefaultsTargets Targets(GraphicDefaults& d)
{
    DrawingDefaultsTargets t;
    t.pAgLine = &d.agLine;
    t.pPgLine = &d.pgLine;
    t.pPgLineStart = &d.start;
    t.pPgLineEnd = &d.end;
    t.pPgFill = &d.regionFill;
    t.pPgBorder = &d.regionBorder;
    t.pPointRadius = &d.nPointRadius;
    t.pCentreRadius = &d.nCentreRadius;
    t.pOutline = &d.outline;
    t.pPolish = &d.polish;
    t.pBackground = &d.background;
    t.pLiquid = &d.liquid;
    t.pLiquidBorder = &d.liquidBorder;
    t.pPlug = &d.plug;
    t.pHasLiquid = &d.nHasLiquid;
    t.pDrawPolish = &d.nDrawPolish;
    t.pBondWidth = &d.nBondWidth;
    t.pBondWideWidth = &d.nBondWideWidth;
    t.pHorizontalSpace = &d.nHorizontalSpace;
    t.pVerticalSpace = &d.nVerticalSpace;
    t.pBondLength = &d.nBondLength;
    t.pBondAngle = &d.nBondAngle;
    t.pBondColour = &d.crBond;
    t.pTextLine = &d.textLine;
    t.pTextFill = &d.textFill;
    return t;
}

DrawingDefaultsTemplateIds LibraryTemplateIds()
{
    // The pages take their template numbers from the caller, so here they are given the ones of
    // this library.
    DrawingDefaultsTemplateIds ids;
    ids.nLine = kOrvaneLinePageTemplate;
    ids.nFill = kOrvaneFillPageTemplate;
    ids.nEdit = kOrvaneCommonEditTemplate;
    ids.nCheck = kOrvaneCommonCheckTemplate;
    ids.nColour = kOrvaneColourPageTemplate;
    return ids;
}

} // namespace default_settings_export

// Every engine entry it calls is checked before anything shows: with one unbound it answers
// 0 and neither reads nor writes.
KRVDLG_EXPORT int KRVDLGSetGraphicsDefaultSettings(void* pEngine)
{
    using namespace default_settings_export;
    // Kept as a local copy, so the entries that were checked are the same ones called after the
    // sheet closes.
    const KrvEngineInterface engine = KrvDlgEngine();
    if (!HasEveryEntry(engine))
        return 0;
    // Declared ahead of the links and the pages and therefore destroyed after them, as they all
    // point into it.
    GraphicDefaults values;
    auto pPaperBind = std::make_unique<PAPERBIND_DATA>();
    // Any byte of the record that the engine does not fill is zero.
    std::memset(pPaperBind.get(), 0, sizeof(PAPERBIND_DATA));
    const std::vector<DefaultLink> arrLinks = Links(engine, pEngine, values);
    for (size_t n = 0; n < arrLinks.size(); ++n) {
        // The binding is read between the last flag and the first chemistry value. It has no link
        // of its own because its writing comes after the save, outside the common loop.
        if (n == kFirstChemistryLink)
            (void)engine.pfnGetDefPaperBind(pEngine, pPaperBind.get());
        arrLinks[n].read();
    }
    (void)engine.pfnDCPToPmm(&values.nBondLength, 1);

    // Stands ahead of the pages and the sheet, so it is released only after they are gone.
    CLocalResource resource;
    CDrawingDefaultsPages pages(Targets(values));
    // Starts from the binding read above; later changes come back only through Collect.
    CPaperBindPages paperPages(pEngine, *pPaperBind, engine);
    CAttribExportSheet sheet(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pEngine)));
    (void)sheet.Sheet().m_strTitle.LoadString(IDS_DEFAULT_ATTRIBUTES);
    pages.AddTo(sheet.Sheet(), LibraryTemplateIds());
    paperPages.AddTo(sheet, kIdsPaperTemplate);
    // The sheet opens on the position page of the paper binding although the drawing pages were
    // added first.
    sheet.Sheet().SetStartPage(&paperPages.GetPositionPage());
    // On this way out the edits exist only in the local records, so dropping them leaves the
    // engine's defaults as they were.
    if (sheet.Run() == 0)
        return 0;

    // The paper pages hand over their state here, and it has to happen before the binding is
    // passed to the engine at the end.
    paperPages.Collect(*pPaperBind);
    (void)engine.pfnPmmToDCP(&values.nBondLength, 1);
    // By now the bond length has been converted back to the unit the engine gave it in. Writing
    // the links before that conversion would store it in the unit used by the sheet.
    for (const DefaultLink& link : arrLinks)
        link.write();
    (void)engine.pfnSaveDefaultSettings(pEngine);
    (void)engine.pfnSetDefPaperBind(pEngine, pPaperBind.get());
    // The result says that the sheet was accepted; the answers of the single engine calls are not
    // part of it.
    return 1;
}
