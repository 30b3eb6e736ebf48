/*
 * Keeps the clipboard as a list of formats and handles in one static state. A writer opens it,
 * empties it to become the owner, sets data and closes; a reader opens, gets a handle and closes.
 * Data can be stored at once, promised with a null handle and rendered by the owner on demand, or
 * converted from another text format when first asked for. Handles in the list belong to the
 * clipboard, which frees them when they are replaced or emptied.
 */
#include "platform/ui/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Memory.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/WinUser.h"

namespace lumora::ui {
UINT RegisterAtom(LPCWSTR pszName);
CString AtomName(UINT nAtom);
} // namespace lumora::ui

namespace lumora::clipboard {
namespace {

struct Entry {
    UINT nFormat;
    // Null stands for data the owner has promised; GetClipboardData asks for it with
    // WM_RENDERFORMAT.
    HANDLE hData;
    bool bSynthesized;  // made from another format on request; freed with the rest
};

struct ClipboardState {
    // Separate from hOpener because the clipboard can be opened with a null window.
    bool bOpen = false;
    HWND hOpener = nullptr;
    HWND hOwner = nullptr;
    std::vector<Entry> arrEntries;
    DWORD dwSequence = 1;
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

bool IsGdiFormat(UINT nFormat)
{
    return nFormat == CF_BITMAP || nFormat == CF_PALETTE || nFormat == CF_ENHMETAFILE ||
           (nFormat >= CF_GDIOBJFIRST && nFormat <= CF_GDIOBJLAST);
}

// The format decides how a handle is released: bitmaps and palettes are GDI objects, enhanced
// metafiles have their own call, and non-GDI formats are global memory. A promised entry has
// nothing to free.
void FreeEntry(const Entry& e)
{
    if (!e.hData)
        return;
    if (!IsGdiFormat(e.nFormat))
        GlobalFree(e.hData);
    else if (e.nFormat == CF_BITMAP || e.nFormat == CF_PALETTE)
        DeleteObject(e.hData);
    else if (e.nFormat == CF_ENHMETAFILE)
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(e.hData));
}

// The pointer leads into the vector and goes stale when an entry is added or erased.
Entry* Find(UINT nFormat)
{
    for (Entry& e : State().arrEntries)
        if (e.nFormat == nFormat)
            return &e;
    return nullptr;
}

HGLOBAL GlobalFromBytes(const void* p, size_t n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    if (!h)
        return nullptr;
    if (void* pDest = GlobalLock(h)) {
        std::memcpy(pDest, p, n);
        GlobalUnlock(h);
    }
    return h;
}

// CF_UNICODETEXT from CF_TEXT or the reverse.
HANDLE Synthesize(UINT nFormat)
{
    if (nFormat == CF_UNICODETEXT) {
        Entry* pText = Find(CF_TEXT);
        if (!pText || !pText->hData)
            return nullptr;
        const auto* psz = static_cast<const char*>(GlobalLock(pText->hData));
        if (!psz)
            return nullptr;
        // Bounded by the block size, so text without a terminator still ends at the block. For
        // "abc" in an 8 byte block nBytes is 3, and the result has 4 units including the zero.
        const size_t nBytes = strnlen(psz, GlobalSize(pText->hData));
        const int n = MultiByteToWideChar(CP_ACP, 0, psz, static_cast<int>(nBytes), nullptr, 0);
        std::vector<WCHAR> buf(static_cast<size_t>(n) + 1, 0);
        MultiByteToWideChar(CP_ACP, 0, psz, static_cast<int>(nBytes), buf.data(), n);
        GlobalUnlock(pText->hData);
        return GlobalFromBytes(buf.data(), buf.size() * sizeof(WCHAR));
    }
    if (nFormat == CF_TEXT || nFormat == CF_OEMTEXT) {
        Entry* pUnicode = Find(CF_UNICODETEXT);
        if (!pUnicode || !pUnicode->hData)
            return nullptr;
        const auto* psz = static_cast<const WCHAR*>(GlobalLock(pUnicode->hData));
        if (!psz)
            return nullptr;
        size_t nUnits = 0;
        // Whole units only: a 7 byte block gives 3, and the odd byte is ignored.
        const size_t nMax = GlobalSize(pUnicode->hData) / sizeof(WCHAR);
        while (nUnits < nMax && psz[nUnits])
            ++nUnits;
        const int n = WideCharToMultiByte(CP_ACP, 0, psz, static_cast<int>(nUnits), nullptr, 0, nullptr, nullptr);
        std::vector<char> buf(static_cast<size_t>(n) + 1, 0);
        WideCharToMultiByte(CP_ACP, 0, psz, static_cast<int>(nUnits), buf.data(), n, nullptr, nullptr);
        GlobalUnlock(pUnicode->hData);
        return GlobalFromBytes(buf.data(), buf.size());
    }
    return nullptr;
}

} // namespace
} // namespace lumora::clipboard

BOOL OpenClipboard(HWND hWndNewOwner)
{
    auto& s = lumora::clipboard::State();
    // The same window may open it again, but opens aren't counted: a single CloseClipboard ends
    // them all.
    if (s.bOpen && s.hOpener != hWndNewOwner)
        return FALSE;
    s.bOpen = true;
    s.hOpener = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    auto& s = lumora::clipboard::State();
    if (!s.bOpen)
        return FALSE;
    // Owner and data stay as they are, so promised formats can still be requested from the owner
    // later.
    s.bOpen = false;
    s.hOpener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    auto& s = lumora::clipboard::State();
    if (!s.bOpen)
        return FALSE;
    const HWND hOldOwner = s.hOwner;
    // The old owner is told while its data is still in the list. IsWindow passes over an owner
    // that has been destroyed.
    if (hOldOwner && IsWindow(hOldOwner))
        SendMessageW(hOldOwner, WM_DESTROYCLIPBOARD, 0, 0);
    for (const auto& e : s.arrEntries)
        lumora::clipboard::FreeEntry(e);
    s.arrEntries.clear();
    // Ownership goes to the window that opened the clipboard, or to none if that was null.
    s.hOwner = s.hOpener;
    ++s.dwSequence;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    auto& s = lumora::clipboard::State();
    // Format 0 is refused because EnumClipboardFormats uses it for both start and end. On this
    // path the caller still owns hMem; after success the clipboard does.
    if (!s.bOpen || uFormat == 0)
        return nullptr;
    if (auto* p = lumora::clipboard::Find(uFormat)) {
        lumora::clipboard::FreeEntry(*p);
        p->hData = hMem;
        p->bSynthesized = false;
    } else {
        s.arrEntries.push_back({uFormat, hMem, false});
    }
    // A text format put here replaces what was made from the other one.
    if (uFormat == CF_TEXT || uFormat == CF_UNICODETEXT) {
        const UINT nOther = uFormat == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
        auto& arr = s.arrEntries;
        // Suppose CF_TEXT was stored and a reader asked for CF_UNICODETEXT, which left a converted
        // entry. Storing new CF_TEXT drops that entry, so the next request converts the new text.
        // An entry set explicitly stays.
        for (auto it = arr.begin(); it != arr.end();) {
            if (it->nFormat == nOther && it->bSynthesized) {
                lumora::clipboard::FreeEntry(*it);
                it = arr.erase(it);
            } else {
                ++it;
            }
        }
    }
    ++s.dwSequence;
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    auto& s = lumora::clipboard::State();
    if (!s.bOpen)
        return nullptr;
    if (auto* p = lumora::clipboard::Find(uFormat)) {
        if (!p->hData && s.hOwner && IsWindow(s.hOwner)) {
            // Rendered on request by the owner.
            SendMessageW(s.hOwner, WM_RENDERFORMAT, uFormat, 0);
            // Searched again because the owner normally answers with SetClipboardData, which can
            // change the list under the old pointer. If it rendered nothing, the result is still
            // null.
            p = lumora::clipboard::Find(uFormat);
        }
        return p ? p->hData : nullptr;
    }
    HANDLE h = lumora::clipboard::Synthesize(uFormat);
    // Kept in the list so that later requests get the same handle and the clipboard frees it. The
    // sequence number stays, since the content is the same.
    if (h)
        s.arrEntries.push_back({uFormat, h, true});
    return h;
}

// Works without opening the clipboard and converts nothing. Promised formats count as available.
BOOL IsClipboardFormatAvailable(UINT uFormat)
{
    if (lumora::clipboard::Find(uFormat))
        return TRUE;
    if (uFormat == CF_TEXT || uFormat == CF_OEMTEXT)
        return lumora::clipboard::Find(CF_UNICODETEXT) != nullptr;
    if (uFormat == CF_UNICODETEXT)
        return lumora::clipboard::Find(CF_TEXT) != nullptr;
    return FALSE;
}

UINT EnumClipboardFormats(UINT uFormat)
{
    auto& s = lumora::clipboard::State();
    if (!s.bOpen)
        return 0;
    auto& arr = s.arrEntries;
    if (uFormat == 0)
        return arr.empty() ? 0 : arr.front().nFormat;
    // Follows the order of storing: with entries 13 and 1, asking with 0, 13 and 1 gives 13, 1 and
    // 0. Writing i + 1 < size keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < arr.size(); ++i)
        if (arr[i].nFormat == uFormat)
            return arr[i + 1].nFormat;
    return 0;
}

int CountClipboardFormats() { return static_cast<int>(lumora::clipboard::State().arrEntries.size()); }

UINT RegisterClipboardFormatW(LPCWSTR pszFormat) { return lumora::ui::RegisterAtom(pszFormat); }

int GetClipboardFormatNameW(UINT uFormat, LPWSTR pszFormatName, int cchMaxCount)
{
    // Only numbers from 0xC000 up can be registered names; predefined formats return 0.
    if (!pszFormatName || cchMaxCount <= 0 || uFormat < 0xC000)
        return 0;
    const CString str = lumora::ui::AtomName(uFormat);
    // Leaves room for the terminator: with cchMaxCount 4, "HTML Format" is cut to "HTM" and the
    // result is 3.
    const int n = std::min(str.GetLength(), cchMaxCount - 1);
    std::copy_n(str.GetString(), n, pszFormatName);
    pszFormatName[n] = 0;
    return n;
}

HWND GetClipboardOwner() { return lumora::clipboard::State().hOwner; }
HWND GetOpenClipboardWindow() { return lumora::clipboard::State().hOpener; }
DWORD GetClipboardSequenceNumber() { return lumora::clipboard::State().dwSequence; }

BOOL LumoraSetClipboardText(HWND hWndOwner, const CString& strText)
{
    if (!OpenClipboard(hWndOwner))
        return FALSE;
    EmptyClipboard();
    // One unit more than the length, so that the terminator is copied too.
    HGLOBAL h = lumora::clipboard::GlobalFromBytes(strText.GetString(), (static_cast<size_t>(strText.GetLength()) + 1) * sizeof(WCHAR));
    const BOOL bOk = h && SetClipboardData(CF_UNICODETEXT, h) != nullptr;
    CloseClipboard();
    return bOk;
}

BOOL LumoraGetClipboardText(HWND hWnd, CString& strText)
{
    if (!OpenClipboard(hWnd))
        return FALSE;
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    BOOL bOk = FALSE;
    if (h) {
        if (const auto* psz = static_cast<const WCHAR*>(GlobalLock(h))) {
            const size_t nMax = GlobalSize(h) / sizeof(WCHAR);
            size_t n = 0;
            while (n < nMax && psz[n])
                ++n;
            // The text is copied out before the clipboard closes, as the handle isn't the caller's
            // to keep. Empty text also counts as success; strText is left alone on failure.
            strText = CString(psz, static_cast<int>(n));
            GlobalUnlock(h);
            bOk = TRUE;
        }
    }
    CloseClipboard();
    return bOk;
}
