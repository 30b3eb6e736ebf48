/*
 * Adapts the shared thumbnail grid to colour schemes and gives it two answers to a click. While
 * m_bApplyOnClick is set, the base class handles the click; once it is cleared, the grid records
 * the item, repaints and notifies its parent without calling the base handler.
 */
#include "slides/TaskpanSlideSchemesCtrl.h"

namespace {

ThumbnailGridTraits SchemeGridTraits()
{
    ThumbnailGridTraits traits;
    traits.nClickCode = taskpan_action::kApplyScheme;
    traits.nThumbnailCode = taskpan_action::kDrawScheme;
    traits.bTakesFocus = FALSE;
    traits.bFollowsLargePreview = TRUE;
    traits.bDisablesIdleScrollBar = TRUE;
    return traits;
}

} // namespace

CTaskpanSlideSchemesCtrl::CTaskpanSlideSchemesCtrl() : CTaskpanThumbnailGrid(SchemeGridTraits()) {}

LPARAM CTaskpanSlideSchemesCtrl::GetRequestData(int nValue) const
{
    // The colours travel as a pointer, which must stay valid while the request is handled.
    return reinterpret_cast<LPARAM>(GetSlidePanData()->GetSchemeColors(nValue));
}

int CTaskpanSlideSchemesCtrl::GetCommandCode(UINT nCommand) const
{
    switch (nCommand) {
    case kCmdApplyToSelectedSlides: return taskpan_action::kApplyScheme;
    case kCmdApplyToAllSlides: return taskpan_action::kApplySchemeToAll;
    default:
        // Applying a scheme to the master has no request: the entry closes the menu.
        return taskpan_action::kNone;
    }
}

void CTaskpanSlideSchemesCtrl::OnItemClicked(int nItem)
{
    if (m_bApplyOnClick) {
        CTaskpanThumbnailGrid::OnItemClicked(nItem);
        return;
    }
    // Stored before the notice goes out: SendMessage runs the parent's handler at once, and that
    // handler reads m_nSelectedItem.
    m_nSelectedItem = nItem;
    Invalidate(/*bErase=*/FALSE);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_MOUSEMOVE, kSchemeChosenNotice, 0);
}
