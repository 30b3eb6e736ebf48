/*
 * Matches commands and window messages to message map entries and calls the handlers they name. A
 * search starts at the map of the most derived class and follows the base links, so a derived
 * entry hides a base entry for the same command. CCmdTarget::OnCmdMsg unpacks the code, finds the
 * entry, then either reports it or runs it. CCmdUI::DoUpdate goes through OnCmdMsg up to twice,
 * first for the item's update handler and then to learn whether the command has a handler at all.
 */
#include "platform/ui/CmdTarget.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map holds just the end marker, and its null base link is what stops the chain walks
    // below.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig::End, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace lumora::cmdtarget {

// For the notify messages just the low 16 bits count: an entry code of -2 (0xFFFFFFFE) matches a
// packed 0xFFFE.
bool CodeMatches(const AFX_MSGMAP_ENTRY& entry, UINT nMessage, UINT nCode)
{
    // Notification codes travel in a word beside the message, as OnCmdMsg packs them.
    if (nMessage == WM_NOTIFY || nMessage == WM_REFLECT_NOTIFY)
        return LOWORD(entry.nCode) == LOWORD(nCode);
    return entry.nCode == nCode;
}

// Keeps plain window-message entries out of command lookups, even when their message number is the
// same.
bool IsCommandKind(AfxSig sig)
{
    return sig == AfxSig::Command || sig == AfxSig::CommandEx || sig == AfxSig::UpdateCommandUI ||
           sig == AfxSig::Notify || sig == AfxSig::NotifyEx;
}

} // namespace lumora::cmdtarget

// The first match wins, and the id range includes both of its ends.
const AFX_MSGMAP_ENTRY* AfxFindCommandEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig::End; ++p) {
            if (p->nMessage != nMessage || !lumora::cmdtarget::IsCommandKind(p->nSig))
                continue;
            if (!lumora::cmdtarget::CodeMatches(*p, nMessage, nCode))
                continue;
            // Reflected entries carry no id: they belong to the control itself.
            const bool bReflected = nMessage >= WM_REFLECT_BASE;
            if (bReflected || (nID >= p->nID && nID <= p->nLastID))
                return p;
        }
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* AfxFindWindowMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig::End; ++p) {
            if (p->nSig == AfxSig::Message && p->nMessage == nMessage)
                return p;
            // The entry points to the variable that holds the registered number, so the number is
            // read at search time. The test for 0 keeps message 0 from matching a variable that is
            // still 0.
            if (p->nSig == AfxSig::Registered && p->pnRegistered && *p->pnRegistered == nMessage && nMessage != 0)
                return p;
        }
    }
    return nullptr;
}

// Searches one table without following base maps. The code must match exactly, and entries of
// every signature kind are considered.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT nMsg, UINT nCode, UINT nID)
{
    for (; pEntry->nSig != AfxSig::End; ++pEntry) {
        if (pEntry->nMessage == nMsg && pEntry->nCode == nCode && nID >= pEntry->nID && nID <= pEntry->nLastID)
            return pEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The high word of nCode may carry the message: MAKELONG(5, WM_NOTIFY) is 0x004E0005, giving
    // WM_NOTIFY and code 5. Plain control codes have a high word of 0 and become WM_COMMAND.
    UINT nMsg = HIWORD(static_cast<UINT>(nCode));
    UINT nCodeOnly = static_cast<UINT>(nCode);
    if (nMsg == WM_NOTIFY || nMsg == WM_REFLECT_NOTIFY || nMsg == WM_REFLECT_COMMAND) {
        nCodeOnly = LOWORD(static_cast<UINT>(nCode));
    } else if (nCode == CN_UPDATE_COMMAND_UI || nCode == CN_COMMAND || nMsg == 0 || nMsg == 0xFFFF) {
        nMsg = WM_COMMAND;
    }
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindCommandEntry(GetMessageMap(), nMsg, nCodeOnly, nID);
    if (pEntry == nullptr)
        return FALSE;
    // A lookup ends here, before pExtra is touched, so such a caller may pass any pointer there.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    LRESULT lResult = 0;
    AfxMsgArgs args{nMsg, 0, 0, nID, nullptr, nullptr, nullptr};
    if (pEntry->nSig == AfxSig::UpdateCommandUI) {
        args.pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (args.pCmdUI == nullptr)
            return FALSE;
        // Reset before the call, so a handler that calls ContinueRouting makes this return FALSE
        // and the caller can try another target.
        args.pCmdUI->m_bContinueRouting = FALSE;
        pEntry->pfn(this, args, lResult);
        return !args.pCmdUI->m_bContinueRouting;
    }
    LRESULT lScratch = 0;
    if (nMsg == WM_NOTIFY || nMsg == WM_REFLECT_NOTIFY) {
        auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        args.pNMHDR = pNotify ? pNotify->pNMHDR : nullptr;
        // Handlers get a valid place for their result even when the sender gave none.
        args.pResult = pNotify && pNotify->pResult ? pNotify->pResult : &lScratch;
    }
    return pEntry->pfn(this, args, lResult);
}

void CCmdTarget::BeginWaitCursor() { AfxBeginWaitCursor(); }
void CCmdTarget::EndWaitCursor() { AfxEndWaitCursor(); }
void CCmdTarget::RestoreWaitCursor() { AfxRestoreWaitCursor(); }

// ---- CCmdUI --------------------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;  // a popup's own item is never disabled this way
        // m_nIndex is a position in the menu, hence MF_BYPOSITION here and in the methods below.
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr) {
        // A control losing its enabled state while it has the focus hands the focus on.
        if (!bOn && ::GetFocus() == m_pOther->GetSafeHwnd()) {
            CWnd* pParent = m_pOther->GetParent();
            if (pParent)
                pParent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Tells DoUpdate that the handler has decided the state, so its default must not override it.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // A menu has no third state, so 2 shows as checked; a button control receives the 2
        // unchanged.
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr) {
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr) {
        // The range is this one item, so neighbours in a radio group keep their marks until their
        // own updates. For item 3 turned off, position 4 is passed, outside the range 3..3, and
        // the next call clears the mark.
        m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, bOn ? m_nIndex : m_nIndex + 1, MF_BYPOSITION);
        if (!bOn)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR pszText)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // ModifyMenu replaces the item's state with its text, so the grayed, disabled and checked
        // bits are read first and passed back in.
        const UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (nState & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                            m_nID, pszText);
    } else if (m_pOther != nullptr) {
        m_pOther->SetWindowText(pszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;  // separators and the like
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // The handler did not call Enable, so the item follows whether its command has a handler:
    // enabled if so, disabled if not.
    if (bDisableIfNoHandler && !m_bEnableChanged && m_pSubMenu == nullptr) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes this a lookup; without it the command itself would run during an
        // update.
        const BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}
