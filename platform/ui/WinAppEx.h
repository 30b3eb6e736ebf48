#pragma once
// CWinAppEx: the application of the feature pack. Besides CWinApp's profile it keeps the
// workspace state (the frame's place and the state of its bars) under a registry base, a
// subkey of the profile ("UI" for this program), read by LoadState and written by SaveState.

#include "platform/ui/WinApp.h"

class CFrameWnd;

class CWinAppEx : public CWinApp {
    DECLARE_DYNAMIC(CWinAppEx)
public:
    explicit CWinAppEx(LPCWSTR pszAppName = nullptr);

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
    // The workspace of a frame, read after it is created and written when it closes.
    virtual BOOL LoadState(CFrameWnd* pFrame, LPCWSTR pszSectionName = nullptr);
    virtual BOOL SaveState(CFrameWnd* pFrame, LPCWSTR pszSectionName = nullptr);
    // Forgets the workspace (the next run starts as a first run).
    BOOL CleanState(LPCWSTR pszSectionName = nullptr);

    // With FALSE nothing of the workspace is written at exit.
    BOOL m_bSaveState = TRUE;

protected:
    CString m_strRegSection;
};
