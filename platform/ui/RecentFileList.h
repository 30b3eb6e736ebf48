#pragma once
// CRecentFileList: the most recently used files, most recent first, kept in the profile under
// a section as "File1", "File2", ... and shown in a menu as commands from the first id on.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCmdUI;

class CRecentFileList {
public:
    // nStart: the command of the first entry; pszEntryFormat takes the 1-based entry number.
    CRecentFileList(UINT nStart, LPCWSTR pszSection, LPCWSTR pszEntryFormat, int nSize, int nMaxDispLen = 64);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    // The entry at nIndex; empty when the slot holds no file.
    const CString& operator[](int nIndex) const;
    // Puts the path first; an entry for the same file (without case) moves up rather than repeats.
    virtual void Add(LPCWSTR pszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Fills the menu of pCmdUI from its item on with one entry per file ("&1 name"), or shows
    // the item disabled when the list is empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    // The text shown for an entry: the full path when it fits, else "...\" and the file name.
    BOOL GetDisplayName(CString& strName, int nIndex) const;

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strOriginal;  // the menu text shown while the list is empty

private:
    int m_nSize;
    int m_nMaxDisplayLength;
    std::vector<CString> m_arrNames;
};
