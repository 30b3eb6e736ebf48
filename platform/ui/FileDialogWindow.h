#pragma once
// The file dialog as a window the user answers: the folder line with its parents and the
// up button, the folder's entries in a report list, the file name and type, the read-only box
// and the open/save and cancel buttons, with the hook's child dialog (the program's template,
// if any) below them. It works on the run's session: the session holds the folder and the
// field, sends the notifications and makes the checks; what the user confirms ends up in the
// session's accepted paths, which the run writes into the record as it does for a script.
// Only the file dialog's sources include this.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/ui/DialogTemplate.h"

struct NMHDR;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

namespace lumora::filedlg {

struct FileDialogSession;

// One entry of a folder as the dialog lists it.
struct FileDialogEntry {
    CString strName;
    bool bFolder = false;
    ULONGLONG nSize = 0;
    FILETIME ftModified{};
};

// Whether a name matches one of ";"-separated patterns ("*.bmp; *.jpg"), without case. An
// empty list, "*" and "*.*" match every name.
bool MatchesFilePatterns(const CString& strName, const CString& strPatterns);
// The entries of a folder: its sub-folders, then the files that match the patterns, each
// sorted by name. Names that start with a dot are hidden; a folder that cannot be read has none.
std::vector<FileDialogEntry> ListFolderEntries(const CString& strFolder, const CString& strPatterns);
// strPath made absolute against strBase, with "." and ".." resolved, "/" as the separator and
// no separator at the end (but for the root).
CString NormalizeFilePath(const CString& strPath, const CString& strBase);
// The folder and its parents, from the root down to the folder itself.
std::vector<CString> FolderChain(const CString& strFolder);
// The list's small icons (0 a folder, 1 a file), kFileDialogIconSize square; the caller owns them.
constexpr int kFileDialogIconSize = 16;
HIMAGELIST CreateFileDialogIcons();
// The size column's text: kilobytes rounded up, with thousands separated ("1,024 KB").
CString FormatEntrySize(ULONGLONG nSize);

// Messages the window posts to itself, so that a list or a combo box is never refilled inside
// its own notification.
constexpr UINT kFileDialogSelectionChanged = WM_APP + 0x04F0;
constexpr UINT kFileDialogActivate = WM_APP + 0x04F1;    // wParam: the list item
constexpr UINT kFileDialogEnterChain = WM_APP + 0x04F2;  // wParam: the folder combo's item

class CFileDialogWindow {
public:
    CFileDialogWindow(FileDialogSession& session, const CString& strTitle);
    ~CFileDialogWindow();
    CFileDialogWindow(const CFileDialogWindow&) = delete;
    CFileDialogWindow& operator=(const CFileDialogWindow&) = delete;

    // Runs the window modally: IDOK with the session's accepted paths set, else IDCANCEL, or
    // -1 when the window could not be made or its loop ended without an answer.
    INT_PTR Run(HWND hOwner);
    bool WasCreated() const { return m_bCreated; }

private:
    static INT_PTR DialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam);
    static INT_PTR ChildProc(HWND hChild, UINT nMsg, WPARAM wParam, LPARAM lParam);
    static CFileDialogWindow* FromHandle(HWND hDlg);

    void BuildTemplate();
    void BuildChildTemplate();
    BOOL OnInitDialog();
    void SetUpList();
    void CreateChildDialog();
    BOOL OnCommand(UINT nID, UINT nCode);
    BOOL OnNotify(const NMHDR* pHeader);
    LRESULT OnRequest(UINT nMsg, WPARAM wParam, LPARAM lParam);
    static BOOL OnMeasureItem(MEASUREITEMSTRUCT* pMeasure);
    BOOL OnDrawItem(const DRAWITEMSTRUCT* pDraw) const;
    void OnDestroy();

    // The actions of the user.
    void OnOK();
    void OnTypeChanged();
    void OnSelectionChanged();
    void OnActivate(int nItem);
    void EnterFolder(const CString& strPath);
    void SetTypedPattern(const CString& strText);
    bool EnterSelectedFolder();

    // The controls' contents.
    void FillTypes();
    void FillFolderCombo();
    void FillList();
    void UpdateUpButton();
    CString CurrentPatterns() const;
    std::vector<int> SelectedItems() const;
    CString ItemText(int nID) const;
    void SetFieldText(const CString& strText);
    void SyncSpec();
    HWND Item(int nID) const;

    FileDialogSession& m_session;
    CString m_strTitle;
    HWND m_hDlg = nullptr;
    bool m_bCreated = false;
    bool m_bShowReadOnly = false;
    CDialogTemplate m_template;
    CDialogTemplate m_childTemplate;
    std::vector<FileDialogEntry> m_arrEntries;  // the list's items, in the list's order
    std::vector<CString> m_arrChain;            // the folder combo's items
    std::vector<std::pair<CString, CString>> m_arrFilters;  // the type combo's items
    CString m_strTypedPattern;                  // a pattern typed in the field; replaces the type's
    HIMAGELIST m_hIcons = nullptr;             // owned: the folder and file icons
    bool m_bFilling = false;                    // the list changes by the program, not the user
    bool m_bSelectionPosted = false;
};

} // namespace lumora::filedlg
