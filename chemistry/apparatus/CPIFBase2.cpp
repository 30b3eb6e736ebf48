/*
 * Holds an apparatus as four frame corners and an angle, and carries them through creation,
 * dragging, hit testing, drawing, streams and undo. Scale, reshape and rotate steps compute the
 * live corners from a copy saved at the start of the track, so rounding does not build up, while a
 * move adds its steps to the live corners. Figures come from point tables through BuildOutline
 * into one shared buffer, which has to be used before the next figure is built. The hit region is
 * kept under a key of frame and DC. Stream and journal forms share one frame block.
 */
#include "chemistry/apparatus/CPIFBase2.h"

#include <cmath>
#include <cstring>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPIFBase2, CGPIFBase)

namespace cp_ifbase2 {

constexpr double kPi = 3.14159265358979323846;
// Half the side of a corner square in device pixels: a corner at x = 100 gets a square from 96 to
// 104.
constexpr int kHandleHalf = 4;

} // namespace cp_ifbase2

CCPIFBase2::~CCPIFBase2() = default;

void CCPIFBase2::SetFrame(const POINT frame[4])
{
    // The hit region is not rebuilt here; HitTest asks for a rebuild before it uses the region.
    SetFrameOnly(frame);
    RecomputeBoundRect();
}

void CCPIFBase2::SetFrameOnly(const POINT frame[4])
{
    for (size_t i = 0; i < m_frame.size(); ++i)
        m_frame[i] = frame[i];
}

RECT* CCPIFBase2::ComputeExtent(RECT* pOut)
{
    // Only the corners count, so parts of a figure drawn outside the frame do not widen the
    // extent.
    return BoundingRectOfPoints(m_frame.data(), static_cast<int>(m_frame.size()), pOut);
}

// ---- Creation: nothing normalises the frame, and a click leaves it of zero size.

int CCPIFBase2::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // All four corners start on the click because OnCreateDrag sets only the coordinates that
    // follow the pointer and relies on the others still holding the start point.
    m_frame.fill(POINT{x, y});
    RecomputeBoundRect();
    DrawDragOutline(PgTrackingDC());
    return 1;
}

int CCPIFBase2::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    // This goes over the outline left by the start or the previous step, so it has to run before
    // the corners change. The call at the end draws the new one.
    DrawDragOutline(pTracking);
    // Corner 0 stays at the click, corner 1 keeps its y and corner 3 its x. A drag from (100, 100)
    // to (160, 140) gives (100, 100), (160, 100), (160, 140), (100, 140).
    m_frame[1].x = x;
    m_frame[2] = POINT{x, y};
    m_frame[3].y = y;
    RecomputeBoundRect();
    DrawDragOutline(pTracking);
    return 1;
}

int CCPIFBase2::OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    // The pointer position is ignored, as the last drag step has already set the corners. The
    // angle ends at 0 because the drag produces an upright frame.
    RecomputeBoundRect();
    RebuildHitRegion(nullptr);
    ResetRefPoint();
    SetRotation(0);
    return 1;
}

// ---- Tracks

// An old width of 0 gives no ratio: the corners stay.
void CCPIFBase2::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // The source is the frame saved by BeginScale, not the live one, so repeated steps of one
    // track do not multiply their factors.
    if (CCPFramedIF::ScalePointsUniformly(rcSource, rcTarget, m_savedFrame.data(), m_frame.data(),
                                          static_cast<int>(m_frame.size())))
        RecomputeBoundRect();
}

void CCPIFBase2::EndScale()
{
    RebuildHitRegion(nullptr);
    ResetRefPoint();
}

void CCPIFBase2::BeginMove(PgDragRecord* pRecord)
{
    (void)BeginAttachDrag(pRecord);
}

void CCPIFBase2::MoveStep(PgDragRecord* pRecord)
{
    // A nonzero result ends the step, so the shift below is not applied on top of the snap.
    if (SnapAttachment(pRecord) != 0)
        return;
    for (POINT& pt : m_frame) {
        // The sum is formed in 64 bits because it can leave the range of LONG: 2147483640 + 20 is
        // 2147483660, above the largest LONG, 2147483647. PgSaturate then brings it back.
        pt.x = PgSaturate(static_cast<long long>(pt.x) + pRecord->szStep.cx);
        pt.y = PgSaturate(static_cast<long long>(pt.y) + pRecord->szStep.cy);
    }
    // The reference point takes the same step as the corners, which is why EndMove does not reset
    // it.
    m_ptRef.x = PgSaturate(static_cast<long long>(m_ptRef.x) + pRecord->szStep.cx);
    m_ptRef.y = PgSaturate(static_cast<long long>(m_ptRef.y) + pRecord->szStep.cy);
    RecomputeBoundRect();
}

void CCPIFBase2::EndMove(PgDragRecord* pRecord)
{
    (void)RedrawAttachment(pRecord);
    RebuildHitRegion(nullptr);
}

void CCPIFBase2::BeginReshape(PgDragRecord* /*pRecord*/)
{
    m_savedFrame = m_frame;
}

// A code that is no frame handle (the centre, a bounding-box handle) changes nothing.
void CCPIFBase2::ReshapeStep(PgDragRecord* pRecord)
{
    // The new corners come from the saved frame, the pointer and the handle code that HitTest
    // stored, so BeginReshape has to run first.
    ResizeFrameByHandle(m_frame.data(), m_savedFrame.data(), GetHitCode(), pRecord->ptCurrent);
    RecomputeBoundRect();
}

void CCPIFBase2::EndReshape(PgDragRecord* /*pRecord*/)
{
    RebuildHitRegion(nullptr);
    RecomputeBoundRect();
    ResetRefPoint();
}

void CCPIFBase2::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_savedFrame = m_frame;
    // RotateStep adds the drag's total angle to this start value. Adding it to the current angle
    // would count earlier steps again.
    m_nRotationAtBegin = GetRotation();
}

// The stored angle follows the drag's total angle from the one the track began with, rounded
// once, so that the corners and the angle never part however many steps the drag takes.
void CCPIFBase2::RotateStep(PgDragRecord* pRecord)
{
    using namespace cp_ifbase2;
    // Each corner is turned from its saved position by the total angle, so integer rounding
    // happens once and not once per step.
    for (size_t i = 0; i < m_frame.size(); ++i)
        RotatePointInt(&m_frame[i], pRecord->ptCentre, m_savedFrame[i], pRecord->dTotalAngle);
    // Radians become hundredths of a degree: a quarter turn, pi / 2, gives 9000. Begun at 30000,
    // the sum 39000 goes to ReduceApparatusAngle before it is stored.
    const long long nTurn = std::llround(pRecord->dTotalAngle * 18000.0 / kPi);
    SetRotation(ReduceApparatusAngle(static_cast<long long>(m_nRotationAtBegin) + nTurn));
    RecomputeBoundRect();
}

void CCPIFBase2::EndRotate(PgDragRecord* /*pRecord*/)
{
    // Unlike EndScale and EndReshape, this leaves the reference point as it is.
    RebuildHitRegion(nullptr);
    RecomputeBoundRect();
}

// ---- Hit test: the generic handles, the frame handles (last hit wins), the figure's region.

int CCPIFBase2::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return nBase;
    if (const int nCode = HitTestFrameHandles(m_frame.data(), pt); nCode != 0) {
        // The code is kept for the reshape track, where ReshapeStep reads it back through
        // GetHitCode.
        SetHitCode(nCode);
        return kPgHitHandle;
    }
    POINT ptDevice = pt;
    // The hit region is in device pixels, so the document point has to be converted before it is
    // tested.
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    // Frame changes such as SetFrame and MoveStep do not rebuild the region, so it is brought up
    // to date here. A derived class can keep this cheap by returning early when BeginHitRegion
    // gives FALSE.
    RebuildHitRegion(nullptr);
    if (HRGN(m_hitRegion) != nullptr && m_hitRegion.PtInRegion(ptDevice))
        return kPgHitInside;
    return kPgHitMiss;
}

// ---- Drawing: fills first, lines on top.

void CCPIFBase2::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The qualified call bypasses virtual dispatch: a derived class that overrides only DrawShape
    // is not reached from this Draw.
    CCPIFBase2::DrawShape(pDC, pMapper, nFlags);
}

void CCPIFBase2::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    DrawFilledParts(pDC);
    DrawFrameLines(pDC);
}

// The four corners only; the edge midpoints get no square.
void CCPIFBase2::DrawControlPoints(CDC* pDC)
{
    using namespace cp_ifbase2;
    // The conversion to device units works in place, so it is done on a copy and the stored
    // corners stay in document units.
    std::array<POINT, 4> corners = m_frame;
    PgDocToDevice(corners.data(), static_cast<int>(corners.size()), GetBoardViewContext());
    for (const POINT& pt : corners)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

// ---- Outline construction

CPUprightFrame CCPIFBase2::GetUprightFrame() const
{
    return UprightFrameOf(m_frame.data(), GetRotation(), GetBoardViewContext());
}

int CCPIFBase2::BuildOutline(const CPUprightFrame& frame, const CPOutlinePoint* pTable, int nCount)
{
    // Points beyond the buffer's 50 are dropped: a count of 60 builds 50. Callers have to go on
    // with the returned count, not their own.
    const int nBuilt = std::min(nCount, kOutlineCapacity);
    for (int i = 0; i < nBuilt; ++i) {
        const CPOutlinePoint& p = pTable[i];
        // The cast cuts toward zero: p0.x = 100, f = 0.25 and a width of 90 give 22.5, cut to 22,
        // so x is 122.
        m_outlinePoints[i] = POINT{frame.p0.x + static_cast<LONG>(p.f * frame.nWidth),
                                   frame.p0.y + static_cast<LONG>(p.k * frame.nHeight)};
        m_outlineTypes[i] = p.byType;
    }
    // The points are laid out upright first and then turned about p0 within the same buffer.
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, m_outlinePoints.data(), frame.dAngle, m_outlinePoints.data(), nBuilt);
    return nBuilt;
}

void CCPIFBase2::PolyDrawOutline(CDC* pDC, int nCount) const
{
    // nCount has to be the count from the latest BuildOutline, since entries past it may still
    // hold points of an earlier figure.
    if (pDC != nullptr && nCount > 0)
        (void)PolyDrawCompat(pDC, m_outlinePoints.data(), m_outlineTypes.data(), nCount);
}

void CCPIFBase2::StrokeOutline(CDC* pDC, int nCount, const LineAttr* pStyle) const
{
    if (pDC == nullptr || nCount <= 0)
        return;
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.PolyDraw(m_outlinePoints.data(), m_outlineTypes.data(), nCount);
}

BOOL CCPIFBase2::OutlineToRegion(CDC* pDC, int nCount, CRgn* pOut) const
{
    if (nCount <= 0)
        return FALSE;
    // FigureToRegion takes vectors, so the used part of the buffer is copied. nCount must not
    // exceed kOutlineCapacity, or the iterators run past the arrays.
    const std::vector<POINT> points(m_outlinePoints.begin(), m_outlinePoints.begin() + nCount);
    const std::vector<BYTE> types(m_outlineTypes.begin(), m_outlineTypes.begin() + nCount);
    return CCPFramedIF::FigureToRegion(pDC, points, types, pOut);
}

void CCPIFBase2::AddOutlineToRegion(CDC* pDC, int nCount, CRgn* pRegion) const
{
    CRgn figure;
    if (!OutlineToRegion(pDC, nCount, &figure))
        return;
    // CombineRgn needs an existing region as its target, so the first figure is joined to an empty
    // one.
    if (HRGN(*pRegion) == nullptr)
        (void)pRegion->CreateRectRgn(0, 0, 0, 0);
    (void)pRegion->CombineRgn(pRegion, &figure, RGN_OR);
}

CRgn* CCPIFBase2::FigureRegion(CDC* pDC, size_t nSlot, const CPUprightFrame& frame, const CPOutlinePoint* pTable,
                               int nCount)
{
    return m_frameRegions.Region(nSlot, [&](CRgn* pOut) {
        // Running this builder overwrites the shared outline buffer, so an outline built before
        // FigureRegion cannot be relied on after it.
        return OutlineToRegion(pDC, BuildOutline(frame, pTable, nCount), pOut);
    });
}

BOOL CCPIFBase2::BeginHitRegion(CDC* pDC, const CPUprightFrame& frame)
{
    // A changed frame or DC mapping makes the kept hit region stale even though its handle still
    // exists.
    if (m_frameRegions.SetKey(FrameRegionKey::Of(frame, pDC)))
        m_bHitRegionKnown = false;
    if (m_bHitRegionKnown)
        return FALSE;
    if (HRGN(m_hitRegion) != nullptr)
        m_hitRegion.DeleteObject();
    // The mark is set before any part is added, so a caller that gets TRUE has to add all its
    // parts straight away. The next call with the same key answers FALSE.
    m_bHitRegionKnown = true;
    return TRUE;
}

void CCPIFBase2::AddToHitRegion(const CRgn* pPart)
{
    if (pPart == nullptr)
        return;
    // BeginHitRegion deletes the old region, so the first part meets no handle and starts from an
    // empty region. The const_cast serves CombineRgn's signature; the source region is only read.
    if (HRGN(m_hitRegion) == nullptr)
        (void)m_hitRegion.CreateRectRgn(0, 0, 0, 0);
    (void)m_hitRegion.CombineRgn(&m_hitRegion, const_cast<CRgn*>(pPart), RGN_OR);
}

CDC* CCPIFBase2::PathDC(CDC* pDC)
{
    // The attribute DC is chosen only in a preview and only when it exists and differs from the
    // output DC. Otherwise pDC comes back unchanged, null included.
    if (pDC != nullptr && IsPrintPreview() && pDC->m_hAttribDC != nullptr && pDC->m_hAttribDC != pDC->m_hDC)
        return CDC::FromHandle(pDC->m_hAttribDC);
    return pDC;
}

// ---- The frame block: flags, three reserved bytes, the eight corner words.

void CCPIFBase2::WriteFrameBlock(CEasyFile* pFile)
{
    // Byte 0 holds the flags, bytes 1 to 3 the reserved ones, and four corners of 8 bytes follow
    // from byte 4: 4 + 4 * 8 = 36. The last corner fills bytes 28 to 35.
    BYTE block[kFrameBlockSize] = {};
    block[0] = m_byApparatusFlags;
    std::memcpy(block + 1, m_arrReserved.data(), m_arrReserved.size());
    for (size_t i = 0; i < m_frame.size(); ++i) {
        const LONG words[2] = {m_frame[i].x, m_frame[i].y};
        std::memcpy(block + 4 + i * 8, words, sizeof(words));
    }
    pFile->Write(block, kFrameBlockSize);
    WriteOwnBlock(pFile);
}

void CCPIFBase2::ReadFrameBlock(CEasyFile* pFile)
{
    BYTE block[kFrameBlockSize] = {};
    if (pFile->Read(block, kFrameBlockSize) != kFrameBlockSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The own block is read before the flags and corners are assigned, so an exception from it
    // leaves them as they were. Its place also matches WriteFrameBlock, which writes it right
    // after the 36 bytes.
    ReadOwnBlock(pFile);
    m_byApparatusFlags = block[0];
    std::memcpy(m_arrReserved.data(), block + 1, m_arrReserved.size());
    for (size_t i = 0; i < m_frame.size(); ++i) {
        LONG words[2] = {0, 0};
        std::memcpy(words, block + 4 + i * 8, sizeof(words));
        // A corner no page reaches is damage: drawn, its gauge's marks and regions would run
        // to millions of rows.
        if (!PgIsCoordinateInReach(words[0]) || !PgIsCoordinateInReach(words[1]))
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_frame[i] = POINT{words[0], words[1]};
    }
}

BOOL CCPIFBase2::LoadFromStream(CEasyFile* pFile)
{
    // The base's data precedes the frame block in the stream, so it has to be read first.
    CGPIFBase::LoadFromStream(pFile);
    ReadFrameBlock(pFile);
    return TRUE;
}

BOOL CCPIFBase2::SaveToStream(CEasyFile* pFile)
{
    CGPIFBase::SaveToStream(pFile);
    WriteFrameBlock(pFile);
    return TRUE;
}

void CCPIFBase2::SaveForCopy(CEasyFile* pFile)
{
    CGPIFBase::SaveForCopy(pFile);
    // The clipboard form ends with the same frame block as the saved one, and LoadForPaste reads
    // it with the same checks.
    WriteFrameBlock(pFile);
}

void CCPIFBase2::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CGPIFBase::LoadForPaste(pFile, dwFlags);
    ReadFrameBlock(pFile);
}

void CCPIFBase2::SaveJournalBlock(int nRecordKind, BOOL bRedo)
{
    // When GetBlockJournal gives no file, the block is skipped and only the base's state is
    // recorded.
    if (CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo))
        WriteFrameBlock(pFile);
}

// The region is rebuilt at once, so a hit test after an undo meets the restored frame.
void CCPIFBase2::RestoreJournalBlock(int nRecordKind, BOOL bRedo)
{
    if (CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo)) {
        ReadFrameBlock(pFile);
        RebuildHitRegion(nullptr);
    }
}

void CCPIFBase2::SaveUndoState(int nRecordKind)
{
    CGPIFBase::SaveUndoState(nRecordKind);
    SaveJournalBlock(nRecordKind, FALSE);
}

void CCPIFBase2::SaveRedoState(int nRecordKind)
{
    CGPIFBase::SaveRedoState(nRecordKind);
    SaveJournalBlock(nRecordKind, TRUE);
}

void CCPIFBase2::RestoreUndoState(int nRecordKind)
{
    // The base is restored first, so the region rebuild in RestoreJournalBlock works with the
    // base's restored state as well as the frame.
    CGPIFBase::RestoreUndoState(nRecordKind);
    RestoreJournalBlock(nRecordKind, FALSE);
}

void CCPIFBase2::RestoreRedoState(int nRecordKind)
{
    CGPIFBase::RestoreRedoState(nRecordKind);
    RestoreJournalBlock(nRecordKind, TRUE);
}
