#pragma once
// The place page of the insert-hyperlink dialog: the top of the document, or one of its
// bookmarks as the host engine lists them.

#include "dialoglib/HyperLinkDlg.h"
#include "platform/ui/TreeCtrl.h"

struct NMHDR;

class CHyperLinkTxtDlg : public CHyperLinkDlgPage {
public:
    // The document handle only goes to the engine's field entries.
    explicit CHyperLinkTxtDlg(void* pDocument);
    BOOL OnInitDialog() override;

    // The engine is asked for at most this many bookmarks.
    static constexpr int kMaxBookmarks = 1024;

protected:
    void AddBookmarks(CTreeCtrl& tree);
    void OnSelectionChanged(NMHDR* pNMHDR, LRESULT* pResult);

    void* m_pDocument;
    HTREEITEM m_hDocumentTop = nullptr;
    HTREEITEM m_hBookmarks = nullptr;

    DECLARE_MESSAGE_MAP()
};
