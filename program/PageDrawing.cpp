#include "program/PageDrawing.h"

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/PageSetupInfo.h"
#include "platform/gdi/DC.h"
#include "program/DocumentInUse.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

namespace {

CQLView* FindEditingView(CQLDoc& doc)
{
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = dynamic_cast<CQLView*>(doc.GetNextView(pos)))
            return pView;
    return nullptr;
}

// Shows another page container in the view for a scope; the view's own comes back after.
class CShownContainerScope {
public:
    CShownContainerScope(CQLView& view, CRichTextObj* pContainer) : m_view(view), m_pPrevious(view.GetPageContainer())
    {
        if (pContainer != m_pPrevious)
            m_view.SetPageContainer(pContainer);
    }
    ~CShownContainerScope()
    {
        if (m_view.GetPageContainer() != m_pPrevious)
            m_view.SetPageContainer(m_pPrevious);
    }
    CShownContainerScope(const CShownContainerScope&) = delete;
    CShownContainerScope& operator=(const CShownContainerScope&) = delete;

private:
    CQLView& m_view;
    CRichTextObj* m_pPrevious;
};

BOOL HasPageSize(const CRichTextObj& container)
{
    const PAGESETUPINFO* pSetup = container.GetPageSetup();
    return pSetup != nullptr && pSetup->nWidth > 0 && pSetup->nHeight > 0;
}

} // namespace

BOOL DrawDocumentPage(CQLDoc& doc, int nKind, int nPage, CDC* pDC, const CRect& rcTarget)
{
    auto* pContainer = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(nKind));
    if (pContainer == nullptr || pDC == nullptr || rcTarget.IsRectEmpty())
        return FALSE;
    if (nPage < 0 || nPage >= pContainer->GetPageCount() || !HasPageSize(*pContainer))
        return FALSE;
    CDocumentInUse inUse(doc);
    CQLView* pView = FindEditingView(doc);
    if (pView == nullptr)
        return pContainer->DrawPage(pDC, &rcTarget, nPage, /*bThumbnail=*/FALSE) != 0;
    CShownContainerScope shown(*pView, pContainer);
    pView->DrawPage(pDC, &rcTarget, nPage);
    return TRUE;
}
