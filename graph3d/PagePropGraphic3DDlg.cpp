/*
 * Edits a surface's grid size, rotation and fill, and applies each change to the surface at once.
 * BindSurface has to run before the dialog opens: it stores the surface and copies its attributes
 * to m_saved, from which OnInitDialog takes the fill settings and RestoreSurface later puts the
 * attributes back. Handlers use the distance between control ids as a fill mode or an axis number,
 * so those ids must stay in order. The two swatches are painted with brushes the page owns and
 * hands out in OnCtlColor.
 */
#include "graph3d/PagePropGraphic3DDlg.h"

#include <cmath>
#include <numbers>

#include "graph3d/Coordinate3D.h"
#include "graph3d/Graphic3D.h"
#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageMap.h"

namespace page_prop_graphic3d {

const CDialogTemplate& SurfacePageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"旋转和填充", 260, 190, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"网格密度", IDC_STATIC, 6, 4, 248, 30);
        d.AddLabel(u"水平网格", IDC_STATIC, 14, 18, 36, 8);
        d.AddEdit(IDC_SURFACE3D_ROWS, 52, 16, 50, 13);
        d.AddLabel(u"竖直网格", IDC_STATIC, 130, 18, 36, 8);
        d.AddEdit(IDC_SURFACE3D_COLUMNS, 168, 16, 50, 13);
        d.AddGroupBox(u"旋转", IDC_STATIC, 6, 38, 248, 62);
        const LPCWSTR kAxes[3] = {u"X轴旋转", u"Y轴旋转", u"Z轴旋转"};
        for (int i = 0; i < 3; ++i) {
            const int y = 50 + 16 * i;
            d.AddLabel(kAxes[i], IDC_STATIC, 14, y + 2, 36, 8);
            d.AddEdit(IDC_SURFACE3D_ROTATE_X + i, 52, y, 60, 13);
            d.AddLabel(u"度", IDC_STATIC, 116, y + 2, 12, 8);
        }
        d.AddGroupBox(u"填充", IDC_STATIC, 6, 104, 248, 80);
        d.AddRadioButton(u"不填充", IDC_SURFACE3D_NO_FILL, 14, 118, 70, 10, true);
        d.AddRadioButton(u"纯色填充", IDC_SURFACE3D_SOLID_FILL, 14, 138, 70, 10);
        d.AddControl(u"STATIC", u"", IDC_SURFACE3D_SOLID_SWATCH, SS_BLACKFRAME, 90, 136, 60, 13);
        d.AddPushButton(u"改变", IDC_SURFACE3D_SOLID_CHANGE, 160, 136, 40, 14);
        d.AddRadioButton(u"渐变色填充", IDC_SURFACE3D_RAMP_FILL, 14, 160, 70, 10);
        d.AddControl(u"STATIC", u"", IDC_SURFACE3D_RAMP_SWATCH, SS_BLACKFRAME, 90, 158, 60, 13);
        d.AddPushButton(u"改变", IDC_SURFACE3D_RAMP_CHANGE, 160, 158, 40, 14);
        return d;
    }();
    return t;
}

const bool g_bSurfacePageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_PROP_GRAPHIC3D, &SurfacePageTemplate());
    return true;
}();

CString SurfaceText(LPCWSTR pszFormat, int n)
{
    CString str;
    str.Format(pszFormat, n);
    return str;
}

// The surface holds its angles in radians and the page shows degrees: 0.5236 gives 30.00.
CString Degrees(LPCWSTR pszFormat, double dRadians)
{
    CString str;
    str.Format(pszFormat, dRadians * 180 / std::numbers::pi);
    return str;
}

} // namespace page_prop_graphic3d

using namespace page_prop_graphic3d;

BEGIN_MESSAGE_MAP(CPagePropGraphic3DDlg, CPropertyPage)
    ON_WM_CTLCOLOR()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SURFACE3D_NO_FILL, IDC_SURFACE3D_RAMP_FILL, OnFillMode)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SURFACE3D_SOLID_CHANGE, IDC_SURFACE3D_RAMP_CHANGE, OnChangeColor)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_SURFACE3D_ROTATE_X, IDC_SURFACE3D_ROTATE_X + 2, OnRotationLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_SURFACE3D_ROWS, IDC_SURFACE3D_COLUMNS, OnGridLeft)
END_MESSAGE_MAP()

CPagePropGraphic3DDlg::CPagePropGraphic3DDlg() : CPropertyPage(&SurfacePageTemplate())
{
    (void)g_bSurfacePageRegistered;
    m_nIDTemplate = IDD_PAGE_PROP_GRAPHIC3D;
}

// Returns the index of the current surface, or -1 without a coordinate system. A null surface
// leaves m_saved as it was.
int CPagePropGraphic3DDlg::BindSurface(CGraphic3D* pSurface, CCoordinate3D* pCoordinate)
{
    m_pSurface = pSurface;
    m_pCoordinate = pCoordinate;
    if (pSurface != nullptr)
        pSurface->GetAttributes(&m_saved);
    m_nSavedCurrent = pCoordinate != nullptr ? pCoordinate->GetCurrent() : -1;
    return m_nSavedCurrent;
}

void CPagePropGraphic3DDlg::RestoreSurface()
{
    if (m_pSurface == nullptr)
        return;
    // Only a changed grid size calls for new storage. FreeGrid runs while the old size is in
    // force, and AllocateGrid after SetAttributes has brought back the saved one; in another order
    // the storage would not match the row and column counts.
    const BOOL bRegrid = m_pSurface->GetRows() != m_saved.nRows || m_pSurface->GetColumns() != m_saved.nColumns;
    if (bRegrid)
        m_pSurface->FreeGrid();
    m_pSurface->SetAttributes(m_saved);
    if (bRegrid)
        m_pSurface->AllocateGrid();
}

// Enables only the colour button that belongs to the mode, so a colour can be changed just for the
// fill in use. A mode outside the three leaves the controls as they are.
void CPagePropGraphic3DDlg::ShowFillMode(int nMode)
{
    const UINT nChecked = nMode == kSurfaceFillNone    ? IDC_SURFACE3D_NO_FILL
                          : nMode == kSurfaceFillSolid ? IDC_SURFACE3D_SOLID_FILL
                          : nMode == kSurfaceFillRamp  ? IDC_SURFACE3D_RAMP_FILL
                                                       : 0;
    if (nChecked == 0)
        return;
    CheckRadioButton(IDC_SURFACE3D_NO_FILL, IDC_SURFACE3D_RAMP_FILL, nChecked);
    if (CWnd* pSolid = GetDlgItem(IDC_SURFACE3D_SOLID_CHANGE))
        pSolid->EnableWindow(nMode == kSurfaceFillSolid);
    if (CWnd* pRamp = GetDlgItem(IDC_SURFACE3D_RAMP_CHANGE))
        pRamp->EnableWindow(nMode == kSurfaceFillRamp);
}

BOOL CPagePropGraphic3DDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Emptied first, so that a second run for the same page object does not create a brush over
    // one still held.
    m_brushSolid.DeleteObject();
    m_brushRamp.DeleteObject();
    m_brushSolid.CreateSolidBrush(m_saved.crFill);
    m_brushRamp.CreateSolidBrush(m_saved.crPalette);
    ShowFillMode(m_saved.nFillMode);
    if (m_pSurface == nullptr)
        return TRUE;
    SetDlgItemText(IDC_SURFACE3D_ROWS, SurfaceText(u"%d ", m_pSurface->GetRows()));
    SetDlgItemText(IDC_SURFACE3D_COLUMNS, SurfaceText(u"%d", m_pSurface->GetColumns()));
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(IDC_SURFACE3D_ROTATE_X + i, Degrees(u"%.2f", m_pSurface->GetAngle(i + 1)));
    return TRUE;
}

// The system paints the swatch with the returned brush and does not free it, so the brush has to
// stay alive as a member. Other controls get the base class's answer.
HBRUSH CPagePropGraphic3DDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC && pWnd != nullptr) {
        if (pWnd->GetDlgCtrlID() == static_cast<int>(IDC_SURFACE3D_SOLID_SWATCH))
            return static_cast<HBRUSH>(m_brushSolid.GetSafeHandle());
        if (pWnd->GetDlgCtrlID() == static_cast<int>(IDC_SURFACE3D_RAMP_SWATCH))
            return static_cast<HBRUSH>(m_brushRamp.GetSafeHandle());
    }
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CPagePropGraphic3DDlg::OnFillMode(UINT nID)
{
    const int nMode = static_cast<int>(nID - IDC_SURFACE3D_NO_FILL);
    ShowFillMode(nMode);
    if (m_pSurface != nullptr)
        m_pSurface->SetFillMode(nMode);
}

// Cancel in the colour dialog changes nothing. Otherwise the brush is replaced and the swatch
// invalidated, so that OnCtlColor is asked again and returns the new brush. The surface gets the
// matching fill mode together with the colour.
void CPagePropGraphic3DDlg::OnChangeColor(UINT nID)
{
    CColorDialog dlg(0, 0, this);
    if (dlg.DoModal() != IDOK)
        return;
    const BOOL bSolid = nID == IDC_SURFACE3D_SOLID_CHANGE;
    CBrush& brush = bSolid ? m_brushSolid : m_brushRamp;
    brush.DeleteObject();
    brush.CreateSolidBrush(dlg.GetColor());
    if (CWnd* pSwatch = GetDlgItem(bSolid ? IDC_SURFACE3D_SOLID_SWATCH : IDC_SURFACE3D_RAMP_SWATCH))
        pSwatch->Invalidate(/*bErase=*/TRUE);
    if (m_pSurface == nullptr)
        return;
    m_pSurface->SetFillMode(bSolid ? kSurfaceFillSolid : kSurfaceFillRamp);
    if (bSolid)
        m_pSurface->SetFillColor(dlg.GetColor());
    else
        m_pSurface->SetPaletteColor(dlg.GetColor());
}

void CPagePropGraphic3DDlg::OnRotationLeft(UINT nID)
{
    CString strText;
    GetDlgItemText(nID, strText);
    const double dDegrees = WcsToDoubleDecimal(strText.GetString(), nullptr);
    const int nAxis = static_cast<int>(nID - IDC_SURFACE3D_ROTATE_X) + 1;
    // Rotate takes a step, not a final angle, so the present angle is subtracted: 90 entered at 30
    // degrees turns the surface by 60, about 1.047 radians. An infinite or NaN value turns
    // nothing.
    if (m_pSurface != nullptr && std::isfinite(dDegrees))
        m_pSurface->Rotate(dDegrees * std::numbers::pi / 180 - m_pSurface->GetAngle(nAxis), nAxis);
    CString str;
    str.Format(u"%.2f ", dDegrees);
    SetDlgItemText(nID, str);
}

// Changes one grid dimension and keeps the other. A rejected entry is replaced by the present size
// in the field too, and the grid is then rebuilt at that size.
void CPagePropGraphic3DDlg::OnGridLeft(UINT nID)
{
    if (m_pSurface == nullptr)
        return;
    CString strText;
    GetDlgItemText(nID, strText);
    const BOOL bRows = nID == IDC_SURFACE3D_ROWS;
    const int nPresent = bRows ? m_pSurface->GetRows() : m_pSurface->GetColumns();
    int nValue = _wtoi(strText.GetString());
    // Below the least grid or beyond what the engine samples, the present size stays.
    if (nValue < kMinSurfaceGridSize || nValue > kMaxSurfaceGridSize)
        nValue = nPresent;
    SetDlgItemText(nID, SurfaceText(u"%d", nValue));
    // Copied before the grid is freed, because Compute needs them to fill the new grid with the
    // same surface in the same place.
    const Fun3DDef def = m_pSurface->GetDefinition();
    const RECT rcClip = m_pSurface->GetClipRect();
    const POINT ptOrigin = m_pSurface->GetOrigin();
    m_pSurface->FreeGrid();
    // The unchanged dimension is read after FreeGrid, which therefore has to leave the counts in
    // place.
    m_pSurface->SetGridSize(bRows ? nValue : m_pSurface->GetRows(), bRows ? m_pSurface->GetColumns() : nValue);
    m_pSurface->AllocateGrid();
    CString strIgnored;
    (void)m_pSurface->Compute(def, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom, ptOrigin.x, ptOrigin.y,
                              &strIgnored);
}
