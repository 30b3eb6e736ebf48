/*
 * Checks ellipse elements of a chemical structure: their stored record, the drawing gesture, hit
 * testing, scaling, turning, and their pixels on a test surface. The fixture puts each ellipse
 * into a structure, either directly with a given box and angle or through the press, track and
 * release steps of the drawing command. Record tests write to a memory file, rewind it and read it
 * back, or overwrite a field before loading. Drawing tests map the box to device pixels first and
 * then count ink in small windows placed relative to that box. Angles are in hundredths of a
 * degree, so 9000 is a quarter turn.
 */
#include "chemistry/structures/CDEllipseIF.h"

#include <vector>

#include "app/DrawingDefaults.h"
#include "chemistry/tests/ChemTestSupport.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/MemFile.h"

using chemtest::ChemTest;

namespace {

class EllipseTest : public ChemTest {
protected:
    // Adds the element to the structure before setting box and angle, so the tests work on an
    // ellipse that already belongs to a structure. It bypasses the drawing command, so the box is
    // taken as given, even an empty one; use Drawn to see what a gesture makes of two points.
    CCDEllipseIF* NewEllipse(CCDCollect* pStructure, RECT rc, int nAngle = 0)
    {
        auto* pEllipse = static_cast<CCDEllipseIF*>(CreateElementByType(kTypeIdChemEllipse, TRUE, m_pDoc, pStructure));
        pStructure->AddElement(pEllipse);
        pEllipse->SetRect(rc);
        pEllipse->SetAngle(nAngle);
        return pEllipse;
    }
    // The rectangle a gesture of the structure's ellipse command leaves.
    RECT Drawn(POINT ptFrom, POINT ptTo, UINT nFlags)
    {
        CCDCollect* pStructure = NewStructure();
        pStructure->SetDrawingType(kTypeIdChemEllipse, -1);
        // The checks in this helper are EXPECT rather than ASSERT because a fatal assertion needs
        // a function that returns void, and this one returns the box.
        EXPECT_EQ(pStructure->BeginDrawing(nFlags, ptFrom.x, ptFrom.y), 1);
        pStructure->TrackDrawing(nFlags, ptTo.x, ptTo.y);
        EXPECT_EQ(pStructure->EndDrawing(nFlags, ptTo.x, ptTo.y), 1);
        EXPECT_EQ(pStructure->GetElementCount(), 1);
        // The cast relies on the drawing type set above and on the gesture having added exactly
        // one element, which the count just checked.
        return static_cast<CCDEllipseIF*>(pStructure->GetElement(0))->GetRect();
    }
};

void ExpectRect(const RECT& rc, RECT expected)
{
    EXPECT_EQ(rc.left, expected.left);
    EXPECT_EQ(rc.top, expected.top);
    EXPECT_EQ(rc.right, expected.right);
    EXPECT_EQ(rc.bottom, expected.bottom);
}

TEST_F(EllipseTest, ANewEllipseRecordHoldsTheDefaultLinesAnEmptyFillAndReadsBackWhole)
{
    CCDCollect* pStructure = NewStructure();
    CCDEllipseIF* pEllipse = NewEllipse(pStructure, RECT{100, 200, 900, 700}, 4500);
    pEllipse->SetMark(kEllipseMarkCross);
    CMemFile memory;
    CEasyFile file(&memory);
    ASSERT_TRUE(pEllipse->SaveToStream(&file));
    // 122 bytes are 8 bytes ahead of the record, the zero and the id, plus 114 bytes of record.
    // The second assertion ties the constant to the same sum, so a changed field size fails here
    // before the reads below go out of step.
    ASSERT_EQ(memory.GetLength(), 122u);
    ASSERT_EQ(8u + kEllipseRecordSize, 122u);
    memory.SeekToBegin();
    // Seven 4-byte values: the two leading ones, the four box edges, then the angle. The reads
    // that follow carry on from the file position, so their order is the layout of the record.
    LONG head[7];
    memory.Read(head, sizeof(head));
    const LONG expected[] = {0, pEllipse->GetId(), 100, 200, 900, 700, 4500};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(head[i], expected[i]) << i;
    LineAttr lines[2];
    SFillStyle fill;
    WORD wMark = 0;
    memory.Read(lines, sizeof(lines));
    memory.Read(&fill, sizeof(fill));
    memory.Read(&wMark, sizeof(wMark));
    const BondDefaults& bonds = GetBondDefaults();
    for (const LineAttr& line : lines) {
        EXPECT_EQ(line.byDashType, kDashSolid);
        EXPECT_EQ(line.nWidth, static_cast<DWORD>(bonds.nBondLineWidth));
        EXPECT_EQ(line.crColor, bonds.crBondLineColor);
    }
    EXPECT_EQ(fill.nType, kFillNone);
    EXPECT_EQ(fill.nReserved, -1);
    EXPECT_EQ(wMark, kEllipseMarkCross);

    // The reads above moved the position, so the load needs a rewind. The copy starts with an
    // empty box and angle 0, which means the values checked afterwards must have come from the
    // record.
    memory.SeekToBegin();
    CCDEllipseIF* pCopy = NewEllipse(pStructure, RECT{0, 0, 0, 0});
    ASSERT_TRUE(pCopy->LoadFromStream(&file));
    ExpectRect(pCopy->GetRect(), RECT{100, 200, 900, 700});
    EXPECT_EQ(pCopy->GetAngle(), 4500);
    EXPECT_EQ(pCopy->GetMark(), kEllipseMarkCross);
    RECT rcA;
    RECT rcB;
    pEllipse->GetBounds(&rcA);
    pCopy->GetBounds(&rcB);
    ExpectRect(rcB, rcA);
}

TEST_F(EllipseTest, AStoredBoxBeyondAnyDrawingFailsTheLoad)
{
    CCDCollect* pStructure = NewStructure();
    CCDEllipseIF* pEllipse = NewEllipse(pStructure, RECT{100, 200, 900, 700});
    CMemFile memory;
    CEasyFile file(&memory);
    ASSERT_TRUE(pEllipse->SaveToStream(&file));
    const LONG nFar = 1L << 27;
    // Offset 16 skips the 8 leading bytes, then left and top at 4 bytes each, and lands on the
    // right edge. The stored 900 becomes 134217728 while the other edges stay valid.
    memory.Seek(8 + 8, CFile::begin);
    memory.Write(&nFar, 4);
    memory.SeekToBegin();
    // The copy has a recognisable box of its own, because a refused load must leave the old box in
    // place and not a half-read one.
    CCDEllipseIF* pCopy = NewEllipse(pStructure, RECT{1, 2, 3, 4});
    EXPECT_FALSE(pCopy->LoadFromStream(&file));
    ExpectRect(pCopy->GetRect(), RECT{1, 2, 3, 4});
}

// Press and release points, flags, and the box the command leaves.
TEST_F(EllipseTest, TheDrawnBoxIsAtLeastTheLeastSizeAndSquareWithAlt)
{
    struct Case {
        const char* pszName;
        POINT ptFrom;
        POINT ptTo;
        UINT nFlags;
        RECT expected;
    };
    // The least size of 300 applies when both sides are short: 200 by 250 becomes 300 by 300, yet
    // 2000 by 200 keeps its height of 200. With the flag the longer side sets both, so 2000 by 200
    // becomes 2000 by 2000.
    const Case kCases[] = {
        {"a click", {1000, 1000}, {1000, 1000}, 0, {1000, 1000, 1300, 1300}},
        {"a small drag", {1000, 1000}, {1200, 1250}, 0, {1000, 1000, 1300, 1300}},
        {"a small drag with Alt", {1000, 1000}, {1290, 1100}, kChemFlagFree, {1000, 1000, 1300, 1300}},
        {"a wide drag", {1000, 1000}, {3000, 1200}, 0, {1000, 1000, 3000, 1200}},
        {"a wide drag with Alt", {1000, 1000}, {3000, 1200}, kChemFlagFree, {1000, 1000, 3000, 3000}},
        // A large drag up and to the left is no small one: it keeps its box.
        {"a large drag up and left", {3000, 3000}, {1000, 2000}, 0, {1000, 2000, 3000, 3000}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        ExpectRect(Drawn(c.ptFrom, c.ptTo, c.nFlags), c.expected);
    }
}

TEST_F(EllipseTest, ATurnedEllipseSwapsItsBoundsAndHitsOnlyInsideItsTurnedBox)
{
    CCDCollect* pStructure = NewStructure();
    // The box is 2000 by 1200 about the centre (1000, 1000). A quarter turn swaps the half sizes
    // 1000 and 600, giving 400 to 1600 across and 0 to 2000 down.
    CCDEllipseIF* pEllipse = NewEllipse(pStructure, RECT{0, 400, 2000, 1600}, 9000);
    RECT rc;
    pEllipse->GetBounds(&rc);
    // The turned corners may lie one unit inside.
    EXPECT_NEAR(rc.left, 400, 1);
    EXPECT_NEAR(rc.top, 0, 1);
    EXPECT_NEAR(rc.right, 1600, 1);
    EXPECT_NEAR(rc.bottom, 2000, 1);
    // Each of the two points lies 900 from the centre, one straight up and one straight left. That
    // is within the long half size of 1000 but beyond the short one of 600, so the pair tells the
    // turned box from the unturned one.
    EXPECT_EQ(pEllipse->HitTest(POINT{1000, 100}, 0, 0), kChemHit) << "inside the turned box";
    EXPECT_EQ(pEllipse->HitTest(POINT{100, 1000}, 0, 0), 0) << "inside the unturned box only";
    pEllipse->SetAngle(0);
    EXPECT_EQ(pEllipse->HitTest(POINT{100, 1000}, 0, 0), kChemHit);
    EXPECT_EQ(pEllipse->HitTest(POINT{2000, 1000}, 0, 0), 0) << "the right edge is outside";
    EXPECT_EQ(pEllipse->GetHandlePoints()[8].x, 1000);
    EXPECT_EQ(pEllipse->GetHandlePoints()[9].y, 1000);
}

TEST_F(EllipseTest, ScalingMapsTheSavedBoxAndAnEmptyOldBoxKeepsIt)
{
    CCDCollect* pStructure = NewStructure();
    CCDEllipseIF* pEllipse = NewEllipse(pStructure, RECT{1000, 1000, 2000, 1500});
    pEllipse->BeginScale();
    // The width doubles and the height halves: x 1000 and 2000 become 2000 and 4000, y 1000 and
    // 1500 become 500 and 750.
    pEllipse->ScaleStep(RECT{0, 0, 4000, 4000}, RECT{0, 0, 8000, 2000});
    ExpectRect(pEllipse->GetRect(), RECT{2000, 500, 4000, 750});
    // Each step starts from the box saved by BeginScale, not from the result of the step before.
    // With an empty old box there is no ratio to form, so the saved box comes back.
    pEllipse->ScaleStep(RECT{0, 0, 0, 0}, RECT{0, 0, 8000, 2000});
    ExpectRect(pEllipse->GetRect(), RECT{1000, 1000, 2000, 1500});
    pEllipse->EndScale();
}

// A slow turn in many small steps ends where one step of the same whole turn does.
TEST_F(EllipseTest, TurningKeepsTheBoxSizeAboutTheTurnedCentreAndLosesNoFraction)
{
    CCDCollect* pStructure = NewStructure();
    CCDEllipseIF* pEllipse = NewEllipse(pStructure, RECT{2000, 0, 4000, 1000}, 1000);
    ChemDragRecord drag;
    drag.ptCentre = POINT{0, 0};
    pEllipse->BeginRotate(drag);
    const double dQuarter = kGeoPi / 2;
    // 97 does not divide 9000: a step is about 92.78 hundredths of a degree. Rounding each step to
    // 93 would end at 9021 and cutting to 92 at 8924, so the exact check below fails if fractions
    // are dropped on the way.
    const int nSteps = 97;
    for (int i = 1; i <= nSteps; ++i) {
        drag.dStepAngle = dQuarter / nSteps;
        drag.dTotalAngle = dQuarter * i / nSteps;
        pEllipse->RotateStep(drag);
    }
    pEllipse->EndRotate(drag);
    EXPECT_EQ(pEllipse->GetAngle(), 1000 + 9000);
    const RECT& rc = pEllipse->GetRect();
    EXPECT_EQ(rc.right - rc.left, 2000);
    EXPECT_EQ(rc.bottom - rc.top, 1000);
    // The middle of the starting box, turned once by the whole angle, is the reference. The box
    // itself keeps its width and height and follows its centre, while the angle field carries the
    // turn.
    POINT centre = {3000, 500};
    RotatePointAbout(dQuarter, 0, 0, &centre);
    EXPECT_NEAR((rc.left + rc.right) / 2, centre.x, 1);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, centre.y, 1);
}

// The outline passes at the box edges; the bars run through the centre.
TEST_F(EllipseTest, MarksDrawOneBarACrossOrNothingAndTurnWithTheEllipse)
{
    CActiveViewAt96 view;
    struct Case {
        int nMark;
        int nAngle;
        bool bHorizontal;
        bool bVertical;
    };
    const Case kCases[] = {{kEllipseMarkNone, 0, false, false},
                           {kEllipseMarkBar, 0, true, false},
                           {kEllipseMarkCross, 0, true, true},
                           {kEllipseMarkBar, 9000, false, true}};
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    mapper.SetZoom(1000);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nMark << " at " << c.nAngle);
        CCDCollect* pStructure = NewStructure();
        CCDEllipseIF* pEllipse = NewEllipse(pStructure, RECT{0, 0, 2000, 2000}, c.nAngle);
        pEllipse->SetMark(c.nMark);
        POINT corners[2] = {{0, 0}, {2000, 2000}};
        mapper.LogicalToDevicePoints(corners, 2);
        // The sampling windows are fractions of the width plus a few pixels. Below this size they
        // would run into the outline or into each other.
        ASSERT_GT(corners[1].x - corners[0].x, 80);
        CStyledSurface surface(corners[1].x + 8, corners[1].y + 8);
        pEllipse->Draw(surface.DC(), &mapper, 0);
        const int w = corners[1].x - corners[0].x;
        const int cx = (corners[0].x + corners[1].x) / 2;
        const int cy = (corners[0].y + corners[1].y) / 2;
        EXPECT_GT(surface.CountInked(corners[0].x, cy - 3, corners[0].x + 3, cy + 3), 0) << "the outline";
        // Sampled halfway between centre and edge, because at the centre itself both bars of a
        // cross would leave ink and could not be told apart.
        EXPECT_EQ(surface.CountInked(cx - w / 4 - 2, cy - 2, cx - w / 4 + 3, cy + 3) > 0, c.bHorizontal);
        EXPECT_EQ(surface.CountInked(cx - 2, cy - w / 4 - 2, cx + 3, cy - w / 4 + 3) > 0, c.bVertical);
        // An eighth of the box stays free at each end of a bar.
        EXPECT_EQ(surface.CountInked(corners[0].x + w / 20, cy - 2, corners[0].x + w / 10, cy + 3), 0);
        EXPECT_EQ(surface.CountInked(cx - 2, corners[0].y + w / 20, cx + 3, corners[0].y + w / 10), 0);
    }
}

// A stored ellipse as large as a record may hold still draws, filled, in bounded time.
TEST_F(EllipseTest, AnEllipseAsLargeAsARecordHoldsDrawsFilledAndEnds)
{
    CActiveViewAt96 view;
    CCDCollect* pStructure = NewStructure();
    const LONG n = kChemMostCoordinate;
    CCDEllipseIF* pEllipse = NewEllipse(pStructure, RECT{-n, -n, n, n}, 4500);
    pEllipse->SetMark(kEllipseMarkCross);
    pEllipse->Fill() = SFillStyle(kFillSolid, 0, 0, -1);
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    mapper.SetZoom(1000);
    CStyledSurface surface(100, 100);
    pEllipse->Draw(surface.DC(), &mapper, 0);
    // The ellipse is centred on the page origin, the surface's corner, and reaches far beyond 100
    // pixels, so each pixel must be inked. No time limit is set here: the test passes by Draw
    // returning.
    EXPECT_EQ(surface.CountInked(), 100 * 100) << "the page corner lies deep inside the fill";
    EXPECT_EQ(pEllipse->HitTest(POINT{0, 0}, 0, 0), kChemHit);
}

} // namespace
