#pragma once
// The setup run: the program's registry files beside it are read whole, the deletions of
// "UIDel.reg" are made before the settings of "UIAdd.reg", then the program's fonts beside it
// go into the user's font folder. Nothing is imported when either file cannot be read; every
// problem is named (file and line) on the error stream.

#include <ostream>
#include <string>

namespace fontsetup {

inline constexpr int kExitDone = 0;
inline constexpr int kExitBadSettingsFile = 1;
inline constexpr int kExitNotInstalled = 2;

// strFolder: where the files lie (the program's own folder); strFontsFolder: the user's font
// folder. The exit code of the run.
int RunFontSetup(const std::string& strFolder, const std::string& strFontsFolder, std::ostream& out,
                 std::ostream& err);

}  // namespace fontsetup
