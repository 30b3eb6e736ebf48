// The drawing grid and page number dialogs a host engine calls by name. Each works on a copy
// of the host's record and hands it back only after OK.

#include <cstring>

#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PageNumFormatDlg.h"
#include "dialoglib/PageNumInsertDlg.h"
#include "dialoglib/PageViewCellDlg.h"
#include "platform/ui/WinUser.h"

KRVDLG_EXPORT int KRVDLGSetPageViewCellSetting(SPageViewCell* pCell)
{
    if (pCell == nullptr)
        return 0;
    CLocalResource resource;
    CPageViewCellDlg dlg;
    std::memcpy(&dlg.m_cell, pCell, sizeof(SPageViewCell));
    if (dlg.DoModal() != IDOK)
        return 0;
    std::memcpy(pCell, &dlg.m_cell, sizeof(SPageViewCell));
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPageNumFormatDlg(KRVDLG_PAGENUMFORMAT_PARAM& param)
{
    CLocalResource resource;
    KRVDLG_PAGENUMFORMAT_PARAM edited = param;
    CPageNumFormatDlg dlg(edited);
    if (dlg.DoModal() != IDOK)
        return 0;
    param = edited;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPageNumInsertParam(KRVDLG_PAGENUMINSERT_PARAM& param)
{
    CLocalResource resource;
    CPageNumInsertDlg dlg(param);
    if (dlg.DoModal() != IDOK)
        return 0;
    param = dlg.m_param;
    return 1;
}
