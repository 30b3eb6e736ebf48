/*
 * Shows formula style records as rows of a face list and three boxes, and writes each change into
 * the caller's table at once. Attach has to run before the dialog opens, as it takes the pointers
 * and the backup that OnCancel copies back. On opening, the face lists are filled before Refresh,
 * which selects a face in them. The switch and the automatic boxes go through Refresh again
 * because they decide what is enabled; bold, italic and face changes touch only the record.
 * ShowEquationStyleDialog puts these steps in order and saves after OK.
 */
#include "formula/EquStyleDlg.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "text/FontFaceList.h"

namespace equ_style_dlg {

// Faces so flagged are offered at the top of the list as well.
constexpr WORD kFaceOnTop = 0x10;
constexpr int kFaceUnits = 32;
// Row i starts at 40 + 15 * i, so row 2 lies at 70.
constexpr int kRowTop = 40;
constexpr int kRowStep = 15;

// In the order of the fields: combo, bold, italic, automatic. The tenth row takes ids from near
// the start of each range, so a row can't be computed from an id; RowOfControl searches for it.
// The automatic ids are 1100 to 1109 and 1121, with the bold ids 1110 to 1120 between them.
constexpr EquationStyleRowControls kRows[kEquationStyleCount] = {
    {1192, 1110, 1276, 1100}, {1194, 1112, 1278, 1102}, {1195, 1113, 1279, 1103}, {1196, 1114, 1280, 1104},
    {1197, 1115, 1281, 1105}, {1198, 1116, 1282, 1106}, {1199, 1117, 1283, 1107}, {1200, 1118, 1284, 1108},
    {1201, 1119, 1285, 1109}, {1193, 1111, 1277, 1101}, {1202, 1120, 1286, 1121},
};
// Parallel to kRows: a text and the controls of its row share one index, so both tables must be
// reordered together.
constexpr const char16_t* kRowTexts[kEquationStyleCount] = {
    u"英文", u"中文", u"符号", u"数字", u"小写希腊字母", u"大写希腊字母",
    u"变量", u"函数", u"运算符", u"小数点", u"标点符号",
};

const CDialogTemplate& StyleTemplate()
{
    static const CDialogTemplate t = [] {
        // The height follows the number of rows: 40 + 15 * 11 + 30 = 235 units, with the buttons
        // at 213.
        CDialogTemplate d(u"表现样式", 268, kRowTop + kRowStep * kEquationStyleCount + 30,
                          CDialogTemplate::kDefaultStyle | DS_CENTER);
        d.AddCheckBox(u"对表现样式进行自动设置", kIdcEquationStyleAuto, 10, 8, 150, 10);
        d.AddLabel(u"字体", IDC_STATIC, 78, 26, 40, 8);
        d.AddLabel(u"粗体", IDC_STATIC, 186, 26, 22, 8);
        d.AddLabel(u"斜体", IDC_STATIC, 212, 26, 22, 8);
        d.AddLabel(u"自动", IDC_STATIC, 238, 26, 22, 8);
        for (int i = 0; i < kEquationStyleCount; ++i) {
            const int y = kRowTop + i * kRowStep;
            d.AddLabel(kRowTexts[i], IDC_STATIC, 10, y + 2, 64, 8);
            d.AddComboBox(kRows[i].nCombo, 78, y, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
            d.AddCheckBox(u"", kRows[i].nBold, 190, y + 1, 12, 10);
            d.AddCheckBox(u"", kRows[i].nItalic, 216, y + 1, 12, 10);
            d.AddCheckBox(u"", kRows[i].nAuto, 242, y + 1, 12, 10);
        }
        const int yButtons = kRowTop + kRowStep * kEquationStyleCount + 8;
        d.AddPushButton(u"恢复默认值", kIdEquationStyleRestore, 10, yButtons, 64, 14);
        d.AddDefPushButton(u"确定", IDOK, 146, yButtons, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 206, yButtons, 50, 14);
        return d;
    }();
    return t;
}

// Registers the template during static initialization, before a dialog can be constructed in
// normal program flow.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(kIddEquationStyle, &StyleTemplate());
    return true;
}();

// Each face is added with its index as data; faces flagged to stand on top go there too.
int AddFaceToCombo(const FONTFACEENTRY* pEntry, WORD wKindFlags, LPARAM lParam)
{
    // The enumeration passes the combo box through as lParam.
    auto* pCombo = reinterpret_cast<CComboBox*>(lParam);
    const int nIndex = pCombo->AddString(pEntry->strName);
    if (nIndex >= 0)
        pCombo->SetItemData(nIndex, static_cast<DWORD_PTR>(nIndex));
    // Each flagged face is put in at position 0, so the flagged faces stand in reverse order of
    // their enumeration and appear a second time further down.
    if ((wKindFlags & kFaceOnTop) != 0)
        pCombo->InsertString(0, pEntry->strName);
    return 1;
}

} // namespace equ_style_dlg

const EquationStyleRowControls& GetEquationStyleRowControls(int nRow)
{
    // A row outside the table gives the nearest one: -1 answers row 0, and 20 answers row 10.
    return equ_style_dlg::kRows[std::clamp(nRow, 0, kEquationStyleCount - 1)];
}

BEGIN_MESSAGE_MAP(CEquStyleDlg, CDialog)
    ON_BN_CLICKED(kIdcEquationStyleAuto, OnAutoSwitch)
    ON_CONTROL_RANGE(BN_CLICKED, 1100, 1121, OnRowBox)
    ON_CONTROL_RANGE(BN_CLICKED, 1276, 1286, OnRowItalic)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1192, 1202, OnRowFace)
    ON_BN_CLICKED(kIdEquationStyleRestore, OnRestoreDefaults)
END_MESSAGE_MAP()

CEquStyleDlg::CEquStyleDlg(CWnd* pParentWnd) : CDialog(&equ_style_dlg::StyleTemplate(), pParentWnd)
{
    (void)equ_style_dlg::g_bRegistered;
}

// The table and the switch stay with the caller and must outlive the dialog. Either may be null;
// that part is then neither backed up nor restored.
void CEquStyleDlg::Attach(int* pFlag, EquationStyleRecord* pTable, int nCount)
{
    m_pFlag = pFlag;
    m_pTable = pTable;
    // Clamped before the copy below, because m_arrBackup has room for kEquationStyleCount records
    // and OnCancel copies the same number back.
    m_nCount = std::clamp(nCount, 0, kEquationStyleCount);
    if (m_pTable != nullptr)
        std::memcpy(m_arrBackup.data(), m_pTable, sizeof(EquationStyleRecord) * static_cast<size_t>(m_nCount));
    m_nFlagBackup = m_pFlag != nullptr ? *m_pFlag : 0;
}

BOOL CEquStyleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFaceCombos();
    Refresh();
    return TRUE;
}

void CEquStyleDlg::FillFaceCombos()
{
    for (int i = 0; i < kEquationStyleCount; ++i) {
        CYFontCombo& combo = m_arrFaces[static_cast<size_t>(i)];
        // Ties the member object to the control made from the template, so this can only run once
        // the base class has initialized the dialog.
        combo.SubclassDlgItem(equ_style_dlg::kRows[i].nCombo, this);
        combo.ResetContent();
        (void)EnumFontFaces(equ_style_dlg::AddFaceToCombo, reinterpret_cast<LPARAM>(&combo));
        // The empty entry goes in last and therefore stands first. Choosing it clears the face of
        // the record.
        combo.InsertString(0, u"");
        combo.SetCurSel(0);
    }
}

// The row serves directly as the index of the record, while Refresh finds the row from the
// record's kind. The two agree only while the table is in row order. A row of -1, as RowOfControl
// gives for an unknown id, answers null.
EquationStyleRecord* CEquStyleDlg::RecordOfRow(int nRow) const
{
    return m_pTable != nullptr && nRow >= 0 && nRow < m_nCount ? &m_pTable[nRow] : nullptr;
}

// pField selects the column to search, so one loop serves all four kinds of control.
int CEquStyleDlg::RowOfControl(UINT nID, UINT EquationStyleRowControls::* pField)
{
    for (int i = 0; i < kEquationStyleCount; ++i) {
        if (equ_style_dlg::kRows[i].*pField == nID)
            return i;
    }
    return -1;
}

// Every row is disabled; with the switch on, each record's row shows it, and an automatic
// record's face and boxes can be changed.
void CEquStyleDlg::Refresh()
{
    // Both pointers and a switch that is on are needed before a row is filled.
    const BOOL bShown = m_pFlag != nullptr && m_pTable != nullptr && *m_pFlag != 0 ? TRUE : FALSE;
    for (int i = 0; i < kEquationStyleCount; ++i) {
        const EquationStyleRowControls& row = equ_style_dlg::kRows[i];
        // Starting from everything disabled leaves rows without a record disabled too. The switch
        // itself is not in this list and can be turned on again.
        for (UINT nID : {row.nCombo, row.nBold, row.nItalic, row.nAuto}) {
            if (CWnd* pControl = GetDlgItem(static_cast<int>(nID)))
                pControl->EnableWindow(FALSE);
        }
    }
    // With the switch off, the rows keep the faces and ticks they last showed, only greyed.
    if (!bShown)
        return;
    CheckDlgButton(kIdcEquationStyleAuto, *m_pFlag != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (int nRecord = 0; nRecord < m_nCount; ++nRecord) {
        const int nRow = EquationStyleRowOfKind(m_pTable[nRecord].nKind);
        RefreshRow(nRow, m_pTable[nRecord]);
    }
}

void CEquStyleDlg::RefreshRow(int nRow, const EquationStyleRecord& record)
{
    const EquationStyleRowControls& row = equ_style_dlg::kRows[nRow];
    // Enabled even when the record is not automatic, since this box is the way to make the rest of
    // the row editable again.
    if (CWnd* pAuto = GetDlgItem(static_cast<int>(row.nAuto)))
        pAuto->EnableWindow(TRUE);
    CheckDlgButton(static_cast<int>(row.nAuto), record.bAuto != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(row.nBold), record.bBold != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(row.nItalic), record.bItalic != 0 ? BST_CHECKED : BST_UNCHECKED);
    CYFontCombo& combo = m_arrFaces[static_cast<size_t>(nRow)];
    // A record without a face, or with one that is not in the list, gives CB_ERR, and selecting
    // that clears the combo box.
    const int nFound = record.szFace[0] != 0 ? combo.FindString(0, record.szFace) : CB_ERR;
    combo.SetCurSel(nFound);
    if (record.bAuto == 0)
        return;
    for (UINT nID : {row.nBold, row.nItalic, row.nCombo}) {
        if (CWnd* pControl = GetDlgItem(static_cast<int>(nID)))
            pControl->EnableWindow(TRUE);
    }
}

void CEquStyleDlg::OnAutoSwitch()
{
    // Stored before Refresh, which reads the switch through the pointer and not from the box.
    if (m_pFlag != nullptr)
        *m_pFlag = IsDlgButtonChecked(kIdcEquationStyleAuto) == BST_CHECKED ? 1 : 0;
    Refresh();
}

// The automatic and bold boxes share one id range.
void CEquStyleDlg::OnRowBox(UINT nID)
{
    // An id that is no bold box is passed on as an automatic one; if it is neither, RecordOfRow
    // answers null and nothing changes.
    if (RowOfControl(nID, &EquationStyleRowControls::nBold) >= 0)
        OnRowBold(nID);
    else
        OnRowAuto(nID);
}

void CEquStyleDlg::OnRowAuto(UINT nID)
{
    EquationStyleRecord* pRecord = RecordOfRow(RowOfControl(nID, &EquationStyleRowControls::nAuto));
    if (pRecord == nullptr)
        return;
    pRecord->bAuto = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
    // The row's face, bold and italic controls are enabled or disabled to match the new value.
    Refresh();
}

void CEquStyleDlg::OnRowBold(UINT nID)
{
    if (EquationStyleRecord* pRecord = RecordOfRow(RowOfControl(nID, &EquationStyleRowControls::nBold)))
        pRecord->bBold = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
}

void CEquStyleDlg::OnRowItalic(UINT nID)
{
    if (EquationStyleRecord* pRecord = RecordOfRow(RowOfControl(nID, &EquationStyleRowControls::nItalic)))
        pRecord->bItalic = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
}

// The chosen face, at most 31 units and a terminator.
void CEquStyleDlg::OnRowFace(UINT nID)
{
    const int nRow = RowOfControl(nID, &EquationStyleRowControls::nCombo);
    EquationStyleRecord* pRecord = RecordOfRow(nRow);
    if (pRecord == nullptr)
        return;
    const CYFontCombo& combo = m_arrFaces[static_cast<size_t>(nRow)];
    CString strFace;
    // Without a selection the name stays empty, and the record's face is cleared below.
    if (const int nSelected = combo.GetCurSel(); nSelected >= 0)
        combo.GetLBText(nSelected, strFace);
    const int nUnits = std::min(strFace.GetLength(), equ_style_dlg::kFaceUnits - 1);
    // Cleared in full first, so nothing of a longer old name remains and the copied name is
    // followed by a zero.
    std::fill(std::begin(pRecord->szFace), std::end(pRecord->szFace), u'\0');
    std::copy_n(strFace.GetString(), nUnits, pRecord->szFace);
}

// The records and the switch are put back before the base class closes the dialog, so the caller
// sees the old values when DoModal returns.
void CEquStyleDlg::OnCancel()
{
    if (m_pTable != nullptr)
        std::memcpy(m_pTable, m_arrBackup.data(), sizeof(EquationStyleRecord) * static_cast<size_t>(m_nCount));
    if (m_pFlag != nullptr)
        *m_pFlag = m_nFlagBackup;
    CDialog::OnCancel();
}

// The built-in styles are restored and stored; the caller neither saves again nor takes the
// switch.
void CEquStyleDlg::OnRestoreDefaults()
{
    (void)RestoreDefaultEquationStyle();
    // Ends the dialog without OnCancel, which would copy the backup over the restored styles. The
    // result is not IDOK, so ShowEquationStyleDialog returns FALSE without saving.
    EndDialog(kEquationStyleRestored);
}

BOOL ShowEquationStyleDialog(int* pFlag, EquationStyleRecord* pTable, int nCount)
{
    CEquStyleDlg dlg;
    dlg.Attach(pFlag, pTable, nCount);
    // Changes are already in the table at this point; OK only adds the saving.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    (void)SaveDefaultEquationStyle();
    return TRUE;
}
