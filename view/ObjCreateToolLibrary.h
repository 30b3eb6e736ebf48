#pragma once
// The graphic library item the creation tool places with a click: the checks of its trailer
// and information block, and the object read from its data.

#include <cstddef>

#include "platform/base/WinTypes.h"

class CDrawableObj;
class CRichTextObj;

// The tag before the information block.
constexpr char kLibraryItemTag[4] = {'Q', 'X', 'G', 'F'};
// Places inside the information block beside the ones the library reader names.
constexpr size_t kLibraryItemTypeAt = 2;
constexpr size_t kLibraryItemFormatVersionAt = 4;
constexpr size_t kLibraryItemTablesFlagAt = 1096;
constexpr size_t kLibraryItemDataLengthAt = 1100;
// The largest item file the tool reads.
constexpr size_t kLibraryItemMaxFileBytes = 256u * 1024u * 1024u;
// "所选文件不是Lumora图形文件或者文件被破坏！"
constexpr UINT IDS_NOT_A_LIBRARY_ITEM = 34037;

// What the checks let through of an item file.
struct LIBRARYITEMPARTS {
    WORD wTypeId = 0;
    int nFormatVersion = -1;
    BOOL bHasTables = FALSE;
    size_t nDataOffset = 0;
    size_t nDataLength = 0;
};

// FALSE unless the trailer's offset leaves room for the tag and the block, the tag is "QXGF",
// the block says its own size, its name ends inside its field and the data length fits the
// bytes after the block.
[[nodiscard]] BOOL ParseLibraryItem(const BYTE* pFile, size_t nSize, LIBRARYITEMPARTS* pParts);
// The clipboard format that marks the item's data while it is read ("qvh", "kvh", "lqh",
// without case); 0 for any other extension.
UINT LibraryItemFormatOfPath(LPCWSTR pszPath);
// The object of the item, made for the container's document and not yet on a page; null when
// the item cannot be read. The import version, the paste format and the document's table
// switches are put back afterwards whatever happens.
CDrawableObj* ReadLibraryItemObject(const BYTE* pFile, size_t nSize, UINT nFormat, CRichTextObj* pContainer);
