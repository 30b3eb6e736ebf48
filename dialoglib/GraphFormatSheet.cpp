/*
 * Runs the one-page sheet that edits how a picture sits in its text, writing straight into the
 * record it is given. The page shows the record's distances, stores an edit when it loses focus,
 * and reads the enabled edits again on confirmation and on destruction. A click on a wrapping
 * picture changes the style and repaints the old and the new picture. The mode decides which
 * controls are enabled and whether a click counts. The record must therefore outlive the sheet.
 */
#include "dialoglib/GraphFormatSheet.h"

#include "dialoglib/PageSetupControls.h"
#include "mathkit/NumberFields.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace graph_format_sheet {

// Picture control and caption of each wrapping style, in style order.
struct WrapStyle {
    UINT nPictureId;
    LPCWSTR pszCaption;
};
// The position is the style number stored in the record and also the image index in the strip, so
// the rows can't be reordered on their own. The control ids follow no such order: style 0 is 1370,
// but style 1 is 1375.
constexpr WrapStyle kWrapStyles[kGraphWrapStyles] = {
    {1370, u"四周环绕"}, {1375, u"上下环绕"}, {1373, u"左边环绕"}, {1374, u"右边环绕"},
    {1372, u"嵌入型"},   {1376, u"文字上"},   {1371, u"文字下"},
};
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr int kFrameInset = 4;
constexpr int kFrameWidth = 2;
constexpr UINT kWrapEdits[] = {IDC_GRAPH_LEFT, IDC_GRAPH_RIGHT, IDC_GRAPH_TOP, IDC_GRAPH_BOTTOM};

} // namespace graph_format_sheet

UINT GraphWrapPictureId(int nStyle) { return graph_format_sheet::kWrapStyles[nStyle].nPictureId; }
LPCWSTR GraphWrapCaption(int nStyle) { return graph_format_sheet::kWrapStyles[nStyle].pszCaption; }

int GraphWrapStyleOf(UINT nId)
{
    for (int i = 0; i < kGraphWrapStyles; ++i)
        if (graph_format_sheet::kWrapStyles[i].nPictureId == nId)
            return i;
    return -1;
}

// ON_CONTROL_RANGE needs the lower id first. Bottom is 1359 and top 1362, so that range takes in
// left (1360) and right (1361) as well; the baseline edit, 1250, lies apart and gets a range of
// one.
BEGIN_MESSAGE_MAP(CYGraphFormatCincturePage, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_GRAPH_BASELINE, IDC_GRAPH_BASELINE, OnDistanceLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_GRAPH_BOTTOM, IDC_GRAPH_TOP, OnDistanceLeft)
    ON_CONTROL_RANGE(STN_CLICKED, IDC_GRAPH_WRAP_FIRST, IDC_GRAPH_WRAP_LAST, OnWrapClicked)
    ON_BN_CLICKED(IDC_GRAPH_MOVE_WITH_TEXT, OnMoveWithTextClicked)
END_MESSAGE_MAP()

CYGraphFormatCincturePage::CYGraphFormatCincturePage(GRAPH_FORMAT* pFormat, int nMode)
    : CPropertyPage(&GraphFormatTemplate()), m_pFormat(pFormat), m_nMode(nMode)
{
    m_nIDTemplate = IDD_GRAPH_FORMAT_LAYOUT;
}

// The one link between edit ids and record fields; an edit added to the page needs a case here
// before its value can be shown or stored.
int* CYGraphFormatCincturePage::FieldOf(UINT nId)
{
    switch (nId) {
    case IDC_GRAPH_LEFT: return &m_pFormat->wrapLeft;
    case IDC_GRAPH_RIGHT: return &m_pFormat->wrapRight;
    case IDC_GRAPH_TOP: return &m_pFormat->wrapTop;
    case IDC_GRAPH_BOTTOM: return &m_pFormat->wrapBottom;
    case IDC_GRAPH_BASELINE: return &m_pFormat->baselineDistance;
    default: return nullptr;
    }
}

BOOL CYGraphFormatCincturePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_images.Create(IDB_GRAPH_WRAP_STYLES, kGraphWrapImageSize, 0, CLR_NONE);
    ::CheckDlgButton(m_hWnd, IDC_GRAPH_MOVE_WITH_TEXT, m_pFormat->moveWithText != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowDistances();
    // The two modes are complementary: locked enables the baseline edit alone, any other mode
    // enables the four wrap edits and the check box and disables the baseline.
    const BOOL bLocked = m_nMode == kGraphFormatLocked;
    for (UINT nId : graph_format_sheet::kWrapEdits)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), !bLocked);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GRAPH_MOVE_WITH_TEXT), !bLocked);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GRAPH_BASELINE), bLocked);
    return TRUE;
}

void CYGraphFormatCincturePage::ShowDistances()
{
    for (UINT nId : graph_format_sheet::kWrapEdits)
        ShowLength(m_hWnd, static_cast<int>(nId), *FieldOf(nId));
    ShowLength(m_hWnd, IDC_GRAPH_BASELINE, m_pFormat->baselineDistance);
}

// Only enabled edits are read, so that a locked distance keeps the host's value exactly.
void CYGraphFormatCincturePage::ReadDistances()
{
    for (UINT nId : {IDC_GRAPH_LEFT, IDC_GRAPH_RIGHT, IDC_GRAPH_TOP, IDC_GRAPH_BOTTOM, IDC_GRAPH_BASELINE}) {
        // Disabled edits are skipped because their text is only a formatted form of the number,
        // and parsing it back could change the value.
        const HWND hEdit = ::GetDlgItem(m_hWnd, static_cast<int>(nId));
        if (hEdit != nullptr && ::IsWindowEnabled(hEdit))
            *FieldOf(nId) = GetDlgItemThousandths(m_hWnd, static_cast<int>(nId));
    }
}

// Also runs when OnWrapClicked moves the focus off an edit, since the focus change sends
// EN_KILLFOCUS.
void CYGraphFormatCincturePage::OnDistanceLeft(UINT nId)
{
    int* pnField = FieldOf(nId);
    if (pnField == nullptr)
        return;
    *pnField = GetDlgItemThousandths(m_hWnd, static_cast<int>(nId));
    // Writes the stored numbers back, so the user sees what was understood from the typed text.
    ShowDistances();
}

void CYGraphFormatCincturePage::OnWrapClicked(UINT nId)
{
    const int nStyle = GraphWrapStyleOf(nId);
    // Returning on the current style spares a needless repaint; a negative style means that the id
    // belongs to no picture.
    if (m_nMode != 0 || nStyle < 0 || nStyle == m_pFormat->wrapStyle)
        return;
    const int nOld = m_pFormat->wrapStyle;
    m_pFormat->wrapStyle = static_cast<BYTE>(nStyle);
    ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(nId)));
    // The old style is a byte from the record and may be 7 or more; it then has no picture, and
    // looking it up would read past the table.
    if (nOld < kGraphWrapStyles)
        InvalidateDlgItem(m_hWnd, static_cast<int>(GraphWrapPictureId(nOld)));
    InvalidateDlgItem(m_hWnd, static_cast<int>(nId));
}

void CYGraphFormatCincturePage::OnMoveWithTextClicked()
{
    m_pFormat->moveWithText = ::IsDlgButtonChecked(m_hWnd, IDC_GRAPH_MOVE_WITH_TEXT) == BST_CHECKED ? 1 : 0;
}

// Draws one picture in a memory bitmap and copies it over in a single step, which avoids flicker.
void CYGraphFormatCincturePage::PaintWrapPicture(CDC* pDC, int nStyle)
{
    using namespace graph_format_sheet;
    const CRect rcItem = DialogItemRect(m_hWnd, static_cast<int>(GraphWrapPictureId(nStyle)));
    if (rcItem.IsRectEmpty())
        return;
    CDC memDC;
    CBitmap bitmap;
    if (!memDC.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, rcItem.Width(), rcItem.Height()))
        return;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    CRect rc(0, 0, rcItem.Width(), rcItem.Height());
    memDC.FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    // The picture area starts one pixel in. For a control 50 wide, rc runs from 1 to 50, and the
    // 34-pixel image goes to 1 + (49 - 34) / 2 = 8.
    rc.left += 1;
    rc.top += 1;
    if (nStyle == m_pFormat->wrapStyle) {
        CRect rcFrame = rc;
        rcFrame.DeflateRect(kFrameInset, kFrameInset);
        CPen pen(PS_SOLID, kFrameWidth, kNavy);
        CPen* pOldPen = memDC.SelectObject(&pen);
        // Without the null brush, Rectangle would fill the inside of the frame as well as draw its
        // outline.
        CBrush* pOldBrush = static_cast<CBrush*>(memDC.SelectStockObject(NULL_BRUSH));
        memDC.Rectangle(&rcFrame);
        // The pen must be out of the DC before it is destroyed at the end of this block.
        memDC.SelectObject(pOldBrush);
        memDC.SelectObject(pOldPen);
    }
    m_images.Draw(&memDC, nStyle,
                  CPoint(rc.left + (rc.Width() - kGraphWrapImageSize) / 2, rc.top + (rc.Height() - kGraphWrapImageSize) / 2),
                  ILD_NORMAL);
    pDC->BitBlt(rcItem.left, rcItem.top, rcItem.Width(), rcItem.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap is destroyed before memDC, being declared later, so it has to be deselected
    // first.
    memDC.SelectObject(pOld);
}

void CYGraphFormatCincturePage::OnPaint()
{
    CPaintDC dc(this);
    // Every picture is drawn on each paint, but the paint DC clips the output to the invalidated
    // controls.
    for (int nStyle = 0; nStyle < kGraphWrapStyles; ++nStyle)
        PaintWrapPicture(&dc, nStyle);
}

void CYGraphFormatCincturePage::OnDestroy()
{
    // The edits still exist here, because a window gets WM_DESTROY before its children are
    // destroyed. This also runs after a cancel.
    ReadDistances();
    CPropertyPage::OnDestroy();
}

CYGraphFormatSheet::CYGraphFormatSheet(GRAPH_FORMAT* pFormat, int nMode)
    : CPropertySheet(kIdsGraphFormatCaption), m_pageCincture(pFormat, nMode)
{
    // The flags must be set before the sheet is shown. With no Apply button, changes are confirmed
    // by OK alone.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    m_pageCincture.m_dwFlags &= ~PSP_HASHELP;
    AddPage(&m_pageCincture);
}
