/*
 * Builds, edits and records a segment whose geometry lives in two point objects made under its own
 * handle. A change of shape sets an end with SetEndPos and then calls RecomputeBoundRect, so the
 * stored rectangle follows the points. Equations arrive from the property sheet, from creation
 * parameters or from an old record, and all of them end in SetLineEquation. Reading a record needs
 * the end objects to exist first, so the loading methods call CreateEndPoints before they pass the
 * stream on to the points.
 */
#include "Pg/board/PgLineIF.h"

#include <memory>

// FIXME: the board reaches the curves' line pages; needs a sheet factory the board declares and the curves register.
#include "Pg/curves/AgLinePages.h"

#include <cmath>
#include <cstdlib>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgView.h"
#include "Pg/PgRounding.h"
#include "Pg/PgSheetItems.h"
#include "framework/ObjCreate.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgLineIF, CPgLineIFBase)

namespace pg_free_line {

constexpr UINT kIdsFreeLine = 35761;
constexpr WORD kFreePointClass = 10101;
// With this nOption, InitFromParams reads pTransformParents as a pointer to a PgLineEquation.
constexpr LONG kOptionEquation = 100;
// A drag smaller than this both ways was a click.
constexpr int kClickSide = 200;           // 1/100 mm
constexpr int kDefaultLength = 2000;      // 1/100 mm
constexpr UINT kIdsLengthPage = 1357;
constexpr UINT kIdsLength = 34010;
constexpr UINT kIdsRotationPage = 1329;
constexpr UINT kIdsEquationPage = 32823;

// Undoing a delete or a change needs the old ends back; undoing an insert does not. Saving and
// restoring both ask this test, which keeps the journal's reads in step with its writes.
BOOL RecordsEndsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// The redo counterpart: an insert done again needs its ends, a delete done again does not.
BOOL RecordsEndsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_free_line

// Uses a parameter block for a new line and the bare call for one about to be read from a record.
// It throws when nothing is created, so callers use the result without a test.
CPgBase* CreateOwnedPoint(CPgInterface* pOwner, WORD wClass, BOOL bFromParams)
{
    CPgBase* pHandle = nullptr;
    if (bFromParams) {
        PgCreateParams params;
        params.wImplClass = wClass;
        pHandle = CreatePgObjectFromParams(&params, 0, pOwner->GetDocument(), pOwner->GetHandle());
    } else {
        pHandle = CreatePgObject(wClass, 0, pOwner->GetDocument(), pOwner->GetHandle());
    }
    if (pHandle == nullptr)
        AfxThrowMemoryException();
    return pHandle;
}

CPgLineIF::~CPgLineIF()
{
    DeleteEndPoints();
}

// Each pointer is cleared after its object is destroyed, so a further call, such as the
// destructor's, finds nothing left to do.
void CPgLineIF::DeleteEndPoints()
{
    for (CPgBase** ppHandle : {&m_pStart, &m_pEnd}) {
        if (*ppHandle != nullptr)
            DestroyDrawableObject(*ppHandle);
        *ppHandle = nullptr;
    }
}

// The radius is set to 0 for new lines only; callers passing FALSE read the points' state from a
// record straight afterwards.
void CPgLineIF::CreateEndPoints(BOOL bFromParams)
{
    DeleteEndPoints();
    m_pStart = CreateOwnedPoint(this, pg_free_line::kFreePointClass, bFromParams);
    m_pEnd = CreateOwnedPoint(this, pg_free_line::kFreePointClass, bFromParams);
    if (bFromParams) {
        PointOf(m_pStart)->SetRadius(0);
        PointOf(m_pEnd)->SetRadius(0);
    }
}

void CPgLineIF::InitFromParams(const PgCreateParams* pParams)
{
    // The base sets both end pointers to null, so it has to run before the ends are made.
    CPgLineIFBase::InitFromParams(pParams);
    CreateEndPoints(TRUE);
    CopyDefaultArrows();
    SetSelectState(0, TRUE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    RecomputeBoundRect();
    // Comes last because the equation moves the ends created above.
    if (pParams != nullptr && pParams->nOption == pg_free_line::kOptionEquation && pParams->pTransformParents != nullptr)
        SetLineEquation(*static_cast<const PgLineEquation*>(pParams->pTransformParents));
}

BOOL CPgLineIF::DependsOn(LONG nId) const
{
    if ((m_pStart != nullptr && m_pStart->GetObjectId() == nId) || (m_pEnd != nullptr && m_pEnd->GetObjectId() == nId))
        return TRUE;
    return OwnerDependsOn(nId);
}

void CPgLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_free_line::kIdsFreeLine);
}

// ---- Drawing it out

int CPgLineIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    SetEndPos(m_pStart, POINT{x, y});
    SetEndPos(m_pEnd, POINT{x, y});
    RecomputeBoundRect();
    // Each drag step begins by drawing the outline at its old place again, so it has to be drawn
    // once here.
    DrawOutlineOnTracker();
    return 1;
}

int CPgLineIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DragCreatedEnd(POINT{x, y});
    return 1;
}

int CPgLineIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    OnCreateDrag(x, y, nFlags);
    const POINT a = Point1();
    const POINT b = Point2();
    const int nClick = HundredthsMmToDocUnits(pg_free_line::kClickSide);
    // Both sides must be short. A drag of 1.5 mm by 1 mm counts as a click and becomes a 20 mm
    // horizontal line from the smaller x and y; 1.5 mm by 3 mm stays as drawn.
    if (std::abs(a.x - b.x) < nClick && std::abs(a.y - b.y) < nClick) {
        const POINT ptCorner = {std::min(a.x, b.x), std::min(a.y, b.y)};
        SetEndPos(m_pStart, ptCorner);
        SetEndPos(m_pEnd, POINT{ptCorner.x + HundredthsMmToDocUnits(pg_free_line::kDefaultLength), ptCorner.y});
        RecomputeBoundRect();
    }
    ResetRefPoint();
    return 1;
}

// ---- Scaling and the equation

void CPgLineIF::BeginScale()
{
    // ScaleByRects works from these cached ends, so repeated steps do not pile up rounding errors.
    m_ptStartCached = Point1();
    m_ptEndCached = Point2();
}

void CPgLineIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // A source without width gives no factor: the line stays where it is.
    const POINT ptEnd = m_ptEndCached;
    // This fails only for a source of zero width, which is the same for both ends, so the second
    // result can be ignored.
    if (!ScaleEndByRects(m_pStart, m_ptStartCached, rcSource, rcTarget))
        return;
    RecomputeBoundRect();
    (void)ScaleEndByRects(m_pEnd, ptEnd, rcSource, rcTarget);
    RecomputeBoundRect();
}

// Turns an equation in the board's axis coordinates into two end positions in document units, then
// resets the reference point. Without a board the line is left alone.
void CPgLineIF::SetLineEquation(const PgLineEquation& e)
{
    const CPgCollect* pBoard = GetBoard();
    DPOINT p = {0.0, 0.0}, q = {0.0, 0.0};
    // An equation without finite ends leaves the line where it is.
    if (pBoard == nullptr || !GetLineEquationEnds(e, &p, &q))
        return;
    SetEndPos(m_pStart, pBoard->AxisToDocumentRotated(p));
    RecomputeBoundRect();
    SetEndPos(m_pEnd, pBoard->AxisToDocumentRotated(q));
    RecomputeBoundRect();
    ResetRefPoint();
}

// ---- The property sheet

void CPgLineIF::SetLengthHiMetric(int nLength)
{
    const POINT a = Point1();
    const POINT b = Point2();
    const double dOld = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    // The cap keeps the conversion to int in range.
    const int nOld = LengthToHiMetric(static_cast<int>(std::fmin(dOld, 1e9)));
    // A line of no length has no direction to grow in: its ends stay.
    if (nOld == 0)
        return;
    // The start stays and the end is scaled along the old direction. With start (0,0), end
    // (300,400), old length 1000 and new length 1500, t is 1.5 and the end becomes (450,600).
    const double t = static_cast<double>(nLength) / nOld;
    SetEndPos(m_pEnd, POINT{PgToDocument(a.x + t * (static_cast<double>(b.x) - a.x)),
                            PgToDocument(a.y + t * (static_cast<double>(b.y) - a.y))});
    RecomputeBoundRect();
}

int CPgLineIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_free_line;
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    linePage.Attach(&m_lineStyle, &m_arrowStart, &m_arrowEnd);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    const CPgCollect* pBoard = GetBoard();
    // With the coordinate system shown the line is edited by its equation instead of its length.
    const BOOL bAxes = pBoard != nullptr && pBoard->IsShown();
    // Declared outside the block because the sheet uses the page until DoModal returns.
    std::unique_ptr<CAgLineABCDlg> pEquationPage;
    if (bAxes) {
        pEquationPage = std::make_unique<CAgLineABCDlg>(this);
        sheet.AddPage(pEquationPage.get(), kAttribPageOther, pEquationPage->m_nIDTemplate, kIdsEquationPage, 0, 0u);
    }
    const POINT a = Point1();
    const POINT b = Point2();
    const int nOldLength = LengthToHiMetric(static_cast<int>(
        std::fmin(std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y), 1e9)));
    int nLength = nOldLength;
    EDIT_ITEM item;
    PgMillimetreItem(&item, kIdsLength, &nLength);
    CPageCommonEditDlg lengthPage;
    CPageRotateDlg rotatePage;
    int nAngle = GetRotation();
    if (!bAxes) {
        lengthPage.SetItems(&item, 1);
        sheet.AddPage(&lengthPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsLengthPage, 0, 0u);
        if (IsRotatable()) {
            rotatePage.Attach(&nAngle);
            sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
        }
    }
    if (sheet.DoModal() != IDOK)
        return 0;
    if (pEquationPage != nullptr && pEquationPage->IsChanged() && IsEditMode1()) {
        PgEquationRecord record;
        pEquationPage->FillRecord(&record);
        SetLineEquation(LineEquationOf(record));
    }
    if (!bAxes) {
        // Turning comes before the length change, which then stretches the line along its new
        // direction.
        if (IsRotatable()) {
            ResetRefPoint();
            RotateTo(NormalizeAngle100(nAngle), m_ptRef.x, m_ptRef.y);
            RecomputeBoundRect();
        }
        // Skipped for an unchanged length, since scaling would round the end position again.
        if (nLength != nOldLength)
            SetLengthHiMetric(nLength);
    }
    RecomputeBoundRect();
    return 1;
}

// ---- Records

BOOL CPgLineIF::LoadLegacyBody(CEasyFile* pFile, WORD /*wOldClass*/, ULONGLONG /*nEnd*/)
{
    // The old record keeps the equation as it lay in memory: each int32 padded to 8 bytes.
    PgLineEquation equation;
    // Offsets in the record: form at 0, a to d at 8, 16, 24 and 32, nSteep at 40, the range at 48
    // and 56, 64 bytes in all. The two discarded reads skip the padding.
    equation.nForm = pFile->ReadLong();
    (void)pFile->ReadLong();
    for (double* pValue : {&equation.a, &equation.b, &equation.c, &equation.d})
        *pValue = PgReadDouble(pFile);
    equation.nSteep = pFile->ReadLong();
    (void)pFile->ReadLong();
    equation.dFrom = PgReadDouble(pFile);
    equation.dTo = PgReadDouble(pFile);
    // The line is made as a new one from the equation; the style and turn of the old one stay.
    const int nRotation = GetRotation();
    const LineAttr style = m_lineStyle;
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(kTypeId);
    params.nOption = pg_free_line::kOptionEquation;
    params.pTransformParents = &equation;
    InitFromParams(&params);
    m_lineStyle = style;
    SetRotation(nRotation);
    return TRUE;
}

// The parts are read in the order SaveToStream writes them. When the start fails to load, the end
// is not read and the result is FALSE.
BOOL CPgLineIF::LoadFromStream(CEasyFile* pFile)
{
    CPgLineIFBase::LoadFromStream(pFile);
    CreateEndPoints(FALSE);
    return m_pStart->LoadFromStream(pFile) && m_pEnd->LoadFromStream(pFile) ? TRUE : FALSE;
}

BOOL CPgLineIF::SaveToStream(CEasyFile* pFile)
{
    CPgLineIFBase::SaveToStream(pFile);
    return m_pStart->SaveToStream(pFile) && m_pEnd->SaveToStream(pFile) ? TRUE : FALSE;
}

void CPgLineIF::SaveForCopy(CEasyFile* pFile)
{
    CPgLineIFBase::SaveForCopy(pFile);
    m_pStart->SaveForCopy(pFile);
    m_pEnd->SaveForCopy(pFile);
}

void CPgLineIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgLineIFBase::LoadForPaste(pFile, dwFlags);
    CreateEndPoints(FALSE);
    m_pStart->LoadForPaste(pFile, dwFlags);
    m_pEnd->LoadForPaste(pFile, dwFlags);
}

void CPgLineIF::SaveUndoState(int nRecordKind)
{
    CPgLineIFBase::SaveUndoState(nRecordKind);
    if (!pg_free_line::RecordsEndsForUndo(nRecordKind))
        return;
    m_pStart->SaveUndoState(nRecordKind);
    m_pEnd->SaveUndoState(nRecordKind);
}

void CPgLineIF::SaveRedoState(int nRecordKind)
{
    CPgLineIFBase::SaveRedoState(nRecordKind);
    if (!pg_free_line::RecordsEndsForRedo(nRecordKind))
        return;
    m_pStart->SaveRedoState(nRecordKind);
    m_pEnd->SaveRedoState(nRecordKind);
}

void CPgLineIF::RestoreUndoState(int nRecordKind)
{
    CPgLineIFBase::RestoreUndoState(nRecordKind);
    if (!pg_free_line::RecordsEndsForUndo(nRecordKind))
        return;
    // A change finds the ends still there and overwrites their state; a deleted line needs fresh
    // objects to read into.
    if (nRecordKind == kUndoKindDeleted)
        CreateEndPoints(FALSE);
    m_pStart->RestoreUndoState(nRecordKind);
    m_pEnd->RestoreUndoState(nRecordKind);
}

void CPgLineIF::RestoreRedoState(int nRecordKind)
{
    CPgLineIFBase::RestoreRedoState(nRecordKind);
    if (!pg_free_line::RecordsEndsForRedo(nRecordKind))
        return;
    // In this direction the insert is the case that needs fresh points.
    if (nRecordKind == kUndoKindInserted)
        CreateEndPoints(FALSE);
    m_pStart->RestoreRedoState(nRecordKind);
    m_pEnd->RestoreRedoState(nRecordKind);
}
