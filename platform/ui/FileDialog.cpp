/*
 * Converts filter texts between their forms and runs CFileDialog on an OPENFILENAMEW record. The
 * constructor points the record at the object's own buffers, DoModal hands it to RunFileDialog,
 * and HandleNotify passes the dialog's notifications to the virtual methods. GetPathName and
 * GetFolderPath ask the dialog window while it exists and otherwise read the record; name,
 * extension and title are cut from GetPathName. GetStartPosition and GetNextPathName read just the
 * record's file buffer.
 */
#include "platform/ui/FileDialog.h"

#include <algorithm>

#include "platform/ui/FileDialogSession.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace lumora::filedlgobj {
namespace {

// The count leaves out the NUL, so callers add 1 to reach the next string. psz must not be null.
size_t UnitsUpToNul(LPCWSTR psz)
{
    size_t n = 0;
    while (psz[n])
        ++n;
    return n;
}

} // namespace
} // namespace lumora::filedlgobj

CString LumoraFilterFromBars(LPCWSTR pszFilter)
{
    if (!pszFilter)
        return CString();
    CString str(pszFilter);
    // "a|*.a|b|*.b||": every bar becomes a NUL, and the end gets its double NUL.
    std::vector<WCHAR> arr(str.GetString(), str.GetString() + str.GetLength());
    for (WCHAR& ch : arr)
        if (ch == u'|')
            ch = 0;
    // Trailing NULs go first so that texts with and without closing bars end alike: "a|*.a||" and
    // "a|*.a" both become "a", NUL, "*.a" and two NULs.
    while (!arr.empty() && arr.back() == 0)
        arr.pop_back();
    arr.push_back(0);
    arr.push_back(0);
    // The length is passed because the text has NULs inside; users of the result must go by its
    // length too.
    return CString(arr.data(), static_cast<int>(arr.size()));
}

// The filter must end in a double NUL, since the walk looks one unit past each string. "A", NUL,
// "*.a", NUL, NUL gives the single pair "A" and "*.a".
std::vector<std::pair<CString, CString>> LumoraParseFilter(LPCWSTR pszFilter)
{
    std::vector<std::pair<CString, CString>> arr;
    if (!pszFilter)
        return arr;
    // Pairs until an empty description (the double NUL); a description without a pattern ends the list.
    for (LPCWSTR p = pszFilter; *p;) {
        const CString strName(p);
        p += lumora::filedlgobj::UnitsUpToNul(p) + 1;
        if (!*p)
            break;
        const CString strPattern(p);
        p += lumora::filedlgobj::UnitsUpToNul(p) + 1;
        arr.emplace_back(strName, strPattern);
    }
    return arr;
}

short GetFileTitleW(LPCWSTR pszFile, LPWSTR pszTitle, WORD cchSize)
{
    if (!pszFile)
        return -1;
    const CString strPath(pszFile);
    const CString strName = lumora::filedlg::NameOf(strPath);
    if (strName.IsEmpty())
        return -1;
    // The terminator needs room as well: "a.txt" takes 6, so a size of 5 returns 6 and writes
    // nothing.
    if (!pszTitle || cchSize <= strName.GetLength())
        return static_cast<short>(strName.GetLength() + 1);
    std::copy_n(strName.GetString(), strName.GetLength(), pszTitle);
    pszTitle[strName.GetLength()] = 0;
    return 0;
}

// The record points into this object, so the object must stay in place while the record is used.
// pszDefExt is kept as a pointer and must outlive the dialog.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR pszDefExt, LPCWSTR pszFileName, DWORD dwFlags,
                         LPCWSTR pszFilter, CWnd* pParentWnd, DWORD dwSize, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    m_ofn.lStructSize = dwSize ? dwSize : static_cast<DWORD>(sizeof(OPENFILENAMEW));
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_szFileName));
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(std::size(m_szFileTitle));
    m_ofn.lpstrDefExt = pszDefExt;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (pszFileName) {
        const CString str(pszFileName);
        // A longer name is cut to 259 characters to leave room for the NUL.
        const int n = std::min(str.GetLength(), static_cast<int>(std::size(m_szFileName)) - 1);
        std::copy_n(str.GetString(), n, m_szFileName);
        m_szFileName[n] = 0;
    }
    if (pszFilter) {
        const CString str = LumoraFilterFromBars(pszFilter);
        // Copied by length to keep the inner NULs, and held in a member because lpstrFilter points
        // into it.
        m_arrFilter.assign(str.GetString(), str.GetString() + str.GetLength());
        m_ofn.lpstrFilter = m_arrFilter.data();
    }
}

INT_PTR CFileDialog::DoModal()
{
    // An owner already set in the record wins over the parent window.
    if (!m_pOFN->hwndOwner)
        m_pOFN->hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
    return lumora::filedlg::RunFileDialog(*m_pOFN, !m_bOpenFileDialog, this);
}

UINT_PTR CFileDialog::HandleNotify(HWND, OFNOTIFYW* pNotify)
{
    switch (pNotify->hdr.code) {
    case CDN_INITDONE: OnInitDone(); return 0;
    case CDN_SELCHANGE: OnFileNameChange(); return 0;
    case CDN_FOLDERCHANGE: OnFolderChange(); return 0;
    case CDN_TYPECHANGE: OnTypeChange(); return 0;
    // This is the one notification whose answer counts: 1 keeps the dialog open.
    case CDN_FILEOK: return OnFileNameOK() ? 1 : 0;
    default: return 0;
    }
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd && ::IsWindow(Explorer())) {
        WCHAR sz[4096] = {};
        ::SendMessageW(Explorer(), CDM_GETFILEPATH, std::size(sz), reinterpret_cast<LPARAM>(sz));
        return CString(sz);
    }
    // Reads up to the first NUL, so after a multiple selection this is the folder alone.
    return m_pOFN->lpstrFile ? CString(m_pOFN->lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    const CString strPath = GetPathName();
    return lumora::filedlg::NameOf(strPath);
}

// Takes what follows the last dot, without it: "a.tar.gz" gives "gz", and GetFileTitle gives
// "a.tar".
CString CFileDialog::GetFileExt() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind(u'.');
    return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind(u'.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd && ::IsWindow(Explorer())) {
        WCHAR sz[4096] = {};
        ::SendMessageW(Explorer(), CDM_GETFOLDERPATH, std::size(sz), reinterpret_cast<LPARAM>(sz));
        return CString(sz);
    }
    const CString strPath = GetPathName();
    const int nSep = lumora::filedlg::LastSeparator(strPath);
    return nSep < 0 ? CString() : strPath.Left(nSep);
}

POSITION CFileDialog::GetStartPosition() const
{
    if (!m_pOFN->lpstrFile || !m_pOFN->lpstrFile[0])
        return nullptr;
    // The position is a pointer into the file buffer and loses its meaning when the buffer is
    // changed.
    return reinterpret_cast<POSITION>(m_pOFN->lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    LPCWSTR pszBase = m_pOFN->lpstrFile;
    auto* psz = reinterpret_cast<LPCWSTR>(pos);
    if (!psz || !pszBase) {
        pos = nullptr;
        return CString();
    }
    const size_t nFirst = lumora::filedlgobj::UnitsUpToNul(pszBase);
    // The flag alone is not enough: a single choice has no second string and is returned whole.
    // The size check keeps the look-ahead inside the buffer.
    const bool bMulti = (m_pOFN->Flags & OFN_ALLOWMULTISELECT) && nFirst + 1 < m_pOFN->nMaxFile && pszBase[nFirst + 1] != 0;
    if (!bMulti) {
        pos = nullptr;
        return CString(pszBase);
    }
    // The first string is the folder; the names follow it.
    if (psz == pszBase)
        psz += nFirst + 1;
    const CString strName(psz);
    LPCWSTR pszNext = psz + strName.GetLength() + 1;
    // For "/d", "a", "b" the first call returns "/d/a" and leaves pos at "b"; the second returns
    // "/d/b", meets the closing NUL and sets pos to null.
    pos = *pszNext ? reinterpret_cast<POSITION>(const_cast<LPWSTR>(pszNext)) : nullptr;
    if (lumora::filedlg::IsAbsolutePath(strName))
        return strName;
    const CString strFolder(pszBase);
    // A backslash is used only when the folder has one and has no slash.
    const WCHAR chSep = strFolder.Find(u'\\') >= 0 && strFolder.Find(u'/') < 0 ? u'\\' : u'/';
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == chSep)
        return strFolder + strName;
    return strFolder + chSep + strName;
}

// Goes to the parent of m_hWnd, as do the two requests below.
void CFileDialog::SetControlText(int nID, LPCWSTR pszText)
{
    ::SendMessageW(Explorer(), CDM_SETCONTROLTEXT, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(pszText));
}

void CFileDialog::HideControl(int nID) { ::SendMessageW(Explorer(), CDM_HIDECONTROL, static_cast<WPARAM>(nID), 0); }

void CFileDialog::SetDefExt(LPCWSTR pszExt) { ::SendMessageW(Explorer(), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(pszExt)); }
