// The structure's bounds, bond crossings and drawing.
#include "chemistry/structures/CDCollect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graphics/FillStyle.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/RectHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SpanSet.h"
#include "view/HandleDrawing.h"

namespace chem_draw {

constexpr int kBoundsMargin = 100;
constexpr int kHandleMargin = 100;
constexpr int kHandlePixels = 8;
// Stands for "no meeting point". OutlinesCross tests x alone for it, since IntersectLines sets
// both coordinates together.
constexpr LONG kNoCrossing = 0x7FFFFFFF;
constexpr COLORREF kGapColour = 0xFFFFFF;
// No drawn lesson has this many crossing bonds; a record that asks for more (every bond across
// every other) gets the first ones cut and the rest drawn whole, in bounded time and memory.
constexpr size_t kMaxCrossings = 100000;

// The meeting point of the lines a-b and c-d, rounded; (0x7FFFFFFF, 0x7FFFFFFF) for parallel
// or both vertical lines.
POINT IntersectLines(POINT a, POINT b, POINT c, POINT d)
{
    // A vertical line gets a slope of plus or minus 1e300 instead of a division by zero; two equal
    // points count as a horizontal line with slope 0.
    auto slope = [](POINT p, POINT q) {
        const double dx = static_cast<double>(q.x) - p.x;
        const double dy = static_cast<double>(q.y) - p.y;
        if (dx == 0)
            return dy == 0 ? 0.0 : (dy > 0 ? 1e300 : -1e300);
        return dy / dx;
    };
    const double m1 = slope(a, b);
    const double m2 = slope(c, d);
    // Two vertical lines can have slopes of opposite sign, 1e300 and -1e300, whose difference is
    // huge although the lines are parallel, so steepness is tested on its own.
    if (std::fabs(m1 - m2) < 1e-200 || (std::fabs(m1) > 1e200 && std::fabs(m2) > 1e200))
        return POINT{kNoCrossing, kNoCrossing};
    double x, y;
    // With one vertical line x is already known and y comes from the other line; in the general
    // formula terms of size 1e300 would swallow the coordinates.
    if (std::fabs(m1) > 1e200) {
        x = a.x;
        y = c.y + m2 * (x - c.x);
    } else if (std::fabs(m2) > 1e200) {
        x = c.x;
        y = a.y + m1 * (x - a.x);
    } else {
        // For (0,0)-(10,10) and (0,10)-(10,0) the slopes are 1 and -1, so x = (10 - 0 + 0 - 0) / 2
        // = 5 and y = 0 + 1 * 5 = 5.
        x = (c.y - a.y + m1 * a.x - m2 * c.x) / (m1 - m2);
        y = a.y + m1 * (x - a.x);
    }
    return POINT{RoundToInt(x), RoundToInt(y)};
}

// Expects a point that already lies on the line a-b and compares it along the longer axis alone,
// ends included. On (0,0)-(10,2) the point (4,1) passes because 4 is within 0..10; y is not looked
// at, so a point off the line could pass too.
BOOL WithinSegment(POINT a, POINT b, POINT pt)
{
    if (std::abs(b.x - a.x) > std::abs(b.y - a.y))
        return pt.x >= std::min(a.x, b.x) && pt.x <= std::max(a.x, b.x) ? TRUE : FALSE;
    return pt.y >= std::min(a.y, b.y) && pt.y <= std::max(a.y, b.y) ? TRUE : FALSE;
}

// Both outlines must hold four points in the same order: sides 0-1 and 2-3 are tested against each
// other, while the end edges 1-2 and 3-0 are left out. Touching at the end of a side counts as
// crossing.
BOOL OutlinesCross(const POINT* pGap, const POINT* pCrossing)
{
    const POINT gapSides[2][2] = {{pGap[0], pGap[1]}, {pGap[2], pGap[3]}};
    const POINT crossSides[2][2] = {{pCrossing[0], pCrossing[1]}, {pCrossing[2], pCrossing[3]}};
    for (const auto& g : gapSides) {
        for (const auto& c : crossSides) {
            const POINT pt = IntersectLines(g[0], g[1], c[0], c[1]);
            if (pt.x != kNoCrossing && WithinSegment(g[0], g[1], pt) && WithinSegment(c[0], c[1], pt))
                return TRUE;
        }
    }
    return FALSE;
}

int ViewPixelsToUnits(int nPixels)
{
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(nPixels, kAxisX);
}

// Boxes filed in a grid of square cells about as large as a box, so that the boxes that may
// meet one are found without testing every other. A box that would fill too many cells is kept
// apart and offered to every query.
class CBoxGrid {
public:
    // The cell edge is the mean of the boxes' longer sides plus one: sides of 100 and 300 give 400
    // / 2 + 1 = 201. It is at least 1, so CellOf cannot divide by zero.
    explicit CBoxGrid(const std::vector<std::pair<int, RECT>>& arrBoxes)
    {
        long long nSum = 0;
        for (const auto& [nIndex, rc] : arrBoxes)
            nSum += std::max<long long>(static_cast<long long>(rc.right) - rc.left, static_cast<long long>(rc.bottom) - rc.top);
        m_nCell = std::max<long long>(1, arrBoxes.empty() ? 1 : nSum / static_cast<long long>(arrBoxes.size()) + 1);
        for (const auto& [nIndex, rc] : arrBoxes) {
            const CellRange cells = CellsOf(rc);
            // A box goes into every cell it touches, so this limit holds the map to at most 64
            // entries per box, even when one box is far larger than the mean.
            if (cells.Count() > kMaxCellsPerBox) {
                m_arrLarge.push_back(nIndex);
                continue;
            }
            for (long long x = cells.x0; x <= cells.x1; ++x)
                for (long long y = cells.y0; y <= cells.y1; ++y)
                    m_mapCells[Key(x, y)].push_back(nIndex);
        }
    }

    // The indexes of the boxes that may meet the box, each once, the largest first.
    void Candidates(const RECT& rc, std::vector<int>& arrOut) const
    {
        // The assignment discards what an earlier query left, so a caller can pass the same vector
        // again and again.
        arrOut = m_arrLarge;
        const CellRange cells = CellsOf(rc);
        // For a very large query, walking the cells that are filled is bounded by the grid's
        // contents, while walking the query's own cells is not.
        if (cells.Count() > kMaxCellsPerBox) {
            for (const auto& [nKey, arrIndexes] : m_mapCells)
                arrOut.insert(arrOut.end(), arrIndexes.begin(), arrIndexes.end());
        } else {
            for (long long x = cells.x0; x <= cells.x1; ++x) {
                for (long long y = cells.y0; y <= cells.y1; ++y) {
                    const auto it = m_mapCells.find(Key(x, y));
                    if (it != m_mapCells.end())
                        arrOut.insert(arrOut.end(), it->second.begin(), it->second.end());
                }
            }
        }
        // A box filed in several cells turns up several times, and unique drops equal neighbours
        // only, so the sort has to come first. Its falling order is also what lets
        // ComputeCrossings stop at the first index that is too small.
        std::sort(arrOut.begin(), arrOut.end(), std::greater<int>());
        arrOut.erase(std::unique(arrOut.begin(), arrOut.end()), arrOut.end());
    }

private:
    static constexpr long long kMaxCellsPerBox = 64;
    // Both ends are inclusive, hence the + 1: a box inside a single cell counts as 1.
    struct CellRange {
        long long x0, y0, x1, y1;
        long long Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    // Rounds down for negative values as well, so that all cells are equally wide. With a cell of
    // 201, 200 falls in cell 0, -1 and -201 in cell -1, and -202 in cell -2; plain division would
    // put -1 in cell 0.
    long long CellOf(long long v) const { return v >= 0 ? v / m_nCell : -((-v + m_nCell - 1) / m_nCell); }
    // The smaller and larger sides are picked here, so a box with swapped edges still yields a
    // range that runs upwards.
    CellRange CellsOf(const RECT& rc) const
    {
        return CellRange{CellOf(std::min(rc.left, rc.right)), CellOf(std::min(rc.top, rc.bottom)),
                         CellOf(std::max(rc.left, rc.right)), CellOf(std::max(rc.top, rc.bottom))};
    }
    // x fills the upper 32 bits and y the lower. The cast of y to 32 bits matters: a negative y
    // widened with its sign would overwrite the x half. (1, -1) becomes 0x00000001FFFFFFFF.
    static std::uint64_t Key(long long x, long long y)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }

    long long m_nCell = 1;
    std::unordered_map<std::uint64_t, std::vector<int>> m_mapCells;
    std::vector<int> m_arrLarge;
};

} // namespace chem_draw

// More than a getter: it has each element refresh its own box before reading it, and it rebuilds
// the crossing list at the end. The result goes to pRect alone; UpdateBounds is the one that
// stores it in m_rcBounds.
void CCDCollect::GetBounds(RECT* pRect)
{
    BOOL bAny = FALSE;
    RECT rcUnion = {0, 0, 0, 0};
    for (CCDBase* pElement : m_arrElements) {
        pElement->UpdateBounds();
        RECT rc;
        pElement->GetBounds(&rc);
        // The first box is taken as it is. A union with the zero rectangle would pull the origin
        // into the bounds of a structure that lies elsewhere.
        if (!bAny)
            rcUnion = rc;
        else
            rcUnion = RECT{std::min(rcUnion.left, rc.left), std::min(rcUnion.top, rc.top),
                           std::max(rcUnion.right, rc.right), std::max(rcUnion.bottom, rc.bottom)};
        bAny = TRUE;
    }
    if (!bAny)
        rcUnion = RECT{0, 0, 0, 0};
    ::InflateRect(&rcUnion, chem_draw::kBoundsMargin, chem_draw::kBoundsMargin);
    *pRect = rcUnion;
    ComputeCrossings();
}

void CCDCollect::UpdateBounds()
{
    RECT rc;
    GetBounds(&rc);
    m_rcBounds = rc;
}

// The stored boxes must be refreshed first, because both centres are taken from them: the rotation
// centre is the middle of the bounds, the centre mark the middle of the selection. Any place the
// user dragged the mark to is therefore lost here.
void CCDCollect::RecomputeAll()
{
    UpdateBounds();
    UpdateSelectionRect();
    SetRotationCentre(POINT{(m_rcBounds.left + m_rcBounds.right) / 2, (m_rcBounds.top + m_rcBounds.bottom) / 2});
    SetCentreMark(POINT{(m_rcSelection.left + m_rcSelection.right) / 2, (m_rcSelection.top + m_rcSelection.bottom) / 2});
}

// Records each pair of bonds that cross without a common atom. In a pair, pLower has the smaller
// index; DrawElements runs from the last element to the first, so pLower is painted after pUpper
// and ends up on top. Outside 3D display the list stays empty and no gaps are cut.
void CCDCollect::ComputeCrossings()
{
    m_arrCrossings.clear();
    if (!Is3DDisplay())
        return;
    // Bonds keep their element order, so comparing indexes in this array compares drawing order.
    std::vector<CCDBondIF*> arrBonds;
    for (CCDBase* pElement : m_arrElements) {
        if (pElement->IsBond())
            arrBonds.push_back(static_cast<CCDBondIF*>(pElement));
    }
    const int nBonds = static_cast<int>(arrBonds.size());
    // A bond that lacks an atom takes part in no crossing, on either side.
    auto joined = [](const CCDBondIF* pBond) { return pBond->GetFirstAtom() != nullptr && pBond->GetSecondAtom() != nullptr; };
    // The bonds an upper outline may meet are found through a grid of their boxes: a structure of
    // n bonds costs about n tests, not n squared.
    std::vector<std::pair<int, RECT>> arrUpperBoxes;
    for (int j = 0; j < nBonds; ++j) {
        if (!joined(arrBonds[static_cast<size_t>(j)]))
            continue;
        RECT rcUpper;
        BoundingRectOfPoints(arrBonds[static_cast<size_t>(j)]->GetCrossingOutline(), 4, &rcUpper);
        arrUpperBoxes.emplace_back(j, rcUpper);
    }
    const chem_draw::CBoxGrid grid(arrUpperBoxes);
    // Boxes by bond index for quick lookup. The zero entries of bonds without both atoms are not
    // read, since the grid holds joined bonds only.
    std::vector<RECT> arrUpper(static_cast<size_t>(nBonds), RECT{0, 0, 0, 0});
    for (const auto& [j, rc] : arrUpperBoxes)
        arrUpper[static_cast<size_t>(j)] = rc;
    std::vector<int> arrCandidates;
    // All crossings of one lower bond are appended before the next bond's turn; ApplyCrossings
    // depends on finding them side by side.
    for (int i = nBonds - 1; i >= 0; --i) {
        CCDBondIF* pLower = arrBonds[static_cast<size_t>(i)];
        if (!joined(pLower))
            continue;
        RECT rcLower;
        BoundingRectOfPoints(pLower->GetGapOutline(), 4, &rcLower);
        grid.Candidates(rcLower, arrCandidates);
        // Later bonds first, as they are drawn.
        for (const int j : arrCandidates) {
            // Candidates come in falling order, so the first index not above i ends the search.
            // This also keeps a bond from meeting itself and a pair from being recorded twice.
            if (j <= i || m_arrCrossings.size() >= chem_draw::kMaxCrossings)
                break;
            CCDBondIF* pUpper = arrBonds[static_cast<size_t>(j)];
            // Bonds with a common atom meet at that atom, which is no crossing.
            if (pLower->SharesAtomWith(pUpper))
                continue;
            // Outlines whose boxes are apart cannot cross: the side test below would say so too.
            const RECT& rcUpper = arrUpper[static_cast<size_t>(j)];
            if (rcUpper.left > rcLower.right || rcLower.left > rcUpper.right || rcUpper.top > rcLower.bottom ||
                rcLower.top > rcUpper.bottom)
                continue;
            if (!chem_draw::OutlinesCross(pLower->GetGapOutline(), pUpper->GetCrossingOutline()))
                continue;
            auto pCrossing = std::make_unique<ChemCrossing>();
            pCrossing->pLower = pLower;
            // The outlines are copied, so a record shows the bonds as they were when computed;
            // after a move the list has to be rebuilt, which GetBounds does.
            std::copy(pLower->GetGapOutline(), pLower->GetGapOutline() + 4, pCrossing->gap);
            std::copy(pUpper->GetCrossingOutline(), pUpper->GetCrossingOutline() + 4, pCrossing->crossing);
            m_arrCrossings.push_back(std::move(pCrossing));
        }
    }
}

// Must run just before pBond is drawn: it whitens the part of the bonds already on the page that
// falls under pBond's gap outline, and pBond is then painted into the clearing. nFirst is the
// index of pBond's first record.
void CCDCollect::ApplyCrossings(CDC* pDC, CUnitMapper* pMapper, const CCDBondIF* pBond, size_t nFirst)
{
    // The gaps are scanned only within what the page shows: a bond a million rows long then cuts
    // the same pixels, in no more time than a short one.
    RECT rcShown{};
    const int nClip = pDC->GetClipBox(&rcShown);
    std::optional<CScanWindow> shownOnly;
    if ((nClip == SIMPLEREGION || nClip == COMPLEXREGION) && rcShown.left < rcShown.right && rcShown.top < rcShown.bottom)
        shownOnly.emplace(rcShown);
    // A bond's crossings stand together in the list, from nFirst on.
    for (size_t i = nFirst; i < m_arrCrossings.size() && m_arrCrossings[i]->pLower == pBond; ++i) {
        const auto& pCrossing = m_arrCrossings[i];
        // ToDevice works on these copies, so the records stay in the structure's own units and can
        // be drawn again through another mapper.
        POINT gap[4], crossing[4];
        std::copy(pCrossing->gap, pCrossing->gap + 4, gap);
        std::copy(pCrossing->crossing, pCrossing->crossing + 4, crossing);
        pBond->ToDevice(pMapper, gap, 4);
        pBond->ToDevice(pMapper, crossing, 4);
        CRgn gapRegion, crossingRegion, cut;
        gapRegion.CreatePolygonRgn(gap, 4, ALTERNATE);
        crossingRegion.CreatePolygonRgn(crossing, 4, ALTERNATE);
        // CombineRgn needs a destination region that already exists, so an empty one is made
        // first.
        cut.CreateRectRgn(0, 0, 0, 0);
        if (cut.CombineRgn(&gapRegion, &crossingRegion, RGN_AND) == NULLREGION)
            continue;
        const SFillStyle white(kFillSolid, chem_draw::kGapColour, 0, -1);
        FillRegionStyled(pDC, &cut, &white, nullptr);
    }
}

void CCDCollect::DrawElements(CDC* pDC, CUnitMapper* pMapper, int nFlags, BOOL bPlain)
{
    if (pDC == nullptr)
        return;
    std::unordered_map<const CCDBase*, size_t> mapFirstCrossing;
    // Walking backwards leaves the lowest index as the last one written. For records of bonds A,
    // A, B the map gets B = 2, A = 1, then A = 0.
    for (size_t i = m_arrCrossings.size(); i-- > 0;)
        mapFirstCrossing[m_arrCrossings[i]->pLower] = i;
    // Element 0 is drawn last and so lies on top. A bond's gaps are cut after all elements of
    // higher index are drawn and before the bond itself.
    for (int i = GetElementCount() - 1; i >= 0; --i) {
        CCDBase* pElement = m_arrElements[static_cast<size_t>(i)];
        const auto itCrossing = pElement->IsBond() ? mapFirstCrossing.find(pElement) : mapFirstCrossing.end();
        if (itCrossing != mapFirstCrossing.end())
            ApplyCrossings(pDC, pMapper, static_cast<CCDBondIF*>(pElement), itCrossing->second);
        if (bPlain)
            pElement->DrawPlain(pDC, pMapper, nFlags);
        else
            pElement->Draw(pDC, pMapper, nFlags);
    }
}

void CCDCollect::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawElements(pDC, pMapper, nFlags, /*bPlain=*/FALSE);
}

void CCDCollect::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawElements(pDC, pMapper, nFlags, /*bPlain=*/TRUE);
}

// One call both shows and removes the outlines: callers run it once before a change, with the old
// shape, and once after it.
void CCDCollect::ResetTracking()
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return;
    for (CCDBase* pElement : m_arrRedraw)
        pElement->DrawTracking(pDC);
}

void CCDCollect::RedrawMoving()
{
    ResetTracking();
    if (CDC* pDC = GetObjectViewLink()->GetTrackingDC())
        DrawCentreMark(pDC);
}

// A single element gets no handles unless it is an ellipse; two or more selected elements do.
BOOL CCDCollect::HasSelectionHandles() const
{
    return m_arrSelection.size() >= 2 ||
                   (m_arrSelection.size() == 1 && m_arrSelection.front()->GetClassTypeId() == kTypeIdChemEllipse)
               ? TRUE
               : FALSE;
}

int CCDCollect::HandleHalfSize(int nPixels) const
{
    return chem_draw::ViewPixelsToUnits(nPixels) / 2;
}

// Appears in rotate mode only. The point is converted in a copy, since m_ptCentreMark stays in
// page units, to which the drag code adds its steps.
void CCDCollect::DrawCentreMark(CDC* pDC)
{
    if (pDC == nullptr || !GetObjectViewLink()->IsRotateMode())
        return;
    POINT pt = m_ptCentreMark;
    GetObjectViewLink()->PageToDevicePoints(&pt, 1, m_nPageIndex);
    DrawRotateHandle(pDC, &pt, m_nMarkAngle, /*bNoCentreRing=*/FALSE);
}

void CCDCollect::DrawTrackingOutline(WPARAM wDC, LPARAM /*lMapper*/, LPARAM /*lFlags*/)
{
    CDC* pDC = reinterpret_cast<CDC*>(wDC);
    if (pDC == nullptr)
        return;
    // With a null brush the handle squares are outlines and do not paint over the drawing. The old
    // brush goes back at the end.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    if (HasSelectionHandles()) {
        RECT rc = m_rcSelection;
        ::InflateRect(&rc, chem_draw::kHandleMargin, chem_draw::kHandleMargin);
        RECT squares[9];
        GetRectHandleRects(rc, squares, HandleHalfSize(chem_draw::kHandlePixels), 0);
        GetObjectViewLink()->PageToDeviceRects(squares, 9, m_nPageIndex);
        for (int i = 0; i < 9; ++i) {
            // Of the nine squares, number 4 is left out and eight are drawn.
            if (i != 4)
                pDC->Rectangle(&squares[i]);
        }
        DrawCentreMark(pDC);
    }
    for (CCDBase* pElement : m_arrSelection)
        pElement->DrawSelection(pDC, nullptr, 0);
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
}
