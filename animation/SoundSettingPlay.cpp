// Playing an effect's sound through the platform's sound service.
#include "animation/SXBuild.h"

#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"
#include "graphics/FileReference.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/media/PlaySound.h"

namespace sound_setting {

constexpr int kFirstBuiltInSound = 2;
constexpr int kLastBuiltInSound = 20;

// FIXME: the slide layer's built-in action-sound list (GetActionSoundName with
// MakeActionSoundPath) replaces this copy of its file names when the transition pane lands.
const char16_t* const kBuiltInSoundFiles[] = {
    u"EXPLODE.WAV", u"SUCTION.WAV", u"HAMMER.WAV", u"TYPE.WAV", u"CLICK.WAV", u"VOLTAGE.WAV",
    u"CHIMES.WAV", u"WIND.WAV", u"DRUMROLL.WAV", u"APPLAUSE.WAV", u"LASER.WAV", u"WHOOSH.WAV",
    u"ARROW.WAV", u"CASHREG.WAV", u"PUSH.WAV", u"BREEZE.WAV", u"COIN.WAV", u"BOMB.WAV", u"CAMERA.WAV",
};
static_assert(sizeof(kBuiltInSoundFiles) / sizeof(kBuiltInSoundFiles[0]) == kLastBuiltInSound - kFirstBuiltInSound + 1);

// The program folder, "MEDIA\" and the file of built-in sound n; empty for a number the list
// does not hold.
CString BuiltInSoundPath(int n)
{
    if (n < kFirstBuiltInSound || n > kLastBuiltInSound)
        return CString();
    CString strPath = lumora::ProgramFolder();
    strPath += u"\\MEDIA\\";
    strPath += kBuiltInSoundFiles[n - kFirstBuiltInSound];
    return strPath;
}

CString EmbeddedSoundPath(int nIndex)
{
    CDocData* pDocData = GetActiveDocData();
    CUniqueFileArray* pStore = pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr;
    const SUniqueFileInfo* pEntry = pStore != nullptr ? pStore->GetEntry(&nIndex) : nullptr;
    return pEntry != nullptr ? CString(pEntry->szCopyPath) : CString();
}

DWORD PlayFlags(DWORD dwKind, BOOL bLoop)
{
    DWORD dwFlags = SND_ASYNC;
    if (dwKind == kSoundFile)
        dwFlags |= SND_FILENAME;
    else if (dwKind == kSoundResource)
        dwFlags |= SND_RESOURCE;
    else
        dwFlags |= SND_ALIAS;
    if (bLoop)
        dwFlags |= SND_LOOP;
    return dwFlags;
}

} // namespace sound_setting

void SoundSetting::Play()
{
    using namespace sound_setting;
    const DWORD dwKind = GetKind();
    if (dwKind == kSoundNone)
        return;
    if (dwKind == kSoundStopAll) {
        PlaySoundW(nullptr, nullptr, 0);
        return;
    }
    CString strPath;
    if (nSound < -1) {
        // A built-in sound plays as a file, and the setting says so from now on.
        dwFlags = (dwFlags & ~kSoundKindMask) | kSoundFile;
        strPath = BuiltInSoundPath(-nSound);
    } else if (nSound >= 0) {
        strPath = EmbeddedSoundPath(nSound);
    }
    // A number or an entry that names no file plays nothing rather than the default sound.
    if (strPath.IsEmpty())
        return;
    PlaySoundW(strPath, nullptr, PlayFlags(GetKind(), IsLooping()));
}
