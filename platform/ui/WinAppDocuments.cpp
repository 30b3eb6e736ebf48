// CWinApp's documents, recent files, command line and printer.
#include "platform/ui/WinApp.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Memory.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/RecentFileList.h"

namespace lumora::winapp {
namespace {

// The function-local static is built on the first call, so the list can be filled and read
// whatever the order in which other globals are set up.
std::vector<CString>& Arguments()
{
    static std::vector<CString> arr;
    return arr;
}

// A copy of a global block: the print dialog frees the blocks it holds when it goes, so the
// application and the dialog each keep their own.
HGLOBAL DuplicateGlobal(HGLOBAL hSource)
{
    // A null handle gives a null copy, so callers can pass a block that was never set.
    if (!hSource)
        return nullptr;
    const SIZE_T nBytes = ::GlobalSize(hSource);
    // The block is movable, the kind the print dialog structures expect, so its bytes are
    // reachable only between GlobalLock and GlobalUnlock.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    const void* pSource = ::GlobalLock(hSource);
    void* pCopy = hCopy ? ::GlobalLock(hCopy) : nullptr;
    if (pSource && pCopy)
        std::memcpy(pCopy, pSource, nBytes);
    if (pCopy)
        ::GlobalUnlock(hCopy);
    if (pSource)
        ::GlobalUnlock(hSource);
    // A copy that could not be filled is freed, so the caller gets either a full copy or null.
    if (hCopy && (!pSource || !pCopy)) {
        ::GlobalFree(hCopy);
        return nullptr;
    }
    return hCopy;
}

// Takes ownership of hNew and frees the block held before; a null hNew just clears the holder.
// Passing the handle already held changes nothing, because freeing it first would leave hHeld
// pointing at a released block.
void ReplaceGlobal(HGLOBAL& hHeld, HGLOBAL hNew)
{
    if (hHeld == hNew)
        return;
    if (hHeld)
        ::GlobalFree(hHeld);
    hHeld = hNew;
}

constexpr const WCHAR* kRecentFileSection = u"Recent File List";
constexpr const WCHAR* kRecentFileEntry = u"File%d";

} // namespace
} // namespace lumora::winapp

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

void LumoraSetCommandLineArguments(int argc, const char* const* argv)
{
    // Each call replaces the earlier list. The loop starts at 1 because argv[0] is the program
    // itself, and a null entry becomes an empty string so that the later arguments keep their
    // positions.
    auto& arr = lumora::winapp::Arguments();
    arr.clear();
    for (int i = 1; i < argc && argv; ++i)
        arr.push_back(Utf8ToUtf16(argv[i] ? argv[i] : ""));
}

// ---- Documents ---------------------------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The manager exists only once a template has been added. The document methods below therefore
    // test for it and answer as an application without documents would.
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

int CWinApp::GetOpenDocumentCount() const { return m_pDocManager ? m_pDocManager->GetDocumentCount() : 0; }

CDocument* CWinApp::OpenDocumentFile(LPCWSTR pszFileName)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(pszFileName) : nullptr;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    return m_pDocManager && m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

// Without a manager there is nothing to save, so the answer is TRUE and a caller that is about to
// close may go on.
BOOL CWinApp::SaveAllModified() { return !m_pDocManager || m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit()
{
    // WM_CLOSE is sent rather than the window destroyed, so leaving through the command takes the
    // same path as closing the main window, including its chance to refuse.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---- Recent files --------------------------------------------------------------------------------

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The old list is dropped and the pointer cleared before the test for 0. A call with 0 thus
    // turns the recent-file list off, and the other recent-file methods then find no list.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, lumora::winapp::kRecentFileSection,
                                            lumora::winapp::kRecentFileEntry, static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCWSTR pszPathName)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(pszPathName);
    // Written at once, so the list survives a run that does not end cleanly.
    m_pRecentFileList->WriteList();
}

// Returns FALSE when there is no list or the slot is empty, which lets the command travel on to
// other handlers. TRUE means that the command was dealt with, even when the file could not be
// opened.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    // The ids run in step with the list: ID_FILE_MRU_FILE1 + 2 gives index 2, the third entry.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    // The path is held in a string of its own, so it does not depend on the list entry while the
    // document opens.
    const CString strPath = (*m_pRecentFileList)[nIndex];
    if (strPath.IsEmpty())
        return FALSE;
    // A file that no longer opens leaves the list.
    if (!OpenDocumentFile(strPath)) {
        m_pRecentFileList->Remove(nIndex);
        m_pRecentFileList->WriteList();
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

// ---- Command line ----------------------------------------------------------------------------------

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // With no arguments ParseParam is not called at all, and rCmdInfo keeps the values it came
    // with.
    const auto& arr = lumora::winapp::Arguments();
    for (size_t i = 0; i < arr.size(); ++i) {
        const CString& str = arr[i];
        // "/p" is a flag, "/home/a.lmd" an absolute path: a flag word holds no further slash.
        const BOOL bFlag =
            !str.IsEmpty() && (str[0] == u'-' || (str[0] == u'/' && str.GetLength() > 1 && str.Find(u'/', 1) < 0))
                ? TRUE
                : FALSE;
        // Flags go on without their first character: "-p" arrives as "p" with bFlag TRUE, while
        // "/home/a.lmd" has a second slash at index 5 and arrives whole as a file name. A lone "/"
        // is too short to be a flag. The last argument is marked: of three, the one at index 2.
        // The temporary from Mid lives until the call returns, so its pointer is valid only during
        // ParseParam.
        rCmdInfo.ParseParam(bFlag ? str.Mid(1).GetString() : str.GetString(), bFlag, i + 1 == arr.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // An application without document templates has nothing to create, and that must not count
        // as a failed start.
        if (!m_pDocManager)
            return TRUE;
        OnFileNew();
        // OnFileNew returns nothing, so success is read from the number of open documents.
        return GetOpenDocumentCount() > 0;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (!pDoc)
            return FALSE;
        // Only the document's first view gets the print command. SendMessage returns after the
        // view has handled it, so the close message below cannot overtake it.
        POSITION pos = pDoc->GetFirstViewPosition();
        if (CView* pView = pDoc->GetNextView(pos))
            pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // Printing from the command line ends the run.
        if (m_pMainWnd && m_pMainWnd->m_hWnd)
            m_pMainWnd->SendMessage(WM_CLOSE);
        return FALSE;
    }
    default:
        return TRUE;
    }
}

// ---- Printer ----------------------------------------------------------------------------------------

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg)
{
    // Fills only the two handles of the structure. The result tells whether a printer is known,
    // judged by the names block alone.
    if (!pPrintDlg)
        return FALSE;
    UpdatePrinterSelection(FALSE);
    // The caller gets copies it may free.
    pPrintDlg->hDevMode = lumora::winapp::DuplicateGlobal(m_hDevMode);
    pPrintDlg->hDevNames = lumora::winapp::DuplicateGlobal(m_hDevNames);
    return m_hDevNames != nullptr;
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    // The names block marks that a printer is held, so an earlier choice survives unless the
    // defaults are forced.
    if (m_hDevNames && !bForceDefaults)
        return;
    CPrintDialog dlg(FALSE);
    if (dlg.GetDefaults())
        ReplaceDevice(dlg.m_pd.hDevMode, dlg.m_pd.hDevNames);
}

// The copies are made before the held blocks are freed, so passing the application's own handles
// works too. The caller keeps ownership of what it passed in.
void CWinApp::ReplaceDevice(HGLOBAL hDevMode, HGLOBAL hDevNames)
{
    lumora::winapp::ReplaceGlobal(m_hDevMode, lumora::winapp::DuplicateGlobal(hDevMode));
    lumora::winapp::ReplaceGlobal(m_hDevNames, lumora::winapp::DuplicateGlobal(hDevNames));
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    PRINTDLGW pd{};
    // The copies in pd pass to the dialog in the next two calls, which free what the dialog held
    // before. Nothing in pd is left to free here.
    GetPrinterDeviceDefaults(&pd);
    lumora::winapp::ReplaceGlobal(pPD->m_pd.hDevMode, pd.hDevMode);
    lumora::winapp::ReplaceGlobal(pPD->m_pd.hDevNames, pd.hDevNames);
    const INT_PTR nResult = pPD->DoModal();
    // The dialog's choice becomes the application's.
    ReplaceDevice(pPD->m_pd.hDevMode, pPD->m_pd.hDevNames);
    return nResult;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE);
    DoPrintDialog(&dlg);
}
