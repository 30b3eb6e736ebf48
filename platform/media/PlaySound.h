#pragma once
// The sound service: PlaySound and sndPlaySound play one WAV sound at a time, from a file, a
// sound resource, memory or a system alias, at once or in the background, once or in a loop.
// A new sound stops the one playing; a null sound stops it. Every call is recorded by the
// sound recorder (the headless host), which tests read.

#include <cstddef>

#include "platform/base/Module.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_APPLICATION = 0x0080;
constexpr DWORD SND_NOWAIT = 0x00002000;
constexpr DWORD SND_ALIAS = 0x00010000;
constexpr DWORD SND_ALIAS_ID = 0x00110000;
constexpr DWORD SND_FILENAME = 0x00020000;
constexpr DWORD SND_RESOURCE = 0x00040004;

constexpr DWORD SndAliasId(char chFirst, char chSecond)
{
    return static_cast<DWORD>(static_cast<BYTE>(chFirst)) | (static_cast<DWORD>(static_cast<BYTE>(chSecond)) << 8);
}
constexpr DWORD SND_ALIAS_SYSTEMASTERISK = SndAliasId('S', '*');
constexpr DWORD SND_ALIAS_SYSTEMQUESTION = SndAliasId('S', '?');
constexpr DWORD SND_ALIAS_SYSTEMHAND = SndAliasId('S', 'H');
constexpr DWORD SND_ALIAS_SYSTEMEXIT = SndAliasId('S', 'E');
constexpr DWORD SND_ALIAS_SYSTEMSTART = SndAliasId('S', 'S');
constexpr DWORD SND_ALIAS_SYSTEMEXCLAMATION = SndAliasId('S', '!');
constexpr DWORD SND_ALIAS_SYSTEMDEFAULT = SndAliasId('S', 'D');

// sndPlaySound's flags are PlaySound's low ones.
BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hModule, DWORD fdwSound);
inline BOOL PlaySound(LPCWSTR pszSound, HMODULE hModule, DWORD fdwSound) { return PlaySoundW(pszSound, hModule, fdwSound); }
BOOL sndPlaySoundW(LPCWSTR pszSound, UINT fuSound);
inline BOOL sndPlaySound(LPCWSTR pszSound, UINT fuSound) { return sndPlaySoundW(pszSound, fuSound); }

// ---- Sound resources -------------------------------------------------------------------------------
// Each folder registers its WAV resources in its own file, by id or by name:
//
//     static const SoundResourceEntry kFolderSounds[] = {{301, nullptr, kClickWave, sizeof(kClickWave)}};
//     LUMORA_REGISTER_SOUNDS(kFolderSounds);
//
// A library of ours may export its own as
//
//     extern "C" const LUMORA_SOUND_TABLE LumoraSoundTable = {_countof(kSounds), kSounds};
struct SoundResourceEntry {
    UINT nID;               // matched when the sound is MAKEINTRESOURCE(nID)
    const char16_t* pszName; // else matched by name, without case; may be null
    const BYTE* pData;      // a WAV file's bytes, valid for the run
    size_t nSize;
};

struct LUMORA_SOUND_TABLE {
    UINT nCount;
    const SoundResourceEntry* pEntries;
};
inline constexpr const char* kLumoraSoundTableSymbol = "LumoraSoundTable";

void LumoraRegisterSounds(const SoundResourceEntry* pEntries, size_t nCount);

namespace lumora {
class CSoundTableRegistrar {
public:
    CSoundTableRegistrar(const SoundResourceEntry* pEntries, size_t nCount) { LumoraRegisterSounds(pEntries, nCount); }
};
} // namespace lumora

#define LUMORA_SOUNDS_CONCAT2(a, b) a##b
#define LUMORA_SOUNDS_CONCAT(a, b) LUMORA_SOUNDS_CONCAT2(a, b)
#define LUMORA_REGISTER_SOUNDS(table)                                                                      \
    static const ::lumora::CSoundTableRegistrar LUMORA_SOUNDS_CONCAT(s_lumoraSounds, __COUNTER__)(          \
        (table), sizeof(table) / sizeof((table)[0]))

// ---- The record ------------------------------------------------------------------------------------

enum class SoundOutcome {
    Played,         // the sound plays (or played, when synchronous)
    PlayedDefault,  // the sound was not found; the default sound plays instead
    Stopped,        // a stop: what played is stopped
    NotFound,       // neither the sound nor (with SND_NODEFAULT) a default: nothing plays
    Refused,        // SND_NOSTOP while a sound plays, or flags that cannot go together
    Failed,         // the sound was found but could not be played
};

struct SoundCall {
    CString strSound;  // the name, "#<id>" for an id, "<memory>" for SND_MEMORY, empty for null
    HMODULE hModule = nullptr;
    DWORD dwFlags = 0;
    BOOL bResult = FALSE;
    SoundOutcome outcome = SoundOutcome::NotFound;
    CString strPlayed;  // the file, resource or alias that plays
};

class ISoundRecorder {
public:
    virtual ~ISoundRecorder() = default;
    virtual void RecordSoundCall(const SoundCall& call) = 0;
};
// The headless host; the host layer provides it.
ISoundRecorder& LumoraDefaultSoundRecorder();

// Whether a sound of PlaySound is playing now.
BOOL LumoraIsSoundPlaying();
// Stops every sound without a call on the record (a host going back to its fresh state).
void LumoraStopAllSounds();
