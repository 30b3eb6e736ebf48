#pragma once
// The custom animation page of the task pane: the add-effect button with its menu of recently
// used effects, remove and re-order buttons, the start, property and speed boxes of the
// selected items, and the item list. New effects, effect changes and removals go to the
// editing view as slide actions; start, property, speed, colour and font are written into the
// items here, each property change inside the view's undo bracket.

#include <memory>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MFCButton.h"
#include "platform/ui/Menu.h"
#include "slides/MenuButtonTVL.h"
#include "slides/TaskpanSlideActionCtrl.h"
#include "slides/TaskpanStaticText.h"

class CColourPicker;

constexpr UINT kIddTaskSlideAction = 1552;
constexpr UINT kIdbActionButtons = 463;
// Controls of the page.
constexpr UINT kIdcActionAdd = 44100;
constexpr UINT kIdcActionRemove = 44101;
constexpr UINT kIdcActionMoveUp = 44102;
constexpr UINT kIdcActionMoveDown = 44103;
constexpr UINT kIdcActionColour = 44104;
constexpr UINT kIdcActionStartLabel = 44000;
constexpr UINT kIdcActionPropertyLabel = 44001;
constexpr UINT kIdcActionSpeedLabel = 44002;
constexpr UINT kIdcActionReorderLabel = 44004;
constexpr UINT kIdcActionStart = 44250;
constexpr UINT kIdcActionProperty = 44251;
constexpr UINT kIdcActionSpeed = 44252;
constexpr UINT kIdcActionFont = 44253;
constexpr UINT kIdcActionList = 16864;

class CTaskSlideActionWnd : public CDialog {
public:
    enum { IDD = kIddTaskSlideAction };
    // The effect menu's sub-menus: the recent effects of a class, and the menu commands.
    static constexpr UINT kCmdMoreEntrance = 35561;
    static constexpr UINT kCmdMoreEmphasis = 35573;
    static constexpr UINT kCmdMoreExit = 35583;
    static constexpr UINT kCmdMorePath = 35593;

    CTaskSlideActionWnd();
    ~CTaskSlideActionWnd() override;
    CTaskSlideActionWnd(const CTaskSlideActionWnd&) = delete;
    CTaskSlideActionWnd& operator=(const CTaskSlideActionWnd&) = delete;

    // A modeless child of the task pane, from the page's template.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd);

    // ---- What the task pane asks of the page
    void BuildEffectMenus();
    // The hot row forgotten, the list repainted, the controls refreshed.
    void Refresh();
    void UpdateAddButton();

    CTaskpanSlideActionCtrl* GetItemList() { return &m_list; }
    HMENU GetEffectMenu() const { return m_menuEffects.GetSafeHmenu(); }
    // The add-or-change step for a chosen effect menu command.
    void OnEffectCommand(UINT nCommand);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    int OnCreate(LPCREATESTRUCT pCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    LRESULT OnAnimPaneMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnimPaneRefresh(WPARAM wParam, LPARAM lParam);
    void OnAddClicked();
    void OnRemoveClicked();
    void OnMoveUpClicked();
    void OnMoveDownClicked();
    void OnColourChosen();
    void OnStartChanged();
    void OnPropertyChanged();
    void OnSpeedChanged();
    void OnFontChanged();
    DECLARE_MESSAGE_MAP()

private:
    // ---- Refresh of the boxes (TaskSlideActionWndRefresh.cpp)
    void RefreshControls();
    void FillStartBox(const std::vector<PageBuild*>& arrItems);
    void FillPropertyControls(const std::vector<PageBuild*>& arrItems);
    void FillSpeedBox(const std::vector<PageBuild*>& arrItems);
    void SetLabelText(UINT nId, const CString& strText);
    void ShowPropertyControl(UINT nShown);
    std::vector<PageBuild*> SelectedItems();
    // ---- Edits (TaskSlideActionWndEdits.cpp)
    // The selected items of the current slide when an editing view shows a page container.
    BOOL GetEditTargets(std::vector<int>* pIndexes, std::vector<PageBuild*>* pItems);
    void SendSlideAction(WPARAM nCode, LPARAM lParam);
    void PreviewChanged(const std::vector<int>& arrIndexes);
    // ---- Menus (TaskSlideActionWndMenu.cpp)
    void AppendRecentMenu(CMenu& menu, DWORD dwClass, UINT nBase, UINT nTitleId);
    void RunMoreEffects(DWORD dwClass);
    void ApplyEffectCode(int nEffectCode);
    void LayoutControls(int cx, int cy);

    CMenuButtonTVL m_btnAdd;
    CMFCButton m_btnRemove;
    CMFCButton m_btnMoveUp;
    CMFCButton m_btnMoveDown;
    CTaskpanStaticText m_lblStart;
    CTaskpanStaticText m_lblProperty;
    CTaskpanStaticText m_lblSpeed;
    CTaskpanStaticText m_lblReorder;
    CComboBox m_cboStart;
    CComboBox m_cboProperty;
    CComboBox m_cboSpeed;
    CComboBox m_cboFont;
    std::unique_ptr<CColourPicker> m_pColour;
    CTaskpanSlideActionCtrl m_list;
    CMenu m_menuEffects;
    // The property control a refresh chose: the box, the colour picker or the font box.
    UINT m_nPropertyControl = kIdcActionProperty;
};
