// Writes the seed corpus of the user folders fuzz target: user-dirs.dirs files as the desktop
// writes them, and some it does not. Usage: MakeUserDirsSeeds <output folder>.

#include <string>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& str) { return std::vector<uint8_t>(str.begin(), str.end()); }

std::vector<std::vector<uint8_t>> MakeUserDirsSeeds()
{
    const std::string strLong(400, 'x');
    return {
        Bytes("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"),
        Bytes("XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n"),
        Bytes("XDG_DESKTOP_DIR=/srv/desk\nXDG_DOCUMENTS_DIR=\"/srv/docs"),
        Bytes("XDG_DESKTOP_DIR=\"$HOME\"\nXDG_DOCUMENTS_DIR=\"\"\n"),
        Bytes("XDG_DOCUMENTS_DIR=\"$HOME/" + strLong + "\"\n"),
        Bytes(std::string("XDG_DESKTOP_DIR=\"$HOME/a\0b\"\r\n", 29)),
        Bytes("XDG_DESKTOP_DIR=\"\nXDG_DOCUMENTS_DIR=$HOME"),
    };
}

} // namespace

int main(int argc, char** argv)
{
    PrepareFuzzEnvironment();
    return WriteSeedFolder(argc, argv, "MakeUserDirsSeeds", MakeUserDirsSeeds());
}
