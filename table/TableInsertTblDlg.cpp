/*
 * Builds the insert-table dialog in code, registers its template, and edits the table size in the
 * dialog's own copy of the caller's record. ShowInsertTableDialog copies the record in before the
 * dialog runs and out again only on OK. In between, the counts pass through ReadCount, which turns
 * whatever an edit holds into a number within its limit and has ShowCount write it back, so that
 * edit and record agree. A count of 0 is shown as the automatic text.
 */
#include "table/TableInsertTblDlg.h"

#include <algorithm>

#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"

namespace table_insert_dialog {

const CDialogTemplate& InsertTableTemplate()
{
    // Built on the first call and kept until the program ends, so the pointers given to the
    // registration and to the base class stay valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"插入表格", 220, 196);
        d.AddGroupBox(u"表格尺寸", IDC_STATIC, 7, 7, 206, 50);
        d.AddLabel(u"列数(&C):", IDC_STATIC, 16, 21, 60, 8);
        d.AddEdit(kIdcTableColumns, 120, 19, 50, 14);
        d.AddLabel(u"行数(&R):", IDC_STATIC, 16, 39, 60, 8);
        d.AddEdit(kIdcTableRows, 120, 37, 50, 14);
        d.AddGroupBox(u"“自动调整”操作", IDC_STATIC, 7, 62, 206, 62);
        d.AddRadioButton(u"固定列宽(&W):", kIdcTableFitFirst, 16, 76, 90, 10, true);
        d.AddEdit(kIdcTableFixedWidth, 120, 74, 50, 14);
        d.AddRadioButton(u"根据内容调整(&F)", kIdcTableFitFirst + 1, 16, 92, 120, 10);
        d.AddRadioButton(u"根据页面调整(&D)", kIdcTableFitFirst + 2, 16, 106, 120, 10);
        d.AddLabel(u"表格样式:", IDC_STATIC, 10, 134, 50, 8);
        d.AddEdit(kIdcTableStyle, 62, 132, 80, 14, ES_AUTOHSCROLL | ES_READONLY);
        d.AddPushButton(u"自动套用格式(&A)...", kIdcTableAutoFormat, 148, 132, 65, 14);
        d.AddCheckBox(u"为表格记忆此尺寸(&S)", kIdcTableRemember, 10, 154, 120, 10);
        d.AddDefPushButton(u"确定", IDOK, 100, 174, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 163, 174, 50, 14);
        return d;
    }();
    return t;
}

// Runs during static initialisation. The template is a function-local static, so it is built by
// the time its address is taken, whatever the order of the other initialisers.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(kIddTableInsertTable, &InsertTableTemplate());
    return true;
}();

const StringTableEntry kDialogStrings[] = {
    {IDS_TABLE_AUTO, u"自动"},
};

} // namespace table_insert_dialog

LUMORA_REGISTER_STRINGS(table_insert_dialog::kDialogStrings);

BEGIN_MESSAGE_MAP(CTableInsertTblDlg, CDialog)
    ON_EN_KILLFOCUS(kIdcTableColumns, OnColumnsLeft)
    ON_EN_KILLFOCUS(kIdcTableRows, OnRowsLeft)
    ON_BN_CLICKED(kIdcTableRemember, OnRememberClicked)
END_MESSAGE_MAP()

CTableInsertTblDlg::CTableInsertTblDlg(CWnd* pParentWnd)
    : CDialog(&table_insert_dialog::InsertTableTemplate(), pParentWnd)
{
    (void)table_insert_dialog::g_bRegistered;
}

BOOL CTableInsertTblDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowCount(kIdcTableColumns, m_record.nColumns);
    ShowCount(kIdcTableRows, m_record.nRows);
    CheckDlgButton(kIdcTableRemember, m_record.bRemember != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CTableInsertTblDlg::OnOK()
{
    // An edit still holding the focus has not been left: it is read as leaving it would.
    m_record.nColumns = ReadCount(kIdcTableColumns, kMaxTableColumns);
    m_record.nRows = ReadCount(kIdcTableRows, kMaxTableRows);
    // Comes last: the base closes the dialog, so both edits must have been read by then.
    CDialog::OnOK();
}

void CTableInsertTblDlg::OnColumnsLeft()
{
    m_record.nColumns = ReadCount(kIdcTableColumns, kMaxTableColumns);
}

void CTableInsertTblDlg::OnRowsLeft()
{
    m_record.nRows = ReadCount(kIdcTableRows, kMaxTableRows);
}

// The record follows every click, so OnOK has no need to read the box.
void CTableInsertTblDlg::OnRememberClicked()
{
    m_record.bRemember = IsDlgButtonChecked(kIdcTableRemember) == BST_CHECKED ? 1 : 0;
}

int CTableInsertTblDlg::ReadCount(UINT nID, int nLimit)
{
    BOOL bRead = FALSE;
    const int nValue = static_cast<int>(GetDlgItemInt(static_cast<int>(nID), &bRead, TRUE));
    // With the row limit of 255, an entry of 300 becomes 255, while -5 and the automatic text,
    // which does not translate to a number, both become 0.
    const int nCount = bRead && nValue > 0 ? std::min(nValue, nLimit) : 0;
    ShowCount(nID, nCount);
    return nCount;
}

void CTableInsertTblDlg::ShowCount(UINT nID, int nValue)
{
    if (nValue > 0) {
        SetDlgItemInt(static_cast<int>(nID), static_cast<UINT>(nValue), TRUE);
        return;
    }
    CString strAuto;
    strAuto.LoadString(m_nIDAutoText);
    SetDlgItemText(static_cast<int>(nID), strAuto);
}

BOOL ShowInsertTableDialog(CREATETABLESTRUCT* pRecord, CWnd* pParentWnd)
{
    if (pRecord == nullptr)
        return FALSE;
    CTableInsertTblDlg dlg(pParentWnd);
    // Must precede DoModal, because OnInitDialog fills the controls from this copy.
    dlg.m_record = *pRecord;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pRecord = dlg.m_record;
    return TRUE;
}
