#pragma once
// Command 37012 ("检查更新(&U)..."): starts the update program of the program folder. Its
// update handler always enables the command.

#include "platform/base/WinTypes.h"

constexpr UINT kIdCheckForUpdates = 37012;
inline constexpr const WCHAR* kUpdateProgramName = u"Fenwold.exe";

// Starts "Fenwold.exe" from the program folder with no arguments; TRUE when it started.
BOOL StartUpdateProgram();
