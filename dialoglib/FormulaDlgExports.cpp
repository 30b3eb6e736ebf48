// The arithmetic and formula dialogs for a host engine: the grid-cell dialog and the
// arithmetic sheet over the engine's records, judged by the engine; the presentation styles
// the engine keeps for a document; the matrix size. Each is the program's dialog under the
// library's ids.

#include <cstring>

#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/KrvEnginePreview.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/MathStrokeRecords.h"
#include "dialoglib/OrvaneExport.h"
#include "formula/DlgMathGrid.h"
#include "formula/EquStyleDlg.h"
#include "formula/MathTableSheet.h"
#include "formula/MetrixSetDlg.h"
#include "platform/ui/WinUser.h"

namespace formula_dlg_exports {

constexpr UINT kGridTemplate = 13002;
constexpr UINT kMathTablePageTemplate = 13000;
constexpr UINT kLinePageTemplate = 149;
constexpr UINT kStyleTemplate = 13026;
constexpr UINT kMatrixTemplate = 219;
constexpr UINT kIdsGlobal = 5214;
constexpr UINT kIdsCustomised = 5215;
constexpr UINT kIdsCellFrameLine = 5216;
constexpr UINT kIdsRuleLine = 5217;
constexpr UINT kIdsGuideLine = 5225;
constexpr UINT kIdsLines = 5266;
constexpr int kMessageUnits = 1024;
// The program's kind of the first style row; the others follow it from kind 5.
constexpr int kFirstRowKind = 4;

// The program's style dialog without its restore button, which would rewrite the program's own
// defaults rather than the host's.
class CKrvEquStyleDlg : public CEquStyleDlg {
public:
    BOOL OnInitDialog() override
    {
        CEquStyleDlg::OnInitDialog();
        if (CWnd* pRestore = GetDlgItem(kIdEquationStyleRestore))
            pRestore->ShowWindow(SW_HIDE);
        return TRUE;
    }
};

void ReadStyles(const KRVDLG_TEXTSTYLES& styles, EquationStyleRecord* pTable)
{
    for (int i = 0; i < kEquationStyleCount; ++i) {
        const KRVDLG_TEXTSTYLE& from = styles.arrStyles[i];
        EquationStyleRecord& to = pTable[i];
        to.nKind = kFirstRowKind + i;
        to.bAuto = from.bAuto;
        std::memcpy(to.szFace, from.szFace, sizeof(to.szFace));
        to.szFace[kKrvTextStyleFaceUnits - 1] = 0;
        to.bBold = from.bBold;
        to.bItalic = from.bItalic;
    }
}

void WriteStyles(const EquationStyleRecord* pTable, KRVDLG_TEXTSTYLES& styles)
{
    for (int i = 0; i < kEquationStyleCount; ++i) {
        KRVDLG_TEXTSTYLE& to = styles.arrStyles[i];
        to.bAuto = pTable[i].bAuto;
        std::memcpy(to.szFace, pTable[i].szFace, sizeof(to.szFace));
        to.bBold = pTable[i].bBold;
        to.bItalic = pTable[i].bItalic;
    }
}

} // namespace formula_dlg_exports

// The dialog edits the cell in place; a Cancel puts its 20 bytes back.
KRVDLG_EXPORT int KRVDLGGetMathTableGridAttr(KRVDLG_MATHTABLEGRID* pGrid)
{
    if (pGrid == nullptr || pGrid->pCell == nullptr)
        return 0;
    CLocalResource resource;
    CDlgMathGrid dlg;
    dlg.m_nIDTemplate = formula_dlg_exports::kGridTemplate;
    dlg.m_bSizesInHundredths = TRUE;
    dlg.SetCell(pGrid->pCell);
    if (dlg.DoModal() == IDOK)
        return 1;
    dlg.RestoreCell();
    return 0;
}

// Opened again on the record as edited until the engine accepts its expression or the user
// cancels; without the engine's judgement nothing is shown.
KRVDLG_EXPORT int KRVDLGGetMathTableAttr(KRVDLG_MATHTABLE* pTable)
{
    using namespace formula_dlg_exports;
    const KRVMATHTABLEISVALID pfnValid = KrvDlgEngine().pfnMathTableIsValidExpression;
    if (pTable == nullptr || pTable->pAttr == nullptr || pfnValid == nullptr)
        return 0;
    CLocalResource resource;
    CEnginePreviewScope preview(pTable->dwEngineContext);
    const MathTableSheetIds ids = {kMathTablePageTemplate, kIdsGlobal, kIdsCustomised, kLinePageTemplate,
                                   {kIdsCellFrameLine, kIdsRuleLine, kIdsGuideLine}, kIdsLines};
    const BOOL bOk = CMathTableSheet::Run(*pTable->pAttr, nullptr, ids, [pfnValid](MATHTABLEATTR& attr, CString& strMessage) {
        WCHAR szMessage[kMessageUnits] = {};
        if (pfnValid(&attr, szMessage, kMessageUnits) != 0)
            return TRUE;
        szMessage[kMessageUnits - 1] = 0;
        strMessage = szMessage;
        return FALSE;
    });
    return bOk ? 1 : 0;
}

// The document's styles as the engine keeps them, written back through the engine on OK.
KRVDLG_EXPORT int KRVDLGSetEquTextStyle(void* pDocument)
{
    using namespace formula_dlg_exports;
    const KrvEngineInterface engine = KrvDlgEngine();
    if (pDocument == nullptr || engine.pfnGetAutoTextStyle == nullptr || engine.pfnSetAutoTextStyle == nullptr)
        return 0;
    KRVDLG_TEXTSTYLES styles;
    std::memset(&styles, 0, sizeof(styles));
    if (engine.pfnGetAutoTextStyle(pDocument, &styles) == 0)
        return 0;
    EquationStyleRecord arrTable[kEquationStyleCount] = {};
    ReadStyles(styles, arrTable);
    int bAutoSet = styles.bAutoSet;
    CLocalResource resource;
    CKrvEquStyleDlg dlg;
    dlg.m_nIDTemplate = kStyleTemplate;
    dlg.Attach(&bAutoSet, arrTable, kEquationStyleCount);
    if (dlg.DoModal() != IDOK)
        return 0;
    styles.bAutoSet = bAutoSet;
    WriteStyles(arrTable, styles);
    return engine.pfnSetAutoTextStyle(pDocument, &styles) != 0 ? 1 : 0;
}

KRVDLG_EXPORT int KRVDLGGetEqMetrixSetParam(LONG* pRows, LONG* pColumns)
{
    if (pRows == nullptr || pColumns == nullptr)
        return 0;
    CLocalResource resource;
    CMetrixSetDlg dlg;
    dlg.m_nIDTemplate = formula_dlg_exports::kMatrixTemplate;
    dlg.m_nRows = *pRows;
    dlg.m_nColumns = *pColumns;
    if (dlg.DoModal() != IDOK)
        return 0;
    *pRows = dlg.m_nRows;
    *pColumns = dlg.m_nColumns;
    return 1;
}
