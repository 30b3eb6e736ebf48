// Feeds arbitrary bytes to the bullet library as one of the program folder's BulletLib files:
// the first byte picks the symbol, number or multi-level file, the rest is its text. Whatever
// it holds, every list ends with at least one entry and every entry can be asked for.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "platform/base/String.h"
#include "textdialogs/BulletLibrary.h"

namespace {

constexpr size_t kMaxFileBytes = 1 << 16;
const char* const kLibraryFiles[] = {"Symbol.ini", "Number.ini", "MulLevel.ini"};


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 1 || nSize > kMaxFileBytes)
        return 0;
    static const std::filesystem::path folder = std::filesystem::path(PrepareFuzzEnvironment()) / "bullet-library";
    std::filesystem::remove_all(folder / "BulletLib");
    std::filesystem::create_directories(folder / "BulletLib");
    const char* pszFile = kLibraryFiles[pData[0] % std::size(kLibraryFiles)];
    if (!WriteFuzzFile((folder / "BulletLib" / pszFile).string(), pData + 1, nSize - 1))
        return 0;
    CBulletLibrary library(/*bLoad=*/FALSE);
    library.LoadFrom(Utf8ToUtf16(folder.string()));
    if (library.GetSymbolCount() < 1 || library.GetNumberCount() < 1 || library.GetMultiLevelCount() < 1)
        std::abort();
    for (int i = 0; i < library.GetMultiLevelCount(); ++i)
        for (BYTE byLevel = 0; byLevel < kBulletLevels; ++byLevel)
            if (library.GetBullet(kBulletLibMultiLevel, byLevel, static_cast<WORD>(i)) == nullptr && i < 0xFFFF)
                std::abort();
    return 0;
}
