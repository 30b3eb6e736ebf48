/*
 * Edits one grid record through a dialog whose template is built in code. m_cell holds all the
 * state and must be filled before OnInitDialog runs, which shows it. Each handler for a check or
 * an edit changes its part of m_cell and then calls Refresh, which writes the whole record back to
 * the controls, so a value raised or cut to its limits is seen at once. On saving, DoDataExchange
 * takes the four edits again.
 */
#include "dialoglib/PageViewCellDlg.h"

#include <algorithm>
#include <utility>

#include "dialoglib/KrvEngineBinding.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace page_view_cell_dlg {

constexpr int kWidthEdit = 44050;
constexpr int kHeightEdit = 44051;
constexpr int kVerticalCountEdit = 44052;
constexpr int kHorizontalCountEdit = 44053;
// The message map sends the whole range from this id to kHorizontalCheck to OnCheck, so the four
// ids must stay consecutive.
constexpr int kSnapGridCheck = 44150;
constexpr int kSnapObjectsCheck = 44151;
constexpr int kVerticalCheck = 44152;
constexpr int kHorizontalCheck = 44153;
constexpr int kDefaultButton = 44100;

constexpr UINT kIdsCellMillimetreUnit = 5026;
constexpr UINT kIdsAskDefault = 5259;
// Spacings are read and shown in thousandths of their 1/100 mm, counts in thousandths.
constexpr int kSpacingScale = 10;
// A stored spacing of 500 is written as 5000 thousandths and shows as 5.00; a count of 5 also
// becomes 5000 thousandths but shows as 5.
constexpr int kCountScale = 1000;

struct CheckBit {
    int nID;
    DWORD dwBit;
};
// Refresh and OnCheck both walk this table, so a further check box needs a row here as well as an
// id inside the mapped range.
constexpr CheckBit kChecks[] = {{kVerticalCheck, kCellShowVertical},
                                {kHorizontalCheck, kCellShowHorizontal},
                                {kSnapGridCheck, kCellSnapToGrid},
                                {kSnapObjectsCheck, kCellSnapToObjects}};

// Built on the first call and kept until the program ends, since the constructor hands its address
// to CDialog.
const CDialogTemplate& CellTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"绘图网格", 200, 150);
        d.AddGroupBox(u"网格设置", 0, 7, 4, 186, 48);
        d.AddLabel(u"水平间距(&Z):", 0, 14, 18, 60, 10);
        d.AddEdit(kWidthEdit, 80, 16, 100, 13);
        d.AddLabel(u"垂直间距(&V):", 0, 14, 34, 60, 10);
        d.AddEdit(kHeightEdit, 80, 32, 100, 13);
        d.AddGroupBox(u"屏幕上显示网格线", 0, 7, 56, 186, 48);
        d.AddCheckBox(u"垂直间隔(&T)", kVerticalCheck, 14, 70, 62, 10);
        d.AddEdit(kVerticalCountEdit, 80, 68, 100, 13);
        d.AddCheckBox(u"水平间隔(&H)", kHorizontalCheck, 14, 86, 62, 10);
        d.AddEdit(kHorizontalCountEdit, 80, 84, 100, 13);
        d.AddCheckBox(u"对象与网格对齐(&S)", kSnapGridCheck, 14, 108, 90, 10);
        // back() is the check box just added, so this must directly follow its AddCheckBox. The
        // hidden control still exists, and Refresh goes on setting it from its flag.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddCheckBox(u"对象与其它对象对齐(&N)", kSnapObjectsCheck, 104, 108, 90, 10);
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddPushButton(u"默认(&E)...", kDefaultButton, 7, 128, 56, 14);
        d.AddDefPushButton(u"确定", IDOK, 86, 128, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 143, 128, 50, 14);
        return d;
    }();
    return t;
}

} // namespace page_view_cell_dlg

BEGIN_MESSAGE_MAP(CPageViewCellDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, page_view_cell_dlg::kSnapGridCheck, page_view_cell_dlg::kHorizontalCheck, OnCheck)
    ON_EN_KILLFOCUS(page_view_cell_dlg::kWidthEdit, OnWidthLeft)
    ON_EN_KILLFOCUS(page_view_cell_dlg::kHeightEdit, OnHeightLeft)
    ON_EN_KILLFOCUS(page_view_cell_dlg::kVerticalCountEdit, OnVerticalCountLeft)
    ON_EN_KILLFOCUS(page_view_cell_dlg::kHorizontalCountEdit, OnHorizontalCountLeft)
    ON_BN_CLICKED(page_view_cell_dlg::kDefaultButton, OnMakeDefault)
END_MESSAGE_MAP()

CPageViewCellDlg::CPageViewCellDlg() : CDialog(&page_view_cell_dlg::CellTemplate()) { m_nIDTemplate = IDD; }

BOOL CPageViewCellDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

// What is typed goes into the copy: on OK every edit is read as if it had just been left.
void CPageViewCellDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Nothing is loaded here: Refresh fills the controls, called by OnInitDialog after the base
    // class has finished.
    if (pDX == nullptr || !pDX->m_bSaveAndValidate)
        return;
    using namespace page_view_cell_dlg;
    TakeSpacing(kWidthEdit, m_cell.cellWidth);
    TakeSpacing(kHeightEdit, m_cell.cellHeight);
    TakeLineCount(kVerticalCountEdit, m_cell.vLineEvery);
    TakeLineCount(kHorizontalCountEdit, m_cell.hLineEvery);
}

// A count edit is enabled only while its lines are shown, but its number stays in m_cell and
// returns when the check is set again.
void CPageViewCellDlg::Refresh()
{
    using namespace page_view_cell_dlg;
    for (const CheckBit& check : kChecks)
        ::CheckDlgButton(m_hWnd, check.nID, (m_cell.flags & check.dwBit) != 0 ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, kVerticalCountEdit), (m_cell.flags & kCellShowVertical) != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kHorizontalCountEdit), (m_cell.flags & kCellShowHorizontal) != 0);
    for (const auto& [nID, nValue] : {std::pair{kWidthEdit, m_cell.cellWidth}, std::pair{kHeightEdit, m_cell.cellHeight}}) {
        // The number must go in first: the formatting call is given no value, only the edit, the
        // format and the unit.
        SetDlgItemThousandths(m_hWnd, nID, nValue * kSpacingScale);
        FormatDlgItemNumberWithUnitEx(m_hWnd, nID, u"%.2f", kIdsCellMillimetreUnit);
    }
    for (const auto& [nID, nValue] : {std::pair{kVerticalCountEdit, m_cell.vLineEvery}, std::pair{kHorizontalCountEdit, m_cell.hLineEvery}}) {
        // The BYTE count is promoted to int before the multiplication, so even 255 gives 255000
        // without wrapping.
        SetDlgItemThousandths(m_hWnd, nID, nValue * kCountScale);
        FormatDlgItemNumberWithUnitEx(m_hWnd, nID, u"%.0f", 0);
    }
}

// The division drops what is finer than 1/100 mm: 12.345 mm reads as 12345 and is stored as 1234.
// Anything below the least spacing is raised to it, so 0.3 mm, or 30, becomes 50.
void CPageViewCellDlg::TakeSpacing(int nID, int& nTarget)
{
    nTarget = std::max(GetDlgItemThousandths(m_hWnd, nID) / page_view_cell_dlg::kSpacingScale, int{kLeastSpacing});
}

// Clamping comes before the cast to BYTE: 300 is stored as 255, where the bare cast would leave
// 44. A fraction is dropped first, so 0.9 gives 0 and is raised to 1.
void CPageViewCellDlg::TakeLineCount(int nID, BYTE& byTarget)
{
    const int nCount = GetDlgItemThousandths(m_hWnd, nID) / page_view_cell_dlg::kCountScale;
    byTarget = static_cast<BYTE>(std::clamp(nCount, int{kLeastLineEvery}, int{kMostLineEvery}));
}

// The bit is flipped without asking the button for its state; Refresh then sets the check from the
// flags, which keeps the two in step for the next click.
void CPageViewCellDlg::OnCheck(UINT nID)
{
    for (const page_view_cell_dlg::CheckBit& check : page_view_cell_dlg::kChecks)
        if (static_cast<UINT>(check.nID) == nID)
            m_cell.flags ^= check.dwBit;
    Refresh();
}

void CPageViewCellDlg::OnWidthLeft()
{
    TakeSpacing(page_view_cell_dlg::kWidthEdit, m_cell.cellWidth);
    Refresh();
}

void CPageViewCellDlg::OnHeightLeft()
{
    TakeSpacing(page_view_cell_dlg::kHeightEdit, m_cell.cellHeight);
    Refresh();
}

void CPageViewCellDlg::OnVerticalCountLeft()
{
    TakeLineCount(page_view_cell_dlg::kVerticalCountEdit, m_cell.vLineEvery);
    Refresh();
}

void CPageViewCellDlg::OnHorizontalCountLeft()
{
    TakeLineCount(page_view_cell_dlg::kHorizontalCountEdit, m_cell.hLineEvery);
    Refresh();
}

// Hands over m_cell as the handlers have left it, without reading the edits again. The engine gets
// it at once, so a later Cancel does not take the new default back. With the entry unbound, a Yes
// changes nothing.
void CPageViewCellDlg::OnMakeDefault()
{
    CString strAsk;
    (void)strAsk.LoadString(page_view_cell_dlg::kIdsAskDefault);
    if (AfxMessageBox(strAsk, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    if (const KRVSETDRAWNETASDEFAULT pfnSetDefault = KrvDlgEngine().pfnSetDrawNetAsDefault)
        (void)pfnSetDefault(&m_cell);
}
