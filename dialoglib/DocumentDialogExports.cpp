// The dialogs of a document's settings the host calls by name: its measure units.

#include <cstring>

#include "dialoglib/DlgMeasureUnit.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"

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
