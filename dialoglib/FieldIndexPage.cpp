/*
 * Lets the user choose columns, right alignment and a tab leader, and turns them into an INDEX
 * field code on OK. The handlers copy each control into its member as it changes, and OnOK builds
 * m_strCode from the members alone. The leader list is filled by a free function that the
 * table-of-contents page uses too.
 */
#include "dialoglib/FieldIndexPage.h"

#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace field_index_page {

constexpr int kColumns = 44050;
constexpr int kRightAlign = 44150;
constexpr int kLeaders = 44253;
constexpr UINT IDS_NO_LEADER = 5146;
constexpr int kLeaderSampleChars = 50;
// Row 0 of the list is "no leader", so these are rows 1 to 4. The row index is written into the
// field code, so the order must not change.
constexpr WCHAR kLeaderChars[] = {u'.', u'-', u'_', u'\u00B7'};

} // namespace field_index_page

void FillFieldLeaderList(HWND hList)
{
    using namespace field_index_page;
    ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(IDS_NO_LEADER).GetString()));
    for (WCHAR ch : kLeaderChars) {
        const CString strSample(ch, kLeaderSampleChars);
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strSample.GetString()));
    }
}

BEGIN_MESSAGE_MAP(CFieldIndexPage, CPropertyPage)
    ON_EN_KILLFOCUS(44050, OnColumnsLeft)
    ON_BN_CLICKED(44150, OnRightAlign)
    ON_CBN_SELCHANGE(44253, OnLeaderChosen)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

BOOL CFieldIndexPage::OnInitDialog()
{
    using namespace field_index_page;
    CPropertyPage::OnInitDialog();
    SetDlgItemInt(kColumns, static_cast<UINT>(m_nColumns));
    const HWND hLeaders = ::GetDlgItem(m_hWnd, kLeaders);
    FillFieldLeaderList(hLeaders);
    CheckDlgButton(kRightAlign, m_bRightAlign != 0 ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(hLeaders, m_bRightAlign != 0);
    ::SendMessageW(hLeaders, CB_SETCURSEL, static_cast<WPARAM>(m_nLeader), 0);
    return TRUE;
}

// 0 becomes 1; above the most, or below 0 (read as unsigned), the most.
void CFieldIndexPage::OnColumnsLeft()
{
    // Also called from OnOK, so it must leave both the member and the edit corrected: a typed 25
    // becomes 10 in both.
    const int nTyped = static_cast<int>(GetDlgItemInt(field_index_page::kColumns, nullptr, TRUE));
    m_nColumns = nTyped == 0 ? 1 : (nTyped < 0 || nTyped > kMostColumns ? kMostColumns : nTyped);
    SetDlgItemInt(field_index_page::kColumns, static_cast<UINT>(m_nColumns));
}

void CFieldIndexPage::OnRightAlign()
{
    m_bRightAlign = IsDlgButtonChecked(field_index_page::kRightAlign) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, field_index_page::kLeaders), m_bRightAlign);
}

void CFieldIndexPage::OnLeaderChosen()
{
    const LRESULT n = ::SendMessageW(::GetDlgItem(m_hWnd, field_index_page::kLeaders), CB_GETCURSEL, 0, 0);
    // Without a selection the index is negative, and the last chosen leader is kept.
    if (n >= 0)
        m_nLeader = static_cast<int>(n);
}

void CFieldIndexPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItem)
{
    // The owner-drawn preview is just an empty sunken box; other controls are left alone.
    if (nIDCtl != 44000 || pDrawItem == nullptr)
        return;
    RECT rc = pDrawItem->rcItem;
    ::FillRect(pDrawItem->hDC, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    ::DrawEdge(pDrawItem->hDC, &rc, EDGE_SUNKEN, BF_RECT);
}

// Enter may confirm with the column count still in its edit.
void CFieldIndexPage::OnOK()
{
    OnColumnsLeft();
    // Two columns with leader 1 give INDEX \c "2"\r \l "1", with no blank before \r. Ten columns
    // give the longest code, 22 units, so a longer format would need a larger buffer from the
    // export's callers.
    m_strCode.Format(u"INDEX \\c \"%d\"", m_nColumns);
    if (m_bRightAlign != 0) {
        CString strLeader;
        strLeader.Format(u"\\r \\l \"%d\"", m_nLeader);
        m_strCode += strLeader;
    }
}
