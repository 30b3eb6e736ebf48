/*
 * Creates, measures, resizes and reshapes a four-vertex polygon whose sides stay perpendicular.
 * HitTest stores a hit code that ReshapeStep and EndReshape later read to tell a corner, a side
 * handle and the base class's other handles apart. Reshaping projects the dragged point onto the
 * side lines saved in m_arrSaved, which also works for a turned rectangle. Vertex i and its
 * neighbours are found modulo 4, so the vertex order around the outline must be kept.
 */
#include "Pg/shapes/PgRectangleIF.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgParallelogramIF.h"
#include "Pg/PgRounding.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CPgRectangleIF, CPgPolygonIFBase)

namespace pg_rectangle {

constexpr UINT kIdsDisplayName = 35803;
constexpr UINT kIdsLength = 34010;
constexpr UINT kIdsWidth = 34012;
constexpr UINT kIdsMillimetres = 1277;
constexpr UINT kIdsSizePage = 1357;
constexpr int kDefaultWidth = 4000;    // 1/100 mm
constexpr int kDefaultHeight = 2000;   // 1/100 mm
constexpr int kHandlePixels = 8;
constexpr int kHundredths = 100;

// Add a half and truncate toward zero, whatever the sign.
LONG AddHalfTruncate(double v)
{
    // The limits keep the conversion to int from overflowing. 2.5 becomes 3 and -2.5 becomes -2.
    return PgClampCoordinate(TruncToInt(std::fmax(-1e9, std::fmin(1e9, v + 0.5))));
}

// The foot of the perpendicular from p on the line ab, each coordinate a half added and cut.
POINT FootOn(POINT p, POINT a, POINT b)
{
    DPOINT foot;
    PerpendicularFoot(&foot, PgToDouble(p), PgToDouble(a), PgToDouble(b));
    return POINT{AddHalfTruncate(foot.x), AddHalfTruncate(foot.y)};
}

// The distance is capped and cut to whole document units before the conversion, so a side shorter
// than one unit measures 0.
int SideHiMetric(POINT a, POINT b)
{
    return LengthToHiMetric(TruncToInt(std::fmin(PointDistance(a, b), 1e9)));
}

} // namespace pg_rectangle

RECT* CPgRectangleIF::GetShapeRect(RECT* pOut) const
{
    *pOut = PgUnrotatedDiagonal(m_ptRef, GetRotation(), VertexPos(0), VertexPos(2));
    return pOut;
}

void CPgRectangleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_rectangle::kIdsDisplayName);
}

int CPgRectangleIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // Drawn here with the old vertices and again at the end with the new ones, so the vertex
    // changes stay between the two calls.
    DrawOutlineOnTracker();
    const POINT s = PgCreateAnchor();
    RECT r = {s.x, s.y, x, y};
    // A negative key state means that Shift is down.
    if (::GetKeyState(VK_SHIFT) < 0) {
        // From anchor (100, 100) the mouse at (160, 130) gives offset 30 and corner (130, 130); at
        // (160, 70) it gives -30 and corner (70, 70).
        long long b = static_cast<long long>(x) - s.x;
        if (b >= static_cast<long long>(y) - s.y)
            b = static_cast<long long>(y) - s.y;
        r = RECT{s.x, s.y, PgSaturate(s.x + b), PgSaturate(s.y + b)};
    }
    // The box is not normalised: V0 stays on the anchor even when the drag goes left or up.
    SetVertexPos(0, POINT{r.left, r.top});
    SetVertexPos(1, POINT{r.right, r.top});
    SetVertexPos(3, POINT{r.left, r.bottom});
    SetVertexPos(2, POINT{r.right, r.bottom});
    RecomputeBoundRect();
    PgCreateLastPoint() = POINT{x, y};
    DrawOutlineOnTracker();
    return 1;
}

int CPgRectangleIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    EndCreationDrag(pg_rectangle::kDefaultWidth, pg_rectangle::kDefaultHeight, nFlags);
    return 1;
}

// ---- Size

int CPgRectangleIF::GetWidthHiMetric() const
{
    return pg_rectangle::SideHiMetric(VertexPos(0), VertexPos(1));
}

int CPgRectangleIF::GetLengthHiMetric() const
{
    return pg_rectangle::SideHiMetric(VertexPos(0), VertexPos(3));
}

// Scales V1 and V3 along their present directions from V0, so a turned rectangle keeps its angle.
// A width measured as 5000 and set to 2500 halves the vector from V0 to V1.
void CPgRectangleIF::SetSideLengths(int nWidth, int nLength)
{
    using pg_rectangle::AddHalfTruncate;
    const int w0 = GetWidthHiMetric();
    const int l0 = GetLengthHiMetric();
    const POINT v0 = VertexPos(0);
    POINT v1 = VertexPos(1);
    POINT v3 = VertexPos(3);
    // A side of no length has no direction to grow in: it stays.
    if (w0 != 0)
        v1 = POINT{AddHalfTruncate(v0.x + (static_cast<double>(v1.x) - v0.x) * nWidth / w0),
                   AddHalfTruncate(v0.y + (static_cast<double>(v1.y) - v0.y) * nWidth / w0)};
    if (l0 != 0)
        v3 = POINT{AddHalfTruncate(v0.x + (static_cast<double>(v3.x) - v0.x) * nLength / l0),
                   AddHalfTruncate(v0.y + (static_cast<double>(v3.y) - v0.y) * nLength / l0)};
    // The diagonals of a rectangle halve each other, so V2 is V0 mirrored in the middle of V1 and
    // V3. V0 (10, 10), V1 (110, 10) and V3 (10, 60) have the middle (60, 35), which gives V2 (110,
    // 60).
    POINT m;
    MidpointRounded(&m, v1, v3);
    const POINT v2 = {AddHalfTruncate(v0.x + 2.0 * (static_cast<double>(m.x) - v0.x)),
                      AddHalfTruncate(v0.y + 2.0 * (static_cast<double>(m.y) - v0.y))};
    SetVertexPos(1, v1);
    SetVertexPos(2, v2);
    SetVertexPos(3, v3);
    RecomputeBoundRect();
}

int CPgRectangleIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_rectangle;
    int w = GetWidthHiMetric();
    int l = GetLengthHiMetric();
    CString strUnit;
    strUnit.LoadString(kIdsMillimetres);
    EDIT_ITEM items[2];
    items[0].strCaption.LoadString(kIdsLength);
    items[1].strCaption.LoadString(kIdsWidth);
    // The fields point at the locals w and l, which must outlive the sheet; swapping exchanges the
    // values under the two captions.
    items[0].pValue = SwapsSizeCaptions() ? &w : &l;
    items[1].pValue = SwapsSizeCaptions() ? &l : &w;
    for (EDIT_ITEM& item : items) {
        item.strFormat = CString(u"%.2f ") + strUnit;
        // The values are in 1/100 mm, so 4000 stands for 40.00 mm.
        item.nDivisor = kHundredths;
    }
    CPageCommonEditDlg sizePage;
    sizePage.SetItems(items, 2);
    int nAngle = 0;
    // Leaving here keeps the sides as they were, since only w and l can have been edited.
    if (!RunPropertySheet(&sizePage, IDD_PAGE_COMMON_EDIT, kIdsSizePage, &nAngle))
        return 0;
    SetSideLengths(w, l);
    if (IsRotatable()) {
        // The page's angle is absolute and RotateBy turns by a difference: 30 entered at rotation
        // 10 turns by 20.
        RotateBy(nAngle - GetRotation(), m_ptRef.x, m_ptRef.y);
        RecomputeBoundRect();
    }
    return 1;
}

// ---- Reshaping

void CPgRectangleIF::ReshapeStep(PgDragRecord* pRecord)
{
    using pg_rectangle::FootOn;
    // Codes 0 to 3 are corners and 4 to 7 side handles; the rest belong to the base.
    const int h = GetHitCode();
    if (h > kPgRectFrameCodesAbove || h < 0) {
        CPgPolygonIFBase::ReshapeStep(pRecord);
        return;
    }
    // The lines come from the saved positions, not from the vertices being moved, so rounding does
    // not pile up from step to step.
    const POINT* p = m_arrSaved.data();
    if (h < kPgRectSideHandleFirst) {
        CPgPolygonIFBase::ReshapeStep(pRecord);
        // o is the opposite corner, u and w the neighbours. With saved corners (0, 0), (100, 0),
        // (100, 50), (0, 50) and V2 brought to (140, 80), V3 goes to (0, 80) and V1 to (140, 0).
        const int o = (h + 2) % 4, u = (h + 1) % 4, w = (h + 3) % 4;
        const POINT vi = VertexPos(h);
        SetVertexPos(u, FootOn(vi, p[u], p[o]));
        SetVertexPos(w, FootOn(vi, p[o], p[w]));
    } else {
        const int k = h - kPgRectSideHandleFirst;
        const POINT c = pRecord->ptCurrent;
        // Each end slides along the side next to it, so only the mouse's distance across the side
        // counts. In the same rectangle, side 1 dragged to (130, 20) puts V1 at (130, 0) and V2 at
        // (130, 50).
        SetVertexPos(k, FootOn(c, p[(k + 3) % 4], p[k]));
        SetVertexPos((k + 1) % 4, FootOn(c, p[(k + 1) % 4], p[(k + 2) % 4]));
    }
    RecomputeBoundRect();
}

void CPgRectangleIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    // A corner or side drag changes the shape, so the reference point is reset from the new box;
    // the codes above recompute the element instead.
    if (GetHitCode() > kPgRectFrameCodesAbove) {
        Recompute();
    } else {
        RecomputeBoundRect();
        ResetRefPoint();
    }
    RecomputeBoundRect();
}

// ---- Hit test and handles

int CPgRectangleIF::HandleHalfSize()
{
    // Depends on the view's scale, so it is asked for anew at each hit test and drawing.
    return PgDeviceLengthToDoc(pg_rectangle::kHandlePixels, kAxisX) / 2;
}

BOOL CPgRectangleIF::IsHandleHit(POINT ptHandle, POINT pt, int nHalf)
{
    // PtInRect leaves out the right and bottom edges: with half size 4, a handle at 100 is hit
    // from 96 to 103.
    const RECT rc = {ptHandle.x - nHalf, ptHandle.y - nHalf, ptHandle.x + nHalf, ptHandle.y + nHalf};
    return ::PtInRect(&rc, pt);
}

POINT CPgRectangleIF::SideMiddle(int i) const
{
    // The modulo closes the outline: side 3 runs from V3 back to V0.
    POINT m;
    MidpointRounded(&m, VertexPos((i + 1) % 4), VertexPos(i));
    return m;
}

int CPgRectangleIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The side middles read vertices 0 to 3, so any other count is a miss.
    if (GetVertexCount() != 4)
        return SetHitCode(kPgHitMiss);
    const int nHalf = HandleHalfSize();
    for (int i = 0; i < 4; ++i) {
        // Tested before the corners, so on a small rectangle with overlapping handles the side
        // wins, and among sides the lowest number.
        if (IsHandleHit(SideMiddle(i), pt, nHalf)) {
            SetHitCode(kPgRectSideHandleFirst + i);
            return kPgHitHandle;
        }
    }
    return CPgPolygonIFBase::HitTest(pt, lFirst, lSecond);
}

void CPgRectangleIF::DrawControlPoints(CDC* pDC)
{
    if (GetVertexCount() != 4)
        return;
    // The same half size as in HitTest, so the squares drawn cover the area that can be hit.
    const int nHalf = HandleHalfSize();
    RECT rects[8];
    for (int i = 0; i < 4; ++i) {
        const POINT v = VertexPos(i);
        const POINT m = SideMiddle(i);
        rects[i] = RECT{v.x - nHalf, v.y - nHalf, v.x + nHalf, v.y + nHalf};
        rects[4 + i] = RECT{m.x - nHalf, m.y - nHalf, m.x + nHalf, m.y + nHalf};
    }
    // Converted in place from document to device units, corners in 0 to 3 and side middles in 4 to
    // 7, before the drawing below uses them.
    PgDocToDeviceRects(rects, 8, GetBoardViewContext());
    for (const RECT& rc : rects)
        pDC->Rectangle(&rc);
}
