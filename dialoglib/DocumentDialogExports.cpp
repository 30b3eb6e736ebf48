// The dialogs the host calls by name for a document's measure units and a colour-controlled
// element's colour, and the colour by value that element draws with.

#include <cstring>
#include <type_traits>

#include "dialoglib/DlgMeasureUnit.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/ParamColor.h"
#include "dialoglib/ParamColorValue.h"
#include "dialoglib/ParameterColorDlg.h"
#include "platform/ui/Wnd.h"

// The setting is two ints, eight bytes: the dialog edits bytes 0-3 and keeps 4-7.
KRVDLG_EXPORT int KRVDLGGetMeasureUnit(int* pUnits)
{
    static_assert(CDlgMeasureUnit::kSettingBytes == 2 * sizeof(int));
    if (pUnits == nullptr)
        return 0;
    CLocalResource resource;
    CDlgMeasureUnit dlg;
    std::memcpy(dlg.m_arrSetting, pUnits, CDlgMeasureUnit::kSettingBytes);
    if (dlg.DoModal() != IDOK)
        return 0;
    std::memcpy(pUnits, dlg.m_arrSetting, CDlgMeasureUnit::kSettingBytes);
    return 1;
}

// A null record is neither read nor written: the dialog shows its defaults, and OK answers 1.
KRVDLG_EXPORT int DLGShowParameterColorDlg(PARAMCOLOR* pSettings, void* pParent)
{
    CLocalResource resource;
    CParameterColorDlg dlg(static_cast<CWnd*>(pParent));
    if (pSettings != nullptr)
        dlg.m_record = *pSettings;
    if (dlg.DoModal() != IDOK)
        return 0;
    if (pSettings != nullptr)
        *pSettings = dlg.m_record;
    return 1;
}
static_assert(std::is_same_v<decltype(&DLGShowParameterColorDlg), PgParameterColorDlgFn>);

// The colour the element draws with, for every value the host gives.
KRVDLG_EXPORT COLORREF GetColorFromValue(PARAMCOLOR* pSettings, double dValue) { return ParamColorOfValue(pSettings, dValue); }
static_assert(std::is_same_v<decltype(&GetColorFromValue), PgColorFromValueFn>);
