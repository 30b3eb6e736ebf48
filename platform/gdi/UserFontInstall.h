#pragma once
// Puts a font file into the user's font folder, where the font engine finds it: copied to a
// temporary name there, synced and renamed over any copy before, so a second run leaves one
// copy and a crash leaves the old copy or the new one, never half a font.

#include <string>

namespace lumora {

enum class FontInstallResult { Installed, Missing, Failed };

// strSource: the font beside the program; strFontsFolder is made when missing. On Failed,
// strError says why.
FontInstallResult InstallFontFile(const std::string& strSource, const std::string& strFontsFolder,
                              std::string& strError);

}  // namespace lumora

// Makes the font file usable by name in this process at once (its faces join the font list); a
// bare file name is looked up in the user's font folder. The number of faces added, 0 when the
// file is not a font. The windows are told by WM_FONTCHANGE, which the caller sends.
int AddFontResourceW(const char16_t* pszFile);
// Nonzero when the file had been added.
int RemoveFontResourceW(const char16_t* pszFile);
