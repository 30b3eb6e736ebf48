/*
 * Implements a free circle that owns its centre point and can be drawn out, moved, scaled and
 * resized. Creation drags, handle drags and the equation page all set the shape through a square
 * passed to SetShapeRect, whereas moving and scaling work on the centre and the radius directly.
 * Scaling and handle drags start from values saved at their Begin call, so that call must come
 * first. Records hold the base data, then the centre, then the radius parts, and the centre object
 * has to exist before its data is read.
 */
#include "Pg/curves/PgCircleIF.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgRounding.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RectHandles.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgCircleIF, CPgCircleIFBase)

namespace pg_free_circle {

constexpr UINT kIdsFreeCircle = 35783;
// In document units; it only holds until the creation drag or another call shapes the circle.
constexpr int kDefaultRadius = 15;
constexpr int kLeastSide = 200;   // 1/100 mm
// One creation drag runs at a time.
POINT g_ptAnchor = {0, 0};

// Other record kinds carry no part states, so the save and restore sides must both ask this same
// question to stay in step.
BOOL RecordsPartsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

BOOL RecordsPartsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

int DistanceTo(POINT a, int x, int y)
{
    // Computed in double so that far-apart coordinates cannot overflow, and capped so that the
    // cast to int stays defined. The fraction is dropped; offsets of 30 and 40 give 50.
    return static_cast<int>(std::fmin(std::hypot(static_cast<double>(x) - a.x, static_cast<double>(y) - a.y), 1e9));
}

} // namespace pg_free_circle

CPgCircleIF::~CPgCircleIF()
{
    DeleteOwnedCentre();
}

// A centre made for a new circle is given a solid black fill. With FALSE the style is left alone,
// because those callers go on to read the centre's own data into it.
void CPgCircleIF::CreateCentre(BOOL bFromParams)
{
    CreateOwnedCentre(bFromParams);
    if (bFromParams && m_pCentre->GetImpl() != nullptr) {
        SFillStyle fill = *m_pCentre->GetImpl()->GetFillStyle();
        fill.nType = kFillSolid;
        fill.crColor = RGB(0, 0, 0);
        fill.nValue = 0;
        m_pCentre->GetImpl()->SetFillStyle(&fill);
    }
}

void CPgCircleIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgCircleIFBase::InitFromParams(pParams);
    // The centre and the radius have to be in place before the bounds are computed, and the radius
    // parts are made last, on the finished shape.
    CreateCentre(TRUE);
    m_nRadius = pg_free_circle::kDefaultRadius;
    SetEditMode1(TRUE);
    SetSelectState(0, TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    RecomputeBoundRect();
    ResetRefPoint();
    CreateRadiusParts();
}

void CPgCircleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_free_circle::kIdsFreeCircle);
}

void CPgCircleIF::SetFromEquation(const PgEquationRecord& equation)
{
    // Without a board or with a value that is not finite, the circle is left unchanged.
    const CPgCollect* pBoard = GetBoard();
    if (pBoard == nullptr || !std::isfinite(equation.first) || !std::isfinite(equation.third) ||
        !std::isfinite(equation.fourth))
        return;
    const double r = equation.first;
    // Opposite corners of the square around the circle in axis units, where y grows upwards:
    // centre (2, 3) with radius 1 gives (1, 4) and (3, 2).
    const POINT a = pBoard->AxisToDocumentRotated(DPOINT{equation.third - r, equation.fourth + r});
    const POINT b = pBoard->AxisToDocumentRotated(DPOINT{equation.third + r, equation.fourth - r});
    SetShapeRect(a.x, a.y, b.x, b.y);
    ResetRefPoint();
    Recompute();
}

// ---- Drawing it out

void CPgCircleIF::DrawOutlineOnTracker()
{
    if (CDC* pDC = PgTrackingDC())
        DrawDragOutline(pDC);
}

// The anchor is the centre and r is half the side, so the press point stays the centre throughout
// the drag.
void CPgCircleIF::ShapeAboutAnchor(int r)
{
    const POINT a = pg_free_circle::g_ptAnchor;
    SetShapeRect(a.x - r, a.y - r, a.x + r, a.y + r);
}

int CPgCircleIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    pg_free_circle::g_ptAnchor = POINT{x, y};
    SetShapeRect(x, y, x, y);
    DrawOutlineOnTracker();
    return 1;
}

int CPgCircleIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // This call must come before the shape changes, since it has to repeat the previous outline;
    // the second call draws the new one.
    DrawOutlineOnTracker();
    ShapeAboutAnchor(pg_free_circle::DistanceTo(pg_free_circle::g_ptAnchor, x, y));
    DrawOutlineOnTracker();
    return 1;
}

int CPgCircleIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    ShapeAboutAnchor(pg_free_circle::DistanceTo(pg_free_circle::g_ptAnchor, x, y));
    const int nLeast = HundredthsMmToDocUnits(pg_free_circle::kLeastSide);
    // The least size is tested against the side but applied as a radius, so a click without a drag
    // gives a circle 4 mm across.
    if (m_rcBound.right - m_rcBound.left < nLeast || m_rcBound.bottom - m_rcBound.top < nLeast)
        ShapeAboutAnchor(nLeast);
    ResetRefPoint();
    Recompute();
    return 1;
}

// ---- Moving, scaling, sizing

void CPgCircleIF::MoveStep(PgDragRecord* pRecord)
{
    // szStep is the movement since the last step, so it is added to the current position. The
    // centre moves first, because the parts and bounds recomputed below follow from it.
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
        pCentre->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    m_ptRef.x += pRecord->szStep.cx;
    m_ptRef.y += pRecord->szStep.cy;
    RecomputeRadiusParts();
    UpdateArcModeFromRadiusPoints();
    RecomputeBoundRect();
    ResetRefPoint();
    RecomputeBoundRect();
}

// ScaleByRects works from these saved values rather than the current ones, so rounding does not
// build up over the steps of a drag.
void CPgCircleIF::BeginScale()
{
    m_ptSavedCenter = GetCentrePos();
    m_nSavedRadius = m_nRadius;
}

void CPgCircleIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const double dWidth = static_cast<double>(rcSource.right) - rcSource.left;
    // A source without width gives no factor, and the circle keeps its size.
    if (dWidth == 0.0)
        return;
    // One factor, taken from the widths, serves both directions and keeps the circle round. With
    // source left 0 and width 100, and target left 50 and width 200, k is 2: a centre at x = 30
    // goes to 110 and a radius of 10 becomes 20.
    const double k = (static_cast<double>(rcTarget.right) - rcTarget.left) / dWidth;
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
        pCentre->SetPos(PgSaturate(rcTarget.left + std::llround(k * (m_ptSavedCenter.x - rcSource.left))),
                        PgSaturate(rcTarget.top + std::llround(k * (m_ptSavedCenter.y - rcSource.top))));
    m_nRadius = PgClampCoordinate(PgSaturate(std::llround(k * m_nSavedRadius)));
    Recompute();
}

void CPgCircleIF::EndScale()
{
    ResetRefPoint();
    Recompute();
}

void CPgCircleIF::BeginReshape(PgDragRecord* pRecord)
{
    // A hit on a radius part is the base class's business. The step and end calls make the same
    // test on the hit code, so a drag stays on one path from start to finish.
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr) {
        CPgCircleIFBase::BeginReshape(pRecord);
        return;
    }
    m_rcSaved = m_rcBound;
}

void CPgCircleIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr) {
        CPgCircleIFBase::ReshapeStep(pRecord);
        RecomputeBoundRect();
        return;
    }
    // Each step restarts from the saved bounds and applies the total movement, unlike MoveStep.
    // The ratio 1.0 keeps the rectangle square.
    RECT rc = m_rcSaved;
    ResizeRectByHandleWithRatio(&rc, pRecord->nHitCode, pRecord->szTotal.cx, pRecord->szTotal.cy, 1.0);
    SetShapeRect(rc.left, rc.top, rc.right, rc.bottom);
    Recompute();
    RecomputeBoundRect();
}

void CPgCircleIF::EndReshape(PgDragRecord* pRecord)
{
    if (RadiusPartForHit(pRecord->nHitCode) != nullptr) {
        CPgCircleIFBase::EndReshape(pRecord);
        return;
    }
    RecomputeBoundRect();
    ResetRefPoint();
    Recompute();
}

// ---- Records

BOOL CPgCircleIF::LoadFromStream(CEasyFile* pFile)
{
    CPgCircleIFBase::LoadFromStream(pFile);
    CreateCentre(FALSE);
    // The result is kept rather than returned at once, because the radius parts must still be read
    // to keep the stream in step.
    const BOOL bCentre = m_pCentre->LoadFromStream(pFile);
    LoadRadiusParts(pFile);
    return bCentre;
}

BOOL CPgCircleIF::SaveToStream(CEasyFile* pFile)
{
    CPgCircleIFBase::SaveToStream(pFile);
    (void)m_pCentre->SaveToStream(pFile);
    // The parts follow the centre, in the order LoadFromStream expects.
    SaveRadiusParts(pFile);
    return TRUE;
}

void CPgCircleIF::SaveForCopy(CEasyFile* pFile)
{
    CPgCircleIFBase::SaveForCopy(pFile);
    m_pCentre->SaveForCopy(pFile);
    SaveRadiusPartsForCopy(pFile);
}

void CPgCircleIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgCircleIFBase::LoadForPaste(pFile, dwFlags);
    // A pasted circle needs a centre of its own before the centre's record can be read into it.
    CreateCentre(FALSE);
    m_pCentre->LoadForPaste(pFile, dwFlags);
    LoadRadiusPartsForPaste(pFile, dwFlags);
}

void CPgCircleIF::SaveUndoState(int nRecordKind)
{
    CPgCircleIFBase::SaveUndoState(nRecordKind);
    // The second argument is FALSE for undo and TRUE for redo, and ReadPartStates has to be given
    // the same values.
    if (pg_free_circle::RecordsPartsForUndo(nRecordKind))
        WritePartStates(nRecordKind, FALSE, TRUE);
}

void CPgCircleIF::SaveRedoState(int nRecordKind)
{
    CPgCircleIFBase::SaveRedoState(nRecordKind);
    if (pg_free_circle::RecordsPartsForRedo(nRecordKind))
        WritePartStates(nRecordKind, TRUE, TRUE);
}

void CPgCircleIF::RestoreUndoState(int nRecordKind)
{
    CPgCircleIFBase::RestoreUndoState(nRecordKind);
    if (!pg_free_circle::RecordsPartsForUndo(nRecordKind))
        return;
    // A circle brought back from deletion gets a new centre to read into; a changed one keeps the
    // centre it has, and only its state is replaced.
    if (m_pCentre == nullptr || nRecordKind == kUndoKindDeleted)
        CreateCentre(FALSE);
    ReadPartStates(nRecordKind, FALSE, TRUE);
}

void CPgCircleIF::RestoreRedoState(int nRecordKind)
{
    CPgCircleIFBase::RestoreRedoState(nRecordKind);
    if (!pg_free_circle::RecordsPartsForRedo(nRecordKind))
        return;
    // For redo it is the inserted kind that rebuilds the circle and so needs a new centre.
    if (m_pCentre == nullptr || nRecordKind == kUndoKindInserted)
        CreateCentre(FALSE);
    ReadPartStates(nRecordKind, TRUE, TRUE);
}
