/*
 * Drives the page setup dialog through its own modal loop and checks what it shows and what it
 * writes back. RunPageSetupDialog blocks until the dialog closes, so a test first queues its steps
 * on the host, then opens the dialog, and checks the record once the call returns. Queued steps
 * share the window handle kept in the fixture. The record holds sides in hundredths of a
 * centimetre, so 1905 is shown as 19.05. Two tests call the static conversions without a window,
 * and the last one goes through the document command, which converts to and from logical units.
 */
#include "app/PageSetupDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/tests/AppTestSupport.h"
#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace page_setup_dlg_test {

using apptest::Host;

class PageSetupDlgTest : public apptest::AppTest {
protected:
    // Runs the dialog on the record; fnStep runs with the dialog open and then the dialog is
    // closed with nCloseId.
    int Run(PAGESETUPDLGDATA* pData, std::function<void(HWND)> fnStep, UINT nCloseId = IDOK)
    {
        // Both steps must be queued before RunPageSetupDialog is called, because that call does
        // not return while the dialog is open.
        Host().QueueStep([this, fnStep] {
            m_hDlg = GetActiveWindow();
            fnStep(m_hDlg);
        });
        // Posting lets this step return before the dialog handles the command and starts to close.
        // A high word of zero makes the message look like a button click.
        Host().QueueStep([this, nCloseId] { PostMessageW(m_hDlg, WM_COMMAND, nCloseId, 0); });
        // The tests below see 1 here after OK and 0 after Cancel.
        return RunPageSetupDialog(pData);
    }

    static CString ItemText(HWND hDlg, UINT nID)
    {
        WCHAR sz[64] = {};
        GetDlgItemTextW(hDlg, nID, sz, 64);
        return sz;
    }
    static bool IsChecked(HWND hDlg, UINT nID) { return IsDlgButtonChecked(hDlg, nID) == BST_CHECKED; }
    static int SelectedSize(HWND hDlg)
    {
        return static_cast<int>(SendMessageW(GetDlgItem(hDlg, kIdcSlideSizeList), CB_GETCURSEL, 0, 0));
    }
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a
    // user's choice would cause is sent by hand. Without it the dialog would not learn of the new
    // size.
    static void ChooseSize(HWND hDlg, int nEntry)
    {
        HWND hList = GetDlgItem(hDlg, kIdcSlideSizeList);
        SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(kIdcSlideSizeList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
    }
    // Types into an edit and moves the focus away from it.
    static void TypeAndLeave(HWND hDlg, UINT nID, LPCWSTR pszText)
    {
        // The edit needs the focus first. Otherwise the SetFocus on the list below would take it
        // from some other control, and this edit would never report losing it.
        SetFocus(GetDlgItem(hDlg, nID));
        SetDlgItemTextW(hDlg, nID, pszText);
        SetFocus(GetDlgItem(hDlg, kIdcSlideSizeList));
    }
    static void Spin(HWND hDlg, UINT nSpinId, int nDelta)
    {
        // The last two values are the position and the delta. Its sign gives the direction: a
        // delta of -2 takes 31.00 down to 30.80, one millimetre per unit.
        NMUPDOWN nm{{GetDlgItem(hDlg, nSpinId), nSpinId, UDN_DELTAPOS}, 0, nDelta};
        SendMessageW(hDlg, WM_NOTIFY, nSpinId, reinterpret_cast<LPARAM>(&nm));
    }
    static void Click(HWND hDlg, UINT nID)
    {
        SendMessageW(GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
    }

    // Set by the first queued step of a run, since the window does not exist earlier. Later steps
    // use it to read from and post to the same dialog.
    HWND m_hDlg = nullptr;
};

TEST_F(PageSetupDlgTest, SizesFindTheirListEntryWhicheverSideIsLonger)
{
    struct Case {
        int nWidth;
        int nHeight;
        int nEntry;
    };
    // The first two cases are one size in both orientations and give entry 0. 254 x 2032 finds
    // entry 11, which is listed as 20.32 x 2.54. 1234 x 1000 matches no listed size and falls to
    // entry 12, as does 2970 x 2099.
    static const Case kCases[] = {
        {2540, 1905, 0}, {1905, 2540, 0}, {2540, 1429, 1}, {1905, 2751, 6}, {254, 2032, 11},
        {2970, 2099, 12}, {1234, 1000, 12},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(&c - kCases));
        EXPECT_EQ(CPageSetupDlg::FindSizeEntry(c.nWidth, c.nHeight), c.nEntry);
    }
}

TEST_F(PageSetupDlgTest, TypedSidesReadTheLeadingCentimetresOrKeepThePreviousSize)
{
    struct Case {
        const char16_t* pszText;
        int nExpected;
    };
    // The leading number times 100 is the side, with further digits cut off: 12.345 gives 1234.
    // Text after the number and spaces before it are ignored. Text without a number, a negative or
    // overflowing number, or a side out of range gives back the previous size, here 1905: 2.54 is
    // accepted while 2.53 is not, and 142.22 is accepted while 150 is not.
    static const Case kCases[] = {
        {u"30 厘米", 3000}, {u"150", 1905},  {u"厘米", 1905},   {u"", 1905},     {u"142.22", 14222},
        {u"2.54", 254},     {u"2.53", 1905}, {u"12.345", 1234}, {u"1e400", 1905}, {u"-20", 1905},
        {u"  20.32cm", 2032},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(&c - kCases));
        EXPECT_EQ(CPageSetupDlg::ParseSideText(c.pszText, 1905), c.nExpected);
    }
    // Every size shown reads back as itself, so leaving an edit never changes it.
    for (int n = kMinSlideSide; n <= kMaxSlideSide; ++n)
        ASSERT_EQ(CPageSetupDlg::ParseSideText(CPageSetupDlg::FormatSide(n), -1), n);
}

TEST_F(PageSetupDlgTest, StartShowsTheRecordWithStartNumberOne)
{
    // The fields are width, height, start number, slide orientation and notes orientation, where 1
    // is portrait and 0 landscape. The portrait 1905 x 2540 still selects entry 0.
    PAGESETUPDLGDATA data = {1905, 2540, 7, 1, 0};
    Run(&data, [](HWND hDlg) {
        EXPECT_EQ(SelectedSize(hDlg), 0);
        EXPECT_EQ(SendMessageW(GetDlgItem(hDlg, kIdcSlideSizeList), CB_GETCOUNT, 0, 0), kPageSizeCount);
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"19.05");
        EXPECT_EQ(ItemText(hDlg, kIdcSlideHeight), u"25.40");
        EXPECT_EQ(ItemText(hDlg, kIdcStartNumber), u"1");
        EXPECT_TRUE(IsChecked(hDlg, kIdcSlidePortrait));
        EXPECT_TRUE(IsChecked(hDlg, kIdcNotesLandscape));
        EXPECT_FALSE(IsChecked(hDlg, kIdcNotesPortrait));
    });
    // The edit showed 1 and the dialog was closed with OK, yet the record keeps its 7.
    EXPECT_EQ(data.nStartNumber, 7);
}

TEST_F(PageSetupDlgTest, EditsAndSpinsKeepSizesInRange)
{
    PAGESETUPDLGDATA data = {2540, 1905, 1, 0, 1};
    Run(&data, [](HWND hDlg) {
        TypeAndLeave(hDlg, kIdcSlideWidth, u"30 厘米");
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"30.00");
        // 150 cm is above the largest side, so the edit goes back to the last accepted value,
        // 30.00, and not to the 25.40 the dialog opened with.
        TypeAndLeave(hDlg, kIdcSlideWidth, u"150");
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"30.00");
        TypeAndLeave(hDlg, kIdcSlideHeight, u"宽");
        EXPECT_EQ(ItemText(hDlg, kIdcSlideHeight), u"19.05");
        // A height above the width turns the orientation buttons to portrait.
        TypeAndLeave(hDlg, kIdcSlideHeight, u"31");
        EXPECT_TRUE(IsChecked(hDlg, kIdcSlidePortrait));
        // Two steps down from 31.00 take off 0.20. The height still exceeds the 30.00 width, so
        // the page stays portrait.
        Spin(hDlg, kIdcSlideHeightSpin, -2);
        EXPECT_EQ(ItemText(hDlg, kIdcSlideHeight), u"30.80");

        TypeAndLeave(hDlg, kIdcSlideWidth, u"142.22");
        // The width already stands at the largest side, so a step up leaves it there.
        Spin(hDlg, kIdcSlideWidthSpin, 1);
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"142.22");
        // 142.22 is now wider than the 30.80 height, which turns the buttons back to landscape.
        EXPECT_TRUE(IsChecked(hDlg, kIdcSlideLandscape));
        TypeAndLeave(hDlg, kIdcStartNumber, u"1000000");
        EXPECT_EQ(ItemText(hDlg, kIdcStartNumber), u"1");
        // A size typed and confirmed at once, with the focus still in its edit, counts.
        SetFocus(GetDlgItem(hDlg, kIdcSlideHeight));
        SetDlgItemTextW(hDlg, kIdcSlideHeight, u"40");
    });
    EXPECT_EQ(data.nWidth, 14222);
    EXPECT_EQ(data.nHeight, 4000);
}

TEST_F(PageSetupDlgTest, ThePressedSpinArrowStepsOneMillimetre)
{
    PAGESETUPDLGDATA data = {2540, 1905, 1, 0, 1};
    CString strAfterUp;
    // The click point depends on the spin control's size, so it can only be worked out once the
    // dialog is open. The click queued inside this step has to take effect before the next step
    // reads the width. The reference captures hold because RunPageSetupDialog returns before the
    // locals go out of scope.
    Host().QueueStep([&] {
        m_hDlg = GetActiveWindow();
        HWND hSpin = GetDlgItem(m_hDlg, kIdcSlideWidthSpin);
        RECT rc;
        GetClientRect(hSpin, &rc);
        // A quarter of the way down lies in the upper arrow; the three quarters used below lie in
        // the lower one.
        Host().QueueClickIn(hSpin, rc.right / 2, rc.bottom / 4);
    });
    Host().QueueStep([&] {
        strAfterUp = ItemText(m_hDlg, kIdcSlideWidth);
        HWND hSpin = GetDlgItem(m_hDlg, kIdcSlideWidthSpin);
        RECT rc;
        GetClientRect(hSpin, &rc);
        // Two presses far enough apart not to make a double click.
        Host().QueueClickIn(hSpin, rc.right / 2, rc.bottom * 3 / 4);
        Host().QueueAdvanceClock(1000);
        Host().QueueClickIn(hSpin, rc.right / 2, rc.bottom * 3 / 4);
    });
    Host().QueueStep([&] { PostMessageW(m_hDlg, WM_COMMAND, IDOK, 0); });
    RunPageSetupDialog(&data);
    EXPECT_EQ(strAfterUp, u"25.50");
    // 25.40 goes up once to 25.50 and then down twice to 25.30.
    EXPECT_EQ(data.nWidth, 2530);
}

TEST_F(PageSetupDlgTest, ListChoicesAndOrientationButtons)
{
    PAGESETUPDLGDATA data = {1905, 2540, 1, 1, 1};
    Run(&data, [](HWND hDlg) {
        // "横幅" while portrait: the size is landscape and the buttons stay as they were.
        ChooseSize(hDlg, 11);
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"20.32");
        EXPECT_EQ(ItemText(hDlg, kIdcSlideHeight), u"2.54");
        EXPECT_TRUE(IsChecked(hDlg, kIdcSlidePortrait));
        // This entry brings a size of its own, 29.70 x 20.99, instead of keeping the sides shown
        // before.
        ChooseSize(hDlg, kCustomPageSize);
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"29.70");
        EXPECT_EQ(ItemText(hDlg, kIdcSlideHeight), u"20.99");
        // Portrait turns the landscape size; landscape again turns it back.
        Click(hDlg, kIdcSlidePortrait);
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"20.99");
        Click(hDlg, kIdcSlideLandscape);
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"29.70");
        Click(hDlg, kIdcNotesLandscape);
    });
    EXPECT_EQ(data.nWidth, 2970);
    EXPECT_EQ(data.nHeight, 2099);
    EXPECT_EQ(data.nSlideOrientation, 0);
    EXPECT_EQ(data.nNotesOrientation, 0);
}

TEST_F(PageSetupDlgTest, CancelLeavesTheRecordAndNullRecordsAreNotTouched)
{
    PAGESETUPDLGDATA data = {2540, 1905, 1, 0, 1};
    // The size and the orientation are both changed before Cancel, so a dialog that wrote to the
    // record while editing would be caught by the checks below.
    const int nResult = Run(&data, [](HWND hDlg) {
        ChooseSize(hDlg, 1);
        Click(hDlg, kIdcSlidePortrait);
    }, IDCANCEL);
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(data.nWidth, 2540);
    EXPECT_EQ(data.nHeight, 1905);
    EXPECT_EQ(data.nSlideOrientation, 0);

    // With no record the dialog opens on a default size 19.05 wide, and OK still returns 1
    // although there is nowhere to store the result.
    EXPECT_EQ(Run(nullptr, [](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"19.05"); }), 1);
}

TEST_F(PageSetupDlgTest, AStartNumberThatIsNoIntegerKeepsTheDialogOpen)
{
    PAGESETUPDLGDATA data = {2540, 1905, 1, 0, 1};
    // Run posts a single closing command, but this test needs two: an OK that is refused and one
    // that succeeds. It therefore queues its own steps.
    Host().QueueStep([this] {
        m_hDlg = GetActiveWindow();
        SetDlgItemTextW(m_hDlg, kIdcStartNumber, u"abc");
        PostMessageW(m_hDlg, WM_COMMAND, IDOK, 0);
    });
    bool bStillOpen = false;
    Host().QueueStep([&] {
        bStillOpen = IsWindow(m_hDlg) && IsWindowVisible(m_hDlg);
        SetDlgItemTextW(m_hDlg, kIdcStartNumber, u"5");
        PostMessageW(m_hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(RunPageSetupDialog(&data), 1);
    EXPECT_TRUE(bStillOpen);
    // Just one message box means the first OK was refused with a message and the second, with 5 in
    // the edit, went through without one.
    EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
}

TEST_F(PageSetupDlgTest, PicturesShowEachOrientation)
{
    PAGESETUPDLGDATA data = {2540, 1905, 1, 0, 1};
    const std::string strFolder = apptest::MakeScratchFolder("page-setup");
    Run(&data, [&](HWND hDlg) {
        const std::string strPng = strFolder + "/page-setup.png";
        // A failing ASSERT leaves only this lambda. The closing step is already queued, so the
        // dialog still ends.
        ASSERT_TRUE(Host().SaveWindowPng(hDlg, strPng.c_str()));
        CImageData image;
        ASSERT_EQ(LoadImageFromFile(strPng, image), ImageError::None);
        RECT rcWindow;
        GetWindowRect(hDlg, &rcWindow);
        // Each frame's centre column: a landscape sheet is wider, a portrait one taller.
        auto sheetExtent = [&](UINT nFrameId, bool bAcross) {
            RECT rc;
            GetWindowRect(GetDlgItem(hDlg, nFrameId), &rc);
            const int cx = (rc.left + rc.right) / 2 - rcWindow.left;
            const int cy = (rc.top + rc.bottom) / 2 - rcWindow.top;
            int nWhite = 0;
            for (int i = -16; i < 16; ++i) {
                const DWORD dw = image.GetPixel(bAcross ? cx + i : cx, bAcross ? cy : cy + i) & 0xFFFFFF;
                nWhite += dw == 0xFFFFFF ? 1 : 0;
            }
            return nWhite;
        };
        EXPECT_GT(sheetExtent(kIdcSlideOrientationPicture, true), sheetExtent(kIdcSlideOrientationPicture, false));
        EXPECT_LT(sheetExtent(kIdcNotesOrientationPicture, true), sheetExtent(kIdcNotesOrientationPicture, false));
        // The red around the sheets is transparent: the frame shows the button face.
        RECT rcFrame;
        GetWindowRect(GetDlgItem(hDlg, kIdcSlideOrientationPicture), &rcFrame);
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        // The picture's pixels are 0xRRGGBB while a COLORREF keeps red in the lowest byte, so the
        // channels are put in the other order before comparing.
        EXPECT_EQ(image.GetPixel(rcFrame.left - rcWindow.left + 3, rcFrame.top - rcWindow.top + 3) & 0xFFFFFF,
                  (DWORD(GetRValue(crFace)) << 16) | (DWORD(GetGValue(crFace)) << 8) | GetBValue(crFace));
    });
}

TEST_F(PageSetupDlgTest, TheCommandConvertsTheDocumentSetUpsAndStoresOk)
{
    CDocData data;
    PAGESETUPINFO* pSlides = data.GetPageLayout(1);
    PAGESETUPINFO* pNotes = data.GetPageLayout(5);
    pSlides->SetSlideDefaults();
    pNotes->nOrientation = 1;
    Host().QueueStep([] {
        HWND hDlg = GetActiveWindow();
        EXPECT_EQ(ItemText(hDlg, kIdcSlideWidth), u"25.40");
        EXPECT_TRUE(IsChecked(hDlg, kIdcNotesPortrait));
        ChooseSize(hDlg, 1);
        Click(hDlg, kIdcNotesLandscape);
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(RunPageSetupCommand(&data));
    PAGESETUPINFO expected{};
    expected.Reset();
    CUnitMapper mapper;
    mapper.SetUnit(kUnitTenthMm);
    EXPECT_EQ(pSlides->nWidth, expected.nWidth);
    // Entry 1 is 2540 x 1429 in tenths of a millimetre, so the width keeps its default and only
    // the height changes. The next check converts back, so the dialog would show the same 14.29
    // when opened again.
    EXPECT_EQ(pSlides->nHeight, mapper.UnitToLogical(1429));
    EXPECT_EQ(mapper.LogicalToUnit(pSlides->nHeight), 1429);
    // The outer rectangle and the printable area follow the page.
    EXPECT_EQ(pSlides->nPrintableHeight, pSlides->nHeight);
    EXPECT_EQ(pSlides->rcContent.bottom, pSlides->nHeight);
    // The outer rectangle keeps its distance from the page edge: its bottom moves with the new
    // height instead of staying at the default position.
    EXPECT_EQ(pSlides->rcOuter.bottom - pSlides->nHeight, expected.rcOuter.bottom - expected.nHeight);
    EXPECT_EQ(pSlides->nOrientation, 0);
    EXPECT_EQ(pNotes->nOrientation, 0);

    Host().QueueStep([] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    // pSlides points into the document's own data, so a copy is needed to compare with after the
    // cancelled command.
    const PAGESETUPINFO before = *pSlides;
    EXPECT_FALSE(RunPageSetupCommand(&data));
    EXPECT_EQ(pSlides->nHeight, before.nHeight);
    // No step is queued for this call, so it has to return without opening a dialog that nothing
    // would close.
    EXPECT_FALSE(RunPageSetupCommand(nullptr));
}

} // namespace page_setup_dlg_test
