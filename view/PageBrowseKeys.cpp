// The grid's keys, its command states and its tool tips.

#include "view/PageBrowse.h"

#include <algorithm>

#include "app/StatusIndicators.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/Wnd.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"

namespace page_browse_keys {

constexpr int kCursorDragMove = 22;
constexpr int kCursorDragCopy = 23;

// The view buttons and the strings of their tips.
constexpr UINT kIdNormalViewButton = 35646;
constexpr UINT kIdSorterViewButton = 35647;
constexpr UINT kIdShowFromCurrentButton = 35648;
// These three numbers are the keys of kPageBrowseStrings and have to change together with that
// table.
constexpr UINT kIdsNormalView = 1768;
constexpr UINT kIdsSorterView = 1769;
constexpr UINT kIdsShowFromCurrent = 1770;

// Commands whose state the grid answers.
constexpr UINT kCmdSlideLayout = 35551;
constexpr UINT kCmdSlideDesign = 35552;
constexpr UINT kCmdSlideTransition = 35556;
constexpr UINT kCmdNewSlide = 35560;
// The context menu templates give this and the other page commands as bare numbers. A number
// changed only here would leave the menu item without a state from OnUpdateCmdUI.
constexpr UINT kCmdCut = 35598;
constexpr UINT kCmdCopy = 35600;
constexpr UINT kCmdPaste = 35602;
constexpr UINT kCmdBackground = 35607;
constexpr UINT kCmdHideSlide = 35645;
constexpr UINT kCmdNewSlideMaster = 35649;
constexpr UINT kCmdProtectMaster = 35651;
constexpr UINT kCmdRenameMaster = 35652;
constexpr UINT kCmdMasterLayout = 35653;

BOOL IsShiftHeld()
{
    return ::GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE;
}

BOOL IsNavigationKey(UINT nChar)
{
    // The eight codes are contiguous: Page Up, Page Down, End, Home, Left, Up, Right, Down.
    return nChar >= VK_PRIOR && nChar <= VK_DOWN ? TRUE : FALSE;
}

} // namespace page_browse_keys

// Decides for OnWndMsg which keys reach OnKeyDown and OnKeyUp. Ctrl is taken only during a page
// drag, where it switches the cursor between move and copy.
BOOL CPageBrowse::IsKeyHandled(UINT nChar) const
{
    using namespace page_browse_keys;
    if (nChar == VK_BACK || nChar == VK_RETURN || nChar == VK_DELETE || IsNavigationKey(nChar))
        return TRUE;
    return nChar == VK_CONTROL && m_nDragState == kBrowseDragPages ? TRUE : FALSE;
}

// Works in position codes, where neighbouring items are 2 apart and a row is 2 * m_nColumns, so
// Down in a grid of 4 columns adds 8.
void CPageBrowse::ExtendSelectionByKey(UINT nChar)
{
    const int nCount = GetItemCount();
    int nDelta = 0;
    switch (nChar) {
    // Overshoots the last item from wherever it starts. That is harmless, since SelectRange takes
    // only items that exist; Home does the same below zero.
    case VK_END: nDelta = 2 * nCount; break;
    case VK_HOME: nDelta = -2 * nCount; break;
    case VK_LEFT: nDelta = -2; break;
    case VK_UP: nDelta = -2 * m_nColumns; break;
    case VK_RIGHT: nDelta = 2; break;
    case VK_DOWN: nDelta = 2 * m_nColumns; break;
    default: break;
    }
    int nBase = m_nCaretCode;
    // The step starts at the edge of the selection that lies in the key's direction. With the
    // caret at 5 and items 2 and 3 selected, Right gives 7 + 2 = 9, and SelectRange(5, 9) selects
    // items 2 to 4.
    if (!m_arrSelection.IsEmpty()) {
        const int* pBegin = m_arrSelection.GetData();
        const int* pEnd = pBegin + m_arrSelection.GetSize();
        // The selection holds items in the order they were added, so its ends have to be searched
        // for.
        if (nDelta < 0)
            nBase = 2 * *std::min_element(pBegin, pEnd) + 1;
        else if (nDelta > 0)
            nBase = 2 * *std::max_element(pBegin, pEnd) + 1;
        else
            nBase = 2 * m_arrSelection[0] + 1;
    }
    // The caret code isn't changed: it stays the fixed end for the next Shift key.
    SelectRange(m_nCaretCode, nBase + nDelta, /*bRedraw=*/TRUE);
    UpdateCaret();
}

void CPageBrowse::OnKeyDown(UINT nChar)
{
    using namespace page_browse_keys;
    if (IsShiftHeld() && IsNavigationKey(nChar)) {
        ExtendSelectionByKey(nChar);
        return;
    }
    if (!HasOwnerWindow())
        return;
    // Kept so that the window can be tested after a command without reading the grid's members.
    const HWND hOwner = m_pOwner->GetSafeHwnd();
    const int nCount = GetItemCount();
    int nCode = m_nCaretCode;
    const BOOL bOnItem = (nCode & 1) != 0;
    // From an item the next one is 2 codes away. From a gap it is 1: from 4, Right goes to 5 (item
    // 2) and Left to 3 (item 1).
    const int nStep = bOnItem ? 2 : 1;
    // One less from a gap, so that the result is odd and lands on an item. With 4 columns, Up from
    // gap 12 gives 12 - 7 = 5, which is item 2.
    const int nRowStep = 2 * m_nColumns - (bOnItem ? 0 : 1);
    switch (nChar) {
    case VK_BACK:
    case VK_DELETE:
        if (!m_arrSelection.IsEmpty())
            SendToMainWindow(IsMasters() ? kCmdDeleteSlideMaster : kCmdDeleteSlide);
        break;
    case VK_RETURN:
        m_pOwner->SendMessage(WM_COMMAND, kCmdPageNormalView, 0);
        break;
    case VK_CONTROL:
        if (m_nDragState == kBrowseDragPages) {
            SetCursorFromTable(kCursorDragCopy);
            // Leaves before the selection code below, which would otherwise change the pages being
            // dragged.
            return;
        }
        break;
    case VK_PRIOR:
    case VK_UP: nCode -= nRowStep; break;
    case VK_NEXT:
    case VK_DOWN: nCode += nRowStep; break;
    // With no pages this is -1 and takes the branch for codes up to 0.
    case VK_END: nCode = 2 * nCount - 1; break;
    case VK_HOME: nCode = 1; break;
    case VK_LEFT: nCode -= nStep; break;
    case VK_RIGHT: nCode += nStep; break;
    default: break;
    }
    // A command may have closed the view, and this grid with it, or changed the pages.
    if (!::IsWindow(hOwner))
        return;
    // Counted again because a delete may have shortened the list. With 5 pages and the caret at 9,
    // deleting one leaves 4, so the code is cut to 7 and item 3 is selected.
    const int nNewCount = GetItemCount();
    // A step above or before the first item ends in the gap at the start, with nothing selected.
    if (nCode <= 0) {
        DeselectAll(/*bRedraw=*/TRUE);
        nCode = 0;
    } else {
        nCode = std::min(nCode, 2 * nNewCount - 1);
        // An even code picks the item before the gap: 4 gives (4 - 1) / 2 = 1. The frames of
        // dropped items aren't redrawn here; the repaint follows in OnKeyUp.
        if (nCode > 0)
            SelectOnly((nCode - 1) / 2, /*bSelect=*/TRUE, /*bRedraw=*/FALSE);
    }
    m_nCaretCode = std::max(0, nCode);
    UpdateCaret();
    m_pOwner->SetFocus();
}

void CPageBrowse::OnKeyUp(UINT nChar)
{
    using namespace page_browse_keys;
    if (nChar == VK_CONTROL && m_nDragState == kBrowseDragPages) {
        SetCursorFromTable(kCursorDragMove);
        return;
    }
    // When EnsureVisible returns 0 it has not scrolled, so nothing has been repainted yet and the
    // whole view is invalidated here. That also clears the frames OnKeyDown left behind.
    if (!EnsureVisible(GetCurrentIndex()) && HasOwnerWindow())
        m_pOwner->Invalidate(/*bErase=*/FALSE);
}

// ---- Command states

BOOL CPageBrowse::OnUpdateCmdUI(UINT nID, CCmdUI* pCmdUI)
{
    using namespace page_browse_keys;
    if (pCmdUI == nullptr)
        return FALSE;
    const BOOL bAny = !m_arrSelection.IsEmpty();
    const BOOL bMasters = IsMasters();
    switch (nID) {
    case kCmdSlideLayout:
    case kCmdSlideDesign:
    case kCmdSlideTransition:
    case kCmdBackground:
    case kCmdMasterLayout:
    case kCmdDeleteSlideMaster:
    case kCmdDeleteSlide:
        // These are claimed without touching their enabled or checked state.
        return TRUE;
    case kCmdCut:
    case kCmdCopy:
        pCmdUI->Enable(bAny && m_pContainer != nullptr);
        return TRUE;
    case kCmdPaste:
        // Depends on what the clipboard holds and on the kind of container, so slides and masters
        // may get different answers.
        pCmdUI->Enable(m_pContainer != nullptr && ClipboardCanPastePages(m_pContainer->GetKind()));
        return TRUE;
    case kCmdHideSlide: {
        if (bMasters) {
            pCmdUI->SetCheck(0);
            pCmdUI->Enable(FALSE);
            return TRUE;
        }
        // Starts from bAny so that an empty selection is never shown as checked. The loop ends at
        // the first page that isn't hidden, so a mixed selection is unchecked too.
        BOOL bAllHidden = bAny;
        for (int i = 0; i < m_arrSelection.GetSize() && bAllHidden; ++i) {
            const CPageInfo* pPage = m_pContainer != nullptr ? m_pContainer->GetPage(m_arrSelection[i]) : nullptr;
            bAllHidden = pPage != nullptr && pPage->IsHidden();
        }
        pCmdUI->SetCheck(bAllHidden ? 1 : 0);
        pCmdUI->Enable(bAny);
        return TRUE;
    }
    case kCmdProtectMaster: {
        if (!bMasters) {
            pCmdUI->SetCheck(0);
            pCmdUI->Enable(FALSE);
            return TRUE;
        }
        // The same rule as for hidden slides: checked only if something is selected and every
        // selected master is protected.
        BOOL bAllProtected = bAny;
        for (int i = 0; i < m_arrSelection.GetSize() && bAllProtected; ++i)
            bAllProtected = m_pContainer->IsMasterProtected(m_arrSelection[i]) != 0;
        pCmdUI->SetCheck(bAllProtected ? 1 : 0);
        pCmdUI->Enable(TRUE);
        return TRUE;
    }
    case kCmdNewSlide:
    case kCmdNewSlideMaster:
        pCmdUI->Enable(TRUE);
        return TRUE;
    case kCmdRenameMaster:
        // A new name applies to one master, so neither an empty nor a multiple selection will do.
        pCmdUI->Enable(m_arrSelection.GetSize() == 1);
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- Tool tips

BOOL CPageBrowse::OnToolTip(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult)
{
    using namespace page_browse_keys;
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    // Only the request for wide text is answered; other notifications are left unhandled.
    if (pInfo == nullptr || pInfo->hdr.code != TTN_NEEDTEXTW)
        return FALSE;
    UINT nString = 0;
    switch (pInfo->hdr.idFrom) {
    case kIdNormalViewButton: nString = kIdsNormalView; break;
    case kIdSorterViewButton: nString = kIdsSorterView; break;
    case kIdShowFromCurrentButton: nString = kIdsShowFromCurrent; break;
    default: return FALSE;
    }
    CString strText;
    strText.LoadString(nString);
    constexpr int kTipChars = static_cast<int>(sizeof(pInfo->szText) / sizeof(pInfo->szText[0]));
    // One place is kept for the terminator: szText has 80 characters, so a longer text is cut to
    // 79.
    const int nLength = std::min(strText.GetLength(), kTipChars - 1);
    std::copy_n(static_cast<LPCWSTR>(strText), nLength, pInfo->szText);
    pInfo->szText[nLength] = 0;
    // Points into the notification's own buffer, because strText is gone when this method returns.
    pInfo->lpszText = pInfo->szText;
    pInfo->hinst = AfxGetResourceHandle();
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}
