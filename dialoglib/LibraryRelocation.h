#pragma once
// The graphics library browser's relocation command: the library's files copied or moved into
// another folder, or an empty library started there, and the engine told the library's new
// path. The browser is reached through a small interface, so that any browser of the library
// runs the same command.

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"

class CWnd;

// What the command needs of a browser: the library it shows, its window, and a refill. The
// graphics library browser of the host-engine dialogs (CKrvDlgLibrary) is one.
class CGraphicsLibraryBrowserSite {
public:
    virtual ~CGraphicsLibraryBrowserSite() = default;
    virtual CString GetLibraryPath() const = 0;
    // The new library becomes the browser's and its tree is filled again from it.
    virtual void ShowLibrary(const CString& strPath) = 0;
    virtual CWnd* GetOwnerWindow() = 0;
};

// The choice dialog: 0 cancelled, 1 copy, 2 move, 3 a new, empty library.
enum LibraryRelocationMode : int { kRelocateCancelled = 0, kRelocateCopy = 1, kRelocateMove = 2, kRelocateNew = 3 };

constexpr UINT IDD_SELECT_MOVE_LIB_TYPE = 360;
constexpr UINT IDC_RELOCATE_COPY = 44100;
constexpr UINT IDC_RELOCATE_MOVE = 44101;
constexpr UINT IDC_RELOCATE_NEW = 44102;
constexpr UINT IDC_RELOCATE_CANCEL = 44104;

// Each of its four buttons sets the choice and closes the dialog as OK; closed any other way
// the choice stays 0.
class CSelectMoveLibTypeDlg : public CDialog {
public:
    explicit CSelectMoveLibTypeDlg(CWnd* pParent = nullptr);

    int m_nChoice = kRelocateCancelled;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The choice dialog shown modally: its choice.
int SelectMoveLibType(CWnd* pParent = nullptr);
// The folder picker over the parent, opened on the start folder: the chosen folder, or an
// empty text when the user cancelled or chose no file-system folder. An empty title shows
// "Select directory".
CString BrowseForFolder(CWnd* pParent, const CString& strStart, const CString& strTitle);

// The path rules, on separator-delimited text. A path that holds a backslash is a Windows path
// and takes backslashes; any other takes the platform's slashes.
namespace libpath {

// The path without its last character when that is the separator; unchanged otherwise.
CString StripTrailingSeparator(const CString& strPath, LPCWSTR pszSeparator);
// The path with the separator added when its last character is another; empty stays empty.
CString EnsureTrailingSeparator(const CString& strPath, LPCWSTR pszSeparator);
// The text behind the last separator after one trailing separator is stripped; empty when the
// path has none.
CString LastComponent(const CString& strPath);
// Whether the folder is the library or lies inside it: whole components compared without case.
BOOL IsInsideLibrary(const CString& strFolder, const CString& strLibrary);
// The library's new path when it goes into the folder.
CString RelocatedPath(const CString& strFolder, const CString& strLibrary);

} // namespace libpath

// The whole command. Without the engine's entry that takes a library path it does nothing.
void RelocateGraphicsLibrary(CGraphicsLibraryBrowserSite& browser);
