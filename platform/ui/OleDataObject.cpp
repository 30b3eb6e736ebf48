/*
 * Lists the clipboard's formats at one moment and copies their data out on later calls.
 * AttachClipboard takes the list and remembers the window; the getters then open the clipboard
 * again for that window, copy and close it. Handles from GetClipboardData stay the clipboard's
 * property, so they are copied before CloseClipboard and are not handed out themselves.
 */
#include "platform/ui/OleDataObject.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Memory.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/WinMessages.h"

namespace ole_data_object {

// The formats whose handles are GDI objects rather than global blocks.
bool IsHandleFormat(UINT nFormat)
{
    return nFormat == CF_BITMAP || nFormat == CF_ENHMETAFILE || nFormat == CF_PALETTE;
}

HGLOBAL CopyBlock(HGLOBAL hSource)
{
    const SIZE_T nSize = ::GlobalSize(hSource);
    const void* pSource = ::GlobalLock(hSource);
    if (pSource == nullptr)
        return nullptr;
    // At least one byte is asked for, because a movable block of size zero would be a discarded
    // one with no memory to lock.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, std::max<SIZE_T>(nSize, 1));
    if (hCopy != nullptr) {
        if (void* pCopy = ::GlobalLock(hCopy)) {
            if (nSize != 0)
                std::memcpy(pCopy, pSource, nSize);
            ::GlobalUnlock(hCopy);
        }
    }
    ::GlobalUnlock(hSource);
    return hCopy;
}

} // namespace ole_data_object

BOOL COleDataObject::AttachClipboard(HWND hWnd)
{
    Release();
    if (!::OpenClipboard(hWnd))
        return FALSE;
    for (UINT nFormat = ::EnumClipboardFormats(0); nFormat != 0; nFormat = ::EnumClipboardFormats(nFormat))
        m_arrFormats.push_back(nFormat);
    ::CloseClipboard();
    m_hWnd = hWnd;
    m_bAttached = TRUE;
    return TRUE;
}

void COleDataObject::Release()
{
    m_arrFormats.clear();
    m_nNextFormat = 0;
    m_bAttached = FALSE;
    m_hWnd = nullptr;
}

BOOL COleDataObject::IsDataAvailable(UINT nFormat) const
{
    if (!m_bAttached || nFormat == 0)
        return FALSE;
    // The list is as old as the last attach, so a format placed on the clipboard since then is
    // still found. One removed since then still counts as available, and the getters meet it as a
    // null handle.
    return std::find(m_arrFormats.begin(), m_arrFormats.end(), nFormat) != m_arrFormats.end() ||
           ::IsClipboardFormatAvailable(nFormat);
}

BOOL COleDataObject::GetNextFormat(UINT* pnFormat)
{
    if (pnFormat == nullptr || m_nNextFormat >= m_arrFormats.size())
        return FALSE;
    *pnFormat = m_arrFormats[m_nNextFormat++];
    return TRUE;
}

HGLOBAL COleDataObject::GetGlobalData(UINT nFormat) const
{
    // The clipboard is opened last, so a refused format leaves nothing to close.
    if (!IsDataAvailable(nFormat) || ole_data_object::IsHandleFormat(nFormat) || !::OpenClipboard(m_hWnd))
        return nullptr;
    HGLOBAL hCopy = nullptr;
    if (HANDLE hData = ::GetClipboardData(nFormat))
        hCopy = ole_data_object::CopyBlock(hData);
    ::CloseClipboard();
    return hCopy;
}

HENHMETAFILE COleDataObject::GetEnhMetaFile() const
{
    if (!IsDataAvailable(CF_ENHMETAFILE) || !::OpenClipboard(m_hWnd))
        return nullptr;
    HENHMETAFILE hCopy = nullptr;
    if (HANDLE hData = ::GetClipboardData(CF_ENHMETAFILE))
        hCopy = ::CopyEnhMetaFile(static_cast<HENHMETAFILE>(hData), nullptr);
    ::CloseClipboard();
    return hCopy;
}
