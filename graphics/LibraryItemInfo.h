#pragma once
// The information block that a graphic-library item file keeps near its end: its size, type,
// versions, the item's name and the key of the scrambled picture header. This reader gives the
// block as stored, with an ANSI name widened to UTF-16.

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

constexpr UINT kLibraryItemInfoSize = 1168;
// The trailer: the last bytes of the file, starting with the offset of the information record.
constexpr UINT kLibraryItemTrailerSize = 68;
// The information record: 4 bytes not read here, then the block.
constexpr UINT kLibraryItemRecordTagSize = 4;

// Places inside the block.
constexpr UINT kLibraryItemNameOffset = 12;
constexpr UINT kLibraryItemNameBytes = 1024;
constexpr UINT kLibraryItemWideNameFlag = 1036;  // 1 when the name is UTF-16
constexpr UINT kLibraryItemHeaderKey = 1108;     // key byte of the picture's scrambled header

// The rest of the item layout: the tag before the block, and the fields the importers read.
constexpr char kLibraryItemTag[4] = {'Q', 'X', 'G', 'F'};
constexpr size_t kLibraryItemTypeAt = 2;
constexpr size_t kLibraryItemFormatVersionAt = 4;   // the class version the object was written with
constexpr size_t kLibraryItemReaderVersionAt = 8;   // the least class version that reads it
constexpr size_t kLibraryItemTablesFlagAt = 1096;   // the writer's version; non-zero: tables first
constexpr size_t kLibraryItemDataLengthAt = 1100;
constexpr DWORD kLibraryItemWriterVersion = 0x08070102;
// The gaps of zero bytes around the tag and the trailer's offset.
constexpr size_t kLibraryItemGapSize = 64;
// The scrambled head of the picture.
constexpr size_t kLibraryItemScrambledBytes = 108;
// The largest item file read.
constexpr size_t kLibraryItemMaxFileBytes = 256u * 1024u * 1024u;
// The description is the name field: at most this many characters and the terminator.
constexpr int kLibraryItemMaxDescription = 511;

// Message ids of the readers.
constexpr UINT IDS_LIBRARY_FILE_MISSING = 34009;   // "文件不存在!"
constexpr UINT IDS_NOT_A_LIBRARY_ITEM = 34037;     // "所选文件不是Lumora图形文件或者文件被破坏！"

// What the checks let through of an item file.
struct LIBRARYITEMPARTS {
    WORD wTypeId = 0;
    int nFormatVersion = -1;
    DWORD dwReaderVersion = 0;
    BOOL bHasTables = FALSE;
    size_t nBlockOffset = 0;
    size_t nDataOffset = 0;
    size_t nDataLength = 0;
};

// The one check every item reader makes: FALSE unless the trailer's offset leaves room for the
// tag and the block (offset + 4 + 1168 <= size), the tag is "QXGF", the block says its own
// size, its name ends inside its field and the data length fits the bytes after the block.
// pTagAndBlock holds the 4 + 1168 bytes at the trailer's offset.
[[nodiscard]] BOOL CheckLibraryItemLayout(unsigned long long nFileSize, long long nTagAt, const BYTE* pTagAndBlock,
                                          LIBRARYITEMPARTS* pParts);
// The same over a whole item file in memory.
[[nodiscard]] BOOL ParseLibraryItem(const BYTE* pFile, size_t nSize, LIBRARYITEMPARTS* pParts);
// Reads an item file whole (at most kLibraryItemMaxFileBytes); FALSE when it cannot be read.
[[nodiscard]] BOOL ReadLibraryItemBytes(LPCWSTR pszItemPath, std::vector<BYTE>* pBytes);

// Reads and checks the block of an item file. 0 on success; 1 after "文件不存在!" when the
// file cannot be opened, 1 after string 34037 when the layout fails the check. An ANSI name
// is widened to UTF-16 in the block (its flag set).
[[nodiscard]] int GetLibraryItemInfo(LPCWSTR pszItemPath, BYTE* pBlock);
// The item's description: 0 with it copied out; 1 after a message (as above); 2 when it does
// not fit in nCapacity characters with its terminator, with nothing copied.
[[nodiscard]] int GetLibraryItemDescription(LPCWSTR pszItemPath, LPWSTR pszOut, int nCapacity);
// Stores the text (cut at kLibraryItemMaxDescription characters) as the item's UTF-16
// description in place. 0 on success; 1 after a message.
[[nodiscard]] int SetLibraryItemDescription(LPCWSTR pszItemPath, LPCWSTR pszText);
// The same without a message: 0 on success, else the id of the message that tells why
// (IDS_LIBRARY_FILE_MISSING, IDS_NOT_A_LIBRARY_ITEM), for a caller that shows its own.
[[nodiscard]] UINT StoreLibraryItemDescription(LPCWSTR pszItemPath, LPCWSTR pszText);
// The description of a block as UTF-16, in its own buffer: an ANSI one is converted there.
void GetLibraryItemBlockText(const BYTE* pBlock, WCHAR (&szText)[kLibraryItemMaxDescription + 1]);

// Reads the block of an item file into pBlock (kLibraryItemInfoSize bytes). 0 on success.
// A file that cannot be opened shows "文件不存在!" and gives 1; a file too short for its
// trailer or whose offset points outside it gives 1 too. The block is untouched on failure.
[[nodiscard]] int ReadLibraryItemInfo(LPCWSTR pszItemPath, BYTE* pBlock);

// "文档中含有高版本的几何对象，\n升级软件后才能正确显示！"
constexpr UINT IDS_NEWER_LIBRARY_ITEM = 1394;
// Whether this program can place the item: its type is registered and the registered class
// version is not below the item's least reader version. 0, or IDS_NEWER_LIBRARY_ITEM.
[[nodiscard]] UINT CheckLibraryItemVersion(const LIBRARYITEMPARTS& parts);
