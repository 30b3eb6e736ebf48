#pragma once
// The stream font switches of a document's data around a copy between two documents: both
// set to 1, 0, 0 while the objects travel, each document's own values back while an entry is
// recorded and at the end, also when the copy throws.

#include <array>

#include "framework/DocData.h"

namespace rich_text_pages {

class CStreamFontSwitches {
public:
    explicit CStreamFontSwitches(CDocData* pData);
    ~CStreamFontSwitches();
    CStreamFontSwitches(const CStreamFontSwitches&) = delete;
    CStreamFontSwitches& operator=(const CStreamFontSwitches&) = delete;

    CDocData* GetData() const { return m_pData; }
    void SetForTransfer();
    void Restore();

private:
    CDocData* m_pData;
    std::array<int, kSaveFlagCount> m_arrOwn = {};
};

// Nothing changes when both sides are the same document.
class CTransferSwitches {
public:
    CTransferSwitches(CDocData* pOwn, CDocData* pOther);
    CTransferSwitches(const CTransferSwitches&) = delete;
    CTransferSwitches& operator=(const CTransferSwitches&) = delete;

    void Apply();
    // Each document's own values, until the next Apply.
    void Suspend();

private:
    CStreamFontSwitches m_own;
    CStreamFontSwitches m_other;
    BOOL m_bAcross = FALSE;
};

} // namespace rich_text_pages
