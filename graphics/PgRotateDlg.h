#pragma once
// The geometry rotation page: one angle in degrees, held by its caller in hundredths of a
// degree. Every change of the text is written to the target at once; the sheet's owner decides
// on OK or Cancel what to keep.

#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_PG_ROTATE = 240;
constexpr UINT IDC_PG_ROTATE_ANGLE = 1396;

class CPgRotateDlg : public CPropertyPage {
public:
    CPgRotateDlg();
    explicit CPgRotateDlg(int* pAngle);

    BOOL OnInitDialog() override;

    int* GetTarget() const { return m_pAngle; }
    int GetInitialValue() const { return m_nInitial; }

    // The remainder modulo 36000, made non-negative.
    static int NormaliseAngle(long long nAngle);
    // The typed text as the page stores it: wcstod, a float step, hundredths truncated.
    static int ParseAngle(const CString& strText);
    // The text the page shows for an angle: degrees with one decimal.
    static CString FormatAngle(int nAngle);

protected:
    void ShowAngle();
    void OnAngleChanged();
    void OnAngleLeft();
    void OnPaint();

    int* m_pAngle = nullptr;
    int m_nInitial = 0;
    BOOL m_bShowing = FALSE;

    DECLARE_MESSAGE_MAP()
};
