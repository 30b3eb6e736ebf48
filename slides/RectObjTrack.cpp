// The stand-in's part in the selection's tracks and its journal entry points.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RectHandles.h"
#include "slides/RectObj.h"
#include "view/SelectTrackRecord.h"

namespace rect_obj_track {

// The LPARAM carries a pointer to the record. It is cast without a check, so callers must pass a
// valid one.
const SelectTrackRecord* Record(LPARAM lRecord)
{
    return reinterpret_cast<const SelectTrackRecord*>(lRecord);
}

} // namespace rect_obj_track

// Without an undo stream nothing is written, and RestoreUndoState likewise reads nothing. The redo
// pair works the same way on its own stream.
void CRectObj::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteUndoState(pFile, nRecordKind);
}

void CRectObj::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteRedoState(pFile, nRecordKind);
}

void CRectObj::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadUndoState(pFile, nRecordKind);
}

void CRectObj::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadRedoState(pFile, nRecordKind);
}

// Leaves bounds and rotation centre as they are; callers recompute them once the corners are
// final.
void CRectObj::RestoreTrackCorners()
{
    std::copy(std::begin(m_ptTrackCorners), std::end(m_ptTrackCorners), m_ptCorners);
}

// Works by steps, each added to the present corners, so a move needs nothing from the track's
// begin.
void CRectObj::TrackMove(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = rect_obj_track::Record(lRecord);
    OffsetBy(pRecord->dxStep, pRecord->dyStep);
}

// Also serves the rotate and shear tracks, which start from the same saved corners.
void CRectObj::BeginResizeTrack(LPARAM /*lRecord*/)
{
    m_rcTrackBegin = m_rcBounds;
    std::copy(std::begin(m_ptCorners), std::end(m_ptCorners), m_ptTrackCorners);
}

void CRectObj::TrackResize(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = rect_obj_track::Record(lRecord);
    if (pRecord->nKind == kTrackSpecialPoint) {
        MoveDraggedCorner(pRecord->dxStep, pRecord->dyStep);
        return;
    }
    // A handle's resize starts afresh from the begin with the total offset, so rounding does not
    // build up. If the right edge of 0 to 200 has moved by 100 in total, a corner at 100 goes to
    // 150; at a later total of 50 it goes to 125, whatever came between.
    RECT rcNew = m_rcTrackBegin;
    MoveRectByHandle(&rcNew, pRecord->nKind, pRecord->dxTotal, pRecord->dyTotal);
    RestoreTrackCorners();
    ScaleCornersInto(m_rcTrackBegin, rcNew);
}

void CRectObj::EndResizeTrack(LPARAM lRecord)
{
    TrackResize(lRecord);
}

void CRectObj::BeginRotateTrack(LPARAM lRecord)
{
    BeginResizeTrack(lRecord);
}

void CRectObj::TrackRotate(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = rect_obj_track::Record(lRecord);
    // Reads the saved corners and writes the current ones with the total angle, so applying the
    // same record again in EndRotateTrack does not turn the object further.
    RotatePointsInt(pRecord->ptRotationCentre, m_ptTrackCorners, pRecord->dTotalAngle, m_ptCorners,
                    static_cast<int>(std::size(m_ptCorners)));
    const POINT ptCentre = m_ptRotationCentre;
    RecomputeBoundsFromCorners();
    // The centre the track turns about stays the object's centre.
    m_ptRotationCentre = ptCentre;
}

void CRectObj::EndRotateTrack(LPARAM lRecord)
{
    TrackRotate(lRecord);
}

void CRectObj::BeginShearTrack(LPARAM lRecord)
{
    BeginResizeTrack(lRecord);
}

void CRectObj::TrackShear(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = rect_obj_track::Record(lRecord);
    // Restored first so that the corners return to their begin when the slant below is not
    // applied.
    RestoreTrackCorners();
    // An edge of no extent gives no slant that a shape can take: the corners stay.
    if (std::fabs(pRecord->dTotalShear) < kShearInfiniteSlope) {
        const BOOL bHorizontal = pRecord->nShearDirection == kShearHorizontal ? TRUE : FALSE;
        for (int i = 0; i < static_cast<int>(std::size(m_ptCorners)); ++i)
            ShearPointInt(&m_ptCorners[i], pRecord->ptShearAnchor, m_ptTrackCorners[i], pRecord->dTotalShear, bHorizontal);
    }
    // Unlike a rotation, a shear lets the rotation centre follow the new bounds.
    RecomputeBoundsFromCorners();
}

void CRectObj::EndShearTrack(LPARAM lRecord)
{
    TrackShear(lRecord);
}
