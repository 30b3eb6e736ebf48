/*
 * Holds a two-terminal circuit symbol, such as a lamp, meter, resistor or spring, whose kind byte
 * selects its default size and the quirks of its geometry. A record with the ends, size and
 * position is the source; GetAxis and TurnLocal turn it into symbol points along the line between
 * the terminals. Creation and drags write the record and then call AfterGeometryChange, which
 * rebuilds the points, moves the terminals and renews the bounds. For drawing, a copy of the
 * record is converted to device units and given its own points before DrawSymbol gets both.
 * SaveEnds must run before ScaleByRects or an end drag.
 */
#include "physics/GPElectricLightIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/base/Exception.h"
#include "platform/ui/WinUser.h"

// MFC creates the object through its runtime class with a default constructor, so the real setup
// waits for InitFromParams.
IMPLEMENT_DYNCREATE(CGPElectricLightIF, CGPPhysicsIF)

namespace gp_electric_light {

struct KindDefaults {
    BYTE byKind;
    int nWidth;    // 1/100 mm
    int nHeight;
    int nLength;
};

// Width and height are applied when the symbol is set up; the length is used only when creation
// ends with too short a drag. A kind with no row gets the fallback in GetKindDefaults.
const KindDefaults kKindDefaults[] = {
    {kEleLamp, 600, 600, 1500},           {kEleRaisedLamp, 600, 600, 1500},
    {kEleAmmeter, 600, 600, 1500},        {kEleVoltmeter, 600, 600, 1500},
    {kEleMotor, 600, 600, 1500},          {kEleMicroammeter, 600, 600, 1500},
    {kEleMilliammeter, 600, 600, 1500},   {kEleCustomMeter, 600, 600, 2000},
    {kEleDiode, 700, 700, 1500},          {kEleCapacitor, 600, 600, 1500},
    {kEleVariableCapacitor, 600, 600, 1500}, {kEleElectrolytic, 600, 600, 1500},
    {kEleResistor, 900, 300, 2000},       {kEleZigzagResistor, 900, 300, 2000},
    {kEleFuse, 600, 300, 2000},           {kEleSlidingResistor, 1350, 600, 3000},
    {kEleZigzagSliding, 1350, 600, 3000}, {kEleVariableResistor, 1800, 600, 2000},
    {kEleZigzagVariable, 900, 600, 2000}, {kEleSwitchOpen, 600, 400, 2000},
    {kEleSwitchClosed, 600, 400, 2000},   {kEleSpring1, 300, 600, 3000},
    {kEleSpring2, 300, 600, 3000},        {kEleZigzagSpring, 300, 600, 3000},
    {kEleBareSpring1, 300, 600, 3000},    {kEleBareSpring2, 300, 600, 3000},
    {kEleBareZigzagSpring, 300, 600, 3000},
};

// A drag shorter than this many times 2 mm gives the kind's default length.
constexpr int kShortCreationFactor = 3;
constexpr int kHundredPercent = 100;
// Covers the points up to kElePtLowerRight; the joints get no handle.
constexpr UINT kHandleCount = 7;

} // namespace gp_electric_light

// The three outputs are filled even for an unknown kind (600, 600, 1500), so callers here can
// ignore the result. A plain resistor gives 900, 300 and 2000: 9 by 3 mm on a 20 mm line.
BOOL CGPElectricLightIF::GetKindDefaults(int nKind, int* pnWidth, int* pnHeight, int* pnLength)
{
    for (const auto& row : gp_electric_light::kKindDefaults) {
        if (row.byKind != nKind)
            continue;
        *pnWidth = row.nWidth;
        *pnHeight = row.nHeight;
        *pnLength = row.nLength;
        return TRUE;
    }
    *pnWidth = 600;
    *pnHeight = 600;
    *pnLength = 1500;
    return FALSE;
}

void CGPElectricLightIF::InitFromParams(const PgCreateParams* pParams)
{
    // The two children are the terminals; OnOwnDataRead rejects a record with any other number.
    SetChildCount(kTerminalCount);
    CGPIFBase::InitFromParams(pParams);
    m_record = SEleLightRecord();
    // Only the low byte of the option is the kind. Without parameters or without an option the
    // symbol is a lamp.
    m_record.byKind = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF)
                                                                            : kEleLamp;
    m_record.nPosition = 50;
    // Looks the size up by kind, so the kind must already be set.
    SetDefaultSize();
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_lineStyle = defaults.outlineStyle;
    m_fill = defaults.liquidFill;
    // The fill starts from the shared defaults, but colour and type are replaced: solid black for
    // a diode, solid white for other kinds.
    m_fill.crColor = m_record.byKind == kEleDiode ? RGB(0, 0, 0) : RGB(255, 255, 255);
    m_fill.nType = kFillSolid;
    m_fill.nValue = 0;
    m_fill.bPattern = 0;
    m_arrow = QLArrow();
    m_arrow.nLength = 150;
    // The arrow takes the line's colour, so line style has to be assigned first.
    m_arrow.fill.crColor = m_lineStyle.crColor;
    m_arrow.outline.crColor = m_lineStyle.crColor;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
}

void CGPElectricLightIF::SetDefaultSize()
{
    int nWidth = 0, nHeight = 0, nLength = 0;
    (void)GetKindDefaults(m_record.byKind, &nWidth, &nHeight, &nLength);
    // The table is in 1/100 mm while the record holds document units.
    m_record.nWidth = HundredthsMmToDocUnits(nWidth);
    m_record.nHeight = HundredthsMmToDocUnits(nHeight);
}

// Square kinds shrink to the smaller side, so 300 by 200 becomes 200 by 200. A corner drag on such
// a kind has already made both sides equal, so this leaves its result alone.
void CGPElectricLightIF::NormaliseSize()
{
    if (!IsSquareKind(m_record.byKind))
        return;
    const LONG n = std::min(m_record.nWidth, m_record.nHeight);
    m_record.nWidth = m_record.nHeight = n;
}

// Gives the line's length and angle, and c, the distance from the start to the symbol's centre.
// Springs ignore nPosition: a line of 1000 with a width of 200 puts c at 500 - 50 = 450. For other
// kinds position 30 on that line gives 300. The casts to double keep distant ends from
// overflowing.
EleLightAxis CGPElectricLightIF::GetAxis(const SEleLightRecord& r)
{
    EleLightAxis axis;
    const double dx = static_cast<double>(r.x2) - r.x1;
    const double dy = static_cast<double>(r.y2) - r.y1;
    axis.nLength = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
    axis.dAngle = std::atan2(dy, dx);
    if (IsEleSpringKind(r.byKind))
        axis.c = axis.nLength / 2 - r.nWidth / 4;
    else
        axis.c = static_cast<long long>(static_cast<double>(axis.nLength) * r.nPosition / 100.0);
    return axis;
}

// Here u runs along the line from the start and v across it; the point is placed as if the line
// were level and then turned about the start. So u = v = 0 is the start itself, whatever the
// angle.
POINT CGPElectricLightIF::TurnLocal(const SEleLightRecord& r, double dAngle, long long u, long long v)
{
    POINT pt = {PgSaturate(r.x1 + u), PgSaturate(r.y1 + v)};
    (void)RotatePointAbout(dAngle, r.x1, r.y1, &pt);
    return pt;
}

// Works from the record it is given and touches no member, so it serves document and device units
// alike.
void CGPElectricLightIF::ComputeSymbolPoints(const SEleLightRecord& r, POINT pts[kElePointCount])
{
    using namespace gp_electric_light;
    const EleLightAxis axis = GetAxis(r);
    const long long c = axis.c;
    const long long w2 = r.nWidth / 2, h2 = r.nHeight / 2;
    long long v0 = 0;
    long long nJoint = w2;
    long long nLowerRight = w2;
    // A raised lamp sits a quarter of its height off the line and its joints lie closer in: at 600
    // by 600, v0 is -150 and the joints are 86 from the centre instead of 300.
    if (r.byKind == kEleRaisedLamp) {
        v0 = -(r.nHeight / 4);
        nJoint = static_cast<long long>(1.732 * r.nWidth / 12);
    } else if (r.byKind == kEleZigzagVariable) {
        // The lower right corner alone moves in by a quarter of the width: at width 900 it is 225
        // from the centre, not 450.
        nLowerRight = w2 - r.nWidth / 4;
    }
    pts[kElePtStart] = POINT{r.x1, r.y1};
    pts[kElePtEnd] = POINT{r.x2, r.y2};
    const double a = axis.dAngle;
    pts[kElePtCentre] = TurnLocal(r, a, c, v0);
    pts[kElePtUpperLeft] = TurnLocal(r, a, c - w2, v0 - h2);
    pts[kElePtUpperRight] = TurnLocal(r, a, c + w2, v0 - h2);
    pts[kElePtLowerLeft] = TurnLocal(r, a, c - w2, v0 + h2);
    pts[kElePtLowerRight] = TurnLocal(r, a, c + nLowerRight, v0 + h2);
    // Joints take v = 0, so they stay on the line even when the symbol itself is raised.
    pts[kElePtLeftJoint] = TurnLocal(r, a, c - nJoint, 0);
    pts[kElePtRightJoint] = TurnLocal(r, a, c + nJoint, 0);
}

void CGPElectricLightIF::ComputeSymbolPoints()
{
    ComputeSymbolPoints(m_record, m_pts);
    const POINT ends[kTerminalCount] = {{m_record.x1, m_record.y1}, {m_record.x2, m_record.y2}};
    for (int i = 0; i < kTerminalCount; ++i) {
        // A child that is missing or is no point object fails the cast and is passed over.
        if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(GetChildPoint(i)))
            pPoint->SetPos(ends[i].x, ends[i].y);
    }
}

void CGPElectricLightIF::AfterGeometryChange()
{
    // Runs after each change to the record, so that handles, terminals and bounds agree with it.
    ComputeSymbolPoints();
    RecomputeBoundRect();
}

void CGPElectricLightIF::Recompute()
{
    UpdateConstrainedPoints();
    AfterGeometryChange();
    ResetRefPoint();
}

RECT* CGPElectricLightIF::ComputeExtent(RECT* pOut)
{
    using namespace gp_electric_light;
    // The extent is a band over the whole line, half the height to each side, turned with it. A
    // level line of 1000 with height 600 gives 1000 by 600. The real ends are included too, as the
    // axis length has lost its fraction.
    const EleLightAxis axis = GetAxis(m_record);
    const long long h2 = m_record.nHeight / 2;
    const POINT pts[6] = {
        {m_record.x1, m_record.y1},
        {m_record.x2, m_record.y2},
        TurnLocal(m_record, axis.dAngle, 0, -h2),
        TurnLocal(m_record, axis.dAngle, 0, h2),
        TurnLocal(m_record, axis.dAngle, axis.nLength, -h2),
        TurnLocal(m_record, axis.dAngle, axis.nLength, h2),
    };
    return BoundingRectOfPoints(pts, 6, pOut);
}

// ---- Creation

int CGPElectricLightIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    m_record.x1 = m_record.x2 = x;
    m_record.y1 = m_record.y2 = y;
    ComputeSymbolPoints();
    DrawOutlineOnTracker();
    RecomputeBoundRect();
    // One unit of length gives the new symbol a direction at once; while the ends coincide,
    // DrawDragOutline draws nothing. Adding in long long keeps the largest x from overflowing.
    OnCreateDrag(PgSaturate(x + 1LL), y, 0);
    return 1;
}

int CGPElectricLightIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // This call still sees the old end and the one below sees the new end, so the record must
    // change only between them.
    DrawOutlineOnTracker();
    POINT pt = {x, y};
    if (IsKeyDown(VK_SHIFT))
        pt = SnapToAxis(pt, POINT{m_record.x1, m_record.y1});
    m_record.x2 = pt.x;
    m_record.y2 = pt.y;
    AfterGeometryChange();
    DrawOutlineOnTracker();
    return TRUE;
}

int CGPElectricLightIF::OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_electric_light;
    int nWidth = 0, nHeight = 0, nLength = 0;
    (void)GetKindDefaults(m_record.byKind, &nWidth, &nHeight, &nLength);
    ComputeSymbolPoints();
    const double dLength = PointDistance(POINT{m_record.x1, m_record.y1}, POINT{m_record.x2, m_record.y2});
    // After a mere click or a short drag the end is put to the right of the start at the kind's
    // default length, for example 20 mm for a resistor and 30 mm for a spring. A longer drag keeps
    // its own end.
    if (dLength < kShortCreationFactor * HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm)) {
        m_record.x2 = PgSaturate(m_record.x1 + 0LL + HundredthsMmToDocUnits(nLength));
        m_record.y2 = m_record.y1;
    }
    AfterGeometryChange();
    // Comes last, once the final ends are in place.
    ResetRefPoint();
    return TRUE;
}

// ---- Drags

void CGPElectricLightIF::SaveEnds()
{
    // Stored as x, y, x, y: ReshapeStep picks an end by index 0 or 2 and finds its y in the next
    // slot.
    m_nSavedEnds[0] = m_record.x1;
    m_nSavedEnds[1] = m_record.y1;
    m_nSavedEnds[2] = m_record.x2;
    m_nSavedEnds[3] = m_record.y2;
}

void CGPElectricLightIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    // A frame of no width gives no factor; the ends stay.
    if (nOldWidth == 0)
        return;
    // The width ratio is used for both axes, so the line keeps its angle. From width 400 to 200
    // the factor is 0.5, and a saved end 100 from the old left edge lands 50 from the new one. The
    // symbol's own width and height don't change.
    const double f = static_cast<double>(rcNew.right - 0LL - rcNew.left) / static_cast<double>(nOldWidth);
    auto mapX = [&](LONG x) { return PgSaturate(rcNew.left + 0LL + RoundToInt(f * (x - 0.0 - rcOld.left))); };
    auto mapY = [&](LONG y) { return PgSaturate(rcNew.top + 0LL + RoundToInt(f * (y - 0.0 - rcOld.top))); };
    m_record.x1 = mapX(m_nSavedEnds[0]);
    m_record.y1 = mapY(m_nSavedEnds[1]);
    m_record.x2 = mapX(m_nSavedEnds[2]);
    m_record.y2 = mapY(m_nSavedEnds[3]);
    AfterGeometryChange();
}

void CGPElectricLightIF::MoveStep(PgDragRecord* pRecord)
{
    const SIZE d = pRecord->szStep;
    m_record.x1 = PgSaturate(m_record.x1 + 0LL + d.cx);
    m_record.y1 = PgSaturate(m_record.y1 + 0LL + d.cy);
    m_record.x2 = PgSaturate(m_record.x2 + 0LL + d.cx);
    m_record.y2 = PgSaturate(m_record.y2 + 0LL + d.cy);
    // The reference point moves by the same step as the ends and so keeps its place relative to
    // them.
    SetRefPoint(PgSaturate(m_ptRef.x + 0LL + d.cx), PgSaturate(m_ptRef.y + 0LL + d.cy));
    AfterGeometryChange();
}

void CGPElectricLightIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    SaveEnds();
}

void CGPElectricLightIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace gp_electric_light;
    // szTotal counts from the start of the drag, which is why the end branch adds it to the saved
    // ends and not to the current ones.
    const SIZE d = pRecord->szTotal;
    const POINT ptCurrent = pRecord->ptCurrent;
    SEleLightRecord& r = m_record;
    const int nCode = GetHitCode();
    if (nCode == kElePtStart || nCode == kElePtEnd) {
        const int i = nCode == kElePtStart ? 0 : 2;
        POINT pt = {PgSaturate(m_nSavedEnds[i] + 0LL + d.cx), PgSaturate(m_nSavedEnds[i + 1] + 0LL + d.cy)};
        const POINT ptOther = nCode == kElePtStart ? POINT{r.x2, r.y2} : POINT{r.x1, r.y1};
        if (IsKeyDown(VK_MENU))
            pt = SnapToAxis(pt, ptOther);
        (nCode == kElePtStart ? r.x1 : r.x2) = pt.x;
        (nCode == kElePtStart ? r.y1 : r.y2) = pt.y;
    } else if (nCode == kElePtCentre) {
        const long long dx = r.x2 - 0LL - r.x1, dy = r.y2 - 0LL - r.y1;
        // Two coinciding terminals give no axis to place the component on: it stays.
        if (dx != 0 || dy != 0) {
            // The longer axis is the divisor, so it can't be zero here; a tie goes to y. On a line
            // from (0,0) to (0,800) a pointer at y = 200 gives 25.
            const double dPosition = std::llabs(dx) > std::llabs(dy)
                                         ? (ptCurrent.x - 0.0 - r.x1) * kHundredPercent / static_cast<double>(dx)
                                         : (ptCurrent.y - 0.0 - r.y1) * kHundredPercent / static_cast<double>(dy);
            // A pointer past either end is held at 0 or 100, and a fraction is cut off: 33.9
            // becomes 33.
            r.nPosition = static_cast<LONG>(std::clamp(dPosition, 0.0, static_cast<double>(kHundredPercent)));
        }
    } else if (nCode >= kElePtUpperLeft && nCode <= kElePtLowerRight) {
        // Pointer and centre are turned back until the line is level, so the x distance means
        // width and the y distance height. Each is doubled because the centre lies midway: 200
        // along and 100 across give 400 by 200. Distances are absolute, so crossing the centre
        // never gives a negative size.
        const double a = GetAxis(r).dAngle;
        POINT pt = ptCurrent;
        POINT ptCentre = m_pts[kElePtCentre];
        (void)RotatePointAbout(-a, r.x1, r.y1, &pt);
        (void)RotatePointAbout(-a, r.x1, r.y1, &ptCentre);
        r.nWidth = PgSaturate(2 * std::llabs(pt.x - 0LL - ptCentre.x));
        r.nHeight = PgSaturate(2 * std::llabs(pt.y - 0LL - ptCentre.y));
        // Square kinds follow the larger distance, so the 400 by 200 above becomes 400 by 400.
        if (IsSquareKind(r.byKind))
            r.nWidth = r.nHeight = std::max(r.nWidth, r.nHeight);
    }
    AfterGeometryChange();
}

// ---- Hit test

int CGPElectricLightIF::HitHandle(POINT pt)
{
    for (int i = kElePtStart; i <= kElePtLowerRight; ++i) {
        // A spring's centre is fixed by GetAxis without nPosition, so dragging it would change
        // nothing; its handle is neither hit nor drawn.
        if (i == kElePtCentre && IsEleSpringKind(m_record.byKind))
            continue;
        if (IsNearPoint(pt, m_pts[i])) {
            // ReshapeStep reads this code to know which point is being dragged.
            SetHitCode(i);
            return kGPHitHandle;
        }
    }
    return 0;
}

int CGPElectricLightIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    // Builds the points anew, so the test doesn't depend on an earlier recompute. Handles go
    // before the line, which passes through some of them, and the symbol's body comes last.
    ComputeSymbolPoints(m_record, m_pts);
    if (HitHandle(pt) != 0)
        return kGPHitHandle;
    if (HitTestSegment(pt, m_pts[kElePtStart], m_pts[kElePtEnd]))
        return kGPHitBody;
    return HitTestBody(pt);
}

// ---- Handles and drawing in the view

void CGPElectricLightIF::DrawControlPoints(CDC* pDC)
{
    POINT pts[gp_electric_light::kHandleCount];
    ComputeSymbolPoints(m_record, m_pts);
    // The copy is what gets converted; m_pts keeps document units for hit tests and corner drags.
    std::copy(m_pts, m_pts + gp_electric_light::kHandleCount, pts);
    PgDocToDevice(pts, static_cast<int>(gp_electric_light::kHandleCount), GetBoardViewContext());
    for (int i = kElePtStart; i <= kElePtLowerRight; ++i) {
        if (i == kElePtCentre && IsEleSpringKind(m_record.byKind))
            continue;
        DrawHandleSquare(pDC, pts[i]);
    }
}

// Converts the ends and the size, then computes the points afresh from the converted record, so
// that symbol and joints fit the device ends. Width uses the x scale and height the y scale; the
// position is a percentage and carries over.
void CGPElectricLightIF::DeviceRecord(SEleLightRecord* pDevice, POINT pts[kElePointCount]) const
{
    *pDevice = m_record;
    POINT ends[2] = {{m_record.x1, m_record.y1}, {m_record.x2, m_record.y2}};
    PgDocToDevice(ends, 2, GetBoardViewContext());
    pDevice->x1 = ends[0].x;
    pDevice->y1 = ends[0].y;
    pDevice->x2 = ends[1].x;
    pDevice->y2 = ends[1].y;
    pDevice->nWidth = PgDocLengthToDevice(m_record.nWidth, kAxisX);
    pDevice->nHeight = PgDocLengthToDevice(m_record.nHeight, kAxisY);
    ComputeSymbolPoints(*pDevice, pts);
}

void CGPElectricLightIF::DrawSymbolInView(CDC* pDC, BOOL bOutline)
{
    SEleLightRecord device;
    POINT pts[kElePointCount];
    DeviceRecord(&device, pts);
    DrawSymbol(pDC, device, pts, bOutline);
}

void CGPElectricLightIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // Square kinds are evened out in the record itself, before a device copy is taken from it.
    NormaliseSize();
    // A symbol whose ends coincide draws nothing, not even its terminals.
    if (m_record.x1 == m_record.x2 && m_record.y1 == m_record.y2)
        return;
    DrawSymbolInView(pDC, FALSE);
    // Puts the terminals at the record's ends before the base class goes on with the drawing.
    ComputeSymbolPoints();
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPElectricLightIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    NormaliseSize();
    if (m_record.x1 == m_record.x2 && m_record.y1 == m_record.y2)
        return;
    // Unlike DrawShape this ends with the symbol: the base class isn't called and the terminals
    // aren't moved.
    DrawSymbolInView(pDC, TRUE);
}

// ---- Records

void CGPElectricLightIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // ReadLeadingBlock takes the fields in this same order: four bytes with the kind last, then
    // seven longs. A change here needs the same change there.
    const BYTE head[4] = {m_record.szSymbol[0], m_record.szSymbol[1], m_record.byTerminator, m_record.byKind};
    pFile->Write(head, sizeof(head));
    for (LONG n : {m_record.x1, m_record.y1, m_record.x2, m_record.y2, m_record.nWidth, m_record.nHeight,
                   m_record.nPosition})
        pFile->WriteLong(n);
}

void CGPElectricLightIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Bytes the read doesn't fill remain 0.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_record.szSymbol[0] = head[0];
    m_record.szSymbol[1] = head[1];
    m_record.byTerminator = head[2];
    m_record.byKind = head[3];
    m_record.x1 = pFile->ReadLong();
    m_record.y1 = pFile->ReadLong();
    m_record.x2 = pFile->ReadLong();
    m_record.y2 = pFile->ReadLong();
    m_record.nWidth = pFile->ReadLong();
    m_record.nHeight = pFile->ReadLong();
    m_record.nPosition = pFile->ReadLong();
}

// Answers FALSE at the first end coordinate or size that is out of reach; OnOwnDataRead then
// refuses the record.
BOOL CGPElectricLightIF::IsOwnDataInReach()
{
    const SEleLightRecord& r = m_record;
    for (LONG n : {r.x1, r.y1, r.x2, r.y2, r.nWidth, r.nHeight})
        if (!IsCoordinateInReach(n))
            return FALSE;
    return TRUE;
}

void CGPElectricLightIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_lineStyle, nullptr, nullptr}, {nullptr, &m_fill, nullptr}, {nullptr, nullptr, &m_arrow}};
}

void CGPElectricLightIF::OnOwnDataRead()
{
    // The terminals are what wires hang on: a record with another number of child points is
    // damaged.
    if (GetChildCount() != kTerminalCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Sides are evened out first, because the symbol points and the bounds are worked out from
    // them.
    NormaliseSize();
    AfterGeometryChange();
    // The ends follow the terminals, whose places the record stored as well.
    if (!IsOwnDataInReach())
        AfxThrowArchiveException(CArchiveException::badIndex);
}
