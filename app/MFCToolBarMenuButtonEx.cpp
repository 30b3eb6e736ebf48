/*
 * Extends the platform's menu button with a drop arrow that depends on the kind of bar holding it
 * and with a face that can follow the last chosen command. OnChangeParentWnd settles the arrow on
 * placement, OnChooseCommand takes over a command's id and image, and OnDraw brings an arrowless
 * button back to its remembered command. CreatePaletteButton builds such an arrowless button from
 * a menu resource.
 */
#include "app/MFCToolBarMenuButtonEx.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Archive.h"
#include "platform/base/Resource.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/Menu.h"

IMPLEMENT_SERIAL(CMFCToolBarMenuButtonEx, CMFCToolBarMenuButton, 1)

CMFCToolBarMenuButtonEx::CMFCToolBarMenuButtonEx(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText,
                                                 BOOL bUserButton)
    : CMFCToolBarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton)
{
}

void CMFCToolBarMenuButtonEx::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    // A source of another button class has no such fields, so the present values stay.
    if (const auto* pSrc = dynamic_cast<const CMFCToolBarMenuButtonEx*>(&src); pSrc != nullptr && pSrc != this) {
        m_bShowDropArrow = pSrc->m_bShowDropArrow;
        m_nRememberedCommand = pSrc->m_nRememberedCommand;
        m_bFixedImage = pSrc->m_bFixedImage;
    }
}

void CMFCToolBarMenuButtonEx::Serialize(CArchive& ar)
{
    CMFCToolBarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The archive holds bare values: the base part, then the arrow, then the command, each as
        // an int. Loading must read them in exactly this order.
        ar << static_cast<int>(m_bShowDropArrow) << static_cast<int>(m_nRememberedCommand);
        return;
    }
    int nArrow = 0;
    int nRemembered = 0;
    ar >> nArrow >> nRemembered;
    m_bShowDropArrow = nArrow != 0;
    m_nRememberedCommand = static_cast<UINT>(nRemembered);
}

// The same button can differ by place: with id 0 and some commands it has an arrow on a toolbar or
// in a popup menu, but none on the menu bar.
BOOL CMFCToolBarMenuButtonEx::CalcDropArrow(CWnd* pWndParent) const
{
    if (!m_bShowDropArrow)
        return FALSE;
    const BOOL bHasCommands = !m_listCommands.empty();
    if (dynamic_cast<CMFCPopupMenuBar*>(pWndParent) != nullptr)
        return m_nID == 0 || bHasCommands || !m_bMenuOnly;
    if (dynamic_cast<CMFCMenuBar*>(pWndParent) != nullptr)
        return m_nID != 0 && bHasCommands;
    return m_nID == 0 || bHasCommands;
}

void CMFCToolBarMenuButtonEx::OnChangeParentWnd(CWnd* pWndParent)
{
    CMFCToolBarMenuButton::OnChangeParentWnd(pWndParent);
    const BOOL bInMenu = dynamic_cast<CMFCPopupMenuBar*>(pWndParent) != nullptr ||
                         dynamic_cast<CMFCMenuBar*>(pWndParent) != nullptr;
    if (bInMenu) {
        m_bText = TRUE;
        m_bImage = FALSE;
    }
    if (dynamic_cast<CMFCPopupMenuBar*>(pWndParent) != nullptr)
        m_bMenuMode = TRUE;
    // Comes after the base call so that CalcDropArrow has the last word on the arrow.
    m_bDrawDownArrow = CalcDropArrow(pWndParent);
}

void CMFCToolBarMenuButtonEx::OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed)
{
    // Once the ids agree the block is skipped, so the image is looked up once and not at every
    // paint.
    if (m_nRememberedCommand != 0 && m_nRememberedCommand != m_nID && !m_bShowDropArrow) {
        m_nID = m_nRememberedCommand;
        m_iImage = CMFCToolBar::GetDefaultImage(m_nID);
    }
    CMFCToolBarMenuButton::OnDraw(pDC, rect, bHorz, bHighlight, bPressed);
}

void CMFCToolBarMenuButtonEx::OnChooseCommand(UINT nCommand, CWnd* pWnd)
{
    // Id and remembered command change together, which keeps OnDraw from undoing the choice.
    if (!m_bFixedImage && nCommand != 0) {
        m_nRememberedCommand = nCommand;
        m_nID = nCommand;
        m_iImage = CMFCToolBar::GetDefaultImage(nCommand);
    }
    CMFCToolBarMenuButton::OnChooseCommand(nCommand, pWnd);
}

BOOL CMFCToolBarMenuButtonEx::OnClick(CWnd* pWnd, BOOL bDelay)
{
    const BOOL bSplit = m_nID != 0 && !m_bMenuOnly && !m_bMenuPaletteMode && !m_listCommands.empty();
    auto* pBar = dynamic_cast<CMFCToolBar*>(pWnd);
    // A popup menu's bar is itself a toolbar class, so it has to be excluded explicitly.
    const BOOL bOnToolBar = pBar != nullptr && dynamic_cast<CMFCPopupMenuBar*>(pWnd) == nullptr;
    if (bSplit && bOnToolBar && !IsArrowPoint(pBar->m_ptLastClick))
        return TRUE;
    return CMFCToolBarMenuButton::OnClick(pWnd, bDelay);
}

int GetPaletteRowCount(int nItems)
{
    if (nItems <= 0)
        return 1;
    // The root is cut to a whole number: 10 items give 3 rows, 16 give 4.
    return std::max(1, static_cast<int>(std::sqrt(static_cast<double>(nItems))));
}

CMFCToolBarMenuButtonEx* CreatePaletteButton(UINT nMenuId, UINT nCommand)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nMenuId));
    HMENU hSub = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    CString strText;
    strText.LoadString(nCommand);
    // The text after the line feed is the short name: "Insert arrows\nArrows" gives "Arrows". A
    // string without one is used whole.
    if (const int nLineFeed = strText.Find(u'\n'); nLineFeed >= 0)
        strText = strText.Mid(nLineFeed + 1);
    auto* pButton = new CMFCToolBarMenuButtonEx(nCommand, hSub, CMFCToolBar::GetDefaultImage(nCommand), strText);
    // Destroying the menu also destroys hSub, so this must follow the constructor; the row count
    // below comes from the button's own command list.
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    pButton->m_bShowDropArrow = FALSE;
    pButton->m_nRememberedCommand = nCommand;
    pButton->SetMenuPaletteMode(TRUE, GetPaletteRowCount(static_cast<int>(pButton->GetCommands().size())));
    pButton->SetTearOff(nCommand);
    return pButton;
}
