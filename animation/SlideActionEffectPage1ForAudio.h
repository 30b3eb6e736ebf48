#pragma once
// The "效果" page for sound, video and Flash items: where a play action starts and when it
// stops, and the enhancements group.

#include "animation/SlideActionEffectPageEnhancements.h"

class CSlideActionEffectPage1ForAudio : public CSlideActionEffectPageEnhancements {
public:
    CSlideActionEffectPage1ForAudio(CDrawableObj* pObject, SXBuild* pBuild);

    BOOL OnInitDialog() override;

    // The option word of a play action: from the beginning, from where the media stands.
    static constexpr LONG kStartFromBeginning = -1;
    static constexpr LONG kStartFromLast = -2;
    // The stop word: on a click, after the current slide.
    static constexpr LONG kStopOnClick = -1;
    static constexpr LONG kStopAfterSlide = 1;

protected:
    BOOL OnApply() override;
    void InitStartGroup();
    void InitStopGroup();
    void DisableMediaControls();
    LONG ReadEditNumber(UINT nId) const;
    void StoreStartTime();
    void StoreStopSlides();
    void StepEdit(UINT nEditId, int nDelta);

    void OnFromBeginning();
    void OnFromLast();
    void OnFromTime();
    void OnStopOnClick();
    void OnStopAfterSlide();
    void OnStopAfterSlides();
    void OnStartTimeLeft() { StoreStartTime(); }
    void OnStopSlidesLeft() { StoreStopSlides(); }
    void OnStartTimeSpin(NMHDR* pNotify, LRESULT* pResult);
    void OnStopSlidesSpin(NMHDR* pNotify, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
