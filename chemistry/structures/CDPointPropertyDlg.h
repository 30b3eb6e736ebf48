#pragma once
// The atom page "基点属性": the atom's position and the radius of its dot. It records which of
// the two the user changed, so that one page applied to several atoms writes only those.

#include "platform/ui/PropertySheet.h"

class CCDPointIF;

class CCDPointPropertyDlg : public CPropertyPage {
public:
    enum Changed : UINT { kChangedPosition = 1, kChangedRadius = 2 };

    CCDPointPropertyDlg();

    void Load(const CCDPointIF& atom);
    void Apply(CCDPointIF* pAtom) const;
    UINT GetChanged() const { return m_nChanged; }

    BOOL OnInitDialog() override;

protected:
    void ShowFields();
    void OnRadiusLeft();
    void OnXLeft();
    void OnYLeft();

    int m_x = 0;
    int m_y = 0;
    int m_nRadius = 0;   // 1/100 mm
    UINT m_nChanged = 0;

    DECLARE_MESSAGE_MAP()
};
