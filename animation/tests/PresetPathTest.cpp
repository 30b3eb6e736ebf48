/*
 * Tests how preset motion paths are read from text and placed on a page. Most tests pass text
 * through Load to LoadPresetPathFromBuffer with a fixed page and start point, and then compare
 * vertices, flags and state with values worked out by hand. The last test reads the shipped data
 * with LoadPresetPath, which reports a failure in a message box. The exact numbers depend on the
 * one-pixel-per-unit view that the fixture holds.
 */
#include "animation/PresetPath.h"

#include <gtest/gtest.h>

#include <string>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/PresetPathTable.h"
#include "animation/tests/PathTestSupport.h"
#include "platform/host/HeadlessHost.h"

namespace preset_path_test {

// With this page a design space of 500 by 500 gives 10.24 units across and 7.68 down for one
// design unit.
constexpr RECT kPage{0, 0, 5120, 3840};
constexpr POINT kCentre{1000, 700};

// Three blocks: ids 1, 33 and 35, told apart by their vertex counts.
const std::string kThreeBlocks =
    "1 2 500 500 0 0 1\r\n"
    "0 -1 -1 100 200 -1 -1 0\r\n"
    "0 -1 -1 150 200 -1 -1 0\r\n"
    "33 3 1000 1000 0 0 0\r\n"
    "3 -1 -1 0 0 -1 -1 1\r\n"
    "1 10 10 500 0 600 50 1\r\n"
    "2 -1 -1 500 500 -1 -1 0\r\n"
    "35 4 100 100 0 0 1\n"
    "0 -1 -1 0 0 -1 -1 0\n"
    "0 -1 -1 10 0 -1 -1 0\n"
    "0 -1 -1 10 10 -1 -1 0\n"
    "7 -1 -1 0 10 -1 -1 0\n";

// In the sample text a block header starts with preset id, vertex count, design width and design
// height, and its last field is 1 for an open path and 0 for a closed one. A vertex line holds the
// kind, the incoming control, the anchor, the outgoing control and a flag that is 0 for a straight
// side. The pair -1 -1 means no control point is given.
class PresetPath : public ::testing::Test {
protected:
    BOOL Load(CAnimationPath& path, int nEffect, const std::string& data, RECT rcPage = kPage)
    {
        return LoadPresetPathFromBuffer(&path, nEffect, 0, &rcPage, kCentre, data.data(), data.size());
    }

    // Sets the converter of view 0 for the test and restores the earlier one when the fixture is
    // destroyed.
    CViewOnePixelPerUnit m_view;
};

TEST_F(PresetPath, EffectIndexesPickTheirBlocks)
{
    // Effect index and preset id differ, as with effect 32 and id 33, so a block must be sought by
    // the mapped id, while the loaded path keeps the effect index as its preset id.
    static const struct {
        int nEffect;
        int nPresetId;
        int nVertices;
    } kCases[] = {{2, 1, 2}, {32, 33, 3}, {49, 35, 4}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nEffect);
        EXPECT_EQ(PresetIdOfEffect(c.nEffect), c.nPresetId);
        CAnimationPath path;
        ASSERT_TRUE(Load(path, c.nEffect, kThreeBlocks));
        EXPECT_EQ(path.GetVertexCount(), c.nVertices);
        EXPECT_EQ(path.GetPresetId(), c.nEffect);
        EXPECT_TRUE(path.GetReferencePoint() == kCentre);
    }
}

TEST_F(PresetPath, PointsAreStretchedFromTheDesignSpaceToThePage)
{
    CAnimationPath path;
    // Block 1 has anchors 100 200 and 150 200. The first is moved to kCentre and the second keeps
    // its scaled distance, so it lands at 1512, 700.
    ASSERT_TRUE(Load(path, 2, kThreeBlocks));
    // 50 of 500 design units is a tenth of the 5120-unit page.
    EXPECT_TRUE(path.GetViewAnchors()[0] == kCentre);
    EXPECT_TRUE(path.GetViewAnchors()[1] == (POINT{kCentre.x + 512, kCentre.y}));
    // "0 -1 -1 100 200 -1 -1 0": an auto vertex with a straight side and its controls on it.
    EXPECT_EQ(path.GetFlags()[0] & kVertexKindMask, static_cast<DWORD>(kVertexAuto));
    EXPECT_NE(path.GetFlags()[0] & kVertexOutStraight, 0u);
    // Controls given as -1 -1 fall on their own anchor.
    EXPECT_TRUE(path.GetViewInControls()[0] == kCentre);
    EXPECT_TRUE(path.GetViewOutControls()[0] == kCentre);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_EQ(path.GetAngle(), 0);
    EXPECT_EQ(path.GetEditState(), 0u);

    // Distances count from the block's first anchor, here 0 0. The outgoing control 600 50
    // therefore lies 600 * 5120 / 1000 = 3072 across and 50 * 3840 / 1000 = 192 down from kCentre.
    CAnimationPath curve;
    ASSERT_TRUE(Load(curve, 32, kThreeBlocks));
    EXPECT_TRUE(curve.IsClosed());
    EXPECT_EQ(curve.GetFlags()[1] & kVertexKindMask, static_cast<DWORD>(kVertexSmooth));
    // 600 - 500 design units of 1000 on a 5120 page.
    EXPECT_TRUE(curve.GetViewOutControls()[1] == (POINT{kCentre.x + 3072, kCentre.y + 192}));
    CAnimationPath corner;
    ASSERT_TRUE(Load(corner, 49, kThreeBlocks));
    EXPECT_EQ(corner.GetFlags()[3] & kVertexKindMask, static_cast<DWORD>(kVertexCorner));
}

TEST_F(PresetPath, LineEndsOfEveryKindReadTheSame)
{
    // The sample itself mixes line ends, and its third block is used because the reader must get
    // past the two before it.
    CAnimationPath reference;
    ASSERT_TRUE(Load(reference, 49, kThreeBlocks));
    for (const char* pszEnd : {"\n", "\r", "\r\n"}) {
        std::string data;
        for (char ch : kThreeBlocks) {
            // Dropping each carriage return and replacing each line feed leaves the text with a
            // single kind of line end.
            if (ch == '\r')
                continue;
            data += ch == '\n' ? std::string(pszEnd) : std::string(1, ch);
        }
        CAnimationPath path;
        ASSERT_TRUE(Load(path, 49, data));
        ASSERT_EQ(path.GetVertexCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(path.GetViewAnchors()[i] == reference.GetViewAnchors()[i]);
    }
}

TEST_F(PresetPath, ABadFileLeavesThePathEmpty)
{
    // Each entry breaks one rule. The far point scales to 2000000000 * 5120, far beyond 32 bits,
    // while the far control scales to -400000 * 5120 / 10 = -204800000, which would fit and is
    // refused all the same.
    static const struct {
        const char* pszWhy;
        int nEffect;
        std::string data;
    } kCases[] = {
        {"no such id", 3, kThreeBlocks},
        {"a block of one vertex", 32, "33 1 10 10 0 0 0\n0 -1 -1 0 0 -1 -1 0\n"},
        {"ends inside the block", 32, "33 3 10 10 0 0 0\n0 -1 -1 0 0 -1 -1 0\n"},
        {"no width", 2, "1 2 0 10 0 0 1\n0 -1 -1 0 0 -1 -1 0\n0 -1 -1 5 5 -1 -1 0\n"},
        {"no height", 2, "1 2 10 0 0 0 1\n0 -1 -1 0 0 -1 -1 0\n0 -1 -1 5 5 -1 -1 0\n"},
        {"not a number", 2, "1 2 10 10 0 0 1\n0 x -1 0 0 -1 -1 0\n0 -1 -1 5 5 -1 -1 0\n"},
        {"a huge count", 2, "1 2147483647 10 10 0 0 1\n"},
        {"a point no page reaches", 2, "1 2 1 1 0 0 1\n0 -1 -1 0 0 -1 -1 0\n0 -1 -1 2000000000 5 -1 -1 0\n"},
        {"a control no page reaches", 2, "1 2 10 10 0 0 1\n0 -1 -1 0 0 -400000 -1 1\n0 -1 -1 5 5 -1 -1 0\n"},
        {"empty", 2, ""},
        {"the custom path", 1, kThreeBlocks},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhy);
        CAnimationPath path;
        // The path starts with five vertices, so a count and capacity of 0 show that a failed load
        // clears old contents.
        path.SetVertexCount(5);
        EXPECT_FALSE(Load(path, c.nEffect, c.data));
        EXPECT_EQ(path.GetVertexCount(), 0);
        EXPECT_EQ(path.GetCapacity(), 0);
    }
}

TEST_F(PresetPath, TheShippedFileHoldsEveryPresetStartingAtTheReferencePoint)
{
    // Boxes left from earlier would spoil the check after the loop that no preset raised one.
    CHeadlessHost::Get().ClearMessageBoxes();
    for (int e = kFirstPresetEffect; e <= kLastPresetEffect; ++e) {
        SCOPED_TRACE(e);
        CAnimationPath path;
        LoadPresetPath(&path, e, 0, &kPage, kCentre);
        ASSERT_GE(path.GetVertexCount(), 2);
        EXPECT_TRUE(path.GetViewAnchors()[0] == kCentre);
        // A length above zero rules out presets whose points all coincide.
        MotionPolylinePtr pLine = path.Flatten(kCentre);
        EXPECT_GT(pLine->dTotalLength, 0.0);
    }
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());

    // The custom path has no preset block, so loading it leaves the path empty and raises exactly
    // one message box.
    CAnimationPath custom;
    LoadPresetPath(&custom, kMotionCustomPath, 0, &kPage, kCentre);
    EXPECT_EQ(custom.GetVertexCount(), 0);
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    // Stops the test before boxes[0] is read from an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"Bad path dat file!"));
    CHeadlessHost::Get().ClearMessageBoxes();
}

} // namespace preset_path_test
