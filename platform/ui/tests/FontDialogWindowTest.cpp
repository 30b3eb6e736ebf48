/*
 * Drives the font dialog window with queued clicks, keys and steps, then checks the LOGFONTW and
 * CHOOSEFONTW that ChooseFontW leaves behind. The fixture ties the two records together and has
 * helpers that either queue input or read the window active at that moment. The queued script runs
 * inside ChooseFontW, so a test queues all of it first, lets steps store what the window shows in
 * locals, and compares those after the call. Two tests call the size parsing functions directly,
 * without a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/FontDialogWindow.h"
#include "platform/ui/tests/UiTestFixture.h"

// A named namespace keeps the using-directive out of the other tests of the unity batch.
namespace fontdlgwindowtest {

using namespace lumora::fontdlg;

class FontDialogWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // From here on the dialog appears as a window and takes the queued input, where the tests
        // in FontDialogTest rely on queued answers.
        Host().SetShowsCommonDialogs(TRUE);
        m_cf.lStructSize = sizeof(m_cf);
        m_cf.lpLogFont = &m_lf;
        // CF_EFFECTS shows the underline, strikeout and colour controls. Tests add flags with |=,
        // except the one that wants these controls hidden.
        m_cf.Flags = CF_SCREENFONTS | CF_EFFECTS;
    }
    static CHeadlessHost& Host() { return CHeadlessHost::Get(); }
    // The dialog is found as the active window, so Item, Text and ListText are of use only inside
    // a step, while the dialog is up.
    static HWND Dialog() { return ::GetActiveWindow(); }
    static HWND Item(UINT nId) { return ::GetDlgItem(Dialog(), static_cast<int>(nId)); }
    template <typename F> static void Step(F f) { Host().QueueStep(f); }
    // The control is looked up inside the step because no dialog exists yet when a test calls
    // Click. The id is captured by value, as the step outlives this call. Tests count on the click
    // being handled before the step queued next.
    static void Click(UINT nId) { Step([=] { Host().QueueClickCenter(Item(nId)); }); }
    static void ClickListItem(UINT nList, int nItem)
    {
        // The item's rectangle is read when the step runs, since it changes as the list scrolls.
        // The click lands at its centre in list coordinates, so the item must be in view: item 10
        // of the size list is scrolled into sight before it is picked.
        Step([=] {
            RECT rc{};
            ::SendMessageW(Item(nList), LB_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rc));
            Host().QueueClickIn(Item(nList), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        });
    }
    static void TypeInto(UINT nId, LPCWSTR pszText)
    {
        // The click gives the edit the focus, then everything in it is selected so that the typed
        // text replaces the old. Selecting before the click would not do, because a click drops
        // the selection.
        Click(nId);
        Step([=] { ::SendMessageW(Item(nId), EM_SETSEL, 0, -1); });
        Host().QueueText(pszText);
    }
    static CString Text(UINT nId)
    {
        WCHAR sz[64] = {};
        ::GetDlgItemTextW(Dialog(), static_cast<int>(nId), sz, 64);
        return CString(sz);
    }
    static std::u16string ListText(UINT nList, int nItem)
    {
        WCHAR sz[LF_FACESIZE + 8] = {};
        // LB_GETTEXT takes no buffer size, so the length is asked first. The buffer has 32 + 8 =
        // 40 characters: a text of 39 fits with its terminator, while one of 40 is returned as an
        // empty string.
        if (::SendMessageW(Item(nList), LB_GETTEXTLEN, static_cast<WPARAM>(nItem), 0) >= LF_FACESIZE + 8)
            return std::u16string();
        ::SendMessageW(Item(nList), LB_GETTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(sz));
        return std::u16string(sz);
    }
    static int ScreenDpi()
    {
        HDC hDC = ::GetDC(nullptr);
        const int n = ::GetDeviceCaps(hDC, LOGPIXELSY);
        ::ReleaseDC(nullptr, hDC);
        return n;
    }

    LOGFONTW m_lf{};
    CHOOSEFONTW m_cf{};
};

TEST_F(FontDialogWindowTest, AFaceBoldTwelvePointsAndUnderlineBecomeTheLogFont)
{
    // The steps write to these locals by reference, which works because ChooseFontW runs them all
    // before the test returns.
    std::u16string strChosen;
    std::vector<std::u16string> arrFaces;
    Step([&] {
        const int nCount = static_cast<int>(::SendMessageW(Item(kIdcFaceList), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i)
            arrFaces.push_back(ListText(kIdcFaceList, i));
    });
    // The item below the first one in view (the list shows the initial face).
    int nPicked = -1;
    // The item number is known only once the window is up, so ClickListItem is called from within
    // a step. The step it queues has to run before the ones already waiting, or the next step
    // would read the old face.
    Step([&] {
        nPicked = static_cast<int>(::SendMessageW(Item(kIdcFaceList), LB_GETTOPINDEX, 0, 0)) + 1;
        ClickListItem(kIdcFaceList, nPicked);
    });
    Step([&] {
        strChosen = ListText(kIdcFaceList, nPicked);
        EXPECT_EQ(Text(kIdcFaceEdit), CString(strChosen.c_str()));
    });
    // Item 2 is the bold style, as the step after it confirms.
    ClickListItem(kIdcStyleList, 2);
    Step([] { EXPECT_EQ(Text(kIdcStyleEdit), u"粗体"); });
    TypeInto(kIdcSizeEdit, u"12");
    Click(kIdcUnderline);
    Step([] {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // The picture goes to the directory named by LUMORA_TEST_ROOT, or to /tmp when that is not
        // set.
        const std::string strPath = std::string(pszRoot ? pszRoot : "/tmp") + "/font-dialog.png";
        EXPECT_TRUE(Host().SaveWindowPng(Dialog(), strPath.c_str()));
    });
    Click(IDOK);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    ASSERT_GT(arrFaces.size(), 1u);
    EXPECT_TRUE(std::is_sorted(arrFaces.begin(), arrFaces.end()));
    // Names starting with "@" are the variants for vertical text, and they must not be offered.
    for (const std::u16string& str : arrFaces)
        EXPECT_NE(str.substr(0, 1), u"@");
    EXPECT_EQ(std::u16string(m_lf.lfFaceName), strChosen);
    EXPECT_EQ(m_lf.lfWeight, 700);
    EXPECT_EQ(m_lf.lfItalic, 0);
    EXPECT_EQ(m_lf.lfUnderline, 1);
    EXPECT_EQ(m_lf.lfStrikeOut, 0);
    // The height is derived from the actual screen resolution; at 96 dpi 120 tenths give -16.
    EXPECT_EQ(m_lf.lfHeight, -MulDiv(120, ScreenDpi(), 720));
    EXPECT_EQ(m_cf.iPointSize, 120);
    EXPECT_EQ(m_cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE);
}

TEST_F(FontDialogWindowTest, ASizeOutsideTheLimitsOrNotANumberKeepsTheWindowOpen)
{
    m_cf.Flags |= CF_LIMITSIZE;
    m_cf.nSizeMin = 8;
    m_cf.nSizeMax = 20;
    int nListed = 0;
    bool bOpenAfterRange = false, bOpenAfterText = false;
    Step([&] { nListed = static_cast<int>(::SendMessageW(Item(kIdcSizeList), LB_GETCOUNT, 0, 0)); });
    TypeInto(kIdcSizeEdit, u"30");
    // 30 is above nSizeMax, so OK must leave the window open; otherwise the rest of the script
    // would find no dialog.
    Click(IDOK);
    // A refusal also puts the focus back in the size edit, ready for another try.
    Step([&] { bOpenAfterRange = ::IsWindowVisible(Dialog()) && ::GetFocus() == Item(kIdcSizeEdit); });
    TypeInto(kIdcSizeEdit, u"大");
    Host().QueueKey(VK_RETURN);
    Step([&] { bOpenAfterText = ::IsWindowVisible(Dialog()) != FALSE; });
    TypeInto(kIdcSizeEdit, u"10.5");
    Host().QueueKey(VK_RETURN);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    // Seven names from 18 down to 9 points plus nine plain numbers.
    EXPECT_EQ(nListed, 16);  // 小二 .. 小五 and 8 .. 20 of the usual sizes, under the Chinese UI
    EXPECT_TRUE(bOpenAfterRange);
    EXPECT_TRUE(bOpenAfterText);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 2u);
    // The boxes are kept in the order of the attempts: the 30 first, then the text that is no
    // number.
    EXPECT_EQ(arrBoxes[0].strText, u"字号必须介于 8 和 20 磅之间。");
    EXPECT_EQ(arrBoxes[1].strText, u"大小必须是数字。");
    EXPECT_EQ(m_cf.iPointSize, 105);
}

TEST_F(FontDialogWindowTest, ASizeAboveWhatFontsCanBeIsRefusedWithoutLimits)
{
    // A value set in advance shows after the cancel that the refused 2000 was not written back.
    m_cf.iPointSize = 140;
    TypeInto(kIdcSizeEdit, u"2000");
    Host().QueueKey(VK_RETURN);
    // Needed to end the dialog, which is still open after the refusal. Had Enter been accepted,
    // the call would return TRUE.
    Host().QueueKey(VK_ESCAPE);
    EXPECT_FALSE(ChooseFontW(&m_cf));
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, u"字号必须介于 1 和 1638 磅之间。");
    EXPECT_EQ(m_cf.iPointSize, 140);
}

TEST_F(FontDialogWindowTest, TheWindowStartsFromTheLogFontAndCancelChangesNothing)
{
    // 10.5 points as a height: 105 * 96 / 720 = 14 at 96 dpi, which the window has to turn back
    // into "10.5".
    m_lf.lfHeight = -MulDiv(105, ScreenDpi(), 720);
    m_lf.lfWeight = 700;
    m_lf.lfItalic = 1;
    m_lf.lfStrikeOut = 1;
    m_lf.lfCharSet = 134;
    std::copy_n(u"Liberation Serif", 16, m_lf.lfFaceName);
    // With this flag the window takes its starting face, style, size and effects from m_lf.
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    m_cf.rgbColors = RGB(255, 0, 0);
    const LOGFONTW lfBefore = m_lf;
    CString strFace, strStyle, strSize, strColor;
    int nStrikeOut = 0;
    Step([&] {
        strFace = Text(kIdcFaceEdit);
        strStyle = Text(kIdcStyleEdit);
        strSize = Text(kIdcSizeEdit);
        strColor = Text(kIdcColor);
        nStrikeOut = static_cast<int>(::IsDlgButtonChecked(Dialog(), static_cast<int>(kIdcStrikeOut)));
    });
    // The face and underline are changed first, so that Esc has something to throw away.
    ClickListItem(kIdcFaceList, 0);
    Click(kIdcUnderline);
    Host().QueueKey(VK_ESCAPE);
    EXPECT_FALSE(ChooseFontW(&m_cf));
    EXPECT_EQ(strFace, u"Liberation Serif");
    EXPECT_EQ(strStyle, u"粗偏斜");
    EXPECT_EQ(strSize, u"10.5");
    EXPECT_EQ(strColor, u"红色");
    EXPECT_EQ(nStrikeOut, 1);
    // Comparing the whole structure also covers the fields no assertion names, such as the
    // character set.
    EXPECT_EQ(std::memcmp(&m_lf, &lfBefore, sizeof(LOGFONTW)), 0);
    EXPECT_EQ(m_cf.rgbColors, RGB(255, 0, 0));
}

TEST_F(FontDialogWindowTest, TheColourListOffersTheCallersOwnColourAndAnUntouchedStyleKeepsTheWeight)
{
    m_lf.lfWeight = 300;  // a light weight the style list does not name
    std::copy_n(u"DejaVu Sans", 11, m_lf.lfFaceName);
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    // This matches no named colour, so it gets an entry of its own and is the one selected at the
    // start.
    m_cf.rgbColors = RGB(1, 2, 3);
    int nColors = 0;
    CString strColor;
    Step([&] {
        nColors = static_cast<int>(::SendMessageW(Item(kIdcColor), CB_GETCOUNT, 0, 0));
        strColor = Text(kIdcColor);
    });
    Step([] { ::SetFocus(Item(kIdcColor)); });
    // Seven steps up from the caller's own colour is red, so the count depends on the order of the
    // colour list.
    for (int i = 0; i < 7; ++i)
        Host().QueueKey(VK_UP);
    Click(IDOK);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    // Sixteen named colours and the caller's own.
    EXPECT_EQ(nColors, 17);
    EXPECT_EQ(strColor, u"自定义");
    EXPECT_EQ(m_cf.rgbColors, RGB(255, 0, 0));
    // The style was not touched, so 300 comes back as it was and is not rounded to a weight the
    // list names.
    EXPECT_EQ(m_lf.lfWeight, 300);
    EXPECT_EQ(std::u16string(m_lf.lfFaceName), u"DejaVu Sans");
}

TEST_F(FontDialogWindowTest, TypingAFaceFollowsTheListAndAFaceThatMustExistIsChecked)
{
    m_cf.Flags |= CF_FORCEFONTEXIST;
    // With this flag a face that is not in the list is refused on OK.
    std::u16string strFollowed;
    bool bOpenAfterRefusal = false;
    // The start of a name in lower case is enough to select "Liberation Serif" in the list.
    TypeInto(kIdcFaceEdit, u"liberation ser");
    Step([&] {
        const int nItem = static_cast<int>(::SendMessageW(Item(kIdcFaceList), LB_GETCURSEL, 0, 0));
        // LB_GETCURSEL gives a negative value when nothing is selected, and there is no item text
        // to ask for then.
        strFollowed = nItem >= 0 ? ListText(kIdcFaceList, nItem) : std::u16string();
    });
    TypeInto(kIdcFaceEdit, u"没有的字体");
    Host().QueueKey(VK_RETURN);
    Step([&] { bOpenAfterRefusal = ::IsWindowVisible(Dialog()) && ::GetFocus() == Item(kIdcFaceEdit); });
    TypeInto(kIdcFaceEdit, u"dejavu sans");
    Host().QueueKey(VK_RETURN);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    EXPECT_EQ(strFollowed, u"Liberation Serif");
    EXPECT_TRUE(bOpenAfterRefusal);
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(std::u16string(m_lf.lfFaceName), u"DejaVu Sans");  // as the list names it
}

TEST_F(FontDialogWindowTest, FieldsLeftEmptyInAMixedSelectionKeepTheRecordsFont)
{
    m_lf.lfHeight = -MulDiv(180, ScreenDpi(), 720);
    m_lf.lfWeight = 700;
    m_lf.lfUnderline = 1;
    std::copy_n(u"DejaVu Sans", 11, m_lf.lfFaceName);
    // A plain assignment, which drops CF_EFFECTS and so hides the effect controls. The three
    // CF_NO...SEL flags leave face, style and size blank, although m_lf holds values for them.
    m_cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOFACESEL | CF_NOSTYLESEL | CF_NOSIZESEL;
    bool bEmpty = false, bEffectsHidden = false;
    Step([&] {
        bEmpty = Text(kIdcFaceEdit).IsEmpty() && Text(kIdcStyleEdit).IsEmpty() && Text(kIdcSizeEdit).IsEmpty();
        bEffectsHidden = !::IsWindowVisible(Item(kIdcUnderline)) && !::IsWindowVisible(Item(kIdcColor));
    });
    Click(IDOK);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    EXPECT_TRUE(bEmpty);
    EXPECT_TRUE(bEffectsHidden);
    EXPECT_EQ(std::u16string(m_lf.lfFaceName), u"DejaVu Sans");
    EXPECT_EQ(m_lf.lfWeight, 700);
    // The underline survives although its control was hidden and could not report it.
    EXPECT_EQ(m_lf.lfUnderline, 1);
    // Worked out from the height in the record, as the size edit was empty.
    EXPECT_EQ(m_cf.iPointSize, 180);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

TEST_F(FontDialogWindowTest, SizesReadAndWriteInTenthsOfAPoint)
{
    struct Case {
        const char16_t* pszText;
        int nTenths;
    };
    // The second decimal is rounded: 7.25 points are 72.5 tenths and become 73. A digit is needed
    // on only one side of the point, so "9." and ".5" count. Zero, a sign, a unit, a second point
    // and the six-digit number all give -1.
    static const Case kCases[] = {{u"12", 120}, {u" 10.5 ", 105}, {u"7.25", 73}, {u"9.", 90}, {u".5", 5},
                                  {u"0", -1},   {u"", -1},         {u"abc", -1}, {u"12pt", -1}, {u"-3", -1},
                                  {u"1.2.3", -1}, {u"123456", -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(CString(c.pszText)));
        EXPECT_EQ(ParsePointSize(c.pszText), c.nTenths);
    }
    EXPECT_EQ(FormatPointSize(120), u"12");
    EXPECT_EQ(FormatPointSize(105), u"10.5");
}

// The user-interface language for one test; the program's own (Chinese) comes back after it.
class ScopedUiLanguage {
public:
    explicit ScopedUiLanguage(LANGID wLanguage) { LumoraSetDefaultLanguage(wLanguage); }
    // Sets the program's language, not a remembered earlier one, so it suits tests that start in
    // that language. As a destructor it also runs when an ASSERT leaves the test early.
    ~ScopedUiLanguage() { LumoraSetDefaultLanguage(kProgramLanguage); }
    // The destructor of a copy would switch the language back while the original is still in use.
    ScopedUiLanguage(const ScopedUiLanguage&) = delete;
    ScopedUiLanguage& operator=(const ScopedUiLanguage&) = delete;
};

TEST_F(FontDialogWindowTest, ChoosingANamedSizeGivesItsSizeAndAMatchingSizeShowsAsPoints)
{
    m_cf.iPointSize = 105;  // the size of 五号, shown as its points
    CString strStartSize;
    int nStartSelection = 0;
    std::vector<std::u16string> arrSizes;
    Step([&] {
        strStartSize = Text(kIdcSizeEdit);
        // No list entry reads "10.5", so nothing is selected, even though 五号 has the same size.
        nStartSelection = static_cast<int>(::SendMessageW(Item(kIdcSizeList), LB_GETCURSEL, 0, 0));
        const int nCount = static_cast<int>(::SendMessageW(Item(kIdcSizeList), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i)
            arrSizes.push_back(ListText(kIdcSizeList, i));
    });
    // Moves the size away from 10.5 first; otherwise the final 105 could simply be the starting
    // value.
    TypeInto(kIdcSizeEdit, u"20");
    // Scrolled to 五号 (the eleventh entry), then picked.
    Step([] { ::SendMessageW(Item(kIdcSizeList), LB_SETTOPINDEX, 8, 0); });
    // ClickListItem counts from zero, so the eleventh entry is item 10. With item 8 at the top it
    // is the third one in view.
    ClickListItem(kIdcSizeList, 10);
    CString strChosen;
    Step([&] {
        strChosen = Text(kIdcSizeEdit);
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const std::string strPath = std::string(pszRoot ? pszRoot : "/tmp") + "/font-dialog-named-sizes.png";
        EXPECT_TRUE(Host().SaveWindowPng(Dialog(), strPath.c_str()));
    });
    Click(IDOK);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    EXPECT_EQ(strStartSize, u"10.5");
    EXPECT_EQ(nStartSelection, LB_ERR);
    // Sixteen names at 0 to 15, then sixteen plain sizes at 16 to 31.
    ASSERT_EQ(arrSizes.size(), 32u);
    EXPECT_EQ(arrSizes[0], u"初号");
    EXPECT_EQ(arrSizes[15], u"八号");
    EXPECT_EQ(arrSizes[16], u"8");
    EXPECT_EQ(arrSizes[31], u"72");
    // The edit takes over the name itself, and on OK the name is turned into 105 tenths.
    EXPECT_EQ(strChosen, u"五号");
    EXPECT_EQ(m_cf.iPointSize, 105);
    EXPECT_EQ(m_lf.lfHeight, -MulDiv(105, ScreenDpi(), 720));
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

TEST_F(FontDialogWindowTest, ANamedSizeOutsideTheLimitsIsNotListedAndTypedIsRefused)
{
    m_cf.Flags |= CF_LIMITSIZE;
    m_cf.nSizeMin = 8;
    m_cf.nSizeMax = 30;
    int nSmallChu = 0, nYiHao = 0, nBaHao = 0;
    bool bOpenAfterRefusal = false;
    Step([&] {
        // Starting at -1 searches the list from the top, and only an entry with exactly this text
        // counts.
        auto find = [](LPCWSTR psz) {
            return static_cast<int>(::SendMessageW(Item(kIdcSizeList), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(psz)));
        };
        nSmallChu = find(u"小初");
        nYiHao = find(u"一号");
        nBaHao = find(u"八号");
    });
    // Typing a name does not get round the limits: its 36 points are checked against 30 like a
    // number.
    TypeInto(kIdcSizeEdit, u"小初");
    Host().QueueKey(VK_RETURN);
    Step([&] { bOpenAfterRefusal = ::IsWindowVisible(Dialog()) && ::GetFocus() == Item(kIdcSizeEdit); });
    // The blanks around the name are ignored; its 12 points come out as 120 tenths.
    TypeInto(kIdcSizeEdit, u" 小四 ");
    Host().QueueKey(VK_RETURN);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    EXPECT_EQ(nSmallChu, LB_ERR);  // 36 points
    EXPECT_EQ(nYiHao, 0);          // 26 points, the largest name within 30
    EXPECT_EQ(nBaHao, LB_ERR);     // 5 points
    EXPECT_TRUE(bOpenAfterRefusal);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, u"字号必须介于 8 和 30 磅之间。");
    EXPECT_EQ(m_cf.iPointSize, 120);
}

TEST_F(FontDialogWindowTest, UnderAnotherUiLanguageOnlyPointSizesAreListedOrTaken)
{
    // Declared first so that the language is in force when the window is built, and stays so until
    // the test ends.
    ScopedUiLanguage english(1033);
    int nListed = 0;
    std::u16string strFirst;
    Step([&] {
        nListed = static_cast<int>(::SendMessageW(Item(kIdcSizeList), LB_GETCOUNT, 0, 0));
        strFirst = ListText(kIdcSizeList, 0);
    });
    // Without the names this is merely text that is no number, hence the message checked below.
    TypeInto(kIdcSizeEdit, u"五号");
    Host().QueueKey(VK_RETURN);
    TypeInto(kIdcSizeEdit, u"10.5");
    Host().QueueKey(VK_RETURN);
    ASSERT_TRUE(ChooseFontW(&m_cf));
    EXPECT_EQ(nListed, 16);
    EXPECT_EQ(strFirst, u"8");
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, u"大小必须是数字。");
    EXPECT_EQ(m_cf.iPointSize, 105);
}

TEST_F(FontDialogWindowTest, SizeTextIsANumberOfPointsOrANameInUse)
{
    struct Case {
        const char16_t* pszText;
        // Index of the first size entry in use: 0 takes in the names, 16 skips the sixteen of them
        // and leaves the plain sizes.
        int nFirstEntry;
        int nTenths;
    };
    static const Case kCases[] = {
        {u"五号", 0, 105}, {u" 初号 ", 0, 420}, {u"八号", 0, 50}, {u"8", 0, 80},    {u"10.5", 16, 105},
        {u"五号", 16, -1}, {u"五", 0, -1},      {u"五号半", 0, -1}, {u"", 0, -1},
    };
    // A number is read as points whichever entry comes first, so "8" gives 80. A name has to match
    // as a whole: 五 is too short and 五号半 too long, so both give -1.
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(CString(c.pszText)));
        EXPECT_EQ(ParseSizeText(c.pszText, c.nFirstEntry), c.nTenths);
    }
}

} // namespace fontdlgwindowtest
