// The file road of CDocument: open, save, save as, the save-modified prompt and closing.
#include "platform/ui/Document.h"

#include <cerrno>
#include <cstdlib>

#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

BOOL CDocument::OnOpenDocument(LPCWSTR pszPathName)
{
    CFile file;
    CFileException fe;
    if (!pszPathName || !file.Open(pszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(pszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while loading, so a half-read document is never taken as saved
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(pszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR pszPathName)
{
    if (!pszPathName || !*pszPathName)
        return FALSE;
    CMemFile image;
    try {
        CArchive ar(&image, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        ReportSaveLoadException(pszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    const auto nBytes = static_cast<size_t>(image.GetLength());
    BYTE* pData = image.Detach();
    int nError = 0;
    const bool bWritten = lumora::WriteFileAtomically(Utf16ToUtf8(pszPathName), pData, nBytes, &nError);
    std::free(pData);
    if (!bWritten) {
        // The cause the system gave: a full disk, a folder that refuses, or one that is
        // missing, where no file name could be made and the path itself is wrong.
        const int nCause = nError == ENOENT ? CFileException::badPath : CFileException::ErrnoToException(nError);
        CFileException fe(nCause, nError, pszPathName);
        ReportSaveLoadException(pszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCWSTR, CException* e, BOOL, UINT nIDPDefault)
{
    if (e && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;  // the thrower has told the user already
    LumoraRegisterAppStrings();
    CString strText = e ? e->GetErrorText() : CString();
    if (strText.IsEmpty())
        strText.LoadString(nIDPDefault);
    AfxMessageBox(strText, MB_ICONEXCLAMATION);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    LumoraRegisterAppStrings();
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (strName.IsEmpty())
        strName.LoadString(AFX_IDS_UNTITLED);
    const CString strPrompt = AfxFormatString1(AFX_IDP_ASK_TO_SAVE, strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still showing the document keeps it; only the last one asks.
    for (CView* pView : m_arrViews) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::DoSave(LPCWSTR pszPathName, BOOL bReplace)
{
    CString strName = pszPathName ? CString(pszPathName) : CString();
    if (strName.IsEmpty()) {
        strName = m_strPathName;
        if (bReplace && strName.IsEmpty()) {
            strName = m_strTitle;
            // A title is no file name: cut it before characters a path cannot carry.
            const int nBad = strName.FindOneOf(u" #%;/\\");
            if (nBad >= 0)
                strName = strName.Left(nBad);
            CString strExt;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty())
                strName += strExt;
        }
        CWinApp* pApp = AfxGetApp();
        if (!pApp || !pApp->DoPromptFileName(strName, AFX_IDS_SAVEFILE, 0, FALSE,
                                             m_pDocTemplate))
            return FALSE;
    }
    AfxBeginWaitCursor();
    const BOOL bSaved = OnSaveDocument(strName);
    AfxEndWaitCursor();
    if (!bSaved)
        return FALSE;
    if (bReplace)
        SetPathName(strName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A document without a file, or whose file went read-only, asks for a name.
    if (m_strPathName.IsEmpty())
        return DoSave(nullptr);
    const DWORD dwAttrib = ::GetFileAttributesW(m_strPathName);
    if (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
