/*
 * Drives the path editor with commands, mouse events and keys in view coordinates, then checks the
 * resulting path or the pixels. A command picks the drawing tool, the mouse events collect points,
 * and a completed drawing reaches m_main as a code, an effect and a path while the editor goes
 * back to idle and gives up the mouse capture. The preview curve is computed directly from point
 * arrays, without an editor. The drawing tests render the page first and the editor over it, so
 * that a pixel can be compared with the page alone.
 */
#include "animation/AnimationPathManager.h"

#include <gtest/gtest.h>

#include "animation/tests/PathManagerFixture.h"
#include "view/tests/ViewTestSurface.h"

namespace path_manager_test {

class CustomPathTest : public PathManagerTest {
protected:
    // A press, moves with the button held and a release, as the view passes them.
    void Stroke(const std::vector<POINT>& points)
    {
        // The list must not be empty. Its last point gets both a move and the release, as a real
        // drag would end.
        Press(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i]);
        Release(points.back());
    }
    // A click of the polygon and curve tools: the pointer moves there without the button.
    void ClickAt(POINT pt)
    {
        Move(pt, 0);
        Click(pt);
    }
    // Returns a copy of the anchors, and an empty list when no path was taken, so a size check
    // fails cleanly instead of reading through null.
    std::vector<POINT> TakenAnchors() const
    {
        const CAnimationPath* pPath = m_main.pTaken.get();
        return pPath == nullptr ? std::vector<POINT>{}
                                : std::vector<POINT>(pPath->GetViewAnchors(), pPath->GetViewAnchors() + pPath->GetVertexCount());
    }
};

TEST_F(CustomPathTest, AScribbleDropsPointsCloserThanTenToTheLastOneKept)
{
    Editor()->OnPathCommand(kCmdCustomPathScribble);
    EXPECT_EQ(Editor()->GetMode(), kPathModeDrawing);
    Stroke({{0, 0}, {5, 3}, {10, 0}, {12, 0}, {30, 0}});
    // Code 11 reports a new path; with a list entry selected the same gesture reports 12.
    EXPECT_EQ(m_main.arrCodes, (std::vector<int>{11}));
    EXPECT_EQ(m_main.dwEffect, kCustomPathEffect);
    const std::vector<POINT> anchors = TakenAnchors();
    ASSERT_EQ(anchors.size(), 3u);
    EXPECT_TRUE(Near(anchors[0], {0, 0}));
    EXPECT_TRUE(Near(anchors[1], {10, 0}));
    EXPECT_TRUE(Near(anchors[2], {30, 0}));
    EXPECT_EQ(m_main.pTaken->GetFlags()[1], kVertexInStraight | kVertexOutStraight);
    EXPECT_FALSE(m_main.pTaken->IsClosed());
    // Completing a drawing has to undo all that starting it set up: the mode, the mouse capture
    // and the current tool.
    EXPECT_EQ(Editor()->GetMode(), kPathModeIdle);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

// The first line is 5 long, the second has no length, and the scribble never gets more than about
// 4.3 from its start, so none yields a second point. The codes are not cleared between cases
// because they must stay empty throughout.
TEST_F(CustomPathTest, ShortLinesAndScribblesThatStayNearTheStartCreateNothing)
{
    struct Case {
        UINT nTool;
        std::vector<POINT> points;
    };
    const Case kCases[] = {
        {kCmdCustomPathLine, {{100, 100}, {104, 103}}},
        {kCmdCustomPathLine, {{100, 100}, {100, 100}}},
        {kCmdCustomPathScribble, {{100, 100}, {104, 101}, {97, 103}, {101, 99}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nTool);
        Editor()->OnPathCommand(c.nTool);
        Stroke(c.points);
        EXPECT_TRUE(m_main.arrCodes.empty());
        EXPECT_EQ(Editor()->GetNewPath(), nullptr);
        EXPECT_EQ(Editor()->GetMode(), kPathModeIdle);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// The intermediate move to (150, 120) leaves no vertex: a line keeps just the press and the
// release.
TEST_F(CustomPathTest, ALineGivesAStraightTwoVertexPath)
{
    Editor()->OnPathCommand(kCmdCustomPathLine);
    Stroke({{100, 100}, {150, 120}, {300, 200}});
    const std::vector<POINT> anchors = TakenAnchors();
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_TRUE(Near(anchors[1], {300, 200}));
}

// The third click, at (104, 101), is about 4 from the start but comes when there are two points,
// so the drawing goes on. After a third point the click at (103, 102) closes the path and adds no
// vertex of its own, hence the count of 3.
TEST_F(CustomPathTest, ClickingNearTheStartClosesAPolygonOrACurveOfThreePoints)
{
    struct Case {
        UINT nTool;
        DWORD dwFlags;
    };
    // The command at offset 2 draws a polygon with straight sides at its vertices; the one at
    // offset 1 draws a curve whose vertices are automatic.
    const Case kCases[] = {
        {kCmdCustomPathLine + 2, kVertexInStraight | kVertexOutStraight},
        {kCmdCustomPathLine + 1, kVertexAuto},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nTool);
        m_main.arrCodes.clear();
        Editor()->OnPathCommand(c.nTool);
        ClickAt({100, 100});
        ClickAt({300, 100});
        // Closing needs three points: this click adds nothing and ends nothing.
        ClickAt({104, 101});
        EXPECT_EQ(Editor()->GetDrawingPoints().size(), 2u);
        EXPECT_EQ(Editor()->GetMode(), kPathModeDrawing);
        ClickAt({300, 300});
        ClickAt({103, 102});
        ASSERT_EQ(m_main.arrCodes, (std::vector<int>{11}));
        ASSERT_NE(m_main.pTaken, nullptr);
        EXPECT_EQ(m_main.pTaken->GetVertexCount(), 3);
        EXPECT_TRUE(m_main.pTaken->IsClosed());
        EXPECT_EQ(m_main.pTaken->GetFlags()[1], c.dwFlags);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// Windows sends a double click as down, up, double click, up. The first press already adds (300,
// 300), so the double click must finish the path without adding that point again: three vertices,
// not four.
TEST_F(CustomPathTest, ADoubleClickFinishesAnOpenCurve)
{
    Editor()->OnPathCommand(kCmdCustomPathLine + 1);
    ClickAt({100, 100});
    ClickAt({300, 100});
    Move({300, 300}, 0);
    Editor()->OnLButtonDown(MK_LBUTTON, 300, 300);
    Release({300, 300});
    Editor()->OnLButtonDblClk(MK_LBUTTON, 300, 300);
    Release({300, 300});
    ASSERT_NE(m_main.pTaken, nullptr);
    EXPECT_EQ(m_main.pTaken->GetVertexCount(), 3);
    EXPECT_FALSE(m_main.pTaken->IsClosed());
}

// The selection decides what becomes of a finished drawing: with entry 0 selected its effect is
// changed and index 0 is reported, instead of a new entry being made.
TEST_F(CustomPathTest, WithAnEntrySelectedTheDrawnPathChangesItsEffect)
{
    AddPathItem(m_arrBigPath);
    m_pane.m_list.m_arrSelection = {0};
    Editor()->OnPathCommand(kCmdCustomPathLine);
    Stroke({{100, 100}, {300, 200}});
    EXPECT_EQ(m_main.arrCodes, (std::vector<int>{12}));
    EXPECT_EQ(m_main.dwEffect, kCustomPathEffect);
    EXPECT_EQ(m_main.arrChanged, (std::vector<int>{0}));
}

TEST_F(CustomPathTest, EscapeCancelsTheDrawing)
{
    Editor()->OnPathCommand(kCmdCustomPathLine + 2);
    ClickAt({100, 100});
    // The key must be reported as handled, and the collected point is discarded along with the
    // mode and capture.
    EXPECT_TRUE(Editor()->OnKeyDown(VK_ESCAPE, 1, 0));
    EXPECT_EQ(Editor()->GetMode(), kPathModeIdle);
    EXPECT_TRUE(Editor()->GetDrawingPoints().empty());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Inner controls lie a sixth of the way between a point's neighbours: for (60, 0) that is (120,
// 60) / 6 = (20, 10), giving (40, -10) and (80, 10). The ends use a sixth of their own segment, so
// the first control is (10, 0). One unit of tolerance allows for rounding.
TEST(CustomPathPreview, TheTailIsABezierChainWithSixthControls)
{
    const POINT three[] = {{0, 0}, {60, 0}, {120, 60}};
    std::vector<POINT> curve;
    ASSERT_EQ(BuildPreviewCurve(three, 3, FALSE, &curve), 7);
    const std::vector<POINT> expected{{0, 0}, {10, 0}, {40, -10}, {60, 0}, {80, 10}, {110, 50}, {120, 60}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(std::abs(curve[i].x - expected[i].x) <= 1 && std::abs(curve[i].y - expected[i].y) <= 1);
    }
    // Two points stay a plain line. Longer input is cut to its tail: FALSE gives two segments, 1 +
    // 2 * 3 = 7 points, and TRUE gives three, 1 + 3 * 3 = 10, starting at the second of the five
    // points.
    EXPECT_EQ(BuildPreviewCurve(three, 2, FALSE, &curve), 2);
    const POINT five[] = {{0, 0}, {50, 0}, {100, 0}, {150, 50}, {200, 0}};
    EXPECT_EQ(BuildPreviewCurve(five, 5, FALSE, &curve), 7);
    EXPECT_EQ(BuildPreviewCurve(five, 5, TRUE, &curve), 10);
    EXPECT_EQ(curve.front().x, 50);
}

// ---- Drawing over the page

class PathDrawingTest : public PathManagerTest {
protected:
    // The page, then the editor over it; m_arrPage keeps the page alone.
    void Render()
    {
        RECT rcPage{0, 0, 640, 520};
        m_pView->DrawPage(m_surface.DC(), &rcPage, 0);
        // The copy has to be taken between the two drawing steps; later it would already contain
        // the editor's marks.
        m_arrPage = m_surface.Pixels();
        Editor()->Draw(m_surface.DC(), nullptr, 0);
    }
    // The row length 640 must match the width of m_surface, or the lookup lands on another pixel.
    DWORD Page(int x, int y) const { return m_arrPage[static_cast<size_t>(y) * 640 + x]; }
    view_test::CTestSurface m_surface{640, 520};
    std::vector<DWORD> m_arrPage;
};

// Surface pixels carry red in the high byte, the reverse of a COLORREF, so the RGB macro would
// swap these two.
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kRed = 0xFF0000;

TEST_F(PathDrawingTest, AnOpenPathShowsItsStartAndEndMarkers)
{
    AddPathItem({{60, 60}, {200, 60}});
    Render();
    EXPECT_EQ(m_surface.At(62, 56), kGreen);
    EXPECT_EQ(m_surface.At(195, 57), kRed);
    EXPECT_EQ(m_surface.At(200, 66), kRed) << "the bar across the last vertex";
    // The dashed curve: full ARGB 0xFF404040 in the dashes, fainter between them.
    int nDash = 0;
    int nDrawn = 0;
    // The scan covers 120 pixels between the two markers. All of them must differ from the page,
    // but just part may have the full dash colour, which shows that the gaps are painted too.
    for (int x = 70; x < 190; ++x) {
        nDash += m_surface.At(x, 60) == 0x404040 ? 1 : 0;
        nDrawn += m_surface.At(x, 60) != Page(x, 60) ? 1 : 0;
    }
    EXPECT_EQ(nDrawn, 120);
    EXPECT_GT(nDash, 30);
    EXPECT_LT(nDash, 90);
    EXPECT_EQ(m_surface.At(240, 60), Page(240, 60));
}

TEST_F(PathDrawingTest, AClosedPathHasNoEndMarkerAndASelectedOneShowsItsHandles)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath, TRUE));
    Editor()->SelectionOp(pPath, kPathSelectOnly, FALSE);
    Render();
    EXPECT_EQ(m_surface.At(102, 96), kGreen);
    EXPECT_NE(m_surface.At(500, 396), kRed);
    EXPECT_EQ(m_surface.At(300, 84), kGreen) << "the rotation handle";
    // The handle is centred on x = 500 with its outline 3 pixels out, so the two samples tell the
    // filling from the border.
    EXPECT_EQ(m_surface.At(500, 250), 0xFFFFFFu) << "inside a white frame handle";
    EXPECT_EQ(m_surface.At(503, 250), 0x000000u) << "its outline";
}

TEST_F(PathDrawingTest, AHeldPressOnAVertexKeepsItSelectedWithItsControlsShown)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath, FALSE, kVertexSmooth));
    pPath->GetViewInControls()[1] = POINT{440, 100};
    pPath->GetViewOutControls()[1] = POINT{500, 160};
    // Controls written straight into the view arrays take effect once they are marked as edited
    // and recomputed, in this order.
    pPath->MarkViewEdited();
    pPath->Recompute();
    Click({250, 100});
    Editor()->OnPathCommand(kCmdEditVertices);
    Press({500, 100});
    // Calling the timer handler while the button is down makes this a held press without any real
    // waiting.
    Editor()->OnTimer();
    Release({500, 100});
    ASSERT_EQ(pPath->GetSelectedVertex(), 1);
    Render();
    EXPECT_EQ(m_surface.At(500, 100), 0x000000u) << "the vertex mark";
    EXPECT_EQ(m_surface.At(440, 100), 0xFFFFFFu) << "inside the in-control's square";
    EXPECT_EQ(m_surface.At(437, 100), 0x000000u) << "its outline";
    EXPECT_EQ(m_surface.At(500, 160), 0xFFFFFFu) << "the out-control's square";
    int nBlue = 0;
    // These 54 pixels lie between the in-control's square and the vertex mark. The line is dotted,
    // so more than 10 blue ones are enough.
    for (int x = 444; x < 498; ++x)
        nBlue += m_surface.At(x, 100) == 0x0000FF ? 1 : 0;
    EXPECT_GT(nBlue, 10) << "the dotted control line";
}

// The path is added first so that there is something to draw; the whole surface must still equal
// the page alone.
TEST_F(PathDrawingTest, NothingIsDrawnWhileTheAnimationPageIsClosed)
{
    AddPathItem({{60, 60}, {200, 60}});
    m_pane.m_bAnimationPage = FALSE;
    Render();
    EXPECT_EQ(m_surface.Pixels(), m_arrPage);
}

} // namespace path_manager_test
