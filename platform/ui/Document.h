#pragma once
// CDocument: the base of a document: its views, modified flag, title and path, and the
// update of its views. Templates, the document manager and the file road belong to the
// application shell, which completes these virtuals.

#include <vector>

#include "platform/base/String.h"
#include "platform/ui/CmdTarget.h"

class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Views in the order added; POSITION walks them like the collection classes.
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    int GetViewCount() const { return static_cast<int>(m_arrViews.size()); }
    // Every view but pSender gets OnUpdate(pSender, lHint, pHint).
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCWSTR pszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCWSTR pszPathName, BOOL bAddToMRU = TRUE);

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR pszPathName);
    virtual BOOL OnSaveDocument(LPCWSTR pszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void OnChangedViewList();

    BOOL m_bAutoDelete = TRUE;

protected:
    std::vector<CView*> m_arrViews;  // links; views are owned by their frames
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
};
