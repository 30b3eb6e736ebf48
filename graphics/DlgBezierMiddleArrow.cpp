// The page that places the middle arrow of a Bezier arrow, with a preview of the curve.
#include <algorithm>
#include <cmath>

#include "graphics/ArrowHeadOutline.h"
#include "graphics/FillStyle.h"
#include "graphics/QLArrow.h"
#include "graphics/SmallObjectDialogs.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/WindowDC.h"

namespace {

constexpr int kPositionMax = 100;
// Pixels taken off each side of the frame control, so the drawing stays clear of its etched edge.
constexpr int kPreviewInset = 3;
// Added to the curve's extents before dividing by them, so a flat curve does not divide by zero.
constexpr double kFitEpsilon = 0.001;
constexpr BYTE kPreviewArrowKind = 1;
constexpr int kPreviewArrowLength = 375;  // 1/100 mm: one and a half default heads
// Angles are held in hundredths of a degree, so 36000 is a full turn.
constexpr int kMiddleArrowFullTurn = 36000;
constexpr int kMiddleArrowHalfTurn = 18000;
constexpr double kMiddleArrowPi = 3.14159265358979323846;

// Built on the first call and kept until the program ends, which the registration and the page's
// constructor need since both take its address.
const CDialogTemplate& MiddleArrowTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"中间箭头位置", 220, 150, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"位置", IDC_STATIC, 7, 10, 30, 8);
        d.AddControl(TRACKBAR_CLASS, u"", IDC_MIDDLE_ARROW_SLIDER, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, 40, 7, 170, 14);
        d.AddCheckBox(u"箭头反向", IDC_MIDDLE_ARROW_REVERSED, 7, 28, 80, 10);
        d.AddControl(u"STATIC", u"", IDC_MIDDLE_ARROW_PREVIEW, SS_ETCHEDFRAME, 7, 44, 206, 98);
        return d;
    }();
    return t;
}

const bool g_bMiddleArrowRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_BEZIER_MIDDLE_ARROW, &MiddleArrowTemplate());
    return true;
}();

struct PointD {
    double x;
    double y;
};

// Weights the four control points with the cubic Bernstein polynomials, which sum to 1. At t = 0
// this gives p[0], at t = 1 p[3], and at 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
PointD BezierAt(const POINT p[4], double t)
{
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// The weights are the derivatives of those in BezierAt and sum to 0, so the result is a direction
// and does not depend on where the curve lies. At t = 0 it is 3 * (p[1] - p[0]).
PointD BezierSlopeAt(const POINT p[4], double t)
{
    const double u = 1.0 - t;
    const double a = -3 * u * u, b = 3 * u * (1 - 3 * t), c = 3 * t * (2 - 3 * t), d = 3 * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// Brings an angle into 0 .. 35999. The remainder keeps the sign of its operand in C++, so -9000
// stays negative and needs the added turn to become 27000.
int NormalisedAngle(long long nAngle)
{
    const long long n = nAngle % kMiddleArrowFullTurn;
    return static_cast<int>(n < 0 ? n + kMiddleArrowFullTurn : n);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgBezierMiddleArrow, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_MIDDLE_ARROW_REVERSED, OnReversedClicked)
END_MESSAGE_MAP()

CDlgBezierMiddleArrow::CDlgBezierMiddleArrow() : CPropertyPage(&MiddleArrowTemplate())
{
    (void)g_bMiddleArrowRegistered;
    m_nIDTemplate = IDD_BEZIER_MIDDLE_ARROW;
}

// Keeps both pointers without copying, so the curve and the word must outlive the page. Call it
// before the page opens, as the initial data exchange sends the position to the slider. With a
// null word the position and direction keep their values and OnOK writes nothing.
void CDlgBezierMiddleArrow::Attach(const POINT curve[4], WORD* pWord)
{
    m_pCurve = curve;
    m_pWord = pWord;
    if (pWord == nullptr)
        return;
    // The place is stored as ten times the slider position: 370 in the word is position 37.
    m_nPosition = (*pWord & kMiddleArrowPlaceMask) / 10;
    m_bReversed = (*pWord & kMiddleArrowReversed) != 0;
}

BOOL CDlgBezierMiddleArrow::OnInitDialog()
{
    // The range has to be set before the base class runs, because its data exchange sets the
    // slider position and a trackbar limits that to its current range.
    SendDlgItemMessage(IDC_MIDDLE_ARROW_SLIDER, TBM_SETRANGEMIN, FALSE, 0);
    SendDlgItemMessage(IDC_MIDDLE_ARROW_SLIDER, TBM_SETRANGEMAX, FALSE, kPositionMax);
    SendDlgItemMessage(IDC_MIDDLE_ARROW_SLIDER, TBM_SETLINESIZE, 0, 1);
    SendDlgItemMessage(IDC_MIDDLE_ARROW_SLIDER, TBM_SETPAGESIZE, 0, 1);
    return CPropertyPage::OnInitDialog();
}

void CDlgBezierMiddleArrow::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        m_nPosition = static_cast<int>(SendDlgItemMessage(IDC_MIDDLE_ARROW_SLIDER, TBM_GETPOS, 0, 0));
    else
        SendDlgItemMessage(IDC_MIDDLE_ARROW_SLIDER, TBM_SETPOS, TRUE, m_nPosition);
    DDX_Check(pDX, IDC_MIDDLE_ARROW_REVERSED, m_bReversed);
}

void CDlgBezierMiddleArrow::OnOK()
{
    UpdateData(TRUE);
    if (m_pWord == nullptr)
        return;
    // Position 37 is written as 370, with the reversed flag added when the box is checked. The
    // whole word is replaced, so bits outside the place and the flag become 0.
    const int nPlace = std::clamp(m_nPosition, 0, kPositionMax) * 10;
    *m_pWord = static_cast<WORD>((m_bReversed ? kMiddleArrowReversed : 0) | (nPlace & kMiddleArrowPlaceMask));
}

void CDlgBezierMiddleArrow::ReadBackAndRepaint()
{
    // The preview draws from the members, not from the controls, so they are refreshed before the
    // repaint is requested. The background is erased because DrawPreview paints none itself.
    UpdateData(TRUE);
    CRect rc;
    if (CWnd* pPreview = GetDlgItem(IDC_MIDDLE_ARROW_PREVIEW)) {
        pPreview->GetWindowRect(&rc);
        ScreenToClient(&rc);
        InvalidateRect(&rc, /*bErase=*/TRUE);
    }
}

void CDlgBezierMiddleArrow::OnReversedClicked() { ReadBackAndRepaint(); }

void CDlgBezierMiddleArrow::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    // Acts when a move is finished; the messages sent while the thumb is being dragged are
    // ignored.
    if (nSBCode == TB_ENDTRACK || nSBCode == TB_THUMBPOSITION)
        ReadBackAndRepaint();
}

void CDlgBezierMiddleArrow::OnPaint()
{
    CPaintDC dc(this);
    CWnd* pPreview = GetDlgItem(IDC_MIDDLE_ARROW_PREVIEW);
    if (pPreview == nullptr)
        return;
    CRect rc;
    pPreview->GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.DeflateRect(kPreviewInset, kPreviewInset);
    DrawPreview(&dc, rc);
}

void CDlgBezierMiddleArrow::DrawPreview(CDC* pDC, const CRect& rc) const
{
    if (m_pCurve == nullptr || rc.IsRectEmpty())
        return;
    // The box is taken round the control points. A Bezier curve never leaves their convex hull, so
    // fitting them fits the curve.
    LONG nMinX = m_pCurve[0].x, nMaxX = m_pCurve[0].x, nMinY = m_pCurve[0].y, nMaxY = m_pCurve[0].y;
    for (int i = 1; i < 4; ++i) {
        nMinX = std::min(nMinX, m_pCurve[i].x);
        nMaxX = std::max(nMaxX, m_pCurve[i].x);
        nMinY = std::min(nMinY, m_pCurve[i].y);
        nMaxY = std::max(nMaxY, m_pCurve[i].y);
    }
    // One scale serves both axes, which keeps the shape and its angles. A curve 200 by 50 units in
    // a 100 by 80 pixel area gets about min(0.5, 1.6) = 0.5.
    const double dScale = std::min(rc.Width() / (nMaxX - nMinX + kFitEpsilon), rc.Height() / (nMaxY - nMinY + kFitEpsilon));
    POINT mapped[4];
    for (int i = 0; i < 4; ++i) {
        mapped[i].x = rc.left + static_cast<LONG>(std::trunc(dScale * (m_pCurve[i].x - nMinX)));
        mapped[i].y = rc.top + static_cast<LONG>(std::trunc(dScale * (m_pCurve[i].y - nMinY)));
    }
    pDC->PolyBezier(mapped, 4);

    const double t = m_nPosition / static_cast<double>(kPositionMax);
    // Place and slope come from the mapped points, so the head sits on the drawn curve and turns
    // in the same pixel axes.
    const PointD at = BezierAt(mapped, t);
    const PointD slope = BezierSlopeAt(mapped, t);
    QLArrow head;
    head.byKind = kPreviewArrowKind;
    head.ptTip = {static_cast<LONG>(std::trunc(at.x)), static_cast<LONG>(std::trunc(at.y))};
    head.nLength = HundredthsMmToPixels(pDC, kPreviewArrowLength);
    // Radians become hundredths of a degree. An upward slope of (0, -1) gives -9000, normalised to
    // 27000; reversed it is 45000, which the outer call brings back to 9000.
    const long long nDirection = static_cast<long long>(std::trunc(std::atan2(slope.y, slope.x) * kMiddleArrowHalfTurn / kMiddleArrowPi));
    head.nRotation = NormalisedAngle(NormalisedAngle(nDirection) + (m_bReversed ? kMiddleArrowHalfTurn : 0));
    POINT outline[kArrowOutlinePoints];
    CalcArrowHeadOutline(head, outline);
    CBrush brush;
    if (!CreateStyleBrush(brush, head.fill))
        return;
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(outline, kArrowOutlinePoints);
    // The old brush goes back before the local one is destroyed, since a GDI object must not be
    // deleted while selected into a DC.
    pDC->SelectObject(pOldBrush);
}
