#include "platform/ui/MFCStatusBar.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/base/Resource.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {
namespace {

constexpr UINT kIndicatorPage = 318;
constexpr UINT kIndicatorSize = 165;
constexpr UINT kIndicatorAngle = 151;
constexpr UINT kCmdWithPrompt = 9710;

const StringTableEntry kBarStrings[] = {
    {kIndicatorPage, u" 第 1 页       "},
    {kIndicatorSize, u"长宽[000.000,000.000mm]             "},
    {kIndicatorAngle, u"角度       "},
    {kCmdWithPrompt, u"插入一张新幻灯片\n新幻灯片"},
};

const UINT kIndicators[] = {ID_SEPARATOR,      kIndicatorPage,   kIndicatorSize,     kIndicatorAngle,
                            ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_OVR};

class MFCStatusBarTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        static const bool bRegistered = [] {
            LumoraRegisterStrings(kBarStrings, std::size(kBarStrings));
            return true;
        }();
        (void)bRegistered;
        CMFCVisualManager::SetDefaultManager(nullptr);  // the classic look's colours are asserted
        StartApp();
        ASSERT_TRUE(m_bar.Create(MainFrame()));
        ASSERT_TRUE(m_bar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))));
        MainFrame()->RecalcLayout();
    }
    void TearDown() override
    {
        if (m_bar.m_hWnd)
            m_bar.DestroyWindow();
        AppTest::TearDown();
    }
    // A pixel of the bar, in the bar's client coordinates, as the screen shows it.
    COLORREF BarPixel(int x, int y) const
    {
        CPoint pt(x, y);
        m_bar.ClientToScreen(&pt);
        CRect rcFrame;
        MainFrame()->GetWindowRect(&rcFrame);
        return LumoraGetWindowPixel(MainFrame()->m_hWnd, pt.x - rcFrame.left, pt.y - rcFrame.top);
    }

    CMFCStatusBar m_bar;
};

TEST_F(MFCStatusBarTest, EightPanesSitAtTheBottomWithWidthsFromTheirStrings)
{
    EXPECT_EQ(m_bar.GetCount(), 8);
    EXPECT_EQ(m_bar.CommandToIndex(kIndicatorAngle), 3);
    EXPECT_EQ(m_bar.CommandToIndex(12345), -1);
    EXPECT_EQ(m_bar.GetPaneText(0), CString(u"就绪"));
    EXPECT_EQ(m_bar.GetPaneText(4), CString(u"大写"));
    // The bar is the bottom strip; the MDI client has the rest.
    CRect rcClient;
    MainFrame()->GetClientRect(&rcClient);
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    MainFrame()->ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar.bottom, rcClient.bottom);
    EXPECT_EQ(rcBar.Width(), rcClient.Width());
    CRect rcMdi;
    ::GetWindowRect(MainFrame()->m_hWndMDIClient, &rcMdi);
    MainFrame()->ScreenToClient(&rcMdi);
    EXPECT_EQ(rcMdi.bottom, rcBar.top);
    // The longer indicator string gives the wider pane; the first pane stretches over the rest.
    CRect rcSize, rcAngle, rcFirst, rcLast;
    m_bar.GetItemRect(2, &rcSize);
    m_bar.GetItemRect(3, &rcAngle);
    m_bar.GetItemRect(0, &rcFirst);
    m_bar.GetItemRect(7, &rcLast);
    EXPECT_GT(rcSize.Width(), rcAngle.Width());
    EXPECT_GT(rcFirst.Width(), rcSize.Width());
    EXPECT_LE(rcLast.right, rcClient.Width());
    EXPECT_GT(rcLast.right, rcClient.Width() - 8);
    // A wider pane moves the ones after it.
    m_bar.SetPaneWidth(1, m_bar.GetPaneWidth(1) + 40);
    CRect rcAngleAfter;
    m_bar.GetItemRect(3, &rcAngleAfter);
    EXPECT_EQ(rcAngleAfter.right, rcAngle.right);
    EXPECT_EQ(rcAngleAfter.Width(), rcAngle.Width());
}

TEST_F(MFCStatusBarTest, IndicatorsFollowTheirUpdateHandlersAndPromptsShowInTheFirstPane)
{
    MainFrame()->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    // Caps Lock off: its pane is disabled and shows nothing; an indicator nobody answers too.
    EXPECT_TRUE(m_bar.GetPaneStyle(4) & SBPS_DISABLED);
    EXPECT_TRUE(m_bar.GetPaneStyle(1) & SBPS_DISABLED);
    LumoraSetKeyState(VK_CAPITAL, FALSE, TRUE);
    MainFrame()->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_FALSE(m_bar.GetPaneStyle(4) & SBPS_DISABLED);
    LumoraSetKeyState(VK_CAPITAL, FALSE, FALSE);

    // A command's prompt while its menu item is selected, the idle message after.
    MainFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(kCmdWithPrompt, 0), reinterpret_cast<LPARAM>(::GetMenu(MainFrame()->m_hWnd)));
    EXPECT_EQ(m_bar.GetPaneText(0), CString(u"插入一张新幻灯片"));
    MainFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(m_bar.GetPaneText(0), CString(u"就绪"));
    MainFrame()->SetMessageText(u"正在保存");
    CString strText;
    m_bar.GetWindowText(strText);
    EXPECT_EQ(strText, CString(u"正在保存"));
}

TEST_F(MFCStatusBarTest, TheFourthPaneShowsAProgressBarFadingFromItsColour)
{
    constexpr int kPane = 3;
    m_bar.EnablePaneProgressBar(kPane, 100, FALSE, RGB(0, 255, 0), RGB(255, 255, 255));
    m_bar.SetPaneProgress(kPane, 50);
    EXPECT_EQ(m_bar.GetPaneProgress(kPane), 50);
    m_bar.SetPaneProgress(kPane, 500);  // beyond the total: held at the total
    EXPECT_EQ(m_bar.GetPaneProgress(kPane), 100);
    m_bar.SetPaneProgress(kPane, 50);
    m_bar.SetPaneText(kPane, u"角度 45.00 度");

    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPng = std::string(pszRoot ? pszRoot : "/tmp") + "/status-bar-progress.png";
    ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(MainFrame()->m_hWnd, strPng.c_str()));

    CRect rc;
    m_bar.GetItemRect(kPane, &rc);
    const int yMid = rc.CenterPoint().y;
    // The first pixel of the bar is the start colour; past the half the face shows, no text.
    EXPECT_EQ(BarPixel(rc.left + 1, yMid), RGB(0, 255, 0));
    const COLORREF clrMid = BarPixel(rc.left + rc.Width() / 2 - 3, yMid);
    EXPECT_GT(GetRValue(clrMid), 80);
    EXPECT_EQ(GetGValue(clrMid), 255);
    for (int x = rc.left + rc.Width() / 2 + 2; x < rc.right - 2; ++x)
        ASSERT_EQ(BarPixel(x, yMid), ::GetSysColor(COLOR_BTNFACE)) << x;
    // Taken away, the pane shows its text again.
    m_bar.EnablePaneProgressBar(kPane, -1);
    EXPECT_FALSE(m_bar.HasPaneProgressBar(kPane));
    EXPECT_EQ(m_bar.GetPaneProgress(kPane), -1);
    LumoraRenderWindow(MainFrame()->m_hWnd);
    int nInk = 0;
    int nGreen = 0;
    for (int x = rc.left + 2; x < rc.right - 2; ++x) {
        for (int y = rc.top + 2; y < rc.bottom - 2; ++y) {
            nInk += BarPixel(x, y) != ::GetSysColor(COLOR_BTNFACE) ? 1 : 0;
            nGreen += BarPixel(x, y) == RGB(0, 255, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(nGreen, 0);
}

} // namespace
} // namespace apptest
