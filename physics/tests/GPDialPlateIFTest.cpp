/*
 * Exercises the dial plate on a fixture board: its creation by click or drag, scale arithmetic,
 * drawing, handle drags and reload, and then its property page. Angles are hundredths of a degree,
 * growing clockwise on the screen from the right, so 27000 points straight up. The visible sector
 * runs clockwise from the end angle to the start angle. Shape tests write through the live record
 * and then draw or hit-test; the page test edits an attached record directly, with no board.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "physics/GPDialPlateIF.h"
#include "physics/PageDialPlateDlg.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPDialPlate : public PhysicsApparatus {};

TEST_F(GPDialPlate, AClickGivesRadiusThirtyMillimetresWithItsSquareAtTheClick)
{
    CGPDialPlateIF* pDial = Create<CGPDialPlateIF>(POINT{1000, 2000}, POINT{1000, 2000}, kDialKindPlate);
    ASSERT_NE(pDial, nullptr);
    const DialPlateRecord& d = *pDial->GetRecord();
    // The click is the top left of the dial's square, so the centre is the click plus the radius:
    // 1000 + 1209 = 2209 across.
    EXPECT_EQ(d.nRadius, 1209);
    EXPECT_EQ(d.cx - d.nRadius, 1000);
    EXPECT_EQ(d.cy - d.nRadius, 2000);
    EXPECT_EQ(d.nStartAngle, 33000);
    EXPECT_EQ(d.nEndAngle, 21000);
    EXPECT_EQ(pDial->GetOutline()->nWidth, 35u);
    EXPECT_EQ(pDial->GetScaleStyle()->crColor, 0u);
    EXPECT_EQ(pDial->GetBackground()->crColor, 0xFFFFFFu);
    EXPECT_EQ(pDial->GetOwnRecordSize(), 40u + 36 + 36 + 20);
    // The arc runs over the top: the extent reaches the top but not the bottom of the circle.
    RECT rc;
    // The sector goes from 210 to 330 degrees through 270, the top. Its lowest point is the
    // centre, and its right end is at cx + 1209 * cos 30, about cx + 1047, short of the full
    // radius.
    pDial->ComputeExtent(&rc);
    EXPECT_EQ(rc.top, d.cy - d.nRadius);
    EXPECT_EQ(rc.bottom, d.cy);
    EXPECT_LT(rc.right, d.cx + d.nRadius);
}

TEST_F(GPDialPlate, TheScaleRunsFromTheEndAngleByTheUnitAngle)
{
    const std::vector<DialTick> ticks = CGPDialPlateIF::GetScaleTicks(33000, 21000, 300);
    // The sweep is 33000 - 21000 = 12000, and 12000 / 300 gives 40 ticks. The start angle itself
    // gets no tick: the last one is 21000 + 39 * 300 = 32700.
    ASSERT_EQ(ticks.size(), 40u);
    EXPECT_EQ(ticks.front().nAngle, 21000);
    EXPECT_EQ(ticks.back().nAngle, 32700);
    int nLabels = 0;
    for (const DialTick& tick : ticks)
        nLabels += tick.nIndex % 10 == 0 ? 1 : 0;
    EXPECT_EQ(nLabels, 4) << "0, 10, 20 and 30";
    // Equal angles mean the full 36000, not an empty sweep, hence 36000 / 300 = 120 ticks.
    EXPECT_EQ(CGPDialPlateIF::GetScaleTicks(9000, 9000, 300).size(), 120u) << "a whole circle";
    // A step of zero or less can never reach the far end, so it must give no ticks.
    EXPECT_TRUE(CGPDialPlateIF::GetScaleTicks(33000, 21000, 0).empty());
    EXPECT_TRUE(CGPDialPlateIF::GetScaleTicks(33000, 21000, -300).empty());
    // An arc across 0 wraps round.
    const std::vector<DialTick> wrapped = CGPDialPlateIF::GetScaleTicks(600, 35400, 300);
    // The sweep is 600 - 35400 + 36000 = 1200, four steps of 300. The third tick stays 36000 and
    // is not reduced to 0; only a larger value wraps, 36300 becoming 300.
    ASSERT_EQ(wrapped.size(), 4u);
    EXPECT_EQ(wrapped[2].nAngle, 36000) << "the direction of 0";
    EXPECT_EQ(wrapped[3].nAngle, 300);
    // Radii shrink from the outer one by the gap while they stay above zero: 10 is kept, -20 is
    // not. A gap of zero leaves the outer radius alone.
    EXPECT_EQ(CGPDialPlateIF::GetWaveRadii(100, 30), (std::vector<int>{100, 70, 40, 10}));
    EXPECT_EQ(CGPDialPlateIF::GetWaveRadii(100, 0), (std::vector<int>{100}));
    EXPECT_TRUE(CGPDialPlateIF::GetWaveRadii(0, 30).empty());
}

TEST_F(GPDialPlate, AWholeDiscAUnitAngleOfZeroAndAGapOfZeroDrawAndReturn)
{
    CGPDialPlateIF* pDial = Create<CGPDialPlateIF>(POINT{10, 10}, POINT{300, 300}, kDialKindPlate);
    const SFillStyle fill{kFillSolid, RGB(0, 0, 255), 0, -1};
    pDial->SetStyleItem(0, &fill);
    pgtest::CPgTestSurface surface;
    pDial->DrawShape(&surface.DC(), nullptr, 0);
    const DialPlateRecord& d = *pDial->GetRecord();
    // The surface reports 0xRRGGBB, so the blue fill reads 0x0000FF here although RGB(0, 0, 255)
    // is 0xFF0000 as a COLORREF.
    EXPECT_EQ(surface.At(d.cx, d.cy - d.nRadius / 2), 0x0000FFu) << "the sector above the centre";
    EXPECT_EQ(surface.At(d.cx, d.cy + d.nRadius / 2), pgtest::CPgTestSurface::kWhite) << "nothing below it";
    pDial->GetRecord()->nEndAngle = pDial->GetRecord()->nStartAngle;
    surface.Clear();
    pDial->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(d.cx, d.cy + d.nRadius / 2), 0x0000FFu) << "a whole disc";
    // With no step between ticks the draw has to finish without a scale; returning from the next
    // call is what this step checks.
    pDial->GetRecord()->nUnitAngle = 0;
    pDial->DrawShape(&surface.DC(), nullptr, 0);
    pDial->GetRecord()->byKind = kDialKindWave;
    pDial->GetRecord()->nWaveGap = 0;
    surface.Clear();
    pDial->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_TRUE(surface.IsInk(d.cx, d.cy)) << "the source dot";
    EXPECT_GT(surface.CountInk(), 0);
}

TEST_F(GPDialPlate, DraggingTheEndHandleTurnsThatEndAndChangesTheRadius)
{
    CGPDialPlateIF* pDial = Create<CGPDialPlateIF>(POINT{1000, 1000}, POINT{1000, 1000}, kDialKindPlate);
    const POINT c = {pDial->GetRecord()->cx, pDial->GetRecord()->cy};
    // The hit test also stores which handle was grabbed, and the drag below acts on that code, so
    // this call must come before Reshape.
    ASSERT_EQ(pDial->HitTest(pDial->GetEndPoint(), 0, 0), kGPHitHandle);
    EXPECT_EQ(pDial->GetHitCode(), CGPDialPlateIF::kHandleEnd);
    Reshape(pDial, pDial->GetEndPoint(), POINT{c.x - 500, c.y});
    // The drop point is 500 straight left of the centre: the direction gives 180 degrees and the
    // distance gives the new radius. The sector now runs from 18000 over the top to 33000.
    EXPECT_EQ(pDial->GetRecord()->nEndAngle, 18000);
    EXPECT_EQ(pDial->GetRecord()->nRadius, 500);
    EXPECT_EQ(pDial->HitTest(POINT{c.x, c.y - 200}, 0, 0), kGPHitBody) << "inside the sector";
    EXPECT_EQ(pDial->HitTest(POINT{c.x, c.y + 200}, 0, 0), 0) << "below it";
    // The whole dial moves and comes back the same through its record.
    PgDragRecord move;
    move.szStep = SIZE{40, -30};
    pDial->MoveStep(&move);
    EXPECT_EQ(pDial->GetRecord()->cx, c.x + 40);
    CPgCollect* pReloaded = Reload(BoardBytes(m_pBoard));
    ASSERT_NE(pReloaded, nullptr);
    auto* pLoaded = dynamic_cast<CGPDialPlateIF*>(pReloaded->GetObjects().back()->GetImpl());
    ASSERT_NE(pLoaded, nullptr);
    // The own bytes are compared after the move, so the reload has to keep the dragged angle and
    // radius as well as the shifted centre.
    EXPECT_EQ(OwnBytes(pLoaded), OwnBytes(pDial));
    EXPECT_EQ(pLoaded->GetEndPoint().x, pDial->GetEndPoint().x);
    DestroyDrawableObject(pReloaded);
}

class PageDialPlateTest : public pagetest::PageTest {};

TEST_F(PageDialPlateTest, TheAnglesShowCounterClockwiseAndTheKindSwitchesItsFields)
{
    DialPlateRecord record;
    CPageDialPlateDlg page;
    page.Attach(&record);
    CreatePage(page, IDD_PAGE_DIAL_PLATE);
    const HWND h = page.m_hWnd;
    // The page shows 36000 minus the stored angle: 33000 reads 30.00 and 21000 reads 150.00. The
    // unit angle is a size, not a direction, and is shown unmirrored.
    EXPECT_EQ(pagetest::ItemText(h, IDC_DIAL_START), CString(u"30.00 度"));
    EXPECT_EQ(pagetest::ItemText(h, IDC_DIAL_END), CString(u"150.00 度"));
    EXPECT_EQ(pagetest::ItemText(h, IDC_DIAL_UNIT), CString(u"3.00 度"));
    EXPECT_FALSE(pagetest::IsEnabled(h, IDC_DIAL_GAP));
    ::SetDlgItemTextW(h, IDC_DIAL_START, u"45");
    pagetest::Notify(h, IDC_DIAL_START, EN_CHANGE);
    // Each change reaches the record at once, as 36000 - 4500 = 31500, while the text is put into
    // its full form only when the field loses focus.
    EXPECT_EQ(record.nStartAngle, 31500);
    pagetest::Notify(h, IDC_DIAL_START, EN_KILLFOCUS);
    EXPECT_EQ(pagetest::ItemText(h, IDC_DIAL_START), CString(u"45.00 度"));
    ::CheckDlgButton(h, IDC_DIAL_WAVE, BST_CHECKED);
    // CheckDlgButton sets the state without sending BN_CLICKED, so the click has to be notified
    // separately.
    pagetest::Notify(h, IDC_DIAL_WAVE, BN_CLICKED);
    EXPECT_EQ(record.byKind, kDialKindWave);
    EXPECT_TRUE(pagetest::IsEnabled(h, IDC_DIAL_GAP));
    EXPECT_FALSE(pagetest::IsEnabled(h, IDC_DIAL_UNIT));
    ::CheckDlgButton(h, IDC_DIAL_LABELS, BST_UNCHECKED);
    pagetest::Notify(h, IDC_DIAL_LABELS, BN_CLICKED);
    EXPECT_EQ(record.bNumberLabels, 0);
    // The edits already went into the attached record, so cancelling has to write the earlier
    // values back.
    page.OnCancel();
    EXPECT_EQ(record.nStartAngle, 33000);
    EXPECT_EQ(record.byKind, kDialKindPlate);
    EXPECT_EQ(record.bNumberLabels, 1);
}

} // namespace phystest
