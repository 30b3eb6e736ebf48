/*
 * Checks a winding's click size, child points, hit areas, arrows, coil drawing and property sheet.
 * The tests read and write the block behind GetBlock directly, then call Draw or Recompute and
 * look at the arrows or the ink. The sheet test queues its user actions on the headless host
 * before ShowProperties opens the sheet.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgPointIFBase.h"
#include "Pg/tests/PgTestSurface.h"
#include "physics/GPWindingIF.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/host/HeadlessHost.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPWinding : public PhysicsApparatus {
protected:
    static void ExpectPoint(POINT pt, POINT expected)
    {
        EXPECT_EQ(pt.x, expected.x);
        EXPECT_EQ(pt.y, expected.y);
    }
};

TEST_F(GPWinding, AWindingClickIs323By403AndItsMiddleAnswersNothing)
{
    CGPWindingIF* p = Create<CGPWindingIF>(POINT{1000, 1000}, POINT{1000, 1000}, 1);
    ASSERT_NE(p, nullptr);
    const SWindingBlock& b = *p->GetBlock();
    EXPECT_EQ(b.x1 - b.x0, 323);
    EXPECT_EQ(b.y1 - b.y0, 403);
    EXPECT_EQ(b.nSide, 1);
    EXPECT_EQ(b.bForward, 1);
    EXPECT_EQ(p->GetOwnRecordSize(), 32u + 36u + 84u + 84u);
    ExpectPoint(ChildAt(p, 0), POINT{1000, 1000});
    ExpectPoint(ChildAt(p, 1), POINT{1000, 1403});
    // (1161, 1201) is the centre, 161 and 201 units in from the corner, and it must not hit. The
    // next two points lie near the right side and on the top edge.
    EXPECT_EQ(p->HitTest(POINT{1161, 1201}, 0, 0), 0);
    EXPECT_EQ(p->HitTest(POINT{1300, 1100}, 0, 0), kGPHitBody);
    EXPECT_EQ(p->HitTest(POINT{1100, 1000}, 0, 0), kGPHitBody);
    CGPWindingIF* pLeft = Create<CGPWindingIF>(POINT{3000, 1000}, POINT{3000, 1000}, 0);
    EXPECT_EQ(pLeft->GetBlock()->bForward, 0);
    // Variant 0 has its child point on the right side, at 3000 + 323, where variant 1 has it on
    // the left.
    ExpectPoint(ChildAt(pLeft, 0), POINT{3323, 1000});
    CPgCollect* pLoaded = nullptr;
    // The reload helper compares the board's first element, which is p because it was created
    // before pLeft.
    EXPECT_NE(ExpectSameAfterReload(p, &pLoaded), nullptr);
    DestroyDrawableObject(pLoaded);
}

TEST_F(GPWinding, ForwardOffSwapsTheArrowsAndALowWindingDrawsNoCoil)
{
    CGPWindingIF* p = Create<CGPWindingIF>(POINT{50, 50}, POINT{250, 250}, 1);
    pgtest::CPgTestSurface surface;
    p->Draw(&surface.DC(), nullptr, 0);
    EXPECT_EQ(p->GetArrow(0)->nRotation, 0);
    // Rotations are in hundredths of a degree, so 18000 is a half turn. They are read after a
    // Draw, both before and after the flag changes.
    EXPECT_EQ(p->GetArrow(1)->nRotation, 18000);
    p->GetBlock()->bForward = 0;
    p->Draw(&surface.DC(), nullptr, 0);
    EXPECT_EQ(p->GetArrow(0)->nRotation, 18000);
    EXPECT_EQ(p->GetArrow(1)->nRotation, 0);
    // d = 1 mm is 40 units: a winding 60 high fits no loop of 80; its coil line stays bare.
    auto coilInk = [&](LONG nHeight) {
        p->GetBlock()->y1 = p->GetBlock()->y0 + nHeight;
        p->GetBlock()->bShowCurrent = 0;
        p->Recompute();
        pgtest::CPgTestSurface s;
        p->Draw(&s.DC(), nullptr, 0);
        int n = 0;
        for (int y = 52; y < 50 + nHeight - 2; ++y)
            for (int x = 212; x < 260; ++x)
                n += s.IsInk(x, y) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(coilInk(60), 0);
    EXPECT_GT(coilInk(200), 0);
}

TEST_F(GPWinding, ForwardSwitchedOffOnTheSheetIsKeptOnOkAndCancelKeepsTheWinding)
{
    CGPWindingIF* p = Create<CGPWindingIF>(POINT{500, 500}, POINT{500, 500}, 1);
    auto toggleForward = [](UINT nButton) {
        // The button is captured by value because the step runs after toggleForward has returned.
        return [nButton] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            EXPECT_EQ(pSheet->GetPageCount(), 6);
            CPageCommonCheckDlg* pCheck = nullptr;
            for (int i = 0; i < pSheet->GetPageCount() && pCheck == nullptr; ++i)
                pCheck = dynamic_cast<CPageCommonCheckDlg*>(pSheet->GetPageEntry(i).pPage);
            ASSERT_NE(pCheck, nullptr);
            const HWND h = pCheck->m_hWnd;
            // CheckDlgButton changes the mark without sending a click, so the page is told by the
            // WM_COMMAND that follows.
            constexpr UINT nForward = IDC_COMMON_CHECK_FIRST + 1;
            ::CheckDlgButton(h, nForward, BST_UNCHECKED);
            ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(nForward, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(h, nForward)));
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nButton, 0);
        };
    };
    // Cancel goes first: the flag must still be 1 afterwards, which leaves the OK run something to
    // switch off.
    CHeadlessHost::Get().QueueStep(toggleForward(IDCANCEL));
    EXPECT_EQ(p->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(p->GetBlock()->bForward, 1);
    CHeadlessHost::Get().QueueStep(toggleForward(IDOK));
    EXPECT_EQ(p->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(p->GetBlock()->bForward, 0);
    CHeadlessHost::Get().Reset();
}

} // namespace phystest
