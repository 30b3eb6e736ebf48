/*
 * Binds a column of check boxes to the caller's int variables. SetItems copies the captions, keeps
 * the pointers and notes the present values; it has to run before OnInitDialog, the one place that
 * puts them into the controls. Clicks then write through the pointers, and OnCancel writes the
 * noted values back, so the variables must outlive the page.
 */
#include "graphics/PageCommonCheckDlg.h"

#include "graphics/PropertyPageSupport.h"
#include "platform/ui/MessageMap.h"

namespace {

const CDialogTemplate& CheckPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"常用", 230, 160, WS_CHILD | DS_SETFONT);
        for (int i = 0; i < kCommonPageItems; ++i)
            d.AddCheckBox(u"", IDC_COMMON_CHECK_FIRST + i, 14, 12 + 17 * i, 200, 12);
        return d;
    }();
    return t;
}

const bool g_bCheckPageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_COMMON_CHECK, &CheckPageTemplate());
    return true;
}();

} // namespace

BEGIN_MESSAGE_MAP(CPageCommonCheckDlg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COMMON_CHECK_FIRST, IDC_COMMON_CHECK_FIRST + kCommonPageItems - 1, OnBoxClicked)
END_MESSAGE_MAP()

CPageCommonCheckDlg::CPageCommonCheckDlg() : CPropertyPage(&CheckPageTemplate())
{
    (void)g_bCheckPageRegistered;
    m_nIDTemplate = IDD_PAGE_COMMON_CHECK;
}

void CPageCommonCheckDlg::SetItems(CString captions[], int* targets[], int nCount)
{
    // A count outside the range leaves the earlier items in force.
    if (nCount < 0 || nCount > kCommonPageItems)
        return;
    for (int i = 0; i < nCount; ++i) {
        m_arrCaptions[i] = captions[i];
        m_arrTargets[i] = targets[i];
        // A null target is allowed: its box appears unchecked and clicks on it write nothing.
        m_arrKept[i] = targets[i] ? *targets[i] : 0;
    }
    m_nCount = nCount;
}

BOOL CPageCommonCheckDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (int i = 0; i < kCommonPageItems; ++i) {
        const UINT nID = IDC_COMMON_CHECK_FIRST + i;
        if (i >= m_nCount) {
            property_pages::ShowControl(m_hWnd, nID, FALSE);
            continue;
        }
        SetDlgItemText(static_cast<int>(nID), m_arrCaptions[i]);
        // Any non-zero value shows as checked, but a click stores only 1 or 0. A variable holding
        // 5 keeps it until its box is clicked, and Cancel brings the 5 back.
        CheckDlgButton(static_cast<int>(nID), m_arrTargets[i] && *m_arrTargets[i] ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CPageCommonCheckDlg::OnBoxClicked(UINT nID)
{
    const int i = static_cast<int>(nID - IDC_COMMON_CHECK_FIRST);
    if (i < 0 || i >= m_nCount || !m_arrTargets[i])
        return;
    *m_arrTargets[i] = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
}

void CPageCommonCheckDlg::OnCancel()
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_arrTargets[i])
            *m_arrTargets[i] = m_arrKept[i];
}
