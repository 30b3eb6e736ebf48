/*
 * Asks for the numbers of terminals on the left and right of a circuit component. Each edit is
 * checked as it is typed and stored only if the two counts together reach the least sum; leaving a
 * field writes the stored counts back. AskCircuitTerminalCounts wraps the dialog and fits the
 * accepted counts into 1 to 15 for its caller.
 */
#include "physics/LinkObjectDlg.h"

#include <algorithm>
#include <cstdlib>

#include "mathkit/NumberFields.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"

namespace link_object_dlg {

constexpr UINT IDS_COUNT_UNIT = 33987;
constexpr UINT IDS_SUM_TOO_SMALL = 33958;
constexpr int kLeastSum = 3;
constexpr int kMostCount = 15;

const CDialogTemplate& LinkObjectTemplate()
{
    // Built on the first call, so it exists in time for the registration below, which runs during
    // static initialisation.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"电路连接组件", 158, 85);
        d.AddGroupBox(u"", IDC_STATIC, 7, 7, 144, 72);
        d.AddLabel(u"左边个数(&L):", IDC_STATIC, 14, 19, 54, 10);
        d.AddEdit(IDC_LINK_LEFT_COUNT, 69, 17, 73, 12, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddLabel(u"右边个数(&R):", IDC_STATIC, 14, 36, 54, 10);
        d.AddEdit(IDC_LINK_RIGHT_COUNT, 69, 34, 73, 12, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddDefPushButton(u"确定", IDOK, 27, 60, 50, 15);
        d.AddPushButton(u"取消", IDCANCEL, 84, 60, 50, 15);
        return d;
    }();
    return t;
}

const bool g_bLinkObjectRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_LINK_OBJECT, &LinkObjectTemplate());
    return true;
}();

} // namespace link_object_dlg

BEGIN_MESSAGE_MAP(CLinkObjectDlg, CDialog)
    ON_EN_CHANGE(IDC_LINK_LEFT_COUNT, OnChangeLeftCount)
    ON_EN_CHANGE(IDC_LINK_RIGHT_COUNT, OnChangeRightCount)
    ON_EN_KILLFOCUS(IDC_LINK_LEFT_COUNT, OnCountKillFocus)
    ON_EN_KILLFOCUS(IDC_LINK_RIGHT_COUNT, OnCountKillFocus)
END_MESSAGE_MAP()

CLinkObjectDlg::CLinkObjectDlg(CWnd* pParent) : CDialog(&link_object_dlg::LinkObjectTemplate(), pParent)
{
    (void)link_object_dlg::g_bLinkObjectRegistered;
}

void CLinkObjectDlg::SetCounts(int nLeft, int nRight)
{
    m_nLeft = nLeft;
    m_nRight = nRight;
}

void CLinkObjectDlg::GetCounts(int* pnLeft, int* pnRight) const
{
    *pnLeft = m_nLeft;
    *pnRight = m_nRight;
}

BOOL CLinkObjectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateCountEdits();
    return TRUE;
}

void CLinkObjectDlg::UpdateCountEdits()
{
    using namespace link_object_dlg;
    // Setting an edit's text raises its change notification at once. The flag makes TakeCount
    // ignore these, so filling the fields cannot trigger the sum check.
    m_bWriting = TRUE;
    SetDlgItemScaled(m_hWnd, IDC_LINK_LEFT_COUNT, m_nLeft, u"%.0f", IDS_COUNT_UNIT, 1);
    SetDlgItemScaled(m_hWnd, IDC_LINK_RIGHT_COUNT, m_nRight, u"%.0f", IDS_COUNT_UNIT, 1);
    m_bWriting = FALSE;
}

void CLinkObjectDlg::TakeCount(UINT nID, int* pnCount, int nOther)
{
    using namespace link_object_dlg;
    if (m_bWriting)
        return;
    const int v = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), 1.0);
    // With counts 2 and 1, typing 1 on the left gives a sum of 2: the message appears and the
    // stored 2 stays, though the field shows 1 until it loses the focus.
    if (v + 0LL + nOther < kLeastSum) {
        AfxMessageBox(LoadText(IDS_SUM_TOO_SMALL), MB_OK);
        return;
    }
    *pnCount = v;
}

void CLinkObjectDlg::OnChangeLeftCount()
{
    TakeCount(IDC_LINK_LEFT_COUNT, &m_nLeft, m_nRight);
}

void CLinkObjectDlg::OnChangeRightCount()
{
    TakeCount(IDC_LINK_RIGHT_COUNT, &m_nRight, m_nLeft);
}

void CLinkObjectDlg::OnCountKillFocus()
{
    // Restores the last accepted counts, replacing text that was refused.
    UpdateCountEdits();
}

int AskCircuitTerminalCounts(int* pnLeft, int* pnRight)
{
    using namespace link_object_dlg;
    CLinkObjectDlg dialog(AfxGetMainWnd());
    dialog.SetCounts(*pnLeft, *pnRight);
    // Cancelling returns before the caller's counts are touched.
    if (dialog.DoModal() != IDOK)
        return 0;
    int nLeft = 0, nRight = 0;
    dialog.GetCounts(&nLeft, &nRight);
    // The sum check still lets through 0 with 3, so each count is also fitted alone: 0 becomes 1,
    // 20 becomes 15 and -4 becomes 4. Widening before the absolute value keeps the smallest int
    // from overflowing.
    auto fit = [](int n) { return static_cast<int>(std::max<long long>(std::min<long long>(std::llabs(n), kMostCount), 1)); };
    *pnLeft = fit(nLeft);
    *pnRight = fit(nRight);
    return 1;
}
