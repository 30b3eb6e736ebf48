/*
 * Checks measuring, splitting, searching and walking of single cubic Bezier curves. Most
 * expectations come from curves with a known answer: straight lines, a quarter circle of radius
 * 100, and curves shrunk to one point. EvaluateCubic serves as an independent reference for points
 * at a given parameter. The walk tests pass RecordWalkPoint as the callback with a BezierWalkLog
 * as its user data, which gathers the visited points and decides when to stop.
 */
#include "mathkit/ArcBezier.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "mathkit/tests/GeoTestSupport.h"

using geotest::EvaluateCubic;

namespace {

// About 0.5523, the handle length that makes a cubic follow a quarter of a unit circle.
const double kBezierTestHandle = 4 * (std::sqrt(2.0) - 1) / 3;
const DPOINT kBezierTestQuarter[4] = {{100, 0}, {100, -100 * kBezierTestHandle}, {100 * kBezierTestHandle, -100}, {0, -100}};

struct BezierWalkLog {
    std::vector<POINT> points;
    // A negative value never stops the walk; a positive n stops it at the nth point.
    int stopAfter = -1;
};

BOOL RecordWalkPoint(int x, int y, void* pUser)
{
    auto* log = static_cast<BezierWalkLog*>(pUser);
    log->points.push_back(POINT{x, y});
    // The point is logged before the answer is given, so the one that stops the walk is in the log
    // too.
    return log->stopAfter < 0 || static_cast<int>(log->points.size()) < log->stopAfter;
}

} // namespace

TEST(BezierCurve, Lengths)
{
    const DPOINT straight[4] = {{0, 0}, {33, 0}, {67, 0}, {100, 0}};
    // Exact equality holds because a straight curve is as long as its chord, with nothing to
    // approximate.
    EXPECT_EQ(BezierLength(straight), 100.0);
    // A quarter of the circumference at radius 100 is 50 pi, about 157.08.
    EXPECT_NEAR(BezierLength(kBezierTestQuarter), 50 * 3.14159265, 0.1);
    const POINT dot[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    EXPECT_EQ(BezierLengthInt(dot), 0.0);
    EXPECT_EQ(BezierLengthCoords(0, 0, 0, 30, 40, 30, 40, 0), BezierLengthInt(std::array<POINT, 4>{{{0, 0}, {0, 30}, {40, 30}, {40, 0}}}.data()));
    // A curve that cannot be measured ends with no number instead of running forever.
    const DPOINT broken[4] = {{0, 0}, {NAN, 0}, {1, 1}, {2, 2}};
    EXPECT_TRUE(std::isnan(BezierLength(broken)));
    const DPOINT huge[4] = {{-2e9, 0}, {2e9, 2e9}, {-2e9, 2e9}, {2e9, 0}};
    EXPECT_GT(BezierLength(huge), 4e9);  // longer than its chord, and measured
}

TEST(BezierCurve, SplitEnds)
{
    DPOINT left[4], right[4];
    // At 0 the left part shrinks to the first point and the right part is the whole curve; at 1 it
    // is the reverse.
    BezierSplit(kBezierTestQuarter, 0, left, right);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(left[i].x, kBezierTestQuarter[0].x);
        EXPECT_EQ(right[i].y, kBezierTestQuarter[i].y);
    }
    BezierSplit(kBezierTestQuarter, 1, left, right);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(left[i].x, kBezierTestQuarter[i].x);
        EXPECT_EQ(right[i].y, kBezierTestQuarter[3].y);
    }
    BezierSplit(kBezierTestQuarter, 0.3, left, right);
    const DPOINT at = EvaluateCubic(kBezierTestQuarter, 0.3);
    EXPECT_NEAR(left[3].x, at.x, 1e-9);
    EXPECT_NEAR(right[0].y, at.y, 1e-9);
    // Parameter u on the left part is 0.3 u on the whole curve, so its middle must be the point at
    // 0.15.
    const DPOINT inLeft = EvaluateCubic(left, 0.5);
    const DPOINT inWhole = EvaluateCubic(kBezierTestQuarter, 0.15);
    EXPECT_NEAR(inLeft.x, inWhole.x, 1e-9);
}

TEST(BezierCurve, SplitToLengthCutsThePieceAndKeepsTheRest)
{
    const POINT curve[4] = {{0, 0}, {0, -552}, {448, -1000}, {1000, -1000}};
    // t goes in and out: it names where on the whole curve the piece starts, and is moved on to
    // where it ends.
    double t = 0;
    POINT piece[4], rest[4];
    const double whole = BezierLengthInt(curve);
    const double restLength = BezierSplitToLength(curve, &t, 300, piece, rest);
    EXPECT_GT(t, 0);
    EXPECT_LT(t, 1);
    // The pieces have integer points, so lengths can be off by a little; hence the tolerance of 2.
    EXPECT_NEAR(BezierLengthInt(piece), 300, 2);
    EXPECT_NEAR(restLength, whole - 300, 2);
    EXPECT_EQ(piece[0].x, 0);
    // The cut point belongs to both parts, so they join without a gap.
    EXPECT_EQ(piece[3].x, rest[0].x);
    EXPECT_EQ(rest[3].x, 1000);
    // The next piece starts where the last one ended.
    const double t1 = t;
    // Pass the whole curve again, not the rest: t is a parameter of the whole curve and already
    // carries the progress.
    BezierSplitToLength(curve, &t, 300, piece, rest);
    EXPECT_GT(t, t1);
    EXPECT_NEAR(BezierLengthInt(piece), 300, 2);
}

TEST(BezierCurve, PointAgainstChord)
{
    static const struct {
        DPOINT q;
        // 0 means near the start, 1 near the end, 2 near the chord between them, and -1 a miss.
        // With tolerance 2, 1.9 off the chord hits and 2.1 misses; (120, 0) is on the line but
        // beyond the end.
        int expected;
    } kCases[] = {
        {{0.5, 0.5}, 0}, {{99, 1}, 1}, {{50, 1.9}, 2}, {{50, -2.1}, -1}, {{120, 0}, -1}, {{-10, 0}, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.q.x << "," << c.q.y);
        EXPECT_EQ(PointVsChord({0, 0}, {100, 0}, c.q, 2), c.expected);
    }
    // A chord of no length has no direction, yet a far point must still come out as a miss.
    EXPECT_EQ(PointVsChord({5, 5}, {5, 5}, {50, 50}, 2), -1);
}

TEST(BezierCurve, NearestParameter)
{
    // Handles at the thirds make x grow evenly with the parameter, so x = 50 is exactly t = 0.5.
    const DPOINT line[4] = {{0, 0}, {100.0 / 3, 0}, {200.0 / 3, 0}, {100, 0}};
    double t;
    EXPECT_TRUE(BezierNearestParameter(line, {50, 1}, &t, 4));
    EXPECT_EQ(t, 0.5);
    // Near an end the parameter snaps to that end: x = 0.5 would be t = 0.005, but exactly 0 is
    // returned, and likewise 1 at the far end.
    EXPECT_TRUE(BezierNearestParameter(line, {0.5, 0.5}, &t, 4));
    EXPECT_EQ(t, 0);
    EXPECT_TRUE(BezierNearestParameter(line, {99.5, 0}, &t, 4));
    EXPECT_EQ(t, 1);
    EXPECT_FALSE(BezierNearestParameter(line, {50, 30}, &t, 4));
    // On a miss t is overwritten with -1, so a caller cannot keep an earlier value in it.
    EXPECT_EQ(t, -1);
    // A tolerance of 0 finds nothing, even for a point on the curve.
    EXPECT_FALSE(BezierNearestParameter(line, {50, 0}, &t, 0));
    for (double target : {0.2, 0.45, 0.8}) {
        SCOPED_TRACE(target);
        const DPOINT q = EvaluateCubic(kBezierTestQuarter, target);
        ASSERT_TRUE(BezierNearestParameter(kBezierTestQuarter, DPOINT{q.x + 0.5, q.y}, &t, 3));
        const DPOINT found = EvaluateCubic(kBezierTestQuarter, t);
        // The distance is taken from the shifted query point, q.x + 0.5, not from the point on the
        // curve.
        EXPECT_LT(std::hypot(found.x - q.x - 0.5, found.y - q.y), 3);
    }
}

TEST(BezierCurve, WalkVisitsAThinLineWithoutItsLastPoint)
{
    BezierWalkLog log;
    EXPECT_TRUE(BezierWalk(0, 0, 3, 0, 7, 0, 10, 0, RecordWalkPoint, &log));
    // The points are x = 0 to 9. The end (10, 0) is left out, so a following curve that starts
    // there does not report the joint twice.
    ASSERT_EQ(log.points.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(log.points[i].x, i);
        EXPECT_EQ(log.points[i].y, 0);
    }
    BezierWalkLog curve;
    EXPECT_TRUE(BezierWalk(0, 0, 0, 60, 40, 90, 100, 90, RecordWalkPoint, &curve));
    ASSERT_GT(curve.points.size(), 100u);
    EXPECT_EQ(curve.points.front().x, 0);
    for (size_t i = 1; i < curve.points.size(); ++i) {
        const int dx = curve.points[i].x - curve.points[i - 1].x;
        const int dy = curve.points[i].y - curve.points[i - 1].y;
        // Neighbours differ by at most 1 in x and y and never coincide: no gaps and no repeats.
        ASSERT_LE(std::abs(dx), 1);
        ASSERT_LE(std::abs(dy), 1);
        ASSERT_TRUE(dx != 0 || dy != 0);
        if (i >= 2) {
            const int pdx = curve.points[i - 1].x - curve.points[i - 2].x;
            const int pdy = curve.points[i - 1].y - curve.points[i - 2].y;
            // Two single-axis steps in different directions, such as (1, 0) then (0, 1), make a
            // corner that one diagonal step (1, 1) should replace; this is what keeps the line
            // thin.
            const bool corner = (std::abs(pdx) + std::abs(pdy) == 1) && (std::abs(dx) + std::abs(dy) == 1) && pdx != dx;
            ASSERT_FALSE(corner) << "right-angle corner at " << i;
        }
    }
    EXPECT_FALSE(curve.points.back().x == 100 && curve.points.back().y == 90);
}

TEST(BezierCurve, WalkStopsWhenTheCallbackSaysSo)
{
    BezierWalkLog log;
    log.stopAfter = 3;
    // A stop at the third point still returns TRUE, whereas a stop at the very first returns
    // FALSE, as does a curve of one point, which never calls back.
    EXPECT_TRUE(BezierWalk(0, 0, 3, 0, 7, 0, 10, 0, RecordWalkPoint, &log));
    EXPECT_EQ(log.points.size(), 3u);
    BezierWalkLog first;
    first.stopAfter = 1;
    EXPECT_FALSE(BezierWalk(0, 0, 3, 0, 7, 0, 10, 0, RecordWalkPoint, &first));
    EXPECT_EQ(first.points.size(), 1u);
    BezierWalkLog dot;
    EXPECT_FALSE(BezierWalk(4, 4, 4, 4, 4, 4, 4, 4, RecordWalkPoint, &dot));
    EXPECT_TRUE(dot.points.empty());
    // The far ends of the coordinate range neither overflow nor hang.
    BezierWalkLog wide;
    // Stopping after 50 points keeps the test short on a curve billions of units wide.
    wide.stopAfter = 50;
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus applies.
    EXPECT_TRUE(BezierWalk(-2147483647 - 1, 0, 0, 2147483647, 0, 2147483647, 2147483647, 0, RecordWalkPoint, &wide));
    EXPECT_EQ(wide.points.size(), 50u);
}
