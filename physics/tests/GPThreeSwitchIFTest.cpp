/*
 * Checks a three-terminal symbol that is a switch or a triode depending on a variant byte, from
 * its size and hit areas to its properties page. Its measures derive from one unit, s, which is
 * the height: a switch is three units wide and a triode two. Code that writes the variant directly
 * must call ComputePoints before hit testing. The dialog test queues its user actions on the
 * headless host before it opens the sheet.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgPointIFBase.h"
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
    // The host is shared by the whole process, so a step still queued by one test must not run in
    // the dialog of another.
    void TearDown() override { CHeadlessHost::Get().Reset(); }
    static RECT Bounds(CGPBoxSymbolIF* p)
    {
        // ComputeExtent returns a pointer to the rectangle it was given, so the result is copied
        // out before the local goes away.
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
        // The first terminal is at half height: 1000 + 202 / 2 = 1101.
        EXPECT_EQ(ChildAt(p, 0).y, 1101);
        EXPECT_EQ(ChildAt(p, 2).x, 1000 + c.nWidth);
        EXPECT_EQ(p->GetOwnRecordSize(), 16u + 36u + 84u);
    }
    // A drag wider than three times its height sizes the switch from its width.
    CGPThreeSwitchIF* pWide = Create<CGPThreeSwitchIF>(POINT{0, 3000}, POINT{900, 3100}, kSwitchOpen);
    // 900 is more than three times the height of 100, so s is 900 / 3 = 300 and the switch is
    // higher than the drag.
    EXPECT_EQ(pWide->GetBlock()->s, 300);
}

TEST_F(GPBoxSymbol, ADrawnTriodeKeepsItsArrowInTheOutlineColourAndTheBladeHitsByVariant)
{
    CGPThreeSwitchIF* p = Create<CGPThreeSwitchIF>(POINT{100, 100}, POINT{100, 100}, kTriodeOuter);
    // Just the outline's colour is set here. The arrow is expected to hold it after Draw, so
    // drawing updates fields that are then saved with the record.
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
    // Writing the variant does not move the stored points, hence the call to ComputePoints. The
    // same spot that hit the open blade must now miss.
    pSwitch->GetBlock()->byVariant = kSwitchUpper;
    pSwitch->ComputePoints();
    EXPECT_EQ(pSwitch->HitTest(ptOpenBlade, 0, 0), 0);
    // The closed blade rises one unit for every two across, so 100 to the right and 50 up lies on
    // it.
    const POINT ptUpperBlade = {ptPivot.x + 100, ptPivot.y - 50};
    EXPECT_EQ(pSwitch->HitTest(ptUpperBlade, 0, 0), kGPHitBody);
}

TEST_F(GPBoxSymbol, TurningASwitchIntoATriodeOnThePageKeepsItsLeftEdgeAndCancelGivesItBack)
{
    CGPThreeSwitchIF* p = Create<CGPThreeSwitchIF>(POINT{500, 500}, POINT{500, 500}, kSwitchUpper);
    // Builds the step that plays the user while ShowProperties is waiting in its modal sheet;
    // nButton decides whether the sheet closes with OK or Cancel.
    auto choose = [](UINT nButton) {
        return [nButton] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            CPageSwitchDlg* pPage = nullptr;
            for (int i = 0; i < pSheet->GetPageCount() && pPage == nullptr; ++i)
                pPage = dynamic_cast<CPageSwitchDlg*>(pSheet->GetPageEntry(i).pPage);
            ASSERT_NE(pPage, nullptr);
            // This also runs on the second opening, where it proves that Cancel left the switch
            // unchanged. CheckDlgButton sends no click notification, so the step below sends
            // WM_COMMAND itself to let the page react.
            EXPECT_EQ(::IsDlgButtonChecked(pPage->m_hWnd, IDC_SWITCH_UPPER), BST_CHECKED);
            ::CheckDlgButton(pPage->m_hWnd, IDC_TRIODE_INNER, BST_CHECKED);
            ::SendMessageW(pPage->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TRIODE_INNER, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(pPage->m_hWnd, IDC_TRIODE_INNER)));
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nButton, 0);
        };
    };
    // The step has to be queued first, because ShowProperties does not return until the sheet is
    // closed.
    CHeadlessHost::Get().QueueStep(choose(IDCANCEL));
    EXPECT_EQ(p->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(p->GetBlock()->byVariant, kSwitchUpper);
    CHeadlessHost::Get().QueueStep(choose(IDOK));
    EXPECT_EQ(p->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(p->GetBlock()->byVariant, kTriodeInner);
    // The switch spanned x 500 to 1106. The triode is 2 * 202 wide from the same left edge, so its
    // right edge is 904 and its height is unchanged.
    ExpectRect(Bounds(p), RECT{500, 500, 904, 702});
}

} // namespace phystest
