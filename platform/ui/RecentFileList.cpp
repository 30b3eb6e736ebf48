/*
 * Keeps recently used paths in a fixed number of slots, stores them in the application's profile
 * and shows them in a menu. Used slots stand first and empty ones behind them; adding, removing
 * and reading keep it so, and the menu code relies on it by stopping at the first empty slot.
 * Changes stay in memory until WriteList is called, and ReadList replaces what the list held.
 */
#include "platform/ui/RecentFileList.h"

#include <algorithm>

#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace lumora::recentfiles {
namespace {

CString EntryName(const CString& strFormat, int nIndex)
{
    CString str;
    str.Format(strFormat, nIndex + 1);
    return str;
}

} // namespace
} // namespace lumora::recentfiles

// The size is held to 0 to 16 slots. m_arrNames is sized from m_nSize, so m_nSize must stay
// declared before it in the class.
CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR pszSection, LPCWSTR pszEntryFormat, int nSize, int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(pszSection), m_strEntryFormat(pszEntryFormat),
      m_nSize(std::clamp(nSize, 0, 16)), m_nMaxDisplayLength(nMaxDispLen), m_arrNames(static_cast<size_t>(m_nSize))
{
}

const CString& CRecentFileList::operator[](int nIndex) const
{
    // The result is a reference, so an index out of range needs a string that outlives the call.
    static const CString kEmpty;
    return nIndex >= 0 && nIndex < m_nSize ? m_arrNames[static_cast<size_t>(nIndex)] : kEmpty;
}

void CRecentFileList::Add(LPCWSTR pszPathName)
{
    if (!pszPathName || !*pszPathName || m_nSize == 0)
        return;
    const CString strPath(pszPathName);
    auto it = std::find_if(m_arrNames.begin(), m_arrNames.end(),
                           [&](const CString& s) { return s.CompareNoCase(strPath) == 0; });
    if (it == m_arrNames.end())
        it = m_arrNames.end() - 1;  // the oldest falls off
    // Only the part up to the found slot turns: adding C to A, B, C, D gives C, A, B, D. The front
    // is then written again, so the newest spelling of the path stays.
    std::rotate(m_arrNames.begin(), it, it + 1);
    m_arrNames.front() = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // An empty slot at the end keeps the vector at m_nSize entries.
    m_arrNames.emplace_back();
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // Empty slots close up, so the list stays most recent first.
    std::vector<CString> arr;
    for (int i = 0; i < m_nSize; ++i) {
        CString str = pApp->GetProfileString(m_strSectionName, lumora::recentfiles::EntryName(m_strEntryFormat, i), u"");
        if (!str.IsEmpty())
            arr.push_back(str);
    }
    arr.resize(static_cast<size_t>(m_nSize));
    m_arrNames = std::move(arr);
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        const CString& str = m_arrNames[static_cast<size_t>(i)];
        pApp->WriteProfileString(m_strSectionName, lumora::recentfiles::EntryName(m_strEntryFormat, i), str.IsEmpty() ? nullptr : str.GetString());
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex) const
{
    const CString& strPath = (*this)[nIndex];
    if (strPath.IsEmpty())
        return FALSE;
    if (strPath.GetLength() <= m_nMaxDisplayLength) {
        strName = strPath;
        return TRUE;
    }
    const int nSlash = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    strName = CString(u"...") + strPath.Mid(nSlash < 0 ? 0 : nSlash);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (!pMenu) {
        pCmdUI->Enable(!m_arrNames.empty() && !m_arrNames.front().IsEmpty());
        return;
    }
    // The text for the empty list is taken once, before the entries are replaced below.
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(pCmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    // The old entries go; the new ones take the place of the first.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    if (m_arrNames.front().IsEmpty()) {
        pMenu->InsertMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, m_strOriginal);
        pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
        pCmdUI->m_bEnableChanged = TRUE;
        return;
    }
    UINT nIndex = pCmdUI->m_nIndex;
    for (int i = 0; i < m_nSize; ++i) {
        CString strName;
        if (!GetDisplayName(strName, i))
            break;
        // An ampersand in a path is doubled so that it shows rather than marks a mnemonic.
        strName.Replace(u"&", u"&&");
        CString strText;
        // The mnemonic is the last digit of the number: the tenth entry gets 0 and the eleventh 1
        // again.
        strText.Format(u"&%d %s", (i + 1) % 10, strName.GetString());
        pMenu->InsertMenu(nIndex++, MF_BYPOSITION | MF_STRING, m_nStart + static_cast<UINT>(i), strText);
    }
    // With three files from index 5 on, the entries take 5, 6 and 7, and m_nIndex is left at 7.
    pCmdUI->m_nIndex = nIndex - 1;  // the loop of the caller goes on after the entries
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}
