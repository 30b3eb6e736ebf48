#pragma once
// The program's document manager: Open takes several files at once, with the program's own
// filter list (every template's filter, the ".lmt" templates and all files).

#include <vector>

#include "platform/ui/DocManager.h"

constexpr UINT kIdsOpenFileTitle = 323;
constexpr UINT kIdsOpenFileCommandTitle = 61440;
constexpr DWORD kMultiOpenFlags = 0x1204;  // hide read-only, file must exist, several files
constexpr int kMultiOpenBufferChars = 2048;

class CMultiOpenDocManager : public CDocManager {
public:
    CMultiOpenDocManager() = default;

    void OnFileOpen() override;
    // TRUE when the user confirmed; arrNames takes every chosen path in the dialog's order.
    virtual BOOL DoPromptFileNames(std::vector<CString>& arrNames, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate);
};
