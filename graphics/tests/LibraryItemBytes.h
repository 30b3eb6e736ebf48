/*
 * Builds the bytes of such an item in a zero-filled buffer, placing the tag, the info and the
 * trailer at computed offsets.
 */
#pragma once
// A graphic-library item file for tests: its block holds the description, and no data.

#include <cstring>
#include <string>
#include <vector>

#include "graphics/LibraryItemInfo.h"

inline std::vector<BYTE> LibraryItemBytes(const std::u16string& strText)
{
    constexpr size_t kTagAt = 8 + kLibraryItemGapSize;
    std::vector<BYTE> bytes(kTagAt + 4 + kLibraryItemInfoSize + kLibraryItemGapSize + 4 + kLibraryItemGapSize, 0);
    std::memcpy(bytes.data() + kTagAt, kLibraryItemTag, 4);
    const WORD wSize = kLibraryItemInfoSize;
    std::memcpy(bytes.data() + kTagAt + 4, &wSize, sizeof(wSize));
    // No terminator is copied; the zero fill supplies it, so the text must leave room.
    std::memcpy(bytes.data() + kTagAt + 4 + kLibraryItemNameOffset, strText.data(), strText.size() * 2);
    bytes[kTagAt + 4 + kLibraryItemWideNameFlag] = 1;
    const LONG nTagAt = static_cast<LONG>(kTagAt);
    // This offset leads from the trailer back to the tag.
    std::memcpy(bytes.data() + bytes.size() - kLibraryItemTrailerSize, &nTagAt, sizeof(nTagAt));
    return bytes;
}
