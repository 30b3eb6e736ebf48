/*
 * A property page that edits a line style in place, with an owner-drawn list of dash types. Width,
 * colour and end caps go straight into the LineAttr behind m_pLine as the user changes them, while
 * the dash type is fetched from the list only when the page is left or confirmed. A copy taken at
 * construction lets OnCancel put everything back. The page keeps just a pointer, so a caller's
 * LineAttr must outlive it.
 */
#include "graphics/LineAttrDlg.h"

#include <cmath>
#include <cstring>

#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace {

// Solid first, then no line, then the patterns.
const int kStyleBoxDashOrder[] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int kStyleTextLeft = 6;
constexpr int kStyleTextTop = 2;
constexpr int kStyleLineInset = 6;

const CDialogTemplate& LineAttrTemplate()
{
    // Built on the first call, so it is ready for whichever asks first, the static registration
    // below or a page's constructor, and its address stays valid afterwards.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"颜色和线条", 230, 150, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"填充", IDC_STATIC, 7, 4, 216, 48);
        d.AddLabel(u"颜色 :", IDC_FILL_ATTR_LABEL, 16, 20, 30, 10);
        d.AddControl(u"STATIC", u"", IDC_FILL_ATTR_SWATCH, SS_BLACKFRAME, 50, 17, 40, 14);
        d.AddPushButton(u"改变", IDC_FILL_ATTR_CHANGE, 98, 17, 40, 14);
        d.AddCheckBox(u"无填充色", IDC_FILL_ATTR_NONE, 148, 19, 60, 10);
        d.AddGroupBox(u"线条", IDC_STATIC, 7, 58, 216, 86);
        d.AddLabel(u"颜色 :", IDC_STATIC, 16, 74, 30, 10);
        d.AddControl(u"STATIC", u"", IDC_LINE_ATTR_SWATCH, SS_BLACKFRAME, 50, 71, 40, 14);
        // Hides the control just added, so it must directly follow that AddControl. The swatch
        // only marks a rectangle, which OnPaint fills itself.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddPushButton(u"改变", IDC_LINE_ATTR_CHANGE, 98, 71, 40, 14);
        d.AddLabel(u"线型 :", IDC_STATIC, 16, 95, 30, 10);
        d.AddComboBox(IDC_LINE_ATTR_DASH, 50, 92, 88, 160, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"粗细 :", IDC_STATIC, 16, 117, 30, 10);
        d.AddEdit(IDC_LINE_ATTR_WIDTH, 50, 114, 88, 14);
        d.AddCheckBox(u"端点为方形", IDC_LINE_ATTR_SQUARE, 148, 116, 70, 10);
        return d;
    }();
    return t;
}

const bool g_bLineAttrRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_LINE_ATTR, &LineAttrTemplate());
    return true;
}();

} // namespace

// ---- CStyleBox ---------------------------------------------------------------------------------

void CStyleBox::AddValue(int nDashType)
{
    // The item has no text: its dash type travels as item data, which DrawItem and both lookups
    // read.
    const int nIndex = AddString(u"");
    if (nIndex >= 0)
        SetItemData(nIndex, static_cast<DWORD_PTR>(nDashType));
}

void CStyleBox::SelectValue(int nDashType)
{
    // Searches by dash type, as list positions differ from it: type 0 stands second. An unknown
    // type leaves the selection alone.
    for (int i = 0; i < GetCount(); ++i)
        if (static_cast<int>(GetItemData(i)) == nDashType) {
            SetCurSel(i);
            return;
        }
}

int CStyleBox::GetSelectedValue() const
{
    const int nSel = GetCurSel();
    return nSel < 0 ? -1 : static_cast<int>(GetItemData(nSel));
}

void CStyleBox::MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem)
{
    if (pMeasureItem)
        pMeasureItem->itemHeight = kItemHeight;
}

void CStyleBox::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    // An item id of -1 means that the box has no item to draw.
    if (!pDrawItem || !pDrawItem->hDC || static_cast<int>(pDrawItem->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    // The DC is borrowed, so its colours, font and background mode are restored at the end.
    const int nSaved = pDC->SaveDC();
    const CRect rcItem(pDrawItem->rcItem);
    pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_WINDOW));
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const int nDash = static_cast<int>(pDrawItem->itemData);
    if (nDash == kDashNone) {
        CString strName;
        strName.LoadString(IDS_DASH_NONE);
        pDC->SelectStockObject(SYSTEM_FONT);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(rcItem.left + kStyleTextLeft, rcItem.top + kStyleTextTop, strName);
    } else {
        const int y = rcItem.CenterPoint().y;
        DrawLineWithDash(pDC, rcItem.left + kStyleLineInset, y, rcItem.right, y, nDash, 3, 0, /*bSquareEnds=*/TRUE);
    }
    // Drawn last, because the dash line runs up to the item's right edge and would cross the
    // frame.
    if (pDrawItem->itemState & ODS_SELECTED) {
        CBrush frame(::GetSysColor(COLOR_HIGHLIGHT));
        pDC->FrameRect(&rcItem, &frame);
    }
    pDC->RestoreDC(nSaved);
}

// ---- CLineAttrDlg ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CLineAttrDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CLineAttrDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_LINE_ATTR_WIDTH, OnWidthEdited)
    ON_EN_KILLFOCUS(IDC_LINE_ATTR_WIDTH, OnWidthLeft)
    ON_BN_CLICKED(IDC_LINE_ATTR_SQUARE, OnSquareClicked)
    ON_BN_CLICKED(IDC_LINE_ATTR_CHANGE, OnChangeColour)
    ON_BN_CLICKED(IDC_FILL_ATTR_NONE, OnNoFillClicked)
END_MESSAGE_MAP()

CLineAttrDlg::CLineAttrDlg() : CLineAttrDlg(nullptr, 0)
{
    // The delegated constructor ran with a null line, so the template id, pointer, undo copy and
    // cap state are all set again here for the page's own line.
    m_nIDTemplate = IDD_LINE_ATTR_BY_NAME;
    m_bOwnLine = TRUE;
    m_pLine = &m_ownLine;
    std::memcpy(&m_lineCopy, &m_ownLine, sizeof(LineAttr));
    m_bSquareEnds = m_ownLine.HasSquareCap();
}

CLineAttrDlg::CLineAttrDlg(LineAttr* pLine, UINT nCaptionId)
    : CPropertyPage(&LineAttrTemplate(), nCaptionId), m_pLine(pLine)
{
    (void)g_bLineAttrRegistered;
    m_nIDTemplate = IDD_LINE_ATTR;
    // A null line is allowed: OnInitDialog then disables the line controls and the handlers do
    // nothing.
    if (pLine) {
        std::memcpy(&m_lineCopy, pLine, sizeof(LineAttr));
        m_bSquareEnds = pLine->HasSquareCap();
    }
}

BOOL CLineAttrDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Attaches the list's window to m_styleBox, which the calls below need.
    m_styleBox.SubclassDlgItem(IDC_LINE_ATTR_DASH, this);
    // The control measured its items before it was subclassed.
    m_styleBox.SetItemHeight(0, CStyleBox::kItemHeight);
    for (int nDash : kStyleBoxDashOrder)
        m_styleBox.AddValue(nDash);
    CheckDlgButton(static_cast<int>(IDC_LINE_ATTR_SQUARE), m_bSquareEnds ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_FILL_ATTR_NONE), m_bNoFill ? BST_CHECKED : BST_UNCHECKED);
    // Only the page of its own line style lets the check switch the fill group.
    property_pages::EnableControl(m_hWnd, IDC_FILL_ATTR_NONE, m_bOwnLine);
    EnableFillControls();
    if (!m_pLine) {
        for (UINT nID : {IDC_LINE_ATTR_DASH, IDC_LINE_ATTR_WIDTH, IDC_LINE_ATTR_CHANGE, IDC_LINE_ATTR_SQUARE})
            property_pages::EnableControl(m_hWnd, nID, FALSE);
        return TRUE;
    }
    // Works only after the values were added above, since it searches the list.
    m_styleBox.SelectValue(m_pLine->byDashType);
    ShowWidth();
    return TRUE;
}

void CLineAttrDlg::ShowWidth()
{
    if (!m_pLine)
        return;
    // Setting the text raises the edit's change notice. Without this flag OnWidthEdited would
    // parse the one-decimal text back and alter a width such as 25, which is 0.25 mm.
    m_bUpdatingWidth = TRUE;
    SetDlgItemScaled(m_hWnd, IDC_LINE_ATTR_WIDTH, static_cast<int>(m_pLine->nWidth), u"%.1lf", IDS_UNIT_MM, 100);
    m_bUpdatingWidth = FALSE;
}

void CLineAttrDlg::OnWidthEdited()
{
    if (m_bUpdatingWidth || !m_pLine)
        return;
    CString strText;
    GetDlgItemText(static_cast<int>(IDC_LINE_ATTR_WIDTH), strText);
    const float fTyped = static_cast<float>(ParseDecimalText(strText));
    // The text is in mm and the sign is dropped: "-1.5" stores 150.
    m_pLine->nWidth = static_cast<DWORD>(std::fabs(static_cast<double>(fTyped)) * 100.0);
}

// Replaces whatever was typed with the stored width in the standard format.
void CLineAttrDlg::OnWidthLeft() { ShowWidth(); }

void CLineAttrDlg::OnSquareClicked()
{
    if (!m_pLine)
        return;
    // Flips the stored cap instead of reading the check box. Any code but 0x100 counts as not
    // square, so 0x200 becomes 0x100 on one click and 0 on the next.
    m_pLine->SetSquareCap(!m_pLine->HasSquareCap());
    m_bSquareEnds = m_pLine->HasSquareCap();
}

void CLineAttrDlg::OnChangeColour()
{
    if (!m_pLine)
        return;
    CColorDialog dlg(m_pLine->crColor, CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_pLine->crColor = dlg.GetColor();
    const CRect rc = property_pages::ControlRect(m_hWnd, IDC_LINE_ATTR_SWATCH);
    // No erase is needed, as OnPaint covers the whole swatch; UpdateWindow then paints it at once.
    InvalidateRect(&rc, /*bErase=*/FALSE);
    UpdateWindow();
}

void CLineAttrDlg::EnableFillControls()
{
    // The fill group works only on the page with its own line, and there only while "no fill" is
    // unchecked.
    const BOOL bFill = m_bOwnLine && !m_bNoFill;
    for (UINT nID : {IDC_FILL_ATTR_SWATCH, IDC_FILL_ATTR_LABEL, IDC_FILL_ATTR_CHANGE})
        property_pages::EnableControl(m_hWnd, nID, bFill);
}

void CLineAttrDlg::OnNoFillClicked()
{
    if (!m_bOwnLine)
        return;
    m_bNoFill = IsDlgButtonChecked(static_cast<int>(IDC_FILL_ATTR_NONE)) == BST_CHECKED;
    EnableFillControls();
}

void CLineAttrDlg::OnPaint()
{
    // Must be constructed even when nothing is drawn: it validates the window, and without that
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_pLine)
        return;
    const CRect rc = property_pages::ControlRect(m_hWnd, IDC_LINE_ATTR_SWATCH);
    if (rc.IsRectEmpty())
        return;
    dc.FillSolidRect(&rc, m_pLine->crColor);
    CBrush frame(RGB(0, 0, 0));
    dc.FrameRect(&rc, &frame);
}

void CLineAttrDlg::TakeSelectedDash()
{
    if (!m_pLine || !m_styleBox.m_hWnd)
        return;
    const int nDash = m_styleBox.GetSelectedValue();
    // With nothing selected the value is -1 and the old dash type stays.
    if (nDash >= 0)
        m_pLine->byDashType = static_cast<BYTE>(nDash);
}

BOOL CLineAttrDlg::OnKillActive()
{
    TakeSelectedDash();
    return CPropertyPage::OnKillActive();
}

void CLineAttrDlg::OnOK()
{
    // Comes before the unsubclassing, because TakeSelectedDash needs the list's window handle.
    TakeSelectedDash();
    if (m_styleBox.m_hWnd && m_styleBox.GetCurSel() >= 0)
        m_styleBox.UnsubclassWindow();
}

void CLineAttrDlg::OnCancel()
{
    if (m_styleBox.m_hWnd)
        m_styleBox.UnsubclassWindow();
    // Restores the whole record, undoing edits already written to it, back to its state when the
    // page was constructed.
    if (m_pLine)
        std::memcpy(m_pLine, &m_lineCopy, sizeof(LineAttr));
}
