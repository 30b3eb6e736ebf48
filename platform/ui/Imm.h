#pragma once
// The input method: one input context, the composition and result strings the host's input
// method delivers, and the composition window and font the program asks for.
// The host drives it with LumoraInjectImeComposition (a composition in progress) and
// LumoraInjectImeResult (the finished text), which send the composition messages to the
// focus window.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

HIMC ImmGetContext(HWND hWnd);
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
HIMC ImmAssociateContext(HWND hWnd, HIMC hIMC);
HIMC ImmCreateContext();
BOOL ImmDestroyContext(HIMC hIMC);
// Bytes of the string asked for (UTF-16 units x 2), copied when the buffer holds them; for
// GCS_CURSORPOS and GCS_DELTASTART the position itself. IMM_ERROR_NODATA when there is none.
LONG ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID pBuf, DWORD dwBufLen);
inline LONG ImmGetCompositionString(HIMC h, DWORD i, LPVOID p, DWORD n) { return ImmGetCompositionStringW(h, i, p, n); }
BOOL ImmSetCompositionFontW(HIMC hIMC, const void* pLogFont);
inline BOOL ImmSetCompositionFont(HIMC h, const void* p) { return ImmSetCompositionFontW(h, p); }
BOOL ImmGetCompositionFontW(HIMC hIMC, void* pLogFont);
BOOL ImmSetCompositionWindow(HIMC hIMC, const COMPOSITIONFORM* pCompForm);
BOOL ImmGetCompositionWindow(HIMC hIMC, COMPOSITIONFORM* pCompForm);
BOOL ImmSetCandidateWindow(HIMC hIMC, const CANDIDATEFORM* pCandidate);
BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue);
BOOL ImmGetOpenStatus(HIMC hIMC);
BOOL ImmSetOpenStatus(HIMC hIMC, BOOL bOpen);
BOOL ImmIsIME(HKL hKL);
HWND ImmGetDefaultIMEWnd(HWND hWnd);

// The composition messages' default handling: a result becomes WM_IME_CHAR messages, which
// become WM_CHAR messages.
LRESULT LumoraDefImeProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// A composition in progress (text and cursor position) sent to the focus window; the first
// starts the composition.
void LumoraInjectImeComposition(LPCWSTR pszComposition, int nCursor);
// The finished text: WM_IME_STARTCOMPOSITION when none is running, WM_IME_COMPOSITION with
// GCS_RESULTSTR, then WM_IME_ENDCOMPOSITION, all sent to the focus window.
void LumoraInjectImeResult(LPCWSTR pszResult);
// The composition window the program last set (for a host that places its input method).
COMPOSITIONFORM LumoraGetImeCompositionForm();
