// The media actions: playing a media object from its start position with its volume and
// full-screen choice, pausing, stopping and rewinding, and leaving full screen when done.

#include "animation/XAnimationAct.h"

#include <cmath>

#include "animation/ActionBits.h"
#include "graphics/DXGraph.h"
#include "graphics/MediaObj.h"
#include "platform/ui/Wnd.h"

namespace runner_media {

constexpr LONG kSilence = -10000;     // hundredths of a decibel
constexpr int kFullVolume = 100;
constexpr double kAttenuationScale = 2000.0;
// A start position of -1 plays from the beginning; other negative ones go on from where the
// media stands.
constexpr LONG kFromBeginning = -1;

int VolumeOf(const SXAnimationParam* pAction)
{
    return static_cast<int>((pAction->build.dwTargetOptions & kMediaVolumeMask) >> kMediaVolumeShift);
}

} // namespace runner_media

using namespace runner_media;

LONG CXAnimationAct::VolumeToAttenuation(int nVolume)
{
    if (nVolume > kFullVolume)
        nVolume = kFullVolume;
    if (nVolume <= 0)
        return kSilence;
    const double dAttenuation = kAttenuationScale * std::log10(static_cast<double>(nVolume) / kFullVolume);
    const LONG nAttenuation = static_cast<LONG>(dAttenuation);
    return nAttenuation < kSilence ? kSilence : (nAttenuation > 0 ? 0 : nAttenuation);
}

void CXAnimationAct::PlayMedia(SXAnimationParam* pAction)
{
    CMediaObj* pMedia = GetMediaObject(pAction);
    if (pMedia == nullptr)
        return;
    const SXObjectToDraw* pItem = pAction->pDrawItem;
    if (pItem != nullptr && (pItem->dwFlags & kDrawHiddenAndTakenAway) != 0) {
        pMedia->HidePlayer();
        return;
    }
    pMedia->StartPlayback(m_pWnd != nullptr ? m_pWnd->GetSafeHwnd() : nullptr);
    const DWORD dwTarget = pAction->build.dwTargetOptions;
    const LONG nStartAt = static_cast<LONG>(pAction->build.effect.dwOption);
    if (pMedia->GetMediaType() == kMediaFlash) {
        // The Flash place plays no movie, so it has no frame to go to; it is only shown.
        pMedia->ShowPlayer();
    } else if (CDXGraph* pGraph = pMedia->GetGraph()) {
        if (nStartAt >= 0)
            pGraph->SetCurrentPosition(static_cast<double>(nStartAt));
        else if (nStartAt == kFromBeginning)
            pGraph->SetCurrentPosition(0.0);
        const int nVolume = VolumeOf(pAction);
        if (nVolume != kMediaVolumeUnchanged)
            pGraph->SetVolume((dwTarget & kMediaOptionMute) != 0 ? kSilence : VolumeToAttenuation(nVolume));
        if ((dwTarget & kMediaOptionFullScreen) != 0) {
            pMedia->ShowPlayer();
            pGraph->SetFullScreen(TRUE);
        }
    }
    pMedia->SetPlayState(kMediaPlaying);
}

void CXAnimationAct::PauseMedia(SXAnimationParam* pAction)
{
    if (CMediaObj* pMedia = GetMediaObject(pAction))
        pMedia->SetPlayState(kMediaPaused);
}

void CXAnimationAct::StopAndRewindMedia(SXAnimationParam* pAction)
{
    CMediaObj* pMedia = GetMediaObject(pAction);
    if (pMedia == nullptr)
        return;
    pMedia->SetPlayState(kMediaStopped);
    pMedia->Rewind();
}

void CXAnimationAct::StopMedia(SXAnimationParam* pAction)
{
    CMediaObj* pMedia = GetMediaObject(pAction);
    if (pMedia == nullptr)
        return;
    const DWORD dwTarget = pAction->build.dwTargetOptions;
    if ((dwTarget & kMediaOptionFullScreen) != 0 && !pMedia->IsHidden()) {
        if (CDXGraph* pGraph = pMedia->GetGraph())
            pGraph->SetFullScreen(FALSE);
    }
    if ((dwTarget & kMediaOptionHiddenWhenIdle) != 0)
        pMedia->HidePlayer();
}
