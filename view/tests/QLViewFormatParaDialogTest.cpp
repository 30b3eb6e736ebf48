// The paragraph and tab-stop commands run their sheets over the paragraph being edited and
// apply what OK gives back.
#include <gtest/gtest.h>

#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "text/ParaInfo.h"
#include "textdialogs/FormatDialogIds.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_para_dialog_test {

using qlview_format_test::CParagraphContainer;
using qlview_format_test::FormatCommandTest;

// Runs the paragraph sheet and the tab-stop sheet through the view's command route on the headless
// host. The view's page container is swapped for one that holds a single paragraph, so the sheet
// reads that paragraph and OK sends its change back there. Each test queues a step before it sends
// the command, because the sheet is answered from inside the command; the checks follow once the
// command has returned. What proves a change is the paragraph itself, the masks the container kept
// and the document's modified flag.
constexpr UINT kCmdParagraphDialog = 32802;
constexpr UINT kCmdTabStopDialog = 35499;

class ParagraphDialogTest : public FormatCommandTest {
protected:
    void SetUp() override
    {
        FormatCommandTest::SetUp();
        // The view's own container is kept so that TearDown can hand it back: m_container belongs
        // to the test and must not stay in the view after it.
        m_pSlidesShown = m_pView->GetPageContainer();
        m_pView->SetPageContainer(&m_container);
    }
    void TearDown() override
    {
        // Put back before the base TearDown, which still works on the view.
        m_pView->SetPageContainer(m_pSlidesShown);
        FormatCommandTest::TearDown();
    }
    // The sheet's only page, found by one of its controls.
    static HWND PageWith(UINT nControl)
    {
        // Takes the active window for the sheet, so it finds a page only from a queued step, while
        // the sheet is up.
        HWND hSheet = ::GetActiveWindow();
        for (HWND h = ::GetWindow(hSheet, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (::GetDlgItem(h, static_cast<int>(nControl)) != nullptr)
                return h;
        return nullptr;
    }
    static void PressOk() { CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); }

    CParagraphContainer m_container;
    CRichTextObj* m_pSlidesShown = nullptr;
};

TEST_F(ParagraphDialogTest, TheParagraphSheetShowsTheParagraphAndAppliesTheTypedIndent)
{
    *m_container.para.GetRightIndentPtr() = 1024;   // one inch
    CString strShown;
    CHeadlessHost::Get().QueueStep([&] {
        HWND hPage = PageWith(IDC_PARA_FIRST_INDENT);
        // A failed ASSERT leaves only this step, not the test, and the sheet then gets no OK from
        // it.
        ASSERT_NE(hPage, nullptr);
        WCHAR sz[64] = {};
        ::GetDlgItemTextW(hPage, static_cast<int>(IDC_PARA_RIGHT_INDENT), sz, 64);
        strShown = sz;
        ::SetDlgItemTextW(hPage, static_cast<int>(IDC_PARA_FIRST_INDENT), u"10");
        PressOk();
    });
    ASSERT_TRUE(Command(kCmdParagraphDialog));
    EXPECT_EQ(strShown, CString(u"25.400 毫米"));
    // The typed 10 counts as millimetres: 10000 thousandths * 1024 / 25400 = 403.1, which MulDiv
    // rounds to 403.
    EXPECT_EQ(m_container.para.GetFirstIndent(), MulDiv(10000, 1024, 25400));
    EXPECT_EQ(m_container.para.GetRightIndent(), 1024);
    ASSERT_EQ(m_container.arrMasks.size(), 1u);
    // Only the edited field may be in the mask; the right indent was shown but not changed, so its
    // bit stays out.
    EXPECT_EQ(m_container.arrMasks[0], static_cast<DWORD>(kParaMaskFirstIndent));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ParagraphDialogTest, ACancelledParagraphSheetChangesNothing)
{
    CHeadlessHost::Get().QueueStep([&] {
        HWND hPage = PageWith(IDC_PARA_FIRST_INDENT);
        ASSERT_NE(hPage, nullptr);
        ::SetDlgItemTextW(hPage, static_cast<int>(IDC_PARA_FIRST_INDENT), u"10");
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDCANCEL));
    });
    ASSERT_TRUE(Command(kCmdParagraphDialog));
    // An empty list means that no change was sent at all, not merely one that changed nothing.
    EXPECT_TRUE(m_container.arrMasks.empty());
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(ParagraphDialogTest, TheTabStopSheetListsTheStopsAndAppliesTheNewList)
{
    TABSTOP tab{};
    tab.byAlignment = 2;
    tab.nPosition = 1024;
    m_container.para.AddTabStop(tab);
    m_container.para.SetTabInterval(512);
    CString strFirstItem;
    CHeadlessHost::Get().QueueStep([&] {
        HWND hPage = PageWith(IDC_TAB_SET);
        ASSERT_NE(hPage, nullptr);
        WCHAR sz[64] = {};
        ::SendDlgItemMessageW(hPage, static_cast<int>(IDC_TAB_POSITION), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(sz));
        strFirstItem = sz;
        ::SetDlgItemTextW(hPage, static_cast<int>(IDC_TAB_POSITION), u"5");
        ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_TAB_SET, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hPage, static_cast<int>(IDC_TAB_SET))));
        PressOk();
    });
    ASSERT_TRUE(Command(kCmdTabStopDialog));
    EXPECT_EQ(strFirstItem, CString(u"25.40 毫米"));
    ASSERT_EQ(m_container.para.GetTabCount(), 2);
    // 5 mm is 500 hundredths: 500 * 1024 / 2540 = 201.6, rounded to 202. The new stop comes before
    // the old one at 1024, so the list is in order of position, not of entry.
    EXPECT_EQ(m_container.para.GetTabStop(0).nPosition, MulDiv(500, 1024, 2540));
    EXPECT_EQ(m_container.para.GetTabStop(1).nPosition, 1024);
    EXPECT_EQ(m_container.para.GetTabStop(1).byAlignment, 2);
    EXPECT_EQ(m_container.para.GetTabInterval(), 512);
    ASSERT_EQ(m_container.arrMasks.size(), 1u);
    // Setting the stop and pressing OK give one message for the whole list.
    EXPECT_EQ(m_container.arrMasks[0], static_cast<DWORD>(kParaMaskTabs));
}

} // namespace qlview_para_dialog_test
