// The document's file road: new, open, save, save as, close, and the recovery copy's part in
// each.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "app/AutoSave.h"
#include "app/FileDialogs.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/SaveTempFiles.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

namespace {

constexpr UINT kDocImageGrowBytes = 1024 * 1024;
constexpr UINT kIdsBadFileFormat = 1308;
constexpr UINT kIdsSaveOverReadOnly = 34081;
constexpr UINT kIdsSaveOverChangedFile = 34082;

const StringTableEntry kSaveCheckStrings[] = {
    {kIdsSaveOverReadOnly, u"%1\n文件是只读的，不能保存在这个文件里。\n\n要以其他文件名保存吗？"},
    {kIdsSaveOverChangedFile, u"%1\n文件在打开以后已被其他程序修改。\n\n要覆盖这个文件吗？选择“否”以其他文件名保存。"},
};
LUMORA_REGISTER_STRINGS(kSaveCheckStrings);
// An opened document's first view shows the page at 100 per cent, with the flag that makes the
// view's next sizing fit the page to the window.
constexpr int kZoomAfterOpen = 9192;

// While a file is read or written the document is also the one being serialised, whose
// embedded files the records that refer to them look up.
class CLoadingScope {
public:
    explicit CLoadingScope(CQLDoc& doc)
        : m_doc(doc), m_bSaved(doc.IsLoading()), m_pSavedCurrent(GetCurrentDocument())
    {
        m_doc.SetLoading(TRUE);
        SetCurrentDocument(&m_doc);
    }
    ~CLoadingScope()
    {
        SetCurrentDocument(m_pSavedCurrent);
        m_doc.SetLoading(m_bSaved);
    }
    CLoadingScope(const CLoadingScope&) = delete;
    CLoadingScope& operator=(const CLoadingScope&) = delete;

private:
    CQLDoc& m_doc;
    BOOL m_bSaved;
    CDocumentSite* m_pSavedCurrent;
};

} // namespace

void CQLDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        NameTemplateDesign();
        CMemFile image(kDocImageGrowBytes);
        WriteImage(image);
        const auto nLength = static_cast<UINT>(image.GetLength());
        BYTE* pData = image.Detach();
        try {
            ar.Write(pData, nLength);
        } catch (...) {
            std::free(pData);
            throw;
        }
        std::free(pData);
    } else {
        ReadImage(ar);
    }
}

void CQLDoc::NameTemplateDesign()
{
    if (m_nKind != kDocKindTemplate && GetKindFromExtension(m_strSaveTarget) != kDocKindTemplate)
        return;
    auto* pMasters = dynamic_cast<CRichTextObj*>(GetPageContainer(kPageKindSlideMasters));
    if (pMasters == nullptr)
        return;
    const BOOL bPathChanged = m_bSaveReplaces && m_strSaveTarget.CompareNoCase(m_strPathName) != 0;
    pMasters->SetDesignNameFromPath(m_strSaveTarget, bPathChanged);
}

void CQLDoc::WriteImage(CMemFile& file)
{
    CLoadingScope loading(*this);
    CDocImage image;
    if (!BuildDocumentImage(*m_pDocData, m_strSaveTarget, EmbeddedFileSave::Referenced, image))
        AfxThrowUserException();  // the user has been told
    file.Write(image.Data(), static_cast<UINT>(image.Size()));
}

void CQLDoc::ReadImage(CArchive& ar)
{
    CFile* pFile = ar.GetFile();
    if (pFile == nullptr)
        AfxThrowFileException(CFileException::genericException);
    // Opening a document in a folder clears the save files its dead writers left there, and
    // finishes a save into the file that a dead writer began through another of its names.
    const std::string strNative = lumora::NativePath(pFile->GetFilePath());
    lumora::RemoveAbandonedSaveFiles(lumora::SaveFolderOf(strNative));
    (void)lumora::FinishPendingSaveOf(strNative);
    CLoadingScope loading(*this);
    if (m_nKind != kDocKindDocument && m_nKind != kDocKindTemplate) {
        AfxMessageBox(kIdsBadFileFormat, MB_OK);
        AfxThrowUserException();
    }
    auto pData = std::make_unique<CDocData>(this);
    if (!pData->InitNewDocument())
        AfxThrowMemoryException();
    // The header and its stated length are checked before the body is read into memory.
    pFile->SeekToBegin();
    {
        // The texts read lay themselves out with the fonts of the tables they are read with.
        struct CReadScope {
            CDocData*& pBeingRead;
            ~CReadScope() { pBeingRead = nullptr; }
        } scope{m_pDataBeingSetUp = pData.get()};
        if (!OpenDocumentFromFile(*pData, *pFile))
            AfxThrowUserException();  // the reader has told the user
    }
    ReplaceDocData(std::move(pData));
}

void CQLDoc::WriteDocumentImage(CMemFile& file, BOOL /*bWithHeader*/)
{
    // A recovery copy is always a whole file: the next start opens it like any document.
    WriteImage(file);
}

void CQLDoc::SetPathName(LPCWSTR pszPathName, BOOL bAddToMRU)
{
    m_strPreviousPath = m_strPathName;
    CAutoSave* pAutoSave = GetDocumentAutoSave();
    // A recovery copy being reopened is no file for the recent-file list.
    if (pAutoSave != nullptr && pAutoSave->IsRecovering())
        bAddToMRU = FALSE;
    CDocument::SetPathName(pszPathName, bAddToMRU);
    m_strFilePath = m_strPathName;
    m_fileIdentity = lumora::FileIdentityOf(lumora::NativePath(m_strPathName));
}

BOOL CQLDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    auto pData = std::make_unique<CDocData>(this);
    {
        struct CSetUpScope {
            CDocData*& pBeingSetUp;
            ~CSetUpScope() { pBeingSetUp = nullptr; }
        } scope{m_pDataBeingSetUp = pData.get()};
        if (!pData->InitNewDocument())
            return FALSE;
    }
    ReplaceDocData(std::move(pData));
    // Masters first: the first slide and its notes page take their placeholders from them.
    for (int nKind : {kPageKindSlideMasters, kPageKindNotesMasters, kPageKindHandoutMasters, kPageKindSlides,
                      kPageKindNotesPages}) {
        if (CDocPageContainer* pContainer = m_pDocData->GetContainer(nKind))
            pContainer->InitNewContent();
    }
    m_bReady = TRUE;
    CDocument::SetModifiedFlag(FALSE);
    if (CAutoSave* pAutoSave = GetDocumentAutoSave())
        pAutoSave->PrepareRecoveryCopy(*this);
    return TRUE;
}

BOOL CQLDoc::OnOpenDocument(LPCWSTR pszPathName)
{
    const CString strPath = pszPathName != nullptr ? pszPathName : u"";
    const int nDot = strPath.ReverseFind(u'.');
    m_strExtension = nDot >= 0 ? strPath.Mid(nDot) : CString();
    m_strExtension.MakeLower();
    m_nKind = GetKindFromExtension(strPath);
    // A folder is no document, whatever its name: it is reported as a file of the wrong form
    // rather than as a file the user may not read.
    if (PathIsDirectoryW(strPath)) {
        AfxMessageBox(kIdsBadFileFormat, MB_OK);
        return FALSE;
    }
    if (!CDocument::OnOpenDocument(pszPathName))
        return FALSE;
    CloseUntouchedBlankDocuments();
    m_bReady = TRUE;
    CAutoSave* pAutoSave = GetDocumentAutoSave();
    if (pAutoSave != nullptr && pAutoSave->IsRecovering()) {
        m_bRecovered = TRUE;
    } else {
        m_bRecovered = FALSE;
        // The copy belongs beside the file, so the path is known before the copy is made.
        if (pAutoSave != nullptr) {
            SetPathName(pszPathName, FALSE);
            pAutoSave->PrepareRecoveryCopy(*this);
        }
    }
    // The views, and with them the brief pane's page list, were pointed at the new data when
    // it replaced the old.
    if (CQLView* pView = GetFirstView())
        pView->SetZoom(kZoomAfterOpen);
    return TRUE;
}

void CQLDoc::CloseUntouchedBlankDocuments()
{
    CDocTemplate* pTemplate = GetDocTemplate();
    if (pTemplate == nullptr)
        return;
    std::vector<CDocument*> arrBlank;
    for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;) {
        CDocument* pDoc = pTemplate->GetNextDoc(pos);
        if (pDoc != this && pDoc->GetPathName().IsEmpty() && !pDoc->IsModified())
            arrBlank.push_back(pDoc);
    }
    for (CDocument* pDoc : arrBlank)
        pDoc->OnCloseDocument();
}

BOOL CQLDoc::OnSaveDocument(LPCWSTR pszPathName)
{
    m_strSaveTarget = pszPathName != nullptr ? pszPathName : u"";
    // The platform's save builds the whole image first and replaces the file in one move.
    return CDocument::OnSaveDocument(pszPathName);
}

void CQLDoc::WriteBackup() const
{
    const CString strBackup = m_strPathName + u".bak";
    if (PathFileExistsW(m_strPathName))
        (void)::CopyFileW(m_strPathName, strBackup, FALSE);
}

CString CQLDoc::InDocumentFolder(const CString& strName) const
{
    const int nNameSep = std::max(strName.ReverseFind(u'/'), strName.ReverseFind(u'\\'));
    const int nPathSep = std::max(m_strPathName.ReverseFind(u'/'), m_strPathName.ReverseFind(u'\\'));
    if (nNameSep >= 0 || nPathSep < 0)
        return strName;
    return m_strPathName.Left(nPathSep + 1) + strName;
}

BOOL CQLDoc::DoSave(LPCWSTR pszPathName, BOOL bReplace)
{
    if (!CDocument::IsModified())
        return TRUE;
    CAutoSave* pAutoSave = GetDocumentAutoSave();
    if (!m_bRecovered && pAutoSave != nullptr && pAutoSave->IsBackupOnSave() && !m_strPathName.IsEmpty())
        WriteBackup();
    CString strName = pszPathName != nullptr ? CString(pszPathName) : CString();
    if (strName.IsEmpty()) {
        strName = InDocumentFolder(ProposeSaveName(bReplace));
        CString strTitle;
        strTitle.LoadString(kIdsSaveDialogTitle);
        if (!BrowseDocumentFile(FALSE, strName, nullptr, strTitle))
            return FALSE;
    }
    AfxBeginWaitCursor();
    m_bSaveReplaces = bReplace;
    const BOOL bSaved = OnSaveDocument(strName);
    m_bSaveReplaces = FALSE;
    AfxEndWaitCursor();
    // A failed save wrote nothing over the target, so nothing is deleted: the file under that
    // name, if any, is the previous one.
    if (!bSaved)
        return FALSE;
    const CString strOldPath = m_strPathName;
    const CString strRecoveredFrom = m_strPreviousPath;
    if (bReplace)
        SetPathName(strName);
    if (pAutoSave != nullptr) {
        const BOOL bPathChanged = m_strPathName.CompareNoCase(strOldPath) != 0;
        // A recovered document's previous path is the copy it came from, which the save hook
        // lists for deletion; the new path name must not hide it.
        if (m_bRecovered)
            m_strPreviousPath = strRecoveredFrom;
        pAutoSave->OnDocumentSaved(*this, bPathChanged);
        m_bRecovered = FALSE;
        m_strPreviousPath = strOldPath;
    }
    return TRUE;
}

BOOL CQLDoc::DoFileSave()
{
    if (m_strPathName.IsEmpty() || m_bRecovered || !CDocument::IsModified())
        return CDocument::DoFileSave();
    const std::string strNative = lumora::NativePath(m_strPathName);
    if (lumora::PlainTargetRefusal(lumora::ResolveLinkedTarget(strNative)) == EACCES) {
        if (AfxMessageBox(AfxFormatString1(kIdsSaveOverReadOnly, m_strPathName), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return FALSE;
        return DoSave(nullptr);
    }
    const lumora::FileIdentity onDisk = lumora::FileIdentityOf(strNative);
    // A file that went is no version to lose; one that is not the one opened is.
    if (m_strFilePath == m_strPathName && onDisk.bExists && onDisk != m_fileIdentity) {
        switch (AfxMessageBox(AfxFormatString1(kIdsSaveOverChangedFile, m_strPathName), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: break;
        case IDNO: return DoSave(nullptr);
        default: return FALSE;
        }
    }
    return DoSave(m_strPathName);
}

void CQLDoc::OnCloseDocument()
{
    // The boards' running motions end with the document.
    GetMotionList().StopAll();
    if (CAutoSave* pAutoSave = GetDocumentAutoSave())
        pAutoSave->OnDocumentClosed(*this);
    CDocument::OnCloseDocument();  // may delete this
}
