#pragma once
// The "正文文本动画" page of a text box's item: how the text is grouped, the interval between
// first-level paragraphs, whether the shape is animated and whether the order is reversed.
// It edits the target-options word of the build.

#include "animation/SlideActionEffectPageBase.h"
#include "platform/ui/ComboBox.h"

struct NMHDR;

class CSlideActionEffectPage3 : public CSlideActionEffectPageBase {
public:
    CSlideActionEffectPage3(CDrawableObj* pObject, SXBuild* pBuild);

    BOOL OnInitDialog() override;

    // Values of the grouping choices; the word stores value + 1 in bits 28-31.
    static constexpr int kGroupAsOneObject = -1;
    static constexpr int kGroupAllParagraphs = 0;
    static constexpr int kGroupByFirstLevel = 1;
    // What an unchecked "每隔" leaves in the low 16 bits.
    static constexpr DWORD kNoAutoIntervalBits = 0x28F;

protected:
    BOOL OnApply() override;
    int GetGrouping() const;
    int GetIntervalTenths() const;
    void StoreIntervalMs(long long nMs);
    void RefreshControls();

    void OnGroupingChosen();
    void OnAutoInterval();
    void OnIntervalLeft();
    void OnIntervalSpin(NMHDR* pNotify, LRESULT* pResult);
    void OnAnimateShape();
    void OnReverseOrder();

    CComboBox m_grouping;

    DECLARE_MESSAGE_MAP()
};
