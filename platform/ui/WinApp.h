#pragma once
// The UI thread and the application object: the message loop with idle processing and
// pre-translation, the main window, the application's start and end, its document templates
// (through the document manager), the recent-file list, the command line and the printer.

#include "platform/base/WinAppProfile.h"
#include "platform/ui/CmdTarget.h"

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CPrintDialog;
class CRecentFileList;
struct PRINTDLGW;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override = default;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    MSG m_msgCur{};

    virtual BOOL InitInstance() { return FALSE; }
    // Runs the message loop until WM_QUIT (or until the host has no more input); returns
    // ExitInstance's result.
    virtual int Run();
    // Pre-translation: the window the message is for and its parents up to the main window,
    // then the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount 0 updates the main window's bars and menus; temporary objects are freed.
    // Returns TRUE while more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

protected:
    MSG m_msgLastMouseMove{};
    int m_nDisablePumpCount = 0;
};

class CWinApp : public CWinThread, public CWinAppProfile {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCWSTR pszAppName = nullptr);
    // The application object of a shared library: it keeps the library's own state and never
    // becomes the process's (AfxGetApp stays the program's). Its m_hInstance stays null.
    struct LibraryApp {};
    explicit CWinApp(LibraryApp);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 1;  // SW_SHOWNORMAL

    virtual BOOL InitApplication() { return TRUE; }
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    virtual int DoMessageBox(LPCWSTR pszPrompt, UINT nType, UINT nIDPrompt);

    // ---- Documents
    // The manager is made on the first template when the application has none yet.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;
    virtual CDocument* OpenDocumentFile(LPCWSTR pszFileName);
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();

    // ---- Recent files, kept in the profile section "Recent File List"
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCWSTR pszPathName);
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // ---- Command line
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New document, open or print the named file; FALSE when the command failed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // ---- Printer
    // The printer's settings (device mode and names handles), the default printer's until set.
    BOOL GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg);
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // Takes the default printer when none is held (or always with bForceDefaults).
    void UpdatePrinterSelection(BOOL bForceDefaults);
    // The application keeps copies of the given printer blocks (the old ones are freed).
    void ReplaceDevice(HGLOBAL hDevMode, HGLOBAL hDevNames);
    void OnFilePrintSetup();

    CDocManager* m_pDocManager = nullptr;          // owned: deleted in the destructor
    CRecentFileList* m_pRecentFileList = nullptr;  // owned: deleted in the destructor
    HGLOBAL m_hDevMode = nullptr;   // owned: freed in the destructor
    HGLOBAL m_hDevNames = nullptr;  // owned: freed in the destructor
    // Pages a print preview shows at once; 0 leaves it to the preview.
    UINT m_nNumPreviewPages = 0;

    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCWSTR pszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCWSTR pszIconName) const;

    DECLARE_MESSAGE_MAP()
};

// The program's arguments as main received them (UTF-8), for ParseCommandLine.
void LumoraSetCommandLineArguments(int argc, const char* const* argv);

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
// Runs an application: InitApplication, InitInstance, then the loop; ExitInstance runs when
// InitInstance fails too. Returns the exit code.
int AfxWinRun(CWinApp* pApp);
// Pre-translation through the thread object when there is one, else the window tree.
BOOL AfxPreTranslateMessage(MSG* pMsg);
void AfxPostQuitMessage(int nExitCode);
