/*
 * Parses the settings files into lists of changes in memory, applies the lists in order and then
 * installs the fonts. A missing file is skipped with a note and does not count as an error, while
 * a settings file that cannot be parsed stops the run before the registry is touched. The exit
 * code tells which stage failed, and the messages go to the two streams the caller passes in.
 */
#include "helpers/fontsetup/FontSetup.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "helpers/fontsetup/RegFile.h"
#include "helpers/fontsetup/RegImport.h"
#include "platform/gdi/UserFontInstall.h"

namespace fontsetup {

namespace {

constexpr const char* kRegFiles[] = {"UIDel.reg", "UIAdd.reg"};
constexpr const char* kFontFiles[] = {"TVL-Math.TTF", "QXExtra.TTF"};

struct ReadFile {
    std::string strPath;
    std::vector<RegChange> arrChanges;
};

void Report(std::ostream& err, const std::string& strPath, const RegFileError& error)
{
    err << strPath;
    if (error.nLine > 0)
        err << ":" << error.nLine;
    err << ": " << error.strMessage << "\n";
}

// Reads one settings file whole; false (reported) when it is there but cannot be used.
bool ReadSettingsFile(const std::string& strPath, std::vector<ReadFile>& arrRead, std::ostream& out,
                      std::ostream& err)
{
    std::ifstream file(strPath, std::ios::binary);
    if (!file) {
        out << strPath << ": not found beside the program, skipped\n";
        return true;
    }
    std::vector<unsigned char> arrBytes;
    char chunk[65536];
    // The last, short read puts the stream in a failed state but still delivers bytes, which
    // gcount shows.
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0) {
        arrBytes.insert(arrBytes.end(), chunk, chunk + file.gcount());
        // Going just past the limit is enough: ReadRegFile then rejects the file by its size.
        if (arrBytes.size() > kMaxRegFileBytes)
            break;
    }
    ReadFile read{strPath, {}};
    RegFileError error;
    if (!ReadRegFile(arrBytes.data(), arrBytes.size(), read.arrChanges, error)) {
        Report(err, strPath, error);
        return false;
    }
    arrRead.push_back(std::move(read));
    return true;
}

}  // namespace

int RunFontSetup(const std::string& strFolder, const std::string& strFontsFolder, std::ostream& out,
                 std::ostream& err)
{
    std::vector<ReadFile> arrRead;
    bool bAllRead = true;
    // The call stands left of && so that the second file is read, and its problems reported, even
    // when the first is bad.
    for (const char* pszName : kRegFiles)
        bAllRead = ReadSettingsFile(strFolder + "/" + pszName, arrRead, out, err) && bAllRead;
    if (!bAllRead) {
        err << "nothing was imported\n";
        return kExitBadSettingsFile;
    }
    for (const ReadFile& read : arrRead) {
        RegFileError error;
        if (!ApplyRegChanges(read.arrChanges, error)) {
            Report(err, read.strPath, error);
            return kExitNotInstalled;
        }
    }
    int nExit = kExitDone;
    for (const char* pszName : kFontFiles) {
        std::string strError;
        switch (lumora::InstallFontFile(strFolder + "/" + pszName, strFontsFolder, strError)) {
        case lumora::FontInstallResult::Installed:
            out << pszName << ": installed in " << strFontsFolder << "\n";
            break;
        case lumora::FontInstallResult::Missing:
            out << pszName << ": not found beside the program, skipped\n";
            break;
        case lumora::FontInstallResult::Failed:
            err << pszName << ": " << strError << "\n";
            // The loop goes on, so one bad font does not hold back the next, and a later success
            // leaves this code standing.
            nExit = kExitNotInstalled;
            break;
        }
    }
    return nExit;
}

}  // namespace fontsetup
