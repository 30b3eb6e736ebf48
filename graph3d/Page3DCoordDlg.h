#pragma once
// The two coordinate-system pages of the 3-D graph's property sheet: the axis page (tick
// spacing, counts, increments, tick height, which axes and ticks show, with a live preview) and
// the tick-label page. Both write into the coordinate system at once; the axis page keeps a
// copy of all its attributes, with which the sheet puts everything back on Cancel.

#include "graph3d/Coord3DAttr.h"
#include "platform/ui/PropertySheet.h"

class CCoordinate3D;

constexpr UINT IDD_PAGE_3D_COORD_AXIS = 234;
constexpr UINT IDD_PAGE_3D_COORD_LABEL = 235;
// "%.2f 毫米".
constexpr UINT IDS_GRAPH3D_INTERVAL_FORMAT = 129;

// Axis page: intervals 44050..44052, minor counts 44053..44055, increments 44056..44058, tick
// height 44059; checks: axes 44150..44152, major ticks 44153..44155, minor ticks 44156..44158.
constexpr UINT IDC_AXIS3D_INTERVAL = 44050;
constexpr UINT IDC_AXIS3D_MINOR_COUNT = 44053;
constexpr UINT IDC_AXIS3D_INCREMENT = 44056;
constexpr UINT IDC_AXIS3D_TICK_HEIGHT = 44059;
constexpr UINT IDC_AXIS3D_SHOW_AXIS = 44150;
constexpr UINT IDC_AXIS3D_SHOW_MAJOR = 44153;
constexpr UINT IDC_AXIS3D_SHOW_MINOR = 44156;
// Label page: checks 44150..44152; radio pairs by value 44200/44201 (x) .. 44204/44205 (z),
// below 44206/44207 (x) .. 44210/44211 (z); decimals 44050, font size 44051.
constexpr UINT IDC_LABEL3D_DRAW = 44150;
constexpr UINT IDC_LABEL3D_BY_VALUE = 44200;
constexpr UINT IDC_LABEL3D_BELOW = 44206;
constexpr UINT IDC_LABEL3D_DECIMALS = 44050;
constexpr UINT IDC_LABEL3D_FONT_SIZE = 44051;

class CPage3DCoordAxisDlg : public CPropertyPage {
public:
    CPage3DCoordAxisDlg();

    void BindCoordinate(CCoordinate3D* pCoordinate);
    // Every attribute as bound; the surfaces take the scales again when they changed.
    void RestoreAttributes();

    BOOL OnInitDialog() override;

protected:
    void OnEditLeft(UINT nID);
    void OnCheck(UINT nID);
    void OnPaint();
    void SetSurfaceScale(int nAxis, int nScale);

    Coord3DAttr m_saved;
    CCoordinate3D* m_pCoordinate = nullptr;   // not owned

    DECLARE_MESSAGE_MAP()
};

class CPage3DCoordLabelDlg : public CPropertyPage {
public:
    CPage3DCoordLabelDlg();

    void SetCoordinate(CCoordinate3D* pCoordinate) { m_pCoordinate = pCoordinate; }

    BOOL OnInitDialog() override;

protected:
    void EnableAxisRadios(int nAxis, BOOL bEnable);
    void OnDrawCheck(UINT nID);
    void OnRadio(UINT nID);
    void OnDecimalsLeft();
    void OnFontSizeLeft();

    CCoordinate3D* m_pCoordinate = nullptr;   // not owned

    DECLARE_MESSAGE_MAP()
};
