#pragma once
// The application object: its start-up brings the process from nothing to a shown main frame
// with the unsaved documents of the previous run reopened, keeps the program to one instance
// per user by handing a second start over to the first, owns the auto-save settings and the
// recovery list, and at exit offers to empty the clipboard of the program's data and, unless
// it only forwarded its start, removes the recovery copies.

#include <memory>

#include "app/AutoSave.h"
#include "app/RecoverySite.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/WinAppEx.h"

class CCommandLineInfo;
class CContextMenuManager;
class CKeyboardManager;
class CMDIFrameWndEx;
class CShellWindows;

constexpr UINT kIdAppAbout = 57664;
constexpr UINT kIdHelpIndex = 57666;
constexpr UINT kIdHelpIndexToolbar = 35666;
constexpr UINT kIdTips = 35609;
constexpr UINT kIdContactUs = 33175;
constexpr UINT kIdHelpOnWeb = 35610;
constexpr UINT kIdIgnored1 = 33194;
constexpr UINT kIdIgnored2 = 33195;
constexpr UINT kIdTileHorizontally = 57651;
constexpr UINT kIdsClearClipboardQuestion = 7141;
constexpr UINT kIdsSocketsFailed = 363;
constexpr UINT kIdsOleFailed = 101;
constexpr DWORD kPrintRetryMismatch = 0x1009;
constexpr DWORD kPrintRetryNotFound = 0x100B;
constexpr DWORD kPrintRetryDefaultChanged = 0x100C;
constexpr int kStartUpFailedExitCode = 1;

// Where help and web pages are; settings of this build.
inline constexpr const WCHAR* kContactPageAddress = u"https://lumora.example.org/contact";
inline constexpr const WCHAR* kOnlineHelpAddress = u"https://lumora.example.org/help";

class CQLApp : public CWinAppEx, public CRecoveryHost {
public:
    // pWindows makes the frames and the view; null takes the stand-ins.
    explicit CQLApp(CShellWindows* pWindows = nullptr);
    ~CQLApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override { return CWinAppEx::OnIdle(lCount); }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR DoPrintDialog(CPrintDialog* pPD) override;
    // The four context menus of the program.
    void PreLoadState();

    CAutoSave& GetAutoSave() { return m_autoSave; }
    lumora::CSingleInstance& GetSingleInstance() { return m_instance; }
    int GetReopenedCount() const { return m_nReopened; }
    // TRUE when this start handed its command to the first instance.
    BOOL HasForwardedStart() const { return m_bForwarded; }
    BOOL IsRecovering() const { return m_autoSave.IsRecovering(); }
    CMDIFrameWndEx* GetMainFrame() const;

    // The main frame's timer 111: every open document's recovery copy brought up to date.
    void AutoSaveAllDocuments();
    // SIGTERM or SIGHUP: keeps every modified document for recovery and ends the process.
    [[noreturn]] void EndForSession();
    template <typename Work>
    void ForEachDocument(Work work);

    // CRecoveryHost
    CRecoveryDocument* OpenRecoveryCopy(LPCWSTR pszCopyPath) override;

    // Commands
    void OnAppAbout();
    void OnHelpIndex();
    void OnTips();
    void OnContactUs();
    void OnHelpOnWeb();
    void OnCheckForUpdates();
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    void OnIgnored() {}

protected:
    // The start-up steps, each FALSE to stop (QLAppStartUp.cpp).
    BOOL StartLibraries();
    BOOL StartPlatform(CCommandLineInfo& cmdInfo);
    BOOL StartSingleInstance(const CCommandLineInfo& cmdInfo);
    BOOL StartFirstInstance(const CCommandLineInfo& cmdInfo);
    void StartRegistry();
    BOOL StartLanguageAndLibraries();
    void StartSharedTables();
    void StartFlashControl();
    BOOL StartMainFrame();
    void StartAutoSave();
    BOOL FinishStartUp(CCommandLineInfo& cmdInfo);
    void TakeOemTitle();

    void AskToClearClipboard();

    CShellWindows* m_pWindows;
    std::unique_ptr<CContextMenuManager> m_pContextMenuManager;
    std::unique_ptr<CKeyboardManager> m_pKeyboardManager;
    CAutoSave m_autoSave;
    lumora::CSingleInstance m_instance;
    int m_nReopened = 0;
    BOOL m_bForwarded = FALSE;
    BOOL m_bStartFailed = FALSE;
    // Set once the previous run's copies were dealt with; before that, exit leaves them.
    BOOL m_bRecoveryListTaken = FALSE;
    BOOL m_bGdiplusStarted = FALSE;
    ULONG_PTR m_nGdiplusToken = 0;

    DECLARE_MESSAGE_MAP()
};

// The application object; null while the running application is not this program's.
CQLApp* GetQLApp();
// The program folder with a closing slash, in a buffer of 260 units; returns 1.
int GetModuleFolder(LPWSTR pszFolder);
