#pragma once
// Diagnostics: assertions, trace output on standard error and debugger detection.
// ASSERT states what the code guarantees; it never checks what a file or a user supplies.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Reports a failed assertion on standard error, stops in an attached debugger and aborts.
[[noreturn]] void AfxAssertFailedLine(const char* pszFile, int nLine, const char* pszExpression);

// TRACE output goes to standard error, and only while LUMORA_TRACE is set in the environment.
BOOL AfxIsTraceEnabled();
void AfxTraceWrite(const CString& strText);
// UTF-16 formats go through CString::Format; narrow ones through printf.
template <typename... Args>
void AfxTrace(const char16_t* pszFormat, const Args&... args)
{
    if (!AfxIsTraceEnabled() || pszFormat == nullptr)
        return;
    CString strText;
    strText.Format(pszFormat, args...);
    AfxTraceWrite(strText);
}
void AfxTrace(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// TRUE while a tracer (a debugger) is attached to this process.
BOOL IsDebuggerPresent();
// Stops in the debugger when one is attached; does nothing otherwise.
void DebugBreak();

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#else
#define ASSERT(f) ((f) ? (void)0 : ::AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) (::AfxIsTraceEnabled() ? ::AfxTrace(__VA_ARGS__) : (void)0)
#endif

#define TRACE0(sz) TRACE(sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)
#define ASSERT_POINTER(p, type) ASSERT((p) != nullptr)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
