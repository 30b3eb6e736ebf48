#pragma once
// SHGetFileInfoW: the shell's small and large icon lists, the index of a file's icon by its
// kind (folder, picture, metafile, drawing item, document, any other file; a mount point, the
// desktop and the documents folder), and its display name. With SHGFI_USEFILEATTRIBUTES the
// file is not looked at: the name and the attributes given decide. The icons come from the
// icon theme's pictures rendered into the program folder at build time ("Icons/Shell16",
// "Icons/Shell32"); a kind without one is drawn by this layer. The lists live as long as the
// process. Also the shell's own icons by index (ExtractIconExW of "shell32.dll") and the
// user's special folders (SHGetFolderPathW).

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

struct SHFILEINFOW {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    WCHAR szDisplayName[MAX_PATH];
    WCHAR szTypeName[80];
};

constexpr UINT SHGFI_LARGEICON = 0x000000;
// The answer's hIcon is a new icon of the file's kind, which the caller destroys.
constexpr UINT SHGFI_ICON = 0x000100;
constexpr UINT SHGFI_SMALLICON = 0x000001;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000010;
constexpr UINT SHGFI_DISPLAYNAME = 0x000200;
// The kind of file in words: "文件夹", or the extension in capitals and " 文件".
constexpr UINT SHGFI_TYPENAME = 0x000400;
constexpr UINT SHGFI_SYSICONINDEX = 0x004000;

// The icons of the lists, in their order.
enum class ShellIconKind {
    Folder = 0, File, Picture, Metafile, Drawing, Document, Drive, Computer, PersonalFolder, Desktop, Count
};

// With SHGFI_SYSICONINDEX the answer is the list's handle (small with SHGFI_SMALLICON) and
// iIcon the file's index in it; otherwise non-zero on success. 0 for a missing file unless
// SHGFI_USEFILEATTRIBUTES is given.
DWORD_PTR SHGetFileInfoW(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFOW* psfi, UINT cbFileInfo, UINT uFlags);
// The kind of icon a name of that kind of entry gets.
ShellIconKind GetShellIconKind(LPCWSTR pszPath, BOOL bFolder);
// The kind of a folder by where it is: a mount point is a drive, the desktop and documents
// folders have their own icons; any other folder is a plain folder.
ShellIconKind GetShellFolderKind(LPCWSTR pszPath);
// Whether the folder is a mount point (the root among them).
BOOL IsShellMountPoint(LPCWSTR pszPath);

// The shell's icons by their index in "shell32.dll": 0 a file, 3 a folder, 8 a drive, 15 the
// computer, 34 the desktop. Fills up to nIcons of each size asked for, from nIconIndex on,
// and returns how many; other files have none here.
UINT ExtractIconExW(LPCWSTR lpszFile, int nIconIndex, HICON* phiconLarge, HICON* phiconSmall, UINT nIcons);

constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
// The desktop folder (XDG_DESKTOP_DIR of user-dirs.dirs, else "~/Desktop") and the documents
// folder (XDG_DOCUMENTS_DIR, else "~/Documents"), each the home folder when it does not exist.
// S_OK with the path in pszPath (MAX_PATH units), E_FAIL without a home folder or for another id.
HRESULT SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPWSTR pszPath);
// The folder user-dirs.dirs gives for a key ("XDG_DOCUMENTS_DIR"), "$HOME" replaced; empty
// when the file or the key is missing. The folder need not exist.
CString GetXdgUserDir(const char* pszKey);
