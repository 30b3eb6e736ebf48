/*
 * Runs a docked pane as two windows: the content, and a caption strip that is a child of the dock
 * site. Create stores the size and styles, OnCreate makes the strip, and PlaceInSlot later divides
 * a slot between the two and shows them. Mouse input on the strip goes back to the pane as a
 * close, a tab change or a drop handed to the docking manager. Panes tabbed together share the
 * list and active index held by their leader, so tab code goes through GetTabLeader.
 */
#include "platform/ui/DockablePane.h"

#include <cstdlib>

#include "platform/ui/Cursor.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_DYNCREATE(CDockablePane, CPane)

BEGIN_MESSAGE_MAP(CDockablePane, CPane)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr int kPaneCaptionHeight = 18;
constexpr int kCaptionButtonWidth = 16;
// In pixels; a smaller movement in both directions counts as a click, not a drag.
constexpr int kPaneDragThreshold = 4;
} // namespace

// The caption of a docked pane: its title and close button, or the tabs of its group.
class CPaneCaptionStrip : public CWnd {
public:
    explicit CPaneCaptionStrip(CDockablePane* pPane) : m_pPane(pPane) {}
    BOOL CreateStrip(CWnd* pParent)
    {
        LPCWSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
        // Created without WS_VISIBLE; PlaceInSlot shows it.
        return CWnd::CreateEx(0, pszClass, u"", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, 0);
    }
    CRect GetCloseRect() const
    {
        CRect rc;
        GetClientRect(&rc);
        // An empty rectangle contains no point, so a pane that cannot be closed has no spot that
        // reacts as a button.
        if (!m_pPane->CanBeClosed())
            return CRect();
        return CRect(rc.right - kCaptionButtonWidth - 2, rc.top + 1, rc.right - 2, rc.bottom - 1);
    }
    // The tab under a client point, or -1.
    int TabFromPoint(CPoint pt) const
    {
        const auto& arrTabs = m_pPane->GetTabLeader()->GetTabs();
        for (size_t i = 0; i < arrTabs.size(); ++i)
            if (TabRect(static_cast<int>(i)).PtInRect(pt))
                return static_cast<int>(i);
        return -1;
    }
    CRect TabRect(int nTab) const
    {
        const auto& arrTabs = m_pPane->GetTabLeader()->GetTabs();
        CRect rc;
        GetClientRect(&rc);
        rc.right -= kCaptionButtonWidth + 4;
        if (arrTabs.empty() || rc.Width() <= 0)
            return CRect();
        // The tabs share what is left beside the button area. A strip 200 wide leaves 180, so
        // three tabs get 60 each and tab 1 spans 60 to 120; a remainder stays unused at the right.
        const int nWidth = rc.Width() / static_cast<int>(arrTabs.size());
        return CRect(rc.left + nTab * nWidth, rc.top, rc.left + (nTab + 1) * nWidth, rc.bottom);
    }

    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
        CDockablePane* pLeader = m_pPane->GetTabLeader();
        pLook->OnDrawPaneCaption(&dc, m_pPane, m_pPane->IsActiveCaption(), rc, GetCloseRect());
        // A group of two or more shows its tabs in place of the single title.
        if (pLeader->GetTabs().size() > 1) {
            for (size_t i = 0; i < pLeader->GetTabs().size(); ++i) {
                CString strTitle;
                pLeader->GetTabs()[i]->GetWindowText(strTitle);
                CRect rcTab = TabRect(static_cast<int>(i));
                rcTab.DeflateRect(1, 2);
                pLook->OnDrawTab(&dc, rcTab, static_cast<int>(i) == pLeader->GetActiveTab(), strTitle);
            }
            return;
        }
        CString strTitle;
        m_pPane->GetWindowText(strTitle);
        CRect rcText = rc;
        rcText.left += 4;
        rcText.right -= kCaptionButtonWidth + 4;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(pLook->m_clrCaptionText);
        dc.DrawText(strTitle, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    // Reports the background as done, leaving all drawing to OnPaint and avoiding flicker.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT, CPoint pt)
    {
        // The order decides what a press means: close button first, then a tab, and a drag only
        // where neither was hit.
        if (GetCloseRect().PtInRect(pt)) {
            m_pPane->ShowPane(FALSE, FALSE, FALSE);
            return;
        }
        CDockablePane* pLeader = m_pPane->GetTabLeader();
        const int nTab = pLeader->GetTabs().size() > 1 ? TabFromPoint(pt) : -1;
        if (nTab >= 0) {
            pLeader->SetActiveTab(nTab);
            return;
        }
        // The caption moves the pane.
        if (m_pPane->CanFloat() && m_pPane->GetDockingManager()) {
            m_bDragging = TRUE;
            m_ptDragStart = pt;
            // With the capture, the button release arrives here even when the mouse has left the
            // strip.
            SetCapture();
        }
    }
    void OnLButtonUp(UINT, CPoint pt)
    {
        if (!m_bDragging)
            return;
        m_bDragging = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        const CSize move = pt - m_ptDragStart;
        // Movement of 3 by 2 is still a click; 3 by 4 is a drop. Both points are client
        // coordinates, so this has to precede the conversion to screen coordinates.
        if (std::abs(move.cx) < kPaneDragThreshold && std::abs(move.cy) < kPaneDragThreshold)
            return;
        ClientToScreen(&pt);
        // The pane does not follow the mouse; the manager hears of the drag once, at its end.
        if (CDockingManager* pManager = m_pPane->GetDockingManager())
            pManager->OnPaneDropped(m_pPane, pt);
    }
    BOOL m_bDragging = FALSE;
    CPoint m_ptDragStart;

    CDockablePane* m_pPane;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaneCaptionStrip, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CDockablePane::CDockablePane() { m_dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE; }

// Has to stand below the definition of CPaneCaptionStrip, because delete needs the full type.
CDockablePane::~CDockablePane() { delete m_pCaption; }

BOOL CDockablePane::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                           DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle)
{
    // The fields are set before CreateEx because OnCreate runs inside that call and reads
    // m_bHasGripper.
    m_bHasGripper = bHasGripper;
    m_dwTabbedStyle = dwTabbedStyle;
    m_sizeDocked = CSize(rect.right - rect.left, rect.bottom - rect.top);
    m_recentDockInfo.m_dwRecentAlignment = dwStyle & CBRS_ALIGN_ANY;
    // The low 16 bits carry bar styles, not window styles: they are kept here and cleared from the
    // style passed to CreateEx. WS_VISIBLE is cleared too, so the pane starts hidden.
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_GRIPPER | 0xFF);
    return CBasePane::CreateEx(0, nullptr, lpszCaption, (dwStyle & ~(WS_VISIBLE | 0xFFFF)) | WS_CLIPCHILDREN, rect,
                               pParentWnd, nID, dwControlBarStyle);
}

int CDockablePane::OnCreate(LPCREATESTRUCT pcs)
{
    if (CBasePane::OnCreate(pcs) == -1)
        return -1;
    if (m_bHasGripper && m_pDockSite) {
        m_pCaption = new CPaneCaptionStrip(this);
        // On failure the strip object remains without a window until the destructor deletes it,
        // hence the m_hWnd checks elsewhere. Returning -1 makes the creation of the pane fail.
        if (!m_pCaption->CreateStrip(m_pDockSite))
            return -1;
    }
    return 0;
}

void CDockablePane::OnDestroy()
{
    // The strip is not a child of the pane, so it does not go away with the pane's window by
    // itself.
    if (m_pCaption && m_pCaption->m_hWnd)
        m_pCaption->DestroyWindow();
    if (CDockablePane* pLeader = m_pTabLeader) {
        m_pTabLeader = nullptr;
        // Takes a member out of its leader's list, which would otherwise keep a pointer to a
        // destroyed pane.
        std::erase(pLeader->m_arrTabs, this);
    }
}

int CDockablePane::GetCaptionHeight() const { return m_pCaption ? kPaneCaptionHeight : 0; }

CSize CDockablePane::CalcFixedLayout(BOOL, BOOL)
{
    // Along a top or bottom side the height counts, along a left or right side the width;
    // the row takes the one it needs.
    return m_sizeDocked;
}

void CDockablePane::ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // A pane being hidden is never marked active, whatever bActivate says.
    m_bActive = bShow && bActivate;
    CBasePane::ShowPane(bShow, bDelay, bActivate);
}

void CDockablePane::SetActiveTab(int nTab)
{
    CDockablePane* pLeader = GetTabLeader();
    // A pane on its own has an empty list, so even index 0 is ignored.
    if (nTab < 0 || nTab >= static_cast<int>(pLeader->m_arrTabs.size()))
        return;
    pLeader->m_nActiveTab = nTab;
    // The new tab appears through the layout; without a manager just the index changes.
    if (m_pDockingManager)
        m_pDockingManager->RecalcLayout();
}

void CDockablePane::PlaceInSlot(const CRect& rectSlot)
{
    CRect rectContent = rectSlot;
    if (m_pCaption && m_pCaption->m_hWnd) {
        const int nCaption = GetCaptionHeight();
        m_pCaption->SetWindowPos(nullptr, rectSlot.left, rectSlot.top, rectSlot.Width(), nCaption,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_pCaption->Invalidate();
        // A slot 300 high gives the strip 18 and the content the remaining 282; without a strip
        // the content gets it all.
        rectContent.top += nCaption;
    }
    SetWindowPos(nullptr, rectContent.left, rectContent.top, rectContent.Width(), rectContent.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
}

void CDockablePane::RedrawCaption()
{
    if (m_pCaption != nullptr && m_pCaption->GetSafeHwnd() != nullptr)
        m_pCaption->Invalidate(/*bErase=*/FALSE);
}

// Hides the windows directly rather than through ShowPane, so m_bActive is kept and PlaceInSlot
// can bring both back.
void CDockablePane::HideInSlot()
{
    if (m_pCaption && m_pCaption->m_hWnd)
        m_pCaption->ShowWindow(SW_HIDE);
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}
