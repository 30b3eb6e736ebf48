#pragma once
// The "声音设置" page of a sound item: volume, mute, hiding the sound icon, the playing time and
// the file. It edits the target-options word of the build. "影片设置" (CSlideActionEffectPage5)
// is the same page with the full-screen box.

#include "animation/SlideActionEffectPageBase.h"
#include "platform/ui/SliderCtrl.h"

class CScrollBar;

class CSlideActionEffectPage4 : public CSlideActionEffectPageBase {
public:
    CSlideActionEffectPage4(CDrawableObj* pObject, SXBuild* pBuild);

    BOOL OnInitDialog() override;

    // "%02d:%02d:%02d" of a playing time in seconds.
    static CString FormatPlayingTime(int nSeconds);

protected:
    CSlideActionEffectPage4(const CDialogTemplate* pTemplate, CDrawableObj* pObject, SXBuild* pBuild);

    void ShowMediaInfo();
    void DisableAllControls();
    void TakeOptionBit(UINT nId, DWORD dwBit);

    void OnMute();
    void OnHideIcon();
    void OnFullScreen();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    CSliderCtrl m_volume;

    DECLARE_MESSAGE_MAP()
};
