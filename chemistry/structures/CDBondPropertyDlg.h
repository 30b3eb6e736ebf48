#pragma once
// The bond page "化学键属性": colour, style, widths, spacings, rounded ends, direction and the
// bracket's size of a bond. The edits the style uses are enabled and named after what they set
// for it. The page records which values the user changed, so that one page applied to several
// bonds writes only those.

#include "app/ColourPicker.h"
#include "chemistry/structures/CDBondStyleCombo.h"
#include "platform/ui/PropertySheet.h"

class CCDBondIF;

class CCDBondPropertyDlg : public CPropertyPage {
public:
    enum Changed : UINT {
        kChangedColour = 0x1,
        kChangedLineWidth = 0x2,
        kChangedWideWidth = 0x4,
        kChangedFirstSpacing = 0x8,
        kChangedSecondSpacing = 0x10,
        kChangedStyle = 0x20,
        kChangedRounded = 0x40,
        kChangedReversed = 0x80,
        kChangedBracketHeight = 0x100,
        kChangedBracketArm = 0x200,
    };

    CCDBondPropertyDlg();

    void Load(const CCDBondIF& bond);
    void Apply(CCDBondIF* pBond) const;
    UINT GetChanged() const { return m_nChanged; }
    int GetStyle() const { return m_nStyle; }

    BOOL OnInitDialog() override;

protected:
    void ShowFields();
    // Enables and names the edits the style uses, and the direction box for styles that have one.
    void ApplyStyleRule(int nStyle);
    void OnEditLeft(UINT nID);
    void OnStyleChosen();
    void OnStyleListClosed();
    void OnRoundedClicked();
    void OnReversedClicked();
    void OnDestroy();
    int ChosenStyle() const;

    CColourPicker m_pickerColour;
    CCDBondStyleCombo m_comboStyle;
    COLORREF m_crColour = 0;
    int m_nLineWidth = 0;       // 1/100 mm
    int m_nWideWidth = 0;       // 1/100 mm
    int m_nFirstSpacing = 0;    // % of the line width
    int m_nSecondSpacing = 0;   // % of the line width
    int m_nStyle = 0;
    BOOL m_bRounded = FALSE;
    BOOL m_bReversed = FALSE;
    int m_nBracketHeight = 0;   // mm
    int m_nBracketArm = 0;      // mm
    UINT m_nChanged = 0;

    DECLARE_MESSAGE_MAP()
};
