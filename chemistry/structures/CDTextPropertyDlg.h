#pragma once
// The label page "文本标注属性": the label's text and background colours, where its text goes
// from the atom (the style's low nibble) and how its groups are ordered (the high nibble). It
// records which of the four the user changed, so that one page applied to several labels
// writes only those.

#include "app/ColourPicker.h"
#include "platform/ui/PropertySheet.h"

class CCDTextIF;

class CCDTextPropertyDlg : public CPropertyPage {
public:
    enum Changed : UINT { kChangedText = 1, kChangedBack = 2, kChangedPlacement = 4, kChangedOrder = 8 };

    CCDTextPropertyDlg();

    void Load(const CCDTextIF& label);
    // Writes the changed groups, then takes the placement back from the label.
    void Apply(CCDTextIF* pLabel);
    UINT GetChanged() const { return m_nChanged; }
    int GetPlacement() const { return m_nPlacement; }
    int GetOrder() const { return m_nOrder; }

    BOOL OnInitDialog() override;

protected:
    void OnPlacementChosen(UINT nID);
    void OnOrderChosen(UINT nID);
    void OnDestroy();

    CColourPicker m_pickerText;
    CColourPicker m_pickerBack;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    int m_nPlacement = 0;   // the style's low nibble
    int m_nOrder = 0;       // the style's high nibble, as 0x00..0x30
    UINT m_nChanged = 0;

    DECLARE_MESSAGE_MAP()
};
