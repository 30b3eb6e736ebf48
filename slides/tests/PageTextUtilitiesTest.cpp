/*
 * Tests the helper that writes a slide number into a bounded buffer and the one that measures a
 * device context's current path.
 */
#include "slides/PageTextUtilities.h"

#include <gtest/gtest.h>

#include "platform/base/String.h"
#include "view/tests/ViewTestSurface.h"

namespace page_text_utilities_test {

TEST(PageTextUtilities, SlideNumberTextIsTheNumberAndACarriageReturn)
{
    struct NumberCase {
        int nNumber;
        int nCapacity;
        const WCHAR* pszExpected;
    };
    // The capacity includes the terminator. With 3 places, 12 and the terminator leave no room for
    // the carriage return; with 1, only the terminator fits.
    const NumberCase kCases[] = {
        {12, 16, u"12\r"}, {0, 8, u"0\r"}, {-3, 8, u"-3\r"}, {12, 3, u"12"}, {12345, 1, u""},
    };
    for (const NumberCase& c : kCases) {
        SCOPED_TRACE(c.nNumber);
        WCHAR szOut[16];
        for (WCHAR& ch : szOut)
            ch = u'#';
        FormatSlideNumberText(szOut, c.nCapacity, u"", c.nNumber);
        EXPECT_EQ(CString(szOut), CString(c.pszExpected));
        // Everything from the end of the text up to the capacity must be zeroed, not just one
        // terminator.
        for (int i = CString(c.pszExpected).GetLength(); i < c.nCapacity; ++i)
            EXPECT_EQ(szOut[i], 0);
        if (c.nCapacity < 16) {
            EXPECT_EQ(szOut[c.nCapacity], u'#');   // nothing past the capacity
        }
    }
}

TEST(PageTextUtilities, PathBoundsCoverThePathsPointsOnly)
{
    view_test::CTestSurface surface(80, 80);
    CDC* pDC = surface.DC();
    RECT rc{1, 2, 3, 4};
    // Without a path the call fails and leaves the rectangle as it was.
    EXPECT_FALSE(GetPathBounds(pDC, &rc));
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.bottom, 4);

    pDC->BeginPath();
    pDC->MoveTo(10, 20);
    pDC->LineTo(40, 5);
    pDC->LineTo(25, 60);
    pDC->EndPath();
    ASSERT_TRUE(GetPathBounds(pDC, &rc));
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 5);
    EXPECT_EQ(rc.right, 40);
    EXPECT_EQ(rc.bottom, 60);
}

} // namespace page_text_utilities_test
