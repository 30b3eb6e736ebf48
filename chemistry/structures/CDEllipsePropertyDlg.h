#pragma once
// The ellipse page "椭圆属性": the ellipse's box, its turn and its mark. It records which groups
// the user changed, so that one page applied to several ellipses writes only those.

#include "platform/base/Rect.h"
#include "platform/ui/PropertySheet.h"

class CCDEllipseIF;

class CCDEllipsePropertyDlg : public CPropertyPage {
public:
    enum Changed : UINT { kChangedRect = 1, kChangedAngle = 2, kChangedMark = 4 };

    CCDEllipsePropertyDlg();

    void Load(const CCDEllipseIF& ellipse);
    void Apply(CCDEllipseIF* pEllipse) const;
    UINT GetChanged() const { return m_nChanged; }

    BOOL OnInitDialog() override;

protected:
    void ShowFields();
    void OnSideLeft(UINT nID);
    void OnAngleLeft();
    void OnMarkChosen();

    RECT m_rc = {0, 0, 0, 0};
    int m_nAngle = 0;   // 1/100 degree
    int m_nMark = 0;
    UINT m_nChanged = 0;

    DECLARE_MESSAGE_MAP()
};
