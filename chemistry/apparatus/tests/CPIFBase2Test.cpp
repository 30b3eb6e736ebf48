/*
 * Tests the frame base class that apparatus figures build on: its handles, reshaping, scaling,
 * rotation, stored block and drawing. A minimal rectangle figure derived from it supplies the body
 * that hit tests and drawing need, and the fixture swaps it into a handle created for the base
 * class. A test then sets four corners, runs a sequence of begin, step and end calls or a load,
 * and compares the result. Corners are listed from P0 round to P3, clockwise on an upright frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPIFBase2.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"

namespace chemtest {
namespace {

// The least derived figure: the whole frame as one closed rectangle, filled black.
class CFrameRectangle : public CCPIFBase2 {
public:
    // A region already held is deleted first, so nothing of an earlier frame stays in it. The
    // outline starts from the upright frame even when the figure is turned.
    void RebuildHitRegion(CDC* pDC) override
    {
        if (HRGN(HitRegion()) != nullptr)
            HitRegion().DeleteObject();
        AddOutlineToRegion(pDC, BuildOutline(GetUprightFrame(), kRectangle), &HitRegion());
    }
    void DrawFilledParts(CDC* pDC) override
    {
        RebuildHitRegion(pDC);
        if (HRGN(HitRegion()) != nullptr)
            FillRegionStyled(pDC, &HitRegion(), &m_fill, nullptr);
    }

private:
    // Coordinates are fractions of the frame, 0 to 1 across and down. The last point repeats the
    // first to close the figure.
    static constexpr CPOutlinePoint kRectangle[] = {
        {0, 0, kCPMoveTo}, {1, 0, kCPLineTo}, {1, 1, kCPLineTo}, {0, 1, kCPLineTo}, {0, 0, kCPLineTo}};
    SFillStyle m_fill{kFillSolid, 0, 0, -1};
};

class CPIFBase2Test : public ApparatusTest {
protected:
    // The handle is created for the base class and then given the rectangle as its implementation.
    // The plain pointer is taken before the move, which leaves pOwned empty. Four corners are
    // needed, since SetFrame is handed only the address of the first.
    CFrameRectangle* Make(std::initializer_list<POINT> corners)
    {
        CPgBase* pHandle = CreatePgObject(CCPIFBase2::kClassTypeId, 0, m_pDoc, m_pBoard);
        EXPECT_NE(pHandle, nullptr);
        auto pOwned = std::make_unique<CFrameRectangle>();
        CFrameRectangle* pFigure = pOwned.get();
        pHandle->AttachImpl(std::move(pOwned));
        pFigure->InitFromParams(nullptr);
        std::vector<POINT> frame(corners);
        pFigure->SetFrame(frame.data());
        m_pBoard->AppendElement(pHandle);
        return pFigure;
    }
    static void ExpectCorners(const CCPIFBase2* pFigure, std::initializer_list<POINT> corners)
    {
        int i = 0;
        for (POINT pt : corners) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pFigure->GetFrame()[i].x, pt.x);
            EXPECT_EQ(pFigure->GetFrame()[i].y, pt.y);
            ++i;
        }
    }
};

TEST_F(CPIFBase2Test, TheBaseIsStoredAsItsClassAndAnswersTheApparatusIds)
{
    CPgBase* pHandle = CreatePgObject(CCPIFBase2::kClassTypeId, 0, m_pDoc, m_pBoard);
    ASSERT_NE(pHandle, nullptr);
    m_arrLoose.push_back(pHandle);
    EXPECT_NE(dynamic_cast<CCPIFBase2*>(pHandle->GetImpl()), nullptr);
    EXPECT_EQ(pHandle->GetImpl()->GetTypeId(), 12991);
    EXPECT_EQ(pHandle->GetImpl()->GetFamilyId(), 10020);
    EXPECT_EQ(pHandle->GetClassTypeId(), 16992);
}

TEST_F(CPIFBase2Test, FrameHandlesAreHalfOpenSquaresAndTheLastHitWins)
{
    // Unselected: the generic test answers nothing, the frame handles still do.
    CFrameRectangle* pWide = Make({{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // A square reaches from 51 before its handle to 50 after it: x -51 and 50 hit P0, and 349 =
    // 400 - 51 hits P2. The centre has no handle, and 460 lies beyond the right square, which ends
    // at 450.
    static const HitCase kWideCases[] = {
        {{-51, 0}, kPgHitHandle, 0x100}, {{0, -51}, kPgHitHandle, 0x100}, {{50, 0}, kPgHitHandle, 0x100},
        {{200, 100}, kPgHitInside, 0},   {{460, 100}, kPgHitMiss, 0},      {{349, 200}, kPgHitHandle, 0x900},
    };
    for (const HitCase& c : kWideCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        pWide->SetHitCode(0);
        EXPECT_EQ(pWide->HitTest(c.pt, 0, 0), c.nAnswer);
        if (c.nAnswer == kPgHitHandle)
            EXPECT_EQ(pWide->GetHitCode(), c.nCode);
    }
    // 51 right of P0 is outside its square and inside the body.
    EXPECT_EQ(pWide->HitTest(POINT{51, 0}, 0, 0), kPgHitInside);
    EXPECT_EQ(pWide->HitTest(POINT{51, -1}, 0, 0), kPgHitMiss);

    CFrameRectangle* pNarrow = Make({{0, 0}, {80, 0}, {80, 200}, {0, 200}});
    EXPECT_EQ(pNarrow->HitTest(POINT{60, 200}, 0, 0), kPgHitHandle);
    // (60, 200) lies in two squares, the bottom middle one about x 40 and P2's about x 80; P2's
    // comes later and wins.
    EXPECT_EQ(pNarrow->GetHitCode(), 0x900);
    // The centre has no handle of its own, but the side squares of a narrow frame cover it.
    EXPECT_EQ(pNarrow->HitTest(POINT{40, 100}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pNarrow->GetHitCode(), 0x600);
}

TEST_F(CPIFBase2Test, HandlesResizeTheFrameAndOtherCodesChangeNothing)
{
    CFrameRectangle* pFigure = Make({{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    struct ReshapeCase {
        int nCode;
        POINT pt;
        std::initializer_list<POINT> corners;
    };
    // 0x500 and 0x200000 name no handle that resizes. 0x900 moves P2 against a fixed P0, 0x100
    // moves P0 against a fixed P2, and 0x200 moves the top edge alone, ignoring the pointer's x of
    // 50.
    const ReshapeCase kCases[] = {
        {0x500, {900, 900}, {{0, 0}, {400, 0}, {400, 200}, {0, 200}}},
        {0x200000, {900, 900}, {{0, 0}, {400, 0}, {400, 200}, {0, 200}}},
        {0x900, {500, 300}, {{0, 0}, {500, 0}, {500, 300}, {0, 300}}},
        {0x200, {50, -100}, {{0, -100}, {400, -100}, {400, 200}, {0, 200}}},
        {0x100, {-100, -50}, {{-100, -50}, {400, -50}, {400, 200}, {-100, 200}}},
    };
    for (const ReshapeCase& c : kCases) {
        SCOPED_TRACE(c.nCode);
        const POINT start[4] = {{0, 0}, {400, 0}, {400, 200}, {0, 200}};
        pFigure->SetFrame(start);
        pFigure->SetHitCode(c.nCode);
        PgDragRecord record;
        pFigure->BeginReshape(&record);
        record.ptCurrent = c.pt;
        pFigure->ReshapeStep(&record);
        pFigure->EndReshape(&record);
        ExpectCorners(pFigure, c.corners);
    }
}

TEST_F(CPIFBase2Test, AClickLeavesAFrameOfZeroSizeAndADragUpLeftIsNotNormalised)
{
    CPgBase* pHandle = CreatePgObject(CCPIFBase2::kClassTypeId, 0, m_pDoc, m_pBoard);
    ASSERT_NE(pHandle, nullptr);
    m_arrLoose.push_back(pHandle);
    auto* pBase = dynamic_cast<CCPIFBase2*>(pHandle->GetImpl());
    // Creation has to reset this angle; it is checked to be 0 after the click.
    pBase->SetRotation(500);
    pBase->OnCreateStart(100, 200, 0);
    pBase->OnCreateEnd(100, 200, 0);
    ExpectCorners(pBase, {{100, 200}, {100, 200}, {100, 200}, {100, 200}});
    // One unit is added around the frame, so even a frame of no size gets bounds: 100 - 1 = 99 and
    // 200 + 1 = 201.
    EXPECT_EQ(pBase->BoundRect().left, 99);
    EXPECT_EQ(pBase->BoundRect().bottom, 201);
    EXPECT_EQ(pBase->GetRotation(), 0);

    pBase->OnCreateStart(100, 200, 0);
    pBase->OnCreateDrag(40, 50, 0);
    pBase->OnCreateEnd(40, 50, 0);
    // P0 stays at the press and P2 at the release, so P0 is here the bottom right corner; the
    // bounds are still ordered, with left 40 - 1 = 39.
    ExpectCorners(pBase, {{100, 200}, {40, 200}, {40, 50}, {100, 50}});
    EXPECT_EQ(pBase->BoundRect().left, 39);
    EXPECT_EQ(pBase->BoundRect().top, 49);
}

TEST_F(CPIFBase2Test, ScalingIsUniformByTheWidthAndAnOldWidthOfZeroKeepsTheFrame)
{
    CFrameRectangle* pFigure = Make({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    pFigure->BeginScale();
    // 200 / 100 = 2 is the factor for both directions, so the height goes from 50 to 100.
    pFigure->ScaleByRects(RECT{0, 0, 100, 50}, RECT{0, 0, 200, 100});
    pFigure->EndScale();
    ExpectCorners(pFigure, {{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    pFigure->BeginScale();
    // An old rectangle from x 10 to x 10 has no width to divide by, so the frame has to stay.
    pFigure->ScaleByRects(RECT{10, 0, 10, 50}, RECT{0, 0, 300, 100});
    ExpectCorners(pFigure, {{0, 0}, {200, 0}, {200, 100}, {0, 100}});
}

TEST_F(CPIFBase2Test, ManySmallRotationStepsKeepTheAngleWithTheCorners)
{
    CFrameRectangle* pFigure = Make({{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    pFigure->SetRotation(35000);
    PgDragRecord record;
    record.ptCentre = POINT{200, 100};
    pFigure->BeginRotate(&record);
    constexpr double kStep = 3.14159265358979323846 / 1800.0 * 1.37;   // 0.137 degree
    // A step is 13.7 hundredths of a degree. Rounding the stored angle at each step would add 14 a
    // thousand times and reach 14000 where 13700 is right.
    for (int i = 1; i <= 1000; ++i) {
        record.dStepAngle = kStep;
        record.dTotalAngle = kStep * i;
        pFigure->RotateStep(&record);
    }
    pFigure->EndRotate(&record);
    // 35000 + 13700, reduced.
    EXPECT_EQ(pFigure->GetRotation(), 12700);
    // The corners are the saved ones turned by the exact total angle.
    POINT ptP2 = {0, 0};
    // Worked out from the original corner in one rounding; a corner turned and rounded a thousand
    // times would drift from it.
    RotatePointInt(&ptP2, record.ptCentre, POINT{400, 200}, record.dTotalAngle);
    EXPECT_EQ(pFigure->GetFrame()[2].x, ptP2.x);
    EXPECT_EQ(pFigure->GetFrame()[2].y, ptP2.y);
}

TEST_F(CPIFBase2Test, TheFrameBlockKeepsItsReservedBytesAndAShortBlockFailsTheLoad)
{
    CFrameRectangle* pFigure = Make({{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    pFigure->SetApparatusFlags(3);
    std::vector<BYTE> bytes = ElementBytes(pFigure);
    ASSERT_GE(bytes.size(), CCPIFBase2::kFrameBlockSize);
    const size_t nBlock = bytes.size() - CCPIFBase2::kFrameBlockSize;
    EXPECT_EQ(bytes[nBlock], 3);
    EXPECT_EQ(bytes[nBlock + 1], 0) << "a new element writes its reserved bytes as 0";
    // The corners start 4 bytes into the block, 8 bytes each, so this is P1's x.
    EXPECT_EQ(At<LONG>(bytes, nBlock + 4 + 8), 400);
    bytes[nBlock + 2] = 0x5A;
    CPgInterface* pLoaded = LoadElement(CCPIFBase2::kClassTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ElementBytes(pLoaded), bytes);
    EXPECT_EQ(LoadElement(CCPIFBase2::kClassTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 1)), nullptr);
    // A corner no page reaches is damage, not a frame held at the reach.
    for (const LONG nFar : {kPgCoordinateReach + 1, -kPgCoordinateReach - 1, LONG{INT_MAX}}) {
        std::vector<BYTE> far = bytes;
        // 4 bytes of flags and reserve, 8 for P0 and 4 for P1's x lead to P1's y.
        std::memcpy(far.data() + nBlock + 4 + 8 + 4, &nFar, sizeof(nFar));
        EXPECT_EQ(LoadElement(CCPIFBase2::kClassTypeId, far), nullptr) << nFar;
    }
}

TEST_F(CPIFBase2Test, FillsAreDrawnOnTheTurnedFrame)
{
    CFrameRectangle* pFigure = Make({{20, 10}, {60, 10}, {60, 30}, {20, 30}});
    pgtest::CPgTestSurface surface;
    pFigure->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(50, 20), 0u);
    EXPECT_EQ(surface.At(20, 50), pgtest::CPgTestSurface::kWhite);
    // About P0 at (20, 10) the 40 by 20 frame comes to cover x 0 to 20 and y 10 to 50, which takes
    // in (15, 40) and leaves out (50, 20).
    pFigure->RotateBy(9000, 20, 10);
    surface.Clear();
    pFigure->DrawShape(&surface.DC(), nullptr, 0);
    // A quarter turn clockwise about P0: the frame now hangs down from P0 to the left.
    EXPECT_EQ(surface.At(15, 40), 0u);
    EXPECT_EQ(surface.At(50, 20), pgtest::CPgTestSurface::kWhite);
}

} // namespace
} // namespace chemtest
