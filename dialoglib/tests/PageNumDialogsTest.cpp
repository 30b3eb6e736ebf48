// The page number exports as a host engine calls them: the format dialog's choices and start
// number, the insert dialog's place and first-page box, its preview of one or two facing pages
// with the number's mark where the table puts it, and the nested format record handed back
// only with the insert dialog's own OK.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/PageNumRecords.h"
#include "dialoglib/tests/PaperBindTestSteps.h"
#include "platform/ui/WindowRender.h"

namespace page_num_dialogs_test {

using namespace paper_bind_steps;

// The width of the page picture in pixels. Two pages stand 64 apart from left edge to left edge,
// which leaves a gap of 5 and makes the pair 123 wide.
constexpr int kPageWidth = 59;
constexpr int kPageStep = 64;
constexpr COLORREF kBlack = 0x000000;
// The paper of the page picture (bitmap 483, dialoglib/bitmaps/make-bitmaps).
constexpr COLORREF kPaper = RGB(255, 255, 236);

// Calls the exports by name, as a host does. The function type given to Export has to match the
// real signature, since a lookup by name cannot check it. Steps must be queued before either call,
// because they run while its dialog is open. OK gives 1 and Cancel 0.
class PageNumDialogsTest : public FakeEngineTest {
protected:
    int ShowFormat(KRVDLG_PAGENUMFORMAT_PARAM& param)
    {
        return Export<int (*)(KRVDLG_PAGENUMFORMAT_PARAM&)>("KRVDLGGetPageNumFormatDlg")(param);
    }
    int ShowInsert(KRVDLG_PAGENUMINSERT_PARAM& param)
    {
        return Export<int (*)(KRVDLG_PAGENUMINSERT_PARAM&)>("KRVDLGGetPageNumInsertParam")(param);
    }
};

TEST_F(PageNumDialogsTest, TheFormatDialogStoresItsChoicesAndANonNumberStartsAtZero)
{
    // In order: the section options are on, format 2, continue from the previous section, not yet
    // confirmed, start at 7.
    KRVDLG_PAGENUMFORMAT_PARAM param{1, 2, 1, 0, 7};
    int nFormats = 0;
    BOOL bEditEnabledAtFirst = TRUE, bEditEnabledAfter = FALSE;
    Host().QueueStep([&] {
        nFormats = static_cast<int>(::SendDlgItemMessageW(Active(), 44250, CB_GETCOUNT, 0, 0));
        bEditEnabledAtFirst = ::IsWindowEnabled(::GetDlgItem(Active(), 44050));
        ::SendDlgItemMessageW(Active(), 44250, CB_SETCURSEL, 11, 0);
        ::CheckRadioButton(Active(), 44200, 44201, 44201);
        // CheckRadioButton moves the mark without telling the dialog. The click makes the dialog
        // react and enable the start number.
        Click(::GetDlgItem(Active(), 44201));
        bEditEnabledAfter = ::IsWindowEnabled(::GetDlgItem(Active(), 44050));
        ::SetDlgItemTextW(Active(), 44050, u"abc");
    });
    QueueButton(IDOK);
    EXPECT_EQ(ShowFormat(param), 1);
    EXPECT_EQ(nFormats, 13);
    EXPECT_FALSE(bEditEnabledAtFirst);
    EXPECT_TRUE(bEditEnabledAfter);
    EXPECT_EQ(param.numberFormat, 11);
    EXPECT_EQ(param.continuePrevious, 0);
    // Text that is no number is stored as 0; the earlier 7 is not kept.
    EXPECT_EQ(param.startNumber, 0);
    EXPECT_EQ(param.confirmed, 1);

    // Without section options only the format is the user's; Cancel touches nothing.
    KRVDLG_PAGENUMFORMAT_PARAM fixed{0, 3, 1, 0, 42};
    BOOL bRadioEnabled = TRUE;
    Host().QueueStep([&] {
        bRadioEnabled = ::IsWindowEnabled(::GetDlgItem(Active(), 44200));
        ::SendDlgItemMessageW(Active(), 44250, CB_SETCURSEL, 9, 0);
    });
    QueueButton(IDOK);
    EXPECT_EQ(ShowFormat(fixed), 1);
    EXPECT_FALSE(bRadioEnabled);
    // The whole record is compared: just the format and the confirmed flag may differ from what
    // went in. The later Cancel leaves that flag at 1, so a host that reuses a record should go by
    // the return value.
    const KRVDLG_PAGENUMFORMAT_PARAM expected{0, 9, 1, 1, 42};
    EXPECT_EQ(std::memcmp(&fixed, &expected, sizeof(expected)), 0);
    QueueButton(IDCANCEL);
    EXPECT_EQ(ShowFormat(fixed), 0);
    EXPECT_EQ(std::memcmp(&fixed, &expected, sizeof(expected)), 0);
}

TEST_F(PageNumDialogsTest, AFormatConfirmedInTheInsertDialogReachesTheHostOnlyWithItsOk)
{
    KRVDLG_PAGENUMINSERT_PARAM param{1, 2, 1, 0x77, {1, 0, 1, 0, 1}};
    const KRVDLG_PAGENUMINSERT_PARAM before = param;
    BOOL bFirstPageTicked = TRUE;
    // Confirms format 4 in the nested dialog. Its step is queued before the click, because the
    // click opens the dialog in which the step has to run.
    auto confirmFormat = [&] {
        bFirstPageTicked = ::IsDlgButtonChecked(Active(), 44150) == BST_CHECKED;
        Host().QueueStep([] {
            ::SendDlgItemMessageW(Active(), 44250, CB_SETCURSEL, 4, 0);
            ::SendMessageW(Active(), WM_COMMAND, IDOK, 0);
        });
        Click(::GetDlgItem(Active(), 44100));
    };
    Host().QueueStep(confirmFormat);
    QueueButton(IDCANCEL);
    EXPECT_EQ(ShowInsert(param), 0);
    // The field is 1 and the box is not ticked: the record holds the opposite of what the box
    // shows. Ticking it below therefore stores 0.
    EXPECT_FALSE(bFirstPageTicked);
    EXPECT_EQ(std::memcmp(&param, &before, sizeof(param)), 0);

    Host().QueueStep(confirmFormat);
    Host().QueueStep([] {
        Choose(::GetDlgItem(Active(), 44250), 4);
        Click(::GetDlgItem(Active(), 44150));
    });
    QueueButton(IDOK);
    EXPECT_EQ(ShowInsert(param), 1);
    // The nested record now has format 4 and its confirmed flag, and the 0x77 field comes back
    // unchanged.
    const KRVDLG_PAGENUMINSERT_PARAM expected{4, 2, 0, 0x77, {1, 4, 1, 1, 1}};
    EXPECT_EQ(std::memcmp(&param, &expected, sizeof(expected)), 0);
}

// The points are pixels from the top left corner of their own page, not of the preview.
struct PreviewCase {
    int nPosition;
    int nAlign;
    int nPages;
    POINT ptLeft;   // the mark of the single or left page
    POINT ptRight;  // the right page's
};

TEST_F(PageNumDialogsTest, ThePreviewDrawsOneOrTwoPagesWithTheMarkWhereTheTablePutsIt)
{
    // Positions 3 and 4 show two pages, with the mark at the top of one and at the bottom of the
    // other. Alignment 3 puts it at the edges that face each other.
    const PreviewCase kCases[] = {
        {1, 2, 1, {45, 74}, {0, 0}},
        {4, 3, 2, {45, 74}, {9, 3}},
        {3, 0, 2, {9, 3}, {9, 74}},
        {2, 1, 1, {28, 40}, {0, 0}},
    };
    for (const PreviewCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "position " << c.nPosition << ", alignment " << c.nAlign);
        KRVDLG_PAGENUMINSERT_PARAM param{0, 0, 0, 0, {}};
        Host().QueueStep([&] {
            const HWND hDlg = Active();
            Choose(::GetDlgItem(hDlg, 44250), c.nPosition);
            Choose(::GetDlgItem(hDlg, 44251), c.nAlign);
            // Pending painting has to be finished before pixels are read, or the picture would
            // still show the earlier choice.
            LumoraUpdateAllWindows();
            CRect rcDialog, rcFrame;
            ::GetWindowRect(hDlg, &rcDialog);
            ::GetWindowRect(::GetDlgItem(hDlg, 44000), &rcFrame);
            const int nWidth = c.nPages == 1 ? kPageWidth : kPageStep + kPageWidth;
            // The pages are centred across the frame as one block and start at its top. Pixels are
            // addressed from the dialog window's corner, so the frame's screen position is made
            // relative to it.
            const int x0 = rcFrame.left - rcDialog.left + (rcFrame.Width() - nWidth) / 2;
            const int y0 = rcFrame.top - rcDialog.top;
            auto pixel = [&](int x, int y) { return LumoraGetWindowPixel(hDlg, x, y); };
            for (int nPage = 0; nPage < c.nPages; ++nPage) {
                const POINT pt = nPage == 0 ? c.ptLeft : c.ptRight;
                const int x = x0 + nPage * kPageStep + pt.x, y = y0 + pt.y;
                // Two black pixels and one that is not black between them test the mark's shape,
                // so a solid block would fail. The paper is sampled at 4, 60, clear of the marks.
                EXPECT_EQ(pixel(x, y), kBlack);
                EXPECT_EQ(pixel(x + 1, y + 2), kBlack);
                EXPECT_NE(pixel(x + 2, y + 1), kBlack);
                EXPECT_EQ(pixel(x0 + nPage * kPageStep + 4, y0 + 60), kPaper);
            }
            if (c.nPages == 1)
                EXPECT_NE(pixel(x0 + kPageStep + 4, y0 + 60), kPaper);
        });
        QueueButton(IDOK);
        EXPECT_EQ(ShowInsert(param), 1);
        EXPECT_EQ(param.numberPosition, c.nPosition);
        EXPECT_EQ(param.numberAlign, c.nAlign);
    }
}

} // namespace page_num_dialogs_test
