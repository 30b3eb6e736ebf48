/*
 * Edits one entry in m_item, a copy, so cancelling leaves the caller's entry alone. The edits are
 * taken over when the focus leaves them and again on OK, while the check box changes its flag at
 * once. The blank's length is held in whole millimetres while the dialog is open and multiplied by
 * 100 again on OK.
 */
#include "dialoglib/DlgSetPaperBindText.h"

#include <algorithm>

#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace dlg_paper_bind_text {

constexpr int kTextEdit = 44050;
constexpr int kLengthEdit = 44051;
constexpr int kLineBreakCheck = 44150;
constexpr int kHundredths = 100;

const CDialogTemplate& TextTemplate()
{
    // Built on the first call and static, because the dialog is given a pointer to it.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"设置文本区内容", 220, 86);
        d.AddLabel(u"内容(&C):", 0, 7, 9, 70, 10);
        d.AddEdit(kTextEdit, 78, 7, 135, 13);
        d.AddLabel(u"空白区长度(&C):", 0, 7, 28, 70, 10);
        d.AddEdit(kLengthEdit, 78, 26, 60, 13);
        d.AddCheckBox(u"折行(&N)", kLineBreakCheck, 7, 46, 60, 10);
        d.AddDefPushButton(u"确定", IDOK, 106, 66, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 163, 66, 50, 14);
        return d;
    }();
    return t;
}

} // namespace dlg_paper_bind_text

BEGIN_MESSAGE_MAP(CDlgSetPaperBindText, CDialog)
    ON_BN_CLICKED(dlg_paper_bind_text::kLineBreakCheck, OnLineBreak)
    ON_EN_KILLFOCUS(dlg_paper_bind_text::kTextEdit, OnTextLeft)
    ON_EN_KILLFOCUS(dlg_paper_bind_text::kLengthEdit, OnLengthLeft)
END_MESSAGE_MAP()

CDlgSetPaperBindText::CDlgSetPaperBindText(const PAPERBIND_ITEM& item, CWnd* pParent)
    : CDialog(&dlg_paper_bind_text::TextTemplate(), pParent), m_item(item)
{
    m_nIDTemplate = IDD;
    // The text is shown up to its 0, so an entry filled to the end needs one forced in.
    m_item.text[kPaperBindItemTextChars - 1] = 0;
}

BOOL CDlgSetPaperBindText::OnInitDialog()
{
    using namespace dlg_paper_bind_text;
    CDialog::OnInitDialog();
    // Integer division drops the fraction: 1250 shows as 12 and goes back as 1200.
    m_nBlankMm = m_item.blankLength / kHundredths;
    // Flag bits other than the line break are dropped from the copy.
    m_item.flags &= kPaperBindLineBreak;
    ::SetDlgItemTextW(m_hWnd, kTextEdit, m_item.text);
    ::SetDlgItemInt(m_hWnd, kLengthEdit, static_cast<UINT>(m_nBlankMm), /*bSigned=*/TRUE);
    ::CheckDlgButton(m_hWnd, kLineBreakCheck, (m_item.flags & kPaperBindLineBreak) != 0 ? BST_CHECKED : BST_UNCHECKED);
    EnableEdits();
    return TRUE;
}

void CDlgSetPaperBindText::EnableEdits()
{
    // A line break carries neither text nor blank, so both edits are greyed; what they hold stays.
    const BOOL bText = (m_item.flags & kPaperBindLineBreak) == 0;
    for (int nID : {dlg_paper_bind_text::kTextEdit, dlg_paper_bind_text::kLengthEdit})
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), bText);
}

void CDlgSetPaperBindText::OnLineBreak()
{
    // The flag is flipped without reading the box, which works because OnInitDialog starts both in
    // the same state.
    m_item.flags ^= kPaperBindLineBreak;
    EnableEdits();
}

void CDlgSetPaperBindText::OnTextLeft()
{
    WCHAR szText[kMostTextChars + 1] = {};
    ::GetDlgItemTextW(m_hWnd, dlg_paper_bind_text::kTextEdit, szText, kMostTextChars + 1);
    // Cleared first, so no tail of a longer earlier text is left behind.
    std::fill(std::begin(m_item.text), std::end(m_item.text), WCHAR(0));
    std::copy_n(szText, kMostTextChars, m_item.text);
}

// Lengths outside 0 .. 655 mm would wrap in the 16-bit store: they are held at the nearer end.
void CDlgSetPaperBindText::OnLengthLeft()
{
    BOOL bNumber = FALSE;
    const int nTyped = static_cast<int>(::GetDlgItemInt(m_hWnd, dlg_paper_bind_text::kLengthEdit, &bNumber, /*bSigned=*/TRUE));
    // 655 gives 65500, which fits in 16 bits; 656 would give 65600 and be stored as 64. A text
    // that is not a number counts as 0.
    m_nBlankMm = bNumber ? std::clamp(nTyped, 0, int{kMostBlankMm}) : 0;
}

void CDlgSetPaperBindText::OnOK()
{
    // Enter can reach OK while an edit still has the focus, so both are read once more before the
    // length is stored.
    OnTextLeft();
    OnLengthLeft();
    m_item.blankLength = static_cast<WORD>(m_nBlankMm * dlg_paper_bind_text::kHundredths);
    EndDialog(IDOK);
}
