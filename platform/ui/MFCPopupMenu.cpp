/*
 * Runs a popup menu whose items are toolbar buttons. Prepare fills the popup bar from a menu
 * handle, lets the owning frame change or refuse it, and then builds the native menu that Choose
 * shows. Create posts the chosen command, while Track hands it back to the caller. When nothing
 * was chosen the menu may have been dragged off instead, and TearOffMenu and TearOff then turn it
 * into a floating toolbar. GetItemRects lays out the items for both sizing and painting.
 */
#include "platform/ui/MFCPopupMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_SERIAL(CMFCPopupMenuBar, CMFCToolBar, 1)
IMPLEMENT_DYNAMIC(CMFCPopupMenu, CObject)

CMFCPopupMenu* CMFCPopupMenu::m_pActivePopupMenu = nullptr;

namespace {
constexpr int kMenuItemHeight = 22;
constexpr int kMenuSeparatorHeight = 7;
constexpr int kMenuImageColumn = 24;
constexpr int kMenuMinWidth = 120;
constexpr int kMenuTextRightMargin = 24;

// A frame answers for itself, so a nested frame is not passed over for the top-level one. A null
// window gives null, and Create then falls back to the main window.
CFrameWnd* FrameOf(CWnd* pWnd)
{
    if (!pWnd)
        return nullptr;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return static_cast<CFrameWnd*>(pWnd);
    return pWnd->GetTopLevelFrame();
}

// The frame that may change a popup before it shows: the nearest one from the popup's frame up
// that asks to, so a pop-up frame's popups (a full-screen window's) reach the application's.
IPopupMenuOwner* PopupOwnerOf(CFrameWnd* pFrame)
{
    for (CFrameWnd* p = pFrame; p; p = p->GetParentFrame())
        if (auto* pOwner = dynamic_cast<IPopupMenuOwner*>(p))
            return pOwner;
    return nullptr;
}

void AddMenuItemButtons(CMFCToolBar& bar, HMENU hMenu)
{
    // A throwaway menu button does the work of turning the handle's items into button objects; it
    // lives only for this call.
    const CMFCToolBarMenuButton items(0, hMenu, -1);
    for (const CMFCToolBarButton* p : items.GetCommands())
        bar.InsertButton(*p);
}
} // namespace

CMFCPopupMenu::CMFCPopupMenu() { m_wndMenuBar.m_pPopup = this; }

CMFCPopupMenu::~CMFCPopupMenu()
{
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

// The order matters: the frame's hook sees the filled bar and may change its buttons, the update
// handlers then set their state, and the native menu is built last so that it reflects both. With
// a null hMenu the bar starts empty, and the hook can still add buttons.
BOOL CMFCPopupMenu::Prepare(CWnd* pWndParent, HMENU hMenu)
{
    m_pParentWnd = pWndParent;
    m_wndMenuBar.RemoveAllButtons();
    if (hMenu)
        AddMenuItemButtons(m_wndMenuBar, hMenu);
    CFrameWnd* pFrame = FrameOf(pWndParent);
    // With no owner up the frame chain nothing can refuse the popup. A refusal returns before
    // m_hMenu is replaced, so a menu from an earlier run stays.
    if (IPopupMenuOwner* pOwner = PopupOwnerOf(pFrame); pOwner && !pOwner->OnShowPopupMenu(this))
        return FALSE;
    if (pFrame)
        m_wndMenuBar.OnUpdateCmdUI(pFrame, FALSE);
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
    // A colour button's list is its own: its entries keep their swatches and its columns.
    if (const auto* pColour = dynamic_cast<const CMFCColorMenuButton*>(m_pParentButton)) {
        m_hMenu = pColour->CreateMenu();
    } else {
        m_hMenu = ::CreatePopupMenu();
        for (const CMFCToolBarButton* p : m_wndMenuBar.GetAllButtons())
            p->AppendToMenu(m_hMenu);
    }
    if (m_pParentButton && m_pParentButton->IsMenuPaletteMode())
        CMFCToolBarMenuButton::ShowMenuAsPalette(m_hMenu, m_nPaletteRows);
    ::LumoraSetMenuTearOff(m_hMenu, m_uiTearOffID);
    return TRUE;
}

UINT CMFCPopupMenu::Choose(int x, int y)
{
    // Saved and put back because popups can nest: when an inner one ends, GetActiveMenu names the
    // outer one again.
    CMFCPopupMenu* pOuter = m_pActivePopupMenu;
    m_pActivePopupMenu = this;
    const UINT nChosen = LumoraChoosePopupMenu(m_hMenu, TPM_RETURNCMD, x, y, CWnd::SafeHwnd(m_pParentWnd));
    m_pActivePopupMenu = pOuter;
    // Zero covers both a dismissed menu and one dragged off; only the second has a torn-off handle
    // to collect.
    if (!nChosen) {
        HMENU hTorn = nullptr;
        POINT pt{};
        if (::LumoraTakeTornOffMenu(&hTorn, &pt))
            TearOffMenu(hTorn, CPoint(pt.x, pt.y));
        return 0;
    }
    // An item of a richer button (a colour cell) stands for that button's command.
    for (CMFCToolBarButton* p : m_wndMenuBar.GetAllButtons()) {
        UINT nCommand = 0;
        if (p->TranslateMenuChoice(nChosen, nCommand))
            return nCommand;
    }
    return nChosen;
}

BOOL CMFCPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage)
{
    if (!Prepare(pWndParent, hMenu))
        return FALSE;
    m_nChosen = Choose(x, y);
    // A dismissed popup still returns TRUE, as FALSE is kept for a refusal.
    if (!m_nChosen)
        return TRUE;
    CWnd* pTarget = bOwnMessage ? pWndParent : static_cast<CWnd*>(FrameOf(pWndParent));
    if (!pTarget)
        pTarget = AfxGetMainWnd();
    // Posted rather than sent, so the command runs from a later turn of the message loop and not
    // inside this call.
    if (pTarget && pTarget->m_hWnd)
        pTarget->PostMessage(WM_COMMAND, m_nChosen, 0);
    return TRUE;
}

UINT CMFCPopupMenu::Track(CWnd* pWndParent, int x, int y, HMENU hMenu)
{
    if (!Prepare(pWndParent, hMenu))
        return 0;
    m_nChosen = Choose(x, y);
    return m_nChosen;
}

CSize CMFCPopupMenu::GetPaletteGrid() const
{
    int nItems = 0;
    for (const CMFCToolBarButton* p : m_wndMenuBar.GetAllButtons())
        if (!p->IsSeparator())
            ++nItems;
    const int nRows = std::max(1, m_nPaletteRows);
    // Rounds up: 10 items in 3 rows give (10 + 2) / 3 = 4 columns. The lower bound of 1 matters
    // for an empty popup, because GetItemRects divides by the column count.
    const int nColumns = std::max(1, (nItems + nRows - 1) / nRows);
    return CSize(nColumns, nRows);
}

// Returns one rectangle per button at the same index, which DrawPopup relies on when it walks both
// lists together.
std::vector<CRect> CMFCPopupMenu::GetItemRects(CDC* pDC) const
{
    std::vector<CRect> arrRects;
    const auto& arrButtons = m_wndMenuBar.GetAllButtons();
    if (m_bPalette) {
        const CSize grid = GetPaletteGrid();
        const CSize cell = CMFCToolBar::GetMenuButtonSize();
        int i = 0;
        for (const CMFCToolBarButton* p : arrButtons) {
            if (p->IsSeparator()) {
                // An empty rectangle keeps the indexes aligned although a palette shows no
                // separators; i does not advance, so no grid cell is lost.
                arrRects.emplace_back();
                continue;
            }
            // The grid fills row by row: with 4 columns, item 5 lands in row 1, column 1.
            const int nRow = i / grid.cx, nColumn = i % grid.cx;
            arrRects.emplace_back(CPoint(2 + nColumn * cell.cx, 2 + nRow * cell.cy), cell);
            ++i;
        }
        return arrRects;
    }
    // The widest caption sets the list's width: a text of 90 needs 24 + 90 + 24 = 138, while one
    // of 60 needs 108 and falls back to the minimum of 120. Without a DC nothing is measured and
    // the minimum stands.
    int nWidth = kMenuMinWidth;
    for (const CMFCToolBarButton* p : arrButtons)
        if (pDC && !p->IsSeparator())
            nWidth = std::max(nWidth, kMenuImageColumn + static_cast<int>(pDC->GetTextExtent(p->GetDisplayText()).cx) +
                                          kMenuTextRightMargin);
    int y = 2;
    for (const CMFCToolBarButton* p : arrButtons) {
        const int nHeight = p->IsSeparator() ? kMenuSeparatorHeight : kMenuItemHeight;
        arrRects.emplace_back(2, y, 2 + nWidth, y + nHeight);
        y += nHeight;
    }
    return arrRects;
}

CSize CMFCPopupMenu::GetPopupSize(CDC* pDC) const
{
    // UnionRect ignores empty rectangles, so a palette's separators do not count. The 2 added
    // below matches the margin at the left and top: a single list item ends at 24, giving a height
    // of 26.
    CRect rectAll(0, 0, 0, 0);
    for (const CRect& rc : GetItemRects(pDC))
        rectAll.UnionRect(&rectAll, &rc);
    return CSize(rectAll.right + 2, rectAll.bottom + 2);
}

void CMFCPopupMenu::DrawPopup(CDC* pDC) const
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    const CSize size = GetPopupSize(pDC);
    pLook->OnFillPopupMenuBackground(pDC, CRect(CPoint(0, 0), size));
    pDC->Draw3dRect(0, 0, size.cx, size.cy, pLook->m_clrBarShadow, pLook->m_clrBarShadow);
    const std::vector<CRect> arrRects = GetItemRects(pDC);
    const auto& arrButtons = m_wndMenuBar.GetAllButtons();
    for (size_t i = 0; i < arrButtons.size(); ++i) {
        CMFCToolBarButton* p = arrButtons[i];
        if (arrRects[i].IsRectEmpty())
            continue;
        if (p->IsSeparator()) {
            pLook->OnDrawSeparator(pDC, nullptr, arrRects[i], FALSE);
            continue;
        }
        const BOOL bText = p->m_bText;
        // A palette shows images only. The flag belongs to the button itself, so it is switched
        // just for this draw and then put back.
        p->m_bText = !m_bPalette;
        p->OnDraw(pDC, arrRects[i], TRUE, FALSE, FALSE);
        p->m_bText = bText;
    }
}

CMFCToolBar* CMFCPopupMenu::TearOffMenu(HMENU hTorn, CPoint ptScreen)
{
    CFrameWnd* pFrame = FrameOf(m_pParentWnd);
    if (hTorn == m_hMenu) {
        CString strName = m_pParentButton ? m_pParentButton->m_strText : CString();
        return TearOff(pFrame, ptScreen, strName.GetString(), m_pParentButton);
    }
    // A palette of a group in this popup: the group's own items, under the group's bar id.
    const auto& arrButtons = m_wndMenuBar.GetAllButtons();
    const int nCount = ::GetMenuItemCount(m_hMenu);
    // The menu was built from the bar's buttons in order, so one position is used to look in both;
    // the size test stops the walk if the menu has more items than the bar has buttons.
    for (int i = 0; i < nCount && static_cast<size_t>(i) < arrButtons.size(); ++i) {
        auto* pGroup = dynamic_cast<CMFCToolBarMenuButton*>(arrButtons[static_cast<size_t>(i)]);
        if (!pGroup || ::GetSubMenu(m_hMenu, i) != hTorn || !pGroup->GetTearOffID())
            continue;
        // TearOff reads its items and id from the popup it is called on, so a temporary popup
        // carries the group's.
        CMFCPopupMenu group;
        group.m_pParentWnd = m_pParentWnd;
        group.SetTearOffID(pGroup->GetTearOffID());
        for (const CMFCToolBarButton* p : pGroup->GetCommands())
            group.m_wndMenuBar.InsertButton(*p);
        return group.TearOff(pFrame, ptScreen, pGroup->m_strText.GetString(), pGroup);
    }
    return nullptr;
}

CMFCToolBar* CMFCPopupMenu::TearOff(CFrameWnd* pFrame, CPoint ptScreen, LPCWSTR pszName,
                                    const CMFCToolBarMenuButton* pSource)
{
    CDockingManager* pManager = CDockingManager::FromFrame(pFrame);
    // The id is how an earlier tear-off is found again, and the manager is what floats the bar, so
    // neither can be missing.
    if (!m_uiTearOffID || !pManager)
        return nullptr;
    if (auto* pOld = dynamic_cast<CMFCToolBar*>(pManager->FindPaneByID(m_uiTearOffID))) {
        pManager->FloatPane(pOld, CRect(ptScreen, CSize(1, 1)));
        pOld->ShowPane(TRUE, FALSE, TRUE);
        return pOld;  // a palette is torn off once; later tear-offs bring it back
    }
    CMFCToolBar* pBar = pSource ? pSource->CreateTearOffBar() : nullptr;
    // A bar made by the source button brings its own content, so the loop below copies items only
    // into a plain toolbar.
    const BOOL bOwnButtons = pBar != nullptr;
    if (!pBar)
        pBar = new CMFCToolBar;
    pBar->m_bAutoDestroy = TRUE;
    if (!pBar->CreateEx(pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), m_uiTearOffID)) {
        delete pBar;
        return nullptr;
    }
    for (const CMFCToolBarButton* p : m_wndMenuBar.GetAllButtons())
        if (!bOwnButtons && !p->IsSeparator())
            pBar->InsertButton(*p);
    pBar->SetWindowText(pszName ? pszName : u"");
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pBar->AdjustLayout();
    // The pane joins the manager before it is floated, and from then on FindPaneByID above can
    // find it for the next tear-off.
    pManager->AddPane(pBar);
    pManager->FloatPane(pBar, CRect(ptScreen, CSize(1, 1)));
    return pBar;
}
