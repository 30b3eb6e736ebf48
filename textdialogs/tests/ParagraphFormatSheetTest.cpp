// The paragraph page: values checked as they are typed against the paragraph's room, the
// line-spacing choices, the mask, and a preview that always ends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "textdialogs/FormatDialogIds.h"
#include "textdialogs/YParagraphFormatSheet.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace paragraph_sheet_test {

using namespace format_dialog_test;
using Page = CYParagraphFormatNormalPage;

// Close to the largest int, 2147483647, and used as a width or height that sets no practical
// limit.
constexpr int kUnlimited = 2147483600;

// Lengths are in micrometres and the line multiple is in tenths, so 10 is shown as 1.00. Fields
// not named here are zero.
PARAGRAPH_FORMAT MakeRecord(int nWidth = kUnlimited, int nHeight = kUnlimited)
{
    PARAGRAPH_FORMAT r{};
    r.nAvailableWidth = nWidth;
    r.nAvailableHeight = nHeight;
    r.nLineRule = kParaLineRuleMultiple;
    r.nLineMultiple = 10;
    r.byAlignment = 3;
    r.byCharAlignment = 2;
    return r;
}

// The page works directly on m_record and m_dwMask through their addresses, so a test reads its
// results there. m_page is declared last and therefore destroyed first, while both still exist.
class ParagraphPageTest : public DialogTest {
protected:
    void Open()
    {
        // Bound before the window is made, because opening fills the fields from the record and
        // clears the mask. A test must set up m_record before it calls Open.
        m_page.Bind(&m_record, &m_dwMask);
        CreatePage(m_page, IDD_PARAGRAPH_NORMAL_PAGE);
    }
    HWND Wnd() const { return m_page.m_hWnd; }
    // Setting the text of an edit control raises EN_CHANGE, so the page checks the value as if it
    // had been typed.
    void Type(UINT nID, LPCWSTR pszText) { ::SetDlgItemTextW(Wnd(), static_cast<int>(nID), pszText); }

    PARAGRAPH_FORMAT m_record = MakeRecord();
    // Not zero, so that the clearing of the mask on opening can be seen.
    DWORD m_dwMask = 0xFFFF;
    Page m_page;
};

TEST_F(ParagraphPageTest, OpeningShowsLengthsInMillimetresAndClearsTheMask)
{
    m_record.nRightIndent = 5000;
    m_record.nSpaceAfter = 12500;
    Open();
    EXPECT_EQ(m_dwMask, 0u);
    // The number is padded to the width of "12.500", hence the leading space.
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_RIGHT_INDENT), CString(u" 5.000 毫米"));
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_SPACE_AFTER), CString(u"12.500 毫米"));
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_ALIGNMENT), CString(u"两端对齐"));
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_CHAR_ALIGNMENT), CString(u"基线对齐"));
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_LINE_SPACING), CString(u"单倍行距"));
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_LINE_VALUE), CString(u"1.00"));
}

TEST_F(ParagraphPageTest, AHangingIndentMustLeaveThirteenMillimetresBesideTheRightIndent)
{
    // The room is 40 mm less 5 mm for the right indent and the 13 mm that must remain: 22 mm.
    // Exactly 22 is accepted; 22.001 brings the message, and both record and field go back to 22.
    m_record = MakeRecord(40000);
    m_record.nRightIndent = 5000;
    Open();
    Type(IDC_PARA_HANGING_INDENT, u"22");
    EXPECT_EQ(m_record.nHangingIndent, 22000);
    EXPECT_TRUE(MessageBoxTexts().empty());
    Type(IDC_PARA_HANGING_INDENT, u"22.001");
    EXPECT_EQ(m_record.nHangingIndent, 22000);
    EXPECT_EQ(MessageBoxTexts(), std::vector<CString>{CString(u"续行缩进不恰当!")});
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_HANGING_INDENT), CString(u"22.000 毫米"));
    EXPECT_EQ(m_dwMask, kParaFormatMaskHangingIndent);
}

TEST_F(ParagraphPageTest, EachFieldRefusesWithItsOwnMessage)
{
    struct RefusalCase {
        UINT nID;
        LPCWSTR pszText;
        LPCWSTR pszMessage;
        DWORD dwMask;
    };
    // The first indent has 50 - 8 - 13 = 29 mm, so 30 is refused. The space after is checked
    // against the height: 200 mm is more than the 100 mm there is. The other two fail because they
    // are negative.
    static const RefusalCase kCases[] = {
        {IDC_PARA_FIRST_INDENT, u"30", u"首行缩进不恰当!", kParaFormatMaskFirstIndent},
        {IDC_PARA_RIGHT_INDENT, u"-1", u"右缩进不恰当!", kParaFormatMaskRightIndent},
        {IDC_PARA_SPACE_BEFORE, u"-0.5", u"段前间距不恰当!", kParaFormatMaskSpaceBefore},
        {IDC_PARA_SPACE_AFTER, u"200", u"段后间距不恰当!", kParaFormatMaskSpaceAfter},
    };
    for (const RefusalCase& test : kCases) {
        SCOPED_TRACE(&test - kCases);
        Host().ClearMessageBoxes();
        // 50 mm wide with a right indent of 8 mm; 100 mm high.
        m_record = MakeRecord(50000, 100000);
        m_record.nRightIndent = 8000;
        Open();
        Type(test.nID, test.pszText);
        EXPECT_EQ(MessageBoxTexts(), std::vector<CString>{CString(test.pszMessage)});
        // Opening cleared the mask and the only entry was refused, so a refused entry marks its
        // field too.
        EXPECT_EQ(m_dwMask, test.dwMask);
        // The same page object is opened again in the next round, so its window has to go first.
        m_page.DestroyWindow();
    }
    // 30 mm fits once the right indent is 7 mm.
    Host().ClearMessageBoxes();
    // 50 - 7 - 13 = 30, so the limit itself is accepted.
    m_record = MakeRecord(50000, 100000);
    m_record.nRightIndent = 7000;
    Open();
    Type(IDC_PARA_FIRST_INDENT, u"30");
    EXPECT_EQ(m_record.nFirstIndent, 30000);
    EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(ParagraphPageTest, AnExactLineSpacingIsTypedInMillimetresAtItsOwnField)
{
    Open();
    ChooseItem(Wnd(), IDC_PARA_LINE_SPACING, Page::kLineExactly);
    Type(IDC_PARA_LINE_VALUE, u"12.5");
    // SetDlgItemText does not move the focus, so the notification for leaving the field is sent by
    // hand. The field then shows the full form with its unit.
    Notify(Wnd(), IDC_PARA_LINE_VALUE, EN_KILLFOCUS);
    // Reads the record by byte offset, which pins the place of the exact spacing in its layout as
    // well as its value. memcpy copies it without a cast to int*.
    int nAtOffset44 = 0;
    std::memcpy(&nAtOffset44, reinterpret_cast<const BYTE*>(&m_record) + 44, sizeof(int));
    EXPECT_EQ(nAtOffset44, 12500);
    EXPECT_EQ(m_record.nLineRule, kParaLineRuleExactly);
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_LINE_VALUE), CString(u"12.500 毫米"));
    EXPECT_EQ(m_dwMask, kParaFormatMaskLineSpacing);
}

TEST_F(ParagraphPageTest, MultipleSpacingKeepsAnEarlierMultipleAndOtherwiseStartsAtThree)
{
    // One and a half lines store 15 tenths, and choosing "multiple" keeps them; the list still
    // says 1.5 because the value fits that choice. After "at least" there is no multiple to keep,
    // so it starts at 30, shown as 3.00.
    Open();
    ChooseItem(Wnd(), IDC_PARA_LINE_SPACING, Page::kLineOneAndHalf);
    ChooseItem(Wnd(), IDC_PARA_LINE_SPACING, Page::kLineMultiple);
    EXPECT_EQ(m_record.nLineMultiple, 15);
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_LINE_VALUE), CString(u"1.50"));
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_LINE_SPACING), CString(u"1.5 倍行距"));
    ChooseItem(Wnd(), IDC_PARA_LINE_SPACING, Page::kLineAtLeast);
    ChooseItem(Wnd(), IDC_PARA_LINE_SPACING, Page::kLineMultiple);
    EXPECT_EQ(m_record.nLineMultiple, 30);
    EXPECT_EQ(ItemText(Wnd(), IDC_PARA_LINE_VALUE), CString(u"3.00"));
    Type(IDC_PARA_LINE_VALUE, u"2.5");
    EXPECT_EQ(m_record.nLineMultiple, 25);
}

TEST_F(ParagraphPageTest, TheSheetWithoutChangesAnswersOkWithAnEmptyMask)
{
    PARAGRAPH_FORMAT record = MakeRecord();
    record.nFirstIndent = 8000;
    record.nSpaceAfter = 3000;
    const PARAGRAPH_FORMAT before = record;
    // Starts with bits set, so the zero expected below must have been written by the sheet.
    DWORD dwMask = 0x1234;
    CString strCaption;
    // Queued before the call, since the sheet returns only once it is closed. The step reads the
    // caption while the sheet is up and then queues the click on OK.
    Host().QueueStep([&] {
        HWND hSheet = ::GetActiveWindow();
        WCHAR sz[32] = {};
        ::GetWindowTextW(hSheet, sz, 32);
        strCaption = sz;
        EXPECT_TRUE(Host().SaveWindowPng(hSheet, (std::filesystem::temp_directory_path() / "lumora-paragraph.png").c_str()));
        Host().QueueClickCenter(::GetDlgItem(hSheet, IDOK));
    });
    EXPECT_EQ(ShowParagraphFormatSheet(&record, &dwMask), 1);
    EXPECT_EQ(strCaption, CString(u"段落"));
    EXPECT_EQ(dwMask, 0u);
    // Compares every byte, so a change in a field this test does not name would show as well.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof(record)), 0);
}

TEST_F(ParagraphPageTest, ThePreviewEndsWhenTheIndentsLeaveNoRoomForACharacter)
{
    m_record.nFirstIndent = 0;
    m_record.nHangingIndent = 1000000;   // 2000 pixels: no character fits on a following line
    Open();
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr) && bitmap.CreateBitmap(300, 120, 1, 32, nullptr));
    // The old bitmap is kept so it can be selected back before bitmap is destroyed, which happens
    // before dc goes.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const CRect rc(0, 0, 300, 120);
    m_page.DrawPreview(&dc, rc);
    int nInk = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x)
            nInk += dc.GetPixel(x, y) == RGB(0, 0, 128) ? 1 : 0;
    dc.SelectObject(pOld);
    // The first line was drawn before the preview gave up.
    EXPECT_GT(nInk, 0);
}

// Two indents of 1000000000 and the 13000 that must remain add up to 2000013000, still below
// kUnlimited and within an int.
TEST(ParagraphFormatRecord, AnyNonNegativeIndentFitsTheUnlimitedRoom)
{
    PARAGRAPH_FORMAT r = MakeRecord();
    r.nFirstIndent = 1000000000;
    r.nRightIndent = 1000000000;
    EXPECT_TRUE(Page::IsRecordValid(r));
    r.nFirstIndent = -1;
    EXPECT_FALSE(Page::IsRecordValid(r));
    // The text is in millimetres: 0.0005 is half a micrometre and becomes 1. Text that is not a
    // number reads as 0.
    EXPECT_EQ(Page::ReadMicrometres(u"0.0005"), 1);   // halves away from zero
    EXPECT_EQ(Page::ReadMicrometres(u"-0.0005"), -1);
    EXPECT_EQ(Page::ReadMicrometres(u"abc"), 0);
}

} // namespace paragraph_sheet_test
