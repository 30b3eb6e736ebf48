/*
 * Checks the vessels that share one class and differ by kind, from the frame a press and release
 * gives them to the pixels they draw. Vessels come from Vessel, which goes through creation and
 * its proportions, or from OnFrame, which forces an exact frame. Geometry is then read from the
 * built shape, from hits or from drawn ink, and stored state from the record's bytes or the
 * accessors. Drags run as begin, step and end on one drag record, and a handle drag needs a hit
 * test first to choose the handle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/DrawingDefaults.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPBeakerIF.h"
#include "chemistry/apparatus/VesselShape.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"

namespace chemtest {
namespace beaker_test {

constexpr int kVesselRotationPage = 4;
constexpr int kNeckPage = 7;
// Turns degrees into radians, the unit of the angles in a drag record.
constexpr double kTurnPi = 3.14159265358979323846;

class CPBeaker : public ApparatusTest {
protected:
    // The kind travels as the creation option. The result is null when creation gives no vessel of
    // this class, so a test that may meet that must check before using it.
    CCPBeakerIF* Vessel(VesselKind kind, POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPBeakerIF>(ptPress, ptRelease, static_cast<LONG>(kind));
    }
    // A vessel of the kind on exactly the frame, as stored.
    CCPBeakerIF* OnFrame(VesselKind kind, RECT rc)
    {
        // Creation would stretch the frame to suit the kind's proportion, so the vessel is made by
        // a click and its frame is overwritten afterwards. That allows frames creation would not
        // give, such as mirrored ones with left greater than right or ones too flat for the kind.
        // The reference point is reset last because it was set for the click's frame.
        CCPBeakerIF* pVessel = Vessel(kind, POINT{rc.left, rc.top}, POINT{rc.left, rc.top});
        pVessel->SetFrameRectStored(rc);
        pVessel->ResetRefPoint();
        return pVessel;
    }
    static void ExpectRect(const RECT& rc, RECT expected)
    {
        EXPECT_EQ(rc.left, expected.left);
        EXPECT_EQ(rc.top, expected.top);
        EXPECT_EQ(rc.right, expected.right);
        EXPECT_EQ(rc.bottom, expected.bottom);
    }
    static VesselShape Shape(const CCPBeakerIF* pVessel)
    {
        VesselShape shape;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed build is
        // recorded and the caller goes on with whatever the shape holds.
        EXPECT_TRUE(pVessel->BuildShape(pVessel->GetFrameRectStored(), &shape));
        return shape;
    }
    // Compares just the first and last points, in that order: a stroke drawn from b to a does not
    // match, and neither the points between nor the stroke's group are looked at. An arc and a
    // straight line with the same ends therefore count alike.
    static BOOL HasStroke(const VesselShape& shape, POINT a, POINT b)
    {
        for (const VesselStroke& stroke : shape.strokes) {
            const auto& p = stroke.points;
            if (p.size() >= 2 && p.front().x == a.x && p.front().y == a.y && p.back().x == b.x && p.back().y == b.y)
                return TRUE;
        }
        return FALSE;
    }
};

TEST_F(CPBeaker, ClicksAndDragsGiveEachKindItsFrameWithinItsProportion)
{
    struct Case {
        VesselKind kind;
        POINT ptPress;
        POINT ptRelease;
        RECT expected;
    };
    // A click gives a default size, such as 242 x 1209 for the test tube. A drag outside the
    // kind's proportion is corrected on one side: the beaker's 1000 x 100 grows to a height of
    // 250, a quarter of its width, the connecting tube's 100 x 1000 to a width of 2500, and the
    // round flask's 1000 x 300 to a height of 1200, which is 1.2 times its width.
    static const Case kCases[] = {
        {VesselKind::Beaker, {0, 0}, {0, 0}, {0, 0, 1129, 1209}},
        {VesselKind::Beaker, {0, 0}, {1000, 100}, {0, 0, 1000, 250}},
        {VesselKind::ConnectingTube, {0, 0}, {100, 1000}, {0, 0, 2500, 1000}},
        {VesselKind::TestTube, {500, 700}, {500, 700}, {500, 700, 742, 1909}},
        {VesselKind::RoundFlask, {0, 0}, {1000, 300}, {0, 0, 1000, 1200}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CCPBeakerIF* pVessel = Vessel(c.kind, c.ptPress, c.ptRelease);
        ASSERT_NE(pVessel, nullptr);
        EXPECT_EQ(pVessel->GetVariant(), static_cast<BYTE>(c.kind));
        EXPECT_EQ(pVessel->GetLevelPercent(), 20);
        ExpectRect(pVessel->GetFrameRectStored(), c.expected);
    }
}

TEST_F(CPBeaker, TheDocumentSwitchesGiveLiquidAndLinesAndTheFlasksTheirNeck)
{
    // The switches are read when a vessel is created, so they must be set before the call to
    // Vessel. Clearing the fill switch later affects the next vessel but not the flask already
    // made.
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    CCPBeakerIF* pFlask = Vessel(VesselKind::ConicalFlask, POINT{0, 0}, POINT{0, 0});
    EXPECT_EQ(pFlask->GetApparatusFlags(), kVesselLiquid | kVesselPolish);
    EXPECT_EQ(pFlask->GetNeckPercent(), 26);
    EXPECT_EQ(pFlask->GetVesselFlags() & 1, 1);
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 0;
    CCPBeakerIF* pTube = Vessel(VesselKind::ConnectingTube, POINT{0, 0}, POINT{0, 0});
    EXPECT_EQ(pTube->GetApparatusFlags(), kVesselPolish);
    EXPECT_EQ(pTube->GetVesselFlags() & 1, 0) << "the tube's ratio is its greatest";
    EXPECT_EQ(pFlask->GetApparatusFlags(), kVesselLiquid | kVesselPolish) << "existing vessels keep theirs";
}

TEST_F(CPBeaker, ThirtySixDragsOfTenDegreesLeaveTheRotationZeroAndTheFrameWhereItBegan)
{
    CCPBeakerIF* pVessel = Vessel(VesselKind::Beaker, POINT{1000, 1000}, POINT{2000, 2200});
    const RECT rcStart = pVessel->GetFrameRectStored();
    for (int i = 0; i < 36; ++i) {
        PgDragRecord record;
        // Turning about the vessel's own reference point should leave the stored frame in place,
        // so a rounding error that built up over the 36 drags would show as a shifted rectangle.
        record.ptCentre = *pVessel->GetRefPointPtr();
        pVessel->BeginRotate(&record);
        // Each drag has a single step, so the step angle and the total angle are the same.
        record.dStepAngle = record.dTotalAngle = 10.0 * kTurnPi / 180.0;
        pVessel->RotateStep(&record);
        pVessel->EndRotate(&record);
        if (i == 0)
            EXPECT_EQ(pVessel->GetRotation(), 1000);
    }
    // 36 x 1000 is 36000 hundredths of a degree, a full turn, which must be stored as 0 and not as
    // 36000.
    EXPECT_EQ(pVessel->GetRotation(), 0);
    ExpectRect(pVessel->GetFrameRectStored(), rcStart);
}

TEST_F(CPBeaker, TheSheetStoresTheRotationAsTypedAndTheNeckAsItsMagnitude)
{
    CCPBeakerIF* pFlask = Vessel(VesselKind::ConicalFlask, POINT{2000, 2000}, POINT{2000, 2000});
    // Static, so that the lambdas can write to it without a capture. Each sheet that reports its
    // page count overwrites the value of the one before.
    static int s_nPages = 0;
    EXPECT_EQ(RunSheet(pFlask, [] {
                  s_nPages = Sheet()->GetPageCount();
                  TypeIntoPage(u"旋转", kVesselRotationPage, IDC_ROTATE_ANGLE, u"-10");
                  TypeIntoPage(u"自定义大小", kNeckPage, IDC_COMMON_EDIT_FIRST, u"-0.3");
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nPages, 8);
    EXPECT_EQ(pFlask->GetRotation(), 1000) << "the page's 1000 is stored as 1000";
    // The neck is typed as a fraction and kept as a percentage without its sign: -0.3 becomes 30.
    EXPECT_EQ(pFlask->GetNeckPercent(), 30);
    EXPECT_EQ(RunSheet(pFlask, [] {
                  TypeIntoPage(u"自定义大小", kNeckPage, IDC_COMMON_EDIT_FIRST, u"0");
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(pFlask->GetNeckPercent(), 26) << "0 gives the default";
    EXPECT_EQ(RunSheet(pFlask, [] {
                  TypeIntoPage(u"旋转", kVesselRotationPage, IDC_ROTATE_ANGLE, u"45");
                  EndSheet(IDCANCEL);
              }),
              0);
    // The 45 was typed into a sheet closed by Cancel, so the rotation of the first sheet remains.
    EXPECT_EQ(pFlask->GetRotation(), 1000);

    CCPBeakerIF* pBeaker = Vessel(VesselKind::Beaker, POINT{0, 0}, POINT{0, 0});
    EXPECT_EQ(RunSheet(pBeaker, [] {
                  s_nPages = Sheet()->GetPageCount();
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nPages, 5) << "no stopper and no neck pages";
}

TEST_F(CPBeaker, TheBlockIsWrittenInFileOrderAndReadBackToTheSameBytes)
{
    CCPBeakerIF* pFlask = Vessel(VesselKind::ConicalFlask, POINT{100, 200}, POINT{1100, 2200});
    pFlask->SetApparatusFlags(kVesselLiquid | kVesselStopper);
    const std::vector<BYTE> bytes = ElementBytes(pFlask);
    ASSERT_GE(bytes.size(), kVesselBlockSize);
    // The vessel's block is the tail of the record, so offsets count from here whatever the
    // element writes before it.
    const BYTE* pBlock = bytes.data() + bytes.size() - kVesselBlockSize;
    EXPECT_EQ(pBlock[0], static_cast<BYTE>(VesselKind::ConicalFlask));
    EXPECT_EQ(pBlock[1], kVesselLiquid | kVesselStopper);
    EXPECT_EQ(pBlock[2] | pBlock[3], 0) << "reserved bytes of a new vessel";
    LONG words[5];
    // Five LONGs from offset 4: the frame's left, top, right and bottom, then the liquid level in
    // percent. They are copied out because a byte buffer promises no alignment for a LONG.
    memcpy(words, pBlock + 4, sizeof(words));
    EXPECT_EQ(words[0], 100);
    EXPECT_EQ(words[3], 2200);
    EXPECT_EQ(words[4], 20);
    DWORD nPlugWidth = 0;
    // The record starts at 164 and its width lies 4 bytes in.
    memcpy(&nPlugWidth, pBlock + 164 + 4, sizeof(nPlugWidth));
    EXPECT_EQ(nPlugWidth, 20u) << "the stopper's line record follows the liquid border";
    EXPECT_EQ(pBlock[223], 26) << "the neck byte ends the block";
    EXPECT_EQ(pBlock[220] & 1, 1);

    CPgInterface* pSame = LoadElement(CCPBeakerIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes);

    std::vector<BYTE> narrow = bytes;
    narrow[narrow.size() - 1] = 0;
    auto* pDefault = dynamic_cast<CCPBeakerIF*>(LoadElement(CCPBeakerIF::kTypeId, narrow));
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->GetNeckPercent(), 26) << "a neck byte of 0 loads as the default";
    narrow[narrow.size() - 1] = 40;
    EXPECT_EQ(dynamic_cast<CCPBeakerIF*>(LoadElement(CCPBeakerIF::kTypeId, narrow))->GetNeckPercent(), 40);

    // Each cut leaves at least one byte of the block, so the load has to fail inside it. Cutting 1
    // removes just the neck byte, which shows that this byte is required even though a 0 there is
    // accepted.
    for (size_t nCut : {size_t{1}, size_t{4}, size_t{100}, size_t{kVesselBlockSize - 1}}) {
        SCOPED_TRACE(nCut);
        const std::vector<BYTE> shorter(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(nCut));
        EXPECT_EQ(LoadElement(CCPBeakerIF::kTypeId, shorter), nullptr) << "a short block fails the load";
    }
}

TEST_F(CPBeaker, AVariantOutsideTheKindsLoadsDrawsNothingAndIsHitOnlyAtItsHandles)
{
    // u = 100: the left wall at x = 150.
    CCPBeakerIF* pBeaker = Vessel(VesselKind::Beaker, POINT{50, 50}, POINT{3050, 2450});
    std::vector<BYTE> bytes = ElementBytes(pBeaker);
    // The first byte of the block is the variant. Changing that byte alone keeps the frame and the
    // other fields equal to the beaker's, so any difference in drawing or hits comes from the
    // kind.
    bytes[bytes.size() - kVesselBlockSize] = 13;
    auto* pUnknown = dynamic_cast<CCPBeakerIF*>(LoadElement(CCPBeakerIF::kTypeId, bytes));
    ASSERT_NE(pUnknown, nullptr);
    EXPECT_EQ(pUnknown->GetVariant(), 13);
    pgtest::CPgTestSurface surface;
    pUnknown->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.CountInk(), 0);
    EXPECT_EQ(pUnknown->HitTest(POINT{150, 1500}, 0, 0), kPgHitMiss) << "on the beaker's left wall";
    EXPECT_EQ(pUnknown->HitTest(POINT{3050, 2450}, 0, 0), kPgHitHandle);
    EXPECT_EQ(ElementBytes(pUnknown), bytes) << "written back as it was";

    pBeaker->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_GT(surface.CountInk(), 0);
    // The same point that the unknown variant missed, which proves that the miss above was not a
    // badly chosen point.
    EXPECT_EQ(pBeaker->HitTest(POINT{150, 1500}, 0, 0), kPgHitInside);
}

TEST_F(CPBeaker, TheOutlineIsHitOnItsLinesOnlyAndFollowsAMirroredFrame)
{
    // u = 100: the right wall at x = 2800, the left wall at x = 100 of the frame.
    CCPBeakerIF* pBeaker = OnFrame(VesselKind::Beaker, RECT{1000, 1000, 4000, 4000});
    EXPECT_EQ(pBeaker->HitTest(POINT{3800, 2500}, 0, 0), kPgHitInside);
    EXPECT_EQ(pBeaker->HitTest(POINT{1100, 2500}, 0, 0), kPgHitInside);
    EXPECT_EQ(pBeaker->HitTest(POINT{2500, 2800}, 0, 0), kPgHitMiss) << "the inside does not count";
    EXPECT_EQ(pBeaker->HitTest(POINT{3970, 1146}, 0, 0), kPgHitInside) << "the spout";

    // Left is greater than right, so the shape runs backwards from x = 8000 and a point at x in
    // the first beaker lands at 9000 - x: the spout's 3970 becomes 5030 and the left wall's 1100
    // becomes 7900.
    CCPBeakerIF* pMirrored = OnFrame(VesselKind::Beaker, RECT{8000, 1000, 5000, 4000});
    EXPECT_EQ(pMirrored->HitTest(POINT{5030, 1146}, 0, 0), kPgHitInside) << "the spout points left";
    EXPECT_EQ(pMirrored->HitTest(POINT{7900, 2500}, 0, 0), kPgHitInside);
    EXPECT_EQ(pMirrored->HitTest(POINT{7970, 1600}, 0, 0), kPgHitMiss) << "no spout on the right";

    // 3000 wide needs a height of 3600 at the round flask's 1.2, and this frame has 1000. No
    // outline is there to hit, so the middle of the top edge answers as a handle and a point near
    // the bottom edge, away from the handles, misses.
    CCPBeakerIF* pFlat = OnFrame(VesselKind::RoundFlask, RECT{2000, 5000, 5000, 6000});
    EXPECT_EQ(pFlat->HitTest(POINT{3500, 5000}, 0, 0), kPgHitHandle) << "a frame too flat: only its handles";
    EXPECT_EQ(pFlat->HitTest(POINT{3000, 5995}, 0, 0), kPgHitMiss);

    CCPBeakerIF* pTube = OnFrame(VesselKind::ConnectingTube, RECT{3000, 7000, 9000, 7300});
    EXPECT_EQ(pTube->HitTest(POINT{3150, 7130}, 0, 0), kPgHitInside) << "a wall line, any proportion";
}

TEST_F(CPBeaker, TheShapesPutTheirPointsWhereTheFrameSays)
{
    CCPBeakerIF* pTube = OnFrame(VesselKind::TestTube, RECT{0, 0, 100, 400});
    VesselShape tube = Shape(pTube);
    EXPECT_EQ(tube.nStopperThickness, 26);
    // The stopper runs from right to left, from x = 90 to x = 10, and the order of its ends
    // matters to the checks.
    EXPECT_EQ(tube.ptStopperFrom.x, 90);
    EXPECT_EQ(tube.ptStopperTo.x, 10);
    EXPECT_EQ(tube.ptStopperTo.y, 10);

    CCPBeakerIF* pBeaker = OnFrame(VesselKind::Beaker, RECT{0, 0, 300, 300});
    const VesselShape beaker = Shape(pBeaker);
    EXPECT_TRUE(HasStroke(beaker, POINT{270, 260}, POINT{270, 40}));
    // Starts where the wall above ended, at (270, 40), and slants 10 out and 10 up to begin the
    // lip.
    EXPECT_TRUE(HasStroke(beaker, POINT{270, 40}, POINT{280, 30}));

    CCPBeakerIF* pRound = OnFrame(VesselKind::RoundFlask, RECT{0, 0, 240, 960});
    pRound->SetNeckPercent(25);
    const VesselShape round = Shape(pRound);
    EXPECT_TRUE(HasStroke(round, POINT{62, 735}, POINT{177, 735})) << "the neck from join to join";
    // The points fit a ball of radius 120, half the frame's width, centred at (120, 840). At the
    // inner radius 105 the arc ends lie at 45 degrees: 105 x 0.707 is 74, giving x = 120 + 74 and
    // 120 - 74 and y = 840 - 74.
    EXPECT_TRUE(HasStroke(round, POINT{194, 766}, POINT{46, 766})) << "the inner arc of radius 105";
    EXPECT_EQ(round.nStopperThickness, 40);
    EXPECT_EQ(round.ptStopperFrom.x, 150);
    EXPECT_EQ(round.ptStopperFrom.y, 15);

    CCPBeakerIF* pFlat = OnFrame(VesselKind::FlatFlask, RECT{0, 0, 240, 960});
    pFlat->SetNeckPercent(25);
    const VesselShape flat = Shape(pFlat);
    EXPECT_TRUE(HasStroke(flat, POINT{62, 945}, POINT{178, 945})) << "the flat bottom";
    // The ends lie 90 above and below the centre height of 840. On the inner radius 105 that puts
    // them sqrt(105² - 90²) = 54 to each side of x = 120, hence 66 and 174.
    EXPECT_TRUE(HasStroke(flat, POINT{66, 750}, POINT{66, 930}));
    EXPECT_TRUE(HasStroke(flat, POINT{174, 930}, POINT{174, 750}));

    CCPBeakerIF* pDistilling = OnFrame(VesselKind::DistillingFlask, RECT{240, 0, 0, 960});
    const VesselShape distilling = Shape(pDistilling);
    // The frame runs from 240 down to 0, so x becomes 240 - x: the round flask's 62 and 177 turn
    // into 178 and 63. The stroke keeps its direction along the shape, so its first point is now
    // the right one.
    EXPECT_TRUE(HasStroke(distilling, POINT{178, 735}, POINT{63, 735})) << "mirrored: the arm on the left";
}

TEST_F(CPBeaker, TheCylinderScaleHasLongMarksEveryTenAndMiddleOnesEveryFive)
{
    const VesselShape cylinder = Shape(OnFrame(VesselKind::MeasuringCylinder, RECT{0, 0, 100, 1000}));
    std::vector<const VesselStroke*> marks;
    for (const VesselStroke& stroke : cylinder.strokes)
        if (stroke.group == VesselStroke::Group::Scale)
            marks.push_back(&stroke);
    // The spacing is a twentieth of the width, 100 / 20 = 5. The last mark is at 985 - 190 x 5 =
    // 35, and the next would be at 30, which is no longer above 30.
    ASSERT_EQ(marks.size(), 191u) << "from 985 up while above 30";
    EXPECT_EQ(marks[0]->points[0].y, 985);
    // Lengths follow the mark's number counted from 1: the first is short at 10, the fifth (index
    // 4) is 20 and the tenth (index 9) is 40.
    EXPECT_EQ(marks[0]->points[1].x - marks[0]->points[0].x, 10);
    EXPECT_EQ(marks[4]->points[1].x - marks[4]->points[0].x, 20);
    EXPECT_EQ(marks[9]->points[1].x - marks[9]->points[0].x, 40);
    const VesselShape narrow = Shape(OnFrame(VesselKind::MeasuringCylinder, RECT{0, 0, 15, 1000}));
    std::vector<LONG> ys;
    for (const VesselStroke& stroke : narrow.strokes)
        if (stroke.group == VesselStroke::Group::Scale)
            ys.push_back(stroke.points[0].y);
    ASSERT_GE(ys.size(), 2u);
    // 15 / 20 is 0 in whole numbers, and a spacing of 0 would never move up the cylinder, so 1 is
    // the least.
    EXPECT_EQ(ys[0] - ys[1], 1) << "a cylinder narrower than 20 spaces its marks 1 apart";
    // At a spacing of 1 this height would ask for about a thousand million marks, so the number of
    // strokes has to be bounded.
    const VesselShape huge = Shape(OnFrame(VesselKind::MeasuringCylinder, RECT{0, 0, 15, 1000000000}));
    EXPECT_LE(huge.strokes.size(), 32768u + 4) << "a frame beyond any screen is not marked without end";
}

TEST_F(CPBeaker, TheLiquidHandleSetsTheLevelFromTheScreenAndOnlyWhileTheLiquidShows)
{
    CCPBeakerIF* pBeaker = OnFrame(VesselKind::Beaker, RECT{20, 20, 320, 300});
    pBeaker->SetApparatusFlags(kVesselLiquid);
    pgtest::CPgTestSurface surface;
    // The drawing comes first because the handle point and the region box are then read in the
    // pixels of that drawing.
    pBeaker->DrawShape(&surface.DC(), nullptr, 0);
    const POINT ptLevel = pBeaker->GetHandlePoint(CCPBeakerIF::kLiquidHandle);
    // A reference, so it follows the vessel's box through later drawings. The copy in rcViewBox is
    // taken before the thumbnail is drawn, to keep the numbers of the view.
    const RECT& box = pBeaker->GetRegionBox();
    pBeaker->SetApparatusFlags(0);
    EXPECT_NE(pBeaker->HitTest(ptLevel, 0, 0), kPgHitHandle) << "no liquid: no handle 0";
    pBeaker->SetApparatusFlags(kVesselLiquid);
    // The level counts up from the bottom of the box: a new vessel's 20 percent lies a fifth of
    // the height above it.
    EXPECT_EQ(ptLevel.y, box.bottom - 20 * (box.bottom - box.top) / 100);
    // This hit also selects the liquid handle for the drags below, which do no hit test of their
    // own.
    ASSERT_EQ(pBeaker->HitTest(ptLevel, 0, 0), kPgHitHandle);
    EXPECT_EQ(pBeaker->GetHitCode(), CCPBeakerIF::kLiquidHandle);
    const RECT rcViewBox = box;
    {
        // A thumbnail drawn at half the size last: the drag still measures in the view's pixels.
        CUnitMapper half;
        half.SetResolution(kDocUnitsPerInch / 2, kDocUnitsPerInch / 2);
        CPgDrawMapperScope scope(&half);
        surface.Clear();
        pBeaker->DrawShape(&surface.DC(), nullptr, 0);
    }
    struct Case {
        LONG y;
        int nLevel;
    };
    // Above the box gives a full vessel and below it an empty one, so a drag past either end stops
    // at 100 or 0. Halfway gives 50, and the comparison allows 1 percent for rounding to pixels.
    const Case kCases[] = {{rcViewBox.top - 50, 100}, {rcViewBox.bottom + 50, 0}, {(rcViewBox.top + rcViewBox.bottom) / 2, 50}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.y);
        PgDragRecord record;
        pBeaker->BeginReshape(&record);
        record.ptCurrent = POINT{ptLevel.x, c.y};
        pBeaker->ReshapeStep(&record);
        pBeaker->EndReshape(&record);
        EXPECT_NEAR(pBeaker->GetLevelPercent(), c.nLevel, 1);
    }
}

TEST_F(CPBeaker, AHandleDragThatWouldMakeAFlaskTooFlatIsRefused)
{
    CCPBeakerIF* pFlask = OnFrame(VesselKind::RoundFlask, RECT{1000, 1000, 1200, 1400});
    ASSERT_EQ(pFlask->HitTest(POINT{1100, 1400}, 0, 0), kPgHitHandle);
    // Handle 7 is the middle of the bottom edge, so the drag changes the height and leaves the
    // width at 200.
    ASSERT_EQ(pFlask->GetHitCode(), 7);
    PgDragRecord record;
    pFlask->BeginReshape(&record);
    record.ptCurrent = POINT{1100, 1200};
    pFlask->ReshapeStep(&record);
    EXPECT_EQ(pFlask->GetFrameRectStored().bottom, 1400) << "200 high is below 1.2 x 200";
    record.ptCurrent = POINT{1100, 1300};
    // The refused step does not end the drag. At 300 high the flask is above its least height of
    // 240, so this step is taken.
    pFlask->ReshapeStep(&record);
    pFlask->EndReshape(&record);
    EXPECT_EQ(pFlask->GetFrameRectStored().bottom, 1300);
}

TEST_F(CPBeaker, ScalingKeepsTheProportionsAndAnOldWidthOfZeroKeepsTheFrame)
{
    CCPBeakerIF* pJar = OnFrame(VesselKind::GasJar, RECT{100, 100, 300, 400});
    pJar->BeginScale();
    pJar->ScaleByRects(RECT{100, 100, 300, 400}, RECT{100, 100, 500, 400});
    pJar->EndScale();
    // The change of width sets the scale for both directions: 200 to 400 doubles the jar from 200
    // x 300 to 400 x 600, although the new rectangle is no higher than the old one.
    ExpectRect(pJar->GetFrameRectStored(), RECT{100, 100, 500, 700});
    pJar->BeginScale();
    // The old rectangle has no width to divide by, so no scale can be formed and the frame has to
    // stay as it was.
    pJar->ScaleByRects(RECT{100, 100, 100, 400}, RECT{0, 0, 900, 900});
    ExpectRect(pJar->GetFrameRectStored(), RECT{100, 100, 500, 700});
}

TEST_F(CPBeaker, EveryKindWithItsPartsDrawsOnTheSurfaceAndItsDragOutlineErasesItself)
{
    for (int i = 0; i < kVesselKindCount; ++i) {
        SCOPED_TRACE(i);
        const auto kind = static_cast<VesselKind>(i);
        // The connecting tube, the trough and the bulb funnel get a wide frame of 360 x 200, the
        // other kinds an upright one of 200 x 300.
        CCPBeakerIF* pVessel = OnFrame(kind, kind == VesselKind::ConnectingTube || kind == VesselKind::WaterTrough ||
                                                     kind == VesselKind::BulbFunnel
                                                 ? RECT{20, 60, 380, 260}
                                                 : RECT{100, 10, 300, 310});
        pVessel->SetApparatusFlags(kVesselLiquid | kVesselPolish | kVesselStopper);
        // Three degrees more for each kind, so the kinds after the first are drawn turned.
        pVessel->SetRotation(i * 300);
        pVessel->BackgroundFill() = SFillStyle(kFillSolid, RGB(220, 230, 250), 0, -1);
        pgtest::CPgTestSurface surface;
        pVessel->DrawShape(&surface.DC(), nullptr, 0);
        // The bulb funnel's frame is lower than wide, which its kind does not draw.
        EXPECT_EQ(surface.CountInk() > 0, kind != VesselKind::BulbFunnel);
        surface.Clear();
        // Under XOR a second identical drawing restores the pixels. Both outlines must therefore
        // touch exactly the same pixels, or a drag would leave traces on the board.
        surface.DC().SetROP2(R2_XORPEN);
        pVessel->DrawDragOutline(&surface.DC());
        pVessel->DrawDragOutline(&surface.DC());
        EXPECT_EQ(surface.CountInk(), 0);
    }
}

} // namespace beaker_test
} // namespace chemtest

namespace chemtest {
namespace beaker_test {

// A vessel drawn once and then changed draws as a vessel made with the change from the start:
// nothing of the earlier picture (its shape, its region) outlives the change.
TEST_F(CPBeaker, AChangedVesselDrawsAsOneMadeWithTheChange)
{
    using Change = void (*)(CCPBeakerIF*);
    // The change acts on the vessel, while the window origin and the resolution act on the drawing
    // alone. An nDpi of 0 means one pixel per document unit.
    struct Case {
        const char* pName;
        Change change;
        POINT ptWindowOrg;
        int nDpi;
        // The connecting tube fills its hose and collars as polygons.
        VesselKind kind = VesselKind::RoundFlask;
    };
    const Case kCases[] = {
        {"rotation", [](CCPBeakerIF* p) { p->SetRotation(2500); }, {0, 0}, 0},
        {"frame", [](CCPBeakerIF* p) { p->SetFrameRectStored(RECT{60, 30, 260, 300}); }, {0, 0}, 0},
        {"neck", [](CCPBeakerIF* p) { p->SetNeckPercent(45); }, {0, 0}, 0},
        {"level", [](CCPBeakerIF* p) { p->SetLevelPercent(75); }, {0, 0}, 0},
        {"window origin", [](CCPBeakerIF*) {}, {37, 21}, 0},
        {"zoom", [](CCPBeakerIF*) {}, {0, 0}, kDocUnitsPerInch / 2},
        {"liquid border", [](CCPBeakerIF* p) { p->LiquidBorder().nThicknessX = p->LiquidBorder().nThicknessY = 100; },
         {0, 0}, 0},
        {"tube rotation", [](CCPBeakerIF* p) { p->SetRotation(2500); }, {0, 0}, 0, VesselKind::ConnectingTube},
        {"tube frame", [](CCPBeakerIF* p) { p->SetFrameRectStored(RECT{40, 90, 340, 190}); }, {0, 0}, 0,
         VesselKind::ConnectingTube},
    };
    // Applies the change before the vessel has ever been drawn, so the result can hold nothing
    // from an earlier picture. Background, liquid and border get different colours, which lets a
    // moved level or a thicker border show in the pixels.
    auto make = [&](VesselKind kind, Change change) {
        CCPBeakerIF* pVessel = OnFrame(kind, kind == VesselKind::ConnectingTube ? RECT{20, 60, 380, 260}
                                                                                : RECT{100, 10, 300, 310});
        pVessel->SetApparatusFlags(kVesselLiquid | kVesselPolish | kVesselStopper);
        pVessel->SetRotation(600);
        pVessel->BackgroundFill() = SFillStyle(kFillSolid, RGB(220, 230, 250), 0, -1);
        pVessel->LiquidFill() = SFillStyle(kFillSolid, RGB(120, 170, 230), 0, -1);
        pVessel->LiquidBorder().nType = kFillSolid;
        pVessel->LiquidBorder().crColor = RGB(200, 0, 0);
        if (change != nullptr)
            change(pVessel);
        return pVessel;
    };
    auto picture = [](CCPBeakerIF* pVessel, const Case& c) { return PixelsDrawnAt(pVessel, c.nDpi, c.ptWindowOrg); };
    const Case kUnchanged = {"", nullptr, {0, 0}, 0};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pName);
        CCPBeakerIF* pVessel = make(c.kind, nullptr);
        // This first drawing is needed as more than a reference: it gives the vessel the chance to
        // keep a shape or region that the change must then make invalid.
        const std::vector<DWORD> before = picture(pVessel, kUnchanged);
        if (c.change != nullptr)
            c.change(pVessel);
        const std::vector<DWORD> after = picture(pVessel, c);
        // Guards the comparison below: a change without visible effect would let it pass and prove
        // nothing.
        EXPECT_NE(after, before) << "the change shows";
        EXPECT_EQ(after, picture(make(c.kind, c.change), c));
    }
}

} // namespace beaker_test
} // namespace chemtest
