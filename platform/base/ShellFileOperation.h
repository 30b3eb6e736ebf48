#pragma once
// SHFileOperationW: copy, move, rename and delete of files and folders given as lists of
// NUL-separated names closed by a second NUL. A delete that allows undo moves each name to the
// desktop's trash ($XDG_DATA_HOME/Trash: the entry under "files", its origin and time in a
// ".trashinfo" file under "info"), so it can be restored from the file manager. No operation
// asks anything; the result is 0 or the error of the first step that failed, with
// fAnyOperationsAborted set when a step failed after others were done.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr UINT FO_MOVE = 0x0001;
constexpr UINT FO_COPY = 0x0002;
constexpr UINT FO_DELETE = 0x0003;
constexpr UINT FO_RENAME = 0x0004;

using FILEOP_FLAGS = WORD;
constexpr FILEOP_FLAGS FOF_MULTIDESTFILES = 0x0001;
constexpr FILEOP_FLAGS FOF_SILENT = 0x0004;
constexpr FILEOP_FLAGS FOF_RENAMEONCOLLISION = 0x0008;
constexpr FILEOP_FLAGS FOF_NOCONFIRMATION = 0x0010;
constexpr FILEOP_FLAGS FOF_WANTMAPPINGHANDLE = 0x0020;
constexpr FILEOP_FLAGS FOF_ALLOWUNDO = 0x0040;
constexpr FILEOP_FLAGS FOF_FILESONLY = 0x0080;
constexpr FILEOP_FLAGS FOF_SIMPLEPROGRESS = 0x0100;
constexpr FILEOP_FLAGS FOF_NOCONFIRMMKDIR = 0x0200;
constexpr FILEOP_FLAGS FOF_NOERRORUI = 0x0400;

struct SHFILEOPSTRUCTW {
    HWND hwnd;
    UINT wFunc;
    LPCWSTR pFrom;
    LPCWSTR pTo;
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCWSTR lpszProgressTitle;
};
using LPSHFILEOPSTRUCTW = SHFILEOPSTRUCTW*;

// Copy and move: a target that is an existing folder receives the source under its own name
// (unless the target already carries that name); any other target is the new name. Existing
// files are replaced, folders merged. Rename refuses an existing target; no folder goes into
// itself or below itself.
int SHFileOperationW(LPSHFILEOPSTRUCTW pOperation);

// The folder of the desktop's trash ($XDG_DATA_HOME/Trash), native.
CString GetTrashFolder();
