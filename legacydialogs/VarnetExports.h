#pragma once
// The exports of Varnet.dll: modal dialogs and sheets over the records of VarnetRecords.h, and
// the colour of a value in a parameter range. A dialog export answers 1 exactly when the user
// confirmed with OK; only then does it copy the dialog's values back.

#include "legacydialogs/VarnetRecords.h"

#define VARNET_API __attribute__((visibility("default")))

extern "C" {

VARNET_API void SetDLLUIRes(HINSTANCE hModule);
VARNET_API PFNEVALUATE SetEEFunc(PFNEVALUATE pfnEvaluate);
VARNET_API COLORREF GetColorFromValue(PARAMCOLOR* pSettings, double dValue);

VARNET_API int DLGShowAniOptionSheet(int nKind, ANIOPTIONPARAM* pRecord, PFNENUMTRIGGERS pfnEnumerate, void* pContext,
                                     int nStartPage, const WCHAR* pszCaption, CWnd* pParent);
VARNET_API int DLGShowSlideShowSheet(SLIDESHOWPARAM* pRecord, int nStartPage, const WCHAR* pszCaption, CWnd* pParent);
VARNET_API CUSTOMSHOWLIST* DLGShowCustomPlayListDlg(CUSTOMSHOWLIST* pLists, CWnd* pParent);
VARNET_API int DLGShowAniBtnShowSheet(ANIBTNSHEETPARAM* pRecord, PFNENUMOBJECTS pfnParents, PFNENUMOBJECTS pfnChildren,
                                      PFNENUMVARIABLES pfnVariables, void* pContext2, void* pContext1, int nStartPage,
                                      const WCHAR* pszCaption, CWnd* pHostWindow, PFNSELECTOBJECT pfnSelect);
VARNET_API int DLGShowTransformMoveDlg(TRANSFORMPARAM* pRecord, CWnd* pParent);
VARNET_API int DLGShowTransformRotateDlg(TRANSFORMPARAM* pRecord, CWnd* pParent);
VARNET_API int DLGShowTransformScaleDlg(TRANSFORMPARAM* pRecord, CWnd* pParent);
VARNET_API int DLGShowParameterColorDlg(PARAMCOLOR* pRecord, CWnd* pParent);
VARNET_API int DLGShowFunctionDlg();

} // extern "C"

// The names the host binds, in the order above.
inline constexpr const char* kVarnetExportNames[] = {
    "SetDLLUIRes",           "SetEEFunc",                "GetColorFromValue",       "DLGShowAniOptionSheet",
    "DLGShowSlideShowSheet", "DLGShowCustomPlayListDlg", "DLGShowAniBtnShowSheet",  "DLGShowTransformMoveDlg",
    "DLGShowTransformRotateDlg", "DLGShowTransformScaleDlg", "DLGShowParameterColorDlg", "DLGShowFunctionDlg",
};
