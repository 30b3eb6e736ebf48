/*
 * Tests of a single bond: its stored record, its geometry and the ink it leaves. Most cases build
 * a small chain or ring through the fixture, take the bond from one of its atoms and compare
 * computed points with values worked out by hand. The drawing cases paint a whole structure on a
 * test surface through a unit mapper and count inked pixels.
 */
#include "chemistry/structures/CDBondIF.h"

#include <cmath>

#include "chemistry/tests/ChemTestSupport.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"

using chemtest::ChemTest;

namespace {

class BondTest : public ChemTest {};

double Distance(POINT a, POINT b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// Cuts the middle to whole units, so a distance measured from it can be off by about one unit;
// comparisons need a tolerance.
POINT Mid(DPOINT a, DPOINT b)
{
    return POINT{static_cast<int>((a.x + b.x) / 2), static_cast<int>((a.y + b.y) / 2)};
}

TEST_F(BondTest, ANewBondRecordIsTheElementRecordAndThirtyTwoBytesOfDefaults)
{
    CCDCollect* pStructure = NewStructure();
    auto* pBond = static_cast<CCDBondIF*>(CreateElementByType(kTypeIdChemBond, TRUE, m_pDoc, pStructure));
    pStructure->AddElement(pBond);
    CMemFile memory;
    CEasyFile file(&memory);
    ASSERT_TRUE(pBond->SaveToStream(&file));
    ASSERT_EQ(memory.GetLength(), 8u + kBondRecordSize);
    memory.SeekToBegin();
    // Nine four-byte values and the four tail bytes make 40, which is the 8 bytes of the element
    // record and the 32 of the bond.
    LONG values[9];
    memory.Read(values, sizeof(values));
    EXPECT_EQ(values[0], 0x203) << "bracket height 3 and arm length 1";
    EXPECT_EQ(values[1], pBond->GetId());
    // The two -1 entries stand where a bond without atoms stores its atom ids.
    const LONG expected[] = {-1, -1, 0, 25, 88, 500, 200};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(values[2 + i], expected[i]) << i;
    BYTE tail[4];
    memory.Read(tail, 4);
    // The OR of the four bytes is zero only when each of them is.
    EXPECT_EQ(tail[0] | tail[1] | tail[2] | tail[3], 0);
}

TEST_F(BondTest, ATripleBondsOutlineAndItsStructuresBoundsFollowTheWidths)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}}, kBondTriple);
    CCDBondIF* pBond = atoms[0]->GetBond(0);
    POINT outline[4];
    pBond->ComputeOutline(0, outline);
    // Corners 0 and 3 lie across the bond, corners 0 and 1 along it. Half of the 70 plus a margin
    // of 100 gives the 135 above and below in the bounds.
    EXPECT_DOUBLE_EQ(Distance(outline[0], outline[3]), 70.0);
    EXPECT_DOUBLE_EQ(Distance(outline[0], outline[1]), 1000.0);
    RECT rc;
    pStructure->GetBounds(&rc);
    EXPECT_EQ(rc.left, -100);
    EXPECT_EQ(rc.top, -135);
    EXPECT_EQ(rc.right, 1101);
    EXPECT_EQ(rc.bottom, 135);
    pBond->SetRoundedEnds(TRUE);
    pBond->ComputeOutline(0, outline);
    // Rounded ends lengthen the outline by 10 in all, from 1000 to 1010.
    EXPECT_DOUBLE_EQ(Distance(outline[0], outline[1]), 1010.0);
}

TEST_F(BondTest, TheSecondLineOfADoubleBondLiesInsideARingAndOutsideWhenReversed)
{
    CCDCollect* pStructure = NewStructure();
    const POINT centre = {5000, 5000};
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, chemtest::HexagonPoints(centre, 1000), kBondSingle, TRUE);
    CCDBondIF* pBond = atoms[0]->GetBond(0);
    pBond->SetStyle(kBondDouble);
    BondLinePair pair;
    // The same spacing goes into the computation and into the expected distance, so the test does
    // not depend on its value.
    const double x = pBond->DoubleLineSpacing();
    ASSERT_TRUE(pBond->ComputeLinePair(x, FALSE, &pair));
    const double dAxis = Distance(Mid(pair.axis.a, pair.axis.b), centre);
    const double dOffset = Distance(Mid(pair.offset.a, pair.offset.b), centre);
    EXPECT_LT(dOffset, dAxis);
    // The tolerance covers the whole-unit midpoints.
    EXPECT_NEAR(dAxis - dOffset, x, 2.0);
    // The inner line stops on the bisectors, so it is shorter than the bond.
    EXPECT_LT(std::hypot(pair.offset.b.x - pair.offset.a.x, pair.offset.b.y - pair.offset.a.y), 1000.0 - x);
    // Reversing moves the second line to the other side of the axis, so its middle is now farther
    // from the centre than the bond itself.
    pBond->SetReversed(TRUE);
    ASSERT_TRUE(pBond->ComputeLinePair(x, FALSE, &pair));
    EXPECT_GT(Distance(Mid(pair.offset.a, pair.offset.b), centre), dAxis);
}

TEST_F(BondTest, ALoneDoubleBondAndATerminalOneBetweenEqualAnglesAreSymmetric)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}}, kBondDouble);
    BondLinePair pair;
    // FALSE here means a symmetric pair: the two lines lie on either side of the axis, at opposite
    // y because the bond runs along y = 0.
    EXPECT_FALSE(atoms[0]->GetBond(0)->ComputeLinePair(30, FALSE, &pair));
    EXPECT_DOUBLE_EQ(pair.axis.a.y, -pair.offset.a.y);
    // The end atom has two more bonds at equal angles on either side.
    CCDPointIF* pUp = AddAtom(pStructure, POINT{1500, -866});
    // Together with the atom above, this puts bonds at 60 degrees to both sides of the axis, so
    // neither side is preferred and the pair stays symmetric.
    CCDPointIF* pDown = AddAtom(pStructure, POINT{1500, 866});
    AddBond(pStructure, atoms[1], pUp);
    AddBond(pStructure, atoms[1], pDown);
    EXPECT_FALSE(atoms[0]->GetBond(0)->ComputeLinePair(30, FALSE, &pair));
}

TEST_F(BondTest, BracketBoundsHoldTheBracketAlsoWithNoHeight)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}}, kBondBracketOpen);
    CCDBondIF* pBond = atoms[0]->GetBond(0);
    pBond->UpdateBounds();
    RECT rc;
    pBond->GetBounds(&rc);
    // The default bracket height of 3 is 3 mm, or 300 hundredths, and the bounds must reach at
    // least that far above and below the bond.
    const int h = HundredthsMmToDocUnits(300);
    EXPECT_LE(rc.top, -h);
    EXPECT_GE(rc.bottom, h);
    // Leaves the arm length at 1 and sets the height to 0. The bracket then lies flat on the
    // bond's line, with its arm reaching 1 mm from the middle at x = 500.
    pBond->SetPackedParams(1 << 9);
    POINT bracket[4];
    pBond->ComputeBracket(bracket);
    EXPECT_EQ(bracket[1].y, 0);
    EXPECT_EQ(bracket[0].x, 500 + HundredthsMmToDocUnits(100));
}

TEST_F(BondTest, AFreeBondEndKeepsTheDefaultLengthInStepsOfTheAngle)
{
    // The angle goes down to a multiple of 15 and not to the nearest one: 16.7 degrees gives 15,
    // and the last target, at about 179.9, gives 165.
    static const struct {
        POINT target;
        int nDegrees;
    } kCases[] = {{{1000, 10}, 0}, {{1000, 300}, 15}, {{0, 1000}, 90}, {{-1000, 1}, 165}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nDegrees);
        POINT pt;
        SnapBondEnd(&pt, POINT{0, 0}, c.target);
        // The end is stored in whole units, which shifts length and angle a little; hence both
        // tolerances.
        EXPECT_NEAR(std::hypot(double(pt.x), double(pt.y)), 403.0, 1.5);
        EXPECT_NEAR(std::atan2(double(pt.y), double(pt.x)) * 180 / 3.14159265358979, c.nDegrees, 0.3);
    }
}

TEST_F(BondTest, EveryStyleDrawsInkNearItsMidpointAndNothingForOnePoint)
{
    CActiveViewAt96 view;
    for (int nStyle = 0; nStyle < kBondStyleCount; ++nStyle) {
        SCOPED_TRACE(nStyle);
        CCDCollect* pStructure = NewStructure();
        std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{200, 600}, {1800, 600}}, nStyle);
        CStyledSurface surface(200, 100);
        CUnitMapper mapper;
        mapper.SetResolution(96, 96);
        mapper.SetZoom(1000);
        pStructure->Draw(surface.DC(), &mapper, 0);
        POINT mid = {1000, 600};
        mapper.LogicalToDevicePoints(&mid, 1);
        // A small box is searched instead of one pixel, since a style may have a gap or lines
        // beside the axis at the exact midpoint.
        EXPECT_GT(surface.CountInked(mid.x - 3, mid.y - 6, mid.x + 4, mid.y + 7), 0);
        // Both atoms now share one point, so the bond has no length or direction. The surface is
        // wiped before the second drawing so that only new ink counts.
        atoms[1]->SetPos(atoms[0]->GetPos());
        surface.Fill(kStyledWhite);
        pStructure->Draw(surface.DC(), &mapper, 0);
        EXPECT_EQ(surface.CountInked(), 0);
    }
}

// A stored bond far longer than any page still draws: its hashes and waves are bounded in
// number, so the drawing ends.
TEST_F(BondTest, AHugeHashedOrWavyBondDrawsABoundedNumberOfMarks)
{
    CActiveViewAt96 view;
    for (int nStyle : {kBondHashed, kBondHashedWedge, kBondWavy}) {
        SCOPED_TRACE(nStyle);
        CCDCollect* pStructure = NewStructure();
        // The ends are 4,000,000,000 units apart, more than a signed 32-bit difference can hold.
        // For the hashed styles the test is that drawing returns at all.
        AddChain(pStructure, {{-2000000000, 600}, {2000000000, 600}}, nStyle);
        CStyledSurface surface(200, 100);
        CUnitMapper mapper;
        mapper.SetResolution(96, 96);
        mapper.SetZoom(1000);
        pStructure->Draw(surface.DC(), &mapper, 0);
        // The hashes lie far apart now; the wave still passes through the visible part.
        if (nStyle == kBondWavy) {
            EXPECT_GT(surface.CountInked(), 0);
        }
    }
}

} // namespace
