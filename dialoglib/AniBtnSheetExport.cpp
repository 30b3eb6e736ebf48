// The property sheet of a geometry element, as the host shows it for the element's property
// command: the host fills the record from the element and applies it after a 1.

#include <cstring>
#include <memory>
#include <type_traits>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "dialoglib/AniBtnSheet.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_sheet_export {

// Whether the label as edited differs from the label as the host found it.
bool IsLabelChanged(const ANIBTNPARAM& r)
{
    return std::memcmp(&r.lfEdited, &r.lfFound, sizeof(LOGFONTW)) != 0 || r.crTextEdited != r.crTextFound ||
           r.dwFillEdited != r.dwFillFound || CString(r.szName) != CString(r.szNameFound);
}

} // namespace ani_btn_sheet_export

// The caption the host passes stands in until the sheet gives the kind's own.
KRVDLG_EXPORT int DLGShowAniBtnShowSheet(void* pRecord, CPgCollect* pBoard, CPgBase* pSelf, int nStartPage,
                                         const char* /*pszCaption*/, void* pParent)
{
    if (pRecord == nullptr)
        return 0;
    auto* pCaller = static_cast<ANIBTNPARAM*>(pRecord);
    CLocalResource resource;
    CAniBtnSheet sheet(*pCaller, pBoard, pSelf, nStartPage, static_cast<CWnd*>(pParent));
    (void)sheet.SetRecord(pCaller);
    if (sheet.DoModal() != IDOK)
        return 0;
    auto pEdited = std::make_unique<ANIBTNPARAM>();
    (void)sheet.GetRecord(pEdited.get());
    sheet.TakeKindPage(*pEdited);
    (void)sheet.SetRecord(pEdited.get());
    (void)sheet.GetRecord(pCaller);
    pCaller->bCreateLabel = ani_btn_sheet_export::IsLabelChanged(*pCaller) ? 1 : 0;
    // A function variable whose formula does not evaluate is not applied.
    return sheet.EvaluateFunction() != 0 ? 1 : 0;
}
static_assert(std::is_same_v<decltype(&DLGShowAniBtnShowSheet), PgAniBtnSheetFn>);
