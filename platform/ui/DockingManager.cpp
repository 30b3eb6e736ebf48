/*
 * Keeps the panes of one frame and records where each is placed: in a row at a side, on an
 * auto-hide strip, in a tab group or in a floating mini frame. The docking calls share one
 * pattern: register the pane with AddPane, take it out of its old place with Undock or Unplace,
 * put it in the new one, then call RecalcLayout. Rows, strips and alignments share one side index,
 * which LumoraDockSideIndex derives. Removing a pane can renumber the rows, so positions from
 * Locate hold only until the next such change.
 */
#include "platform/ui/DockingManager.h"

#include <algorithm>
#include <map>

#include "platform/ui/AutoHideStrip.h"
#include "platform/ui/DockSite.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PaneFrameWnd.h"

namespace {
// The map is built on first use, so it is ready whenever the first manager registers. FromFrame,
// Create and the destructor share it.
std::map<const CWnd*, CDockingManager*>& ManagersByFrame()
{
    static std::map<const CWnd*, CDockingManager*> map;
    return map;
}
// The position in this array is the side index used throughout, so its order must match
// kSideDockBars and the arrays of rows and strips.
constexpr DWORD kSideAlignments[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
constexpr UINT kSideDockBars[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
constexpr CPoint kDefaultFloatOffset{100, 100};
} // namespace

// Accepts two kinds of value. Dock bar ids are compared whole before the flags are tested bit by
// bit, because an id is a plain number whose bits could also read as alignment flags. With several
// flags set the first in top, bottom, left, right order wins: left and right together give 2.
int LumoraDockSideIndex(DWORD dw)
{
    switch (dw) {
    case AFX_IDW_DOCKBAR_TOP: return 0;
    case AFX_IDW_DOCKBAR_BOTTOM: return 1;
    case AFX_IDW_DOCKBAR_LEFT: return 2;
    case AFX_IDW_DOCKBAR_RIGHT: return 3;
    default: break;
    }
    for (int i = 0; i < 4; ++i)
        if (dw & kSideAlignments[i])
            return i;
    return -1;
}

DWORD LumoraDockSideAlignment(int nSide) { return nSide >= 0 && nSide < 4 ? kSideAlignments[nSide] : 0; }

CDockingManager::CDockingManager() = default;

CDockingManager::~CDockingManager()
{
    if (m_pParentWnd)
        ManagersByFrame().erase(m_pParentWnd);
    // The manager does not own its panes, it just clears their pointer back to it. A pane in this
    // list must still exist here, so one that dies earlier has to leave through
    // RemovePaneFromDockManager.
    for (CBasePane* p : m_arrPanes)
        p->m_pDockingManager = nullptr;
    for (CDockSite* pSite : m_arrRowFillers) {
        if (pSite->m_hWnd)
            pSite->DestroyWindow();
        delete pSite;
    }
    for (CAutoHideStrip*& pStrip : m_pStrips) {
        if (pStrip && pStrip->m_hWnd)
            pStrip->DestroyWindow();
        delete pStrip;
        pStrip = nullptr;
    }
}

BOOL CDockingManager::Create(CFrameWnd* pParentWnd)
{
    if (!pParentWnd)
        return FALSE;
    m_pParentWnd = pParentWnd;
    // A second manager created for the same frame takes over the entry, and FromFrame then returns
    // that one.
    ManagersByFrame()[pParentWnd] = this;
    return TRUE;
}

CDockingManager* CDockingManager::FromFrame(const CWnd* pFrame)
{
    auto it = ManagersByFrame().find(pFrame);
    return it == ManagersByFrame().end() ? nullptr : it->second;
}

BOOL CDockingManager::EnableDocking(DWORD dwStyle)
{
    // Sides add up over calls: enabling top and later left leaves both enabled. Bits outside the
    // alignment mask are dropped.
    m_dwEnabledDockBars |= dwStyle & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CDockingManager::EnableAutoHidePanes(DWORD dwStyle)
{
    m_dwEnabledAutoHide |= dwStyle & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CDockingManager::AddPane(CBasePane* pWnd)
{
    if (!pWnd)
        return FALSE;
    // Adding twice is harmless, so the docking calls can register a pane without first asking
    // whether it is known.
    if (std::find(m_arrPanes.begin(), m_arrPanes.end(), pWnd) == m_arrPanes.end())
        m_arrPanes.push_back(pWnd);
    pWnd->m_pDockingManager = this;
    pWnd->m_pDockSite = m_pParentWnd;
    return TRUE;
}

void CDockingManager::RemovePaneFromDockManager(CBasePane* pWnd)
{
    // The preview list holds plain pointers too, and SetPrintPreviewMode writes through them when
    // the preview ends, so the pane has to leave that list as well. No layout is requested here;
    // the freed space is reused at the next one.
    std::erase(m_arrHiddenForPreview, pWnd);
    Unplace(pWnd);
    std::erase(m_arrPanes, pWnd);
    if (m_pSlidOut == pWnd)
        m_pSlidOut = nullptr;
    pWnd->m_pDockingManager = nullptr;
}

// Searches the rows alone, so a floating pane, an auto-hidden one or a tab that does not lead its
// group gives -1 in all three fields.
CDockingManager::Place CDockingManager::Locate(const CBasePane* pBar) const
{
    for (int s = 0; s < 4; ++s)
        for (size_t r = 0; r < m_arrRows[s].size(); ++r) {
            const auto& arrRow = m_arrRows[s][r];
            auto it = std::find(arrRow.begin(), arrRow.end(), pBar);
            if (it != arrRow.end())
                return {s, static_cast<int>(r), static_cast<int>(it - arrRow.begin())};
        }
    return {};
}

int CDockingManager::GetPaneRow(const CBasePane* pBar) const { return Locate(pBar).nRow; }

void CDockingManager::DropEmptyRows()
{
    // Rows behind a dropped one move up: when row 1 of three empties, row 2 becomes row 1.
    for (auto& arrRows : m_arrRows)
        std::erase_if(arrRows, [](const std::vector<CBasePane*>& arrRow) { return arrRow.empty(); });
}

// Takes the pane out of rows, strips and tab groups, without touching a floating frame.
void CDockingManager::Unplace(CBasePane* pBar)
{
    for (auto& arrRows : m_arrRows)
        for (auto& arrRow : arrRows)
            std::erase(arrRow, pBar);
    DropEmptyRows();
    for (auto& arrStrip : m_arrAutoHide)
        std::erase(arrStrip, pBar);
    // The flag must agree with the strip lists, so it is cleared along with them. The dock side is
    // kept, which lets SetAutoHideMode move a pane between row and strip on the same side.
    pBar->m_bAutoHide = FALSE;
    if (auto* pDockable = dynamic_cast<CDockablePane*>(pBar))
        DetachFromTab(pDockable);
}

void CDockingManager::Undock(CBasePane* pBar)
{
    // Goes further than Unplace: the pane also leaves its mini frame and forgets its side. A
    // caller that needs the old side must read it first, as FloatPane does.
    Unplace(pBar);
    if (CPaneFrameWnd* pMiniFrame = pBar->m_pMiniFrame)
        pMiniFrame->ReleasePane(m_pParentWnd);
    pBar->m_dwDockSide = 0;
}

void CDockingManager::DockPane(CBasePane* pBar, UINT nDockBarID, LPCRECT)
{
    if (!pBar)
        return;
    AddPane(pBar);
    // An id that names a side is used as it is. Otherwise the first side in both masks is taken: a
    // pane allowing left and right in a frame offering top and left goes to the left, index 2.
    int nSide = nDockBarID ? LumoraDockSideIndex(nDockBarID) : -1;
    for (int s = 0; s < 4 && nSide < 0; ++s)
        if (pBar->GetEnabledAlignment() & m_dwEnabledDockBars & kSideAlignments[s])
            nSide = s;
    if (nSide < 0)
        return;  // the pane may dock at no side the frame offers
    // Undocking waits until a side is settled, so a pane that finds none keeps its present place.
    Undock(pBar);
    // The new row goes last, which the layout puts nearest the view.
    m_arrRows[nSide].push_back({pBar});
    pBar->m_dwDockSide = kSideAlignments[nSide];
    // Remembered so that DockPaneBack can return the pane here after it has floated.
    if (auto* pPane = dynamic_cast<CPane*>(pBar))
        pPane->m_recentDockInfo.m_dwRecentAlignment = pBar->m_dwDockSide;
    RecalcLayout();
}

BOOL CDockingManager::DockPaneLeftOf(CBasePane* pBar, CBasePane* pLeftOf)
{
    if (!pBar || !pLeftOf || pBar == pLeftOf)
        return FALSE;
    AddPane(pBar);
    // Tested before pBar is moved, so a failed call leaves it where it was.
    if (Locate(pLeftOf).nSide < 0)
        return FALSE;
    Undock(pBar);
    // If pBar stood alone in row 0 and pLeftOf in row 1, undocking pBar drops row 0 and pLeftOf is
    // now in row 0.
    const Place place = Locate(pLeftOf);  // rows may have moved up
    auto& arrRow = m_arrRows[place.nSide][place.nRow];
    arrRow.insert(arrRow.begin() + place.nIndex, pBar);
    pBar->m_dwDockSide = kSideAlignments[place.nSide];
    RecalcLayout();
    return TRUE;
}

BOOL CDockingManager::FloatPane(CBasePane* pBar, CRect rectFloat)
{
    if (!pBar || !pBar->CanFloat() || !m_pParentWnd)
        return FALSE;
    AddPane(pBar);
    auto* pPane = dynamic_cast<CPane*>(pBar);
    if (rectFloat.IsRectEmpty() && pPane)
        rectFloat = pPane->m_recentDockInfo.m_rectRecentFloatingRect;
    // An already floating pane keeps its mini frame, which is moved if there is a rectangle to
    // move it to.
    if (pBar->m_pMiniFrame) {
        if (!rectFloat.IsRectEmpty())
            pBar->m_pMiniFrame->MoveWindow(&rectFloat);
        return TRUE;
    }
    // Read before Undock sets it to 0.
    const DWORD dwOldSide = pBar->m_dwDockSide;
    Undock(pBar);
    if (pPane && dwOldSide)
        pPane->m_recentDockInfo.m_dwRecentAlignment = dwOldSide;
    CRect rectWindow;
    if (pBar->IsResizable() && !rectFloat.IsRectEmpty()) {
        rectWindow = rectFloat;
    } else {
        // A fixed-size pane keeps its own size; the rectangle gives its place.
        const CPoint ptTopLeft = rectFloat.IsRectNull() ? kDefaultFloatOffset : rectFloat.TopLeft();
        rectWindow = CPaneFrameWnd::WindowRectForClient(ptTopLeft, pBar->CalcFixedLayout(FALSE, TRUE));
    }
    auto* pMiniFrame = new CPaneFrameWnd;
    if (!pMiniFrame->Create(pBar, m_pParentWnd, rectWindow)) {
        delete pMiniFrame;
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

BOOL CDockingManager::AttachToTab(CDockablePane* pTabbedTo, CDockablePane* pBar, BOOL bSetActive)
{
    if (!pTabbedTo || !pBar || pTabbedTo == pBar)
        return FALSE;
    AddPane(pBar);
    Undock(pBar);
    // Looked up after Undock, since pBar may have led the group of pTabbedTo, and detaching it
    // names a new leader.
    CDockablePane* pLeader = pTabbedTo->GetTabLeader();
    // The leader is the first entry of its own list, and a pane without a group has an empty list.
    // Attaching B to a lone A therefore gives A, B, and with bSetActive the active index is 1.
    if (pLeader->m_arrTabs.empty())
        pLeader->m_arrTabs.push_back(pLeader);
    pLeader->m_arrTabs.push_back(pBar);
    pBar->m_pTabLeader = pLeader;
    // The added tab is in no row itself; it takes the side of its leader, whose slot stands for
    // the whole group.
    pBar->m_dwDockSide = pLeader->m_dwDockSide;
    if (bSetActive)
        pLeader->m_nActiveTab = static_cast<int>(pLeader->m_arrTabs.size()) - 1;
    RecalcLayout();
    return TRUE;
}

void CDockingManager::DetachFromTab(CDockablePane* pBar)
{
    if (CDockablePane* pLeader = pBar->m_pTabLeader) {
        std::erase(pLeader->m_arrTabs, pBar);
        pBar->m_pTabLeader = nullptr;
        // A group of one is no group, so the list returns to empty, the state PlacePane tests for.
        if (pLeader->m_arrTabs.size() == 1)
            pLeader->m_arrTabs.clear();
        // Keeps the index inside the shorter list: with three tabs and index 2 active, removing
        // one gives 1; when the list was cleared it gives 0.
        pLeader->m_nActiveTab = std::min(pLeader->m_nActiveTab, std::max(0, static_cast<int>(pLeader->m_arrTabs.size()) - 1));
        return;
    }
    if (pBar->m_arrTabs.size() < 2)
        return;
    // A leader that leaves hands its place and group to the next member.
    Place place = Locate(pBar);
    std::vector<CDockablePane*> arrRest(pBar->m_arrTabs.begin() + 1, pBar->m_arrTabs.end());
    pBar->m_arrTabs.clear();
    CDockablePane* pNewLeader = arrRest.front();
    pNewLeader->m_pTabLeader = nullptr;
    for (CDockablePane* p : arrRest)
        if (p != pNewLeader)
            p->m_pTabLeader = pNewLeader;
    // The new leader is already first in arrRest, so the list can be taken over whole.
    if (arrRest.size() > 1)
        pNewLeader->m_arrTabs = arrRest;
    pNewLeader->m_nActiveTab = 0;
    if (place.nSide >= 0)
        m_arrRows[place.nSide][place.nRow][place.nIndex] = pNewLeader;
}

BOOL CDockingManager::SetAutoHideMode(CBasePane* pBar, BOOL bMode)
{
    if (!pBar)
        return FALSE;
    // The side is read from the pane, not from the rows, so this works for a docked and for an
    // auto-hidden pane alike.
    const int nSide = LumoraDockSideIndex(pBar->m_dwDockSide);
    if (nSide < 0 || pBar->m_pMiniFrame)
        return FALSE;
    if (bMode) {
        if (pBar->m_bAutoHide)
            return TRUE;
        if (!pBar->CanAutoHide() || !(m_dwEnabledAutoHide & kSideAlignments[nSide]))
            return FALSE;
        Unplace(pBar);
        m_arrAutoHide[nSide].push_back(pBar);
        // Set after Unplace, which clears it.
        pBar->m_bAutoHide = TRUE;
        pBar->m_dwDockSide = kSideAlignments[nSide];
    } else {
        if (!pBar->m_bAutoHide)
            return TRUE;
        Unplace(pBar);
        // The pane returns on a row of its own nearest the view, not in the row it left.
        m_arrRows[nSide].push_back({pBar});
        pBar->m_dwDockSide = kSideAlignments[nSide];
        if (m_pSlidOut == pBar)
            m_pSlidOut = nullptr;
    }
    RecalcLayout();
    return TRUE;
}

void CDockingManager::SlideAutoHidePane(CBasePane* pBar, BOOL bOut)
{
    if (bOut && (!pBar || !pBar->m_bAutoHide))
        return;
    // One pointer holds the pane that is out, so sliding out another replaces it, and the layout
    // hides the former. Sliding in clears it whichever pane is passed.
    m_pSlidOut = bOut ? pBar : nullptr;
    RecalcLayout();
}

void CDockingManager::OnPaneVisibilityChanged(CBasePane* pBar)
{
    // The frame's layout does not place floating panes, so pane and mini frame are shown or hidden
    // directly, without being activated.
    if (CPaneFrameWnd* pMiniFrame = pBar->m_pMiniFrame) {
        pBar->ShowWindow(pBar->m_bPaneVisible ? SW_SHOWNA : SW_HIDE);
        pMiniFrame->ShowWindow(pBar->m_bPaneVisible ? SW_SHOWNA : SW_HIDE);
        return;
    }
    RecalcLayout();
}

void CDockingManager::OnPaneDropped(CBasePane* pBar, CPoint ptScreen)
{
    if (!pBar || !m_pParentWnd)
        return;
    CRect rectClient;
    m_pParentWnd->GetClientRect(&rectClient);
    m_pParentWnd->ClientToScreen(&rectClient);
    const DWORD dwAllowed = pBar->GetEnabledAlignment() & m_dwEnabledDockBars;
    // The bands lie inside the client area, in side index order, and overlap at the corners. A
    // drop 10 pixels from both the top and the left docks at the top if allowed, otherwise at the
    // left.
    const CRect rectEdges[4] = {
        CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + kDockDropMargin),
        CRect(rectClient.left, rectClient.bottom - kDockDropMargin, rectClient.right, rectClient.bottom),
        CRect(rectClient.left, rectClient.top, rectClient.left + kDockDropMargin, rectClient.bottom),
        CRect(rectClient.right - kDockDropMargin, rectClient.top, rectClient.right, rectClient.bottom)};
    for (int s = 0; s < 4; ++s)
        if ((dwAllowed & kSideAlignments[s]) && rectEdges[s].PtInRect(ptScreen)) {
            // A drop at the side where the pane is already docked changes nothing, and does not
            // float it either.
            if (pBar->m_dwDockSide != kSideAlignments[s] || pBar->m_pMiniFrame)
                DockPane(pBar, kSideDockBars[s]);
            return;
        }
    if (!pBar->CanFloat())
        return;
    // For a fixed-size pane this carries just the position; FloatPane works out the size.
    CRect rectFloat(ptScreen, CSize(1, 1));
    if (pBar->IsResizable()) {
        CRect rectWindow;
        pBar->GetWindowRect(&rectWindow);
        rectFloat = CRect(ptScreen, rectWindow.Size());
    }
    // The mini frame is moved here at its own size, because FloatPane would give it rectFloat,
    // which is 1 by 1 for a fixed-size pane.
    if (pBar->m_pMiniFrame) {
        CRect rectMini;
        pBar->m_pMiniFrame->GetWindowRect(&rectMini);
        pBar->m_pMiniFrame->MoveWindow(CRect(ptScreen, rectMini.Size()));
        return;
    }
    FloatPane(pBar, rectFloat);
}

void CDockingManager::DockPaneBack(CBasePane* pBar)
{
    auto* pPane = dynamic_cast<CPane*>(pBar);
    const int nSide = pPane ? LumoraDockSideIndex(pPane->m_recentDockInfo.m_dwRecentAlignment) : -1;
    // Without a remembered side, 0 lets DockPane pick the first one allowed.
    DockPane(pBar, nSide >= 0 ? kSideDockBars[nSide] : 0);
}

CBasePane* CDockingManager::FindPaneByID(UINT nID, BOOL bSearchMiniFrames) const
{
    // Panes without a window have no id to compare. If two share an id, the one added first is
    // found.
    for (CBasePane* p : m_arrPanes)
        if (p->m_hWnd && static_cast<UINT>(p->GetDlgCtrlID()) == nID && (bSearchMiniFrames || !p->m_pMiniFrame))
            return p;
    return nullptr;
}

void CDockingManager::RecalcLayout()
{
    // Before the frame has its window this does nothing, so panes can be registered and placed
    // early.
    if (m_pParentWnd && m_pParentWnd->m_hWnd)
        m_pParentWnd->RecalcLayout();
}
