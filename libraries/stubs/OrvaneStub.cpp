// The dialog library's host set-up: the program hands over its evaluator, the two board
// enumerators and the pinyin table once after loading the library, and the library keeps them.
// FIXME: the library's dialogs come with the dialog library itself; until then every dialog
// export answers as a cancelled dialog (0), so no caller takes a result that was never asked.

#include <type_traits>

#include "Pg/PgAniBtnSheet.h"
#include "dialoglib/HostCallbacks.h"

namespace {

EEFUNC g_pfnEvaluator = nullptr;
ENUMPGVARFUNC g_pfnEnumVariables = nullptr;
ENUMPGVECTORFUNC g_pfnEnumVectors = nullptr;
PinYinInterface g_pinYin = {};
int g_nEngineBinding = 0;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void SetEEFunc(EEFUNC pfnEvaluator) { g_pfnEvaluator = pfnEvaluator; }

__attribute__((visibility("default"))) int KRVDLGSetEnumPgVarFunc(ENUMPGVARFUNC pfnEnumerator)
{
    if (pfnEnumerator == nullptr)
        return 0;
    g_pfnEnumVariables = pfnEnumerator;
    return 1;
}

__attribute__((visibility("default"))) int KRVDLGSetEnumPgVectorFunc(ENUMPGVECTORFUNC pfnEnumerator)
{
    if (pfnEnumerator == nullptr)
        return 0;
    g_pfnEnumVectors = pfnEnumerator;
    return 1;
}

__attribute__((visibility("default"))) int KRVDLGSetPinYinInterface(const PinYinInterface* pInterface)
{
    if (pInterface == nullptr)
        return 0;
    g_pinYin = *pInterface;
    return 1;
}

__attribute__((visibility("default"))) int KRVDLGInitFuncFromKrvDLL()
{
    g_nEngineBinding = 1;
    return 1;
}

// The variable enumeration the library's dialogs use: nothing without an enumerator.
__attribute__((visibility("default"))) void CallEnumPgVarFunc(void* pBoard, ENUMPGVARITEMFUNC pfnItem, void* pUser)
{
    if (g_pfnEnumVariables != nullptr)
        (void)g_pfnEnumVariables(pBoard, pfnItem, pUser);
}

__attribute__((visibility("default"))) void CallEnumPgVectorFunc(void* pBoard, ENUMPGVECTORITEMFUNC pfnItem,
                                                                 void* pUser)
{
    if (g_pfnEnumVectors != nullptr)
        (void)g_pfnEnumVectors(pBoard, pfnItem, pUser);
}

#define ORVANE_CANCELLED_DIALOG(name)                                                                          \
    __attribute__((visibility("default"))) int name() { return 0; }

// The element parameter sheet, called with the type the geometry elements call it through.
__attribute__((visibility("default"))) int DLGShowAniBtnShowSheet(void*, CPgCollect*, CPgBase*, int, const char*, void*)
{
    return 0;
}
static_assert(std::is_same_v<decltype(&DLGShowAniBtnShowSheet), PgAniBtnSheetFn>);

// Called with the two measure unit words to edit.
__attribute__((visibility("default"))) int KRVDLGGetMeasureUnit(int*) { return 0; }

ORVANE_CANCELLED_DIALOG(DLGShowParameterColorDlg)
ORVANE_CANCELLED_DIALOG(GetColorFromValue)
ORVANE_CANCELLED_DIALOG(KRVDLGGetPinYinByManager_C)
ORVANE_CANCELLED_DIALOG(KRVDLGSelectPinYin_C)
ORVANE_CANCELLED_DIALOG(KRVDLGGetConstVarValue)
ORVANE_CANCELLED_DIALOG(KRVDLGGetVarPointParam)
ORVANE_CANCELLED_DIALOG(KRVDLGGetTrackSampleNum)
ORVANE_CANCELLED_DIALOG(KRVDLGGetVarPtOnCircleRatio)
ORVANE_CANCELLED_DIALOG(KRVDLGGetVarPtOnLineRatio)
ORVANE_CANCELLED_DIALOG(KRVDLGGetVector)
ORVANE_CANCELLED_DIALOG(KRVDLGGetDefVectorParam)
ORVANE_CANCELLED_DIALOG(KRVDLGGetVarAngle)
ORVANE_CANCELLED_DIALOG(KRVDLGGetResizeRatio)
ORVANE_CANCELLED_DIALOG(KRVDLGGetVarVector)

} // extern "C"
