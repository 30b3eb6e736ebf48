/*
 * Carries a framed apparatus from creation through dragging, hit testing and drawing, with four
 * document corners and a rotation as its only geometry. Scale, reshape and rotate tracks save the
 * corners at their begin call, work out each step from that copy and refresh the hit region at the
 * end, so a step needs its begin call first; a move adds its steps to the live corners. For
 * drawing and hitting, the corners are converted to device pixels and turned upright about corner
 * 0, the class's outline fractions are laid on that frame, and the points are turned back. The
 * body fill and the hit test share one cached region.
 */
#include "chemistry/apparatus/CPFramedIF.h"

#include <cmath>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/DocumentSite.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CCPFramedIF, CGPIFBase)

namespace cp_framed {

// Rotations are whole hundredths of a degree, so 9000 is a quarter turn.
constexpr int kFullTurn = 36000;
constexpr int kLeastCreationSize = 200;   // 1/100 mm
constexpr double kPi = 3.14159265358979323846;
constexpr int kCentreHandle = 4;
constexpr int kHandleHalf = 4;

int ReduceAngle(long long nAngle)
{
    // The remainder keeps the sign of the dividend, so a negative angle needs one more turn: -9000
    // stays -9000 here and leaves as 27000.
    long long n = nAngle % kFullTurn;
    if (n < 0)
        n += kFullTurn;
    return static_cast<int>(n);
}

// Rounded to the nearest, halves away from zero, and held within the 32-bit range.
LONG ScaledCoordinate(LONG nNewOrigin, double dScale, LONG nOffset)
{
    // The sum is formed in double and tested before the cast, because casting a value outside the
    // LONG range is undefined. With origin 100, scale 1.5 and offset 33 the product 49.5 rounds to
    // 50 and the result is 150.
    const double v = nNewOrigin + std::round(dScale * static_cast<double>(nOffset));
    if (v > 2147483637.0)
        return 2147483647;
    if (v < -2147483638.0)
        return -2147483647 - 1;
    return static_cast<LONG>(v);
}

// The records in order from the copies: lines from lines, fills and borders from fills.
void PutRecords(const std::vector<CPStyleRecord>& records, const std::vector<LineAttr>& lines,
                const std::vector<SFillBorder>& fills)
{
    // Fills and borders share one counter because their copies lie in one list. Records ordered
    // Line, Fill, Line, Border take lines[0], fills[0], lines[1], fills[1], so the copies must
    // have been gathered in the same record order.
    size_t nLine = 0;
    size_t nFill = 0;
    for (const CPStyleRecord& record : records) {
        if (record.kind == CPStyleRecord::Kind::Line)
            *static_cast<LineAttr*>(record.pRecord) = lines[nLine++];
        else if (record.kind == CPStyleRecord::Kind::Fill)
            *static_cast<SFillStyle*>(record.pRecord) = fills[nFill++];
        else
            *static_cast<SFillBorder*>(record.pRecord) = fills[nFill++];
    }
}

} // namespace cp_framed

CCPFramedIF::~CCPFramedIF() = default;

void CCPFramedIF::SetFrame(const POINT frame[4])
{
    for (size_t i = 0; i < m_frame.size(); ++i)
        m_frame[i] = frame[i];
    RecomputeBoundRect();
}

void CCPFramedIF::InitFromParams(const PgCreateParams* pParams)
{
    CGPIFBase::InitFromParams(pParams);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    // These default values stay in force when the document does not offer the defaults interface.
    ApparatusDefaults defaults;
    if (auto* pSite = dynamic_cast<CApparatusDefaultsSite*>(GetDocument()))
        pSite->GetApparatusDefaults(&defaults);
    m_byApparatusFlags = static_cast<BYTE>((defaults.bHaveFill != 0 ? kCPFlagLiquid : 0) |
                                           (defaults.bDrawPolish != 0 ? kCPFlagPolish : 0));
    // Only a class with several kinds reads the creation option, and only its low byte: 0x0102
    // gives kind 2. The result may still lie beyond the kind count, which IsKnownVariant tests
    // later.
    m_byVariant = GetKindCount() > 1 && pParams != nullptr ? static_cast<BYTE>(pParams->nOption & 0xFF) : 0;
    m_arrReserved = {0, 0};
    // Runs last so that the class can override the flags and the variant set above.
    ApplyDefaults(defaults);
}

// ---- Creation

int CCPFramedIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // All four corners start on the press point, and the outline drawn here is the one the first
    // OnCreateDrag takes away.
    m_frame.fill(POINT{x, y});
    RecomputeBoundRect();
    DrawDragOutline(PgTrackingDC());
    return 1;
}

int CCPFramedIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    // Drawing the unchanged outline a second time with the XOR pen erases it, so this has to come
    // before the corners move.
    DrawDragOutline(pTracking);
    // Corner 0 stays at the press point and corner 2 follows the pointer; corners 1 and 3 take one
    // coordinate from each. A press at (10,10) dragged to (50,30) gives (10,10), (50,10), (50,30),
    // (10,30), the order the rest of the code relies on.
    m_frame[2] = POINT{x, y};
    m_frame[1].x = x;
    m_frame[3].y = y;
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

int CCPFramedIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_framed;
    RECT rc;
    ComputeExtent(&rc);
    const int nLeast = HundredthsMmToDocUnits(kLeastCreationSize);
    // One side under 2 mm is enough for the drag to count as a click, even when the other side is
    // long.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast) {
        const SIZE size = GetDefaultSize();
        // The default size goes through the virtual OnCreateDrag, so a class that binds its width
        // to its height applies that rule here too, and the old outline is erased on the way.
        OnCreateDrag(m_frame[0].x + HundredthsMmToDocUnits(size.cx), m_frame[0].y + HundredthsMmToDocUnits(size.cy),
                     nFlags);
    } else if (RedragsAtRelease()) {
        OnCreateDrag(x, y, nFlags);
    }
    (void)RebuildHitRegion(nullptr);
    ResetRefPoint();
    return 1;
}

// ---- Move, scale, reshape, rotate

void CCPFramedIF::StepCorners(SIZE szStep)
{
    for (POINT& pt : m_frame) {
        // The sum is made in 64 bits, so it cannot overflow before PgSaturate brings it back to a
        // coordinate.
        pt.x = PgSaturate(static_cast<long long>(pt.x) + szStep.cx);
        pt.y = PgSaturate(static_cast<long long>(pt.y) + szStep.cy);
    }
    // The reference point takes the same step, which keeps its place relative to the corners.
    m_ptRef.x = PgSaturate(static_cast<long long>(m_ptRef.x) + szStep.cx);
    m_ptRef.y = PgSaturate(static_cast<long long>(m_ptRef.y) + szStep.cy);
    RecomputeBoundRect();
}

void CCPFramedIF::BeginMove(PgDragRecord* pRecord)
{
    (void)BeginAttachDrag(pRecord);
}

void CCPFramedIF::MoveStep(PgDragRecord* pRecord)
{
    // A nonzero result ends the step here, so the pointer's own step is not added on top of the
    // snap.
    if (SnapAttachment(pRecord) != 0)
        return;
    StepCorners(pRecord->szStep);
}

void CCPFramedIF::EndMove(PgDragRecord* pRecord)
{
    (void)RedrawAttachment(pRecord);
    (void)RebuildHitRegion(nullptr);
}

void CCPFramedIF::MoveBy(int dx, int dy)
{
    PlayProgrammaticMove(dx, dy);
}

void CCPFramedIF::BeginScale()
{
    // ScaleByRects always starts from this copy, so the rounding of one step is not carried into
    // the next.
    m_savedFrame = m_frame;
}

// Uniform by the width ratio, so the apparatus keeps its proportions whatever the vertical
// drag. An old width of 0 gives no ratio: the corners stay.
void CCPFramedIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    if (ScalePointsUniformly(rcSource, rcTarget, m_savedFrame.data(), m_frame.data(), static_cast<int>(m_frame.size())))
        RecomputeBoundRect();
}

BOOL CCPFramedIF::ScalePointsUniformly(const RECT& rcSource, const RECT& rcTarget, const POINT* pSaved, POINT* pOut,
                                       int nCount)
{
    using namespace cp_framed;
    // Widened first, since the difference of two 32-bit edges can exceed 32 bits.
    const long long nOldWidth = static_cast<long long>(rcSource.right) - rcSource.left;
    if (nOldWidth == 0)
        return FALSE;
    // The one factor serves both axes. A source from 0 to 200 and a target from 50 to 350 give
    // 1.5, so a saved x of 40 becomes 50 + 60 = 110.
    const double dScale = static_cast<double>(static_cast<long long>(rcTarget.right) - rcTarget.left) / nOldWidth;
    for (int i = 0; i < nCount; ++i) {
        pOut[i].x = ScaledCoordinate(rcTarget.left, dScale, pSaved[i].x - rcSource.left);
        pOut[i].y = ScaledCoordinate(rcTarget.top, dScale, pSaved[i].y - rcSource.top);
    }
    return TRUE;
}

void CCPFramedIF::EndScale()
{
    (void)RebuildHitRegion(nullptr);
    ResetRefPoint();
}

void CCPFramedIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    m_savedFrame = m_frame;
}

void CCPFramedIF::ReshapeStep(PgDragRecord* pRecord)
{
    // The hit code that HitTest stored says which handle is dragged. The new corners come from the
    // saved frame and the current pointer, not from the previous step.
    ResizeFrameByHandle(m_frame.data(), m_savedFrame.data(), GetHitCode(), pRecord->ptCurrent);
    RecomputeBoundRect();
}

void CCPFramedIF::ReshapeCornersOnly(const PgDragRecord* pRecord)
{
    // Resized in a local copy and stored through SetFrameOnly, which leaves the bounding rectangle
    // at its old value until EndReshape.
    std::array<POINT, 4> frame = m_frame;
    ResizeFrameByHandle(frame.data(), m_savedFrame.data(), GetHitCode(), pRecord->ptCurrent);
    SetFrameOnly(frame.data());
}

void CCPFramedIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    (void)RebuildHitRegion(nullptr);
    // Needed for the classes that step with ReshapeCornersOnly, whose bounding rectangle is still
    // the one from before the track.
    RecomputeBoundRect();
    ResetRefPoint();
}

void CCPFramedIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_savedFrame = m_frame;
    // RotateStep needs the starting rotation as well as the starting corners, since both are
    // turned by the total angle.
    m_nRotationAtBegin = GetRotation();
}

// The rotation follows the total angle from the rotation the track began with, so that the
// steps of a drag add no rounding of their own.
void CCPFramedIF::RotateStep(PgDragRecord* pRecord)
{
    using namespace cp_framed;
    for (size_t i = 0; i < m_frame.size(); ++i)
        RotatePointInt(&m_frame[i], pRecord->ptCentre, m_savedFrame[i], pRecord->dTotalAngle);
    // Radians become hundredths of a degree: a total of pi/2 is 9000, and from a starting rotation
    // of 30000 the sum 39000 is reduced to 3000.
    const long long nTurn = std::llround(pRecord->dTotalAngle * 18000.0 / kPi);
    SetRotation(ReduceAngle(static_cast<long long>(m_nRotationAtBegin) + nTurn));
    RecomputeBoundRect();
}

void CCPFramedIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    (void)RebuildHitRegion(nullptr);
    RecomputeBoundRect();
}

RECT* CCPFramedIF::ComputeExtent(RECT* pOut)
{
    // Only the corners count; line widths and figures reaching outside the frame do not enlarge
    // the extent.
    return BoundingRectOfPoints(m_frame.data(), static_cast<int>(m_frame.size()), pOut);
}

// ---- Hit testing

int CCPFramedIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    // The order decides which target wins where several overlap: the base's own hits, the class
    // handles, the frame handles, the late handles, and the body only after all of them.
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return nBase;
    if (const int nClass = HitTestClassHandles(pt); nClass != kPgHitMiss)
        return nClass;
    if (const int nCode = HitTestFrameHandles(m_frame.data(), pt); nCode != 0) {
        // Kept for the reshape track, which reads it back through GetHitCode to know the handle.
        SetHitCode(nCode);
        return kPgHitHandle;
    }
    if (const int nLate = HitTestLateHandles(pt); nLate != kPgHitMiss)
        return nLate;
    // A kind the class does not know has no body to hit.
    if (!IsKnownVariant())
        return kPgHitMiss;
    // The region is in device pixels, so a converted copy is tested, while the extras still get
    // the document point.
    POINT ptDevice = pt;
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    if (RebuildHitRegion(nullptr) && m_hitRegion.PtInRegion(ptDevice))
        return kPgHitInside;
    return HitTestExtras(pt);
}

// ---- Drawing helpers

CPUprightFrame UprightFrameOf(const POINT frame[4], int nRotation, int nContext)
{
    using namespace cp_framed;
    std::array<POINT, 4> device = {frame[0], frame[1], frame[2], frame[3]};
    PgDocToDevice(device.data(), static_cast<int>(device.size()), nContext);
    CPUprightFrame upright;
    upright.p0 = device[0];
    upright.dAngle = ReduceAngle(nRotation) * kPi / 18000.0;
    std::array<POINT, 4> turned = device;
    // Turning by the negative angle about corner 0 makes the edges run along the axes, so the
    // width can be read from corner 1 and the height from corner 3. Both are signed: an unrotated
    // frame dragged leftwards has a negative width, and its figures come out mirrored.
    RotatePointsInt(device[0], device.data(), -upright.dAngle, turned.data(), static_cast<int>(turned.size()));
    upright.nWidth = turned[1].x - turned[0].x;
    upright.nHeight = turned[3].y - turned[0].y;
    upright.nFrameHeight = upright.nHeight;
    return upright;
}

CPUprightFrame CCPFramedIF::GetUprightFrame() const
{
    return UprightFrameOf(m_frame.data(), GetRotation(), GetBoardViewContext());
}

void EmitFramePoints(const CPUprightFrame& frame, const CPOutlinePoint* pTable, int nCount, std::vector<POINT>& points,
                     std::vector<BYTE>& types)
{
    // Marks where this table begins, because the vector may already hold points of earlier tables
    // that have been turned once and must not be turned again.
    const size_t nFirst = points.size();
    for (int i = 0; i < nCount; ++i) {
        const CPOutlinePoint& p = pTable[i];
        // The marker is matched exactly and replaced by the frame's height; as a fraction it would
        // give a coordinate far out of range. Other products are cut towards zero, so 0.25 of a
        // height of 101 is 25.
        const LONG y = p.k == kCPFrameBottom ? frame.p0.y + frame.nFrameHeight
                                             : frame.p0.y + static_cast<LONG>(p.k * frame.nHeight);
        points.push_back(POINT{frame.p0.x + static_cast<LONG>(p.f * frame.nWidth), y});
        types.push_back(p.byType);
    }
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst, nCount);
}

POINT FramePointOf(const POINT frame[4], int nRotation, double f, double k)
{
    using namespace cp_framed;
    const double dAngle = ReduceAngle(nRotation) * kPi / 18000.0;
    std::array<POINT, 4> upright = {frame[0], frame[1], frame[2], frame[3]};
    RotatePointsInt(frame[0], frame, -dAngle, upright.data(), static_cast<int>(upright.size()));
    // On an unrotated frame at (100,100), 200 wide and 400 high, the fractions (0.5, 0.25) give
    // (200,200). Working in document units keeps the result independent of the view.
    POINT pt = {upright[0].x + static_cast<LONG>(f * (upright[1].x - upright[0].x)),
                upright[0].y + static_cast<LONG>(k * (upright[3].y - upright[0].y))};
    POINT ptTurned = pt;
    RotatePointInt(&ptTurned, frame[0], pt, dAngle);
    return ptTurned;
}

POINT CCPFramedIF::FramePointInDoc(double f, double k) const
{
    return FramePointOf(m_frame.data(), GetRotation(), f, k);
}

int ReduceApparatusAngle(long long nAngle)
{
    return cp_framed::ReduceAngle(nAngle);
}

void CCPFramedIF::DrawFigure(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                             const LineAttr* pStyle)
{
    if (points.empty())
        return;
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
}

CDC* CCPFramedIF::FigureDC(CDC* pDC, CDC& scratch)
{
    if (pDC == nullptr)
        pDC = PgTrackingDC();
    // The scratch DC belongs to the caller because the returned pointer may refer to it; it has to
    // live as long as that pointer is used.
    if (pDC == nullptr && scratch.CreateCompatibleDC(nullptr))
        pDC = &scratch;
    return pDC;
}

BOOL CCPFramedIF::FigureToRegion(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types, CRgn* pOut)
{
    CDC scratch;
    pDC = FigureDC(pDC, scratch);
    // Leaving here keeps whatever region pOut already holds; past this point the old one is
    // deleted before the new one is made.
    if (pDC == nullptr || points.empty() || !pDC->BeginPath())
        return FALSE;
    (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
    (void)pDC->CloseFigure();
    (void)pDC->EndPath();
    if (HRGN(*pOut) != nullptr)
        pOut->DeleteObject();
    return PathToRegionAtOrigin(pDC, pOut);
}

// The body's figures are taken on every call, and the region is made again only when they or
// the DC's mapping differ from the ones it was made from.
BOOL CCPFramedIF::RebuildHitRegion(CDC* pDC)
{
    CDC scratch;
    // An unknown variant is treated like a missing DC: region and key are both dropped, so a later
    // call with a known variant builds afresh.
    pDC = IsKnownVariant() ? FigureDC(pDC, scratch) : nullptr;
    if (pDC == nullptr) {
        if (HRGN(m_hitRegion) != nullptr)
            m_hitRegion.DeleteObject();
        m_hitRegionKey.reset();
        return FALSE;
    }
    FigureRegionKey key;
    key.mapping = DCMapping::Of(*pDC);
    const CPUprightFrame frame = GetUprightFrame();
    // The figures are numbered from 0 until EmitBody returns FALSE, so a class must refuse some
    // index or this loop never ends.
    for (int nFigure = 0;; ++nFigure) {
        FigureRegionKey::Figure figure;
        if (!EmitBody(frame, nFigure, figure.points, figure.types))
            break;
        key.figures.push_back(std::move(figure));
    }
    // The key also remembers a body that gave no region, so such a body returns FALSE here without
    // being tried again.
    if (m_hitRegionKey && *m_hitRegionKey == key)
        return HRGN(m_hitRegion) != nullptr;
    if (HRGN(m_hitRegion) != nullptr)
        m_hitRegion.DeleteObject();
    for (const FigureRegionKey::Figure& figure : key.figures) {
        CRgn part;
        if (FigureToRegion(pDC, figure.points, figure.types, &part)) {
            // CombineRgn needs an existing destination, so an empty region is made when the first
            // usable figure arrives. If no figure yields a region, the handle stays null and the
            // result is FALSE.
            if (HRGN(m_hitRegion) == nullptr)
                (void)m_hitRegion.CreateRectRgn(0, 0, 0, 0);
            (void)m_hitRegion.CombineRgn(&m_hitRegion, &part, RGN_OR);
        }
    }
    m_hitRegionKey = std::move(key);
    return HRGN(m_hitRegion) != nullptr;
}

void CCPFramedIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr || !IsKnownVariant())
        return;
    std::vector<POINT> points;
    std::vector<BYTE> types;
    // No pen is chosen here, so the DC's current one draws; the creation drag relies on that to
    // erase with a second identical call.
    EmitOutline(GetUprightFrame(), points, types);
    if (!points.empty())
        (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
}

void CCPFramedIF::DrawPathOutline(CDC* pDC)
{
    DrawDragOutline(pDC);
}

void CCPFramedIF::DrawFramedShape(CDC* pDC, CUnitMapper* pMapper, int nFlags, const SFillStyle* pFill,
                                  const LineAttr* pLine)
{
    // The fill comes before the outline so that it does not cover the inner half of the stroke.
    // With an unknown variant both are skipped and only the base's drawing remains.
    if (RebuildHitRegion(pDC))
        FillRegionStyled(pDC, &m_hitRegion, pFill, nullptr);
    if (IsKnownVariant()) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitOutline(GetUprightFrame(), points, types);
        DrawFigure(pDC, points, types, pLine);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

// The eight outer points of the 3 x 3 handle grid, in the board's own conversion.
void DrawFrameHandleSquares(CDC* pDC, const POINT frame[4], int nContext)
{
    using namespace cp_framed;
    const POINT* f = frame;
    // The grid runs row by row while the corners run around the frame, so corner 3 lands at index
    // 6 and corner 2 at index 8. Index 4 is the middle of the diagonal, the centre that is skipped
    // below.
    POINT grid[9] = {f[0], {PgMid(f[0].x, f[1].x), PgMid(f[0].y, f[1].y)}, f[1],
                     {PgMid(f[0].x, f[3].x), PgMid(f[0].y, f[3].y)}, {PgMid(f[0].x, f[2].x), PgMid(f[0].y, f[2].y)},
                     {PgMid(f[1].x, f[2].x), PgMid(f[1].y, f[2].y)}, f[3],
                     {PgMid(f[3].x, f[2].x), PgMid(f[3].y, f[2].y)}, f[2]};
    PgDocToDevice(grid, 9, nContext);
    for (int i = 0; i < 9; ++i) {
        if (i != kCentreHandle)
            pDC->Rectangle(grid[i].x - kHandleHalf, grid[i].y - kHandleHalf, grid[i].x + kHandleHalf, grid[i].y + kHandleHalf);
    }
}

void CCPFramedIF::DrawControlPoints(CDC* pDC)
{
    DrawFrameHandleSquares(pDC, m_frame.data(), GetBoardViewContext());
}

void DrawLiquidSurface(CDC* pDC, POINT ptLeft, POINT ptRight, COLORREF crLiquid)
{
    LineAttr surface;
    surface.crColor = crLiquid;
    StyledDC styled(pDC);
    styled.SetLineStyle(&surface, ViewScale::ByView);
    styled.MoveTo(ptLeft);
    styled.LineTo(ptRight);
}

void StrokeOrTraceFigure(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                         const LineAttr* pStyle)
{
    if (pStyle != nullptr)
        CCPFramedIF::DrawFigure(pDC, points, types, pStyle);
    else if (!points.empty())
        (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
}

void DrawWithMaskRecords(const std::vector<CPStyleRecord>& records, const std::function<void()>& fnDraw)
{
    // Plain fills are kept in the border list too, which gives the single fill sequence that
    // PutStyleRecordCopies reads back.
    std::vector<SFillBorder> borders;
    std::vector<LineAttr> lines;
    for (const CPStyleRecord& record : records) {
        switch (record.kind) {
        case CPStyleRecord::Kind::Line:
            lines.push_back(*static_cast<LineAttr*>(record.pRecord));
            LineAttr::AdjustForMaskRender(*static_cast<LineAttr*>(record.pRecord));
            break;
        case CPStyleRecord::Kind::Fill:
            borders.push_back(SFillBorder());
            // A Fill record is only an SFillStyle, so just that part of the new entry is filled;
            // reading it as a border would run past the record.
            static_cast<SFillStyle&>(borders.back()) = *static_cast<SFillStyle*>(record.pRecord);
            SFillStyle::AdjustForMaskRender(*static_cast<SFillStyle*>(record.pRecord));
            break;
        case CPStyleRecord::Kind::Border:
            borders.push_back(*static_cast<SFillBorder*>(record.pRecord));
            SFillStyle::AdjustForMaskRender(*static_cast<SFillBorder*>(record.pRecord));
            break;
        }
    }
    // The drawing reads the element's own records, which hold the adapted values only until the
    // copies are put back.
    fnDraw();
    PutStyleRecordCopies(records, lines, borders);
}

// Every style record follows the mask render mode for this drawing only.
void CCPFramedIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The records point at the element's own members, so DrawShape sees the adapted styles without
    // being told of them.
    DrawWithMaskRecords(GetStyleRecords(), [&] { DrawShape(pDC, pMapper, nFlags); });
}

void PutStyleRecordCopies(const std::vector<CPStyleRecord>& records, const std::vector<LineAttr>& lines,
                          const std::vector<SFillBorder>& fills)
{
    cp_framed::PutRecords(records, lines, fills);
}

// ---- Style items

LineAttr* CCPFramedIF::GetMainLineRecord()
{
    for (const CPStyleRecord& record : GetStyleRecords()) {
        if (record.kind == CPStyleRecord::Kind::Line)
            return static_cast<LineAttr*>(record.pRecord);
    }
    return nullptr;
}

SFillStyle* CCPFramedIF::GetMainFillRecord()
{
    for (const CPStyleRecord& record : GetStyleRecords()) {
        // The first record that is not a line is taken, so a Border counts as the main fill when
        // it comes first.
        if (record.kind != CPStyleRecord::Kind::Line)
            return static_cast<SFillStyle*>(record.pRecord);
    }
    return nullptr;
}

// Kinds 2 and 3 carry their value in the pointer itself, as the board passes them.
void ApplyApparatusStyleItem(LineAttr* pLine, SFillStyle* pFill, int nKind, const void* pValue)
{
    // For kinds 2 and 3 a null pointer is the value 0, not a missing value, so those cases test
    // only the line record; the other kinds ignore a null.
    const UINT_PTR nValue = reinterpret_cast<UINT_PTR>(pValue);
    switch (nKind) {
    case 0:
        if (pFill != nullptr && pValue != nullptr)
            *pFill = *static_cast<const SFillStyle*>(pValue);
        break;
    case 1:
        if (pLine != nullptr && pValue != nullptr)
            pLine->crColor = *static_cast<const COLORREF*>(pValue);
        break;
    case 2:
        if (pLine != nullptr)
            pLine->nWidth = static_cast<DWORD>(nValue);
        break;
    case 3:
        if (pLine != nullptr)
            pLine->byDashType = static_cast<BYTE>(nValue & 0xFF);
        break;
    case kPgStyleWholeLine:
        if (pLine != nullptr && pValue != nullptr)
            *pLine = *static_cast<const LineAttr*>(pValue);
        break;
    default:
        break;
    }
}

void CCPFramedIF::SetStyleItem(int nKind, const void* pValue)
{
    // Both getters are virtual, so a class can direct style items to other records, or return null
    // to ignore them.
    ApplyApparatusStyleItem(GetMainLineRecord(), GetMainFillRecord(), nKind, pValue);
}
