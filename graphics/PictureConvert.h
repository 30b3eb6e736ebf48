#pragma once
// Pictures the program keeps as JPEG: a bitmap or TIFF picture the user picks is stored as a
// JPEG copy in a temporary file.

#include "platform/base/WinTypes.h"

// When pszPath (a buffer of at least MAX_PATH characters) ends in ".bmp" or ".tif" (any case),
// saves the picture as JPEG into a new temporary file with the extension "jpg", puts that
// file's path into pszPath and gives 1. Otherwise, or when the picture cannot be read or
// written, leaves pszPath as it was and gives 0.
BOOL ConvertPictureToJpegIfNeeded(LPWSTR pszPath);
