#pragma once
// Before start-up the program's own symbol and math fonts, when they lie in the program folder,
// are copied into the user's font folder (only when the copy there differs), made usable by
// name at once and announced to the windows.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CTVLMathInstaller {
public:
    // Installs the three files in order.
    CTVLMathInstaller();

    // The font files, in the order handled.
    static constexpr const WCHAR* kFontFiles[] = {u"QXExtra.TTF", u"TVL-Math.ttf", u"TVL-Math-CN.ttf"};

    // Installs one file of the program folder; always 0.
    static int InstallFontFile(LPCWSTR pszFileName);
    // 1 when a file (not a folder) of that path exists.
    static int FileExists(const CString& strPath);
};
