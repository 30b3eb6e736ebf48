/*
 * Shows a dialog of break types and turns the checked button into the host's record. The template
 * is built in code, the dialog keeps the choice as an index from 0 to 6, and BreakOfChoice maps
 * that index to a break kind and section kind. Button ids, that index and the kBreaks rows share
 * one order, so they must change together.
 */
#include "dialoglib/BreakCharDlg.h"

#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "platform/ui/WinUser.h"

namespace break_char_dlg {

const CDialogTemplate& BreakCharTemplate()
{
    // Built once and kept for the life of the program, because the dialog's base is handed its
    // address.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"分隔符", 170, 146);
        d.AddGroupBox(u"分隔符类型", IDC_STATIC, 7, 7, 156, 54);
        d.AddRadioButton(u"分页符(&P)", IDC_BREAK_PAGE, 16, 20, 80, 10, /*bGroup=*/true);
        d.AddRadioButton(u"分栏符(&C)", IDC_BREAK_PAGE + 1, 16, 33, 80, 10);
        d.AddRadioButton(u"换行符(&W)", IDC_BREAK_PAGE + 2, 16, 46, 80, 10);
        d.AddGroupBox(u"分节符类型", IDC_STATIC, 7, 66, 156, 54);
        d.AddRadioButton(u"下一页(&N)", IDC_BREAK_PAGE + 3, 16, 79, 70, 10);
        d.AddRadioButton(u"连续(&T)", IDC_BREAK_PAGE + 4, 16, 92, 70, 10);
        d.AddRadioButton(u"偶数页(&E)", IDC_BREAK_PAGE + 5, 90, 79, 70, 10);
        d.AddRadioButton(u"奇数页(&O)", IDC_BREAK_ODD_PAGE, 90, 92, 70, 10);
        d.AddDefPushButton(u"确定", IDOK, 52, 126, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 113, 126, 50, 14);
        // Column and line breaks are offered but not available; even and odd pages not shown.
        d.m_arrControls[2].dwStyle |= WS_DISABLED;
        // Indices count the Add calls above, group boxes included: 3 is the line break, 7 and 8
        // the even and odd pages. A control inserted earlier shifts them.
        d.m_arrControls[3].dwStyle |= WS_DISABLED;
        d.m_arrControls[7].dwStyle &= ~WS_VISIBLE;
        d.m_arrControls[8].dwStyle &= ~WS_VISIBLE;
        return d;
    }();
    return t;
}

// Indexed by button offset: the even page is row 5 and the odd page row 6, though their section
// values are 3 and 2.
constexpr BREAKCHAR kBreaks[kBreakChoices] = {
    {kBreakPage, 0},
    {kBreakPage, 0},
    {kBreakPage, 0},
    {kBreakSection, kSectionNextPage},
    {kBreakSection, kSectionContinuous},
    {kBreakSection, kSectionEvenPage},
    {kBreakSection, kSectionOddPage},
};

} // namespace break_char_dlg

CBreakCharDlg::CBreakCharDlg(CWnd* pParent) : CDialog(&break_char_dlg::BreakCharTemplate(), pParent)
{
    m_nIDTemplate = IDD_BREAK_CHAR;
}

BOOL CBreakCharDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckRadioButton(static_cast<int>(IDC_BREAK_PAGE), static_cast<int>(IDC_BREAK_ODD_PAGE),
                     static_cast<int>(IDC_BREAK_PAGE) + m_nChoice);
    return TRUE;
}

void CBreakCharDlg::OnOK()
{
    m_nChoice = 0;
    // Counting down leaves the lowest checked button as the result.
    for (int i = kBreakChoices - 1; i >= 0; --i)
        if (IsDlgButtonChecked(static_cast<int>(IDC_BREAK_PAGE) + i) == BST_CHECKED)
            m_nChoice = i;
    CDialog::OnOK();
}

BREAKCHAR BreakOfChoice(int nChoice)
{
    // An index outside 0 to 6 falls back to the page break.
    return nChoice >= 0 && nChoice < kBreakChoices ? break_char_dlg::kBreaks[nChoice] : break_char_dlg::kBreaks[0];
}

KRVDLG_EXPORT int KRVDLGGetBreakCharDlg(BREAKCHAR* pBreak)
{
    if (pBreak == nullptr)
        return 0;
    CLocalResource resource;
    CBreakCharDlg dlg;
    if (dlg.DoModal() != IDOK)
        return 0;
    const BREAKCHAR chosen = BreakOfChoice(dlg.m_nChoice);
    // Written only after OK, so a cancelled dialog leaves the host's record as it was.
    pBreak->nBreakKind = chosen.nBreakKind;
    pBreak->nSectionKind = chosen.nSectionKind;
    return 1;
}
