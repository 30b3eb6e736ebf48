#include "app/QLApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "animation/AnimationPathManager.h"
#include "app/AboutDlg.h"
#include "app/AppViewCommandServices.h"
#include "app/CloseSignals.h"
#include "app/InstanceStart.h"
#include "app/QLDoc.h"
#include "app/ShellWindows.h"
#include "app/SplashWnd.h"
#include "app/UiLanguage.h"
#include "app/UpdateProgram.h"
#include "framework/DrawingContext.h"
#include "framework/TempFileList.h"
#include "platform/base/Memory.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/ShellOpen.h"
#include "platform/gdi/GdiplusStartup.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Input.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/WinMessages.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace {

const StringTableEntry kQLAppStrings[] = {
    {113, u"文档右键菜单"},
    {115, u"预览面板右键菜单"},
    {116, u"预览面板右键菜单"},
    {117, u"编辑路径"},
    {kIdsClearClipboardQuestion, u"剪贴板中含有Lumora数据，是否在退出时清空剪贴板？"},
    {kIdsSocketsFailed, u"Windows sockets 初始化失败"},
    {kIdsOleFailed, u"OLE 程序初始化失败。请确认 OLE 库程序是正确的版本。"},
};
LUMORA_REGISTER_STRINGS(kQLAppStrings);

struct ContextMenuEntry {
    UINT nNameId;
    UINT nMenuId;
};
constexpr ContextMenuEntry kContextMenus[] = {{113, 169}, {115, 477}, {116, 484}, {117, 513}};
constexpr UINT kIdTableDrawMode = 35478;
constexpr UINT kIdTableEraseMode = 35506;

// Any command ends the editing view's table drawing or erasing, except the two that switch
// it: ended first, each of them would only turn the mode on again.
void EndTableDrawingMode(UINT nCommand)
{
    if (nCommand == kIdTableDrawMode || nCommand == kIdTableEraseMode)
        return;
    if (auto* pView = dynamic_cast<CQLView*>(GetActivePageView()))
        pView->EndTableDrawingMode();
}

BOOL IsRetryablePrintError(DWORD dwError)
{
    return dwError == kPrintRetryMismatch || dwError == kPrintRetryNotFound || dwError == kPrintRetryDefaultChanged;
}

// Every outstanding lock released, then the block freed.
void FreePrinterBlock(HGLOBAL& hBlock)
{
    if (hBlock == nullptr)
        return;
    while ((::GlobalFlags(hBlock) & GMEM_LOCKCOUNT) != 0)
        if (!::GlobalUnlock(hBlock))
            break;
    ::GlobalFree(hBlock);
    hBlock = nullptr;
}

void OpenHelpFile(LPCWSTR pszPattern)
{
    // The help files are handed to the desktop like any document; a missing one is passed on
    // all the same and the desktop reports it.
    CString strPath;
    strPath.Format(pszPattern, static_cast<int>(GetUILanguage()));
    const CString strFull = lumora::ProgramFolder() + u"/" + strPath;
    (void)OpenDocumentWithDesktop(strFull);
}

} // namespace

CQLApp* GetQLApp()
{
    return dynamic_cast<CQLApp*>(AfxGetApp());
}

CAutoSave* GetDocumentAutoSave()
{
    CQLApp* pApp = GetQLApp();
    return pApp != nullptr ? &pApp->GetAutoSave() : nullptr;
}

int GetModuleFolder(LPWSTR pszFolder)
{
    CString strFolder = lumora::ProgramFolder();
    if (strFolder.IsEmpty() || (strFolder.Right(1) != u"/" && strFolder.Right(1) != u"\\"))
        strFolder += u'/';
    const int nCopy = std::min(strFolder.GetLength(), MAX_PATH - 1);
    std::copy(strFolder.GetString(), strFolder.GetString() + nCopy, pszFolder);
    pszFolder[nCopy] = 0;
    return 1;
}

BEGIN_MESSAGE_MAP(CQLApp, CWinAppEx)
    ON_COMMAND(kIdAppAbout, OnAppAbout)
    ON_COMMAND(kIdHelpIndex, OnHelpIndex)
    ON_COMMAND(kIdHelpIndexToolbar, OnHelpIndex)
    ON_COMMAND(kIdTips, OnTips)
    ON_COMMAND(kIdContactUs, OnContactUs)
    ON_COMMAND(kIdHelpOnWeb, OnHelpOnWeb)
    ON_COMMAND(kIdCheckForUpdates, OnCheckForUpdates)
    ON_UPDATE_COMMAND_UI(kIdCheckForUpdates, OnUpdateAlwaysEnabled)
    ON_COMMAND(kIdIgnored1, OnIgnored)
    ON_COMMAND(kIdIgnored2, OnIgnored)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

CQLApp::CQLApp(CShellWindows* pWindows)
    : CWinAppEx(u"Lumora"), m_pWindows(pWindows != nullptr ? pWindows : &GetStandInShellWindows())
{
}

CQLApp::~CQLApp()
{
    if (afxContextMenuManager == m_pContextMenuManager.get())
        afxContextMenuManager = nullptr;
    if (afxKeyboardManager == m_pKeyboardManager.get())
        afxKeyboardManager = nullptr;
}

CMDIFrameWndEx* CQLApp::GetMainFrame() const
{
    return dynamic_cast<CMDIFrameWndEx*>(m_pMainWnd);
}

void CQLApp::PreLoadState()
{
    if (!m_pContextMenuManager) {
        m_pContextMenuManager = std::make_unique<CContextMenuManager>();
        afxContextMenuManager = m_pContextMenuManager.get();
    }
    // The object menu of the editing view and the motion path editor's vertex menu are made
    // on first need; the slide browser's two are there from the start.
    RegisterObjectContextMenu();
    RegisterPathVertexMenu();
    for (const ContextMenuEntry& entry : kContextMenus)
        (void)m_pContextMenuManager->AddMenu(entry.nNameId, entry.nMenuId);
}

int CQLApp::ExitInstance()
{
    AskToClearClipboard();
    // The document copies this run made go with it, unless the clipboard kept data naming them.
    DeleteClipboardTempFiles();
    if (m_bGdiplusStarted) {
        Gdiplus::GdiplusShutdown(m_nGdiplusToken);
        m_bGdiplusStarted = FALSE;
    }
    // A start that ended before the previous run's copies were reopened leaves them for the
    // next start: deleting them would lose that work.
    if (m_instance.GetRole() == lumora::InstanceRole::Second || m_bRecoveryListTaken)
        EndInstance(m_instance, m_autoSave);
    RemoveAppViewCommandServices();
    CRichTextObj::ClearTemplatePreviewCache();
    const int nCode = CWinAppEx::ExitInstance();
    // A start that failed is no success, whatever the loop left in its code.
    return m_bStartFailed ? kStartUpFailedExitCode : nCode;
}

void CQLApp::AskToClearClipboard()
{
    if (m_bForwarded || !ClipboardHasProgramData())
        return;
    if (AfxMessageBox(kIdsClearClipboardQuestion, MB_YESNO) != IDYES)
        return;
    if (::OpenClipboard(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    PurgeOldClipboardTempFiles();
}

BOOL CQLApp::PreTranslateMessage(MSG* pMsg)
{
    // SIGINT: the user's close, through the save prompts. SIGTERM and SIGHUP: the session ends.
    if (pMsg->hwnd == nullptr && pMsg->message == GetCloseSignalMessage()) {
        // A close cannot go through the prompts while a modal box holds the frame: the work is
        // kept for recovery instead, as at a session's end.
        const BOOL bModal = m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr &&
                            !::IsWindowEnabled(m_pMainWnd->GetSafeHwnd());
        if (IsSessionEndSignal(pMsg->wParam) || bModal)
            EndForSession();
        if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
            OnAppExit();
        else
            ::PostQuitMessage(0);
        return TRUE;
    }
    if (pMsg->message == WM_COMMAND)
        EndTableDrawingMode(LOWORD(pMsg->wParam));
    // A press while the splash is up takes the splash down and goes no further.
    if (CSplashWnd::PreTranslateAppMessage(pMsg))
        return TRUE;
    CMDIFrameWndEx* pFrame = GetMainFrame();
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && pFrame != nullptr &&
        m_pWindows->IsTeachingMode(*pFrame)) {
        pFrame->SendMessage(WM_COMMAND, kIdTeachingMode, 0);
        return TRUE;
    }
    return CWinAppEx::PreTranslateMessage(pMsg);
}

INT_PTR CQLApp::DoPrintDialog(CPrintDialog* pPD)
{
    // The dialog frees the blocks it holds when it goes, so it works on copies of the
    // application's; the application takes copies of the dialog's choice back.
    PRINTDLGW defaults{};
    GetPrinterDeviceDefaults(&defaults);
    FreePrinterBlock(pPD->m_pd.hDevMode);
    FreePrinterBlock(pPD->m_pd.hDevNames);
    pPD->m_pd.hDevMode = defaults.hDevMode;
    pPD->m_pd.hDevNames = defaults.hDevNames;
    if (pPD->m_pd.hDevMode != nullptr) {
        if (auto* pMode = static_cast<DEVMODEW*>(::GlobalLock(pPD->m_pd.hDevMode))) {
            pMode->dmOrientation = pPD->m_pd.lCustData != 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            ::GlobalUnlock(pPD->m_pd.hDevMode);
        }
    }
    INT_PTR nResult = pPD->DoModal();
    while (nResult != IDOK && nResult != IDCANCEL && IsRetryablePrintError(::CommDlgExtendedError())) {
        // The printer changed under the dialog: both sets of blocks go.
        FreePrinterBlock(pPD->m_pd.hDevMode);
        FreePrinterBlock(pPD->m_pd.hDevNames);
        FreePrinterBlock(m_hDevMode);
        FreePrinterBlock(m_hDevNames);
        nResult = pPD->DoModal();
    }
    if (nResult == IDOK || nResult == IDCANCEL)
        ReplaceDevice(pPD->m_pd.hDevMode, pPD->m_pd.hDevNames);
    return nResult;
}

template <typename Work>
void CQLApp::ForEachDocument(Work work)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos != nullptr;)
            if (auto* pDoc = dynamic_cast<CQLDoc*>(pTemplate->GetNextDoc(docPos)))
                work(*pDoc);
    }
}

void CQLApp::AutoSaveAllDocuments()
{
    ForEachDocument([this](CQLDoc& doc) { m_autoSave.AutoSaveDocument(doc); });
}

// Nobody waits for an answer when the session ends, and a prompt would be killed with the
// program: every modified document goes into its recovery copy, which the next start
// reopens, and the program ends at once, leaving the copies and their list in place.
void CQLApp::EndForSession()
{
    ForEachDocument([this](CQLDoc& doc) { (void)m_autoSave.KeepForRecovery(doc); });
    std::fflush(nullptr);
    std::_Exit(0);
}

CRecoveryDocument* CQLApp::OpenRecoveryCopy(LPCWSTR pszCopyPath)
{
    return dynamic_cast<CQLDoc*>(OpenDocumentFile(pszCopyPath));
}

void CQLApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    (void)dlg.DoModal();
}

void CQLApp::OnHelpIndex() { OpenHelpFile(u"Language/Help%d.chm"); }
void CQLApp::OnTips() { OpenHelpFile(u"Language/Acrobat%d.chm"); }
void CQLApp::OnContactUs() { (void)OpenAddressWithDesktop(kContactPageAddress); }
void CQLApp::OnHelpOnWeb() { (void)OpenAddressWithDesktop(kOnlineHelpAddress); }
void CQLApp::OnCheckForUpdates() { (void)StartUpdateProgram(); }
void CQLApp::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
