/*
 * Exercises a coordinate system as an editor would: creating it by a drag, hitting and dragging
 * its parts, deleting surfaces, drawing it and opening its properties. Tests set the frame first,
 * because the centre, the axis ends and the placement of added surfaces follow from it. A hit test
 * stores the part it found in the system, and a later TrackHandle acts on that part, so the order
 * of the two calls matters. Drawing is checked through canvas pixels or through the texts a
 * recording device context collects.
 */
#include "graph3d/Coordinate3D.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/Graphic3DOwner.h"
#include "graph3d/tests/Graph3DCanvas.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "text/TextAnimationRange.h"

namespace graph3d_test {

// The graph object as the engine sees it: it counts the sheets it was asked for and opens none.
class CFakeOwner : public CGraphic3DOwner {
public:
    int GetGraphPageIndex() const override { return 0; }
    int EditGraphProperties(CCoordinate3D* pCoordinate) override
    {
        m_pEdited = pCoordinate;
        ++m_nSheets;
        // The value EditPropertiesDefault is expected to pass back to its caller.
        return 1;
    }
    CCoordinate3D* m_pEdited = nullptr;
    int m_nSheets = 0;
};

// Keeps every text the drawing writes.
class CTextRecordingDC : public CDC {
public:
    // Borrows the canvas's device context, so the canvas must outlive this object.
    explicit CTextRecordingDC(CDC* pTarget) { Attach(pTarget->GetSafeHdc()); }
    // Detaching keeps the base destructor from deleting a context that belongs to the canvas.
    ~CTextRecordingDC() override { Detach(); }
    BOOL TextOut(int x, int y, LPCWSTR pszString, int nCount) override
    {
        // Kept as UTF-8 so that tests can compare with plain string literals; the text is still
        // drawn afterwards.
        m_arrTexts.push_back(Utf16ToUtf8(pszString, nCount));
        return CDC::TextOut(x, y, pszString, nCount);
    }
    std::vector<std::string> m_arrTexts;
};

// The default frame at 640 x 480 pixels of the screen converter.
constexpr RECT kFrame = {0, 0, 6826, 5120};

Fun3DDef WaveDefinition()
{
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = u"sin(x)*cos(y)";
    def.dXMin = def.dYMin = -3;
    def.dXMax = def.dYMax = 3;
    return def;
}

// Takes the defaults from a temporary surface and changes only the grid, to the same number of
// rows and columns.
Graphic3DAttr DefaultSurfaceAttributes(int nGrid = kDefaultSurfaceGridSize)
{
    CGraphic3D surface(nullptr);
    Graphic3DAttr attr;
    surface.GetAttributes(&attr);
    attr.nRows = attr.nColumns = nGrid;
    return attr;
}

void AddSurface(CCoordinate3D& coordinate, const Fun3DDef& def, int nGrid = kDefaultSurfaceGridSize)
{
    // The frame and centre are read at this moment, so the frame has to be set before a surface is
    // added.
    const RECT rc = coordinate.GetFrameRect();
    POINT c{};
    coordinate.GetCenter(&c);
    // The scales the graph gives a new surface: the tick spacing over the label step.
    Graphic3DAttr attr = DefaultSurfaceAttributes(nGrid);
    attr.nScaleX = attr.nScaleY = attr.nScaleZ = 500;
    coordinate.Add(CreateSurface(coordinate.GetOwner(), attr, def, rc.left, rc.top, rc.right, rc.bottom, c.x, c.y));
}

TEST(Coordinate3D, ACreationDragBelowTheMinimumGivesTheMinimumSquare)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.BeginCreate(0, 1000, 2000);
    // A drag of 50 by 30 is raised to 200 each way, from the start point: 1000 becomes 1200 and
    // 2000 becomes 2200.
    coordinate.TrackCreate(0, 1050, 2030);
    coordinate.EndCreate(0);
    const RECT rc = coordinate.GetFrameRect();
    EXPECT_EQ(rc.left, 1000);
    EXPECT_EQ(rc.top, 2000);
    EXPECT_EQ(rc.right, 1200);
    EXPECT_EQ(rc.bottom, 2200);
    // A drag to the upper left is normalised.
    coordinate.BeginCreate(0, 5000, 5000);
    coordinate.TrackCreate(0, 4000, 4700);
    coordinate.EndCreate(0);
    // The drag ran from (5000, 5000) to (4000, 4700). Its end gives the left edge and its start
    // the bottom; both extents are above the minimum, so nothing is enlarged.
    EXPECT_EQ(coordinate.GetFrameRect().left, 4000);
    EXPECT_EQ(coordinate.GetFrameRect().bottom, 5000);
}

TEST(Coordinate3D, HitTestsFindTheOriginMarkTheAxesAndTheSurfacesFromTheLast)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect(kFrame);
    POINT c{};
    coordinate.GetCenter(&c);
    // Half of 6826 by 5120.
    EXPECT_EQ(c.x, 3413);
    EXPECT_EQ(c.y, 2560);
    EXPECT_EQ(coordinate.HitTest(&c), kCoord3DHit);
    EXPECT_EQ(coordinate.GetHitPart(), kCoord3DHitOrigin);
    EXPECT_EQ(coordinate.GetHitHandle(), 0);
    // A point on the z axis, clear of the origin mark: the system is hit, but no part is named.
    POINT ptOnZ = {c.x, c.y - 1500};
    EXPECT_EQ(coordinate.HitTest(&ptOnZ), kCoord3DHit);
    EXPECT_EQ(coordinate.GetHitPart(), kCoord3DHitNone);
    POINT ptAway = {c.x + 2000, c.y - 2000};
    EXPECT_EQ(coordinate.HitTest(&ptAway), 0);

    Fun3DDef plane = WaveDefinition();
    // A constant formula gives a flat surface, so a point near the origin is sure to lie on both
    // copies.
    plane.strZ = u"0";
    AddSurface(coordinate, plane, 6);
    AddSurface(coordinate, plane, 6);
    POINT ptOnSurface = {c.x + 450, c.y + 200};
    EXPECT_EQ(coordinate.HitTest(&ptOnSurface), kCoord3DHit);
    // The two surfaces coincide, so index 1 shows that the one added last is found first.
    EXPECT_EQ(coordinate.GetHitPart(), 1);
}

TEST(Coordinate3D, TheOriginMarkDraggedOutsideStaysOnTheFrameEdge)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect({1000, 1000, 3000, 2000});
    AddSurface(coordinate, WaveDefinition(), 5);
    POINT c{};
    coordinate.GetCenter(&c);
    // The hit on the centre selects the origin mark; TrackHandle has nothing to move without it.
    coordinate.HitTest(&c);
    // The target is too far right and too high, so x is held at 3000 and y at 1000. The surface's
    // origin has to follow to the same point.
    coordinate.TrackHandle({5000, -300});
    coordinate.GetCenter(&c);
    EXPECT_EQ(c.x, 3000);
    EXPECT_EQ(c.y, 1000);
    EXPECT_EQ(coordinate.GetAt(0)->GetOrigin().x, 3000);
    EXPECT_EQ(coordinate.GetAt(0)->GetOrigin().y, 1000);
    // Without a hit on the mark the drag moves nothing.
    POINT ptAway = {1, 1};
    // This miss clears the selected part, so the next drag must leave the origin at the edge.
    coordinate.HitTest(&ptAway);
    coordinate.TrackHandle({2000, 1500});
    coordinate.GetCenter(&c);
    EXPECT_EQ(c.x, 3000);
}

TEST(Coordinate3D, DeletingTheOnlySurfaceLeavesNoCurrentOne)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect(kFrame);
    // With nothing to delete the call reports 0 and changes nothing.
    EXPECT_EQ(coordinate.DeleteCurrent(), 0);
    AddSurface(coordinate, WaveDefinition(), 5);
    AddSurface(coordinate, WaveDefinition(), 5);
    EXPECT_EQ(coordinate.GetCurrent(), 1);
    EXPECT_EQ(coordinate.DeleteCurrent(), 1);
    // Deleting the last of two surfaces makes the one before it current.
    EXPECT_EQ(coordinate.GetCurrent(), 0);
    EXPECT_EQ(coordinate.DeleteCurrent(), 1);
    EXPECT_EQ(coordinate.GetCurrent(), -1);
    EXPECT_EQ(coordinate.GetCount(), 0);
    // An index with no surface behind it gives a null pointer.
    EXPECT_EQ(coordinate.GetAt(0), nullptr);
}

TEST(Coordinate3D, TheAxisEndsFollowTheFrameEdges)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect(kFrame);
    POINT ends[3];
    coordinate.ComputeAxisLines(ends);
    // x: 45 degrees to the bottom edge; y: cut by the right edge; z: the top.
    EXPECT_EQ(ends[kAxis3DX].x, 3413 - 2560);
    EXPECT_EQ(ends[kAxis3DX].y, 5120);
    EXPECT_EQ(ends[kAxis3DY].x, 6826);
    // The drop over 3413 units is about 825.7; the cast cuts it to 825 before the centre is added,
    // giving 3385.
    EXPECT_EQ(ends[kAxis3DY].y, static_cast<LONG>(std::tan(13.6 * 3.141592653589793 / 180) * (6826 - 3413)) + 2560);
    EXPECT_EQ(ends[kAxis3DZ].x, 3413);
    EXPECT_EQ(ends[kAxis3DZ].y, 0);
    // In a narrow frame the left edge comes first: from the centre (500, 2500) the x axis ends
    // after 500 units, at (0, 3000).
    coordinate.SetFrameRect({0, 0, 1000, 5000});
    coordinate.ComputeAxisLines(ends);
    EXPECT_EQ(ends[kAxis3DX].x, 0);
    EXPECT_EQ(ends[kAxis3DX].y, 2500 + 500);
}

// Draws on a throwaway canvas and returns the texts in drawing order, which lets the tests tell
// the axes apart by index.
std::vector<std::string> DrawnLabels(CCoordinate3D& coordinate)
{
    CCanvas canvas(640, 480);
    CTextRecordingDC dc(canvas.DC());
    coordinate.Draw(&dc, nullptr);
    return dc.m_arrTexts;
}

TEST(Coordinate3D, LabelsCountByOneOrByTheirAxisStep)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect(kFrame);
    std::vector<std::string> labels = DrawnLabels(coordinate);
    // y first, then z, then x; each from 1 on.
    ASSERT_GE(labels.size(), 9u);
    EXPECT_EQ(labels[0], "1");
    EXPECT_EQ(labels[1], "2");
    EXPECT_EQ(labels[2], "3");
    // Options kept per axis are addressed by adding the axis number to the first option's number.
    coordinate.SetOption(kCoordOptionLabelStep + kAxis3DX, 1);
    coordinate.SetOption(kCoordOptionLabelsHidden + kAxis3DY, 1);
    // With the y labels hidden and the major ticks of z off, the x labels come first in the list.
    coordinate.SetOption(kCoordOptionMajorTicks + kAxis3DZ, 0);
    labels = DrawnLabels(coordinate);
    ASSERT_GE(labels.size(), 3u);
    // The x axis now counts by its own step of 2 instead of by one.
    EXPECT_EQ(labels[0], "2");
    EXPECT_EQ(labels[1], "4");
    EXPECT_EQ(labels[2], "6");
    coordinate.SetOption(kCoordOptionDecimals, 2);
    labels = DrawnLabels(coordinate);
    ASSERT_GE(labels.size(), 1u);
    // The same first x label, now with two decimals.
    EXPECT_EQ(labels[0], "2.00");
    coordinate.SetOption(kCoordOptionShown, 0);
    EXPECT_TRUE(DrawnLabels(coordinate).empty());
}

TEST(Coordinate3D, TheDefaultSystemWithAWaveDrawsToAPicture)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect(kFrame);
    AddSurface(coordinate, WaveDefinition());
    CCanvas canvas(640, 480);
    coordinate.Draw(canvas.DC(), nullptr);
    // The filled mesh about the origin, the z axis above it in the axis colour.
    EXPECT_NE(canvas.At(320, 240), kWhitePixel);
    // A pixel near the top on the z axis: 0 is black.
    EXPECT_EQ(canvas.At(320, 20), 0u);
    // A coarse lower limit, out of 307200 pixels, that axes and labels alone should not reach.
    EXPECT_GT(canvas.CountNotWhite(), 20000);
    const std::string strPath = canvas.SavePng("coordinate3d-wave.png");
    EXPECT_FALSE(strPath.empty());
    std::printf("picture: %s\n", strPath.c_str());
}

TEST(Coordinate3D, TheTrackingFrameDrawnTwiceErasesItself)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect({500, 500, 5000, 4000});
    CCanvas canvas(640, 480);
    CDC* pDC = canvas.DC();
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    // XOR drawing is its own inverse, so the same lines drawn a second time restore each pixel.
    pDC->SetROP2(R2_XORPEN);
    coordinate.DrawTrackingFrame(pDC);
    // Shows that the first call drew something; otherwise the blank canvas at the end would prove
    // nothing.
    EXPECT_FALSE(canvas.IsBlank());
    coordinate.DrawTrackingFrame(pDC);
    EXPECT_TRUE(canvas.IsBlank());
    // Takes the local pen out of the context before the pen is destroyed.
    pDC->SelectStockObject(BLACK_PEN);
}

TEST(Coordinate3D, MaskDrawingIsBlackAndPutsEveryStyleBack)
{
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect(kFrame);
    AddSurface(coordinate, WaveDefinition(), 8);
    Coord3DAttr attr;
    coordinate.GetAttributes(&attr);
    // A blue axis and red labels give the mask drawing colours that would show if either were
    // used.
    attr.axisLine[kAxis3DZ].crColor = RGB(0, 0, 255);
    coordinate.SetAttributes(attr);
    CCoordinate3D::SetLabelTextColor(RGB(255, 0, 0));
    CCanvas canvas(640, 480);
    // The view draws its mask with its mask mode on.
    const int nWasMasking = SetMaskDrawing(1);
    coordinate.DrawForMask(canvas.DC(), nullptr, 0);
    SetMaskDrawing(nWasMasking);
    // Black on white, with the grey edges of smoothed lines: no colour anywhere.
    for (DWORD pixel : canvas.Pixels()) {
        // Equal red, green and blue mean a grey. The assertion stops at the first coloured pixel
        // instead of reporting thousands.
        const DWORD r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        ASSERT_TRUE(r == g && g == b) << std::hex << pixel;
    }
    EXPECT_EQ(canvas.At(320, 240), 0u);
    Coord3DAttr after;
    coordinate.GetAttributes(&after);
    // Compares the whole attribute block, so any style the mask drawing replaced and left changed
    // is noticed.
    EXPECT_EQ(std::memcmp(&attr, &after, sizeof(attr)), 0);
    EXPECT_EQ(CCoordinate3D::GetLabelTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(coordinate.GetAt(0)->GetFillMode(), kSurfaceFillRamp);
    // The label colour is static and shared by every system, so it is reset for the tests that
    // follow.
    CCoordinate3D::SetLabelTextColor(0);
}

TEST(Coordinate3D, PropertiesGoToTheOwnersSheet)
{
    // Declared before the system that points to it, so it is destroyed after it.
    CFakeOwner owner;
    CCoordinate3D coordinate(&owner);
    EXPECT_EQ(coordinate.EditPropertiesDefault(), 1);
    EXPECT_EQ(owner.m_nSheets, 1);
    EXPECT_EQ(owner.m_pEdited, &coordinate);
    CCoordinate3D alone(nullptr);
    // With no owner to open a sheet, the call must still return 1.
    EXPECT_EQ(alone.EditProperties(), 1);
}

} // namespace graph3d_test
