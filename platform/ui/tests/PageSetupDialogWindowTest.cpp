/*
 * Drives the page setup window with queued steps, clicks and keys, and checks what ends up in the
 * record. The script is queued first and runs only when DoModal or PageSetupDlgW opens the window,
 * so the code inside a Step runs later than the lines around it suggest, in the order queued. The
 * fields show millimetres or inches, while the record holds hundredths or thousandths of them. The
 * last test calls the conversion between the two directly, without a window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/Memory.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/PageSetupDialogWindow.h"
#include "platform/ui/tests/DialogWindowTest.h"

namespace pagesetupwindowtest {

using namespace lumora::pagesetupdlg;

class PageSetupDialogWindowTest : public DialogWindowTest {};

TEST_F(PageSetupDialogWindowTest, A3LandscapeWithTwentyMillimetreMarginsReachesTheRecord)
{
    CPageSetupDialog dlg(PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS);
    // 2500 hundredths of a millimetre, which the fields must show as 25.
    dlg.m_psd.rtMargin = RECT{2500, 2500, 2500, 2500};
    // Filled in by the steps while the dialog runs, so they can be compared only after DoModal has
    // returned.
    SIZE szPortrait{}, szLandscape{};
    Step([&](HWND hDlg) {
        EXPECT_EQ(Text(hDlg, kIdPaperSize), CString(u"A4 (210 x 297 毫米)"));
        EXPECT_EQ(Text(hDlg, kIdLeft), CString(u"25"));
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdPortrait)), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(kIdPrinter))));
        szPortrait = WhiteAreaSize(hDlg, kIdPreview, DialogTestPath("page-setup-portrait.png"));
    });
    // A3 comes right after A4 in the list.
    Step([](HWND hDlg) { ::SetFocus(::GetDlgItem(hDlg, static_cast<int>(kIdPaperSize))); });
    // The key goes to the control with the focus, so the step before it must first focus the paper
    // list. One press moves from A4 to A3.
    Host().QueueKey(VK_DOWN);
    Click(kIdLandscape);
    for (UINT nID : {kIdLeft, kIdRight, kIdTop, kIdBottom})
        TypeInto(nID, u"20");
    Step([&](HWND hDlg) {
        EXPECT_EQ(Text(hDlg, kIdPaperSize), CString(u"A3 (297 x 420 毫米)"));
        // The preview has followed: the page lies on its side.
        szLandscape = WhiteAreaSize(hDlg, kIdPreview, DialogTestPath("page-setup-dialog.png"));
    });
    Click(IDOK);

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GT(szPortrait.cy, szPortrait.cx);
    EXPECT_GT(szLandscape.cx, szLandscape.cy);
    // A3 is 297 by 420 mm, and landscape makes the longer side the width.
    EXPECT_EQ(dlg.GetPaperSize(), CSize(42000, 29700));
    RECT rc{};
    dlg.GetMargins(&rc, nullptr);
    EXPECT_EQ(rc.left, 2000);
    EXPECT_EQ(rc.top, 2000);
    EXPECT_EQ(rc.right, 2000);
    EXPECT_EQ(rc.bottom, 2000);
    // GetDevMode leaves the block locked, hence the unlock after the last read through the
    // pointer.
    const DEVMODEW* pMode = dlg.GetDevMode();
    ASSERT_NE(pMode, nullptr);
    EXPECT_EQ(pMode->dmPaperSize, DMPAPER_A3);
    EXPECT_EQ(pMode->dmOrientation, DMORIENT_LANDSCAPE);
    ::GlobalUnlock(dlg.m_psd.hDevMode);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

TEST_F(PageSetupDialogWindowTest, AMarginBelowTheMinimumIsRaisedWhenTheFieldIsLeft)
{
    // Inches: thousandths in the record, inches in the fields.
    CPageSetupDialog dlg(PSD_INTHOUSANDTHSOFINCHES | PSD_MARGINS | PSD_MINMARGINS);
    // The minimum is half an inch on each side.
    dlg.m_psd.rtMinMargin = RECT{500, 500, 500, 500};
    // RECT runs left, top, right, bottom, so only the bottom margin starts at 750 and shows as
    // 0.75.
    dlg.m_psd.rtMargin = RECT{1000, 1000, 1000, 750};
    Step([](HWND hDlg) { EXPECT_EQ(Text(hDlg, kIdBottom), CString(u"0.75")); });
    TypeInto(kIdLeft, u"0.2");
    // Tab moves the focus away, and leaving the field is what corrects it: 0.2 inch is 200, below
    // the minimum of 500, so the field changes to 0.5.
    Host().QueueKey(VK_TAB);
    Step([](HWND hDlg) { EXPECT_EQ(Text(hDlg, kIdLeft), CString(u"0.5")); });
    // Text that is no number goes back to the last margin.
    TypeInto(kIdTop, u"abc");
    Host().QueueKey(VK_TAB);
    Step([](HWND hDlg) { EXPECT_EQ(Text(hDlg, kIdTop), CString(u"1")); });
    TypeInto(kIdRight, u"1.25");
    // Return accepts while the focus is still in the right field, so the 1.25 must be taken over
    // without the field being left first.
    Host().QueueKey(VK_RETURN);

    ASSERT_EQ(dlg.DoModal(), IDOK);
    RECT rc{};
    dlg.GetMargins(&rc, nullptr);
    EXPECT_EQ(rc.left, 500);
    EXPECT_EQ(rc.top, 1000);
    EXPECT_EQ(rc.right, 1250);
    EXPECT_EQ(rc.bottom, 750);
    // The paper was not touched and is A4 in thousandths of an inch; 297 mm divided by 25.4 is
    // 11.693.
    EXPECT_EQ(dlg.GetPaperSize(), CSize(8268, 11693));
}

TEST_F(PageSetupDialogWindowTest, MarginsThatFillThePaperAreRefusedAndTheWindowStaysOpen)
{
    CPageSetupDialog dlg(PSD_INHUNDREDTHSOFMILLIMETERS);
    bool bStayed = false;
    TypeInto(kIdLeft, u"110");
    TypeInto(kIdRight, u"100");  // 210 mm: the whole width of A4
    Click(IDOK);
    Step([&](HWND hDlg) {
        // Runs after the refused OK, so a visible window here shows that the dialog did not close.
        bStayed = ::IsWindowVisible(hDlg) != FALSE;
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, static_cast<int>(kIdLeft)));
    });
    // Typed without choosing a field, so it lands in the left one, which the refusal focused. It
    // replaces the 110 instead of adding to it, and 30 + 100 mm fits the 210 mm width.
    Host().QueueText(u"30");
    Click(IDOK);

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bStayed);
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(Host().GetMessageBoxes()[0].strText, CString(u"页边距超出了纸张的范围。\n请输入较小的页边距。"));
    RECT rc{};
    dlg.GetMargins(&rc, nullptr);
    EXPECT_EQ(rc.left, 3000);
    EXPECT_EQ(rc.right, 10000);
}

TEST_F(PageSetupDialogWindowTest, CancelChangesNothingAndTheFlagsDisableTheirGroups)
{
    PAGESETUPDLGW psd{};
    psd.lStructSize = sizeof(PAGESETUPDLGW);
    psd.Flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS | PSD_DISABLEPAPER | PSD_DISABLEORIENTATION;
    psd.rtMargin = RECT{1000, 1000, 1000, 1000};
    bool bSeen = false;
    Step([&](HWND hDlg) {
        for (UINT nID : {kIdPaperSize, kIdPaperSource, kIdPortrait, kIdLandscape, kIdPrinter})
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(nID)))) << nID;
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(kIdLeft))));
        // Proves that the step ran; otherwise the checks inside it could be skipped unnoticed.
        bSeen = true;
    });
    TypeInto(kIdLeft, u"40");
    // Escape drops the 40 already typed, so the record must keep its 1000.
    Host().QueueKey(VK_ESCAPE);
    EXPECT_FALSE(PageSetupDlgW(&psd));
    EXPECT_TRUE(bSeen);
    EXPECT_EQ(psd.rtMargin.left, 1000);
    // A cancel also returns FALSE, and the zero error code tells it from a failure.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ::GlobalFree(psd.hDevMode);
    ::GlobalFree(psd.hDevNames);

    // With the margins disabled their fields are too.
    // With the margins disabled their fields are too; the hook gets the window and the record.
    static HWND s_hHookWnd = nullptr;
    static LPARAM s_lHookParam = 0;
    psd = PAGESETUPDLGW{};
    psd.lStructSize = sizeof(PAGESETUPDLGW);
    psd.Flags = PSD_DISABLEMARGINS | PSD_ENABLEPAGESETUPHOOK;
    // Only a lambda without captures converts to a plain function pointer, so the hook has to pass
    // its findings out through the statics.
    psd.lpfnPageSetupHook = [](HWND hWnd, UINT nMsg, WPARAM, LPARAM lParam) -> UINT_PTR {
        if (nMsg == WM_INITDIALOG) {
            s_hHookWnd = hWnd;
            s_lHookParam = lParam;
        }
        // Zero leaves the message to the dialog's own handling.
        return 0;
    };
    HWND hSeen = nullptr;
    Step([&](HWND hDlg) {
        hSeen = hDlg;
        for (UINT nID : {kIdLeft, kIdTop, kIdRight, kIdBottom})
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(nID)))) << nID;
    });
    Host().QueueKey(VK_RETURN);
    EXPECT_TRUE(PageSetupDlgW(&psd));
    // Neither unit flag is set, and the default of 2500 means 25 mm, so the record is then in
    // hundredths of a millimetre.
    EXPECT_EQ(psd.rtMargin.left, 2500);
    EXPECT_NE(hSeen, nullptr);
    EXPECT_EQ(s_hHookWnd, hSeen);
    EXPECT_EQ(s_lHookParam, reinterpret_cast<LPARAM>(&psd));
    ::GlobalFree(psd.hDevMode);
    ::GlobalFree(psd.hDevNames);
}

TEST(PageSetupDialogWindowMargins, FieldsShowAndReadTheRecordUnit)
{
    struct MarginCase {
        DWORD dwFlags;
        LONG nValue;
        const WCHAR* pszText;
    };
    // Each case is checked both ways. The text drops trailing zeros, so 2000 shows as 20 and 750
    // as 0.75, but it keeps as many decimals as the unit needs, as in 0.167 for 167.
    static const MarginCase kCases[] = {
        {PSD_INHUNDREDTHSOFMILLIMETERS, 2000, u"20"},
        {PSD_INHUNDREDTHSOFMILLIMETERS, 1905, u"19.05"},
        {PSD_INHUNDREDTHSOFMILLIMETERS, 423, u"4.23"},
        {PSD_INTHOUSANDTHSOFINCHES, 1000, u"1"},
        {PSD_INTHOUSANDTHSOFINCHES, 750, u"0.75"},
        {PSD_INTHOUSANDTHSOFINCHES, 167, u"0.167"},
    };
    for (const MarginCase& c : kCases) {
        SCOPED_TRACE(c.nValue);
        EXPECT_EQ(CPageSetupDialogWindow::FormatMargin(c.nValue, c.dwFlags), CString(c.pszText));
        // Preset to a value no case expects, so a parse that succeeds without storing a number is
        // noticed.
        LONG n = -1;
        ASSERT_TRUE(CPageSetupDialogWindow::ParseMargin(c.pszText, c.dwFlags, n));
        EXPECT_EQ(n, c.nValue);
    }
    LONG n = 0;
    // A unit after the number does not stop the parse.
    EXPECT_TRUE(CPageSetupDialogWindow::ParseMargin(u"20 毫米", PSD_INHUNDREDTHSOFMILLIMETERS, n));
    EXPECT_EQ(n, 2000);
    // Besides text without a number, a negative margin and one far too large, 99999 mm, are
    // refused.
    for (const WCHAR* psz : {u"", u"abc", u"-3", u"99999"})
        EXPECT_FALSE(CPageSetupDialogWindow::ParseMargin(psz, PSD_INHUNDREDTHSOFMILLIMETERS, n)) << Utf16ToUtf8(psz);
}

} // namespace pagesetupwindowtest
