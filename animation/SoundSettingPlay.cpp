// Playing an effect's sound through the platform's sound service.
#include "animation/SXBuild.h"

#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"
#include "graphics/FileReference.h"
#include "platform/base/String.h"
#include "platform/media/PlaySound.h"
#include "slides/ActionSounds.h"

namespace sound_setting {

// The program folder, "MEDIA\" and the file of built-in sound n; empty for a number the list
// does not hold as a file.
CString BuiltInSoundPath(int n)
{
    WCHAR szPath[MAX_PATH];
    if (n < kFirstActionSoundFile || GetActionSoundName(szPath, n) == nullptr || !MakeActionSoundPath(szPath))
        return CString();
    return CString(szPath);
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
