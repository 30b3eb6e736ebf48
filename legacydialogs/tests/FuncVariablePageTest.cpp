// The function-variable page on Varnet's own template, headless, with the program's evaluator.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "legacydialogs/FuncVariablePage.h"
#include "legacydialogs/VarnetApp.h"
#include "mathkit/FormulaFunctionVariable.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/gdi/ImageFile.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace {

CString Text(HWND hDlg, UINT nID)
{
    // The buffer is larger than the 1023 units a formula may have, so the longest text is read
    // whole.
    WCHAR sz[1100] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nID), sz, 1100);
    return CString(sz);
}

// Sends what the control would send to its parent, since changing a list selection from code
// raises no notification.
void Notify(HWND hDlg, UINT nID, UINT nCode)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, static_cast<int>(nID))));
}

// The page is a child of a small dialog that plays the sheet. The tests act on the page's controls
// through messages and read the result from the controls, the page's block and the state of the
// parent's OK button.
class FuncVariablePage : public testing::Test {
protected:
    void SetUp() override
    {
        CHeadlessHost::Get().Reset();
        m_hVarnet = LoadLibrary(u"Varnet");
        ASSERT_NE(m_hVarnet, nullptr);
        ASSERT_NE(LumoraFindModuleDialogTemplate(m_hVarnet, kFuncVariableTemplate), nullptr);
        // The page computes through this pointer, so a test can take the evaluator away by
        // clearing it.
        VarnetApp().m_pfnEvaluate = EvaluateFunctionVariable;
    }
    void TearDown() override
    {
        // The page is a child window of the host, so it goes first. The library is freed after
        // both, because the page was built from its template.
        m_pPage.reset();
        m_pHost.reset();
        VarnetApp().m_pfnEvaluate = nullptr;
        CHeadlessHost::Get().Reset();
        FreeLibrary(m_hVarnet);
    }
    // The page inside a stand-in of the sheet that holds its OK button.
    HWND Open(const FUNCVARPARAM& block)
    {
        static CDialogTemplate sheet = [] {
            CDialogTemplate t(u"函数变量", 270, 210, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
            t.AddDefPushButton(u"确定", IDOK, 150, 190, 50, 14);
            return t;
        }();
        // A test that opens a second page resets the page and then the host beforehand; otherwise
        // this assignment would destroy the old host while its page object still lived.
        m_pHost = std::make_unique<CDialog>(&sheet);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a handle.
        EXPECT_TRUE(m_pHost->CreateIndirect(&sheet, nullptr));
        m_pPage = std::make_unique<CFuncVariablePage>(m_hVarnet);
        // The block goes in before the window is created, as the controls are expected to show its
        // values as soon as the page is open.
        m_pPage->CopyIn(block);
        EXPECT_TRUE(m_pPage->Create(kFuncVariableTemplate, m_pHost.get()));
        m_pPage->ShowWindow(SW_SHOW);
        return m_pPage->GetSafeHwnd();
    }
    BOOL IsOkEnabled() const { return ::IsWindowEnabled(::GetDlgItem(m_pHost->GetSafeHwnd(), IDOK)); }

    static FUNCVARPARAM Block(const char16_t* pszFormula, int nCount, int nPrecision)
    {
        FUNCVARPARAM block{};
        // At most one unit less than the array is copied, so the zero from the cleared block
        // always ends the text.
        std::u16string(pszFormula).copy(block.szFormula, kFuncVarTextLength - 1);
        block.nCount = nCount;
        block.nPrecision = nPrecision;
        return block;
    }

    // The sheet's picture, for a person to look at.
    void SavePicture(const char* pszName) const
    {
        const CPixelBuffer* pPixels = LumoraRenderWindow(m_pHost->GetSafeHwnd());
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(pPixels, nullptr);
        CImageData image;
        ASSERT_TRUE(image.Create(pPixels->Width(), pPixels->Height()));
        // The top byte is set to 0xFF for each pixel, so the saved picture is fully opaque
        // whatever the window left there.
        for (int y = 0; y < pPixels->Height(); ++y)
            for (int x = 0; x < pPixels->Width(); ++x)
                image.m_arrFrames[0].m_arrPixels[size_t(y) * pPixels->Width() + x] = 0xFF000000u | pPixels->GetPixel(x, y);
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        EXPECT_EQ(SaveImageToFile(image, std::string(pszRoot ? pszRoot : "/tmp") + "/" + pszName, ImageFormat::Png),
                  ImageError::None);
    }

    HMODULE m_hVarnet = nullptr;
    std::unique_ptr<CDialog> m_pHost;
    std::unique_ptr<CFuncVariablePage> m_pPage;
};

TEST_F(FuncVariablePage, ComputesWithTheHostsEvaluatorAndLetsOkFollowTheResult)
{
    // The square root of 2.25 is 1.5, and a precision of 100 shows it with two decimals as 1.50.
    // The variable list ends each name with a space.
    FUNCVARPARAM block = Block(u"sqrt(x)", 1, 100);
    block.arrValues[0] = 2.25;
    HWND hPage = Open(block);
    Notify(hPage, 1002, BN_CLICKED);
    EXPECT_EQ(Text(hPage, 1203), CString(u"1.50"));
    EXPECT_TRUE(IsOkEnabled());
    EXPECT_EQ(std::u16string(m_pPage->GetBlock().szVariables), u"x ");
    // A formula that does not evaluate disables OK and shows why.
    ::SetDlgItemTextW(hPage, 1201, u"sqrt(");
    // Stands in for the focus leaving the formula box, which a real click on the button would
    // cause before the click itself arrives.
    Notify(hPage, 1201, EN_KILLFOCUS);
    Notify(hPage, 1002, BN_CLICKED);
    EXPECT_FALSE(IsOkEnabled());
    EXPECT_FALSE(Text(hPage, 1203).IsEmpty());
    SavePicture("varnet-function-page.png");
}

TEST_F(FuncVariablePage, SelectsThePrecisionByItsPowerOfTen)
{
    // The item is the exponent: 10000 is 10 to the 4th and selects item 4. Values without an item,
    // here 0 and 1000000, fall back to item 0.
    const struct {
        int nPrecision;
        int nItem;
    } cases[] = {{10000, 4}, {1000, 3}, {100, 2}, {1, 0}, {0, 0}, {1000000, 0}};
    for (const auto& c : cases) {
        HWND hPage = Open(Block(u"x", 1, c.nPrecision));
        EXPECT_EQ(::SendDlgItemMessageW(hPage, 1305, CB_GETCURSEL, 0, 0), c.nItem) << c.nPrecision;
        m_pPage.reset();
        m_pHost.reset();
    }
    HWND hPage = Open(Block(u"x", 1, 10000));
    WCHAR sz[32] = {};
    ::SendDlgItemMessageW(hPage, 1305, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(sz));
    EXPECT_EQ(CString(sz), CString(u"万分之一"));
}

TEST_F(FuncVariablePage, TheCountEnablesItsRowsAndStaysWithinTwentySix)
{
    HWND hPage = Open(Block(u"x+y+z", 3, 100));
    // Row n has its controls at 1300 + n and 1500 + n, so with three variables the fourth row is
    // the first one disabled.
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hPage, 1303)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hPage, 1304)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hPage, 1504)));
    EXPECT_EQ(Text(hPage, 1503), CString(u"z = "));
    ::SetDlgItemTextW(hPage, 1202, u"30");
    Notify(hPage, 1202, EN_CHANGE);
    // The 30 typed is cut to 26, one variable for each letter.
    EXPECT_EQ(m_pPage->GetBlock().nCount, 26);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hPage, 1304)));
    // The names start with x, y, z and go on from a, so the fourth variable is a and the 26th is
    // w.
    EXPECT_EQ(Text(hPage, 1504), CString(u"a = "));
}

// A press at (x, y) of a window's client area, held for nHoldMs and released.
void PressAt(HWND hWnd, int x, int y, int nHoldMs = 0)
{
    // Mouse input is injected in screen coordinates, so the point is converted first.
    POINT pt{x, y};
    ::ClientToScreen(hWnd, &pt);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    CHeadlessHost::Get().PumpMessages();
    // The button stays down while the host runs on, which gives a scroll bar time to repeat its
    // step.
    if (nHoldMs > 0)
        CHeadlessHost::Get().RunFor(nHoldMs);
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    CHeadlessHost::Get().PumpMessages();
}

TEST_F(FuncVariablePage, TheScrollBarShowsBeyondFourVariablesAndScrollsTheRows)
{
    const lumora::CManualClockScope clock;  // the held press repeats on the clock's time
    HWND hPage = Open(Block(u"x+y+z", 3, 100));
    const HWND hBar = ::GetDlgItem(hPage, 1701);
    ASSERT_NE(hBar, nullptr);
    // Three variables fit into the four rows, so there is nothing to scroll.
    EXPECT_FALSE(::IsWindowVisible(hBar));
    ::SetDlgItemTextW(hPage, 1202, u"26");
    Notify(hPage, 1202, EN_CHANGE);
    ASSERT_TRUE(::IsWindowVisible(hBar));
    RECT rc{};
    ::GetClientRect(hBar, &rc);
    // The lower arrow moves the rows down by one variable.
    PressAt(hBar, rc.right / 2, rc.bottom - 2);
    EXPECT_EQ(Text(hPage, 1501), CString(u"y = "));
    EXPECT_EQ(::GetScrollPos(hBar, SB_CTL), 1);
    // Held just above the lower arrow, the rows run to the last page and stop there (the arrows
    // are as long as the bar is wide).
    PressAt(hBar, rc.right / 2, rc.bottom - rc.right - 2, 2000);
    // With x, y, z first, the variable at index 22 is t, and the last four are t to w.
    const CString expected[] = {u"t = ", u"u = ", u"v = ", u"w = "};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Text(hPage, 1501 + r), expected[r]) << r;
    // 26 variables less the 4 visible rows leaves 22 as the last position.
    EXPECT_EQ(::GetScrollPos(hBar, SB_CTL), 22);
    SavePicture("varnet-function-page-scrolled.png");
    // Dragging the thumb back to the top shows the first variables again.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(hBar, SB_CTL, &si);
    // The range counts variables from 0 to 25 and a page is four rows. A scroll bar's highest
    // position is nMax - nPage + 1, here 25 - 4 + 1 = 22.
    EXPECT_EQ(si.nMax, 25);
    EXPECT_EQ(si.nPage, 4u);
    POINT pt{rc.right / 2, rc.bottom - rc.right - 2};  // on the thumb at the end
    ::ClientToScreen(hBar, &pt);
    // The target is the very top of the bar, beyond the thumb's highest place, so the drag must
    // end at position 0.
    POINT ptTop{rc.right / 2, 0};
    ::ClientToScreen(hBar, &ptTop);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    // Messages are pumped after each of the three inputs, so the bar sees the press, the move and
    // the release as separate events.
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectMouseMove(ptTop.x, ptTop.y);
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptTop.x, ptTop.y);
    CHeadlessHost::Get().PumpMessages();
    EXPECT_EQ(Text(hPage, 1501), CString(u"x = "));
    EXPECT_EQ(::GetScrollPos(hBar, SB_CTL), 0);
}

TEST_F(FuncVariablePage, InsertsAChosenFunctionAtTheCaretWithinTheBlocksRoom)
{
    // Position 2 lies between the asterisk and the x, so the inserted text must land there and
    // leave the x behind it.
    HWND hPage = Open(Block(u"2*x", 1, 100));
    ::SendDlgItemMessageW(hPage, 1201, EM_SETSEL, 2, 2);
    // The page has to remember the caret from this moment, since choosing in the list takes the
    // focus out of the formula box.
    Notify(hPage, 1201, EN_KILLFOCUS);
    ::SendDlgItemMessageW(hPage, 1401, LB_SETCURSEL, 5, 0);
    Notify(hPage, 1401, LBN_SELCHANGE);
    EXPECT_EQ(std::u16string(m_pPage->GetBlock().szFormula), u"2*sin(x)x");
    EXPECT_EQ(Text(hPage, 1201), CString(u"2*sin(x)x"));
    // A formula near the block's 1023 units takes no entry that would pass them.
    m_pPage.reset();
    m_pHost.reset();
    // 1020 units and the 6 of sin(x) would make 1026, more than 1023. The entry is refused as a
    // whole and not cut to fit.
    const std::u16string full(1020, u'x');
    hPage = Open(Block(full.c_str(), 1, 100));
    ::SendDlgItemMessageW(hPage, 1401, LB_SETCURSEL, 5, 0);
    Notify(hPage, 1401, LBN_SELCHANGE);
    EXPECT_EQ(std::u16string(m_pPage->GetBlock().szFormula), full);
}

TEST_F(FuncVariablePage, WithoutAnEvaluatorComputingChangesNothing)
{
    // SetUp installed the evaluator, so it is taken away again before the page opens.
    VarnetApp().m_pfnEvaluate = nullptr;
    const FUNCVARPARAM block = Block(u"sqrt(x)", 1, 100);
    HWND hPage = Open(block);
    EXPECT_EQ(m_pPage->Evaluate(), 0);
    Notify(hPage, 1002, BN_CLICKED);
    FUNCVARPARAM out{};
    m_pPage->CopyOut(&out);
    // Comparing the bytes of the whole block shows that neither the formula and values nor the
    // list of variables was touched.
    EXPECT_EQ(std::memcmp(&out, &block, sizeof(block)), 0);
    // No computation has succeeded, so OK must not be available.
    EXPECT_FALSE(IsOkEnabled());
}

} // namespace
