// The slide command family: which commands it answers, their update rules, the plain dialogs,
// and the selection the commands act on.

#include "view/QLViewSlideCommands.h"

#include <algorithm>

#include "animation/ShowEditorSite.h"
#include "app/DlgRenameMasterPair.h"
#include "app/MediaStartPrompt.h"
#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/TextState.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"

namespace qlview_slide_commands {

// The map's clipboard commands, which hand pages to this family.
constexpr UINT kCmdEditCopy = 57634;
constexpr UINT kCmdEditCut = 57635;
constexpr UINT kCmdEditPaste = 57637;
constexpr int kFileNameUnits = 260;

// Null stands for the plain dialogs. The pointer is borrowed, so an installed object must stay
// alive until it is replaced or reset.
CSlideCommandDialogs* g_pDialogs = nullptr;

// The run's switch back to the slides goes through the view's own command.
class CSlideCommandsShowSite : public CShowEditorSite {
public:
    // An editing view switches by its own method; any other page view gets the base class's
    // switch.
    void SwitchToPageContainer(CPageView* pView, int nKind) override
    {
        if (auto* pEditingView = dynamic_cast<CQLView*>(pView)) {
            pEditingView->SwitchToPageContainer(nKind);
            return;
        }
        CShowEditorSite::SwitchToPageContainer(pView, nKind);
    }
};

// A view without a document counts as showing slides, so the update rules below still get a usable
// kind.
int CurrentKind(CQLView* pView)
{
    CQLDoc* pDoc = pView->GetQLDocument();
    return pDoc != nullptr ? pDoc->GetCurrentKind() : kContainerSlides;
}

BOOL IsSlidesOrMasters(int nKind)
{
    return nKind == kContainerSlides || nKind == kContainerSlideMasters;
}

// The check mark follows the first selected page alone. GetSelectedPages sorts its result, so that
// is the lowest one: with page 2 visible and page 5 hidden, the command appears unchecked.
void UpdateHideSlides(CQLView* pView, CCmdUI* pCmdUI)
{
    const std::vector<int> arrPages = pView->GetSelectedPages();
    CRichTextObj* pSlides = pView->GetPageContainer();
    if (CurrentKind(pView) != kContainerSlides || pSlides == nullptr || arrPages.empty()) {
        pCmdUI->Enable(FALSE);
        // The check is cleared along with the enabling, or a mark from an earlier selection would
        // remain on the disabled command.
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    const CPageInfo* pFirst = pSlides->GetPage(arrPages.front());
    pCmdUI->SetCheck(pFirst != nullptr && pFirst->IsHidden() ? 1 : 0);
}

} // namespace qlview_slide_commands

// ---- The plain dialogs

BOOL CSlideCommandDialogs::AskMediaFile(CQLView* pView, UINT nFilterId, LPCWSTR pszPattern, CString* pstrPath)
{
    CString strDescription;
    strDescription.LoadString(nFilterId);
    // Builds the filter format of CFileDialog: description, bar, pattern, and two bars to end the
    // list, as in "Sounds|*.wav||".
    const CString strFilter = strDescription + u"|" + pszPattern + u"||";
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, strFilter.GetString(), AfxGetMainWnd());
    dlg.m_ofn.nMaxFile = qlview_slide_commands::kFileNameUnits;
    (void)pView;
    // On cancel the caller's path is left unchanged.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pstrPath = dlg.GetPathName();
    return TRUE;
}

int CSlideCommandDialogs::AskMediaStart(CQLView* pView)
{
    // The leading :: picks the free function; without it the name would resolve to this method,
    // which would call itself without end.
    return ::AskMediaStart(pView);
}

// pstrName works both ways: its value fills the dialog at the start, and it is overwritten only
// when the user confirms.
BOOL CSlideCommandDialogs::AskMasterName(CQLView* pView, CString* pstrName)
{
    CDlgRenameMasterPair dlg(pView);
    dlg.m_strName = *pstrName;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pstrName = dlg.m_strName;
    return TRUE;
}

// Gives the installed dialogs if there are any, otherwise a plain set built on first use, so the
// result is never null.
CSlideCommandDialogs* GetSlideCommandDialogs()
{
    static CSlideCommandDialogs s_plain;
    return qlview_slide_commands::g_pDialogs != nullptr ? qlview_slide_commands::g_pDialogs : &s_plain;
}

// Passing null goes back to the plain dialogs. Ownership is not taken.
void SetSlideCommandDialogs(CSlideCommandDialogs* pDialogs)
{
    qlview_slide_commands::g_pDialogs = pDialogs;
}

// ---- The family

BOOL CViewSlideCommands::HasCommand(UINT nID)
{
    // Lists the family's own ids. The general copy, cut and paste ids are not among them, although
    // OnCommand carries them out when they are handed over.
    switch (nID) {
    case kCmdNormalView: case kCmdSlideSorter: case kCmdSlideMasterView: case kCmdNotesMasterView:
    case kCmdHandoutMasterView: case kCmdNotesPageView: case kCmdNewSlide: case kCmdNewMasterPair:
    case kCmdDeleteSlides: case kCmdDeleteMasterPairs: case kCmdHideSlides: case kCmdProtectMasters:
    case kCmdRenameMasterPair: case kCmdCopyPages: case kCmdCutPages: case kCmdPastePages:
    case kCmdHeaderFooter: case kCmdPageNumber: case kCmdDateTime: case kCmdInsertSound: case kCmdInsertMovie:
        return TRUE;
    default:
        return FALSE;
    }
}

// TRUE means the id belongs to the family and its handler was called, not that anything changed.
// Where several ids share a handler that must tell them apart, nID is passed along.
BOOL CViewSlideCommands::OnCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_slide_commands;
    if (pView == nullptr)
        return FALSE;
    switch (nID) {
    case kCmdNormalView: pView->OnNormalView(); break;
    case kCmdSlideSorter: pView->OnSlideSorter(); break;
    case kCmdSlideMasterView:
    case kCmdNotesMasterView:
    case kCmdHandoutMasterView:
    case kCmdNotesPageView: pView->OnMasterView(nID); break;
    case kCmdNewSlide: pView->OnNewSlide(); break;
    case kCmdNewMasterPair: pView->OnNewMasterPair(); break;
    case kCmdDeleteSlides: pView->OnDeleteSlides(); break;
    case kCmdDeleteMasterPairs: pView->OnDeleteMasterPairs(); break;
    case kCmdHideSlides: pView->OnHideSlides(); break;
    case kCmdProtectMasters: pView->OnProtectMasters(); break;
    case kCmdRenameMasterPair: pView->OnRenameMasterPair(); break;
    case kCmdCopyPages:
    case kCmdEditCopy: pView->OnCopyPages(); break;
    case kCmdCutPages:
    case kCmdEditCut: pView->OnCutPages(); break;
    case kCmdPastePages:
    case kCmdEditPaste: pView->OnPastePages(); break;
    case kCmdHeaderFooter:
    case kCmdPageNumber:
    case kCmdDateTime: pView->OnHeaderFooter(); break;
    case kCmdInsertSound:
    case kCmdInsertMovie: pView->OnInsertMedia(nID); break;
    default: return FALSE;
    }
    return TRUE;
}

// FALSE means there is no rule here and the command's state was not touched. That holds for some
// commands OnCommand does run, such as deleting slides or pasting pages.
BOOL CViewSlideCommands::OnUpdate(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_slide_commands;
    if (pView == nullptr || pCmdUI == nullptr)
        return FALSE;
    const int nKind = CurrentKind(pView);
    const BOOL bSorter = pView->GetViewMode() == kPageViewModeBrowse;
    switch (pCmdUI->m_nID) {
    case kCmdNormalView:
        pCmdUI->Enable(TRUE);
        // The sorter shows slides too, so the container kind alone would check this command and
        // the sorter together.
        pCmdUI->SetCheck(nKind == kContainerSlides && !bSorter ? 1 : 0);
        return TRUE;
    case kCmdSlideSorter:
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(bSorter ? 1 : 0);
        return TRUE;
    case kCmdSlideMasterView:
    case kCmdNotesMasterView:
    case kCmdHandoutMasterView:
    case kCmdNotesPageView: {
        // The master kinds are derived from the distance between ids: kCmdSlideMasterView gives 2
        // and the id right after it gives 3. Ids and container kinds must therefore keep the same
        // order and spacing. The notes page view is outside that run and is mapped by name.
        const int nViewKind = pCmdUI->m_nID == kCmdNotesPageView ? kContainerNotesPages
                                                                  : static_cast<int>(pCmdUI->m_nID - kCmdSlideMasterView) + 2;
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(nKind == nViewKind ? 1 : 0);
        return TRUE;
    }
    case kCmdNewSlide:
        pCmdUI->Enable(IsSlidesOrMasters(nKind));
        return TRUE;
    case kCmdHideSlides:
        UpdateHideSlides(pView, pCmdUI);
        return TRUE;
    case kCmdInsertSound:
    case kCmdInsertMovie:
        pCmdUI->Enable(nKind == kContainerSlides);
        return TRUE;
    default:
        return FALSE;
    }
}

CViewSlideCommands* GetViewSlideCommands()
{
    static CViewSlideCommands s_commands;
    return &s_commands;
}

// The site is static, so the pointer handed over stays valid after this returns. FALSE withdraws
// it by passing null.
void InstallSlideCommandsShowSite(BOOL bInstall)
{
    static qlview_slide_commands::CSlideCommandsShowSite s_site;
    SetShowEditorSite(bInstall ? &s_site : nullptr);
}

// ---- What the commands act on

CTextState* CQLView::GetEditedText()
{
    // With several objects selected there is no single text to act on, so the answer is null.
    if (m_selectTool.GetSelectedCount() != 1)
        return nullptr;
    CTextState* pState = nullptr;
    // The object replies by writing through the pointer in lParam; if it writes nothing, pState
    // keeps its null.
    m_selectTool.GetSelection().front()->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    return pState;
}

// Returns page indexes in range, ascending and without repeats: with six pages, a selection of 4,
// 1, 4, 9 becomes 1, 4. Unlike CollectRequestPages it does not fall back to the current page, so
// callers must expect an empty result.
std::vector<int> CQLView::GetSelectedPages()
{
    std::vector<int> arrPages;
    if (GetViewMode() == kPageViewModeBrowse) {
        const CIntArray& arrSelection = m_pageBrowse.GetSelection();
        for (int i = 0; i < arrSelection.GetSize(); ++i)
            arrPages.push_back(arrSelection[i]);
    } else if (CPageGroupCtrl* pList = GetPageGroupCtrl()) {
        arrPages = pList->GetSelection();
    }
    const int nCount = m_pPageContainer != nullptr ? m_pPageContainer->GetPageCount() : 0;
    std::erase_if(arrPages, [nCount](int nPage) { return nPage < 0 || nPage >= nCount; });
    // Sorting has to come first, because std::unique drops only neighbouring duplicates.
    std::sort(arrPages.begin(), arrPages.end());
    arrPages.erase(std::unique(arrPages.begin(), arrPages.end()), arrPages.end());
    return arrPages;
}

int CQLView::GetFocusedListPage()
{
    CPageGroupCtrl* pList = GetPageGroupCtrl();
    if (pList == nullptr)
        return -1;
    // Two caret codes belong to each item: 1 and 2 give item 0, 3 and 4 give item 1. Code 0 also
    // ends at item 0, and the max keeps lower codes from going negative.
    const int nItem = std::max(0, (pList->GetCaretCode() - 1) / 2);
    return pList->PageOfItem(nItem);
}

BOOL CQLView::IsPageListFocusedInFrame()
{
    CPageGroupCtrl* pList = GetPageGroupCtrl();
    return pList != nullptr && ::GetFocus() == pList->GetSafeHwnd() ? TRUE : FALSE;
}
