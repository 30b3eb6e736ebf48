#pragma once
// The paste-special dialog: the formats the program can paste, listed under the program's own
// names, of which the clipboard offers at least one. Each entry's name is a string resource
// "name\nresult text"; the list shows the name. There are no OLE entries (no OLE server can
// supply data here). The host answers the dialog (kind "PasteSpecial": the listed names
// joined by "\n" as the initial text, the chosen entry's index as the value).

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPasteFormatDialog {
public:
    CPasteFormatDialog() = default;
    CPasteFormatDialog(const CPasteFormatDialog&) = delete;
    CPasteFormatDialog& operator=(const CPasteFormatDialog&) = delete;

    // An entry for the format, named by the string resource.
    void AddFormat(UINT nFormat, UINT nIdsName);
    // IDOK with a chosen format, IDCANCEL when cancelled, when the clipboard offers none of
    // the formats or when the answer names no listed entry.
    int DoModal(HWND hWndOwner = nullptr);

    // The entries DoModal listed, in order.
    const std::vector<CString>& GetListedNames() const { return m_arrListedNames; }
    // 0 until DoModal returned IDOK.
    UINT GetSelectedFormat() const { return m_nSelectedFormat; }

private:
    struct Entry {
        UINT nFormat = 0;
        UINT nIdsName = 0;
    };
    static CString NameOf(UINT nIdsName);

    std::vector<Entry> m_arrEntries;
    std::vector<CString> m_arrListedNames;
    std::vector<UINT> m_arrListedFormats;
    UINT m_nSelectedFormat = 0;
};
