#pragma once
// CMFCToolBar: a dockable bar of buttons loaded from a toolbar resource (a bitmap strip and
// its command ids). Images live in one collection shared by every toolbar, keyed by command,
// so a command shows the same image wherever it is placed. Clicks send the button's command to
// the frame; command-UI handlers enable and check the buttons. A reset rebuilds the buttons
// from the resource and tells the program (OnReset, then "TOOLBAR_RESETTOOLBAR" to the frame)
// so that it can put its richer buttons back.

#include <memory>
#include <vector>

#include "platform/ui/BasePane.h"
#include "platform/ui/MFCToolBarButton.h"

class CArchive;
class CImageList;
class CToolTipCtrl;

constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD AFX_DEFAULT_TOOLBAR_STYLE = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

// A toolbar resource: the bitmap of the same id holds one image per non-zero command, in order;
// 0 stands for a separator.
void LumoraRegisterToolBarResource(UINT nID, const UINT* pCommands, size_t nCount, int cxImage = 16, int cyImage = 16);
[[nodiscard]] BOOL LumoraFindToolBarResource(UINT nID, std::vector<UINT>& arrCommands, CSize& sizeImage);
// The bitmap that holds the resource's images at the large size, in the same order: what its
// buttons show while the toolbars show large icons.
void LumoraRegisterLargeToolBarBitmap(UINT nResID, UINT nBitmapID);

class CMFCToolBar : public CPane {
    DECLARE_SERIAL(CMFCToolBar)
public:
    CMFCToolBar();
    ~CMFCToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE, UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE,
                          CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    // Builds the buttons from the resource and adds its images to the shared collection.
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    // Called after the resource is loaded and whenever the toolbar is reset.
    virtual void OnReset() {}
    // Back to the resource's buttons; OnReset and "TOOLBAR_RESETTOOLBAR" follow.
    virtual BOOL RestoreOriginalState();
    UINT GetResourceID() const { return m_uiOriginalResID; }

    PaneKind GetPaneKind() const override { return PaneKind::ToolBar; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    virtual CSize CalcSize(BOOL bVertDock);
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void AdjustLayout() override;
    // A control of a button (a combo box) reports to the toolbar; its command goes on to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Buttons (the toolbar owns them).
    int GetCount() const { return static_cast<int>(m_Buttons.size()); }
    CMFCToolBarButton* GetButton(int iIndex) const;
    const std::vector<CMFCToolBarButton*>& GetAllButtons() const { return m_Buttons; }
    int CommandToIndex(UINT nIDFind, int iIndex = 0) const;
    UINT GetItemID(int nIndex) const;
    int InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt = -1);
    int InsertSeparator(INT_PTR iInsertAt = -1);
    BOOL RemoveButton(int iIndex);
    void RemoveAllButtons();
    // Replaces the first (or every) button of the command by a copy of button; the count replaced.
    int ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button, BOOL bAll = FALSE);
    BOOL SetButtonText(int nIndex, LPCWSTR lpszText);
    CString GetButtonText(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    UINT GetButtonStyle(int nIndex) const;
    // The button under a client point, or -1.
    virtual int HitTest(CPoint point);
    // The tooltip of a button: its own text, else the part of its command's string after the line feed.
    CString GetButtonTooltip(int nIndex) const;

    // Buttons that the command-UI disables are left out while the toolbar is docked.
    void SetHideDisabledButtons(BOOL bHide) { m_bHideDisabledButtons = bHide; }
    BOOL IsHideDisabledButtons() const { return m_bHideDisabledButtons; }
    void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText, BOOL bQuickCustomize = TRUE);
    BOOL IsCustomizeButtonEnabled() const { return m_bCustomizeButton; }
    int GetCustomizeCommand() const { return m_iCustomizeCmd; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    CRect GetCustomizeButtonRect() const { return m_rectCustomize; }
    // The buttons as a grid of so many rows along a top or bottom side, so many columns along a
    // left or right side and so many rows while floating; 0 or 1 keeps one line.
    void SetWrapLines(int nRowsHorz, int nColumnsVert, int nRowsFloating = 0);
    void SetSiblingToolBar(CMFCToolBar* pBrotherToolbar);
    CMFCToolBar* GetSiblingToolBar() const { return m_pSiblingToolBar; }
    void SetOneRowWithSibling();
    void SetTwoRowsWithSibling();
    BOOL IsUserDefined() const { return m_bUserToolBar; }
    BOOL IsLocked() const { return m_bLocked; }
    // Bars the layer makes on its own (tear-offs, user toolbars) delete themselves with their window.
    void PostNcDestroy() override;
    BOOL m_bAutoDestroy = FALSE;
    // Where the last click on the bar was (client coordinates), for split buttons.
    CPoint m_ptLastClick;

    // The shared image collection.
    static CImageList* GetImages();
    static int GetDefaultImage(UINT uiID);
    static void SetDefaultImage(UINT uiID, int iImage);
    static CSize GetButtonSize() { return m_sizeButton; }
    static CSize GetImageSize() { return m_sizeImage; }
    // Large icons: every toolbar's buttons show their images at kLargeImageSize, taken from the
    // large bitmap of their toolbar resource, else their small image scaled; menus keep the
    // small images. Every toolbar is laid out again.
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static BOOL IsLargeIcons() { return m_bLargeIcons; }
    // The images the toolbars' buttons show now, by the same index as GetImages.
    static CImageList* GetButtonImages();
    // A menu's cell for an image and the images' sizes.
    static CSize GetMenuButtonSize() { return kSmallButtonSize; }
    static constexpr int kSmallImageSize = 16;
    static constexpr int kLargeImageSize = 24;
    static BOOL AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID = 0, UINT uiColdResID = 0,
                                             UINT uiMenuResID = 0, UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    static void ResetAllImages();
    // Every toolbar window of the process, in creation order.
    static const std::vector<CMFCToolBar*>& GetAllToolbars();
    // Commands customisation may not place on toolbars.
    static void SetNonPermittedCommands(const std::vector<UINT>& arrCommands);
    static BOOL IsCommandPermitted(UINT uiCmd);
    // User toolbars take window ids from this range.
    static void SetUserToolbarRange(UINT uiFirst, UINT uiLast);
    static BOOL IsUserToolbarID(UINT nID);
    static void GetUserToolbarRange(UINT& uiFirst, UINT& uiLast);
    // A new empty user toolbar of the frame on the first free id, floating; null when none is free.
    static CMFCToolBar* CreateUserToolBar(CFrameWnd* pFrame, LPCWSTR pszName);
    static BOOL DeleteUserToolBar(CMFCToolBar* pToolBar);
    // The buttons (and a user toolbar's name) under "<profile>\MFCToolBar-<id>"; a load that
    // finds nothing or damaged data keeps the buttons the toolbar has.
    virtual BOOL SaveState(LPCWSTR lpszProfileName = nullptr);
    virtual BOOL LoadState(LPCWSTR lpszProfileName = nullptr);
    // The toolbars' options (large icons) under "<profile>\MFCToolBarParameters"; a load that
    // finds none keeps them.
    static BOOL SaveParameters(LPCWSTR lpszProfileName = nullptr);
    static BOOL LoadParameters(LPCWSTR lpszProfileName = nullptr);
    // Saves every toolbar of the frame; remakes the frame's user toolbars saved by the last run.
    static BOOL SaveAllState(CFrameWnd* pFrame, LPCWSTR lpszProfileName = nullptr);
    static int LoadUserToolbars(CFrameWnd* pFrame, LPCWSTR lpszProfileName = nullptr);
    // Finds the toolbar button of a command among all toolbars (the first one found).
    static CMFCToolBarButton* FindButtonByCommand(UINT uiCmd, CRuntimeClass* pKind = nullptr);

protected:
    // What a derived bar keeps beyond its buttons, written after them in the saved state.
    // A digest of the layout the bar was built from (its resource): a saved state made from
    // another layout is not loaded, so that a bar whose resource changed shows the new one.
    virtual DWORD GetOriginalLayoutDigest() const;
    virtual void SaveExtraState(CArchive& ar) { (void)ar; }
    // Reads that back, throwing the archive's error for damaged data; the bar changes nothing
    // until ApplyExtraState, which follows once the whole state has read and its buttons are in.
    virtual void LoadExtraState(CArchive& ar) { (void)ar; }
    virtual void ApplyExtraState() {}
    // The command whose prompt the status bar shows while the button (null: none) is under the
    // mouse: the button's own, or the idle text.
    virtual UINT GetHighlightPrompt(const CMFCToolBarButton* pButton) const;

    int OnCreate(LPCREATESTRUCT pcs);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void SetHighlighted(int i);
    // Hands the mouse message to the buttons' tip control, which shows and hides the tips.
    void RelayToTip(UINT nMsg, CPoint point, UINT nFlags = 0);
    void OnCancelMode();

    BOOL BuildFromResource(UINT uiResID);
    // Whether the customise button takes its place at the end of the line; a bar whose own
    // size leaves it out (while floating, say) answers so here too.
    virtual BOOL IsCustomizeButtonInLine() const { return m_bCustomizeButton; }
    void LayoutButtons();
    void UpdateTooltips();
    BOOL IsButtonShown(const CMFCToolBarButton* pButton) const;
    int HideButtonsBeyondView(BOOL bHorz, int nEnd);
    int CountShownButtons() const;
    CSize CalcGridSize(BOOL bHorz, int nLines) const;
    int GetWrapLines(BOOL bHorz) const;
    void SendCommand(UINT nID);
    void OnClickCustomizeButton();
    CRect GetGripperRect() const;
    void AttachButton(CMFCToolBarButton* pButton);
    static CMFCToolBar* MakeUserToolBar(CFrameWnd* pFrame, UINT nID, LPCWSTR pszName);

    std::vector<CMFCToolBarButton*> m_Buttons;  // owned
    // The buttons the docked line has no room for, by index; the customise menu offers them.
    std::vector<int> m_arrOverflow;
    UINT m_uiOriginalResID = 0;
    int m_iHighlighted = -1;
    BOOL m_bDraggingBar = FALSE;  // the gripper is held
    CPoint m_ptDragStart;
    int m_iPressed = -1;
    CRect m_rectBorders{1, 1, 1, 1};
    BOOL m_bHideDisabledButtons = FALSE;
    int m_nWrapRowsHorz = 0;
    int m_nWrapColumnsVert = 0;
    int m_nWrapRowsFloating = 0;
    BOOL m_bCustomizeButton = FALSE;
    int m_iCustomizeCmd = 0;
    CString m_strCustomizeText;
    CRect m_rectCustomize;
    CMFCToolBar* m_pSiblingToolBar = nullptr;
    BOOL m_bUserToolBar = FALSE;
    BOOL m_bLocked = FALSE;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;

    static CSize m_sizeButton;
    static CSize m_sizeImage;
    static BOOL m_bLargeIcons;
    static constexpr CSize kSmallButtonSize{23, 22};

    DECLARE_MESSAGE_MAP()
};
