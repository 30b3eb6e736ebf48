// The sounds of the animation runner over the platform's sound service.

#include "view/QLViewAnimationSound.h"

#include "platform/media/PlaySound.h"

namespace qlview_animation_sound {

// Maps one flag word to a PlaySound call: the source nibble either ends the call early or adds a
// source flag, and the next nibble adds looping.
constexpr UINT kSoundNone = 0;
constexpr UINT kSoundStop = 1;
constexpr UINT kSoundResource = 5;
constexpr UINT kSoundFile = 6;
constexpr UINT kSoundLooping = 1;

} // namespace qlview_animation_sound

BOOL PlayAnimationSound(const WCHAR* pszSound, HINSTANCE hModule, UINT nFlags)
{
    namespace sound = qlview_animation_sound;
    const UINT nSource = nFlags & 0x0F;
    if (nSource == sound::kSoundNone)
        return FALSE;
    if (nSource == sound::kSoundStop)
        return PlaySoundW(nullptr, nullptr, SND_PURGE);
    // SND_LOOP works only together with SND_ASYNC, so the asynchronous flag is the base. For
    // example, 0x15 gives source 5 and loop nibble 1, hence SND_ASYNC, SND_RESOURCE and SND_LOOP.
    DWORD dwPlay = SND_ASYNC;
    if (nSource == sound::kSoundResource)
        dwPlay |= SND_RESOURCE;
    else if (nSource == sound::kSoundFile)
        dwPlay |= SND_FILENAME;
    if (((nFlags >> 4) & 0x0F) == sound::kSoundLooping)
        dwPlay |= SND_LOOP;
    return PlaySoundW(pszSound, hModule, dwPlay);
}

BOOL StopAnimationSound()
{
    return PlaySoundW(nullptr, nullptr, SND_PURGE);
}
