// How the text frame follows the creation drag and the selection tool's move, resize, rotate
// and shear tracks. Track steps move only the corners and the bounds; the end step places the
// text and breaks its rows again, so that dragging stays quick on long texts.

#include "text/TextRectObj.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "mathkit/GeoMath.h"
#include "text/TextEditObj.h"
#include "view/SelectTrackRecord.h"

namespace text_rect_track {

const SelectTrackRecord* Record(LPARAM lRecord)
{
    return reinterpret_cast<const SelectTrackRecord*>(lRecord);
}

// The track kinds of the resize handles are the handle indexes; the frame's own corner keeps
// its hit code.
int HitCodeOfTrackKind(int nKind)
{
    return nKind == kTrackSpecialPoint ? kHitFrameCorner : nKind;
}

} // namespace text_rect_track

// ---- creation

int CTextRectObj::BeginDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    const POINT pt{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)};
    std::fill(std::begin(m_arrCorners), std::end(m_arrCorners), pt);
    CDrawableObj::SetBounds(pt.x, pt.y, pt.x, pt.y);
    ResetTracking();
    return 1;
}

int CTextRectObj::TrackDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    ResetTracking();
    const POINT ptFirst = m_arrCorners[0];
    const LONG x = static_cast<LONG>(lParam);
    const LONG y = static_cast<LONG>(lExtra);
    m_arrCorners[1] = POINT{x, ptFirst.y};
    m_arrCorners[2] = POINT{x, y};
    m_arrCorners[3] = POINT{ptFirst.x, y};
    Relayout(FALSE);
    ResetTracking();
    return 1;
}

int CTextRectObj::EndDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    ResetTracking();
    const POINT ptFirst = m_arrCorners[0];
    const LONG x = static_cast<LONG>(lParam);
    const LONG y = static_cast<LONG>(lExtra);
    m_dwLayoutFlags |= x == ptFirst.x ? kFrameAutoWidth : kFrameFixedWidth;
    RECT rc{std::min(ptFirst.x, x), std::min(ptFirst.y, y), std::max(ptFirst.x, x), std::max(ptFirst.y, y)};
    SetFrameRect(rc.left, rc.top, rc.right, rc.bottom);
    CentreOnBounds();
    if (m_pText != nullptr)
        m_pText->MoveCaretToStart();
    return 1;
}

// ---- move

void CTextRectObj::BeginMoveTrack(LPARAM /*lRecord*/)
{
    SetEditing(FALSE);
    RefreshCaret();
}

void CTextRectObj::TrackMove(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = text_rect_track::Record(lRecord);
    for (POINT& pt : m_arrCorners) {
        pt.x += pRecord->dxStep;
        pt.y += pRecord->dyStep;
    }
    Relayout(FALSE);
}

void CTextRectObj::EndMoveTrack(LPARAM lRecord)
{
    TrackMove(lRecord);
    CentreOnBounds();
    Relayout(TRUE);
}

// ---- resize, rotate, shear

void CTextRectObj::BeginResizeTrack(LPARAM /*lRecord*/)
{
    m_rcSaved = m_rcBounds;
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), m_arrSavedCorners);
    SetEditing(FALSE);
    RefreshCaret();
}

void CTextRectObj::BeginRotateTrack(LPARAM lRecord)
{
    BeginResizeTrack(lRecord);
}

void CTextRectObj::BeginShearTrack(LPARAM lRecord)
{
    BeginResizeTrack(lRecord);
}

void CTextRectObj::TrackResize(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = text_rect_track::Record(lRecord);
    ResizeFromSaved(text_rect_track::HitCodeOfTrackKind(pRecord->nKind), pRecord->dxTotal, pRecord->dyTotal,
                    /*bCornerHandleOnly=*/FALSE);
    MarkRowsForRelayout();
    Relayout(FALSE);
    CentreOnBounds();
}

void CTextRectObj::EndResizeTrack(LPARAM lRecord)
{
    TrackResize(lRecord);
    MarkRowsForRelayout();
    Relayout(TRUE);
    CentreOnBounds();
}

void CTextRectObj::TrackRotate(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = text_rect_track::Record(lRecord);
    RotatePointsInt(pRecord->ptRotationCentre, m_arrSavedCorners, pRecord->dTotalAngle, m_arrCorners, 4);
    Relayout(FALSE);
}

void CTextRectObj::EndRotateTrack(LPARAM lRecord)
{
    TrackRotate(lRecord);
    Relayout(TRUE);
}

void CTextRectObj::TrackShear(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = text_rect_track::Record(lRecord);
    std::copy(std::begin(m_arrSavedCorners), std::end(m_arrSavedCorners), m_arrCorners);
    // An edge of no extent gives no slant a frame can take: the corners stay.
    if (std::fabs(pRecord->dTotalShear) < kShearInfiniteSlope) {
        const BOOL bHorizontal = pRecord->nShearDirection == kShearHorizontal ? TRUE : FALSE;
        for (int i = 0; i < 4; ++i)
            ShearPointInt(&m_arrCorners[i], pRecord->ptShearAnchor, m_arrSavedCorners[i], pRecord->dTotalShear,
                          bHorizontal);
    }
    Relayout(FALSE);
}

void CTextRectObj::EndShearTrack(LPARAM lRecord)
{
    TrackShear(lRecord);
    Relayout(TRUE);
    CentreOnBounds();
}
