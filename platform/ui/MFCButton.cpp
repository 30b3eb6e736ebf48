/*
 * Paints and measures push buttons and runs the drop-down menu of the derived one. Mouse moves and
 * leaves flip m_bHighlighted and invalidate; OnPaint then hands the client area and button state
 * to OnDraw, which paints face, border, image, text and focus in that order. The menu button draws
 * its arrow on top and tracks its menu from the reflected click, so the result is stored before
 * the parent is notified. Image handles belong to the button only while m_bAutoDestroyImage is
 * set.
 */
#include "platform/ui/MFCButton.h"

#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_DYNCREATE(CMFCButton, CButton)
IMPLEMENT_DYNCREATE(CMFCMenuButton, CMFCButton)

BEGIN_MESSAGE_MAP(CMFCButton, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMFCMenuButton, CMFCButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
constexpr int kContentMargin = 6;
constexpr int kMenuArrowWidth = 14;
} // namespace

CMFCButton::~CMFCButton()
{
    FreeImages();
    if (m_pToolTip && m_pToolTip->m_hWnd)
        m_pToolTip->DestroyWindow();
    delete m_pToolTip;
}

void CMFCButton::FreeImages()
{
    if (!m_bAutoDestroyImage)
        return;
    for (HBITMAP hBitmap : {m_hBitmap, m_hBitmapHot, m_hBitmapDisabled}) {
        if (hBitmap)
            ::DeleteObject(hBitmap);
    }
}

void CMFCButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy)
{
    SetImage(hBitmap, bAutoDestroy, nullptr, nullptr);
}

void CMFCButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot, HBITMAP hBitmapDisabled)
{
    // An image given again is kept, whichever slot it moves to.
    if (m_bAutoDestroyImage) {
        // The flag of the old images decides here, before it is replaced below: handles given with
        // bAutoDestroy off stay with the caller.
        for (HBITMAP hOld : {m_hBitmap, m_hBitmapHot, m_hBitmapDisabled}) {
            if (hOld && hOld != hBitmap && hOld != hBitmapHot && hOld != hBitmapDisabled)
                ::DeleteObject(hOld);
        }
    }
    m_hBitmap = hBitmap;
    m_hBitmapHot = hBitmapHot;
    m_hBitmapDisabled = hBitmapDisabled;
    m_bAutoDestroyImage = bAutoDestroy;
    if (m_hWnd)
        Invalidate();
}

HBITMAP CMFCButton::GetStateImage() const
{
    // Disabled is tested first, so a disabled button under the pointer shows its disabled image
    // rather than the hot one.
    if (m_hWnd && !IsWindowEnabled() && m_hBitmapDisabled)
        return m_hBitmapDisabled;
    if (m_bHighlighted && m_hBitmapHot)
        return m_hBitmapHot;
    return m_hBitmap;
}

void CMFCButton::SetTooltip(LPCWSTR lpszToolTipText)
{
    m_strTooltip = lpszToolTipText ? lpszToolTipText : u"";
    // Without a window only the text is stored. The first call that finds a window makes the
    // tooltip control, and later calls change its text.
    if (!m_hWnd)
        return;
    if (!m_pToolTip) {
        m_pToolTip = new CToolTipCtrl;
        if (!m_pToolTip->Create(this)) {
            delete m_pToolTip;
            m_pToolTip = nullptr;
            return;
        }
        m_pToolTip->AddTool(this, m_strTooltip);
    } else {
        m_pToolTip->UpdateTipText(m_strTooltip, this);
    }
}

void CMFCButton::SetFaceColor(COLORREF crFace, BOOL bRedraw)
{
    m_clrFace = crFace;
    if (bRedraw && m_hWnd)
        Invalidate();
}

CSize CMFCButton::GetContentSize()
{
    // Needs the button's window for the DC, font and text. A 40 by 16 text with a 16 by 16 image
    // gives 40 + 16 + 6 = 62 wide and 16 high; 6 more on each side makes 74 by 28.
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    CString strText;
    GetWindowText(strText);
    strText.Remove(u'&');
    CSize size = dc.GetTextExtent(strText);
    dc.SelectObject(pOld);
    if (m_hBitmap) {
        BITMAP bm{};
        ::GetObjectW(m_hBitmap, sizeof(bm), &bm);
        size.cx += bm.bmWidth + (strText.IsEmpty() ? 0 : kContentMargin);
        size.cy = std::max<LONG>(size.cy, bm.bmHeight);
    }
    return CSize(size.cx + 2 * kContentMargin, size.cy + 2 * kContentMargin);
}

void CMFCButton::SizeToContent(BOOL)
{
    const CSize size = GetContentSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMFCButton::OnMouseMove(UINT, CPoint)
{
    // Leave tracking ends once WM_MOUSELEAVE is sent, so each entry asks for it again; the flag
    // keeps further moves from asking and repainting.
    if (m_bHighlighted)
        return;
    m_bHighlighted = TRUE;
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    Invalidate();
}

void CMFCButton::OnMouseLeave()
{
    m_bHighlighted = FALSE;
    Invalidate();
}

void CMFCButton::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    const UINT uiState = GetState();
    OnDraw(&dc, rect, uiState);
}

void CMFCButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    const BOOL bPushed = (uiState & BST_PUSHED) != 0;
    switch (m_nFlatStyle) {
    case BUTTONSTYLE_NOBORDERS:
        return;
    case BUTTONSTYLE_FLAT:
        if (!m_bHighlighted && !bPushed)
            return;
        break;
    default:
        break;
    }
    // A pressed button swaps the light and dark edges to look sunken, in each style that gets this
    // far.
    if (m_nFlatStyle == BUTTONSTYLE_3D || bPushed)
        pDC->Draw3dRect(&rectClient, bPushed ? pLook->m_clrBarShadow : pLook->m_clrBarHilite,
                        bPushed ? pLook->m_clrBarHilite : pLook->m_clrBarShadow);
    else
        pDC->Draw3dRect(&rectClient, pLook->m_clrHighlightBorder, pLook->m_clrHighlightBorder);
    rectClient.DeflateRect(1, 1);
}

void CMFCButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    CRect rectClient = rect;
    if (!m_bTransparent) {
        // A value of -1 means no colour was set. The highlight replaces even a set face colour,
        // except in the 3-D style.
        COLORREF clrFace = m_clrFace != static_cast<COLORREF>(-1) ? m_clrFace : pLook->m_clrBarFace;
        if (m_bHighlighted && m_nFlatStyle != BUTTONSTYLE_3D)
            clrFace = pLook->m_clrHighlight;
        pDC->FillSolidRect(&rectClient, clrFace);
    }
    // Runs before the image and text because it may shrink rectClient, from which their area is
    // taken.
    OnDrawBorder(pDC, rectClient, uiState);
    CRect rectContent = rectClient;
    rectContent.DeflateRect(kContentMargin / 2, 0);
    if (HBITMAP hImage = GetStateImage()) {
        BITMAP bm{};
        ::GetObjectW(hImage, sizeof(bm), &bm);
        CDC dcImage;
        dcImage.CreateCompatibleDC(pDC);
        CBitmap* pOld = dcImage.SelectObject(CBitmap::FromHandle(hImage));
        // In a 3-D button 100 wide the border and margin leave x from 4 to 96. A left image 16
        // wide starts at 7 and the text at 4 + 16 + 6 = 26; a right image starts at 80 and the
        // text ends at 96 - 19 = 77. Both ways 3 pixels part them.
        const int x = m_bRightImage ? rectContent.right - bm.bmWidth : rectContent.left + kContentMargin / 2;
        const int y = rectContent.top + (rectContent.Height() - bm.bmHeight) / 2;
        if (m_clrImageTransparent == static_cast<COLORREF>(-1))
            pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
        else
            pDC->TransparentBlt(x, y, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, bm.bmWidth, bm.bmHeight,
                                m_clrImageTransparent);
        dcImage.SelectObject(pOld);
        if (m_bRightImage)
            rectContent.right -= bm.bmWidth + kContentMargin / 2;
        else
            rectContent.left += bm.bmWidth + kContentMargin;
    }
    CString strText;
    GetWindowText(strText);
    CFont* pOldFont = pDC->SelectObject(GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(!IsWindowEnabled() ? pLook->m_clrBarShadow
                      : m_clrText != static_cast<COLORREF>(-1) ? m_clrText : pLook->m_clrBarText);
    pDC->DrawText(strText, &rectContent, (m_hBitmap ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
    if (m_bDrawFocus && ::GetFocus() == m_hWnd) {
        CRect rectFocus = rectClient;
        rectFocus.DeflateRect(2, 2);
        pDC->DrawFocusRect(&rectFocus);
    }
}

// ---- The menu button ----------------------------------------------------------------------------

CSize CMFCMenuButton::GetContentSize()
{
    CSize size = CMFCButton::GetContentSize();
    size.cx += kMenuArrowWidth;
    return size;
}

CRect CMFCMenuButton::GetArrowRect() const
{
    CRect rect;
    GetClientRect(&rect);
    return CRect(rect.right - kMenuArrowWidth, rect.top, rect.right, rect.bottom);
}

void CMFCMenuButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Kept for OnClicked, since BN_CLICKED brings no position.
    m_ptPressed = point;
    Default();
    (void)nFlags;
}

BOOL CMFCMenuButton::OnClicked()
{
    m_nMenuResult = 0;
    // With m_bDefaultClick set, only a press in the arrow strip opens the menu: x from 86 to 99 in
    // a button 100 wide. The initial (-1, -1), still there when the space bar clicks, lies outside
    // and counts as a plain click.
    if (!m_hMenu || (m_bDefaultClick && !GetArrowRect().PtInRect(m_ptPressed)))
        return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    CMFCPopupMenu popup;
    m_nMenuResult = static_cast<int>(popup.Track(this, m_bRightArrow ? rect.right : rect.left, rect.bottom, m_hMenu));
    // Forgets the press, so a later keyboard click is not taken for one on the arrow.
    m_ptPressed = CPoint(-1, -1);
    // The parent hears the click with the result in place.
    return FALSE;
}

void CMFCMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CRect rectFace = rect;
    CMFCButton::OnDraw(pDC, rectFace, uiState);
    CMFCVisualManager::GetInstance()->OnDrawDownArrow(pDC, GetArrowRect(), !IsWindowEnabled());
}
