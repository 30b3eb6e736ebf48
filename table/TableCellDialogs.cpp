/*
 * Runs two modal dialogs, one choosing where inserted cells go and one asking how many rows and
 * columns a cell is split into. The Show functions load a dialog object with the caller's values,
 * run it and hand back its result only on OK. The split dialog corrects each count when its edit
 * loses the focus and once more on OK, so the record it returns has been through the same checks
 * either way.
 */
#include "table/TableCellDialogs.h"

#include <algorithm>

#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "table/TableInsertTblDlg.h"

namespace table_cell_dialogs {

// The radio buttons have consecutive ids from kIdcCellsShiftRight, 44200 to 44203, and a choice is
// the offset from the first. Reordering the ids changes what a choice means.
constexpr int kChoiceCount = 4;

// The template is built on the first call and lives until the program ends, so the pointer given
// to the registration and to the dialog stays valid.
const CDialogTemplate& InsertCellsTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"插入单元格", 150, 100);
        d.AddRadioButton(u"活动单元格右移(&I)", kIdcCellsShiftRight, 12, 10, 120, 10, true);
        d.AddRadioButton(u"活动单元格下移(&D)", kIdcCellsShiftRight + 1, 12, 24, 120, 10);
        d.AddRadioButton(u"整行插入(&R)", kIdcCellsShiftRight + 2, 12, 38, 120, 10);
        d.AddRadioButton(u"整列插入(&C)", kIdcCellsWholeColumn, 12, 52, 120, 10);
        d.AddDefPushButton(u"确定", IDOK, 20, 76, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 80, 76, 50, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& SplitCellTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"拆分单元格", 150, 80);
        d.AddLabel(u"列数(&C):", IDC_STATIC, 12, 14, 50, 8);
        d.AddEdit(kIdcSplitColumns, 70, 12, 60, 14);
        d.AddLabel(u"行数(&R):", IDC_STATIC, 12, 34, 50, 8);
        d.AddEdit(kIdcSplitRows, 70, 32, 60, 14);
        d.AddDefPushButton(u"确定", IDOK, 20, 58, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 80, 58, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(kIddTableInsertCells, &InsertCellsTemplate());
    LumoraRegisterDialogTemplate(kIddTableSplitCell, &SplitCellTemplate());
    return true;
}();

const StringTableEntry kStrings[] = {
    {IDS_TABLE_SPLIT_ROWS, u"此处数值必须是：%d 或者 %d。"},
};

// An empty or unreadable field counts as 0, which lies below both permitted ranges, so the callers
// treat it like any other number out of range.
int ReadSigned(CWnd& dlg, UINT nID)
{
    BOOL bRead = FALSE;
    const int nValue = static_cast<int>(dlg.GetDlgItemInt(static_cast<int>(nID), &bRead, TRUE));
    return bRead ? nValue : 0;
}

} // namespace table_cell_dialogs

LUMORA_REGISTER_STRINGS(table_cell_dialogs::kStrings);

// ---- where inserted cells go

CTableInstCellDlg::CTableInstCellDlg(CWnd* pParentWnd) : CDialog(&table_cell_dialogs::InsertCellsTemplate(), pParentWnd)
{
    (void)table_cell_dialogs::g_bRegistered;
}

// A choice outside 0 to 3, such as kInsertCellsNone, checks no further button here.
BOOL CTableInstCellDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nChoice >= 0 && m_nChoice < table_cell_dialogs::kChoiceCount)
        CheckDlgButton(static_cast<int>(kIdcCellsShiftRight) + m_nChoice, BST_CHECKED);
    return TRUE;
}

void CTableInstCellDlg::OnOK()
{
    // The reset value also drives the loop, which stops at the first checked button; with none
    // checked the result stays 255.
    m_nChoice = kInsertCellsNone;
    for (int i = 0; i < table_cell_dialogs::kChoiceCount && m_nChoice == kInsertCellsNone; ++i)
        if (IsDlgButtonChecked(static_cast<int>(kIdcCellsShiftRight) + i) == BST_CHECKED)
            m_nChoice = i;
    CDialog::OnOK();
}

// Cancel and OK without a checked button give the same answer, 255, so a caller cannot tell them
// apart.
int ShowInsertCellsDialog(int nChoice, CWnd* pParentWnd)
{
    CTableInstCellDlg dlg(pParentWnd);
    dlg.m_nChoice = nChoice;
    return dlg.DoModal() == IDOK ? dlg.m_nChoice : kInsertCellsNone;
}

// ---- how a cell is split

BEGIN_MESSAGE_MAP(CTableSplitCellDlg, CDialog)
    ON_EN_KILLFOCUS(kIdcSplitRows, OnRowsLeft)
    ON_EN_KILLFOCUS(kIdcSplitColumns, OnColumnsLeft)
END_MESSAGE_MAP()

CTableSplitCellDlg::CTableSplitCellDlg(CWnd* pParentWnd) : CDialog(&table_cell_dialogs::SplitCellTemplate(), pParentWnd)
{
    (void)table_cell_dialogs::g_bRegistered;
}

BOOL CTableSplitCellDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemInt(static_cast<int>(kIdcSplitRows), static_cast<UINT>(m_record.nSplitRows), TRUE);
    SetDlgItemInt(static_cast<int>(kIdcSplitColumns), static_cast<UINT>(m_record.nSplitColumns), TRUE);
    return TRUE;
}

void CTableSplitCellDlg::OnColumnsLeft()
{
    // Columns stay within what a split can make.
    const int nRead = table_cell_dialogs::ReadSigned(*this, kIdcSplitColumns);
    // A blank field reads as 0, becomes 1 and is written back; a number already in range leaves
    // the field's text alone.
    m_record.nSplitColumns = std::clamp(nRead, 1, kMaxTableColumns);
    if (m_record.nSplitColumns != nRead)
        SetDlgItemInt(static_cast<int>(kIdcSplitColumns), static_cast<UINT>(m_record.nSplitColumns), TRUE);
}

// A cell spanning several rows may only be split into one row or into exactly the rows it spans.
// With 3 spanned, 1 and 3 pass, while 2 brings the warning and is replaced by 3. A cell of one row
// takes the clamp below instead.
void CTableSplitCellDlg::OnRowsLeft()
{
    const int nRead = table_cell_dialogs::ReadSigned(*this, kIdcSplitRows);
    const int nSpanned = m_record.nSpannedRows;
    if (nSpanned > 1 && nRead != 1 && nRead != nSpanned) {
        CString strFormat;
        strFormat.LoadString(m_nIDRowsWarning);
        CString strWarning;
        // The text's two %d take the permitted counts in this order, so a text under another
        // warning id needs the same two placeholders.
        strWarning.Format(strFormat, 1, nSpanned);
        AfxMessageBox(strWarning, MB_ICONWARNING);
        SetDlgItemInt(static_cast<int>(kIdcSplitRows), static_cast<UINT>(nSpanned), TRUE);
        m_record.nSplitRows = nSpanned;
        return;
    }
    // A cell of one row splits into 1..255 rows.
    m_record.nSplitRows = std::clamp(nRead, 1, kMaxTableRows);
    if (m_record.nSplitRows != nRead)
        SetDlgItemInt(static_cast<int>(kIdcSplitRows), static_cast<UINT>(m_record.nSplitRows), TRUE);
}

void CTableSplitCellDlg::OnOK()
{
    // An edit that still has the focus is read as leaving it would.
    OnColumnsLeft();
    // Running the checks a second time is harmless: a count already corrected passes unchanged and
    // brings no second warning.
    OnRowsLeft();
    CDialog::OnOK();
}

BOOL ShowSplitCellDialog(SPLITECELLSTRUCT* pRecord, CWnd* pParentWnd)
{
    if (pRecord == nullptr)
        return FALSE;
    CTableSplitCellDlg dlg(pParentWnd);
    // The dialog works on a copy, set before DoModal because OnInitDialog fills the edits from it.
    // Cancel therefore leaves the caller's record untouched, whatever was typed.
    dlg.m_record = *pRecord;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pRecord = dlg.m_record;
    return TRUE;
}
