#pragma once
// CDialog: a dialog window run modally (DoModal, with its own loop on the one queue and the
// owner disabled) or modelessly (Create). Its controls come from a template described in
// code; OnInitDialog loads the members into the controls, OnOK reads them back and checks
// them (UpdateData), OnCancel leaves them.

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(const CDialogTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    const CDialogTemplate* m_pTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    // When set, m_nIDTemplate names a template of this module only (a library's own table),
    // never one of the program's of the same id.
    HINSTANCE m_hTemplateInstance = nullptr;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not be made or
    // its loop ended without an answer.
    virtual INT_PTR DoModal();
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const CDialogTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(const CDialogTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSetFont(CFont*) {}

    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(SafeHwnd(pWndCtrl)), 1); }
    void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
    void MapDialogRect(LPRECT prc) const { ::MapDialogRect(m_hWnd, prc); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    const CDialogTemplate* ResolveTemplate() const;
    // Disables the owner for the modal loop; returns the owner window.
    HWND PreModal();
    void PostModal() {}
    BOOL CreateDlgIndirect(const CDialogTemplate* pTemplate, CWnd* pParentWnd);
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    LRESULT HandleSetFont(WPARAM, LPARAM);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }

    DECLARE_MESSAGE_MAP()
};
