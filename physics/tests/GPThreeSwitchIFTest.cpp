#include <gtest/gtest.h>

#include "Pg/PgPointIFBase.h"
#include "Pg/tests/PgTestSurface.h"
#include "graphics/AttribSheetDlg.h"
#include "physics/GPEBellIF.h"
#include "physics/GPThreeSwitchIF.h"
#include "physics/PageSwitchDlg.h"
#include "physics/tests/PhysicsFixture.h"
#include "platform/host/HeadlessHost.h"

namespace phystest {

class GPBoxSymbol : public PhysicsApparatus {
protected:
    void TearDown() override { CHeadlessHost::Get().Reset(); }
    static RECT Bounds(CGPBoxSymbolIF* p)
    {
        RECT rc;
        return *p->ComputeExtent(&rc);
    }
};

TEST_F(GPBoxSymbol, ASwitchClickIs606By202AndATriodeClick404By202)
{
    struct ClickCase {
        BYTE byVariant;
        LONG nWidth;
    };
    static const ClickCase kCases[] = {{kSwitchOpen, 606}, {kSwitchUpper, 606}, {kTriodeOuter, 404}, {kTriodeInner, 404}};
    for (const ClickCase& c : kCases) {
        SCOPED_TRACE(int(c.byVariant));
        CGPThreeSwitchIF* p = Create<CGPThreeSwitchIF>(POINT{1000, 1000}, POINT{1000, 1000}, c.byVariant);
        ASSERT_NE(p, nullptr);
        const RECT rc = Bounds(p);
        ExpectRect(rc, RECT{1000, 1000, 1000 + c.nWidth, 1202});
        EXPECT_EQ(p->GetBlock()->s, 202);
        EXPECT_EQ(p->GetChildCount(), 3);
        EXPECT_EQ(ChildAt(p, 0).x, 1000);
        EXPECT_EQ(ChildAt(p, 0).y, 1101);
        EXPECT_EQ(ChildAt(p, 2).x, 1000 + c.nWidth);
        EXPECT_EQ(p->GetOwnRecordSize(), 16u + 36u + 84u);
    }
    // A drag wider than three times its height sizes the switch from its width.
    CGPThreeSwitchIF* pWide = Create<CGPThreeSwitchIF>(POINT{0, 3000}, POINT{900, 3100}, kSwitchOpen);
    EXPECT_EQ(pWide->GetBlock()->s, 300);
}

TEST_F(GPBoxSymbol, ADrawnTriodeKeepsItsArrowInTheOutlineColourAndTheBladeHitsByVariant)
{
    CGPThreeSwitchIF* p = Create<CGPThreeSwitchIF>(POINT{100, 100}, POINT{100, 100}, kTriodeOuter);
    p->GetOutline()->crColor = RGB(200, 0, 0);
    pgtest::CPgTestSurface surface;
    p->Draw(&surface.DC(), nullptr, 0);
    EXPECT_EQ(p->GetArrow()->fill.crColor, RGB(200, 0, 0));
    EXPECT_EQ(p->GetArrow()->outline.crColor, RGB(200, 0, 0));
    // The emitter runs from (x0, y0 + s/4) to (x0 + s, y0 + s/2): the tip is its outer end.
    const LONG x0 = p->GetBlock()->x0, y0 = p->GetBlock()->y0, s = p->GetBlock()->s;
    EXPECT_EQ(p->GetArrow()->ptTip.x, x0 + s);
    EXPECT_EQ(p->GetArrow()->ptTip.y, y0 + s / 2);
    CPgCollect* pLoaded = nullptr;
    CGPThreeSwitchIF* pCopy = ExpectSameAfterReload(p, &pLoaded);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetArrow()->fill.crColor, RGB(200, 0, 0));
    DestroyDrawableObject(pLoaded);
    // The switch's open blade ends midway between the contacts; a closed blade only to its contact.
    CGPThreeSwitchIF* pSwitch = Create<CGPThreeSwitchIF>(POINT{0, 2000}, POINT{0, 2000}, kSwitchOpen);
    const POINT ptPivot = pSwitch->GetDrawPoints()[1];
    const POINT ptOpenBlade = {ptPivot.x + 150, ptPivot.y};
    EXPECT_EQ(pSwitch->HitTest(ptOpenBlade, 0, 0), kGPHitBody);
    pSwitch->GetBlock()->byVariant = kSwitchUpper;
    pSwitch->ComputePoints();
    EXPECT_EQ(pSwitch->HitTest(ptOpenBlade, 0, 0), 0);
    const POINT ptUpperBlade = {ptPivot.x + 100, ptPivot.y - 50};
    EXPECT_EQ(pSwitch->HitTest(ptUpperBlade, 0, 0), kGPHitBody);
}

TEST_F(GPBoxSymbol, TurningASwitchIntoATriodeOnThePageKeepsItsLeftEdgeAndCancelGivesItBack)
{
    CGPThreeSwitchIF* p = Create<CGPThreeSwitchIF>(POINT{500, 500}, POINT{500, 500}, kSwitchUpper);
    auto choose = [](UINT nButton) {
        return [nButton] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            CPageSwitchDlg* pPage = nullptr;
            for (int i = 0; i < pSheet->GetPageCount() && pPage == nullptr; ++i)
                pPage = dynamic_cast<CPageSwitchDlg*>(pSheet->GetPageEntry(i).pPage);
            ASSERT_NE(pPage, nullptr);
            EXPECT_EQ(::IsDlgButtonChecked(pPage->m_hWnd, IDC_SWITCH_UPPER), BST_CHECKED);
            ::CheckDlgButton(pPage->m_hWnd, IDC_TRIODE_INNER, BST_CHECKED);
            ::SendMessageW(pPage->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TRIODE_INNER, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(pPage->m_hWnd, IDC_TRIODE_INNER)));
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nButton, 0);
        };
    };
    CHeadlessHost::Get().QueueStep(choose(IDCANCEL));
    EXPECT_EQ(p->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(p->GetBlock()->byVariant, kSwitchUpper);
    CHeadlessHost::Get().QueueStep(choose(IDOK));
    EXPECT_EQ(p->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(p->GetBlock()->byVariant, kTriodeInner);
    ExpectRect(Bounds(p), RECT{500, 500, 904, 702});
}

TEST_F(GPBoxSymbol, BellFamilyClicksAndTerminals)
{
    struct BellCase {
        BYTE byVariant;
        LONG nSide;
        int nTerminals;
    };
    static const BellCase kCases[] = {{kBellBell, 242, 2},  {kBellPlus, 161, 0},    {kBellCross, 161, 0},
                                      {kBellAntenna, 242, 1}, {kBellGround, 242, 1}, {kBellSpeaker, 242, 2}};
    for (const BellCase& c : kCases) {
        SCOPED_TRACE(int(c.byVariant));
        CGPEBellIF* p = Create<CGPEBellIF>(POINT{800, 800}, POINT{800, 800}, c.byVariant);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetBlock()->s, c.nSide);
        ExpectRect(Bounds(p), RECT{800, 800, 800 + c.nSide, 800 + c.nSide});
        EXPECT_EQ(p->GetChildCount(), c.nTerminals);
        EXPECT_EQ(p->GetOwnRecordSize(), 16u + 36u + 36u + 20u);
    }
    CGPEBellIF* pBell = Create<CGPEBellIF>(POINT{0, 0}, POINT{0, 0}, kBellBell);
    pBell->GetBlock()->s = 800;
    pBell->ComputePoints();
    EXPECT_EQ(ChildAt(pBell, 0).x, 600);   // a quarter of the bottom side, from its right end
    EXPECT_EQ(ChildAt(pBell, 1).x, 200);
    EXPECT_EQ(ChildAt(pBell, 1).y, 800);
    CGPEBellIF* pSpeaker = Create<CGPEBellIF>(POINT{0, 2000}, POINT{0, 2000}, kBellSpeaker);
    pSpeaker->GetBlock()->s = 800;
    pSpeaker->ComputePoints();
    EXPECT_EQ(ChildAt(pSpeaker, 0).x, 0);
    EXPECT_EQ(ChildAt(pSpeaker, 0).y, 2300);   // 3/8 of the left side
    EXPECT_EQ(ChildAt(pSpeaker, 1).y, 2500);   // 5/8
    // A circle sign is hit anywhere inside its circle and does not turn.
    CGPEBellIF* pPlus = Create<CGPEBellIF>(POINT{3000, 3000}, POINT{3000, 3000}, kBellPlus);
    EXPECT_FALSE(pPlus->IsRotatable());
    pPlus->GetBlock()->s = 800;
    pPlus->Recompute();
    EXPECT_EQ(pPlus->HitTest(POINT{3300, 3500}, 0, 0), kGPHitBody);
    EXPECT_EQ(pPlus->HitTest(POINT{3080, 3080}, 0, 0), 0);
}

TEST_F(GPBoxSymbol, ALoudspeakerTurnedIntoAGroundKeepsItsTwoTerminalsThroughAReload)
{
    CGPEBellIF* p = Create<CGPEBellIF>(POINT{400, 400}, POINT{400, 400}, kBellSpeaker);
    p->GetBlock()->byVariant = kBellGround;
    p->Recompute();
    CPgCollect* pLoaded = nullptr;
    EXPECT_NE(ExpectSameAfterReload(p, &pLoaded), nullptr);
    DestroyDrawableObject(pLoaded);
    // A bell record with a wrong child count is damaged.
    CGPEBellIF* pAntenna = Create<CGPEBellIF>(POINT{400, 1400}, POINT{400, 1400}, kBellAntenna);
    pAntenna->GetBlock()->byVariant = kBellPlus;
    p->GetBlock()->byVariant = kBellAntenna;
    pAntenna->GetBlock()->byVariant = kBellBell;
    EXPECT_EQ(Reload(BoardBytes(m_pBoard)), nullptr);
}

} // namespace phystest
