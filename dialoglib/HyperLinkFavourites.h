#pragma once
// The user's Internet favourites as the file page's menu offers them: ".url" files in the
// favourites folder and its subfolders, each leading to the address of its "URL=" line.

#include <cstddef>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The address of a favourite's text: the rest of the first line that starts with exactly
// "URL=", empty when no line does. UTF-16 with its mark, UTF-8, or else code page 936.
CString FavouriteUrlFromBytes(const BYTE* pData, size_t nSize);

// One folder of favourites: its subfolders first, then its files, each in name order.
struct FavouriteFolder {
    CString strName;
    std::vector<FavouriteFolder> arrFolders;
    std::vector<CString> arrFiles;  // full paths
};
// Walks the folder by full paths, never deeper than a few levels; a folder that cannot be read
// gives nothing.
FavouriteFolder ListFavourites(const CString& strFolder);
