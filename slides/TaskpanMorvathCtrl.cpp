/*
 * Sets up the shared thumbnail grid for slide layouts: the traits give the action codes for
 * clicking and drawing, and GetCommandCode turns menu commands into action codes, with kNone for a
 * command it does not know.
 */
#include "slides/TaskpanMorvathCtrl.h"

namespace {

ThumbnailGridTraits LayoutGridTraits()
{
    ThumbnailGridTraits traits;
    traits.nClickCode = taskpan_action::kApplyLayout;
    traits.nThumbnailCode = taskpan_action::kDrawLayout;
    traits.bTakesFocus = TRUE;
    return traits;
}

} // namespace

CTaskpanMorvathCtrl::CTaskpanMorvathCtrl() : CTaskpanThumbnailGrid(LayoutGridTraits()) {}

int CTaskpanMorvathCtrl::GetCommandCode(UINT nCommand) const
{
    switch (nCommand) {
    case kCmdApplyToSelectedSlides: return taskpan_action::kApplyLayout;
    case kCmdReapplyLayout: return taskpan_action::kReapplyLayout;
    case kCmdInsertSlideWithLayout: return taskpan_action::kInsertSlideWithLayout;
    default: return taskpan_action::kNone;
    }
}
