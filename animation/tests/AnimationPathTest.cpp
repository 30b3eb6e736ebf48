/*
 * Checks the geometry of a single animation path: its storage, stream form, segments, flattening,
 * vertex edits and frame drags. Tests usually build a path with Fill, which writes the view arrays
 * and has Recompute bring the persistent form and the frame into line. A frame drag starts with
 * SaveFrame, and the step calls then measure from that saved frame, so they replace one another
 * instead of adding up. Stream tests write through a CEasyFile over a CMemFile and patch or reread
 * the bytes.
 */
#include "animation/AnimationPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "animation/tests/PathTestSupport.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace animation_path_test {

// A corner with straight sides both ways. Paths made of these have no bulging curves, so their
// frame is exactly the bounding box of the listed points.
constexpr DWORD kStraightCorner = kVertexCorner | kVertexInStraight | kVertexOutStraight;

class AnimationPath : public ::testing::Test {
protected:
    // A path through the view points; curved segments unless straight is asked for.
    static void Fill(CAnimationPath& path, const std::vector<POINT>& points, bool bClosed, DWORD dwFlags = kVertexAuto)
    {
        const int n = static_cast<int>(points.size());
        path.SetVertexCount(n);
        for (int i = 0; i < n; ++i) {
            path.GetFlags()[i] = dwFlags;
            // Both controls start on the anchor, so a vertex whose controls are not computed later
            // has them at zero distance.
            path.GetViewInControls()[i] = path.GetViewAnchors()[i] = path.GetViewOutControls()[i] = points[i];
        }
        // The closed flag is kept on vertex 0. It is set after the loop, which overwrites the
        // flags, and before the controls are adjusted, so that the first and last vertices count
        // as neighbours.
        if (bClosed)
            path.GetFlags()[0] |= kPathClosed;
        // A second loop, so that each vertex finds its neighbours' final anchors and flags when
        // its controls are computed.
        for (int i = 0; i < n; ++i)
            path.AdjustControls(i, AdjustMode::RecomputeAuto);
        // Marks the view arrays as the source. Without this, Recompute would go the other way and
        // derive the view points from the persistent form, which has not been filled.
        path.MarkViewEdited();
        path.Recompute();
    }
    // Returns the segment's points as a list whose size tells its kind: 0 for no such segment, 2
    // for a line, 4 for a Bezier curve with its controls.
    static std::vector<POINT> Segment(const CAnimationPath& path, int i)
    {
        POINT pts[4];
        const int nKind = path.GetSegment(i, pts);
        return std::vector<POINT>(pts, pts + (nKind == 0 ? 0 : nKind == 1 ? 2 : 4));
    }
    // Returns a copy, so a list taken before an edit can be compared with the path after it.
    static std::vector<POINT> Anchors(const CAnimationPath& path)
    {
        return std::vector<POINT>(path.GetViewAnchors(), path.GetViewAnchors() + path.GetVertexCount());
    }

    // With this view in place, view and logical coordinates have the same values, so expected
    // corners and anchors can be written as plain numbers.
    CViewOnePixelPerUnit m_view;
};

// The return value tells whether storage was reallocated. 9 vertices round up to 16 places; 12
// still fit, so the call returns 0 and the array stays where it was; 3 is well below two thirds of
// 16, so storage drops to one block of 8. Array pointers must be fetched again after a call that
// returns 1.
TEST_F(AnimationPath, CapacityGrowsInBlocksOfEightAndShrinksBelowTwoThirds)
{
    CAnimationPath path;
    EXPECT_EQ(path.SetVertexCount(9), 1);
    EXPECT_EQ(path.GetCapacity(), 16);
    POINT* pKept = path.GetViewAnchors();
    EXPECT_EQ(path.SetVertexCount(12), 0);
    EXPECT_EQ(path.GetViewAnchors(), pKept);
    EXPECT_EQ(path.SetVertexCount(3), 1);
    EXPECT_EQ(path.GetCapacity(), 8);
}

TEST_F(AnimationPath, WriteAndReadKeepBothFormsAndClearTheEditState)
{
    CAnimationPath path;
    Fill(path, {{100, 100}, {300, 80}, {400, 300}, {120, 260}}, /*bClosed=*/true);
    path.SetReferencePoint(POINT{210, 190});
    // A state other than 0 is set so that the check on the copy shows the edit state does not
    // survive the round trip.
    path.SetEditState(1);
    CMemFile file;
    CEasyFile stream(&file);
    EXPECT_EQ(path.Write(&stream), 1);
    // The fixed header plus four vertex records. A change of the stream layout shows up here
    // first.
    EXPECT_EQ(file.GetLength(), 264u);
    // Writing leaves the position at the end, so the file is rewound before reading.
    file.SeekToBegin();
    CAnimationPath copy;
    EXPECT_EQ(copy.Read(&stream), 1);
    EXPECT_EQ(copy.GetEditState(), 0u);
    EXPECT_EQ(copy.GetSelectedVertex(), -1);
    EXPECT_TRUE(copy.GetReferencePoint() == path.GetReferencePoint());
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(copy.GetCorners()[k] == path.GetCorners()[k]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(copy.GetAnchors()[i] == path.GetAnchors()[i]);
        EXPECT_TRUE(copy.GetInControls()[i] == path.GetInControls()[i]);
        EXPECT_TRUE(copy.GetViewAnchors()[i] == path.GetViewAnchors()[i]);
        EXPECT_TRUE(copy.GetViewOutControls()[i] == path.GetViewOutControls()[i]);
        EXPECT_EQ(copy.GetFlags()[i], path.GetFlags()[i]);
    }
    // The view form is what the persistent form gives.
    std::vector<POINT> before = Anchors(copy);
    copy.Recompute();
    EXPECT_EQ(Anchors(copy).size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(Anchors(copy)[i] == before[i]);
}

// The stream holds the header and one vertex record. A count of -1 is negative, 2 needs one record
// more than there is, and 100000000 would ask for a huge allocation. Read must compare the count
// with the remaining bytes first, which the capacity of 0 confirms.
TEST_F(AnimationPath, ACountTheStreamCannotHoldIsDamageBeforeAnyAllocation)
{
    for (LONG n : {-1, 2, 100000000}) {
        SCOPED_TRACE(n);
        CMemFile file;
        CEasyFile stream(&file);
        BYTE header[kPathStreamHeaderBytes] = {};
        // The vertex count lies 36 bytes into the header; the rest stays zero, so the count is the
        // one thing wrong.
        std::memcpy(header + 36, &n, sizeof(n));
        file.Write(header, sizeof(header));
        file.Write(header, kPathStreamVertexBytes);   // one vertex's bytes only
        file.SeekToBegin();
        CAnimationPath path;
        EXPECT_THROW(
            {
                try {
                    path.Read(&stream);
                } catch (CArchiveException* e) {
                    // The exception is thrown by pointer and must be released with Delete(). An
                    // int is thrown in its place, so that EXPECT_THROW has something to catch that
                    // needs no freeing.
                    e->Delete();
                    throw 1;
                }
            },
            int);
        EXPECT_EQ(path.GetCapacity(), 0);
        EXPECT_EQ(path.GetVertexCount(), 0);
    }
}

// Starts from the bytes of a valid path and damages one coordinate at a time, so a refusal can be
// traced to that field. Corners take 8 bytes each, which puts corner 2's x at 16 and corner 0's y
// at 4.
TEST_F(AnimationPath, AFrameOrReferencePointNoPageReachesIsDamage)
{
    CAnimationPath healthy;
    Fill(healthy, {{100, 100}, {300, 80}}, /*bClosed=*/false);
    CMemFile original;
    CEasyFile writer(&original);
    ASSERT_EQ(healthy.Write(&writer), 1);
    std::vector<BYTE> bytes(static_cast<size_t>(original.GetLength()));
    original.SeekToBegin();
    ASSERT_EQ(original.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    // Offsets of corner 2's x, of corner 0's y and of the reference point's y in the stream.
    for (size_t nOffset : {size_t(16), size_t(4), size_t(48)}) {
        // One value lies just past the upper limit. The other is the smallest LONG, which has no
        // positive counterpart, so a range check that negates it would overflow. It is written as
        // a subtraction because 2147483648 does not fit the type.
        for (LONG nValue : {LONG(kPathMostCoordinate + 1), LONG(-2147483647 - 1)}) {
            SCOPED_TRACE(testing::Message() << nOffset << " " << nValue);
            std::vector<BYTE> damaged = bytes;
            std::memcpy(damaged.data() + nOffset, &nValue, sizeof(nValue));
            CMemFile file;
            file.Write(damaged.data(), static_cast<UINT>(damaged.size()));
            file.SeekToBegin();
            CEasyFile stream(&file);
            CAnimationPath path;
            bool bRefused = false;
            try {
                path.Read(&stream);
            } catch (CArchiveException* e) {
                e->Delete();
                bRefused = true;
            }
            EXPECT_TRUE(bRefused);
        }
    }
}

// The frame is 4000000000 wide, more than an int can hold, so widths must be computed in a larger
// type. The two vertices lie at opposite ends of the original frame and must land exactly on
// corners 0 and 2.
TEST_F(AnimationPath, AFrameWiderThanTheIntRangePlacesItsVerticesAtItsCorners)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {100, 50}}, /*bClosed=*/false);
    const POINT corners[4] = {{-2000000000, -1500000000}, {2000000000, -1500000000}, {2000000000, 1500000000},
                              {-2000000000, 1500000000}};
    path.SetCorners(corners);
    path.Recompute();
    EXPECT_TRUE(path.GetViewAnchors()[0] == corners[0]);
    EXPECT_TRUE(path.GetViewAnchors()[1] == corners[2]);
    // Corner 2 would reach x = 4000000000; the result is held at the largest int instead of
    // wrapping round to a negative value.
    path.OffsetBy(2000000000, 0);
    EXPECT_EQ(path.GetCorners()[2].x, 2147483647);
}

// Moving the copy must leave the source's anchors alone, which holds only if the two have separate
// arrays.
TEST_F(AnimationPath, CloneIsADeepCopy)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {500, 0}, {500, 400}}, /*bClosed=*/false);
    auto pCopy = path.Clone();
    pCopy->OffsetBy(100, 0);
    EXPECT_EQ(pCopy->GetViewAnchors()[0].x, 100);
    EXPECT_EQ(path.GetViewAnchors()[0].x, 0);
}

// An open path of n vertices has n - 1 segments. A closed one has n, the last running back to
// vertex 0, except that two vertices give a single segment even when closed.
TEST_F(AnimationPath, SegmentsOfOpenClosedAndTwoVertexPaths)
{
    CAnimationPath open;
    Fill(open, {{0, 0}, {100, 0}, {100, 100}}, false);
    EXPECT_EQ(open.GetSegmentCount(), 2);
    // An index past the last segment returns 0 before the output pointer is used, so null is
    // accepted here.
    EXPECT_EQ(open.GetSegment(2, nullptr), 0);
    CAnimationPath closed;
    Fill(closed, {{0, 0}, {100, 0}, {100, 100}}, true);
    EXPECT_EQ(closed.GetSegmentCount(), 3);
    POINT pts[4];
    EXPECT_EQ(closed.GetSegment(2, pts), 2);
    EXPECT_TRUE(pts[3] == (POINT{0, 0}));

    // Two vertices: one segment, straight in shape whatever the flags, closed or not.
    CAnimationPath two;
    Fill(two, {{0, 0}, {300, 400}}, true);
    EXPECT_EQ(two.GetSegmentCount(), 1);
    EXPECT_EQ(two.GetSegment(1, pts), 0);
    // The segment is reported as a curve, but its controls sit on its ends, which makes it
    // straight in shape.
    ASSERT_EQ(two.GetSegment(0, pts), 2);
    EXPECT_TRUE(pts[1] == pts[0]);
    EXPECT_TRUE(pts[2] == pts[3]);
}

// A line gives its two ends and a Bezier 16 points, both ends included. pLengths holds the
// distance run from the start to each point, so it begins at 0 and its last entry is the total.
TEST_F(AnimationPath, FlattenGivesTwoPointsForALineAndSixteenForABezier)
{
    CAnimationPath line;
    Fill(line, {{10, 20}, {40, 60}}, false, kVertexOutStraight);
    MotionPolylinePtr pLine = line.Flatten(POINT{7, 9});
    ASSERT_EQ(pLine->nCount, 2);
    EXPECT_TRUE(pLine->pPoints[0] == (POINT{10, 20}));
    // The sides are 30 and 40, so the length is 50.
    EXPECT_DOUBLE_EQ(pLine->dTotalLength, 50.0);
    EXPECT_DOUBLE_EQ(pLine->pLengths[0], 0.0);
    EXPECT_TRUE(pLine->ptOrigin == (POINT{7, 9}));

    CAnimationPath curve;
    Fill(curve, {{0, 0}, {900, 0}}, false);
    MotionPolylinePtr pCurve = curve.Flatten(POINT{});
    ASSERT_EQ(pCurve->nCount, 16);
    EXPECT_TRUE(pCurve->pPoints[0] == (POINT{0, 0}));
    EXPECT_TRUE(pCurve->pPoints[15] == (POINT{900, 0}));
    for (int i = 1; i < 16; ++i)
        EXPECT_GT(pCurve->pLengths[i], pCurve->pLengths[i - 1]);
    EXPECT_DOUBLE_EQ(pCurve->dTotalLength, pCurve->pLengths[15]);

    // A straight first segment, then a curve: the shared point is taken once.
    CAnimationPath mixed;
    Fill(mixed, {{0, 0}, {300, 0}, {300, 300}}, false);
    mixed.StraightenSegment(0);
    MotionPolylinePtr pMixed = mixed.Flatten(POINT{});
    // The line gives 2 points; the curve adds 15 of its 16, because its first is the line's end.
    EXPECT_EQ(pMixed->nCount, 2 + 15);
    EXPECT_TRUE(pMixed->pPoints[0] == (POINT{0, 0}));
}

// Segment 1 shares vertex 1 with segment 0 and vertex 2 with segment 2. Straightening may change
// the sides of those vertices that face segment 1, but the controls on their outer sides must keep
// their exact values.
TEST_F(AnimationPath, StraighteningOneSegmentLeavesItsNeighboursAlone)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {400, -100}, {800, 0}, {1200, 300}, {1600, 0}}, false);
    const auto before0 = Segment(path, 0);
    const auto before2 = Segment(path, 2);
    path.StraightenSegment(1);
    EXPECT_EQ(Segment(path, 1).size(), 2u);
    const auto after0 = Segment(path, 0);
    const auto after2 = Segment(path, 2);
    // The sizes are asserted first, because the loop below indexes four points in each list.
    ASSERT_EQ(after0.size(), before0.size());
    ASSERT_EQ(after2.size(), before2.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(after0[i] == before0[i]);
        EXPECT_TRUE(after2[i] == before2[i]);
    }
    path.CurveSegment(1);
    EXPECT_EQ(Segment(path, 1).size(), 4u);
}

// Vertex 0 stays first and the others run backwards: old vertex v moves to index 4 - v. Each
// vertex's incoming and outgoing sides trade places, so the flags must be swapped along with the
// points; a second reversal has to restore them exactly.
TEST_F(AnimationPath, ReversingAClosedPathKeepsVertexZeroAndTwiceRestoresIt)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {400, 0}, {400, 300}, {0, 300}}, true);
    path.StraightenSegment(1);
    const std::vector<POINT> anchors = Anchors(path);
    std::vector<DWORD> flags(path.GetFlags(), path.GetFlags() + 4);
    path.Reverse();
    EXPECT_TRUE(path.IsClosed());
    EXPECT_TRUE(path.GetViewAnchors()[0] == anchors[0]);
    EXPECT_TRUE(path.GetViewAnchors()[1] == anchors[3]);
    EXPECT_TRUE(path.GetViewAnchors()[3] == anchors[1]);
    // The straight side 1-2 is now the segment from 2 (at index 2) to 1 (at index 3).
    EXPECT_EQ(Segment(path, 2).size(), 2u);
    path.Reverse();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(path.GetViewAnchors()[i] == anchors[i]);
        EXPECT_EQ(path.GetFlags()[i], flags[i]);
    }
}

TEST_F(AnimationPath, VertexEditsKeepTheClosedStateAndTheStraightSides)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {400, 0}, {400, 300}, {0, 300}}, true);
    // The closed flag is stored on vertex 0, so deleting that vertex must hand the flag on to the
    // new first one.
    path.DeleteVertex(0);
    EXPECT_EQ(path.GetVertexCount(), 3);
    EXPECT_TRUE(path.IsClosed());
    // The first of these calls goes from three vertices to two; the second finds two and leaves
    // them.
    path.DeleteVertex(0);
    path.DeleteVertex(0);
    EXPECT_EQ(path.GetVertexCount(), 2);   // never below three

    CAnimationPath edited;
    Fill(edited, {{0, 0}, {400, 0}, {400, 300}}, false);
    edited.StraightenSegment(0);
    // The new vertex becomes index 1 and splits the straight segment into two straight halves. The
    // curve that was segment 1 becomes segment 2.
    edited.InsertVertex(0, POINT{200, 0});
    ASSERT_EQ(edited.GetVertexCount(), 4);
    EXPECT_TRUE(edited.GetViewAnchors()[1] == (POINT{200, 0}));
    EXPECT_EQ(Segment(edited, 0).size(), 2u);
    EXPECT_EQ(Segment(edited, 1).size(), 2u);
    EXPECT_EQ(Segment(edited, 2).size(), 4u);

    CAnimationPath ring;
    Fill(ring, {{0, 0}, {400, 0}, {400, 300}, {0, 300}}, true);
    // Vertex 2 becomes the start and is repeated at the end, giving five vertices. The repeated
    // one is shifted by d on both axes, so the two ends do not lie on top of each other.
    ring.OpenAtVertex(2);
    EXPECT_FALSE(ring.IsClosed());
    ASSERT_EQ(ring.GetVertexCount(), 5);
    const int d = LengthToViewDevice(400);
    EXPECT_TRUE(ring.GetViewAnchors()[0] == (POINT{400, 300}));
    EXPECT_TRUE(ring.GetViewAnchors()[4] == (POINT{400 + d, 300 + d}));
    ring.ClosePath();
    EXPECT_TRUE(ring.IsClosed());

    CAnimationPath cut;
    Fill(cut, {{0, 0}, {400, 0}, {400, 300}, {0, 300}}, true);
    // Segment 1 joined vertices 1 and 2. With it gone the path is open, starts at vertex 2 and
    // ends at vertex 1, and keeps all four vertices.
    cut.DeleteSegment(1);
    EXPECT_FALSE(cut.IsClosed());
    EXPECT_TRUE(cut.GetViewAnchors()[0] == (POINT{400, 300}));
    EXPECT_TRUE(cut.GetViewAnchors()[3] == (POINT{400, 0}));
}

TEST_F(AnimationPath, ControlsFollowTheVertexKind)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {400, 0}, {800, 0}}, false);
    path.SetVertexKind(1, kVertexSmooth);
    path.GetViewInControls()[1] = POINT{300, -50};
    path.AdjustControls(1, AdjustMode::InControlMoved);
    // A smooth vertex mirrors the moved control through its anchor: from {400, 0}, an offset of
    // -100, -50 on one side becomes 100, 50 on the other.
    EXPECT_TRUE(path.GetViewOutControls()[1] == (POINT{500, 50}));

    path.SetVertexKind(1, kVertexStraight);
    // The length is read after the change of kind, since a straight vertex turns the opposite
    // control into line but keeps that control's own length.
    const double dOut = PointDistance(path.GetViewAnchors()[1], path.GetViewOutControls()[1]);
    path.GetViewInControls()[1] = POINT{400, -100};
    path.AdjustControls(1, AdjustMode::InControlMoved);
    const POINT out = path.GetViewOutControls()[1];
    EXPECT_EQ(out.x, 400);
    EXPECT_NEAR(out.y, std::lround(dOut), 1);
}

// Input in degrees, expected angle in hundredths of a degree.
struct RotateCase {
    double dDegrees;
    UINT nModifiers;
    int nAngle;
};

// With Shift the angle goes to the nearest multiple of 15, so 22 gives 15 and 23, past the middle
// at 22.5, gives 30. Without it, only angles close to a right angle snap: 87, 4 and 184 do,
// -12.504 does not. That one is brought into the range from 0 to 360 as 347.496 and rounded to
// 34750.
TEST_F(AnimationPath, RotationSnapsToRightAnglesAndWithShiftToFifteenDegrees)
{
    static const RotateCase kCases[] = {
        {22, kPathModShift, 1500}, {23, kPathModShift, 3000}, {87, 0, 9000}, {4, 0, 0},
        {184, 0, 18000}, {-12.504, 0, 34750}, {272, kPathModCtrl, 27000},
    };
    for (const RotateCase& c : kCases) {
        SCOPED_TRACE(c.dDegrees);
        CAnimationPath path;
        Fill(path, {{0, 0}, {400, 0}, {400, 200}}, true, kStraightCorner);
        path.SaveFrame();
        path.RotateStep(c.dDegrees * kGeoPi / 180, c.nModifiers);
        EXPECT_EQ(path.GetAngle(), c.nAngle);
    }
}

// The centre is {200, 100}. Corner 0 lies at -200, -100 from it; a quarter turn makes that 100,
// -200, which gives {300, -100}. Vertex 1 goes from 200, -100 to 100, 200, which gives {300, 300}.
TEST_F(AnimationPath, ARightAngleTurnsTheFrameAboutItsCentre)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {400, 0}, {400, 200}}, true, kStraightCorner);
    path.SaveFrame();
    path.RotateStep(kGeoPi / 2, 0);
    EXPECT_TRUE(path.GetCorners()[0] == (POINT{300, -100}));
    EXPECT_TRUE(path.GetViewAnchors()[1] == (POINT{300, 300}));
}

TEST_F(AnimationPath, MovingWithShiftKeepsTheLargerComponentAndCtrlAtReleaseRestores)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {400, 0}, {400, 200}}, true, kStraightCorner);
    path.SaveFrame();
    EXPECT_EQ(path.GetEditState(), kEditFrameTracking);
    // Of 30 and 50 Shift keeps the larger, so the path moves straight down.
    path.MoveStep(POINT{30, 50}, kPathModShift);
    EXPECT_TRUE(path.GetCorners()[0] == (POINT{0, 50}));
    // Measured from the saved frame again: the result is {30, 50}, not the earlier step plus this
    // one.
    path.MoveStep(POINT{30, 50}, 0);
    EXPECT_TRUE(path.GetViewAnchors()[0] == (POINT{30, 50}));
    path.EndMove(kPathModCtrl);
    EXPECT_TRUE(path.GetCorners()[0] == (POINT{0, 0}));
    EXPECT_EQ(path.GetEditState(), 0u);
}

// The corners listed are the whole expected frame, in the order of GetCorners().
struct ResizeCase {
    int nHandle;
    POINT ptOffset;
    UINT nModifiers;
    POINT corners[4];
};

// The frame is a square of 1000. Handle 4 drags corner 2 while corner 0 stays. Shift applies the
// larger scale, 1.1, to both sides, so the height also becomes 1100. Ctrl stretches about the
// centre, moving the opposite corner by the reverse offset. Handle 3 is the right edge and ignores
// the vertical 40.
TEST_F(AnimationPath, ResizeByHandleAndModifiers)
{
    static const ResizeCase kCases[] = {
        {4, {100, 50}, 0, {{0, 0}, {1100, 0}, {1100, 1050}, {0, 1050}}},
        {4, {100, 50}, kPathModShift, {{0, 0}, {1100, 0}, {1100, 1100}, {0, 1100}}},
        {4, {100, 50}, kPathModCtrl, {{-100, -50}, {1100, -50}, {1100, 1050}, {-100, 1050}}},
        {4, {100, 50}, kPathModCtrl | kPathModShift, {{-100, -100}, {1100, -100}, {1100, 1100}, {-100, 1100}}},
        {3, {100, 40}, 0, {{0, 0}, {1100, 0}, {1100, 1000}, {0, 1000}}},
        {0, {-100, -200}, 0, {{-100, -200}, {1000, -200}, {1000, 1000}, {-100, 1000}}},
    };
    for (const ResizeCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nHandle << " " << c.nModifiers);
        CAnimationPath path;
        Fill(path, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true, kStraightCorner);
        path.SaveFrame();
        path.ResizeStep(c.nHandle, c.ptOffset, c.nModifiers);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(path.GetCorners()[k] == c.corners[k]) << k << ": " << path.GetCorners()[k].x << "," << path.GetCorners()[k].y;
    }
}

// The path shifts by the difference between the new and the stored reference point, here 150 - 100
// = 50. The second argument sets the lock for the next call, so the move to {250, 100} is still
// held back while it clears the lock.
TEST_F(AnimationPath, FollowingTheReferencePointMovesUnlessItWasLocked)
{
    CAnimationPath path;
    Fill(path, {{0, 0}, {400, 0}, {400, 200}}, false);
    path.SetReferencePoint(POINT{100, 100});
    path.FollowReferencePoint(POINT{150, 100}, 0);
    EXPECT_EQ(path.GetViewAnchors()[0].x, 50);
    path.FollowReferencePoint(POINT{150, 100}, 1);
    path.FollowReferencePoint(POINT{250, 100}, 0);   // locked before: it stays, now unlocked
    EXPECT_EQ(path.GetViewAnchors()[0].x, 50);
    EXPECT_EQ(path.IsLocked(), 0);
    path.MoveStartTo(POINT{-20, 30});
    EXPECT_TRUE(path.GetViewAnchors()[0] == (POINT{-20, 30}));
}

} // namespace animation_path_test
