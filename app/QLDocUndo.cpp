// The document's undo journal and what the journal's replays ask of the document: the
// current container kind and the first view that shows it.

#include "app/QLDoc.h"
#include "app/QLDocUndoSite.h"
#include "framework/DocPageContainer.h"
#include "framework/DocData.h"
#include "framework/UndoRedo.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

void CQLDoc::ResetUndoJournal()
{
    // The old journal goes first: a journal answers for its document only while it lives.
    m_pUndoRedo.reset();
    if (m_pUndoSite == nullptr)
        m_pUndoSite = std::make_unique<CQLDocUndoSite>(this);
    m_pUndoRedo = std::make_unique<CUndoRedo>(m_pUndoSite.get(), this);
}

CQLView* CQLDoc::GetFirstView() const
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        if (auto* pView = dynamic_cast<CQLView*>(GetNextView(pos)))
            return pView;
    }
    return nullptr;
}

void CQLDoc::ShowCurrentContainerInViews()
{
    auto* pContainer = dynamic_cast<CRichTextObj*>(GetCurrentPageContainer());
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        auto* pView = dynamic_cast<CQLView*>(GetNextView(pos));
        if (pView == nullptr || pView->GetSafeHwnd() == nullptr || pView->GetPageContainer() == pContainer)
            continue;
        // The selection holds objects of the old data.
        pView->DeselectAll();
        pView->SetPageContainer(pContainer);
    }
}

void CQLDoc::SetCurrentKind(int nKind)
{
    if (nKind < kPageKindSlides + 1 || nKind > kPageKindCount)
        nKind = kPageKindSlides;
    m_pDocData->SetCurrentKind(nKind);
    // Without a view no container is active, and the kind alone changes.
    CQLView* pView = GetFirstView();
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    auto* pContainer = dynamic_cast<CRichTextObj*>(GetPageContainer(nKind));
    if (pView->GetPageContainer() == pContainer)
        return;
    // The view sends the old container 6 with 0 and the new one 6 with 1.
    pView->SetPageContainer(pContainer);
    if (CWnd* pBrief = pView->GetBriefBarContent())
        pBrief->SendMessage(kMsgBriefPaneRefresh);
}
