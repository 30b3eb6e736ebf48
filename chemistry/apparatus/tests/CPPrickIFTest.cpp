/*
 * Checks the tube with its stopper: the size a click gives it, the flags it takes from the
 * document's drawing defaults, and the sheet's check box that hides the stopper. The defaults are
 * read when a tube is created, so each test sets them first.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "app/DrawingDefaults.h"
#include "chemistry/apparatus/CPPrickIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinUser.h"

namespace chemtest {
namespace {

class CPPrick : public ApparatusTest {};

TEST_F(CPPrick, AClickMakesATwentyByTenMillimetreTubeWithItsStopper)
{
    m_pDoc->GetDrawingDefaults().bDrawPolish = 0;
    auto* pTube = CreateAs<CCPPrickIF>(POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(pTube, nullptr);
    ExpectFrame(pTube, {{0, 0}, {806, 0}, {806, 403}, {0, 403}});
    // Bit 4 stands for the stopper and bit 2 for the three-D lines. The polish default adds the
    // second, so the next tube has 4 + 2 = 6.
    EXPECT_EQ(pTube->GetApparatusFlags(), 4);
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    EXPECT_EQ(CreateAs<CCPPrickIF>(POINT{0, 0}, POINT{0, 0})->GetApparatusFlags(), 6);
    // The tip reaches 1.008 of the width, just beyond the frame; the mouth is inside.
    EXPECT_EQ(pTube->HitTest(POINT{400, 112}, 0, 0), kPgHitInside);
    // This point is inside the 806 by 403 frame but below the tube, so the hit test follows the
    // shape and not the frame.
    EXPECT_EQ(pTube->HitTest(POINT{400, 300}, 0, 0), kPgHitMiss);
}

TEST_F(CPPrick, ClearingTheStopperItemHidesTheStopperAndKeepsTheThreeDLineBit)
{
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    auto* pTube = CreateAs<CCPPrickIF>(POINT{10, 10}, POINT{400, 210});
    pgtest::CPgTestSurface surface;
    pTube->DrawShape(&surface.DC(), nullptr, 0);
    // A pixel within the stopper, 30 right and 50 down from the frame's corner, is remembered for
    // comparison.
    const DWORD crPlug = surface.At(10 + 30, 10 + 50);
    static int s_nPages = 0;
    EXPECT_EQ(RunSheet(pTube, [] {
                  s_nPages = Sheet()->GetPageCount();
                  CTreeCtrl& tree = Sheet()->GetTree();
                  // The parts page is reached by the text of its tree item, and it is selected
                  // before its window is used. It is the last of six pages, index 5.
                  for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h)) {
                      if (tree.GetItemText(h) == u"自定义部件")
                          tree.SelectItem(h);
                  }
                  HWND hPage = Sheet()->GetPageEntry(5).pPage->m_hWnd;
                  ::CheckDlgButton(hPage, IDC_COMMON_CHECK_FIRST, BST_UNCHECKED);
                  ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_COMMON_CHECK_FIRST, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(hPage, IDC_COMMON_CHECK_FIRST)));
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nPages, 6);
    EXPECT_EQ(pTube->GetApparatusFlags(), 2);
    // Without clearing, the stopper's old pixels would remain under the second drawing.
    surface.Clear();
    pTube->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_NE(surface.At(10 + 30, 10 + 50), crPlug) << "the stopper is gone";
}

} // namespace
} // namespace chemtest
