/*
 * Checks the rounding and failure results of MulDiv, and the edge rules of rectangles when they
 * are tested, intersected, joined, moved and cut.
 */
#include "platform/base/Rect.h"

#include <gtest/gtest.h>

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsOnZeroDivisor)
{
    // 800 * 1024 / 2540 is 322.5 and a little more, so 323; 5 / 2 gives 3 and -5 / 2 gives -3. A
    // zero divisor or a result beyond 32 bits gives -1, yet the product itself may be larger, as
    // the last row shows.
    struct Case { int number, numerator, denominator, expected; };
    static const Case kCases[] = {
        {200, 1024, 2540, 81}, {800, 1024, 2540, 323}, {1000, 1024, 2540, 403},
        {5, 1, 2, 3}, {-5, 1, 2, -3}, {5, -1, 2, -3}, {-5, -1, -2, -3}, {7, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1}, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.number << "*" << c.numerator << "/" << c.denominator);
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected);
    }
}

TEST(Rect, RightAndBottomEdgesLieOutside)
{
    const CRect rc(0, 0, 10, 10);
    EXPECT_TRUE(rc.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(rc.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(rc.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(rc.PtInRect(CPoint(5, 10)));
}

TEST(Rect, TouchingRectanglesDoNotIntersect)
{
    CRect rc;
    const CRect a(0, 0, 10, 10), b(10, 0, 20, 10), c(5, 5, 15, 15);
    // One ends at x = 10 where the other starts, so they share no area and the result is cleared.
    EXPECT_FALSE(rc.IntersectRect(&a, &b));
    EXPECT_TRUE(rc.IsRectNull());
    EXPECT_TRUE(rc.IntersectRect(&a, &c));
    EXPECT_EQ(rc, CRect(5, 5, 10, 10));
}

TEST(Rect, UnionSkipsEmptyRectangles)
{
    CRect rc;
    // It has height but no width; if it counted, the union would stretch to 50, 60.
    const CRect empty(50, 50, 50, 60), a(0, 0, 10, 10), b(20, 5, 30, 40);
    EXPECT_TRUE(rc.UnionRect(&a, &empty));
    EXPECT_EQ(rc, a);
    EXPECT_TRUE(rc.UnionRect(&a, &b));
    EXPECT_EQ(rc, CRect(0, 0, 30, 40));
    EXPECT_FALSE(rc.UnionRect(&empty, &empty));
}

TEST(Rect, NormalizeInflateOffsetAndSubtract)
{
    CRect rc(10, 20, 0, 5);
    rc.NormalizeRect();
    EXPECT_EQ(rc, CRect(0, 5, 10, 20));
    // Both sides move outwards, so the width grows by 4 and the height by 6.
    rc.InflateRect(2, 3);
    EXPECT_EQ(rc, CRect(-2, 2, 12, 23));
    rc.OffsetRect(2, -2);
    EXPECT_EQ(rc, CRect(0, 0, 14, 21));
    const CRect whole(0, 0, 10, 10), top(0, 0, 10, 4), middle(2, 2, 8, 8);
    CRect left;
    // A cut works when what is left is still one rectangle. Removing the middle would leave a
    // frame, so the whole is returned.
    EXPECT_TRUE(left.SubtractRect(&whole, &top));
    EXPECT_EQ(left, CRect(0, 4, 10, 10));
    EXPECT_TRUE(left.SubtractRect(&whole, &middle));
    EXPECT_EQ(left, whole);
    // The low word is x; the high word 0xFFFE is read as signed, giving y = -2.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(0xFFFE0003)), CPoint(3, -2));
}
