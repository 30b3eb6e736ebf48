/*
 * Looks up dialog functions by export name when first asked and keeps the pointers. Resolve asks
 * the installed resolver, or the DLL manager when there is none. SetVariableDialogResolver forgets
 * all that was bound, so the next request looks it up again.
 */
#include "view/VariableDialogExports.h"

#include "app/DLLManager.h"

namespace variable_dialog_exports {

VariableDialogResolver g_pfnResolver = nullptr;
VariableDialogExports g_exports;
BOOL g_bBound = FALSE;
PgParameterColorDlgFn g_pfnColorDialog = nullptr;
BOOL g_bColorDialogBound = FALSE;

void* Resolve(const char* pszExport)
{
    if (g_pfnResolver != nullptr)
        return g_pfnResolver(pszExport);
    CDLLManager* pManager = GetDLLManager();
    // Without a manager the pointer is null, so callers must test each one before calling.
    return pManager != nullptr ? reinterpret_cast<void*>(pManager->GetFunction(u"Orvane", pszExport)) : nullptr;
}

// The cast is unchecked, so the type of *ppfn must match the export's real signature.
template <typename Function>
void Bind(Function* ppfn, const char* pszExport)
{
    *ppfn = reinterpret_cast<Function>(Resolve(pszExport));
}

} // namespace variable_dialog_exports

const VariableDialogExports& GetVariableDialogExports()
{
    using namespace variable_dialog_exports;
    if (g_bBound)
        return g_exports;
    // Set before the lookups, so an export that was not found is not tried again until a resolver
    // is set.
    g_bBound = TRUE;
    Bind(&g_exports.pfnGetConstVarValue, "KRVDLGGetConstVarValue");
    Bind(&g_exports.pfnShowAniBtnShowSheet, "DLGShowAniBtnShowSheet");
    Bind(&g_exports.pfnGetVarPointParam, "KRVDLGGetVarPointParam");
    Bind(&g_exports.pfnGetTrackSampleNum, "KRVDLGGetTrackSampleNum");
    Bind(&g_exports.pfnGetVarPtOnCircleRatio, "KRVDLGGetVarPtOnCircleRatio");
    Bind(&g_exports.pfnGetVarPtOnLineRatio, "KRVDLGGetVarPtOnLineRatio");
    Bind(&g_exports.pfnGetVector, "KRVDLGGetVector");
    Bind(&g_exports.pfnGetDefVectorParam, "KRVDLGGetDefVectorParam");
    Bind(&g_exports.pfnGetVarAngle, "KRVDLGGetVarAngle");
    Bind(&g_exports.pfnGetResizeRatio, "KRVDLGGetResizeRatio");
    Bind(&g_exports.pfnGetVarVector, "KRVDLGGetVarVector");
    return g_exports;
}

PgParameterColorDlgFn GetParameterColorDialog()
{
    using namespace variable_dialog_exports;
    // Bound apart from the table under its own flag, so asking for one does not look up the other.
    if (!g_bColorDialogBound) {
        g_bColorDialogBound = TRUE;
        Bind(&g_pfnColorDialog, "DLGShowParameterColorDlg");
    }
    return g_pfnColorDialog;
}

void SetVariableDialogResolver(VariableDialogResolver pfnResolver)
{
    using namespace variable_dialog_exports;
    g_pfnResolver = pfnResolver;
    // Clears the table in place, so references handed out earlier see it emptied until the next
    // GetVariableDialogExports.
    g_exports = VariableDialogExports{};
    g_bBound = FALSE;
    g_pfnColorDialog = nullptr;
    g_bColorDialogBound = FALSE;
}
