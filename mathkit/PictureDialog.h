#pragma once
// The open dialog for pictures with its filter list, and the preview of a graphic-library item.

#include <vector>

#include "platform/base/WinTypes.h"

// Characters of the dialog's file name buffer.
constexpr int kPictureDialogFileChars = 4096;

// Asks for a picture. On confirmation the path (a bitmap or TIFF picture replaced by a JPEG
// copy in a temporary file) goes to pszPath, which holds nMaxChars characters, and the result
// is 1; the chosen filter is preselected next time. 0 when cancelled or when the path does not
// fit the buffer.
BOOL BrowseForPicture(LPWSTR pszPath, int nMaxChars = MAX_PATH);
// The dialog's filter list: label and pattern pairs, each ended by a NUL, and a closing NUL.
std::vector<WCHAR> BuildPictureFilter();
// The 1-based filter index the next dialog preselects.
DWORD GetPictureFilterIndex();

// Draws the picture of a library item into the rectangle of the two corners (x0, y0) and
// (x1, y1): with bNaturalSize at the picture's own size from the smaller corner, with
// bKeepAspect fitted and centred. 1 when drawn, 0 when the file or its picture cannot be read or played.
BOOL DrawLibraryItemPreview(HDC hDC, LPCWSTR pszItemPath, int x0, int y0, int x1, int y1, BOOL bNaturalSize,
                            BOOL bKeepAspect);
