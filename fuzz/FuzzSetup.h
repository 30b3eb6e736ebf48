#pragma once
// What the fuzz target and the corpus generator share: a private scratch tree for every known
// folder (so that nothing touches the real home folder), the object types registered, and the
// open of one document image into fresh document data.

#include <string>

#include "platform/base/WinTypes.h"

// Creates the scratch tree once and points the known folders into it; returns its path.
const std::string& PrepareFuzzEnvironment();
// One input's run: at its end the records the headless host keeps of what was shown (message
// boxes, menus, dialogs, sounds) are forgotten and the temporary window, menu and device context
// wrappers are freed, as the program's idle time frees them. An input then leaves nothing behind
// but what it leaked, so the fuzzer's check for leaks after each input does not run for nothing.
class CFuzzInputScope {
public:
    CFuzzInputScope() = default;
    ~CFuzzInputScope();
    CFuzzInputScope(const CFuzzInputScope&) = delete;
    CFuzzInputScope& operator=(const CFuzzInputScope&) = delete;
};
// Opens the image as the program opens a file; the boxes it showed are forgotten and the copies
// of the files it held are deleted.
BOOL OpenImageOnce(const BYTE* pData, UINT nSize);
