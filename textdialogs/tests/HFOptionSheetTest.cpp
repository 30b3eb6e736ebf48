// The header and footer options sheet: its pages' date controls, their buttons and the record
// the caller gets back.

#include "textdialogs/HFOptionSheet.h"

#include "platform/ui/WinMessages.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace {

using namespace format_dialog_test;

// Both numbers are positions in kHFDatePatternTexts and are also used as entries of the format
// combo, so the tests rely on the two keeping one order: 3 has to give yyyy/M/d and 8 has to give
// @H:m.
constexpr int kSlashPattern = 3;
constexpr int kTimePattern = 8;

// Copies the text into a record's fixed array. The destination needs room for the length plus one.
void SetText(WCHAR* pDest, const CString& str)
{
    // The loop runs one step past the last character, and that step writes the terminating zero.
    for (int i = 0; i <= str.GetLength(); ++i)
        pDest[i] = i < str.GetLength() ? str[i] : 0;
}

// The helpers look everything up from the active window at the moment of the call, so they work
// only inside a queued step, while RunHeaderFooterOptions has the sheet open.
class HFSheetTest : public DialogTest {
protected:
    static HWND Sheet() { return ::GetActiveWindow(); }
    // The cast is unchecked, so the sheet itself has to be the active window here.
    static CHFOptionSheet* SheetObject() { return static_cast<CHFOptionSheet*>(CWnd::FromHandlePermanent(Sheet())); }
    // The same control IDs serve both pages; the page that is active now decides which control is
    // meant.
    static HWND PageItem(UINT nID) { return ::GetDlgItem(SheetObject()->GetActivePage()->m_hWnd, static_cast<int>(nID)); }
    // This only queues the click. Code that needs its effect goes into a further QueueStep.
    static void Click(UINT nID) { Host().QueueClickCenter(PageItem(nID)); }
    static int Selected(UINT nID) { return static_cast<int>(::SendMessageW(PageItem(nID), CB_GETCURSEL, 0, 0)); }
    static BOOL Enabled(UINT nID) { return ::IsWindowEnabled(PageItem(nID)); }
    static CString Text(UINT nID)
    {
        WCHAR sz[300] = {};
        ::GetWindowTextW(PageItem(nID), sz, 300);
        return CString(sz);
    }
};

TEST(HFDateSpec, ThePatternComesAfterThreeNumbersAndStopsAtWhiteSpace)
{
    EXPECT_EQ(MakeHFDateSpec(u"yyyy/M/d"), CString(u"1,1,1,yyyy/M/d"));
    EXPECT_EQ(ParseHFDatePattern(u"1,1,1,yyyy/M/d"), CString(u"yyyy/M/d"));
    // The numbers may be negative, and the pattern ends at the first space, so " tail" is dropped.
    EXPECT_EQ(ParseHFDatePattern(u"7,-2,0,@H:m tail"), CString(u"@H:m"));
    // Text without three leading numbers has no pattern, which is how a fixed text is told from a
    // date.
    EXPECT_EQ(ParseHFDatePattern(u"我的日期"), CString());
    EXPECT_EQ(ParseHFDatePattern(u"1,1,"), CString());
    EXPECT_EQ(ParseHFDatePattern(nullptr), CString());
}

TEST_F(HFSheetTest, AShownDateSelectsItsPatternAndAHiddenOneShowsItsTextAsFixed)
{
    HFSETTINGS settings;
    SetText(settings.slides.szDateText, MakeHFDateSpec(kHFDatePatternTexts[kSlashPattern]));
    // Each start value is the opposite of what is expected, so a step that never runs fails the
    // test.
    int nShownEntry = -1, nHiddenEntry = -1;
    BOOL bFormatEnabled = FALSE, bFixedEnabled = TRUE, bCalendarEnabled = TRUE;
    CString strHiddenFixed;
    int nSheetBottom = 0, nOkTop = 0;
    Host().QueueStep([&] {
        nShownEntry = Selected(IDC_HF_DATE_FORMAT);
        bFormatEnabled = Enabled(IDC_HF_DATE_FORMAT);
        bFixedEnabled = Enabled(IDC_HF_FIXED_TEXT);
        bCalendarEnabled = Enabled(IDC_HF_CALENDAR);
        RECT rcSheet{}, rcOk{};
        ::GetWindowRect(Sheet(), &rcSheet);
        ::GetWindowRect(::GetDlgItem(Sheet(), IDOK), &rcOk);
        nSheetBottom = rcSheet.bottom;
        nOkTop = rcOk.top;
        Click(IDC_HF_BUTTON_3);
    });
    EXPECT_FALSE(RunHeaderFooterOptions(&settings)) << "取消 applies nothing";
    EXPECT_EQ(nShownEntry, kSlashPattern);
    EXPECT_TRUE(bFormatEnabled);
    EXPECT_FALSE(bFixedEnabled);
    EXPECT_FALSE(bCalendarEnabled);
    EXPECT_EQ(nSheetBottom, nOkTop) << "the sheet's own buttons are cut off";

    // Cancel left the record alone, so it still holds "1,1,1,yyyy/M/d" and only the shown flag
    // differs in this second run.
    settings.slides.bDateShown = 0;
    Host().QueueStep([&] {
        nHiddenEntry = Selected(IDC_HF_DATE_FORMAT);
        strHiddenFixed = Text(IDC_HF_FIXED_TEXT);
        bFormatEnabled = Enabled(IDC_HF_DATE_FORMAT);
        Click(IDC_HF_BUTTON_3);
    });
    EXPECT_FALSE(RunHeaderFooterOptions(&settings));
    EXPECT_EQ(nHiddenEntry, 0);
    // The hidden date's text appears raw, with its numbers, and the combo falls back to entry 0
    // instead of 3.
    EXPECT_EQ(strHiddenFixed, CString(u"1,1,1,yyyy/M/d"));
    EXPECT_FALSE(bFormatEnabled);
}

TEST_F(HFSheetTest, ApplyToAllOnTheSlidePageKeepsTheUnshownNotesText)
{
    HFSETTINGS settings;
    SetText(settings.slides.szDateText, MakeHFDateSpec(kHFDatePatternTexts[0]));
    SetText(settings.notes.szDateText, u"caller's notes text");
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the page has to take the pattern from the combo's
    // selection by itself.
    Host().QueueStep([&] {
        ::SendMessageW(PageItem(IDC_HF_DATE_FORMAT), CB_SETCURSEL, kSlashPattern, 0);
        Click(IDC_HF_ITEM_1);   // 幻灯片编号
        Host().QueueStep([] { Click(IDC_HF_APPLY_ALL); });
    });
    ASSERT_TRUE(RunHeaderFooterOptions(&settings));
    EXPECT_EQ(settings.slides.bAppliedToAll, 1);
    EXPECT_EQ(settings.slides.bNumberShown, 1);
    EXPECT_EQ(CString(settings.slides.szDateText), CString(u"1,1,1,yyyy/M/d"));
    EXPECT_EQ(CString(settings.notes.szDateText), CString(u"caller's notes text"));
}

TEST_F(HFSheetTest, AFixedTextTypedThenApplyToAllBecomesTheDateText)
{
    HFSETTINGS settings;
    BOOL bFixedEnabled = FALSE;
    Host().QueueStep([&] {
        Click(IDC_HF_FIXED);
        // The box is looked at in a nested step because it becomes enabled only once the click on
        // the fixed choice has been handled.
        Host().QueueStep([&] {
            bFixedEnabled = Enabled(IDC_HF_FIXED_TEXT);
            ::SetWindowTextW(PageItem(IDC_HF_FIXED_TEXT), u"二〇二六年秋");
            Click(IDC_HF_APPLY_ALL);
        });
    });
    ASSERT_TRUE(RunHeaderFooterOptions(&settings));
    EXPECT_TRUE(bFixedEnabled);
    EXPECT_EQ(settings.slides.bAutoUpdate, 0);
    // A fixed text is stored as typed, without the "1,1,1," in front.
    EXPECT_EQ(CString(settings.slides.szDateText), CString(u"二〇二六年秋"));
}

TEST_F(HFSheetTest, ATimePatternChosenOnTheNotesPageIsAppliedToAll)
{
    HFSETTINGS settings;
    SetText(settings.slides.szDateText, MakeHFDateSpec(kHFDatePatternTexts[1]));
    Host().QueueStep([&] {
        // The page has to change first, since the lines below address whichever page is active.
        SheetObject()->SetActivePage(1);
        ChooseItem(SheetObject()->GetActivePage()->m_hWnd, IDC_HF_DATE_FORMAT, kTimePattern);
        Click(IDC_HF_ITEM_1);   // 页眉
        Host().QueueStep([] { Click(IDC_HF_APPLY_ALL); });
    });
    ASSERT_TRUE(RunHeaderFooterOptions(&settings));
    EXPECT_EQ(settings.notes.bAppliedToAll, 1);
    EXPECT_EQ(settings.notes.bHeaderShown, 1);
    EXPECT_EQ(CString(settings.notes.szDateText), CString(u"1,1,1,@H:m"));
    EXPECT_EQ(CString(settings.slides.szDateText), CString(u"1,1,1,yyyy'年'M'月'd'日'")) << "the slide page stored its own";
    EXPECT_EQ(settings.slides.bAppliedToAll, 0);
}

} // namespace
