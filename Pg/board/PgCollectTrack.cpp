// The board as the select tool moves and resizes it: the elements follow each step as
// exclusive-or outlines and are recomputed at the end; the coordinate frame's own handles move
// the origin or resize only the coordinate rectangle. Also the selection feedback, the size
// the status bar shows and a line format applied to the board.

#include "Pg/board/PgCollect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "Pg/board/PgBase.h"
// FIXME: the board reaches the coordinate axes; needs an axis interface the board declares (what the coordinate system asks of its axes).
#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgPtLineCrossIF.h"
#include "Pg/PgView.h"
#include "framework/FormatRecord.h"
#include "graphics/FillStyle.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "platform/gdi/DC.h"
#include "view/SelectTrackRecord.h"

namespace pg_collect_track {

// A press this near an axis line grabs the board, not an element.
constexpr int kAxisGrabTolerance = 34;
constexpr COLORREF kSelectionOutlineColour = RGB(0x80, 0x80, 0x80);
constexpr int kFullTurn = 36000;

// lRecord carries a pointer to the select tool's record; 0 gives a default record. The step sizes
// serve code that moves its state on bit by bit, the totals serve code that starts again from a
// saved state.
PgDragRecord FromTrackRecord(LPARAM lRecord)
{
    PgDragRecord record;
    const auto* pTrack = reinterpret_cast<const SelectTrackRecord*>(lRecord);
    if (pTrack == nullptr)
        return record;
    record.ptStart = pTrack->ptStart;
    record.ptPrevious = pTrack->ptPrev;
    record.ptCurrent = pTrack->ptCur;
    record.nHitCode = pTrack->nKind;
    record.szStep = SIZE{pTrack->dxStep, pTrack->dyStep};
    record.szTotal = SIZE{pTrack->dxTotal, pTrack->dyTotal};
    record.ptCentre = pTrack->ptRotationCentre;
    record.dStepAngle = pTrack->dStepAngle;
    record.dTotalAngle = pTrack->dTotalAngle;
    record.nFlags = pTrack->nModifiers;
    return record;
}

// Two calls with the element unmoved cancel out, so the tracking code draws in pairs around each
// step. Without a tracking device context nothing is drawn.
void DrawOutline(CPgBase* pHandle)
{
    if (CDC* pDC = PgTrackingDC(); pDC != nullptr && pHandle != nullptr)
        pHandle->DrawDragOutline(pDC);
}

// Differences below 2 count as 1, so that no ratio divides by zero.
long long AtLeastOne(long long n)
{
    return n < 2 ? 1 : n;
}

// Maps a coordinate from one span to another, in 64 bits because the product can exceed a LONG;
// PgSaturate brings the result back. With n 150, a span of 200 starting at 100 and a target span
// of 400 starting at 0, the result is 0 + 50 * 400 / 200 = 100.
LONG MapProportional(LONG n, LONG nFrom, long long nFromSpan, LONG nTo, long long nToSpan)
{
    return PgSaturate(nTo + (static_cast<long long>(n) - nFrom) * nToSpan / AtLeastOne(nFromSpan));
}

RECT Normalised(RECT rc)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    return rc;
}

// Equal sides do not count as inverted, so a rectangle may shrink to nothing but not turn over.
BOOL IsInverted(const RECT& rc)
{
    return rc.left > rc.right || rc.top > rc.bottom ? TRUE : FALSE;
}

} // namespace pg_collect_track


// ---- Selection feedback

void CPgCollect::DrawTrackingOutline(WPARAM wDC, LPARAM /*lUnused1*/, LPARAM /*lUnused2*/)
{
    auto* pDC = reinterpret_cast<CDC*>(wDC);
    if (pDC == nullptr)
        return;
    DrawSelectionOutline(pDC);
}

// Draws the handles and control points of the selection in exclusive-or, so a second identical
// call erases them. If RestoreSavedSelection brings back a saved selection for the drawing, both
// lists are put back afterwards from copies taken before that call.
void CPgCollect::DrawSelectionOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const std::vector<CPgBase*> arrSelection = m_arrSelection;
    const std::vector<CPgBase*> arrSaved = m_arrSavedDragSet;
    const BOOL bRestored = RestoreSavedSelection();
    {
        CDCSaver saved(*pDC);
        CPen pen(PS_SOLID, 1, pg_collect_track::kSelectionOutlineColour);
        pDC->SelectObject(&pen);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_XORPEN);
        for (CPgBase* pSelected : m_arrSelection) {
            if (CPgInterface* pImpl = pSelected->GetImpl()) {
                pImpl->DrawHandles(pDC);
                pImpl->DrawControlPoints(pDC);
            }
        }
    }
    if (bRestored) {
        m_arrSelection = arrSelection;
        m_arrSavedDragSet = arrSaved;
    }
}

// ---- Moving the whole board

void CPgCollect::DrawElementOutlines()
{
    for (CPgBase* pElement : m_arrObjects)
        pg_collect_track::DrawOutline(pElement);
}

// Puts up the first set of outlines, which the first TrackMove erases, and tells the elements that
// a move begins. On a shown board, a press near an axis line drops the selection, so that the drag
// counts for the board.
void CPgCollect::BeginMoveTrack(LPARAM lRecord)
{
    m_track = pg_collect_track::FromTrackRecord(lRecord);
    if (IsShown() && IsNearAxisLine(m_track.ptStart))
        ClearSelection();
    ClearDependents();
    for (CPgBase* pElement : m_arrObjects) {
        pg_collect_track::DrawOutline(pElement);
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->BeginMove(&m_track);
    }
    if (CDC* pDC = PgTrackingDC())
        DrawSelectionOutline(pDC);
}

// Erases the outlines, moves the elements by this step and draws them again; the order matters
// because exclusive-or drawing erases at the old place alone. The coordinate rectangle moves
// along, so steps of 5 and 3 shift it by 8.
void CPgCollect::TrackMove(LPARAM lRecord)
{
    m_track = pg_collect_track::FromTrackRecord(lRecord);
    DrawElementOutlines();
    for (CPgBase* pElement : m_arrObjects) {
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->MoveStep(&m_track);
    }
    DrawElementOutlines();
    ::OffsetRect(&m_rcCoord, m_track.szStep.cx, m_track.szStep.cy);
}

void CPgCollect::EndMoveTrack(LPARAM lRecord)
{
    m_track = pg_collect_track::FromTrackRecord(lRecord);
    // TrackMove has shifted the coordinate rectangle, so the mapping is renewed before the
    // elements finish their move and are recomputed.
    UpdateMapping();
    for (CPgBase* pElement : m_arrObjects) {
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->EndMove(&m_track);
    }
    RecomputeAll();
    UpdateBounds();
}

BOOL CPgCollect::IsNearAxisLine(POINT pt) const
{
    POINT ends[4];
    // Entries 0 and 1 are the ends of the x axis, 2 and 3 those of the y axis. An axis that is not
    // shown cannot be grabbed.
    ComputeAxisEnds(GetOriginPos(), m_rcCoord, m_nRotationAngle, &ends[0], &ends[1], &ends[2], &ends[3]);
    const PgCoordSettings& settings = Settings();
    const BOOL bNearX = settings.byXAxisShown != 0 &&
                        IsPointNearSegment(ends[0], ends[1], pt, static_cast<int>(settings.arrStyles[kCoordStyleXAxis].nWidth),
                                           pg_collect_track::kAxisGrabTolerance);
    const BOOL bNearY = settings.byYAxisShown != 0 &&
                        IsPointNearSegment(ends[2], ends[3], pt, static_cast<int>(settings.arrStyles[kCoordStyleYAxis].nWidth),
                                           pg_collect_track::kAxisGrabTolerance);
    return bNearX || bNearY;
}

// ---- Resizing the whole board

void CPgCollect::BeginResizeTrack(LPARAM lRecord)
{
    m_track = pg_collect_track::FromTrackRecord(lRecord);
    ClearDependents();
    // The starting bounds, coordinate rectangle and settings are saved because the steps of a
    // board resize work from them and the total drag, not from the step before. Rounding errors
    // therefore do not add up.
    m_rcResizeBounds = m_rcBounds;
    m_rcResizeCoord = m_rcCoord;
    m_resizeSettings = Settings();
    // A drag on the coordinate frame's own handles is not a board resize: an axis moves the whole
    // board, and the other handles go to the frame methods. TrackResize and EndResizeTrack repeat
    // this test, so the hit index must stay the same from press to release.
    if (m_track.nHitCode == kCoordHit) {
        if (GetHitIndex() == kCoordHitAxis)
            BeginMoveTrack(lRecord);
        else
            BeginFrameTrack();
        return;
    }
    for (CPgBase* pElement : m_arrObjects) {
        pg_collect_track::DrawOutline(pElement);
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->BeginScale();
    }
    if (CDC* pDC = PgTrackingDC())
        DrawSelectionOutline(pDC);
}

// Works out the new rectangle from the saved bounds and the total drag, then scales the elements
// from the saved bounds to it and lets the coordinate frame follow.
void CPgCollect::TrackResize(LPARAM lRecord)
{
    m_track = pg_collect_track::FromTrackRecord(lRecord);
    if (m_track.nHitCode == kCoordHit) {
        if (GetHitIndex() == kCoordHitAxis)
            TrackMove(lRecord);
        else
            FrameTrackStep();
        return;
    }
    const long long nSavedWidth = static_cast<long long>(m_rcResizeBounds.right) - m_rcResizeBounds.left;
    const long long nSavedHeight = static_cast<long long>(m_rcResizeBounds.bottom) - m_rcResizeBounds.top;
    RECT rcNew = m_rcResizeBounds;
    ResizeRectByHandleWithRatio(&rcNew, m_track.nHitCode, m_track.szTotal.cx, m_track.szTotal.cy,
                                static_cast<double>(nSavedWidth) / static_cast<double>(nSavedHeight < 2 ? 1 : nSavedHeight));
    // Leaves before the first outline call. A return between the erasing call and the redrawing
    // one would leave the outlines on the screen out of step.
    if (pg_collect_track::IsInverted(rcNew))
        return;
    DrawElementOutlines();
    for (CPgBase* pElement : m_arrObjects) {
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->ScaleByRects(m_rcResizeBounds, rcNew);
    }
    DrawElementOutlines();
    ScaleCoordinateFrame(rcNew);
}

// The coordinate rectangle, the origin offsets and the unit lengths follow the board's new
// rectangle in proportion to the rectangle the resize began with.
void CPgCollect::ScaleCoordinateFrame(const RECT& rcNew)
{
    const RECT& rcFrom = m_rcResizeBounds;
    const long long nFromWidth = static_cast<long long>(rcFrom.right) - rcFrom.left;
    const long long nFromHeight = static_cast<long long>(rcFrom.bottom) - rcFrom.top;
    const long long nToWidth = static_cast<long long>(rcNew.right) - rcNew.left;
    const long long nToHeight = static_cast<long long>(rcNew.bottom) - rcNew.top;
    // With bounds going from 0..1000 to 0..500, a coordinate edge at 200 moves to 100.
    RECT rcCoord = {pg_collect_track::MapProportional(m_rcResizeCoord.left, rcFrom.left, nFromWidth, rcNew.left, nToWidth),
                    pg_collect_track::MapProportional(m_rcResizeCoord.top, rcFrom.top, nFromHeight, rcNew.top, nToHeight),
                    pg_collect_track::MapProportional(m_rcResizeCoord.right, rcFrom.left, nFromWidth, rcNew.left, nToWidth),
                    pg_collect_track::MapProportional(m_rcResizeCoord.bottom, rcFrom.top, nFromHeight, rcNew.top, nToHeight)};
    m_rcCoord = pg_collect_track::Normalised(rcCoord);
    PgCoordSettings& settings = Settings();
    settings.nOriginOffsetX = PgSaturate(m_resizeSettings.nOriginOffsetX * nToWidth / pg_collect_track::AtLeastOne(nFromWidth));
    settings.nOriginOffsetY = PgSaturate(m_resizeSettings.nOriginOffsetY * nToHeight / pg_collect_track::AtLeastOne(nFromHeight));
    // Both unit lengths follow the change in width, which keeps their proportion to each other. A
    // unit of 500 with the width going from 1000 to 600 becomes 300; a negative length counts as
    // 0.
    const unsigned long long nSavedCoordWidth =
        static_cast<unsigned long long>(pg_collect_track::AtLeastOne(static_cast<long long>(m_rcResizeCoord.right) - m_rcResizeCoord.left));
    const unsigned long long nCoordWidth =
        static_cast<unsigned long long>(std::max<long long>(0, static_cast<long long>(m_rcCoord.right) - m_rcCoord.left));
    settings.nXUnitLength = PgSaturate(static_cast<long long>(static_cast<unsigned long long>(std::max<LONG>(0, m_resizeSettings.nXUnitLength)) *
                                                              nCoordWidth / nSavedCoordWidth));
    settings.nYUnitLength = PgSaturate(static_cast<long long>(static_cast<unsigned long long>(std::max<LONG>(0, m_resizeSettings.nYUnitLength)) *
                                                              nCoordWidth / nSavedCoordWidth));
}

void CPgCollect::EndResizeTrack(LPARAM lRecord)
{
    m_track = pg_collect_track::FromTrackRecord(lRecord);
    if (m_track.nHitCode == kCoordHit) {
        if (GetHitIndex() == kCoordHitAxis)
            EndMoveTrack(lRecord);
        else
            EndFrameTrack();
        return;
    }
    for (CPgBase* pElement : m_arrObjects) {
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->EndScale();
    }
    // The mapping is renewed first, so that the elements are recomputed with the scaled coordinate
    // frame in place, and the bounds are brought up to date last.
    UpdateMapping();
    RecomputeAll();
    UpdateBounds();
}

// Resizes the board in one go, without tracking: each element begins, scales and ends at once. A
// drag that would turn the board over is dropped before anything has changed.
void CPgCollect::TransformPoints(WPARAM nHandle, LPARAM dx, LPARAM dy)
{
    const int nDx = static_cast<int>(dx);
    const int nDy = static_cast<int>(dy);
    const auto Ratio = [](const RECT& rc) {
        const long long nHeight = static_cast<long long>(rc.bottom) - rc.top;
        return static_cast<double>(static_cast<long long>(rc.right) - rc.left) / static_cast<double>(nHeight < 2 ? 1 : nHeight);
    };
    const RECT rcOld = m_rcBounds;
    RECT rcNew = rcOld;
    ResizeRectByHandleWithRatio(&rcNew, static_cast<int>(nHandle), nDx, nDy, Ratio(rcOld));
    if (pg_collect_track::IsInverted(rcNew))
        return;
    for (CPgBase* pElement : m_arrObjects) {
        if (CPgInterface* pImpl = pElement->GetImpl()) {
            pImpl->BeginScale();
            pImpl->ScaleByRects(rcOld, rcNew);
            pImpl->EndScale();
        }
    }
    // The coordinate rectangle is resized by the same handle and offsets with its own ratio, not
    // mapped in proportion as ScaleCoordinateFrame does.
    RECT rcCoord = m_rcCoord;
    ResizeRectByHandleWithRatio(&rcCoord, static_cast<int>(nHandle), nDx, nDy, Ratio(rcCoord));
    SetRect(rcCoord);
    UpdateMapping();
    RecomputeAll();
    UpdateBounds();
}

// ---- The coordinate frame's own handles

void CPgCollect::BeginFrameTrack()
{
    // Dragging the origin moves elements, so they are told and outlined first. The other frame
    // handles change the coordinate rectangle and leave the elements alone until the end.
    if (GetHitIndex() != kCoordHitOrigin)
        return;
    for (CPgBase* pElement : m_arrObjects) {
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->BeginMove(&m_track);
        pg_collect_track::DrawOutline(pElement);
    }
}

// For the origin, the new offset is the saved one plus the total drag, and the elements move by
// the step. For the other handles the rectangle changes by the step and the offsets make up for
// it.
void CPgCollect::FrameTrackStep()
{
    PgCoordSettings& settings = Settings();
    if (GetHitIndex() == kCoordHitOrigin) {
        settings.nOriginOffsetX = PgSaturate(static_cast<long long>(m_resizeSettings.nOriginOffsetX) + LengthToHiMetric(m_track.szTotal.cx));
        settings.nOriginOffsetY = PgSaturate(static_cast<long long>(m_resizeSettings.nOriginOffsetY) + LengthToHiMetric(m_track.szTotal.cy));
        DrawElementOutlines();
        for (CPgBase* pElement : m_arrObjects) {
            if (CPgInterface* pImpl = pElement->GetImpl())
                pImpl->MoveStep(&m_track);
        }
        DrawElementOutlines();
    } else {
        // Starts from the current rectangle and this step, because an accepted step is kept
        // through SetRect. A step that would invert the rectangle is left out.
        RECT rc = m_rcCoord;
        MoveRectByHandle(&rc, GetHitIndex(), m_track.szStep.cx, m_track.szStep.cy);
        if (!pg_collect_track::IsInverted(rc))
            SetRect(rc);
        // The offset gives back what the centre has moved, so that centre plus offset stays put.
        // If the centre goes from 500 to 520, the offset falls by the converted length of 20.
        const LONG nSavedCentreX = PgMid(m_rcResizeCoord.left, m_rcResizeCoord.right);
        const LONG nSavedCentreY = PgMid(m_rcResizeCoord.top, m_rcResizeCoord.bottom);
        settings.nOriginOffsetX = PgSaturate(static_cast<long long>(m_resizeSettings.nOriginOffsetX) +
                                             LengthToHiMetric(nSavedCentreX - PgMid(m_rcCoord.left, m_rcCoord.right)));
        settings.nOriginOffsetY = PgSaturate(static_cast<long long>(m_resizeSettings.nOriginOffsetY) +
                                             LengthToHiMetric(nSavedCentreY - PgMid(m_rcCoord.top, m_rcCoord.bottom)));
    }
    UpdateMapping();
    UpdateBounds();
}

void CPgCollect::EndFrameTrack()
{
    if (GetHitIndex() == kCoordHitOrigin) {
        for (CPgBase* pElement : m_arrObjects) {
            if (CPgInterface* pImpl = pElement->GetImpl())
                pImpl->EndMove(&m_track);
        }
    }
    UpdateMapping();
    RecomputeAll();
    UpdateBounds();
}

// ---- Size information and formats

void CPgCollect::GetSizeInfo(OBJSIZEINFO* pInfo)
{
    if (pInfo == nullptr)
        return;
    *pInfo = OBJSIZEINFO{};
    // Anything but a single selected element with an implementation leaves the cleared record as
    // the answer.
    if (m_arrSelection.size() != 1 || m_arrSelection.front()->GetImpl() == nullptr)
        return;
    const CPgInterface* pImpl = m_arrSelection.front()->GetImpl();
    const RECT& rc = pImpl->BoundRect();
    pInfo->cx = LengthToHiMetric(rc.right - rc.left);
    pInfo->cy = LengthToHiMetric(rc.bottom - rc.top);
    // The sign is turned and the angle brought into 0 to 35999. The remainder keeps the sign of
    // the dividend in C++, so a rotation of 9000 gives -9000 and, with a full turn added, 27000.
    int nAngle = -pImpl->GetRotation() % pg_collect_track::kFullTurn;
    if (nAngle < 0)
        nAngle += pg_collect_track::kFullTurn;
    pInfo->nAngle = nAngle;
}

// Changes one line style and, where given, the arrow that goes with it. pArrow may be null; kinds
// not listed here change nothing.
void CPgCollect::ApplyFormatToStyle(LineAttr* pStyle, QLArrow* pArrow, const FORMATRECORD& format)
{
    switch (format.nKind) {
    case kFormatLineColour:
        pStyle->crColor = static_cast<COLORREF>(format.nValue);
        break;
    case kFormatLineWidth:
        pStyle->nWidth = static_cast<DWORD>(std::max<LONG>(0, format.nValue2));
        // An arrow is five times as long as its line is wide, but at least 400: width 50 gives
        // 400, width 100 gives 500.
        if (pArrow != nullptr)
            pArrow->nLength = std::max<LONG>(400, PgSaturate(5LL * pStyle->nWidth));
        break;
    case kFormatLineDash:
        pStyle->byDashType = static_cast<BYTE>(format.nValue);
        break;
    case kFormatArrows:
        if (pArrow != nullptr)
            pArrow->byKind = static_cast<BYTE>(format.nValue2);
        break;
    default:
        break;
    }
}

void CPgCollect::ApplyFormat(LPARAM lFormat)
{
    const auto* pFormat = reinterpret_cast<const FORMATRECORD*>(lFormat);
    if (pFormat == nullptr)
        return;
    PgCoordSettings& settings = Settings();
    // An axis line and its ticks take the format together, and both calls share the axis arrow.
    const auto ApplyToAxis = [&](BOOL bVertical) {
        QLArrow* pArrow = bVertical ? &settings.yArrow : &settings.xArrow;
        ApplyFormatToStyle(&settings.arrStyles[bVertical ? kCoordStyleYAxis : kCoordStyleXAxis], pArrow, *pFormat);
        ApplyFormatToStyle(&settings.arrStyles[bVertical ? kCoordStyleYTicks : kCoordStyleXTicks], pArrow, *pFormat);
    };
    // With nothing selected the format goes to the coordinate system, so both axes take it and the
    // loop below does nothing.
    if (m_arrSelection.empty()) {
        ApplyToAxis(FALSE);
        ApplyToAxis(TRUE);
    }
    for (CPgBase* pSelected : m_arrSelection) {
        CPgInterface* pImpl = pSelected->GetImpl();
        if (pImpl == nullptr)
            continue;
        // A selected axis element also formats its direction's axis as the board draws it.
        if (const auto* pAxis = dynamic_cast<const CPgCoordAxisIF*>(pImpl))
            ApplyToAxis(pAxis->GetAxisSelector() == kPgAxisY ? TRUE : FALSE);
        ApplyElementFormat(pImpl, *pFormat);
    }
    // Runs after the axis styles have taken the format, since the labels copy their colour from
    // them.
    ColourAxisLabels();
}

// The name of each axis (the mark on its positive end) takes its axis line's colour, and the
// origin's name the x axis line's.
void CPgCollect::ColourAxisLabels()
{
    constexpr size_t kMostAxes = 3;
    const PgCoordSettings& settings = Settings();
    std::vector<CPgBase*> arrAxes;
    for (CPgBase* pElement : m_arrObjects) {
        const auto* pAxis = dynamic_cast<const CPgCoordAxisIF*>(pElement->GetImpl());
        if (pAxis == nullptr)
            continue;
        arrAxes.push_back(pElement);
        const BOOL bVertical = pAxis->GetAxisSelector() == kPgAxisY ? TRUE : FALSE;
        const COLORREF cr = settings.arrStyles[bVertical ? kCoordStyleYAxis : kCoordStyleXAxis].crColor;
        if (CPgInterface* pMark = pAxis->GetEndPoint() != nullptr ? FindMarkOf(pAxis->GetEndPoint()) : nullptr)
            pMark->SetStyleItem(1, &cr);
        if (arrAxes.size() == kMostAxes)
            break;
    }
    // The origin is looked for as the crossing of the first two axes in list order, so with fewer
    // than two there is no origin name to colour.
    if (arrAxes.size() < 2)
        return;
    for (CPgBase* pElement : m_arrObjects) {
        const auto* pCross = dynamic_cast<const CPgPtLineCrossIF*>(pElement->GetImpl());
        if (pCross == nullptr || !pCross->IsCrossOf(arrAxes[0], arrAxes[1]))
            continue;
        if (CPgInterface* pMark = FindMarkOf(pElement)) {
            const COLORREF cr = settings.arrStyles[kCoordStyleXAxis].crColor;
            pMark->SetStyleItem(1, &cr);
        }
        break;
    }
}

// An element takes a format through its style items: the colour by pointer, the width and the
// dash type by value.
void CPgCollect::ApplyElementFormat(CPgInterface* pImpl, const FORMATRECORD& format)
{
    switch (format.nKind) {
    case kFormatFill: {
        // The fill travels as raw words and is copied byte for byte, which works only while both
        // sizes agree.
        static_assert(sizeof(format.adwFill) == sizeof(SFillStyle));
        SFillStyle fill;
        std::memcpy(static_cast<void*>(&fill), format.adwFill, sizeof(fill));
        pImpl->SetStyleItem(0, &fill);
        break;
    }
    case kFormatLineColour: {
        const COLORREF cr = static_cast<COLORREF>(format.nValue);
        // The address of a local is passed, so the colour must be read before SetStyleItem
        // returns.
        pImpl->SetStyleItem(1, &cr);
        break;
    }
    case kFormatLineWidth:
        // The pointer argument carries the number itself and not an address, so items 2 and 3 must
        // not be dereferenced. A negative width becomes 0.
        pImpl->SetStyleItem(2, reinterpret_cast<const void*>(static_cast<UINT_PTR>(std::max<LONG>(0, format.nValue2))));
        break;
    case kFormatLineDash:
        pImpl->SetStyleItem(3, reinterpret_cast<const void*>(static_cast<UINT_PTR>(format.nValue)));
        break;
    case kFormatArrows: {
        PgArrowRequest request;
        // Both ends are set here, whereas ApplyFormatToStyle uses nValue2 alone for the single
        // arrow of an axis.
        request.byStartKind = static_cast<BYTE>(format.nValue);
        request.byEndKind = static_cast<BYTE>(format.nValue2);
        pImpl->SetStyleItem(kPgStyleArrows, &request);
        break;
    }
    default:
        break;
    }
}
