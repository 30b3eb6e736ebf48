#pragma once
// CTooltipManager: the tooltips of the bars by kind (toolbar, tasks pane, button...): their
// look parameters, the tooltip controls made with them, and the text of a command's tooltip:
// the part of its string after the line feed, with its shortcut when the options ask for it.

#include <map>

#include "platform/base/String.h"
#include "platform/ui/UiForward.h"

struct CRuntimeClass;
class CToolTipCtrl;
class CFrameWnd;

constexpr UINT AFX_TOOLTIP_TYPE_DEFAULT = 0x0001;
constexpr UINT AFX_TOOLTIP_TYPE_TOOLBAR = 0x0002;
constexpr UINT AFX_TOOLTIP_TYPE_TAB = 0x0004;
constexpr UINT AFX_TOOLTIP_TYPE_MINIFRAME = 0x0008;
constexpr UINT AFX_TOOLTIP_TYPE_DOCKBAR = 0x0010;
constexpr UINT AFX_TOOLTIP_TYPE_EDIT = 0x0020;
constexpr UINT AFX_TOOLTIP_TYPE_BUTTON = 0x0040;
constexpr UINT AFX_TOOLTIP_TYPE_TOOLBOX = 0x0080;
constexpr UINT AFX_TOOLTIP_TYPE_PLANNER = 0x0100;
constexpr UINT AFX_TOOLTIP_TYPE_RIBBON = 0x0200;
constexpr UINT AFX_TOOLTIP_TYPE_CAPTIONBAR = 0x0400;
constexpr UINT AFX_TOOLTIP_TYPE_ALL = 0xFFFF;

struct CMFCToolTipInfo {
    BOOL m_bBoldLabel = TRUE;
    BOOL m_bDrawDescription = TRUE;
    BOOL m_bDrawIcon = TRUE;
    BOOL m_bRoundedCorners = FALSE;
    BOOL m_bBalloonTooltip = FALSE;
    int m_nMaxDescrWidth = 200;
    int m_nGradientAngle = -1;
    COLORREF m_clrFill = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
};

class CTooltipManager {
public:
    CTooltipManager() = default;
    ~CTooltipManager();

    void SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC = nullptr, const CMFCToolTipInfo* pParams = nullptr);
    const CMFCToolTipInfo& GetTooltipParams(UINT nType) const;
    // A tooltip control for a window of the kind; the caller deletes it with DeleteToolTip.
    static BOOL CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pWndParent, UINT nType);
    static void DeleteToolTip(CToolTipCtrl*& pToolTip);
    // The tooltip text of a command.
    static CString GetCommandTooltip(UINT nID, CFrameWnd* pFrame = nullptr);

    // Options of the customisation dialog.
    static void SetShowTooltips(BOOL bShow) { m_bShowTooltips = bShow; }
    static BOOL IsShowTooltips() { return m_bShowTooltips; }
    static void SetShowShortcutKeys(BOOL bShow) { m_bShowShortcutKeys = bShow; }
    static BOOL IsShowShortcutKeys() { return m_bShowShortcutKeys; }

private:
    std::map<UINT, CMFCToolTipInfo> m_mapParams;
    static BOOL m_bShowTooltips;
    static BOOL m_bShowShortcutKeys;
};

// The application's tooltip manager; null until the application makes one.
// CWinAppEx::InitTooltipManager makes it and publishes it here.
extern CTooltipManager* afxTooltipManager;
