/*
 * Builds a document together with its frame and view from three run-time classes, and keeps the
 * open documents of one kind. OpenDocumentFile creates the document, then the frame, then loads or
 * initialises the data, and updates the frame last, undoing the earlier steps when one fails. The
 * base class walks the documents through the virtual position methods, while CMultiDocTemplate
 * stores the list behind them. The resource string read at construction supplies the names and the
 * extension used for titles, filters and matching.
 */
#include "platform/ui/DocTemplate.h"

#include <algorithm>

#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // A virtual call in a constructor stays in this class: an override of LoadTemplate in a
    // derived template is not reached from here.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// Skips as many line feeds as the index says. In "App\nSheet\n\nSheets\n.sht", filterName (3)
// starts after the third line feed and gives "Sheets", while fileNewName (2) is empty and returns
// FALSE like a part that is absent.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < index; ++i) {
        const int nLf = m_strDocStrings.Find(u'\n', nStart);
        if (nLf < 0)
            return FALSE;
        nStart = nLf + 1;
    }
    const int nEnd = m_strDocStrings.Find(u'\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has since been given to another template keeps that link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    auto* pDoc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    // AddDocument is virtual, so a CMultiDocTemplate also lists the document here, before it has a
    // frame or any data.
    if (pDoc)
        AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (!m_pFrameClass)
        return nullptr;
    // Tells the frame which view class and document to use; it lives on the stack and is valid
    // only during LoadFrame.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = pOther;
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!pFrame)
        return nullptr;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;  // a frame that failed to load deletes itself
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCWSTR pszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    const CString strPath = pszPathName ? pszPathName : u"";
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* pDoc = GetNextDoc(pos);
        // Untitled documents are skipped, otherwise a null path, compared as an empty string,
        // would match one of them.
        if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName().CompareNoCase(strPath) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strExt;
    // Compares the end of the path without regard to case, so "C:\A.SHT" fits ".sht".
    if (GetDocString(strExt, filterExt) && strPath.GetLength() >= strExt.GetLength() &&
        strPath.Right(strExt.GetLength()).CompareNoCase(strExt) == 0)
        return yesAttemptNative;
    // A template does not refuse a file with another extension; it just ranks below one whose
    // extension fits.
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (CDocument* pDoc = GetNextDoc(pos); !pDoc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing removes the document from the list, so take the first each time.
    for (POSITION pos = GetFirstDocPosition(); pos; pos = GetFirstDocPosition()) {
        CDocument* pDoc = GetNextDoc(pos);
        // Read before closing, because a document that deletes itself is gone after
        // OnCloseDocument.
        const BOOL bAutoDelete = pDoc->m_bAutoDelete;
        pDoc->OnCloseDocument();
        // A document that stays alive is taken off the list by hand, or the loop would meet it
        // again.
        if (!bAutoDelete)
            RemoveDocument(pDoc);
    }
}

// ---- CMultiDocTemplate -----------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Has to happen in this destructor: once it ends, the list is gone and the position methods
    // are pure virtual.
    CloseAllDocuments(TRUE);
    for (CDocument* pDoc : m_arrDocs)
        pDoc->m_pDocTemplate = nullptr;
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_arrDocs.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

// Positions are indexes plus one, so removing a document shifts the later ones: with A, B and C,
// removing A while the position is 2 makes C the next one, not B.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    const auto n = reinterpret_cast<UINT_PTR>(rPos);
    if (n == 0 || n > m_arrDocs.size()) {
        rPos = nullptr;
        return nullptr;
    }
    rPos = n < m_arrDocs.size() ? reinterpret_cast<POSITION>(n + 1) : nullptr;
    return m_arrDocs[n - 1];
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // A second entry would make the document count and be visited twice.
    if (std::find(m_arrDocs.begin(), m_arrDocs.end(), pDoc) == m_arrDocs.end())
        m_arrDocs.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    m_arrDocs.erase(std::remove(m_arrDocs.begin(), m_arrDocs.end(), pDoc), m_arrDocs.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDoc)
{
    CString strName;
    if (!GetDocString(strName, docName) || strName.IsEmpty()) {
        LumoraRegisterAppStrings();
        strName.LoadString(AFX_IDS_UNTITLED);
    }
    CString strNumber;
    // The counter is raised in OpenDocumentFile only after success, so a new document that fails
    // uses up no number. From 0, the name "Sheet" gives "Sheet1".
    strNumber.Format(u"%u", m_nUntitledCount + 1);
    pDoc->SetTitle(strName + strNumber);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCWSTR pszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc)
        return nullptr;
    // The new document must not close itself while its first frame is being made.
    const BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    // Restored before either failure path, since DestroyWindow below relies on the document's own
    // setting.
    pDoc->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        // Without a frame nothing else will close the document, so it is unlisted and then deleted
        // here.
        RemoveDocument(pDoc);
        delete pDoc;
        return nullptr;
    }
    const bool bOpened = pszPathName ? pDoc->OnOpenDocument(pszPathName) != FALSE : pDoc->OnNewDocument() != FALSE;
    if (!bOpened) {
        // The frame's going closes the document with it.
        pFrame->DestroyWindow();
        return nullptr;
    }
    if (pszPathName) {
        // Set after a successful load; from then on MatchDocType finds the document under this
        // path.
        pDoc->SetPathName(pszPathName);
    } else {
        SetDefaultTitle(pDoc);
        ++m_nUntitledCount;
    }
    // Comes last, so that the views first update with the data and title in place.
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
