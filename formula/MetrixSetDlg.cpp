/*
 * Builds in code the template of a small dialog with a row field and a column field, and exchanges
 * both counts with the dialog's members. One static template serves the constructor and the
 * registration under IDD_METRIX_SET alike.
 */
#include "formula/MetrixSetDlg.h"

#include "formula/MetrixEqu.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace metrix_set_dlg {

const CDialogTemplate& SetTemplate()
{
    // Built on the first call, whichever caller comes first, and kept for the program's life, so
    // the pointers handed out stay valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"设置维数", 136, 81, CDialogTemplate::kDefaultStyle | DS_CENTER);
        d.AddLabel(u"行数(&R):", IDC_STATIC, 8, 21, 33, 8);
        d.AddEdit(IDC_METRIX_ROWS, 45, 20, 84, 12);
        d.AddLabel(u"列数(&C):", IDC_STATIC, 8, 36, 33, 8);
        d.AddEdit(IDC_METRIX_COLUMNS, 45, 36, 84, 12);
        d.AddDefPushButton(u"确定", IDOK, 79, 59, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bSetRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_METRIX_SET, &SetTemplate());
    return true;
}();

} // namespace metrix_set_dlg

CMetrixSetDlg::CMetrixSetDlg(CWnd* pParent) : CDialog(&metrix_set_dlg::SetTemplate(), pParent)
{
    (void)metrix_set_dlg::g_bSetRegistered;
    m_nIDTemplate = IDD_METRIX_SET;
}

// The column count first, then the rows, each held to the grid's range.
void CMetrixSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Each range check directly follows its own DDX_Text, as MFC-style exchange expects, so a
    // failure belongs to the field just read.
    DDX_Text(pDX, static_cast<int>(IDC_METRIX_COLUMNS), m_nColumns);
    DDV_MinMaxInt(pDX, m_nColumns, kMetrixMinCount, kMetrixMaxCount);
    DDX_Text(pDX, static_cast<int>(IDC_METRIX_ROWS), m_nRows);
    DDV_MinMaxInt(pDX, m_nRows, kMetrixMinCount, kMetrixMaxCount);
}
