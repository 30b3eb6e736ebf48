/*
 * Runs the folder picker between a check of the root and a check of the result, and touches the
 * path and image index only when both have passed.
 */
#include "dialoglib/DirDialog.h"

#include "platform/base/FileSystem.h"
#include "platform/ui/FolderDialog.h"
#include "platform/ui/ShellFileInfo.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinUser.h"

namespace dir_dialog {

constexpr int kPathUnits = 260;

bool IsExistingFolder(const CString& strPath)
{
    // The failure value has all bits set, so testing the folder bit alone would take a missing
    // path for a folder.
    const DWORD dwAttributes = ::GetFileAttributesW(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace dir_dialog

BOOL CDirDialog::DoBrowse(CWnd* pParent)
{
    using namespace dir_dialog;
    if (!m_strInitRoot.IsEmpty() && !IsExistingFolder(m_strInitRoot))
        return FALSE;
    const CString strTitle = m_strTitle.IsEmpty() ? CString(u"Select directory") : m_strTitle;
    const CString strStart = !m_strSelDir.IsEmpty() ? m_strSelDir : m_strInitRoot;
    const CString strChosen =
        LumoraBrowseForFolder(pParent != nullptr ? pParent->m_hWnd : nullptr, strStart, strTitle, m_strInitRoot);
    // The limit of 260 units counts a terminator, so 259 characters is the longest path accepted.
    if (strChosen.IsEmpty() || strChosen.GetLength() >= kPathUnits)
        return FALSE;
    SHFILEINFOW info{};
    // A failed icon lookup still counts as success and leaves the earlier image index.
    if (SHGetFileInfoW(strChosen, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON) != 0)
        m_iImageIndex = info.iIcon;
    m_strPath = strChosen;
    return TRUE;
}
