#include "platform/ui/PropertyPageDialog.h"

#include <algorithm>

#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace property_page_dialog {

constexpr int kMargin = 4;  // dialog units, as the sheets
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

} // namespace property_page_dialog

CPropertyPageDialog::CPropertyPageDialog(CPropertyPage& page, CWnd* pParentWnd) : m_page(page)
{
    m_pParentWnd = pParentWnd;
}

CPropertyPageDialog::~CPropertyPageDialog()
{
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
}

BOOL CPropertyPageDialog::BuildFrame()
{
    using namespace property_page_dialog;
    const CDialogTemplate* pPageTemplate = m_page.ResolveTemplate();
    if (pPageTemplate == nullptr)
        return FALSE;
    m_childTemplate = *pPageTemplate;
    m_childTemplate.m_dwStyle = WS_CHILD | DS_CONTROL | (pPageTemplate->m_dwStyle & DS_SETFONT);
    m_childTemplate.m_dwExStyle |= WS_EX_CONTROLPARENT;
    m_childTemplate.m_rcDlu.MoveToXY(kMargin, kMargin);

    const int cxPage = pPageTemplate->m_rcDlu.Width();
    const int cyPage = pPageTemplate->m_rcDlu.Height();
    const int cx = std::max(cxPage, 2 * kButtonWidth + kMargin) + 2 * kMargin;
    const int cy = kMargin + cyPage + kMargin + kButtonHeight + kMargin;
    m_frameTemplate = CDialogTemplate(m_page.GetCaption(), cx, cy, CDialogTemplate::kDefaultStyle,
                                      pPageTemplate->m_strFaceName, pPageTemplate->m_nPointSize);
    m_frameTemplate.m_dwStyle |= DS_CENTER;
    const int yButtons = cy - kMargin - kButtonHeight;
    const int xCancel = cx - kMargin - kButtonWidth;
    m_frameTemplate.AddDefPushButton(u"确定", IDOK, xCancel - kMargin - kButtonWidth, yButtons, kButtonWidth,
                                     kButtonHeight);
    m_frameTemplate.AddPushButton(u"取消", IDCANCEL, xCancel, yButtons, kButtonWidth, kButtonHeight);
    return TRUE;
}

INT_PTR CPropertyPageDialog::DoModal()
{
    if (!BuildFrame())
        return -1;
    InitModalIndirect(&m_frameTemplate, m_pParentWnd);
    const INT_PTR nResult = CDialog::DoModal();
    // The frame took the page's window with it; a page left behind by a failed start goes too.
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    return nResult;
}

BOOL CPropertyPageDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_page.CreateIndirect(&m_childTemplate, this)) {
        EndDialog(-1);
        return TRUE;
    }
    // Ahead of the buttons in the tab order, so that the keyboard starts in the page.
    ::SetWindowPos(m_page.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_page.OnSetActive();
    m_page.ShowWindow(SW_SHOWNA);
    if (HWND hFirst = ::GetNextDlgTabItem(m_page.m_hWnd, nullptr, FALSE)) {
        ::SetFocus(hFirst);
        return FALSE;
    }
    return TRUE;
}

void CPropertyPageDialog::OnOK()
{
    // A field the page reads when it loses the focus is read before the page commits, also
    // when Enter pressed OK.
    HWND hOk = ::GetDlgItem(m_hWnd, IDOK);
    if (hOk != nullptr && ::GetFocus() != hOk && ::IsChild(m_page.m_hWnd, ::GetFocus()))
        ::SetFocus(hOk);
    // The page's own handlers, as its sheet's notifications would reach them.
    if (!m_page.OnKillActive() || !m_page.OnApply())
        return;
    m_page.m_bChanged = FALSE;
    EndDialog(IDOK);
}

void CPropertyPageDialog::OnCancel()
{
    if (!m_page.OnQueryCancel())
        return;
    m_page.OnReset();
    EndDialog(IDCANCEL);
}

INT_PTR RunPropertyPageModal(CPropertyPage& page, CWnd* pParentWnd)
{
    CPropertyPageDialog dialog(page, pParentWnd);
    return dialog.DoModal();
}
