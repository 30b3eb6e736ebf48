#pragma once
// The folder of the graphic library: "QXGLIB" beside the program, or the folder the profile
// names under "Settings" / "QXGLIBPATH".

#include "platform/base/String.h"

class CWinAppProfile;

constexpr const WCHAR* kLibrarySettingsSection = u"Settings";
constexpr const WCHAR* kLibraryPathEntry = u"QXGLIBPATH";

// The folder without a trailing separator. A folder that does not exist is created level by
// level and its path stored in the profile (when there is one).
CString GetGraphicLibraryFolder(CWinAppProfile* pProfile);
