/*
 * Adds an image, a selected image and an indent to each item of an owner-drawn combo. Text and
 * item data stay in the underlying combo, while the looks sit in m_arrLooks, matched to the items
 * by index, so insertions and deletions must change both. WindowProc takes the CBEM_ messages to
 * Insert, Get and Set and keeps the looks in step when items are deleted or reset. Insert and Set
 * reach the combo through DefWindowProc, which goes round this class's own WindowProc. DrawItem
 * then joins look and text on the screen.
 */
#include "platform/ui/ComboBoxEx.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/DC.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

namespace combo_box_ex {

constexpr int kImageGap = 2;       // left of the image, and between it and the text
constexpr int kTextPadding = 2;    // around the text's highlight
constexpr int kItemPadding = 2;    // above and below the image

} // namespace combo_box_ex

// Passing null takes the images away. The combo stores the bare handle without copying the list,
// so the image list must stay alive while the combo draws with it. Returns the previous list, or
// null if there was none.
CImageList* CComboBoxEx::SetImageList(CImageList* pImageList)
{
    auto hPrevious = reinterpret_cast<HIMAGELIST>(
        SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr)));
    return hPrevious != nullptr ? CImageList::FromHandle(hPrevious) : nullptr;
}

CImageList* CComboBoxEx::GetImageList() const
{
    auto hList = reinterpret_cast<HIMAGELIST>(SendMessage(CBEM_GETIMAGELIST));
    return hList != nullptr ? CImageList::FromHandle(hList) : nullptr;
}

// Changes just the fields named in the mask, so it serves new and existing items. An image given
// without a selected image is used for both: iImage 3 alone sets both to 3, and on an existing
// item it also replaces an earlier selected image. Negative indents become 0.
void CComboBoxEx::ApplyLook(ItemLook& look, const COMBOBOXEXITEMW& item) const
{
    if (item.mask & CBEIF_IMAGE)
        look.nImage = item.iImage;
    if (item.mask & CBEIF_SELECTEDIMAGE)
        look.nSelectedImage = item.iSelectedImage;
    else if (item.mask & CBEIF_IMAGE)
        look.nSelectedImage = item.iImage;
    if (item.mask & CBEIF_INDENT)
        look.nIndent = std::max(0, item.iIndent);
}

LRESULT CComboBoxEx::Insert(const COMBOBOXEXITEMW& item)
{
    const int nCount = GetCount();
    // A negative or too large position appends: with 3 items, both -1 and 7 become 3.
    const int nAt = item.iItem < 0 || item.iItem > nCount ? nCount : static_cast<int>(item.iItem);
    const LPCWSTR pszText = (item.mask & CBEIF_TEXT) && item.pszText != nullptr ? item.pszText : u"";
    const int nIndex = static_cast<int>(DefWindowProc(CB_INSERTSTRING, static_cast<WPARAM>(nAt), reinterpret_cast<LPARAM>(pszText)));
    // Leaving before the look is added keeps a failed insertion from shifting the looks against
    // the items.
    if (nIndex < 0)
        return -1;
    ItemLook look;
    ApplyLook(look, item);
    // The look goes in at the index the combo reported, which moves later looks along with their
    // items. The limit keeps the iterator inside the array when there are fewer looks than items.
    m_arrLooks.insert(m_arrLooks.begin() + std::min<size_t>(static_cast<size_t>(nIndex), m_arrLooks.size()), look);
    if (item.mask & CBEIF_LPARAM)
        DefWindowProc(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), item.lParam);
    return nIndex;
}

// Fills in just the fields the mask asks for. A negative iItem means the current selection, and
// with none selected the answer is FALSE.
LRESULT CComboBoxEx::Get(COMBOBOXEXITEMW& item)
{
    const int nIndex = item.iItem < 0 ? GetCurSel() : static_cast<int>(item.iItem);
    if (nIndex < 0 || nIndex >= GetCount() || static_cast<size_t>(nIndex) >= m_arrLooks.size())
        return FALSE;
    const ItemLook& look = m_arrLooks[static_cast<size_t>(nIndex)];
    if (item.mask & CBEIF_IMAGE)
        item.iImage = look.nImage;
    if (item.mask & CBEIF_SELECTEDIMAGE)
        item.iSelectedImage = look.nSelectedImage;
    if (item.mask & CBEIF_INDENT)
        item.iIndent = look.nIndent;
    if (item.mask & CBEIF_LPARAM)
        item.lParam = static_cast<LPARAM>(GetItemData(nIndex));
    if ((item.mask & CBEIF_TEXT) && item.pszText != nullptr && item.cchTextMax > 0) {
        CString strText;
        GetLBText(nIndex, strText);
        // cchTextMax counts the closing null: with 5, "Berlin" is cut to "Berl" and the null goes
        // into the fifth place.
        const int nLength = std::min(strText.GetLength(), item.cchTextMax - 1);
        std::memcpy(item.pszText, strText.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
        item.pszText[nLength] = 0;
    }
    return TRUE;
}

// Unlike Get, this refuses a negative index instead of taking the selection.
LRESULT CComboBoxEx::Set(const COMBOBOXEXITEMW& item)
{
    const int nIndex = static_cast<int>(item.iItem);
    if (nIndex < 0 || nIndex >= GetCount() || static_cast<size_t>(nIndex) >= m_arrLooks.size())
        return FALSE;
    ApplyLook(m_arrLooks[static_cast<size_t>(nIndex)], item);
    if (item.mask & CBEIF_LPARAM)
        DefWindowProc(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), item.lParam);
    if ((item.mask & CBEIF_TEXT) && item.pszText != nullptr) {
        // The text is the combo's own: the item is put back in its place with its new text.
        const DWORD_PTR dwData = GetItemData(nIndex);
        // Selection and data are read before the deletion, which loses both. The data already
        // includes a new lParam, because that was stored above.
        const BOOL bSelected = GetCurSel() == nIndex;
        // Sent through DefWindowProc so that the CB_DELETESTRING case in WindowProc doesn't run;
        // it would erase the look just updated, and the insertion below would not bring it back.
        DefWindowProc(CB_DELETESTRING, static_cast<WPARAM>(nIndex), 0);
        DefWindowProc(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(item.pszText));
        DefWindowProc(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwData));
        if (bSelected)
            DefWindowProc(CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    }
    // No erase is needed, as DrawItem fills each item's background itself.
    Invalidate(/*bErase=*/FALSE);
    return TRUE;
}

// CBEM_ messages are answered here, a null structure giving the failure value. The rest goes on to
// CComboBox, with the looks adjusted where items disappear.
LRESULT CComboBoxEx::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case CBEM_INSERTITEMW:
        return lParam != 0 ? Insert(*reinterpret_cast<const COMBOBOXEXITEMW*>(lParam)) : -1;
    case CBEM_GETITEMW:
        return lParam != 0 ? Get(*reinterpret_cast<COMBOBOXEXITEMW*>(lParam)) : FALSE;
    case CBEM_SETITEMW:
        return lParam != 0 ? Set(*reinterpret_cast<const COMBOBOXEXITEMW*>(lParam)) : FALSE;
    case CBEM_SETIMAGELIST: {
        // Kept before the overwrite, since the sender gets the old handle as the answer.
        HIMAGELIST hPrevious = m_hImageList;
        m_hImageList = reinterpret_cast<HIMAGELIST>(lParam);
        int cx = 0;
        int cy = 0;
        // The items grow to hold the images.
        if (m_hImageList != nullptr && ImageList_GetIconSize(m_hImageList, &cx, &cy)) {
            // Images 16 high need 16 + 2 * 2 = 20. A height of 18 is raised to 20, while 24 stays,
            // and removing the list or setting smaller images doesn't shrink anything.
            const int nHeight = cy + 2 * combo_box_ex::kItemPadding;
            if (GetItemHeight(-1) < nHeight)
                SetItemHeight(-1, static_cast<UINT>(nHeight));
            if (GetItemHeight(0) < nHeight)
                SetItemHeight(0, static_cast<UINT>(nHeight));
        }
        Invalidate(/*bErase=*/FALSE);
        return reinterpret_cast<LRESULT>(hPrevious);
    }
    case CBEM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_hImageList);
    case CB_DELETESTRING: {
        const LRESULT nLeft = CComboBox::WindowProc(nMsg, wParam, lParam);
        // The look is erased after the combo has accepted the deletion, so a bad index leaves both
        // sides as they were. The size test covers an item that has no look.
        if (nLeft >= 0 && wParam < m_arrLooks.size())
            m_arrLooks.erase(m_arrLooks.begin() + static_cast<std::ptrdiff_t>(wParam));
        return nLeft;
    }
    case CB_RESETCONTENT:
        m_arrLooks.clear();
        break;
    default:
        break;
    }
    return CComboBox::WindowProc(nMsg, wParam, lParam);
}

// Raises the proposed height to fit the image but never lowers it. Without an image list the
// proposal stands.
void CComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem)
{
    int cx = 0;
    int cy = 0;
    if (pMeasureItem != nullptr && m_hImageList != nullptr && ImageList_GetIconSize(m_hImageList, &cx, &cy))
        pMeasureItem->itemHeight = std::max<UINT>(pMeasureItem->itemHeight, static_cast<UINT>(cy + 2 * combo_box_ex::kItemPadding));
}

// The image at the item's indent (none in the selection field), then its text, highlighted
// when the item is selected.
void CComboBoxEx::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    using namespace combo_box_ex;
    if (pDrawItem == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    if (pDC == nullptr)
        return;
    CDCSaver saved(*pDC);
    // The dropped list draws in the combo's own font, as the field does.
    if (auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        ::SelectObject(pDrawItem->hDC, hFont);
    CRect rc(pDrawItem->rcItem);
    // Comes before the index check, so that a field with no selection, drawn as item -1, is still
    // cleared.
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    const int nIndex = static_cast<int>(pDrawItem->itemID);
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // An item without an entry in m_arrLooks is drawn with the default look.
    const ItemLook look = static_cast<size_t>(nIndex) < m_arrLooks.size() ? m_arrLooks[static_cast<size_t>(nIndex)] : ItemLook{};
    const bool bSelected = (pDrawItem->itemState & ODS_SELECTED) != 0;
    const bool bField = (pDrawItem->itemState & ODS_COMBOBOXEDIT) != 0;
    int x = rc.left + kImageGap + (bField ? 0 : look.nIndent * kComboExIndentWidth);
    int cx = 0;
    int cy = 0;
    if (m_hImageList != nullptr && ImageList_GetIconSize(m_hImageList, &cx, &cy)) {
        const int nImage = bSelected ? look.nSelectedImage : look.nImage;
        // An index outside the image list draws nothing, but x still moves past the image's width,
        // so texts stay aligned. With images 16 wide, x goes from 2 to 20.
        if (nImage >= 0 && nImage < ImageList_GetImageCount(m_hImageList))
            ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), x, rc.top + (rc.Height() - cy) / 2, ILD_TRANSPARENT);
        x += cx + kImageGap;
    }
    CString strText;
    GetLBText(nIndex, strText);
    CRect rcText(x, rc.top, rc.right, rc.bottom);
    // DT_CALCRECT only measures: it sets the right edge to the text's width and draws nothing.
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
    // The highlight spans the full row height but only the text's width plus padding. Text 40 wide
    // at x = 20 ends at 60, so the highlight runs from 20 to 64, or to the row's right edge if
    // that comes first.
    rcText = CRect(x, rc.top, std::min(rc.right, rcText.right + 2 * kTextPadding), rc.bottom);
    const bool bDisabled = (pDrawItem->itemState & ODS_DISABLED) != 0;
    if (bSelected && !bDisabled)
        pDC->FillSolidRect(&rcText, ::GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetBkMode(TRANSPARENT);
    // Disabled wins over selected: such an item gets grey text and, by the test above, no
    // highlight.
    pDC->SetTextColor(::GetSysColor(bDisabled ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect rcDraw = rcText;
    rcDraw.left += kTextPadding;
    // When the row's edge has cut the rectangle short, DT_END_ELLIPSIS ends the text in dots
    // instead of clipping it mid-letter.
    pDC->DrawText(strText, &rcDraw, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
