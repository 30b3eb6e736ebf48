#include "graphics/LibraryItemInfo.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"

namespace libraryiteminfo {

// The name is stored ANSI by older writers: it becomes UTF-16 in the same 1024 bytes.
void WidenName(BYTE* pBlock)
{
    char szAnsi[kLibraryItemNameBytes + 1] = {};
    std::memcpy(szAnsi, pBlock + kLibraryItemNameOffset, kLibraryItemNameBytes);
    constexpr int kWideChars = kLibraryItemNameBytes / sizeof(WCHAR);
    WCHAR szWide[kWideChars] = {};
    const int nAnsi = int(std::strlen(szAnsi));
    int nWide = nAnsi ? MultiByteToWideChar(CP_ACP, 0, szAnsi, nAnsi, szWide, kWideChars - 1) : 0;
    if (nWide <= 0)
        nWide = 0;
    szWide[std::min(nWide, kWideChars - 1)] = 0;
    std::memcpy(pBlock + kLibraryItemNameOffset, szWide, sizeof(szWide));
    pBlock[kLibraryItemWideNameFlag] = 1;
}

}  // namespace libraryiteminfo

int ReadLibraryItemInfo(LPCWSTR pszItemPath, BYTE* pBlock)
{
    std::ifstream in;
    if (pszItemPath)
        in.open(lumora::NativePath(pszItemPath), std::ios::binary | std::ios::ate);
    if (!in) {
        AfxMessageBox(u"文件不存在!");
        return 1;
    }
    const std::streamoff nFileSize = in.tellg();
    if (!pBlock || nFileSize < std::streamoff(kLibraryItemTrailerSize))
        return 1;
    std::int32_t nRecordAt = 0;
    in.seekg(nFileSize - kLibraryItemTrailerSize);
    if (!in.read(reinterpret_cast<char*>(&nRecordAt), sizeof(nRecordAt)))
        return 1;
    const std::streamoff nBlockAt = std::streamoff(nRecordAt) + kLibraryItemRecordTagSize;
    if (nRecordAt < 0 || nBlockAt + kLibraryItemInfoSize > nFileSize)
        return 1;
    std::vector<BYTE> arrBlock(kLibraryItemInfoSize);
    in.seekg(nBlockAt);
    if (!in.read(reinterpret_cast<char*>(arrBlock.data()), kLibraryItemInfoSize))
        return 1;
    if (arrBlock[kLibraryItemWideNameFlag] == 0)
        libraryiteminfo::WidenName(arrBlock.data());
    std::memcpy(pBlock, arrBlock.data(), kLibraryItemInfoSize);
    return 0;
}
