#pragma once
// Finding a WAV resource of a module for PlaySound's SND_RESOURCE.

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"

struct SoundResourceEntry;

namespace lumora::media {

// The program's own tables for the executable's handle or null, a library's exported table
// otherwise; by id for MAKEINTRESOURCE, else by name without case.
bool FindSoundResource(HMODULE hModule, LPCWSTR pszName, SoundResourceEntry* pFound);

} // namespace lumora::media
