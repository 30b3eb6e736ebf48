// The electron shell diagram's picture: the nucleus, its symbol and indices, the shell arcs and
// the electron numbers on them, the drag outline and the handles.

#include "chemistry/apparatus/CPNuclearOutElectronIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

namespace cp_nuclear_draw {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHandleHalf = 4;
constexpr double kIndexAngle = 3.0 * kPi / 4.0;
constexpr COLORREF kWhite = 0xFFFFFF;

// Brings an angle in hundredths of a degree into 0..35999. The remainder of a negative number is
// negative in C++, so a turn is added: -9000 becomes 27000.
int Reduced(long long n)
{
    n %= 36000;
    return static_cast<int>(n < 0 ? n + 36000 : n);
}

POINT Turned(POINT ptCentre, POINT pt, int nAngle)
{
    POINT out;
    // 18000 hundredths of a degree make pi radians, so 9000 gives pi/2.
    RotatePointInt(&out, ptCentre, pt, Reduced(nAngle) * kPi / 18000.0);
    return out;
}

POINT OnRadius(POINT ptCentre, int nRadius, int nAngle)
{
    // Angle 0 is the point straight to the right of the centre. The 0LL widens the sum, so a huge
    // radius saturates instead of overflowing.
    return Turned(ptCentre, POINT{PgSaturate(ptCentre.x + 0LL + nRadius), ptCentre.y}, nAngle);
}

RECT Square(POINT ptCentre, long long nRadius)
{
    return RECT{PgSaturate(ptCentre.x - nRadius), PgSaturate(ptCentre.y - nRadius), PgSaturate(ptCentre.x + nRadius),
                PgSaturate(ptCentre.y + nRadius)};
}

// Selects a font of the record at the height, keeps the metrics, puts the old font back on
// destruction.
class CSelectedFont {
public:
    CSelectedFont(CDC* pDC, LOGFONTW font, int nHeight, int nEscapement = 0) : m_pDC(pDC)
    {
        // The record is a by-value copy, so the caller's font keeps its own height; the height
        // stored there has no effect on the drawing.
        font.lfHeight = nHeight;
        font.lfEscapement = nEscapement;
        font.lfOrientation = nEscapement;
        (void)m_font.CreateFontIndirect(&font);
        m_pOld = pDC->SelectObject(&m_font);
        (void)pDC->GetTextMetrics(&m_metrics);
    }
    // The old font goes back before m_font is destroyed, since GDI must not delete a font that is
    // still selected.
    ~CSelectedFont() { m_pDC->SelectObject(m_pOld); }
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;
    const TEXTMETRICW& Metrics() const { return m_metrics; }

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOld = nullptr;
    TEXTMETRICW m_metrics = {};
};

} // namespace cp_nuclear_draw

// Not const, because it may write the shell count back. Both lengths are converted along the x
// axis, which keeps the circles round.
CCPNuclearOutElectronIF::Pixels CCPNuclearOutElectronIF::GetPixels()
{
    Pixels px;
    px.ptCentre = m_ptCentre;
    PgDocToDevice(&px.ptCentre, 1, GetBoardViewContext());
    px.R = PgDocLengthToDevice(m_nNucleusRadius, kAxisX);
    px.S = PgDocLengthToDevice(m_nShellSpan, kAxisX);
    // A diagram without shells draws, and keeps, one.
    if (m_nShellCount <= 0)
        m_nShellCount = 1;
    // The cap at 7 also keeps the electron lookup in DrawShellCounts inside its array of 10.
    px.n = std::min(m_nShellCount, kMostShells);
    // The span is cut into one gap more than there are shells, so the outermost arc stops short of
    // the full span: S = 100 with 3 shells gives d = 25 and arcs at R + 25, R + 50 and R + 75.
    px.d = px.S / (px.n + 1);
    return px;
}

void CCPNuclearOutElectronIF::DrawNucleus(CDC* pDC, const Pixels& px)
{
    const RECT rc = cp_nuclear_draw::Square(px.ptCentre, px.R);
    StyledDC styled(pDC);
    styled.SetLineStyle(&m_circleStyle, ViewScale::ByView);
    styled.Ellipse(&rc);
}

void CCPNuclearOutElectronIF::DrawNucleusTexts(CDC* pDC, const Pixels& px)
{
    using namespace cp_nuclear_draw;
    CDCSaver saved(*pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetROP2(R2_MASKPEN);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const LONG cx = px.ptCentre.x;
    const LONG cy = px.ptCentre.y;
    {
        CSelectedFont font(pDC, m_symbolFont, px.R);
        pDC->SetTextColor(m_crSymbol);
        const TEXTMETRICW& tm = font.Metrics();
        (void)pDC->TextOut(cx - TruncToInt(1.2 * tm.tmAveCharWidth), cy - tm.tmHeight / 2, CString(GetText(kSymbol)));
    }
    const int nIndexHeight = TruncToInt(0.4 * px.R);
    // At 135 degrees the cosine is negative, so adding nCos goes left and subtracting it goes
    // right. With R = 100 the offsets are about -70 and 70, on the nucleus circle. Text hangs down
    // from its top left corner, so the lower index is lifted by 1.3 text heights and the upper
    // right one is pulled left by 1.6 character widths.
    const int nCos = TruncToInt(std::cos(kIndexAngle) * px.R);
    const int nSin = TruncToInt(std::sin(kIndexAngle) * px.R);
    pDC->SetTextColor(m_crIndex);
    {
        CSelectedFont font(pDC, m_indexFont, nIndexHeight);
        const TEXTMETRICW& tm = font.Metrics();
        (void)pDC->TextOut(cx + nCos, cy - nSin, CString(GetText(kUpperLeft)));
        (void)pDC->TextOut(cx + nCos, cy + nSin - TruncToInt(1.3 * tm.tmHeight), CString(GetText(kLowerLeft)));
    }
    CSelectedFont font(pDC, m_indexFont, nIndexHeight);
    const TEXTMETRICW& tm = font.Metrics();
    (void)pDC->TextOut(TruncToInt(cx - nCos - 1.6 * tm.tmAveCharWidth), cy - nSin, CString(GetText(kUpperRight)));
}

// Each arc covers the directions from the start angle clockwise to the end angle: drawn from
// the end point to the start point counterclockwise.
void CCPNuclearOutElectronIF::DrawShells(CDC* pDC, const Pixels& px)
{
    using namespace cp_nuclear_draw;
    // Arc takes just the direction of these points from the centre, so one pair at the first
    // shell's radius serves every shell. Equal angles give equal points, which GDI draws as a full
    // circle.
    const POINT ptStart = OnRadius(px.ptCentre, px.R + px.d, m_nStartAngle);
    const POINT ptEnd = OnRadius(px.ptCentre, px.R + px.d, m_nEndAngle);
    const int nOldDirection = pDC->SetArcDirection(AD_COUNTERCLOCKWISE);
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_shellStyle, ViewScale::ByView);
        for (int k = 1; k <= px.n; ++k) {
            const RECT rc = Square(px.ptCentre, px.R + static_cast<long long>(k) * px.d);
            styled.Arc(&rc, ptEnd.x, ptEnd.y, ptStart.x, ptStart.y);
        }
    }
    pDC->SetArcDirection(nOldDirection);
}

void CCPNuclearOutElectronIF::DrawShellCounts(CDC* pDC, const Pixels& px)
{
    using namespace cp_nuclear_draw;
    CDCSaver saved(*pDC);
    // The opaque white background blanks the arc behind each number, so the numbers must be drawn
    // after the shells.
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(kWhite);
    pDC->SetROP2(R2_COPYPEN);
    pDC->SetTextAlign(TA_LEFT);
    pDC->SetTextColor(m_crCount);
    // The middle of the arc, in hundredths of a degree. When the arc runs through angle 0 the
    // plain mean points the opposite way: 31500 to 4500 gives 18000, though the middle is at 0.
    // Such labels are mirrored through the centre below.
    const int m = TruncToInt((static_cast<double>(m_nStartAngle) + m_nEndAngle) * 0.5);
    const BOOL bReflected = m_nStartAngle >= m_nEndAngle;
    // Escapement counts tenths of a degree counterclockwise, hence minus m / 10. 18000 is five
    // whole turns and changes nothing; 9000 is two and a half, adding the half turn that matches
    // the mirroring. For 31500 to 4500 this gives 9000 - 1800 = 7200, two whole turns, so the text
    // is level.
    const int nEscapement = (bReflected ? 9000 : 18000) - TruncToInt(m * 0.1);
    const int nHeight = PgDocLengthToDevice(TruncToInt(m_nShellSpan * 0.15), kAxisY);
    CSelectedFont font(pDC, m_countFont, nHeight, nEscapement);
    const TEXTMETRICW& tm = font.Metrics();
    for (int k = 1; k <= px.n; ++k) {
        CString str;
        str.Format(u"%d", m_shellElectrons[static_cast<size_t>(k - 1)]);
        // The text's top left corner as if the label lay level to the right of the centre, shifted
        // to centre it roughly on the arc. Turning this corner by the same angle as the text keeps
        // it centred.
        const POINT pt = {TruncToInt(px.R + static_cast<double>(k) * px.d + px.ptCentre.x -
                                     0.6 * str.GetLength() * tm.tmAveCharWidth),
                          TruncToInt(px.ptCentre.y - 0.5 * tm.tmHeight)};
        POINT at = Turned(px.ptCentre, pt, m);
        if (bReflected)
            at = POINT{PgSaturate(2LL * px.ptCentre.x - at.x), PgSaturate(2LL * px.ptCentre.y - at.y)};
        (void)pDC->TextOut(at.x, at.y, str);
    }
}

void CCPNuclearOutElectronIF::DrawDiagram(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // One conversion serves all four steps, so they agree on the geometry.
    const Pixels px = GetPixels();
    DrawNucleus(pDC, px);
    DrawNucleusTexts(pDC, px);
    DrawShells(pDC, px);
    DrawShellCounts(pDC, px);
}

void CCPNuclearOutElectronIF::DrawDragOutline(CDC* pDC)
{
    using namespace cp_nuclear_draw;
    if (pDC == nullptr)
        return;
    const Pixels px = GetPixels();
    const RECT rcNucleus = Square(px.ptCentre, px.R);
    // Equal start and end points make Arc draw the whole circle, without the filling that Ellipse
    // would add.
    const POINT ptRight = {rcNucleus.right, px.ptCentre.y};
    (void)pDC->Arc(&rcNucleus, ptRight, ptRight);
    const int nOldDirection = pDC->SetArcDirection(AD_COUNTERCLOCKWISE);
    const POINT ptStart = OnRadius(px.ptCentre, px.R + px.d, m_nStartAngle);
    const POINT ptEnd = OnRadius(px.ptCentre, px.R + px.d, m_nEndAngle);
    for (int k = 1; k <= px.n; ++k) {
        const RECT rc = Square(px.ptCentre, px.R + static_cast<long long>(k) * px.d);
        (void)pDC->Arc(&rc, ptEnd, ptStart);
    }
    pDC->SetArcDirection(nOldDirection);
}

void CCPNuclearOutElectronIF::DrawControlPoints(CDC* pDC)
{
    using namespace cp_nuclear_draw;
    const Pixels px = GetPixels();
    // The radius of the outermost arc, where the start and end handles sit. The third handle lies
    // on the nucleus circle at 45 degrees up to the right; its size, like the others', is in
    // device pixels and does not grow with zoom.
    const int a = px.n * px.d + px.R;
    const int nDiagonal = TruncToInt(px.R / std::sqrt(2.0));
    const POINT handles[3] = {OnRadius(px.ptCentre, a, m_nStartAngle), OnRadius(px.ptCentre, a, m_nEndAngle),
                              POINT{px.ptCentre.x + nDiagonal, px.ptCentre.y - nDiagonal}};
    for (const POINT& pt : handles)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}
