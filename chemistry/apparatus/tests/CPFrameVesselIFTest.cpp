/*
 * Checks the vessels that show a liquid level in a frame: their size and flags after a click,
 * their stored bytes, level drags, hit tests and drawing. They come from two class families, so
 * free helpers cast to whichever one fits and hide the difference from the tests. The drawing
 * tests create an element, set frame, liquid, level and rotation in that order, and then count or
 * compare pixels. Drawing defaults belong to the fixture's document and are set before the
 * elements that should start with them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgTestSurface.h"
#include "app/DrawingDefaults.h"
#include "chemistry/apparatus/CPContainerIF.h"
#include "chemistry/apparatus/CPFillerIF.h"
#include "chemistry/apparatus/CPPrickFillerIF.h"
#include "chemistry/apparatus/CPRgntBrttIF.h"
#include "chemistry/apparatus/CPShiJiPingIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/ui/WinUser.h"

namespace chemtest {
namespace {

constexpr COLORREF kLiquid = 0xFF0000;   // blue: pixel 0x0000FF
constexpr DWORD kLiquidPixel = 0x0000FF;

// The frame and level of a vessel on either base.
void SetVesselFrame(CPgInterface* pVessel, const POINT (&frame)[4])
{
    // The second cast is used untested, so the argument must be non-null and derive from one of
    // the two bases.
    if (auto* pFramed = dynamic_cast<CCPFramedIF*>(pVessel))
        pFramed->SetFrame(frame);
    else
        dynamic_cast<CCPIFBase2*>(pVessel)->SetFrame(frame);
}

void SetVesselLevel(CPgInterface* pVessel, double dLevel)
{
    if (auto* pFrame = dynamic_cast<CCPFrameVesselIF*>(pVessel))
        pFrame->SetLevelRatio(dLevel);
    else
        dynamic_cast<CCPStopperedVesselIF*>(pVessel)->SetLevelRatio(dLevel);
}

class CPFrameVessel : public ApparatusTest {
protected:
    // Answers null if the element made is not a T. T needs kClassTypeId; the stoppered vessels
    // name their id kTypeId and are made through CreateElement.
    template <class T>
    T* MakeVessel(POINT ptPress, POINT ptRelease)
    {
        return dynamic_cast<T*>(CreateElement(T::kClassTypeId, ptPress, ptRelease));
    }
    static void Reshape(CPgInterface* pImpl, int nCode, POINT pt)
    {
        // The hit code names the dragged handle and is set before BeginReshape, as a hit test
        // would have left it. One step to the final point is enough for the whole drag.
        pImpl->SetHitCode(nCode);
        PgDragRecord record;
        pImpl->BeginReshape(&record);
        record.ptCurrent = pt;
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
    // The pure liquid pixels on the row two below the liquid's top row: a run across the vessel
    // when the surface is horizontal on the screen, a pixel or two when it is turned with it.
    static int SurfaceRowCount(const pgtest::CPgTestSurface& surface)
    {
        for (int y = 0; y + 2 < surface.kHeight; ++y) {
            int nRow = 0;
            for (int x = 0; x < surface.kWidth; ++x)
                nRow += surface.At(x, y) == kLiquidPixel ? 1 : 0;
            if (nRow == 0)
                continue;
            int nBelow = 0;
            for (int x = 0; x < surface.kWidth; ++x)
                nBelow += surface.At(x, y + 2) == kLiquidPixel ? 1 : 0;
            return nBelow;
        }
        return 0;
    }
};

// Press and release fall on the same point, so the size comes from the class alone: the bottle is
// 1209 high and 1209 x 2 / 3 = 806 wide.
TEST_F(CPFrameVessel, AClickMakesEachVesselAtItsDefaultHeightWithItsWidthRule)
{
    struct ClickCase {
        WORD wClass;
        LONG nWidth;
        LONG nHeight;
        BYTE byFlags;
    };
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    static const ClickCase kCases[] = {
        {CCPPrickFillerIF::kClassTypeId, 328, 1613, 0},
        {CCPRgntBrttIF::kClassTypeId, 399, 1613, 0},
        {CCPShiJiPingIF::kClassTypeId, 806, 1209, 3},
    };
    for (const ClickCase& c : kCases) {
        SCOPED_TRACE(c.wClass);
        auto* pVessel = dynamic_cast<CCPFrameVesselIF*>(CreateElement(c.wClass, POINT{100, 50}, POINT{100, 50}));
        ASSERT_NE(pVessel, nullptr);
        const POINT* f = pVessel->GetFrame();
        EXPECT_EQ(f[1].x - f[0].x, c.nWidth);
        EXPECT_EQ(f[3].y - f[0].y, c.nHeight);
        EXPECT_EQ(f[0].x, 100);
        EXPECT_EQ(pVessel->GetApparatusFlags(), c.byFlags);
        EXPECT_EQ(pVessel->GetLevelRatio(), 0.6);
        // The three classes answer the same type and family ids; what tells them apart here is the
        // handle's class type id.
        EXPECT_EQ(pVessel->GetTypeId(), 12991);
        EXPECT_EQ(pVessel->GetFamilyId(), 10020);
        EXPECT_EQ(pVessel->GetHandle()->GetClassTypeId(), c.wClass);
    }
    // A drag sets the height; the pointer's x is not used.
    auto* pBottle = MakeVessel<CCPShiJiPingIF>(POINT{0, 0}, POINT{5000, 900});
    // 900 x 2 / 3 = 600, the same width rule as for a click.
    EXPECT_EQ(pBottle->GetFrame()[2].x, 600);
    EXPECT_EQ(pBottle->GetFrame()[2].y, 900);
}

TEST_F(CPFrameVessel, EachRecordReloadsAsItsOwnClassWithTheSameBytes)
{
    // nAfterFrame is the number of bytes a class writes beyond the record of a plain CCPIFBase2.
    // For the dropper the parts add up to 204, for the bottle to 148; the final 8 of each sum is
    // the level.
    struct RecordCase {
        WORD wClass;
        size_t nAfterFrame;
    };
    static const RecordCase kCases[] = {
        {CCPPrickFillerIF::kClassTypeId, 188},
        {CCPRgntBrttIF::kClassTypeId, 36 + 20 + 20 + 28 + 36 + 20 + 36 + 8},
        {CCPShiJiPingIF::kClassTypeId, 36 + 20 + 20 + 28 + 36 + 8},
    };
    for (const RecordCase& c : kCases) {
        SCOPED_TRACE(c.wClass);
        auto* pVessel = dynamic_cast<CCPFrameVesselIF*>(CreateElement(c.wClass, POINT{0, 0}, POINT{0, 0}));
        ASSERT_NE(pVessel, nullptr);
        // 0.25 differs from the start level of 0.6, so a reload that left the default in place
        // would be noticed.
        pVessel->SetLevelRatio(0.25);
        const std::vector<BYTE> bytes = ElementBytes(pVessel);
        // The level is the record's last word.
        EXPECT_EQ(At<double>(bytes, bytes.size() - 8), 0.25);
        const std::vector<BYTE> head = ElementBytes(CreateElement(CCPIFBase2::kClassTypeId, POINT{0, 0}, POINT{0, 0}));
        EXPECT_EQ(bytes.size() - head.size(), c.nAfterFrame);
        CPgInterface* pLoaded = LoadElement(static_cast<WORD>(pVessel->GetHandle()->GetClassTypeId()), bytes);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->GetClassTypeId(), c.wClass);
        EXPECT_EQ(ElementBytes(pLoaded), bytes);
        // One byte less cuts into the level, and the load has to fail as a whole instead of
        // keeping a default level.
        EXPECT_EQ(LoadElement(c.wClass, std::vector<BYTE>(bytes.begin(), bytes.end() - 1)), nullptr);
    }
}

TEST_F(CPFrameVessel, TheLevelHandleSitsOnTheCentreLineAndItsDragStaysWithinTheFrame)
{
    auto* pBottle = MakeVessel<CCPShiJiPingIF>(POINT{0, 0}, POINT{0, 1200});
    ASSERT_NE(pBottle, nullptr);
    // Height 1200 gives width 800, so the centre line is at 400; level 0.6 is measured down from
    // the top edge, 0.6 x 1200 = 720.
    EXPECT_EQ(pBottle->GetLevelPoint().x, 400);
    EXPECT_EQ(pBottle->GetLevelPoint().y, 720);
    EXPECT_EQ(pBottle->HitTest(POINT{420, 700}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pBottle->GetHitCode(), CCPFrameVesselIF::kLevelHitCode);
    // Pointers above or below the frame are held at 0.001 and 0.999, which keeps the dragged level
    // just off both edges.
    Reshape(pBottle, CCPFrameVesselIF::kLevelHitCode, POINT{400, -500});
    EXPECT_DOUBLE_EQ(pBottle->GetLevelRatio(), 0.001);
    Reshape(pBottle, CCPFrameVesselIF::kLevelHitCode, POINT{400, 5000});
    EXPECT_DOUBLE_EQ(pBottle->GetLevelRatio(), 0.999);
    // 300 / 1200 = 0.25; the pointer's x, here on the left edge, has no effect.
    Reshape(pBottle, CCPFrameVesselIF::kLevelHitCode, POINT{0, 300});
    EXPECT_DOUBLE_EQ(pBottle->GetLevelRatio(), 0.25);
    EXPECT_EQ(pBottle->GetFrame()[2].x, 800);
    EXPECT_EQ(pBottle->GetFrame()[2].y, 1200);

    // Half a turn about the centre: 60 % of the height from the P0-P1 edge, now at the bottom.
    pBottle->SetLevelRatio(0.6);
    // Angles are in hundredths of a degree, so 18000 is the half turn. The point at y 720 goes to
    // 2 x 600 - 720 = 480.
    pBottle->RotateBy(18000, 400, 600);
    EXPECT_EQ(pBottle->GetLevelPoint().x, 400);
    EXPECT_EQ(pBottle->GetLevelPoint().y, 480);

    // Where the level handle and a frame handle overlap, the level handle wins.
    auto* pSmall = MakeVessel<CCPShiJiPingIF>(POINT{0, 0}, POINT{0, 300});
    // On this frame of 200 by 300 the level lies at y 299.7, on top of the handle in the middle of
    // the bottom edge.
    pSmall->SetLevelRatio(0.999);
    EXPECT_EQ(pSmall->HitTest(POINT{100, 299}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pSmall->GetHitCode(), CCPFrameVesselIF::kLevelHitCode);
}

// The body's hit region follows the bottle when it turns, whether a drawing came between or not.
TEST_F(CPFrameVessel, TheBodyHitFollowsTheBottleWhenItTurns)
{
    auto* pBottle = MakeVessel<CCPShiJiPingIF>(POINT{0, 0}, POINT{0, 1200});
    ASSERT_NE(pBottle, nullptr);
    // Each point is the other's image in a half turn about the centre: 2 x 400 - 160 = 640 and 2 x
    // 600 - 960 = 240.
    const POINT ptBody = {160, 960}, ptTurnedBody = {640, 240};
    ExpectTheHitFollowsAHalfTurn(pBottle, ptBody, ptTurnedBody, POINT{400, 600});
}

TEST_F(CPFrameVessel, ALevelDragOnAFrameOfNoHeightKeepsTheLevel)
{
    auto* pFunnel = MakeVessel<CCPPrickFillerIF>(POINT{0, 0}, POINT{0, 1000});
    // P3 falls on P0 and P2 on P1, so the height is 0 and the pointer cannot be turned into a
    // ratio by dividing; the drag has to leave 0.3 alone.
    const POINT flat[4] = {{0, 0}, {200, 0}, {200, 0}, {0, 0}};
    pFunnel->SetFrame(flat);
    pFunnel->SetLevelRatio(0.3);
    Reshape(pFunnel, CCPFrameVesselIF::kLevelHitCode, POINT{100, 50});
    EXPECT_EQ(pFunnel->GetLevelRatio(), 0.3);
}

TEST_F(CPFrameVessel, StyleItemZeroSetsTheLiquidAndTheLinesSetTheOutline)
{
    auto* pDropper = MakeVessel<CCPRgntBrttIF>(POINT{0, 0}, POINT{0, 0});
    const SFillStyle glass = pDropper->GetBackgroundFill();
    const SFillStyle green(kFillSolid, 0x00FF00, 0, -1);
    pDropper->SetStyleItem(0, &green);
    EXPECT_EQ(pDropper->GetLiquidFill().crColor, 0x00FF00u);
    EXPECT_EQ(pDropper->GetBackgroundFill().crColor, glass.crColor);
    // The item number decides what the pointer refers to: item 0 is given a fill, item 1 a colour.
    const COLORREF crBlue = 0xFF0000;
    pDropper->SetStyleItem(1, &crBlue);
    EXPECT_EQ(pDropper->GetOutlineStyle().crColor, crBlue);
    EXPECT_EQ(pDropper->GetBulbFill().crColor, 255u) << "the bulb is red from its creation";
}

TEST_F(CPFrameVessel, EachSheetOffersItsPagesAndOkKeepsOnlyTheTwoFlagBits)
{
    struct SheetCase {
        WORD wClass;
        int nPages;
    };
    static const SheetCase kCases[] = {
        {CCPPrickFillerIF::kClassTypeId, 7}, {CCPRgntBrttIF::kClassTypeId, 6}, {CCPShiJiPingIF::kClassTypeId, 5}};
    for (const SheetCase& c : kCases) {
        SCOPED_TRACE(c.wClass);
        auto* pVessel = dynamic_cast<CCPFrameVesselIF*>(CreateElement(c.wClass, POINT{0, 0}, POINT{0, 0}));
        ASSERT_NE(pVessel, nullptr);
        // 0xFE has bit 0 clear and the higher bits set. OK keeps bits 0 and 1, so 0xFE & 3 = 2 is
        // left.
        pVessel->SetApparatusFlags(0xFE);
        // Static, because the sheet callback captures nothing and could not reach a plain local.
        static int s_nPages = 0;
        EXPECT_EQ(RunSheet(pVessel, [] {
                      s_nPages = Sheet()->GetPageCount();
                      EndSheet(IDOK);
                  }),
                  1);
        EXPECT_EQ(s_nPages, c.nPages);
        EXPECT_EQ(pVessel->GetApparatusFlags(), 2);
        pVessel->SetApparatusFlags(1);
        EXPECT_EQ(RunSheet(pVessel, [] { EndSheet(IDCANCEL); }), 0);
        EXPECT_EQ(pVessel->GetApparatusFlags(), 1);
    }
}

// Turned by 30 degrees, every liquid vessel keeps its surface horizontal on the screen.
TEST_F(CPFrameVessel, TurnedByThirtyDegreesEveryLiquidSurfaceIsOneDeviceRow)
{
    // Set before any vessel is made: with this default off the flask, for one, starts without its
    // liquid flag.
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    const SFillStyle liquid(kFillSolid, kLiquid, 0, -1);
    const SFillStyle none(kFillNone, 0, 0, -1);
    struct SurfaceCase {
        const char* pszName;
        WORD wClass;
        SIZE size;
        double dLevel;
    };
    const SurfaceCase kCases[] = {
        {"conical funnel", CCPPrickFillerIF::kClassTypeId, {90, 280}, 0.3},
        {"dropper", CCPRgntBrttIF::kClassTypeId, {110, 280}, 0.45},
        {"bottle", CCPShiJiPingIF::kClassTypeId, {160, 240}, 0.6},
        {"separating funnel", CCPFillerIF::kTypeId, {60, 290}, 0.2},
        {"volumetric flask", CCPContainerIF::kTypeId, {116, 280}, 0.8},
    };
    for (const SurfaceCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CPgInterface* pVessel = CreateElement(c.wClass, POINT{150, 10}, POINT{150, 10});
        ASSERT_NE(pVessel, nullptr);
        // Frames smaller than a click makes, to fit the surface.
        const POINT frame[4] = {{150, 10}, {150 + c.size.cx, 10}, {150 + c.size.cx, 10 + c.size.cy}, {150, 10 + c.size.cy}};
        SetVesselFrame(pVessel, frame);
        pVessel->SetStyleItem(0, &liquid);
        SetVesselLevel(pVessel, c.dLevel);
        if (auto* pFrame = dynamic_cast<CCPFrameVesselIF*>(pVessel))
            pFrame->SetBackgroundFill(none);
        else if (auto* pStoppered = dynamic_cast<CCPStopperedVesselIF*>(pVessel))
            pStoppered->SetBackgroundFill(none);
        // Turning about the middle of the bounds keeps the vessel near its place on the surface;
        // 3000 is 30 degrees.
        RECT rc;
        pVessel->GetBoundRect(&rc);
        pVessel->RotateBy(3000, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        pgtest::CPgTestSurface surface;
        pVessel->DrawShape(&surface.DC(), nullptr, 0);
        EXPECT_GE(SurfaceRowCount(surface), 25);
        const int nLiquid = surface.Count(kLiquidPixel);
        surface.Clear();
        // The dropper's glass covers its liquid unless the glass takes no fill.
        if (auto* pDropper = dynamic_cast<CCPRgntBrttIF*>(pVessel)) {
            pDropper->SetBackgroundFill(SFillStyle(kFillSolid, 0xC0C0C0, 0, -1));
            pDropper->DrawShape(&surface.DC(), nullptr, 0);
            // What shows is the ends of the surface line, which reach beyond the outline.
            EXPECT_LT(surface.Count(kLiquidPixel) * 20, nLiquid);
        }
    }
}

// A vessel drawn once and then changed draws as one made with the change from the start: none
// of the regions kept from the earlier drawing (figures, hit region, liquid) outlives it.
TEST_F(CPFrameVessel, AChangedVesselDrawsAsOneMadeWithTheChange)
{
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    const WORD kClasses[] = {CCPPrickFillerIF::kClassTypeId, CCPRgntBrttIF::kClassTypeId, CCPShiJiPingIF::kClassTypeId,
                             CCPFillerIF::kTypeId, CCPContainerIF::kTypeId};
    using Change = void (*)(CPgInterface*);
    // The first three changes alter the vessel itself. The last two leave it alone and alter only
    // how it is drawn, by a moved window origin or another resolution, which a kept region has to
    // follow too.
    struct Case {
        const char* pszName;
        Change change;
        POINT ptWindowOrg;
        int nDpi;
    };
    const Case kCases[] = {
        {"rotation", [](CPgInterface* p) { p->RotateBy(2500, 200, 150); }, {0, 0}, 0},
        {"frame",
         [](CPgInterface* p) {
             const POINT frame[4] = {{130, 20}, {230, 20}, {230, 290}, {130, 290}};
             SetVesselFrame(p, frame);
         },
         {0, 0}, 0},
        {"level", [](CPgInterface* p) { SetVesselLevel(p, 0.75); }, {0, 0}, 0},
        {"window origin", [](CPgInterface*) {}, {37, 21}, 0},
        {"zoom", [](CPgInterface*) {}, {0, 0}, kDocUnitsPerInch / 2},
    };
    const SFillStyle liquid(kFillSolid, kLiquid, 0, -1);
    const SFillStyle glass(kFillSolid, RGB(220, 230, 250), 0, -1);
    auto make = [&](WORD wClass, Change change) {
        CPgInterface* pVessel = CreateElement(wClass, POINT{150, 10}, POINT{150, 10});
        const POINT frame[4] = {{150, 10}, {240, 10}, {240, 280}, {150, 280}};
        SetVesselFrame(pVessel, frame);
        pVessel->SetStyleItem(0, &liquid);
        SetVesselLevel(pVessel, 0.35);
        if (auto* pFrame = dynamic_cast<CCPFrameVesselIF*>(pVessel))
            pFrame->SetBackgroundFill(glass);
        else
            dynamic_cast<CCPStopperedVesselIF*>(pVessel)->SetBackgroundFill(glass);
        // 6 degrees about the frame's centre, (150 + 240) / 2 = 195 and (10 + 280) / 2 = 145, so
        // each change starts from a turned vessel.
        pVessel->RotateBy(600, 195, 145);
        if (change != nullptr)
            change(pVessel);
        return pVessel;
    };
    auto picture = [](CPgInterface* pVessel, const Case& c) { return PixelsDrawnAt(pVessel, c.nDpi, c.ptWindowOrg); };
    const Case kUnchanged = {"", nullptr, {0, 0}, 0};
    for (const WORD wClass : kClasses) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << wClass << " " << c.pszName);
            CPgInterface* pVessel = make(wClass, nullptr);
            ASSERT_NE(pVessel, nullptr);
            // This drawing matters beyond its pixels: it fills the kept regions that the change
            // then has to invalidate.
            const std::vector<DWORD> before = picture(pVessel, kUnchanged);
            c.change(pVessel);
            const std::vector<DWORD> after = picture(pVessel, c);
            // Without this check a change that has no visible effect would pass the comparison
            // below.
            EXPECT_NE(after, before) << "the change shows";
            // The right side comes from a new vessel that was changed first and is drawn here for
            // the first time, so it holds no older region.
            EXPECT_EQ(after, picture(make(wClass, c.change), c));
        }
    }
}

TEST_F(CPFrameVessel, TheSeparatingFunnelStartsAtFourTenthsWithAWhiteStopcockAndItsLevelFollowsTheHeight)
{
    // A colour the stopcock must not take: it is expected to be white whatever this default says.
    m_pDoc->GetDrawingDefaults().cpgpPlug = SFillStyle(kFillSolid, 0x123456, 0, -1);
    auto* pFunnel = dynamic_cast<CCPFillerIF*>(CreateElement(CCPFillerIF::kTypeId, POINT{0, 0}, POINT{0, 0}));
    ASSERT_NE(pFunnel, nullptr);
    // 1613 / 4 = 403.25, cut to 403.
    ExpectFrame(pFunnel, {{0, 0}, {403, 0}, {403, 1613}, {0, 1613}});
    EXPECT_EQ(pFunnel->GetPlugFill().crColor, 0xFFFFFFu);
    EXPECT_EQ(pFunnel->GetVariant(), 2);
    const std::vector<BYTE> bytes = ElementBytes(pFunnel);
    // The record's last 216 bytes are looked into by offset: the level at 48 and, at 1, the same 2
    // that GetVariant answers.
    const size_t nBlock = bytes.size() - 216;
    EXPECT_EQ(At<double>(bytes, nBlock + 48), 0.4);
    EXPECT_EQ(bytes[nBlock + 1], 2);
    // The level handle comes after the frame handles: at 0.4 of the height on the centre line.
    EXPECT_EQ(pFunnel->HitTest(POINT{201, 645}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pFunnel->GetHitCode(), CCPFillerIF::kLevelHitCode);
    // This funnel lets the level reach 0 and 1 exactly, where the frame vessels stop at 0.001 and
    // 0.999.
    Reshape(pFunnel, CCPFillerIF::kLevelHitCode, POINT{200, -300});
    EXPECT_EQ(pFunnel->GetLevelRatio(), 0.0);
    Reshape(pFunnel, CCPFillerIF::kLevelHitCode, POINT{200, 2000});
    EXPECT_EQ(pFunnel->GetLevelRatio(), 1.0);
    // 1613 / 2 is the integer 806, and 806 / 1613 = 0.4997, hence the tolerance.
    Reshape(pFunnel, CCPFillerIF::kLevelHitCode, POINT{200, 1613 / 2});
    EXPECT_NEAR(pFunnel->GetLevelRatio(), 0.5, 0.001);
    ExpectFrame(pFunnel, {{0, 0}, {403, 0}, {403, 1613}, {0, 1613}});
    // A frame whose top and bottom edges meet has no height to measure the level by.
    const POINT flat[4] = {{0, 100}, {403, 100}, {403, 100}, {0, 100}};
    pFunnel->SetFrame(flat);
    // The level from the last drag, 0.4997, has to remain.
    Reshape(pFunnel, CCPFillerIF::kLevelHitCode, POINT{200, 50});
    EXPECT_NEAR(pFunnel->GetLevelRatio(), 0.5, 0.001);
    CPgInterface* pLoaded = LoadElement(CCPFillerIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ElementBytes(pLoaded), bytes);
}

TEST_F(CPFrameVessel, TheFlasksLevelStaysWithinItsBoundsAndIsDraggedWithoutTheLiquid)
{
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 0;
    auto* pFlask = dynamic_cast<CCPContainerIF*>(CreateElement(CCPContainerIF::kTypeId, POINT{0, 0}, POINT{0, 0}));
    ASSERT_NE(pFlask, nullptr);
    // The default above is off, so the flask is made without liquid; its level handle is expected
    // to work all the same.
    EXPECT_EQ(pFlask->GetApparatusFlags() & kCPFlagLiquid, 0);
    ExpectFrame(pFlask, {{0, 0}, {672, 0}, {672, 1613}, {0, 1613}});
    POINT ptHandle = pFlask->GetDeviceLevelPoint();
    EXPECT_EQ(pFlask->HitTest(ptHandle, 0, 0), kPgHitHandle);
    EXPECT_EQ(pFlask->GetHitCode(), CCPContainerIF::kLevelHitCode);
    // Far above and then far below the frame, the drag stops at the class's own two limits.
    Reshape(pFlask, CCPContainerIF::kLevelHitCode, POINT{336, -1000});
    EXPECT_DOUBLE_EQ(pFlask->GetLevelRatio(), CCPContainerIF::kLeastLevel);
    Reshape(pFlask, CCPContainerIF::kLevelHitCode, POINT{336, 9000});
    EXPECT_DOUBLE_EQ(pFlask->GetLevelRatio(), CCPContainerIF::kMostLevel);
    ExpectFrame(pFlask, {{0, 0}, {672, 0}, {672, 1613}, {0, 1613}});
    const std::vector<BYTE> bytes = ElementBytes(pFlask);
    // The level sits 40 bytes into the record's last 208, and what is stored is the limited value,
    // not the pointer's.
    EXPECT_EQ(At<double>(bytes, bytes.size() - 208 + 40), CCPContainerIF::kMostLevel);
}

} // namespace
} // namespace chemtest
