// Feeds arbitrary bytes to the shell as the user's "user-dirs.dirs": whatever it holds, the
// desktop and documents folders come back as a terminated path shorter than MAX_PATH, or the
// call fails, and the folder a key names is never longer than the file and the home together.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/ui/ShellFileInfo.h"

namespace {

constexpr size_t kMaxFileBytes = 1 << 14;

void CheckFolder(int nFolder)
{
    WCHAR szPath[MAX_PATH + 1];
    szPath[MAX_PATH] = u'#';   // a write past the room would reach it
    const HRESULT hr = SHGetFolderPathW(nullptr, nFolder, nullptr, 0, szPath);
    if (szPath[MAX_PATH] != u'#')
        std::abort();
    if (hr != S_OK)
        return;
    size_t nLength = 0;
    while (nLength < MAX_PATH && szPath[nLength] != 0)
        ++nLength;
    if (nLength == 0 || nLength >= MAX_PATH)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize > kMaxFileBytes)
        return 0;
    (void)PrepareFuzzEnvironment();
    const std::string strConfig = Utf16ToUtf8(lumora::ConfigFolder());
    if (!WriteFuzzFile(strConfig + "/user-dirs.dirs", pData, nSize))
        return 0;
    const size_t nMost = nSize + lumora::HomeFolder().GetLength();
    for (const char* pszKey : {"XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR"})
        if (static_cast<size_t>(GetXdgUserDir(pszKey).GetLength()) > nMost)
            std::abort();
    for (int nFolder : {CSIDL_DESKTOPDIRECTORY, CSIDL_PERSONAL, CSIDL_DESKTOP})
        CheckFolder(nFolder);
    return 0;
}
