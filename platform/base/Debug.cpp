/*
 * Writes assertion failures and trace text to standard error and finds out whether a debugger is
 * attached. A failed assertion prints its message, passes through DebugBreak and then aborts.
 * Tracing depends on an environment variable, and each write is flushed so that the text survives
 * a crash.
 */
#include "platform/base/Debug.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>


void AfxAssertFailedLine(const char* pszFile, int nLine, const char* pszExpression)
{
    std::fprintf(stderr, "Assertion failed: %s, %s(%d)\n", pszExpression, pszFile, nLine);
    std::fflush(stderr);
    DebugBreak();
    std::abort();
}

BOOL AfxIsTraceEnabled()
{
    // Read every time, so a test can switch tracing on and off.
    const char* pszValue = std::getenv("LUMORA_TRACE");
    return pszValue != nullptr && *pszValue != '\0';
}

// Does not test AfxIsTraceEnabled itself; the AfxTrace template does that before it formats.
void AfxTraceWrite(const CString& strText)
{
    const std::string strUtf8 = Utf16ToUtf8(strText);
    std::fwrite(strUtf8.data(), 1, strUtf8.size(), stderr);
    std::fflush(stderr);
}

void AfxTrace(const char* pszFormat, ...)
{
    if (!AfxIsTraceEnabled() || pszFormat == nullptr)
        return;
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(stderr, pszFormat, args);
    va_end(args);
    std::fflush(stderr);
}

// Linux reports the tracer's process id in this file, 0 when there is none. If the file cannot be
// opened, the answer is FALSE.
BOOL IsDebuggerPresent()
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr)
        return FALSE;
    char szLine[256];
    long nTracerPid = 0;
    while (std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
        if (std::strncmp(szLine, "TracerPid:", 10) == 0) {
            nTracerPid = std::strtol(szLine + 10, nullptr, 10);
            break;
        }
    }
    std::fclose(pFile);
    return nTracerPid != 0 ? TRUE : FALSE;
}

void DebugBreak()
{
    // Without a debugger SIGTRAP would end the program, so it is raised only under one.
    if (IsDebuggerPresent())
        std::raise(SIGTRAP);
}
