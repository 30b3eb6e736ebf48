#pragma once
// The built-in sounds a slide transition (and the show runner) can play: 21 entries, of which
// 0 is "no sound", 1 "stop the previous sound" and 2..20 name the WAV files in the "MEDIA"
// folder beside the program. A transition record stores built-in sound k as the sound kind
// "play" with the index -k.

#include <cstddef>

#include "platform/base/WinTypes.h"

constexpr int kActionSoundCount = 21;
constexpr int kActionSoundNone = 0;
constexpr int kActionSoundStopPrevious = 1;
constexpr int kFirstActionSoundFile = 2;
// The display names of the entries are strings 1682 .. 1702.
constexpr UINT IDS_ACTION_SOUND_FIRST = 1682;
// The entry that opens a file dialog for a sound of the user's own: "浏览...".
constexpr UINT IDS_SOUND_BROWSE = 1825;

// The sound word of a transition record: the kind in the low four bits, the loop bit beside it.
constexpr DWORD kTransSoundKindMask = 0x0F;
constexpr DWORD kTransSoundNone = 0;
constexpr DWORD kTransSoundStopPrevious = 1;
constexpr DWORD kTransSoundPlay = 6;
constexpr DWORD kTransSoundLoop = 0x10;

// The file name of entry nIndex ("none", "stop prev", then the WAV names) copied into
// pszBuffer; null for an index outside 0..20 or a buffer too small (left unchanged then).
LPCWSTR GetActionSoundName(LPWSTR pszBuffer, int nIndex, size_t cchBuffer = MAX_PATH);
// The entry whose name equals pszName without regard to case; -1 for any other name.
int GetActionSoundIndex(LPCWSTR pszName);
// A bare file name (no "\" and no "/") becomes the program folder, "MEDIA\" and the name, in
// place; a name with a separator is left as it is. FALSE when the path does not fit the
// buffer, which is then left unchanged.
BOOL MakeActionSoundPath(LPWSTR pszBuffer, size_t cchBuffer = MAX_PATH);
