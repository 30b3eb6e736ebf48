#include "mathkit/ViewHitTest.h"

#include <gtest/gtest.h>

#include "framework/UnitMapper.h"

namespace {

// Puts a 96-dpi view at the given zoom in place of the active view for one test.
class ActiveViewAt96 {
public:
    explicit ActiveViewAt96(int nZoom = 1000) : m_saved(*GetUnitConverter(0))
    {
        CUnitMapper mapper;
        mapper.SetResolution(96, 96);
        mapper.SetZoom(nZoom);
        SetUnitConverter(mapper, 0);
    }
    ~ActiveViewAt96() { SetUnitConverter(m_saved, 0); }

private:
    CUnitMapper m_saved;
};

struct ViewHitCase {
    POINT p;
    BOOL expected;
};

} // namespace

TEST(ViewHitTest, ToleranceIsHalfAHandleAtTheViewsZoom)
{
    {
        ActiveViewAt96 view;
        EXPECT_EQ(GetHitTolerance(), 42);
    }
    ActiveViewAt96 zoomed(2000);
    EXPECT_EQ(GetHitTolerance(), 21);
}

TEST(ViewHitTest, SegmentEndsBodyAndLength)
{
    ActiveViewAt96 view;
    static const ViewHitCase kCases[] = {
        {{-42, 0}, TRUE},     // within T of an end, edges included
        {{-43, 0}, FALSE},
        {{1000, 42}, TRUE},
        {{500, 41}, TRUE},    // the body test is strict
        {{500, 42}, FALSE},
        {{500, -41}, TRUE},
        {{1100, 0}, FALSE},   // on the extension, beyond the segment's length
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(HitTestSegment(c.p, {0, 0}, {1000, 0}), c.expected);
    }
    EXPECT_TRUE(HitTestSegment({41, 500}, {0, 0}, {0, 1000}));
    EXPECT_FALSE(HitTestSegment({500, 0}, {0, 0}, {10, 10}));
    // Far-apart ends do not overflow the squared lengths.
    EXPECT_TRUE(HitTestSegment({0, 30}, {-2000000000, 0}, {2000000000, 0}));
}

TEST(ViewHitTest, Polylines)
{
    ActiveViewAt96 view;
    const POINT square[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    EXPECT_TRUE(HitTestPolyline({1020, 500}, square, 4, FALSE));
    EXPECT_FALSE(HitTestPolyline({20, 500}, square, 4, FALSE));
    EXPECT_TRUE(HitTestPolyline({20, 500}, square, 4, TRUE));
    const POINT one[] = {{100, 100}};
    EXPECT_TRUE(HitTestPolyline({120, 100}, one, 1, TRUE));
    EXPECT_FALSE(HitTestPolyline({100, 100}, one, 1, FALSE));
    EXPECT_FALSE(HitTestPolyline({0, 0}, square, 0, TRUE));
}

TEST(ViewHitTest, BezierChains)
{
    ActiveViewAt96 view;
    const POINT chain[] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {1000, -1000}, {2000, -1000}, {2000, 0}};
    EXPECT_TRUE(HitTestBezierChain({500, 780}, chain, 7));
    EXPECT_FALSE(HitTestBezierChain({500, 800}, chain, 7));
    EXPECT_TRUE(HitTestBezierChain({1500, -740}, chain, 7));
    EXPECT_FALSE(HitTestBezierChain({500, 780}, chain, 3));
    // A curve without extent is a point; the curves after it are still tested.
    const POINT withDot[] = {{5000, 5000}, {5000, 5000}, {5000, 5000}, {5000, 5000}, {0, 0}, {0, 0}, {3000, 5000}};
    EXPECT_TRUE(HitTestBezierChain({5020, 5000}, withDot, 7));
    EXPECT_TRUE(HitTestBezierChain({1000, 1250}, withDot, 7));
    EXPECT_FALSE(HitTestBezierChain({4000, 2500}, withDot, 7));
}

TEST(ViewHitTest, ArcsAndPieSectors)
{
    ActiveViewAt96 view;
    const POINT c{0, 0}, s{1000, 0}, e{0, 1000};  // a quarter clockwise on the screen
    EXPECT_TRUE(HitTestArcCurve({707, 707}, c, s, e, 1000));
    EXPECT_TRUE(HitTestArcCurve({1042, 0}, c, s, e, 1000));
    EXPECT_FALSE(HitTestArcCurve({1043, 0}, c, s, e, 1000));
    EXPECT_FALSE(HitTestArcCurve({707, -707}, c, s, e, 1000));
    EXPECT_TRUE(HitTestArcCurve({707, -707}, c, e, s, 1000));  // the other three quarters
    EXPECT_TRUE(HitTestPieSector({300, 300}, c, s, e, 1000));
    EXPECT_FALSE(HitTestPieSector({-300, 300}, c, s, e, 1000));
    EXPECT_FALSE(HitTestPieSector({1001, 1}, c, s, e, 1000));
    EXPECT_TRUE(HitTestPieSector({-300, -300}, c, s, {500, 0}, 1000));  // one direction: the whole disc
}

TEST(ViewHitTest, PolygonsFollowTheRegionRules)
{
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    static const ViewHitCase kCases[] = {{{5, 5}, TRUE}, {{0, 5}, TRUE}, {{10, 5}, FALSE}, {{5, 10}, FALSE}, {{15, 5}, FALSE}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(PtInPolygon(c.p, square, 4), c.expected);
    }
    EXPECT_FALSE(PtInPolygon({0, 0}, square, 2));
}

TEST(ViewHitTest, APolygonAnswersAsItsRegionAroundAndBeyondItsBox)
{
    const POINT triangle[] = {{3, -4}, {17, 6}, {-2, 12}};
    const HRGN hRegion = ::CreatePolygonRgn(triangle, 3, ALTERNATE);
    ASSERT_NE(hRegion, nullptr);
    for (int y = -8; y <= 16; ++y)
        for (int x = -6; x <= 21; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(PtInPolygon({x, y}, triangle, 3), ::PtInRegion(hRegion, x, y));
        }
    ::DeleteObject(hRegion);
}

// A thin band a million rows tall, as a damaged bond or frame gives: the test scans only the
// rows about the point, and answers as the whole region does, which holds no row beyond the
// scan's window.
TEST(ViewHitTest, APolygonOfAMillionRowsAnswersAsItsRegion)
{
    const POINT band[] = {{-3, -1000000}, {4, -1000000}, {9, 1000000}, {2, 1000000}};
    const HRGN hRegion = ::CreatePolygonRgn(band, 4, ALTERNATE);
    ASSERT_NE(hRegion, nullptr);
    for (const int y : {-65000, -40000, -1, 0, 7, 5000, 65000})
        for (int x = -6; x <= 12; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(PtInPolygon({x, y}, band, 4), ::PtInRegion(hRegion, x, y));
        }
    ::DeleteObject(hRegion);
    EXPECT_TRUE(PtInPolygon({1, 0}, band, 4));
    EXPECT_FALSE(PtInPolygon({5, 900000}, band, 4)) << "a row beyond the scan's window";
}

TEST(ViewHitTest, SegmentMayCrossBox)
{
    static const struct {
        POINT p, q;
        BOOL expected;
    } kCases[] = {
        {{20, 0}, {30, 5}, FALSE}, {{10, 0}, {30, 5}, FALSE}, {{-5, 0}, {0, 5}, FALSE},
        {{5, 20}, {5, 10}, FALSE}, {{5, -1}, {5, 0}, FALSE}, {{-5, 5}, {15, 5}, TRUE}, {{9, 9}, {20, 20}, TRUE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y);
        EXPECT_EQ(SegmentMayCrossBox(10, 10, 0, 0, c.p, c.q), c.expected);
    }
}
