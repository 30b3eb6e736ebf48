/*
 * Finds, checks and rewrites the fixed-size information block of a library item file. A 32-bit
 * offset at the start of the 68-byte trailer leads to a 4-byte tag, with the block right behind it
 * and the item's data after that. ReadCheckedBlock (from disk) and ParseLibraryItem (from memory)
 * both prove that range first and then hand the bytes to CheckLibraryItemLayout. The description
 * calls build on the checked block, while ReadLibraryItemInfo makes its own range tests. Nothing
 * is kept between calls: each one that takes a path opens the file anew.
 */
#include "graphics/LibraryItemInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <fstream>
#include <vector>

#include "framework/ModuleObjectMap.h"
#include "platform/base/CodePage.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"

namespace libraryiteminfo {

// The name is stored ANSI by older writers: it becomes UTF-16 in the same 1024 bytes.
void WidenName(BYTE* pBlock)
{
    // The extra byte keeps the copy terminated when all 1024 name bytes are in use, so strlen
    // stops inside it.
    char szAnsi[kLibraryItemNameBytes + 1] = {};
    std::memcpy(szAnsi, pBlock + kLibraryItemNameOffset, kLibraryItemNameBytes);
    constexpr int kWideChars = kLibraryItemNameBytes / sizeof(WCHAR);
    WCHAR szWide[kWideChars] = {};
    const int nAnsi = int(std::strlen(szAnsi));
    // An empty name skips the call, because MultiByteToWideChar treats a source length of 0 as an
    // error.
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
    // The stream was opened at its end, so the position is the file size. A null path leaves the
    // stream unopened but not failed; tellg then gives -1 and the next test refuses it without a
    // message.
    const std::streamoff nFileSize = in.tellg();
    if (!pBlock || nFileSize < std::streamoff(kLibraryItemTrailerSize))
        return 1;
    std::int32_t nRecordAt = 0;
    in.seekg(nFileSize - kLibraryItemTrailerSize);
    if (!in.read(reinterpret_cast<char*>(&nRecordAt), sizeof(nRecordAt)))
        return 1;
    // The sum is made in 64 bits, so an offset near the 32-bit limit cannot wrap. In a file of
    // 2000 bytes the largest offset accepted is 828: 828 + 4 + 1168 = 2000.
    const std::streamoff nBlockAt = std::streamoff(nRecordAt) + kLibraryItemRecordTagSize;
    if (nRecordAt < 0 || nBlockAt + kLibraryItemInfoSize > nFileSize)
        return 1;
    std::vector<BYTE> arrBlock(kLibraryItemInfoSize);
    in.seekg(nBlockAt);
    if (!in.read(reinterpret_cast<char*>(arrBlock.data()), kLibraryItemInfoSize))
        return 1;
    if (arrBlock[kLibraryItemWideNameFlag] == 0)
        libraryiteminfo::WidenName(arrBlock.data());
    // The caller's block is written only here, after every read has succeeded.
    std::memcpy(pBlock, arrBlock.data(), kLibraryItemInfoSize);
    return 0;
}

namespace libraryiteminfo {

WORD WordAt(const BYTE* p)
{
    // Copied bytewise, since a field may lie at an address not aligned for its type; LongAt does
    // the same.
    WORD w = 0;
    std::memcpy(&w, p, sizeof(w));
    return w;
}

LONG LongAt(const BYTE* p)
{
    LONG n = 0;
    std::memcpy(&n, p, sizeof(n));
    return n;
}

BOOL IsNameTerminated(const BYTE* pBlock)
{
    const BYTE* pName = pBlock + kLibraryItemNameOffset;
    if (pBlock[kLibraryItemWideNameFlag] == 0)
        return std::memchr(pName, 0, kLibraryItemNameBytes) != nullptr ? TRUE : FALSE;
    // Steps by whole UTF-16 units, so two zero bytes that straddle units do not count: 41 00 00 01
    // holds no terminator.
    for (size_t i = 0; i + 1 < kLibraryItemNameBytes; i += sizeof(WCHAR)) {
        if (pName[i] == 0 && pName[i + 1] == 0)
            return TRUE;
    }
    return FALSE;
}

constexpr size_t kTagAndBlockSize = kLibraryItemRecordTagSize + kLibraryItemInfoSize;

// The checked block of an item file on disk, with where it lies. 0, or the message id of the
// failure (shown by the caller).
UINT ReadCheckedBlock(LPCWSTR pszItemPath, BYTE* pBlock, LIBRARYITEMPARTS* pParts)
{
    std::ifstream in;
    if (pszItemPath)
        in.open(lumora::NativePath(pszItemPath), std::ios::binary | std::ios::ate);
    if (!in)
        return IDS_LIBRARY_FILE_MISSING;
    const std::streamoff nFileSize = in.tellg();
    if (nFileSize < std::streamoff(kLibraryItemTrailerSize))
        return IDS_NOT_A_LIBRARY_ITEM;
    std::int32_t nTagAt = 0;
    in.seekg(nFileSize - kLibraryItemTrailerSize);
    // The offset must leave room for all 1172 bytes of tag and block before anything is read
    // there.
    if (!in.read(reinterpret_cast<char*>(&nTagAt), sizeof(nTagAt)) || nTagAt < 0 ||
        std::streamoff(nTagAt) + std::streamoff(kTagAndBlockSize) > nFileSize)
        return IDS_NOT_A_LIBRARY_ITEM;
    std::vector<BYTE> arrTagAndBlock(kTagAndBlockSize);
    in.seekg(nTagAt);
    if (!in.read(reinterpret_cast<char*>(arrTagAndBlock.data()), std::streamsize(kTagAndBlockSize)) ||
        !CheckLibraryItemLayout(static_cast<unsigned long long>(nFileSize), nTagAt, arrTagAndBlock.data(), pParts))
        return IDS_NOT_A_LIBRARY_ITEM;
    // The block is handed over without its tag, and only once the layout has passed.
    std::memcpy(pBlock, arrTagAndBlock.data() + kLibraryItemRecordTagSize, kLibraryItemInfoSize);
    return 0;
}

// Shows the message and gives the 1 that the int-returning functions use for a failure already
// reported.
int Refuse(UINT nMessage)
{
    AfxMessageBox(nMessage);
    return 1;
}

} // namespace libraryiteminfo

BOOL CheckLibraryItemLayout(unsigned long long nFileSize, long long nTagAt, const BYTE* pTagAndBlock,
                            LIBRARYITEMPARTS* pParts)
{
    using namespace libraryiteminfo;
    if (pTagAndBlock == nullptr || pParts == nullptr || nTagAt < 0)
        return FALSE;
    // The data starts right behind the block: a tag at 100 puts it at 100 + 4 + 1168 = 1272.
    const unsigned long long nDataAt = static_cast<unsigned long long>(nTagAt) + kTagAndBlockSize;
    // This must precede the length test below, where nFileSize - nDataAt is unsigned and would
    // wrap if the data began past the end.
    if (nDataAt > nFileSize)
        return FALSE;
    if (std::memcmp(pTagAndBlock, kLibraryItemTag, sizeof(kLibraryItemTag)) != 0)
        return FALSE;
    const BYTE* pBlock = pTagAndBlock + kLibraryItemRecordTagSize;
    if (WordAt(pBlock) != kLibraryItemInfoSize || !IsNameTerminated(pBlock))
        return FALSE;
    // Read as unsigned, a stored -1 becomes 4294967295 and is measured against the bytes left like
    // any other length.
    const DWORD dwLength = static_cast<DWORD>(LongAt(pBlock + kLibraryItemDataLengthAt));
    if (dwLength > nFileSize - nDataAt)
        return FALSE;
    // The parts are filled only after the last check, so a refused layout leaves them as they
    // were.
    pParts->wTypeId = WordAt(pBlock + kLibraryItemTypeAt);
    pParts->nFormatVersion = LongAt(pBlock + kLibraryItemFormatVersionAt);
    pParts->dwReaderVersion = static_cast<DWORD>(LongAt(pBlock + kLibraryItemReaderVersionAt));
    pParts->bHasTables = LongAt(pBlock + kLibraryItemTablesFlagAt) != 0 ? TRUE : FALSE;
    pParts->nBlockOffset = static_cast<size_t>(nTagAt) + kLibraryItemRecordTagSize;
    pParts->nDataOffset = static_cast<size_t>(nDataAt);
    pParts->nDataLength = dwLength;
    return TRUE;
}

BOOL ParseLibraryItem(const BYTE* pFile, size_t nSize, LIBRARYITEMPARTS* pParts)
{
    if (pFile == nullptr || nSize < kLibraryItemTrailerSize)
        return FALSE;
    const LONG nTagAt = libraryiteminfo::LongAt(pFile + nSize - kLibraryItemTrailerSize);
    // CheckLibraryItemLayout reads 1172 bytes through the pointer it gets and cannot see where the
    // buffer ends, so the range has to be proved before pFile + nTagAt is formed.
    if (nTagAt < 0 || static_cast<unsigned long long>(nTagAt) + libraryiteminfo::kTagAndBlockSize > nSize)
        return FALSE;
    return CheckLibraryItemLayout(nSize, nTagAt, pFile + nTagAt, pParts);
}

BOOL ReadLibraryItemBytes(LPCWSTR pszItemPath, std::vector<BYTE>* pBytes)
{
    if (pszItemPath == nullptr || pBytes == nullptr)
        return FALSE;
    std::ifstream in(lumora::NativePath(pszItemPath), std::ios::binary | std::ios::ate);
    if (!in)
        return FALSE;
    const std::streamoff nSize = in.tellg();
    // Refuses an empty file and also the -1 that tellg gives on failure, before the size is used
    // for the allocation.
    if (nSize <= 0 || static_cast<unsigned long long>(nSize) > kLibraryItemMaxFileBytes)
        return FALSE;
    pBytes->resize(static_cast<size_t>(nSize));
    in.seekg(0);
    // A short read returns FALSE with the vector already resized, so its contents count only on
    // TRUE.
    return in.read(reinterpret_cast<char*>(pBytes->data()), nSize) ? TRUE : FALSE;
}

void GetLibraryItemBlockText(const BYTE* pBlock, WCHAR (&szText)[kLibraryItemMaxDescription + 1])
{
    // Clearing the whole buffer first gives the ANSI branch its terminator, whatever number of
    // characters it copies.
    std::memset(szText, 0, sizeof(szText));
    const BYTE* pName = pBlock + kLibraryItemNameOffset;
    if (pBlock[kLibraryItemWideNameFlag] != 0) {
        // Takes 511 units whatever the length; the last unit is then set to zero, so the result is
        // terminated even for a block that was never checked.
        std::memcpy(szText, pName, kLibraryItemMaxDescription * sizeof(WCHAR));
        szText[kLibraryItemMaxDescription] = 0;
        return;
    }
    // An ANSI text of up to 1023 bytes may widen past the field: it converts here, cut to fit.
    const int nAnsi = static_cast<int>(strnlen(reinterpret_cast<const char*>(pName), kLibraryItemNameBytes));
    if (nAnsi == 0)
        return;
    std::vector<WCHAR> arrWide(static_cast<size_t>(nAnsi) + 1, 0);
    const int nWide = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(pName), nAnsi, arrWide.data(), nAnsi);
    // A name of 600 single-byte characters widens to 600 units and keeps 511; a failed conversion
    // gives 0 and so an empty text.
    const int nKept = std::min(std::max(nWide, 0), kLibraryItemMaxDescription);
    std::memcpy(szText, arrWide.data(), static_cast<size_t>(nKept) * sizeof(WCHAR));
}

int GetLibraryItemInfo(LPCWSTR pszItemPath, BYTE* pBlock)
{
    using namespace libraryiteminfo;
    if (pBlock == nullptr)
        return 1;
    std::vector<BYTE> arrBlock(kLibraryItemInfoSize);
    LIBRARYITEMPARTS parts;
    // The message is shown here, so callers that get 1 from this point need not report it again.
    if (const UINT nMessage = ReadCheckedBlock(pszItemPath, arrBlock.data(), &parts))
        return Refuse(nMessage);
    if (arrBlock[kLibraryItemWideNameFlag] == 0) {
        WCHAR szText[kLibraryItemMaxDescription + 1];
        GetLibraryItemBlockText(arrBlock.data(), szText);
        std::memset(arrBlock.data() + kLibraryItemNameOffset, 0, kLibraryItemNameBytes);
        // szText is 512 units, or 1024 bytes: exactly the name field, which ends where the flag
        // byte at 1036 begins.
        std::memcpy(arrBlock.data() + kLibraryItemNameOffset, szText, sizeof(szText));
        arrBlock[kLibraryItemWideNameFlag] = 1;
    }
    std::memcpy(pBlock, arrBlock.data(), kLibraryItemInfoSize);
    return 0;
}

int GetLibraryItemDescription(LPCWSTR pszItemPath, LPWSTR pszOut, int nCapacity)
{
    std::vector<BYTE> arrBlock(kLibraryItemInfoSize);
    if (GetLibraryItemInfo(pszItemPath, arrBlock.data()) != 0)
        return 1;
    WCHAR szText[kLibraryItemMaxDescription + 1];
    // GetLibraryItemInfo has already made the name UTF-16, so this takes the plain copying branch.
    GetLibraryItemBlockText(arrBlock.data(), szText);
    const int nLength = static_cast<int>(std::char_traits<WCHAR>::length(szText));
    // The terminator counts: an empty text needs a capacity of 1 and the longest, 511 characters,
    // needs 512. A null buffer gives 2 as well.
    if (pszOut == nullptr || nLength + 1 > nCapacity)
        return 2;
    std::char_traits<WCHAR>::copy(pszOut, szText, static_cast<size_t>(nLength) + 1);
    return 0;
}

int SetLibraryItemDescription(LPCWSTR pszItemPath, LPCWSTR pszText)
{
    const UINT nMessage = StoreLibraryItemDescription(pszItemPath, pszText);
    return nMessage != 0 ? libraryiteminfo::Refuse(nMessage) : 0;
}

UINT StoreLibraryItemDescription(LPCWSTR pszItemPath, LPCWSTR pszText)
{
    using namespace libraryiteminfo;
    std::fstream file;
    // A trial opening for reading and writing, so that a file that cannot be written is refused
    // before any work. This mode neither creates nor empties a file.
    if (pszItemPath)
        file.open(lumora::NativePath(pszItemPath), std::ios::binary | std::ios::in | std::ios::out);
    if (!file)
        return IDS_LIBRARY_FILE_MISSING;
    file.close();
    std::vector<BYTE> arrBlock(kLibraryItemInfoSize);
    LIBRARYITEMPARTS parts;
    if (const UINT nMessage = ReadCheckedBlock(pszItemPath, arrBlock.data(), &parts))
        return nMessage;
    const int nLength = pszText ? static_cast<int>(std::char_traits<WCHAR>::length(pszText)) : 0;
    const int nKept = std::min(nLength, kLibraryItemMaxDescription);
    // Zeroing the field removes the rest of a longer old text and supplies the terminator: 511
    // units fill 1022 of the 1024 bytes. A null text therefore stores an empty description.
    std::memset(arrBlock.data() + kLibraryItemNameOffset, 0, kLibraryItemNameBytes);
    if (nKept > 0)
        std::memcpy(arrBlock.data() + kLibraryItemNameOffset, pszText, static_cast<size_t>(nKept) * sizeof(WCHAR));
    arrBlock[kLibraryItemWideNameFlag] = 1;
    // The in flag must stay: opening with out alone would empty the file.
    file.open(lumora::NativePath(pszItemPath), std::ios::binary | std::ios::in | std::ios::out);
    // The block returns to its old place at its old size, so the data and the trailer's offset
    // remain valid.
    file.seekp(std::streamoff(parts.nBlockOffset));
    file.write(reinterpret_cast<const char*>(arrBlock.data()), std::streamsize(kLibraryItemInfoSize));
    file.flush();
    // A failed open, seek, write or flush leaves the stream in a failed state, so this one test
    // covers them all.
    return file ? 0 : IDS_LIBRARY_FILE_MISSING;
}

UINT CheckLibraryItemVersion(const LIBRARYITEMPARTS& parts)
{
    if (GetClassForTypeId(parts.wTypeId) == nullptr)
        return IDS_NEWER_LIBRARY_ITEM;
    DWORD dwVersion = 0;
    // A type without a recorded version counts as version 0, which passes only items whose least
    // reader version is 0.
    if (!LookupTypeVersion(parts.wTypeId, &dwVersion))
        dwVersion = 0;
    return dwVersion >= parts.dwReaderVersion ? 0 : IDS_NEWER_LIBRARY_ITEM;
}
