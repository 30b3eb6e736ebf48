#pragma once
// The hook for internal impossibilities. From level 10000 on the text, with its source path
// and line, goes to the log and an attached debugger stops there; the program then carries on.
// Lower levels return at once. The user never sees the text.

#include "platform/base/WinTypes.h"

constexpr int kAssertLevelFatal = 10000;
inline constexpr WCHAR kAssertFailedFormat[] = u"Error in\n    File: %s\n    Line: %d.\n\nProgram will exit!";

void AssertFailed(int nLevel, LPCWSTR pszFormat, LPCWSTR pszSourcePath, int nLine);
