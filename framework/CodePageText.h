#pragma once
// Code-page conversions as the program calls them: flags 0, and an output capacity of twice the
// input length (the caller's buffer must hold that much). They return the system's result: the
// units or bytes written, 0 on failure.

#include "platform/base/WinTypes.h"

// nLength -1: the input is NUL-terminated and the terminator is converted too.
int MultiByteToWide(UINT nCodePage, LPWSTR pszOut, const char* pszIn, int nLength);
int WideToMultiByte(UINT nCodePage, char* pszOut, LPCWSTR pszIn, int nLength);
