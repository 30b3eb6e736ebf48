// Mouse input: each handler converts the point to page pixels and offers it first to the
// motion paths, then to the current tool.

#include "view/QLView.h"

#include "Pg/shapes/MotionList.h"
#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/UndoRedo.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "view/ObjectTool.h"
#include "view/QLViewSites.h"

namespace qlview_input {

// The font pair of the format painter goes out under every font attribute.
constexpr LPARAM kPainterFontMask = 0xFFFFF;

} // namespace qlview_input

// Asks for the cursor's position at this moment. The button handlers use it in place of the point
// that came with the message.
CPoint CQLView::CursorClientPoint() const
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    return pt;
}

CPoint CQLView::ToPagePixels(CPoint ptClient)
{
    ClientToPagePoints(&ptClient, 1);
    return ptClient;
}

// Null stands for an empty selection and for several objects alike.
CDrawableObj* CQLView::GetOnlySelected() const
{
    return m_selectTool.GetSelectedCount() == 1 ? m_selectTool.GetSelected(0) : nullptr;
}

CDrawableObj* CQLView::GetOnlySelectedOleItem() const
{
    CDrawableObj* pOnly = GetOnlySelected();
    return pOnly != nullptr && pOnly->GetTypeId() == kTypeIdOleItem ? pOnly : nullptr;
}

// Closes an item open in place when the click falls outside it. TRUE tells the caller that the
// click is used up, so it neither selects nor draws anything.
BOOL CQLView::CloseOpenOleItem(CPoint ptPage)
{
    CDrawableObj* pItem = GetOnlySelectedOleItem();
    if (pItem == nullptr)
        return FALSE;
    // Hit testing works in logical units, so the page pixels are converted in a copy first.
    POINT ptLogical = ptPage;
    DeviceToLogicalPoints(&ptLogical, 1);
    if (pItem->HitTestHandles(&ptLogical, 0) != kHitMiss || !GetOleItemSite()->IsOpenInPlace(pItem))
        return FALSE;
    GetOleItemSite()->CloseInPlaceItem(GetDocument());
    return TRUE;
}

void CQLView::TakeFocusForClick()
{
    // A click into the page gives the view the keys, from the slide list or a bar's box alike;
    // the text the click enters then shows its caret.
    if (::GetFocus() != m_hWnd)
        SetFocus();
}

void CQLView::OnLButtonDown(UINT nFlags, CPoint /*point*/)
{
    TakeFocusForClick();
    const CPoint ptClient = CursorClientPoint();
    // Both points are kept in client coordinates, not in the page pixels that the tools receive.
    m_ptButtonDown = ptClient;
    m_ptLast = ptClient;
    m_nLastKeyFlags = nFlags;
    // A mouse event ends the running typing entry before a tool can act on it, so typing and the
    // tool's change do not share one.
    CloseTypingEntry();
    const CPoint ptPage = ToPagePixels(ptClient);
    if (CloseOpenOleItem(ptPage))
        return;
    // The order decides who gets the click: the open item, then the motion paths, then the tool.
    // The first to return TRUE ends the chain.
    if (m_pMotionPaths->OnLButtonDown(nFlags, ptPage.x, ptPage.y))
        return;
    m_pCurrentTool->OnLButtonDown(nFlags, ptPage.x, ptPage.y);
    NotifyBriefPaneOfPage();
}

void CQLView::OnLButtonUp(UINT nFlags, CPoint /*point*/)
{
    const CPoint ptClient = CursorClientPoint();
    m_nLastKeyFlags = nFlags;
    CloseTypingEntry();
    const CPoint ptPage = ToPagePixels(ptClient);
    if (m_pMotionPaths->OnLButtonUp(nFlags, ptPage.x, ptPage.y))
        return;
    m_pCurrentTool->OnLButtonUp(nFlags, ptPage.x, ptPage.y);
    // The painter runs after the tool has handled the release, so it formats the selection as the
    // tool leaves it.
    if (m_formatPainter.bArmed)
        ApplyFormatPainter();
    StopDragScrollTimer();
}

void CQLView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_nLastKeyFlags = nFlags;
    CloseTypingEntry();
    // Moves use the message's own point, unlike the button handlers, which ask for the current
    // cursor position.
    const CPoint ptPage = ToPagePixels(point);
    if (m_pMotionPaths->OnMouseMove(nFlags, ptPage.x, ptPage.y))
        return;
    m_pCurrentTool->OnMouseMove(nFlags, ptPage.x, ptPage.y);
    // Updated after the tool's call, so during that call m_ptLast still holds an earlier position.
    m_ptLast = point;
}

void CQLView::OnLButtonDblClk(UINT nFlags, CPoint /*point*/)
{
    TakeFocusForClick();
    const CPoint ptPage = ToPagePixels(CursorClientPoint());
    if (m_pMotionPaths->OnLButtonDblClk(nFlags, ptPage.x, ptPage.y))
        return;
    if (CDrawableObj* pItem = GetOnlySelectedOleItem()) {
        const RECT rcPixels = LogicalToPagePixels(pItem->GetBoundsRect(), pItem->GetPageIndex());
        // A hit on the only selected item opens it, and the tool does not see the double click.
        // PtInRect leaves out the right and bottom edges: from 10 to 20, 19 is inside and 20 is
        // not.
        if (::PtInRect(&rcPixels, ptPage)) {
            GetOleItemSite()->ShowItem(pItem, rcPixels, this);
            return;
        }
    }
    m_pCurrentTool->OnLButtonDblClk(nFlags, ptPage.x, ptPage.y);
}

void CQLView::OnRButtonDown(UINT nFlags, CPoint /*point*/)
{
    TakeFocusForClick();
    const CPoint ptClient = CursorClientPoint();
    // Running motions are stopped before the point is converted and offered to the motion paths or
    // the tool.
    GetMotionList().StopAll();
    m_nLastKeyFlags = nFlags;
    CloseTypingEntry();
    const CPoint ptPage = ToPagePixels(ptClient);
    if (m_pMotionPaths->OnRButtonDown(nFlags, ptPage.x, ptPage.y))
        return;
    m_pCurrentTool->OnRButtonDown(nFlags, ptPage.x, ptPage.y);
}

void CQLView::OnRButtonUp(UINT nFlags, CPoint /*point*/)
{
    const CPoint ptClient = CursorClientPoint();
    m_nLastKeyFlags = nFlags;
    CloseTypingEntry();
    const CPoint ptPage = ToPagePixels(ptClient);
    if (m_pMotionPaths->OnRButtonUp(nFlags, ptPage.x, ptPage.y))
        return;
    m_pCurrentTool->OnRButtonUp(nFlags, ptPage.x, ptPage.y);
}

// Sends the stored fonts, colour and paragraph settings to the target as the same messages that
// the font and paragraph dialogs use. Formatting needs exactly one selected object, but the
// painter is disarmed in either case, so arming it serves one release of the button.
void CQLView::ApplyFormatPainter()
{
    CDrawableObj* pTarget = GetOnlySelected();
    CQLDoc* pDoc = GetQLDocument();
    if (pTarget != nullptr) {
        CUndoRedo* pJournal = pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr;
        // Remembered so that the entries written by the two messages can be counted afterwards.
        const int nIndexBefore = pJournal != nullptr ? pJournal->GetUndoIndex() : 0;
        TEXTFONTDIALOG fonts;
        // The structure borrows pointers to the view's own font data, so m_formatPainter must not
        // change while the message is handled.
        fonts.pChangeA = &m_formatPainter.fontAsian;
        fonts.pChangeB = &m_formatPainter.fontWestern;
        fonts.color = m_formatPainter.color;
        fonts.bColor = TRUE;
        pTarget->SendObjectMessage(kMsgFontDialog, reinterpret_cast<WPARAM>(&fonts), qlview_input::kPainterFontMask);
        pTarget->SendObjectMessage(kMsgParagraphDialog, reinterpret_cast<WPARAM>(&m_formatPainter.para), 0);
        // Both changes undo as one step.
        if (pJournal != nullptr) {
            // If the index goes from 5 to 7, two entries were written and are grouped as 2. When
            // nothing was written, no group size is set, so earlier entries are left alone.
            const int nWritten = pJournal->GetUndoIndex() - nIndexBefore;
            if (nWritten > 0)
                pJournal->SetGroupSize(nWritten);
        }
    }
    if (pDoc != nullptr)
        pDoc->SetModifiedFlag(TRUE);
    m_formatPainter.bArmed = 0;
}
