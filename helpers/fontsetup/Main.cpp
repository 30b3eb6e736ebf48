// fontsetup: imports the program's registry files and installs its fonts, from the folder the
// program lies in, for the user who runs it. It reads no arguments.
#include <iostream>

#include "helpers/fontsetup/FontSetup.h"
#include "platform/base/Path.h"

int main()
{
    return fontsetup::RunFontSetup(lumora::NativePath(lumora::ProgramFolder()),
                                   lumora::NativePath(lumora::UserFontsFolder()), std::cout, std::cerr);
}
