/*
 * Runs popup menus through CContextMenuManager with answers queued on the headless host, then
 * checks which command id comes back and which commands reach the frame. A menu template is
 * registered, added to a manager, and its first submenu is tracked as the popup; the answer has to
 * be queued before the call that takes it. The frame's popup hook sits between the two: it can
 * swap buttons in the menu or refuse the popup.
 */
#include <gtest/gtest.h>

#include "platform/ui/tests/MenuButtonTestFixture.h"

#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MiniFrameWnd.h"

namespace barstest {
namespace {

TEST_F(MenuButtonTest, TheContextMenuManagerReturnsTheScriptedCommandAfterTheFramesHook)
{
    CBarsTestFrame* pFrame = MakeFrame();
    // The MF_POPUP row opens a submenu holding the rows up to MF_END, so the popup to track is
    // submenu 0 of the registered menu, not the menu itself.
    static const MenuTemplateItem kMenu[] = {
        {MF_POPUP, 0, u"放映"}, {MF_STRING, 735, u"下一页(&N)"}, {MF_STRING, 736, u"上一页(&P)"},
        {MF_STRING, 737, u"墨迹颜色(&C)"}, {MF_END, 0, nullptr}};
    LumoraRegisterMenuTemplate(481, kMenu, std::size(kMenu));
    CContextMenuManager manager;
    ASSERT_TRUE(manager.AddMenu(u"Show", 481));
    HMENU hPopup = ::GetSubMenu(manager.GetMenuById(481), 0);
    ASSERT_NE(hPopup, nullptr);

    CHeadlessHost::Get().QueueMenuAnswer(736);
    EXPECT_EQ(manager.TrackPopupMenu(hPopup, 10, 10, pFrame), 736u);
    Flush();
    EXPECT_TRUE(pFrame->m_arrCommands.empty());  // tracking sends nothing

    // The frame's hook replaces 737 by a colour button: a cell of it stands for 737.
    pFrame->m_fnPopupHook = [](CMFCPopupMenu* pPopup) {
        CMFCColorMenuButton ink(737, u"墨迹颜色");
        return pPopup->GetMenuBar()->ReplaceButton(737, ink) == 1;
    };
    // The answer is the id of a colour cell, not 737. Tracking has to turn it back into 737, and
    // the picked colour, RGB(51, 51, 0) at offset 2, is then found under that command id.
    CHeadlessHost::Get().QueueMenuAnswer(CMFCColorMenuButton::kFirstColorItemID + 2);
    EXPECT_EQ(manager.TrackPopupMenu(hPopup, 10, 10, pFrame), 737u);
    EXPECT_EQ(CMFCColorMenuButton::GetColorByCmdID(737), RGB(51, 51, 0));
    // ShowPopupMenu sends the choice to the frame.
    CHeadlessHost::Get().QueueMenuAnswer(735);
    EXPECT_TRUE(manager.ShowPopupMenu(481, 10, 10, pFrame));
    Flush();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{735});
    // A refused popup shows nothing.
    pFrame->m_fnPopupHook = [](CMFCPopupMenu*) { return FALSE; };
    CHeadlessHost::Get().QueueMenuAnswer(735);
    EXPECT_EQ(manager.TrackPopupMenu(hPopup, 10, 10, pFrame), 0u);
    // Three TrackPopupMenu calls and one ShowPopupMenu call make 4, so the refused popup is
    // counted too.
    EXPECT_EQ(pFrame->m_nPopups, 4);
    pFrame->DestroyWindow();
}

// A pop-up frame of the application (a full-screen window) shows its menu with the
// application's frame's changes, and its own update handlers decide the items.
TEST_F(MenuButtonTest, APopupFramesMenuGoesThroughItsOwningFramesHook)
{
    CBarsTestFrame* pFrame = MakeFrame();
    static const MenuTemplateItem kMenu[] = {
        {MF_POPUP, 0, u"放映"}, {MF_STRING, 735, u"下一页(&N)"}, {MF_STRING, 737, u"墨迹颜色(&C)"}, {MF_END, 0, nullptr}};
    LumoraRegisterMenuTemplate(482, kMenu, std::size(kMenu));
    CContextMenuManager manager;
    ASSERT_TRUE(manager.AddMenu(u"Show", 482));
    HMENU hPopup = ::GetSubMenu(manager.GetMenuById(482), 0);
    ASSERT_NE(hPopup, nullptr);
    auto* pShow = new CMiniFrameWnd;  // deleted as its window goes
    ASSERT_TRUE(pShow->Create(nullptr, u"", WS_POPUP | WS_VISIBLE | MFS_SYNCACTIVE, CRect(0, 0, 200, 100), pFrame));
    ASSERT_EQ(pShow->GetParentFrame(), pFrame);
    pFrame->m_fnPopupHook = [](CMFCPopupMenu* pPopup) {
        CMFCColorMenuButton ink(737, u"墨迹颜色");
        return pPopup->GetMenuBar()->ReplaceButton(737, ink) == 1;
    };
    // Compared with the count before tracking, so the check shows that this one popup went through
    // pFrame although pShow was passed as the owner.
    const int nPopupsBefore = pFrame->m_nPopups;
    CHeadlessHost::Get().QueueMenuAnswer(CMFCColorMenuButton::kFirstColorItemID + 3);
    EXPECT_EQ(manager.TrackPopupMenu(hPopup, 10, 10, pShow), 737u) << "a colour cell stands for the ink button";
    EXPECT_EQ(pFrame->m_nPopups, nPopupsBefore + 1);
    pShow->DestroyWindow();
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
