/*
 * Keeps a text label at a stored offset from the axis origin. The position is held twice:
 * m_label.x and y are what drawing and measuring use, while m_ptOriginOffset ties the label to the
 * axes. Recompute derives the position from the offset; moving and scaling change the position
 * first and then derive the offset from it, so each such change has to end with
 * UpdateOriginOffset. Stream, copy, undo and redo records all pass through WriteFields and
 * ReadFields after the base part, and so share one layout.
 */
#include "Pg/curves/PgAgMarkIF.h"

#include <algorithm>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgPlainLabel.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/LineAttr.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgAgMarkIF, CPgInterface)

namespace pg_ag_mark {

constexpr int kOriginInset = 50;
constexpr int kHandlePixels = 8;

// Saving and restoring both ask this, so a restore reads label fields just where a save wrote
// them. An insertion is left out: undoing it needs no earlier label.
BOOL RecordsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// The mirror of RecordsForUndo: redoing an insertion needs the label's fields, redoing a deletion
// does not.
BOOL RecordsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_ag_mark

// Without a board the origin counts as (0, 0), so offset and position are then equal.
POINT CPgAgMarkIF::AxisOrigin() const
{
    const CPgCollect* pBoard = GetBoard();
    return pBoard != nullptr ? pBoard->GetOriginPos() : POINT{0, 0};
}

void CPgAgMarkIF::UpdateOriginOffset()
{
    const POINT origin = AxisOrigin();
    // The difference is formed in 64 bits, so it cannot overflow before PgSaturate narrows it. A
    // label at (1050, 850) with the origin at (1000, 800) gives (50, 50).
    m_ptOriginOffset = POINT{PgSaturate(static_cast<long long>(m_label.x) - origin.x),
                             PgSaturate(static_cast<long long>(m_label.y) - origin.y)};
}

void CPgAgMarkIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    if (pParams != nullptr)
        m_label = pParams->label;
    // The creation record's texts may fill their fields to the last character, so each is cut to
    // end inside its field before it is measured.
    m_label.font.lfFaceName[LF_FACESIZE - 1] = 0;
    m_label.szText[kMarkTextLength - 1] = 0;
    m_label.szSuperscript[kMarkScriptLength - 1] = 0;
    m_label.szSubscript[kMarkScriptLength - 1] = 0;
    // Replaces whatever position the creation record's label carried.
    m_ptOriginOffset = POINT{pg_ag_mark::kOriginInset, pg_ag_mark::kOriginInset};
    const POINT origin = AxisOrigin();
    m_label.x = PgSaturate(static_cast<long long>(origin.x) + m_ptOriginOffset.x);
    m_label.y = PgSaturate(static_cast<long long>(origin.y) + m_ptOriginOffset.y);
    SetEditMode2(TRUE);
    SetSelectState(0, FALSE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

// The offset stays fixed here. If it is 50 and the origin's x moves from 1000 to 1200, the label's
// x goes from 1050 to 1250.
void CPgAgMarkIF::Recompute()
{
    const POINT origin = AxisOrigin();
    m_label.x = PgSaturate(static_cast<long long>(origin.x) + m_ptOriginOffset.x);
    m_label.y = PgSaturate(static_cast<long long>(origin.y) + m_ptOriginOffset.y);
    RecomputeBoundRect();
}

RECT* CPgAgMarkIF::ComputeExtent(RECT* pOut)
{
    *pOut = ComputePlainLabelExtent(m_label, GetBoardViewContext());
    return pOut;
}

int CPgAgMarkIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    if (EditPlainLabelRecord(&m_label) != 1)
        return 0;
    // New text or a new font changes the extent. The position is also derived again from the
    // offset, so a position altered in the record by the dialog would not last.
    Recompute();
    return 1;
}

// The bounding rectangle is shifted along with the label instead of being measured again. The
// offset is updated at each step, so a Recompute during the drag leaves the label where it was
// dragged.
void CPgAgMarkIF::MoveStep(PgDragRecord* pRecord)
{
    RECT rc = BoundRect();
    MovePlainLabel(&m_label, &rc, pRecord->szStep);
    UpdateOriginOffset();
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

void CPgAgMarkIF::BeginScale()
{
    // Must run before ScaleByRects, which hands this position on together with both rectangles.
    m_ptScaleStart = POINT{m_label.x, m_label.y};
}

void CPgAgMarkIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    ScalePlainLabel(&m_label, m_ptScaleStart, rcSource, rcTarget);
}

// ScaleByRects leaves the rectangle and the offset as they were; both catch up here. A Recompute
// before this point would put the label back at its old offset.
void CPgAgMarkIF::EndScale()
{
    RecomputeBoundRect();
    UpdateOriginOffset();
}

int CPgAgMarkIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    const RECT& rc = BoundRect();
    // The left and top edges count as inside, the right and bottom ones do not: with left 100 and
    // right 200, x = 100 hits and x = 200 misses.
    const BOOL bInside = pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
    return SetHitCode(bInside ? kPgHitAgMark : 0);
}

void CPgAgMarkIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    // A copy is converted, so m_label stays in document units. The text colour comes from the
    // element's line style.
    POINT pt = {m_label.x, m_label.y};
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    DrawPlainLabel(pDC, m_label, pt.x, pt.y, GetLineStyle()->crColor);
}

void CPgAgMarkIF::DrawDragOutline(CDC* pDC)
{
    RECT rc = BoundRect();
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    pDC->Rectangle(&rc);
}

void CPgAgMarkIF::DrawHandles(CDC* pDC)
{
    // Eight pixels are turned into document units and halved, so the squares keep about the same
    // size on screen at any zoom.
    const int nHalf = PgDeviceLengthToDoc(pg_ag_mark::kHandlePixels, kAxisX) / 2;
    RECT rcHit;
    GetHitRect(&rcHit);
    const POINT corners[4] = {{rcHit.left, rcHit.top}, {rcHit.right, rcHit.top}, {rcHit.right, rcHit.bottom}, {rcHit.left, rcHit.bottom}};
    RECT squares[4];
    for (int i = 0; i < 4; ++i)
        squares[i] = RECT{corners[i].x - nHalf, corners[i].y - nHalf, corners[i].x + nHalf, corners[i].y + nHalf};
    PgDocToDeviceRects(squares, 4, GetBoardViewContext());
    for (const RECT& rc : squares)
        pDC->Rectangle(&rc);
}

// ---- Records

void CPgAgMarkIF::WriteFields(CEasyFile* pFile) const
{
    // ReadFields takes the values in this same order; changing one side alone makes stored records
    // unreadable.
    pFile->WriteLong(m_ptOriginOffset.x);
    pFile->WriteLong(m_ptOriginOffset.y);
    WriteWideLabelRecord(pFile, m_label);
}

// The label reads its wide form, or the 8-bit one when bit 31 of the weight is clear; either
// way every text ends within its field.
void CPgAgMarkIF::ReadFields(CEasyFile* pFile)
{
    m_ptOriginOffset.x = pFile->ReadLong();
    m_ptOriginOffset.y = pFile->ReadLong();
    CPgMarkIF::ReadLabelRecord(pFile, &m_label, /*bCurrentForm=*/FALSE);
}

BOOL CPgAgMarkIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadFields(pFile);
    return TRUE;
}

BOOL CPgAgMarkIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteFields(pFile);
    return TRUE;
}

void CPgAgMarkIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteFields(pFile);
}

void CPgAgMarkIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadFields(pFile);
}

void CPgAgMarkIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    // The base part goes first even when no label fields follow, and RestoreUndoState reads in
    // that order.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && pg_ag_mark::RecordsForUndo(nRecordKind))
        WriteFields(pFile);
}

void CPgAgMarkIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && pg_ag_mark::RecordsForRedo(nRecordKind))
        WriteFields(pFile);
}

void CPgAgMarkIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    // Has to be the same test as in SaveUndoState, or the next reader would start at the wrong
    // place in the file.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && pg_ag_mark::RecordsForUndo(nRecordKind))
        ReadFields(pFile);
}

void CPgAgMarkIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && pg_ag_mark::RecordsForRedo(nRecordKind))
        ReadFields(pFile);
}
