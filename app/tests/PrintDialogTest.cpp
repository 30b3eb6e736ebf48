// The program's print dialog: its texts and lists, the enabling of the handout controls, the
// settings reaching the document only on OK, the current-slide range and the thumbnail.

#include <gtest/gtest.h>

#include "app/MyPrintDialog.h"
#include "app/tests/AppTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"

namespace print_dialog_test {

using apptest::Host;
using namespace lumora::printdlg;

// Each test queues its steps, then calls DoModal, which blocks until a queued click on OK or
// Cancel ends the dialog. The settings are checked after that, in the dialog's working copy and in
// the record bound to it.
class PrintDialogTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The queued steps look up controls in a real window, so the host has to show the common
        // dialog.
        Host().SetShowsCommonDialogs(TRUE);
        m_dlg.m_pd.nMinPage = 1;
        m_dlg.m_pd.nMaxPage = 3;
    }
    // The active window is looked up when the step runs, since the dialog does not exist yet at
    // the time of queueing. The callable is copied, but anything it captures by reference must
    // live until DoModal returns.
    template <typename F>
    static void Step(F f)
    {
        Host().QueueStep([f] { f(::GetActiveWindow()); });
    }
    static void Click(UINT nID)
    {
        // The control can only be found while the dialog is open, so the click is queued from
        // inside a step.
        Step([nID](HWND hDlg) { Host().QueueClickCenter(::GetDlgItem(hDlg, static_cast<int>(nID))); });
    }
    // The item is a position in the list, not the value shown: in the slides-per-page list
    // position 3 is 4 slides and position 5 is 9. Setting the selection sends no notification, so
    // CBN_SELCHANGE follows by hand.
    static void Choose(UINT nList, int nItem)
    {
        Step([nList, nItem](HWND hDlg) {
            HWND hList = ::GetDlgItem(hDlg, static_cast<int>(nList));
            ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
            ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        });
    }
    static bool IsEnabled(HWND hDlg, UINT nID) { return ::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(nID))) != FALSE; }
    static CString Text(HWND hDlg, UINT nID)
    {
        WCHAR sz[64] = {};
        ::GetDlgItemTextW(hDlg, static_cast<int>(nID), sz, 64);
        return CString(sz);
    }

    CMyPrintDialog m_dlg{FALSE, kMyPrintDialogFlags, nullptr};
};

TEST_F(PrintDialogTest, TheControlsCarryTheTableTextsAndStartFromTheSettings)
{
    // The fields are content, colour mode, slides per page, handout order and option bits. Order 0
    // is down. Of the bits, 0x01 is fit to paper, 0x02 frame slides and 0x10 high quality, so 0x11
    // checks the first and the last and leaves the frame off.
    PRINTOPTIONS options{kPrintContentHandouts, 2, 9, 0, 0x11};
    EXPECT_EQ(m_dlg.BindOptions(&options), 1);
    bool bLooked = false;
    Step([&](HWND hDlg) {
        WCHAR szCaption[32] = {};
        ::GetWindowTextW(hDlg, szCaption, 32);
        EXPECT_EQ(CString(szCaption), CString(u"打印"));
        EXPECT_EQ(Text(hDlg, kIdPrinterGroup), CString(u"打印机"));
        EXPECT_EQ(Text(hDlg, kIdcHandoutGroup), CString(u"特殊处理"));
        EXPECT_EQ(Text(hDlg, kIdcPrintContent), CString(u"讲义"));
        EXPECT_EQ(Text(hDlg, kIdcColorMode), CString(u"纯黑白"));
        EXPECT_EQ(Text(hDlg, kIdcSlidesPerPage), CString(u"9"));
        EXPECT_EQ(::SendDlgItemMessageW(hDlg, static_cast<int>(kIdcPrintContent), CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdcOrderDown)), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdcFitToPaper)), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdcFrameSlides)), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdcHighQuality)), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, static_cast<int>(kIdcPrintAsBitmap))));
        EXPECT_TRUE(IsEnabled(hDlg, kIdcOrderAcross));
        bLooked = true;
    });
    Click(IDCANCEL);
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    // Without this flag the test would also pass if the step never ran, because its checks would
    // simply be skipped.
    EXPECT_TRUE(bLooked);
}

TEST_F(PrintDialogTest, TheHandoutControlsFollowTheContentAndTheSlidesPerPage)
{
    // Three slides to a page leave the slides-per-page list enabled but give no choice between
    // across and down, so the order buttons start disabled.
    PRINTOPTIONS options{kPrintContentHandouts, 0, 3, 1, 0x06};
    ASSERT_EQ(m_dlg.BindOptions(&options), 1);
    Step([](HWND hDlg) {
        EXPECT_TRUE(IsEnabled(hDlg, kIdcSlidesPerPage));
        EXPECT_FALSE(IsEnabled(hDlg, kIdcOrderAcross));
        EXPECT_FALSE(IsEnabled(hDlg, kIdcOrderDown));
    });
    Choose(kIdcPrintContent, kPrintContentNotes);
    Step([](HWND hDlg) {
        EXPECT_FALSE(IsEnabled(hDlg, kIdcSlidesPerPage));
        EXPECT_FALSE(IsEnabled(hDlg, kIdcOrderAcross));
        EXPECT_FALSE(IsEnabled(hDlg, kIdcOrderDown));
    });
    Choose(kIdcPrintContent, kPrintContentHandouts);
    // Position 5 selects 9 slides, and the order buttons come on together with the larger count.
    Choose(kIdcSlidesPerPage, 5);
    Step([](HWND hDlg) {
        EXPECT_TRUE(IsEnabled(hDlg, kIdcSlidesPerPage));
        EXPECT_TRUE(IsEnabled(hDlg, kIdcOrderAcross));
        EXPECT_TRUE(IsEnabled(hDlg, kIdcOrderDown));
    });
    Click(IDCANCEL);
    ASSERT_EQ(m_dlg.DoModal(), IDCANCEL);
    // The dialog edits a working copy, which still holds the chosen 9 after Cancel, while the
    // bound record keeps 3.
    EXPECT_EQ(m_dlg.GetWorkingOptions().nSlidesPerPage, 9);
    // Cancel keeps the document's settings, the new count included.
    EXPECT_EQ(options.nContent, kPrintContentHandouts);
    EXPECT_EQ(options.nSlidesPerPage, 3);
}

TEST_F(PrintDialogTest, OkCopiesTheWorkingSettingsIntoTheBoundRecordOnly)
{
    PRINTOPTIONS options{kPrintContentSlides, 0, 6, 1, 0x20 | 0x06};
    ASSERT_EQ(m_dlg.BindOptions(&options), 1);
    // The order of the steps matters. Handouts come first because the slides-per-page list is
    // disabled for slides, and the order button is clicked only after the count is set to 4, which
    // keeps it enabled.
    Choose(kIdcPrintContent, kPrintContentHandouts);
    Choose(kIdcColorMode, 1);
    Choose(kIdcSlidesPerPage, 3);
    Click(kIdcOrderDown);
    Click(kIdcFitToPaper);
    Click(kIdcFrameSlides);
    Click(IDOK);
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(options.nContent, kPrintContentHandouts);
    EXPECT_EQ(options.nColorMode, 1);
    EXPECT_EQ(options.nSlidesPerPage, 4);
    EXPECT_EQ(options.nHandoutOrder, 0);
    // 0x01 set, 0x02 cleared, and the hidden bitmap bit left as it was.
    EXPECT_EQ(options.nOptions, 0x20 | 0x04 | 0x01);

    CMyPrintDialog unbound(FALSE, kMyPrintDialogFlags, nullptr);
    unbound.m_pd.nMinPage = 1;
    unbound.m_pd.nMaxPage = 3;
    // A null record is refused with 0, yet the dialog still works on its own settings. OK then has
    // no record to copy them into, and the one bound to the other dialog stays as it was.
    EXPECT_EQ(unbound.BindOptions(nullptr), 0);
    Choose(kIdcPrintContent, kPrintContentNotes);
    Click(IDOK);
    ASSERT_EQ(unbound.DoModal(), IDOK);
    EXPECT_EQ(unbound.GetWorkingOptions().nContent, kPrintContentNotes);
    EXPECT_EQ(options.nContent, kPrintContentHandouts);
}

TEST_F(PrintDialogTest, TheCurrentSlideRangePrintsTheCurrentSlidesPage)
{
    struct RangeCase {
        int nContent;
        int nSlidesPerPage;
        int nCurrentSlide;
        WORD nPage;
    };
    // The current slide counts from zero. For slides, index 2 is page 3 and the count of 6 plays
    // no part. For handouts with two slides to a page, index 2 is the third slide and falls on
    // page 2.
    static const RangeCase kCases[] = {{kPrintContentSlides, 6, 2, 3}, {kPrintContentHandouts, 2, 2, 2}};
    for (const RangeCase& test : kCases) {
        SCOPED_TRACE(test.nContent);
        CMyPrintDialog dlg(FALSE, kMyPrintDialogFlags, nullptr);
        dlg.m_pd.nMinPage = 1;
        dlg.m_pd.nMaxPage = 3;
        PRINTOPTIONS options{test.nContent, 0, test.nSlidesPerPage, 1, 0};
        dlg.BindOptions(&options);
        dlg.SetCurrentSlide(test.nCurrentSlide);
        Click(kIdcCurrentSlide);
        // The extra range button has to act as one group with the standard ones, so choosing it
        // clears both the page range and the all pages button.
        Step([](HWND hDlg) {
            EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdPageNums)), static_cast<UINT>(BST_UNCHECKED));
            EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdAllPages)), static_cast<UINT>(BST_UNCHECKED));
        });
        Click(IDOK);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(dlg.IsCurrentSlideChosen());
        // The choice is reported as an ordinary page range whose first and last page are the same,
        // so code that reads only the standard range prints the right page.
        EXPECT_TRUE(dlg.PrintRange());
        EXPECT_EQ(dlg.GetFromPage(), test.nPage);
        EXPECT_EQ(dlg.GetToPage(), test.nPage);
    }
}

TEST_F(PrintDialogTest, TheThumbnailShowsTheArrangementOnBlack)
{
    PRINTOPTIONS options{kPrintContentHandouts, 0, 4, 1, 0};
    m_dlg.BindOptions(&options);
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // The bitmap is made to match the screen and not the memory DC. A new memory DC holds a
    // one-colour bitmap, and a bitmap compatible with it would lose the grey and white checked
    // below.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 60, 60));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    m_dlg.DrawThumbnail(&dc, CRect(0, 0, 60, 60));
    // Red is transparent: the frame stays black around the page; the page edge is black, its
    // paper white, and the four slides are grey cells.
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(50, 30), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 3), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(160, 160, 160));
    // Across and down differ in the line joining the cells in printing order.
    std::vector<COLORREF> arrAcross;
    for (int y = 0; y < kHandoutThumbnailHeight; ++y)
        for (int x = 0; x < kHandoutThumbnailWidth; ++x)
            arrAcross.push_back(dc.GetPixel(x, y));
    // Changing the record alone does not reach the dialog's working copy, so it is bound again
    // before the second drawing.
    options.nHandoutOrder = 0;
    m_dlg.BindOptions(&options);
    m_dlg.DrawThumbnail(&dc, CRect(0, 0, 60, 60));
    std::vector<COLORREF> arrDown;
    for (int y = 0; y < kHandoutThumbnailHeight; ++y)
        for (int x = 0; x < kHandoutThumbnailWidth; ++x)
            arrDown.push_back(dc.GetPixel(x, y));
    EXPECT_NE(arrAcross, arrDown);
    // The bitmap is destroyed before the DC, being declared after it, and GDI does not delete a
    // bitmap that is still selected. The old one is therefore put back first.
    dc.SelectObject(pOld);
}

} // namespace print_dialog_test
