// What customisation changes on toolbars: the customise button, sibling rows and user toolbars.

#include <algorithm>

#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/MFCToolBar.h"

namespace {
// Zero here means that no range has been set. The range is shared by all toolbars.
UINT& UserFirst()
{
    static UINT n = 0;
    return n;
}
UINT& UserLast()
{
    static UINT n = 0;
    return n;
}
constexpr CPoint kUserToolBarFloatPoint{120, 120};
} // namespace

void CMFCToolBar::EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText, BOOL)
{
    m_bCustomizeButton = bEnable;
    // A zero command makes OnClickCustomizeButton do nothing.
    m_iCustomizeCmd = bEnable ? iCustomizeCmd : 0;
    m_strCustomizeText = strCustomizeText;
    // The customise button takes up length on the bar, so the buttons are laid out anew; a bar
    // without a window skips this.
    if (m_hWnd)
        AdjustLayout();
}

void CMFCToolBar::SetSiblingToolBar(CMFCToolBar* pBrotherToolbar)
{
    m_pSiblingToolBar = pBrotherToolbar;
    // Linked both ways, so the row functions can be called on either bar.
    if (pBrotherToolbar)
        pBrotherToolbar->m_pSiblingToolBar = this;
}

void CMFCToolBar::SetOneRowWithSibling()
{
    // Has an effect only when the sibling already has a row in this bar's docking manager.
    if (m_pSiblingToolBar && m_pDockingManager && m_pDockingManager->GetPaneRow(m_pSiblingToolBar) >= 0)
        m_pDockingManager->DockPaneLeftOf(m_pSiblingToolBar, this);
}

void CMFCToolBar::SetTwoRowsWithSibling()
{
    if (m_pSiblingToolBar && m_pDockingManager && m_pSiblingToolBar->IsDocked())
        m_pDockingManager->DockPane(m_pSiblingToolBar, 0);
}

void CMFCToolBar::SetUserToolbarRange(UINT uiFirst, UINT uiLast)
{
    // The bounds may come in either order: 50 and 40 give the range 40 to 50, both included.
    UserFirst() = std::min(uiFirst, uiLast);
    UserLast() = std::max(uiFirst, uiLast);
}

void CMFCToolBar::GetUserToolbarRange(UINT& uiFirst, UINT& uiLast)
{
    uiFirst = UserFirst();
    uiLast = UserLast();
}

// Without the first test, id 0 would pass as a user toolbar while no range is set.
BOOL CMFCToolBar::IsUserToolbarID(UINT nID) { return UserFirst() && nID >= UserFirst() && nID <= UserLast(); }

CMFCToolBar* CMFCToolBar::CreateUserToolBar(CFrameWnd* pFrame, LPCWSTR pszName)
{
    if (!pFrame || !UserFirst())
        return nullptr;
    UINT nFree = 0;
    // Takes the lowest free id: with 40 to 42 and 40 in use, the result is 41. An id counts as
    // used only by a toolbar with a window in the same frame, so two frames may each have a bar
    // with that id.
    for (UINT nID = UserFirst(); nID <= UserLast() && !nFree; ++nID) {
        const auto& arr = GetAllToolbars();
        if (std::none_of(arr.begin(), arr.end(), [&](CMFCToolBar* p) {
                return p->m_hWnd && static_cast<UINT>(p->GetDlgCtrlID()) == nID && p->GetParentFrame() == pFrame;
            }))
            nFree = nID;
    }
    if (!nFree)
        return nullptr;  // every user toolbar id is taken
    return MakeUserToolBar(pFrame, nFree, pszName);
}

CMFCToolBar* CMFCToolBar::MakeUserToolBar(CFrameWnd* pFrame, UINT nFree, LPCWSTR pszName)
{
    auto* pBar = new CMFCToolBar;
    pBar->m_bUserToolBar = TRUE;
    // m_bAutoDestroy is set only after this succeeds. PostNcDestroy deletes a bar that has it set,
    // which would clash with the delete here.
    if (!pBar->CreateEx(pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS | CBRS_FLYBY, CRect(1, 1, 1, 1), nFree)) {
        delete pBar;
        return nullptr;
    }
    // A user toolbar belongs to its window: it goes when the window goes, with the frame or
    // through DeleteUserToolBar.
    pBar->m_bAutoDestroy = TRUE;
    pBar->SetWindowText(pszName ? pszName : u"");
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    // Without a docking manager the bar stays where it was created and is still returned.
    if (CDockingManager* pManager = CDockingManager::FromFrame(pFrame)) {
        pManager->AddPane(pBar);
        pBar->m_recentDockInfo.m_rectRecentFloatingRect = CRect(kUserToolBarFloatPoint, CSize(0, 0));
        pManager->FloatPane(pBar, CRect(kUserToolBarFloatPoint, CSize(1, 1)));
    }
    return pBar;
}

// Refuses bars not made as user toolbars. After TRUE the caller's pointer is no longer valid.
BOOL CMFCToolBar::DeleteUserToolBar(CMFCToolBar* pToolBar)
{
    if (!pToolBar || !pToolBar->m_bUserToolBar)
        return FALSE;
    // The docking manager and the mini frame let go of the bar first, because destroying its
    // window may delete the object they refer to.
    if (CDockingManager* pManager = pToolBar->m_pDockingManager)
        pManager->RemovePaneFromDockManager(pToolBar);
    if (CPaneFrameWnd* pMiniFrame = pToolBar->GetParentMiniFrame())
        pMiniFrame->ReleasePane(pToolBar->GetDockSiteFrameWnd());
    // Here DestroyWindow leads to PostNcDestroy, which deletes the bar, so it must not be touched
    // afterwards. In the other branch that does not happen, and the bar is deleted explicitly.
    if (pToolBar->m_bAutoDestroy && pToolBar->m_hWnd != nullptr)
        pToolBar->DestroyWindow();
    else {
        pToolBar->DestroyWindow();
        delete pToolBar;
    }
    return TRUE;
}
