/*
 * Covers the two-terminal circuit symbols, which share one record: a kind, two ends, and a
 * component of given width and height placed at a percentage along the axis. Symbol points,
 * handles, terminals and drawing all follow from that record, so the helper writes it and
 * recomputes before a test looks at the result. Further tests damage saved bytes, draw the kinds
 * on a pixel surface, and finally run the modal property sheet through steps queued on the
 * headless host.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Pg/board/PgPointIFBase.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonCheckDlg.h"
#include "platform/host/HeadlessHost.h"
#include "physics/PageEleLightDlg.h"
#include "Pg/tests/PgTestSurface.h"
#include "physics/GPElectricLightIF.h"
#include "physics/tests/PhysicsFixture.h"
#include "physics/tests/SheetSteps.h"

namespace phystest {

class GPElectricLight : public PhysicsApparatus {
protected:
    // A symbol of the kind between the two ends, its component W x H at the position.
    CGPElectricLightIF* Symbol(int nKind, POINT a, POINT b, LONG nWidth, LONG nHeight, LONG nPosition = 50)
    {
        // Creation fills in the kind's default component size; the wanted size replaces it
        // afterwards, and Recompute brings the points and terminals into line. A null result is
        // passed on for the caller to check.
        CGPElectricLightIF* p = Create<CGPElectricLightIF>(a, b, nKind);
        if (p == nullptr)
            return nullptr;
        SEleLightRecord* r = p->GetRecord();
        r->nWidth = nWidth;
        r->nHeight = nHeight;
        r->nPosition = nPosition;
        p->Recompute();
        return p;
    }
    static POINT TerminalAt(CGPElectricLightIF* p, int i)
    {
        // A child that is not a point gives (-1, -1), a place that no expectation here uses, so
        // the comparison fails instead of the test crashing.
        auto* pPoint = dynamic_cast<CPgPointIFBase*>(p->GetChildPoint(i));
        POINT pt = {-1, -1};
        if (pPoint != nullptr)
            pPoint->GetPos(&pt);
        return pt;
    }
};

TEST_F(GPElectricLight, AClickGivesTheKindsDefaultLengthAndSizeAndA172ByteRecord)
{
    struct ClickCase {
        int nKind;
        LONG nLength, nWidth, nHeight;
    };
    // The sizes are whole or half millimetres at about 40.3 units each: 605 is 15 mm, 806 is 20 mm
    // and 242 is 6 mm.
    static const ClickCase kCases[] = {
        {kEleAmmeter, 605, 242, 242},        {kEleResistor, 806, 363, 121}, {kEleSlidingResistor, 1209, 544, 242},
        {kEleCustomMeter, 806, 242, 242},    {kEleDiode, 605, 282, 282},    {kEleSpring2, 1209, 121, 242},
    };
    for (const ClickCase& c : kCases) {
        SCOPED_TRACE(c.nKind);
        CGPElectricLightIF* p = Create<CGPElectricLightIF>(POINT{1000, 1000}, POINT{1000, 1000}, c.nKind);
        ASSERT_NE(p, nullptr);
        const SEleLightRecord& r = *p->GetRecord();
        EXPECT_EQ(r.byKind, c.nKind);
        EXPECT_EQ(r.x2 - r.x1, c.nLength);
        EXPECT_EQ(r.y2, r.y1);
        EXPECT_EQ(r.nWidth, c.nWidth);
        EXPECT_EQ(r.nHeight, c.nHeight);
        EXPECT_EQ(r.nPosition, 50);
        EXPECT_EQ(p->GetOwnRecordSize(), 172u);
        EXPECT_EQ(p->GetChildCount(), 2);
        EXPECT_EQ(TerminalAt(p, 1).x, 1000 + c.nLength);
    }
    // A drag of 6 mm or more keeps its length; the fill is white, the diode's black.
    CGPElectricLightIF* pDragged = Create<CGPElectricLightIF>(POINT{1000, 2000}, POINT{1300, 2100}, kEleLamp);
    EXPECT_EQ(pDragged->GetRecord()->x2, 1300);
    EXPECT_EQ(pDragged->GetRecord()->y2, 2100);
    EXPECT_EQ(pDragged->GetFill()->crColor, RGB(255, 255, 255));
    EXPECT_EQ(Create<CGPElectricLightIF>(POINT{0, 0}, POINT{0, 0}, kEleDiode)->GetFill()->crColor, RGB(0, 0, 0));
    EXPECT_EQ(pDragged->GetArrow()->nLength, 150);
}

TEST_F(GPElectricLight, TheLampsPointsHitsAndPositionHandleFollowTheAxis)
{
    CGPElectricLightIF* p = Symbol(kEleLamp, POINT{0, 0}, POINT{1000, 0}, 242, 242);
    ASSERT_NE(p, nullptr);
    const POINT* pts = p->GetSymbolPoints();
    // The centre is half of 1000, and the corners lie 242 / 2 = 121 from it on each side.
    EXPECT_EQ(pts[kElePtCentre].x, 500);
    EXPECT_EQ(pts[kElePtCentre].y, 0);
    EXPECT_EQ(pts[kElePtUpperLeft].x, 379);
    EXPECT_EQ(pts[kElePtUpperLeft].y, -121);
    EXPECT_EQ(pts[kElePtLowerRight].x, 621);
    EXPECT_EQ(pts[kElePtLowerRight].y, 121);
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // The points cover both ends, the centre, a corner, the component's inside, the bare wire at
    // (800, 2), and two misses. (900, 100) is level with the component's height but beside it,
    // where only the wire could be hit.
    static const HitCase kCases[] = {
        {{0, 0}, kGPHitHandle, kElePtStart},    {{1000, 2}, kGPHitHandle, kElePtEnd},
        {{500, 1}, kGPHitHandle, kElePtCentre}, {{620, 120}, kGPHitHandle, kElePtLowerRight},
        {{500, 100}, kGPHitBody, -1},          {{800, 2}, kGPHitBody, -1},
        {{500, 200}, 0, -1},                   {{900, 100}, 0, -1},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        // Clearing the code first keeps a handle left over from the previous case from satisfying
        // this one.
        p->SetHitCode(-1);
        EXPECT_EQ(p->HitTest(c.pt, 0, 0), c.nAnswer);
        if (c.nCode >= 0)
            EXPECT_EQ(p->GetHitCode(), c.nCode);
    }
    p->SetHitCode(kElePtCentre);
    Reshape(p, POINT{500, 0}, POINT{1600, 40});
    // The drop is projected on the axis and held between 0 and 100: 1600 gives 100, -300 gives 0
    // and 250 gives 25. The full range is allowed here, unlike the battery's 10 to 90.
    EXPECT_EQ(p->GetRecord()->nPosition, 100);
    Reshape(p, POINT{1000, 0}, POINT{-300, 0});
    EXPECT_EQ(p->GetRecord()->nPosition, 0);
    Reshape(p, POINT{0, 0}, POINT{250, 0});
    EXPECT_EQ(p->GetRecord()->nPosition, 25);
    // A square kind takes the larger extent for both sides; kind 33 keeps them apart.
    p->SetHitCode(kElePtUpperRight);
    // The position is 25, so the centre is at 250 and this corner at 250 + 121 = 371. The drop is
    // 100 from the centre along the axis and 60 across, giving 200 and 120; the larger is used for
    // both.
    Reshape(p, POINT{371, -121}, POINT{350, -60});
    EXPECT_EQ(p->GetRecord()->nWidth, 200);
    EXPECT_EQ(p->GetRecord()->nHeight, 200);
    CGPElectricLightIF* pRaised = Symbol(kEleRaisedLamp, POINT{0, 2000}, POINT{1000, 2000}, 242, 242);
    pRaised->SetHitCode(kElePtLowerRight);
    // This kind's lower side is a quarter of the height below the axis: 242 / 4 is about 60, hence
    // the grab at 2060. The drop is still 60 below, so the height becomes 4 * 60 = 240, while the
    // width becomes 2 * 100 = 200.
    Reshape(pRaised, POINT{621, 2060}, POINT{600, 2060});
    EXPECT_EQ(pRaised->GetRecord()->nWidth, 200);
    EXPECT_EQ(pRaised->GetRecord()->nHeight, 240);
}

TEST_F(GPElectricLight, TerminalsFollowTheEndsAndCoincidingEndsKeepThePosition)
{
    CGPElectricLightIF* p = Symbol(kEleVoltmeter, POINT{100, 100}, POINT{100, 900}, 200, 200, 30);
    EXPECT_EQ(p->GetSymbolPoints()[kElePtCentre].x, 100);
    // The axis is 800 long and points down, so 30 percent gives 100 + 240 = 340.
    EXPECT_EQ(p->GetSymbolPoints()[kElePtCentre].y, 340);
    // A quarter turn clockwise of the axis: the upper left corner lies on the axis's right.
    EXPECT_EQ(p->GetSymbolPoints()[kElePtUpperLeft].x, 200);
    EXPECT_EQ(p->GetSymbolPoints()[kElePtUpperLeft].y, 240);
    PgDragRecord move;
    move.szStep = SIZE{50, -20};
    p->MoveStep(&move);
    EXPECT_EQ(TerminalAt(p, 0).x, 150);
    EXPECT_EQ(TerminalAt(p, 0).y, 80);
    EXPECT_EQ(TerminalAt(p, 1).y, 880);
    p->SetHitCode(kElePtEnd);
    // Dropping the end on the start leaves an axis of zero length, on which the following centre
    // drag cannot be measured; the position must remain 30.
    Reshape(p, POINT{150, 880}, POINT{150, 80});
    EXPECT_EQ(TerminalAt(p, 1).y, 80);
    p->SetHitCode(kElePtCentre);
    Reshape(p, POINT{150, 80}, POINT{400, 500});
    EXPECT_EQ(p->GetRecord()->nPosition, 30);
    // A spring's body starts at L/2 - W/4 whatever the position says, and it has no centre handle.
    CGPElectricLightIF* pSpring = Symbol(kEleSpring1, POINT{0, 3000}, POINT{1000, 3000}, 100, 200, 90);
    // 1000 / 2 - 100 / 4 = 475; a position of 90 would have given 900 if it were used.
    EXPECT_EQ(pSpring->GetSymbolPoints()[kElePtCentre].x, 475);
    pSpring->SetHitCode(-1);
    EXPECT_EQ(pSpring->HitTest(POINT{475, 3000}, 0, 0), kGPHitBody);
    EXPECT_EQ(pSpring->GetHitCode(), -1);
}

TEST_F(GPElectricLight, ARecordReadsBackIdenticallyAndDamageFailsTheLoad)
{
    CGPElectricLightIF* p = Symbol(kEleCustomMeter, POINT{500, 500}, POINT{1500, 900}, 300, 300, 40);
    // Two bytes above 0x7F check that the symbol text is stored as raw bytes and not altered on
    // the way through the file.
    p->GetRecord()->szSymbol[0] = 0xA6;
    p->GetRecord()->szSymbol[1] = 0xB8;
    (void)Symbol(kEleZigzagSliding, POINT{500, 2000}, POINT{2000, 2000}, 500, 200);
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // The second symbol, of another kind, shows that the reader ends the first record exactly
    // where the next begins; both are compared byte for byte.
    ASSERT_EQ(pLoaded->GetObjects().size(), m_pBoard->GetObjects().size());
    auto* pMeter = dynamic_cast<CGPElectricLightIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pMeter, nullptr);
    EXPECT_EQ(OwnBytes(pMeter), OwnBytes(p));
    EXPECT_EQ(OwnBytes(dynamic_cast<CGPPhysicsIF*>(pLoaded->GetObjects().back()->GetImpl())),
              OwnBytes(dynamic_cast<CGPPhysicsIF*>(m_pBoard->GetObjects().back()->GetImpl())));
    EXPECT_EQ(pMeter->GetRecord()->nPosition, 40);
    EXPECT_EQ(TerminalAt(pMeter, 1).x, 1500);
    DestroyDrawableObject(pLoaded);

    // A symbol record with three child points is damage.
    const std::vector<BYTE> own = OwnBytes(p);
    // The meter's record is located by its own bytes within the board, so the test does not depend
    // on what the board writes before it. The check below is needed because the end iterator would
    // give an index outside the copy.
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    ASSERT_NE(at, bytes.end());
    std::vector<BYTE> damaged = bytes;
    const size_t nCountAt = 88;
    // The child count follows the 88-byte element record, and its low byte comes first. Changing
    // it from 2 to 3 leaves the length of the data the same, so only the count can be the reason
    // for the refusal.
    damaged[static_cast<size_t>(at - bytes.begin()) + nCountAt] = 3;
    EXPECT_EQ(Reload(damaged), nullptr);
    // The cuts remove one byte or a larger part of the tail, so the data runs out at different
    // places; each must fail the load as a whole.
    for (size_t nCut : {size_t{1}, size_t{84}, size_t{150}}) {
        SCOPED_TRACE(nCut);
        EXPECT_EQ(Reload(std::vector<BYTE>(bytes.begin(), bytes.end() - static_cast<long>(nCut))), nullptr);
    }
}

TEST_F(GPElectricLight, CapacitorPlatesAreSolidAndTheElectrolyticSecondPlateIsEmpty)
{
    pgtest::CPgTestSurface surface;
    auto plateInk = [&](int nKind, int x) {
        surface.Clear();
        CGPElectricLightIF* p = Symbol(nKind, POINT{50, 150}, POINT{350, 150}, 120, 120);
        // A green fill tells the two colours apart: solid plates have to read black, and a plate
        // painted with the fill would show up as green.
        p->GetFill()->crColor = RGB(0, 255, 0);
        p->DrawShape(&surface.DC(), nullptr, 0);
        // Plates: u from c - W/4 to c - W/12 and from c + W/12 to c + W/4 (c = 150).
        return surface.At(x, 130);
    };
    // With a width of 120 the plates cover 120 to 140 and 160 to 180 along the axis. The samples
    // at 130 and 170 are the middles of the plates, and 50 is the x at which the axis starts.
    EXPECT_EQ(plateInk(kEleCapacitor, 50 + 150 - 20), 0x000000u);
    EXPECT_EQ(plateInk(kEleCapacitor, 50 + 150 + 20), 0x000000u);
    EXPECT_EQ(plateInk(kEleElectrolytic, 50 + 150 - 20), 0x000000u);
    EXPECT_EQ(plateInk(kEleElectrolytic, 50 + 150 + 20), pgtest::CPgTestSurface::kWhite);
    // A symbol of no length draws nothing, not even its terminals.
    surface.Clear();
    // It is created with a real length because coinciding points would count as a click and
    // receive the default length. The end is then moved onto the start in the record alone, so
    // drawing itself has to notice the zero length.
    CGPElectricLightIF* pNone = Symbol(kEleLamp, POINT{100, 100}, POINT{300, 100}, 100, 100);
    pNone->GetRecord()->x2 = 100;
    pNone->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.CountInk(), 0);
}

TEST_F(GPElectricLight, EveryKindDrawsInkAndAnUnknownKindNothing)
{
    pgtest::CPgTestSurface surface;
    static const int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 33, 48, 49, 50, 51, 52, 53, 54, 64, 65, 80, 81, 82, 83, 84, 85};
    for (int nKind : kKinds) {
        SCOPED_TRACE(nKind);
        surface.Clear();
        CGPElectricLightIF* p = Symbol(nKind, POINT{40, 160}, POINT{380, 160}, 120, 80);
        p->DrawShape(&surface.DC(), nullptr, 0);
        EXPECT_GT(surface.CountInk(), 200);
        // Ink stays near the axis band.
        EXPECT_FALSE(surface.IsInk(200, 40));
    }
    surface.Clear();
    CGPElectricLightIF* pUnknown = Symbol(20, POINT{40, 160}, POINT{380, 160}, 120, 80);
    pUnknown->DrawShape(&surface.DC(), nullptr, 0);
    // A low bound instead of zero: a kind without a drawing must add no component, but small marks
    // such as the terminals may remain.
    EXPECT_LT(surface.CountInk(), 40);
}

TEST_F(GPElectricLight, TheSpringCheckTogglesEndSegmentsAndFormatToolsReachLineAndFill)
{
    CGPElectricLightIF* p = Symbol(kEleSpring2, POINT{0, 0}, POINT{1000, 0}, 100, 200);
    p->ApplyEndSegments(false);
    // Removing the segments swaps the kind for its bare counterpart, and asking again must not
    // step on to another kind. Only kinds with such a counterpart show the change.
    EXPECT_EQ(p->GetRecord()->byKind, kEleBareSpring2);
    p->ApplyEndSegments(false);
    EXPECT_EQ(p->GetRecord()->byKind, kEleBareSpring2);
    p->ApplyEndSegments(true);
    EXPECT_EQ(p->GetRecord()->byKind, kEleSpring2);
    const COLORREF crRed = RGB(255, 0, 0);
    // The item number decides what the pointer must refer to: a COLORREF for item 1, the line
    // colour, and a whole SFillStyle for item 0, the fill.
    p->SetStyleItem(1, &crRed);
    EXPECT_EQ(p->GetLineStyleRecord()->crColor, crRed);
    const SFillStyle blue{kFillSolid, RGB(0, 0, 255), 0, -1};
    p->SetStyleItem(0, &blue);
    EXPECT_EQ(p->GetFill()->crColor, RGB(0, 0, 255));
}

} // namespace phystest


namespace phystest {

// The sheet as the user runs it: the steps act on its pages, then press the button.
class GPElectricLightSheet : public GPElectricLight {
protected:
    // The host is reached through one shared instance, so each sheet test resets it and does not
    // hand its state to the next.
    void TearDown() override { CHeadlessHost::Get().Reset(); }
    static void Press(UINT nButton) { PressSheetButton(nButton); }
};

TEST_F(GPElectricLightSheet, CancelAfterChoosingTheVoltmeterGivesBackTheLamp)
{
    CGPElectricLightIF* p = Symbol(kEleLamp, POINT{0, 0}, POINT{1000, 0}, 242, 242);
    // The step runs inside ShowProperties, while the sheet is open. Its lambda captures nothing,
    // so the page count comes out through a static.
    static int s_nPages = 0;
    CHeadlessHost::Get().QueueStep([] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        s_nPages = pSheet != nullptr ? pSheet->GetPageCount() : 0;
        CPageEleLightDlg* pPage = PageOf<CPageEleLightDlg>(pSheet);
        ASSERT_NE(pPage, nullptr);
        ::CheckDlgButton(pPage->m_hWnd, IDC_ELE_VOLTMETER, BST_CHECKED);
        ::SendMessageW(pPage->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ELE_VOLTMETER, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(pPage->m_hWnd, IDC_ELE_VOLTMETER)));
        Press(IDCANCEL);
    });
    // The step has to be queued before this call, which returns only once the sheet is closed. The
    // kind is checked afterwards because the choice of the voltmeter must be undone on cancel.
    EXPECT_EQ(p->ShowProperties(0, 0, 0), FALSE);
    EXPECT_EQ(s_nPages, 3);
    EXPECT_EQ(p->GetRecord()->byKind, kEleLamp);
}

TEST_F(GPElectricLightSheet, TheEndSegmentsCheckTurnsSpring81Into84AndBack)
{
    CGPElectricLightIF* p = Symbol(kEleSpring2, POINT{0, 0}, POINT{1000, 0}, 100, 200);
    auto toggle = [] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        CPageCommonCheckDlg* pCheck = PageOf<CPageCommonCheckDlg>(pSheet);
        ASSERT_NE(pCheck, nullptr);
        const HWND h = pCheck->m_hWnd;
        // The step flips whatever state the box has, so one lambda serves both directions. This
        // also requires the box to open showing the current kind: checked for 81, unchecked for
        // 84.
        const UINT nState = ::IsDlgButtonChecked(h, IDC_COMMON_CHECK_FIRST);
        ::CheckDlgButton(h, IDC_COMMON_CHECK_FIRST, nState == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDC_COMMON_CHECK_FIRST, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(h, IDC_COMMON_CHECK_FIRST)));
        Press(IDOK);
    };
    CHeadlessHost::Get().QueueStep(toggle);
    EXPECT_EQ(p->ShowProperties(0, 0, 0), TRUE);
    EXPECT_EQ(p->GetRecord()->byKind, kEleBareSpring2);
    CHeadlessHost::Get().QueueStep(toggle);
    EXPECT_EQ(p->ShowProperties(0, 0, 0), TRUE);
    EXPECT_EQ(p->GetRecord()->byKind, kEleSpring2);
}

} // namespace phystest
