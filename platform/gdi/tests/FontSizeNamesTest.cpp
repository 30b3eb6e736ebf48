/*
 * Checks that FindEntry matches size names whole, from a given first entry on, and that its index
 * also selects the size in Decipoints.
 */
#include <gtest/gtest.h>

#include "platform/gdi/FontSizeNames.h"

namespace fontsizenamestest {

using namespace lumora::fontsizes;

TEST(FontSizeNames, NamesAreFoundWholeAndOnlyFromTheFirstEntryInUse)
{
    struct Case {
        const char16_t* pszName;
        int nFirst;
        int nEntry;
    };
    // 五号 is entry 10, so a search that starts at kPlainFirst no longer reaches it and gives -1.
    static const Case kCases[] = {
        {u"初号", 0, 0}, {u"五号", 0, 10}, {u"八号", 0, 15}, {u"72", 0, 31}, {u"8", kPlainFirst, 16},
        {u"五号", kPlainFirst, -1}, {u"五", 0, -1}, {u"五号号", 0, -1}, {u"", 0, -1}, {u"36", 0, 29},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.nEntry);
        EXPECT_EQ(FindEntry(c.pszName, c.nFirst), c.nEntry);
    }
    EXPECT_EQ(FindEntry(nullptr), -1);
    // Tenths of a point: 105 is 10.5 points.
    EXPECT_EQ(Decipoints()[FindEntry(u"五号")], 105);
    EXPECT_EQ(Decipoints()[FindEntry(u"小初")], Decipoints()[FindEntry(u"36")]);
    EXPECT_EQ(FirstEntryFor(2052), 0);
    EXPECT_EQ(FirstEntryFor(1033), kPlainFirst);
}

} // namespace fontsizenamestest
