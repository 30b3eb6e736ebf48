/*
 * Sizes and paints the items of the drop-down line menus. The menu asks OnCalculateSize for an
 * item's extent and later calls OnDraw with a rectangle, so both must use the same margins and
 * offsets. Style and arrow items share DrawStripMenuItem, which fills the background, puts text or
 * a strip picture on it and frames it last; width items draw a text and a bar in the same order.
 * The strips are loaded once and shared by all items of a class. Checked state travels in
 * m_nStyle, set by the constructors and read when painting.
 */
#include "graphics/LineStyleMenuItem.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"

// Toolbar code duplicates a button by creating one from its runtime class and calling CopyFrom, so
// each class needs its default constructor and must copy its own field there. None of the three
// overrides Serialize, so the picture index and thickness are not archived.
IMPLEMENT_SERIAL(CLineStyleMenuItem, CMFCToolBarMenuButton, 1)
IMPLEMENT_SERIAL(CLineArrowMenuItem, CMFCToolBarMenuButton, 1)
IMPLEMENT_SERIAL(CLineWidthMenuItem, CMFCToolBarMenuButton, 1)

namespace {

// White pixels of the strips become transparent, letting the item's background show through.
constexpr COLORREF kMenuStripMask = 0xFFFFFF;
constexpr CSize kLineStyleImage(90, 16);
constexpr CSize kArrowImage(92, 15);
// The picture plus 2 pixels at the left, right and top: 90 + 4 by 16 + 2. No row is left below, so
// the lower frame line falls on the picture's last row. kArrowItem follows the same sum from 92 x
// 15.
constexpr CSize kLineStyleItem(94, 18);
constexpr CSize kRuleItem(92, 8);
constexpr CSize kArrowItem(96, 17);
constexpr int kWidthItemWidth = 116;
constexpr int kMenuImageOffset = 2;
constexpr CSize kMenuTextMargin(6, 3);
constexpr int kWidthTextLeft = 5;
constexpr int kWidthTextColumn = 50;
constexpr int kWidthBarGap = 5;
constexpr double kMenuMillimetresPerInch = 25.4;

bool IsMenuRule(UINT nID) { return nID == ID_LINE_MENU_SEPARATOR; }
bool IsMenuTextItem(UINT nID) { return nID == ID_MORE_LINE_STYLES || nID == ID_MORE_ARROWS; }

// A strip of pictures loaded on first use and kept for the run; null when it cannot be made.
CImageList* SharedMenuStrip(std::unique_ptr<CImageList>& pList, bool& bTried, UINT nBitmapId, int cx)
{
    // The flag is set before the attempt, so a strip that fails to load is not tried again at each
    // painting. Flag and pointer belong together: each strip needs its own pair.
    if (!bTried) {
        bTried = true;
        auto pNew = std::make_unique<CImageList>();
        // The list is handed over only after Create succeeds, so pList holds either nothing or a
        // usable strip.
        if (pNew->Create(nBitmapId, cx, 1, kMenuStripMask))
            pList = std::move(pNew);
    }
    return pList.get();
}

AFX_BUTTON_STATE MenuButtonState(BOOL bHighlight, BOOL bPressed)
{
    // Pressed wins over highlighted when both are set.
    if (bPressed)
        return ButtonsIsPressed;
    return bHighlight ? ButtonsIsHighlighted : ButtonsIsRegular;
}

void FillMenuItemBackground(CDC* pDC, CMFCToolBarButton* pButton, const CRect& rect, BOOL bHighlight, BOOL bPressed)
{
    CMFCVisualManager::GetInstance()->OnFillButtonInterior(pDC, pButton, rect, MenuButtonState(bHighlight, bPressed));
}

CSize MenuTextItemSize(CDC* pDC, const CString& strText)
{
    // Uses the font selected in the context. A text of 80 x 13 gives 92 x 19; DrawMenuTextItem
    // takes the same margins off again, so change them for both.
    const CSize size = pDC->GetTextExtent(strText);
    return CSize(size.cx + 2 * kMenuTextMargin.cx, size.cy + 2 * kMenuTextMargin.cy);
}

void DrawMenuTextItem(CDC* pDC, const CString& strText, const CRect& rect)
{
    CRect rcText = rect;
    rcText.DeflateRect(kMenuTextMargin.cx, kMenuTextMargin.cy);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// A two-pixel 3-D rule across the middle of the item.
void DrawMenuRule(CDC* pDC, const CRect& rect)
{
    const CMFCVisualManager* pManager = CMFCVisualManager::GetInstance();
    // In an item from 0 to 8 the centre is 4, so the shadow line lies at 3 and the highlight line
    // at 4.
    const int y = rect.CenterPoint().y - 1;
    pDC->FillSolidRect(rect.left, y, rect.Width(), 1, pManager->m_clrBarShadow);
    pDC->FillSolidRect(rect.left, y + 1, rect.Width(), 1, pManager->m_clrBarHilite);
}

void DrawMenuStripImage(CDC* pDC, CImageList* pImages, int nImage, const CRect& rect)
{
    // Without a strip, or with an index outside it, the item keeps its background and frame but
    // shows no picture.
    if (!pImages || nImage < 0 || nImage >= pImages->GetImageCount())
        return;
    pImages->Draw(pDC, nImage, CPoint(rect.left + kMenuImageOffset, rect.top + kMenuImageOffset), ILD_TRANSPARENT);
}

} // namespace

void DrawMenuItemFrame(CDC* pDC, const CRect& rect, BOOL bChecked, BOOL bHighlight)
{
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // A checked item stays sunken under the mouse, as the check is tested first. With neither
    // state nothing is drawn.
    if (bChecked)
        pDC->Draw3dRect(&rect, crShadow, crHighlight);
    else if (bHighlight)
        pDC->Draw3dRect(&rect, crHighlight, crShadow);
}

namespace {

// An item of a menu of pictures from a strip: the "more ..." item as its text, any other as its
// picture (the strip is asked for only then), framed when checked or under the mouse.
void DrawStripMenuItem(CDC* pDC, CMFCToolBarMenuButton* pItem, CImageList* (*pfnImages)(), int nImage,
                       const CRect& rect, BOOL bHighlight, BOOL bPressed)
{
    FillMenuItemBackground(pDC, pItem, rect, bHighlight, bPressed);
    if (IsMenuTextItem(pItem->m_nID))
        DrawMenuTextItem(pDC, pItem->m_strText, rect);
    else
        DrawMenuStripImage(pDC, pfnImages(), nImage, rect);
    // The frame follows the picture because the two overlap in the bottom row.
    DrawMenuItemFrame(pDC, rect, (pItem->m_nStyle & TBBS_CHECKED) != 0, bHighlight);
}

} // namespace

// ---- Line styles -------------------------------------------------------------------------------

CLineStyleMenuItem::CLineStyleMenuItem(int nImage, UINT nCommand, LPCWSTR pszText, BOOL bChecked)
    : CMFCToolBarMenuButton(nCommand, nullptr, -1, pszText), m_nImageIndex(nImage)
{
    // The base class is given no submenu and no image (-1), as the picture comes from
    // m_nImageIndex in OnDraw. The check is kept in the style bits, where painting looks for it.
    if (bChecked)
        m_nStyle |= TBBS_CHECKED;
}

void CLineStyleMenuItem::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    // A source of another class has no picture index to give, so the present one is kept.
    if (const auto* pSrc = dynamic_cast<const CLineStyleMenuItem*>(&src))
        m_nImageIndex = pSrc->m_nImageIndex;
}

CImageList* CLineStyleMenuItem::GetImages()
{
    // Static, so the strip outlives the single items and is loaded at the first painting that
    // needs it.
    static std::unique_ptr<CImageList> s_pImages;
    static bool s_bTried = false;
    return SharedMenuStrip(s_pImages, s_bTried, IDB_LINE_STYLE_IMAGES, kLineStyleImage.cx);
}

CSize CLineStyleMenuItem::OnCalculateSize(CDC* pDC, const CSize&, BOOL)
{
    if (IsMenuRule(m_nID))
        return kRuleItem;
    if (IsMenuTextItem(m_nID))
        return MenuTextItemSize(pDC, m_strText);
    return kLineStyleItem;
}

void CLineStyleMenuItem::OnDraw(CDC* pDC, const CRect& rect, BOOL, BOOL bHighlight, BOOL bPressed)
{
    // Returns before the background and frame are drawn, so the rule never looks highlighted or
    // pressed.
    if (IsMenuRule(m_nID)) {
        DrawMenuRule(pDC, rect);
        return;
    }
    DrawStripMenuItem(pDC, this, &GetImages, m_nImageIndex, rect, bHighlight, bPressed);
}

// ---- Arrow lines -------------------------------------------------------------------------------

CLineArrowMenuItem::CLineArrowMenuItem(int nImage, UINT nCommand, LPCWSTR pszText, BOOL bChecked)
    : CMFCToolBarMenuButton(nCommand, nullptr, -1, pszText), m_nImageIndex(nImage)
{
    if (bChecked)
        m_nStyle |= TBBS_CHECKED;
}

void CLineArrowMenuItem::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CLineArrowMenuItem*>(&src))
        m_nImageIndex = pSrc->m_nImageIndex;
}

CImageList* CLineArrowMenuItem::GetImages()
{
    static std::unique_ptr<CImageList> s_pImages;
    static bool s_bTried = false;
    return SharedMenuStrip(s_pImages, s_bTried, IDB_ARROW_LINE_IMAGES, kArrowImage.cx);
}

CSize CLineArrowMenuItem::OnCalculateSize(CDC* pDC, const CSize&, BOOL)
{
    // This menu has no case for the rule: its items are either the text item or pictures of one
    // size.
    if (IsMenuTextItem(m_nID))
        return MenuTextItemSize(pDC, m_strText);
    return kArrowItem;
}

void CLineArrowMenuItem::OnDraw(CDC* pDC, const CRect& rect, BOOL, BOOL bHighlight, BOOL bPressed)
{
    DrawStripMenuItem(pDC, this, &GetImages, m_nImageIndex, rect, bHighlight, bPressed);
}

// ---- Line widths -------------------------------------------------------------------------------

CLineWidthMenuItem::CLineWidthMenuItem(int nThickness, UINT nCommand, LPCWSTR pszText, BOOL bChecked)
    : CMFCToolBarMenuButton(nCommand, nullptr, -1, pszText), m_nThickness(nThickness)
{
    if (bChecked)
        m_nStyle |= TBBS_CHECKED;
}

void CLineWidthMenuItem::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    // Without this a duplicated item would fall back to the default bar of 1 pixel.
    if (const auto* pSrc = dynamic_cast<const CLineWidthMenuItem*>(&src))
        m_nThickness = pSrc->m_nThickness;
}

int CLineWidthMenuItem::ThicknessForCommand(UINT nCommand, int nLogPixelsY)
{
    // Counts from 1. Both ids are made signed first, so a command below the first gives zero or
    // less instead of wrapping round, and ends up as 1 pixel.
    const int n = static_cast<int>(nCommand) - static_cast<int>(ID_LINE_WIDTH_FIRST) + 1;
    // At 96 dpi the fourth command (1 mm) is 3.78 and gives 3, the tenth (2.5 mm) is 9.45 and
    // gives 9. The first is 0.94 and truncates to 0, which the minimum below raises to 1 so that
    // the bar stays visible.
    const int nPixels = static_cast<int>(n * 0.25 * nLogPixelsY / kMenuMillimetresPerInch);
    return std::max(1, nPixels);
}

CSize CLineWidthMenuItem::OnCalculateSize(CDC* pDC, const CSize&, BOOL)
{
    const int nTextHeight = pDC->GetTextExtent(m_strText).cy;
    // The taller of text and bar decides the height, with 4 pixels to spare; the fixed width keeps
    // the bars of all items equally long.
    return CSize(kWidthItemWidth, std::max(nTextHeight, m_nThickness) + 4);
}

void CLineWidthMenuItem::OnDraw(CDC* pDC, const CRect& rect, BOOL, BOOL bHighlight, BOOL bPressed)
{
    FillMenuItemBackground(pDC, this, rect, bHighlight, bPressed);
    // DrawText clips to this 50-pixel column, so a long text cannot run into the bar.
    CRect rcText(rect.left + kWidthTextLeft, rect.top, rect.left + kWidthTextLeft + kWidthTextColumn, rect.bottom);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(m_strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const int xBar = rcText.right + kWidthBarGap;
    // In an item 116 wide the bar runs from 60 to 111, 51 pixels. An item of 65 pixels or less
    // leaves no room, and the bar is skipped.
    const int cxBar = rect.right - kWidthBarGap - xBar;
    // Centres the bar: in an item 17 high a bar of 9 starts 4 pixels down.
    const int yBar = rect.top + (rect.Height() - m_nThickness) / 2;
    if (cxBar > 0)
        pDC->FillSolidRect(xBar, yBar, cxBar, m_nThickness, ::GetSysColor(COLOR_WINDOWTEXT));
    DrawMenuItemFrame(pDC, rect, (m_nStyle & TBBS_CHECKED) != 0, bHighlight);
}
