/*
 * Checks a spoon shape that is held as a four-corner frame: how it is made, hit, turned, scaled,
 * stored, styled, drawn and undone. The tests make spoons with a press and a release point, then
 * read back the frame, the flags or the stored bytes. P0 is the press, P1 lies across from it, P2
 * is the release and P3 closes the frame; the handle follows the edge P1-P2 and the bowl sits at
 * the P2-P3 end, so the probe points depend on that corner order. The journal test works through
 * the board's mouse and key handlers instead and finds the element again by its id after an undo
 * or redo.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/DrawingDefaults.h"
#include "Pg/board/PgDragRecord.h"
#include "chemistry/apparatus/CPBurnSpoonIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/RotatedFrame.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/host/HeadlessHost.h"
#include "graphics/AttribSheetDlg.h"
#include "Pg/tests/PgTestSurface.h"
#include "platform/ui/WinUser.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"

namespace chemtest {
namespace {

// The block holds the flags at byte 0, the eight corner words from 4, the outline from 36 and the
// fill from 72 to its end. The offsets used in the tests below must change with it.
constexpr UINT kSpoonBlockSize = 92;
constexpr double kPi = 3.14159265358979323846;

class CPBurnSpoon : public ApparatusTest {
protected:
    // Press and release at the same point leave no drag to measure, so the spoon gets its default
    // size of 242 by 1613 units.
    CCPBurnSpoonIF* Click(POINT pt) { return CreateAs<CCPBurnSpoonIF>(pt, pt); }
    static std::vector<BYTE> ClassBlock(CCPBurnSpoonIF* pSpoon)
    {
        // The class block is the last part of the element's bytes, so it is cut from the end and
        // does not depend on how long the parts before it are. The element must give at least 92
        // bytes.
        const std::vector<BYTE> bytes = ElementBytes(pSpoon);
        return std::vector<BYTE>(bytes.end() - kSpoonBlockSize, bytes.end());
    }
    static LONG WordAt(const std::vector<BYTE>& bytes, size_t nAt)
    {
        // Copying the bytes avoids reading a LONG through a BYTE pointer, which need not be
        // aligned for it. The caller keeps nAt + 4 within the vector.
        LONG n = 0;
        memcpy(&n, bytes.data() + nAt, sizeof(n));
        return n;
    }
    // Plays a whole rotation drag about ptCentre, with the steps in radians. Begin and End enclose
    // the steps, and one record goes through all of them because the running total is kept in it.
    static void Rotate(CCPFramedIF* pApparatus, POINT ptCentre, const std::vector<double>& steps)
    {
        PgDragRecord record;
        record.ptCentre = ptCentre;
        pApparatus->BeginRotate(&record);
        for (double dStep : steps) {
            // Both the single step and the sum so far are filled in before each call. The sum has
            // to include the current step, since the resulting angle is taken from the total.
            record.dStepAngle = dStep;
            record.dTotalAngle += dStep;
            pApparatus->RotateStep(&record);
        }
        pApparatus->EndRotate(&record);
    }
};

TEST_F(CPBurnSpoon, AClickMakesTheDefaultSpoonAtTheClickWithItsNinetyTwoByteBlock)
{
    CCPBurnSpoonIF* pSpoon = Click(POINT{1000, 2000});
    ASSERT_NE(pSpoon, nullptr);
    // The default frame runs right and down from the click: 1000 + 242 = 1242 and 2000 + 1613 =
    // 3613. The bounding rectangle is one unit larger on each side.
    ExpectFrame(pSpoon, {{1000, 2000}, {1242, 2000}, {1242, 3613}, {1000, 3613}});
    const RECT rc = pSpoon->BoundRect();
    EXPECT_EQ(rc.left, 999);
    EXPECT_EQ(rc.top, 1999);
    EXPECT_EQ(rc.right, 1243);
    EXPECT_EQ(rc.bottom, 3614);
    EXPECT_EQ(pSpoon->GetFamilyId(), 12991);
    EXPECT_TRUE(pSpoon->IsRotatable());

    const std::vector<BYTE> block = ClassBlock(pSpoon);
    // Byte 0 is compared with the getter and not with a number, because the flags of a new spoon
    // depend on the document's defaults.
    EXPECT_EQ(block[0], pSpoon->GetApparatusFlags());
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 0) << "padding of a new spoon is 0";
    EXPECT_EQ(block[3], 0);
    const LONG corners[8] = {1000, 2000, 1242, 2000, 1242, 3613, 1000, 3613};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(WordAt(block, 4 + i * 4), corners[i]) << "word " << i;
    // The styles are compared as raw bytes, so padding inside the two structures has to match as
    // well as their fields.
    EXPECT_EQ(memcmp(block.data() + 36, &pSpoon->GetOutlineStyle(), sizeof(LineAttr)), 0);
    EXPECT_EQ(memcmp(block.data() + 72, &pSpoon->GetBackgroundFill(), sizeof(SFillStyle)), 0);
}

TEST_F(CPBurnSpoon, FlagsFollowTheDocumentsAddLiquidSwitch)
{
    // The two defaults are set to opposite values in both halves, which shows that the flags
    // follow bHaveCpGpFill and not bDrawPolish: 1 and 0 give 3, 0 and 1 give 0.
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    m_pDoc->GetDrawingDefaults().bDrawPolish = 0;
    EXPECT_EQ(Click(POINT{0, 0})->GetApparatusFlags(), 3);
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 0;
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    EXPECT_EQ(Click(POINT{0, 0})->GetApparatusFlags(), 0);
}

TEST_F(CPBurnSpoon, ALargeDragKeepsItsFrameAndADragUpLeftKeepsP0AtThePress)
{
    CCPBurnSpoonIF* pSpoon = CreateAs<CCPBurnSpoonIF>(POINT{1000, 1000}, POINT{1300, 3000});
    ExpectFrame(pSpoon, {{1000, 1000}, {1300, 1000}, {1300, 3000}, {1000, 3000}});
    // The release lies up and left of the press, so P1 is to the left of P0 and P2 is above it.
    // The corners are not sorted, while BoundRect still gives the smaller values as left and top.
    CCPBurnSpoonIF* pMirrored = CreateAs<CCPBurnSpoonIF>(POINT{3000, 3000}, POINT{2700, 1000});
    ExpectFrame(pMirrored, {{3000, 3000}, {2700, 3000}, {2700, 1000}, {3000, 1000}});
    EXPECT_EQ(pMirrored->BoundRect().left, 2699);
    EXPECT_EQ(pMirrored->BoundRect().top, 999);
    // The mirrored bowl is at the top left of its bounding rectangle.
    EXPECT_EQ(pMirrored->HitTest(POINT{2844, 1090}, 0, 0), kPgHitInside);
}

TEST_F(CPBurnSpoon, FrameHandlesAnswerBeforeTheBodyAndTheLastMatchWins)
{
    // At 60 units wide the frame is small enough for handles to lie close together, so a point
    // near P1 can match more than one of them. The later match answers, here with 768.
    const POINT frame[4] = {{0, 0}, {60, 0}, {60, 200}, {0, 200}};
    EXPECT_EQ(HitTestFrameHandles(frame, POINT{50, 0}), 768);

    CCPBurnSpoonIF* pSpoon = Click(POINT{1000, 2000});
    struct HitCase {
        POINT pt;
        int nResult;
        int nCode;
    };
    // The frame is 1000..1242 by 2000..3613, so its centre is 1121, 2806. The handle is the line x
    // = 1242: 1225 is 17 units from it and hits, 1060 is 182 units away and misses.
    static const HitCase kCases[] = {
        {{1000, 2000}, kPgHitHandle, 256},   // P0
        {{1242, 3613}, kPgHitHandle, 2304},  // P2
        {{1121, 2806}, kPgHitMiss, 0},       // the centre has no handle and is empty
        {{1121, 3560}, kPgHitInside, 0},     // inside the bowl, unfilled or not
        {{1242, 2500}, kPgHitInside, 0},     // on the handle
        {{1225, 2500}, kPgHitInside, 0},     // within 34 units of it
        {{1060, 3000}, kPgHitMiss, 0},       // between the handle and the bowl's far side
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        // The code is cleared first so that one left by the case before cannot satisfy this one.
        // Cases with nCode 0 check the result alone.
        pSpoon->SetHitCode(0);
        EXPECT_EQ(pSpoon->HitTest(c.pt, 0, 0), c.nResult);
        if (c.nCode != 0)
            EXPECT_EQ(pSpoon->GetHitCode(), c.nCode);
    }
    // Hiding turns a point that hit inside the bowl above into a miss, so the hidden state comes
    // before the geometry.
    pSpoon->SetHidden(TRUE);
    EXPECT_EQ(pSpoon->HitTest(POINT{1121, 3560}, 0, 0), kPgHitMiss);
}

TEST_F(CPBurnSpoon, TheHandleOfATurnedSpoonIsHitWhereItWasTurned)
{
    CCPBurnSpoonIF* pSpoon = Click(POINT{2000, 2000});
    // Angles are in hundredths of a degree, so this is a quarter turn, made about P0.
    pSpoon->RotateBy(9000, 2000, 2000);
    EXPECT_EQ(pSpoon->GetRotation(), 9000);
    // The handle runs from P1 along the edge P1-P2, wherever the frame was turned to.
    const POINT p1 = pSpoon->GetFrame()[1];
    // The probe points are worked out from the turned corners, so the test holds for either
    // direction of turning.
    const POINT p2 = pSpoon->GetFrame()[2];
    // A quarter of the way from P1 to P2 is on the handle but well away from the handles at the
    // corners and the middle of the edge.
    const POINT ptOnHandle = {p1.x + (p2.x - p1.x) / 4, p1.y + (p2.y - p1.y) / 4};
    // This starts at the middle of the diagonal P0-P2 and goes a quarter of the width towards P1.
    // It ends about 60 units from the handle line, beyond its reach of 34, and is still inside the
    // frame.
    const POINT ptBeside = {(pSpoon->GetFrame()[0].x + p2.x) / 2 + (p1.x - pSpoon->GetFrame()[0].x) / 4,
                            (pSpoon->GetFrame()[0].y + p2.y) / 2 + (p1.y - pSpoon->GetFrame()[0].y) / 4};
    EXPECT_EQ(pSpoon->HitTest(ptBeside, 0, 0), kPgHitMiss);
    EXPECT_EQ(pSpoon->HitTest(ptOnHandle, 0, 0), kPgHitInside);
}

TEST_F(CPBurnSpoon, ScalingIsUniformByTheWidthAndAZeroWidthKeepsTheCorners)
{
    CCPBurnSpoonIF* pSpoon = CreateAs<CCPBurnSpoonIF>(POINT{1000, 1000}, POINT{1200, 2000});
    const RECT rcOld = {1000, 1000, 1200, 2000};
    pSpoon->BeginScale();
    // The width stays 200, so the factor is 1 and the doubled height of the new rectangle has no
    // effect.
    pSpoon->ScaleByRects(rcOld, RECT{1000, 1000, 1200, 3000});
    pSpoon->EndScale();
    ExpectFrame(pSpoon, {{1000, 1000}, {1200, 1000}, {1200, 2000}, {1000, 2000}});

    pSpoon->BeginScale();
    // The factor is 300 / 200 = 1.5, applied to both directions: the height grows from 1000 to
    // 1500 and the bottom goes to 2500, although the new rectangle has no height at all.
    pSpoon->ScaleByRects(rcOld, RECT{1000, 1000, 1300, 1000});
    pSpoon->EndScale();
    ExpectFrame(pSpoon, {{1000, 1000}, {1300, 1000}, {1300, 2500}, {1000, 2500}});

    pSpoon->BeginScale();
    // An old width of 0 gives no factor to divide out, so the step leaves the corners alone, even
    // though the new rectangle lies elsewhere.
    pSpoon->ScaleByRects(RECT{1000, 1000, 1000, 2500}, RECT{0, 0, 500, 500});
    pSpoon->EndScale();
    ExpectFrame(pSpoon, {{1000, 1000}, {1300, 1000}, {1300, 2500}, {1000, 2500}});
}

TEST_F(CPBurnSpoon, RotationFollowsTheTotalAngleAndThirtySixTurnsComeBackToZero)
{
    CCPBurnSpoonIF* pSpoon = Click(POINT{3000, 3000});
    // The corners are copied because the spoon's own frame changes with each drag below.
    const std::array<POINT, 4> before = {pSpoon->GetFrame()[0], pSpoon->GetFrame()[1], pSpoon->GetFrame()[2],
                                         pSpoon->GetFrame()[3]};
    // Ten steps of a degree that would each truncate to 99.
    Rotate(pSpoon, POINT{3121, 2806}, std::vector<double>(10, kPi / 180.0 * 0.9999));
    // The total is 9.999 degrees, or 999.9 hundredths, which rounds to 1000. Adding up truncated
    // steps would give 990.
    EXPECT_EQ(pSpoon->GetRotation(), 1000);
    // Thirty-five more drags of ten degrees bring the sum to 36000, which is stored as 0 because
    // the rotation wraps at a full turn.
    for (int i = 1; i < 36; ++i)
        Rotate(pSpoon, POINT{3121, 2806}, {10.0 * kPi / 180.0});
    EXPECT_EQ(pSpoon->GetRotation(), 0);
    // The corners are whole units after each drag; their rounding does not add up beyond a few.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(pSpoon->GetFrame()[i].x, before[i].x, 3) << i;
        EXPECT_NEAR(pSpoon->GetFrame()[i].y, before[i].y, 3) << i;
    }
    pSpoon->RotateBy(1000, 0, 0);
    EXPECT_EQ(pSpoon->GetRotation(), 1000);
    // 1000 - 2000 = -1000 wraps to 35000, so a negative result never shows.
    pSpoon->RotateBy(-2000, 0, 0);
    EXPECT_EQ(pSpoon->GetRotation(), 35000);
}

TEST_F(CPBurnSpoon, AStoredSpoonLoadsBackToTheSameBytesAndAShortBlockFails)
{
    CCPBurnSpoonIF* pSpoon = CreateAs<CCPBurnSpoonIF>(POINT{500, 600}, POINT{800, 2500});
    // Thirty degrees takes the corners off the axes, so the stored corners could not be rebuilt
    // from a plain rectangle.
    pSpoon->RotateBy(3000, 500, 600);
    const std::vector<BYTE> bytes = ElementBytes(pSpoon);
    CPgInterface* pLoaded = LoadElement(CCPBurnSpoonIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ElementBytes(pLoaded), bytes);
    auto* pSpoonLoaded = dynamic_cast<CCPBurnSpoonIF*>(pLoaded);
    ASSERT_NE(pSpoonLoaded, nullptr);
    ExpectFrame(pSpoonLoaded, {pSpoon->GetFrame()[0], pSpoon->GetFrame()[1], pSpoon->GetFrame()[2], pSpoon->GetFrame()[3]});

    // Padding read with the block is written back as it was.
    std::vector<BYTE> padded = bytes;
    // Byte 2 of the block is the first padding byte. A loader that skipped the padding, or a
    // writer that zeroed it, would fail the comparison below.
    padded[padded.size() - kSpoonBlockSize + 2] = 0x5A;
    CPgInterface* pPadded = LoadElement(CCPBurnSpoonIF::kTypeId, padded);
    ASSERT_NE(pPadded, nullptr);
    EXPECT_EQ(ElementBytes(pPadded), padded);

    // The cuts leave 91, 72, 35 and 0 bytes of the block: a fill without its last byte, no fill at
    // all, corners one byte short, and no block.
    for (size_t nCut : {size_t{1}, size_t{20}, size_t{57}, size_t{kSpoonBlockSize}}) {
        SCOPED_TRACE(nCut);
        EXPECT_EQ(LoadElement(CCPBurnSpoonIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - nCut)), nullptr);
    }
}

TEST_F(CPBurnSpoon, StyleItemsSetTheBowlFillAndTheOutline)
{
    CCPBurnSpoonIF* pSpoon = Click(POINT{0, 0});
    // Item 0 takes a pointer to a whole fill record and item 1 a pointer to a colour.
    SFillStyle fill(kFillSolid, RGB(200, 10, 10), 0, -1);
    pSpoon->SetStyleItem(0, &fill);
    EXPECT_EQ(pSpoon->GetBackgroundFill().crColor, RGB(200, 10, 10));
    const COLORREF crBlue = RGB(0, 0, 255);
    pSpoon->SetStyleItem(1, &crBlue);
    // Items 2 and 3 carry the number in the pointer argument itself, so passing the address of a
    // variable would store that address as the width or dash type.
    pSpoon->SetStyleItem(2, reinterpret_cast<const void*>(UINT_PTR{70}));
    pSpoon->SetStyleItem(3, reinterpret_cast<const void*>(UINT_PTR{3}));
    EXPECT_EQ(pSpoon->GetOutlineStyle().crColor, crBlue);
    EXPECT_EQ(pSpoon->GetOutlineStyle().nWidth, 70u);
    EXPECT_EQ(pSpoon->GetOutlineStyle().byDashType, 3);
    // An item number the spoon does not know is ignored, and the outline keeps its blue.
    pSpoon->SetStyleItem(7, &fill);
    EXPECT_EQ(pSpoon->GetOutlineStyle().crColor, crBlue);
}

TEST_F(CPBurnSpoon, DrawingFillsTheBowlAndStrokesTheHandleAndTheMaskDrawingRestoresTheStyles)
{
    CCPBurnSpoonIF* pSpoon = CreateAs<CCPBurnSpoonIF>(POINT{10, 10}, POINT{110, 310});
    SFillStyle fill(kFillSolid, RGB(0, 200, 0), 0, -1);
    pSpoon->SetStyleItem(0, &fill);
    pgtest::CPgTestSurface surface;
    pSpoon->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(60, 300), 0x00C800u) << "inside the bowl";
    EXPECT_FALSE(surface.IsInk(60, 100)) << "left of the handle";
    // The stroke has a width and may fall on either side of x = 110, so ink in one column of the
    // range is enough.
    bool bHandleInk = false;
    for (int x = 106; x <= 112; ++x)
        bHandleInk = bHandleInk || surface.IsInk(x, 100);
    EXPECT_TRUE(bHandleInk) << "the handle is stroked down the right edge";

    // The mask drawing paints the opaque bowl black and leaves the records as they were.
    surface.Clear();
    pSpoon->Draw(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(60, 300), 0u);
    EXPECT_EQ(pSpoon->GetBackgroundFill().crColor, RGB(0, 200, 0));
}

TEST_F(CPBurnSpoon, SheetOkClearsTheFlagsAndAppliesTheRotationCancelChangesNothing)
{
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    CCPBurnSpoonIF* pSpoon = Click(POINT{2000, 2000});
    ASSERT_EQ(pSpoon->GetApparatusFlags(), 3);
    // The count is static because the queued step is a lambda without captures.
    static int s_nPages = 0;
    // ShowProperties does not return until the sheet is closed, so the step that closes it has to
    // be queued beforehand. The step runs while the sheet is the active window.
    CHeadlessHost::Get().QueueStep([] {
        auto* pSheet = CWnd::FromHandlePermanent(::GetActiveWindow());
        ASSERT_NE(pSheet, nullptr);
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(pSpoon->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(pSpoon->GetApparatusFlags(), 3);
    CHeadlessHost::Get().QueueStep([] {
        auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr);
        s_nPages = pSheet->GetPageCount();
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(pSpoon->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(s_nPages, 3) << "outline, background, rotation";
    // OK clears the flags from 3 to 0 even though no control was touched, while Cancel above left
    // them at 3.
    EXPECT_EQ(pSpoon->GetApparatusFlags(), 0);
    EXPECT_EQ(pSpoon->GetRotation(), 0);
}

} // namespace
} // namespace chemtest

namespace chemtest {
namespace {

class CPBurnSpoonJournal : public ApparatusTest {};

// A corner dragged on the board, then the spoon deleted: each step undoes to the frame and
// styles it had and redoes again.
TEST_F(CPBurnSpoonJournal, AReshapeAndADeleteUndoAndRedoWithTheClassBlock)
{
    CUndoRedo* pJournal = GetUndoRedo(m_pDoc);
    ASSERT_NE(pJournal, nullptr);
    auto* pSpoon = CreateAs<CCPBurnSpoonIF>(POINT{2000, 2000}, POINT{2400, 4000});
    ASSERT_NE(pSpoon, nullptr);
    // The id outlives an undo or redo, while the implementation object may be replaced. The
    // pointer is therefore fetched again after each one.
    const LONG nId = pSpoon->GetHandle()->GetObjectId();
    m_pBoard->SetSelected(TRUE);
    m_pBoard->ClearSelection();
    // This click in the bowl selects the spoon. The corner drag that follows needs it to be
    // selected.
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 2200, 3950));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 2200, 3950));
    ASSERT_TRUE(m_pBoard->IsInSelection(pSpoon->GetHandle()));
    // The press is on P2. The two moves add up to 200 by 400, so P2 ends at 2600, 4400, P1 and P3
    // follow on one axis each, and P0 stays.
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 2400, 4000));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 2500, 4200));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 2600, 4400));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 2600, 4400));
    ExpectFrame(pSpoon, {{2000, 2000}, {2600, 2000}, {2600, 4400}, {2000, 4400}});

    pJournal->Undo();
    pSpoon = dynamic_cast<CCPBurnSpoonIF*>(FindPgObjectById(m_pBoard, nId)->GetImpl());
    ASSERT_NE(pSpoon, nullptr);
    ExpectFrame(pSpoon, {{2000, 2000}, {2400, 2000}, {2400, 4000}, {2000, 4000}});
    pJournal->Redo();
    pSpoon = dynamic_cast<CCPBurnSpoonIF*>(FindPgObjectById(m_pBoard, nId)->GetImpl());
    ASSERT_NE(pSpoon, nullptr);
    ExpectFrame(pSpoon, {{2000, 2000}, {2600, 2000}, {2600, 4400}, {2000, 4400}});

    m_pBoard->ClearSelection();
    (void)m_pBoard->AddToSelection(pSpoon->GetHandle());
    // The deletion is recorded by hand: page index and object id go in first, then the board's
    // state, and this has to happen while the spoon still exists. CommitRecord closes the record
    // after the key.
    pJournal->BeginRecord(kUndoKindObject14);
    pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
    pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetObjectId());
    m_pBoard->SaveUndoState(kUndoKindObject14);
    // The last element goes: the board answers that it is empty.
    EXPECT_FALSE(m_pBoard->OnKeyDown(46, 1, 0));
    pJournal->CommitRecord();
    EXPECT_EQ(FindPgObjectById(m_pBoard, nId), nullptr);
    pJournal->Undo();
    CPgBase* pBack = FindPgObjectById(m_pBoard, nId);
    ASSERT_NE(pBack, nullptr);
    auto* pRestored = dynamic_cast<CCPBurnSpoonIF*>(pBack->GetImpl());
    ASSERT_NE(pRestored, nullptr);
    ExpectFrame(pRestored, {{2000, 2000}, {2600, 2000}, {2600, 4400}, {2000, 4400}});
    // The point is halfway across the restored frame and 100 units above its bottom edge, inside
    // the bowl.
    EXPECT_EQ(pRestored->HitTest(POINT{2300, 4300}, 0, 0), kPgHitInside) << "the hit region is rebuilt";
}

} // namespace
} // namespace chemtest
