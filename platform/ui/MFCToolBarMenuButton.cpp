/*
 * Turns a Win32 menu into a tree of owned toolbar buttons and, when the button is clicked, builds
 * a fresh menu from that tree, tracks it in a popup and posts the chosen command to a frame
 * window. SetMenuItems fills the tree, and CreateMenu walks it back into a handle. OpenPopupMenu
 * ties the steps together through virtual calls, so a subclass can change the menu, the popup or
 * the meaning of a choice separately. Palette mode adds a picture to each item, provided that
 * every non-separator item has one.
 */
#include "platform/ui/MFCToolBarMenuButton.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_SERIAL(CMFCToolBarMenuButton, CMFCToolBarButton, 1)

#include <map>
#include <utility>
#include <vector>

namespace {
// Sizing, drawing and hit testing share this width, so the arrow is clicked exactly where it is
// drawn.
constexpr int kDropArrowWidth = 12;

// The picture a palette menu shows for an image of the bars, on the menu's colour; made once
// for each image and kept for the run, as menus hold their pictures without owning them.
HBITMAP PalettePictureOf(int iImage)
{
    static std::map<int, HBITMAP> s_mapPictures;
    CImageList* pImages = CMFCToolBar::GetImages();
    // The index is checked before the cache, so a negative or too large image yields null and
    // never becomes a key.
    if (iImage < 0 || !pImages || iImage >= pImages->GetImageCount())
        return nullptr;
    if (auto it = s_mapPictures.find(iImage); it != s_mapPictures.end())
        return it->second;
    int cx = 16, cy = 16;
    ImageList_GetIconSize(*pImages, &cx, &cy);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // A failed bitmap is not cached, so a later call tries again.
    HBITMAP hPicture = hdc ? ::CreateBitmap(cx, cy, 1, 32, nullptr) : nullptr;
    if (hPicture) {
        HGDIOBJ hOld = ::SelectObject(hdc, hPicture);
        const RECT rc{0, 0, cx, cy};
        ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_MENU));
        // Transparent drawing leaves the masked pixels alone, which is why the menu colour has to
        // be filled in first.
        ImageList_Draw(*pImages, iImage, hdc, 0, 0, ILD_TRANSPARENT);
        ::SelectObject(hdc, hOld);
        s_mapPictures[iImage] = hPicture;
    }
    if (hdc)
        ::DeleteDC(hdc);
    return hPicture;
}
} // namespace

void CMFCToolBarMenuButton::ShowMenuAsPalette(HMENU hMenu, int nRows)
{
    // A palette whose commands lack pictures stays a list of their names.
    std::vector<std::pair<int, HBITMAP>> arrPictures;
    // Two passes: the first only collects positions and pictures, so giving up halfway leaves the
    // menu untouched.
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU;
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii) || (mii.fType & MFT_SEPARATOR))
            continue;
        // A submenu counts as an item without a picture, so a single one keeps the whole menu a
        // list.
        HBITMAP hPicture = mii.hSubMenu ? nullptr : PalettePictureOf(CMFCToolBar::GetDefaultImage(mii.wID));
        if (!hPicture)
            return;
        arrPictures.emplace_back(i, hPicture);
    }
    if (arrPictures.empty() || !::LumoraSetMenuPaletteRows(hMenu, std::max(1, nRows)))
        return;
    for (const auto& [nPos, hPicture] : arrPictures) {
        MENUITEMINFOW picture{};
        picture.cbSize = sizeof(picture);
        picture.fMask = MIIM_BITMAP;
        picture.hbmpItem = hPicture;
        ::SetMenuItemInfoW(hMenu, static_cast<UINT>(nPos), TRUE, &picture);
    }
}

CMFCToolBarMenuButton::CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText, BOOL bUserButton)
    : CMFCToolBarButton(uiID, iImage, lpszText, bUserButton)
{
    SetMenuItems(hMenu);
}

// The base starts out default-constructed because CopyFrom copies its part as well.
CMFCToolBarMenuButton::CMFCToolBarMenuButton(const CMFCToolBarMenuButton& src) : CMFCToolBarButton() { CopyFrom(src); }

CMFCToolBarMenuButton::~CMFCToolBarMenuButton() { ClearCommands(); }

void CMFCToolBarMenuButton::ClearCommands()
{
    for (CMFCToolBarButton* p : m_listCommands)
        delete p;
    m_listCommands.clear();
}

void CMFCToolBarMenuButton::SetMenuItems(HMENU hMenu)
{
    // Clearing comes before the handle check, so a null or invalid menu leaves the button with no
    // items.
    ClearCommands();
    if (!hMenu || !::IsMenu(hMenu))
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        WCHAR szText[256] = {};
        MENUITEMINFOW mii;
        if (!LumoraGetMenuItemWithText(hMenu, i, mii, szText))
            continue;
        if (mii.fType & MFT_SEPARATOR)
            m_listCommands.push_back(new CMFCToolBarSeparator);
        else if (mii.hSubMenu) {
            // The constructor calls SetMenuItems on the submenu, so nested menus of any depth are
            // read by recursion. Id 0 means the submenu button has no command of its own.
            auto* pSub = new CMFCToolBarMenuButton(0, mii.hSubMenu, -1, szText);
            pSub->m_bMenuMode = TRUE;
            if (const int nRows = ::LumoraGetMenuPaletteRows(mii.hSubMenu); nRows > 0)
                pSub->SetMenuPaletteMode(TRUE, nRows);
            pSub->SetTearOff(::LumoraGetMenuTearOff(mii.hSubMenu));
            m_listCommands.push_back(pSub);
        } else {
            auto* pItem = new CMFCToolBarButton(mii.wID, CMFCToolBar::GetDefaultImage(mii.wID), szText);
            if (mii.fState & MFS_GRAYED)
                pItem->m_nStyle |= TBBS_DISABLED;
            if (mii.fState & MFS_CHECKED)
                pItem->m_nStyle |= TBBS_CHECKED;
            m_listCommands.push_back(pItem);
        }
    }
}

void CMFCToolBarMenuButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarButton::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CMFCToolBarMenuButton*>(&src);
    if (!pSrc || pSrc == this)
        return;
    // Reached only for a different source object; on self-copy this would delete the very items
    // about to be cloned.
    ClearCommands();
    for (const CMFCToolBarButton* p : pSrc->m_listCommands)
        if (CMFCToolBarButton* pCopy = p->Clone())
            m_listCommands.push_back(pCopy);
    m_bDrawDownArrow = pSrc->m_bDrawDownArrow;
    m_bMenuMode = pSrc->m_bMenuMode;
    m_bMenuPaletteMode = pSrc->m_bMenuPaletteMode;
    m_nPaletteRows = pSrc->m_nPaletteRows;
    m_uiTearOffBarID = pSrc->m_uiTearOffBarID;
    m_bMenuOnly = pSrc->m_bMenuOnly;
}

HMENU CMFCToolBarMenuButton::CreateMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    // Each button appends itself, so a nested menu button adds its whole submenu. Palette mode has
    // to wait until afterwards, since it reads the finished items.
    for (const CMFCToolBarButton* p : m_listCommands)
        p->AppendToMenu(hMenu);
    if (m_bMenuPaletteMode)
        ShowMenuAsPalette(hMenu, m_nPaletteRows);
    ::LumoraSetMenuTearOff(hMenu, m_uiTearOffBarID);
    return hMenu;
}

void CMFCToolBarMenuButton::AppendToMenu(HMENU hMenu) const
{
    // Without items there is nothing to drop, so the base adds the button as it would an ordinary
    // one.
    if (m_listCommands.empty()) {
        CMFCToolBarButton::AppendToMenu(hMenu);
        return;
    }
    ::AppendMenuW(hMenu, MF_POPUP | (IsEnabled() ? 0 : MF_GRAYED), reinterpret_cast<UINT_PTR>(CreateMenu()), m_strText);
}

int CMFCToolBarMenuButton::ReplaceCommand(UINT uiCmd, const CMFCToolBarButton& button)
{
    int nReplaced = 0;
    // The reference to the pointer lets the copy take over the same slot, keeping the item's
    // position.
    for (CMFCToolBarButton*& p : m_listCommands) {
        // Id 0 matches nothing, as submenu buttons carry it. A menu button whose own id matches is
        // replaced whole and its items are not searched.
        if (uiCmd != 0 && p->m_nID == uiCmd) {
            // Cloning before deleting keeps the old item in place when no copy can be made.
            if (CMFCToolBarButton* pCopy = button.Clone()) {
                delete p;
                p = pCopy;
                ++nReplaced;
            }
        } else if (auto* pSub = dynamic_cast<CMFCToolBarMenuButton*>(p)) {
            nReplaced += pSub->ReplaceCommand(uiCmd, button);
        }
    }
    return nReplaced;
}

BOOL CMFCToolBarMenuButton::TranslateMenuChoice(UINT nChosen, UINT& nCommand)
{
    // Nested menu buttons run this same search over their own items; the first button to accept
    // the choice ends it.
    for (CMFCToolBarButton* p : m_listCommands)
        if (p->TranslateMenuChoice(nChosen, nCommand))
            return TRUE;
    return FALSE;
}

CSize CMFCToolBarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    CSize size = CMFCToolBarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    if (m_bDrawDownArrow && !m_bMenuMode)
        size.cx += kDropArrowWidth;
    return size;
}

void CMFCToolBarMenuButton::OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed)
{
    // With a rect from x = 0 to 40, the arrow takes 28 to 40. The base still draws over the full
    // rect, so the arrow must be drawn after it.
    CRect rectFace = rect;
    if (m_bDrawDownArrow && !m_bMenuMode)
        rectFace.right -= kDropArrowWidth;
    CMFCToolBarButton::OnDraw(pDC, rect, bHorz, bHighlight, bPressed);
    if (m_bDrawDownArrow && !m_bMenuMode)
        CMFCVisualManager::GetInstance()->OnDrawDownArrow(pDC, CRect(rectFace.right, rect.top, rect.right, rect.bottom),
                                                           !IsEnabled());
}

BOOL CMFCToolBarMenuButton::IsArrowPoint(CPoint ptClient) const
{
    // With m_rect.right at 100, the arrow covers x = 88 to 99, because PtInRect excludes the right
    // edge.
    return m_bDrawDownArrow && ptClient.x >= m_rect.right - kDropArrowWidth && m_rect.PtInRect(ptClient);
}

BOOL CMFCToolBarMenuButton::OnClick(CWnd* pWnd, BOOL)
{
    // A split button's face sends its own command.
    if (m_nID && !m_bMenuOnly && !m_bMenuPaletteMode && !m_listCommands.empty()) {
        // The face test needs the bar's last click point; for any other window the click simply
        // opens the menu.
        auto* pBar = dynamic_cast<CMFCToolBar*>(pWnd);
        if (pBar && !IsArrowPoint(pBar->m_ptLastClick))
            return FALSE;
    }
    // An empty button returns TRUE only when it has no command either.
    if (m_listCommands.empty())
        return m_nID == 0;
    OpenPopupMenu(pWnd);
    return TRUE;
}

CMFCPopupMenu* CMFCToolBarMenuButton::CreatePopupMenu()
{
    auto* pPopup = new CMFCPopupMenu;
    pPopup->SetParentButton(this);
    if (m_bMenuPaletteMode)
        pPopup->SetPaletteRows(m_nPaletteRows);
    pPopup->SetTearOffID(m_uiTearOffBarID);
    return pPopup;
}

BOOL CMFCToolBarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    if (!pWnd)
        pWnd = m_pWndParent;
    // Takes ownership of the raw pointer from CreatePopupMenu, so the popup is freed on both
    // return paths.
    std::unique_ptr<CMFCPopupMenu> pPopup(CreatePopupMenu());
    CRect rect = m_rect;
    if (pWnd && pWnd->m_hWnd)
        pWnd->ClientToScreen(&rect);
    HMENU hMenu = CreateMenu();
    const UINT nChosen = pPopup->Track(pWnd, rect.left, rect.bottom, hMenu);
    ::DestroyMenu(hMenu);
    if (!nChosen)
        return FALSE;
    // Preset to the raw id, which stands when no button translates it. An overriding
    // TranslateMenuChoice can put its own command here instead.
    UINT nCommand = nChosen;
    TranslateMenuChoice(nChosen, nCommand);
    m_nLastChosen = nCommand;
    OnChooseCommand(nCommand, pWnd);
    return TRUE;
}

void CMFCToolBarMenuButton::OnChooseCommand(UINT nCommand, CWnd* pWnd)
{
    // A frame passed in is used directly, another window gives its top-level frame, and the main
    // window is the fallback.
    CWnd* pTarget = nullptr;
    if (pWnd)
        pTarget = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? pWnd : static_cast<CWnd*>(pWnd->GetTopLevelFrame());
    if (!pTarget)
        pTarget = AfxGetMainWnd();
    // Posting rather than sending lets OpenPopupMenu return before the command is handled.
    if (pTarget && pTarget->m_hWnd && nCommand)
        pTarget->PostMessage(WM_COMMAND, nCommand, 0);
}

void CMFCToolBarMenuButton::SetMenuPaletteMode(BOOL bMenuPaletteMode, int nPaletteRows)
{
    m_bMenuPaletteMode = bMenuPaletteMode;
    // Zero or negative row counts become 1.
    m_nPaletteRows = nPaletteRows > 0 ? nPaletteRows : 1;
}
