/*
 * Turns command-line arguments, handed over one at a time, into a shell command, file and printer
 * names and run flags. Each argument goes to the flag or the plain parser and then to ParseLast,
 * which settles the command once the final one is in. State carries over between calls, so
 * arguments must come in their command-line order.
 */
#include "platform/ui/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(CString(pszParam));
    else
        ParseParamNotFlag(CString(pszParam));
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const CString& strFlag)
{
    if (strFlag.CompareNoCase(u"pt") == 0) {
        m_nShellCommand = FilePrintTo;
        m_nPrintToArgs = 3;
    } else if (strFlag.CompareNoCase(u"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (strFlag.CompareNoCase(u"dde") == 0) {
        m_bShowSplash = FALSE;
        m_nShellCommand = FileDDE;
    } else if (strFlag.CompareNoCase(u"embedding") == 0) {
        m_bShowSplash = FALSE;
        m_bRunEmbedded = TRUE;
    } else if (strFlag.CompareNoCase(u"automation") == 0) {
        m_bShowSplash = FALSE;
        m_bRunAutomated = TRUE;
    } else if (strFlag.CompareNoCase(u"register") == 0 || strFlag.CompareNoCase(u"regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (strFlag.CompareNoCase(u"unregister") == 0 || strFlag.CompareNoCase(u"unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (strFlag.CompareNoCase(u"nosplash") == 0) {
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const CString& strParam)
{
    // The first plain argument is the file. With "/pt a.txt P D O" the count then runs 3, 2, 1,
    // making P the printer, D the driver and O the port; at 0 further arguments are dropped.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = strParam;
        return;
    }
    if (m_nShellCommand != FilePrintTo || m_nPrintToArgs == 0)
        return;
    // After the file, /pt takes the printer, the driver and the port.
    if (m_nPrintToArgs == 3)
        m_strPrinterName = strParam;
    else if (m_nPrintToArgs == 2)
        m_strDriverName = strParam;
    else
        m_strPortName = strParam;
    --m_nPrintToArgs;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // An explicit command such as /p is kept, since only FileNew is replaced. The file test comes
    // first, so an embedded run with a file ends as FileOpen and one without as FileNothing.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    if (bLast && m_nShellCommand == FileNew && m_bRunEmbedded)
        m_nShellCommand = FileNothing;
}
