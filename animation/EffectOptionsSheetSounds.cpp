#include "animation/EffectOptionsSheetSounds.h"

namespace effect_sounds {

namespace {

// FIXME: the slide layer's action-sound list (GetActionSoundName, with the transition pane)
// replaces this copy of its names when it lands, as it does the player's copy.
const char16_t* const kActionSoundNames[kActionSoundCount] = {
    u"none",        u"stop prev",  u"EXPLODE.WAV", u"SUCTION.WAV", u"HAMMER.WAV",   u"TYPE.WAV",
    u"CLICK.WAV",   u"VOLTAGE.WAV", u"CHIMES.WAV", u"WIND.WAV",    u"DRUMROLL.WAV", u"APPLAUSE.WAV",
    u"LASER.WAV",   u"WHOOSH.WAV", u"ARROW.WAV",   u"CASHREG.WAV", u"PUSH.WAV",     u"BREEZE.WAV",
    u"COIN.WAV",    u"BOMB.WAV",   u"CAMERA.WAV",
};

} // namespace

CString GetActionSoundName(int n)
{
    if (n < 0 || n >= kActionSoundCount)
        return CString();
    return CString(kActionSoundNames[n]);
}

int FindBuiltInSound(const CString& strFileName)
{
    for (int n = 0; n < kActionSoundCount; ++n) {
        if (strFileName == kActionSoundNames[n])
            return n;
    }
    return -1;
}

} // namespace effect_sounds
