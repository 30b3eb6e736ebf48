// The arc on the page and in the journal: drawn as the arc of the circle through its points that
// holds the through point (with its sector filled when it has a fill), as the segment from start
// to end when the points lie on one line; squares on its three points; a plain outline while
// dragged. Its records hold the reserved word and the ids of its three points.

#include "Pg/curves/PgArcIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "framework/UndoRedo.h"
#include "graphics/FillStyle.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

namespace pg_arc_draw {

// The whole side of a square; DrawControlPoints halves it after conversion.
constexpr int kControlPointPixels = 8;

} // namespace pg_arc_draw

// ---- Drawing

void CPgArcIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    POINT device[3];
    GetDevicePoints(device);
    ArcCircle circle;
    // Both tests use the device points, so the circle's square is already in the units the drawing
    // call needs.
    if (IsStraight(device) || !CircleThrough(device, &circle)) {
        // Index 0 is the through point, which has no part in the segment.
        DrawLineWithStyle(pDC, device[1], device[2], &m_lineStyle);
        return;
    }
    int nStart = 0, nEnd = 0;
    SweepHoldingThrough(circle, &nStart, &nEnd);
    // A null fill stands for no fill, so an arc without one is passed on with its line style
    // alone.
    const SFillStyle* pFill = m_fillStyle.nType != kFillNone ? &m_fillStyle : nullptr;
    DrawEllipseArcStyled(pDC, &circle.rcSquare, 0, nStart, nEnd, &m_lineStyle, pFill);
}

void CPgArcIF::DrawControlPoints(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    POINT triangle[3];
    POINT through, start, end;
    GetArcPoints(triangle, &through, &start, &end);
    // The pixel size is converted to document units first, so that the squares can be built around
    // the document positions and mapped together with them. The squares therefore keep about the
    // same size on screen at any zoom.
    const int nHalf = PgDeviceLengthToDoc(pg_arc_draw::kControlPointPixels, kAxisX) / 2;
    RECT squares[3];
    for (int i = 0; i < 3; ++i)
        squares[i] = RECT{triangle[i].x - nHalf, triangle[i].y - nHalf, triangle[i].x + nHalf, triangle[i].y + nHalf};
    PgDocToDeviceRects(squares, 3, GetBoardViewContext());
    for (const RECT& rc : squares)
        pDC->Rectangle(&rc);
}

void CPgArcIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    POINT device[3];
    GetDevicePoints(device);
    ArcCircle circle;
    // Restores the state of the DC on both ways out, including the current position that MoveTo
    // and LineTo change.
    CDCSaver saved(*pDC);
    if (IsStraight(device) || !CircleThrough(device, &circle)) {
        pDC->MoveTo(device[1].x, device[1].y);
        pDC->LineTo(device[2].x, device[2].y);
        return;
    }
    int nStart = 0, nEnd = 0;
    // The same choice of sweep as in DrawShape, so the outline follows the arc that will be drawn.
    SweepHoldingThrough(circle, &nStart, &nEnd);
    const RECT& rc = circle.rcSquare;
    DrawEllipseArcAsBeziers(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, nStart, nEnd);
}

// ---- Records

void CPgArcIF::WriteIds(CEasyFile* pFile) const
{
    // The order through, start, end is part of the record format and must match ReadIds.
    m_through.Write(pFile);
    m_start.Write(pFile);
    m_end.Write(pFile);
}

void CPgArcIF::ReadIds(CEasyFile* pFile)
{
    for (PgParentLink* pLink : {&m_through, &m_start, &m_end}) {
        pLink->Read(pFile);
        // A handle from before the read would belong to the old id; it stays null until the link
        // is resolved.
        pLink->pHandle = nullptr;
    }
}

BOOL CPgArcIF::LoadFromStream(CEasyFile* pFile)
{
    // Reads in the order SaveToStream writes: base record, reserved word, three ids. The points
    // are not looked up here, so the arc has no valid geometry until ResolveParents has run.
    CPgInterface::LoadFromStream(pFile);
    m_nReserved = pFile->ReadLong();
    ReadIds(pFile);
    return TRUE;
}

BOOL CPgArcIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    pFile->WriteLong(m_nReserved);
    WriteIds(pFile);
    return TRUE;
}

void CPgArcIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    pFile->WriteLong(m_nReserved);
    WriteIds(pFile);
}

void CPgArcIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    m_nReserved = pFile->ReadLong();
    // As after loading, the links hold ids without handles until they are resolved.
    ReadIds(pFile);
}

// A deleted arc has to be rebuilt from its record, so the ids are written too. A changed arc still
// has its links and stores only the reserved word after the base state.
void CPgArcIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    pFile->WriteLong(m_nReserved);
    if (nRecordKind == kUndoKindDeleted)
        WriteIds(pFile);
}

// The mirror of SaveUndoState: here the inserted kind carries the ids, because redoing an
// insertion rebuilds the arc.
void CPgArcIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    pFile->WriteLong(m_nReserved);
    if (nRecordKind == kUndoKindInserted)
        WriteIds(pFile);
}

// Has to read exactly what SaveUndoState wrote for the same kind; reading ids for a changed arc
// would consume data that belongs to whatever follows.
void CPgArcIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    m_nReserved = pFile->ReadLong();
    if (nRecordKind != kUndoKindDeleted)
        return;
    ReadIds(pFile);
    // ReadIds cleared the handles, so the points must be found again; once all three are, the box
    // and length are recomputed.
    ResolvePoints();
}

void CPgArcIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    m_nReserved = pFile->ReadLong();
    // A changed arc ends here, since its redo record holds no ids.
    if (nRecordKind != kUndoKindInserted)
        return;
    ReadIds(pFile);
    ResolvePoints();
}
