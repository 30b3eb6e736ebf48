// The show setup sheet on a container's settings.

#include <gtest/gtest.h>

#include "app/ColourPicker.h"
#include "slides/ShowSettingsCommands.h"
#include "slides/SlideShowSetupSheet.h"
#include "slides/tests/ShowSetupDialogFixture.h"

using namespace show_dialog_test;

namespace show_setup_test {

// The open sheet and the window of its page.
CSlideShowSetupSheet* OpenSheet()
{
    // Modal sheets become the active window, so this finds the sheet from within a queued step.
    // The cast gives null when another kind of window is active, which is why each caller asserts
    // on the result before using it.
    return dynamic_cast<CSlideShowSetupSheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

// The handle belongs to the page window, so ask for it only while the sheet is open.
HWND PageOf(CSlideShowSetupSheet* pSheet) { return pSheet->GetPage(0)->m_hWnd; }

} // namespace show_setup_test

using show_setup_test::OpenSheet;
using show_setup_test::PageOf;

class ShowSettingsSetupDialogTest : public CShowDialogFixture {};

TEST_F(ShowSettingsSetupDialogTest, CancelLeavesThePenColourAndEveryOtherField)
{
    CShowSettings settings;
    settings.crPen = 0x00FF00;
    bool bChecked = false;
    // ShowSetupDialog returns only once the sheet is closed, so the step that drives the sheet
    // must be queued before the call. bChecked then proves that the step ran and found the sheet.
    Host().QueueStep([&] {
        CSlideShowSetupSheet* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        bChecked = true;
        CString strTitle;
        pSheet->GetWindowText(strTitle);
        EXPECT_EQ(strTitle, CString(u"设置放映方式"));
        // The working copy starts red.
        EXPECT_EQ(pSheet->GetWorkingCopy().crPen, kDefaultShowPenColour);
        Click(PageOf(pSheet), kIdcShowLoop);
        // Click only queues the mouse input. A second step queued behind it sees the working copy
        // after the click has been handled.
        Host().QueueStep([pSheet] {
            EXPECT_EQ(pSheet->GetWorkingCopy().nLoop, 1);
            Click(pSheet->m_hWnd, IDCANCEL);
        });
    });
    EXPECT_FALSE(ShowSetupDialog(&settings, 0, u"", nullptr));
    EXPECT_TRUE(bChecked);
    // By now the working copy held a red pen and a loop value of 1. Finding green and 0 here shows
    // that Cancel dropped the copy and that the edits never touched the caller's settings.
    EXPECT_EQ(settings.crPen, 0x00FF00u);
    EXPECT_EQ(settings.nLoop, 0);
}

TEST_F(ShowSettingsSetupDialogTest, ControlsFollowTheSettingsAndOkStoresTheEdits)
{
    CShowSettings settings;
    settings.crPen = 0x00FF00;
    // A negative start is shown as 0 in the edit field, while the end value 3 is shown unchanged.
    settings.nFrom = -4;
    settings.nTo = 3;
    settings.pList->m_arrShows.resize(2);
    settings.pList->m_arrShows[0].nNumber = 3;
    SetShowName(settings.pList->m_arrShows[0].szName, u"复习");
    settings.pList->m_arrShows[1].nNumber = 8;
    SetShowName(settings.pList->m_arrShows[1].szName, u"提高");
    // This is the number of a show and not its index. Number 8 sits in entry 1, so the combo box
    // must come up with item 1 selected.
    settings.pList->m_nSelectedNumber = 8;
    Host().QueueStep([&] {
        CSlideShowSetupSheet* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        HWND hPage = PageOf(pSheet);
        EXPECT_EQ(::IsDlgButtonChecked(hPage, kIdcShowTypeSpeaker), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(IsItemEnabled(hPage, kIdcShowStatusBar));
        EXPECT_FALSE(IsItemEnabled(hPage, kIdcShowFrom));
        EXPECT_FALSE(IsItemEnabled(hPage, kIdcShowMonitor));
        EXPECT_FALSE(IsItemEnabled(hPage, kIdcShowPresenterView));
        EXPECT_EQ(ItemText(hPage, kIdcShowFrom), CString(u"0"));
        EXPECT_EQ(ItemText(hPage, kIdcShowTo), CString(u"3"));
        EXPECT_EQ(::IsDlgButtonChecked(hPage, kIdcShowNoNarration), static_cast<UINT>(BST_CHECKED));
        HWND hCombo = ::GetDlgItem(hPage, kIdcShowCustomCombo);
        EXPECT_EQ(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(::SendMessageW(::GetDlgItem(hPage, kIdcShowResolution), CB_GETCURSEL, 0, 0), 3);
        Click(hPage, kIdcShowTypeWindow);
        Click(hPage, kIdcShowSlidesRange);
        // The outer lambda has returned by the time this one runs, so the pointer and handles are
        // captured by value; references to its locals would dangle. Both radio button clicks have
        // been handled by then, which is what enables the two fields.
        Host().QueueStep([pSheet, hPage, hCombo] {
            EXPECT_TRUE(IsItemEnabled(hPage, kIdcShowStatusBar));
            EXPECT_TRUE(IsItemEnabled(hPage, kIdcShowFrom));
            ::SetDlgItemTextW(hPage, kIdcShowFrom, u"2");
            ::SetDlgItemTextW(hPage, kIdcShowTo, u"5");
            ::SendMessageW(hCombo, CB_SETCURSEL, 0, 0);
            ::SendMessageW(hPage, CPN_SELENDOK, 0x00C0FFEE & 0xFFFFFF, kIdcShowPenColour);
            Click(pSheet->m_hWnd, IDOK);
        });
    });
    EXPECT_TRUE(ShowSetupDialog(&settings, 0, u"", nullptr));
    EXPECT_EQ(settings.nShowType, kShowTypeWindow);
    EXPECT_EQ(settings.nSlides, kShowSlidesRange);
    EXPECT_EQ(settings.nFrom, 2);
    EXPECT_EQ(settings.nTo, 5);
    // The step chose combo item 0, and the settings store that show's number, 3, rather than the
    // item index.
    EXPECT_EQ(settings.pList->m_nSelectedNumber, 3);
    EXPECT_EQ(settings.crPen, 0x00C0FFEEu & 0xFFFFFF);
    EXPECT_EQ(settings.nResolution, kShowResolutionCurrent);
}

TEST_F(ShowSettingsSetupDialogTest, OkWithoutAChoiceKeepsTheStoredShowAndStoresRedPens)
{
    CShowSettings settings;
    settings.crPen = 0x00FF00;
    settings.pList->m_arrShows.resize(1);
    settings.pList->m_arrShows[0].nNumber = 2;
    settings.pList->m_nSelectedNumber = 9;   // deleted since
    Host().QueueStep([&] {
        CSlideShowSetupSheet* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        // No show has the number 9, so the combo box has no selection and answers -1.
        EXPECT_EQ(::SendMessageW(::GetDlgItem(PageOf(pSheet), kIdcShowCustomCombo), CB_GETCURSEL, 0, 0), -1);
        Click(pSheet->m_hWnd, IDOK);
    });
    EXPECT_TRUE(ShowSetupDialog(&settings, 0, u"", nullptr));
    // Without a selection there is no number to take over, so OK leaves the old 9 in place instead
    // of writing -1.
    EXPECT_EQ(settings.pList->m_nSelectedNumber, 9);
    // The pen changes although nobody touched it: the working copy starts with the default pen,
    // and OK stores the copy over the green.
    EXPECT_EQ(settings.crPen, kDefaultShowPenColour);
}

TEST_F(ShowSettingsSetupDialogTest, TheCommandEditsTheContainersSettingsAndMarksTheDocument)
{
    CRichTextObj* pSlides = SlidesWithPages(2);
    pSlides->SetDocument(&m_qlDoc);
    // Building the pages may already have marked the document. Clearing the flag makes sure that
    // the check at the end sees only what the command did.
    m_qlDoc.SetModifiedFlag(FALSE);
    Host().QueueStep([&] {
        CSlideShowSetupSheet* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        Click(PageOf(pSheet), kIdcShowNoAnimation);
        Host().QueueStep([pSheet] { Click(pSheet->m_hWnd, IDOK); });
    });
    EXPECT_TRUE(RunShowSetupCommand(pSlides, nullptr));
    EXPECT_EQ(pSlides->GetShowSettings()->nNoAnimation, 1);
    EXPECT_TRUE(m_qlDoc.IsModified());
}
