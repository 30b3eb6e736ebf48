/*
 * Wraps the program-wide action sound names as strings and finds a number by trying them in order.
 */
#include "animation/EffectOptionsSheetSounds.h"

#include "slides/ActionSounds.h"

namespace effect_sounds {

static_assert(kActionSoundCount == ::kActionSoundCount, "the effect page lists every action sound");

CString GetActionSoundName(int n)
{
    WCHAR szName[MAX_PATH];
    // Without the leading :: the name would find this one-argument function instead.
    if (::GetActionSoundName(szName, n, MAX_PATH) == nullptr)
        return CString();
    return CString(szName);
}

int FindBuiltInSound(const CString& strFileName)
{
    for (int n = 0; n < kActionSoundCount; ++n) {
        if (strFileName == GetActionSoundName(n))
            return n;
    }
    return -1;
}

} // namespace effect_sounds
