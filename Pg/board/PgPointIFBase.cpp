/*
 * Keeps a point's position, radius and style value, and gives the point kinds their storage, hit
 * test, drawing and mirrored placing. SetPos is the usual path for a position change: it clamps
 * the pair and refreshes the bounds, and OffsetPos and ScaleAnchorByRects end in it. Code that
 * writes m_pt directly, such as MirrorInto, has to see to the bounds itself, because DrawShape
 * draws the disc from m_rcBound. WritePointRecord and ReadPointRecord are the two halves of one
 * layout, and the stream, copy, undo and redo methods call them after the base class's part.
 */
#include "Pg/board/PgPointIFBase.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/PgView.h"
#include "Pg/PgRounding.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgPointIFBase, CPgInterface)

namespace pg_point {

constexpr UINT kIdsPoint = 35728;
constexpr int kHitPixels = 8;
constexpr int kHandlePixels = 12;
constexpr int kMarkerPixels = 8;
constexpr int kHiddenMarkerRadius = 2;
constexpr BYTE kPointLineKind = 1;
constexpr COLORREF kMarkerCyan = RGB(0, 255, 255);
constexpr COLORREF kMarkerYellow = RGB(255, 255, 0);
constexpr COLORREF kHiddenRed = RGB(255, 0, 0);

// An insertion has no earlier state to bring back, so nothing is written for it. SaveUndoState and
// RestoreUndoState must share this test, or the reader would take bytes that were never written.
BOOL RecordsPointForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

BOOL RecordsPointForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_point

// ---- Position

POINT* CPgPointIFBase::GetPos(POINT* pOut) const
{
    *pOut = m_pt;
    return pOut;
}

void CPgPointIFBase::SetPos(int x, int y)
{
    m_pt = POINT{PgClampCoordinate(x), PgClampCoordinate(y)};
    RecomputeBoundRect();
}

void CPgPointIFBase::SetRadius(int nRadius)
{
    m_nRadius = nRadius;
    RecomputeBoundRect();
}

void CPgPointIFBase::OffsetPos(int dx, int dy)
{
    // Two ints can overflow when added, so the sum is made in 64 bits, saturated to int and then
    // clamped by SetPos.
    SetPos(PgSaturate(static_cast<long long>(m_pt.x) + dx), PgSaturate(static_cast<long long>(m_pt.y) + dy));
}

void CPgPointIFBase::GetAxisCoords(double* pXY) const
{
    const CPgCollect* pBoard = GetBoard();
    const DPOINT pt = pBoard != nullptr ? pBoard->DocToAxis(m_pt) : DPOINT{0.0, 0.0};
    pXY[0] = pt.x;
    pXY[1] = pt.y;
}

BOOL CPgPointIFBase::IsDefiningPointOfOwner() const
{
    const auto* pOwner = dynamic_cast<const CPgBase*>(GetHandleOwner());
    if (pOwner == nullptr || pOwner == GetHandle() || pOwner->GetImpl() == nullptr)
        return FALSE;
    const int nFamily = pOwner->GetImpl()->GetFamilyId();
    return nFamily == kPgFamilyCircle || nFamily == kPgFamilyEllipse ? TRUE : FALSE;
}

int CPgPointIFBase::DefaultRadius() const
{
    // Without a document the radius is 0, which DrawShape treats as a hidden point.
    auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument());
    return pDoc != nullptr ? HundredthsMmToDocUnits(pDoc->GetDrawingDefaults().nPointRadius) : 0;
}

// ---- Records

void CPgPointIFBase::WritePointRecord(CEasyFile* pFile) const
{
    // The order must match ReadPointRecord: four longs of 4 bytes, then 16 reserved bytes, make
    // the 32 of kPgPointRecordSize.
    for (LONG n : {m_pt.x, m_pt.y, m_nRadius, m_nStyleValue})
        pFile->WriteLong(n);
    const BYTE reserved[16] = {};
    pFile->Write(reserved, sizeof(reserved));
}

BOOL CPgPointIFBase::ScaleAnchorByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const long long nSourceWidth = static_cast<long long>(rcSource.right) - rcSource.left;
    if (nSourceWidth == 0)
        return FALSE;
    // The width ratio serves both axes. With a source from x = 10 to 110 and a target from 50 to
    // 250, s is 2, and an anchor at x = 30 goes to 50 + 2 * 20 = 90.
    const double s = static_cast<double>(static_cast<long long>(rcTarget.right) - rcTarget.left) / nSourceWidth;
    const double x = rcTarget.left + s * (static_cast<double>(m_ptAnchor.x) - rcSource.left);
    const double y = rcTarget.top + s * (static_cast<double>(m_ptAnchor.y) - rcSource.top);
    // llround has no reliable result for a value outside long long, so the clamp to 1e15 comes
    // first.
    SetPos(PgSaturate(std::llround(std::clamp(x, -1e15, 1e15))), PgSaturate(std::llround(std::clamp(y, -1e15, 1e15))));
    return TRUE;
}

void CPgPointIFBase::ReadPointRecord(CEasyFile* pFile)
{
    m_pt.x = PgClampCoordinate(pFile->ReadLong());
    m_pt.y = PgClampCoordinate(pFile->ReadLong());
    // A negative radius is let through; ComputeExtent puts the edges in order.
    m_nRadius = std::clamp<LONG>(pFile->ReadLong(), -kPgCoordinateReach, kPgCoordinateReach);
    m_nStyleValue = pFile->ReadLong();
    BYTE reserved[16];
    // The reserved bytes are read though unused, so that the next record starts at the right
    // place.
    if (pFile->Read(reserved, sizeof(reserved)) != sizeof(reserved))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

BOOL CPgPointIFBase::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadPointRecord(pFile);
    return TRUE;
}

BOOL CPgPointIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WritePointRecord(pFile);
    return TRUE;
}

void CPgPointIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WritePointRecord(pFile);
}

void CPgPointIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadPointRecord(pFile);
}

void CPgPointIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && pg_point::RecordsPointForUndo(nRecordKind))
        WritePointRecord(pFile);
}

void CPgPointIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_point::RecordsPointForRedo(nRecordKind))
        WritePointRecord(pFile);
}

void CPgPointIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && pg_point::RecordsPointForUndo(nRecordKind))
        ReadPointRecord(pFile);
}

void CPgPointIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_point::RecordsPointForRedo(nRecordKind))
        ReadPointRecord(pFile);
}

// ---- Creation, geometry, names

void CPgPointIFBase::InitFromParams(const PgCreateParams* pParams)
{
    // No radius is set here; the free point takes it from the document default and the mirrored
    // point from its source.
    CPgInterface::InitFromParams(pParams);
    m_fillStyle.nType = kFillSolid;
    m_fillStyle.crColor = 0;
    m_fillStyle.nValue = 0;
    m_lineStyle.byDashType = pg_point::kPointLineKind;
    m_lineStyle.nWidth = 0;
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

RECT* CPgPointIFBase::ComputeExtent(RECT* pOut)
{
    const long long r = m_nRadius;
    // The margin of 1 keeps the extent from being empty: at (100, 100) radius 0 gives 99 to 101 on
    // each axis. Radius -5 gives edges 105 and 95, which are sorted to 95 and 105 and widened to
    // 94 and 106.
    RECT rc = {PgSaturate(m_pt.x - r), PgSaturate(m_pt.y - r), PgSaturate(m_pt.x + r), PgSaturate(m_pt.y + r)};
    *pOut = RECT{std::min(rc.left, rc.right) - 1, std::min(rc.top, rc.bottom) - 1, std::max(rc.left, rc.right) + 1,
                 std::max(rc.top, rc.bottom) + 1};
    return pOut;
}

BOOL CPgPointIFBase::IsSameGeometry(CPgBase* pOther) const
{
    const CPgPointIFBase* pPoint = PgPointOf(pOther);
    if (pPoint == nullptr || pPoint->GetFamilyId() != kPgPointFamily)
        return FALSE;
    return pPoint->m_pt.x == m_pt.x && pPoint->m_pt.y == m_pt.y;
}

void CPgPointIFBase::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    CPgInterface::CopyAttributesFrom(pOther, bStyleOnly);
    const auto* pPoint = dynamic_cast<const CPgPointIFBase*>(pOther);
    if (pPoint == nullptr)
        return;
    if (!bStyleOnly)
        m_pt = pPoint->m_pt;
    // Style value and radius count as style, so they are copied even when bStyleOnly keeps the
    // position.
    m_nStyleValue = pPoint->m_nStyleValue;
    m_nRadius = pPoint->m_nRadius;
}

void CPgPointIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_point::kIdsPoint);
}

void CPgPointIFBase::GetCaption(CString& strOut) const
{
    GetLabelText(strOut);
    if (strOut.IsEmpty())
        strOut.LoadString(pg_point::kIdsPoint);
}

void CPgPointIFBase::MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles)
{
    CPgPointIFBase* pTargetPoint = PgPointOf(pTarget);
    if (pTargetPoint == nullptr)
        return;
    if (nMode == 0) {
        if (const CPgPointIFBase* pCentre = PgPointOf(pMirror)) {
            POINT pt;
            // A point at (10, 10) with the centre at (30, 20) lands at (50, 30).
            pTargetPoint->m_pt = *MirrorPoint(&pt, pCentre->m_pt, m_pt);
        }
    } else if (nMode == 1) {
        auto* pLine = pMirror != nullptr ? dynamic_cast<CPgLineIFBase*>(pMirror->GetImpl()) : nullptr;
        auto* pConnector = pMirror != nullptr ? dynamic_cast<CPgConnectorSite*>(pMirror->GetImpl()) : nullptr;
        // The mirror may be a line or a connector; either way it is reduced to two end points, and
        // without both of them the target keeps its position.
        CPgBase* pFirst = pLine != nullptr ? pLine->GetStartPoint() : (pConnector != nullptr ? pConnector->GetConnectorEnd(0) : nullptr);
        CPgBase* pSecond = pLine != nullptr ? pLine->GetEndPoint() : (pConnector != nullptr ? pConnector->GetConnectorEnd(1) : nullptr);
        const CPgPointIFBase* pA = PgPointOf(pFirst);
        const CPgPointIFBase* pB = PgPointOf(pSecond);
        if (pA != nullptr && pB != nullptr) {
            DPOINT foot;
            PerpendicularFoot(&foot, PgToDouble(m_pt), PgToDouble(pA->m_pt), PgToDouble(pB->m_pt));
            // Reflection in the line is reflection in the foot of the perpendicular, here rounded
            // to document units first: for the line through (0, 0) and (100, 0), the point (30,
            // 40) has its foot at (30, 0) and lands at (30, -40).
            const POINT ptFoot = PgToDocument(foot);
            POINT pt;
            pTargetPoint->m_pt = *MirrorPoint(&pt, ptFoot, m_pt);
        }
    }
    if (!bKeepStyles) {
        pTargetPoint->m_nRadius = m_nRadius;
        pTargetPoint->m_lineStyle = m_lineStyle;
        pTargetPoint->m_fillStyle = m_fillStyle;
        pTargetPoint->m_nStyleValue = m_nStyleValue;
    }
    // m_pt and the radius were written past SetPos and SetRadius, so the bounds are refreshed
    // here.
    pTargetPoint->RecomputeBoundRect();
}

// ---- Hit test and drawing

int CPgPointIFBase::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    // 8 pixels halved give a reach of 4 pixels, turned into document units so that it follows the
    // view's scale.
    const int nTolerance = PgDeviceLengthToDoc(pg_point::kHitPixels, kAxisX) / 2;
    const BOOL bHit = IsPointNearPoint(m_pt, pt, HitExtra(), nTolerance);
    return SetHitCode(bHit ? HitCodeWhenHit() : kPgHitMiss);
}

void CPgPointIFBase::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    using namespace pg_point;
    POINT ptDevice = m_pt;
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    if (m_nRadius != 0) {
        RECT rc = m_rcBound;
        PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
        // A disc that shrinks below 2 pixels is drawn in a 2 by 2 box around the point, so it does
        // not vanish.
        if (rc.right - rc.left < 2)
            rc = RECT{ptDevice.x - 1, ptDevice.y - 1, ptDevice.x + 1, ptDevice.y + 1};
        DrawEllipseArcStyled(pDC, &rc, 0, 0, 0, &m_lineStyle, &m_fillStyle);
        return;
    }
    // The view answers no for thumbnails, clipboard and single-object images.
    if (pDC->IsPrinting() || !GetObjectViewLink()->AreHiddenPointsShown())
        return;
    CPen pen(PS_SOLID, 1, kHiddenRed);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(WHITE_BRUSH);
    pDC->Ellipse(ptDevice.x - kHiddenMarkerRadius, ptDevice.y - kHiddenMarkerRadius, ptDevice.x + kHiddenMarkerRadius,
                 ptDevice.y + kHiddenMarkerRadius);
    // The old pen goes back before the local one is destroyed, since GDI must not delete a pen
    // that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(static_cast<CBrush*>(pOldBrush));
}

void CPgPointIFBase::DrawHandles(CDC* pDC)
{
    const int nHalf = PgDeviceLengthToDoc(pg_point::kHandlePixels, kAxisX) / 2;
    RECT rc = {m_pt.x - nHalf, m_pt.y - nHalf, m_pt.x + nHalf, m_pt.y + nHalf};
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    pDC->Rectangle(&rc);
}

void CPgPointIFBase::DrawDragOutline(CDC* /*pDC*/)
{
    DrawPointMarker(m_pt, GetBoardViewContext(), 1);
}

void DrawPointMarker(POINT ptDoc, int nContext, int nMode)
{
    using namespace pg_point;
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, nMode == 0 ? 2 : 1, nMode == 0 ? kMarkerCyan : kMarkerYellow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    POINT pt = ptDoc;
    PgDocToDevice(&pt, 1, nContext);
    if (nMode == 1) {
        // 8 / 2 - 2 gives radius 2 here, and 8 / 2 + 2 gives arms of 6 pixels for the X below.
        const int r = kMarkerPixels / 2 - 2;
        pDC->Ellipse(pt.x - r, pt.y - r, pt.x + r, pt.y + r);
    } else {
        const int d = kMarkerPixels / 2 + 2;
        pDC->MoveTo(pt.x - d, pt.y - d);
        pDC->LineTo(pt.x + d, pt.y + d);
        pDC->MoveTo(pt.x + d, pt.y - d);
        pDC->LineTo(pt.x - d, pt.y + d);
    }
    pDC->SelectObject(pOldPen);
}
