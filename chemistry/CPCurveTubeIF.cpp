/*
 * Keeps a bent tube as three document points, two ends and a corner, and works out its extent,
 * handles, outline and sleeves from them. Creation and reshaping move the points and then
 * recompute the bounding rectangle. Drawing turns the points into device pixels first and builds
 * the band there, the same band for the drag outline and the finished shape. Loading and saving
 * share one fixed block, followed by the style records in the order GetStyleRecords lists them.
 */
#include "chemistry/CPCurveTubeIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/PgDragRecord.h"
#include "Pg/PgView.h"
#include "chemistry/CPTubeBand.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CCPCurveTubeIF, CCPTubeIF)

namespace cp_curve_tube {

constexpr UINT kIdsSleeveAtFirst = 1339;
constexpr UINT kIdsSleeveAtSecond = 1341;
constexpr LONG kCreationOffset = 60;
constexpr int kLeastSize = 200;      // 1/100 mm, twice over
constexpr int kClickWidth = 3000;    // 1/100 mm
constexpr int kClickHeight = 2000;   // 1/100 mm
constexpr DWORD kSleeveLineWidth = 20;
constexpr COLORREF kSleeveColor = 0xC0C0C0;
constexpr int kSegmentTolerance = 34;

POINT Offset(POINT pt, SIZE sz)
{
    // The sum is made in 64 bits, so it cannot overflow before PgSaturate narrows it.
    return POINT{PgSaturate(static_cast<long long>(pt.x) + sz.cx), PgSaturate(static_cast<long long>(pt.y) + sz.cy)};
}

POINT Middle(POINT a, POINT b)
{
    return POINT{PgMid(a.x, b.x), PgMid(a.y, b.y)};
}

} // namespace cp_curve_tube

// Example: a leg from (0,0) to a bend at (100,0), the other end at (100,100), dragged by (30,20).
// The moved leg lies on y = 20 and the other leg on x = 100, so the bend becomes (100,20).
POINT SlideBendAlong(POINT ptSavedEnd, POINT ptSavedBend, POINT ptOtherSaved, SIZE szTotal)
{
    using cp_curve_tube::Offset;
    POINT ptMiddle;
    MidpointRounded(&ptMiddle, ptSavedEnd, ptSavedBend);
    const POINT ptEnd = Offset(ptSavedEnd, szTotal);
    const POINT ptMiddleMoved = Offset(ptMiddle, szTotal);
    auto toD = [](POINT p) { return DPOINT{static_cast<double>(p.x), static_cast<double>(p.y)}; };
    DPOINT meet;
    IntersectLinesByPoints(&meet, toD(ptSavedBend), toD(ptOtherSaved), toD(ptEnd), toD(ptMiddleMoved));
    // Legs in one straight line have no single meeting point, and nearly straight ones can meet
    // very far away. The saved bend is kept then; the limit of 2.0e9 lies just below the largest
    // 32-bit value, so the rounding below fits.
    if (!std::isfinite(meet.x) || !std::isfinite(meet.y) || std::fabs(meet.x) > 2.0e9 || std::fabs(meet.y) > 2.0e9)
        return ptSavedBend;
    return POINT{RoundToInt(meet.x), RoundToInt(meet.y)};
}

void CCPCurveTubeIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace cp_curve_tube;
    m_nTubeRadius = 35;
    m_nSleeveLength = 300;
    m_nSleeveThickness = 50;
    m_byTubeFlags = kSleeveAtFirst;
    m_arrReserved = {0, 0, 0};
    CCPTubeIF::InitFromParams(pParams);
    ApparatusDefaults defaults;
    // A document that is no defaults site leaves the outline and background as ApparatusDefaults
    // constructs them. The sleeve's line and fill do not depend on the document.
    if (auto* pSite = dynamic_cast<CApparatusDefaultsSite*>(GetDocument()))
        pSite->GetApparatusDefaults(&defaults);
    m_outlineStyle = defaults.outlineStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_sleeveStyle = LineAttr();
    m_sleeveStyle.byDashType = 1;
    m_sleeveStyle.nWidth = kSleeveLineWidth;
    m_sleeveStyle.crColor = 0;
    m_sleeveFill = SFillStyle(0, kSleeveColor, 0, -1);
}

// The radius widens the rectangle as document units.
RECT* CCPCurveTubeIF::ComputeExtent(RECT* pOut)
{
    const POINT points[3] = {GetFirstEnd(), GetSecondEnd(), GetCorner()};
    BoundingRectOfPoints(points, 3, pOut);
    NormalizeRectInPlace(pOut);
    const LONG r = PgClampCoordinate(m_nTubeRadius);
    *pOut = RECT{PgSaturate(static_cast<long long>(pOut->left) - r), PgSaturate(static_cast<long long>(pOut->top) - r),
                 PgSaturate(static_cast<long long>(pOut->right) + r), PgSaturate(static_cast<long long>(pOut->bottom) + r)};
    return pOut;
}

// ---- Creation: the tube leaves its upper end level and enters its lower end plumb.

int CCPCurveTubeIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    using cp_curve_tube::kCreationOffset;
    (void)SnapEnd(kFirstEnd, POINT{x, y});
    PlaceEnd(kSecondEnd, POINT{x, y});
    // Snapping may have moved the end off the press point, so the starting shape is built from
    // where the end now lies: the second end 60 units right and down, the corner level with the
    // first end and straight above the second.
    const POINT ptFirst = GetEndPos(kFirstEnd);
    SetPoint(kFirstEnd, ptFirst);
    SetPoint(kSecondEnd, POINT{ptFirst.x + kCreationOffset, ptFirst.y + kCreationOffset});
    SetPoint(kCorner, POINT{ptFirst.x + kCreationOffset, ptFirst.y});
    RecomputeBoundRect();
    DrawDragOutline(PgTrackingDC());
    // The press itself is kept, not the snapped point, because OnCreateDrag snaps it again as
    // whichever end it becomes.
    m_ptOrigin = POINT{x, y};
    return 1;
}

int CCPCurveTubeIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The ends can swap roles during the drag, since the upper point is always the first end.
    // Without snapping, a press at (0,500) dragged to (300,100) gives the first end (300,100), the
    // second end (0,500) and the corner (0,100).
    const BOOL bOriginUpper = m_ptOrigin.y <= y;
    const POINT ptUpper = bOriginUpper ? m_ptOrigin : POINT{x, y};
    const POINT ptLower = bOriginUpper ? POINT{x, y} : m_ptOrigin;
    CDC* pTracking = PgTrackingDC();
    // Goes over the outline the previous step left, so it must come before any point changes; the
    // new outline is drawn at the end.
    DrawDragOutline(pTracking);
    for (const auto& [nEnd, pt] : {std::pair{kFirstEnd, ptUpper}, std::pair{kSecondEnd, ptLower}}) {
        MarkEnd(nEnd);
        (void)SnapEnd(nEnd, pt);
        TakeEndPos(nEnd);
    }
    // Computed after both ends have settled, so the legs stay level and plumb even when snapping
    // shifted an end.
    SetPoint(kCorner, POINT{GetSecondEnd().x, GetFirstEnd().y});
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

int CCPCurveTubeIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_curve_tube;
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = 2 * HundredthsMmToDocUnits(kLeastSize);
    // One side under twice 2 mm is enough to treat the gesture as a click. The drag step is then
    // run with the pointer 30 mm right of and 20 mm below the first end.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)
        OnCreateDrag(GetFirstEnd().x + HundredthsMmToDocUnits(kClickWidth), GetFirstEnd().y + HundredthsMmToDocUnits(kClickHeight),
                     nFlags);
    else
        OnCreateDrag(x, y, nFlags);
    RecomputeBoundRect();
    NoteTouchedElements(FALSE);
    return 1;
}

// ---- Reshaping

void CCPCurveTubeIF::MoveLegWithEnd(int nEnd, const PgDragRecord* pRecord)
{
    using cp_curve_tube::Offset;
    const int nOther = nEnd == kFirstEnd ? kSecondEnd : kFirstEnd;
    const POINT ptEnd = Offset(GetSavedPoint(nEnd), pRecord->szTotal);
    // Works from the saved points and the drag's total offset, not from the last step, so rounding
    // does not build up over a long drag.
    SetPoint(kCorner, SlideBendAlong(GetSavedPoint(nEnd), GetSavedPoint(kCorner), GetSavedPoint(nOther), pRecord->szTotal));
    SetPoint(nEnd, ptEnd);
    PlaceEnd(nEnd, ptEnd);
}

// A leg dragged by its middle leaves the end it carries free, even over a connection point.
void CCPCurveTubeIF::ReshapeStep(PgDragRecord* pRecord)
{
    switch (GetHitCode()) {
    case kHitFirstEnd:
        ReshapeEnd(kFirstEnd, pRecord);
        break;
    case kHitSecondEnd:
        ReshapeEnd(kSecondEnd, pRecord);
        break;
    case kHitFirstMiddle:
        MoveLegWithEnd(kFirstEnd, pRecord);
        break;
    case kHitSecondMiddle:
        MoveLegWithEnd(kSecondEnd, pRecord);
        break;
    case kHitCorner:
        SetPoint(kCorner, cp_curve_tube::Offset(GetSavedPoint(kCorner), pRecord->szTotal));
        break;
    // Hits on the body of a leg, kHitFirstLeg and kHitSecondLeg, reshape nothing.
    default:
        break;
    }
    RecomputeBoundRect();
}

// Ends moved together carry the corner; one end moved alone turns its leg about the bend.
void CCPCurveTubeIF::FollowEnds(const std::array<POINT, kMostPoints>& old)
{
    const SIZE szFirst = {GetFirstEnd().x - old[kFirstEnd].x, GetFirstEnd().y - old[kFirstEnd].y};
    const SIZE szSecond = {GetSecondEnd().x - old[kSecondEnd].x, GetSecondEnd().y - old[kSecondEnd].y};
    // Both ends shifted by (10,5) take a corner from (100,0) to (110,5). With unequal shifts the
    // corner is left where it is.
    if (szFirst.cx == szSecond.cx && szFirst.cy == szSecond.cy)
        SetPoint(kCorner, cp_curve_tube::Offset(old[kCorner], szFirst));
}

// ---- Hit testing: handles by their points, then the legs; no base handles.

int CCPCurveTubeIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace cp_curve_tube;
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    const POINT ptCorner = GetCorner();
    // The first match wins, so when a short tube brings handles together an end beats a middle and
    // a middle beats the corner. Handles go before the legs because they lie on the legs and would
    // otherwise be hidden by them.
    const std::pair<POINT, int> handles[] = {{GetFirstEnd(), kHitFirstEnd},
                                             {GetSecondEnd(), kHitSecondEnd},
                                             {Middle(ptCorner, GetFirstEnd()), kHitFirstMiddle},
                                             {Middle(ptCorner, GetSecondEnd()), kHitSecondMiddle},
                                             {ptCorner, kHitCorner}};
    for (const auto& [ptHandle, nCode] : handles) {
        if (IsPointNearPoint(ptHandle, pt, 0, kHitPointTolerance)) {
            SetHitCode(nCode);
            return kPgHitHandle;
        }
    }
    const int nWidth = PgClampCoordinate(m_nTubeRadius);
    // Both legs reach the corner, so a point near the bend that misses the handles counts as the
    // first leg. The code stored here is what ReshapeStep later switches on; a miss leaves the old
    // one in place.
    if (IsPointNearSegment(ptCorner, GetFirstEnd(), pt, nWidth, kSegmentTolerance)) {
        SetHitCode(kHitFirstLeg);
        return kPgHitInside;
    }
    if (IsPointNearSegment(ptCorner, GetSecondEnd(), pt, nWidth, kSegmentTolerance)) {
        SetHitCode(kHitSecondLeg);
        return kPgHitInside;
    }
    return kPgHitMiss;
}

std::vector<POINT> CCPCurveTubeIF::GetControlPoints() const
{
    using cp_curve_tube::Middle;
    // These are the five handles HitTest looks for, in the same order.
    return {GetFirstEnd(), GetSecondEnd(), Middle(GetFirstEnd(), GetCorner()), Middle(GetCorner(), GetSecondEnd()),
            GetCorner()};
}

// ---- Drawing

std::array<POINT, 3> CCPCurveTubeIF::DevicePoints() const
{
    // Callers unpack the result by position, so the order first end, second end, corner must hold.
    std::array<POINT, 3> points = {GetFirstEnd(), GetSecondEnd(), GetCorner()};
    PgDocToDevice(points.data(), 3, GetBoardViewContext());
    return points;
}

int CCPCurveTubeIF::DeviceLength(int nHundredthsMm) const
{
    // Goes from hundredths of a millimetre to document units and then to pixels. The clamp comes
    // first because ReadFields keeps the lengths as stored.
    return PgDocLengthToDevice(HundredthsMmToDocUnits(PgClampCoordinate(nHundredthsMm)), 1);
}

std::vector<POINT> CCPCurveTubeIF::Band(std::vector<BYTE>& types) const
{
    const auto [p1, p2, c] = DevicePoints();
    const int w = DeviceLength(m_nTubeRadius);
    const POINT m = TubeBendCentre(c, p1, p2, w);
    // Both legs are laid out from the corner outward, so the +w wall of one continues as the -w
    // wall of the other. Pairing equal signs would cross the band at the bend.
    const CPTubeWall first[2] = {MakeTubeWall(c, p1, w), MakeTubeWall(c, p1, -w)};
    const CPTubeWall second[2] = {MakeTubeWall(c, p2, w), MakeTubeWall(c, p2, -w)};
    CPTubeFigure band;
    // The path runs along one side from the first end round the bend to the second, crosses that
    // end, comes back along the other side and returns to its starting point, which closes the
    // figure.
    band.MoveTo(first[0].ptTo);
    band.BendTo(FootOnWall(m, first[0]), WallsMeet(first[0], second[1]), FootOnWall(m, second[1]));
    band.LineTo(second[1].ptTo);
    band.LineTo(second[0].ptTo);
    band.BendTo(FootOnWall(m, second[0]), WallsMeet(second[0], first[1]), FootOnWall(m, first[1]));
    band.LineTo(first[1].ptTo);
    band.LineTo(first[0].ptTo);
    types = std::move(band.types);
    return band.points;
}

void CCPCurveTubeIF::DrawDragOutline(CDC* pDC)
{
    // Without a tracking context the points still move; just the outline is skipped.
    if (pDC == nullptr)
        return;
    std::vector<BYTE> types;
    const std::vector<POINT> points = Band(types);
    (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
}

void CCPCurveTubeIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    std::vector<BYTE> types;
    const std::vector<POINT> points = Band(types);
    DrawFilledFigure(pDC, points, types, &m_backgroundFill, &m_outlineStyle);
    const auto [p1, p2, c] = DevicePoints();
    // The sleeve stands out past the tube wall by its thickness: with the initial values, 35 + 50
    // = 85 hundredths of a millimetre from the axis against the tube's 35.
    const int t = DeviceLength(m_nTubeRadius) + DeviceLength(m_nSleeveThickness);
    const int nLength = DeviceLength(m_nSleeveLength);
    // The two bits are independent, so neither, either or both ends may have a sleeve. Sleeves are
    // drawn after the band to cover its ends.
    for (const auto& [byBit, ptEnd] : {std::pair{kSleeveAtFirst, p1}, std::pair{kSleeveAtSecond, p2}}) {
        if ((m_byTubeFlags & byBit) == 0)
            continue;
        const CPTubeFigure sleeve = TubeEndSleeve(c, ptEnd, t, nLength);
        DrawFilledFigure(pDC, sleeve.points, sleeve.types, &m_sleeveFill, &m_sleeveStyle);
    }
}

// ---- Records: the block with the corner first, then outline, background, sleeve fill and
// sleeve line in every form.

std::vector<CPStyleRecord> CCPCurveTubeIF::GetStyleRecords()
{
    using Kind = CPStyleRecord::Kind;
    // Reading and writing both use this list, so changing its order changes the stored format. The
    // pointers lead to the members themselves, which lets ReadFields fill them.
    return {{Kind::Line, &m_outlineStyle}, {Kind::Fill, &m_backgroundFill}, {Kind::Fill, &m_sleeveFill}, {Kind::Line, &m_sleeveStyle}};
}

void CCPCurveTubeIF::WriteFields(CEasyFile* pFile, RecordForm /*form*/) const
{
    BYTE block[kBlockSize] = {};
    block[0] = m_arrReserved[0];
    block[1] = m_byTubeFlags;
    block[2] = m_arrReserved[1];
    block[3] = m_arrReserved[2];
    // Four single bytes and nine 4-byte values make up the 40 bytes. The corner is stored first,
    // although its point index is the last.
    const LONG words[9] = {GetCorner().x,   GetCorner().y, GetFirstEnd().x,    GetFirstEnd().y,   GetSecondEnd().x,
                           GetSecondEnd().y, m_nTubeRadius, m_nSleeveLength, m_nSleeveThickness};
    std::memcpy(block + 4, words, sizeof(words));
    pFile->Write(block, kBlockSize);
    WriteStyleRecords(pFile, const_cast<CCPCurveTubeIF*>(this)->GetStyleRecords());
}

void CCPCurveTubeIF::ReadFields(CEasyFile* pFile, RecordForm /*form*/)
{
    BYTE block[kBlockSize] = {};
    // A short block throws before any member has been changed.
    if (pFile->Read(block, kBlockSize) != kBlockSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ReadStyleRecords(pFile, GetStyleRecords());
    LONG words[9] = {};
    std::memcpy(words, block + 4, sizeof(words));
    m_arrReserved = {block[0], block[2], block[3]};
    m_byTubeFlags = block[1];
    // Coordinates are clamped on loading, while the three sizes below are kept as stored and so
    // are written back unchanged.
    SetPoint(kCorner, POINT{PgClampCoordinate(words[0]), PgClampCoordinate(words[1])});
    SetPoint(kFirstEnd, POINT{PgClampCoordinate(words[2]), PgClampCoordinate(words[3])});
    SetPoint(kSecondEnd, POINT{PgClampCoordinate(words[4]), PgClampCoordinate(words[5])});
    m_nTubeRadius = words[6];
    m_nSleeveLength = words[7];
    m_nSleeveThickness = words[8];
}

int CCPCurveTubeIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_curve_tube;
    // The sheet is given pointers to the members themselves; the sleeve's thickness is not among
    // them.
    return ShowTubeSheet(TubeSheet{&m_outlineStyle, &m_sleeveStyle, &m_backgroundFill, &m_sleeveFill, &m_byTubeFlags,
                                   {{kIdsSleeveAtFirst, kSleeveAtFirst}, {kIdsSleeveAtSecond, kSleeveAtSecond}},
                                   &m_nTubeRadius, &m_nSleeveLength});
}
