/*
 * Lets the user click a character's strokes in a new writing order and save that order. Area 0
 * offers the strokes in their present order, area 1 shows the picks so far, area 2 the whole
 * character, and area 3 the picked strokes together. m_arrOrder holds the picked stroke numbers,
 * m_arrPicked marks them and m_nPicked counts them; the three must change together. Mouse handlers
 * alter this state and invalidate the affected rectangles, and OnPaint redraws from it. Loading a
 * character must be followed by ResetOrder, as the picks refer to the loaded strokes.
 */
#include "Pg/shapes/DlgBiHuaManage.h"

#include "Pg/shapes/DlgBiHuaShared.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace dlg_bihua_manage {

constexpr double kCellGap = 4.0;
constexpr int kColumns = 10;
constexpr int kRows = 3;
constexpr COLORREF kCharacterColour = 128;
constexpr COLORREF kStrokeColour = 255;
constexpr COLORREF kGrey = 0x808080;
constexpr UINT kIdsSaveFailed = 7062;
constexpr UINT kAreaIds[4] = {IDC_BIHUA_AREA0, IDC_BIHUA_AREA1, IDC_BIHUA_AREA2, IDC_BIHUA_AREA3};

} // namespace dlg_bihua_manage

BEGIN_MESSAGE_MAP(CDlgBiHuaManage, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_LBUTTONDBLCLK()
    ON_BN_CLICKED(IDC_BIHUA_BUTTON0, OnSaveClicked)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON1, ResetOrder)
    ON_CBN_SELCHANGE(IDC_BIHUA_CHARACTERS, OnCharacterChanged)
END_MESSAGE_MAP()

CDlgBiHuaManage::CDlgBiHuaManage(CWnd* pParent) : CDialog(BiHuaTemplate(IDD_BIHUA_MANAGE), pParent)
{
    m_nIDTemplate = IDD_BIHUA_MANAGE;
}

BOOL CDlgBiHuaManage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pSave = GetDlgItem(IDC_BIHUA_BUTTON0))
        pSave->EnableWindow(FALSE);
    LoadCharacter(kStrokeFirstCode);
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS)))
        FillStrokeCharacterList(pList);
    // The areas have to be known before LayOutCells, which computes the cells from them.
    for (int i = 0; i < 4; ++i)
        m_arrAreas[i] = TakePlaceholderRect(this, dlg_bihua_manage::kAreaIds[i]);
    LayOutCells();
    return TRUE;
}

void CDlgBiHuaManage::LayOutCells()
{
    using namespace dlg_bihua_manage;
    const RECT& a = m_arrAreas[0];
    const RECT& b = m_arrAreas[1];
    // 36 is the nine gaps of 4 between ten columns, and 8 the two gaps between three rows. An area
    // 436 wide gives cells of 40, with column 1 starting 44 from the left. A new kCellGap,
    // kColumns or kRows needs these numbers changed too.
    const double w = (a.right - a.left - 36) / 10.0;
    const double h = (a.bottom - a.top - 8) / 3.0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int k = kColumns * r + c;
            // Positions stay in double until the final cast, so rounding errors do not add up
            // across the row.
            const double left = a.left + c * (w + kCellGap);
            const double top = a.top + r * (h + kCellGap);
            m_arrCells[k] = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + w),
                                 static_cast<LONG>(top + h)};
            // The second grid is the first one moved down, so cell k and cell kCells + k always
            // have the same size and column. Only the top of area 1 is used.
            m_arrCells[kCells + k] = m_arrCells[k];
            ::OffsetRect(&m_arrCells[kCells + k], 0, b.top - a.top);
        }
    }
}

void CDlgBiHuaManage::UpdateSaveButton()
{
    // A character without a record has nothing to save: Save stays off for it.
    const BOOL bComplete = m_nPicked == StrokeCount() && StrokeCount() > 0;
    if (CWnd* pSave = GetDlgItem(IDC_BIHUA_BUTTON0))
        pSave->EnableWindow(bComplete);
}

void CDlgBiHuaManage::PickAt(POINT pt)
{
    if (!::PtInRect(&m_arrAreas[0], pt))
        return;
    for (int k = 0; k < StrokeCount(); ++k) {
        if (!::PtInRect(&m_arrCells[k], pt))
            continue;
        // A stroke already picked is ignored. Each stroke thus enters the order at most once, and
        // a full count means that every stroke has its place.
        if (m_arrPicked[k] == 0) {
            m_arrOrder[m_nPicked] = k;
            m_arrPicked[k] = 1;
            InvalidateRect(&m_arrCells[k], FALSE);
            // The cell of the new pick is found with the old count, so it is invalidated before
            // the increment. No erase is requested, as PaintFrame fills the background itself.
            InvalidateRect(&m_arrCells[kCells + m_nPicked], FALSE);
            ++m_nPicked;
            InvalidateRect(&m_arrAreas[3], FALSE);
        }
        break;
    }
    UpdateSaveButton();
}

void CDlgBiHuaManage::TakeBack()
{
    if (m_nPicked <= 0)
        return;
    // Undoes the latest pick only. The entry left in m_arrOrder does no harm, because entries from
    // m_nPicked on are not read.
    const LONG k = m_arrOrder[m_nPicked - 1];
    m_arrPicked[k] = 0;
    InvalidateRect(&m_arrCells[k], FALSE);
    InvalidateRect(&m_arrCells[kCells + m_nPicked - 1], FALSE);
    --m_nPicked;
    InvalidateRect(&m_arrAreas[3], FALSE);
    UpdateSaveButton();
}

void CDlgBiHuaManage::ResetOrder()
{
    std::fill(std::begin(m_arrPicked), std::end(m_arrPicked), 0);
    std::fill(std::begin(m_arrOrder), std::end(m_arrOrder), 0);
    m_nPicked = 0;
    // Area 2 is not repainted here, since the whole character does not depend on the picks;
    // callers that load a character invalidate it themselves.
    InvalidateRect(&m_arrAreas[0], FALSE);
    InvalidateRect(&m_arrAreas[1], FALSE);
    InvalidateRect(&m_arrAreas[3], FALSE);
    if (CWnd* pSave = GetDlgItem(IDC_BIHUA_BUTTON0))
        pSave->EnableWindow(FALSE);
}

BOOL CDlgBiHuaManage::OnSave()
{
    // On failure the picks are kept, so the user can try again without clicking them anew.
    if (m_nPicked != StrokeCount() || StoreOrder(m_arrOrder) == 0) {
        AfxMessageBox(dlg_bihua_manage::kIdsSaveFailed, MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Saving renumbers the strokes, so the character is loaded again and the picks, which use the
    // old numbers, are dropped.
    LoadCharacter(CurrentCharacter());
    ResetOrder();
    InvalidateRect(&m_arrAreas[2], FALSE);
    return TRUE;
}

void CDlgBiHuaManage::SelectCharacter(int nItem)
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS));
    // An index past the end is ignored, so moving on from the last character leaves it selected.
    if (pList == nullptr || nItem < 0 || nItem >= pList->GetCount())
        return;
    pList->SetCurSel(nItem);
    // SetCurSel sends no selection-change notification, so the handler is called directly.
    OnCharacterChanged();
}

void CDlgBiHuaManage::OnCharacterChanged()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS));
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    LoadCharacter(static_cast<WORD>(pList->GetItemData(pList->GetCurSel())));
    ResetOrder();
    InvalidateRect(&m_arrAreas[2], FALSE);
}

void CDlgBiHuaManage::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    PickAt(point);
}

void CDlgBiHuaManage::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    TakeBack();
}

void CDlgBiHuaManage::OnRButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    ResetOrder();
}

void CDlgBiHuaManage::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    // Windows delivers the first click's button-up before the double-click, so a stroke picked by
    // that click is already counted here.
    if (m_nPicked != StrokeCount() || StrokeCount() == 0)
        return;
    if (!OnSave())
        return;
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS)))
        SelectCharacter(pList->GetCurSel() + 1);
}

void CDlgBiHuaManage::PaintFrame(CDC* pDC, const RECT& rc, COLORREF crFace)
{
    // Filling the whole rectangle first removes the former picture, which is why the invalidations
    // can skip the erase.
    pDC->FillSolidRect(&rc, crFace);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CDlgBiHuaManage::OnPaint()
{
    using namespace dlg_bihua_manage;
    CPaintDC dc(this);
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    const int n = StrokeCount();
    PaintFrame(&dc, m_arrAreas[2], crFace);
    DrawStrokes(&dc, m_arrAreas[2], 0, n - 1, kCharacterColour);
    // Area 3 must be cleared before the second loop, which adds one picked stroke to it per pass.
    PaintFrame(&dc, m_arrAreas[3], crFace);
    for (int k = 0; k < kCells; ++k) {
        const RECT& rc = m_arrCells[k];
        if (k >= n) {
            PaintFrame(&dc, rc, crFace);
            continue;
        }
        PaintFrame(&dc, rc, m_arrPicked[k] != 0 ? crFace : ::GetSysColor(COLOR_WINDOW));
        // The grey character goes down first so that the cell's own stroke stands out in red on
        // top of it.
        DrawStrokes(&dc, rc, 0, n - 1, kGrey);
        DrawStrokes(&dc, rc, k, k, kStrokeColour);
    }
    for (int k = 0; k < kCells; ++k) {
        const RECT& rc = m_arrCells[kCells + k];
        PaintFrame(&dc, rc, crFace);
        if (k >= m_nPicked)
            continue;
        // Cell k shows the writing up to its step: with the order {2, 0, 1}, cell 1 draws stroke 2
        // in the character colour and stroke 0 in red.
        for (int j = 0; j < k; ++j)
            DrawStrokes(&dc, rc, m_arrOrder[j], m_arrOrder[j], kCharacterColour);
        DrawStrokes(&dc, rc, m_arrOrder[k], m_arrOrder[k], kStrokeColour);
        DrawStrokes(&dc, m_arrAreas[3], m_arrOrder[k], m_arrOrder[k], kCharacterColour);
    }
}

void CDlgBiHuaManage::DrawStrokes(CDC* pDC, const RECT& rc, int nFirst, int nLast, COLORREF cr) const
{
    m_stroke.DrawStrokeRangeInColour(pDC, rc, nFirst, nLast, cr);
}

void RunStrokeOrderManager()
{
    CDlgBiHuaManage dlg(nullptr);
    (void)dlg.DoModal();
}
