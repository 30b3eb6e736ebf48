#pragma once
// A reader of what the clipboard offers. Attached to the clipboard it lists the formats in the
// clipboard's order and hands out copies of their data: a global block copied out (the
// caller frees it) or a copy of the metafile (the caller deletes it). Each read opens and
// closes the clipboard, so an attached object holds nothing open between calls.

#include <vector>

#include "platform/base/WinTypes.h"

class COleDataObject {
public:
    COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Takes the clipboard's formats as they are now; FALSE when it could not be opened.
    BOOL AttachClipboard(HWND hWnd = nullptr);
    void Release();
    BOOL IsAttached() const { return m_bAttached; }

    BOOL IsDataAvailable(UINT nFormat) const;
    // The formats in the clipboard's order.
    const std::vector<UINT>& GetFormats() const { return m_arrFormats; }
    void BeginEnumFormats() { m_nNextFormat = 0; }
    // FALSE after the last format.
    BOOL GetNextFormat(UINT* pnFormat);

    // A movable copy of the format's block, null when there is none (or it is no block).
    [[nodiscard]] HGLOBAL GetGlobalData(UINT nFormat) const;
    // A copy of the clipboard's CF_ENHMETAFILE; null when there is none.
    [[nodiscard]] HENHMETAFILE GetEnhMetaFile() const;

private:
    HWND m_hWnd = nullptr;
    BOOL m_bAttached = FALSE;
    std::vector<UINT> m_arrFormats;
    size_t m_nNextFormat = 0;
};
