// The texture page of the fill effects dialog: the preset textures, then the picture
// textures of the document.
#include <algorithm>

#include "framework/UniqueFileArray.h"
#include "graphics/SGDIFillIds.h"
#include "graphics/SGDIFillPage.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace {

// The grid scrolls by whole rows of four, so item numbers and rows convert by dividing by this.
constexpr int kTextureColumns = 4;
constexpr int kTextureRowsShown = 4;

// The grid's scroll bar is a strip that owns a vertical bar and hands its moves to the page.
class CFillTextureScrollStrip : public CWnd {
public:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        // A static lets the mouse through to its parent; the strip's bar takes it instead.
        if (nMsg == WM_NCHITTEST)
            return ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam);
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }

    // The bar belongs to the strip's own window, so its messages arrive here and not at the page.
    // They are passed on with the position packed into 16 bits, as the page's OnVScroll expects.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        ::SendMessageW(::GetParent(m_hWnd), WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(m_hWnd));
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFillTextureScrollStrip, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

} // namespace

BEGIN_MESSAGE_MAP(CSGDIFillPage2, CSGDIFillPage)
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_FILL_OTHER_TEXTURE, OnOtherTexture)
END_MESSAGE_MAP()

CSGDIFillPage2::CSGDIFillPage2(SFillEffect* pFill) : CSGDIFillPage(IDD_SGDI_FILL_TEXTURE, pFill) {}

// Returns the document's list itself, not a copy, so a texture added through this reference is
// there for later calls too.
CArray<SUniqueIndex, SUniqueIndex>& CSGDIFillPage2::Textures() const
{
    return GetCustomTextureList(GetFillDialogDocData());
}

// Answers the position in the list, which differs from the file index stored there; -1 if the
// index is not listed.
int CSGDIFillPage2::FindCustomTexture(int nFileIndex) const
{
    const CArray<SUniqueIndex, SUniqueIndex>& arr = Textures();
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        if (arr[i] == nFileIndex)
            return static_cast<int>(i);
    }
    return -1;
}

int CSGDIFillPage2::GetItemCount() const { return kPresetTextureCount + static_cast<int>(Textures().GetSize()); }

// The row count is rounded up, so 26 items make 7 rows and the last first row is 3. With 16 items
// or fewer it is 0 and nothing scrolls.
int CSGDIFillPage2::GetLastFirstRow() const
{
    const int nRows = (GetItemCount() + kTextureColumns - 1) / kTextureColumns;
    return std::max(0, nRows - kTextureRowsShown);
}

BOOL CSGDIFillPage2::OnInitDialog()
{
    CSGDIFillPage::OnInitDialog();
    HideDrawingAreas(IDC_FILL_AREA, 1);
    if (CWnd* pStrip = GetDlgItem(IDC_FILL_TEXTURE_SCROLL)) {
        auto* pScrollStrip = new CFillTextureScrollStrip;
        HWND hStrip = pStrip->m_hWnd;
        // If subclassing fails the strip object is deleted and the page goes on without it;
        // otherwise m_pScrollStrip owns it.
        if (!pScrollStrip->SubclassWindow(hStrip))
            delete pScrollStrip;
        else
            m_pScrollStrip.reset(pScrollStrip);
    }
    // A tiled picture missing from the list is added so that SelectedItem can find it. This has to
    // come before the scroll range is set, as it can add a row.
    if (m_pFill->GetKind() == kFillEffectPictureTiled && m_pFill->nItem >= 0 &&
        FindCustomTexture(static_cast<int>(m_pFill->nItem)) < 0)
        Textures().Add(static_cast<SUniqueIndex>(m_pFill->nItem));
    SetScrollRangeForItems();
    const int nSelected = SelectedItem();
    // Puts the selected row at the bottom of the view: item 22 is in row 5, so row 2 comes first.
    // Early rows give a negative value, which ScrollTo clamps to 0.
    ScrollTo(nSelected >= 0 ? nSelected / kTextureColumns - (kTextureRowsShown - 1) : 0);
    return TRUE;
}

// Scroll positions are first rows. The range has to be set again whenever the list grows, or the
// new last row could not be reached with the thumb.
void CSGDIFillPage2::SetScrollRangeForItems()
{
    HWND hBar = ::GetDlgItem(m_hWnd, static_cast<int>(IDC_FILL_TEXTURE_SCROLL));
    if (hBar != nullptr)
        ::SetScrollRange(hBar, SB_VERT, 0, GetLastFirstRow(), TRUE);
}

// Callers may pass a row out of range; the clamp here keeps m_nFirstRow valid for CellRect, ItemAt
// and DrawPage.
void CSGDIFillPage2::ScrollTo(int nFirstRow)
{
    m_nFirstRow = std::clamp(nFirstRow, 0, GetLastFirstRow());
    HWND hBar = ::GetDlgItem(m_hWnd, static_cast<int>(IDC_FILL_TEXTURE_SCROLL));
    if (hBar != nullptr)
        ::SetScrollPos(hBar, SB_VERT, m_nFirstRow, TRUE);
    Invalidate(/*bErase=*/FALSE);
}

// Turns the fill into a grid item: a preset keeps its own number, a tiled picture comes after the
// presets by its list position. Other kinds and unlisted items give -1, so no cell is marked.
int CSGDIFillPage2::SelectedItem() const
{
    if (m_pFill->GetKind() == kFillEffectTexture)
        return m_pFill->nItem >= 0 && m_pFill->nItem < kPresetTextureCount ? static_cast<int>(m_pFill->nItem) : -1;
    if (m_pFill->GetKind() != kFillEffectPictureTiled)
        return -1;
    const int nPosition = FindCustomTexture(static_cast<int>(m_pFill->nItem));
    return nPosition >= 0 ? kPresetTextureCount + nPosition : -1;
}

// The reverse of SelectedItem. The item must lie between 0 and GetItemCount() - 1, because the
// list is indexed without a check here.
SFillEffect CSGDIFillPage2::ItemFill(int nItem) const
{
    SFillEffect fill;
    if (nItem < kPresetTextureCount) {
        fill.dwKind = MakeFillEffectKind(kFillEffectTexture);
        fill.nItem = nItem;
    } else {
        fill.dwKind = MakeFillEffectKind(kFillEffectPictureTiled);
        fill.nItem = Textures()[nItem - kPresetTextureCount];
    }
    return fill;
}

// The row is relative to the first one shown: with m_nFirstRow at 2, item 13 lands in row 1,
// column 1 of the view.
CRect CSGDIFillPage2::CellRect(int nItem) const
{
    const CRect rcArea = AreaRect(IDC_FILL_AREA);
    const int cx = rcArea.Width() / kTextureColumns;
    const int cy = rcArea.Height() / kTextureRowsShown;
    const int nRow = nItem / kTextureColumns - m_nFirstRow;
    const int nColumn = nItem % kTextureColumns;
    return CRect(rcArea.left + nColumn * cx, rcArea.top + nRow * cy, rcArea.left + (nColumn + 1) * cx,
                 rcArea.top + (nRow + 1) * cy);
}

// Computes the cell from the point. The size test guards the divisions, and the column and row
// test drops the spare pixels: at a width of 390 cells are 97 wide, so x offset 389 gives column
// 4, which does not exist.
int CSGDIFillPage2::ItemAt(CPoint point) const
{
    const CRect rcArea = AreaRect(IDC_FILL_AREA);
    const int cx = rcArea.Width() / kTextureColumns;
    const int cy = rcArea.Height() / kTextureRowsShown;
    if (!rcArea.PtInRect(point) || cx <= 0 || cy <= 0)
        return -1;
    const int nColumn = (point.x - rcArea.left) / cx;
    const int nRow = (point.y - rcArea.top) / cy;
    if (nColumn >= kTextureColumns || nRow >= kTextureRowsShown)
        return -1;
    const int nItem = (m_nFirstRow + nRow) * kTextureColumns + nColumn;
    // The last row may be partly filled; its empty places count as no item.
    return nItem < GetItemCount() ? nItem : -1;
}

void CSGDIFillPage2::Activate() { RedrawSampleAndPage(); }

// Presets need no entry in the file store, so only a tiled picture is marked as used there.
void CSGDIFillPage2::Commit()
{
    if (m_pFill->GetKind() != kFillEffectPictureTiled)
        return;
    CDocData* pDocData = GetFillDialogDocData();
    if (CUniqueFileArray* pStore = pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr) {
        const int nIndex = static_cast<int>(m_pFill->nItem);
        pStore->MarkUsed(&nIndex);
    }
}

// Steps past either end are left to ScrollTo, which clamps them. Codes such as SB_ENDSCROLL change
// nothing.
void CSGDIFillPage2::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_nFirstRow - 1); break;
    case SB_LINEDOWN: ScrollTo(m_nFirstRow + 1); break;
    case SB_PAGEUP: ScrollTo(m_nFirstRow - kTextureRowsShown); break;
    case SB_PAGEDOWN: ScrollTo(m_nFirstRow + kTextureRowsShown); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollTo(static_cast<int>(nPos)); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(GetLastFirstRow()); break;
    default: break;
    }
}

void CSGDIFillPage2::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int nItem = ItemAt(point);
    if (nItem < 0)
        return;
    const SFillEffect fill = ItemFill(nItem);
    // Kind and item are taken together, since a click can move from a preset to a tiled picture
    // and nItem then changes its meaning.
    SetKindKeepingLowBits(fill.GetKind());
    m_pFill->nItem = fill.nItem;
    RedrawSampleAndPage();
}

void CSGDIFillPage2::OnOtherTexture()
{
    const int nIndex = AddFillPictureFile(CString());
    if (nIndex < 0)
        return;
    // A picture already listed is not added twice and the view stays put. A new one goes to the
    // end, so the range is renewed first and the grid then scrolls down to show it.
    if (FindCustomTexture(nIndex) < 0) {
        Textures().Add(nIndex);
        SetScrollRangeForItems();
        ScrollTo(GetLastFirstRow());
    }
    SetKindKeepingLowBits(kFillEffectPictureTiled);
    m_pFill->nItem = nIndex;
    RedrawSampleAndPage();
}

void CSGDIFillPage2::DrawPage(CDC* pDC)
{
    const int nSelected = SelectedItem();
    const int nFirst = m_nFirstRow * kTextureColumns;
    // Stops at the last item: with 26 items and first row 3, items 12 to 25 are drawn.
    const int nEnd = std::min(GetItemCount(), nFirst + kTextureColumns * kTextureRowsShown);
    for (int nItem = nFirst; nItem < nEnd; ++nItem) {
        const CRect rcCell = CellRect(nItem);
        CRect rcEdge = rcCell;
        rcEdge.DeflateRect(1, 1);
        ::DrawEdge(pDC->m_hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
        if (nItem == nSelected) {
            CRect rcFocus = rcCell;
            rcFocus.InflateRect(1, 1);
            pDC->DrawFocusRect(&rcFocus);
        }
        CRect rcInside = rcCell;
        rcInside.DeflateRect(3, 3);
        DrawFillCell(pDC, ItemFill(nItem), rcInside);
    }
}
