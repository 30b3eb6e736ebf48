// The host set-up: the host hands over its evaluator, its two board enumerators and its pinyin
// entries once after loading the library, and the library keeps them for the rest of the run.

#include "dialoglib/HostServices.h"

#include <type_traits>

#include "dialoglib/KrvDlgApp.h"
#include "dialoglib/OrvaneExport.h"

namespace krvdlg_host {

EEFUNC g_pfnEvaluator = nullptr;
ENUMPGVARFUNC g_pfnEnumVariables = nullptr;
ENUMPGVECTORFUNC g_pfnEnumVectors = nullptr;
PinYinInterface g_pinYin = {};

} // namespace krvdlg_host

EEFUNC KrvDlgEvaluator() { return krvdlg_host::g_pfnEvaluator; }

const PinYinInterface& KrvDlgPinYinEntries() { return krvdlg_host::g_pinYin; }
PinYinInterface& KrvDlgPinYinSlots() { return krvdlg_host::g_pinYin; }

void CallEnumPgVarFunc(void* pBoard, ENUMPGVARITEMFUNC pfnItem, void* pUser)
{
    if (krvdlg_host::g_pfnEnumVariables != nullptr)
        (void)krvdlg_host::g_pfnEnumVariables(pBoard, pfnItem, pUser);
}

void CallEnumPgVectorFunc(void* pBoard, ENUMPGVECTORITEMFUNC pfnItem, void* pUser)
{
    if (krvdlg_host::g_pfnEnumVectors != nullptr)
        (void)krvdlg_host::g_pfnEnumVectors(pBoard, pfnItem, pUser);
}

KRVDLG_EXPORT void SetEEFunc(EEFUNC pfnEvaluator) { krvdlg_host::g_pfnEvaluator = pfnEvaluator; }

KRVDLG_EXPORT int KRVDLGSetEnumPgVarFunc(ENUMPGVARFUNC pfnEnumerator)
{
    if (pfnEnumerator == nullptr)
        return 0;
    krvdlg_host::g_pfnEnumVariables = pfnEnumerator;
    return 1;
}

KRVDLG_EXPORT int KRVDLGSetEnumPgVectorFunc(ENUMPGVECTORFUNC pfnEnumerator)
{
    if (pfnEnumerator == nullptr)
        return 0;
    krvdlg_host::g_pfnEnumVectors = pfnEnumerator;
    return 1;
}

// The table is copied, not kept: the host may change or drop it afterwards.
KRVDLG_EXPORT int KRVDLGSetPinYinInterface(const PinYinInterface* pInterface)
{
    if (pInterface == nullptr)
        return 0;
    krvdlg_host::g_pinYin = *pInterface;
    return 1;
}

KRVDLG_EXPORT int KRVDLGInitFuncFromKrvDLL()
{
    KrvDlgEngineBindingFlag() = 1;
    return 1;
}

// Taken as it stands; null means the library's own module at the next dialog.
KRVDLG_EXPORT void KRVDLGSetDLLUIRes(void* hUiResource) { KrvDlgUiResource() = static_cast<HINSTANCE>(hUiResource); }

static_assert(std::is_same_v<decltype(&SetEEFunc), SETEEFUNC>);
static_assert(std::is_same_v<decltype(&KRVDLGSetEnumPgVarFunc), SETENUMPGVARFUNC>);
static_assert(std::is_same_v<decltype(&KRVDLGSetEnumPgVectorFunc), SETENUMPGVECTORFUNC>);
static_assert(std::is_same_v<decltype(&KRVDLGSetPinYinInterface), SETPINYININTERFACE>);
