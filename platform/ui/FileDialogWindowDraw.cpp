// The file dialog window's own drawing: the folder and file icons, and the folder combo's
// items with their icon and depth.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/FileDialogSession.h"
#include "platform/ui/FileDialogWindow.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::filedlgdraw {
namespace {

constexpr int kChainIndent = 10;  // pixels per level in the dropped folder list
// Pixels of this colour turn transparent when the strip is added to the image list, so no icon may
// be drawn with it.
constexpr COLORREF kIconMask = RGB(255, 0, 255);

// x is the left edge of the icon's 16-pixel cell in the strip, while the y values are fixed. The
// back with its tab is drawn first and the lighter front covers it from y = 7 down.
void DrawFolderIcon(HDC hDC, int x)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(160, 120, 20));
    HBRUSH hBack = ::CreateSolidBrush(RGB(230, 190, 80));
    HBRUSH hFront = ::CreateSolidBrush(RGB(250, 215, 110));
    // The old pen and brush are put back before the new ones are deleted, since a GDI object must
    // not be deleted while it is selected.
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hBack);
    const POINT ptTab[] = {{x + 1, 3}, {x + 6, 3}, {x + 7, 5}, {x + 14, 5}, {x + 14, 13}, {x + 1, 13}};
    ::Polygon(hDC, ptTab, 6);
    ::SelectObject(hDC, hFront);
    const POINT ptFront[] = {{x + 1, 7}, {x + 15, 7}, {x + 14, 13}, {x + 1, 13}};
    ::Polygon(hDC, ptFront, 4);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hFront);
    ::DeleteObject(hBack);
    ::DeleteObject(hPen);
}

void DrawFileIcon(HDC hDC, int x)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(110, 110, 110));
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(WHITE_BRUSH));
    // The page's top right corner is cut off and the lines after it draw the fold. LineTo leaves
    // out its end point, so going to x + 14 paints up to x + 13, the page's edge.
    const POINT ptPage[] = {{x + 3, 1}, {x + 10, 1}, {x + 13, 4}, {x + 13, 14}, {x + 3, 14}};
    ::Polygon(hDC, ptPage, 5);
    ::MoveToEx(hDC, x + 10, 1, nullptr);
    ::LineTo(hDC, x + 10, 4);
    ::LineTo(hDC, x + 14, 4);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
    HPEN hLines = ::CreatePen(PS_SOLID, 1, RGB(150, 170, 200));
    hOldPen = ::SelectObject(hDC, hLines);
    // Draws three lines of text, at y = 6, 8 and 10.
    for (int y = 6; y <= 11; y += 2) {
        ::MoveToEx(hDC, x + 5, y, nullptr);
        ::LineTo(hDC, x + 12, y);
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hLines);
}

} // namespace
} // namespace lumora::filedlgdraw

namespace lumora::filedlg {

HIMAGELIST CreateFileDialogIcons()
{
    using namespace lumora::filedlgdraw;
    HIMAGELIST hIcons = ::ImageList_Create(kFileDialogIconSize, kFileDialogIconSize, ILC_COLOR32 | ILC_MASK, 2, 0);
    if (!hIcons)
        return nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // strip without colours.
    HBITMAP hStrip = ::CreateCompatibleBitmap(hScreen, 2 * kFileDialogIconSize, kFileDialogIconSize);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hStrip);
    HBRUSH hMask = ::CreateSolidBrush(kIconMask);
    const RECT rc{0, 0, 2 * kFileDialogIconSize, kFileDialogIconSize};
    ::FillRect(hDC, &rc, hMask);
    ::DeleteObject(hMask);
    // The position in the strip becomes the image index: the folder is 0 and the file 1, as
    // FillList and OnDrawItem expect.
    DrawFolderIcon(hDC, 0);
    DrawFileIcon(hDC, kFileDialogIconSize);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ImageList_AddMasked(hIcons, hStrip, kIconMask);
    ::DeleteObject(hStrip);
    return hIcons;
}

// Static, because the message comes before the window's pointer is stored. Dropped items get at
// least 16 + 2 = 18 pixels, and a taller height from the combo is kept.
BOOL CFileDialogWindow::OnMeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure || pMeasure->CtlID != static_cast<UINT>(kFileDialogFolderCombo))
        return FALSE;
    // The field keeps the height the combo box gives it; the items make room for the icon.
    if (pMeasure->itemID != static_cast<UINT>(-1))
        pMeasure->itemHeight = std::max<UINT>(pMeasure->itemHeight, kFileDialogIconSize + 2);
    return TRUE;
}

// The folder combo: each folder with its icon, indented by its depth in the dropped list.
BOOL CFileDialogWindow::OnDrawItem(const DRAWITEMSTRUCT* pDraw) const
{
    using lumora::filedlgdraw::kChainIndent;
    if (!pDraw || pDraw->CtlID != static_cast<UINT>(kFileDialogFolderCombo))
        return FALSE;
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    ::FillRect(pDraw->hDC, &pDraw->rcItem, ::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty combo is drawn with item -1, which as an unsigned number is past any chain; only
    // the background is painted then.
    if (pDraw->itemID >= m_arrChain.size())
        return TRUE;
    // The closed field shows its folder without indent. In the dropped list item 2 starts at 2 +
    // 20 = 22 pixels, and its text at 22 + 16 + 4 = 42.
    const int nIndent = (pDraw->itemState & ODS_COMBOBOXEDIT) ? 0 : static_cast<int>(pDraw->itemID) * kChainIndent;
    const int x = pDraw->rcItem.left + 2 + nIndent;
    ::ImageList_Draw(m_hIcons, 0, pDraw->hDC, x, (pDraw->rcItem.top + pDraw->rcItem.bottom - kFileDialogIconSize) / 2, ILD_TRANSPARENT);
    // The first item is the root, which is shown by its full path; the others show only their last
    // component.
    const CString strName = pDraw->itemID == 0 ? m_arrChain[0] : NameOf(m_arrChain[pDraw->itemID]);
    RECT rcText = pDraw->rcItem;
    rcText.left = x + kFileDialogIconSize + 4;
    ::SetBkMode(pDraw->hDC, TRANSPARENT);
    ::SetTextColor(pDraw->hDC, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextW(pDraw->hDC, strName.GetString(), strName.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    return TRUE;
}

} // namespace lumora::filedlg
