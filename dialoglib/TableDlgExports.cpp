// The table dialogs for a host engine: the program's insert-table, insert-cells and split-cell
// dialogs and its table property pages under the library's ids, the library's own text-table
// conversions, and the border-and-shading sheet over the host's text and paragraph.

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/KrvTableBorderPage.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/TableDlgRecords.h"
#include "dialoglib/TableTextDialogs.h"
#include "graphics/FillBrushPage.h"
#include "graphics/FillStyle.h"
#include "platform/ui/WinUser.h"
#include "table/TableAttribNormalPage.h"
#include "table/TableCellDialogs.h"
#include "table/TableInsertTblDlg.h"

namespace table_dlg_exports {

constexpr UINT kInsertTableTemplate = 436;
constexpr UINT kInsertCellsTemplate = 437;
constexpr UINT kSplitCellTemplate = 438;
constexpr UINT kNormalPageTemplate = 444;
constexpr UINT kBorderPageTemplate = kKrvBorderPageTemplate;
constexpr UINT kIdsAuto = 5004;
constexpr UINT kIdsSplitRows = 5244;
constexpr UINT kIdsTableBorder = 5246;
constexpr UINT kIdsNormal = 5247;
constexpr UINT kIdsCellBorder = 5248;
constexpr UINT kIdsTableGroup = 5361;
constexpr UINT kIdsCellGroup = 5362;
constexpr UINT kIdsBorder = 5405;
constexpr UINT kIdsTextBorderGroup = 5406;
constexpr UINT kIdsParagraphBorderGroup = 5407;
constexpr int kCellChoices = 4;

// The library's record is the first 20 bytes of the program's.
template <typename From, typename To>
void CopyCreateTable(const From& from, To& to)
{
    // Copied field by field because the template serves both directions between two distinct
    // types. Whatever the program's record holds beyond these fields keeps the value the dialog
    // gave it, and nothing is written past the end of the shorter library record.
    to.nColumns = from.nColumns;
    to.nRows = from.nRows;
    to.nReserved[0] = from.nReserved[0];
    to.nReserved[1] = from.nReserved[1];
    to.bRemember = from.bRemember;
}

// The insert-cells dialog starts with only the given choice checked.
class CKrvInstCellDlg : public CTableInstCellDlg {
public:
    BOOL OnInitDialog() override
    {
        // The host's choice is set aside while the base class initialises, then put back after the
        // buttons have been cleared, so that m_nChoice and the checked button agree when the
        // dialog appears.
        const int nChoice = m_nChoice;
        m_nChoice = kInsertCellsNone;
        CTableInstCellDlg::OnInitDialog();
        // This relies on the four buttons having consecutive ids from kIdcCellsShiftRight on;
        // choice 2, for example, is the button at kIdcCellsShiftRight + 2.
        for (int i = 0; i < kCellChoices; ++i)
            CheckDlgButton(static_cast<int>(kIdcCellsShiftRight) + i, BST_UNCHECKED);
        m_nChoice = nChoice;
        // The choice comes from a host byte and may lie outside 0 to 3. A value such as 7 checks
        // no button, but stays in m_nChoice.
        if (nChoice >= 0 && nChoice < kCellChoices)
            CheckDlgButton(static_cast<int>(kIdcCellsShiftRight) + nChoice, BST_CHECKED);
        return TRUE;
    }
};

// One group of the border-and-shading sheet: the request the host answered and its pages.
struct CBorderFillGroup {
    TABLEBORDERRECORD borders;
    // The fill page is attached to this member by address, and request.pFill points to it as well,
    // so no separate fetch follows the sheet as it does for the borders.
    SFillStyle fill;
    KRVDLG_BORDERFILL_REQUEST request{};
    CKrvTableBorderPage borderPage;
    CFillBrushPage fillPage;
    // Set once the host has answered for this group and its pages are in the sheet; the write-back
    // loop skips groups without it.
    bool bShown = false;

    // The request points at the borders and fill of this same object. A group must therefore stay
    // where it was constructed: a copy's request would still refer to the members of the source.
    CBorderFillGroup(int nKind)
    {
        request.nKind = nKind;
        request.pBorders = &borders;
        request.pFill = &fill;
    }
};

} // namespace table_dlg_exports

KRVDLG_EXPORT int KRVDLGGetTableInsertTblData(KRVDLG_CREATETABLESTRUCT* pRecord)
{
    using namespace table_dlg_exports;
    if (pRecord == nullptr)
        return 0;
    CLocalResource resource;
    CTableInsertTblDlg dlg;
    // The dialog class is the program's, so the library's template and text ids have to be in
    // place before DoModal creates the window.
    dlg.m_nIDTemplate = kInsertTableTemplate;
    dlg.m_nIDAutoText = kIdsAuto;
    // The dialog works on its own record, and the host's is written only after OK, so a Cancel
    // leaves it untouched.
    CopyCreateTable(*pRecord, dlg.m_record);
    if (dlg.DoModal() != IDOK)
        return 0;
    CopyCreateTable(dlg.m_record, *pRecord);
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetTableInstCellType(BYTE* pChoice)
{
    using namespace table_dlg_exports;
    if (pChoice == nullptr)
        return 0;
    CLocalResource resource;
    CKrvInstCellDlg dlg;
    dlg.m_nIDTemplate = kInsertCellsTemplate;
    dlg.m_nChoice = *pChoice;
    if (dlg.DoModal() != IDOK)
        return 0;
    *pChoice = static_cast<BYTE>(dlg.m_nChoice);
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetTableSplitCellStruct(SPLITECELLSTRUCT* pRecord)
{
    using namespace table_dlg_exports;
    if (pRecord == nullptr)
        return 0;
    CLocalResource resource;
    CTableSplitCellDlg dlg;
    dlg.m_nIDTemplate = kSplitCellTemplate;
    dlg.m_nIDRowsWarning = kIdsSplitRows;
    // The dialog edits a copy, so the host's record does not change while the dialog is open.
    dlg.m_record = *pRecord;
    if (dlg.DoModal() != IDOK)
        return 0;
    *pRecord = dlg.m_record;
    return 1;
}

// The dialog edits the separator in place; a Cancel puts it back.
KRVDLG_EXPORT int KRVDLGGetTableTbl2TxtData(UINT* pSeparator)
{
    if (pSeparator == nullptr)
        return 0;
    CLocalResource resource;
    CTableTbl2TxtDlg dlg(pSeparator);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

// Without the engine's count of the text nothing is shown.
KRVDLG_EXPORT int KRVDLGGetTableTxt2TblData(KRVDLG_TXT2TBL_PARAM* pParam)
{
    // Read once into a local, so that the pointer tested for null is the very one the dialog is
    // given.
    const KRVPRECONVERTTEXT2TABLE pfnCount = KrvDlgEngine().pfnPreConvertText2Table;
    if (pParam == nullptr || pfnCount == nullptr)
        return 0;
    CLocalResource resource;
    CTableTxt2TblDlg dlg(pParam, pfnCount);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

KRVDLG_EXPORT int KRVDLGGetTableCollectAttr(KRVDS_TABLECOLLECT_ATTR* pAttr)
{
    using namespace table_dlg_exports;
    if (pAttr == nullptr || pAttr->pTableBorders == nullptr || pAttr->pCellBorders == nullptr || pAttr->pNormal == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwHostContext);
    // The pages are locals and the frame receives only their addresses. They have to outlive Run,
    // because the edited borders and the normal record are read back from them afterwards.
    CKrvTableBorderPage cellBorderPage;
    CFillBrushPage cellFillPage;
    CTableAttribNormalPage normalPage;
    CKrvTableBorderPage tableBorderPage;
    CFillBrushPage tableFillPage;
    cellBorderPage.SetBorderRecordWithPreset(*pAttr->pCellBorders);
    tableBorderPage.SetBorderRecordWithPreset(*pAttr->pTableBorders);
    normalPage.SetNormalRecord(*pAttr->pNormal);
    // The fills are handed over as the host's own pointers, unlike the borders and the normal
    // record, which are loaded into the pages by value and fetched after OK.
    cellFillPage.Attach(pAttr->pCellFill, nullptr);
    tableFillPage.Attach(pAttr->pTableFill, nullptr);
    // Both border pages use one template and both fill pages another; the group text, and for the
    // borders the caption too, tells cell from table. Pages of one group are added next to each
    // other.
    frame.AddPage(&cellBorderPage, kAttribPageOther, kBorderPageTemplate, kIdsCellBorder, kIdsCellGroup);
    frame.AddPage(&cellFillPage, kAttribPageFill, kOrvaneFillPageTemplate, kIdsFillCaption, kIdsCellGroup);
    frame.AddPage(&normalPage, kAttribPageOther, kNormalPageTemplate, kIdsNormal, kIdsTableGroup);
    frame.AddPage(&tableBorderPage, kAttribPageOther, kBorderPageTemplate, kIdsTableBorder, kIdsTableGroup);
    frame.AddPage(&tableFillPage, kAttribPageFill, kOrvaneFillPageTemplate, kIdsFillCaption, kIdsTableGroup);
    if (frame.Run() == 0)
        return 0;
    // Reached only after OK, so a cancelled sheet leaves the host's border and normal records as
    // they were.
    cellBorderPage.GetBorderRecord(pAttr->pCellBorders);
    tableBorderPage.GetBorderRecord(pAttr->pTableBorders);
    normalPage.GetNormalRecord(pAttr->pNormal);
    return 1;
}

// The host's text and paragraph borders, each shown only when the host has them; without the
// engine's exchange nothing is shown.
KRVDLG_EXPORT int KRVDLGGetBorderFillAttr(void* pHostObject)
{
    using namespace table_dlg_exports;
    // Taken as a local copy, so the entries checked here are the same ones used for reading before
    // the sheet and writing after it.
    const KrvEngineInterface engine = KrvDlgEngine();
    if (pHostObject == nullptr || engine.pfnGetBorderFill == nullptr || engine.pfnSetBorderFill == nullptr)
        return 0;
    CAttribExportSheet frame(0);
    // Each element is built in place from its initialiser, as C++17 guarantees, so the pointers
    // inside its request refer to the array element itself and not to a temporary.
    CBorderFillGroup groups[] = {CBorderFillGroup(kBorderFillText), CBorderFillGroup(kBorderFillParagraph)};
    bool bAnyShown = false;
    for (CBorderFillGroup& group : groups) {
        // An answer of 0 means this group gets no pages and bShown stays false; the other group
        // can still be shown.
        if (engine.pfnGetBorderFill(pHostObject, &group.request) == 0)
            continue;
        const UINT nGroup = group.request.nKind == kBorderFillText ? kIdsTextBorderGroup : kIdsParagraphBorderGroup;
        group.borderPage.SetBorderRecordWithPreset(group.borders);
        group.fillPage.Attach(&group.fill, nullptr);
        frame.AddPage(&group.borderPage, kAttribPageOther, kBorderPageTemplate, kIdsBorder, nGroup);
        frame.AddPage(&group.fillPage, kAttribPageFill, kOrvaneFillPageTemplate, kIdsFillCaption, nGroup);
        group.bShown = bAnyShown = true;
    }
    // With no group answered the test stops before Run, so a sheet without pages is never opened.
    if (!bAnyShown || frame.Run() == 0)
        return 0;
    for (CBorderFillGroup& group : groups) {
        if (!group.bShown)
            continue;
        // The page's borders go into group.borders, where request.pBorders already points, so the
        // request that fetched the values can carry the edited ones back unchanged in form.
        group.borderPage.GetBorderRecord(&group.borders);
        (void)engine.pfnSetBorderFill(pHostObject, &group.request);
    }
    return 1;
}
