// The item list's context menu (menu 470) and its resources: the menu and the icon strip of
// bitmap 521 (play, pause, stop, start on click, start after previous).
#include "slides/TaskpanSlideActionCtrl.h"

#include <iterator>
#include <vector>

#include "animation/XAnimationAct.h"
#include "framework/DrawingContext.h"
#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/Menu.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

namespace task_action_menu {

// The entries sit inside one outer popup, because ShowItemMenu tracks the first submenu of the
// loaded menu. MF_END closes the level and must stay on the last entry.
const MenuTemplateItem kItemMenu[] = {
    {MF_POPUP, 0, u"动画项"},
    {MF_STRING, 35631, u"单击开始(&S)"},
    {MF_STRING, 35632, u"与上一项同时开始(&W)"},
    {MF_STRING, 35633, u"从上一项之后开始(&A)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35634, u"效果选项(&E)..."},
    {MF_STRING, 35635, u"计时(&T)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kCmdRemoveActionItem, u"删除(&D)"},
};

constexpr int kIcon = 16;
// The number and order of the icons must agree with the icon constants of CTaskpanSlideActionCtrl,
// which index the strip.
constexpr int kIconCount = 5;
// Must equal the RGB(255, 0, 255) that the constructor gives the image list as its mask, or the
// icon backgrounds would show.
constexpr DWORD kMask = 0xFF00FF;
constexpr DWORD kGreen = 0x209030;
constexpr DWORD kBlue = 0x2050C0;
constexpr DWORD kDark = 0x303030;
constexpr DWORD kRed = 0xC03020;

// One 16 x 16 icon of the strip, '#' in the icon's colour, '.' the mask colour.
struct IconArt {
    DWORD dwColour;
    const char* arrRows[kIcon];
};

// Play (a triangle), pause (two bars), stop (a square), on click (a mouse), after previous (a
// clock).
const IconArt kIcons[kIconCount] = {
    {kGreen, {"................", "....#...........", "....##..........", "....###.........", "....####........",
              "....#####.......", "....######......", "....#######.....", "....#######.....", "....######......",
              "....#####.......", "....####........", "....###.........", "....##..........", "....#...........",
              "................"}},
    {kBlue, {"................", "................", "....###..###....", "....###..###....", "....###..###....",
             "....###..###....", "....###..###....", "....###..###....", "....###..###....", "....###..###....",
             "....###..###....", "....###..###....", "....###..###....", "....###..###....", "................",
             "................"}},
    {kRed, {"................", "................", "................", "...##########...", "...##########...",
            "...##########...", "...##########...", "...##########...", "...##########...", "...##########...",
            "...##########...", "...##########...", "...##########...", "................", "................",
            "................"}},
    {kDark, {"................", ".....######.....", "....#...#..#....", "...#....#...#...", "...#....#...#...",
             "...#....#...#...", "...##########...", "...#.........#..", "...#.........#..", "...#.........#..",
             "...#.........#..", "...#.........#..", "....#.......#...", ".....#######....", "................",
             "................"}},
    {kDark, {"................", ".....######.....", "....#......#....", "...#...#....#...", "..#....#.....#..",
             "..#....#.....#..", "..#....#.....#..", "..#....####...#.", "..#...........#.", "..#..........#..",
             "...#........#...", "....#......#....", ".....######.....", "................", "................",
             "................"}},
};

std::vector<BYTE> DrawIconStrip()
{
    // The icons lie side by side in one 80 x 16 picture that starts out filled with the mask
    // colour. Pixel x = 3, y = 3 of icon 2 goes to 3 * 80 + 2 * 16 + 3 = 275.
    const int cx = kIcon * kIconCount;
    std::vector<DWORD> arrPixels(static_cast<size_t>(cx * kIcon), kMask);
    for (int i = 0; i < kIconCount; ++i)
        for (int y = 0; y < kIcon; ++y)
            for (int x = 0; x < kIcon; ++x)
                if (kIcons[i].arrRows[y][x] == '#')
                    arrPixels[static_cast<size_t>(y * cx + i * kIcon + x)] = kIcons[i].dwColour;
    return EncodeBmp24(cx, kIcon, arrPixels);
}

} // namespace task_action_menu

void RegisterSlideActionListResources()
{
    using namespace task_action_menu;
    // The initialiser of a static local runs once, so each new list control can call this without
    // registering the resources again.
    static const bool s_bDone = [] {
        // Static, because the entry below holds a pointer into this buffer, which therefore has to
        // outlive the call.
        static const std::vector<BYTE> s_arrIcons = DrawIconStrip();
        static const BitmapResourceEntry s_entry = {kIdbActionListIcons, s_arrIcons.data(), s_arrIcons.size()};
        LumoraRegisterBitmaps(&s_entry, 1);
        LumoraRegisterMenuTemplate(kIdrActionItemMenu, kItemMenu, std::size(kItemMenu));
        return true;
    }();
    (void)s_bDone;
}

void CTaskpanSlideActionCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonUp(nFlags, point);
    m_nHotItem = HitTestRow(point);
    CXAnimationAct* pRunner = GetAnimationAct();
    // A running show that is not full screen is ended by any right click on the list, even one
    // that misses the rows.
    if (pRunner->IsShowActive() && pRunner->GetShowMode() != kShowFullScreen)
        pRunner->EndShow();
    if (m_nHotItem < 0)
        return;
    ShowItemMenu(point);
}

void CTaskpanSlideActionCtrl::ShowItemMenu(CPoint /*point*/)
{
    // Loaded on first use and kept for later menus; the destructor frees it.
    if (m_hMenu == nullptr)
        m_hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrActionItemMenu));
    // The row count is tested again because ending a show may have run other code since the hit
    // test. An open menu blocks a second one.
    if (m_hMenu == nullptr || m_bMenuOpen || m_nHotItem >= GetItemCount() || afxContextMenuManager == nullptr)
        return;
    HMENU hPopup = ::GetSubMenu(m_hMenu, 0);
    if (hPopup == nullptr)
        return;
    // The menu drops from the lower left corner of the row, not from the pointer.
    const CRect rcRow = GetRowRect(m_nHotItem);
    CPoint ptScreen(rcRow.left, rcRow.bottom);
    ClientToScreen(&ptScreen);
    // Tracking the menu runs a message loop in which this window can be destroyed, so the handle
    // is kept in a local for the tests that follow.
    HWND hWnd = m_hWnd;
    // Set before tracking: it freezes the hot row and holds back clicks and keys of the list until
    // the command is done.
    m_bMenuOpen = TRUE;
    Invalidate(/*bErase=*/FALSE);
    const UINT nCommand = afxContextMenuManager->TrackPopupMenu(hPopup, ptScreen.x, ptScreen.y, this);
    if (!::IsWindow(hWnd))
        return;
    SetFocus();
    // Looked up only now, because the list may have changed while the menu was open; an index no
    // longer in range gives null and the command is dropped.
    PageBuild* pItem = m_nHotItem >= 0 && m_nHotItem < GetItemCount() ? GetItem(m_nHotItem) : nullptr;
    // Removal takes the same path as the Delete key. A result of 0, from a menu closed without a
    // choice, matches neither branch.
    if (nCommand == kCmdRemoveActionItem) {
        RemoveSelection();
    } else if (nCommand != 0 && pItem != nullptr) {
        auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
        // The other commands go to the page container with their menu ids unchanged, so the ids in
        // kItemMenu must be ones it understands.
        if (CRichTextObj* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr)
            (void)pContainer->ApplyAnimationItemCommand(pItem, nCommand);
    }
    // The command itself may also have closed the window, so the handle is tested again before
    // members are written.
    if (!::IsWindow(hWnd))
        return;
    m_bMenuOpen = FALSE;
    Invalidate(/*bErase=*/FALSE);
    // Paints at once instead of waiting for the next WM_PAINT, so the row's new state shows
    // without delay.
    UpdateWindow();
}
