/*
 * Fills combo boxes with one placeholder string per image and paints the image whose index equals
 * the item's. The images are loaded in the constructors, before there is a window, so that their
 * count is known when the list is filled: on subclassing for CYImageListComboEx, in OnCreate for
 * CYLineStyleComboEx. Both paint through DrawImageListItem.
 */
#include "textdialogs/YImageListComboEx.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "textdialogs/FormatDialogBitmaps.h"
#include "textdialogs/FormatDialogIds.h"

namespace image_list_combo {

constexpr COLORREF kSelectedFrame = RGB(0, 0, 255);
constexpr int kLineStyleCellWidth = 90;
constexpr COLORREF kLineStyleMask = RGB(255, 255, 255);

void FillWithImages(CComboBox& combo, const CImageList& images)
{
    // Without an image list nothing is added, and the selection below then has no item to take.
    const int nImages = images.GetSafeHandle() != nullptr ? images.GetImageCount() : 0;
    for (int i = 0; i < nImages; ++i)
        combo.AddString(u"");
    combo.SetCurSel(0);
}

} // namespace image_list_combo

void DrawImageListItem(CImageList& images, const DRAWITEMSTRUCT& item)
{
    CDC* pDC = CDC::FromHandle(item.hDC);
    if (pDC == nullptr)
        return;
    const CRect rc(item.rcItem);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    if ((item.itemState & ODS_SELECTED) != 0) {
        CBrush frame;
        if (frame.CreateSolidBrush(image_list_combo::kSelectedFrame))
            pDC->FrameRect(&rc, &frame);
    }
    // Windows passes an itemID of -1 for an empty combo; the cast makes it negative, and just the
    // background and frame are drawn.
    const int nImage = static_cast<int>(item.itemID);
    if (nImage >= 0 && images.GetSafeHandle() != nullptr && nImage < images.GetImageCount())
        images.Draw(pDC, nImage, rc.TopLeft(), ILD_TRANSPARENT);
}

CYImageListComboEx::CYImageListComboEx(UINT nBitmapId, int nCellWidth, int nGrow, COLORREF crMask)
    : m_nCellWidth(nCellWidth), m_nGrow(nGrow), m_crMask(crMask)
{
    RegisterFormatDialogBitmaps();
    (void)m_images.Create(nBitmapId, nCellWidth, nGrow, crMask);
}

// The items are not refilled here. Their number is taken from the images once, in
// PreSubclassWindow, so a strip set later could disagree with the list.
void CYImageListComboEx::SetStrip(UINT nBitmapId)
{
    (void)m_images.DeleteImageList();
    (void)m_images.Create(nBitmapId, m_nCellWidth, m_nGrow, m_crMask);
}

void CYImageListComboEx::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (pDrawItem != nullptr)
        DrawImageListItem(m_images, *pDrawItem);
}

void CYImageListComboEx::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    image_list_combo::FillWithImages(*this, m_images);
}

IMPLEMENT_DYNCREATE(CYLineStyleComboEx, CComboBox)

BEGIN_MESSAGE_MAP(CYLineStyleComboEx, CComboBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CYLineStyleComboEx::CYLineStyleComboEx()
{
    (void)m_images.Create(IDB_LINE_STYLE_STRIP, image_list_combo::kLineStyleCellWidth, 1,
                          image_list_combo::kLineStyleMask);
}

int CYLineStyleComboEx::OnCreate(LPCREATESTRUCT pCreate)
{
    // Returning -1 makes Windows give up creating the control.
    if (CComboBox::OnCreate(pCreate) == -1)
        return -1;
    const int nImages = m_images.GetSafeHandle() != nullptr ? m_images.GetImageCount() : 0;
    for (int i = 0; i < nImages; ++i)
        AddString(u" ");
    SetCurSel(0);
    return 0;
}

void CYLineStyleComboEx::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (pDrawItem != nullptr)
        DrawImageListItem(m_images, *pDrawItem);
}

void CYLineStyleComboEx::MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem)
{
    if (pMeasureItem == nullptr)
        return;
    // Item -1 is the closed selection field, which gets a fixed 16 pixels. List items grow by 6
    // over the height passed in, for example from 16 to 22.
    if (pMeasureItem->itemID == static_cast<UINT>(-1))
        pMeasureItem->itemHeight = kFieldHeight;
    else
        pMeasureItem->itemHeight += kListExtraHeight;
}
