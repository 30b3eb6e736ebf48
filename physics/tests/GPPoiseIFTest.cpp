/*
 * Checks the poise's default size, the size of its record and its outline for hits. A click gives
 * the default frame, while a dragged frame of 1000 by 1000 is probed with single points on and
 * beside its parts.
 */
#include <gtest/gtest.h>

#include "physics/GPPoiseIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPPoise : public PhysicsApparatus {};

TEST_F(GPPoise, AClickGivesSixByEightMillimetresAndKnobNeckAndBodyHitAsOneArea)
{
    CGPPoiseIF* pClick = Create<CGPPoiseIF>(POINT{5000, 5000}, POINT{5000, 5000});
    ASSERT_NE(pClick, nullptr);
    EXPECT_EQ(pClick->GetCorners()[2].x, 5000 + 242);
    EXPECT_EQ(pClick->GetCorners()[2].y, 5000 + 323);
    EXPECT_EQ(pClick->GetOwnRecordSize(), 36u + 36 + 36 + 20);

    CGPPoiseIF* pPoise = Create<CGPPoiseIF>(POINT{1000, 1000}, POINT{2000, 2000});
    struct HitCase {
        POINT pt;
        int nAnswer;
    };
    // With the frame starting at 1000 and 1000 units wide, the offsets read as thousandths: (1500,
    // 1065) is half across and 6.5 percent down. The misses lie inside the frame, so a test
    // against the frame alone would fail them.
    static const HitCase kCases[] = {
        {{1500, 1065}, kGPHitBody},   // the knob
        {{1500, 1200}, kGPHitBody},   // the neck
        {{1300, 1700}, kGPHitBody},   // the body
        {{1200, 1200}, 0},            // beside the neck
        {{1150, 1030}, 0},            // beside the knob
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(pPoise->HitTest(c.pt, 0, 0), c.nAnswer);
    }
}

} // namespace phystest
