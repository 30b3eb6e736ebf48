/*
 * Edits m_param, a copy made by the constructor that the caller reads after IDOK. OnInitDialog
 * fills the controls from it and OnOK writes them back, while the preview reads the combos
 * directly and so shows a choice before it is stored. A selection change only invalidates the
 * preview area; OnPaint does the drawing. The format button takes another way: the format dialog
 * changes m_param.format itself.
 */
#include "dialoglib/PageNumInsertDlg.h"

#include "dialoglib/PageNumFormatDlg.h"
#include "dialoglib/PageNumPreview.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"

namespace page_num_insert_dlg {

constexpr int kPositionCombo = 44250;
constexpr int kAlignCombo = 44251;
constexpr int kFirstPageCheck = 44150;
constexpr int kPreviewFrame = 44000;
constexpr int kFormatButton = 44100;

const CDialogTemplate& InsertTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"页码", 236, 120);
        d.AddLabel(u"位置(&P)", 0, 7, 7, 90, 10);
        d.AddComboBox(kPositionCombo, 7, 18, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddLabel(u"对齐方式(&A)", 0, 7, 38, 90, 10);
        d.AddComboBox(kAlignCombo, 7, 49, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddCheckBox(u"首页显示页码", kFirstPageCheck, 7, 72, 100, 10);
        d.AddGroupBox(u"预览", 0, 124, 4, 105, 80);
        d.AddControl(u"Static", u"", kPreviewFrame, SS_BLACKFRAME, 128, 14, 97, 66);
        // The frame only marks out the preview's place, so it is created hidden and OnPaint draws
        // there. back() is the control just added, so this must directly follow AddControl.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddDefPushButton(u"确定", IDOK, 60, 98, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 117, 98, 50, 14);
        d.AddPushButton(u"格式(&F)...", kFormatButton, 174, 98, 55, 14);
        return d;
    }();
    return t;
}

// The texts must stand in the order of the stored values, since OnOK saves the combo index. An
// nSelected beyond the list leaves the combo without a selection.
void FillList(HWND hList, const char16_t* const* ppszTexts, int nCount, int nSelected)
{
    for (int n = 0; n < nCount; ++n)
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ppszTexts[n]));
    ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(nSelected), 0);
}

// The hidden frame's rectangle in the dialog's client coordinates; empty without the frame.
CRect PreviewArea(HWND hDlg)
{
    // A hidden window still has a rectangle, in screen coordinates. The null source window below
    // stands for the screen, and the count 2 maps the rectangle's two corners.
    CRect rcArea(0, 0, 0, 0);
    const HWND hFrame = ::GetDlgItem(hDlg, kPreviewFrame);
    if (hFrame == nullptr || !::GetWindowRect(hFrame, &rcArea))
        return CRect(0, 0, 0, 0);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rcArea), 2);
    return rcArea;
}

// Gives -1 when nothing is selected: OnOK then keeps the stored value and the preview draws
// nothing.
int Selection(HWND hDlg, int nID) { return static_cast<int>(::SendMessageW(::GetDlgItem(hDlg, nID), CB_GETCURSEL, 0, 0)); }

} // namespace page_num_insert_dlg

BEGIN_MESSAGE_MAP(CPageNumInsertDlg, CDialog)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(page_num_insert_dlg::kPositionCombo, OnPlaceChanged)
    ON_CBN_SELCHANGE(page_num_insert_dlg::kAlignCombo, OnPlaceChanged)
    ON_BN_CLICKED(page_num_insert_dlg::kFormatButton, OnFormat)
END_MESSAGE_MAP()

CPageNumInsertDlg::CPageNumInsertDlg(const KRVDLG_PAGENUMINSERT_PARAM& param, CWnd* pParent)
    : CDialog(&page_num_insert_dlg::InsertTemplate(), pParent), m_param(param)
{
    m_nIDTemplate = IDD;
}

BOOL CPageNumInsertDlg::OnInitDialog()
{
    using namespace page_num_insert_dlg;
    CDialog::OnInitDialog();
    // Without its picture the preview still shows the marks.
    (void)m_pages.Create(kIdbPageNumPage, kPageNumPageWidth, 0, kPageNumPageKey);
    FillList(::GetDlgItem(m_hWnd, kPositionCombo), kPageNumPositionTexts, kPageNumPositionCount, m_param.numberPosition);
    FillList(::GetDlgItem(m_hWnd, kAlignCombo), kPageNumAlignTexts, kPageNumAlignCount, m_param.numberAlign);
    ::CheckDlgButton(m_hWnd, kFirstPageCheck, m_param.hideOnFirstPage == 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CPageNumInsertDlg::OnOK()
{
    using namespace page_num_insert_dlg;
    const int nPosition = Selection(m_hWnd, kPositionCombo);
    const int nAlign = Selection(m_hWnd, kAlignCombo);
    if (nPosition >= 0)
        m_param.numberPosition = static_cast<BYTE>(nPosition);
    if (nAlign >= 0)
        m_param.numberAlign = static_cast<BYTE>(nAlign);
    // The box says show and the field says hide, so a ticked box stores 0, matching the test in
    // OnInitDialog.
    m_param.hideOnFirstPage = ::IsDlgButtonChecked(m_hWnd, kFirstPageCheck) == BST_CHECKED ? 0 : 1;
    EndDialog(IDOK);
}

void CPageNumInsertDlg::OnPaint()
{
    using namespace page_num_insert_dlg;
    // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    DrawPageNumPreview(&dc, PreviewArea(m_hWnd), Selection(m_hWnd, kPositionCombo), Selection(m_hWnd, kAlignCombo), &m_pages);
}

void CPageNumInsertDlg::OnPlaceChanged()
{
    // The area is erased as well, because a change from two pages to one moves the picture and the
    // old ones would remain around it.
    const CRect rcArea = page_num_insert_dlg::PreviewArea(m_hWnd);
    ::InvalidateRect(m_hWnd, &rcArea, /*bErase=*/TRUE);
}

// The format dialog edits the copy's format; Cancel of this dialog drops it with the rest.
void CPageNumInsertDlg::OnFormat()
{
    // The result can be ignored: the dialog holds a reference to this format and writes it only in
    // its own OK.
    CPageNumFormatDlg dlg(m_param.format, this);
    (void)dlg.DoModal();
}
