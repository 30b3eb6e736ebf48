// The chemical structure exports: one element page alone as a modal dialog over its record,
// or the whole structure's tree sheet of element, line, fill, font and switch pages. The
// element pages work on copies: only OK writes the caller's element records, with the flags
// of what the user changed.

#include <memory>

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/ChemRecordPages.h"
#include "dialoglib/OrvaneExport.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonCheckDlg.h"
#include "platform/ui/PropertyPageDialog.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/YFontPageEx.h"

namespace chem_struct_exports {

constexpr UINT kBondTemplate = 133;
constexpr UINT kPointTemplate = 134;
constexpr UINT kTextTemplate = 135;
constexpr UINT kEllipseTemplate = 136;
constexpr UINT kFontTemplate = 258;
constexpr UINT kIdsBond = 5341;
constexpr UINT kIdsPoint = 5342;
constexpr UINT kIdsText = 5343;
constexpr UINT kIdsEllipse = 5344;
constexpr UINT kIdsPointLine = 5346;
constexpr UINT kIdsPointFill = 5347;
constexpr UINT kIdsEllipseLine = 5348;
constexpr UINT kIdsEllipseMarkLine = 5349;
constexpr UINT kIdsEllipseFill = 5350;
constexpr UINT kIdsChemLabelFont = 5094;
constexpr UINT kIdsCustomParts = 5055;
constexpr UINT kIds3DDisplay = 5360;
constexpr int kChemFontPageWithSizes = 1;

// One element page alone: loaded from the record, shown, stored back after OK only.
template <typename Page, typename Record>
int RunElementPage(Record* pRecord)
{
    // Zero stands for a null record as well as for a dialog not closed with OK; in both cases
    // nothing is written.
    if (pRecord == nullptr)
        return 0;
    // Declared ahead of the page, so it is in place before the page is built and released after
    // the page is gone.
    CLocalResource resource;
    Page page;
    page.LoadRecord(*pRecord);
    if (RunPropertyPageModal(page) != IDOK)
        return 0;
    page.StoreRecord(pRecord);
    return 1;
}

// The pages of the structure sheet that the export reads or restores itself.
struct CStructurePages {
    // The element, font and check pages are held by value, and the sheet gets their addresses. The
    // two pointer arrays hold what AddLinePage and AddFillPage return; a slot stays null when the
    // record has no such target, and RestoreStylePages relies on that.
    CChemBondRecordPage bond;
    CChemTextRecordPage text;
    CChemPointRecordPage point;
    CChemEllipseRecordPage ellipse;
    CYFontPageEx font{0, kChemFontPageWithSizes};
    CPageCommonCheckDlg check;
    CString arrCheckCaptions[1];
    CLineStylePage* arrLines[3] = {};
    CFillBrushPage* arrFills[2] = {};
};

void AddElementPages(CAttribExportSheet& frame, CStructurePages& pages, const CDCOLLECTATTRIBDATA& data)
{
    // A page is loaded before it joins the sheet, and one whose pointer is null is neither loaded
    // nor added. StoreElementPages repeats these null tests, so a new element needs a matching
    // branch there.
    if (data.pBond != nullptr) {
        pages.bond.LoadRecord(*data.pBond);
        frame.AddPage(&pages.bond, kAttribPageOther, kBondTemplate, kIdsBond);
    }
    if (data.pText != nullptr) {
        pages.text.LoadRecord(*data.pText);
        frame.AddPage(&pages.text, kAttribPageOther, kTextTemplate, kIdsText);
    }
    if (data.pPoint != nullptr) {
        pages.point.LoadRecord(*data.pPoint);
        frame.AddPage(&pages.point, kAttribPageOther, kPointTemplate, kIdsPoint);
    }
    if (data.pEllipse != nullptr) {
        pages.ellipse.LoadRecord(*data.pEllipse);
        frame.AddPage(&pages.ellipse, kAttribPageOther, kEllipseTemplate, kIdsEllipse);
    }
}

void AddStylePages(CAttribExportSheet& frame, CStructurePages& pages, const CDCOLLECTATTRIBDATA& data)
{
    // Targets, captions and page slots share the index n: 1 is the ellipse line in each of them. A
    // further line needs an entry in both arrays here, a larger arrLines and a higher loop bound.
    LineAttr* const arrLineTargets[3] = {data.pPointLine, data.pEllipseLine, data.pEllipseMarkLine};
    const UINT arrLineCaptions[3] = {kIdsPointLine, kIdsEllipseLine, kIdsEllipseMarkLine};
    for (int n = 0; n < 3; ++n) {
        if (arrLineTargets[n] != nullptr)
            pages.arrLines[n] = frame.AddLinePage(arrLineTargets[n], nullptr, nullptr, arrLineCaptions[n]);
    }
    SFillStyle* const arrFillTargets[2] = {data.pPointFill, data.pEllipseFill};
    const UINT arrFillCaptions[2] = {kIdsPointFill, kIdsEllipseFill};
    for (int n = 0; n < 2; ++n) {
        if (arrFillTargets[n] != nullptr)
            pages.arrFills[n] = frame.AddFillPage(arrFillTargets[n], nullptr, arrFillCaptions[n]);
    }
    if (data.pLabelFont != nullptr) {
        // The record declares the colour as int while the page expects a COLORREF of the same 32
        // bits, so the cast lets both name one word. Font and colour go in by pointer, not as
        // loaded copies like the elements.
        pages.font.SetFontData(data.pLabelFont, reinterpret_cast<COLORREF*>(data.pLabelColor));
        frame.AddPage(&pages.font, kAttribPageOther, kFontTemplate, kIdsChemLabelFont);
    }
    if (data.p3DDisplay != nullptr) {
        pages.arrCheckCaptions[0].LoadString(kIds3DDisplay);
        int* arrTargets[1] = {data.p3DDisplay};
        pages.check.SetItems(pages.arrCheckCaptions, arrTargets, 1);
        frame.AddPage(&pages.check, kAttribPageOther, kOrvaneCommonCheckTemplate, kIdsCustomParts);
    }
}

void StoreElementPages(const CStructurePages& pages, const CDCOLLECTATTRIBDATA& data)
{
    // Called after OK alone. The line, fill, font and switch pages have no part here, since they
    // were given the host's pointers directly.
    if (data.pBond != nullptr)
        pages.bond.StoreRecord(data.pBond);
    if (data.pText != nullptr)
        pages.text.StoreRecord(data.pText);
    if (data.pPoint != nullptr)
        pages.point.StoreRecord(data.pPoint);
    if (data.pEllipse != nullptr)
        pages.ellipse.StoreRecord(data.pEllipse);
}

// The line and fill pages put their records back, also when the sheet never opened.
void RestoreStylePages(CStructurePages& pages)
{
    for (CLineStylePage* pLine : pages.arrLines) {
        if (pLine != nullptr)
            pLine->RestoreTargets();
    }
    for (CFillBrushPage* pFill : pages.arrFills) {
        if (pFill != nullptr)
            pFill->OnCancel();
    }
}

} // namespace chem_struct_exports

using namespace chem_struct_exports;

KRVDLG_EXPORT int KRVDLGGetChemBondProperty(BONDATTRIBDATA* pData)
{
    // The record type is deduced from the argument; the page type named here must have LoadRecord
    // and StoreRecord for it.
    return RunElementPage<CChemBondRecordPage>(pData);
}

KRVDLG_EXPORT int KRVDLGGetChemTextProperty(CDTEXTATTRIBDATA* pData)
{
    return RunElementPage<CChemTextRecordPage>(pData);
}

KRVDLG_EXPORT int KRVDLGGetChemPointProperty(CDPOINTATTRIBDATA* pData)
{
    return RunElementPage<CChemPointRecordPage>(pData);
}

KRVDLG_EXPORT int KRVDLGGetChemEllipseProperty(CDELLIPSEATTRIBDATA* pData)
{
    return RunElementPage<CChemEllipseRecordPage>(pData);
}

KRVDLG_EXPORT int KRVDLGGetCDCollectProperty(CDCOLLECTATTRIBDATA* pData)
{
    if (pData == nullptr)
        return 0;
    // The pages outlive the frame, whose sheet goes first.
    auto pPages = std::make_unique<CStructurePages>();
    CAttribExportSheet frame(pData->dwEngineContext);
    AddElementPages(frame, *pPages, *pData);
    AddStylePages(frame, *pPages, *pData);
    if (frame.Run() != 1) {
        // The frame is still in scope here, which matters because the line and fill page pointers
        // came from it. The element records need no restoring, as nothing has been stored in them
        // yet.
        RestoreStylePages(*pPages);
        return 0;
    }
    // The result 1 means that the sheet ended with OK, even if the user changed nothing; the flags
    // words tell the difference.
    StoreElementPages(*pPages, *pData);
    return 1;
}
