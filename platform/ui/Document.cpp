/*
 * Keeps a document and its views linked in both directions, passes on updates and titles, and
 * takes everything down on closing. AddView and RemoveView set or clear the view's back pointer
 * together with the list entry, then call OnChangedViewList, which may close the document when the
 * list runs empty. Closing destroys windows, which can lead back into RemoveView, so m_bClosing
 * holds off a second close. With m_bAutoDelete set, a close ends in deletion of the object.
 */
#include "platform/ui/Document.h"

#include <algorithm>

#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    // Views outliving their document lose the link rather than keep a dangling one.
    for (CView* pView : m_arrViews)
        pView->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_arrViews.begin(), m_arrViews.end(), pView) != m_arrViews.end())
        return;
    m_arrViews.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// The last line can end in OnCloseDocument and delete this document, so a caller must not touch it
// afterwards unless it knows the document survives. A view that is not in the list is left alone.
void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_arrViews.begin(), m_arrViews.end(), pView);
    if (it == m_arrViews.end())
        return;
    m_arrViews.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A position is the index plus one, so that null ends the walk.
    return m_arrViews.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const auto n = reinterpret_cast<UINT_PTR>(rPosition);
    if (n == 0 || n > m_arrViews.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* pView = m_arrViews[n - 1];
    // With two views the positions run 1, 2, null: reading position 2 returns the second view and
    // ends the walk.
    rPosition = n < m_arrViews.size() ? reinterpret_cast<POSITION>(n + 1) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    const std::vector<CView*> arr = m_arrViews;  // a view may go while being told
    for (CView* pView : arr)
        if (pView != pSender && std::find(m_arrViews.begin(), m_arrViews.end(), pView) != m_arrViews.end())
            pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::SetTitle(LPCWSTR pszTitle)
{
    m_strTitle = pszTitle ? pszTitle : u"";
    for (CView* pView : m_arrViews)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCWSTR pszPathName, BOOL bAddToMRU)
{
    m_strPathName = pszPathName ? pszPathName : u"";
    // The title is the file name.
    const int n = std::max(m_strPathName.ReverseFind(u'\\'), m_strPathName.ReverseFind(u'/'));
    // For "C:\docs\a.txt" the last separator is at index 7, so Mid(8) gives "a.txt". With no
    // separator n is -1 and the whole string becomes the title.
    SetTitle(m_strPathName.Mid(n + 1));
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // With the path empty, the next DoFileSave asks for a name instead of writing over the
    // previous file.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    // Frames go first; a view outside any frame goes by itself.
    std::vector<HWND> arrWindows;
    // Window handles are gathered before anything is destroyed, because views may leave m_arrViews
    // as their windows go. Two views in one frame give one entry.
    for (CView* pView : m_arrViews) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        HWND hWnd = pFrame ? pFrame->m_hWnd : pView->m_hWnd;
        if (hWnd && std::find(arrWindows.begin(), arrWindows.end(), hWnd) == arrWindows.end())
            arrWindows.push_back(hWnd);
    }
    for (HWND hWnd : arrWindows) {
        if (CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
            PreCloseFrame(pFrame);
        // Destroying an earlier window may have taken this one with it, so the handle is tested
        // again.
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
    // RemoveView erases from m_arrViews, so the loop walks a copy.
    const std::vector<CView*> arrLeft = m_arrViews;  // views without a window
    for (CView* pView : arrLeft)
        RemoveView(pView);
    DeleteContents();
    m_bClosing = FALSE;
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnChangedViewList()
{
    // Only a document its template made closes itself; one made by hand belongs to its maker.
    if (m_arrViews.empty() && m_bAutoDelete && m_pDocTemplate && !m_bClosing)
        OnCloseDocument();
}
