/*
 * Checks the gas generator: the order of its stored block and records, its handles, the limits of
 * its two liquid levels, and its drawing with and without the delivery tube. Levels are fractions
 * of the frame's height, and the width follows that height, while the tube's length is a separate
 * measure that scaling leaves alone. The tests set up a generator by a press and a release, drag
 * its handles by hit code and compare getters, bytes or pixels.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgDragRecord.h"
#include "app/DrawingDefaults.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPProducerIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/PageCommonCheckDlg.h"
#include "platform/ui/WinUser.h"

namespace chemtest {
namespace {

// These 180 bytes follow the block: two records of 36, four of 20 and one of 28. Both the block
// and the levels are located from the end of the data with this sum.
constexpr size_t kRecordsSize = 36 + 36 + 20 * 4 + 28;

class CPProducer : public ApparatusTest {
protected:
    void SetUp() override
    {
        ApparatusTest::SetUp();
        // Set before any generator is made, so that the flags checked below don't depend on the
        // document's default.
        m_pDoc->GetDrawingDefaults().bDrawPolish = 0;
    }
    CCPProducerIF* Generator(POINT ptPress, POINT ptRelease) { return CreateAs<CCPProducerIF>(ptPress, ptRelease); }
    static std::vector<BYTE> Block(CCPProducerIF* p)
    {
        const std::vector<BYTE> bytes = ElementBytes(p);
        const size_t nAt = bytes.size() - CCPProducerIF::kBlockSize - kRecordsSize;
        // The result runs on to the end of the data, so the records can be read behind the block.
        return std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(nAt), bytes.end());
    }
    // Most handles go by the current point, but the tube's end goes by the step, so both can be
    // given.
    static void Reshape(CPgInterface* pImpl, int nCode, POINT ptTo, SIZE szStep = {0, 0})
    {
        PgDragRecord record;
        pImpl->SetHitCode(nCode);
        pImpl->BeginReshape(&record);
        record.ptCurrent = ptTo;
        record.szStep = szStep;
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
};

TEST_F(CPProducer, AClickMakesAFiftyMillimetreGeneratorWhoseBlockAndRecordsLieInTheirStoredOrder)
{
    CCPProducerIF* p = Generator(POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(p, nullptr);
    const std::vector<BYTE> block = Block(p);
    EXPECT_EQ(block[0], CCPProducerIF::kFlagLiquid | CCPProducerIF::kFlagDrainStopper);
    EXPECT_EQ(block[1], 1);
    EXPECT_EQ(block[2], 1);
    EXPECT_EQ(At<LONG>(block, 4), 0);
    EXPECT_EQ(At<LONG>(block, 8), 0);
    // The width is about 0.53 of the height: 0.53 * 2016 gives 1068.
    EXPECT_EQ(At<LONG>(block, 12), 1068);
    EXPECT_EQ(At<LONG>(block, 16), 2016);
    EXPECT_EQ(At<LONG>(block, 20), 100);
    EXPECT_EQ(At<LONG>(block, 24), 350);
    // The levels 0.3 and 0.9 put the handles at 0.3 * 2016 = 604 and 0.9 * 2016 = 1814, both
    // truncated. Their x of 544 is ten right of the middle, 534.
    EXPECT_DOUBLE_EQ(At<double>(block, 32), 0.3);
    EXPECT_DOUBLE_EQ(At<double>(block, 40), 0.9);
    // The granules' fill is the fourth record: after the background, before the stopper.
    const size_t nParticles = CCPProducerIF::kBlockSize + 36 + 36 + 20;
    EXPECT_EQ(At<DWORD>(block, nParticles + 8), 294u);
    EXPECT_EQ(block[nParticles + 16], 1) << "a pattern brush";
    RECT rc;
    p->ComputeExtent(&rc);
    EXPECT_EQ(rc.right, 1559);
    EXPECT_EQ(p->GetFunnelLevelHandle().x, 544);
    EXPECT_EQ(p->GetFunnelLevelHandle().y, 604);
    EXPECT_EQ(p->GetBodyLevelHandle().y, 1814);
    EXPECT_FALSE(p->IsRotatable());
    CPgInterface* pSame = LoadElement(CCPProducerIF::kTypeId, ElementBytes(p));
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), ElementBytes(p));
}

TEST_F(CPProducer, FarRightTheLevelHandlesStandAtHalfTheWidthAndAreHitThere)
{
    // A left side of 10000 tells an offset from the frame apart from a share of the absolute
    // coordinate: the handles must be at 10000 + 544.
    CCPProducerIF* p = Generator(POINT{10000, 0}, POINT{10000, 0});
    EXPECT_EQ(p->GetFrame().right, 11068);
    struct Case {
        POINT pt;
        int nCode;
    };
    static const Case kCases[] = {{{10544, 604}, CCPProducerIF::kHandleFunnelLevel},
                                  {{10544, 1814}, CCPProducerIF::kHandleBodyLevel},
                                  {{11068, 2016}, CCPProducerIF::kHandleBottomRight},
                                  {{p->GetTubeEnd().x, p->GetTubeEnd().y}, CCPProducerIF::kHandleTubeEnd}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCode);
        // The code is cleared each time, so one left by the previous case can't pass for a hit.
        p->SetHitCode(0);
        EXPECT_EQ(p->HitTest(c.pt, 0, 0), kPgHitHandle);
        EXPECT_EQ(p->GetHitCode(), c.nCode);
    }
    EXPECT_EQ(p->HitTest(POINT{10534, 1008}, 0, 0), kPgHitInside) << "the centre moves the whole generator";
    EXPECT_EQ(p->HitTest(POINT{9000, 1000}, 0, 0), kPgHitMiss);
}

TEST_F(CPProducer, LevelDragsStayInTheirRangesAndAGeneratorOfNoHeightKeepsThem)
{
    CCPProducerIF* p = Generator(POINT{0, 0}, POINT{0, 0});
    struct Case {
        int nCode;
        LONG y;
        double dLevel;
    };
    // A level is y divided by the height of 2016: 1008 gives 0.5 and 1512 gives 0.75. The funnel's
    // is held from 0 to 1, the body's from 0.37, so y 600, or about 0.30, is raised to 0.37.
    static const Case kCases[] = {{CCPProducerIF::kHandleFunnelLevel, -300, 0.0},
                                  {CCPProducerIF::kHandleFunnelLevel, 3000, 1.0},
                                  {CCPProducerIF::kHandleFunnelLevel, 1008, 0.5},
                                  {CCPProducerIF::kHandleBodyLevel, 600, 0.37},
                                  {CCPProducerIF::kHandleBodyLevel, 2016, 1.0},
                                  {CCPProducerIF::kHandleBodyLevel, 5000, 1.0},
                                  {CCPProducerIF::kHandleBodyLevel, 1512, 0.75}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.y);
        Reshape(p, c.nCode, POINT{0, c.y});
        const double dLevel = c.nCode == CCPProducerIF::kHandleFunnelLevel ? p->GetFunnelLevel() : p->GetBodyLevel();
        EXPECT_DOUBLE_EQ(dLevel, c.dLevel);
    }
    p->SetLevels(0.3, 0.9);
    p->BeginScale();
    // Scaling to an empty rectangle leaves a height of 0, where no fraction can be formed. Both
    // drags must then leave the levels set just before.
    p->ScaleByRects(RECT{0, 0, 1559, 2016}, RECT{0, 0, 0, 0});
    p->EndScale();
    ASSERT_EQ(p->GetFrame().bottom - p->GetFrame().top, 0);
    Reshape(p, CCPProducerIF::kHandleFunnelLevel, POINT{0, 50});
    Reshape(p, CCPProducerIF::kHandleBodyLevel, POINT{0, -50});
    EXPECT_DOUBLE_EQ(p->GetFunnelLevel(), 0.3);
    EXPECT_DOUBLE_EQ(p->GetBodyLevel(), 0.9);
}

TEST_F(CPProducer, CornersFollowTheHeightAloneAndTheTubeEndOnlyLengthensTheTube)
{
    CCPProducerIF* p = Generator(POINT{0, 0}, POINT{0, 0});
    // The x of 9999 plays no part; the width is derived from the new height.
    Reshape(p, CCPProducerIF::kHandleBottomRight, POINT{9999, 1000});
    EXPECT_EQ(p->GetFrame().bottom, 1000);
    EXPECT_EQ(p->GetFrame().right, 533);
    // The bottom is at 1000, so a top at 990 would leave only 10 units and is moved up to 980.
    Reshape(p, CCPProducerIF::kHandleTopLeft, POINT{-5000, 990});
    EXPECT_EQ(p->GetFrame().top, 980) << "the height stays at 20 units";
    EXPECT_EQ(p->GetFrame().left, 0) << "and the width stays";
    // The tube starts at 350 and the step of -500 brings it to -150: the length is signed and
    // isn't stopped at 0.
    Reshape(p, CCPProducerIF::kHandleTubeEnd, POINT{0, 0}, SIZE{-500, 0});
    EXPECT_EQ(p->GetTubeLength(), -150);
    p->BeginScale();
    // The factor is the ratio of the widths, 2, so the bottom goes from 1000 to 2000 although the
    // rectangle's height is unchanged.
    p->ScaleByRects(RECT{0, 0, 1000, 1000}, RECT{0, 0, 2000, 1000});
    EXPECT_EQ(p->GetFrame().bottom, 2000);
    EXPECT_EQ(p->GetTubeLength(), -150) << "scaling keeps the tube";
}

TEST_F(CPProducer, TheFillItemRecoloursTheLiquidAndTheSheetHidesTheTube)
{
    CCPProducerIF* p = Generator(POINT{10, 10}, POINT{150, 300});
    const RECT& rc = p->GetFrame();
    ASSERT_EQ(rc.bottom, 300);
    // A COLORREF keeps red in its low byte, while the surface's pixels have it in the high one, so
    // the same red reads as 0xFF0000 below.
    SFillStyle red(kFillSolid, 0x0000FF, 0, -1);
    p->SetStyleItem(0, &red);
    EXPECT_EQ(p->GetLiquidFill().crColor, 0x0000FFu);
    const double w = 0.53 * 290;
    // These turn fractions of the frame into pixels. With height 290 the body's level is at y 271,
    // so 0.95, at y 285, is in the liquid and 0.85, at y 256, is above it.
    const auto X = [&](double f) { return 10 + static_cast<int>(f * w); };
    const auto Y = [&](double f) { return 10 + static_cast<int>(f * 290); };
    pgtest::CPgTestSurface surface;
    p->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(X(0.3), Y(0.95)), 0xFF0000u) << "liquid below the body's level";
    EXPECT_NE(surface.At(X(0.3), Y(0.85)), 0xFF0000u);
    // At y 184 this point is above the body's liquid and below the funnel's level at y 97, so red
    // here can only come from the stem.
    EXPECT_EQ(surface.At(X(0.53), Y(0.6)), 0xFF0000u) << "the funnel's stem holds liquid below its level";
    // The upper side of the tube's horizontal part runs right from its bend.
    const POINT ptTubeTop = {p->GetTubeEnd().x - p->GetTubeLength() + 10, p->GetTubeEnd().y - 40};
    EXPECT_TRUE(surface.IsInk(ptTubeTop.x, ptTubeTop.y)) << "the delivery tube";
    EXPECT_EQ(RunSheet(p, [] {
                  CTreeCtrl& tree = Sheet()->GetTree();
                  for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h)) {
                      if (tree.GetItemText(h) == u"自定义部件")
                          tree.SelectItem(h);
                  }
                  HWND hPage = Sheet()->GetPageEntry(6).pPage->m_hWnd;
                  // The tube's box is the second on the page. The notification is sent by hand
                  // because CheckDlgButton sends none.
                  const int nTube = IDC_COMMON_CHECK_FIRST + 1;
                  ::CheckDlgButton(hPage, nTube, BST_UNCHECKED);
                  ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(nTube, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(hPage, nTube)));
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_FALSE(p->IsTubeShown());
    // Hiding the tube leaves the flags at a new generator's value; its visibility is kept apart
    // from them.
    EXPECT_EQ(p->GetApparatusFlags(), CCPProducerIF::kFlagLiquid | CCPProducerIF::kFlagDrainStopper);
    surface.Clear();
    p->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_FALSE(surface.IsInk(ptTubeTop.x, ptTubeTop.y)) << "the tube is gone";
    EXPECT_EQ(p->HitTest(p->GetTubeEnd(), 0, 0), kPgHitHandle) << "its end is still a handle";
}

TEST_F(CPProducer, AShortOrDamagedRecordFailsOrIsHeldAndLeavesTheGeneratorAsItWas)
{
    CCPProducerIF* p = Generator(POINT{0, 0}, POINT{0, 0});
    std::vector<BYTE> bytes = ElementBytes(p);
    std::vector<BYTE> shortBytes(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(LoadElement(CCPProducerIF::kTypeId, shortBytes), nullptr);
    // The block's last sixteen bytes are the two level doubles, the funnel's first. A huge value
    // there doesn't fail the load but is held at the upper limit, whereas one missing byte at the
    // end does fail it.
    const size_t nLevel = bytes.size() - kRecordsSize - 16;
    const double dBad = 1.0e300;
    std::memcpy(bytes.data() + nLevel, &dBad, sizeof(dBad));
    auto* pHeld = dynamic_cast<CCPProducerIF*>(LoadElement(CCPProducerIF::kTypeId, bytes));
    ASSERT_NE(pHeld, nullptr);
    EXPECT_DOUBLE_EQ(pHeld->GetFunnelLevel(), 1.0);
}

} // namespace
} // namespace chemtest
