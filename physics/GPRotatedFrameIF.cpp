/*
 * Keeps a figure as four already turned corners in document units, with its fractions placed only
 * when pixels are needed. CGPFrameLayout undoes the turn about corner 0, measures the upright
 * width and height, and turns each placed point forward again. Drag steps change the corners and
 * the bound rectangle; the end of a drag, an undo or a redo then rebuilds the hit region from the
 * outline, so the corners must be final by then.
 */
#include "physics/GPRotatedFrameIF.h"

#include <cmath>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

namespace gp_rotated_frame {

constexpr double kPi = 3.14159265358979323846;

} // namespace gp_rotated_frame

// The rotation is in hundredths of a degree: 9000 * pi / 18000 gives pi / 2. C++ keeps the sign of
// a remainder, so a negative one is lifted by a full turn. Corner 0 is the centre of both turns
// and must be the same point in each.
CGPFrameLayout::CGPFrameLayout(const POINT corners[4], int nRotation)
{
    m_ptAnchor = corners[0];
    long long nReduced = nRotation % kGPFullTurn;
    if (nReduced < 0)
        nReduced += kGPFullTurn;
    m_dAngle = static_cast<double>(nReduced) * gp_rotated_frame::kPi / 18000.0;
    POINT u[4];
    RotatePointsInt(corners[0], corners, -m_dAngle, u, 4);
    m_x0 = u[0].x;
    m_y0 = u[0].y;
    // The sizes keep their sign: a frame dragged to the left has a negative width, and fractions
    // from 0 to 1 still fall inside it.
    m_dWidth = static_cast<double>(u[1].x) - u[0].x;
    m_dHeight = static_cast<double>(u[3].y) - u[0].y;
}

POINT CGPFrameLayout::Upright(double a, double b) const
{
    return POINT{static_cast<LONG>(m_x0 + a * m_dWidth), static_cast<LONG>(m_y0 + b * m_dHeight)};
}

POINT CGPFrameLayout::At(double a, double b) const
{
    POINT turned;
    RotatePointInt(&turned, m_ptAnchor, Upright(a, b), m_dAngle);
    return turned;
}

void CGPFrameLayout::Map(const double (*pPoints)[2], int nCount, POINT* pOut) const
{
    // All points turned at once, with one sine and cosine of the angle.
    for (int i = 0; i < nCount; ++i)
        pOut[i] = Upright(pPoints[i][0], pPoints[i][1]);
    RotatePointsInt(m_ptAnchor, pOut, m_dAngle, pOut, nCount);
}

CGPFrameLayout CGPRotatedFrameIF::GetPixelLayout() const
{
    // The conversion to pixels overwrites its input, so it works on a copy and the stored corners
    // stay in document units.
    POINT corners[4];
    std::copy(m_ptCorners, m_ptCorners + 4, corners);
    PgDocToDevice(corners, 4, GetBoardViewContext());
    return CGPFrameLayout(corners, GetRotation());
}

void CGPRotatedFrameIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
}

void CGPRotatedFrameIF::FillHitRegion(CDC* pDC, const SFillStyle* pFill) const
{
    // The fill routine takes a region of its own; the cache stays as it is.
    CRgn region;
    // CombineRgn needs an existing region as its target, hence the empty rectangle first. With no
    // cached region, or a failed copy, nothing is filled.
    if (GetHitRegion().GetSafeHandle() == nullptr || !region.CreateRectRgn(0, 0, 0, 0) ||
        region.CombineRgn(&GetHitRegion(), nullptr, RGN_COPY) == ERROR)
        return;
    FillRegionStyled(pDC, &region, pFill, nullptr);
}

RECT* CGPRotatedFrameIF::ComputeExtent(RECT* pOut)
{
    return BoundingRectOfPoints(m_ptCorners, 4, pOut);
}

int CGPRotatedFrameIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The first outline call must come before the corners change and the second after, so that
    // each sees its own frame. With corner 0 at (100, 100) and the mouse at (700, 900), corner 1
    // gets x 700 and corner 3 gets y 900.
    DrawOutlineOnTracker();
    m_ptCorners[2] = POINT{x, y};
    m_ptCorners[1].x = x;
    m_ptCorners[3].y = y;
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPRotatedFrameIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    const SIZE size = GetDefaultSize();
    EndCreationDrag(m_ptCorners[0], size.cx, size.cy, POINT{x, y});
    UpdateHitRegionFromOutline(nullptr);
    return 1;
}

int CGPRotatedFrameIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    std::vector<GPAttribRecord> records;
    GetAttribRecords(&records);
    return RunAttribSheetWithRotation(records, GetPageCaptions());
}

void CGPRotatedFrameIF::EndScale()
{
    UpdateHitRegionFromOutline(nullptr);
    ResetRefPoint();
}

void CGPRotatedFrameIF::EndMove(PgDragRecord* /*pRecord*/)
{
    UpdateHitRegionFromOutline(nullptr);
}

void CGPRotatedFrameIF::ReshapeStep(PgDragRecord* pRecord)
{
    MoveCornerByHandle(pRecord);
    // HitTest turns away points far from the bound rectangle, so it has to follow the corners at
    // each step.
    RecomputeBoundRect();
}

void CGPRotatedFrameIF::EndReshape(PgDragRecord* pRecord)
{
    UpdateHitRegionFromOutline(nullptr);
    CGPPhysicsIF::EndReshape(pRecord);
}

void CGPRotatedFrameIF::EndRotate(PgDragRecord* pRecord)
{
    UpdateHitRegionFromOutline(nullptr);
    CGPPhysicsIF::EndRotate(pRecord);
}

int CGPRotatedFrameIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    if (!IsNearBoundRect(pt))
        return 0;
    if (const int nHandle = HitTestCornerHandles(pt))
        return nHandle;
    // The tests above take document units, while the region is in device pixels. It is rebuilt
    // here because its pixels depend on the view.
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    UpdateHitRegionFromOutline(nullptr);
    const CRgn& region = GetHitRegion();
    return region.GetSafeHandle() != nullptr && region.PtInRegion(pt) ? kGPHitBody : 0;
}

void CGPRotatedFrameIF::DrawControlPoints(CDC* pDC)
{
    DrawFrameHandles(pDC, m_ptCorners, nullptr);
}

void CGPRotatedFrameIF::RestoreUndoState(int nRecordKind)
{
    CGPPhysicsIF::RestoreUndoState(nRecordKind);
    UpdateHitRegionFromOutline(nullptr);
}

void CGPRotatedFrameIF::RestoreRedoState(int nRecordKind)
{
    CGPPhysicsIF::RestoreRedoState(nRecordKind);
    UpdateHitRegionFromOutline(nullptr);
}

// ---- Records

void CGPRotatedFrameIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // 4 bytes of head and four corners of 8 bytes make the 36 of kLeadingBlockSize; the reader
    // must take them in the same order.
    const BYTE head[4] = {m_byFlags, 0, 0, 0};
    pFile->Write(head, sizeof(head));
    WriteCorners(pFile, m_ptCorners);
}

void CGPRotatedFrameIF::ReadLeadingBlock(CEasyFile* pFile)
{
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byFlags = head[0];
    ReadCorners(pFile, m_ptCorners);
}

// ---- Outline, 3-D lines and background

namespace gp_polished_frame {

constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsPolish = 1325;
constexpr UINT kIdsBackground = 1327;

} // namespace gp_polished_frame

void CGPPolishedFrameIF::InitFromParams(const PgCreateParams* pParams)
{
    CGPRotatedFrameIF::InitFromParams(pParams);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_byFlags = defaults.bDrawPolish != 0 ? kPolishFlag : 0;
    m_outline = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_background = defaults.backgroundFill;
}

// The captions pair with GetAttribRecords by position, so a change of order in one needs the same
// change in the other.
std::vector<UINT> CGPPolishedFrameIF::GetPageCaptions() const
{
    using namespace gp_polished_frame;
    return {kIdsOutline, kIdsPolish, kIdsBackground};
}

void CGPPolishedFrameIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {&m_polishStyle, nullptr}, {nullptr, &m_background}};
}
