#pragma once
// The folder picker: the user chooses one folder of the file system, starting at a folder and
// under a title, in a window of its own that lists the subfolders of the folder shown (a
// double click opens one, "上一级" goes up) with the folder's path in an edit. When the host
// does not show common dialogs, the answer comes from the host (kind "folder"): its first
// string is the folder chosen. Only an existing folder is ever answered.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The chosen folder without a trailing separator, or an empty text when the user cancelled.
// With a root the picker shows nothing above it and answers only the root or a folder inside.
CString LumoraBrowseForFolder(HWND hWndOwner, const CString& strStart, const CString& strTitle,
                              const CString& strRoot = CString());
// Whether the folder is the root or lies inside it: whole components, either separator.
BOOL LumoraIsFolderUnder(const CString& strFolder, const CString& strRoot);
