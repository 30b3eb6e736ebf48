/*
 * Looks up the entry for a message in a single table and runs its handler through the entry's
 * thunk. GetMessageMap is virtual, so a search starts at the object's own class; the root map's
 * null base link ends the chain.
 */
#include "framework/CmdObject.h"

IMPLEMENT_DYNAMIC(CCmdObject, CObjectEx)

namespace cmd_object {
constexpr AFX_OBJMSGMAP_ENTRY kRootEntries[] = {{0, 0, 0, 0, kObjSig_end, nullptr}};
constexpr AFX_OBJMSGMAP kRootMap = {nullptr, &kRootEntries[0]};
} // namespace cmd_object

const AFX_OBJMSGMAP* CCmdObject::GetThisObjectMessageMap()
{
    return &cmd_object::kRootMap;
}

const AFX_OBJMSGMAP* CCmdObject::GetMessageMap() const
{
    return GetThisObjectMessageMap();
}

const AFX_OBJMSGMAP_ENTRY* FindObjectMessageEntry(const AFX_OBJMSGMAP_ENTRY* lpEntry, UINT nMessage,
                                                  UINT nCode, UINT nID)
{
    if (lpEntry == nullptr)
        return nullptr;
    // The table carries no length, so the end entry is what stops the loop.
    for (; lpEntry->nSig != kObjSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMessage && lpEntry->nCode == nCode && nID >= lpEntry->nID &&
            nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

LONG CallObjectMessageEntry(const AFX_OBJMSGMAP_ENTRY& entry, CCmdObject* pTarget, WPARAM wParam,
                            LPARAM lParam)
{
    // Code 26 and the codes above 27 count as handled without a call.
    if (entry.nSig == kObjSig_none || entry.nSig > kObjSig_last || entry.pfn == nullptr)
        return 0;
    const LONG lResult = entry.pfn(pTarget, wParam, lParam);
    // A handler under a code such as 9 may return a value, which is dropped here so that 0 is
    // reported.
    return lumora::objmsg::SigReportsResult(entry.nSig) ? lResult : 0;
}
