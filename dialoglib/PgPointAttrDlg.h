#pragma once
// The point page of the point export: a geometry point's radius (1/100 mm, shown in
// millimetres with one decimal) and its colour in a swatch with a button that opens the colour
// dialog. The values are the page's own; Cancel puts the values of construction back.

#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_PG_POINT_ATTR = 190;
constexpr UINT IDC_PG_POINT_RADIUS = 1264;
constexpr UINT IDC_PG_POINT_SWATCH = 1263;
constexpr UINT IDC_PG_POINT_CHANGE = 1094;

class CPgPointAttrDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CPgPointAttrDlg)
public:
    CPgPointAttrDlg();
    CPgPointAttrDlg(DWORD dwRadius, COLORREF crColor, UINT nIDCaption);

    DWORD m_dwRadius = 0;
    COLORREF m_crColor = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The radius as the edit shows it: millimetres with one decimal and the unit text.
    static CString FormatRadius(DWORD dwRadius);
    // The edit's leading number as a single-precision value, without its sign, times 100.
    static DWORD ParseRadius(const CString& strText);

protected:
    void ShowRadius();
    void OnRadiusChanged();
    void OnChangeColour();
    void OnPaint();

    DWORD m_dwKeptRadius = 0;
    COLORREF m_crKeptColor = 0;
    BOOL m_bShowing = FALSE;

    DECLARE_MESSAGE_MAP()
};
