/*
 * Adapts the shared thumbnail grid to design templates. The traits name the requests for a click
 * and for drawing a thumbnail, while the overrides supply the data of a request, the item menu and
 * the request behind a menu command. Which of two menus appears depends on what the active
 * document is editing, and that is looked up again at each GetItemMenu call.
 */
#include "slides/TaskpanSlideDesignCtrl.h"

#include "app/QLDoc.h"
#include "platform/ui/Menu.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"

namespace {

ThumbnailGridTraits DesignGridTraits()
{
    ThumbnailGridTraits traits;
    traits.nClickCode = taskpan_action::kApplyDesign;
    traits.nThumbnailCode = taskpan_action::kDrawTemplate;
    traits.bTakesFocus = TRUE;
    traits.bFollowsLargePreview = TRUE;
    return traits;
}

} // namespace

CTaskpanSlideDesignCtrl::CTaskpanSlideDesignCtrl() : CTaskpanThumbnailGrid(DesignGridTraits()) {}

CTaskpanSlideDesignCtrl::~CTaskpanSlideDesignCtrl()
{
    // The handle stays null until the menu is first needed while the masters are edited.
    if (m_hMasterMenu != nullptr)
        ::DestroyMenu(m_hMasterMenu);
}

LPARAM CTaskpanSlideDesignCtrl::GetRequestData(int nValue) const
{
    // The path travels as a pointer inside the LPARAM, so the string must stay valid while the
    // request is handled.
    return reinterpret_cast<LPARAM>(GetSlidePanData()->GetTemplatePath(nValue));
}

BOOL CTaskpanSlideDesignCtrl::IsEditingSlideMasters()
{
    CQLDoc* pDoc = GetActivePageDocument();
    // dynamic_cast gives null for a null container and for one of another type, so both cases,
    // like a missing document, end in FALSE.
    auto* pContainer = pDoc != nullptr ? dynamic_cast<CRichTextObj*>(pDoc->GetCurrentPageContainer()) : nullptr;
    return pContainer != nullptr && pContainer->GetKind() == kContainerSlideMasters ? TRUE : FALSE;
}

HMENU CTaskpanSlideDesignCtrl::GetItemMenu()
{
    if (IsEditingSlideMasters())
        return LoadMenuOnce(m_hMasterMenu, kIdrMasterDesignItemMenu);
    return LoadMenuOnce(m_hMenu, kIdrDesignItemMenu);
}

int CTaskpanSlideDesignCtrl::GetCommandCode(UINT nCommand) const
{
    // One switch serves the commands of both menus, so it need not know which one was shown.
    switch (nCommand) {
    case kCmdApplyToSelectedSlides: return taskpan_action::kApplyDesign;
    case kCmdApplyToAllSlides: return taskpan_action::kApplyDesignToAll;
    case kCmdApplyToMaster: return taskpan_action::kApplyDesignToMaster;
    case kCmdReplaceAllDesigns: return taskpan_action::kReplaceAllDesigns;
    case kCmdReplaceSelectedDesign: return taskpan_action::kReplaceSelectedDesign;
    case kCmdAddDesign: return taskpan_action::kAddDesign;
    default: return taskpan_action::kNone;
    }
}
