#pragma once
// The look of the bars: one manager object paints every pane, toolbar button, menu, caption and
// task group of the process from its palette. The base class is the classic look; the derived
// looks change the palette and, where their style asks for it, the painting. Whoever switches
// the look redraws the windows.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/gdi/DC.h"

class CBasePane;
class CMFCToolBarButton;

enum AFX_BUTTON_STATE { ButtonsIsRegular, ButtonsIsPressed, ButtonsIsHighlighted };

// The "ApplicationLook" ids of the View menu's styles.
constexpr UINT ID_VIEW_APPLOOK_WIN_2000 = 36669;
constexpr UINT ID_VIEW_APPLOOK_OFF_XP = 36670;
constexpr UINT ID_VIEW_APPLOOK_OFF_2003 = 36671;
constexpr UINT ID_VIEW_APPLOOK_VS_2005 = 36672;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_BLUE = 36673;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_BLACK = 36674;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_SILVER = 36675;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_AQUA = 36676;

class CMFCVisualManager : public CObject {
    DECLARE_DYNCREATE(CMFCVisualManager)
public:
    CMFCVisualManager();
    ~CMFCVisualManager() override;

    // The manager in use; the classic one until another is set.
    static CMFCVisualManager* GetInstance();
    // Replaces the manager by a new object of the class (null: the classic look).
    static void SetDefaultManager(CRuntimeClass* pRTI);
    static void DestroyInstance();

    // Loads the palette; called when the manager is made and whenever the style changes.
    virtual void OnUpdateSystemColors();

    // Bars: the background of a toolbar, menu bar or pane, gripper and separators.
    virtual void OnFillBarBackground(CDC* pDC, CBasePane* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea = FALSE);
    virtual void OnDrawBarBorder(CDC* pDC, CBasePane* pBar, CRect rect);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CBasePane* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CBasePane* pBar, CRect rect, BOOL bIsHoriz);
    // Buttons: the hot and pressed fill, the border and the text colour.
    virtual void OnFillButtonInterior(CDC* pDC, CMFCToolBarButton* pButton, CRect rect, AFX_BUTTON_STATE state);
    virtual void OnDrawButtonBorder(CDC* pDC, CMFCToolBarButton* pButton, CRect rect, AFX_BUTTON_STATE state);
    virtual COLORREF GetToolbarButtonTextColor(CMFCToolBarButton* pButton, AFX_BUTTON_STATE state);
    virtual void OnFillCustomizeButton(CDC* pDC, CRect rect, BOOL bHorz);
    // The small down arrow of drop-down buttons, combo boxes and the customise button.
    virtual void OnDrawDownArrow(CDC* pDC, CRect rect, BOOL bDisabled);
    // Docking panes: the caption with its close button, tabs and auto-hide buttons.
    virtual void OnDrawPaneCaption(CDC* pDC, CBasePane* pBar, BOOL bActive, CRect rectCaption, CRect rectButtons);
    virtual void OnDrawCaptionButton(CDC* pDC, CRect rect, BOOL bActive);
    virtual void OnDrawTab(CDC* pDC, CRect rect, BOOL bActive, LPCWSTR pszText);
    virtual void OnDrawAutoHideButton(CDC* pDC, CRect rect, BOOL bHorz, LPCWSTR pszText);
    // Popup menus.
    virtual void OnFillPopupMenuBackground(CDC* pDC, CRect rect);
    virtual void OnHighlightMenuItem(CDC* pDC, CRect rect);
    // The tasks pane.
    // The status bar's panes: the border of one pane (by its SBPS_ style), the colour of its
    // text and the colour a progress bar starts from when the program gives none.
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CBasePane* pBar, CRect rectPane, UINT uiID, UINT nStyle);
    virtual COLORREF GetStatusBarPaneTextColor(CBasePane* pBar, UINT nStyle) const;
    virtual COLORREF GetStatusBarProgressColor() const { return m_clrMenuHighlight; }

    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rect);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CRect rect, BOOL bSpecial, LPCWSTR pszCaption);
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial);
    virtual COLORREF GetTaskTextColor(BOOL bHot) const;
    // The empty area of an MDI client; FALSE leaves the erase to the window.
    virtual BOOL OnEraseMDIClientArea(CDC* pDC, CRect rectClient);
    // The main window's caption: whether its text is centred.
    virtual BOOL IsCaptionTextCentered() const { return m_bCaptionTextCenter; }

    COLORREF GetBarFaceColor() const { return m_clrBarFace; }
    COLORREF GetHighlightColor() const { return m_clrHighlight; }
    COLORREF GetCaptionColor() const { return m_clrCaptionActive; }
    BOOL IsOfficeStyle() const { return m_bGradientBars; }

protected:
    // Fills rect from clrStart to clrFinish, top to bottom (bHorz) or left to right.
    static void FillGradient(CDC* pDC, CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz);
    void LoadClassicColors();

public:
    // The palette. Derived looks set it in OnUpdateSystemColors; a program's own look may
    // change it after the base has loaded it.
    COLORREF m_clrBarFace = 0;
    COLORREF m_clrBarShadow = 0;
    COLORREF m_clrBarHilite = 0;
    COLORREF m_clrBarText = 0;
    COLORREF m_clrBarGradientLight = 0;
    COLORREF m_clrBarGradientDark = 0;
    COLORREF m_clrToolBarGradientLight = 0;
    COLORREF m_clrToolBarGradientDark = 0;
    COLORREF m_clrToolBarGradientVertLight = 0;
    COLORREF m_clrToolBarGradientVertDark = 0;
    COLORREF m_clrCustomizeButtonGradientLight = 0;
    COLORREF m_clrCustomizeButtonGradientDark = 0;
    COLORREF m_clrMenuBarGradientLight = 0;
    COLORREF m_clrMenuBarGradientDark = 0;
    COLORREF m_clrMenuBarGradientVertLight = 0;
    COLORREF m_clrMenuBarGradientVertDark = 0;
    COLORREF m_clrHighlight = 0;
    COLORREF m_clrHighlightBorder = 0;
    COLORREF m_clrPressed = 0;
    COLORREF m_clrGripper = 0;
    COLORREF m_clrSeparator = 0;
    COLORREF m_clrCaptionActive = 0;
    COLORREF m_clrCaptionInactive = 0;
    COLORREF m_clrCaptionText = 0;
    COLORREF m_clrMenuBack = 0;
    COLORREF m_clrMenuImageMargin = 0;
    COLORREF m_clrMenuHighlight = 0;
    COLORREF m_clrTaskPaneBack = 0;
    COLORREF m_clrTaskGroupCaption = 0;
    COLORREF m_clrTaskGroupCaptionSpecial = 0;
    COLORREF m_clrTaskGroupBack = 0;
    COLORREF m_clrTaskText = 0;
    COLORREF m_clrTaskTextHot = 0;
    COLORREF m_clrMDIClient = 0;
    // The bars' border; a null pen draws none.
    CPen m_penBarBorder;
    BOOL m_bBarBorder = TRUE;
    BOOL m_bGradientBars = FALSE;     // bars painted with gradients rather than flat
    BOOL m_bFlatHighlight = FALSE;    // hot buttons boxed rather than raised in 3-D
    BOOL m_bCaptionTextCenter = FALSE;
};

class CMFCVisualManagerOfficeXP : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerOfficeXP)
public:
    CMFCVisualManagerOfficeXP();
    void OnUpdateSystemColors() override;
    void OnFillPopupMenuBackground(CDC* pDC, CRect rect) override;
};

class CMFCVisualManagerOffice2003 : public CMFCVisualManagerOfficeXP {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2003)
public:
    CMFCVisualManagerOffice2003();
    void OnUpdateSystemColors() override;
    // The Office XP look of the status bar; the program may switch it off.
    static void SetStatusBarOfficeXPLook(BOOL bStatusBarOfficeXPLook) { m_bStatusBarOfficeXPLook = bStatusBarOfficeXPLook; }
    static BOOL IsStatusBarOfficeXPLook() { return m_bStatusBarOfficeXPLook; }

protected:
    static BOOL m_bStatusBarOfficeXPLook;
};

class CMFCVisualManagerVS2005 : public CMFCVisualManagerOffice2003 {
    DECLARE_DYNCREATE(CMFCVisualManagerVS2005)
public:
    CMFCVisualManagerVS2005();
    void OnUpdateSystemColors() override;
    void OnDrawPaneCaption(CDC* pDC, CBasePane* pBar, BOOL bActive, CRect rectCaption, CRect rectButtons) override;
};

class CMFCVisualManagerOffice2007 : public CMFCVisualManagerOffice2003 {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2007)
public:
    // Of a fixed type, so that SetStyle can be handed (and refuse) a value outside the list.
    enum Style : int { Office2007_LunaBlue, Office2007_ObsidianBlack, Office2007_Aqua, Office2007_Silver };

    CMFCVisualManagerOffice2007();
    // The colour scheme of every manager of this kind; the manager in use reloads its palette.
    static BOOL SetStyle(Style style, LPCWSTR pszPath = nullptr);
    static Style GetStyle() { return m_Style; }
    void OnUpdateSystemColors() override;
    BOOL OnEraseMDIClientArea(CDC* pDC, CRect rectClient) override;

protected:
    static Style m_Style;
};

// Installs the look of an "ApplicationLook" id (36669..36676); FALSE for any other id.
BOOL LumoraApplyApplicationLook(UINT nLookID);
