/*
 * Runs the hyperlink dialog: a bar of three painted items on the left of the logic, each tied to a
 * child page created at start-up. Clicking an item shows its page, hides the others and repaints
 * the bar. Each page keeps its own result and enables the dialog's OK button from its display
 * text. On OK, the current page's result is copied and turned into a field code, and the dialog
 * closes only if that succeeds. Pages and painting both depend on the rectangles taken from
 * placeholder controls during initialisation.
 */
#include "dialoglib/HyperLinkDlg.h"

#include "dialoglib/HyperLinkIds.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"

namespace hyperlink_dlg {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kCurrentFrame = RGB(0, 0, 128);
constexpr COLORREF kCurrentFill = RGB(182, 189, 210);
constexpr int kIconSize = 16;
constexpr CPoint kIconOffset{28, 2};
constexpr CPoint kLabelOffset{2, 30};
constexpr int kLabelPoints = 90;  // tenths of a point
// In item order, so that label i, image i and rectangle i all belong to item i + 1.
constexpr UINT kItemLabels[] = {IDS_HYPERLINK_ITEM_FILE, IDS_HYPERLINK_ITEM_PLACE, IDS_HYPERLINK_ITEM_EMAIL};

} // namespace hyperlink_dlg

BEGIN_MESSAGE_MAP(CHyperLinkDlgPage, CPropertyPage)
    ON_EN_CHANGE(IDC_HYPERLINK_DISPLAY_TEXT, OnDisplayTextChanged)
    ON_BN_CLICKED(IDC_HYPERLINK_SCREEN_TIP_BUTTON, OnScreenTip)
END_MESSAGE_MAP()

BOOL CHyperLinkDlgPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LimitEdit(IDC_HYPERLINK_DISPLAY_TEXT, kHyperLinkMaxUnits);
    return TRUE;
}

// Tests the stored result, not the edit, so the display text must be stored first, as
// OnDisplayTextChanged does. The pages share one OK button, which is why ShowItem runs this again
// at every switch.
void CHyperLinkDlgPage::RunOkTest()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    if (CWnd* pOk = pParent->GetDlgItem(IDOK))
        pOk->EnableWindow(m_result.strDisplay.IsEmpty() ? FALSE : TRUE);
}

void CHyperLinkDlgPage::OnDisplayTextChanged()
{
    m_result.strDisplay = GetItemText(IDC_HYPERLINK_DISPLAY_TEXT);
    RunOkTest();
}

void CHyperLinkDlgPage::OnScreenTip()
{
    CHyperLinkScreenDlg dlg(this);
    (void)dlg.DoModal();
}

void CHyperLinkDlgPage::SetItemText(UINT nID, const CString& str)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->SetWindowText(str);
}

// A control that the page lacks gives an empty string.
CString CHyperLinkDlgPage::GetItemText(UINT nID) const
{
    CString str;
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->GetWindowText(str);
    return str;
}

void CHyperLinkDlgPage::LimitEdit(UINT nID, int nUnits)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nUnits));
}

CHyperLinkScreenDlg::CHyperLinkScreenDlg(CWnd* pParentWnd) : CDialog(IDD_HYPERLINK_SCREEN_TIP, pParentWnd) {}

BEGIN_MESSAGE_MAP(CHyperLinkDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CHyperLinkDlg::CHyperLinkDlg() : CDialog(IDD_HYPERLINK_DLG, nullptr) {}

// Gives a control's place in the dialog's client coordinates and hides it, so call it only for
// placeholders.
CRect CHyperLinkDlg::ControlRect(UINT nID)
{
    CRect rc;
    if (CWnd* pItem = GetDlgItem(nID)) {
        pItem->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // Only the frame's place is wanted: the dialog paints there itself.
        pItem->ShowWindow(SW_HIDE);
    }
    return rc;
}

BOOL CHyperLinkDlg::OnInitDialog()
{
    using namespace hyperlink_dlg;
    CDialog::OnInitDialog();
    // Clears any list left from an earlier run of the same dialog object, since Create needs an
    // empty one.
    m_navigationImages.DeleteImageList();
    CBitmap strip;
    if (m_navigationImages.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 0, 1) &&
        strip.LoadBitmap(IDB_HYPERLINK_NAVIGATION)) {
        m_navigationImages.SetBkColor(GetSysColor(COLOR_BTNFACE));
        // Magenta pixels of the strip become the mask, and so stay transparent when the icons are
        // drawn.
        m_navigationImages.Add(&strip, kMagenta);
    }
    m_rcBar = ControlRect(IDC_HYPERLINK_NAVIGATION_BAR);
    // The item controls must have consecutive ids starting at the first.
    for (int i = 0; i < kHyperLinkItemCount; ++i)
        m_arrItemRects[i] = ControlRect(IDC_HYPERLINK_ITEM_FIRST + static_cast<UINT>(i));
    const CRect rcArea = ControlRect(IDC_HYPERLINK_PAGE_AREA);
    for (int nItem = kItemFile; nItem <= kItemEmail; ++nItem) {
        CHyperLinkDlgPage* pPage = GetItemPage(nItem);
        // A page that is missing or can't be created is skipped, and the dialog still opens with
        // the rest.
        if (pPage == nullptr || !pPage->Create(pPage->m_nIDTemplate, this))
            continue;
        // SWP_NOSIZE makes the two zeros irrelevant: the page moves to the area's corner and keeps
        // its template size.
        pPage->SetWindowPos(nullptr, rcArea.left, rcArea.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    }
    // Comes last because it needs the created pages and the measured rectangles.
    ShowItem(kItemFile);
    return TRUE;
}

CHyperLinkDlgPage* CHyperLinkDlg::GetItemPage(int nItem) const
{
    switch (nItem) {
    case kItemFile: return m_pFilePage;
    case kItemPlace: return m_pPlacePage;
    case kItemEmail: return m_pEmailPage;
    default: return nullptr;
    }
}

void CHyperLinkDlg::ShowItem(int nItem)
{
    CHyperLinkDlgPage* pShown = GetItemPage(nItem);
    // Leaves the current item and its page as they were when the wanted page has no window.
    if (pShown == nullptr || pShown->GetSafeHwnd() == nullptr)
        return;
    pShown->ShowWindow(SW_SHOW);
    pShown->RunOkTest();
    for (int n = kItemFile; n <= kItemEmail; ++n) {
        CHyperLinkDlgPage* pPage = GetItemPage(n);
        if (n != nItem && pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->ShowWindow(SW_HIDE);
    }
    m_nCurrentItem = nItem;
    // The repaint covers the bar and every item, because both the old and the new highlight
    // change.
    CRect rcRepaint = m_rcBar;
    for (const CRect& rc : m_arrItemRects)
        rcRepaint.UnionRect(rcRepaint, rc);
    // No erase is needed for the bar, as OnPaint fills it first; skipping it reduces flicker.
    InvalidateRect(rcRepaint, /*bErase=*/FALSE);
}

void CHyperLinkDlg::OnPaint()
{
    using namespace hyperlink_dlg;
    CPaintDC dc(this);
    CRect rcBorder = m_rcBar;
    rcBorder.DeflateRect(1, 1);
    dc.FillSolidRect(rcBorder, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(rcBorder, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (m_nCurrentItem >= kItemFile && m_nCurrentItem <= kItemEmail) {
        // Items count from 1 and rectangles from 0, so item 2 uses rectangle 1.
        CRect rcCurrent = m_arrItemRects[m_nCurrentItem - 1];
        // Two fills make the frame: the dark one covers the item, and the lighter one leaves a
        // one-pixel border of it.
        dc.FillSolidRect(rcCurrent, kCurrentFrame);
        rcCurrent.DeflateRect(1, 1);
        dc.FillSolidRect(rcCurrent, kCurrentFill);
    }
    CFont font;
    (void)font.CreatePointFont(kLabelPoints, u"Times New Roman", &dc);
    CFont* pOldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < kHyperLinkItemCount; ++i) {
        const CRect& rcItem = m_arrItemRects[i];
        if (m_navigationImages.GetSafeHandle() != nullptr)
            m_navigationImages.Draw(&dc, i, CPoint(rcItem.left + kIconOffset.x, rcItem.top + kIconOffset.y), ILD_TRANSPARENT);
        CRect rcLabel = rcItem;
        // Moves the whole rectangle, not just its top: an item from 10 to 60 gets a label area
        // from 40 to 90, below the icon.
        rcLabel.OffsetRect(kLabelOffset);
        dc.DrawText(LoadText(kItemLabels[i]), rcLabel, DT_CENTER | DT_TOP);
    }
    // The font is destroyed before the DC, being declared later, and must not still be selected
    // then.
    dc.SelectObject(pOldFont);
}

void CHyperLinkDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    for (int i = 0; i < kHyperLinkItemCount; ++i) {
        // The items are painted, not windows, so clicks reach the dialog itself and are matched by
        // position.
        if (m_arrItemRects[i].PtInRect(point)) {
            ShowItem(i + 1);
            break;
        }
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// OK ends the dialog only with a link the host's buffers can take; a file address that the
// field code cannot carry, or one too long, is refused and the dialog stays.
void CHyperLinkDlg::OnOK()
{
    CHyperLinkDlgPage* pPage = GetItemPage(m_nCurrentItem);
    // With no page for the current item there is no link to build, and the dialog stays open.
    if (pPage == nullptr)
        return;
    m_result = pPage->m_result;
    // Drops the code of an earlier refused attempt before a new one is built.
    m_strFieldCode.Empty();
    switch (BuildHyperLinkFieldCode(m_result, m_strFieldCode)) {
    case HyperLinkCodeError::FileQuoted:
        AfxMessageBox(IDS_HYPERLINK_TARGET_QUOTED, MB_OK | MB_ICONWARNING);
        // Returning without the base call keeps the dialog open, so the user can correct the
        // entry.
        return;
    case HyperLinkCodeError::TooLong:
        AfxMessageBox(IDS_HYPERLINK_TOO_LONG, MB_OK | MB_ICONWARNING);
        return;
    default:
        break;
    }
    CDialog::OnOK();
}
