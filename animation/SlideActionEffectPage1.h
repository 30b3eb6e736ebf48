#pragma once
// The "效果" page for drawing objects and text: the effect's option (a list of choices, a
// colour or a font), its secondary colour, smooth start, smooth end and auto-reverse, and the
// enhancements group.

#include "animation/SlideActionEffectPageEnhancements.h"
#include "app/ColourPicker.h"

class CSlideActionEffectPage1 : public CSlideActionEffectPageEnhancements {
public:
    CSlideActionEffectPage1(CDrawableObj* pObject, SXBuild* pBuild);

    BOOL OnInitDialog() override;

    // What the option row shows.
    enum class OptionControl { None, Choices, Colour, Font };
    OptionControl GetOptionControl() const { return m_optionControl; }

protected:
    void InitOptionRow();
    OptionControl FindOptionControl() const;
    void FillOptionChoices();
    void SelectEffectFont();
    void InitStyleRow();
    void InitOptionChecks();
    void TakeOptionBit(UINT nId, DWORD dwBit);

    void OnOptionChosen();
    void OnFontChosen();
    void OnSmoothStart();
    void OnSmoothEnd();
    void OnAutoReverse();
    LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);

    CComboBox m_option;
    CComboBox m_font;
    CColourPicker m_colour;
    CColourPicker m_secondColour;
    OptionControl m_optionControl = OptionControl::None;

    DECLARE_MESSAGE_MAP()
};
