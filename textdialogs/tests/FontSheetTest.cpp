// The font page, the character spacing page, the simple font page and the font sheet that
// runs the first two over one record.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/ColourPicker.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/DialogTemplate.h"
#include "textdialogs/FontPageSupport.h"
#include "textdialogs/FormatDialogIds.h"
#include "textdialogs/FormatDialogRecords.h"
#include "textdialogs/YFontCharSpaceDlg.h"
#include "textdialogs/YFontCombo.h"
#include "textdialogs/YFontDlgEx.h"
#include "textdialogs/YFontPageEx.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace font_sheet_test {

using namespace format_dialog_test;

// Builds the starting record of these tests: 10.5 points in both fonts, normal weight, and a
// change mask of zero, so any bit found later was set by a page. Heights are in tenths of a point,
// hence 105.
FONTSTRUCT MakeRecord()
{
    FONTSTRUCT r{};
    for (LOGFONTW* pFont : {&r.lfWestern, &r.lfAsian}) {
        pFont->lfHeight = 105;
        pFont->lfWeight = 400;
    }
    // sizeof a string literal counts bytes and includes the terminator, so the name is copied
    // complete with its ending zero.
    std::memcpy(r.lfWestern.lfFaceName, u"Arial", sizeof(u"Arial"));
    std::memcpy(r.lfAsian.lfFaceName, u"宋体", sizeof(u"宋体"));
    r.lfAsian.lfCharSet = 134;
    r.crColor = RGB(200, 0, 0);
    // The scale is in hundredths of a percent, so 10000 is 100%.
    r.nScale = 10000;
    return r;
}

class FontPageTest : public DialogTest {
protected:
    // The page gets a pointer to m_record and writes changes straight into it. A test therefore
    // sets up the record before calling Open and reads the results from it afterwards.
    void Open()
    {
        m_page.SetFontStruct(&m_record);
        CreatePage(m_page, IDD_YFONT_DLG_EX);
    }
    HWND Page() const { return m_page.m_hWnd; }
    int SizeSelection() const { return static_cast<int>(SendItem(Page(), IDC_FONT_SIZE, CB_GETCURSEL)); }

    // Declared before the page so that it is destroyed after it; the page holds a pointer to this
    // record.
    FONTSTRUCT m_record = MakeRecord();
    CYFontDlgEx m_page;
};

TEST_F(FontPageTest, TheChineseInterfaceListsTheNamedSizesFirst)
{
    Open();
    // These are the 16 numeric sizes that another interface language lists, with 16 more rows for
    // the named ones. The item data holds the height, so 420 stands for 42 points.
    EXPECT_EQ(SendItem(Page(), IDC_FONT_SIZE, CB_GETCOUNT), 32);
    EXPECT_EQ(ComboItem(Page(), IDC_FONT_SIZE, 0), CString(u"初号"));
    EXPECT_EQ(SendItem(Page(), IDC_FONT_SIZE, CB_GETITEMDATA, 0), 420);
    // 105 is "五号", the first item of that size.
    EXPECT_EQ(ComboItem(Page(), IDC_FONT_SIZE, SizeSelection()), CString(u"五号"));
}

TEST_F(FontPageTest, AnotherInterfaceListsOnlyTheNumericSizes)
{
    // The language has to be set before the page is created, because the size list is filled at
    // that point.
    SetUiLanguage(0x409);
    Open();
    EXPECT_EQ(SendItem(Page(), IDC_FONT_SIZE, CB_GETCOUNT), 16);
    EXPECT_EQ(ComboItem(Page(), IDC_FONT_SIZE, 0), CString(u"8"));
    EXPECT_EQ(SendItem(Page(), IDC_FONT_SIZE, CB_GETITEMDATA, 0), 80);
    EXPECT_TRUE(CYFontDlgEx::GetAsianSample().IsEmpty());
}

TEST_F(FontPageTest, AnUnlistedHeightShowsAsWholePointsWithNothingSelected)
{
    // 13.3 points matches no row. The box shows the whole points, 13, without selecting anything,
    // and the record keeps 133 until a size is entered.
    m_record.lfAsian.lfHeight = 133;
    Open();
    EXPECT_EQ(ItemText(Page(), IDC_FONT_SIZE), CString(u"13"));
    EXPECT_EQ(SizeSelection(), CB_ERR);
}

TEST_F(FontPageTest, ATypedSizeIsWholePointsAndTextThatIsNoNumberKeepsTheSize)
{
    struct TypedCase {
        LPCWSTR pszText;
        LONG nHeight;
        DWORD dwMask;
    };
    // A fraction is dropped, not rounded or kept: "10.5" gives 10 points, stored as 100, although
    // 105 is a listed size. Zero and text without a number leave both the height and the mask
    // alone.
    static const TypedCase kCases[] = {
        {u"13", 130, kFontMaskSize},
        {u"10.5", 100, kFontMaskSize},
        {u"大号", 105, 0},   // a name typed by hand keeps what the record had
        {u"0", 105, 0},
    };
    for (const TypedCase& test : kCases) {
        SCOPED_TRACE(&test - kCases);
        m_record = MakeRecord();
        Open();
        // Opening the page selected the row for 105. The selection is cleared so that leaving the
        // box has only the typed text to go by.
        SendItem(Page(), IDC_FONT_SIZE, CB_SETCURSEL, static_cast<WPARAM>(-1));
        TypeAndLeave(Page(), IDC_FONT_SIZE, test.pszText, CBN_KILLFOCUS);
        EXPECT_EQ(m_record.lfAsian.lfHeight, test.nHeight);
        EXPECT_EQ(m_record.lfWestern.lfHeight, test.nHeight);
        EXPECT_EQ(m_record.dwChangeMask, test.dwMask);
        // The same page object is created again for the next case, so its window has to go first.
        // The record is also rebuilt each time, because change bits would otherwise carry over.
        m_page.DestroyWindow();
    }
}

TEST_F(FontPageTest, BoldReadsFromAnyHeavyWeightAndIsWrittenAsNineHundred)
{
    // Reading and writing differ: 700 is shown as bold, but choosing a bold style stores 900. A
    // weight of 700 thus becomes 900 once a style is chosen.
    m_record.lfAsian.lfWeight = 700;
    Open();
    EXPECT_EQ(ItemText(Page(), IDC_FONT_STYLE), CString(u"加粗"));
    ChooseItem(Page(), IDC_FONT_STYLE, font_pages::kStyleBoldItalic);
    for (const LOGFONTW* pFont : {&m_record.lfAsian, &m_record.lfWestern}) {
        EXPECT_EQ(pFont->lfWeight, 900);
        EXPECT_EQ(pFont->lfItalic, 1);
    }
    // One choice in the style box raises two change bits, because it sets both the weight and the
    // italic flag.
    EXPECT_EQ(m_record.dwChangeMask, 0x10u | 0x20u);
}

TEST_F(FontPageTest, DecorationsGoIntoBothFontsWithTheirBits)
{
    // The two fonts disagree, so the underline box opens without a selection instead of showing
    // one font's value. Choosing a kind then gives both fonts the same one.
    m_record.lfAsian.lfUnderline = 2;
    m_record.lfWestern.lfUnderline = 3;
    Open();
    EXPECT_EQ(SendItem(Page(), IDC_FONT_UNDERLINE_KIND, CB_GETCOUNT), kUnderlineKindCount);
    EXPECT_EQ(SendItem(Page(), IDC_FONT_UNDERLINE_KIND, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(SendItem(Page(), IDC_FONT_OVERMARK, CB_GETCOUNT), kOverMarkCount);
    ChooseItem(Page(), IDC_FONT_UNDERLINE_KIND, 15);
    ChooseItem(Page(), IDC_FONT_EMPHASIS, 1);
    ChooseItem(Page(), IDC_FONT_OVERMARK, 7);
    SendItem(Page(), IDC_FONT_STRIKEOUT, BM_SETCHECK, BST_CHECKED);
    // BM_SETCHECK changes the box without telling its parent, so the click notification is sent
    // separately to make the page read the new state.
    Notify(Page(), IDC_FONT_STRIKEOUT, BN_CLICKED);
    ::SendMessageW(Page(), CPN_SELENDOK, RGB(0, 90, 0), IDC_FONT_COLOUR);
    EXPECT_EQ(m_record.lfAsian.lfUnderline, 15);
    EXPECT_EQ(m_record.lfWestern.lfUnderline, 15);
    EXPECT_EQ(m_record.nAsianEmphasis, 1);
    EXPECT_EQ(m_record.nWesternEmphasis, 1);
    EXPECT_EQ(m_record.byAsianOverMark, 7);
    EXPECT_EQ(m_record.byWesternOverMark, 7);
    EXPECT_EQ(m_record.lfWestern.lfStrikeOut, 1);
    EXPECT_EQ(m_record.crColor, RGB(0, 90, 0));
    EXPECT_EQ(m_record.bColorChanged, 1);
    // The colour has no bit here. A change of colour is reported through bColorChanged, so code
    // that applies the record has to look at both.
    EXPECT_EQ(m_record.dwChangeMask, kFontMaskUnderline | kFontMaskEmphasis | kFontMaskOverMark | kFontMaskStrikeOut);
}

TEST_F(FontPageTest, AFaceChosenGoesIntoItsOwnFontOnly)
{
    Open();
    const int nCount = static_cast<int>(SendItem(Page(), IDC_FONT_WESTERN_FACE, CB_GETCOUNT));
    ASSERT_GT(nCount, 0);
    // The list depends on the fonts installed, so the test takes the last row, whatever its name
    // is, instead of expecting a certain face.
    const CString strFace = ComboItem(Page(), IDC_FONT_WESTERN_FACE, nCount - 1);
    ChooseItem(Page(), IDC_FONT_WESTERN_FACE, nCount - 1);
    EXPECT_EQ(CString(m_record.lfWestern.lfFaceName), strFace);
    EXPECT_EQ(CString(m_record.lfAsian.lfFaceName), CString(u"宋体"));
    EXPECT_EQ(m_record.dwChangeMask, kFontMaskFace);
}

TEST_F(FontPageTest, ARecordWithValuesOutOfRangeOpensWithNothingSelected)
{
    // INT_MIN has no positive counterpart in an int, which makes it the hardest height for code
    // that negates or scales the value. The underline and over-mark values lie beyond the rows of
    // their boxes.
    m_record.lfAsian.lfHeight = INT_MIN;
    m_record.lfWestern.lfHeight = INT_MIN;
    m_record.lfAsian.lfUnderline = 200;
    m_record.lfWestern.lfUnderline = 200;
    m_record.byAsianOverMark = 99;
    Open();
    EXPECT_EQ(SizeSelection(), CB_ERR);
    EXPECT_EQ(SendItem(Page(), IDC_FONT_UNDERLINE_KIND, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(SendItem(Page(), IDC_FONT_OVERMARK, CB_GETCURSEL), CB_ERR);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr) && bitmap.CreateBitmap(200, 60, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The preview is drawn from the same out-of-range values, to show that drawing copes with them
    // as well as opening does.
    m_page.DrawPreview(&dc, CRect(0, 0, 200, 60));
    // The old bitmap goes back into the DC before both objects are destroyed, since a bitmap
    // should not be deleted while it is selected.
    dc.SelectObject(pOld);
    // Neither opening the page nor drawing it may count as a change, even when the record holds
    // values that the page cannot show.
    EXPECT_EQ(m_record.dwChangeMask, 0u);
}

TEST(FontCombo, FaceNamesOrderWithLettersFoldedAndNoVerticalFace)
{
    struct OrderCase {
        LPCWSTR a;
        LPCWSTR b;
        int nSign;
    };
    // The underscore case fixes the direction of folding. Against a lower-case 'a' (0x61), '_'
    // sorts first; folding to upper case would compare it with 'A' (0x41) and turn the order
    // round.
    static const OrderCase kCases[] = {
        {u"arial", u"Arial", 0}, {u"Arial", u"batang", -1}, {u"Zeta", u"alpha", 1}, {u"A", u"AB", -1},
        {u"_x", u"a", -1},       // '_' (0x5F) is below the folded 'a'
        {u"宋体", u"Arial", 1},
    };
    for (const OrderCase& test : kCases) {
        SCOPED_TRACE(&test - kCases);
        const int n = CYFontCombo::CompareFaceNames(test.a, test.b);
        // Only the sign of the comparison is checked. This expression reduces a result such as 7
        // to 1 and -3 to -1.
        EXPECT_EQ((n > 0) - (n < 0), test.nSign);
    }
}

class FontComboTest : public DialogTest {};

TEST_F(FontComboTest, TheListIsOrderedAndNeverHoldsAVerticalFace)
{
    FONTSTRUCT record = MakeRecord();
    CYFontDlgEx page;
    page.SetFontStruct(&record);
    CreatePage(page, IDD_YFONT_DLG_EX);
    for (UINT nID : {IDC_FONT_ASIAN_FACE, IDC_FONT_WESTERN_FACE}) {
        const int nCount = static_cast<int>(SendItem(page.m_hWnd, nID, CB_GETCOUNT));
        ASSERT_GT(nCount, 0);
        for (int i = 0; i < nCount; ++i) {
            const CString strFace = ComboItem(page.m_hWnd, nID, i);
            // Windows marks the vertical-writing variant of a font with a leading '@', and those
            // names must not reach the list.
            EXPECT_NE(strFace[0], u'@') << i;
            if (i > 0) {
                EXPECT_LE(CYFontCombo::CompareFaceNames(ComboItem(page.m_hWnd, nID, i - 1), strFace), 0);
            }
        }
    }
    // "宋体" is an East-Asian face and opens selected.
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_FONT_ASIAN_FACE), CString(u"宋体"));
}

TEST_F(FontComboTest, TextThatNamesNoFaceIsPutBackWhenTheBoxIsLeft)
{
    // A small dialog with one editable combo box, so that CYFontCombo can be tried without a font
    // page around it.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"faces", 200, 80, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        d.AddComboBox(300, 7, 7, 120, 100, CBS_DROPDOWN | WS_VSCROLL);
        return d;
    }();
    CDialog dialog(&t);
    ASSERT_TRUE(dialog.CreateIndirect(&t, nullptr));
    CYFontCombo combo;
    ASSERT_TRUE(combo.SubclassDlgItem(300, &dialog));
    combo.FillFontList();
    ASSERT_GT(combo.GetCount(), 0);
    CString strFace;
    combo.GetLBText(0, strFace);
    // The valid face goes in before the focus notification, because the text present on entering
    // the box is what comes back when an unknown name is left in it.
    combo.SetWindowText(strFace);
    Notify(dialog.m_hWnd, 300, CBN_SETFOCUS);
    combo.SetWindowText(u"No Such Face");
    // Confirms that the unknown name really stands in the box, so that the check after the
    // kill-focus notification proves it was replaced.
    ASSERT_EQ(ItemText(dialog.m_hWnd, 300), CString(u"No Such Face"));
    Notify(dialog.m_hWnd, 300, CBN_KILLFOCUS);
    EXPECT_EQ(ItemText(dialog.m_hWnd, 300), strFace);
    // A listed face typed in full stays.
    Notify(dialog.m_hWnd, 300, CBN_SETFOCUS);
    combo.SetWindowText(strFace);
    Notify(dialog.m_hWnd, 300, CBN_CLOSEUP);
    EXPECT_EQ(ItemText(dialog.m_hWnd, 300), strFace);
    EXPECT_EQ(combo.GetFontType(strFace), CYFontCombo::kFontTrueType);
    // Destroys the window while both C++ objects still exist. The combo is declared after the
    // dialog and would otherwise be destroyed first, with its control still subclassed.
    dialog.DestroyWindow();
}

// ---- Character spacing

class CharSpacingPageTest : public DialogTest {
protected:
    void Open()
    {
        m_page.SetFontStruct(&m_record);
        CreatePage(m_page, IDD_YFONT_CHAR_SPACE);
    }
    HWND Page() const { return m_page.m_hWnd; }

    FONTSTRUCT m_record = MakeRecord();
    CYFontCharSpaceDlg m_page;
};

TEST_F(CharSpacingPageTest, ScaleShowsAsPercentAndIsStoredWhenItDiffers)
{
    m_record.nScale = 3300;
    Open();
    EXPECT_EQ(ItemText(Page(), IDC_CHAR_SCALE), CString(u"33.00%"));
    // Leaving the box with the value it already showed must not mark a change: 33.00% reads back
    // as 3300, which equals the record.
    TypeAndLeave(Page(), IDC_CHAR_SCALE, u"33.00%", CBN_KILLFOCUS);
    EXPECT_EQ(m_record.dwChangeMask, 0u);
    // The percent sign is optional in typed text. 66 is stored as 6600, and the box is rewritten
    // in the full form.
    TypeAndLeave(Page(), IDC_CHAR_SCALE, u"66", CBN_KILLFOCUS);
    EXPECT_EQ(m_record.nScale, 6600);
    EXPECT_EQ(m_record.dwChangeMask, kFontMaskScale);
    EXPECT_EQ(ItemText(Page(), IDC_CHAR_SCALE), CString(u"66.00%"));
}

TEST_F(CharSpacingPageTest, AnUnsetScaleShowsAHundredAndLeavingItWritesIt)
{
    // Zero means that no scale is set. The box offers 100%, and since 10000 differs from the
    // stored 0, merely leaving the box writes it and sets the change bit.
    m_record.nScale = 0;
    Open();
    EXPECT_EQ(ItemText(Page(), IDC_CHAR_SCALE), CString(u"100%"));
    Notify(Page(), IDC_CHAR_SCALE, CBN_KILLFOCUS);
    EXPECT_EQ(m_record.nScale, 10000);
    EXPECT_EQ(m_record.dwChangeMask, kFontMaskScale);
}

TEST_F(CharSpacingPageTest, TheSpacingKindAndAmountSetTheSign)
{
    struct SpacingCase {
        int nSpacing;
        int nKind;             // chosen first, -1 none
        LPCWSTR pszAmount;     // typed then, null none
        int nStored;
        LPCWSTR pszShown;
        int nKindShown;
    };
    // Spacing is in hundredths, and its sign carries the kind. Choosing condensed turns 120 into
    // -120, and a typed 1.5 becomes -150 under that kind. Expanded on a zero amount stores 1,
    // since 0 would mean standard. Typing -2 with no kind chosen stores -200 and selects
    // condensed. Standard puts the amount back to 0.
    static const SpacingCase kCases[] = {
        {120, CYFontCharSpaceDlg::kKindCondensed, nullptr, -120, u"1.20", CYFontCharSpaceDlg::kKindCondensed},
        {0, CYFontCharSpaceDlg::kKindExpanded, nullptr, 1, u"0.01", CYFontCharSpaceDlg::kKindExpanded},
        {0, CYFontCharSpaceDlg::kKindExpanded, u"0.5", 50, u"0.50", CYFontCharSpaceDlg::kKindExpanded},
        {0, CYFontCharSpaceDlg::kKindCondensed, u"1.5", -150, u"1.50", CYFontCharSpaceDlg::kKindCondensed},
        {0, -1, u"-2", -200, u"2.00", CYFontCharSpaceDlg::kKindCondensed},
        {-80, CYFontCharSpaceDlg::kKindStandard, nullptr, 0, u"0.00", CYFontCharSpaceDlg::kKindStandard},
    };
    for (const SpacingCase& test : kCases) {
        SCOPED_TRACE(test.nStored);
        m_record = MakeRecord();
        m_record.nSpacing = test.nSpacing;
        Open();
        // The kind comes before the amount, as the table expects: in the third case expanded first
        // stores 1, and the typed 0.5 then replaces it with 50.
        if (test.nKind >= 0)
            ChooseItem(Page(), IDC_CHAR_SPACING_KIND, test.nKind);
        if (test.pszAmount != nullptr)
            TypeAndLeave(Page(), IDC_CHAR_SPACING_AMOUNT, test.pszAmount, EN_KILLFOCUS);
        EXPECT_EQ(m_record.nSpacing, test.nStored);
        // The box shows the amount without its sign; the kind beside it tells the direction.
        EXPECT_EQ(ItemText(Page(), IDC_CHAR_SPACING_AMOUNT), CString(test.pszShown));
        EXPECT_EQ(SendItem(Page(), IDC_CHAR_SPACING_KIND, CB_GETCURSEL), test.nKindShown);
        EXPECT_EQ(m_record.dwChangeMask, kFontMaskSpacing);
        m_page.DestroyWindow();
    }
}

// ---- The simple font page

class FontPageExTest : public DialogTest {};

TEST_F(FontPageExTest, CancelRestoresTheFontAndColourExactlyAndModeZeroHasNoSizes)
{
    LOGFONTW font = MakeRecord().lfWestern;
    font.lfHeight = 120;
    COLORREF crColour = RGB(1, 2, 3);
    // The page writes into the caller's font and colour while it is open, so cancelling has to
    // undo real changes. The checks before OnCancel show that the changes had arrived.
    const LOGFONTW fontBefore = font;
    CYFontPageEx page(0, 0);
    page.SetFontData(&font, &crColour);
    CreatePage(page, IDD_YFONT_PAGE_EX);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_FONT_SIZE)));
    ChooseItem(page.m_hWnd, IDC_FONT_STYLE, font_pages::kStyleBold);
    SendItem(page.m_hWnd, IDC_FONT_UNDERLINE_CHECK, BM_SETCHECK, BST_CHECKED);
    Notify(page.m_hWnd, IDC_FONT_UNDERLINE_CHECK, BN_CLICKED);
    ::SendMessageW(page.m_hWnd, CPN_SELENDOK, RGB(9, 9, 9), IDC_FONT_COLOUR);
    EXPECT_EQ(font.lfWeight, 900);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(crColour, RGB(9, 9, 9));
    page.OnCancel();
    // Compares the whole structure byte by byte, including the unused tail of the face name, so
    // restoring only the edited fields could fail here if others were touched.
    EXPECT_EQ(std::memcmp(&font, &fontBefore, sizeof(LOGFONTW)), 0);
    EXPECT_EQ(crColour, RGB(1, 2, 3));
}

// ---- The sheet

class FontSheetTest : public DialogTest {
protected:
    // Walks the sheet's direct children for a visible one that holds the size box or the scale
    // box, which passes over the tab control and the buttons. Returns null when neither page is
    // showing.
    static HWND ActivePage(HWND hSheet)
    {
        for (HWND h = ::GetWindow(hSheet, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (::IsWindowVisible(h) && (::GetDlgItem(h, static_cast<int>(IDC_FONT_SIZE)) != nullptr ||
                                         ::GetDlgItem(h, static_cast<int>(IDC_CHAR_SCALE)) != nullptr))
                return h;
        return nullptr;
    }
};

TEST_F(FontSheetTest, OkReturnsOneWithTheChosenSizeAndCancelZero)
{
    FONTSTRUCT record = MakeRecord();
    CString strCaption;
    Host().QueueStep([&] {
        HWND hSheet = ::GetActiveWindow();
        WCHAR sz[64] = {};
        ::GetWindowTextW(hSheet, sz, 64);
        strCaption = sz;
        // The sheet has no Apply button, so it can be left only with an answer such as OK or
        // Cancel.
        EXPECT_EQ(::GetDlgItem(hSheet, static_cast<int>(ID_APPLY_NOW)), nullptr);
        HWND hPage = ActivePage(hSheet);
        ASSERT_NE(hPage, nullptr);
        // A start index of -1 makes the search cover the whole list from its first row. The row
        // found stands for 22 points, hence the 220 expected in both fonts.
        const int nItem = static_cast<int>(SendItem(hPage, IDC_FONT_SIZE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(u"二号")));
        ChooseItem(hPage, IDC_FONT_SIZE, nItem);
        Host().QueueClickCenter(::GetDlgItem(hSheet, IDOK));
    });
    EXPECT_EQ(ShowFontSheet(&record, 0), 1);
    EXPECT_EQ(strCaption, CString(u"字体设置"));
    EXPECT_EQ(record.lfAsian.lfHeight, 220);
    EXPECT_EQ(record.lfWestern.lfHeight, 220);
    EXPECT_EQ(record.dwChangeMask, kFontMaskSize);

    // Page 1 opens on the character spacing page.
    BOOL bSpacingShown = FALSE;
    Host().QueueStep([&] {
        HWND hPage = ActivePage(::GetActiveWindow());
        // ActivePage accepts either page, so finding one is not enough: the scale box must be
        // present and the size box absent.
        bSpacingShown = hPage != nullptr && ::GetDlgItem(hPage, static_cast<int>(IDC_CHAR_SCALE)) != nullptr &&
                        ::GetDlgItem(hPage, static_cast<int>(IDC_FONT_SIZE)) == nullptr;
        Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDCANCEL));
    });
    EXPECT_EQ(ShowFontSheet(&record, 1), 0);
    EXPECT_TRUE(bSpacingShown);
}

TEST_F(FontSheetTest, ThePreviewShowsBothSamplesInTheRecordsColour)
{
    FONTSTRUCT record = MakeRecord();
    record.lfAsian.lfHeight = 220;
    record.lfWestern.lfHeight = 220;
    record.crColor = RGB(0, 0, 255);
    const std::string strPath = (std::filesystem::temp_directory_path() / "lumora-font-sheet.png").string();
    int nBlue = 0;
    Host().QueueStep([&] {
        HWND hSheet = ::GetActiveWindow();
        EXPECT_TRUE(Host().SaveWindowPng(hSheet, strPath.c_str()));
        HWND hPage = ActivePage(hSheet);
        ASSERT_NE(hPage, nullptr);
        // The rectangle is in the page's own coordinates. The bitmap therefore reaches to rc.right
        // and rc.bottom, not just the width and height, so the preview can be drawn at its real
        // position.
        const CRect rc = font_pages::ControlRect(hPage, IDC_FONT_PREVIEW);
        CWnd* pPage = CWnd::FromHandlePermanent(hPage);
        ASSERT_NE(pPage, nullptr);
        CDC dc;
        CBitmap bitmap;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr) && bitmap.CreateBitmap(rc.right, rc.bottom, 1, 32, nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // The cast relies on the sheet having been opened on page 0, whose window belongs to a
        // CYFontDlgEx.
        static_cast<CYFontDlgEx*>(pPage)->DrawPreview(&dc, rc);
        // Counts pixels of exactly the record's colour; blended shades at the edges of letters are
        // left out. The 22-point samples are large enough to give well over the 100 pixels asked
        // for below.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                nBlue += dc.GetPixel(x, y) == RGB(0, 0, 255) ? 1 : 0;
        dc.SelectObject(pOld);
        Host().QueueClickCenter(::GetDlgItem(hSheet, IDCANCEL));
    });
    EXPECT_EQ(ShowFontSheet(&record, 0), 0);
    EXPECT_GT(nBlue, 100);
    EXPECT_TRUE(std::filesystem::exists(strPath));
}

} // namespace font_sheet_test
