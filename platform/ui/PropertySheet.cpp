/*
 * Builds a dialog frame with tabs it draws itself and a row of buttons, and runs property pages as
 * child dialogs inside it. The sheet speaks to a page by WM_NOTIFY through SendToPage;
 * CPropertyPage::OnNotify turns the code into a virtual call and hands back the verdict. A page's
 * window is made when the page is first shown, so apply and reset pass over pages without one.
 * m_nActive is the shown page's index, or -1 for none. OK and Apply run the active page's check
 * before the pages apply, and EndDialog then ends the modal loop or hides a modeless sheet.
 */
#include "platform/ui/PropertySheet.h"

#include <algorithm>

#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace lumora::propsheet {
namespace {

constexpr int kMargin = 4;        // dialog units
constexpr int kTabHeight = 14;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kTabPadding = 12;   // pixels around a tab's text
constexpr int kEmptyPageWidth = 212;  // dialog units
constexpr int kEmptyPageHeight = 114;

} // namespace
} // namespace lumora::propsheet

// ---- CPropertyPage -----------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

CPropertyPage::CPropertyPage(const CDialogTemplate* pTemplate, UINT nIDCaption) : CDialog(pTemplate), m_nIDCaption(nIDCaption) {}

// Looks in turn at the page's own text, its string resource and its template's caption; a string
// that fails to load falls through to the template, and without one the caption is empty.
CString CPropertyPage::GetCaption() const
{
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    CString str;
    if (m_nIDCaption && str.LoadString(m_nIDCaption))
        return str;
    const CDialogTemplate* p = ResolveTemplate();
    return p ? p->m_strCaption : CString();
}

// The flag is kept even without a sheet; with one, the sheet works out its Apply button again from
// the flags of all its pages.
void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bChanged = bChanged;
    if (m_pSheet)
        m_pSheet->PageChanged();
}

// The second button keeps the id IDOK under its new text, so pressing it still runs the sheet's OK
// path.
void CPropertyPage::CancelToClose()
{
    if (!m_pSheet || !m_pSheet->m_hWnd)
        return;
    if (HWND hCancel = ::GetDlgItem(m_pSheet->m_hWnd, IDCANCEL))
        ::EnableWindow(hCancel, FALSE);
    ::SetDlgItemTextW(m_pSheet->m_hWnd, IDOK, u"关闭");
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
// Reads the controls into the page's members; a failed validation returns FALSE, which keeps the
// page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// Commits through OnOK and reports success whatever happened there, so a page that has to refuse
// overrides OnApply itself.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Only notifications sent by the sheet are treated as page events; those from the page's own
    // controls go to the dialog.
    if (!m_pSheet || pNMHDR->hwndFrom != m_pSheet->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, pResult);
    LRESULT lResult = 0;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        lResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // The senses are opposite: the virtual returns TRUE to allow leaving, while the
        // notification answers non-zero to refuse. PSN_QUERYCANCEL and PSN_WIZFINISH are turned
        // round in the same way.
        lResult = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY:
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        lResult = OnQueryCancel() ? FALSE : TRUE;
        break;
    case PSN_WIZBACK:
        lResult = OnWizardBack();
        break;
    case PSN_WIZNEXT:
        lResult = OnWizardNext();
        break;
    case PSN_WIZFINISH:
        lResult = OnWizardFinish() ? FALSE : TRUE;
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = lResult;
    // A dialog answers WM_NOTIFY through its message result, so the verdict is stored there as
    // well as in pResult. The handler may have destroyed the window, hence the check.
    if (m_hWnd)
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, lResult);
    // TRUE says that the notification was handled; the verdict itself is in lResult.
    return TRUE;
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet)
{
    const CDialogTemplate* pTemplate = ResolveTemplate();
    if (!pTemplate)
        return FALSE;
    // Set before the window is made, so that notifications during creation can already find the
    // sheet.
    m_pSheet = pSheet;
    // Works on a copy, so the page's own template keeps its styles and position.
    m_pageTemplate = *pTemplate;
    // A template drawn as a popup with a caption becomes a bare child. WS_VISIBLE goes too,
    // because SetActivePage shows the page after placing and notifying it.
    m_pageTemplate.m_dwStyle = (pTemplate->m_dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME |
                                                         WS_THICKFRAME | WS_BORDER)) |
                               WS_CHILD | DS_CONTROL;
    // Lets keyboard navigation in the sheet go into the page's controls.
    m_pageTemplate.m_dwExStyle |= WS_EX_CONTROLPARENT;
    m_pageTemplate.m_rcDlu.MoveToXY(0, 0);
    return CreateDlgIndirect(&m_pageTemplate, pSheet);
}

// ---- CPropertySheet ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : m_pParentWnd(pParentWnd)
{
    m_psh.dwSize = sizeof(PROPSHEETHEADERW);
    m_psh.strCaption = pszCaption ? pszCaption : u"";
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : m_pParentWnd(pParentWnd)
{
    m_psh.dwSize = sizeof(PROPSHEETHEADERW);
    m_psh.strCaption.LoadString(nIDCaption);
    m_psh.nStartPage = iSelectPage;
}

// Destroys the window only while the handle still maps to this object. The page objects are not
// deleted.
CPropertySheet::~CPropertySheet()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// Null and a page already in the list are ignored, so a page has one tab at most.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    pPage->m_pSheet = this;
    // The sheet's instance is lent only to a page that has none of its own.
    if (pPage->m_hTemplateInstance == nullptr)
        pPage->m_hTemplateInstance = m_psh.hInstance;
    m_arrPages.push_back(pPage);
    // On a live sheet the tabs are redrawn, and the first page is shown if none was active.
    if (m_hWnd) {
        Invalidate();
        if (m_nActive < 0)
            SetActivePage(0);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = m_arrPages[static_cast<size_t>(nPage)];
    if (nPage == m_nActive) {
        // Cleared first, so that SetActivePage does not run the leaving page's check, which could
        // refuse the switch.
        m_nActive = -1;
        // The leaving page is still in the list here, so the replacement for page 0 is page 1; for
        // another page it is page 0.
        if (GetPageCount() > 1)
            SetActivePage(nPage == 0 ? 1 : 0);
    }
    if (pPage->m_hWnd)
        pPage->DestroyWindow();
    pPage->m_pSheet = nullptr;
    m_arrPages.erase(m_arrPages.begin() + nPage);
    m_nActive = GetPageIndex(GetActivePage());
    if (m_nActive < 0 && m_hWnd) {
        for (int i = 0; i < GetPageCount(); ++i)
            if (m_arrPages[static_cast<size_t>(i)]->m_hWnd && m_arrPages[static_cast<size_t>(i)]->IsWindowVisible())
                m_nActive = i;
    }
    if (m_hWnd)
        Invalidate();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_arrPages[static_cast<size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_arrPages.begin(), m_arrPages.end(), pPage);
    return it == m_arrPages.end() ? -1 : static_cast<int>(it - m_arrPages.begin());
}

// A page without a window answers 0, which callers read as no objection. The sheet's handle goes
// in as the sender, and CPropertyPage::OnNotify recognises the sheet by it.
LRESULT CPropertySheet::SendToPage(CPropertyPage* pPage, UINT nCode)
{
    if (!pPage || !pPage->m_hWnd)
        return 0;
    NMHDR nm{m_hWnd, 0, nCode};
    return ::SendMessageW(pPage->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

// True when the active page may be left, also when there is none.
bool CPropertySheet::KillActive()
{
    CPropertyPage* pActive = GetActivePage();
    return !pActive || SendToPage(pActive, PSN_KILLACTIVE) == 0;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage)
        return FALSE;
    // Without a window the call just records the start page, which OnInitDialog shows later.
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    // Choosing the current page again succeeds without running its check.
    if (nPage == m_nActive)
        return TRUE;
    if (!KillActive())
        return FALSE;  // the page's check failed: it stays
    if (CPropertyPage* pOld = GetActivePage(); pOld && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    if (!pPage->m_hWnd && !pPage->CreatePage(this))
        return FALSE;
    pPage->MoveWindow(m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height());
    // Set before the notification, so a handler that asks the sheet for its active page gets the
    // new one.
    m_nActive = nPage;
    SendToPage(pPage, PSN_SETACTIVE);
    // Checked again because the page's handler ran in between and may have destroyed the window.
    if (pPage->m_hWnd) {
        pPage->ShowWindow(SW_SHOWNA);
        HWND hFirst = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE);
        // Focus moves only while the sheet is the active window, so a switch made by code does not
        // take the keyboard from another window.
        if (hFirst && ::GetActiveWindow() == m_hWnd)
            ::SetFocus(hFirst);
    }
    Invalidate();
    return TRUE;
}

// The caption is stored even without a window, and Build then uses it for the frame.
void CPropertySheet::SetTitle(LPCWSTR pszText, UINT nStyle)
{
    m_psh.strCaption = pszText ? pszText : u"";
    if (nStyle & PSH_PROPTITLE)
        m_psh.strCaption = m_psh.strCaption + u" 属性";
    if (m_hWnd)
        SetWindowText(m_psh.strCaption);
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    if (!m_hWnd)
        return;
    if (HWND h = ::GetDlgItem(m_hWnd, ID_WIZBACK))
        ::EnableWindow(h, (dwFlags & PSWIZB_BACK) != 0);
    if (HWND h = ::GetDlgItem(m_hWnd, ID_WIZNEXT))
        ::EnableWindow(h, (dwFlags & PSWIZB_NEXT) != 0);
}

void CPropertySheet::PageChanged() { UpdateApplyButton(); }

// One changed page is enough to enable Apply. A sheet built with PSH_NOAPPLYNOW has no such button
// and is left alone.
void CPropertySheet::UpdateApplyButton()
{
    if (!m_hWnd)
        return;
    HWND hApply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
    if (!hApply)
        return;
    bool bAny = false;
    for (CPropertyPage* p : m_arrPages)
        bAny = bAny || p->m_bChanged;
    ::EnableWindow(hApply, bAny);
}

// Applies in page order and stops at the first refusal, bringing that page to the front. Pages
// before it have already applied and are not undone.
BOOL CPropertySheet::ApplyAll()
{
    for (size_t i = 0; i < m_arrPages.size(); ++i) {
        CPropertyPage* pPage = m_arrPages[i];
        if (!pPage->m_hWnd)
            continue;  // pages never shown have nothing to apply
        const LRESULT lResult = SendToPage(pPage, PSN_APPLY);
        if (lResult == PSNRET_INVALID || lResult == PSNRET_INVALID_NOCHANGEPAGE) {
            SetActivePage(static_cast<int>(i));
            return FALSE;
        }
    }
    // The flags are cleared after all pages have accepted, so a refusal leaves them as they were.
    for (CPropertyPage* p : m_arrPages)
        if (p->m_hWnd)
            p->m_bChanged = FALSE;
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::OnOKPressed()
{
    // The check comes first because the default OnKillActive reads the controls into the members
    // that the apply step then commits.
    if (!KillActive() || !ApplyAll())
        return;
    EndDialog(IDOK);
}

void CPropertySheet::OnApplyPressed()
{
    HWND hApply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
    // PressButton gets here without a click, so a disabled Apply has to be honoured in code.
    if (hApply && !::IsWindowEnabled(hApply))
        return;
    if (!KillActive())
        return;
    ApplyAll();
}

void CPropertySheet::OnCancelPressed()
{
    // Only the active page is asked whether to cancel; afterwards each page that has a window is
    // reset.
    if (CPropertyPage* pActive = GetActivePage(); pActive && SendToPage(pActive, PSN_QUERYCANCEL) != 0)
        return;
    for (CPropertyPage* p : m_arrPages)
        if (p->m_hWnd)
            SendToPage(p, PSN_RESET);
    EndDialog(IDCANCEL);
}

// A modal sheet leaves its loop and DoModal destroys the windows. A modeless one is merely hidden,
// with its pages kept and the result in m_nModalResult.
void CPropertySheet::EndDialog(int nEndID)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
        EndModalLoop(nEndID);
        return;
    }
    m_nModalResult = nEndID;
    ShowWindow(SW_HIDE);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    if (!m_hWnd)
        return FALSE;
    switch (nButton) {
    case PSBTN_OK:
    case PSBTN_FINISH:
        OnOKPressed();
        return TRUE;
    case PSBTN_CANCEL:
        OnCancelPressed();
        return TRUE;
    case PSBTN_APPLYNOW:
        OnApplyPressed();
        return TRUE;
    case PSBTN_NEXT:
        // Stepping past the last page, or back from the first, asks for an index that GetPage
        // answers with null, so the result is FALSE.
        return SetActivePage(m_nActive + 1);
    case PSBTN_BACK:
        return SetActivePage(m_nActive - 1);
    default:
        return FALSE;
    }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOKPressed();
        return TRUE;
    case IDCANCEL:
        OnCancelPressed();
        return TRUE;
    case ID_APPLY_NOW:
        OnApplyPressed();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

// The close box acts as Cancel, so the active page can keep the sheet open.
void CPropertySheet::OnClose() { OnCancelPressed(); }

BOOL CPropertySheet::Build(CWnd* pParentWnd, DWORD dwStyle, bool bModal)
{
    using namespace lumora::propsheet;
    // The sheet is as large as its largest page, in the first page's font; a sheet without
    // pages shows an empty page area with its buttons.
    int cxPage = m_arrPages.empty() ? kEmptyPageWidth : 0, cyPage = m_arrPages.empty() ? kEmptyPageHeight : 0;
    CString strFace = u"宋体";
    WORD nPoint = 9;
    for (size_t i = 0; i < m_arrPages.size(); ++i) {
        const CDialogTemplate* p = m_arrPages[i]->ResolveTemplate();
        // One page without a template fails the whole sheet before a window exists.
        if (!p)
            return FALSE;
        cxPage = std::max(cxPage, static_cast<int>(p->m_rcDlu.Width()));
        cyPage = std::max(cyPage, static_cast<int>(p->m_rcDlu.Height()));
        if (i == 0) {
            strFace = p->m_strFaceName;
            nPoint = p->m_nPointSize;
        }
    }
    const int cx = cxPage + 2 * kMargin;
    // An empty sheet with a page area of 212 by 114 becomes 220 wide and 4 + 14 + 114 + 4 + 14 + 4
    // = 154 high.
    const int cy = kMargin + kTabHeight + cyPage + kMargin + kButtonHeight + kMargin;
    m_template = CDialogTemplate(m_psh.strCaption, cx, cy, dwStyle, strFace, nPoint);
    m_template.m_dwStyle |= DS_CENTER;
    const int yButtons = cy - kMargin - kButtonHeight;
    // Laid out from the right (OK, Cancel, Apply, Help), made in tab order from the left.
    const bool bApply = !(m_psh.dwFlags & PSH_NOAPPLYNOW);
    const bool bHelp = (m_psh.dwFlags & PSH_HASHELP) != 0;
    const int nButtons = 2 + (bApply ? 1 : 0) + (bHelp ? 1 : 0);
    // With a width of 220, three buttons start at 220 - 4 - 150 - 8 = 58 and end at 216, one
    // margin from the edge; four would start at 4.
    int xButton = cx - kMargin - nButtons * kButtonWidth - (nButtons - 1) * kMargin;
    m_template.AddDefPushButton(u"确定", IDOK, xButton, yButtons, kButtonWidth, kButtonHeight);
    xButton += kButtonWidth + kMargin;
    m_template.AddPushButton(u"取消", IDCANCEL, xButton, yButtons, kButtonWidth, kButtonHeight);
    xButton += kButtonWidth + kMargin;
    if (bApply) {
        // Starts disabled; UpdateApplyButton enables it once a page reports a change.
        m_template.AddControl(u"BUTTON", u"应用(&A)", ID_APPLY_NOW, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, xButton,
                              yButtons, kButtonWidth, kButtonHeight);
        xButton += kButtonWidth + kMargin;
    }
    if (bHelp)
        m_template.AddPushButton(u"帮助", IDHELP, xButton, yButtons, kButtonWidth, kButtonHeight);
    m_bModal = bModal;
    // Ties the window to this object while it is being made: WM_INITDIALOG arrives before the
    // creating call returns, and the message map has to receive it. The hook is removed straight
    // afterwards, so later windows are not caught by it.
    LumoraHookWindowCreate(this);
    HWND hSheet = ::CreateDialogIndirectParamW(AfxGetInstanceHandle(), &m_template, SafeHwnd(pParentWnd), nullptr, 0);
    LumoraHookWindowCreate(nullptr);
    return hSheet != nullptr;
}

// Finds the page area from the template's size and converts it to pixels with the dialog's font.
// For 220 by 154 units it runs from (4, 18) to (216, 132), which is 212 by 114.
void CPropertySheet::Layout()
{
    using namespace lumora::propsheet;
    RECT rc{kMargin, kMargin + kTabHeight, m_template.m_rcDlu.Width() - kMargin,
            m_template.m_rcDlu.Height() - 2 * kMargin - kButtonHeight};
    ::MapDialogRect(m_hWnd, &rc);
    m_rcPage = rc;
}

BOOL CPropertySheet::OnInitDialog()
{
    Default();
    Layout();
    int nStart = static_cast<int>(m_psh.nStartPage);
    // A start page past the end falls back to the first.
    if (nStart >= GetPageCount())
        nStart = 0;
    // With no active page, SetActivePage neither takes the start page for already shown nor runs a
    // check.
    m_nActive = -1;
    SetActivePage(nStart);
    // The focus starts on the page's first control.
    if (CPropertyPage* pPage = GetActivePage(); pPage && pPage->m_hWnd) {
        if (HWND hFirst = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE)) {
            ::SetFocus(hFirst);
            // FALSE tells the dialog manager that the focus is already set; TRUE would let it
            // choose a control itself.
            return FALSE;
        }
    }
    return TRUE;
}

// Adds up the tabs from the left, since each begins where the one before ends: captions 40 and 60
// pixels wide give tabs of 52 and 72. Captions are measured on each call, so a changed one moves
// the tabs without any stored layout.
CRect CPropertySheet::TabRect(int nPage) const
{
    using namespace lumora::propsheet;
    RECT rcTop{kMargin, kMargin, kMargin, kMargin + kTabHeight};
    ::MapDialogRect(m_hWnd, &rcTop);
    HDC hDC = ::GetDC(m_hWnd);
    int x = rcTop.left;
    CRect rcTab;
    for (int i = 0; i <= nPage && i < GetPageCount(); ++i) {
        const CString str = m_arrPages[static_cast<size_t>(i)]->GetCaption();
        SIZE sz{0, 0};
        ::GetTextExtentPoint32W(hDC, str.GetString(), str.GetLength(), &sz);
        rcTab = CRect(x, rcTop.top, x + sz.cx + kTabPadding, rcTop.bottom);
        x = rcTab.right;
    }
    ::ReleaseDC(m_hWnd, hDC);
    return rcTab;
}

void CPropertySheet::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    if (hDC) {
        CRect rcFrame = m_rcPage;
        // One pixel outside the page area, so that the page's window does not cover the edge.
        rcFrame.InflateRect(1, 1);
        ::DrawEdge(hDC, &rcFrame, EDGE_RAISED, BF_LEFT | BF_BOTTOM | BF_RIGHT);
        ::SetBkMode(hDC, TRANSPARENT);
        ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNTEXT));
        for (int i = 0; i < GetPageCount(); ++i) {
            CRect rcTab = TabRect(i);
            // Inactive tabs begin two pixels lower, which makes the active one stand out.
            if (i != m_nActive)
                rcTab.top += 2;
            ::DrawEdge(hDC, &rcTab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
            const CString str = m_arrPages[static_cast<size_t>(i)]->GetCaption();
            ::DrawTextW(hDC, str.GetString(), str.GetLength(), &rcTab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        // The top edge of the page area, open under the active tab.
        const CRect rcActive = TabRect(m_nActive);
        // Two pieces, one on each side of the active tab, leave the gap that joins it to the page.
        RECT rcLeft{rcFrame.left, rcFrame.top, rcActive.left, rcFrame.top + 1};
        RECT rcRight{rcActive.right, rcFrame.top, rcFrame.right, rcFrame.top + 1};
        ::FillRect(hDC, &rcLeft, ::GetSysColorBrush(COLOR_3DHILIGHT));
        ::FillRect(hDC, &rcRight, ::GetSysColorBrush(COLOR_3DHILIGHT));
    }
    ::EndPaint(m_hWnd, &ps);
}

void CPropertySheet::OnLButtonDown(UINT, CPoint point)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        // Uses the same rectangles as the painting. PtInRect leaves out the right edge, so a point
        // where two tabs meet belongs to one of them.
        if (TabRect(i).PtInRect(point)) {
            SetActivePage(i);
            return;
        }
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        HWND hFocus = ::GetFocus();
        // The focused control is asked first: one that wants all keys, such as a multi-line edit,
        // gets Enter and Escape itself. Otherwise Escape cancels, and Enter presses a focused push
        // button that is not the default, or else OK.
        const UINT nCode = hFocus ? static_cast<UINT>(::SendMessageW(hFocus, WM_GETDLGCODE, pMsg->wParam, 0)) : 0;
        if (!(nCode & DLGC_WANTALLKEYS)) {
            if (pMsg->wParam == VK_ESCAPE)
                OnCancelPressed();
            else if (nCode & DLGC_UNDEFPUSHBUTTON)
                ::SendMessageW(::GetParent(hFocus), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hFocus), BN_CLICKED), reinterpret_cast<LPARAM>(hFocus));
            else
                OnOKPressed();
            return TRUE;
        }
    }
    CPropertyPage* pActive = GetActivePage();
    // Keys typed inside the page are handled by the page as a dialog of its own; the rest go to
    // the sheet, which holds the buttons.
    if (pActive && pActive->m_hWnd && ::IsChild(pActive->m_hWnd, pMsg->hwnd))
        return ::IsDialogMessageW(pActive->m_hWnd, pMsg);
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

INT_PTR CPropertySheet::DoModal()
{
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hParent = SafeHwnd(pParent);
    // The top-level window is the one to disable, even when the given parent is a child inside it.
    if (hParent)
        hParent = ::GetAncestor(hParent, GA_ROOT);
    bool bEnableParent = false;
    if (hParent && ::IsWindowEnabled(hParent)) {
        ::EnableWindow(hParent, FALSE);
        // Remembers that the disabling was done here, so an owner that was already disabled stays
        // so afterwards.
        bEnableParent = true;
    }
    // Stays the result when the sheet cannot be built.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    const DWORD dwStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (Build(CWnd::FromHandle(hParent), dwStyle, true)) {
        // The flag is set before Build, so an EndDialog during initialisation clears it and the
        // loop is never entered.
        if (m_nFlags & WF_CONTINUEMODAL)
            RunModalLoop(MLF_SHOWONIDLE);
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
    // The owner is enabled before the sheet is destroyed; otherwise the system could activate some
    // other window when the sheet goes.
    if (bEnableParent && ::IsWindow(hParent))
        ::EnableWindow(hParent, TRUE);
    // Activation is handed back only if the sheet still has it or no window does, so a window the
    // user has moved to keeps it.
    if (hParent && ::IsWindow(hParent) && (::GetActiveWindow() == m_hWnd || ::GetActiveWindow() == nullptr))
        ::SetActiveWindow(hParent);
    // Only the windows go; the page objects and their data remain for the caller to read, and a
    // later run makes the windows again.
    for (CPropertyPage* p : m_arrPages)
        if (p->m_hWnd)
            p->DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
    m_nActive = -1;
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // A style of -1 asks for the default, which unlike DoModal's includes WS_VISIBLE because no
    // modal loop will show the window.
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    m_psh.dwFlags |= PSH_MODELESS;
    // The parent given here takes precedence over the constructor's.
    if (!Build(pParentWnd ? pParentWnd : m_pParentWnd, dwStyle, false))
        return FALSE;
    if (dwExStyle)
        ModifyStyleEx(0, dwExStyle);
    return TRUE;
}
