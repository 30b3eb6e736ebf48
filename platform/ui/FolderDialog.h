#pragma once
// The folder picker: the user chooses one folder of the file system, starting at a folder and
// under a title, in a window of its own that lists the subfolders of the folder shown (a
// double click opens one, "上一级" goes up) with the folder's path in an edit. When the host
// does not show common dialogs, the answer comes from the host (kind "folder"): its first
// string is the folder chosen. Only an existing folder is ever answered.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The chosen folder without a trailing separator, or an empty text when the user cancelled.
CString LumoraBrowseForFolder(HWND hWndOwner, const CString& strStart, const CString& strTitle);
