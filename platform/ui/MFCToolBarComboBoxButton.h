#pragma once
// CMFCToolBarComboBoxButton: a toolbar button that holds a combo box. The items live in the
// button, so a copy (a reset, a customisation) keeps them; the combo window is made when the
// button is placed on a toolbar window and follows the button's rectangle. Choosing an item
// sends the button's command to the frame. GetByCmd finds the button of a command on any toolbar.

#include <memory>
#include <vector>

#include "platform/ui/MFCToolBarButton.h"

class CComboBox;

class CMFCToolBarComboBoxButton : public CMFCToolBarButton {
    DECLARE_SERIAL(CMFCToolBarComboBoxButton)
public:
    CMFCToolBarComboBoxButton();
    CMFCToolBarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = 0x0003 /* CBS_DROPDOWNLIST */, int iWidth = 0);
    ~CMFCToolBarComboBoxButton() override;

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override { (void)pWnd; (void)bDelay; return TRUE; }
    // The combo window to make on a toolbar; a derived button may make another class.
    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    // The combo's notification reached the toolbar; TRUE when the command is to be sent.
    virtual BOOL NotifyCommand(int iNotifyCode);

    INT_PTR AddItem(LPCWSTR lpszItem, DWORD_PTR dwData = 0);
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_arrItems.size()); }
    LPCWSTR GetItem(int iIndex = -1) const;
    DWORD_PTR GetItemData(int iIndex = -1) const;
    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
    BOOL SelectItem(LPCWSTR lpszText);
    int GetCurSel() const { return m_iSelIndex; }
    BOOL DeleteItem(int iIndex);
    void RemoveAllItems();
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }
    int GetWidth() const { return m_iWidth; }
    DWORD GetStyle() const { return m_dwStyle; }
    LPCWSTR GetText() const { return m_strEdit; }
    void SetText(LPCWSTR lpszText);
    CComboBox* GetComboBox() const { return m_pWndCombo.get(); }

    // The combo box button of a command on any toolbar (the first found), or null.
    static CMFCToolBarComboBoxButton* GetByCmd(UINT uiCmd, BOOL bIsFocus = FALSE);

protected:
    void FillCombo();
    struct Item {
        CString strText;
        DWORD_PTR dwData = 0;
    };
    std::vector<Item> m_arrItems;
    int m_iSelIndex = -1;
    CString m_strEdit;
    DWORD m_dwStyle = 0x0003;
    int m_iWidth = 150;
    int m_nDropDownHeight = 150;
    std::unique_ptr<CComboBox> m_pWndCombo;
};

// CMFCToolBarEditBoxButton: a toolbar button that holds an edit box; Enter in it sends the command.
class CEdit;

class CMFCToolBarEditBoxButton : public CMFCToolBarButton {
    DECLARE_SERIAL(CMFCToolBarEditBoxButton)
public:
    CMFCToolBarEditBoxButton();
    CMFCToolBarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = 0x0080 /* ES_AUTOHSCROLL */, int iWidth = 0);
    ~CMFCToolBarEditBoxButton() override;

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override { (void)pWnd; (void)bDelay; return TRUE; }
    virtual CEdit* CreateEdit(CWnd* pWndParent, const CRect& rect);

    void SetContents(const CString& strContents);
    CString GetContents() const;
    CEdit* GetEditBox() const { return m_pWndEdit.get(); }
    // The text of the edit box of a command on any toolbar (empty when none).
    static CString GetContentsAll(UINT uiCmd);

protected:
    CString m_strContents;
    DWORD m_dwStyle = 0x0080;
    int m_iWidth = 100;
    std::unique_ptr<CEdit> m_pWndEdit;
};
