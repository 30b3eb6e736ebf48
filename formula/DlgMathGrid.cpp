/*
 * Connects the controls of a small dialog with one MATHGRID that the caller owns. SetCell has to
 * come before the dialog opens, because OnInitDialog fills the controls from the cell through
 * LoadControls. From then on each change handler writes its field straight into the cell, and
 * leaving an edit only tidies the texts. SetCell also takes the copy that RestoreCell writes back.
 * Without a cell the controls are disabled and the handlers do nothing.
 */
#include "formula/DlgMathGrid.h"

#include "graphics/PropertyPageSupport.h"
#include "mathkit/GeoMath.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/MessageMap.h"

namespace dlg_math_grid {

constexpr UINT IDS_MILLIMETRES = 1277;
constexpr LPCWSTR kSizeFormat = u"%.2f";
constexpr double kHundredths = 100.0;

const CDialogTemplate& GridTemplate()
{
    // Built on the first call and kept until the program ends, so the address handed to the
    // registration and to the base class stays valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"格子属性", 180, 112, CDialogTemplate::kDefaultStyle | DS_CENTER);
        d.AddLabel(u"宽度：", IDC_STATIC, 10, 12, 36, 10);
        d.AddEdit(IDC_GRID_WIDTH, 48, 10, 70, 13);
        d.AddLabel(u"高度：", IDC_STATIC, 10, 30, 36, 10);
        d.AddEdit(IDC_GRID_HEIGHT, 48, 28, 70, 13);
        d.AddLabel(u"字符：", IDC_STATIC, 10, 48, 36, 10);
        d.AddEdit(IDC_GRID_CHARACTER, 48, 46, 30, 13);
        d.AddCheckBox(u"显示外框", IDC_GRID_FRAME, 10, 66, 70, 12);
        d.AddCheckBox(u"显示字符", IDC_GRID_SHOW, 90, 66, 70, 12);
        d.AddDefPushButton(u"确定", IDOK, 64, 90, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 122, 90, 50, 14);
        return d;
    }();
    return t;
}

// Runs while static objects are initialized. It goes through GridTemplate() and therefore doesn't
// depend on the order in which other globals are built.
const bool g_bGridRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_MATH_GRID, &GridTemplate());
    return true;
}();

// The first character that is not a blank; 0 when there is none.
WCHAR FirstNonBlank(const CString& str)
{
    // Only the plain space counts as a blank; a tab or a full-width space is returned as a
    // character.
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] != u' ')
            return str[i];
    return 0;
}

bool IsPrintableAscii(WCHAR ch)
{
    return ch >= 0x20 && ch <= 0x7E;
}

} // namespace dlg_math_grid

// The ranges rely on neighbouring ids: width and height, then the character, and frame followed by
// show. An id placed between them would reach these handlers too.
BEGIN_MESSAGE_MAP(CDlgMathGrid, CDialog)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_GRID_WIDTH, IDC_GRID_HEIGHT, OnSizeChanged)
    ON_EN_CHANGE(IDC_GRID_CHARACTER, OnCharacterChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_GRID_WIDTH, IDC_GRID_CHARACTER, OnEditKillFocus)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_GRID_FRAME, IDC_GRID_SHOW, OnCheckClicked)
END_MESSAGE_MAP()

CDlgMathGrid::CDlgMathGrid(CWnd* pParent) : CDialog(&dlg_math_grid::GridTemplate(), pParent)
{
    (void)dlg_math_grid::g_bGridRegistered;
    m_nIDTemplate = IDD_MATH_GRID;
}

// The pointer is kept, so the cell must outlive the dialog. The copy is taken now; whatever
// changes the cell after this call is undone by RestoreCell.
void CDlgMathGrid::SetCell(MATHGRID* pCell)
{
    m_pCell = pCell;
    if (pCell != nullptr)
        m_kept = *pCell;
}

void CDlgMathGrid::RestoreCell()
{
    if (m_pCell != nullptr)
        *m_pCell = m_kept;
}

BOOL CDlgMathGrid::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadControls();
    return TRUE;
}

void CDlgMathGrid::LoadControls()
{
    using namespace dlg_math_grid;
    if (m_pCell == nullptr) {
        for (UINT nID : {IDC_GRID_WIDTH, IDC_GRID_HEIGHT, IDC_GRID_CHARACTER, IDC_GRID_FRAME, IDC_GRID_SHOW})
            property_pages::EnableControl(m_hWnd, nID, FALSE);
        return;
    }
    // A copy, since filling the first edit may already write a rounded size back into the live
    // cell.
    const MATHGRID cell = *m_pCell;
    // Both branches end in hundredths of a millimetre, the unit the edits are scaled from: 1250 is
    // shown as 12.50.
    const int nWidth = m_bSizesInHundredths ? cell.nWidth : LengthToHiMetric(cell.nWidth);
    const int nHeight = m_bSizesInHundredths ? cell.nHeight : LengthToHiMetric(cell.nHeight);
    SetDlgItemScaled(m_hWnd, static_cast<int>(IDC_GRID_WIDTH), nWidth, kSizeFormat, IDS_MILLIMETRES, 100);
    SetDlgItemScaled(m_hWnd, static_cast<int>(IDC_GRID_HEIGHT), nHeight, kSizeFormat, IDS_MILLIMETRES, 100);
    // The length of 1 is given because a single byte has no terminator behind it.
    SetDlgItemText(static_cast<int>(IDC_GRID_CHARACTER), CString(reinterpret_cast<const char*>(&cell.chChar), 1));
    CheckDlgButton(static_cast<int>(IDC_GRID_FRAME), cell.bFrame != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_GRID_SHOW), cell.bShow != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Filling the edits went through their change handlers; the cell keeps what it held.
    *m_pCell = cell;
}

void CDlgMathGrid::OnSizeChanged(UINT nID)
{
    if (m_pCell == nullptr)
        return;
    // The reverse of LoadControls: 12.50 is read as 1250, then stored as it is or turned into
    // document units. An id other than the width's means the height.
    const int nHundredths = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), dlg_math_grid::kHundredths);
    (nID == IDC_GRID_WIDTH ? m_pCell->nWidth : m_pCell->nHeight) =
        m_bSizesInHundredths ? nHundredths : HundredthsMmToDocUnits(nHundredths);
}

// A blank text makes the cell a blank; a character the cell cannot hold as one printable byte
// leaves it as it is.
void CDlgMathGrid::OnCharacterChanged()
{
    if (m_pCell == nullptr)
        return;
    CString strText;
    GetDlgItemText(static_cast<int>(IDC_GRID_CHARACTER), strText);
    // Just the first character that is not a space counts, so " ab" stores 'a'.
    const WCHAR ch = dlg_math_grid::FirstNonBlank(strText);
    if (ch == 0)
        m_pCell->chChar = ' ';
    else if (dlg_math_grid::IsPrintableAscii(ch))
        m_pCell->chChar = static_cast<BYTE>(ch);
}

void CDlgMathGrid::ReformatControls()
{
    using namespace dlg_math_grid;
    FormatDlgItemNumberWithUnitEx(m_hWnd, static_cast<int>(IDC_GRID_WIDTH), kSizeFormat, IDS_MILLIMETRES);
    FormatDlgItemNumberWithUnitEx(m_hWnd, static_cast<int>(IDC_GRID_HEIGHT), kSizeFormat, IDS_MILLIMETRES);
    CString strText;
    GetDlgItemText(static_cast<int>(IDC_GRID_CHARACTER), strText);
    const WCHAR ch = FirstNonBlank(strText);
    // Setting the text may run OnCharacterChanged once more; it finds the same first character, or
    // none, and leaves the cell as it was.
    SetDlgItemText(static_cast<int>(IDC_GRID_CHARACTER), ch == 0 ? CString() : CString(&ch, 1));
}

void CDlgMathGrid::OnEditKillFocus(UINT /*nID*/)
{
    // All three edits are tidied, whichever of them lost the focus.
    if (m_pCell != nullptr)
        ReformatControls();
}

void CDlgMathGrid::OnCheckClicked(UINT nID)
{
    if (m_pCell == nullptr)
        return;
    const BYTE bChecked = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
    (nID == IDC_GRID_FRAME ? m_pCell->bFrame : m_pCell->bShow) = bChecked;
}
