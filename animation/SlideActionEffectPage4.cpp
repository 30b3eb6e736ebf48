/*
 * Shows and edits the playback settings of a media item, which are bits of the build's
 * dwTargetOptions: the volume field, three option bits, and the length in the low 16 bits.
 * OnInitDialog unpacks the word into the controls, and each handler writes its own part back at
 * once without touching the rest. The length and the file path are only displayed. For Flash the
 * length is a frame count, and the settings are shown but disabled.
 */
#include "animation/SlideActionEffectPage4.h"

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "graphics/MediaObj.h"
#include "platform/ui/MessageMap.h"

namespace effect_page_media_settings {

constexpr int kVolumeMax = 100;
constexpr DWORD kPlayingTimeMask = 0x0000FFFF;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// DisableAllControls goes by this list, so a new setting must be added here to be disabled for
// Flash.
constexpr UINT kPageControls[] = {IDC_MEDIA_VOLUME, IDC_MEDIA_MUTE, IDC_MEDIA_HIDE_ICON, IDC_MEDIA_FULL_SCREEN};

} // namespace effect_page_media_settings

BEGIN_MESSAGE_MAP(CSlideActionEffectPage4, CSlideActionEffectPageBase)
    ON_BN_CLICKED(IDC_MEDIA_MUTE, OnMute)
    ON_BN_CLICKED(IDC_MEDIA_HIDE_ICON, OnHideIcon)
    ON_BN_CLICKED(IDC_MEDIA_FULL_SCREEN, OnFullScreen)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CSlideActionEffectPage4::CSlideActionEffectPage4(CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPage4(&slide_action_pages::SoundSettingsPageTemplate(), pObject, pBuild)
{
}

// The other constructor delegates here with the sound template, so the registration sits in one
// place for any template.
CSlideActionEffectPage4::CSlideActionEffectPage4(const CDialogTemplate* pTemplate, CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPageBase(pTemplate, pObject, pBuild)
{
    slide_action_pages::RegisterPageTemplates();
}

// Example: 3725 seconds give 1 hour, (3725 - 3600) / 60 = 2 minutes and 5 seconds, "01:02:05".
// Hours do not wrap at 24.
CString CSlideActionEffectPage4::FormatPlayingTime(int nSeconds)
{
    using namespace effect_page_media_settings;
    const int nHours = nSeconds / kSecondsPerHour;
    CString strText;
    strText.Format(u"%02d:%02d:%02d", nHours, (nSeconds - kSecondsPerHour * nHours) / kSecondsPerMinute,
                   nSeconds % kSecondsPerMinute);
    return strText;
}

BOOL CSlideActionEffectPage4::OnInitDialog()
{
    using namespace effect_page_media_settings;
    CSlideActionEffectPageBase::OnInitDialog();
    m_volume.SubclassDlgItem(IDC_MEDIA_VOLUME, this);
    // The range is set before the position, because a track bar holds its position within its
    // current range.
    m_volume.SetRange(0, kVolumeMax);
    const DWORD dwOptions = m_pBuild->dwTargetOptions;
    m_volume.SetPos(static_cast<int>((dwOptions & kMediaVolumeMask) >> kMediaVolumeShift));
    CheckItem(IDC_MEDIA_MUTE, (dwOptions & kMediaOptionMute) != 0);
    CheckItem(IDC_MEDIA_HIDE_ICON, (dwOptions & kMediaOptionHiddenWhenIdle) != 0);
    CheckItem(IDC_MEDIA_FULL_SCREEN, (dwOptions & kMediaOptionFullScreen) != 0);
    ShowMediaInfo();
    if (m_pBuild->GetTargetKind() == kTargetFlash)
        DisableAllControls();
    return TRUE;
}

// One of the two labels is shown, depending on whether the number means seconds or frames. The
// path stays empty when the build's target is not found or is no CMediaObj.
void CSlideActionEffectPage4::ShowMediaInfo()
{
    const int nLength = static_cast<int>(m_pBuild->dwTargetOptions & effect_page_media_settings::kPlayingTimeMask);
    const BOOL bFlash = m_pBuild->GetTargetKind() == kTargetFlash;
    ShowItem(IDC_MEDIA_PLAYING_TIME_LABEL, !bFlash);
    ShowItem(IDC_MEDIA_FRAME_COUNT_LABEL, bFlash);
    CString strLength;
    if (bFlash)
        strLength.Format(u"%d", nLength);
    else
        strLength = FormatPlayingTime(nLength);
    SetItemText(IDC_MEDIA_PLAYING_TIME, strLength);
    auto* pMedia = dynamic_cast<CMediaObj*>(FindBuildTarget(m_pObject, m_pBuild));
    SetItemText(IDC_MEDIA_FILE, pMedia != nullptr ? pMedia->GetPath().GetString() : u"");
}

void CSlideActionEffectPage4::DisableAllControls()
{
    for (UINT nId : effect_page_media_settings::kPageControls)
        EnableItem(nId, FALSE);
}

// Sets or clears one bit from the state of its check box. Each handler below must pass the same
// pair of control and bit that OnInitDialog uses, or the box would show one setting and change
// another.
void CSlideActionEffectPage4::TakeOptionBit(UINT nId, DWORD dwBit)
{
    DWORD& dwOptions = m_pBuild->dwTargetOptions;
    dwOptions = IsItemChecked(nId) ? (dwOptions | dwBit) : (dwOptions & ~dwBit);
}

void CSlideActionEffectPage4::OnMute() { TakeOptionBit(IDC_MEDIA_MUTE, kMediaOptionMute); }
void CSlideActionEffectPage4::OnHideIcon() { TakeOptionBit(IDC_MEDIA_HIDE_ICON, kMediaOptionHiddenWhenIdle); }
void CSlideActionEffectPage4::OnFullScreen() { TakeOptionBit(IDC_MEDIA_FULL_SCREEN, kMediaOptionFullScreen); }

void CSlideActionEffectPage4::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    // The volume, the page's one track bar, is taken when the thumb is let go.
    if (nSBCode != TB_ENDTRACK && nSBCode != TB_THUMBPOSITION)
        return;
    // The position is read from the control because the nPos of the message is meaningful only for
    // the thumb codes, not for TB_ENDTRACK. Codes sent during a drag are skipped above, so the
    // word changes once the move is over.
    const DWORD dwVolume = static_cast<DWORD>(m_volume.GetPos()) << kMediaVolumeShift;
    DWORD& dwOptions = m_pBuild->dwTargetOptions;
    // Masking the new volume as well keeps it from reaching the neighbouring option bits.
    dwOptions = (dwOptions & ~kMediaVolumeMask) | (dwVolume & kMediaVolumeMask);
}
