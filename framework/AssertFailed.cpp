/*
 * Formats the report as UTF-8 for stderr and flushes it before a debugger can stop the program.
 */
#include "framework/AssertFailed.h"

#include <cstdio>

#include "platform/base/Debug.h"
#include "platform/base/String.h"

void AssertFailed(int nLevel, LPCWSTR pszFormat, LPCWSTR pszSourcePath, int nLine)
{
    if (nLevel < kAssertLevelFatal)
        return;
    CString strText;
    // A caller's own format must take a UTF-16 string and then an integer, in that order.
    strText.Format(pszFormat != nullptr ? pszFormat : kAssertFailedFormat, pszSourcePath != nullptr ? pszSourcePath : u"", nLine);
    const std::string strLog = Utf16ToUtf8(strText);
    std::fprintf(stderr, "AssertFailed (level %d): %s\n", nLevel, strLog.c_str());
    std::fflush(stderr);
    if (IsDebuggerPresent())
        DebugBreak();
}
