/*
 * Runs a vertical list of a container's pages, in which some rows are group headers without a page
 * of their own. The selection holds page numbers while the caret and the hit tests work with row
 * positions, and ItemOfPage and PageOfItem translate between the two. Keys and the wheel set the
 * current page on the container instead of changing the selection; the rebuild and select messages
 * then bring the selection in line with a page number. A resize or a scroll recomputes the row
 * rectangles, which the hit tests and repaints read directly. Commands and container messages can
 * destroy the window, so the handlers test its handle before going on.
 */
#include "view/PageGroupCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "platform/base/Exception.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "slides/RichTextObj.h"
#include "view/PageBrowse.h"
#include "view/PageView.h"

namespace page_group_ctrl {

constexpr int kIconWidth = 16;
constexpr int kIconGrow = 1;
constexpr COLORREF kIconMask = 0xFF00FF;
constexpr int kWheelNotch = 120;
constexpr int kLineStep = 20;
// The main window's command Enter gives.
constexpr UINT kCmdInsertNewSlide = 35560;

void SendMainWindowCommand(UINT nCommand)
{
    // There may be no main window, or one without a handle, while the application starts or
    // closes; the command is dropped then.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(WM_COMMAND, nCommand, 0);
}

} // namespace page_group_ctrl

// The list's numbers are the page view's names for the same messages.
static_assert(kMsgPageGroupRefreshPage == kMsgPageListRefreshPage);
// One number has to work for both the list and the page view, so a change on either side stops the
// build here.
static_assert(kMsgPageGroupSelectPage == kMsgPageListSelectPage);

void RegisterPageGroupResources();

BEGIN_MESSAGE_MAP(CPageGroupCtrl, CWnd)
    ON_MESSAGE(kMsgPageGroupRebuild, OnRebuild)
    ON_MESSAGE(kMsgPageGroupRefreshPage, OnRefreshPage)
    ON_MESSAGE(kMsgPageGroupSelectPage, OnSelectPageMessage)
    ON_MESSAGE(kMsgPageGroupPagesChanged, OnPagesChanged)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CPageGroupCtrl::CPageGroupCtrl()
{
    using namespace page_group_ctrl;
    // Has to come first, since the image list on the next line is loaded by resource id.
    RegisterPageGroupResources();
    (void)m_imageList.Create(kIdbPageGroupIcons, kIconWidth, kIconGrow, kIconMask);
    m_caret.pOwner = this;
}

CPageGroupCtrl::~CPageGroupCtrl()
{
    // The list owns this menu; it isn't attached to a window that would destroy it.
    if (m_hContextMenu != nullptr)
        ::DestroyMenu(m_hContextMenu);
}

// For notes pages the list shows the document's slides instead, so page counts have to come from
// here and not from m_pContainer. Returns null if there is no container, no document data or no
// slide container, and callers have to test for that.
CRichTextObj* CPageGroupCtrl::GetListedContainer() const
{
    if (m_pContainer == nullptr || m_pContainer->GetKind() != kContainerNotesPages)
        return m_pContainer;
    CDocData* pDocData = m_pContainer->GetDocData();
    CDocPageContainer* pSlides = pDocData != nullptr ? pDocData->GetContainer(kPageKindSlides) : nullptr;
    return pSlides != nullptr ? dynamic_cast<CRichTextObj*>(pSlides->GetContainerDrawable()) : nullptr;
}

BOOL CPageGroupCtrl::IsSlideMasters() const
{
    return m_pContainer != nullptr && m_pContainer->GetKind() == kContainerSlideMasters ? TRUE : FALSE;
}

// Throws for an index off the list, so callers that aren't sure of theirs check IsValidItem first,
// as CurrentPage does.
const CPageGroupCtrl::ITEM& CPageGroupCtrl::ItemAt(int nItem) const
{
    if (!IsValidItem(nItem))
        AfxThrowInvalidArgException();
    return m_arrItems[static_cast<size_t>(nItem)];
}

// ---- Queries

int CPageGroupCtrl::CurrentPage() const
{
    // The page selected first counts, not the lowest number. With nothing selected, the row at the
    // caret decides, and page 0 stands in when the caret is on no row.
    if (!m_arrSelection.empty())
        return m_arrSelection.front();
    const int nItem = ItemOfCode(m_nCaretCode);
    return IsValidItem(nItem) ? PageOfItem(nItem) : 0;
}

// For a header the answer is the page before its group. With the rows header, page 0, page 1,
// header, page 2, the second header gives 2 - 1 = 1 and the first one gives -1.
int CPageGroupCtrl::PageOfItem(int nItem) const
{
    const ITEM& item = ItemAt(nItem);
    if (item.nPage >= 0)
        return item.nPage;
    // A header stands for the gap before its group's first page.
    for (int i = nItem + 1; i < static_cast<int>(m_arrItems.size()); ++i)
        if (m_arrItems[static_cast<size_t>(i)].nPage >= 0)
            return m_arrItems[static_cast<size_t>(i)].nPage - 1;
    // A header with no page after it stands after the last page.
    for (int i = nItem - 1; i >= 0; --i)
        if (m_arrItems[static_cast<size_t>(i)].nPage >= 0)
            return m_arrItems[static_cast<size_t>(i)].nPage;
    // The list holds headers only.
    return -1;
}

// Returns the row that shows the page, or -1 if no row does, so the result has to be tested before
// it is used as an index.
int CPageGroupCtrl::ItemOfPage(int nPage) const
{
    for (size_t i = 0; i < m_arrItems.size(); ++i)
        if (m_arrItems[i].nPage == nPage)
            return static_cast<int>(i);
    return -1;
}

int CPageGroupCtrl::HitTestItem(POINT pt) const
{
    for (size_t i = 0; i < m_arrItems.size(); ++i) {
        CRect rc(m_arrItems[i].rect);
        // The outer 2 pixels don't count as the item, so a press on the border between rows hits
        // none.
        rc.DeflateRect(2, 2);
        if (rc.PtInRect(pt))
            return static_cast<int>(i);
    }
    return -1;
}

// Gives 2 * i + 1 on row i and 2 * i + 2 in the gap below it. The rows are walked from the bottom,
// and 5 pixels at each end of a row belong to the gaps. For row 1 from 40 to 100, y = 98 gives 4
// and y = 60 gives 3, while y = 42 passes on to row 0 and gives 2.
int CPageGroupCtrl::HitTestCode(POINT pt) const
{
    for (int i = static_cast<int>(m_arrItems.size()) - 1; i >= 0; --i) {
        const RECT& rc = m_arrItems[static_cast<size_t>(i)].rect;
        if (pt.y > rc.bottom - 5)
            return 2 * i + 2;
        if (pt.y >= rc.top + 5)
            return 2 * i + 1;
    }
    // Above the first row, or in an empty list.
    return 0;
}

// ---- Selection

BOOL CPageGroupCtrl::IsPageSelected(int nPage) const
{
    return std::find(m_arrSelection.begin(), m_arrSelection.end(), nPage) != m_arrSelection.end() ? TRUE : FALSE;
}

void CPageGroupCtrl::SelectPage(int nPage)
{
    // Keeps each page in the selection once.
    if (!IsPageSelected(nPage))
        m_arrSelection.push_back(nPage);
}

void CPageGroupCtrl::DeselectPage(int nPage)
{
    m_arrSelection.erase(std::remove(m_arrSelection.begin(), m_arrSelection.end(), nPage), m_arrSelection.end());
}

void CPageGroupCtrl::SelectOnlyPage(int nPage)
{
    m_arrSelection.clear();
    SelectPage(nPage);
}

// Replaces the selection with the pages between two rows, given in either order. Pages are added
// from the top, so CurrentPage then returns the topmost one.
void CPageGroupCtrl::SelectItemRange(int nItemA, int nItemB)
{
    m_arrSelection.clear();
    const int nCount = static_cast<int>(m_arrItems.size());
    // With no rows the upper bound below would be -1, and std::clamp is undefined when its bounds
    // are reversed.
    if (nCount == 0)
        return;
    // An end off the items (the pointer below the last one) stands for the nearest item.
    const int nFirst = std::clamp(std::min(nItemA, nItemB), 0, nCount - 1);
    const int nLast = std::clamp(std::max(nItemA, nItemB), 0, nCount - 1);
    // Headers inside the run have no page and are passed over.
    for (int i = nFirst; i <= nLast; ++i)
        if (m_arrItems[static_cast<size_t>(i)].nPage >= 0)
            SelectPage(m_arrItems[static_cast<size_t>(i)].nPage);
}

// Makes the page the container's current one and scrolls its row into view. It doesn't touch
// m_arrSelection itself.
void CPageGroupCtrl::SelectAndShowPage(int nPage)
{
    if (m_pContainer == nullptr)
        return;
    // Copied to a local so that it can be tested after the send, which may destroy the window.
    HWND hWnd = m_hWnd;
    m_pContainer->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nPage), 0);
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return;
    // Looked up only after the send, which may have rebuilt the rows.
    const int nItem = ItemOfPage(nPage);
    if (nItem >= 0)
        ScrollIntoView(m_arrItems[static_cast<size_t>(nItem)].rect);
}

// ---- The list's messages

LRESULT CPageGroupCtrl::OnRebuild(WPARAM /*wParam*/, LPARAM lParam)
{
    if (m_pContainer == nullptr)
        return 0;
    RecalcLayout();
    // A negative lParam asks for the container's current page; any other value is the page to
    // select.
    const int nPage = lParam < 0 ? static_cast<int>(m_pContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0))
                                 : static_cast<int>(lParam);
    SelectOnlyPage(nPage);
    Invalidate(/*bErase=*/TRUE);
    UpdateCaret();
    return 0;
}

LRESULT CPageGroupCtrl::OnRefreshPage(WPARAM /*wParam*/, LPARAM lParam)
{
    if (m_pContainer == nullptr)
        return 0;
    const int nItem = lParam < 0 ? -1 : ItemOfPage(static_cast<int>(lParam));
    // A negative lParam repaints the whole list, any other value just the row of that page. A page
    // without a row is ignored.
    if (lParam < 0) {
        Invalidate(/*bErase=*/TRUE);
        return 0;
    }
    if (nItem < 0)
        return 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    const RECT& rcItem = m_arrItems[static_cast<size_t>(nItem)].rect;
    // Takes the full client width, so whatever is drawn beside the item's own rectangle is
    // repainted too.
    CRect rcRow(rcClient.left, rcItem.top, rcClient.right, rcItem.bottom);
    InvalidateRect(&rcRow, /*bErase=*/TRUE);
    return 0;
}

LRESULT CPageGroupCtrl::OnSelectPageMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    if (m_pContainer == nullptr || m_arrItems.empty())
        return 0;
    const int nPage = static_cast<int>(lParam);
    // Nothing is scrolled or repainted for the page that is already current. A multiple selection
    // that starts with this page is kept as well.
    if (CurrentPage() == nPage)
        return 0;
    SelectOnlyPage(nPage);
    const int nItem = ItemOfPage(nPage);
    if (nItem >= 0)
        ScrollIntoView(m_arrItems[static_cast<size_t>(nItem)].rect);
    UpdateCaret();
    RedrawAllItems();
    return 0;
}

LRESULT CPageGroupCtrl::OnPagesChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

// ---- Keys and the wheel

void CPageGroupCtrl::ShowPageStep(int nStep)
{
    CRichTextObj* pListed = GetListedContainer();
    // An empty container would give the clamp below reversed bounds.
    if (pListed == nullptr || pListed->GetPageCount() <= 0)
        return;
    // Steps past either end stay on the first or the last page: from page 0, a step of -1 gives 0
    // again.
    const int nPage = std::clamp(CurrentPage() + nStep, 0, pListed->GetPageCount() - 1);
    SelectAndShowPage(nPage);
}

// Navigation keys turn into page steps and return at once. Delete, Enter and other keys go on to
// the end, where the current page is shown again and the default processing runs.
void CPageGroupCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    using namespace page_group_ctrl;
    if (m_pContainer == nullptr) {
        Default();
        return;
    }
    CRichTextObj* pListed = GetListedContainer();
    const int nLast = pListed != nullptr ? pListed->GetPageCount() - 1 : 0;
    switch (nChar) {
    case VK_SHIFT:
    case VK_CONTROL:
        // Without this, just pressing Shift or Ctrl would run the code at the end and show the
        // current page again.
        return;
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP:
        ShowPageStep(-1);
        return;
    case VK_HOME:
        // Stepping back by the current page number lands on page 0; End does the same with the
        // distance to the last page.
        ShowPageStep(-CurrentPage());
        return;
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN:
        ShowPageStep(1);
        return;
    case VK_END:
        ShowPageStep(nLast - CurrentPage());
        return;
    case VK_BACK:
    case VK_DELETE:
        if (!m_arrSelection.empty())
            SendMainWindowCommand(IsSlideMasters() ? kCmdDeleteSlideMaster : kCmdDeleteSlide);
        break;
    case VK_RETURN:
        SendMainWindowCommand(kCmdInsertNewSlide);
        break;
    default:
        break;
    }
    HWND hWnd = m_hWnd;
    // The command has already run and may have closed the list or taken its container away.
    if (!::IsWindow(hWnd) || m_pContainer == nullptr)
        return;
    SelectAndShowPage(CurrentPage());
    // Showing the page sends another message to the container, so the window is tested a second
    // time.
    if (!::IsWindow(hWnd))
        return;
    // The command may have moved the focus elsewhere; the list takes it back so that the next key
    // arrives here.
    SetFocus();
    Default();
}

BOOL CPageGroupCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    using namespace page_group_ctrl;
    if (m_pContainer == nullptr)
        return TRUE;
    // The wheel changes the current page instead of scrolling: +240 goes back two pages, -120 goes
    // on by one.
    const int nNotches = zDelta / kWheelNotch;
    const int nStep = nNotches > 0 ? -1 : 1;
    for (int i = 0; i < std::abs(nNotches); ++i)
        ShowPageStep(nStep);
    return TRUE;
}

// ---- Focus

void CPageGroupCtrl::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    // The caret is the thread's: the list makes it again when the focus comes back.
    m_caret.flags |= kCaretFlagRecreate | kCaretFlagMove;
    UpdateCaret();
}

void CPageGroupCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    // A thread has a single caret, so it has to go before another window makes its own. OnSetFocus
    // asks for a new one.
    m_caret.Destroy();
}

// ---- Size and scrolling

void CPageGroupCtrl::OnSize(UINT /*nType*/, int cx, int cy)
{
    Default();
    // A minimised window reports a size of 0, and a layout for that would be wasted.
    if (cx == 0 || cy == 0 || m_hWnd == nullptr || m_pContainer == nullptr)
        return;
    RecalcLayout();
    Invalidate(/*bErase=*/TRUE);
}

void CPageGroupCtrl::WriteScrollPos(int nPos)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    // Only the position is written; the range and the page size of the bar stay as they are.
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(SB_VERT, &si, /*bRedraw=*/TRUE);
}

void CPageGroupCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    using namespace page_group_ctrl;
    if (m_pContainer == nullptr)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    GetScrollInfo(SB_VERT, &si, SIF_ALL);
    // Content shorter than a page would give a negative limit, so it is held at 0 and the list
    // stays at the top.
    const int nBottom = std::max(0, si.nMax - static_cast<int>(si.nPage));
    int nNew = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP:
        nNew = std::max(0, si.nPos - kLineStep);
        break;
    case SB_LINEDOWN:
        nNew = std::min(nBottom, si.nPos + kLineStep);
        break;
    case SB_PAGEUP:
        nNew = std::max(0, si.nPos - static_cast<int>(si.nPage));
        break;
    case SB_PAGEDOWN:
        nNew = std::min(nBottom, si.nPos + static_cast<int>(si.nPage));
        break;
    case SB_THUMBTRACK:
        nNew = static_cast<int>(static_cast<WORD>(nPos));
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = nBottom;
        break;
    default:
        return;
    }
    WriteScrollPos(nNew);
    // The hit tests compare client points with the row rectangles as stored, so those have to be
    // worked out again after each scroll, before the repaint.
    RecalcLayout();
    Invalidate(/*bErase=*/TRUE);
    Default();
}
