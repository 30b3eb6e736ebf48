/*
 * Holds what both scheme pages share and the standard page's grid of schemes. Choices are written
 * into the working copy behind m_pScheme, and OnApply sends its colours to the main window before
 * the base class commits. The grid reports a choice as a mouse move with a special flags value,
 * which OnMouseMove passes on to TakeChosenScheme.
 */
#include "graphics/SGDIColorPage.h"

#include <cstring>

#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "slides/SlideActionMessage.h"

// ---- Both pages

CSGDIColorPage::CSGDIColorPage(UINT nIDTemplate, SXCOLORSCHEME* pScheme) : CPropertyPage(nIDTemplate), m_pScheme(pScheme)
{
    // The forms have to be registered before a page window is created from its template id; later
    // calls do nothing.
    RegisterSGDIColorTemplates();
    m_dwFlags &= ~PSP_HASHELP;
}

BOOL CSGDIColorPage::OnApply()
{
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && m_pScheme != nullptr)
        pMain->SendMessage(WM_SLIDE_ACTION, taskpan_action::kApplyScheme, reinterpret_cast<LPARAM>(m_pScheme->colors));
    return CPropertyPage::OnApply();
}

CRect CSGDIColorPage::ControlRect(UINT nID) const
{
    CRect rc(0, 0, 0, 0);
    CWnd* pControl = GetDlgItem(nID);
    if (pControl == nullptr)
        return rc;
    pControl->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

// ---- The standard page

BEGIN_MESSAGE_MAP(CSGDIColorPage1, CPropertyPage)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CSGDIColorPage1::CSGDIColorPage1(SXCOLORSCHEME* pScheme) : CSGDIColorPage(IDD, pScheme) {}

BOOL CSGDIColorPage1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The template's frame only marks the place: the grid takes its rectangle and the frame is
    // hidden.
    const CRect rcGrid = ControlRect(IDC_SCHEME_AREA);
    if (CWnd* pArea = GetDlgItem(IDC_SCHEME_AREA))
        pArea->ShowWindow(SW_HIDE);
    if (m_wndSchemes.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, rcGrid, this, IDC_SCHEME_GRID)) {
        m_wndSchemes.m_bApplyOnClick = FALSE;
        // The scheme the slide has now shows as chosen.
        const TaskPaneItemArray& items = m_wndSchemes.GetItems();
        // The first scheme with the same eight colours wins. Without a match the grid's selection
        // is left as it was.
        for (int i = 0; m_pScheme != nullptr && i < items.GetSize(); ++i) {
            const COLORREF* pColors = GetSlidePanData()->GetSchemeColors(items[i].value);
            if (items[i].isGroupHeader == 0 && pColors != nullptr
                && std::memcmp(pColors, m_pScheme->colors, sizeof(m_pScheme->colors)) == 0) {
                m_wndSchemes.m_nSelectedItem = i;
                break;
            }
        }
        m_wndSchemes.RecalcItemLayout();
    }
    // Apply is offered at once.
    SetModified(TRUE);
    return TRUE;
}

BOOL CSGDIColorPage1::OnSetActive()
{
    if (m_bActivated)
        UpdateData(FALSE);
    m_bActivated = TRUE;
    return CPropertyPage::OnSetActive();
}

void CSGDIColorPage1::OnMouseMove(UINT nFlags, CPoint point)
{
    // An ordinary mouse move carries key and button bits here and goes on to the base class.
    if (nFlags != static_cast<UINT>(kSchemeChosenNotice)) {
        CPropertyPage::OnMouseMove(nFlags, point);
        return;
    }
    TakeChosenScheme();
}

void CSGDIColorPage1::TakeChosenScheme()
{
    const TaskPaneItemArray& items = m_wndSchemes.GetItems();
    const int nItem = m_wndSchemes.m_nSelectedItem;
    if (m_pScheme == nullptr || nItem < 0 || nItem >= items.GetSize())
        return;
    // A heading stands for no scheme.
    const COLORREF* pColors = GetSlidePanData()->GetSchemeColors(items[nItem].value);
    if (pColors == nullptr)
        return;
    // The colours are copied into the shared record, not the pointer replaced, so the custom page
    // sees the choice too.
    std::memcpy(m_pScheme->colors, pColors, sizeof(m_pScheme->colors));
    SetModified(TRUE);
}
