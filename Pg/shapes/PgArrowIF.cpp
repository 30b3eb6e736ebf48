/*
 * Keeps an arrow head attached to a point of the board and lets the user turn it by a knob. The
 * head holds the tip, length and rotation; the knob is derived from these, so code that changes
 * them must call PlaceKnob afterwards, as SetTip does. Recompute fetches the tip from the target
 * point, resolving the link first if its handle is empty. The record methods put the link and the
 * head after the base data, and reading must follow the same order and the same conditions as
 * writing.
 */
#include "Pg/shapes/PgArrowIF.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/ArrowHeadOutline.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Exception.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgArrowIF, CPgInterface)

namespace pg_arrow {

constexpr UINT kIdsName = 35831;
constexpr UINT kIdsArrowPage = 1375;
constexpr int kKnobFactor = 6;
// A length here is converted to document units before it is compared with the knob's distance.
constexpr int kMostKnobDistance = 2000;   // 1/100 mm
constexpr int kKnobTolerance = 51;
constexpr int kShaftTolerance = 34;
constexpr int kBodySlack = 40;
constexpr int kKnobHalfPixels = 4;
constexpr COLORREF kShaftColour = 0x00FFFF;
// Head lengths beyond this come only from a damaged record.
constexpr LONG kMostLength = 1000000;

} // namespace pg_arrow

// ---- Records

void CPgArrowIF::WriteArrowRecord(CEasyFile* pFile) const
{
    m_target.Write(pFile);
    pFile->WriteLineEnd(&m_head);
}

void CPgArrowIF::ReadArrowRecord(CEasyFile* pFile)
{
    m_target.Read(pFile);
    // Reading leaves no live handle, so the point has to be found again through ResolveParents
    // before the tip can follow it.
    m_target.pHandle = nullptr;
    QLArrow head;
    // The head is read into a local, so a short record throws before m_head is changed.
    if (pFile->ReadLineEnd(&head) != sizeof(QLArrow))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Coordinates and length are bounded before use, because the knob and the outline are computed
    // from them straight away.
    head.ptTip = POINT{PgClampCoordinate(head.ptTip.x), PgClampCoordinate(head.ptTip.y)};
    head.nLength = std::max<LONG>(-pg_arrow::kMostLength, std::min<LONG>(head.nLength, pg_arrow::kMostLength));
    m_head = head;
    PlaceKnob();
}

BOOL CPgArrowIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadArrowRecord(pFile);
    return TRUE;
}

BOOL CPgArrowIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteArrowRecord(pFile);
    return TRUE;
}

void CPgArrowIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteArrowRecord(pFile);
}

void CPgArrowIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadArrowRecord(pFile);
}

void CPgArrowIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // These two kinds must match the test in RestoreUndoState. Writing for a kind that the restore
    // skips would leave the file position wrong for whatever is read next.
    if (pFile != nullptr && (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged))
        WriteArrowRecord(pFile);
}

void CPgArrowIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // Redo pairs insertion with change where undo pairs deletion with change; RestoreRedoState
    // tests the same two.
    if (pFile != nullptr && (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged))
        WriteArrowRecord(pFile);
}

void CPgArrowIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    // The read clears the target's handle, so the link is resolved at once instead of waiting for
    // the next Recompute.
    ReadArrowRecord(pFile);
    (void)ResolveParents();
}

void CPgArrowIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    ReadArrowRecord(pFile);
    (void)ResolveParents();
}

// ---- Construction

void CPgArrowIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    m_target.Set(PgParentAt(pParams, 0));
    // The length is set before Recompute, which places the knob at a distance derived from it.
    m_head.nLength = kDefaultArrowLength;
    Recompute();
    SetEditMode3(TRUE);
    SetSelectState(0, FALSE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgArrowIF::DependsOn(LONG nId) const
{
    // True for the point itself, for anything the point is built on, and for what the owner
    // depends on.
    return m_target.IsOrBuiltOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

BOOL CPgArrowIF::ResolveParents()
{
    return m_target.Resolve(GetBoard());
}

// If the target cannot be resolved or is not a point, the tip stays where it was and only the
// bounds are refreshed.
void CPgArrowIF::Recompute()
{
    if (m_target.pHandle == nullptr)
        (void)ResolveParents();
    if (const CPgPointIFBase* pPoint = PgPointOf(m_target.pHandle))
        SetTip(pPoint->Pos());
    RecomputeBoundRect();
}

void CPgArrowIF::SetTip(POINT pt)
{
    m_head.ptTip = pt;
    PlaceKnob();
}

void CPgArrowIF::PlaceKnob()
{
    using namespace pg_arrow;
    // The product is formed in 64 bits so that it cannot overflow, and its absolute value is taken
    // because the length may be negative: -300 gives 1800.
    const long long nSix = std::llabs(static_cast<long long>(m_head.nLength) * kKnobFactor);
    const int nMost = HundredthsMmToDocUnits(kMostKnobDistance);
    const LONG d = nSix < nMost ? static_cast<LONG>(nSix) : nMost;
    const POINT tip = m_head.ptTip;
    // Rotation 0 puts the knob straight to the left of the tip: tip (1000, 500) and distance 600
    // give (400, 500). The rotation, in 1/100 degree, then turns it about the tip.
    RotatePointInt(&m_ptKnob, tip, POINT{tip.x - d, tip.y}, m_head.nRotation * std::numbers::pi / 18000.0);
}

RECT* CPgArrowIF::ComputeExtent(RECT* pOut)
{
    // The length is converted on a copy, since m_head keeps it in 1/100 mm.
    QLArrow head = m_head;
    head.nLength = HundredthsMmToDocUnits(head.nLength);
    POINT outline[kArrowOutlinePoints];
    // Every point starts at the tip, so one that the outline calculation does not set cannot
    // stretch the rectangle.
    for (POINT& pt : outline)
        pt = head.ptTip;
    CalcArrowHeadOutline(head, outline);
    BoundingRectOfPoints(outline, kArrowOutlinePoints, pOut);
    ::InflateRect(pOut, 1, 1);
    return pOut;
}

void CPgArrowIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_arrow::kIdsName);
}

int CPgArrowIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    // The page edits a copy, so that Cancel leaves the head as it was.
    QLArrow head = m_head;
    CAttribSheetDlg sheet;
    CPageArrowDlg arrowPage;
    arrowPage.Attach(&head);
    sheet.AddPage(&arrowPage, kAttribPageOther, IDD_PAGE_ARROW, pg_arrow::kIdsArrowPage, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    m_head = head;
    // The page may have changed the length or the rotation, and the knob depends on both.
    PlaceKnob();
    RecomputeBoundRect();
    return 1;
}

// The rectangles are ignored because the arrow has no position of its own; it takes the tip from
// its point again.
void CPgArrowIF::ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/)
{
    Recompute();
    RecomputeBoundRect();
}

void CPgArrowIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    const POINT tip = m_head.ptTip;
    const POINT p = pRecord->ptCurrent;
    // The angle runs from the pointer to the tip, so the knob, which lies behind the tip, ends up
    // on the pointer's side. Tip (1000, 500) and pointer (400, 500) give 0, which is the knob to
    // the left. A pointer exactly on the tip also gives 0.
    const double dAngle = std::atan2(static_cast<double>(tip.y) - p.y, static_cast<double>(tip.x) - p.x);
    m_head.nRotation = static_cast<LONG>(dAngle * 18000.0 / std::numbers::pi);
    PlaceKnob();
    RecomputeBoundRect();
}

// ---- Hits and drawing

int CPgArrowIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_arrow;
    // The knob is not part of the bounding rectangle, so it is tested on its own and first;
    // otherwise the shaft, which ends there, would take the hit.
    if (IsPointNearPoint(m_ptKnob, pt, 0, kKnobTolerance))
        return kPgHitHandle;
    RECT rc = m_rcBound;
    ::InflateRect(&rc, kBodySlack, kBodySlack);
    if (::PtInRect(&rc, pt))
        return SetHitCode(-1);
    return SetHitCode(IsPointNearSegment(m_head.ptTip, m_ptKnob, pt, 0, kShaftTolerance) ? -1 : kPgHitMiss);
}

void CPgArrowIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The adjustment changes m_head in place, so the saved copy is put back once the shape is
    // drawn.
    const QLArrow saved = m_head;
    QLArrow::AdjustForMaskRender(m_head);
    DrawShape(pDC, pMapper, nFlags);
    m_head = saved;
}

void CPgArrowIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    (void)DrawArrowHeadMapped(pDC, m_head, nullptr, GetBoardViewContext(), FALSE);
}

void CPgArrowIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    (void)DrawArrowHeadMapped(pDC, m_head, nullptr, GetBoardViewContext(), TRUE);
    // The drag outline adds the shaft, so that the direction can be seen while the knob moves.
    POINT device[2] = {m_ptKnob, m_head.ptTip};
    PgDocToDevice(device, 2, GetBoardViewContext());
    pDC->MoveTo(device[0].x, device[0].y);
    pDC->LineTo(device[1].x, device[1].y);
}

void CPgArrowIF::DrawControlPoints(CDC* pDC)
{
    using namespace pg_arrow;
    if (pDC == nullptr)
        return;
    POINT device[2] = {m_ptKnob, m_head.ptTip};
    PgDocToDevice(device, 2, GetBoardViewContext());
    {
        // The saved state covers only the shaft, so the knob's square below is drawn with the
        // caller's pen, brush and raster mode. In XOR mode a second pass over the same line
        // removes it.
        CDCSaver saved(*pDC);
        CPen dotted(PS_DOT, 1, kShaftColour);
        pDC->SelectObject(&dotted);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_XORPEN);
        pDC->MoveTo(device[0].x, device[0].y);
        pDC->LineTo(device[1].x, device[1].y);
    }
    pDC->Rectangle(device[0].x - kKnobHalfPixels, device[0].y - kKnobHalfPixels, device[0].x + kKnobHalfPixels,
                   device[0].y + kKnobHalfPixels);
}
