// The show window's context menu with its ink-colour button, and the pen cursors.

#include "slides/FullFrame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/ColorPopupPalettes.h"
#include "framework/DrawingContext.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/FullFrameRunnerLink.h"
#include "slides/RichTextObj.h"
#include "slides/ShowSettings.h"
#include "view/QLView.h"

namespace full_frame_menu {

// Offers the show's right-click menu and makes the mouse cursors that stand for the pens.
// OnRButtonDown sets the pen aside in m_savedPenKind, tracks the menu, puts the pen back and then
// sends the chosen command to the runner or, failing that, to the window. The menu's colour entry
// is replaced by a colour button, which is loaded with the pen's colour before the menu opens and
// read back by TakeInkColourAfterMenu. That method also rebuilds the cached cursors, which
// m_penCursors owns.
constexpr UINT kIdsOtherColours = 35424;
constexpr UINT kIdsAutomaticColour = 35425;

// A flat list that describes a tree: MF_POPUP opens a level and MF_END marks the last item of one.
// The first MF_END closes the pointer options, and the items after it belong to the show menu
// again.
const MenuTemplateItem kShowMenu[] = {
    {MF_POPUP, 0, u"放映"},
    {MF_STRING, kIdShowNext, u"下一页(&N)"},
    {MF_STRING, kIdShowPrevious, u"上一页(&P)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kIdShowBlack, u"黑屏(&B)"},
    {MF_STRING, kIdShowWhite, u"白屏(&W)"},
    {MF_POPUP, 0, u"指针选项(&O)"},
    {MF_STRING, kIdPenArrow, u"箭头(&A)"},
    {MF_STRING, kIdPenBallpoint, u"圆珠笔(&B)"},
    {MF_STRING, kIdPenFeltTip, u"毛毡笔(&F)"},
    {MF_STRING, kIdPenHighlighter, u"荧光笔(&H)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kIdInkColour, u"墨迹颜色(&C)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kIdInkEraser, u"橡皮擦(&R)"},
    {MF_STRING, kIdInkEraseAll, u"擦除幻灯片上所有的墨迹(&E)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kIdArrowOptions, u"箭头选项(&O)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kIdMenuEndShow, u"结束放映(&E)"},
};

// The variable exists for its initialiser, which registers the template at program start so that
// OnRButtonDown can load it by kIdrShowMenu.
const BOOL g_bShowMenuRegistered = [] {
    LumoraRegisterMenuTemplate(kIdrShowMenu, kShowMenu, std::size(kShowMenu));
    return TRUE;
}();

// Whether the items, or those of their submenus, hold the command.
BOOL HoldsCommand(const std::vector<CMFCToolBarButton*>& arrItems, UINT nCommand)
{
    for (const CMFCToolBarButton* pItem : arrItems) {
        if (pItem->m_nID == nCommand)
            return TRUE;
        // Descends into submenus at any depth; the colour item sits in the pointer options and not
        // at the top level.
        if (auto* pSubmenu = dynamic_cast<const CMFCToolBarMenuButton*>(pItem);
            pSubmenu != nullptr && HoldsCommand(pSubmenu->GetCommands(), nCommand))
            return TRUE;
    }
    return FALSE;
}

CString TextBeforeLineBreak(UINT nID)
{
    const CString str = LoadText(nID);
    const int nBreak = str.Find(u'\n');
    // Keeps only the part before the first line break, so "A\nB" gives "A"; a text without a break
    // is returned whole.
    return nBreak >= 0 ? str.Left(nBreak) : str;
}

// The cursor's extent for a pen: {width, height}; empty for a kind that is no pen.
SIZE PenCursorExtent(int nKind, int nSize)
{
    switch (nKind) {
    case kPenBallpoint:
        // For the ballpoint the size acts as a radius, for the felt tip below as a diameter.
        return SIZE{2 * nSize, 2 * nSize};
    case kPenFeltTip:
        return SIZE{2 * std::max(nSize / 2, 1), 2 * std::max(nSize / 2, 1)};
    case kPenHighlighter:
        // A tall bar: size 30 gives 12 wide and 60 high, and the width never falls below 2.
        return SIZE{2 * std::max(nSize / 5, 1), 2 * nSize};
    default:
        return SIZE{0, 0};
    }
}

HICON MakePenCursor(int nKind, COLORREF crColour, SIZE extent)
{
    // Rounds the larger extent up to whole blocks of 16 pixels: 40 gives d = 3 and a side of 48,
    // with the hotspot at 24, the centre.
    const int d = (std::max(extent.cx, extent.cy) + 15) / 16;
    const int nSide = d * 16;
    CClientDC screen(nullptr);
    CBitmap colour;
    CBitmap mask;
    if (!colour.CreateCompatibleBitmap(&screen, nSide, nSide) || !mask.CreateCompatibleBitmap(&screen, nSide, nSide))
        return nullptr;
    CDC dc;
    if (!dc.CreateCompatibleDC(&screen))
        return nullptr;
    CBitmap* pOld = dc.SelectObject(&colour);
    // The colour bitmap is filled edge to edge; the pen's shape is drawn only in the mask, black
    // on white.
    dc.FillSolidRect(0, 0, nSide, nSide, crColour);
    dc.SelectObject(&mask);
    dc.FillSolidRect(0, 0, nSide, nSide, RGB(255, 255, 255));
    {
        CDCSaver saved(dc);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        // Centres the shape so that it surrounds the hotspot: an extent of 40 in a side of 48
        // starts at 4.
        const int x = (nSide - extent.cx) / 2;
        const int y = (nSide - extent.cy) / 2;
        // The null pen leaves out the right and bottom edge; one more pixel keeps the size.
        if (nKind == kPenHighlighter)
            dc.Rectangle(x, y, x + extent.cx + 1, y + extent.cy + 1);
        else
            dc.Ellipse(x, y, x + extent.cx + 1, y + extent.cy + 1);
    }
    // Neither bitmap may still be selected in the DC when the cursor is made from them.
    dc.SelectObject(pOld);
    ICONINFO info{};
    // FALSE asks for a cursor; for an icon Windows would ignore the hotspot.
    info.fIcon = FALSE;
    info.xHotspot = static_cast<DWORD>(d * 8);
    info.yHotspot = static_cast<DWORD>(d * 8);
    info.hbmMask = static_cast<HBITMAP>(mask.GetSafeHandle());
    info.hbmColor = static_cast<HBITMAP>(colour.GetSafeHandle());
    // Windows copies both bitmaps, so the local ones can go. The caller owns the handle and must
    // destroy it.
    return ::CreateIconIndirect(&info);
}

} // namespace full_frame_menu

// ---- Pen cursors

HICON CFullFrameWnd::GetPenCursor(int nKind, BOOL bRebuild)
{
    if (nKind < 0 || nKind >= kPenKindCount)
        return nullptr;
    HICON& hCursor = m_penCursors[nKind];
    // The cache does not notice a change of colour or size; a caller that changes either has to
    // pass bRebuild, as TakeInkColourAfterMenu does. After a failed build the entry stays null and
    // the next call tries again.
    if (hCursor != nullptr && !bRebuild)
        return hCursor;
    if (hCursor != nullptr) {
        ::DestroyIcon(hCursor);
        hCursor = nullptr;
    }
    const SIZE extent = full_frame_menu::PenCursorExtent(nKind, GetPenSize(nKind));
    hCursor = full_frame_menu::MakePenCursor(nKind, GetPenColour(nKind), extent);
    return hCursor;
}

void CFullFrameWnd::FreeCursors()
{
    for (HICON& hCursor : m_penCursors) {
        if (hCursor != nullptr)
            ::DestroyIcon(hCursor);
        // Cleared so that a later GetPenCursor builds anew and does not return a destroyed handle.
        hCursor = nullptr;
    }
}

// ---- The context menu

void CFullFrameWnd::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    SetFocus();
    // Loaded before any state changes, so a failure leaves the pen as it was.
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrShowMenu));
    if (hMenu == nullptr)
        return;
    // The menu works with the arrow as pointer; the update handlers read the saved kind to set
    // their check marks.
    m_savedPenKind = m_penKind;
    m_penKind = kPenArrow;
    ShowMouseCursor(TRUE);
    POINT ptScreen = point;
    ClientToScreen(&ptScreen);
    const BOOL bPenInUse = m_savedPenKind >= 0 && m_savedPenKind < kPenKindCount ? TRUE : FALSE;
    // The button opens showing the pen's own colour, so leaving it alone gives the same colour
    // back afterwards.
    if (bPenInUse)
        CMFCColorMenuButton::SetColorOfCommand(kIdInkColour, GetPenColour(m_savedPenKind));
    UINT nCommand = 0;
    // The handle is kept in a local because the window can be destroyed while the menu runs; after
    // that, members must not be touched before IsWindow has confirmed it.
    HWND hWnd = GetSafeHwnd();
    // While this is set, the runner gets no input except commands, the idle timer leaves the
    // pointer alone and presses start no stroke.
    m_bMenuOpen = 1;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (afxContextMenuManager != nullptr)
        nCommand = afxContextMenuManager->TrackPopupMenu(hPopup, ptScreen.x, ptScreen.y, this);
    else
        nCommand = static_cast<UINT>(
            ::TrackPopupMenu(hPopup, TPM_RETURNCMD, ptScreen.x, ptScreen.y, 0, hWnd, nullptr));
    ::DestroyMenu(hMenu);
    if (!::IsWindow(hWnd))
        return;
    m_bMenuOpen = 0;
    // Restored before the command goes out: a pen command then overwrites it, and OnInkColour
    // finds the pen that was in use.
    m_penKind = m_savedPenKind;
    if (nCommand != 0) {
        MSG msg{};
        msg.hwnd = hWnd;
        msg.message = WM_COMMAND;
        msg.wParam = nCommand;
        // The runner has the first say; commands it does not take, such as the pens and the
        // eraser, reach this window's message map.
        if (!show_runner_link::TranslateShowInput(&msg))
            SendMessage(WM_COMMAND, nCommand, 0);
        // The command may have ended the show and the window with it, so the check is repeated.
        if (!::IsWindow(hWnd))
            return;
    } else if (bPenInUse) {
        TakeInkColourAfterMenu();
    }
    SetFocus();
    // A drawing pen starts with the pointer hidden; the next mouse move shows its cursor through
    // UpdatePointerCursor.
    if (m_penKind == kPenArrow || m_penKind == kPenEraser || nCommand == kIdMenuEndShow)
        ShowMouseCursor(TRUE);
    else
        ShowMouseCursor(FALSE);
    show_runner_link::SetRepaint();
}

// A colour cell of the ink-colour button chosen in the menu comes as the button's command: with
// a pen in use, that pen takes the colour the button now holds.
void CFullFrameWnd::OnInkColour()
{
    if (m_penKind >= 0 && m_penKind < kPenKindCount)
        TakeInkColourAfterMenu();
}

void CFullFrameWnd::TakeInkColourAfterMenu()
{
    const COLORREF crChosen = CMFCColorMenuButton::GetColorByCmdID(kIdInkColour);
    // The value -1 is no colour, and the pens keep what they have.
    if (crChosen == static_cast<COLORREF>(-1))
        return;
    // The highlighter has its own colour. Ballpoint and felt tip share one, and only that one is
    // written to the show settings.
    if (m_penKind == kPenHighlighter) {
        m_penColours[kPenHighlighter] = crChosen;
        GetPenCursor(kPenHighlighter, TRUE);
        return;
    }
    m_penColours[kPenBallpoint] = crChosen;
    m_penColours[kPenFeltTip] = crChosen;
    // Each link can be null, in which case the colour still applies to this window's pens but is
    // not put into the settings.
    if (auto* pView = dynamic_cast<CQLView*>(GetActivePageView()); pView != nullptr)
        if (CRichTextObj* pContainer = pView->GetPageContainer(); pContainer != nullptr)
            if (CShowSettings* pSettings = pContainer->GetShowSettings(); pSettings != nullptr)
                pSettings->crPen = crChosen;
    GetPenCursor(kPenBallpoint, TRUE);
    GetPenCursor(kPenFeltTip, TRUE);
}

// ---- The ink-colour button

CMFCColorMenuButton* CreateInkColourButton()
{
    // Without a palette there is no button, and InstallInkColourButton leaves the plain menu item
    // in place. Otherwise the caller owns the result.
    CPalette* pPalette = CColorPopupPalettes::GetPalette();
    if (pPalette == nullptr)
        return nullptr;
    auto* pButton = new CMFCColorMenuButton(kIdInkColour, full_frame_menu::TextBeforeLineBreak(kIdInkColour), pPalette);
    pButton->EnableOtherButton(LoadText(full_frame_menu::kIdsOtherColours));
    pButton->SetColumnsNumber(kColourColumns);
    pButton->EnableAutomaticButton(LoadText(full_frame_menu::kIdsAutomaticColour), RGB(0, 0, 0));
    // Colour names are set on the class by colour value, not on this one button.
    for (int i = 0; i < CColorPopupPalettes::GetColourCount(); ++i)
        CMFCColorMenuButton::SetColorName(CColorPopupPalettes::GetColour(i),
                                          LoadText(CColorPopupPalettes::GetColourNameId(i)));
    return pButton;
}

void InstallInkColourButton(CMFCPopupMenu* pMenuPopup)
{
    if (pMenuPopup == nullptr)
        return;
    CMFCPopupMenuBar* pBar = pMenuPopup->GetMenuBar();
    // The show's menu holds the item in its pointer options, a submenu that this popup brings
    // along in one piece.
    std::vector<CMFCToolBarMenuButton*> arrSubmenus;
    for (CMFCToolBarButton* pItem : pBar->GetAllButtons())
        if (auto* pSubmenu = dynamic_cast<CMFCToolBarMenuButton*>(pItem);
            pSubmenu != nullptr && full_frame_menu::HoldsCommand(pSubmenu->GetCommands(), kIdInkColour))
            arrSubmenus.push_back(pSubmenu);
    // Popups without the colour item, neither directly nor in a submenu, are left untouched.
    if (pBar->CommandToIndex(kIdInkColour) < 0 && arrSubmenus.empty())
        return;
    // One button serves as the pattern for every replacement and is freed when the function ends.
    std::unique_ptr<CMFCColorMenuButton> pButton(CreateInkColourButton());
    if (!pButton)
        return;
    pBar->ReplaceButton(kIdInkColour, *pButton, /*bAll=*/TRUE);
    for (CMFCToolBarMenuButton* pSubmenu : arrSubmenus)
        pSubmenu->ReplaceCommand(kIdInkColour, *pButton);
}
