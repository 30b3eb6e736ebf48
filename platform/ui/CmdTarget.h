#pragma once
// CCmdTarget: the root of everything that receives commands through a message map (windows,
// documents, the application). CCmdUI: the update request for one user-interface item (a
// menu item, a toolbar button, a dialog control) that the item's update handler answers.

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/ui/MessageMap.h"

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

// The extra data OnCmdMsg passes for a WM_NOTIFY routed as a command.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Finds the handler of a command (nCode CN_COMMAND, CN_UPDATE_COMMAND_UI, a control
    // notification code, or MAKELONG(code, WM_NOTIFY)) in this object's map chain and calls it.
    // With pHandlerInfo the handler is only looked up and reported, not called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor while a long operation runs.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    friend class CWnd;
};

// The entry of a map chain (derived first) that handles a command; null when none.
const AFX_MSGMAP_ENTRY* AfxFindCommandEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);
// The entry of a map chain that handles a window message (registered messages included).
const AFX_MSGMAP_ENTRY* AfxFindWindowMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage);

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;        // the menu the item is in, or null
    CMenu* m_pSubMenu = nullptr;     // the popup the item opens, or null
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;        // the control or bar, when not a menu item
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCWSTR pszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update through the target; an item without a handler is disabled when
    // bDisableIfNoHandler is set (menu items that open a popup never are).
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};
