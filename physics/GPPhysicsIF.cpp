/*
 * Implements the behaviour the apparatus classes have in common by working through pointers they
 * hand out: a frame or four corners, and a list of attribute records. The order of that list ties
 * drawing, attribute pages, size counting, writing and reading together, so all of them walk it
 * the same way. Scale, reshape and rotate drags on corners start from the state SaveCorners keeps,
 * while moves add each step to the current position. Every stream method lets the chosen base
 * class handle its part first and then writes or reads the own data, so each save and its load
 * must stay in step.
 */
#include "physics/GPPhysicsIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineAttr.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/QLArrow.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinUser.h"

namespace gp_physics {

constexpr int kStyleFill = 0;
constexpr int kStyleColor = 1;
constexpr int kStyleWidth = 2;
constexpr int kStyleDash = 3;
constexpr int kStyleWholeLine = -1;
constexpr UINT kLineRecordSize = 36;
constexpr UINT kFillRecordSize = 20;
constexpr UINT kArrowRecordSize = 84;
constexpr double kPi = 3.14159265358979323846;
constexpr UINT kIdsRotation = 1329;
constexpr int kLeastDotRadius = 2;

} // namespace gp_physics

int CGPPhysicsIF::ReducedAngle(long long nAngle)
{
    // The % operator keeps the sign of its left side, so a negative remainder gets one full turn
    // added: -100 becomes 35900, while 36000 and -36000 both become 0.
    nAngle %= kGPFullTurn;
    return static_cast<int>(nAngle < 0 ? nAngle + kGPFullTurn : nAngle);
}

int CGPPhysicsIF::DragRotation(int nSavedRotation, double dTotalAngle)
{
    // Radians become hundredths of a degree: a quarter turn adds 9000, so a saved rotation of
    // 30000 gives 39000, which reduces to 3000.
    const double dAngle = dTotalAngle * 18000.0 / gp_physics::kPi + nSavedRotation;
    // Converting an infinite or NaN value to an integer is undefined, so such an angle leaves the
    // saved rotation in place.
    if (!std::isfinite(dAngle))
        return ReducedAngle(nSavedRotation);
    // The fmod keeps the magnitude below 1e15, which fits a 64-bit integer; smaller angles pass
    // through unchanged.
    return ReducedAngle(static_cast<long long>(std::fmod(dAngle, 1e15)));
}

RECT CGPPhysicsIF::TurnFrameByDrag(const RECT& rcSaved, const PgDragRecord* pRecord)
{
    // Adding 0LL makes the sum 64 bits wide, since two LONG edges can add up to more than 32 bits
    // hold.
    const POINT ptCentre = {static_cast<LONG>((rcSaved.left + 0LL + rcSaved.right) / 2),
                            static_cast<LONG>((rcSaved.top + 0LL + rcSaved.bottom) / 2)};
    // Rounded, not truncated: a whole turn gives back the frame it started from.
    POINT pt;
    RotatePointInt(&pt, pRecord->ptCentre, ptCentre, pRecord->dTotalAngle);
    // Only the centre turns; the frame is shifted by the centre's displacement and keeps its width
    // and height. A frame from (0,0) to (100,40) given a half turn about the origin has its centre
    // go from (50,20) to (-50,-20), so every edge shifts by -100 or -40.
    const long long dx = pt.x - 0LL - ptCentre.x, dy = pt.y - 0LL - ptCentre.y;
    return RECT{PgSaturate(rcSaved.left + dx), PgSaturate(rcSaved.top + dy), PgSaturate(rcSaved.right + dx),
                PgSaturate(rcSaved.bottom + dy)};
}

void CGPPhysicsIF::PlaceChild(int nIndex, POINT pt)
{
    // Only the upper bound is tested, so callers pass an index of 0 or more. The cast then leaves
    // alone a child that is not a point of the expected type.
    if (nIndex >= GetChildCount())
        return;
    if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(GetChildPoint(nIndex)))
        pPoint->SetPos(pt.x, pt.y);
}

void CGPPhysicsIF::CheckChildCount(int nExpected) const
{
    // Damage is reported with the same exception type that ReadOwnData throws, so a loader can
    // handle both in one place.
    if (GetChildCount() != nExpected)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

void CGPPhysicsIF::DrawStyleDot(CDC* pDC, POINT pt, const LineAttr* pStyle)
{
    const int nRadius = std::max(gp_physics::kLeastDotRadius, HundredthsMmToViewPixels(static_cast<int>(pStyle->nWidth)));
    CPen pen(PS_SOLID, 1, pStyle->crColor);
    // The old pen must go back into the DC before the local pen is destroyed, because GDI does not
    // delete a pen that is still selected.
    CPen* pOldPen = pDC->SelectObject(&pen);
    DrawFilledDot(pDC, pt, nRadius, /*bRadiusInPixels=*/TRUE);
    pDC->SelectObject(pOldPen);
}

BOOL CGPPhysicsIF::IsKeyDown(int nKey)
{
    // The high bit of the returned SHORT is set while the key is down, which makes the value
    // negative. The low bit is ignored.
    return ::GetAsyncKeyState(nKey) < 0;
}

POINT CGPPhysicsIF::SnapToAxis(POINT pt, POINT ptAnchor)
{
    // The differences are taken in 64 bits, since two LONG values can lie further apart than a
    // LONG can hold. With the anchor at (100,100), the point (180,130) has distances 80 and 30 and
    // becomes (180,100).
    const long long dx = std::llabs(pt.x - 0LL - ptAnchor.x);
    const long long dy = std::llabs(pt.y - 0LL - ptAnchor.y);
    if (dy < dx)
        pt.y = ptAnchor.y;
    else if (dx < dy)
        pt.x = ptAnchor.x;
    return pt;
}

void CGPPhysicsIF::StrokeEllipse(CDC* pDC, const RECT& rc, const LineAttr* pStyle)
{
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.Ellipse(&rc);
}

BOOL CGPPhysicsIF::IsNearBoundRect(POINT pt) const
{
    RECT rc;
    GetBoundRect(&rc);
    // The edges count as inside: with a left edge at 100 and a tolerance of 51, x = 49 still
    // passes and 48 does not. Widening to 64 bits keeps rectangles near the integer limits from
    // wrapping.
    return pt.x >= rc.left - 0LL - kGPHandleTolerance && pt.x <= rc.right + 0LL + kGPHandleTolerance &&
           pt.y >= rc.top - 0LL - kGPHandleTolerance && pt.y <= rc.bottom + 0LL + kGPHandleTolerance;
}

void CGPPhysicsIF::Recompute()
{
    UpdateConstrainedPoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

int CGPPhysicsIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // The frame starts with no extent, all its edges or corners on the pressed point. A class
    // gives one of the two forms, so both pointers are tested.
    if (RECT* pFrame = GetFramePtr())
        *pFrame = RECT{x, y, x, y};
    if (POINT* pCorners = GetCornersPtr()) {
        for (int i = 0; i < 4; ++i)
            pCorners[i] = POINT{x, y};
    }
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

void CGPPhysicsIF::MoveStep(PgDragRecord* pRecord)
{
    // The step is added to the current position, not to a saved one, so each step must be applied
    // exactly once.
    const SIZE d = pRecord->szStep;
    if (RECT* pFrame = GetFramePtr())
        *pFrame = RECT{PgSaturate(pFrame->left + 0LL + d.cx), PgSaturate(pFrame->top + 0LL + d.cy),
                       PgSaturate(pFrame->right + 0LL + d.cx), PgSaturate(pFrame->bottom + 0LL + d.cy)};
    if (POINT* pCorners = GetCornersPtr()) {
        for (int i = 0; i < 4; ++i)
            pCorners[i] = POINT{PgSaturate(pCorners[i].x + 0LL + d.cx), PgSaturate(pCorners[i].y + 0LL + d.cy)};
    }
    // The reference point is shifted by the same step instead of being reset, so it keeps its
    // place relative to the frame.
    SetRefPoint(PgSaturate(m_ptRef.x + 0LL + d.cx), PgSaturate(m_ptRef.y + 0LL + d.cy));
    RecomputeBoundRect();
}

void CGPPhysicsIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    ResetRefPoint();
}

void CGPPhysicsIF::EndRotate(PgDragRecord* /*pRecord*/)
{
    // Unlike EndReshape, this leaves the reference point where it is.
    RecomputeBoundRect();
}

LineAttr* CGPPhysicsIF::GetOutlineRecord()
{
    // The vector is local, but the records it points to belong to the apparatus, so the returned
    // pointer outlives this call and changes made through it reach the object.
    std::vector<GPAttribRecord> records;
    GetAttribRecords(&records);
    for (const GPAttribRecord& record : records) {
        if (record.pLine != nullptr)
            return record.pLine;
    }
    return nullptr;
}

// The kind decides what pValue must point to: an SFillStyle for the fill, a COLORREF for the
// colour, a DWORD for the width, a BYTE for the dash and a LineAttr for the whole line. Nothing
// checks the type, and other kinds are ignored.
void CGPPhysicsIF::SetStyleItem(int nKind, const void* pValue)
{
    using namespace gp_physics;
    if (pValue == nullptr)
        return;
    // The fill is dealt with before the outline is looked up, so a class without a line record can
    // still take a fill.
    if (nKind == kStyleFill) {
        if (SFillStyle* pFill = GetStyleItemFill())
            *pFill = *static_cast<const SFillStyle*>(pValue);
        return;
    }
    LineAttr* pOutline = GetOutlineRecord();
    if (pOutline == nullptr)
        return;
    switch (nKind) {
    case kStyleColor:
        pOutline->crColor = *static_cast<const COLORREF*>(pValue);
        break;
    case kStyleWidth:
        pOutline->nWidth = *static_cast<const DWORD*>(pValue);
        break;
    case kStyleDash:
        pOutline->byDashType = *static_cast<const BYTE*>(pValue);
        break;
    case kStyleWholeLine:
        *pOutline = *static_cast<const LineAttr*>(pValue);
        break;
    default:
        break;
    }
}

void CGPPhysicsIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    std::vector<GPAttribRecord> records;
    GetAttribRecords(&records);
    std::vector<LineAttr> arrLines;
    std::vector<SFillStyle> arrFills;
    std::vector<QLArrow> arrArrows;
    // DrawShape reads the class's own records, so these are adapted in place after a copy of each
    // is set aside in the list for its type.
    for (const GPAttribRecord& record : records) {
        if (record.pLine != nullptr) {
            arrLines.push_back(*record.pLine);
            LineAttr::AdjustForMaskRender(*record.pLine);
        } else if (record.pFill != nullptr) {
            arrFills.push_back(*record.pFill);
            SFillStyle::AdjustForMaskRender(*record.pFill);
        } else if (record.pArrow != nullptr) {
            arrArrows.push_back(*record.pArrow);
            QLArrow::AdjustForMaskRender(*record.pArrow);
        }
    }
    DrawShape(pDC, pMapper, nFlags);
    // Each type has its own counter, which walks its list in the order it was filled. Records of
    // line, fill, line take back line copy 0, fill copy 0 and line copy 1, so the adapted values
    // do not stay in the object.
    size_t nLine = 0, nFill = 0, nArrow = 0;
    for (const GPAttribRecord& record : records) {
        if (record.pLine != nullptr)
            *record.pLine = arrLines[nLine++];
        else if (record.pFill != nullptr)
            *record.pFill = arrFills[nFill++];
        else if (record.pArrow != nullptr)
            *record.pArrow = arrArrows[nArrow++];
    }
}

void CGPPhysicsIF::EndCreationDrag(POINT ptFirst, int nDefaultWidth, int nDefaultHeight, POINT ptMouse)
{
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    // One short side is enough to give both sides the default size: a drag 50 mm wide and 1 mm
    // high ends with the default width and height. Either way the last step goes through the
    // class's OnCreateDrag, so the frame is laid out by the same rules as during the drag.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)
        OnCreateDrag(PgSaturate(ptFirst.x + 0LL + HundredthsMmToDocUnits(nDefaultWidth)),
                     PgSaturate(ptFirst.y + 0LL + HundredthsMmToDocUnits(nDefaultHeight)), 0);
    else
        OnCreateDrag(ptMouse.x, ptMouse.y, 0);
    ResetRefPoint();
}

void CGPPhysicsIF::DrawOutlineOnTracker()
{
    // Without a tracking DC nothing is drawn.
    if (CDC* pDC = PgTrackingDC())
        DrawDragOutline(pDC);
}

// The constructor and destructor are defined here because the header only forward-declares the
// page classes, and a unique_ptr needs the complete type to delete its object.
CGPAttribPages::CGPAttribPages() = default;
CGPAttribPages::~CGPAttribPages() = default;

void CGPAttribPages::Add(CAttribSheetDlg* pSheet, const std::vector<GPAttribRecord>& records,
                         const std::vector<UINT>& arrCaptions)
{
    for (size_t i = 0; i < records.size(); ++i) {
        // Captions go by record index, and an arrow record uses up an index although it gets no
        // page: with line, arrow, fill the fill page takes caption 2. A missing caption becomes 0.
        const UINT nCaption = i < arrCaptions.size() ? arrCaptions[i] : 0;
        if (records[i].pLine != nullptr) {
            // The sheet is given a raw pointer to the page. Holding pages by unique_ptr keeps
            // their addresses fixed when the vector grows.
            m_arrLinePages.push_back(std::make_unique<CLineStylePage>());
            m_arrLinePages.back()->Attach(records[i].pLine, nullptr, nullptr);
            pSheet->AddPage(m_arrLinePages.back().get(), kAttribPageLine, IDD_LINE_STYLE_PAGE, nCaption, 0, 0u);
        } else if (records[i].pFill != nullptr) {
            m_arrFillPages.push_back(std::make_unique<CFillBrushPage>());
            m_arrFillPages.back()->Attach(records[i].pFill, nullptr);
            pSheet->AddPage(m_arrFillPages.back().get(), kAttribPageFill, IDD_FILL_BRUSH_PAGE, nCaption, 0, 0u);
        }
    }
}

int CGPPhysicsIF::RunAttribSheet(const std::vector<UINT>& arrCaptions)
{
    std::vector<GPAttribRecord> records;
    GetAttribRecords(&records);
    CAttribSheetDlg sheet;
    CGPAttribPages pages;
    pages.Add(&sheet, records, arrCaptions);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

// The caller passes the records, so a class can show pages for a selection of them, unlike
// RunAttribSheet, which takes the full list.
int CGPPhysicsIF::RunAttribSheetWithRotation(const std::vector<GPAttribRecord>& records,
                                             const std::vector<UINT>& arrCaptions)
{
    CAttribSheetDlg sheet;
    CGPAttribPages pages;
    pages.Add(&sheet, records, arrCaptions);
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    // The page is given the address of nAngle, which therefore has to live until DoModal returns.
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, gp_physics::kIdsRotation, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    ApplyRotationPage(nAngle);
    return 1;
}

void CGPPhysicsIF::ApplyRotationPage(int nAngle)
{
    // The turn is a signed difference: a page angle of -9000 reduces to 27000, and with a present
    // rotation of 30000 the apparatus turns by -3000.
    const int nTurn = ReducedAngle(nAngle) - GetRotation();
    if (nTurn != 0)
        RotateBy(nTurn, m_ptRef.x, m_ptRef.y);
    RecomputeBoundRect();
}

// ---- Four-corner frame

void CGPPhysicsIF::GetUprightCorners(const POINT corners[4], int nRotation, POINT upright[4])
{
    const double a = ReducedAngle(nRotation) * gp_physics::kPi / 18000.0;
    RotatePointsInt(corners[0], corners, -a, upright, 4);
}

void CGPPhysicsIF::GetBodyCorners(const POINT corners[4], int nRotation, POINT body[4])
{
    POINT u[4];
    GetUprightCorners(corners, nRotation, u);
    // Corner 2 is not used, and small deviations from rounded corners are dropped. Upright corners
    // (0,0), (100,1), (99,50), (0,49) give a width of 100 and a height of 49, so the rectangle
    // ends at (100,49). Width and height keep their sign, so a mirrored frame stays mirrored.
    const long long w = u[1].x - 0LL - u[0].x;
    const long long h = u[3].y - 0LL - u[0].y;
    const LONG x1 = PgSaturate(u[0].x + w), y1 = PgSaturate(u[0].y + h);
    const POINT q[4] = {{u[0].x, u[0].y}, {x1, u[0].y}, {x1, y1}, {u[0].x, y1}};
    const double a = ReducedAngle(nRotation) * gp_physics::kPi / 18000.0;
    RotatePointsInt(corners[0], q, a, body, 4);
}

// Call this before the first step of a drag that uses the saved corners. The rotation is saved
// even for a class without corners.
void CGPPhysicsIF::SaveCorners()
{
    if (const POINT* pCorners = GetCornersPtr())
        std::copy(pCorners, pCorners + 4, m_ptSavedCorners);
    m_nSavedRotation = GetRotation();
}

void CGPPhysicsIF::RotateCornersByDrag(const PgDragRecord* pRecord)
{
    POINT* pCorners = GetCornersPtr();
    if (pCorners == nullptr)
        return;
    // The total angle counts from the start of the drag, so every step is worked out from the
    // saved state and rounding does not build up. A saved 35000 plus a turn of 2000 gives 1000.
    const long long nTurn = std::llround(pRecord->dTotalAngle * 18000.0 / gp_physics::kPi);
    const int nRotation = ReducedAngle(m_nSavedRotation + nTurn);
    // The anchor turns; the other corners are the upright frame laid out again at the new
    // rotation, so the frame stays the rectangle its rotation says, however many turns.
    POINT u[4];
    GetUprightCorners(m_ptSavedCorners, m_nSavedRotation, u);
    POINT ptAnchor;
    RotatePointInt(&ptAnchor, pRecord->ptCentre, m_ptSavedCorners[0], pRecord->dTotalAngle);
    // Corner 0 was the pivot of the turn back, so it is still at its saved place; this shift puts
    // it on the turned anchor and carries the other three along.
    for (POINT& pt : u)
        pt = POINT{PgSaturate(pt.x + 0LL - m_ptSavedCorners[0].x + ptAnchor.x),
                   PgSaturate(pt.y + 0LL - m_ptSavedCorners[0].y + ptAnchor.y)};
    // The angle is taken from the rounded rotation, not from the drag's raw angle, so the corners
    // agree with the value SetRotation stores.
    RotatePointsInt(ptAnchor, u, nRotation * gp_physics::kPi / 18000.0, pCorners, 4);
    SetRotation(nRotation);
    RecomputeBoundRect();
}

int CGPPhysicsIF::HitTestCornerHandles(POINT pt)
{
    const POINT* pCorners = GetCornersPtr();
    const int nHandle = pCorners != nullptr ? HitTestFrameHandles(pCorners, pt) : 0;
    if (nHandle == 0)
        return 0;
    if (nHandle == kFrameHandleCentre)
        return kGPHitBody;
    // MoveCornerByHandle later reads this code to know which handle is dragged. A hit on the
    // centre stores none.
    SetHitCode(nHandle);
    return kGPHitHandle;
}

void CGPPhysicsIF::ScaleCorners(const RECT& rcOld, const RECT& rcNew)
{
    POINT* pCorners = GetCornersPtr();
    const int nOldWidth = rcOld.right - rcOld.left;
    if (pCorners == nullptr || nOldWidth == 0)
        return;
    // The width ratio scales both directions, so proportions hold and the new height is not
    // consulted. With widths 200 and 300 the ratio is 1.5, and a corner saved 40 from the old left
    // edge lands 60 from the new one. SaveCorners must have run first.
    const double k = static_cast<double>(rcNew.right - rcNew.left) / nOldWidth;
    for (int i = 0; i < 4; ++i)
        pCorners[i] = POINT{RoundToInt(rcNew.left + k * (m_ptSavedCorners[i].x - rcOld.left)),
                            RoundToInt(rcNew.top + k * (m_ptSavedCorners[i].y - rcOld.top))};
    RecomputeBoundRect();
}

void CGPPhysicsIF::MoveCornerByHandle(const PgDragRecord* pRecord)
{
    // The bounding rectangle is not refreshed here; EndReshape does that when the drag ends.
    if (POINT* pCorners = GetCornersPtr())
        ResizeFrameByHandle(pCorners, m_ptSavedCorners, GetHitCode(), pRecord->ptCurrent);
}

// ---- Records

void CGPPhysicsIF::WriteCorners(CEasyFile* pFile, const POINT corners[4])
{
    for (int i = 0; i < 4; ++i) {
        pFile->WriteLong(corners[i].x);
        pFile->WriteLong(corners[i].y);
    }
}

// Must mirror WriteCorners: x before y for each corner, 32 bytes in total.
void CGPPhysicsIF::ReadCorners(CEasyFile* pFile, POINT corners[4])
{
    for (int i = 0; i < 4; ++i) {
        corners[i].x = pFile->ReadLong();
        corners[i].y = pFile->ReadLong();
    }
}

UINT CGPPhysicsIF::GetAttribRecordsSize()
{
    std::vector<GPAttribRecord> records;
    GetAttribRecords(&records);
    UINT nSize = 0;
    // ReadOwnData uses these sizes to cut the record out of the stream, so they must equal what
    // the write calls produce. Two lines and a fill count 36 + 36 + 20 = 92 bytes.
    for (const GPAttribRecord& record : records)
        nSize += record.pLine != nullptr   ? gp_physics::kLineRecordSize
                 : record.pFill != nullptr ? gp_physics::kFillRecordSize
                                           : gp_physics::kArrowRecordSize;
    return nSize;
}

UINT CGPPhysicsIF::GetOwnRecordSize()
{
    return GetLeadingBlockSize() + GetAttribRecordsSize() + GetTrailingBlockSize();
}

UINT CGPPhysicsIF::GetStoredRecordsSize(const BYTE* /*pLeadingBlock*/)
{
    return GetAttribRecordsSize();
}

void CGPPhysicsIF::WriteOwnData(CEasyFile* pFile)
{
    WriteLeadingBlock(pFile);
    std::vector<GPAttribRecord> records;
    GetAttribRecords(&records);
    // The list order is the stored order, so reordering the records in a class changes its stream
    // format.
    for (const GPAttribRecord& record : records) {
        if (record.pLine != nullptr)
            pFile->WriteLineStyle(record.pLine);
        else if (record.pFill != nullptr)
            pFile->WriteFillStyle(record.pFill);
        else
            pFile->WriteLineEnd(record.pArrow);
    }
    WriteTrailingBlock(pFile);
    WriteOwnTail(pFile);
}

void CGPPhysicsIF::ReadOwnData(CEasyFile* pFile)
{
    const UINT nBlock = GetLeadingBlockSize();
    std::vector<BYTE> bytes(nBlock);
    // The leading block has a fixed size and is read alone first, because its bytes may tell how
    // many record bytes follow.
    if (pFile->Read(bytes.data(), nBlock) != nBlock)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const UINT nRecords = GetStoredRecordsSize(bytes.data());
    const UINT nTrailing = GetTrailingBlockSize();
    bytes.resize(nBlock + nRecords + nTrailing);
    // Taking the rest in one read leaves the outer stream just past this part, however much of it
    // the class goes on to parse.
    if (pFile->Read(bytes.data() + nBlock, nRecords + nTrailing) != nRecords + nTrailing)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CMemFile memory;
    memory.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    memory.SeekToBegin();
    CEasyFile own(&memory);
    ReadLeadingBlock(&own);
    // The records the class keeps after its block; any further stored ones are dropped.
    std::vector<GPAttribRecord> records;
    // The list is fetched after ReadLeadingBlock, so it can reflect fields that were just read
    // from the block.
    GetAttribRecords(&records);
    for (const GPAttribRecord& record : records) {
        if (record.pLine != nullptr)
            (void)own.ReadLineStyle(record.pLine);
        else if (record.pFill != nullptr)
            (void)own.ReadFillStyle(record.pFill);
        else
            (void)own.ReadLineEnd(record.pArrow);
    }
    ReadOwnTail(&own);
    // With a block of 16 bytes and three stored lines of 36, the trailing block starts at 124,
    // even when the class keeps two lines and parsing stopped at 88.
    if (nTrailing != 0) {
        // Past any stored records the class does not keep.
        memory.Seek(nBlock + nRecords, CFile::begin);
        ReadTrailingBlock(&own);
    }
    // This test comes before OnOwnDataRead, so derived data and the bounding rectangle are
    // computed only from values that passed it.
    if (!IsOwnDataInReach())
        AfxThrowArchiveException(CArchiveException::badIndex);
    OnOwnDataRead();
}

BOOL CGPPhysicsIF::IsOwnDataInReach()
{
    // One coordinate out of reach fails the whole record; a class with neither frame nor corners
    // passes.
    if (const RECT* pFrame = GetFramePtr()) {
        for (LONG n : {pFrame->left, pFrame->top, pFrame->right, pFrame->bottom})
            if (!IsCoordinateInReach(n))
                return FALSE;
    }
    if (const POINT* pCorners = GetCornersPtr()) {
        for (int i = 0; i < 4; ++i)
            if (!IsCoordinateInReach(pCorners[i].x) || !IsCoordinateInReach(pCorners[i].y))
                return FALSE;
    }
    return TRUE;
}

BOOL CGPPhysicsIF::LoadFromStream(CEasyFile* pFile)
{
    // HasApparatusPart picks the base whose part precedes the own data. Its answer must be the
    // same when saving and loading, or ReadOwnData would start at the wrong byte.
    if (HasApparatusPart())
        CGPIFBase::LoadFromStream(pFile);
    else
        CPgInterface::LoadFromStream(pFile);
    ReadOwnData(pFile);
    return TRUE;
}

BOOL CGPPhysicsIF::SaveToStream(CEasyFile* pFile)
{
    if (HasApparatusPart())
        CGPIFBase::SaveToStream(pFile);
    else
        CPgInterface::SaveToStream(pFile);
    WriteOwnData(pFile);
    return TRUE;
}

void CGPPhysicsIF::SaveForCopy(CEasyFile* pFile)
{
    if (HasApparatusPart())
        CGPIFBase::SaveForCopy(pFile);
    else
        CPgInterface::SaveForCopy(pFile);
    WriteOwnData(pFile);
}

void CGPPhysicsIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    if (HasApparatusPart())
        CGPIFBase::LoadForPaste(pFile, dwFlags);
    else
        CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadOwnData(pFile);
}

BOOL CGPPhysicsIF::JournalsOwnData(int nRecordKind, BOOL bRedo) const
{
    // A change is journalled in both directions. Otherwise the undo stream carries own data for a
    // deleted element and the redo stream for an inserted one, the cases in which the element has
    // to be brought back.
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

void CGPPhysicsIF::SaveUndoState(int nRecordKind)
{
    if (HasApparatusPart())
        CGPIFBase::SaveUndoState(nRecordKind);
    else
        CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // RestoreUndoState tests the same condition, so it reads own data exactly where this method
    // wrote it. A missing undo file skips the step.
    if (pFile != nullptr && JournalsOwnData(nRecordKind, FALSE))
        WriteOwnData(pFile);
}

void CGPPhysicsIF::SaveRedoState(int nRecordKind)
{
    if (HasApparatusPart())
        CGPIFBase::SaveRedoState(nRecordKind);
    else
        CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // TRUE selects the redo rule; RestoreRedoState must pass the same value to stay in step with
    // this stream.
    if (pFile != nullptr && JournalsOwnData(nRecordKind, TRUE))
        WriteOwnData(pFile);
}

void CGPPhysicsIF::RestoreUndoState(int nRecordKind)
{
    if (HasApparatusPart())
        CGPIFBase::RestoreUndoState(nRecordKind);
    else
        CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // The base part is restored first, matching the order in which SaveUndoState wrote the two.
    if (pFile != nullptr && JournalsOwnData(nRecordKind, FALSE))
        ReadOwnData(pFile);
}

void CGPPhysicsIF::RestoreRedoState(int nRecordKind)
{
    if (HasApparatusPart())
        CGPIFBase::RestoreRedoState(nRecordKind);
    else
        CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && JournalsOwnData(nRecordKind, TRUE))
        ReadOwnData(pFile);
}
