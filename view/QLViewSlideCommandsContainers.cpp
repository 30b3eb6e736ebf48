// The editing view's change of page container and of display: the five container views, the
// slide sorter, and the slide navigation pane that belongs to the slides, the slide masters
// and the notes pages.

#include <memory>

#include "Pg/shapes/MotionList.h"
#include "app/ChildFrame.h"
#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/UndoRedo.h"
#include "platform/ui/WinMessages.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"
#include "view/MDIChildWndEx1.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"
#include "view/QLViewSlideCommands.h"

namespace qlview_slide_containers {

// SwitchContainer asks this of the old kind, to decide whether the pane's state is worth
// remembering, and of the new kind, to decide between restoring and hiding it. Notes masters and
// handout masters have no pane.
BOOL HasNavigationPane(int nKind)
{
    return nKind == kContainerSlides || nKind == kContainerSlideMasters || nKind == kContainerNotesPages;
}

CRichTextObj* ContainerOf(CQLDoc* pDoc, int nKind)
{
    return pDoc != nullptr ? dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(nKind)) : nullptr;
}

// Every slide takes its master again, as one undo step.
void ApplyMastersToSlides(CQLDoc* pDoc)
{
    CRichTextObj* pSlides = ContainerOf(pDoc, kContainerSlides);
    if (pSlides == nullptr)
        return;
    // The group stays open until the function returns, so the whole loop falls inside it.
    rich_text_pages::CUndoGroupScope group(rich_text_pages::JournalOf(pSlides));
    for (int i = 0; i < pSlides->GetPageCount(); ++i) {
        MASTERTOSLIDE request;
        // The slide is given the master it already reports, so assignments stay as they are and
        // only the master's content is applied afresh.
        request.nMasterPage = pSlides->GetMasterIndexOfSlide(i);
        request.nSlide = i;
        pSlides->ApplyMasterToSlide(&request);
    }
}

} // namespace qlview_slide_containers

// Sends the switch through the command handler, so it takes the same route as the user's command.
// A kind without a case of its own, the slides included, ends in the normal view.
void CQLView::SwitchToPageContainer(int nKind)
{
    UINT nCommand = kCmdNormalView;
    switch (nKind) {
    case kContainerSlideMasters: nCommand = kCmdSlideMasterView; break;
    case kContainerNotesMasters: nCommand = kCmdNotesMasterView; break;
    case kContainerHandoutMasters: nCommand = kCmdHandoutMasterView; break;
    case kContainerNotesPages: nCommand = kCmdNotesPageView; break;
    default: break;
    }
    GetViewSlideCommands()->OnCommand(this, nCommand);
}

// The inner half of a switch: it moves the document and the view to the new container but leaves
// the navigation pane alone. SwitchContainer adds the pane handling around it.
void CQLView::ChangeContainerKind(int nKind)
{
    using namespace qlview_slide_containers;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    // This test and the next read the kind being left, so both must run before SetCurrentKind.
    // Slides pick up edited masters here.
    if (pDoc->GetCurrentKind() == kContainerSlideMasters)
        ApplyMastersToSlides(pDoc);
    if (nKind != pDoc->GetCurrentKind())
        GetMotionList().StopAll();
    pDoc->SetCurrentKind(nKind);
    // The container is looked up by the kind the document reports after the change, not by the
    // argument.
    CRichTextObj* pContainer = ContainerOf(pDoc, pDoc->GetCurrentKind());
    if (pContainer != nullptr)
        pContainer->UpdatePaneData(-1);
    // Both selections are dropped before the view gets its new container, as they belong to the
    // old one.
    m_selectTool.DeselectAll();
    DeselectAll();
    if (m_pPageContainer != pContainer)
        SetPageContainer(pContainer);
    SetCurrentTool(&m_selectTool, 0);
    // The page layout is made again for the new container's page size.
    RecomputeOrigin();
    UpdateScrollLayout();
}

void CQLView::SwitchContainer(int nKind)
{
    using namespace qlview_slide_containers;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr || pDoc->GetCurrentKind() == nKind)
        return;
    // Kept now because ChangeContainerKind overwrites the document's kind, and the pane logic
    // below needs the old one.
    const int nOldKind = pDoc->GetCurrentKind();
    ChangeContainerKind(nKind);
    Invalidate(/*bErase=*/FALSE);
    SendMessage(kMsgBriefPaneShowPage, 0, GetCurrentPageIndex());
    // Records the pane's visibility without hiding it, before the branches below can change it.
    if (HasNavigationPane(nOldKind))
        RememberBriefBar(/*bHide=*/FALSE);
    if (HasNavigationPane(pDoc->GetCurrentKind())) {
        RestoreBriefBar();
        if (CPageGroupCtrl* pList = GetPageGroupCtrl())
            pList->SendMessage(kMsgPageGroupRebuild, 0, -1);
    } else {
        RememberBriefBar(/*bHide=*/TRUE);
    }
}

// The slides container comes first, since that switch may show the navigation pane again; the
// sorter then hides it.
void CQLView::OnSlideSorter()
{
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    if (pDoc->GetCurrentKind() != kContainerSlides)
        SwitchContainer(kContainerSlides);
    // Without this return a repeated command would record the already hidden pane as the state to
    // restore, and OnNormalView would no longer bring it back.
    if (GetViewMode() == kPageViewModeBrowse)
        return;
    SetBrowseMode(TRUE);
    RememberBriefBar(/*bHide=*/TRUE);
}

void CQLView::OnNormalView()
{
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    if (pDoc->GetCurrentKind() != kContainerSlides)
        SwitchContainer(kContainerSlides);
    // Outside the sorter there is nothing to undo, and the pane keeps whatever state the user gave
    // it.
    if (GetViewMode() != kPageViewModeBrowse)
        return;
    RestoreBriefBar();
    SetBrowseMode(FALSE);
}

// Serves three master views and the notes pages, which are the result for an id without a case.
void CQLView::OnMasterView(UINT nID)
{
    int nKind = kContainerNotesPages;
    switch (nID) {
    case kCmdSlideMasterView: nKind = kContainerSlideMasters; break;
    case kCmdNotesMasterView: nKind = kContainerNotesMasters; break;
    case kCmdHandoutMasterView: nKind = kContainerHandoutMasters; break;
    default: break;
    }
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr || pDoc->GetCurrentKind() == nKind)
        return;
    // Must be read before browse mode is switched off, or the sorter would be remembered as the
    // normal view. Choosing the view already shown returns earlier and keeps the older value.
    m_nViewModeBeforeMaster = GetViewMode();
    if (GetViewMode() == kPageViewModeBrowse)
        SetBrowseMode(FALSE);
    SwitchContainer(nKind);
}

// ---- The slide navigation pane

BOOL CQLView::IsBriefBarVisible()
{
    auto* pFrame = dynamic_cast<CMDIChildWndEx1*>(GetParentFrame());
    return pFrame != nullptr && pFrame->GetBriefBar().GetSafeHwnd() != nullptr && pFrame->GetBriefBar().IsPaneVisible()
               ? TRUE
               : FALSE;
}

// Stores the visibility in the view and, when the parent is a CChildFrame, in the frame as well.
// Hiding comes after the reading, so the remembered value is the state before the hide.
void CQLView::RememberBriefBar(BOOL bHide)
{
    const int nVisible = IsBriefBarVisible() ? 1 : 0;
    m_nBriefBarRemembered = nVisible;
    if (auto* pChild = dynamic_cast<CChildFrame*>(GetParentFrame()))
        pChild->SetBriefBarShown(nVisible);
    auto* pFrame = dynamic_cast<CMDIChildWndEx1*>(GetParentFrame());
    if (!bHide || pFrame == nullptr || nVisible == 0)
        return;
    pFrame->GetBriefBar().ShowPane(FALSE, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    pFrame->RecalcLayout();
}

void CQLView::RestoreBriefBar()
{
    // The frame's own record wins. The view's m_nBriefBarRemembered serves only when the parent is
    // not a CChildFrame.
    if (auto* pChild = dynamic_cast<CChildFrame*>(GetParentFrame())) {
        pChild->ShowBriefBar(pChild->IsBriefBarShown() != 0);
        return;
    }
    auto* pFrame = dynamic_cast<CMDIChildWndEx1*>(GetParentFrame());
    if (pFrame == nullptr || pFrame->GetBriefBar().GetSafeHwnd() == nullptr)
        return;
    pFrame->GetBriefBar().ShowPane(m_nBriefBarRemembered != 0, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    pFrame->RecalcLayout();
}
