#pragma once
// Code pages: conversion between bytes and UTF-16 with the Windows argument shapes.
// The ANSI and OEM code pages are 936 whatever the machine's locale.

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_MACCP = 2;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_SYMBOL = 42;
constexpr UINT CP_UTF7 = 65000;
constexpr UINT CP_UTF8 = 65001;

// MultiByteToWideChar flags.
constexpr DWORD MB_PRECOMPOSED = 0x00000001;
constexpr DWORD MB_COMPOSITE = 0x00000002;
constexpr DWORD MB_USEGLYPHCHARS = 0x00000004;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
// WideCharToMultiByte flags.
constexpr DWORD WC_COMPOSITECHECK = 0x00000200;
constexpr DWORD WC_DISCARDNS = 0x00000010;
constexpr DWORD WC_SEPCHARS = 0x00000020;
constexpr DWORD WC_DEFAULTCHAR = 0x00000040;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

constexpr UINT kAnsiCodePage = 936;

UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT CodePage);

// cbMultiByte / cchWideChar of -1: the source is NUL-terminated and the result counts
// the NUL. A destination capacity of 0 returns the size needed. Too small a buffer
// gives 0 with ERROR_INSUFFICIENT_BUFFER; the buffer then holds what fitted.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        BOOL* lpUsedDefaultChar);

BOOL IsDBCSLeadByte(BYTE TestChar);
BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);

namespace lumora::codepage {

// The UTF-8 codec behind CP_UTF8 and the string helpers. Invalid sequences become
// U+FFFD (or, with bStrict, make the call fail with -1).
int DecodeUtf8(const char* pSrc, int nSrc, char16_t* pDst, int nDst, bool bStrict);
int EncodeUtf8(const char16_t* pSrc, int nSrc, char* pDst, int nDst, bool bStrict);

} // namespace lumora::codepage
