/*
 * Moves a page number record into a format list, two radio buttons and an edit, and back.
 * OnInitDialog fills the controls and OnOK writes the choices through the reference given to the
 * constructor, so nothing reaches the caller before OK. sectionOptions gates the section part in
 * both directions: at zero the radios and the edit are disabled and their fields stay as they
 * came.
 */
#include "dialoglib/PageNumFormatDlg.h"

#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

// The combo is filled in this order and its index is stored, so moving an entry changes what
// existing records mean: 3 is I, II, III.
const char16_t* const kPageNumFormatTexts[kPageNumFormatCount] = {
    u"1, 2, 3, ...",     u"A, B, C, ...",  u"a, b, c ...",    u"I, II, III, ...", u"i, ii, iii, ...",
    u"甲, 乙, 丙, ...",  u"子, 丑, 寅, ...", u"甲子, 乙丑, 丙寅 ...", u"壹, 贰, 叁, ...", u"一, 二, 三, ...",
    u"⑴, ⑵, ⑶, ...", u"①, ②, ③, ...", u"㈠, ㈡, ㈢, ..."};

namespace page_num_format_dlg {

constexpr int kFormatCombo = 44250;
constexpr int kChapterStyleCombo = 44251;
constexpr int kSeparatorCombo = 44252;
constexpr int kWithChapterCheck = 44150;
// CheckRadioButton takes the first and last id of the group, so these two must stay neighbours.
constexpr int kContinueRadio = 44200;
constexpr int kStartRadio = 44201;
constexpr int kStartEdit = 44050;
constexpr int kExample = 44000;

const CDialogTemplate& FormatTemplate()
{
    // Built on the first call and kept until the program ends, because the dialog's base is handed
    // a pointer to it.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"页码格式", 200, 176);
        d.AddLabel(u"数字格式(&F):", 0, 7, 9, 60, 10);
        d.AddComboBox(kFormatCombo, 70, 7, 123, 120, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddCheckBox(u"包含章节号(&N)", kWithChapterCheck, 7, 28, 100, 10);
        d.AddLabel(u"章节起始样式(&P):", 0, 14, 44, 76, 10);
        d.AddComboBox(kChapterStyleCombo, 92, 42, 101, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddLabel(u"使用分隔符(&E):", 0, 14, 60, 76, 10);
        d.AddComboBox(kSeparatorCombo, 92, 58, 101, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddLabel(u"示例：", 0, 14, 76, 30, 10);
        d.AddLabel(u"1-1, 1-A", kExample, 46, 76, 100, 10);
        d.AddGroupBox(u"页码编排", 0, 7, 92, 186, 56);
        d.AddRadioButton(u"续前节(&C)", kContinueRadio, 14, 106, 100, 10, /*bGroup=*/true);
        d.AddRadioButton(u"起始页码(&A):", kStartRadio, 14, 126, 64, 10);
        d.AddEdit(kStartEdit, 80, 124, 60, 13);
        d.AddDefPushButton(u"确定", IDOK, 86, 156, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 143, 156, 50, 14);
        return d;
    }();
    return t;
}

} // namespace page_num_format_dlg

BEGIN_MESSAGE_MAP(CPageNumFormatDlg, CDialog)
    ON_BN_CLICKED(page_num_format_dlg::kContinueRadio, OnRadio)
    ON_BN_CLICKED(page_num_format_dlg::kStartRadio, OnRadio)
END_MESSAGE_MAP()

CPageNumFormatDlg::CPageNumFormatDlg(KRVDLG_PAGENUMFORMAT_PARAM& param, CWnd* pParent)
    : CDialog(&page_num_format_dlg::FormatTemplate(), pParent), m_param(param)
{
    m_nIDTemplate = IDD;
}

BOOL CPageNumFormatDlg::OnInitDialog()
{
    using namespace page_num_format_dlg;
    CDialog::OnInitDialog();
    const HWND hFormats = ::GetDlgItem(m_hWnd, kFormatCombo);
    for (const char16_t* pszText : kPageNumFormatTexts)
        ::SendMessageW(hFormats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszText));
    ::SendMessageW(hFormats, CB_SETCURSEL, m_param.numberFormat, 0);
    // Leaves before the section controls are filled; OnOK tests the same field and then does not
    // read them.
    if (m_param.sectionOptions == 0) {
        for (int nID : {kContinueRadio, kStartRadio, kStartEdit})
            ::EnableWindow(::GetDlgItem(m_hWnd, nID), FALSE);
        return TRUE;
    }
    ::CheckRadioButton(m_hWnd, kContinueRadio, kStartRadio, m_param.continuePrevious != 0 ? kContinueRadio : kStartRadio);
    ::SetDlgItemInt(m_hWnd, kStartEdit, static_cast<UINT>(m_param.startNumber), /*bSigned=*/TRUE);
    // CheckRadioButton sends no click notification, so OnRadio does not run and the edit's state
    // has to be set here.
    EnableStartNumber();
    return TRUE;
}

void CPageNumFormatDlg::EnableStartNumber()
{
    using namespace page_num_format_dlg;
    const BOOL bContinue = ::IsDlgButtonChecked(m_hWnd, kContinueRadio) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, kStartEdit), !bContinue);
}

void CPageNumFormatDlg::OnRadio() { EnableStartNumber(); }

void CPageNumFormatDlg::OnOK()
{
    using namespace page_num_format_dlg;
    // A record holding 20 selects nothing at the start; CB_GETCURSEL then gives -1 and 20 stays in
    // the record.
    const LRESULT nChosen = ::SendMessageW(::GetDlgItem(m_hWnd, kFormatCombo), CB_GETCURSEL, 0, 0);
    if (nChosen >= 0 && nChosen < kPageNumFormatCount)
        m_param.numberFormat = static_cast<BYTE>(nChosen);
    if (m_param.sectionOptions != 0) {
        m_param.continuePrevious = ::IsDlgButtonChecked(m_hWnd, kContinueRadio) == BST_CHECKED ? 1 : 0;
        BOOL bNumber = FALSE;
        // The edit is read even while it is disabled, so a start number is stored beside
        // continuePrevious 1 too. Empty text or a value beyond int gives bNumber FALSE and stores
        // 0.
        const int nStart = static_cast<int>(::GetDlgItemInt(m_hWnd, kStartEdit, &bNumber, /*bSigned=*/TRUE));
        m_param.startNumber = bNumber ? nStart : 0;
    }
    m_param.confirmed = 1;
    EndDialog(IDOK);
}
