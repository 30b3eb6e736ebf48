/*
 * Implements the plain toolbar button and the separator: copying, measuring, drawing and turning
 * into a menu item. A bar stores clones, which are created through the runtime class and then
 * filled by CopyFrom. Measuring and drawing share the same cell and text margin, so the text drawn
 * fits the width that was calculated. Images come from the toolbars' shared collection by index,
 * and colours and frames from the visual manager.
 */
#include "platform/ui/MFCToolBarButton.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCVisualManager.h"

// Clone creates its objects through this runtime class information.
IMPLEMENT_SERIAL(CMFCToolBarButton, CObject, 1)
IMPLEMENT_SERIAL(CMFCToolBarSeparator, CMFCToolBarButton, 1)

namespace {
constexpr int kSeparatorWidth = 8;
constexpr int kTextMargin = 4;
} // namespace

CMFCToolBarButton::CMFCToolBarButton(UINT uiID, int iImage, LPCWSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_nID(uiID), m_strText(lpszText ? lpszText : u""), m_bUserButton(bUserButton), m_bLocked(bLocked), m_iImage(iImage)
{
    // A negative index asks for the command's shared image. It stays -1 when the command has none
    // yet, so the images should be loaded before the button is made.
    if (m_iImage < 0 && uiID)
        m_iImage = CMFCToolBar::GetDefaultImage(uiID);
}

CMFCToolBarButton::~CMFCToolBarButton() = default;

// The parent window and the rectangle are not copied, as they belong to the place where a button
// sits.
void CMFCToolBarButton::CopyFrom(const CMFCToolBarButton& src)
{
    m_nID = src.m_nID;
    m_nStyle = src.m_nStyle;
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bUserButton = src.m_bUserButton;
    m_bLocked = src.m_bLocked;
    m_iImage = src.m_iImage;
    m_bVisible = src.m_bVisible;
}

CMFCToolBarButton* CMFCToolBarButton::Clone() const
{
    // Creates an object of the actual class, so a separator passed as a plain button reference is
    // cloned as a separator.
    CObject* pObject = GetRuntimeClass()->CreateObject();
    auto* pButton = dynamic_cast<CMFCToolBarButton*>(pObject);
    if (!pButton) {
        // An object of some other class is released here, and the caller gets null.
        delete pObject;
        return nullptr;
    }
    pButton->CopyFrom(*this);
    return pButton;
}

CString CMFCToolBarButton::GetDisplayText() const
{
    CString str = m_strText;
    // "&Open" is measured and drawn as "Open".
    str.Remove(u'&');
    return str;
}

CSize CMFCToolBarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL)
{
    // The image cell is the default size; a button with text alone starts from width 0. With a
    // cell of 23 by 22 and text 40 wide, the result is 23 + 40 + 8 = 71, or 48 without the image.
    // Without a DC the text adds nothing.
    CSize size = m_bImage || !m_bText ? sizeDefault : CSize(0, sizeDefault.cy);
    if (m_bText && !m_strText.IsEmpty() && pDC)
        size.cx += pDC->GetTextExtent(GetDisplayText()).cx + 2 * kTextMargin;
    return size;
}

void CMFCToolBarButton::DrawImage(CDC* pDC, const CRect& rect, BOOL bDisabled) const
{
    // A button on a menu keeps the small image; one on a toolbar shows the size its bars show.
    const bool bOnMenu = dynamic_cast<CMFCPopupMenuBar*>(m_pWndParent) != nullptr;
    CImageList* pImages = bOnMenu ? CMFCToolBar::GetImages() : CMFCToolBar::GetButtonImages();
    // An index without an image in the list draws nothing.
    if (m_iImage < 0 || !pImages || m_iImage >= pImages->GetImageCount())
        return;
    int cx = 16, cy = 16;
    ImageList_GetIconSize(*pImages, &cx, &cy);
    // Centred in the leading cell, not in the whole width, which leaves room for the text. In a
    // small button 100 wide the cell is 23, so a 16 pixel image starts 3 pixels in.
    const int x = rect.left + (std::min<int>(rect.Width(), CMFCToolBar::GetButtonSize().cx) - cx) / 2;
    const int y = rect.top + (rect.Height() - cy) / 2;
    ImageList_Draw(*pImages, m_iImage, pDC->GetSafeHdc(), x, y, bDisabled ? ILD_BLEND50 : ILD_TRANSPARENT);
}

void CMFCToolBarButton::OnDraw(CDC* pDC, const CRect& rect, BOOL, BOOL bHighlight, BOOL bPressed)
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    const BOOL bDisabled = !IsEnabled();
    // Disabled comes first, so a disabled button looks regular even when checked or pressed. A
    // checked button looks pressed, and both win over the highlight.
    const AFX_BUTTON_STATE state = bDisabled ? ButtonsIsRegular
                                   : (bPressed || (m_nStyle & TBBS_CHECKED)) ? ButtonsIsPressed
                                   : bHighlight ? ButtonsIsHighlighted
                                                : ButtonsIsRegular;
    pLook->OnFillButtonInterior(pDC, this, rect, state);
    pLook->OnDrawButtonBorder(pDC, this, rect, state);
    if (m_bImage)
        DrawImage(pDC, rect, bDisabled);
    if (m_bText && !m_strText.IsEmpty()) {
        CRect rectText = rect;
        // Without an image the text moves to the left edge; with one it starts behind the cell, at
        // 23 + 4 = 27 for small icons.
        if (m_bImage && m_iImage >= 0)
            rectText.left += CMFCToolBar::GetButtonSize().cx;
        rectText.left += kTextMargin;
        // Keeps the interior filled above visible behind the letters.
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(pLook->GetToolbarButtonTextColor(this, state));
        const CString strText = GetDisplayText();
        pDC->DrawText(strText, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

BOOL CMFCToolBarButton::OnClick(CWnd*, BOOL) { return FALSE; }

void CMFCToolBarButton::OnChangeParentWnd(CWnd* pWndParent) { m_pWndParent = pWndParent; }

void CMFCToolBarButton::AppendToMenu(HMENU hMenu) const
{
    if (IsSeparator()) {
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        return;
    }
    // The text goes in with its mnemonic mark, which the menu interprets, unlike the text drawn on
    // a bar.
    const UINT nFlags = MF_STRING | (IsEnabled() ? 0 : MF_GRAYED) | ((m_nStyle & TBBS_CHECKED) ? MF_CHECKED : 0);
    ::AppendMenuW(hMenu, nFlags, m_nID, m_strText);
}

CSize CMFCToolBarSeparator::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz)
{
    // The fixed 8 pixels lie along the bar: 8 by 22 on a horizontal bar with small buttons, 23 by
    // 8 on a vertical one.
    return bHorz ? CSize(kSeparatorWidth, sizeDefault.cy) : CSize(sizeDefault.cx, kSeparatorWidth);
}

// Highlight and pressed state are ignored, so a separator looks the same under the mouse.
void CMFCToolBarSeparator::OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL, BOOL)
{
    CMFCVisualManager::GetInstance()->OnDrawSeparator(pDC, nullptr, rect, bHorz);
}
