/*
 * Keeps one modeless symbol window that sends characters to the active page view. The grid child
 * holds the state: face, subset, selection and code notation. Choices in the combo boxes are
 * passed to the grid, and UpdateFields then rewrites the controls from it, so they show what the
 * grid accepted. Inserting fills a record and sends it to the view without closing the window.
 * ShowInsertSymbolDialog creates the window when none exists and otherwise brings back the present
 * one.
 */
#include "textdialogs/InsertSymbolDlg.h"

#include <algorithm>
#include <memory>

#include "app/TBFontComboBox.h"
#include "framework/DrawingContext.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "view/QLView.h"
#include "view/QLViewTextInsert.h"

namespace insert_symbol {

constexpr LPCWSTR kStartFace = u"宋体";
// The index is the notation number handed to the grid, so the order matters. UpdateFields leaves
// out the first entry when the grid has no Unicode subsets.
constexpr LPCWSTR kNotationTexts[] = {u"Unicode 十六进制", u"ASCII 十六进制", u"ASCII 十进制"};

const CDialogTemplate& Template()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"符号", 330, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddLabel(u"字体(&F):", IDC_STATIC, 7, 9, 40, 9);
        d.AddComboBox(IDC_SYMBOL_FONT, 48, 7, 114, 120);
        d.AddLabel(u"字符集(&A):", IDC_SYMBOL_SUBSET_LABEL, 170, 9, 44, 9);
        d.AddComboBox(IDC_SYMBOL_SUBSET, 214, 7, 109, 120);
        // An empty label that only reserves space: OnInitDialog measures it, hides it and puts the
        // grid there.
        d.AddLabel(u"", IDC_SYMBOL_GRID_PLACE, 7, 24, 316, 150);
        d.AddLabel(u"字符(&U):", IDC_STATIC, 7, 182, 40, 9);
        d.AddEdit(IDC_SYMBOL_CODE, 48, 180, 56, 13, ES_AUTOHSCROLL | ES_READONLY);
        d.AddLabel(u"来自(&M):", IDC_STATIC, 110, 182, 40, 9);
        d.AddComboBox(IDC_SYMBOL_NOTATION, 151, 180, 90, 60);
        // The default button carries its own ID instead of IDOK, so Enter inserts a symbol and
        // leaves the window open.
        d.AddDefPushButton(u"插入(&I)", IDC_SYMBOL_INSERT, 216, 200, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 273, 200, 50, 14);
        return d;
    }();
    return t;
}

// The largest whole number of cells that fits inside the edges and the scroll bar.
CRect FitGridRect(CRect rc)
{
    const int nEdgesX = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    const int nEdgesY = 2 * GetSystemMetrics(SM_CYEDGE);
    // Integer division rounds down to whole cells, and max keeps at least one, even if the result
    // then exceeds the given rectangle. With a cell of 20, edges of 21 and a width of 316, the
    // inner width is 295 / 20 * 20 = 280 and the result is 301 wide.
    const int nInnerX = std::max(kSymbolCellSize, (rc.Width() - nEdgesX) / kSymbolCellSize * kSymbolCellSize);
    const int nInnerY = std::max(kSymbolCellSize, (rc.Height() - nEdgesY) / kSymbolCellSize * kSymbolCellSize);
    rc.right = rc.left + nInnerX + nEdgesX;
    rc.bottom = rc.top + nInnerY + nEdgesY;
    return rc;
}

// Returns the pointer by reference so that ShowInsertSymbolDialog can replace or reset the shared
// instance.
std::unique_ptr<CInsertSymbolDlg>& Instance()
{
    static std::unique_ptr<CInsertSymbolDlg> s_pDialog;
    return s_pDialog;
}

} // namespace insert_symbol

BEGIN_MESSAGE_MAP(CInsertSymbolDlg, CDialog)
    ON_BN_CLICKED(IDC_SYMBOL_INSERT, InsertSelected)
    ON_CBN_SELCHANGE(IDC_SYMBOL_FONT, OnFontChosen)
    ON_CBN_SELCHANGE(IDC_SYMBOL_SUBSET, OnSubsetChosen)
    ON_CBN_SELCHANGE(IDC_SYMBOL_NOTATION, OnNotationChosen)
END_MESSAGE_MAP()

CInsertSymbolDlg::CInsertSymbolDlg() : CDialog(&insert_symbol::Template(), nullptr), m_strStartFace(insert_symbol::kStartFace) {}

const CDialogTemplate& CInsertSymbolDlg::GetTemplate() { return insert_symbol::Template(); }

void CInsertSymbolDlg::FillFontList() { FillFontNameCombo(static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_FONT))); }

BOOL CInsertSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFontList();
    CWnd* pPlace = GetDlgItem(IDC_SYMBOL_GRID_PLACE);
    if (pPlace == nullptr)
        return FALSE;
    CRect rc;
    pPlace->GetWindowRect(&rc);
    // GetWindowRect reports screen coordinates, but the grid is created as a child and needs
    // client coordinates.
    ScreenToClient(&rc);
    pPlace->ShowWindow(SW_HIDE);
    if (!m_grid.CreateGrid(insert_symbol::FitGridRect(rc), this, IDC_SYMBOL_GRID))
        return FALSE;
    // The order matters: the grid window must exist before it gets a font, subset names are read
    // once the font is set, and UpdateFields selects a row in the list that FillSubsets has
    // filled.
    m_grid.SetSymbolFont(m_strStartFace);
    FillSubsets();
    UpdateFields();
    return TRUE;
}

BOOL CInsertSymbolDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The grid reports through WM_COMMAND with its control ID in the low word and the event in the
    // high word. Its other events are consumed here too; before the grid window exists, everything
    // goes to the base class.
    if (LOWORD(wParam) == IDC_SYMBOL_GRID && m_grid.GetSafeHwnd() != nullptr) {
        if (HIWORD(wParam) == kSymbolGridInsert)
            InsertSelected();
        else if (HIWORD(wParam) == kSymbolGridChanged)
            UpdateFields();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CInsertSymbolDlg::FillSubsets()
{
    auto* pSubsets = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_SUBSET));
    if (pSubsets == nullptr)
        return;
    // Clearing first keeps the previous font's names from piling up. It also drops the selection,
    // so callers follow with UpdateFields. A row number is used directly as the subset index.
    pSubsets->ResetContent();
    for (const CString& strName : m_grid.GetSubsetNames())
        pSubsets->AddString(strName);
}

void CInsertSymbolDlg::UpdateFields()
{
    auto* pFonts = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_FONT));
    if (pFonts != nullptr) {
        CString strChosen;
        if (pFonts->GetCurSel() >= 0)
            pFonts->GetLBText(pFonts->GetCurSel(), strChosen);
        // Selects again only on a difference, which also restores the combo box after the grid has
        // refused a face.
        if (strChosen != m_grid.GetFaceName())
            pFonts->SelectString(-1, m_grid.GetFaceName());
    }
    if (auto* pSubsets = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_SUBSET)))
        pSubsets->SetCurSel(m_grid.GetSubsetOfSelection());
    if (CWnd* pCode = GetDlgItem(IDC_SYMBOL_CODE))
        pCode->SetWindowText(m_grid.FormatSelectedCode());
    if (auto* pNotations = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_NOTATION))) {
        pNotations->ResetContent();
        // The list is rebuilt because its first entry depends on the font. Without Unicode subsets
        // row 0 holds notation 1, so the number is stored as item data and OnNotationChosen reads
        // it from there, not from the row.
        for (int nNotation = m_grid.HasUnicodeSubsets() ? 0 : 1; nNotation < 3; ++nNotation) {
            const int nItem = pNotations->AddString(insert_symbol::kNotationTexts[nNotation]);
            pNotations->SetItemData(nItem, static_cast<DWORD_PTR>(nNotation));
            if (nNotation == m_grid.GetNotation())
                pNotations->SetCurSel(nItem);
        }
    }
    // Subsets apply only to the Unicode notation, so the combo box and its label are hidden for
    // the others.
    const int nShow = m_grid.GetNotation() == kNotationUnicodeHex ? SW_SHOW : SW_HIDE;
    for (UINT nID : {IDC_SYMBOL_SUBSET, IDC_SYMBOL_SUBSET_LABEL})
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->ShowWindow(nShow);
}

void CInsertSymbolDlg::OnFontChosen()
{
    auto* pFonts = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_FONT));
    CString strFace;
    if (pFonts != nullptr && pFonts->GetCurSel() >= 0)
        pFonts->GetLBText(pFonts->GetCurSel(), strFace);
    // The subset list is refilled only if the grid took the font; UpdateFields runs either way to
    // bring the controls back in line with the grid.
    if (!strFace.IsEmpty() && m_grid.SetSymbolFont(strFace))
        FillSubsets();
    UpdateFields();
}

void CInsertSymbolDlg::OnSubsetChosen()
{
    auto* pSubsets = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_SUBSET));
    if (pSubsets != nullptr && pSubsets->GetCurSel() >= 0)
        m_grid.SelectSubset(pSubsets->GetCurSel());
    UpdateFields();
}

void CInsertSymbolDlg::OnNotationChosen()
{
    auto* pNotations = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_NOTATION));
    if (pNotations != nullptr && pNotations->GetCurSel() >= 0)
        m_grid.SetCodeNotation(static_cast<int>(pNotations->GetItemData(pNotations->GetCurSel())));
    UpdateFields();
}

// The view reads the whole 264-byte record of its insert message.
void CInsertSymbolDlg::InsertSelected()
{
    CPageView* pView = GetActivePageView();
    auto* pWnd = dynamic_cast<CWnd*>(pView);
    // A dynamic_cast of a null view gives null, so one test covers both no active view and a view
    // that is not a window. An empty grid has no symbol to send.
    if (pWnd == nullptr || m_grid.GetVisibleCodes().empty())
        return;
    SYMBOLRECORD record{};
    record.nChar = static_cast<LONG>(m_grid.GetSelectedCode());
    const CString& strFace = m_grid.GetFaceName();
    // Cuts a long face name to leave one unit free; the record starts zeroed, so that unit stays
    // as the terminator.
    const int nUnits = std::min(strFace.GetLength(), static_cast<int>(std::size(record.szFace)) - 1);
    std::copy(strFace.GetString(), strFace.GetString() + nUnits, record.szFace);
    record.nCharset = 1;
    // SendMessage returns only after the view has handled the record, which lets it live on the
    // stack. A posted message would outlive it.
    pWnd->SendMessage(kMsgInsertSymbolRecord, 0, reinterpret_cast<LPARAM>(&record));
}

void ShowInsertSymbolDialog()
{
    auto& pDialog = insert_symbol::Instance();
    // The object can outlast its window, so the handle is tested as well; a stale object is
    // replaced by a new one.
    if (pDialog == nullptr || pDialog->GetSafeHwnd() == nullptr) {
        pDialog = std::make_unique<CInsertSymbolDlg>();
        if (!pDialog->CreateIndirect(&insert_symbol::Template(), nullptr)) {
            // Dropping the failed object makes the next call start afresh.
            pDialog.reset();
            return;
        }
        // Centres only a new window, so one the user has moved keeps its place when shown again.
        pDialog->CenterWindow();
    }
    pDialog->ShowWindow(SW_SHOW);
    pDialog->SetActiveWindow();
}
