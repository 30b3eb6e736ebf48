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
    HWND hPromptOwner = nullptr;     // owns the prompts of the checks; the record's owner when null
    CString strFolder;
    CString strSpec;                 // the file-name field
    CString strDefExt;
    bool bDefExtSet = false;
    std::vector<int> arrHidden;
    std::vector<CString> arrAccepted;  // the paths the user confirmed

    bool Open(HWND hWndOwner);
    void Close();
    UINT_PTR Send(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // Sends a notification; true when the hook or the object refused it.
    bool Notify(UINT nCode);
    // A CDM_ request answered from the session's folder and field.
    LRESULT Request(UINT nMsg, WPARAM wParam, LPARAM lParam);
    CString FullPath(const CString& strName) const;
    std::vector<CString> SpecNames() const;
    // The full paths the field names; a single one with the default extension added.
    std::vector<CString> ChosenPaths() const;
    CString ExtensionFor() const;
    CString WithExtension(const CString& strPath) const;
    bool Validate(const std::vector<CString>& arrPaths) const;
    // The checks (unless OFN_NOVALIDATE) and CDN_FILEOK; false when the user is sent back.
    bool Accept(const std::vector<CString>& arrPaths);
};

// True for the requests a file dialog answers (CDM_GETSPEC .. CDM_SETDEFEXT).
bool IsFileDialogRequest(UINT nMsg);
bool IsAbsolutePath(const CString& str);
int LastSeparator(const CString& str);
bool FileExists(const CString& strPath);
bool FolderExists(const CString& strPath);
CString FolderOf(const CString& strPath);
CString NameOf(const CString& strPath);
// The user's documents folder (XDG_DOCUMENTS_DIR), else the home folder; empty when neither exists.
CString DocumentsFolder();
// The folder a dialog opens in: the record's initial folder, the folder of its initial name,
// the folder last chosen in, the documents folder.
CString StartFolder(const OPENFILENAMEW& ofn, const CString& strInitial);
// Keeps the folder of the first chosen path as the one the next dialog without a name opens in.
void RememberFolder(const std::vector<CString>& arrPaths);

// Runs the dialog on the record; IDOK, or IDCANCEL with the extended error set on failure.
int RunFileDialog(OPENFILENAMEW& ofn, bool bSave, CFileDialog* pObject);

} // namespace lumora::filedlg
