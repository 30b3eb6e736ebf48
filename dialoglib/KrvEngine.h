#pragma once
// The host engine's entries the library's attribute dialogs call, as both sides see them: one
// table of typed C function pointers, null meaning not bound. The library fills it by name from
// the engine library at load time, or a host hands its own table over with
// KRVDLGSetEngineInterface. The engine context and document handle pass through unchanged.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

extern "C" {

// The size KRVEEMakeImage answers with when the buffer is too small; the size needed is then
// stored in the buffer's first int.
constexpr int kKrvImageTooSmall = 6;
// The error position KRVEEMakeImage reports for an unpaired parenthesis.
constexpr int kKrvUnpairedParenthesis = -1;

// Compiles an ANSI formula over one variable into pImage (nSize bytes): 0 compiled,
// kKrvImageTooSmall, or a syntax error with its position set.
using KRVEEMAKEIMAGE = int (*)(void* pImage, int nSize, const char* pszFormula, char* pszError, int* pnErrorPos,
                               const char* pszVariable);
// Evaluates a compiled formula at dVariable: 0 with the result, else non-zero with the error
// text (at most 255 bytes and a terminator).
using KRVEEVALUE = int (*)(const void* pImage, double* pdResult, char* pszError, int nOne, double dVariable);
// Three known values of a triangle (1/100 mm, 1/100 degree) in, sides a, b, c and angles A, B, C
// out; 0 when no triangle exists.
using KRVTRIANGLEFROM = int (*)(int nFirst, int nSecond, int nThird, int* pSix);
// A sample of a style drawn into pSample on hDC: KRVDrawLineEx a LineAttr, KRVDrawLineArrow a
// line with its arrows (PreviewLineWithArrows), KRVDrawArrow a QLArrow, KRVDrawFillRect an
// SFillStyle.
using KRVDRAWSAMPLE = int (*)(DWORD dwEngineContext, HDC hDC, const RECT* pSample, const void* pStyle, int nFlags);
// Non-zero when the engine takes the folder as its graphics library.
using KRVSETQVHLIBPATH = int (*)(const WCHAR* pszPath);
// The document's bookmark fields, the field code of one, and the argument that follows a
// keyword in a code (all non-zero on success). The code buffers hold 1024 units.
using KRVGETBOOKMARKS = int (*)(void* pDocument, int* pFieldIds, int nCapacity, int* pnCount);
using KRVGETFIELDCODE = int (*)(void* pDocument, int nFieldId, WCHAR* pszCode);
using KRVGETFIELDCODEPARAM = int (*)(const WCHAR* pszCode, const WCHAR* pszKeyword, WCHAR* pszParam);

struct KrvEngineInterface {
    KRVEEMAKEIMAGE pfnEEMakeImage;
    KRVEEVALUE pfnEEValue;
    KRVTRIANGLEFROM pfnTriangleFromSSS;
    KRVTRIANGLEFROM pfnTriangleFromSAS;
    KRVTRIANGLEFROM pfnTriangleFromASA;
    KRVDRAWSAMPLE pfnDrawLineEx;
    KRVDRAWSAMPLE pfnDrawLineArrow;
    KRVDRAWSAMPLE pfnDrawArrow;
    KRVDRAWSAMPLE pfnDrawFillRect;
    KRVSETQVHLIBPATH pfnSetQVHLibPath;
    // The hyperlink dialog's place page.
    KRVGETBOOKMARKS pfnGetBookmarks;
    KRVGETFIELDCODE pfnGetFieldCode;
    KRVGETFIELDCODEPARAM pfnGetFieldCodeParam;
};

using SETENGINEINTERFACE = int (*)(const KrvEngineInterface* pInterface);

} // extern "C"
