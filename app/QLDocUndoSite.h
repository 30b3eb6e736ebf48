#pragma once
// What the document's undo journal reaches through the document: its data's page containers
// by kind, its objects by id, and the first editing view with its selection tool, its page
// browse grid and the page list of its frame. The document owns it beside the journal; it
// keeps no pointer to a view, so views may come and go while the journal lives.

#include "framework/UndoSite.h"

class CQLDoc;
class CQLView;

class CQLDocUndoSite : public CUndoSite {
public:
    explicit CQLDocUndoSite(CQLDoc* pDoc) : m_pDoc(pDoc) {}
    CQLDocUndoSite(const CQLDocUndoSite&) = delete;
    CQLDocUndoSite& operator=(const CQLDocUndoSite&) = delete;

    CDocumentSite* GetDocument() override;
    // The kind of the document data: replays switch it for the duration of an entry.
    int GetCurrentKind() override;
    void SetCurrentKind(int nKind) override;
    CUndoPageContainer* GetCurrentPageContainer() override;
    CDocObject* FindObjectById(LONG nId) override;
    CUndoSelectionSite* GetSelectTool() override;
    void SetModifiedFlag() override;

    int GetFocusOwner() override;
    void GetFocusSelection(int nOwner, CIntArray* pItems, int* pCurrent) override;
    void SetFocusSelection(int nOwner, const CIntArray* pItems, int nCurrent) override;
    void RestoreFocus(int nOwner) override;

    void PrepareReplay() override;
    void SetProgressReporting(BOOL bOn) override;
    void FinishReplay() override;
    // Switches the document for good, with its first view's container.
    void SwitchViewKind(int nKind) override;
    void ShowPage(int nPageIndex) override;

private:
    // The document's first editing view while it has its window; null otherwise.
    CQLView* GetFirstEditingView() const;

    CQLDoc* m_pDoc;   // link: the owner
};
