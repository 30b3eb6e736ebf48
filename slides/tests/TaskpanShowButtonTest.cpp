// The task pane's show buttons: a click toggles the owner's flag and tells the parent with
// notification code 5; the mark drawn follows the flag.
#include "slides/TaskpanShowButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/ui/WindowRender.h"

namespace taskpan_show_button_test {

// Records before calling the base, so CWnd::OnCommand still runs as usual; entry i of both lists
// belongs to the same command.
class CNotifyRecorder : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_arrCodes.push_back(HIWORD(wParam));
        m_arrIds.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_arrCodes;
    std::vector<UINT> m_arrIds;
};

// The dark pixels of the mark at the button's left edge.
int MarkInk(HWND hWnd, int cy)
{
    int nInk = 0;
    // The mark is centred vertically, so cy must be the button's own height; both calls pass 16,
    // the height given to Create. Only pure black counts as ink.
    const int yTop = (cy - kShowButtonMarkSize) / 2;
    for (int y = yTop; y < yTop + kShowButtonMarkSize; ++y)
        for (int x = 0; x < kShowButtonMarkSize; ++x)
            nInk += LumoraGetWindowPixel(hWnd, x, y) == RGB(0, 0, 0) ? 1 : 0;
    return nInk;
}

TEST(TaskpanShowButton, AClickTogglesTheFlagAndTellsTheParentWithCodeFive)
{
    CNotifyRecorder parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr,
                                0));
    BOOL bFlag = TRUE;
    CTaskpanShowButton button(&bFlag);
    ASSERT_TRUE(button.Create(u"自动预览", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 180, 16), &parent, 1834));
    // Painting has to be brought up to date before pixels are read, here and again after the
    // click.
    LumoraUpdateAllWindows();
    const int nCheckedInk = MarkInk(button.GetSafeHwnd(), 16);

    button.Click();
    EXPECT_FALSE(bFlag);
    EXPECT_FALSE(button.GetFlag());
    // Stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(parent.m_arrCodes.empty());
    EXPECT_EQ(parent.m_arrCodes.back(), kShowButtonNotifyCode);
    EXPECT_EQ(parent.m_arrIds.back(), 1834u);
    LumoraUpdateAllWindows();
    const int nClearInk = MarkInk(button.GetSafeHwnd(), 16);
    // The two counts are compared with each other, so the test does not depend on the tick's exact
    // shape.
    EXPECT_GT(nCheckedInk, nClearInk) << "the checked mark has its tick";
    EXPECT_GT(nClearInk, 0) << "the clear mark is an empty box";

    button.Click();
    EXPECT_TRUE(bFlag);
    button.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace taskpan_show_button_test
