/*
 * Runs whole property sheets without a user and checks what OK and Cancel leave in the symbols.
 * Each test queues a step, then calls ShowProperties; the step runs while the sheet is open, finds
 * its pages, changes controls, sends the matching notifications and presses a button.
 * ShowProperties answers 1 after OK and 0 after Cancel. What a step sees goes into static
 * variables, since its lambda captures nothing.
 */
#include <gtest/gtest.h>

#include "graphics/AttribSheetDlg.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageCommonRatioDlg.h"
#include "graphics/PropertyPageIds.h"
#include "physics/GPDialPlateIF.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/GPSWindingIF.h"
#include "physics/PageDialPlateDlg.h"
#include "physics/PageMagneticField.h"
#include "physics/tests/PhysicsFixture.h"
#include "physics/tests/SheetSteps.h"
#include "platform/host/HeadlessHost.h"

namespace phystest {

// The sheets as the user runs them: the steps act on their pages, then press a button.
class FieldSymbolSheets : public PhysicsApparatus {
protected:
    // Resets the shared host, so that a step left over from one test cannot run in the next.
    void TearDown() override { CHeadlessHost::Get().Reset(); }
};

TEST_F(FieldSymbolSheets, TheArrowPageShowsOnlyForAFieldOfLinesAsTheSheetOpens)
{
    CGPMagneticFieldIF* pField = Create<CGPMagneticFieldIF>(POINT{0, 0}, POINT{800, 800}, kFieldInto);
    static int s_nPages = 0;
    static BOOL s_bArrowPage = FALSE;
    auto count = [] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        s_nPages = pSheet != nullptr ? pSheet->GetPageCount() : 0;
        s_bArrowPage = PageOf<CPageArrowDlg>(pSheet) != nullptr;
        CPageMagneticField* pKind = PageOf<CPageMagneticField>(pSheet);
        ASSERT_NE(pKind, nullptr);
        ::CheckDlgButton(pKind->m_hWnd, IDC_FIELD_UP, BST_CHECKED);
        // CheckDlgButton only changes the button's state and sends no click, so the page learns of
        // the choice through this notification.
        NotifyControl(pKind->m_hWnd, IDC_FIELD_UP, BN_CLICKED);
        PressSheetButton(IDOK);
    };
    CHeadlessHost::Get().QueueStep(count);
    EXPECT_EQ(pField->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(s_nPages, 3) << "type, line and rotation";
    // The pages are chosen as the sheet opens. The first run starts with kFieldInto, so turning
    // the field to kFieldUp inside it adds no arrow page; the second run starts with kFieldUp and
    // has four pages.
    EXPECT_FALSE(s_bArrowPage);
    EXPECT_EQ(pField->GetRecord()->byKind, kFieldUp);
    CHeadlessHost::Get().QueueStep(count);
    EXPECT_EQ(pField->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(s_nPages, 4);
    EXPECT_TRUE(s_bArrowPage);
}

TEST_F(FieldSymbolSheets, TheCoilTakesItsFormAndTurnsOnOkWithinTheirRange)
{
    CGPSWindingIF* pCoil = Create<CGPSWindingIF>(POINT{100, 100}, POINT{1100, 100}, kWindingLoops);
    // Static so that the one step can be queued twice with different texts.
    static LPCWSTR s_pszTurns = u"";
    auto edit = [] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        CPageCommonRatioDlg* pKind = PageOf<CPageCommonRatioDlg>(pSheet);
        CPageCommonEditDlg* pTurns = PageOf<CPageCommonEditDlg>(pSheet);
        ASSERT_NE(pKind, nullptr);
        ASSERT_NE(pTurns, nullptr);
        // The seventh choice: the arches.
        const UINT nArches = IDC_COMMON_RADIO_FIRST + 6;
        ::CheckDlgButton(pKind->m_hWnd, nArches, BST_CHECKED);
        NotifyControl(pKind->m_hWnd, nArches, BN_CLICKED);
        ::SetDlgItemTextW(pTurns->m_hWnd, IDC_COMMON_EDIT_FIRST, s_pszTurns);
        NotifyControl(pTurns->m_hWnd, IDC_COMMON_EDIT_FIRST, EN_CHANGE);
        PressSheetButton(IDOK);
    };
    s_pszTurns = u"0";
    CHeadlessHost::Get().QueueStep(edit);
    EXPECT_EQ(pCoil->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(pCoil->GetKind(), kWindingArches);
    // The 0 is dropped by itself: the turns stay at 8, while the new form from the same OK is
    // taken.
    EXPECT_EQ(pCoil->GetTurns(), 8) << "a count of 0 is ignored";
    s_pszTurns = u"5000";
    CHeadlessHost::Get().QueueStep(edit);
    EXPECT_EQ(pCoil->ShowProperties(0, 0, 0), 1);
    // Too large a count is not ignored like 0 but cut to the maximum.
    EXPECT_EQ(pCoil->GetTurns(), kWindingMostTurns);
    // 12 is a count within the range, so only Cancel can be the reason that it does not arrive.
    CHeadlessHost::Get().QueueStep([] {
        CPageCommonEditDlg* pTurns = PageOf<CPageCommonEditDlg>(ActiveSheet());
        ASSERT_NE(pTurns, nullptr);
        ::SetDlgItemTextW(pTurns->m_hWnd, IDC_COMMON_EDIT_FIRST, u"12");
        NotifyControl(pTurns->m_hWnd, IDC_COMMON_EDIT_FIRST, EN_CHANGE);
        PressSheetButton(IDCANCEL);
    });
    EXPECT_EQ(pCoil->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(pCoil->GetTurns(), kWindingMostTurns) << "Cancel keeps the turns";
}

TEST_F(FieldSymbolSheets, CancelGivesTheDialItsBlockBackAndTheWaveShowsItsGapPage)
{
    CGPDialPlateIF* pDial = Create<CGPDialPlateIF>(POINT{100, 100}, POINT{100, 100}, kDialKindPlate);
    static int s_nPages = 0;
    CHeadlessHost::Get().QueueStep([] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        s_nPages = pSheet != nullptr ? pSheet->GetPageCount() : 0;
        CPageDialPlateDlg* pPage = PageOf<CPageDialPlateDlg>(pSheet);
        ASSERT_NE(pPage, nullptr);
        ::SetDlgItemTextW(pPage->m_hWnd, IDC_DIAL_START, u"45");
        NotifyControl(pPage->m_hWnd, IDC_DIAL_START, EN_CHANGE);
        PressSheetButton(IDCANCEL);
    });
    EXPECT_EQ(pDial->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(s_nPages, 4) << "outline, scale lines, background and the dial's own page";
    // 33000 is the start angle from before the sheet opened; the 45 typed into the page is gone.
    EXPECT_EQ(pDial->GetRecord()->nStartAngle, 33000);

    // Setting the kind directly makes the next sheet open with the wave's two pages instead of the
    // plate's four.
    pDial->GetRecord()->byKind = kDialKindWave;
    CHeadlessHost::Get().QueueStep([] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        s_nPages = pSheet != nullptr ? pSheet->GetPageCount() : 0;
        CPageCommonEditDlg* pGap = PageOf<CPageCommonEditDlg>(pSheet);
        ASSERT_NE(pGap, nullptr);
        ::SetDlgItemTextW(pGap->m_hWnd, IDC_COMMON_EDIT_FIRST, u"1.5");
        NotifyControl(pGap->m_hWnd, IDC_COMMON_EDIT_FIRST, EN_CHANGE);
        PressSheetButton(IDOK);
    });
    EXPECT_EQ(pDial->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(s_nPages, 2);
    // The text 1.5 is stored in hundredths, as 150.
    EXPECT_EQ(pDial->GetRecord()->nWaveGap, 150);
}

} // namespace phystest
