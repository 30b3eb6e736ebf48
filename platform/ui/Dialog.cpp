/*
 * Creates dialogs from templates and runs them modally or modelessly. Both ways meet in
 * CreateDlgIndirect, which ties the object to its window; DoModal adds a message loop around it
 * and keeps the parent disabled meanwhile. The modal flags and m_nModalResult link the loop to
 * EndDialog, which OnOK and OnCancel call. Data moves to the controls in OnInitDialog and back in
 * OnOK, where a failed check keeps the dialog open.
 */
#include "platform/ui/Dialog.h"

#include "platform/base/Resource.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOKCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(const CDialogTemplate* pTemplate, CWnd* pParentWnd) : m_pTemplate(pTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // The window is destroyed only if this object is its permanent owner; another object merely
    // holding the handle leaves it alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// A template given directly wins over an id. The id is looked up in the dialog's own module if one
// is set, otherwise through the current resource handle.
const CDialogTemplate* CDialog::ResolveTemplate() const
{
    if (m_pTemplate)
        return m_pTemplate;
    if (m_nIDTemplate == 0)
        return nullptr;
    if (m_hTemplateInstance)
        return LumoraFindModuleDialogTemplate(m_hTemplateInstance, m_nIDTemplate);
    const HINSTANCE hResource = AfxGetResourceHandle();
    return LumoraIsOwnResourceModule(hResource) ? LumoraFindModuleDialogTemplate(hResource, m_nIDTemplate)
                                                : LumoraFindDialogTemplate(m_nIDTemplate);
}

BOOL CDialog::InitModalIndirect(const CDialogTemplate* pTemplate, CWnd* pParentWnd)
{
    m_pTemplate = pTemplate;
    m_pParentWnd = pParentWnd;
    return pTemplate != nullptr;
}

BOOL CDialog::CreateDlgIndirect(const CDialogTemplate* pTemplate, CWnd* pParentWnd)
{
    if (!pTemplate)
        return FALSE;
    // The dialog object takes the window before its first message, as CreateEx does.
    LumoraHookWindowCreate(this);
    HWND hDlg = ::CreateDialogIndirectParamW(AfxGetInstanceHandle(), pTemplate, SafeHwnd(pParentWnd), nullptr, 0);
    // The hook is removed whether or not creation worked; left in place, it could tie this object
    // to the next window created.
    LumoraHookWindowCreate(nullptr);
    if (!hDlg) {
        if (m_hWnd && !IsWindow(m_hWnd))
            m_hWnd = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (!m_nIDHelp)
        m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateIndirect(ResolveTemplate(), pParentWnd);
}

BOOL CDialog::CreateIndirect(const CDialogTemplate* pTemplate, CWnd* pParentWnd)
{
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    return CreateDlgIndirect(pTemplate, pParentWnd);
}

HWND CDialog::PreModal()
{
    HWND hParent = SafeHwnd(m_pParentWnd);
    if (!hParent)
        hParent = SafeHwnd(AfxGetMainWnd());
    // The top-level window is the one to disable: disabling just a child would leave the rest of
    // its frame usable.
    if (hParent)
        hParent = ::GetAncestor(hParent, GA_ROOT);
    return hParent;
}

INT_PTR CDialog::DoModal()
{
    const CDialogTemplate* pTemplate = ResolveTemplate();
    if (!pTemplate)
        return -1;
    HWND hWndParent = PreModal();
    bool bEnableParent = false;
    // bEnableParent records that this call did the disabling. A parent that was already disabled,
    // say by an outer dialog, stays so afterwards.
    if (hWndParent && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = true;
    }
    m_nModalResult = -1;
    // Set before creation, because OnInitDialog runs during it and may already call EndDialog; the
    // test after creation then skips the loop.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(pTemplate, CWnd::FromHandle(hWndParent))) {
        if (m_nFlags & WF_CONTINUEMODAL) {
            const DWORD dwFlags = MLF_SHOWONIDLE | ((GetStyle() & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0);
            if (RunModalLoop(dwFlags) == -1 && (m_nFlags & WF_CONTINUEMODAL))
                m_nModalResult = -1;
        }
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
    // The parent is enabled while the dialog still exists. Destroying the dialog first would make
    // the system activate some other window, as a disabled one cannot take over.
    if (bEnableParent && ::IsWindow(hWndParent))
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent && ::IsWindow(hWndParent) && (::GetActiveWindow() == m_hWnd || ::GetActiveWindow() == nullptr))
        ::SetActiveWindow(hWndParent);
    if (m_hWnd)
        DestroyWindow();
    PostModal();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;  // the check failed: the dialog stays, the focus is on the field
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    Default();
    // The result tells the dialog manager whether to set the initial focus: TRUE leaves that to
    // it, FALSE means OnInitDialog has done so.
    return OnInitDialog();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

namespace {

// A child dialog with the control style, placed inside another dialog.
bool IsControlOfParentDialog(HWND hDlg)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hDlg, GWL_STYLE));
    const auto dwExStyle = static_cast<DWORD>(::GetWindowLongPtrW(hDlg, GWL_EXSTYLE));
    return (dwStyle & WS_CHILD) && (dwExStyle & WS_EX_CONTROLPARENT) && ::GetParent(hDlg) != nullptr;
}

} // namespace

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // A dialog that is a control of another one (a child dialog on a page) leaves the keys to
    // the dialog holding it, so that Enter and Esc reach that dialog's buttons, not its own.
    if (IsControlOfParentDialog(m_hWnd))
        return FALSE;
    // TRUE means the key has been dealt with, so the caller must not dispatch it again.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
