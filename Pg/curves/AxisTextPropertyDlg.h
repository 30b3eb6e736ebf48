#pragma once
// The axis label page of the coordinate system's sheet ("刻度标注"): whether each axis is
// labelled, by actual values or by major tick counts, on which side, with how many decimals and
// at what font size. It works on the coordinate system's three packed label bytes, which its
// caller loads into it and stores back on OK; bits it does not own keep their values.

#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_AXIS_TEXT_PAGE = 361;
constexpr UINT IDC_AXIS_DRAW_X = 44150;
constexpr UINT IDC_AXIS_DRAW_Y = 44151;
constexpr UINT IDC_AXIS_X_ACTUAL = 44200;
constexpr UINT IDC_AXIS_X_COUNTED = 44201;
constexpr UINT IDC_AXIS_X_BELOW = 44202;
constexpr UINT IDC_AXIS_X_ABOVE = 44203;
constexpr UINT IDC_AXIS_Y_ACTUAL = 44204;
constexpr UINT IDC_AXIS_Y_COUNTED = 44205;
constexpr UINT IDC_AXIS_Y_LEFT = 44206;
constexpr UINT IDC_AXIS_Y_RIGHT = 44207;
constexpr UINT IDC_AXIS_DECIMALS = 44050;
constexpr UINT IDC_AXIS_FONT_SIZE = 44051;

// Tells the attribute sheet hosting the page that the page refused its values (its OK keeps the sheet open), and
// that a page which refused before accepts them now; a page that always accepted says nothing,
// so it never lifts another page's refusal.
void ReportAttribPageValidity(CPropertyPage* pPage, BOOL bValid, BOOL* pbRefused);

class CAxisTextPropertyDlg : public CPropertyPage {
public:
    CAxisTextPropertyDlg();

    // The page's state from the X, Y and position bytes, and back into them.
    void LoadFromBytes(BYTE byX, BYTE byY, BYTE byPosition);
    void StoreIntoBytes(BYTE* pbyX, BYTE* pbyY, BYTE* pbyPosition) const;

    BOOL OnInitDialog() override;
    // Reads the page back; a value it refuses keeps the sheet open on its prompt.
    void OnOK() override;

    int m_bDrawXLabels = 0;
    int m_bDrawYLabels = 0;
    int m_nDecimals = 0;
    BYTE m_byFontSize = 0;
    // 0 "按实际的数值标注", 1 "按大刻度数目标注"; -1 until loaded.
    int m_nXMode = -1;
    int m_nYMode = -1;
    // X: 0 below, 1 above the axis; Y: 0 left, 1 right of it.
    int m_nXPosition = 0;
    int m_nYPosition = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDrawXClicked();
    void OnDrawYClicked();
    void ApplyEnabling();

    BOOL m_bRefused = FALSE;

    DECLARE_MESSAGE_MAP()
};
