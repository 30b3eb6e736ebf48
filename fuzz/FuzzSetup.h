#pragma once
// What the fuzz target and the corpus generator share: a private scratch tree for every known
// folder (so that nothing touches the real home folder), the object types registered, and the
// open of one document image into fresh document data.

#include <string>

#include "platform/base/WinTypes.h"

// Creates the scratch tree once and points the known folders into it; returns its path.
const std::string& PrepareFuzzEnvironment();
// Opens the image as the program opens a file; the boxes it showed are forgotten.
BOOL OpenImageOnce(const BYTE* pData, UINT nSize);
