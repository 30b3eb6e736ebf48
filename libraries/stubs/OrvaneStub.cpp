// The dialog library's host set-up: the program hands over its evaluator, the two board
// enumerators and the pinyin table once after loading the library, and the library keeps them.
// FIXME: the library's dialogs come with the dialog library itself; until then every dialog
// export answers as a cancelled dialog (0), so no caller takes a result that was never asked.

#include <type_traits>
#include <utility>

#include "Pg/PgAniBtnSheet.h"
#include "dialoglib/HostCallbacks.h"
#include "dialoglib/ParamColor.h"
#include "dialoglib/TrackSampleNum.h"
#include "dialoglib/VariableDialogs.h"
#include "legacydialogs/ColorFromValue.h"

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

// The colour ramp of the colour-by-parameter control. A range no wider than the tolerance
// gives the first colour whatever the mode, so no period is counted over an empty range.
__attribute__((visibility("default"))) COLORREF GetColorFromValue(PARAMCOLOR* pSettings, double dValue)
{
    constexpr double kNarrowestRange = 0.0001;
    constexpr COLORREF kMagenta = 0xFF00FF;
    constexpr COLORREF kBlack = 0x000000;
    if (pSettings == nullptr)
        return 0;
    if (pSettings->dFrom > pSettings->dTo)
        std::swap(pSettings->dFrom, pSettings->dTo);
    if (!(pSettings->dTo - pSettings->dFrom > kNarrowestRange))
        return pSettings->nGrey != 0 ? kBlack : kMagenta;
    return ColorFromValue(pSettings, dValue);
}
static_assert(std::is_same_v<decltype(&GetColorFromValue), PgColorFromValueFn>);

// FIXME: the colour-by-parameter dialog comes with the dialog library's colour issue (101);
// until then it answers as cancelled and the settings stay as they were.
__attribute__((visibility("default"))) int DLGShowParameterColorDlg(PARAMCOLOR*, void*) { return 0; }
static_assert(std::is_same_v<decltype(&DLGShowParameterColorDlg), PgParameterColorDlgFn>);

// FIXME: the sample-count dialog comes with the dialog library's own dialogs (a later issue),
// which asks for a whole number from 3 to 100000000; until then it answers as cancelled and the
// count stays as it was.
__attribute__((visibility("default"))) int KRVDLGGetTrackSampleNum(int*) { return 0; }
static_assert(std::is_same_v<decltype(&KRVDLGGetTrackSampleNum), PgTrackSampleNumFn>);

// Called with the two measure unit words to edit.
__attribute__((visibility("default"))) int KRVDLGGetMeasureUnit(int*) { return 0; }

ORVANE_CANCELLED_DIALOG(KRVDLGGetPinYinByManager_C)
ORVANE_CANCELLED_DIALOG(KRVDLGSelectPinYin_C)
// FIXME: the variable, point, vector and ratio dialogs come with the dialog library's own
// dialogs (a later issue); until then each answers as cancelled and its records stay as they
// were.
__attribute__((visibility("default"))) int KRVDLGGetConstVarValue(double*, CONSTVARPARAM*) { return 0; }
static_assert(std::is_same_v<decltype(&KRVDLGGetConstVarValue), PFN_KRVDLGGetConstVarValue>);
__attribute__((visibility("default"))) int KRVDLGGetVarPointParam(void*, int*, int*, PGVARPARAM*, PGVARPARAM*)
{
    return 0;
}
static_assert(std::is_same_v<decltype(&KRVDLGGetVarPointParam), PFN_KRVDLGGetVarPointParam>);
__attribute__((visibility("default"))) int KRVDLGGetVarPtOnCircleRatio(void*, PGVARPARAM*) { return 0; }
__attribute__((visibility("default"))) int KRVDLGGetVarPtOnLineRatio(void*, PGVARPARAM*) { return 0; }
__attribute__((visibility("default"))) int KRVDLGGetVarAngle(void*, PGVARPARAM*) { return 0; }
__attribute__((visibility("default"))) int KRVDLGGetResizeRatio(void*, PGVARPARAM*) { return 0; }
static_assert(std::is_same_v<decltype(&KRVDLGGetVarAngle), PFN_KRVDLGGetVarValue>);
__attribute__((visibility("default"))) void* KRVDLGGetVector(void*, void*) { return nullptr; }
static_assert(std::is_same_v<decltype(&KRVDLGGetVector), PFN_KRVDLGGetVector>);
__attribute__((visibility("default"))) int KRVDLGGetDefVectorParam(void*, PGVARPARAM*, PGVARPARAM*) { return 0; }
static_assert(std::is_same_v<decltype(&KRVDLGGetDefVectorParam), PFN_KRVDLGGetDefVectorParam>);
__attribute__((visibility("default"))) void* KRVDLGGetVarVector(void*, PGVARPARAM*, void*) { return nullptr; }
static_assert(std::is_same_v<decltype(&KRVDLGGetVarVector), PFN_KRVDLGGetVarVector>);

} // extern "C"
