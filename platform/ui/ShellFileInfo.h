#pragma once
// SHGetFileInfoW: the shell's small and large icon lists, the index of a file's icon by its
// kind (folder, picture, metafile, drawing item, document, any other file), and its display
// name. With SHGFI_USEFILEATTRIBUTES the file is not looked at: the name and the attributes
// given decide. The icons are drawn by this layer; the lists live as long as the process.

#include "platform/base/WinTypes.h"

struct SHFILEINFOW {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    WCHAR szDisplayName[MAX_PATH];
    WCHAR szTypeName[80];
};

constexpr UINT SHGFI_LARGEICON = 0x000000;
constexpr UINT SHGFI_SMALLICON = 0x000001;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000010;
constexpr UINT SHGFI_DISPLAYNAME = 0x000200;
// The kind of file in words: "文件夹", or the extension in capitals and " 文件".
constexpr UINT SHGFI_TYPENAME = 0x000400;
constexpr UINT SHGFI_SYSICONINDEX = 0x004000;

// The icons of the lists, in their order.
enum class ShellIconKind { Folder = 0, File, Picture, Metafile, Drawing, Document, Count };

// With SHGFI_SYSICONINDEX the answer is the list's handle (small with SHGFI_SMALLICON) and
// iIcon the file's index in it; otherwise non-zero on success. 0 for a missing file unless
// SHGFI_USEFILEATTRIBUTES is given.
DWORD_PTR SHGetFileInfoW(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFOW* psfi, UINT cbFileInfo, UINT uFlags);
// The kind of icon a name of that kind of entry gets.
ShellIconKind GetShellIconKind(LPCWSTR pszPath, BOOL bFolder);
