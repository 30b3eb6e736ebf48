/*
 * Keeps a text for the length, a text for the direction and a picture of the direction in step
 * with four child dialogs. Each child reports a change with its own address, and OnChildChanged
 * passes it to the handler for length or direction, which stores the unit, looks up the value and
 * rewrites the text. A direction change also updates the angle in radians and invalidates the
 * preview, which OnPaint then draws. The getters join the child's result with the unit byte kept
 * here.
 */
#include "dialoglib/DlgDefVector.h"

#include <cmath>

#include "dialoglib/DlgVarWithUnit.h"
#include "dialoglib/ValueText.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"

namespace dlg_def_vector {

constexpr UINT kLengthPlaceholder = 1800;
constexpr UINT kDirectionPlaceholder = 1801;
constexpr UINT kLengthUnitPlaceholder = 13000;
constexpr UINT kDirectionUnitPlaceholder = 13001;
constexpr int kPreview = 44006;
constexpr int kLengthText = 44007;
constexpr int kDirectionText = 44008;
constexpr UINT IDS_LENGTH_PREFIX = 5444;
constexpr UINT IDS_DIRECTION_PREFIX = 5445;
constexpr int kBitmapMargin = 2;
constexpr int kCircleInset = 2;
constexpr int kDotRadius = 3;

// Replaces only the unit bits and keeps the other format bits; a unit number too large for the
// mask is cut to it.
BYTE WithUnit(BYTE byUnitFormat, int nUnit)
{
    return static_cast<BYTE>((byUnitFormat & ~kUnitMask) | (nUnit & kUnitMask));
}

// The preview's square in the page's coordinates.
CRect PreviewSquare(HWND hPage)
{
    CRect rc(0, 0, 0, 0);
    // Without the preview control the rectangle stays empty, which DrawPreview takes as nothing to
    // draw.
    if (const HWND hPreview = ::GetDlgItem(hPage, kPreview)) {
        ::GetWindowRect(hPreview, &rc);
        ::MapWindowPoints(nullptr, hPage, reinterpret_cast<LPPOINT>(&rc), 2);
    }
    // The width decides: a control of 80 by 60 gives a square of 80 by 80 that reaches below the
    // control.
    if (rc.Height() != rc.Width())
        rc.bottom = rc.top + rc.Width();
    return rc;
}

} // namespace dlg_def_vector

BEGIN_MESSAGE_MAP(CDlgDefVector, CPropertyPage)
    ON_MESSAGE(kVarChangedMessage, OnChildChanged)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CDlgDefVector::OnInitDialog()
{
    using namespace dlg_def_vector;
    CPropertyPage::OnInitDialog();
    m_lengthVar.Init(this, kLengthPlaceholder, m_pBoard, &m_length, m_pCurrent);
    // The byte also carries format bits, so only the masked unit number goes to the selector.
    m_lengthUnit.Init(this, kLengthUnitPlaceholder, kQuantityLength, m_byLengthUnit & kUnitMask);
    m_directionVar.Init(this, kDirectionPlaceholder, m_pBoard, &m_direction, m_pCurrent);
    m_directionUnit.Init(this, kDirectionUnitPlaceholder, kQuantityAngle, m_byDirectionUnit & kUnitMask);
    // Set only once all four children exist, since each handler reads both a value child and its
    // unit selector.
    m_bChildrenMade = true;
    // Makes up for the reports ignored during creation, so that texts and angle are right from the
    // start.
    for (CDialog* pChild : {static_cast<CDialog*>(&m_lengthVar), static_cast<CDialog*>(&m_lengthUnit),
                            static_cast<CDialog*>(&m_directionVar), static_cast<CDialog*>(&m_directionUnit)})
        OnChildChanged(0, reinterpret_cast<LPARAM>(pChild));
    return TRUE;
}

LRESULT CDlgDefVector::OnChildChanged(WPARAM, LPARAM lParam)
{
    // A child filling its fields while it is made speaks before its unit selector exists.
    if (!m_bChildrenMade)
        return 0;
    // The address is read back as a CDialog pointer, so a sender has to convert to that type
    // first, as OnInitDialog does.
    const auto* pChild = reinterpret_cast<const CDialog*>(lParam);
    if (pChild == &m_lengthVar || pChild == &m_lengthUnit)
        LengthChanged();
    else if (pChild == &m_directionVar || pChild == &m_directionUnit)
        DirectionChanged();
    return 0;
}

void CDlgDefVector::LengthChanged()
{
    using namespace dlg_def_vector;
    m_byLengthUnit = WithUnit(m_byLengthUnit, m_lengthUnit.GetUnit());
    const PGVARPARAM r = LookUpVarResult(m_lengthVar);
    CString strValue;
    // The last argument is true for a result that is not itself a length, such as a plain number.
    FormatVarValueText(strValue, r.dValue, m_byLengthUnit, kQuantityLength, r.byFlags != kQuantityLength);
    ::SetDlgItemTextW(m_hWnd, kLengthText, (LoadText(IDS_LENGTH_PREFIX) + strValue).GetString());
}

void CDlgDefVector::DirectionChanged()
{
    using namespace dlg_def_vector;
    m_byDirectionUnit = WithUnit(m_byDirectionUnit, m_directionUnit.GetUnit());
    const PGVARPARAM r = LookUpVarResult(m_directionVar);
    const bool bAngleVariable = r.byFlags == kQuantityAngle;
    // An angle variable is taken as radians already; any other result is a bare number read in the
    // chosen unit.
    m_dDirection = bAngleVariable ? r.dValue : TypedDirectionRadians(r.dValue, m_byDirectionUnit & kUnitMask);
    // An infinite or undefined angle would give the line in the preview no usable end point.
    if (!std::isfinite(m_dDirection))
        m_dDirection = 0.0;
    CString strValue;
    FormatVarValueText(strValue, r.dValue, m_byDirectionUnit, kQuantityAngle, !bAngleVariable);
    ::SetDlgItemTextW(m_hWnd, kDirectionText, (LoadText(IDS_DIRECTION_PREFIX) + strValue).GetString());
    // The background need not be erased, because the preview repaints its whole square; erasing it
    // first would flicker.
    const CRect rcPreview = PreviewSquare(m_hWnd);
    ::InvalidateRect(m_hWnd, &rcPreview, FALSE);
}

void CDlgDefVector::OnPaint()
{
    // Made even when there is nothing to draw: it validates the update region, without which the
    // paint message would keep coming back.
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void CDlgDefVector::DrawPreview(CDC* pDC)
{
    using namespace dlg_def_vector;
    const CRect rcSquare = PreviewSquare(m_hWnd);
    if (rcSquare.IsRectEmpty())
        return;
    CRect rcBitmap = rcSquare;
    rcBitmap.InflateRect(kBitmapMargin, kBitmapMargin);
    CDC memory;
    CBitmap bitmap;
    // Nothing has been selected yet at this point, so leaving early needs no restoring.
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, rcBitmap.Width(), rcBitmap.Height()))
        return;
    CBitmap* pOldBitmap = memory.SelectObject(&bitmap);
    // Shifts the origin so that the drawing below can use page coordinates: the corner of rcBitmap
    // lands on pixel 0, 0 of the bitmap. That is also why the final copy names the same corner for
    // source and target.
    memory.SetViewportOrg(-rcBitmap.left, -rcBitmap.top);
    memory.FillSolidRect(&rcBitmap, ::GetSysColor(COLOR_BTNFACE));
    CRect rcCircle = rcSquare;
    rcCircle.DeflateRect(kCircleInset, kCircleInset);
    // The empty brush keeps the circle hollow. The brush to restore is taken here, as selecting
    // the dot's brush later would only return the empty one.
    CBrush* pOldBrush = static_cast<CBrush*>(memory.SelectStockObject(NULL_BRUSH));
    memory.Ellipse(&rcCircle);
    const CPoint ptCentre = rcCircle.CenterPoint();
    CBrush dot(RGB(0, 0, 0));
    memory.SelectObject(&dot);
    memory.Ellipse(ptCentre.x - kDotRadius, ptCentre.y - kDotRadius, ptCentre.x + kDotRadius, ptCentre.y + kDotRadius);
    // The line begins as a radius pointing right, which is direction 0, and is then turned about
    // the centre. The angle is negated because y grows downward on the page.
    POINT ptEnd = {rcCircle.right, ptCentre.y};
    RotatePointAbout(-m_dDirection, ptCentre.x, ptCentre.y, &ptEnd);
    memory.MoveTo(ptCentre);
    memory.LineTo(ptEnd);
    // The dot's brush is a local object and must be out of the device context before it is
    // destroyed.
    memory.SelectObject(pOldBrush);
    pDC->BitBlt(rcBitmap.left, rcBitmap.top, rcBitmap.Width(), rcBitmap.Height(), &memory, rcBitmap.left, rcBitmap.top,
                SRCCOPY);
    // Comes after the copy, which reads from the bitmap while it is selected.
    memory.SelectObject(pOldBitmap);
}

PGVARPARAM CDlgDefVector::GetLength() const
{
    // The unit of the child's result is replaced by the page's byte, which holds the selected unit
    // together with the original format bits.
    PGVARPARAM length = m_lengthVar.GetPlainResult();
    length.byUnit = m_byLengthUnit;
    return length;
}

PGVARPARAM CDlgDefVector::GetDirection() const
{
    PGVARPARAM direction = m_directionVar.GetPlainResult();
    direction.byUnit = m_byDirectionUnit;
    return direction;
}
