/*
 * Edits one rotation angle through a text field and a dial, both writing directly to the caller's
 * variable. Attach must run before the page opens, as it sets the target and keeps the value that
 * OnCancel restores. Typing goes through OnAngleChanged and redraws the dial; dragging goes
 * through TrackTo, which updates the field and the dial together. The target runs clockwise and
 * the field counter-clockwise, so both ways between them subtract from a full turn.
 */
#include "graphics/PageRotateDlg.h"

#include <cmath>

#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "graphics/RotateCursor.h"
#include "mathkit/GeoMath.h"
#include "mathkit/NumberFields.h"
#include "mathkit/SelectionHandles.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace {

constexpr int kDialFullTurn = 36000;  // 1/100 degree
constexpr double kRotateDialPi = 3.14159265358979323846;
constexpr int kDialInset = 2;
constexpr int kCentreDotRadius = 3;  // pixels

const CDialogTemplate& RotatePageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"旋转", 230, 160, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"旋转角度(&A):", IDC_STATIC, 14, 15, 60, 10);
        d.AddEdit(IDC_ROTATE_ANGLE, 78, 12, 80, 14);
        d.AddControl(u"STATIC", u"", IDC_ROTATE_DIAL, SS_LEFT, 40, 40, 90, 90);
        // The static control only marks where the dial goes. It stays hidden because the page
        // paints the dial itself in OnPaint.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        return d;
    }();
    return t;
}

const bool g_bRotatePageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_ROTATE, &RotatePageTemplate());
    return true;
}();

} // namespace

BEGIN_MESSAGE_MAP(CPageRotateDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_EN_CHANGE(IDC_ROTATE_ANGLE, OnAngleChanged)
    ON_EN_KILLFOCUS(IDC_ROTATE_ANGLE, OnAngleLeft)
END_MESSAGE_MAP()

CPageRotateDlg::CPageRotateDlg() : CPropertyPage(&RotatePageTemplate())
{
    (void)g_bRotatePageRegistered;
    m_nIDTemplate = IDD_PAGE_ROTATE;
    RegisterRotateCursor();
}

int CPageRotateDlg::NormaliseAngle(long long nAngle)
{
    // The remainder takes the sign of the dividend, so -9000 stays -9000 here and becomes 27000
    // below, while 36000 becomes 0.
    long long n = nAngle % kDialFullTurn;
    if (n < 0)
        n += kDialFullTurn;
    return static_cast<int>(n);
}

void CPageRotateDlg::Attach(int* pAngle)
{
    m_pAngle = pAngle;
    if (pAngle)
        m_nKept = *pAngle;
}

BOOL CPageRotateDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Opened without a target, the page has nothing to show and nothing to write.
    property_pages::EnableControl(m_hWnd, IDC_ROTATE_ANGLE, m_pAngle != nullptr);
    if (m_pAngle)
        ShowAngle();
    return TRUE;
}

// The field shows the angle counter-clockwise; the target holds it clockwise on screen.
void CPageRotateDlg::ShowAngle()
{
    if (!m_pAngle)
        return;
    // Setting the text raises EN_CHANGE at once. The flag keeps OnAngleChanged from reading the
    // rounded text back into the target.
    m_bUpdatingField = TRUE;
    // A target of 9000, a quarter turn clockwise, is shown as 270.00. The subtraction is done in
    // long long so that an extreme int cannot overflow.
    SetDlgItemScaled(m_hWnd, IDC_ROTATE_ANGLE, NormaliseAngle(kDialFullTurn - static_cast<long long>(*m_pAngle)), u"%.2f",
                     IDS_UNIT_DEGREE, 100);
    m_bUpdatingField = FALSE;
}

CRect CPageRotateDlg::GetDialRect() const
{
    CRect rc = property_pages::ControlRect(m_hWnd, IDC_ROTATE_DIAL);
    // Dialog units scale differently across and down, so a control of 90 by 90 units need not be
    // square in pixels.
    rc.bottom = rc.top + rc.Width();
    return rc;
}

BOOL CPageRotateDlg::IsOverDial(CPoint point) const
{
    const CRect rc = GetDialRect();
    if (rc.IsRectEmpty())
        return FALSE;
    const CPoint ptCentre = rc.CenterPoint();
    const double dx = point.x - ptCentre.x;
    const double dy = point.y - ptCentre.y;
    // The rim counts as inside: a dial 100 pixels wide accepts points up to 50 pixels from its
    // centre.
    return std::sqrt(dx * dx + dy * dy) <= rc.Width() / 2.0;
}

void CPageRotateDlg::OnAngleChanged()
{
    if (m_bUpdatingField || !m_pAngle)
        return;
    // Typing 90 gives 9000, which is stored as 36000 - 9000 = 27000.
    const int nTyped = GetDlgItemScaled(m_hWnd, IDC_ROTATE_ANGLE, 100);
    *m_pAngle = NormaliseAngle(kDialFullTurn - static_cast<long long>(nTyped));
    const CRect rc = GetDialRect();
    InvalidateRect(&rc, /*bErase=*/FALSE);
}

// Rewrites the field in its normal form: a typed 450 has been stored as 27000 and now reads as
// 90.00.
void CPageRotateDlg::OnAngleLeft() { ShowAngle(); }

void CPageRotateDlg::OnPaint()
{
    // Must be created even when nothing is drawn, since it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_pAngle)
        return;
    const CRect rcSquare = GetDialRect();
    if (rcSquare.IsRectEmpty())
        return;
    CDC memDC;
    CBitmap bitmap;
    // The dial is drawn off screen and copied in one step to avoid flicker. If the bitmap cannot
    // be made, it is drawn directly on the window.
    if (!memDC.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rcSquare.Width(), rcSquare.Height())) {
        DrawDial(&dc, rcSquare);
        return;
    }
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    const CRect rcLocal(0, 0, rcSquare.Width(), rcSquare.Height());
    DrawDial(&memDC, rcLocal);
    dc.BitBlt(rcSquare.left, rcSquare.top, rcSquare.Width(), rcSquare.Height(), &memDC, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back before the destructors run.
    memDC.SelectObject(pOldBitmap);
}

// Needs a target, which OnPaint has checked. The whole square is filled first, which is why the
// callers of InvalidateRect ask for no erasing.
void CPageRotateDlg::DrawDial(CDC* pDC, const CRect& rcSquare)
{
    pDC->FillSolidRect(&rcSquare, ::GetSysColor(COLOR_BTNFACE));
    pDC->Ellipse(&rcSquare);
    CRect rcInner = rcSquare;
    rcInner.DeflateRect(kDialInset, kDialInset);
    const CPoint ptCentre = rcInner.CenterPoint();
    DrawFilledDot(pDC, ptCentre, kCentreDotRadius, /*bRadiusInPixels=*/TRUE);
    // The hand starts pointing right, the zero direction, and is turned by the target's angle;
    // 18000 hundredths make pi radians.
    POINT ptHand = {rcInner.right, ptCentre.y};
    RotatePointAbout(*m_pAngle * kRotateDialPi / 18000.0, ptCentre.x, ptCentre.y, &ptHand);
    pDC->MoveTo(ptCentre);
    pDC->LineTo(ptHand);
}

void CPageRotateDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_pAngle || !IsOverDial(point)) {
        CPropertyPage::OnLButtonDown(nFlags, point);
        return;
    }
    m_bTracking = TRUE;
    // With the capture the page keeps getting mouse moves after the pointer leaves the dial, or
    // even the window.
    SetCapture();
    // Handles the press as a first move, so a plain click already turns the hand to that point.
    OnMouseMove(nFlags, point);
}

void CPageRotateDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTracking || IsOverDial(point)) {
        HCURSOR hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ROTATE_CURSOR));
        ::SetCursor(hCursor ? hCursor : ::LoadCursorW(nullptr, IDC_ARROW));
    }
    if (!m_bTracking) {
        CPropertyPage::OnMouseMove(nFlags, point);
        return;
    }
    TrackTo(point);
}

void CPageRotateDlg::TrackTo(CPoint point)
{
    if (!m_pAngle)
        return;
    const CPoint ptCentre = GetDialRect().CenterPoint();
    // Client y grows downwards, so atan2 yields clockwise angles as the target needs. A point
    // straight above the centre gives about -9000, which is normalised to about 27000 and shown as
    // about 90 degrees.
    const double dRadians = std::atan2(static_cast<double>(point.y - ptCentre.y), static_cast<double>(point.x - ptCentre.x));
    *m_pAngle = NormaliseAngle(static_cast<long long>(dRadians * 18000.0 / kRotateDialPi));
    ShowAngle();
    const CRect rc = GetDialRect();
    InvalidateRect(&rc, /*bErase=*/FALSE);
}

void CPageRotateDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        CPropertyPage::OnLButtonUp(nFlags, point);
        return;
    }
    ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_bTracking = FALSE;
}

void CPageRotateDlg::OnCancel()
{
    if (m_pAngle)
        *m_pAngle = m_nKept;
}
