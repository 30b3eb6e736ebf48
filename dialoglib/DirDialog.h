#pragma once
// The folder picker of the library's browsers: the user chooses a file-system folder under a
// root (none: the whole file system), starting at a folder and under a title. The chosen path
// and the shell's image index of its folder icon are kept for the caller.

#include "platform/base/String.h"

class CWnd;

class CDirDialog {
public:
    // FALSE when the root is not a folder, when the user cancels, or when nothing that is a
    // file-system folder was chosen; TRUE with m_strPath and m_iImageIndex set.
    BOOL DoBrowse(CWnd* pParent = nullptr);

    CString m_strPath;      // the chosen folder, at most 260 characters
    CString m_strInitRoot;  // the root of the browse; empty: the file system's top
    CString m_strSelDir;    // selected when the picker opens; empty: none
    CString m_strTitle;     // empty: "Select directory"
    int m_iImageIndex = -1;
};
