/*
 * Runs a colour button: it sizes itself around a drop-down arrow, paints a swatch and caption, and
 * opens a CColourPopup when clicked. The popup sends its messages to this window, where the
 * handlers update the stored colour and pass the result on to the parent. m_bActive is set by the
 * click and cleared by either end message, and it keeps the arrow drawn pushed in between.
 * Messages to the parent are sent synchronously, so the button's window may be gone when one
 * returns.
 */
#include "app/ColourPicker.h"

#include <algorithm>

#include "app/ColorPopupPalettes.h"
#include "app/ColourPopup.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CColourPicker, CButton)

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_MESSAGE(CPN_SELENDOK, OnSelEndOK)
    ON_MESSAGE(CPN_SELENDCANCEL, OnSelEndCancel)
    ON_MESSAGE(CPN_SELCHANGE, OnSelChange)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CColourPicker::CColourPicker()
    : m_crBackColour(GetSysColor(COLOR_BTNFACE)), m_crTextColour(GetSysColor(COLOR_BTNTEXT))
{
}

void CColourPicker::RedrawNow()
{
    // Without a window there is nothing to paint, so the colour setters can be used before
    // creation.
    if (!::IsWindow(m_hWnd))
        return;
    // RDW_UPDATENOW paints before the call returns, so a colour tracked from the popup shows at
    // once.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CColourPicker::SetBackColour(COLORREF crColour)
{
    m_crBackColour = crColour;
    RedrawNow();
}

void CColourPicker::SetTextColour(COLORREF crColour)
{
    m_crTextColour = crColour;
    RedrawNow();
}

// GetSelectedColour picks the member by the same test, so the two must change together.
void CColourPicker::SetSelectedColour(COLORREF crColour)
{
    if (m_nSelectionMode == kPickerSelectsText)
        SetTextColour(crColour);
    else
        SetBackColour(crColour);
}

COLORREF CColourPicker::GetSelectedColour() const
{
    return m_nSelectionMode == kPickerSelectsText ? m_crTextColour : m_crBackColour;
}

void CColourPicker::SetDefaultText(LPCWSTR pszText) { m_strDefaultText = pszText != nullptr ? pszText : u""; }

void CColourPicker::PreSubclassWindow()
{
    // The button types are values of one field, not separate bits, so the whole field is cleared
    // first. Without BS_OWNERDRAW no WM_DRAWITEM comes and DrawItem is not reached.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    // A control subclassed from a dialog already exists and gets no WM_CREATE here, so OnCreate
    // cannot do this for it.
    SetWindowSize();
}

int CColourPicker::OnCreate(LPCREATESTRUCT pCreateStruct)
{
    if (CButton::OnCreate(pCreateStruct) == -1)
        return -1;
    SetWindowSize();
    return 0;
}

void CColourPicker::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    SetWindowSize();
}

void CColourPicker::SetWindowSize()
{
    // SetWindowPos below sends WM_SIZE before it returns, and OnSize calls this method again;
    // m_bSizing stops that inner call.
    if (!::IsWindow(m_hWnd) || m_bSizing)
        return;
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);
    const int nArrowWidth = std::max(5 * cxEdge, GetSystemMetrics(SM_CXHTHUMB));
    const int nArrowHeight = std::max(5 * cyEdge, GetSystemMetrics(SM_CYVTHUMB));
    const int d = std::max(nArrowWidth, nArrowHeight);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // SetWindowPos takes a child's position in its parent's client coordinates; with screen
    // coordinates the button would jump.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rcWindow);
    // With an edge of 2 and d of 17, the width is at least 38 and the height exactly 21, whatever
    // height was asked for.
    const int nWidth = std::max(rcWindow.Width(), 2 * cxEdge + 2 * d);
    const int nHeight = d + 2 * cyEdge;
    if (nWidth != rcWindow.Width() || nHeight != rcWindow.Height()) {
        m_bSizing = TRUE;
        SetWindowPos(nullptr, rcWindow.left, rcWindow.top, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        m_bSizing = FALSE;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    // Measured after the resize, so it fits the final size. A client width of 100, with d 17 and
    // an edge of 2, puts the arrow from 81 to 98.
    m_rcArrow.SetRect(rcClient.right - d - cxEdge, rcClient.top + cyEdge, rcClient.right - cxEdge,
                      rcClient.bottom - cyEdge);
}

void CColourPicker::DrawItem(LPDRAWITEMSTRUCT pDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(pDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    UINT nState = pDrawItemStruct->itemState;
    // An open popup counts as pressed, so the arrow stays down after the mouse button is released.
    if (m_bActive)
        nState |= ODS_SELECTED;
    const BOOL bDisabled = (nState & ODS_DISABLED) != 0;
    const CRect rcItem = pDrawItemStruct->rcItem;

    UINT nArrowState = DFCS_SCROLLDOWN;
    if (nState & ODS_SELECTED)
        nArrowState |= DFCS_PUSHED;
    if (bDisabled)
        nArrowState |= DFCS_INACTIVE;
    CRect rcArrow = m_rcArrow;
    ::DrawFrameControl(pDC->m_hDC, &rcArrow, DFC_SCROLL, nArrowState);

    CRect rcEdge = rcItem;
    ::DrawEdge(pDC->m_hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);

    CRect rcInner = rcItem;
    rcInner.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    // The swatch ends where the arrow starts: in a width of 100, 98 less 17 gives 81.
    rcInner.right -= m_rcArrow.Width();
    // kColourDefault is a marker, not a colour to paint, so it shows as the button face.
    const COLORREF crSwatch =
        (bDisabled || m_crBackColour == kColourDefault) ? GetSysColor(COLOR_BTNFACE) : m_crBackColour;
    pDC->FillSolidRect(&rcInner, crSwatch);

    CString strText;
    GetWindowText(strText);
    if (!strText.IsEmpty()) {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CRect rcText = rcInner;
        const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (bDisabled) {
            // Disabled text is embossed: a highlight copy one pixel down and right, then the
            // shadow copy over it at the true position.
            rcText.OffsetRect(1, 1);
            pDC->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
            pDC->DrawText(strText, &rcText, nFormat);
            rcText.OffsetRect(-1, -1);
            pDC->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
            pDC->DrawText(strText, &rcText, nFormat);
        } else {
            pDC->SetTextColor(m_crTextColour);
            pDC->DrawText(strText, &rcText, nFormat);
        }
        pDC->SetBkMode(nOldMode);
    }

    CBrush brWhite;
    brWhite.CreateSolidBrush(RGB(255, 255, 255));
    pDC->FrameRect(&rcInner, &brWhite);
}

void CColourPicker::NotifyParent(UINT nMessage, COLORREF crColour)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(nMessage, static_cast<WPARAM>(crColour), static_cast<LPARAM>(GetDlgCtrlID()));
}

void CColourPicker::OnClicked()
{
    m_bActive = TRUE;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The popup deletes itself when its window goes.
    auto* pPopup = new CColourPopup();
    // Creating the popup can run other handlers, so the handle is kept in a local to test the
    // button without reading its members.
    const HWND hWnd = m_hWnd;
    if (!pPopup->Create(CPoint(rcWindow.left, rcWindow.bottom), GetSelectedColour(), this, m_strDefaultText,
                        m_strCustomText)) {
        // After a failed Create the popup does not own itself yet, so it is deleted here.
        delete pPopup;
        if (::IsWindow(hWnd))
            m_bActive = FALSE;
        return;
    }
    if (!::IsWindow(hWnd))
        return;
    NotifyParent(CPN_DROPDOWN, GetSelectedColour());
}

LRESULT CColourPicker::OnSelEndOK(WPARAM wParam, LPARAM)
{
    const COLORREF crNew = static_cast<COLORREF>(wParam);
    // Read before the new colour is stored. If tracking has already set the colour, old and new
    // are equal and the CPN_SELCHANGE below is left out.
    const COLORREF crOld = GetSelectedColour();
    const HWND hWnd = m_hWnd;
    // State is updated before the parent hears of it, so a parent that asks from its handler gets
    // the closed state and the new colour.
    m_bActive = FALSE;
    SetSelectedColour(crNew);
    NotifyParent(CPN_CLOSEUP, crNew);
    if (!::IsWindow(hWnd))
        return 0;
    NotifyParent(CPN_SELENDOK, crNew);
    if (!::IsWindow(hWnd))
        return 0;
    if (crNew != crOld)
        NotifyParent(CPN_SELCHANGE, crNew);
    if (!::IsWindow(hWnd))
        return 0;
    // Code 0 with a zero lParam has the form of a menu command, so the parent can handle the
    // control id as an ordinary command.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), 0);
    return 0;
}

LRESULT CColourPicker::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    const COLORREF crColour = static_cast<COLORREF>(wParam);
    const HWND hWnd = m_hWnd;
    m_bActive = FALSE;
    // The popup sends its opening colour on cancel, which undoes what tracking has shown.
    SetSelectedColour(crColour);
    NotifyParent(CPN_CLOSEUP, crColour);
    if (!::IsWindow(hWnd))
        return 0;
    NotifyParent(CPN_SELENDCANCEL, crColour);
    return 0;
}

LRESULT CColourPicker::OnSelChange(WPARAM wParam, LPARAM)
{
    const COLORREF crColour = static_cast<COLORREF>(wParam);
    // Without tracking the button keeps its colour, but the parent is still told which one is
    // pointed at.
    if (m_bTrackSelection)
        SetSelectedColour(crColour);
    NotifyParent(CPN_SELCHANGE, crColour);
    return 0;
}
