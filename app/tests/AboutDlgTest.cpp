// The about box: the build number from the build date, the texts of "OEM.txt", the template
// texts without it, and the corner gesture that reveals the credits.
#include "app/AboutDlg.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/tests/AppTestSupport.h"
#include "platform/base/Path.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace about_dlg_test {

namespace fs = std::filesystem;
using apptest::Host;

TEST(AboutDlg, TheBuildTextComesFromTheBuildDate)
{
    struct Case {
        const char* pszDate;
        int nResult;
        const char16_t* pszText;
    };
    // The digits are the year less 2000, the month and the day, joined without padding: Mar 18
    // 2010 gives 10, 3 and 18, hence 10318. An unknown month name counts as month 0, so Xyz 10
    // 2010 gives 10010, while a year before 2000, a negative day or a missing separator fails.
    static const Case kCases[] = {
        {"Feb 29 2000", 1, u"Build (0229)"},  {"Dec  1 2024", 1, u"Build (24121)"}, {"Mar 18 2010", 1, u"Build (10318)"},
        {"Jan  5 2010", 1, u"Build (1015)"},  {"Jan  5 1999", 0, u""},              {"Jan -5 2010", 0, u""},
        {"Dec 1 2024", 1, u"Build (24121)"},  {"Dec  1 24", 0, u""},                {"Dec 12024", 0, u""},
        {"Xyz 10 2010", 1, u"Build (10010)"}, {"", 0, u""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszDate);
        // Starting from a non-empty text shows that a failing date clears the result and does not
        // just leave it alone.
        CString strText = u"old";
        EXPECT_EQ(CAboutDlg::FormatBuildDate(c.pszDate, strText), c.nResult);
        EXPECT_EQ(strText, CString(c.pszText));
    }
    CString strText;
    EXPECT_EQ(CAboutDlg::FormatBuildDate(nullptr, strText), 0);
}

TEST(AboutDlg, OemTextGivesTheCaptionAndTheProductLine)
{
    struct Case {
        const char* pszFile;
        const char16_t* pszCaption;
        const char16_t* pszProduct;
    };
    // A leading byte order mark is dropped, CR LF ends a line as LF does, and lines after the
    // second are ignored. An empty first line still counts as the caption, so the x on the third
    // line is never used. Each byte that is not valid UTF-8 becomes one U+FFFD.
    static const Case kCases[] = {
        {"OEM Lumora\r\nOEM Lumora 6.0 Pro\r\nthird\n", u"OEM Lumora", u"OEM Lumora 6.0 Pro"},
        {"\xEF\xBB\xBF" "关于本机\n", u"关于本机", u""},
        {"only", u"only", u""},
        {"", u"", u""},
        {"\n\nx", u"", u""},
        {"\xFF\xFE\n\x80", u"\xFFFD\xFFFD", u"\xFFFD"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszFile);
        const OemTexts texts = CAboutDlg::ReadOemTexts(reinterpret_cast<const BYTE*>(c.pszFile), std::strlen(c.pszFile));
        EXPECT_EQ(texts.strCaption, CString(c.pszCaption));
        EXPECT_EQ(texts.strProductLine, CString(c.pszProduct));
    }
}

TEST(AboutDlg, TheCreditsTextHas26Lines)
{
    CCreditStatic credits;
    // The credits are one string whose lines are parted by a vertical bar; the indexes below count
    // from 0.
    credits.SetLines(CAboutDlg::GetCreditsText(), u'|');
    ASSERT_EQ(credits.GetLines().size(), 26u);
    EXPECT_EQ(CCreditStatic::LookOf(credits.GetLines()[1]).kind, CreditLineKind::Title);
    EXPECT_EQ(credits.GetLines()[22], CString(u"..."));
}

// Runs the real box against an OEM.txt in the program folder. The file is removed before and after
// each test, so none sees another's text; a test that needs it writes it before calling
// ShowAndLook.
class AboutDlgShown : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_oem = fs::path(lumora::NativePath(lumora::ProgramFolder())) / "OEM.txt";
        fs::remove(m_oem);
    }
    void TearDown() override
    {
        fs::remove(m_oem);
        AppTest::TearDown();
    }
    // Runs the box, calls fnLook on it, and closes it with OK.
    template <class Look>
    void ShowAndLook(Look fnLook)
    {
        // Queued before DoModal, which returns only after the box has closed, so the step runs
        // inside the modal loop with the box as the active window. OK is posted, not sent, so the
        // box handles it after the step has finished.
        Host().QueueStep([&] {
            HWND hDlg = ::GetActiveWindow();
            fnLook(hDlg);
            ::PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
        });
        CAboutDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    static CString Text(HWND hWnd)
    {
        // Holds 255 characters and the terminator; a longer text is cut.
        WCHAR sz[256] = {};
        ::GetWindowTextW(hWnd, sz, 256);
        return sz;
    }
    fs::path m_oem;
};

TEST_F(AboutDlgShown, WithoutOemTextTheTemplateTextsStand)
{
    ShowAndLook([](HWND hDlg) {
        EXPECT_EQ(Text(hDlg), CString(kAboutCaption));
        EXPECT_EQ(Text(::GetDlgItem(hDlg, kIdcAboutProductLine)), CString(kAboutProductLine));
        // Only the seven characters before the digits are compared, because the rest changes with
        // the build date.
        EXPECT_EQ(Text(::GetDlgItem(hDlg, kIdcAboutBuildLine)).Left(7), CString(u"Build ("));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, kIdcAboutCredits)));
        EXPECT_NE(reinterpret_cast<HICON>(::SendMessageW(::GetDlgItem(hDlg, kIdcAboutIcon), STM_GETICON, 0, 0)), nullptr);
    });
}

TEST_F(AboutDlgShown, OneLineOfOemTextChangesOnlyTheCaption)
{
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the box opens.
    std::ofstream(m_oem) << "OEM 关于";
    ShowAndLook([](HWND hDlg) {
        EXPECT_EQ(Text(hDlg), CString(u"OEM 关于"));
        // With no second line in the file, the product line keeps its template text.
        EXPECT_EQ(Text(::GetDlgItem(hDlg, kIdcAboutProductLine)), CString(kAboutProductLine));
    });
}

TEST_F(AboutDlgShown, OnlyAllThreeModifiersRevealTheCredits)
{
    ShowAndLook([](HWND hDlg) {
        HWND hCorner = ::GetDlgItem(hDlg, kIdcAboutRevealCorner);
        HWND hCredits = ::GetDlgItem(hDlg, kIdcAboutCredits);
        CRect rc;
        ::GetWindowRect(hCorner, &rc);
        // A point three pixels inside the corner control, in screen coordinates; the double-click
        // message carries client coordinates of the dialog, hence the conversion.
        POINT pt{rc.left + 3, rc.top + 3};
        ::ScreenToClient(hDlg, &pt);
        const LPARAM lParam = MAKELPARAM(pt.x, pt.y);
        LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
        LumoraSetKeyState(VK_CONTROL, TRUE, FALSE);
        ::SendMessageW(hDlg, WM_LBUTTONDBLCLK, MK_LBUTTON, lParam);
        EXPECT_FALSE(::IsWindowVisible(hCredits)) << "Ctrl and Shift alone do nothing";
        // With Alt all three modifiers are down, so the next click, at 150, 10, can fail only
        // because of its position. The same corner point that did nothing before then reveals the
        // credits.
        LumoraSetKeyState(VK_MENU, TRUE, FALSE);
        ::SendMessageW(hDlg, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(150, 10));
        EXPECT_FALSE(::IsWindowVisible(hCredits)) << "outside the corner nothing happens";
        ::SendMessageW(hDlg, WM_LBUTTONDBLCLK, MK_LBUTTON, lParam);
        EXPECT_TRUE(::IsWindowVisible(hCredits));
        LumoraResetInputState();
        // The credits roll over their tile: after four seconds of ticks the first group line stands
        // in the control.
        Host().RunFor(4000);
        CRect rcCredits;
        ::GetWindowRect(hCredits, &rcCredits);
        // Counts pixels of exactly this yellow over the whole control; blended edge pixels do not
        // match, but a single full one is enough.
        int nYellow = 0;
        for (int y = 0; y < rcCredits.Height(); ++y)
            for (int x = 0; x < rcCredits.Width(); ++x)
                nYellow += LumoraGetWindowPixel(hCredits, x, y) == RGB(255, 255, 0) ? 1 : 0;
        EXPECT_GT(nYellow, 0) << "the group lines have risen into view";
    });
}

} // namespace about_dlg_test
