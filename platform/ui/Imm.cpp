/*
 * Keeps one input-method context in memory for the whole program and answers the Imm calls from
 * it. The two LumoraInject functions act as the input method: they update the context, then send
 * the WM_IME messages to the focus window, whose handler can read the text back through
 * ImmGetCompositionStringW. LumoraDefImeProc turns a finished result into character messages. The
 * context is updated before the message that announces the change, and that order has to stay,
 * because SendMessageW runs the handler at once.
 */
#include "platform/ui/Imm.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/FontTypes.h"
#include "platform/ui/WinUser.h"

namespace lumora::imm {
namespace {

// strResult outlives its composition, so it can still be read afterwards;
// LumoraInjectImeComposition empties it when a new composition starts.
struct ImeContext {
    CString strComposition;
    CString strResult;
    int nCursor = 0;
    bool bComposing = false;
    bool bOpen = true;
    COMPOSITIONFORM form{CFS_DEFAULT, {0, 0}, {0, 0, 0, 0}};
    CANDIDATEFORM candidate{0, CFS_DEFAULT, {0, 0}, {0, 0, 0, 0}};
    LOGFONTW font{};
    bool bFontSet = false;
};

ImeContext& Context()
{
    static ImeContext context;
    return context;
}

// A fixed token that is compared and never dereferenced. Every window shares it, so creating,
// releasing or destroying a context changes no state.
HIMC TheHandle() { return reinterpret_cast<HIMC>(static_cast<UINT_PTR>(0x1C0)); }

// Sizes are in bytes and no terminator is written. A null or empty buffer asks for the size
// needed.
LONG CopyString(const CString& str, LPVOID pBuf, DWORD dwBufLen)
{
    const LONG nBytes = str.GetLength() * static_cast<LONG>(sizeof(WCHAR));
    if (pBuf == nullptr || dwBufLen == 0)
        return nBytes;
    // An odd buffer size is rounded down so that no character is split: 5 bytes take two
    // characters, 4 bytes.
    const DWORD nCopy = std::min<DWORD>(dwBufLen & ~1u, static_cast<DWORD>(nBytes));
    std::memcpy(pBuf, str.GetString(), nCopy);
    return static_cast<LONG>(nCopy);
}

} // namespace
} // namespace lumora::imm

HIMC ImmGetContext(HWND hWnd) { return IsWindow(hWnd) ? lumora::imm::TheHandle() : nullptr; }
BOOL ImmReleaseContext(HWND, HIMC hIMC) { return hIMC == lumora::imm::TheHandle(); }
HIMC ImmAssociateContext(HWND, HIMC) { return lumora::imm::TheHandle(); }
HIMC ImmCreateContext() { return lumora::imm::TheHandle(); }
BOOL ImmDestroyContext(HIMC hIMC) { return hIMC == lumora::imm::TheHandle(); }

// The unit of the result depends on the index: bytes for the strings, a character position for the
// cursor, and one byte per character for the attributes.
LONG ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID pBuf, DWORD dwBufLen)
{
    if (hIMC != lumora::imm::TheHandle())
        return IMM_ERROR_GENERAL;
    const auto& c = lumora::imm::Context();
    switch (dwIndex) {
    case GCS_COMPSTR:
    case GCS_COMPREADSTR:
        return lumora::imm::CopyString(c.strComposition, pBuf, dwBufLen);
    case GCS_RESULTSTR:
    case GCS_RESULTREADSTR:
        return lumora::imm::CopyString(c.strResult, pBuf, dwBufLen);
    case GCS_CURSORPOS:
        return c.nCursor;
    case GCS_DELTASTART:
        return 0;
    case GCS_COMPATTR: {
        // Every character of the composition is being input (attribute 0).
        const LONG n = c.strComposition.GetLength();
        if (pBuf && dwBufLen)
            std::memset(pBuf, 0, std::min<DWORD>(dwBufLen, static_cast<DWORD>(n)));
        return n;
    }
    default:
        return IMM_ERROR_NODATA;
    }
}

BOOL ImmSetCompositionFontW(HIMC hIMC, const void* pLogFont)
{
    if (hIMC != lumora::imm::TheHandle() || !pLogFont)
        return FALSE;
    // pLogFont is untyped, so the caller must supply a whole LOGFONTW.
    std::memcpy(&lumora::imm::Context().font, pLogFont, sizeof(LOGFONTW));
    lumora::imm::Context().bFontSet = true;
    return TRUE;
}

// Fails until a font has been set, so the zeroed initial font is never handed out.
BOOL ImmGetCompositionFontW(HIMC hIMC, void* pLogFont)
{
    if (hIMC != lumora::imm::TheHandle() || !pLogFont || !lumora::imm::Context().bFontSet)
        return FALSE;
    std::memcpy(pLogFont, &lumora::imm::Context().font, sizeof(LOGFONTW));
    return TRUE;
}

BOOL ImmSetCompositionWindow(HIMC hIMC, const COMPOSITIONFORM* pCompForm)
{
    if (hIMC != lumora::imm::TheHandle() || !pCompForm)
        return FALSE;
    lumora::imm::Context().form = *pCompForm;
    return TRUE;
}

BOOL ImmGetCompositionWindow(HIMC hIMC, COMPOSITIONFORM* pCompForm)
{
    if (hIMC != lumora::imm::TheHandle() || !pCompForm)
        return FALSE;
    *pCompForm = lumora::imm::Context().form;
    return TRUE;
}

BOOL ImmSetCandidateWindow(HIMC hIMC, const CANDIDATEFORM* pCandidate)
{
    if (hIMC != lumora::imm::TheHandle() || !pCandidate)
        return FALSE;
    lumora::imm::Context().candidate = *pCandidate;
    return TRUE;
}

BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD)
{
    if (hIMC != lumora::imm::TheHandle() || dwAction != NI_COMPOSITIONSTR)
        return FALSE;
    auto& c = lumora::imm::Context();
    // With no composition running there is nothing to complete or cancel, and that counts as
    // success.
    if (!c.bComposing)
        return TRUE;
    if (dwIndex == CPS_COMPLETE) {
        // The copy is needed because LumoraInjectImeResult empties strComposition before it reads
        // its argument.
        const CString str = c.strComposition;
        LumoraInjectImeResult(str);
    } else if (dwIndex == CPS_CANCEL) {
        // The text is dropped before the end message, so a handler that asks for it finds it
        // empty. No result is delivered.
        c.strComposition.Empty();
        c.bComposing = false;
        if (HWND h = GetFocus())
            SendMessageW(h, WM_IME_ENDCOMPOSITION, 0, 0);
    }
    return TRUE;
}

BOOL ImmGetOpenStatus(HIMC hIMC) { return hIMC == lumora::imm::TheHandle() && lumora::imm::Context().bOpen; }

BOOL ImmSetOpenStatus(HIMC hIMC, BOOL bOpen)
{
    if (hIMC != lumora::imm::TheHandle())
        return FALSE;
    lumora::imm::Context().bOpen = bOpen != FALSE;
    return TRUE;
}

BOOL ImmIsIME(HKL) { return TRUE; }
HWND ImmGetDefaultIMEWnd(HWND) { return nullptr; }

// A result travels in two steps: each character is posted as WM_IME_CHAR, and each of those that
// arrives here is posted on as WM_CHAR. For "ab" that makes two messages of each kind.
LRESULT LumoraDefImeProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_IME_COMPOSITION:
        if (lParam & GCS_RESULTSTR) {
            const CString str = lumora::imm::Context().strResult;
            for (int i = 0; i < str.GetLength(); ++i)
                PostMessageW(hWnd, WM_IME_CHAR, str[i], 1);
        }
        return 0;
    case WM_IME_CHAR:
        PostMessageW(hWnd, WM_CHAR, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

void LumoraInjectImeComposition(LPCWSTR pszComposition, int nCursor)
{
    HWND h = GetFocus();
    if (!h)
        return;
    auto& c = lumora::imm::Context();
    if (!c.bComposing) {
        c.bComposing = true;
        c.strResult.Empty();
        SendMessageW(h, WM_IME_STARTCOMPOSITION, 0, 0);
        // The handler of the start message may have destroyed the window.
        if (!IsWindow(h))
            return;
    }
    c.strComposition = pszComposition ? pszComposition : u"";
    // The cursor may stand after the last character: for "abc", a request of 7 becomes 3.
    c.nCursor = std::clamp(nCursor, 0, c.strComposition.GetLength());
    const WPARAM wLast = c.strComposition.IsEmpty() ? 0 : c.strComposition[c.strComposition.GetLength() - 1];
    SendMessageW(h, WM_IME_COMPOSITION, wLast, GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS | GCS_DELTASTART);
}

// Delivers finished text to the focus window. Without a running composition it sends the start
// message first, so the window still sees start, result and end in order.
void LumoraInjectImeResult(LPCWSTR pszResult)
{
    HWND h = GetFocus();
    if (!h)
        return;
    auto& c = lumora::imm::Context();
    if (!c.bComposing) {
        SendMessageW(h, WM_IME_STARTCOMPOSITION, 0, 0);
        if (!IsWindow(h))
            return;
    }
    // The composition is closed before the result is announced, so a handler already sees empty
    // composition text and the new result.
    c.bComposing = false;
    c.strComposition.Empty();
    c.nCursor = 0;
    c.strResult = pszResult ? pszResult : u"";
    const WPARAM wLast = c.strResult.IsEmpty() ? 0 : c.strResult[c.strResult.GetLength() - 1];
    SendMessageW(h, WM_IME_COMPOSITION, wLast, GCS_RESULTSTR | GCS_RESULTREADSTR);
    if (IsWindow(h))
        SendMessageW(h, WM_IME_ENDCOMPOSITION, 0, 0);
}

COMPOSITIONFORM LumoraGetImeCompositionForm() { return lumora::imm::Context().form; }
