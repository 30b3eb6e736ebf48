#pragma once
// The dialog library's exports that the variable, vector and motion commands ask with. They
// are bound by name on the first command of the family and kept; an export that cannot be
// bound stays null, and a command that needs it ends as if its dialog had been cancelled.

#include "Pg/PgAniBtnSheet.h"
#include "dialoglib/ParamColor.h"
#include "dialoglib/TrackSampleNum.h"
#include "dialoglib/VariableDialogs.h"

struct VariableDialogExports {
    PFN_KRVDLGGetConstVarValue pfnGetConstVarValue = nullptr;
    PgAniBtnSheetFn pfnShowAniBtnShowSheet = nullptr;
    PFN_KRVDLGGetVarPointParam pfnGetVarPointParam = nullptr;
    PgTrackSampleNumFn pfnGetTrackSampleNum = nullptr;
    // Bound with the others; no command asks with it.
    PFN_KRVDLGGetVarValue pfnGetVarPtOnCircleRatio = nullptr;
    PFN_KRVDLGGetVarValue pfnGetVarPtOnLineRatio = nullptr;
    PFN_KRVDLGGetVector pfnGetVector = nullptr;
    PFN_KRVDLGGetDefVectorParam pfnGetDefVectorParam = nullptr;
    PFN_KRVDLGGetVarValue pfnGetVarAngle = nullptr;
    PFN_KRVDLGGetVarValue pfnGetResizeRatio = nullptr;
    PFN_KRVDLGGetVarVector pfnGetVarVector = nullptr;
};

// The exports, bound on the first call and kept.
const VariableDialogExports& GetVariableDialogExports();
// The colour-by-parameter dialog, bound on the first call that needs it and kept.
PgParameterColorDlgFn GetParameterColorDialog();

// Finds an export of the dialog library by name; null when it is missing.
using VariableDialogResolver = void* (*)(const char* pszExport);
// Puts another library in the place of the dialog library (tests answer for the user with one
// of their own); null goes back to the library manager. Either way the exports are bound again
// on the next call.
void SetVariableDialogResolver(VariableDialogResolver pfnResolver);
