#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/MFCButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

constexpr UINT kButtonID = 1201;

class CButtonParent : public CWnd {
public:
    std::vector<int> m_arrResults;
    CMFCMenuButton* m_pButton = nullptr;
    void OnButtonClicked() { m_arrResults.push_back(m_pButton->m_nMenuResult); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CButtonParent, CWnd)
    ON_BN_CLICKED(kButtonID, OnButtonClicked)
END_MESSAGE_MAP()

class MFCButtonTest : public BarsTest {};

TEST_F(MFCButtonTest, TheMenuButtonKeepsTheChosenCommandBeforeItsParentHearsTheClick)
{
    CButtonParent parent;
    ASSERT_TRUE(parent.CreateEx(0, TestWindowClass(), u"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CMFCMenuButton button;
    parent.m_pButton = &button;
    ASSERT_TRUE(button.Create(u"效果", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 34), &parent, kButtonID));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 751, u"进入");
    ::AppendMenuW(hMenu, MF_STRING, 752, u"退出");
    button.m_hMenu = hMenu;
    CHeadlessHost::Get().QueueMenuAnswer(752);
    CHeadlessHost::Get().QueueClickIn(button.m_hWnd, 50, 12);
    RunScript();
    EXPECT_EQ(parent.m_arrResults, std::vector<int>{752});
    // With the default click, the face is a plain click and only the arrow drops the menu.
    button.m_bDefaultClick = TRUE;
    CHeadlessHost::Get().QueueClickIn(button.m_hWnd, 20, 12);
    RunScript();
    EXPECT_EQ(parent.m_arrResults, std::vector<int>({752, 0}));
    CHeadlessHost::Get().QueueMenuAnswer(751);
    CHeadlessHost::Get().QueueClickIn(button.m_hWnd, 95, 12);
    RunScript();
    EXPECT_EQ(parent.m_arrResults, std::vector<int>({752, 0, 751}));
    // The face is the look's bar colour.
    ASSERT_TRUE(LumoraApplyApplicationLook(ID_VIEW_APPLOOK_OFF_2007_SILVER));
    button.SetFaceColor(static_cast<COLORREF>(-1));
    button.UpdateWindow();
    EXPECT_EQ(LumoraGetWindowPixel(button.m_hWnd, 6, 6), CMFCVisualManager::GetInstance()->GetBarFaceColor());
    EXPECT_GT(button.GetContentSize().cx, 30);
    ::DestroyMenu(hMenu);
    parent.DestroyWindow();
}

} // namespace
} // namespace barstest
