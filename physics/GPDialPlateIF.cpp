/*
 * Draws either a dial plate, a filled sector with ticks and numbers, or a wave of concentric arcs,
 * as byKind in m_record selects. The record holds the geometry and the handle points are derived
 * from it, so a change of centre, radius or angle has to be followed by UpdateHandlePoints and
 * then RecomputeBoundRect, as ComputeExtent reads those points. Drawing goes from GetPixelDial,
 * which converts to pixels, through DrawDial to the plate or the wave. Angles are hundredths of a
 * degree, clockwise on screen, and the arc covers the turn from the end angle on to the start
 * angle.
 */
#include "physics/GPDialPlateIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPDialPlateIF, CGPPhysicsIF)

namespace gp_dial {

constexpr double kPi = 3.14159265358979323846;
constexpr int kClickSide = 6000;      // 1/100 mm: a click gives a dial of radius 30 mm
constexpr int kCreateOffset = 10;     // document units the first drag step goes
constexpr DWORD kOutlineWidth = 35;   // 1/100 mm
constexpr double kFrameLinesLeast = 0.05;
constexpr int kLongTickEvery = 10;
constexpr int kMiddleTickEvery = 5;
constexpr LPCWSTR kLabelFace = u"Times New Roman";

// Whole degrees of the angle (1/100 degree) in radians, as the handle points take them.
double WholeDegrees(long long nCentiDegrees)
{
    // The integer division comes first and drops the fraction: 12345 counts as 123 degrees.
    return static_cast<double>(nCentiDegrees / 100) * kPi / 180.0;
}

POINT OnCircle(POINT ptCentre, int nRadius, double dAngle)
{
    POINT pt = {PgSaturate(ptCentre.x + 0LL + nRadius), ptCentre.y};
    (void)RotatePointAbout(dAngle, ptCentre.x, ptCentre.y, &pt);
    return pt;
}

// A remainder keeps its sign in C++, so a negative one gets a full turn added: -9000 becomes
// 27000, while 36000 becomes 0.
int Reduced(long long nAngle)
{
    nAngle %= 36000;
    return static_cast<int>(nAngle < 0 ? nAngle + 36000 : nAngle);
}

} // namespace gp_dial

void CGPDialPlateIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    m_record = DialPlateRecord{};
    // Null parameters and kPgNoOption both give a plate; otherwise the option's low byte is the
    // kind, and DrawDial draws nothing for one it doesn't know.
    m_record.byKind = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF)
                                                                            : kDialKindPlate;
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_outline = defaults.outlineStyle;
    m_outline.nWidth = gp_dial::kOutlineWidth;
    m_scaleStyle = defaults.polishStyle;
    m_scaleStyle.crColor = 0;
    m_background = defaults.liquidFill;
    m_background.nType = kFillSolid;
    m_background.crColor = 0xFFFFFF;
    m_background.nValue = 0;
    m_background.bPattern = 0;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    UpdateHandlePoints();
}

// Writes the reduced angles back into the record before it places the points, so an angle from a
// drag or a file lies within 0 to 35999 afterwards.
void CGPDialPlateIF::UpdateHandlePoints()
{
    using namespace gp_dial;
    DialPlateRecord& d = m_record;
    d.nStartAngle = Reduced(d.nStartAngle);
    d.nEndAngle = Reduced(d.nEndAngle);
    const POINT c = {d.cx, d.cy};
    m_ptStart = OnCircle(c, d.nRadius, WholeDegrees(d.nStartAngle));
    m_ptEnd = OnCircle(c, d.nRadius, WholeDegrees(d.nEndAngle));
    m_ptMiddle = OnCircle(c, d.nRadius, WholeDegrees((d.nStartAngle + 0LL + d.nEndAngle) / 2));
}

RECT* CGPDialPlateIF::ComputeExtent(RECT* pOut)
{
    const DialPlateRecord& d = m_record;
    RECT rc = {d.cx, d.cy, d.cx, d.cy};
    const long long r = d.nRadius;
    // The turn from start on to end, which is the part the arc leaves out.
    const int nSweep = gp_dial::Reduced(d.nEndAngle / 100 - d.nStartAngle / 100) % 360;
    // The axis directions 0, 90, 180 and 270 degrees that lie on the arc push that side out.
    LONG* sides[4] = {&rc.right, &rc.bottom, &rc.left, &rc.top};
    for (int i = 0; i < 4; ++i) {
        // An axis within that part is therefore skipped. With start 18000 and end 0 the sweep is
        // 180: the axes 0, 180 and 270 lie 180, 0 and 90 degrees from the start and are skipped,
        // while 90 lies 270 away and pushes the bottom out.
        const int nFromStart = ((i * 90 - d.nStartAngle / 100) % 360 + 360) % 360;
        if (nFromStart <= nSweep)
            continue;
        *sides[i] = PgSaturate(*sides[i] + (i < 2 ? r : -r));
    }
    for (const POINT& pt : {m_ptStart, m_ptEnd}) {
        rc.left = std::min(rc.left, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.right = std::max(rc.right, pt.x);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    *pOut = rc;
    return pOut;
}

int CGPDialPlateIF::OnCreateStart(int x, int y, UINT nFlags)
{
    m_record.cx = x;
    m_record.cy = y;
    UpdateHandlePoints();
    DrawOutlineOnTracker();
    return OnCreateDrag(PgSaturate(x + 0LL + gp_dial::kCreateOffset), PgSaturate(y + 0LL + gp_dial::kCreateOffset),
                        nFlags);
}

// Holds the top left corner of the circle's square and lets the larger of the two offsets set the
// diameter. With centre 50, 50 and radius 50 the corner is 0, 0, and the point 160, 120 gives
// radius 80 and centre 80, 80.
int CGPDialPlateIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // Drawn with the old circle here and with the new one below, so changes to the record belong
    // between the two calls.
    DrawOutlineOnTracker();
    DialPlateRecord& d = m_record;
    const long long nLeft = d.cx - 0LL - d.nRadius;
    const long long nTop = d.cy - 0LL - d.nRadius;
    // A point above or left of the square's corner gives no circle rather than a negative one.
    const long long r = std::max(std::max(x - nLeft, y - nTop) / 2, 0LL);
    d.nRadius = PgSaturate(r);
    d.cx = PgSaturate(nLeft + d.nRadius);
    d.cy = PgSaturate(nTop + d.nRadius);
    UpdateHandlePoints();
    DrawOutlineOnTracker();
    RecomputeBoundRect();
    return 1;
}

int CGPDialPlateIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    // Judged on the box left by the last drag step. If it is large enough both ways the release
    // point counts; otherwise the press is taken as a click and a square of kClickSide is laid
    // from the same corner.
    if (rc.right - 0LL - rc.left >= nLeast && rc.bottom - 0LL - rc.top >= nLeast) {
        OnCreateDrag(x, y, nFlags);
    } else {
        const long long nSide = HundredthsMmToDocUnits(gp_dial::kClickSide);
        OnCreateDrag(PgSaturate(m_record.cx - 0LL - m_record.nRadius + nSide),
                     PgSaturate(m_record.cy - 0LL - m_record.nRadius + nSide), nFlags);
    }
    RecomputeBoundRect();
    return 1;
}

// ScaleByRects starts from these values at each step, so its rounding doesn't build up over a
// drag.
void CGPDialPlateIF::BeginScale()
{
    m_nSavedCx = m_record.cx;
    m_nSavedCy = m_record.cy;
    m_nSavedRadius = m_record.nRadius;
}

// The factor comes from the widths alone, which keeps the dial a circle. The centre is rounded but
// the radius is cut: at k 1.5 a radius of 33 becomes 49.
void CGPDialPlateIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    if (nOldWidth == 0)
        return;
    const double k = static_cast<double>(rcNew.right - 0LL - rcNew.left) / nOldWidth;
    m_record.cx = PgSaturate(rcNew.left + 0LL + RoundToInt(k * (m_nSavedCx - 0.0 - rcOld.left)));
    m_record.cy = PgSaturate(rcNew.top + 0LL + RoundToInt(k * (m_nSavedCy - 0.0 - rcOld.top)));
    m_record.nRadius = RoundToInt(std::trunc(m_nSavedRadius * k));
    UpdateHandlePoints();
    RecomputeBoundRect();
}

void CGPDialPlateIF::MoveStep(PgDragRecord* pRecord)
{
    m_record.cx = PgSaturate(m_record.cx + 0LL + pRecord->szStep.cx);
    m_record.cy = PgSaturate(m_record.cy + 0LL + pRecord->szStep.cy);
    UpdateHandlePoints();
    RecomputeBoundRect();
}

// The dragged point sets its own end's angle and the radius both ends share. With the centre at 0,
// 0, the point 0, 100 gives 9000, and 0, -100 gives -9000, which UpdateHandlePoints turns into
// 27000.
void CGPDialPlateIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nHandle = GetHitCode();
    if (nHandle != kHandleStart && nHandle != kHandleEnd)
        return;
    const double dx = pRecord->ptCurrent.x - 0.0 - m_record.cx;
    const double dy = pRecord->ptCurrent.y - 0.0 - m_record.cy;
    m_record.nRadius = RoundToInt(std::trunc(std::sqrt(dx * dx + dy * dy)));
    const int nAngle = RoundToInt(std::trunc(std::atan2(dy, dx) * 18000.0 / gp_dial::kPi));
    (nHandle == kHandleStart ? m_record.nStartAngle : m_record.nEndAngle) = nAngle;
    UpdateHandlePoints();
    RecomputeBoundRect();
}

int CGPDialPlateIF::HitTestHandles(POINT pt)
{
    if (IsNearPoint(m_ptStart, pt))
        return kHandleStart;
    if (IsNearPoint(m_ptEnd, pt))
        return kHandleEnd;
    return -1;
}

int CGPDialPlateIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    const int nHandle = HitTestHandles(pt);
    if (nHandle >= 0) {
        SetHitCode(nHandle);
        return kGPHitHandle;
    }
    const POINT c = {m_record.cx, m_record.cy};
    // End goes before start here, the reverse of the drawing calls; the whole sector counts as
    // body, not the rim alone.
    return HitTestPieSector(pt, c, m_ptEnd, m_ptStart, m_record.nRadius) ? kGPHitBody : 0;
}

// Steps from the end angle towards the start angle and numbers the ticks from 0. Equal angles mean
// the full turn: a unit of 3000 then gives twelve ticks, 0 to 33000, as the loop stops at 36000,
// where the first one already stands.
std::vector<DialTick> CGPDialPlateIF::GetScaleTicks(int nStartAngle, int nEndAngle, int nUnitAngle)
{
    std::vector<DialTick> ticks;
    long long h = nEndAngle;
    long long nEnd = nStartAngle;
    if (nStartAngle == nEndAngle) {
        h = 0;
        nEnd = 36000;
    }
    const long long m = nUnitAngle;
    // A unit angle of 0 or below would never reach the end: no scale.
    if (m <= 0 || std::llabs(h - nEnd) < m)
        return ticks;
    long long nRest = h - nEnd;
    for (int i = 0;; ++i) {
        ticks.push_back(DialTick{static_cast<int>(h), i});
        // Passing 36000 takes a turn off both values, so a positive remainder becomes negative and
        // then shrinks towards 0. From 27000 to 9000 it starts at 18000, has grown to 27000 at the
        // angle 36000, and becomes -9000 there.
        if (h + m > 36000) {
            h -= 36000;
            nRest -= 36000;
        }
        if (h == nEnd)
            break;
        h += m;
        nRest += m;
        if (std::llabs(nRest) < m)
            break;
    }
    return ticks;
}

std::vector<int> CGPDialPlateIF::GetWaveRadii(int nRadius, int nGap, double dNearest, double dFarthest)
{
    std::vector<int> radii;
    if (nRadius <= 0)
        return radii;
    // A gap of 0 or less would keep the loop below from advancing inwards, so the outermost arc
    // stands alone.
    if (nGap < 1)
        return {nRadius};
    // From the largest radius not beyond the farthest distance down to the nearest.
    long long nFirst = 0;
    if (nRadius > dFarthest)
        nFirst = static_cast<long long>(std::floor((nRadius - dFarthest) / nGap));
    // Counted back from nRadius in whole gaps, so clipping doesn't shift the arcs, with a spare
    // one at both limits: radius 100, gap 10 and distances 35 to 75 give 80 down to 30.
    for (long long rr = nRadius - nFirst * nGap; rr > 0 && rr >= dNearest - nGap; rr -= nGap)
        radii.push_back(static_cast<int>(rr));
    return radii;
}

void CGPDialPlateIF::VisibleDistances(CDC* pDC, POINT ptCentre, double* pNearest, double* pFarthest)
{
    // Arcs within this many pixels of the clip still reach it with a thick pen.
    constexpr double kPenSlack = 64;
    *pNearest = 0;
    *pFarthest = 1e18;
    RECT rc{};
    if (pDC == nullptr || pDC->GetClipBox(&rc) == ERROR)
        return;
    // An axis along which the centre lies within the clip adds nothing. For a clip of 0 to 100
    // both ways and a centre at 200, 50, dx is 100 and dy 0; less the slack of 64, the nearest
    // distance is 36.
    const double dx = std::max({rc.left - 0.0 - ptCentre.x, 0.0, ptCentre.x - 0.0 - rc.right});
    const double dy = std::max({rc.top - 0.0 - ptCentre.y, 0.0, ptCentre.y - 0.0 - rc.bottom});
    const double fx = std::max(std::fabs(rc.left - 0.0 - ptCentre.x), std::fabs(rc.right - 0.0 - ptCentre.x));
    const double fy = std::max(std::fabs(rc.top - 0.0 - ptCentre.y), std::fabs(rc.bottom - 0.0 - ptCentre.y));
    *pNearest = std::max(0.0, std::hypot(dx, dy) - kPenSlack);
    *pFarthest = std::hypot(fx, fy) + kPenSlack;
}

BOOL CGPDialPlateIF::IsOwnDataInReach()
{
    return IsCoordinateInReach(m_record.cx) && IsCoordinateInReach(m_record.cy) && IsCoordinateInReach(m_record.nRadius);
}

// Finds the ends from the pixel centre and radius instead of converting m_ptStart and m_ptEnd, so
// they lie on the circle that is drawn. The wave gap is stored in hundredths of a millimetre and
// passes through document units first.
CGPDialPlateIF::PixelDial CGPDialPlateIF::GetPixelDial() const
{
    using namespace gp_dial;
    PixelDial dial;
    dial.ptCentre = POINT{m_record.cx, m_record.cy};
    PgDocToDevice(&dial.ptCentre, 1, GetBoardViewContext());
    dial.nRadius = PgDocLengthToDevice(m_record.nRadius, kAxisX);
    dial.nGap = PgDocLengthToDevice(HundredthsMmToDocUnits(m_record.nWaveGap), kAxisX);
    const int a1 = Reduced(m_record.nStartAngle), a2 = Reduced(m_record.nEndAngle);
    dial.ptStart = OnCircle(dial.ptCentre, dial.nRadius, WholeDegrees(a1));
    dial.ptEnd = OnCircle(dial.ptCentre, dial.nRadius, WholeDegrees(a2));
    return dial;
}

void CGPDialPlateIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    DrawDial(pDC, GetPixelDial(), FALSE);
    UpdateHandlePoints();
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPDialPlateIF::DrawDragOutline(CDC* pDC)
{
    if (pDC != nullptr)
        DrawDial(pDC, GetPixelDial(), TRUE);
}

void CGPDialPlateIF::DrawDial(CDC* pDC, const PixelDial& dial, BOOL bOutlineOnly)
{
    if (m_record.byKind == kDialKindWave) {
        DrawWave(pDC, dial, bOutlineOnly);
        return;
    }
    if (m_record.byKind != kDialKindPlate)
        return;
    if (!bOutlineOnly)
        FillPieStyled(pDC, dial.ptCentre, dial.ptStart, dial.ptEnd, dial.nRadius, &m_background, nullptr);
    DrawArcStyled(pDC, dial.ptCentre, dial.nRadius, dial.ptStart, dial.ptEnd, &m_outline, bOutlineOnly);
    const double dx = dial.ptStart.x - 0.0 - dial.ptEnd.x, dy = dial.ptStart.y - 0.0 - dial.ptEnd.y;
    // Ends that all but meet get no side lines, so a full circle shows no stray radius: at radius
    // 200 they must be more than 10 pixels apart.
    if (m_record.bFrameLines != 0 && std::sqrt(dx * dx + dy * dy) > gp_dial::kFrameLinesLeast * dial.nRadius) {
        DrawLineStyled(pDC, dial.ptStart, dial.ptCentre, &m_outline, bOutlineOnly);
        DrawLineStyled(pDC, dial.ptCentre, dial.ptEnd, &m_outline, bOutlineOnly);
    }
    DrawScale(pDC, dial, bOutlineOnly);
}

void CGPDialPlateIF::DrawWave(CDC* pDC, const PixelDial& dial, BOOL bOutlineOnly)
{
    // Only the arcs that reach the clip: a wave a damaged record made wide has millions.
    double dNearest = 0, dFarthest = 0;
    VisibleDistances(pDC, dial.ptCentre, &dNearest, &dFarthest);
    for (int rr : GetWaveRadii(dial.nRadius, dial.nGap, dNearest, dFarthest)) {
        const POINT ptStart = gp_dial::OnCircle(dial.ptCentre, rr, gp_dial::WholeDegrees(gp_dial::Reduced(m_record.nStartAngle)));
        const POINT ptEnd = gp_dial::OnCircle(dial.ptCentre, rr, gp_dial::WholeDegrees(gp_dial::Reduced(m_record.nEndAngle)));
        DrawArcStyled(pDC, dial.ptCentre, rr, ptStart, ptEnd, &m_outline, bOutlineOnly);
    }
    if (dial.nRadius > 0) {
        CPen pen(PS_SOLID, 1, bOutlineOnly ? GetCurrentPenColor(pDC) : m_outline.crColor);
        // Declared after the pen, so it is destroyed first and takes the pen out of the DC before
        // the pen is deleted.
        CDCSaver saved(*pDC);
        if (!bOutlineOnly)
            pDC->SelectObject(&pen);
        DrawFilledDot(pDC, dial.ptCentre, static_cast<int>(m_outline.nWidth / 2), FALSE);
    }
}

void CGPDialPlateIF::DrawScale(CDC* pDC, const PixelDial& dial, BOOL bOutlineOnly)
{
    using namespace gp_dial;
    const std::vector<DialTick> ticks = GetScaleTicks(m_record.nStartAngle, m_record.nEndAngle, m_record.nUnitAngle);
    if (ticks.empty())
        return;
    const long long r = dial.nRadius;
    LOGFONTW lf = {};
    lf.lfHeight = static_cast<LONG>(r / 10);
    lf.lfCharSet = 0;
    std::copy(kLabelFace, kLabelFace + 15, lf.lfFaceName);
    CDCSaver saved(*pDC);
    pDC->SetBkMode(TRANSPARENT);
    if (!bOutlineOnly)
        pDC->SetTextColor(m_scaleStyle.crColor);
    const BOOL bLabels = m_record.bNumberLabels != 0 && !bOutlineOnly;
    for (const DialTick& tick : ticks) {
        // At radius 200 the inner ends lie at 160 for indexes such as 0 and 10, at 170 for 5 and
        // 15, and at 180 for the rest. Ten is tested first because its multiples are also
        // multiples of five.
        const long long f = tick.nIndex % kLongTickEvery == 0   ? 8 * r / 10
                            : tick.nIndex % kMiddleTickEvery == 0 ? 85 * r / 100
                                                                 : 9 * r / 10;
        const double a = tick.nAngle * kPi / 18000.0;
        POINT ptOuter = {PgSaturate(dial.ptCentre.x + r - 1), dial.ptCentre.y};
        POINT ptInner = {PgSaturate(dial.ptCentre.x + f), dial.ptCentre.y};
        (void)RotatePointAbout(a, dial.ptCentre.x, dial.ptCentre.y, &ptOuter);
        (void)RotatePointAbout(a, dial.ptCentre.x, dial.ptCentre.y, &ptInner);
        DrawLineStyled(pDC, ptOuter, ptInner, &m_scaleStyle, bOutlineOnly);
        if (!bLabels || tick.nIndex % kLongTickEvery != 0)
            continue;
        // The label stands across its radius.
        lf.lfEscapement = lf.lfOrientation = static_cast<LONG>(-(tick.nAngle + 9000LL) / 10);
        // The slant set above belongs to the font, so each label makes its own. GDI counts it in
        // tenths of a degree counter-clockwise, hence the sign and the division: at the top,
        // 27000, it is -3600, a whole turn, and the number stands upright; at 0 it is -900, a
        // quarter turn clockwise.
        CFont font;
        if (!font.CreateFontIndirect(&lf))
            continue;
        CFont* pOld = pDC->SelectObject(&font);
        const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
        CString strNumber;
        strNumber.Format(u"%d", tick.nIndex);
        pDC->TextOut(ptInner.x, ptInner.y, strNumber);
        pDC->SetTextAlign(nOldAlign);
        // Puts the old font back before this one is destroyed at the end of the pass.
        pDC->SelectObject(pOld);
    }
}

void CGPDialPlateIF::DrawControlPoints(CDC* pDC)
{
    POINT pts[2] = {m_ptStart, m_ptEnd};
    PgDocToDevice(pts, 2, GetBoardViewContext());
    for (const POINT& pt : pts)
        DrawHandleSquare(pDC, pt);
}

// ---- Records

void CGPDialPlateIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // The kind, three zero bytes and nine longs make 40 bytes. ReadLeadingBlock takes them in the
    // same order, so the two lists have to change together.
    const DialPlateRecord& d = m_record;
    const BYTE head[4] = {d.byKind, 0, 0, 0};
    pFile->Write(head, sizeof(head));
    for (LONG n : {d.cx, d.cy, d.nRadius, d.nStartAngle, d.nEndAngle, d.nUnitAngle, d.bFrameLines, d.bNumberLabels,
                   d.nWaveGap})
        pFile->WriteLong(n);
}

void CGPDialPlateIF::ReadLeadingBlock(CEasyFile* pFile)
{
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    DialPlateRecord& d = m_record;
    d.byKind = head[0];
    for (LONG* p : {&d.cx, &d.cy, &d.nRadius, &d.nStartAngle, &d.nEndAngle, &d.nUnitAngle, &d.bFrameLines,
                    &d.bNumberLabels, &d.nWaveGap})
        *p = pFile->ReadLong();
}

void CGPDialPlateIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr, nullptr}, {&m_scaleStyle, nullptr, nullptr}, {nullptr, &m_background, nullptr}};
}

// The handle points aren't part of the stored block, so they are derived anew before the box is.
void CGPDialPlateIF::OnOwnDataRead()
{
    UpdateHandlePoints();
    RecomputeBoundRect();
}
