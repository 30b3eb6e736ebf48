// The colour ramp, and the exports whose dialogs are not in the library yet: each of those
// answers as a cancelled dialog (0), the caller's records untouched, so no caller takes a
// result that was never asked.

#include <type_traits>
#include <utility>

#include "Pg/PgAniBtnSheet.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/ParamColor.h"
#include "legacydialogs/ColorFromValue.h"
#include "text/PinYinDictionary.h"

// FIXME: the library's motion-button sheet binds this; until then it answers as cancelled.
KRVDLG_EXPORT int DLGShowAniBtnShowSheet(void*, CPgCollect*, CPgBase*, int, const char*, void*) { return 0; }
static_assert(std::is_same_v<decltype(&DLGShowAniBtnShowSheet), PgAniBtnSheetFn>);

// FIXME: the library's colour-by-parameter dialog binds this; until then it answers as
// cancelled and the settings stay as they were.
KRVDLG_EXPORT int DLGShowParameterColorDlg(PARAMCOLOR*, void*) { return 0; }
static_assert(std::is_same_v<decltype(&DLGShowParameterColorDlg), PgParameterColorDlgFn>);

// FIXME: the library's pinyin manager and reading selector bind these.
KRVDLG_EXPORT int KRVDLGGetPinYinByManager_C(WCHAR, WCHAR*, int) { return 0; }
KRVDLG_EXPORT int KRVDLGSelectPinYin_C(PINYINNODE*, int, int*) { return 0; }

// The colour ramp of the colour-by-parameter control. A range no wider than the tolerance
// gives the first colour whatever the mode, so no period is counted over an empty range.
KRVDLG_EXPORT COLORREF GetColorFromValue(PARAMCOLOR* pSettings, double dValue)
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

