#include "platform/ui/Document.h"

#include <algorithm>

#include "platform/ui/View.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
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

void CDocument::SetTitle(LPCWSTR pszTitle) { m_strTitle = pszTitle ? pszTitle : u""; }

void CDocument::SetPathName(LPCWSTR pszPathName, BOOL)
{
    m_strPathName = pszPathName ? pszPathName : u"";
    // The title is the file name.
    const int n = std::max(m_strPathName.ReverseFind(u'\\'), m_strPathName.ReverseFind(u'/'));
    SetTitle(m_strPathName.Mid(n + 1));
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    const std::vector<CView*> arr = m_arrViews;
    for (CView* pView : arr) {
        RemoveView(pView);
        if (pView->m_hWnd)
            pView->DestroyWindow();
    }
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnChangedViewList() {}
