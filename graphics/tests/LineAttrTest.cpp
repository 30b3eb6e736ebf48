/*
 * Pins down the stored form and the behaviour of the line, fill and border records. The first
 * tests compare whole records with fixed byte images, so a reordered or resized field fails at
 * once; the next ones check single bit fields and the name ids of dash types. The last two run the
 * in-place mask adaptation under the render modes 0, 1 and 2, a shared setting that CMaskModeScope
 * sets and puts back to 0.
 */
#include "graphics/LineAttr.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/QLArrow.h"
#include "platform/base/String.h"

namespace line_attr_test {
std::vector<BYTE> Bytes(const void* p, size_t n)
{
    const BYTE* pBytes = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(pBytes, pBytes + n);
}
} // namespace line_attr_test

TEST(LineAttr, TheDefaultRecordHasTheStoredByteImage)
{
    const LineAttr line;
    // 36 bytes, low byte first: the width 0x19 = 25 is at offset 4, the pen flags 0x100 at 12, and
    // the 20-byte fill starts at 16 with its -1 as four 0xFF bytes.
    const std::vector<BYTE> kExpected = {
        0x01, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
        0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(line_attr_test::Bytes(&line, sizeof(line)), kExpected);
}

TEST(LineAttr, AFillBorderIsAFillStyleFollowedByTheTwoThicknesses)
{
    SFillBorder border;
    border.nType = kFillSolid;
    border.crColor = 0x00332211;
    border.nThicknessX = 0x0A;
    border.nThicknessY = 0x0B;
    const std::vector<BYTE> kExpected = {
        0x00, 0x00, 0x00, 0x00, 0x11, 0x22, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
        0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(line_attr_test::Bytes(&border, sizeof(border)), kExpected);
}

TEST(LineAttr, BitOperationsTouchOnlyTheirOwnBits)
{
    LineAttr line;
    line.SetHeadless(true);
    line.SetCompound(70);  // 70 = 0x46: only the low 6 bits are kept
    EXPECT_EQ(line.GetCompound(), 6);
    EXPECT_TRUE(line.IsHeadless());
    EXPECT_EQ(line.byStyle, 0x86);
    line.SetCompound(2);
    // The old value is cleared before the new one goes in: 6 becomes 2, not 6 | 2 = 6, and the
    // headless bit 0x80 stays.
    EXPECT_EQ(line.byStyle, 0x82);
    line.SetHeadless(false);
    EXPECT_EQ(line.byStyle, 0x02);

    line.dwPenFlags = 0x20F;
    EXPECT_FALSE(line.HasSquareCap());
    line.SetSquareCap(true);
    // 0x20F loses 0x200 and gains 0x100, while the low bits 0x00F are kept; clearing the cap then
    // removes 0x100 only.
    EXPECT_EQ(line.dwPenFlags, 0x10Fu);
    EXPECT_TRUE(line.HasSquareCap());
    line.SetSquareCap(false);
    EXPECT_EQ(line.dwPenFlags, 0x00Fu);
}

TEST(LineAttr, EveryDashTypeHasItsName)
{
    EXPECT_EQ(GetDashTypeNameId(1), 1283u);
    EXPECT_EQ(GetDashTypeNameId(11), 1293u);
    EXPECT_EQ(GetDashTypeNameId(0), 1294u);
    CString strName;
    ASSERT_TRUE(strName.LoadString(GetDashTypeNameId(0)));
    EXPECT_EQ(strName, CString(u"空线 (无颜色线)"));
    ASSERT_TRUE(strName.LoadString(GetDashTypeNameId(5)));
    EXPECT_EQ(strName, CString(u"双点划线"));
}

namespace line_attr_test {

// Sets the mask render mode for a scope.
class CMaskModeScope {
public:
    explicit CMaskModeScope(int nMode) { SetMaskRenderMode(nMode); }
    // Goes back to 0, not to the mode found on entry, so nested scopes would not restore the outer
    // mode.
    ~CMaskModeScope() { SetMaskRenderMode(0); }
};

struct MaskCase {
    int nMode;
    SFillStyle fill;
    DWORD nType;
    COLORREF crColor;
    LONG nReserved;
};

} // namespace line_attr_test

TEST(LineAttr, FillsAreAdaptedForEachMaskRenderMode)
{
    using line_attr_test::MaskCase;
    SFillStyle transparent(kFillHatched, 0x123456, 3, -1);
    transparent.bTransparent = 1;
    const SFillStyle opaque(kFillSolid, 0x123456, 0, -1);
    const SFillStyle empty(kFillNone, 0x123456, 0, -1);
    // Mode 0 turns a filled style solid, dark grey if transparent and black if not, and leaves an
    // empty one alone. Mode 1 empties the fill. Mode 2 fills even an empty one with black, keeping
    // its reserved value.
    const MaskCase kCases[] = {
        {0, transparent, kFillSolid, 0x404040, 0},
        {0, opaque, kFillSolid, 0, 0},
        {0, empty, kFillNone, 0x123456, -1},
        {1, opaque, kFillNone, 0x123456, -1},
        {2, empty, kFillSolid, 0, -1},
    };
    for (const MaskCase& c : kCases) {
        SCOPED_TRACE(c.nMode);
        const line_attr_test::CMaskModeScope mode(c.nMode);
        SFillStyle fill = c.fill;
        SFillStyle::AdjustForMaskRender(fill);
        EXPECT_EQ(fill.nType, c.nType);
        EXPECT_EQ(fill.crColor, c.crColor);
        EXPECT_EQ(fill.nReserved, c.nReserved);
    }
}

TEST(LineAttr, LinesAndArrowHeadsAreAdaptedForMaskRendering)
{
    LineAttr invisible;
    invisible.byDashType = kDashNone;
    invisible.crColor = 0x00FF00;
    invisible.fill = SFillStyle(kFillSolid, 0x00FF00, 0, -1);
    {
        const line_attr_test::CMaskModeScope mode(0);
        LineAttr line = invisible;
        LineAttr::AdjustForMaskRender(line);
        EXPECT_EQ(line.byDashType, kDashNone);  // an invisible line stays invisible
        EXPECT_EQ(line.crColor, 0u);
        EXPECT_EQ(line.fill.crColor, 0u);
    }
    {
        const line_attr_test::CMaskModeScope mode(1);
        LineAttr line = invisible;
        LineAttr::AdjustForMaskRender(line);
        EXPECT_EQ(line.byDashType, kDashSolid);
        EXPECT_EQ(line.fill.nType, kFillNone);
    }
    {
        const line_attr_test::CMaskModeScope mode(2);
        LineAttr line = invisible;
        LineAttr::AdjustForMaskRender(line);
        EXPECT_EQ(line.byDashType, kDashSolid);
        EXPECT_EQ(line.crColor, GetWhiteColor());
        EXPECT_EQ(line.fill.crColor, 0x00FF00u);  // the fill part is left alone in mode 2

        // Unlike the line's fill in this mode, an empty arrow head is filled: black inside with a
        // white outline.
        QLArrow head;
        head.fill.nType = kFillNone;
        QLArrow::AdjustForMaskRender(head);
        EXPECT_EQ(head.fill.nType, kFillSolid);
        EXPECT_EQ(head.fill.crColor, 0u);
        EXPECT_EQ(head.outline.crColor, 0xFFFFFFu);
    }
}
