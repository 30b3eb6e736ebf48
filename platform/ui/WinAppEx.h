#pragma once
// CWinAppEx: the application of the feature pack. Besides CWinApp's profile it keeps the
// workspace state (the frame's place and the state of its bars) under a registry base, a
// subkey of the profile ("UI" for this program), read by LoadState and written by SaveState.

#include <memory>

#include "platform/ui/WinApp.h"

class CContextMenuManager;
class CFrameWnd;
class CKeyboardManager;
class CTooltipManager;

class CWinAppEx : public CWinApp {
    DECLARE_DYNAMIC(CWinAppEx)
public:
    explicit CWinAppEx(LPCWSTR pszAppName = nullptr);
    ~CWinAppEx() override;

    // The application's managers, made once and published for the bars (afx...Manager).
    BOOL InitContextMenuManager();
    BOOL InitKeyboardManager();
    BOOL InitTooltipManager();
    CContextMenuManager* GetContextMenuManager();
    CKeyboardManager* GetKeyboardManager();
    CTooltipManager* GetTooltipManager();
    // Shows a context menu registered with the context-menu manager under its menu resource
    // and delivers the chosen command to pWnd's frame.
    BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd);

    // The base under the profile; a later call replaces it. Returns the previous base.
    CString SetRegistryBase(LPCWSTR pszSectionName = nullptr);
    CString GetRegistryBase() const { return m_strRegSection; }
    // The full section of a name under the base: "<base>\<section>".
    CString GetRegSectionPath(LPCWSTR pszSection = u"") const;

    // Values directly under the base.
    int GetInt(LPCWSTR pszEntry, int nDefault = 0);
    CString GetString(LPCWSTR pszEntry, LPCWSTR pszDefault = u"");
    BOOL WriteInt(LPCWSTR pszEntry, int nValue);
    BOOL WriteString(LPCWSTR pszEntry, LPCWSTR pszValue);
    // Values in a section under the base.
    int GetSectionInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nDefault = 0);
    CString GetSectionString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszDefault = u"");
    BOOL GetSectionBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteSectionInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nValue);
    BOOL WriteSectionString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszValue);
    BOOL WriteSectionBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE pData, UINT nBytes);

    // The main frame's place: the normal rectangle, the flags and the show state.
    BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);
    // The workspace of a frame, read after it is created and written when it closes: its
    // place, its toolbars' buttons (user toolbars made again), where its panes are docked and
    // its keyboard table, all under the registry base. TRUE when anything was read or written.
    virtual BOOL LoadState(CFrameWnd* pFrame, LPCWSTR pszSectionName = nullptr);
    virtual BOOL SaveState(CFrameWnd* pFrame, LPCWSTR pszSectionName = nullptr);
    // The frame's place alone; FALSE when none is stored.
    BOOL LoadFramePlacement(CFrameWnd* pFrame);
    // Forgets the workspace (the next run starts as a first run).
    BOOL CleanState(LPCWSTR pszSectionName = nullptr);

    // With FALSE nothing of the workspace is written at exit.
    BOOL m_bSaveState = TRUE;

protected:
    CString m_strRegSection;
    std::unique_ptr<CContextMenuManager> m_pContextMenuManager;
    std::unique_ptr<CKeyboardManager> m_pKeyboardManager;
    std::unique_ptr<CTooltipManager> m_pTooltipManager;
};

// A frame's saved place fitted into the screen's work area: its size cut to the area, then
// moved in as far as it must be.
CRect ClampFrameToWorkArea(const CRect& rcFrame, const RECT& rcWork);
