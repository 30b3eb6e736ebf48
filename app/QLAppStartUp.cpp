// The application's start-up, step by step. Steps that only prepare a Windows facility with no
// meaning here (sockets, common controls, OLE, the rich edit library, control containment, the
// shared UI fonts of systems before Vista, the Flash control) succeed and do nothing.
#include <fenv.h>
#include <cstdlib>
#include <ctime>

#include "app/DLLManager.h"
#include "app/AppViewCommandServices.h"
#include "app/DialogLibraryBinding.h"
#include "app/InstanceStart.h"
#include "app/MainFrame.h"
#include "app/MultiOpenDocManager.h"
#include "app/QLApp.h"
#include "app/SplashWnd.h"
#include "app/QLDoc.h"
#include "app/RecoveryList.h"
#include "app/ShellWindows.h"
#include "app/UiLanguage.h"
#include "formula/EquationStyle.h"
#include "framework/HeapPool.h"
#include "framework/TempFileList.h"
#include "platform/base/File.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/StdioFile.h"
#include "platform/gdi/GdiplusStartup.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/base/Random.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/WinMessages.h"
#include "slides/SlidePanData.h"
#include "view/ClipboardFormats.h"
#include "view/QLViewCommandMap.h"
#include "view/ToolResources.h"
#include "view/UiResources.h"

namespace {

const StringTableEntry kStartUpStrings[] = {
    {kIdrDocumentTemplate, u"\n幻灯片\n幻灯片\nLumora 文件(*.lmd)\n.lmd\nLumora.Document\nLumora 文件"},
    {kIdrMainFrame, u"Lumora"},
};
LUMORA_REGISTER_STRINGS(kStartUpStrings);

constexpr SIZE_T kHeapPoolReserve = 4194304;
constexpr int kRecentFileCount = 4;

// A path handed to the first instance must mean the same file there, whatever its folder.
CString AbsolutePath(const CString& strPath)
{
    if (strPath.IsEmpty() || lumora::IsPathSeparator(strPath[0]))
        return strPath;
    return lumora::CurrentFolder() + u"/" + strPath;
}

StartCommand StartCommandOf(const CCommandLineInfo& cmdInfo)
{
    switch (cmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: return StartCommand::FileNew;
    case CCommandLineInfo::FileOpen: return StartCommand::FileOpen;
    default: return StartCommand::Other;
    }
}

} // namespace

BOOL CQLApp::InitInstance()
{
    m_bStartFailed = TRUE;  // until the last step is reached
    CCommandLineInfo cmdInfo;
    if (!StartLibraries() || !StartPlatform(cmdInfo) || !StartSingleInstance(cmdInfo) || !StartFirstInstance(cmdInfo))
        return FALSE;
    StartRegistry();
    if (!StartLanguageAndLibraries())
        return FALSE;
    StartSharedTables();
    StartFlashControl();
    if (!StartMainFrame())
        return FALSE;
    StartAutoSave();
    if (!FinishStartUp(cmdInfo))
        return FALSE;
    m_bStartFailed = FALSE;
    return TRUE;
}

// Step 1 (step 2, sockets, has nothing to prepare).
BOOL CQLApp::StartLibraries()
{
    return InitLibraryManager();
}

// Step 3: the platform's own start, the command line and GDI+.
BOOL CQLApp::StartPlatform(CCommandLineInfo& cmdInfo)
{
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        cmdInfo.m_strFileName = AbsolutePath(cmdInfo.m_strFileName);
    Gdiplus::GdiplusStartupInput input;
    m_bGdiplusStarted = Gdiplus::GdiplusStartup(&m_nGdiplusToken, &input, nullptr) == Gdiplus::Ok;
    return TRUE;
}

// Step 4: a second start hands its command to the first instance and ends.
BOOL CQLApp::StartSingleInstance(const CCommandLineInfo& cmdInfo)
{
    lumora::HandOverResult result = lumora::HandOverResult::Accepted;
    if (ForwardSecondStart(m_instance, StartCommandOf(cmdInfo), cmdInfo.m_strFileName, &result))
        return TRUE;
    m_bForwarded = TRUE;
    // The hand-over was the whole job: it ends without a window, successfully only when the
    // first instance took the request.
    m_bStartFailed = result != lumora::HandOverResult::Accepted;
    return FALSE;
}

// Step 5: what only the first instance prepares.
BOOL CQLApp::StartFirstInstance(const CCommandLineInfo& cmdInfo)
{
    CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash);
    PurgeOldTempFiles();
    if (!InitHeapPool(kHeapPoolReserve, 0))
        return FALSE;
    if (m_pDocManager == nullptr)
        m_pDocManager = new CMultiOpenDocManager;
    return TRUE;
}

// Step 6.
void CQLApp::StartRegistry()
{
    SetRegistryKey(kLumoraRegistryKey);
    std::free(const_cast<WCHAR*>(m_pszProfileName));
    const size_t nBytes = (std::char_traits<WCHAR>::length(kLumoraProfileName) + 1) * sizeof(WCHAR);
    auto* pszProfile = static_cast<WCHAR*>(std::malloc(nBytes));
    std::char_traits<WCHAR>::copy(pszProfile, kLumoraProfileName, nBytes / sizeof(WCHAR));
    m_pszProfileName = pszProfile;
    LoadStdProfileSettings(kRecentFileCount);
    SetRegistryBase(u"UI");
    m_autoSave.GetRecoveryList().SetPath(InitRecoveryListPath());
}

// Steps 7 and 8.
BOOL CQLApp::StartLanguageAndLibraries()
{
    InitUiLanguage(*this);
    return BindDialogLibraryCallbacks() == 1;
}

// Step 9: the program-wide tables. The context-menu manager is made here.
void CQLApp::StartSharedTables()
{
    // The screen's record with its pattern brushes and cursors, and the selection feedback's
    // bitmap and brushes; a program that made them before the start keeps those.
    (void)GetUiResources();
    (void)CreateToolResources();
    FillSlidePanData();
    // The profile's formula style, when it has one, replaces the built-in table.
    (void)LoadDefaultEquationStyle();
    InstallEquationStyleTable();
    CMainFrame::RefreshFontList();
    InstallAppViewCommandServices();
    InstallViewCommandFamilyHandlers();
    RegisterClipboardFormats();
    // The exit purge keeps the clipboard's backing files while the clipboard holds our data.
    SetClipboardDataTest(&ClipboardHasProgramData);
    PreLoadState();
    if (!m_pKeyboardManager) {
        m_pKeyboardManager = std::make_unique<CKeyboardManager>();
        afxKeyboardManager = m_pKeyboardManager.get();
    }
}

// Step 10: the Flash control is not part of this system; its load succeeds by having nothing
// to load, and no message is shown.
void CQLApp::StartFlashControl() {}

// Steps 11 to 13.
BOOL CQLApp::StartMainFrame()
{
    AddDocTemplate(new CMultiDocTemplate(kIdrDocumentTemplate, RUNTIME_CLASS(CQLDoc), m_pWindows->GetChildFrameClass(),
                                         m_pWindows->GetViewClass()));
    CMDIFrameWndEx* pFrame = m_pWindows->CreateMainFrame();
    if (pFrame == nullptr)
        return FALSE;
    m_pMainWnd = pFrame;
    m_instance.SetTargetWindow(pFrame->GetSafeHwnd());
    pFrame->DragAcceptFiles();
    return TRUE;
}

// Steps 14 to 16.
void CQLApp::StartAutoSave()
{
    m_autoSave.ApplySettings(ReadAutoSaveSettings(*this));
    m_nReopened = m_autoSave.ReopenRecoveryCopies(*this);
    m_bRecoveryListTaken = TRUE;
    if (m_autoSave.IsEnabled())
        if (CMDIFrameWndEx* pFrame = GetMainFrame())
            m_pWindows->StartAutoSaveTimer(*pFrame, m_autoSave.GetInterval());
}

// Steps 17 to 21.
BOOL CQLApp::FinishStartUp(CCommandLineInfo& cmdInfo)
{
    // A document that cannot be opened has told the user why; the editor stays open without
    // it, as after closing a document. Other commands that fail (printing from the command line
    // ends the run by design) end the start.
    if (!ProcessShellCommand(cmdInfo) && cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen)
        return FALSE;
    ::fedisableexcept(FE_ALL_EXCEPT);
    CMDIFrameWndEx* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return FALSE;
    pFrame->ShowWindow(m_nCmdShow);
    pFrame->UpdateWindow();
    if (m_nReopened > 0)
        pFrame->SendMessage(WM_COMMAND, kIdTileHorizontally, 0);
    TakeOemTitle();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    PlatformSrand(static_cast<unsigned>(std::time(nullptr)));
    return TRUE;
}

void CQLApp::TakeOemTitle()
{
    CStdioFile file;
    if (!file.Open(lumora::ProgramFolder() + u"/OEM.txt", CFile::modeRead | CFile::typeText))
        return;
    CString strLine;
    if (file.ReadString(strLine) && m_pMainWnd != nullptr)
        m_pMainWnd->SetWindowText(strLine);
}
