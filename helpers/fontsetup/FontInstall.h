#pragma once
// Puts a font file into the user's font folder, where the font engine finds it: copied to a
// temporary name there, synced and renamed over any copy before, so a second run leaves one
// copy and a crash leaves the old copy or the new one, never half a font.

#include <string>

namespace fontsetup {

enum class FontInstallResult { Installed, Missing, Failed };

// strSource: the font beside the program; strFontsFolder is made when missing. On Failed,
// strError says why.
FontInstallResult InstallFont(const std::string& strSource, const std::string& strFontsFolder,
                              std::string& strError);

}  // namespace fontsetup
