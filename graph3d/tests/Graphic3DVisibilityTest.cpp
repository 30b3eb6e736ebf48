/*
 * Computes surfaces from formulas and checks which grid points are hidden, their depth order, the
 * colours of the cells, and what is drawn and hit. Most tests build a ComputedSurface, whose
 * constructor prepares and computes the grid, then query it or draw it on a canvas and read the
 * pixels back. Cell corners are relative to the surface's origin, so tests add the origin before
 * comparing them with page or device positions. The lookup of cells by place is a class-wide
 * switch that must be left on. The last tests try the integer geometry helpers on small figures.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include <chrono>

#include "framework/DrawableObjView.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/SurfaceGeometry.h"
#include "graph3d/tests/Graph3DCanvas.h"
#include "platform/gdi/GdiObject.h"

namespace graph3d_test {

// Gives a definition of z over a square of x and y, with the same limits on both axes.
Fun3DDef Surface(const char16_t* pszFormula, double dMin = -3, double dMax = 3)
{
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = pszFormula;
    def.dXMin = def.dYMin = dMin;
    def.dXMax = def.dYMax = dMax;
    return def;
}

// The canvas centre in document units at the screen converter: 96 pixels per 1024 units.
constexpr int kCentreX = 3200;
// 3200 * 96 / 1024 is 300 and 2133 * 96 / 1024 is just under 200, so the pair names the middle of
// the 600 by 400 pixel canvases below.
constexpr int kCentreY = 2133;

// Holds a surface that is ready to query as soon as it is constructed. The grid has to be sized
// before it is allocated, and allocated before Compute fills it.
struct ComputedSurface {
    CGraphic3D surface{nullptr};
    explicit ComputedSurface(const Fun3DDef& def, int nGrid = kDefaultSurfaceGridSize)
    {
        surface.SetGridSize(nGrid, nGrid);
        surface.AllocateGrid();
        CString strMessage;
        // An ASSERT macro returns from its function and cannot be used in a constructor, so a
        // failed Compute is only recorded, with its message, and the test goes on.
        EXPECT_TRUE(surface.Compute(def, 0, 0, 6400, 4266, kCentreX, kCentreY, &strMessage)) << Utf16ToUtf8(strMessage);
    }
    int CountHidden() const
    {
        int n = 0;
        for (int r = 0; r < surface.GetGridRows(); ++r)
            for (int c = 0; c < surface.GetGridColumns(); ++c)
                n += surface.IsHidden(r, c) ? 1 : 0;
        return n;
    }
    // Counts a grid position twice when both its row line and its column line have a crossing. The
    // point itself is not wanted, hence the null pointers.
    int CountCrossings() const
    {
        int n = 0;
        for (int r = 0; r < surface.GetGridRows(); ++r)
            for (int c = 0; c < surface.GetGridColumns(); ++c)
                n += (surface.GetRowCrossing(r, c, nullptr) ? 1 : 0) + (surface.GetColumnCrossing(r, c, nullptr) ? 1 : 0);
        return n;
    }
};

TEST(Graphic3DVisibility, APlaneHidesNothingAndAddsEveryCell)
{
    ComputedSurface plane(Surface(u"0"));
    EXPECT_EQ(plane.CountHidden(), 0);
    EXPECT_EQ(plane.CountCrossings(), 0);
    // The default grid has 24 points a side, which bound 23 cells a side.
    EXPECT_EQ(plane.surface.GetCellCount(), 23 * 23);
}

TEST(Graphic3DVisibility, AFoldedSurfaceHidesWhatLiesBehindItsCrest)
{
    // Seen from above the front, the far slope of each crest goes behind it.
    ComputedSurface waves(Surface(u"5*sin(2*x)"));
    // From -3 to 3 the sine runs through almost two periods, with crests near x = -2.36 and x =
    // 0.79, so there are slopes to hide.
    EXPECT_GT(waves.CountHidden(), 0);
    EXPECT_GT(waves.CountCrossings(), 0);
    EXPECT_EQ(waves.surface.GetCellCount(), 23 * 23);
    // Every hidden point lies in or on a cell found before it, so none hides the nearest row.
    for (int c = 0; c < 24; ++c)
        EXPECT_FALSE(waves.surface.IsHidden(23, c)) << c;
}

TEST(Graphic3DVisibility, ATangledSurfaceIsDrawnWholeInsteadOfSortedOutForever)
{
    // Every cell a sliver across the whole picture: each point would be tried against them all.
    // Sorting it out would take many minutes; cut short by its budget it ends in seconds, even
    // on a loaded machine running the sanitizers.
    const auto start = std::chrono::steady_clock::now();
    // 160 points a side make 25600 points and 25281 cells, about 647 million pairs. Near y = 3 one
    // grid step in x moves the sine by some 18 periods, so neighbouring heights are unrelated. The
    // constructor does the computing, so the clock has to start before this line.
    ComputedSurface tangle(Surface(u"3*sin(997*x*y)"), 160);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // When the budget runs out no partial result is kept: no point is marked hidden, no crossing
    // remains, and the full list of cells is still there to draw.
    EXPECT_FALSE(tangle.surface.AreHiddenLinesComplete());
    EXPECT_EQ(tangle.CountHidden(), 0);
    EXPECT_EQ(tangle.CountCrossings(), 0);
    EXPECT_EQ(tangle.surface.GetCellCount(), 159 * 159);
    // An ordinary surface on an equally fine grid must still finish, so the budget may not be so
    // tight that grid size alone exhausts it.
    ComputedSurface waves(Surface(u"5*sin(2*x)"), 160);
    EXPECT_TRUE(waves.surface.AreHiddenLinesComplete());
    EXPECT_GT(waves.CountHidden(), 0);
}

TEST(Graphic3DVisibility, ASurfaceOfInvalidPointsDrawsAndHitsNothing)
{
    // The constant is a valid formula and Compute succeeds, but the height makes each point
    // invalid, so no cell is formed.
    ComputedSurface nothing(Surface(u"1000000"), 6);
    EXPECT_EQ(nothing.surface.GetCellCount(), 0);
    EXPECT_FALSE(nothing.surface.HitTest(kCentreX, kCentreY));
    CCanvas canvas(600, 400);
    nothing.surface.Draw(canvas.DC(), nullptr, FALSE);
    EXPECT_TRUE(canvas.IsBlank());
}

TEST(Graphic3DVisibility, ADegenerateSurfaceIsNeitherDrawnNorHit)
{
    Fun3DDef def;
    def.nKind = kSurfaceParametric;
    // Constant coordinates put the whole grid on the single point (1, 2, 3). Compute still reports
    // success; the collapse shows only in IsDegenerate and in the empty cell list.
    def.strX = u"1", def.strY = u"2", def.strZ = u"3";
    def.dUMax = def.dVMax = 1;
    ComputedSurface constant(def, 6);
    EXPECT_TRUE(constant.surface.IsDegenerate());
    EXPECT_EQ(constant.surface.GetCellCount(), 0);
    EXPECT_FALSE(constant.surface.HitTest(kCentreX, kCentreY));
    CCanvas canvas(600, 400);
    constant.surface.Draw(canvas.DC(), nullptr, FALSE);
    EXPECT_TRUE(canvas.IsBlank());
}

// The order of the plain selection sort the depth order must match.
std::vector<int> SelectionSortOrder(const CGraphic3D& surface)
{
    // Each entry pairs a depth with the point's row-major index, row * columns + column.
    std::vector<std::pair<double, int>> entries;
    for (int r = 0; r < surface.GetGridRows(); ++r)
        for (int c = 0; c < surface.GetGridColumns(); ++c) {
            const double y = surface.GetPoint(r, c)[1];
            // A comparison with NaN is false, so a NaN would stay wherever the sort met it. Minus
            // infinity sends such points to the end of the descending order.
            entries.push_back({std::isnan(y) ? -std::numeric_limits<double>::infinity() : y,
                               r * surface.GetGridColumns() + c});
        }
    // The greatest depth goes first, and the strict comparison picks the earliest of equals. The
    // swap can still reorder ties: depths 1, 1, 2 at indices 0, 1, 2 give the order 2, 1, 0,
    // because index 0 is swapped to the end. A stable sort would give 2, 0, 1 and fail the test.
    for (size_t p = 0; p < entries.size(); ++p) {
        size_t m = p;
        for (size_t j = p + 1; j < entries.size(); ++j)
            if (entries[j].first > entries[m].first)
                m = j;
        std::swap(entries[p], entries[m]);
    }
    std::vector<int> order;
    for (const auto& entry : entries)
        order.push_back(entry.second);
    return order;
}

TEST(Graphic3DVisibility, TheDepthOrderIsTheSelectionSortsOrderWithItsTies)
{
    // A plane has whole columns of equal depth; a turned saddle and holes of no number too.
    ComputedSurface plane(Surface(u"0"), 17);
    EXPECT_EQ(plane.surface.GetRows(), 17);
    ComputedSurface saddle(Surface(u"x*y"), 31);
    saddle.surface.Rotate(0.7, 1);
    // A negative base to a fractional power is NaN, so the formula has no value where x and y
    // differ in sign. With 12 points a side none falls on zero, which makes that 72 of the 144
    // points.
    ComputedSurface holes(Surface(u"(x*y)^(1/2)"), 12);
    for (const CGraphic3D* pSurface : {&plane.surface, &saddle.surface, &holes.surface}) {
        std::vector<int> order;
        pSurface->SortByDepth(order);
        EXPECT_EQ(order, SelectionSortOrder(*pSurface));
    }
}

TEST(Graphic3DVisibility, LookingCellsUpByPlaceFindsWhatTryingEveryCellFinds)
{
    // A turn of 0 checks the state straight after Compute; the other cases check it after a
    // rotation too.
    struct Case {
        const char16_t* pszFormula;
        int nGrid;
        double dTurn;
    };
    for (const Case& c : {Case{u"5*sin(2*x)", 24, 0.0}, Case{u"sin(x)*cos(y)*3", 40, 0.9}, Case{u"x*y/2", 33, 2.5}}) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszFormula));
        ComputedSurface indexed(Surface(c.pszFormula), c.nGrid);
        // The switch acts on the class, not on one surface. It is off only while the plain surface
        // is computed or turned, and back on before the first ASSERT that could leave the test
        // early.
        CGraphic3D::UseCellIndex(FALSE);
        ComputedSurface plain(Surface(c.pszFormula), c.nGrid);
        CGraphic3D::UseCellIndex(TRUE);
        if (c.dTurn != 0) {
            indexed.surface.Rotate(c.dTurn, 1);
            // Turning works out the hidden points anew, so the switch has to be off here as well,
            // or the plain surface would no longer be an independent reference.
            CGraphic3D::UseCellIndex(FALSE);
            plain.surface.Rotate(c.dTurn, 1);
            CGraphic3D::UseCellIndex(TRUE);
        }
        // Without hidden points the comparison below would prove little.
        EXPECT_GT(indexed.CountHidden(), 0);
        ASSERT_EQ(indexed.surface.GetCellCount(), plain.surface.GetCellCount());
        for (int r = 0; r < c.nGrid; ++r)
            for (int k = 0; k < c.nGrid; ++k) {
                ASSERT_EQ(indexed.surface.IsHidden(r, k), plain.surface.IsHidden(r, k));
                // Both start at zero, so they still compare equal if neither call finds a crossing
                // and nothing is written.
                POINT a{}, b{};
                ASSERT_EQ(indexed.surface.GetRowCrossing(r, k, &a), plain.surface.GetRowCrossing(r, k, &b));
                EXPECT_TRUE(a.x == b.x && a.y == b.y);
                ASSERT_EQ(indexed.surface.GetColumnCrossing(r, k, &a), plain.surface.GetColumnCrossing(r, k, &b));
                EXPECT_TRUE(a.x == b.x && a.y == b.y);
            }
        for (int k = 0; k < indexed.surface.GetCellCount(); ++k)
            for (int i = 0; i < 4; ++i)
                ASSERT_EQ(indexed.surface.GetCell(k).pt[i].x, plain.surface.GetCell(k).pt[i].x);
    }
}

TEST(Graphic3DVisibility, TheRampRunsUpAndDownOverTheCellsFromTheLast)
{
    struct RampCase {
        int nFromLast, nIndex;
    };
    // The index repeats every 180 cells: with m the count modulo 180, it is m below 90 and 179 - m
    // from there. So 91 gives 88, and 89 and 90 share the top entry as 179 and 180 share the
    // bottom one.
    for (const RampCase& c : {RampCase{0, 0}, {29, 29}, {89, 89}, {90, 89}, {91, 88}, {179, 0}, {180, 0}, {181, 1}})
        EXPECT_EQ(CGraphic3D::GetRampIndex(c.nFromLast), c.nIndex) << c.nFromLast;
    COLORREF colors[kSurfaceRampEntries];
    CGraphic3D::BuildRampColors(kDefaultSurfacePalette, colors);
    // The ramp is checked at both ends of three runs of 30 entries. In each run two channels rise
    // by 29 from first to last while the third stays fixed: red at 128, then green at 0, then blue
    // at 255.
    EXPECT_EQ(colors[0], RGB(128, 0, 225));
    EXPECT_EQ(colors[29], RGB(128, 29, 254));
    EXPECT_EQ(colors[30], RGB(113, 0, 225));
    EXPECT_EQ(colors[59], RGB(142, 0, 254));
    EXPECT_EQ(colors[60], RGB(113, 0, 255));
    EXPECT_EQ(colors[89], RGB(142, 29, 255));
}

// The device point inside cell k: the mean of its corners.
POINT CellCentre(const CGraphic3D& surface, int k)
{
    POINT pts[4];
    // The origin is added before the mapping, since the stored corners do not include it.
    for (int i = 0; i < 4; ++i)
        pts[i] = {surface.GetCell(k).pt[i].x + surface.GetOrigin().x, surface.GetCell(k).pt[i].y + surface.GetOrigin().y};
    GetObjectViewLink()->PageToDevicePoints(pts, 4, 0);
    return {(pts[0].x + pts[1].x + pts[2].x + pts[3].x) / 4, (pts[0].y + pts[1].y + pts[2].y + pts[3].y) / 4};
}

TEST(Graphic3DVisibility, EachCellTakesItsRampColourOrTheSolidColour)
{
    ComputedSurface plane(Surface(u"0"), 5);
    ASSERT_EQ(plane.surface.GetCellCount(), 16);
    COLORREF colors[kSurfaceRampEntries];
    CGraphic3D::BuildRampColors(kDefaultSurfacePalette, colors);
    CCanvas ramp(600, 400);
    plane.surface.Draw(ramp.DC(), nullptr, FALSE);
    for (int k = 0; k < 16; ++k) {
        const POINT pt = CellCentre(plane.surface, k);
        // Colours count back from the last cell: cell 15 takes entry 0 and cell 0 takes entry 15.
        // Sixteen cells stay on the rising half of the ramp.
        EXPECT_EQ(ramp.At(pt.x, pt.y), PixelOf(colors[CGraphic3D::GetRampIndex(15 - k)])) << k;
    }
    // Fill mode and colour take effect at the next Draw, with no new Compute.
    plane.surface.SetFillMode(kSurfaceFillSolid);
    plane.surface.SetFillColor(RGB(10, 200, 30));
    CCanvas solid(600, 400);
    plane.surface.Draw(solid.DC(), nullptr, FALSE);
    for (int k = 0; k < 16; ++k) {
        const POINT pt = CellCentre(plane.surface, k);
        EXPECT_EQ(solid.At(pt.x, pt.y), PixelOf(RGB(10, 200, 30))) << k;
    }
    plane.surface.SetFillMode(kSurfaceFillNone);
    CCanvas lines(600, 400);
    plane.surface.Draw(lines.DC(), nullptr, FALSE);
    // Without a fill the inside of a cell keeps the background, while the grid lines still mark
    // the canvas.
    EXPECT_EQ(lines.At(CellCentre(plane.surface, 0).x, CellCentre(plane.surface, 0).y), kWhitePixel);
    EXPECT_GT(lines.CountNotWhite(), 0);
}

TEST(Graphic3DVisibility, TrackingTwiceLeavesTheImageAsItWas)
{
    ComputedSurface waves(Surface(u"sin(x)*cos(y)"));
    CCanvas canvas(600, 400);
    waves.surface.Draw(canvas.DC(), nullptr, FALSE);
    const std::vector<DWORD> before = canvas.Pixels();
    waves.surface.DrawTracking(canvas.DC(), nullptr);
    // The first tracking must change something; otherwise the equality after the second would hold
    // even if nothing were drawn.
    EXPECT_NE(canvas.Pixels(), before);
    waves.surface.DrawTracking(canvas.DC(), nullptr);
    EXPECT_EQ(canvas.Pixels(), before);
}

TEST(Graphic3DVisibility, HitsFallInCellsMovedByTheOrigin)
{
    ComputedSurface plane(Surface(u"0"), 5);
    const SurfaceCell& cell = plane.surface.GetCell(0);
    // The midpoint of opposite corners 0 and 2 lies inside the cell; the centre is added because
    // Compute was given it as the origin.
    const int x = (cell.pt[0].x + cell.pt[2].x) / 2 + kCentreX, y = (cell.pt[0].y + cell.pt[2].y) / 2 + kCentreY;
    EXPECT_TRUE(plane.surface.HitTest(x, y));
    EXPECT_FALSE(plane.surface.HitTest(x - kCentreX, y - kCentreY));
    // Moving the origin moves the hit area at once, without computing again.
    plane.surface.SetOrigin(0, 0);
    EXPECT_TRUE(plane.surface.HitTest(x - kCentreX, y - kCentreY));
}

TEST(Graphic3DVisibility, SelectionMarksStandAtTheBoundingBoxClippedToTheFrame)
{
    ComputedSurface plane(Surface(u"0"), 5);
    const int* b = plane.surface.GetBoundingBox();
    const RECT rcFrame = {1000, 1000, 5000, 3000};
    // The box has to start left of and above the frame, or clipping would not move the mark to the
    // frame's corner.
    ASSERT_LT(b[0] + kCentreX, rcFrame.left);
    ASSERT_LT(b[2] + kCentreY, rcFrame.top);
    plane.surface.SetClipRect(rcFrame.left, rcFrame.top, rcFrame.right, rcFrame.bottom);
    CCanvas canvas(600, 400);
    plane.surface.DrawSelection(canvas.DC(), nullptr);
    POINT ptCorner = {rcFrame.left, rcFrame.top};
    GetObjectViewLink()->PageToDevicePoints(&ptCorner, 1, 0);
    // A white square with a black border round the corner.
    EXPECT_EQ(canvas.At(ptCorner.x, ptCorner.y), kWhitePixel);
    // Black 4 pixels to the left and 3 to the right gives a mark 8 pixels wide, from -4 up to but
    // not including +4.
    EXPECT_EQ(canvas.At(ptCorner.x - 4, ptCorner.y), 0u);
    EXPECT_EQ(canvas.At(ptCorner.x + 3, ptCorner.y), 0u);
    // With this clip rectangle and origin no mark may appear at all, not even one pushed to the
    // frame's edge.
    plane.surface.SetClipRect(0, 0, 10, 10);
    plane.surface.SetOrigin(3000, 3000);
    CCanvas outside(600, 400);
    plane.surface.DrawSelection(outside.DC(), nullptr);
    EXPECT_TRUE(outside.IsBlank());
}

TEST(SurfaceGeometry, TheRegionTestSamplesAsTheDrawingLayersPolygonRegion)
{
    // The fixed seed repeats the same quads on each run. Random corners also give self-crossing
    // and flat quads, where the alternate fill rule matters.
    std::mt19937 random(93);
    std::uniform_int_distribution<int> coordinate(-20, 20);
    for (int nQuad = 0; nQuad < 200; ++nQuad) {
        POINT pts[4];
        for (POINT& pt : pts)
            pt = {coordinate(random), coordinate(random)};
        CRgn region;
        ASSERT_TRUE(region.CreatePolygonRgn(pts, 4, ALTERNATE));
        // The scan goes one unit beyond the corners' range, so the points just outside are
        // compared too: 43 * 43 points for each of 200 quads.
        for (int y = -21; y <= 21; ++y)
            for (int x = -21; x <= 21; ++x)
                ASSERT_EQ(surface_geometry::IsInPolygonRegion({x, y}, pts, 4), region.PtInRegion(x, y))
                    << nQuad << " at " << x << ", " << y;
    }
}

TEST(SurfaceGeometry, APointOnTheRightEdgeIsOutsideTheRegionButOnTheEdges)
{
    using namespace surface_geometry;
    const POINT cell[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The region includes its left and top edges but not the right one, so a caller that wants the
    // whole outline needs the edge test as well.
    EXPECT_FALSE(IsInPolygonRegion({10, 5}, cell, 4));
    EXPECT_TRUE(IsOnPolygonEdges({10, 5}, cell, 4));
    EXPECT_TRUE(IsInPolygonRegion({0, 0}, cell, 4));
    EXPECT_FALSE(IsOnPolygonEdges({11, 5}, cell, 4));
    // The strict test is exact; the tolerant one allows half a unit across the segment.
    EXPECT_FALSE(IsOnSegmentStrict({3, 1}, {0, 0}, {10, 4}));
    // At x = 3 the segment is at y = 1.2, so (3, 1) is 0.2 off and passes, while (3, 2) is 0.8 off
    // and fails.
    EXPECT_TRUE(IsOnSegmentTolerant({3, 1}, {0, 0}, {10, 4}));
    EXPECT_FALSE(IsOnSegmentTolerant({3, 2}, {0, 0}, {10, 4}));
    // At x = 5 the segment is at 2.5. The offset of exactly 0.5 along y already fails, although
    // the perpendicular distance is only about 0.45.
    EXPECT_FALSE(IsOnSegmentTolerant({5, 3}, {0, 0}, {10, 5}));
    // The point is exactly on the line but past the segment's end.
    EXPECT_FALSE(IsOnSegmentTolerant({12, 6}, {0, 0}, {10, 5}));
}

TEST(SurfaceGeometry, SegmentsCrossAtTheirEndsFirstAndElseAtTheRoundedCrossing)
{
    using namespace surface_geometry;
    POINT pt{};
    ASSERT_TRUE(IntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, &pt));
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 5);
    // The second segment only touches the first with its end, and that end is the answer.
    ASSERT_TRUE(IntersectSegments({0, 0}, {10, 0}, {3, 0}, {3, 9}, &pt));
    EXPECT_EQ(pt.x, 3);
    EXPECT_EQ(pt.y, 0);
    EXPECT_FALSE(IntersectSegments({0, 0}, {10, 0}, {0, 1}, {10, 1}, &pt));
    // The lines would meet at (3, 3), which is on the first segment but outside the second.
    EXPECT_FALSE(IntersectSegments({0, 0}, {4, 4}, {6, 0}, {10, -4}, &pt));
    ASSERT_TRUE(IntersectSegments({0, 0}, {7, 0}, {2, -3}, {3, 4}, &pt));
    EXPECT_EQ(pt.x, 2);   // 2.428... rounds to 2
    EXPECT_EQ(pt.y, 0);
    // Clipping keeps the crossing nearest the start; one at the start counts only when the end
    // lies in the cell.
    const POINT cell[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The segment crosses the cell's edges at (0, 5) and (10, 5); the first is nearer the start.
    ASSERT_TRUE(ClipSegmentToCell({-5, 5}, {15, 5}, cell, &pt));
    EXPECT_EQ(pt.x, 0);
    EXPECT_EQ(pt.y, 5);
    EXPECT_FALSE(ClipSegmentToCell({0, 5}, {-5, 5}, cell, &pt));
    ASSERT_TRUE(ClipSegmentToCell({0, 5}, {5, 5}, cell, &pt));
    EXPECT_EQ(pt.x, 0);
}

} // namespace graph3d_test
