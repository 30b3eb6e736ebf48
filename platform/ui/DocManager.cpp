/*
 * Keeps the list of document templates and routes the document commands to them. The open command
 * runs the file dialog, hands the path to the application object when there is one, and
 * OpenDocumentFile asks the templates in turn how well the path suits them. List order matters: it
 * decides which template makes a new document, which one sets the default extension and which one
 * wins a tie. Until a template is added, no document can be made or opened.
 */
#include "platform/ui/DocManager.h"

#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

namespace lumora::docmanager {
namespace {

// "name|*.ext|" for one template, or nothing when it names no filter.
CString TemplateFilter(const CDocTemplate& tmpl, CString* pDefExt)
{
    CString strName;
    CString strExt;
    if (!tmpl.GetDocString(strName, CDocTemplate::filterName) || !tmpl.GetDocString(strExt, CDocTemplate::filterExt))
        return CString();
    // The first template to get here sets the default extension, without its dot: ".txt" gives
    // "txt" here but "*.txt" in the filter.
    if (pDefExt && pDefExt->IsEmpty())
        *pDefExt = strExt.Left(1) == u"." ? strExt.Mid(1) : strExt;
    return strName + u"|*" + strExt + u"|";
}

// Shows a document's first frame: restores a minimised MDI child and activates it.
void ActivateDocument(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pDoc->GetNextView(pos);
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (pFrame)
        pFrame->ActivateFrame();
}

} // namespace
} // namespace lumora::docmanager

// Defaulted here because deleting the templates needs the full CDocTemplate, which the header only
// declares.
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_arrTemplates.emplace_back(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    // A position is the index plus one, so that null can mean the end of the list.
    return m_arrTemplates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    const auto n = reinterpret_cast<UINT_PTR>(pos);
    if (n == 0 || n > m_arrTemplates.size()) {
        pos = nullptr;
        return nullptr;
    }
    // With two templates, position 1 yields the first and becomes 2; position 2 yields the second
    // and becomes null.
    pos = n < m_arrTemplates.size() ? reinterpret_cast<POSITION>(n + 1) : nullptr;
    return m_arrTemplates[n - 1].get();
}

int CDocManager::GetDocumentCount() const
{
    int nCount = 0;
    for (const auto& pTemplate : m_arrTemplates)
        for (POSITION pos = pTemplate->GetFirstDocPosition(); pos; pTemplate->GetNextDoc(pos))
            ++nCount;
    return nCount;
}

void CDocManager::OnFileNew()
{
    if (m_arrTemplates.empty())
        return;
    // FIXME: with several templates the user picks one in the new-document dialog, which no
    // program of ours needs yet; the first template makes the document.
    m_arrTemplates.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString strName;
    if (!DoPromptFileName(strName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strName);
    else
        OpenDocumentFile(strName);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    LumoraRegisterAppStrings();
    CString strFilter;
    CString strDefExt;
    if (pTemplate) {
        strFilter = lumora::docmanager::TemplateFilter(*pTemplate, &strDefExt);
    } else {
        for (const auto& p : m_arrTemplates)
            strFilter += lumora::docmanager::TemplateFilter(*p, &strDefExt);
    }
    CString strAll;
    strAll.LoadString(AFX_IDS_ALLFILTER);
    // The double bar ends the whole list, for example "Text|*.txt|All|*.*||".
    strFilter += strAll + u"|*.*||";
    CString strTitle;
    strTitle.LoadString(nIDSTitle);
    CFileDialog dlg(bOpenFileDialog, strDefExt.IsEmpty() ? nullptr : strDefExt.GetString(),
                    fileName.IsEmpty() ? nullptr : fileName.GetString(), lFlags | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    strFilter, AfxGetMainWnd());
    // The dialog structure holds a bare pointer, so strTitle has to live until DoModal returns.
    dlg.m_ofn.lpstrTitle = strTitle;
    // On cancel the caller's fileName keeps the proposed name.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

CDocument* CDocManager::OpenDocumentFile(LPCWSTR pszFileName)
{
    if (!pszFileName || !*pszFileName)
        return nullptr;
    CDocTemplate* pBest = nullptr;
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    for (const auto& p : m_arrTemplates) {
        CDocument* pOpen = nullptr;
        const CDocTemplate::Confidence match = p->MatchDocType(pszFileName, pOpen);
        // An open document ends the search at once, even if an earlier template already matched by
        // extension.
        if (match == CDocTemplate::yesAlreadyOpen) {
            lumora::docmanager::ActivateDocument(pOpen);
            return pOpen;
        }
        // The comparison is strict, so of two equal matches the earlier template stays chosen.
        if (match > best) {
            best = match;
            pBest = p.get();
        }
    }
    return pBest ? pBest->OpenDocumentFile(pszFileName) : nullptr;
}

// Stops at the first template that reports FALSE; documents saved before that stay saved.
BOOL CDocManager::SaveAllModified()
{
    for (const auto& p : m_arrTemplates)
        if (!p->SaveAllModified())
            return FALSE;
    return TRUE;
}

// Does not call SaveAllModified, so a caller that wants unsaved changes handled runs that first.
void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (const auto& p : m_arrTemplates)
        p->CloseAllDocuments(bEndSession);
}
