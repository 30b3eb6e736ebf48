/*
 * Keeps a line element lying on one axis of the board's coordinate system. The selector picks the
 * axis, and PlaceEnds computes both ends anew from the board's origin, rectangle and rotation, so
 * a move or a drag lasts only until the next recompute. Recompute and RecomputeBoundRect lead to
 * the same work, and drawing finishes with it too. The selector is saved with the line's record,
 * after it in streams and copies but before it in the undo and redo journals.
 */
#include "Pg/curves/PgCoordAxisIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/HitTest.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgCoordAxisIF, CPgLineIF)

namespace pg_coord_axis {

constexpr UINT kIdsAxis = 35777;
constexpr int kAxisTolerance = 34;
constexpr int kEndCirclePixels = 2;
constexpr int kControlHalfPixels = 4;
constexpr COLORREF kEndRed = RGB(255, 0, 0);

} // namespace pg_coord_axis

void CPgCoordAxisIF::InitFromParams(const PgCreateParams* pParams)
{
    // The low byte comes first, so bytes 1, 0 select the y axis. The selector is set before the
    // base initialisation so that any recompute during it already uses the right axis. Without
    // parameters the x axis stays selected.
    if (pParams != nullptr)
        m_wAxisSelector = static_cast<WORD>(pParams->classData1[0] | (pParams->classData1[1] << 8));
    CPgLineIF::InitFromParams(pParams);
    for (CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (CPgInterface* pImpl = PgImplOf(pEnd))
            pImpl->SetEditMode4(TRUE);
    }
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(0, FALSE);
    RecomputeBoundRect();
}

void CPgCoordAxisIF::PlaceEnds()
{
    const CPgCollect* pBoard = GetBoard();
    CPgPointIFBase* pFirst = PointOf(m_pStart);
    CPgPointIFBase* pSecond = PointOf(m_pEnd);
    if (pBoard == nullptr || pFirst == nullptr || pSecond == nullptr)
        return;
    POINT ends[4];
    CPgcCoord::ComputeAxisEnds(pBoard->GetOriginPos(), pBoard->GetRect(), pBoard->GetRotationAngle(), &ends[0], &ends[1],
                               &ends[2], &ends[3]);
    // The first pair of ends belongs to the x axis and the second to the y axis. Selector 1 gives
    // index 2 and so uses ends[2] and ends[3]; any other nonzero value does the same.
    const int nFirst = m_wAxisSelector == kPgAxisX ? 0 : 2;
    pFirst->SetPos(ends[nFirst].x, ends[nFirst].y);
    pSecond->SetPos(ends[nFirst + 1].x, ends[nFirst + 1].y);
    pFirst->SetRadius(0);
    pSecond->SetRadius(0);
}

void CPgCoordAxisIF::Recompute()
{
    PlaceEnds();
    // The call names the base class because this class's own RecomputeBoundRect calls Recompute,
    // and a virtual call here would recurse without end.
    CPgLineIF::RecomputeBoundRect();
}

void CPgCoordAxisIF::RecomputeBoundRect()
{
    Recompute();
}

void CPgCoordAxisIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_coord_axis::kIdsAxis);
}

void CPgCoordAxisIF::MoveBy(int dx, int dy)
{
    CPgInterface::MoveBy(dx, dy);
    for (CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (CPgPointIFBase* pPoint = PointOf(pEnd)) {
            const POINT pt = pPoint->Pos();
            // The sum is formed in 64 bits and then saturated, so a large move cannot wrap a
            // coordinate round.
            pPoint->SetPos(PgSaturate(static_cast<long long>(pt.x) + dx), PgSaturate(static_cast<long long>(pt.y) + dy));
        }
    }
}

int CPgCoordAxisIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    const int nWidth = GetLineStyle()->nWidth;
    // The base line's test is not called, so the ends are not reported as handles of their own.
    if (IsPointNearSegment(Point1(), Point2(), pt, nWidth, pg_coord_axis::kAxisTolerance))
        return SetHitCode(kPgHitNeedsSelection);
    return kPgHitMiss;
}

void CPgCoordAxisIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    using namespace pg_coord_axis;
    const CPgCollect* pBoard = GetBoard();
    if (pBoard != nullptr && pBoard->IsShown() && !pDC->IsPrinting() && GetObjectViewLink()->IsSelectToolEditing()) {
        POINT pts[2] = {Point1(), Point2()};
        // The ends are converted to device units first, so the circles keep the same pixel size at
        // any zoom.
        PgDocToDevice(pts, 2, GetBoardViewContext());
        CPen pen(PS_SOLID, 1, kEndRed);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CGdiObject* pOldBrush = pDC->SelectStockObject(WHITE_BRUSH);
        for (const POINT& p : pts)
            pDC->Ellipse(p.x - kEndCirclePixels, p.y - kEndCirclePixels, p.x + kEndCirclePixels, p.y + kEndCirclePixels);
        // The old pen goes back before the local one is destroyed, since GDI cannot delete a pen
        // that is still selected.
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(static_cast<CBrush*>(pOldBrush));
    }
    // This runs even when no circles are drawn. The circles above use the ends of the previous
    // recompute, so a change of the coordinate system found here shows at the next draw.
    RecomputeBoundRect();
}

void CPgCoordAxisIF::DrawControlPoints(CDC* pDC)
{
    using namespace pg_coord_axis;
    // The squares use whatever pen and brush the caller has selected.
    POINT pts[2] = {Point1(), Point2()};
    PgDocToDevice(pts, 2, GetBoardViewContext());
    for (const POINT& p : pts)
        pDC->Rectangle(p.x - kControlHalfPixels, p.y - kControlHalfPixels, p.x + kControlHalfPixels, p.y + kControlHalfPixels);
}

// ---- Records

BOOL CPgCoordAxisIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgLineIF::LoadFromStream(pFile);
    // The selector is read even if the line reports failure, and the line's result is what the
    // caller gets.
    m_wAxisSelector = pFile->ReadWord();
    return bLoaded;
}

BOOL CPgCoordAxisIF::SaveToStream(CEasyFile* pFile)
{
    const BOOL bSaved = CPgLineIF::SaveToStream(pFile);
    pFile->WriteWord(m_wAxisSelector);
    return bSaved;
}

void CPgCoordAxisIF::SaveForCopy(CEasyFile* pFile)
{
    CPgLineIF::SaveForCopy(pFile);
    pFile->WriteWord(m_wAxisSelector);
}

void CPgCoordAxisIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgLineIF::LoadForPaste(pFile, dwFlags);
    m_wAxisSelector = pFile->ReadWord();
}

void CPgCoordAxisIF::SaveUndoState(int nRecordKind)
{
    // The selector goes in front of the line's journal record and is written for every record
    // kind; RestoreUndoState has to read it at the same place.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        pFile->WriteWord(m_wAxisSelector);
    CPgLineIF::SaveUndoState(nRecordKind);
}

void CPgCoordAxisIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        pFile->WriteWord(m_wAxisSelector);
    CPgLineIF::SaveRedoState(nRecordKind);
}

void CPgCoordAxisIF::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        m_wAxisSelector = pFile->ReadWord();
    CPgLineIF::RestoreUndoState(nRecordKind);
}

void CPgCoordAxisIF::RestoreRedoState(int nRecordKind)
{
    // Without a journal file the selector keeps its value, and the line's restore still runs.
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        m_wAxisSelector = pFile->ReadWord();
    CPgLineIF::RestoreRedoState(nRecordKind);
}
