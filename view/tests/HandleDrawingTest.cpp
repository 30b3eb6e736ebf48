/*
 * Draws handles, frames, the rotation centre and the knob on small pixel surfaces and checks them
 * by reading pixels back. The drawing inverts what lies beneath, so it shows black on white and a
 * second identical call removes it. The handle tests share nine points and pick among them with a
 * mask: bits 0-8 for resizing, bits 9-17 for rotating, in the same point order. The hit test reads
 * no pixels; it installs a view link with a one-to-one unit mapping and asks what a point touches.
 */
#include "view/HandleDrawing.h"

#include <functional>

#include <gtest/gtest.h>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiObject.h"
#include "view/ToolResources.h"
#include "view/tests/ViewTestSurface.h"

namespace handle_drawing_test {

using view_test::CTestSurface;

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;

// The nine handle points of the rectangle (20, 20) - (80, 60).
void HandlePoints(POINT pts[9])
{
    // Points run row by row: index 0 is the top-left corner, 4 the centre (50, 40), and 5 takes
    // xs[2] and ys[1], giving (80, 40).
    const int xs[3] = {20, 50, 80};
    const int ys[3] = {20, 40, 60};
    for (int i = 0; i < 9; ++i)
        pts[i] = POINT{xs[i % 3], ys[i / 3]};
}

// Walks the length of before, so after must hold at least as many pixels.
int CountChanged(const std::vector<DWORD>& before, const std::vector<DWORD>& after)
{
    int n = 0;
    for (size_t i = 0; i < before.size(); ++i)
        n += before[i] != after[i] ? 1 : 0;
    return n;
}

TEST(HandleDrawing, HandleBitmapHasFourteenCellsOfFifteenPixels)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kIdbToolHandles));
    BITMAP bm{};
    ASSERT_NE(bitmap.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 15);
    EXPECT_EQ(bm.bmHeight, 15 * 14);
    ASSERT_TRUE(CreateToolResources());
    EXPECT_NE(GetToolHandleBitmap(), nullptr);
    EXPECT_NE(GetToolHatchedBrush(), nullptr);
    EXPECT_NE(GetToolDottedBrush(), nullptr);
}

TEST(HandleDrawing, DrawingTheSameFeedbackTwiceRestoresTheImage)
{
    POINT pts[9];
    HandlePoints(pts);
    const POINT centre{50, 40};
    struct DrawCase {
        const char* pszName;
        std::function<void(CDC*)> draw;
    };
    const DrawCase kCases[] = {
        {"resize handles", [&](CDC* pDC) { DrawResizeHandles(pDC, pts, 0x1FF); }},
        {"rotate handles", [&](CDC* pDC) { DrawRotateHandles(pDC, pts, 0x3FE00); }},
        {"centre mark", [&](CDC* pDC) { DrawRotationCentreMark(pDC, 50, 40); }},
        {"hatched frame", [&](CDC* pDC) { DrawHatchedFrame(pDC, 20, 20, 80, 60); }},
        {"dotted frame", [&](CDC* pDC) { DrawDottedFrame(pDC, 20, 20, 80, 60); }},
        {"knob", [&](CDC* pDC) { DrawRotateHandle(pDC, &centre, 3000, FALSE); }},
        {"knob without ring", [&](CDC* pDC) { DrawRotateHandle(pDC, &centre, 14500, TRUE); }},
    };
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CTestSurface surface(100, 100);
        // On an uneven background, a routine that painted a fixed colour instead of inverting
        // could not restore every pixel.
        surface.FillStripes();
        const std::vector<DWORD> before = surface.Pixels();
        c.draw(surface.DC());
        // Without this check a routine that draws nothing would pass the comparison after the
        // second call.
        EXPECT_GT(CountChanged(before, surface.Pixels()), 0);
        c.draw(surface.DC());
        EXPECT_EQ(surface.Pixels(), before);
    }
}

TEST(HandleDrawing, ResizeHandlesFollowTheMaskAndNeverTheCentre)
{
    POINT pts[9];
    HandlePoints(pts);
    struct MaskCase {
        UINT nMask;
        int nDrawnPoints;   // handle points whose pixel is inverted
    };
    // Bit 4 (0x10) is the centre and yields no handle: 0x1FF sets nine bits but draws eight
    // points, the same as 0x1EF, which leaves bit 4 out.
    const MaskCase kCases[] = {{0, 0}, {0x10, 0}, {0x2000 | 0x10, 0}, {0x1EF, 8}, {0x001, 1}, {0x1FF, 8}};
    for (const MaskCase& c : kCases) {
        SCOPED_TRACE(c.nMask);
        CTestSurface surface(100, 100);
        DrawResizeHandles(surface.DC(), pts, c.nMask);
        int nDrawn = 0;
        for (const POINT& pt : pts)
            nDrawn += surface.At(pt.x, pt.y) == kBlack ? 1 : 0;
        EXPECT_EQ(nDrawn, c.nDrawnPoints);
        EXPECT_EQ(surface.At(pts[4].x, pts[4].y), kWhite);
    }
}

TEST(HandleDrawing, CentreShowsTheRotationCentreOnlyWithACornerRotateBit)
{
    POINT pts[9];
    HandlePoints(pts);
    CTestSurface bare(100, 100);
    DrawRotateHandles(bare.DC(), pts, 0x2000);   // bit 13 is the centre's own: nothing
    EXPECT_EQ(CountChanged(std::vector<DWORD>(100 * 100, kWhite), bare.Pixels()), 0);

    CTestSurface marked(100, 100);
    DrawRotateHandles(marked.DC(), pts, 0x200);   // top-left corner
    CTestSurface mark(100, 100);
    DrawRotationCentreMark(mark.DC(), pts[4].x, pts[4].y);
    // Compares the 15 by 15 square around the centre, 50 - 7 = 43 to 57 across and 33 to 47 down.
    // The corner handle at (20, 20) lies outside it, so only the mark counts.
    for (int y = 33; y < 48; ++y)
        for (int x = 43; x < 58; ++x)
            ASSERT_EQ(marked.At(x, y), mark.At(x, y)) << x << "," << y;
    EXPECT_EQ(marked.At(pts[4].x, pts[4].y), kBlack);   // the dot in the ring
}

TEST(HandleDrawing, KnobAnglesWrapIntoOneTurn)
{
    const POINT centre{60, 60};
    struct AngleCase {
        int nAngle;
        int nSameAs;
    };
    // A full turn is 36000: -9000 + 36000 = 27000, and -40500 needs two turns added to reach
    // 31500.
    const AngleCase kCases[] = {{-9000, 27000}, {36000, 0}, {-36000 - 4500, 31500}, {72000 + 100, 100}};
    for (const AngleCase& c : kCases) {
        SCOPED_TRACE(c.nAngle);
        CTestSurface a(120, 120);
        CTestSurface b(120, 120);
        DrawRotateHandle(a.DC(), &centre, c.nAngle, FALSE);
        DrawRotateHandle(b.DC(), &centre, c.nSameAs, FALSE);
        EXPECT_EQ(a.Pixels(), b.Pixels());
    }
    // 27000 points straight up on the screen, 0 to the right.
    CTestSurface up(120, 120);
    DrawRotateHandle(up.DC(), &centre, 27000, TRUE);
    EXPECT_EQ(up.At(60, 60 - 45), kBlack);
    // The opposite side stays white, which proves the knob has a direction; TRUE leaves out the
    // ring.
    EXPECT_EQ(up.At(60, 60 + 45), kWhite);
    CTestSurface right(120, 120);
    DrawRotateHandle(right.DC(), &centre, 0, TRUE);
    EXPECT_EQ(right.At(60 + 45, 60), kBlack);
}

// A view whose device pixels are exactly one document unit.
class CUnitViewLink : public CObjectViewLink {
public:
    CUnitViewLink()
    {
        m_mapper.SetResolution(1024, 1024);
        SetObjectViewLink(this);
    }
    // The link is registered globally, so it must be cleared before this object goes away or later
    // calls would reach a dead pointer.
    ~CUnitViewLink() override { SetObjectViewLink(nullptr); }
    const CUnitMapper& GetUnitMapper() const override { return m_mapper; }

    CUnitMapper m_mapper;
};

TEST(HandleDrawing, RotateHitTestKnobSquareExcludesRightAndBottomEdges)
{
    CUnitViewLink link;
    // The cases below are worked out in pixels and hold only if 14 pixels, the side of the knob
    // square, are 14 units.
    ASSERT_EQ(link.m_mapper.DeviceToLogicalLength(14, 1), 14);
    const POINT centre{1000, 1000};
    // Angle 0: tip 50 and knee 38 to the right, the knob square centred 44 out, half side 7.
    struct HitCase {
        POINT pt;
        int nAngle;
        int nExpected;
    };
    // At angle 0 the square spans x from 1000 + 44 - 7 = 1037 up to but not including 1051, and y
    // from 993 up to 1007. The centre square is half-open too: 994 hits, 1006 misses.
    const HitCase kCases[] = {
        {{1044, 1000}, 0, kRotateHitKnob},
        {{1037, 993}, 0, kRotateHitKnob},       // left and top edges belong to the square
        {{1051, 1000}, 0, kRotateHitNone},      // right edge
        {{1044, 1007}, 0, kRotateHitNone},      // bottom edge
        {{1000, 1000}, 0, kRotateHitCentre},
        {{994, 994}, 0, kRotateHitCentre},
        {{1006, 1000}, 0, kRotateHitNone},
        {{1000, 956}, -9000, kRotateHitKnob},   // straight up
        {{1000, 956}, 27000, kRotateHitKnob},
        {{1000, 1044}, 9000, kRotateHitKnob},
        {{1044, 1000}, 36000, kRotateHitKnob},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " @" << c.nAngle);
        EXPECT_EQ(HitTestRotateHandle(&centre, &c.pt, c.nAngle), c.nExpected);
    }
}

} // namespace handle_drawing_test
