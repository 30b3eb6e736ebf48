#include "legacydialogs/VarnetExports.h"

#include <memory>

#include "legacydialogs/AniBtnSheet.h"
#include "legacydialogs/AniOptionSheet.h"
#include "legacydialogs/ColorFromValue.h"
#include "legacydialogs/ParameterColorDlg.h"
#include "legacydialogs/TransformDlgs.h"
#include "legacydialogs/VarnetShowDialogs.h"
#include "legacydialogs/VarnetApp.h"
#include "legacydialogs/VarnetResourceScope.h"

namespace varnet_exports {

// A dialog over a copy of the caller's record: a null record opens the dialog's own defaults,
// and nothing is copied back then.
template <typename Dialog, typename Record>
int RunRecordDialog(Record* pRecord, CWnd* pParent)
{
    const CVarnetResourceScope scope(VarnetApp());
    Dialog dialog(pParent);
    dialog.CopyIn(pRecord);
    if (dialog.DoModal() != IDOK)
        return 0;
    dialog.CopyOut(pRecord);
    return 1;
}

} // namespace varnet_exports

extern "C" {

VARNET_API void SetDLLUIRes(HINSTANCE hModule) { VarnetApp().m_hUiResource = hModule; }

VARNET_API PFNEVALUATE SetEEFunc(PFNEVALUATE pfnEvaluate)
{
    VarnetApp().m_pfnEvaluate = pfnEvaluate;
    return pfnEvaluate;
}

VARNET_API COLORREF GetColorFromValue(PARAMCOLOR* pSettings, double dValue)
{
    if (pSettings == nullptr)
        return 0;
    return ColorFromValue(pSettings, dValue);
}

// The host fills the timing page's trigger list before the sheet shows; OK copies the record
// and its sound block back. A null record opens the sheet's own values.
VARNET_API int DLGShowAniOptionSheet(int nKind, ANIOPTIONPARAM* pRecord, PFNENUMTRIGGERS pfnEnumerate, void* pContext,
                                     int nStartPage, const WCHAR* pszCaption, CWnd* pParent)
{
    const CVarnetResourceScope scope(VarnetApp());
    auto pSheet = std::make_unique<CAniOptionSheet>(nKind, pszCaption, pParent, nStartPage);
    pSheet->SetOptionData(pRecord);
    if (pfnEnumerate != nullptr)
        pfnEnumerate(AddTriggerObject, pSheet->GetTimePage(), pContext);
    if (pSheet->DoModal() != IDOK)
        return 0;
    pSheet->GetOptionData(pRecord);
    return 1;
}

// The program's own sheet on Varnet's template; the pen colour given is the one shown. After OK
// the record's list is replaced by a copy of the edited one.
VARNET_API int DLGShowSlideShowSheet(SLIDESHOWPARAM* pRecord, int nStartPage, const WCHAR* pszCaption, CWnd* pParent)
{
    const CVarnetResourceScope scope(VarnetApp());
    return RunVarnetShowSetup(pRecord, nStartPage, pszCaption, pParent);
}

// The list passed in stays as it was; the caller frees the new one with FreeCustomShowList.
VARNET_API CUSTOMSHOWLIST* DLGShowCustomPlayListDlg(CUSTOMSHOWLIST* pLists, CWnd* pParent)
{
    const CVarnetResourceScope scope(VarnetApp());
    return RunVarnetCustomShows(pLists, pParent);
}

// The record changes only after OK, and for a function variable only once it evaluates: a
// host that reads the record without the result never takes a failed formula for a good one.
VARNET_API int DLGShowAniBtnShowSheet(ANIBTNSHEETPARAM* pRecord, PFNENUMOBJECTS pfnParents, PFNENUMOBJECTS pfnChildren,
                                      PFNENUMVARIABLES pfnVariables, void* pContext2, void* pContext1, int nStartPage,
                                      const WCHAR* pszCaption, CWnd* pHostWindow, PFNSELECTOBJECT pfnSelect)
{
    if (pRecord == nullptr)
        return 0;
    const CVarnetResourceScope scope(VarnetApp());
    auto pSheet = std::make_unique<CAniBtnSheet>(pszCaption, pHostWindow, nStartPage, pRecord);
    pSheet->Prepare(pfnSelect, {pfnParents, pfnChildren, pfnVariables, pContext2, pContext1});
    if (pSheet->DoModal() != IDOK)
        return 0;
    const int nChanged = pSheet->IsLabelChanged();
    if (!pSheet->EvaluatesFunction())
        return 0;
    pSheet->GetParam(pRecord);
    pRecord->nChanged = nChanged;
    return 1;
}

VARNET_API int DLGShowTransformMoveDlg(TRANSFORMPARAM* pRecord, CWnd* pParent)
{
    return varnet_exports::RunRecordDialog<CTransformMoveDlg>(pRecord, pParent);
}

VARNET_API int DLGShowTransformRotateDlg(TRANSFORMPARAM* pRecord, CWnd* pParent)
{
    return varnet_exports::RunRecordDialog<CTransformRotateDlg>(pRecord, pParent);
}

VARNET_API int DLGShowTransformScaleDlg(TRANSFORMPARAM* pRecord, CWnd* pParent)
{
    return varnet_exports::RunRecordDialog<CTransformScaleDlg>(pRecord, pParent);
}

VARNET_API int DLGShowParameterColorDlg(PARAMCOLOR* pRecord, CWnd* pParent)
{
    return varnet_exports::RunRecordDialog<CParameterColorDlg>(pRecord, pParent);
}

VARNET_API int DLGShowFunctionDlg() { return 0; }

} // extern "C"
