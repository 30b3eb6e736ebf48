/*
 * Edits a section's columns straight in the caller's PAGE_LAYOUT, with no copy to undo from. A
 * control's handler changes the record, then rewrites the visible rows from it and invalidates the
 * preview, so the boxes show stored values and not typed text. Count changes, presets 1 to 3 and
 * ticking equal widths all go through RunCountStep, which splits the text width again.
 * m_nFirstShown maps the three rows to columns, and m_bFilling keeps the focus handlers quiet
 * while the dialog writes its own boxes.
 */
#include "dialoglib/YColumnSetDlg.h"

#include <algorithm>

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/ColumnLayout.h"
#include "dialoglib/PageLayout.h"
#include "dialoglib/PageSetupControls.h"
#include "mathkit/NumberFields.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace ycolumn_set {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kFrameInset = 5;
constexpr int kFrameWidth = 2;
constexpr int kPageScroll = 4;

// The controls of the rows have consecutive ids, so the width box of row 2 is 1320 + 2 = 1322.
UINT RowId(UINT nFirst, int nRow) { return nFirst + static_cast<UINT>(nRow); }

} // namespace ycolumn_set

// The edits are taken when they lose focus and not at each keystroke, so a half-typed number is
// not limited too early. The width and spacing ranges end at + 2 because there are kShownRows = 3
// rows; they must change together.
BEGIN_MESSAGE_MAP(CYColumnSetDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_EN_KILLFOCUS(IDC_COLUMN_COUNT, OnCountLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_COLUMN_WIDTH, IDC_COLUMN_WIDTH + 2, OnWidthLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_COLUMN_SPACING, IDC_COLUMN_SPACING + 2, OnSpacingLeft)
    ON_CONTROL_RANGE(STN_CLICKED, IDC_COLUMN_PRESET_FIRST, IDC_COLUMN_PRESET_LAST, OnPresetClicked)
    ON_CBN_SELCHANGE(IDC_COLUMN_APPLY_TO, OnApplyToChosen)
    ON_BN_CLICKED(IDC_COLUMN_EQUAL, OnEqualClicked)
    ON_BN_CLICKED(IDC_COLUMN_SEPARATOR, OnSeparatorClicked)
    ON_BN_CLICKED(IDC_COLUMN_LINE_STYLE, OnLineStyle)
END_MESSAGE_MAP()

CYColumnSetDlg::CYColumnSetDlg(PAGE_LAYOUT* pLayout, LineAttr* pLine, DWORD dwEngineContext)
    : CDialog(&ColumnSetTemplate()), m_pLayout(pLayout), m_pLine(pLine), m_dwEngineContext(dwEngineContext)
{
    m_nIDTemplate = IDD_COLUMN_SET;
}

int CYColumnSetDlg::TextWidth() const { return PageTextWidth(*m_pLayout); }
// Keeps column indexes inside the record's arrays whatever count the record holds: 0 counts as 1.
int CYColumnSetDlg::Count() const { return std::clamp(m_pLayout->columnCount, 1, kPageLayoutMaxColumns); }

BOOL CYColumnSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_presets.Create(IDB_COLUMN_PRESETS, kColumnPresetImageSize, 0, RGB(255, 255, 255));
    PAGE_LAYOUT& p = *m_pLayout;
    FillApplyToItems(m_hWnd, IDC_COLUMN_APPLY_TO, 4, p.applyTo);
    ::CheckDlgButton(m_hWnd, IDC_COLUMN_SEPARATOR, p.separatorLine ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_COLUMN_EQUAL, p.equalColumns ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLUMN_EQUAL), Count() > 1);
    m_nFirstShown = 0;
    const int n = Count();
    // One column is preset 1 whether or not the equal flag is set; two or three equal columns are
    // presets 2 and 3. Two unequal columns mark no preset here, even when their widths match one
    // of the uneven presets.
    m_nPreset = n == 1 ? 1 : (p.equalColumns && n <= 3 ? n : kColumnPresetNone);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_COLUMN_SCROLL), SW_HIDE);
    // SetDlgItemInt needs the flag raised around it so that a focus notification arriving
    // meanwhile does not start a count step.
    m_bFilling = TRUE;
    ::SetDlgItemInt(m_hWnd, IDC_COLUMN_COUNT, static_cast<UINT>(p.columnCount), TRUE);
    m_bFilling = FALSE;
    RefreshRows();
    return TRUE;
}

void CYColumnSetDlg::UpdateScrollBar(int n)
{
    const HWND hScroll = ::GetDlgItem(m_hWnd, IDC_COLUMN_SCROLL);
    // With n = 5 the range is 0 to 2, so at the last position the rows show columns 3 to 5 and no
    // row is left blank. Up to three columns fit without scrolling.
    const BOOL bShown = n >= 4;
    ::SetScrollRange(hScroll, SB_CTL, 0, bShown ? n - kShownRows : 0, TRUE);
    ::ShowWindow(hScroll, bShown ? SW_SHOW : SW_HIDE);
}

// Takes its count from the edit box and not from an argument, so a caller that wants a certain
// count must write it into the box first.
void CYColumnSetDlg::RunCountStep()
{
    WCHAR sz[32] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_COLUMN_COUNT, sz, 32);
    // An empty box leaves the layout as it was.
    if (sz[0] == 0)
        return;
    const int t = TextWidth();
    const int nLargest = LargestColumnCount(t);
    // GetDlgItemInt answers 0 for text that is no number, which the clamp turns into 1. If the
    // largest count is 12, a typed 20 becomes 12. The clamp needs nLargest to be at least 1.
    const int nTyped = static_cast<int>(::GetDlgItemInt(m_hWnd, IDC_COLUMN_COUNT, nullptr, TRUE));
    const int n = std::clamp(nTyped, 1, nLargest);
    if (n != nTyped) {
        m_bFilling = TRUE;
        ::SetDlgItemInt(m_hWnd, IDC_COLUMN_COUNT, static_cast<UINT>(n), TRUE);
        m_bFilling = FALSE;
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLUMN_EQUAL), n > 1);
    // The scroll range has to be set before the position further down, because the position is
    // held to the range in force.
    UpdateScrollBar(n);
    SplitColumnsEvenly(*m_pLayout, n, t);
    // Pulls the rows back when they would run past the last column: with first 4 and n = 5, 5 < 7
    // gives first 2, showing columns 3 to 5. With n = 2 it becomes 0.
    if (n < m_nFirstShown + kShownRows)
        m_nFirstShown = std::max(0, n - kShownRows);
    ::SetScrollPos(::GetDlgItem(m_hWnd, IDC_COLUMN_SCROLL), SB_CTL, m_nFirstShown, TRUE);
    RefreshRows();
    RedrawPreview();
}

void CYColumnSetDlg::RefreshRow(int nRow)
{
    using ycolumn_set::RowId;
    const PAGE_LAYOUT& p = *m_pLayout;
    const int n = Count();
    const int i = m_nFirstShown + nRow;
    const HWND hWidth = ::GetDlgItem(m_hWnd, static_cast<int>(RowId(IDC_COLUMN_WIDTH, nRow)));
    const HWND hSpacing = ::GetDlgItem(m_hWnd, static_cast<int>(RowId(IDC_COLUMN_SPACING, nRow)));
    if (i < n) {
        CString strLabel;
        strLabel.Format(u"%d:", i + 1);
        ::SetDlgItemTextW(m_hWnd, static_cast<int>(RowId(IDC_COLUMN_ROW_LABEL, nRow)), strLabel);
        ShowLength(m_hWnd, static_cast<int>(RowId(IDC_COLUMN_WIDTH, nRow)), p.columnWidth[i]);
        // A spacing lies between column i and the next one, so the last column has none and its
        // box is emptied.
        if (i + 1 < n)
            ShowLength(m_hWnd, static_cast<int>(RowId(IDC_COLUMN_SPACING, nRow)), p.columnSpacing[i]);
        else
            ::SetWindowTextW(hSpacing, u"");
    } else {
        ::SetDlgItemTextW(m_hWnd, static_cast<int>(RowId(IDC_COLUMN_ROW_LABEL, nRow)), u"");
        ::SetWindowTextW(hWidth, u"");
        ::SetWindowTextW(hSpacing, u"");
    }
    // With equal columns only column 0 can be edited, so once it is scrolled out of view all the
    // rows are disabled.
    const BOOL bEditable = i < n && !(i > 0 && p.equalColumns);
    ::EnableWindow(hWidth, bEditable);
    ::EnableWindow(hSpacing, bEditable && i + 1 < n);
}

void CYColumnSetDlg::RefreshRows()
{
    const int n = Count();
    const BOOL bSeparator = ::IsDlgButtonChecked(m_hWnd, IDC_COLUMN_SEPARATOR) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLUMN_SEPARATOR), n >= 2);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLUMN_LINE_STYLE), n >= 2 && bSeparator);
    // The flag is a plain switch and does not nest: a caller that had raised it finds it lowered
    // after this method.
    m_bFilling = TRUE;
    for (int nRow = 0; nRow < kShownRows; ++nRow)
        RefreshRow(nRow);
    m_bFilling = FALSE;
}

void CYColumnSetDlg::RedrawPreview() { InvalidateDlgItem(m_hWnd, IDC_COLUMN_PREVIEW); }

void CYColumnSetDlg::OnCountLeft()
{
    if (!m_bFilling)
        RunCountStep();
}

void CYColumnSetDlg::OnWidthLeft(UINT nId)
{
    // Row to column: with first 4, the box 1321 is row 1 and so column 5. A row past the last
    // column is ignored.
    const int k = m_nFirstShown + static_cast<int>(nId - IDC_COLUMN_WIDTH);
    if (m_bFilling || k >= Count())
        return;
    SetColumnWidth(*m_pLayout, k, GetDlgItemThousandths(m_hWnd, static_cast<int>(nId)), TextWidth());
    RefreshRows();
    RedrawPreview();
}

void CYColumnSetDlg::OnSpacingLeft(UINT nId)
{
    const int k = m_nFirstShown + static_cast<int>(nId - IDC_COLUMN_SPACING);
    // With three columns only k = 0 and k = 1 have a spacing to store.
    if (m_bFilling || k + 1 >= Count())
        return;
    SetColumnSpacing(*m_pLayout, k, GetDlgItemThousandths(m_hWnd, static_cast<int>(nId)), TextWidth());
    RefreshRows();
    RedrawPreview();
}

void CYColumnSetDlg::OnPresetClicked(UINT nId)
{
    const int nPreset = static_cast<int>(nId - IDC_COLUMN_PRESET_FIRST) + 1;
    // The old preset must be invalidated before m_nPreset changes, or its frame would stay on
    // screen beside the new one.
    if (m_nPreset != kColumnPresetNone)
        InvalidateDlgItem(m_hWnd, static_cast<int>(IDC_COLUMN_PRESET_FIRST) + m_nPreset - 1);
    // The SetFocus that follows makes an edit being left run its focus handler at once, so a
    // pending value is stored first and the preset then overrides it.
    m_nPreset = nPreset;
    ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(nId)));
    InvalidateDlgItem(m_hWnd, static_cast<int>(nId));
    const HWND hEqual = ::GetDlgItem(m_hWnd, IDC_COLUMN_EQUAL);
    // Presets 1 to 3 are that many equal columns. The box and the equal flag are written before
    // RunCountStep, which reads the count back from the box.
    if (nPreset <= 3) {
        m_bFilling = TRUE;
        ::SetDlgItemInt(m_hWnd, IDC_COLUMN_COUNT, static_cast<UINT>(nPreset), TRUE);
        m_bFilling = FALSE;
        ::CheckDlgButton(m_hWnd, IDC_COLUMN_EQUAL, BST_CHECKED);
        m_pLayout->equalColumns = 1;
        RunCountStep();
        ::EnableWindow(hEqual, nPreset > 1);
        return;
    }
    // The uneven presets have two columns and bypass RunCountStep, whose even split would
    // overwrite their widths.
    ApplyUnevenPreset(*m_pLayout, nPreset, TextWidth());
    m_bFilling = TRUE;
    ::SetDlgItemInt(m_hWnd, IDC_COLUMN_COUNT, 2, TRUE);
    m_bFilling = FALSE;
    ::CheckDlgButton(m_hWnd, IDC_COLUMN_EQUAL, BST_UNCHECKED);
    ::EnableWindow(hEqual, TRUE);
    UpdateScrollBar(2);
    m_nFirstShown = 0;
    RefreshRows();
    RedrawPreview();
}

void CYColumnSetDlg::OnApplyToChosen()
{
    StoreApplyTo(m_hWnd, IDC_COLUMN_APPLY_TO, *m_pLayout);
    RedrawPreview();
}

void CYColumnSetDlg::OnEqualClicked()
{
    m_pLayout->equalColumns = ::IsDlgButtonChecked(m_hWnd, IDC_COLUMN_EQUAL) == BST_CHECKED ? 1 : 0;
    if (m_pLayout->equalColumns)
        RunCountStep();
}

void CYColumnSetDlg::OnSeparatorClicked()
{
    m_pLayout->separatorLine = ::IsDlgButtonChecked(m_hWnd, IDC_COLUMN_SEPARATOR) == BST_CHECKED ? 1 : 0;
    RefreshRows();
    RedrawPreview();
}

void CYColumnSetDlg::OnLineStyle()
{
    // Without a line record the button does nothing.
    if (m_pLine == nullptr)
        return;
    CAttribExportSheet sheet(m_dwEngineContext);
    sheet.AddLinePage(m_pLine, nullptr, nullptr, kIdsSeparatorLineCaption);
    (void)sheet.Run();
    RedrawPreview();
}

void CYColumnSetDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    // Ten columns give a last first column of 7, counted from 0, so the rows then show columns 8
    // to 10.
    const int nLast = std::max(0, Count() - kShownRows);
    int nFirst = m_nFirstShown;
    switch (nSBCode) {
    case SB_LINEUP: --nFirst; break;
    case SB_LINEDOWN: ++nFirst; break;
    case SB_PAGEUP: nFirst -= ycolumn_set::kPageScroll; break;
    case SB_PAGEDOWN: nFirst += ycolumn_set::kPageScroll; break;
    case SB_TOP: nFirst = 0; break;
    case SB_BOTTOM: nFirst = nLast; break;
    // Dragging scrolls live, so the codes sent on release fall to the default and change nothing.
    case SB_THUMBTRACK: nFirst = static_cast<int>(nPos); break;
    default: return;
    }
    // A scroll bar control does not move its own thumb; the limited position has to be set back on
    // it.
    m_nFirstShown = std::clamp(nFirst, 0, nLast);
    ::SetScrollPos(::GetDlgItem(m_hWnd, IDC_COLUMN_SCROLL), SB_CTL, m_nFirstShown, TRUE);
    RefreshRows();
}

void CYColumnSetDlg::PaintPreset(CDC* pDC, int nPreset)
{
    using namespace ycolumn_set;
    CRect rc = DialogItemRect(m_hWnd, static_cast<int>(IDC_COLUMN_PRESET_FIRST) + nPreset - 1);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    CRect rcInside = rc;
    rcInside.DeflateRect(kFrameInset, kFrameInset);
    // The navy fill with a white one two pixels further in leaves a two-pixel navy frame, over
    // which the picture is drawn.
    if (nPreset == m_nPreset) {
        pDC->FillSolidRect(&rcInside, kNavy);
        CRect rcWhite = rcInside;
        rcWhite.DeflateRect(kFrameWidth, kFrameWidth);
        pDC->FillSolidRect(&rcWhite, kWhite);
    }
    // Centres the picture: an inner width of 35 leaves (35 - 19) / 2 = 8 pixels at its left.
    const CPoint pt(rcInside.left + (rcInside.Width() - kColumnPresetImageSize) / 2,
                    rcInside.top + (rcInside.Height() - kColumnPresetImageSize) / 2);
    m_presets.Draw(pDC, nPreset - 1, pt, ILD_TRANSPARENT);
}

void CYColumnSetDlg::OnPaint()
{
    // CPaintDC validates the update region, without which WM_PAINT would keep coming. It also
    // clips to that region, so drawing all five presets changes only the invalidated parts.
    CPaintDC dc(this);
    for (int nPreset = 1; nPreset <= 5; ++nPreset)
        PaintPreset(&dc, nPreset);
    PaintPagePreview(&dc, m_hWnd, IDC_COLUMN_PREVIEW, *m_pLayout, IDC_COLUMN_APPLY_TO);
}
