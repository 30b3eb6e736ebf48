// The WAV resources of the program and of its libraries.
#include "platform/media/SoundResource.h"

#include <mutex>
#include <vector>

#include "platform/media/PlaySound.h"

namespace lumora::media {
namespace {

struct ProgramSounds {
    std::mutex mutex;
    std::vector<SoundResourceEntry> arrEntries;
};

ProgramSounds& TheProgramSounds()
{
    // Built on first use and never destroyed, so static registrars in different source files can
    // add sounds whatever order they run in.
    static auto* pSounds = new ProgramSounds;
    return *pSounds;
}

bool Matches(const SoundResourceEntry& entry, LPCWSTR pszName)
{
    // MAKEINTRESOURCE(301) is the number 301 in a pointer's clothes, not text, so this test must
    // come before the name is read.
    if (IS_INTRESOURCE(pszName))
        return entry.nID == static_cast<UINT>(reinterpret_cast<ULONG_PTR>(pszName));
    return entry.pszName && CString(entry.pszName).CompareNoCase(pszName) == 0;
}

bool FindIn(const SoundResourceEntry* pEntries, size_t nCount, LPCWSTR pszName, SoundResourceEntry* pFound)
{
    for (size_t i = 0; i < nCount; ++i) {
        if (Matches(pEntries[i], pszName)) {
            *pFound = pEntries[i];
            return true;
        }
    }
    return false;
}

} // namespace

// Copies the entry out, under the lock for the program's table, because a later registration may
// move the vector's storage. The copy still points at the registered bytes and does not own them.
bool FindSoundResource(HMODULE hModule, LPCWSTR pszName, SoundResourceEntry* pFound)
{
    if (!pszName || !pFound)
        return false;
    if (hModule == nullptr || hModule == GetModuleHandle(nullptr)) {
        auto& sounds = TheProgramSounds();
        std::lock_guard<std::mutex> lock(sounds.mutex);
        return FindIn(sounds.arrEntries.data(), sounds.arrEntries.size(), pszName, pFound);
    }
    // The symbol is exported data, not a function, hence the cast to a table. A library without it
    // simply has no sounds.
    auto* pTable = reinterpret_cast<const LUMORA_SOUND_TABLE*>(GetProcAddress(hModule, kLumoraSoundTableSymbol));
    return pTable && FindIn(pTable->pEntries, pTable->nCount, pszName, pFound);
}

} // namespace lumora::media

void LumoraRegisterSounds(const SoundResourceEntry* pEntries, size_t nCount)
{
    auto& sounds = lumora::media::TheProgramSounds();
    std::lock_guard<std::mutex> lock(sounds.mutex);
    // An id or name registered twice keeps its first bytes: later entries are found after it.
    sounds.arrEntries.insert(sounds.arrEntries.end(), pEntries, pEntries + nCount);
}
