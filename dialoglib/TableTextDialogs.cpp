/*
 * Runs two modal dialogs that choose how a table becomes text and how text becomes a table. Each
 * constructor keeps a copy of the caller's data, the handlers then write straight through the
 * caller's pointer while the dialog is open, and OnCancel copies the kept value back. The
 * separator tables tie radio ids to character codes in both directions. In the text-to-table
 * dialog each accepted separator goes through Refresh, which has the host's counting function work
 * on the record before the controls are filled.
 */
#include "dialoglib/TableTextDialogs.h"

#include <algorithm>
#include <climits>

#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace table_text_dialogs {

// The position in this table is the radio's offset from IDC_TBL2TXT_PARAGRAPH, read by RadioOf one
// way and by OnSeparatorClicked the other, so table, ids and template must change together.
constexpr UINT kTbl2TxtSeparators[] = {kSeparatorParagraph, kSeparatorTab, kSeparatorComma};
// The order differs from the table above: here comma is 1, space 2 and tab 3, matching the radios
// of the text-to-table template.
constexpr UINT kTxt2TblSeparators[] = {kSeparatorParagraph, kSeparatorComma, kSeparatorSpace, kSeparatorTab};
constexpr LPCWSTR kStartText = u";";

// The template is built on the first call and kept as a static, because the dialog's constructor
// hands its address to CDialog.
const CDialogTemplate& Tbl2TxtTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"表格转换成文本", 170, 110);
        d.AddGroupBox(u"文字分隔符", IDC_STATIC, 7, 7, 156, 74);
        d.AddRadioButton(u"段落标记(&P)", IDC_TBL2TXT_PARAGRAPH, 16, 20, 70, 10, /*bGroup=*/true);
        d.AddRadioButton(u"制表符(&T)", IDC_TBL2TXT_PARAGRAPH + 1, 16, 36, 70, 10);
        d.AddRadioButton(u"逗号(&M)", IDC_TBL2TXT_PARAGRAPH + 2, 90, 20, 60, 10);
        d.AddRadioButton(u"其它(&O)", IDC_TBL2TXT_OTHER, 90, 36, 44, 10);
        d.AddEdit(IDC_TBL2TXT_OTHER_TEXT, 136, 34, 18, 13);
        d.AddDefPushButton(u"确定", IDOK, 52, 90, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 113, 90, 50, 14);
        return d;
    }();
    return t;
}

// The four named radios have consecutive ids and IDC_TXT2TBL_OTHER follows directly, so one
// ON_CONTROL_RANGE covers all five.
const CDialogTemplate& Txt2TblTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"将文字转换成表格", 190, 150);
        d.AddGroupBox(u"表格尺寸", IDC_STATIC, 7, 7, 176, 46);
        d.AddLabel(u"列数(&C):", IDC_STATIC, 16, 20, 60, 8);
        d.AddEdit(IDC_TXT2TBL_COLUMNS, 110, 18, 60, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddLabel(u"行数(&R):", IDC_STATIC, 16, 36, 60, 8);
        // Read-only, since the rows are worked out from the text and the columns and are not
        // typed.
        d.AddEdit(IDC_TXT2TBL_ROWS, 110, 34, 60, 13, ES_AUTOHSCROLL | ES_READONLY);
        d.AddGroupBox(u"文字分隔位置", IDC_STATIC, 7, 58, 176, 64);
        d.AddRadioButton(u"段落标记(&P)", IDC_TXT2TBL_PARAGRAPH, 16, 72, 70, 10, /*bGroup=*/true);
        d.AddRadioButton(u"逗号(&M)", IDC_TXT2TBL_PARAGRAPH + 1, 96, 72, 60, 10);
        d.AddRadioButton(u"空格(&S)", IDC_TXT2TBL_PARAGRAPH + 2, 16, 88, 70, 10);
        d.AddRadioButton(u"制表符(&T)", IDC_TXT2TBL_PARAGRAPH + 3, 96, 88, 60, 10);
        d.AddRadioButton(u"其它符号(&O):", IDC_TXT2TBL_OTHER, 16, 104, 70, 10);
        d.AddEdit(IDC_TXT2TBL_OTHER_TEXT, 96, 102, 18, 13);
        d.AddDefPushButton(u"确定", IDOK, 72, 130, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 133, 130, 50, 14);
        return d;
    }();
    return t;
}

// The radio of a separator among the listed ones; nOther for any other.
UINT RadioOf(UINT nSeparator, const UINT* pSeparators, int nCount, UINT nFirst, UINT nOther)
{
    // With the four text-to-table separators, 44 is found at index 1 and gives 44200 + 1 = 44201,
    // the comma radio; 59 is not listed and gives nOther. The callers pass nCount as a literal,
    // which must follow the table's length.
    for (int i = 0; i < nCount; ++i)
        if (pSeparators[i] == nSeparator)
            return nFirst + static_cast<UINT>(i);
    return nOther;
}

// The edit's first character; 0 when it is empty.
UINT FirstCharacter(CWnd& dlg, UINT nID)
{
    CString str;
    dlg.GetDlgItemText(static_cast<int>(nID), str);
    return str.IsEmpty() ? 0 : static_cast<UINT>(str[0]);
}

CString CharacterText(UINT nSeparator)
{
    // The code is cut to 16 bits, and a separator of 0 gives an empty text.
    const WCHAR sz[2] = {static_cast<WCHAR>(nSeparator), 0};
    return CString(sz);
}

void LimitToOneCharacter(CWnd& dlg, UINT nID)
{
    // The limit holds for what the user enters; SetDlgItemText is not bound by it.
    if (CWnd* pEdit = dlg.GetDlgItem(nID))
        pEdit->SendMessage(EM_LIMITTEXT, 1, 0);
}

} // namespace table_text_dialogs

LONG RecountText2TableRows(LONG nRows, LONG nOldColumns, LONG nNewColumns)
{
    // Keeps the division below from a zero or negative divisor.
    if (nNewColumns <= 0)
        return nRows;
    // Adding nNewColumns - 1 before dividing rounds up, in 64 bits so that the sum cannot
    // overflow. From 5 columns to 2 the factor is (5 + 2 - 1) / 2 = 3, so 10 rows become 30; from
    // 2 columns to 5 it is 1 and the rows stay.
    const long long nFactor = std::max<long long>(1, (static_cast<long long>(nOldColumns) + nNewColumns - 1) / nNewColumns);
    const long long nProduct = static_cast<long long>(nRows) * nFactor;
    return static_cast<LONG>(std::clamp<long long>(nProduct, INT_MIN, INT_MAX));
}

// ---- table to text

BEGIN_MESSAGE_MAP(CTableTbl2TxtDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TBL2TXT_PARAGRAPH, IDC_TBL2TXT_OTHER, OnSeparatorClicked)
    ON_EN_KILLFOCUS(IDC_TBL2TXT_OTHER_TEXT, OnOtherTextLeft)
END_MESSAGE_MAP()

CTableTbl2TxtDlg::CTableTbl2TxtDlg(UINT* pSeparator, CWnd* pParent)
    : CDialog(&table_text_dialogs::Tbl2TxtTemplate(), pParent), m_pSeparator(pSeparator), m_nKept(*pSeparator)
{
    // The initializers have already read *pSeparator, so the pointer must not be null, and it must
    // stay valid while the dialog is in use.
    m_nIDTemplate = IDD_TABLE_TBL2TXT;
}

BOOL CTableTbl2TxtDlg::OnInitDialog()
{
    using namespace table_text_dialogs;
    CDialog::OnInitDialog();
    LimitToOneCharacter(*this, IDC_TBL2TXT_OTHER_TEXT);
    SetDlgItemText(static_cast<int>(IDC_TBL2TXT_OTHER_TEXT), kStartText);
    // A space (32) is not among the three named separators here, so it selects the Other radio and
    // replaces the start text in the edit.
    const UINT nRadio = RadioOf(*m_pSeparator, kTbl2TxtSeparators, 3, IDC_TBL2TXT_PARAGRAPH, IDC_TBL2TXT_OTHER);
    CheckRadioButton(static_cast<int>(IDC_TBL2TXT_PARAGRAPH), static_cast<int>(IDC_TBL2TXT_OTHER), static_cast<int>(nRadio));
    if (nRadio == IDC_TBL2TXT_OTHER)
        SetDlgItemText(static_cast<int>(IDC_TBL2TXT_OTHER_TEXT), CharacterText(*m_pSeparator));
    return TRUE;
}

void CTableTbl2TxtDlg::OnSeparatorClicked(UINT nID)
{
    // The message map's range ends at IDC_TBL2TXT_OTHER, so the index below stays within 0..2.
    if (nID != IDC_TBL2TXT_OTHER) {
        *m_pSeparator = table_text_dialogs::kTbl2TxtSeparators[nID - IDC_TBL2TXT_PARAGRAPH];
        return;
    }
    if (const UINT ch = table_text_dialogs::FirstCharacter(*this, IDC_TBL2TXT_OTHER_TEXT); ch != 0)
        *m_pSeparator = ch;
}

// Refills an edit that was left empty, so that a later click on Other finds a character to take.
void CTableTbl2TxtDlg::OnOtherTextLeft()
{
    if (table_text_dialogs::FirstCharacter(*this, IDC_TBL2TXT_OTHER_TEXT) != 0)
        return;
    // A separator of its own goes back into the edit; the three named ones have no character
    // worth showing there.
    const bool bOther = IsDlgButtonChecked(static_cast<int>(IDC_TBL2TXT_OTHER)) == BST_CHECKED;
    SetDlgItemText(static_cast<int>(IDC_TBL2TXT_OTHER_TEXT),
                   bOther ? table_text_dialogs::CharacterText(*m_pSeparator) : CString(table_text_dialogs::kStartText));
}

void CTableTbl2TxtDlg::OnCancel()
{
    *m_pSeparator = m_nKept;
    CDialog::OnCancel();
}

// ---- text to table

BEGIN_MESSAGE_MAP(CTableTxt2TblDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TXT2TBL_PARAGRAPH, IDC_TXT2TBL_OTHER, OnSeparatorClicked)
    ON_EN_CHANGE(IDC_TXT2TBL_COLUMNS, OnColumnsChanged)
END_MESSAGE_MAP()

CTableTxt2TblDlg::CTableTxt2TblDlg(KRVDLG_TXT2TBL_PARAM* pParam, KRVPRECONVERTTEXT2TABLE pfnCount, CWnd* pParent)
    : CDialog(&table_text_dialogs::Txt2TblTemplate(), pParent), m_pParam(pParam), m_kept(*pParam), m_pfnCount(pfnCount)
{
    // m_kept was copied before the first Refresh, so Cancel also undoes the counts written when
    // the dialog opens.
    m_nIDTemplate = IDD_TABLE_TXT2TBL;
}

BOOL CTableTxt2TblDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    table_text_dialogs::LimitToOneCharacter(*this, IDC_TXT2TBL_OTHER_TEXT);
    Refresh();
    return TRUE;
}

// Shows the record after the host has counted for its current separator; the host's return value
// is ignored. The Other edit goes back to the start text unless the separator is a custom one.
void CTableTxt2TblDlg::Refresh()
{
    using namespace table_text_dialogs;
    (void)m_pfnCount(m_pParam->hText, m_pParam);
    // This raises EN_CHANGE. OnColumnsChanged drops it when the focus is elsewhere, or when the
    // number shown equals the record's.
    SetDlgItemInt(static_cast<int>(IDC_TXT2TBL_COLUMNS), static_cast<UINT>(m_pParam->nColumns), TRUE);
    SetDlgItemInt(static_cast<int>(IDC_TXT2TBL_ROWS), static_cast<UINT>(m_pParam->nRows), TRUE);
    SetDlgItemText(static_cast<int>(IDC_TXT2TBL_OTHER_TEXT), kStartText);
    const UINT nRadio = RadioOf(m_pParam->nSeparator, kTxt2TblSeparators, 4, IDC_TXT2TBL_PARAGRAPH, IDC_TXT2TBL_OTHER);
    CheckRadioButton(static_cast<int>(IDC_TXT2TBL_PARAGRAPH), static_cast<int>(IDC_TXT2TBL_OTHER), static_cast<int>(nRadio));
    if (nRadio == IDC_TXT2TBL_OTHER)
        SetDlgItemText(static_cast<int>(IDC_TXT2TBL_OTHER_TEXT), CharacterText(m_pParam->nSeparator));
}

void CTableTxt2TblDlg::OnSeparatorClicked(UINT nID)
{
    if (nID != IDC_TXT2TBL_OTHER) {
        m_pParam->nSeparator = table_text_dialogs::kTxt2TblSeparators[nID - IDC_TXT2TBL_PARAGRAPH];
    } else {
        const UINT ch = table_text_dialogs::FirstCharacter(*this, IDC_TXT2TBL_OTHER_TEXT);
        // With no character to use, the record and the shown counts stay as they were.
        if (ch == 0)
            return;
        m_pParam->nSeparator = ch;
    }
    Refresh();
}

void CTableTxt2TblDlg::OnColumnsChanged()
{
    // Only what the user types counts, not what Refresh shows.
    CWnd* pColumns = GetDlgItem(IDC_TXT2TBL_COLUMNS);
    if (pColumns == nullptr || ::GetFocus() != pColumns->m_hWnd)
        return;
    BOOL bRead = FALSE;
    const LONG nTyped = static_cast<LONG>(GetDlgItemInt(static_cast<int>(IDC_TXT2TBL_COLUMNS), &bRead, TRUE));
    // Also ends the nested call that comes when Refresh or the last line here rewrites the edit
    // while it has the focus.
    if (bRead && nTyped == m_pParam->nColumns)
        return;
    if (bRead && nTyped > 0) {
        // Counting afresh keeps successive edits from multiplying up. If the host counts 6 columns
        // and 4 rows, typing 3 gives a factor of 2 and 8 rows; typing 2 next starts from 6 and 4
        // again and gives 12 rows, not a multiple of 8.
        Refresh();
        m_pParam->nRows = RecountText2TableRows(m_pParam->nRows, m_pParam->nColumns, nTyped);
        m_pParam->nColumns = nTyped;
        SetDlgItemInt(static_cast<int>(IDC_TXT2TBL_ROWS), static_cast<UINT>(m_pParam->nRows), TRUE);
    }
    // Refresh has put the host's count into the edit, so the typed number is shown again; an
    // empty, zero or negative entry falls back to the record's columns.
    SetDlgItemInt(static_cast<int>(IDC_TXT2TBL_COLUMNS), static_cast<UINT>(m_pParam->nColumns), TRUE);
}

void CTableTxt2TblDlg::OnCancel()
{
    *m_pParam = m_kept;
    CDialog::OnCancel();
}
