#include <gtest/gtest.h>

#include "platform/gdi/Geometry.h"
#include "platform/gdi/SpanSet.h"

namespace spansettest {

CSpanSet Block(int left, int top, int right, int bottom)
{
    CSpanSet set;
    set.AddRect(RECT{left, top, right, bottom});
    set.Normalize();
    return set;
}

std::size_t PixelCount(const CSpanSet& set)
{
    std::size_t n = 0;
    for (const Span& s : set.Spans())
        n += static_cast<std::size_t>(s.x1 - s.x0);
    return n;
}

}  // namespace spansettest

// A set with no spans at all (a shape thinner than its outline, a clip that misses it) is one side
// of these operations on every drawing path; it takes part without touching storage it lacks.
TEST(SpanSet, AnEmptySetOnEitherSideOfIntersectAndMinus)
{
    using namespace spansettest;
    const CSpanSet empty;
    const CSpanSet block = Block(2, 3, 6, 5);

    EXPECT_TRUE(empty.Intersect(block).IsEmpty());
    EXPECT_TRUE(block.Intersect(empty).IsEmpty());
    EXPECT_TRUE(empty.Intersect(empty).IsEmpty());
    EXPECT_TRUE(empty.Minus(block).IsEmpty());

    const CSpanSet rest = block.Minus(empty);
    EXPECT_EQ(PixelCount(rest), 8u);
    EXPECT_TRUE(rest.Contains(2, 3));
    EXPECT_TRUE(rest.Contains(5, 4));
    EXPECT_FALSE(rest.Contains(6, 4));
}

TEST(SpanSet, IntersectAndMinusSplitOverlappingBlocks)
{
    using namespace spansettest;
    const CSpanSet a = Block(0, 0, 4, 2);
    const CSpanSet b = Block(2, 1, 6, 3);

    const CSpanSet both = a.Intersect(b);
    EXPECT_EQ(PixelCount(both), 2u);
    EXPECT_TRUE(both.Contains(2, 1));
    EXPECT_TRUE(both.Contains(3, 1));
    EXPECT_FALSE(both.Contains(2, 0));

    const CSpanSet onlyA = a.Minus(b);
    EXPECT_EQ(PixelCount(onlyA), 6u);
    EXPECT_FALSE(onlyA.Contains(2, 1));
    EXPECT_TRUE(onlyA.Contains(1, 1));
}

// A one-pixel-wide shape shrinks to nothing, so its boundary is the whole shape.
TEST(SpanSet, TheBoundaryOfAThinShapeIsTheShape)
{
    using namespace spansettest;
    const CSpanSet column = Block(5, 0, 6, 4);
    const CSpanSet boundary = BoundaryOf(column);
    EXPECT_EQ(PixelCount(boundary), 4u);
    EXPECT_TRUE(boundary.Contains(5, 0));
    EXPECT_TRUE(boundary.Contains(5, 3));
}
