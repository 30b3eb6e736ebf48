#pragma once
// CCommandLineInfo: what the command line asks of the application at start: a new document,
// open or print a file, show no splash. ParseParam sees each argument in turn (flags without
// their leading "/" or "-"); CWinApp::ProcessShellCommand carries the result out.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, RestartByRestartManager,
           FileNothing = -1 };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // pszParam is one argument; bFlag when it began with "/" or "-"; bLast for the last one.
    virtual void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const CString& strFlag);
    void ParseParamNotFlag(const CString& strParam);
    void ParseLast(BOOL bLast);

    // Arguments still expected after /pt (printer, driver, port).
    int m_nPrintToArgs = 0;
};
