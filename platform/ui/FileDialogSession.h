#pragma once
// One run of a file dialog. Only the file dialog's sources include this.

#include <vector>

#include "platform/ui/FileDialog.h"

namespace lumora::filedlg {

struct FileDialogSession {
    OPENFILENAMEW* pOfn = nullptr;
    bool bSave = false;
    CFileDialog* pObject = nullptr;  // the CFileDialog running the record, if any
    HWND hExplorer = nullptr;        // answers the CDM_ requests
    HWND hChild = nullptr;           // the hook's window
    CString strFolder;
    CString strSpec;                 // the file-name field
    CString strDefExt;
    bool bDefExtSet = false;
    std::vector<int> arrHidden;

    bool Open(HWND hWndOwner);
    void Close();
    UINT_PTR Send(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // Sends a notification; true when the hook or the object refused it.
    bool Notify(UINT nCode);
    CString FullPath(const CString& strName) const;
    std::vector<CString> SpecNames() const;
    CString ExtensionFor() const;
    CString WithExtension(const CString& strPath) const;
    bool Validate(const std::vector<CString>& arrPaths) const;
};

// Runs the dialog on the record; IDOK, or IDCANCEL with the extended error set on failure.
int RunFileDialog(OPENFILENAMEW& ofn, bool bSave, CFileDialog* pObject);

} // namespace lumora::filedlg
