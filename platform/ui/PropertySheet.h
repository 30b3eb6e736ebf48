#pragma once
// Property sheets: pages (each a child dialog from its own template) under a row of tabs,
// with OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help (with PSH_HASHELP). A page is made
// when it is first shown. Leaving a page checks it (PSN_KILLACTIVE); OK and Apply send
// PSN_APPLY to every page made so far; Cancel asks the active page (PSN_QUERYCANCEL) and
// sends PSN_RESET. Modal (DoModal, its own loop) or modeless (Create).

#include <vector>

#include "platform/ui/Dialog.h"

struct PROPSHEETHEADERW {
    DWORD dwSize = 0;
    DWORD dwFlags = 0;
    HWND hwndParent = nullptr;
    // The module the sheet's pages take their templates from when they name none of their own.
    HINSTANCE hInstance = nullptr;
    CString strCaption;
    UINT nStartPage = 0;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage() = default;
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(const CDialogTemplate* pTemplate, UINT nIDCaption = 0);

    CString m_strCaption;
    DWORD m_dwFlags = 0;

    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bChanged; }
    void CancelToClose();
    CPropertySheet* GetSheet() const { return m_pSheet; }
    CString GetCaption() const;

    virtual BOOL OnSetActive();
    // Checks the page's data (UpdateData); FALSE keeps the page.
    virtual BOOL OnKillActive();
    // Commits the page: by default OnOK, and the page is no longer modified.
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel() { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    virtual BOOL OnWizardFinish() { return TRUE; }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    INT_PTR DoModal() override { return -1; }  // a page runs only inside its sheet

protected:
    // The page's window, made as a child of the sheet.
    BOOL CreatePage(CPropertySheet* pSheet);

    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bChanged = FALSE;
    UINT m_nIDCaption = 0;
    CDialogTemplate m_pageTemplate;  // the page's template made a child's

    friend class CPropertySheet;
    friend class CPropertyPageDialog;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADERW m_psh;
    CWnd* m_pParentWnd = nullptr;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_arrPages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    int GetPageIndex(CPropertyPage* pPage) const;
    // Leaves the active page (when its check passes) for another.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    void SetTitle(LPCWSTR pszText, UINT nStyle = 0);
    BOOL PressButton(int nButton);
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    void SetWizardButtons(DWORD dwFlags);
    void EndDialog(int nEndID);

    // IDOK or IDCANCEL; -1 when the sheet could not be made.
    virtual INT_PTR DoModal();
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The tab strip's rectangle and the page area, client coordinates.
    CRect TabRect(int nPage) const;
    CRect PageRect() const { return m_rcPage; }

    // A page reports its modified state.
    void PageChanged();

protected:
    BOOL Build(CWnd* pParentWnd, DWORD dwStyle, bool bModal);
    void Layout();
    BOOL ApplyAll();
    bool KillActive();
    void OnOKPressed();
    void OnCancelPressed();
    void OnApplyPressed();
    void UpdateApplyButton();
    LRESULT SendToPage(CPropertyPage* pPage, UINT nCode);

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnClose();
    LRESULT HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

    std::vector<CPropertyPage*> m_arrPages;  // the caller owns the pages
    int m_nActive = -1;
    bool m_bModal = false;
    CRect m_rcPage;
    HFONT m_hFont = nullptr;
    CDialogTemplate m_template;

    DECLARE_MESSAGE_MAP()
};
