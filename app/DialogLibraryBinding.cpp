/*
 * Hands the dialog library four host services: an evaluator, two enumeration callbacks and the
 * pinyin interface. The host record is filled first; then each setter export is resolved through
 * the library manager and called before the next one is looked up, so a failure leaves the earlier
 * services in force.
 */
#include "app/DialogLibraryBinding.h"

#include "app/DLLManager.h"
#include "Pg/PgBoardServices.h"
#include "mathkit/FormulaFunctionVariable.h"
#include "text/PinYinInterface.h"

DIALOGLIBRARYHOST GetDialogLibraryHost()
{
    DIALOGLIBRARYHOST host;
    host.pfnEvaluator = &EvaluateFunctionVariable;
    host.pfnEnumVariables = &EnumPgVarCallback;
    host.pfnEnumVectors = &EnumPgVectorCallback;
    host.pPinYin = GetPinYinInterface();
    // The evaluator reads the variables the library names from their elements.
    BindFunctionVariableValues();
    return host;
}

FARPROC CDialogLibraryBinding::Resolve(FARPROC& pfnCached, LPCSTR pszExport)
{
    // A null result does not count as cached, so a later call asks the manager again.
    if (pfnCached == nullptr)
        pfnCached = m_pManager->GetFunction(m_pszLibrary, pszExport);
    return pfnCached;
}

int CDialogLibraryBinding::Bind(const DIALOGLIBRARYHOST& host)
{
    // The results of the four calls tell only whether an argument was null; they are not used.
    if (Resolve(m_pfnSetEEFunc, "SetEEFunc") == nullptr)
        return 0;
    // The resolved address carries no type; the cast must match the export's real parameters and
    // calling convention.
    reinterpret_cast<SETEEFUNC>(m_pfnSetEEFunc)(host.pfnEvaluator);
    if (Resolve(m_pfnSetEnumPgVarFunc, "KRVDLGSetEnumPgVarFunc") == nullptr)
        return 0;
    (void)reinterpret_cast<SETENUMPGVARFUNC>(m_pfnSetEnumPgVarFunc)(host.pfnEnumVariables);
    if (Resolve(m_pfnSetEnumPgVectorFunc, "KRVDLGSetEnumPgVectorFunc") == nullptr)
        return 0;
    (void)reinterpret_cast<SETENUMPGVECTORFUNC>(m_pfnSetEnumPgVectorFunc)(host.pfnEnumVectors);
    if (Resolve(m_pfnSetPinYinInterface, "KRVDLGSetPinYinInterface") == nullptr)
        return 0;
    (void)reinterpret_cast<SETPINYININTERFACE>(m_pfnSetPinYinInterface)(host.pPinYin);
    return 1;
}

int BindDialogLibraryCallbacks()
{
    // Static, so a repeated call reuses the resolved addresses, although it calls the setters
    // again.
    static CDialogLibraryBinding s_binding(GetDLLManager(), u"Orvane");
    return s_binding.Bind(GetDialogLibraryHost());
}
