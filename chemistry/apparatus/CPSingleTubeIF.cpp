/*
 * Keeps a straight tube as two points, a radius and flag bits for a rubber sleeve at either end,
 * and draws it as bands along a segment frame. Creating, reshaping and turning move the two points
 * and then work out the bounding rectangle again, which would otherwise stay at the old place. An
 * end that snaps takes its snapped position; a free one follows the pointer and may be aligned
 * with the other end by a key. Records hold a block of numbers followed by the styles, whose order
 * depends on the record form.
 */
#include "chemistry/apparatus/CPSingleTubeIF.h"

#include <cstring>

#include "Pg/ApparatusDefaultsSite.h"
#include "framework/DocumentSite.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/PgView.h"
#include "chemistry/apparatus/CPSegmentFrame.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CCPSingleTubeIF, CCPTubeIF)

namespace cp_single_tube {

constexpr UINT kIdsRubberAtStart = 1339;
constexpr UINT kIdsRubberAtEnd = 1341;
constexpr LONG kCreationOffset = 60;
constexpr int kLeastWidth = 200;      // 1/100 mm, twice over
constexpr int kClickLength = 3000;    // 1/100 mm
constexpr DWORD kRubberLineWidth = 20;
constexpr COLORREF kRubberColor = 0xC0C0C0;
constexpr int kSegmentTolerance = 34;

BOOL IsKeyDown(int nVirtKey)
{
    // The high bit says the key is down at this moment; the mask drops the low bit, which can be
    // set by an earlier press.
    return (GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

// The closed rectangle from x0 to x1 along the frame, h either side of its axis.
void EmitBand(const CPSegmentFrame& frame, double x0, double x1, double h, std::vector<POINT>& points,
              std::vector<BYTE>& types)
{
    // The fifth corner repeats the first to close the band. x1 may be less than x0, which the
    // sleeve at the end uses to run backward from it.
    const POINT corners[5] = {frame.At(x0, -h), frame.At(x1, -h), frame.At(x1, h), frame.At(x0, h), frame.At(x0, -h)};
    for (int i = 0; i < 5; ++i) {
        points.push_back(corners[i]);
        types.push_back(i == 0 ? kCPMoveTo : kCPLineTo);
    }
}

} // namespace cp_single_tube

void CCPSingleTubeIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace cp_single_tube;
    // Drawing takes these sizes in 1/100 mm: a radius of 0.35 mm, and sleeves 5 mm long with a
    // wall of 0.5 mm.
    m_nRadius = 35;
    m_byFlags = kRubberAtStart;
    m_arrReserved = {0, 0, 0};
    m_nRubberLength = 500;
    m_nRubberWall = 50;
    CCPTubeIF::InitFromParams(pParams);
    ApparatusDefaults defaults;
    // If the document offers no defaults, the cast gives null and the styles of a freshly built
    // ApparatusDefaults are used.
    if (auto* pSite = dynamic_cast<CApparatusDefaultsSite*>(GetDocument()))
        pSite->GetApparatusDefaults(&defaults);
    m_outline = defaults.outlineStyle;
    m_background = defaults.backgroundFill;
    // The rubber styles are fixed here and take nothing from the document.
    m_rubberLine = LineAttr();
    m_rubberLine.byDashType = 1;
    m_rubberLine.nWidth = kRubberLineWidth;
    m_rubberLine.crColor = 0;
    m_rubberFill = SFillStyle(0, kRubberColor, 0, -1);
}

// The radius taken as document units, as the hit test takes it.
RECT* CCPSingleTubeIF::ComputeExtent(RECT* pOut)
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    const CPSegmentFrame frame = MakeSegmentFrame(GetStart(), GetEnd());
    // A level tube from (0, 0) to (1000, 0) with radius 35 has corners at y -35 and 35; a slanted
    // one gets the upright rectangle round its turned corners.
    cp_single_tube::EmitBand(frame, 0.0, frame.dLength, m_nRadius, points, types);
    BoundingRectOfPoints(points.data(), static_cast<int>(points.size()), pOut);
    return NormalizeRectInPlace(pOut);
}

// ---- Creation

int CCPSingleTubeIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    (void)SnapEnd(kFirstEnd, POINT{x, y});
    PlaceEnd(kSecondEnd, POINT{x, y});
    // Read back from the end and not taken from x and y, so that a snapped start keeps its snapped
    // place.
    const POINT ptStart = GetEndPos(kFirstEnd);
    SetPoint(kFirstEnd, ptStart);
    // The offset on both axes gives the first outline a length and a direction before the pointer
    // has moved; the next drag step replaces it.
    SetPoint(kSecondEnd, POINT{ptStart.x + cp_single_tube::kCreationOffset, ptStart.y + cp_single_tube::kCreationOffset});
    RecomputeBoundRect();
    // OnCreateDrag starts by drawing over this outline, so the two calls belong together.
    DrawDragOutline(PgTrackingDC());
    return 1;
}

// A free end follows the pointer; with Shift held it lies level or plumb with the start.
int CCPSingleTubeIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    // Drawing the outline again at the old points takes it off the tracking DC, so this must come
    // before the second point changes.
    DrawDragOutline(pTracking);
    MarkEnd(kSecondEnd);
    POINT ptEnd = {x, y};
    // A snap goes before Shift; a snapped end is not pulled off its place by the alignment.
    if (SnapEnd(kSecondEnd, ptEnd))
        ptEnd = GetEndPos(kSecondEnd);
    else if (cp_single_tube::IsKeyDown(VK_SHIFT))
        AlignSegmentEnd(&ptEnd, GetStart());
    SetPoint(kSecondEnd, ptEnd);
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

// Only the width is tested: a drag straight up or down gives the default tube as a click does.
// The end point takes the tube's end, so that following the ends later keeps the tube made.
int CCPSingleTubeIF::OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_single_tube;
    RECT rc;
    GetBoundRect(&rc);
    // Below 4 mm across, the tube becomes a level one running 30 mm to the right of its start.
    if (rc.right - rc.left < 2 * HundredthsMmToDocUnits(kLeastWidth)) {
        const POINT ptStart = GetStart();
        SetPoint(kSecondEnd, POINT{ptStart.x + HundredthsMmToDocUnits(kClickLength), ptStart.y});
        PlaceEnd(kSecondEnd, GetEnd());
    }
    RecomputeBoundRect();
    NoteTouchedElements(FALSE);
    ResetRefPoint();
    PutEndPointsOnEnds();
    // Worked out once more because the step before it deals with the end points, after the touched
    // elements have been noted.
    RecomputeBoundRect();
    return 1;
}

// ---- Tracks

// A free end follows the pointer from where it was, aligned with the other end while Alt is
// held; the side handles change nothing.
void CCPSingleTubeIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    // HitTest sets these two codes for the end handles, and they decide which end moves while the
    // other stays.
    if (nCode == kHitStart || nCode == kHitEnd) {
        const int nEnd = nCode == kHitStart ? kFirstEnd : kSecondEnd;
        const int nOther = nEnd == kFirstEnd ? kSecondEnd : kFirstEnd;
        MarkEnd(nEnd);
        if (SnapEnd(nEnd, pRecord->ptCurrent)) {
            TakeEndPos(nEnd);
        } else {
            const POINT ptSaved = GetSavedPoint(nEnd);
            // The total movement is added to the saved point, so steps do not pile up and letting
            // go of Alt brings the free position back. A saved (100, 100) moved by (30, -5) gives
            // (130, 95); with Alt and the other end at (0, 90) it becomes (130, 90).
            POINT pt = {ptSaved.x + pRecord->szTotal.cx, ptSaved.y + pRecord->szTotal.cy};
            if (cp_single_tube::IsKeyDown(VK_MENU))
                AlignSegmentEnd(&pt, GetPoint(nOther));
            SetPoint(nEnd, pt);
        }
    }
    RecomputeBoundRect();
}

void CCPSingleTubeIF::EndScale()
{
    CCPTubeIF::EndScale();
    ResetRefPoint();
}

void CCPSingleTubeIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    // RotateStep turns these saved points, so they must be taken before the first step.
    SavePoints();
}

void CCPSingleTubeIF::RotateStep(PgDragRecord* pRecord)
{
    const POINT saved[2] = {GetSavedPoint(kFirstEnd), GetSavedPoint(kSecondEnd)};
    POINT turned[2];
    // The ends are turned from their saved places by the total angle, which keeps rounding from
    // growing with the number of steps.
    RotateSegmentEnds(saved, pRecord->ptCentre, pRecord->dTotalAngle, turned);
    SetPoint(kFirstEnd, turned[0]);
    SetPoint(kSecondEnd, turned[1]);
    // The stored rotation already holds the earlier steps, so it takes the step angle; adding the
    // total would count them again.
    SetRotation(AddRotationStep(GetRotation(), pRecord->dStepAngle));
    RecomputeBoundRect();
}

void CCPSingleTubeIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    PutEndPointsOnEnds();
    RecomputeBoundRect();
}

// ---- Hit testing: the base's handles, the two ends, the side points, then the tube.

int CCPSingleTubeIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // A hit found by the base ends the test, so its handles win over the tube's where they
    // overlap.
    if (const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return nBase;
    const CPSegmentHandles handles = GetSegmentHandles(GetStart(), GetEnd(), m_nRadius);
    switch (FindSegmentHandle(handles, pt)) {
    case 0:
        SetHitCode(kHitStart);
        return kPgHitHandle;
    case 1:
        SetHitCode(kHitEnd);
        return kPgHitHandle;
    // The side points count as handles, but no end code is set for them here.
    case 3:
    case 4:
        return kPgHitHandle;
    default:
        break;
    }
    return IsPointNearSegment(GetStart(), GetEnd(), pt, m_nRadius, cp_single_tube::kSegmentTolerance) ? kPgHitInside
                                                                                                       : kPgHitMiss;
}

// ---- Drawing

void CCPSingleTubeIF::EmitBody(std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    POINT ends[2] = {GetStart(), GetEnd()};
    // The ends are converted before the frame is built, so the frame's length and the band are in
    // device units; the radius must be converted as well, from 1/100 mm through document units.
    PgDocToDevice(ends, 2, GetBoardViewContext());
    const CPSegmentFrame frame = MakeSegmentFrame(ends[0], ends[1]);
    const int r = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nRadius), 1);
    cp_single_tube::EmitBand(frame, 0.0, frame.dLength, r, points, types);
}

void CCPSingleTubeIF::DrawDragOutline(CDC* pDC)
{
    // With no DC there is nothing to draw on, so callers may pass the tracking DC without a test.
    if (pDC == nullptr)
        return;
    std::vector<POINT> points;
    std::vector<BYTE> types;
    EmitBody(points, types);
    (void)PolyDrawCompat(pDC, points.data(), types.data(), static_cast<int>(points.size()));
}

// The rubber tubes are drawn over the glass.
void CCPSingleTubeIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    using cp_single_tube::EmitBand;
    std::vector<POINT> points;
    std::vector<BYTE> types;
    EmitBody(points, types);
    DrawFilledFigure(pDC, points, types, &m_background, &m_outline);
    POINT ends[2] = {GetStart(), GetEnd()};
    PgDocToDevice(ends, 2, GetBoardViewContext());
    const CPSegmentFrame frame = MakeSegmentFrame(ends[0], ends[1]);
    const int r = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nRadius), 1);
    const int nLength = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nRubberLength), 1);
    // Half the sleeve's outer width, the tube's radius plus the wall: 35 and 50 make 85, so a 0.7
    // mm tube carries a 1.7 mm sleeve, apart from device rounding.
    const int h = r + PgDocLengthToDevice(HundredthsMmToDocUnits(m_nRubberWall), 1);
    const double len = frame.dLength;
    // With a tube 1000 long and sleeves of 200, the first band runs from 0 to 200 and the second
    // from 1000 back to 800. The bits are tested one by one, so a tube may have both sleeves or
    // neither.
    for (const auto& [byBit, x0, x1] : {std::tuple{kRubberAtStart, 0.0, static_cast<double>(nLength)},
                                        std::tuple{kRubberAtEnd, len, len - nLength}}) {
        if ((m_byFlags & byBit) == 0)
            continue;
        // EmitBand appends, so the arrays must be emptied or the figure before would be filled
        // again in the rubber's style.
        points.clear();
        types.clear();
        EmitBand(frame, x0, x1, h, points, types);
        DrawFilledFigure(pDC, points, types, &m_rubberFill, &m_rubberLine);
    }
}

// ---- Records: the block, then the styles in the order of the form.

std::vector<CPStyleRecord> CCPSingleTubeIF::GetStyleRecords()
{
    return GetRecordOrder(RecordForm::Copy);
}

std::vector<CPStyleRecord> CCPSingleTubeIF::GetRecordOrder(RecordForm form)
{
    using Kind = CPStyleRecord::Kind;
    // The two forms differ in where the rubber line stands: last here, second below. Writing and
    // reading both take their order from this method, so changing it would make stored records
    // read into the wrong styles.
    if (form == RecordForm::Document)
        return {{Kind::Line, &m_outline}, {Kind::Fill, &m_background}, {Kind::Fill, &m_rubberFill}, {Kind::Line, &m_rubberLine}};
    return {{Kind::Line, &m_outline}, {Kind::Line, &m_rubberLine}, {Kind::Fill, &m_background}, {Kind::Fill, &m_rubberFill}};
}

void CCPSingleTubeIF::WriteFields(CEasyFile* pFile, RecordForm form) const
{
    BYTE block[kBlockSize] = {};
    // The block holds the radius in bytes 0 to 3, the flags in byte 4, three reserved bytes and
    // then these six numbers from byte 8 to 31. ReadFields uses the same offsets.
    const LONG words[6] = {GetStart().x, GetStart().y, GetEnd().x, GetEnd().y, m_nRubberLength, m_nRubberWall};
    std::memcpy(block, &m_nRadius, 4);
    block[4] = m_byFlags;
    std::memcpy(block + 5, m_arrReserved.data(), 3);
    std::memcpy(block + 8, words, sizeof(words));
    pFile->Write(block, kBlockSize);
    // The records point at members that can be changed, hence the cast; the same list serves
    // reading.
    WriteStyleRecords(pFile, const_cast<CCPSingleTubeIF*>(this)->GetRecordOrder(form));
}

void CCPSingleTubeIF::ReadFields(CEasyFile* pFile, RecordForm form)
{
    BYTE block[kBlockSize] = {};
    // A short block throws before a member has been touched.
    if (pFile->Read(block, kBlockSize) != kBlockSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The styles follow the block in the file, so they are read before the block is unpacked;
    // should that throw, the points and sizes keep their old values.
    ReadStyleRecords(pFile, GetRecordOrder(form));
    LONG words[6] = {};
    std::memcpy(&m_nRadius, block, 4);
    // Numbers from a file may be of any size, so the radius, the points and the sleeve sizes are
    // limited before geometry uses them.
    m_nRadius = PgClampCoordinate(m_nRadius);
    m_byFlags = block[4];
    // Kept as read, so that WriteFields puts the same three bytes back.
    std::memcpy(m_arrReserved.data(), block + 5, 3);
    std::memcpy(words, block + 8, sizeof(words));
    SetPoint(kFirstEnd, POINT{PgClampCoordinate(words[0]), PgClampCoordinate(words[1])});
    SetPoint(kSecondEnd, POINT{PgClampCoordinate(words[2]), PgClampCoordinate(words[3])});
    m_nRubberLength = PgClampCoordinate(words[4]);
    m_nRubberWall = PgClampCoordinate(words[5]);
}

int CCPSingleTubeIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_single_tube;
    // The sheet gets the addresses of the members, and a caption goes with the flag bit it stands
    // for. The wall thickness is not handed over.
    return ShowTubeSheet(TubeSheet{&m_outline, &m_rubberLine, &m_background, &m_rubberFill, &m_byFlags,
                                   {{kIdsRubberAtStart, kRubberAtStart}, {kIdsRubberAtEnd, kRubberAtEnd}}, &m_nRadius,
                                   &m_nRubberLength});
}
