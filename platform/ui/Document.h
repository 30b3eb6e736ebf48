#pragma once
// CDocument: the base of a document: its views, modified flag, title and path, the update of
// its views, and the file road: open and save through Serialize, the save-modified prompt, and
// closing with its frames. The document template that made it keeps it in its list.

#include <vector>

#include "platform/base/String.h"
#include "platform/ui/CmdTarget.h"

class CView;
class CDocTemplate;
class CFrameWnd;
class CException;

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

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // New: DeleteContents and unmodified. Open: reads the file through Serialize; a failure
    // reports itself and leaves the document empty. Save: Serialize into memory, then the file
    // replaced in one move, so a failed save keeps the previous file whole.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR pszPathName);
    virtual BOOL OnSaveDocument(LPCWSTR pszPathName);
    // Destroys the frames of its views, empties itself and (with m_bAutoDelete) deletes itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // The last view going closes an auto-deleted document that a template made.
    virtual void OnChangedViewList();

    // Asks whether to save a modified document (Yes, No, Cancel): FALSE when the user
    // cancels or the save fails.
    virtual BOOL SaveModified();
    // Whether a frame may close: only the last frame of the document asks SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Saves under pszPathName, or under a name the user picks when it is null; bReplace makes
    // the new name the document's path.
    virtual BOOL DoSave(LPCWSTR pszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    virtual void ReportSaveLoadException(LPCWSTR pszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    virtual void PreCloseFrame(CFrameWnd*) {}

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;  // a link; the template owns its list, not the document

protected:
    BOOL m_bClosing = FALSE;  // set while OnCloseDocument runs, so views going do not re-enter

    std::vector<CView*> m_arrViews;  // links; views are owned by their frames
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()
};
