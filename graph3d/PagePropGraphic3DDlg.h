#pragma once
// The rotation and fill page of the 3-D graph's property sheet: the current surface's grid
// density, its turn about the three axes and its fill (none, one colour or the colour ramp).
// Every change acts on the surface at once; the page keeps the attributes it was bound with, so
// that the sheet can put the surface back on Cancel.

#include "graph3d/Graphic3DAttr.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/PropertySheet.h"

class CCoordinate3D;
class CGraphic3D;

constexpr UINT IDD_PAGE_PROP_GRAPHIC3D = 154;
constexpr UINT IDC_SURFACE3D_ROTATE_X = 44050;   // y 44051, z 44052
constexpr UINT IDC_SURFACE3D_ROWS = 44053;
constexpr UINT IDC_SURFACE3D_COLUMNS = 44054;
constexpr UINT IDC_SURFACE3D_SOLID_SWATCH = 44000;
constexpr UINT IDC_SURFACE3D_RAMP_SWATCH = 44001;
constexpr UINT IDC_SURFACE3D_SOLID_CHANGE = 44100;
constexpr UINT IDC_SURFACE3D_RAMP_CHANGE = 44101;
constexpr UINT IDC_SURFACE3D_NO_FILL = 44200;
constexpr UINT IDC_SURFACE3D_SOLID_FILL = 44201;
constexpr UINT IDC_SURFACE3D_RAMP_FILL = 44202;

class CPagePropGraphic3DDlg : public CPropertyPage {
public:
    CPagePropGraphic3DDlg();

    // Answers the coordinate system's current surface index.
    int BindSurface(CGraphic3D* pSurface, CCoordinate3D* pCoordinate);
    void RestoreSurface();

    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

protected:
    void ShowFillMode(int nMode);
    void OnFillMode(UINT nID);
    void OnChangeColor(UINT nID);
    void OnRotationLeft(UINT nID);
    void OnGridLeft(UINT nID);

    CBrush m_brushSolid;
    CBrush m_brushRamp;
    CGraphic3D* m_pSurface = nullptr;   // not owned
    CCoordinate3D* m_pCoordinate = nullptr;   // not owned
    Graphic3DAttr m_saved;
    int m_nSavedCurrent = -1;

    DECLARE_MESSAGE_MAP()
};
