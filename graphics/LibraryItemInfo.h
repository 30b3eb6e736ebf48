#pragma once
// The information block that a graphic-library item file keeps near its end: its size, type,
// versions, the item's name and the key of the scrambled picture header. This reader gives the
// block as stored, with an ANSI name widened to UTF-16.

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

// Reads the block of an item file into pBlock (kLibraryItemInfoSize bytes). 0 on success.
// A file that cannot be opened shows "文件不存在!" and gives 1; a file too short for its
// trailer or whose offset points outside it gives 1 too. The block is untouched on failure.
[[nodiscard]] int ReadLibraryItemInfo(LPCWSTR pszItemPath, BYTE* pBlock);
