#pragma once
// The "计时" page: how the item starts, its delay, speed or duration, repeat and rewind, and
// whether a click on another object of the slide triggers it.

#include "animation/SlideActionEffectPageBase.h"
#include "platform/ui/ComboBox.h"

struct NMHDR;

class CSlideActionEffectPage2 : public CSlideActionEffectPageBase {
public:
    CSlideActionEffectPage2(CDrawableObj* pObject, SXBuild* pBuild);

    BOOL OnInitDialog() override;

    // Values of the repeat choices that are not counts.
    static constexpr int kRepeatChoiceUntilClick = -1;
    static constexpr int kRepeatChoiceUntilSlideEnd = -2;

protected:
    BOOL OnApply() override;

    void FillStartCombo();
    void SelectStart();
    void ShowDelay();
    void FillSpeedCombo();
    void FillRepeatCombo();
    // The entry that typed text names: an entry with exactly that text; else, for text that
    // is not a number, the first entry that begins with it; -1 when neither.
    static int FindTypedEntry(const CComboBox& combo, const CString& strTyped);
    void StoreRepeatChoice(int nValue);

    void OnStartChosen();
    void OnDelayLeft();
    void OnDelaySpin(NMHDR* pNotify, LRESULT* pResult);
    void OnSpeedLeft();
    void OnRepeatLeft();
    void OnRewind();

    // ---- triggers (SlideActionEffectPage2Triggers.cpp)
    void FillTriggerObjects();
    void RefreshTriggerGroup();
    CDrawableObj* GetSelectedTriggerObject() const;
    void OnInSequence();
    void OnObjectClickTrigger();
    void OnTriggerObjectChosen();

    CComboBox m_start;
    CComboBox m_speed;
    CComboBox m_repeat;
    CComboBox m_triggerObjects;

    DECLARE_MESSAGE_MAP()
};
