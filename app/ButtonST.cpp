/*
 * Paints an owner-drawn push button and, in flat mode, lights it while the mouse is over it.
 * PreSubclassWindow switches the button to the owner-drawn type, so that painting comes to
 * DrawItem, which draws face, border, icon, caption and focus rectangle in that order through a
 * CMemDC. The drawing and the mouse handlers share m_bHot: OnMouseMove sets it and takes the mouse
 * capture, and leaving the button or losing the focus or the capture clears it.
 */
#include "app/ButtonST.h"

#include "platform/gdi/Gdi.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace button_st {

// The low type bits of a button style, and the owner-drawn type that replaces them.
constexpr DWORD kKeptStyleBits = 0xFFF4;
// The mask 0xFFF4 clears just the three bits that are set in 0xB. A default push button, type 1,
// becomes 1 & 0xFFF4 = 0 and then 0 | 0xB = 0xB.
constexpr DWORD kOwnerDrawType = 0xB;
constexpr int kIconGap = 3;
constexpr int kFocusInset = 3;

void Line(CDC* pDC, COLORREF cr, int x0, int y0, int x1, int y1)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
    pDC->SelectObject(pOld);
}

// Top and left in crTopLeft, bottom and right in crBottomRight, on the rectangle's edge pixels.
void Edge(CDC* pDC, const CRect& rc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    // LineTo leaves out its end point, hence the ends one past the last pixel. For a rectangle (0,
    // 0, 10, 5) the left line covers y 4 to 1 and the top line x 0 to 9; the last two lines
    // overwrite the top right and bottom left corners.
    Line(pDC, crTopLeft, rc.left, rc.bottom - 1, rc.left, rc.top);
    Line(pDC, crTopLeft, rc.left, rc.top, rc.right, rc.top);
    Line(pDC, crBottomRight, rc.right - 1, rc.top, rc.right - 1, rc.bottom);
    Line(pDC, crBottomRight, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1);
}

} // namespace button_st

using namespace button_st;

BEGIN_MESSAGE_MAP(CButtonST, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

// ---- Off-screen drawing

CButtonST::CMemDC::CMemDC(CDC* pDC) : m_pDC(pDC), m_bMemDC(!pDC->IsPrinting())
{
    pDC->GetClipBox(&m_rcBounds);
    if (!m_bMemDC) {
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        return;
    }
    CreateCompatibleDC(pDC);
    m_bitmap.CreateCompatibleBitmap(pDC, m_rcBounds.Width(), m_rcBounds.Height());
    m_pOldBitmap = SelectObject(&m_bitmap);
    // The clip box's corner becomes the bitmap's origin, so callers keep using the target's
    // coordinates: with a box starting at x = 20, a point at x = 20 lands in bitmap column 0.
    SetWindowOrg(m_rcBounds.left, m_rcBounds.top);
}

CButtonST::CMemDC::~CMemDC()
{
    if (!m_bMemDC) {
        // The target's handles stay with the target.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
        return;
    }
    m_pDC->BitBlt(m_rcBounds.left, m_rcBounds.top, m_rcBounds.Width(), m_rcBounds.Height(), this, m_rcBounds.left,
                  m_rcBounds.top, SRCCOPY);
    // m_bitmap is destroyed after this body, so it must be out of the context by then.
    SelectObject(m_pOldBitmap);
}

// ---- The button

CButtonST::CButtonST()
{
    SetDefaultNormalBackground();
    SetDefaultNormalText();
    SetDefaultHotBackground();
    SetDefaultHotText();
}

CButtonST::~CButtonST()
{
    if (m_hIconHot != nullptr)
        ::DestroyIcon(m_hIconHot);
    // One handle may serve as both icons; the comparison keeps it from being destroyed twice.
    if (m_hIconNormal != nullptr && m_hIconNormal != m_hIconHot)
        ::DestroyIcon(m_hIconNormal);
    if (m_hCursor != nullptr)
        ::DestroyCursor(m_hCursor);
}

void CButtonST::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    const DWORD dwStyle = (GetButtonStyle() & kKeptStyleBits) | kOwnerDrawType;
    SetButtonStyle(dwStyle, /*bRedraw=*/TRUE);
}

void CButtonST::SetIcons(HICON hIconHot, HICON hIconNormal, BYTE cx, BYTE cy)
{
    m_hIconHot = hIconHot;
    m_hIconNormal = hIconNormal;
    m_cxIcon = cx;
    m_cyIcon = cy;
}

void CButtonST::SetFlatMode(BOOL bFlat)
{
    m_bFlat = bFlat;
    if (m_hWnd != nullptr)
        Invalidate(/*bErase=*/TRUE);
}

void CButtonST::SetIconPlacement(int nPlacement)
{
    if (nPlacement >= kIconLeftOfCaption && nPlacement <= kIconCentred)
        m_nIconPlacement = nPlacement;
    Repaint();
}

void CButtonST::SetButtonCursor(HCURSOR hCursor)
{
    if (m_hCursor != nullptr)
        ::DestroyCursor(m_hCursor);
    m_hCursor = hCursor;
}

void CButtonST::SetDefaultNormalBackground(BOOL bRepaint)
{
    m_crNormalBack = ::GetSysColor(COLOR_BTNFACE);
    if (bRepaint)
        Repaint();
}

void CButtonST::SetDefaultNormalText(BOOL bRepaint)
{
    m_crNormalText = ::GetSysColor(COLOR_BTNTEXT);
    if (bRepaint)
        Repaint();
}

void CButtonST::SetDefaultHotBackground(BOOL bRepaint)
{
    m_crHotBack = ::GetSysColor(COLOR_BTNFACE);
    if (bRepaint)
        Repaint();
}

void CButtonST::SetDefaultHotText(BOOL bRepaint)
{
    m_crHotText = ::GetSysColor(COLOR_BTNTEXT);
    if (bRepaint)
        Repaint();
}

void CButtonST::Repaint()
{
    // Without a window there is nothing to redraw, so setters can run before the button is
    // subclassed. No erase is asked for, since DrawItem fills the face itself.
    if (m_hWnd != nullptr)
        Invalidate(/*bErase=*/FALSE);
}

// ---- Drawing

void CButtonST::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    CDC* pTarget = CDC::FromHandle(pDrawItem->hDC);
    if (pTarget == nullptr)
        return;
    CMemDC dc(pTarget);
    const BOOL bPressed = (pDrawItem->itemState & ODS_SELECTED) != 0;
    const BOOL bFocused = (pDrawItem->itemState & ODS_FOCUS) != 0;
    const BOOL bDisabled = (pDrawItem->itemState & ODS_DISABLED) != 0;
    CRect rcFace = pDrawItem->rcItem;
    if (!m_bFlat && bFocused) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&rcFace, &black);
        rcFace.DeflateRect(1, 1);
    }
    const BOOL bLit = m_bHot || bPressed;
    dc.FillSolidRect(&rcFace, bLit ? m_crHotBack : m_crNormalBack);
    // A checked button gets the pressed border but keeps its colours and icon position, which
    // follow the real press.
    DrawFaceBorder(&dc, rcFace, bPressed || m_bChecked);
    CString strCaption;
    if (m_bShowCaption)
        GetWindowText(strCaption);
    // The icon goes first because it returns the area left for the caption. An empty string stands
    // for a hidden caption as well as a missing one.
    const CRect rcCaption = DrawIcon(&dc, rcFace, bPressed, bDisabled, !strCaption.IsEmpty());
    if (!strCaption.IsEmpty())
        DrawCaption(&dc, rcCaption, strCaption, bPressed, bDisabled);
    if (bFocused && (!m_bFlat || m_bDrawFlatFocus)) {
        CRect rcFocus = rcFace;
        rcFocus.DeflateRect(kFocusInset, kFocusInset);
        dc.DrawFocusRect(&rcFocus);
    }
}

void CButtonST::DrawFaceBorder(CDC* pDC, const CRect& rc, BOOL bPressed) const
{
    const COLORREF crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF crLight = ::GetSysColor(COLOR_3DLIGHT);
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crDark = ::GetSysColor(COLOR_3DDKSHADOW);
    // In flat mode a press swaps the two colours of the hot border, so the face looks sunken;
    // otherwise a single shadow frame replaces the two raised rings.
    if (bPressed) {
        if (!m_bFlat) {
            CBrush shadow(crShadow);
            pDC->FrameRect(&rc, &shadow);
        } else if (m_bDrawBorder) {
            Edge(pDC, rc, crShadow, crHighlight);
        }
        return;
    }
    if (!m_bFlat) {
        Edge(pDC, rc, crHighlight, crDark);
        CRect rcInner = rc;
        rcInner.DeflateRect(1, 1);
        Edge(pDC, rcInner, crLight, crShadow);
    } else if (m_bHot && m_bDrawBorder) {
        Edge(pDC, rc, crHighlight, crShadow);
    }
}

CRect CButtonST::DrawIcon(CDC* pDC, const CRect& rcFace, BOOL bPressed, BOOL bDisabled, BOOL bHasCaption) const
{
    CRect rcCaption = rcFace;
    if (m_hIconHot == nullptr)
        return rcCaption;
    const HICON hIcon = (m_bHot || bPressed) ? m_hIconHot : m_hIconNormal;
    const int cx = m_cxIcon;
    const int cy = m_cyIcon;
    int x = rcFace.left + (rcFace.Width() - cx) / 2;
    int y = rcFace.top + (rcFace.Height() - cy) / 2;
    switch (m_nIconPlacement) {
    case kIconLeftOfCaption:
        if (bHasCaption) {
            // A 16-pixel icon starts 3 pixels in and moves the caption's left edge by 19. Without
            // a caption it stays centred.
            x = rcFace.left + kIconGap;
            rcCaption.left += cx + kIconGap;
        }
        break;
    case kIconAboveCaption:
        if (bHasCaption) {
            y = rcFace.top;
            rcCaption.top += cy;
        }
        break;
    default:
        break;
    }
    // rcCaption is not moved here, since DrawCaption applies the same one-pixel shift itself.
    if (bPressed) {
        ++x;
        ++y;
    }
    ::DrawState(pDC->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, x, y, cx, cy,
                DST_ICON | (bDisabled ? DSS_DISABLED : DSS_NORMAL));
    return rcCaption;
}

void CButtonST::DrawCaption(CDC* pDC, CRect rcCaption, const CString& strCaption, BOOL bPressed, BOOL bDisabled) const
{
    if (bPressed)
        rcCaption.OffsetRect(1, 1);
    CFont* pOldFont = pDC->SelectObject(GetFont());
    const BOOL bLit = m_bHot || bPressed;
    pDC->SetTextColor(bLit ? m_crHotText : m_crNormalText);
    pDC->SetBkColor(bLit ? m_crHotBack : m_crNormalBack);
    pDC->SetBkMode(TRANSPARENT);
    CRect rcText = rcCaption;
    pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_CALCRECT);
    // DT_CALCRECT measured the text without drawing it, so the rectangle is now moved to the
    // middle: text 50 by 14 in an area 80 by 20 moves by 15 and 3. Text wider than the area gets a
    // negative shift and sticks out on both sides.
    rcText.OffsetRect((rcCaption.Width() - rcText.Width()) / 2, (rcCaption.Height() - rcText.Height()) / 2);
    if (bDisabled) {
        ::DrawState(pDC->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(strCaption.GetString()), 0, rcText.left,
                    rcText.top, rcText.Width(), rcText.Height(), DST_PREFIXTEXT | DSS_DISABLED);
    } else {
        pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// ---- Mouse tracking (flat mode)

void CButtonST::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (!m_bFlat)
        return;
    if ((nFlags & MK_LBUTTON) != 0 && !m_bHot)
        return;
    // Not having the capture means the mouse has just arrived. Taking it makes later moves outside
    // the button come here too, which is how leaving is noticed.
    if (::GetCapture() != m_hWnd) {
        if (GetOwner() == nullptr && GetParent() == nullptr)
            return;
        m_bHot = TRUE;
        SetCapture();
        Repaint();
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.PtInRect(point))
        return;
    if (m_bHot) {
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds the button unlit and
        // does not repaint it again.
        m_bHot = FALSE;
        Repaint();
    }
    // While the left button is held the capture stays, so the base class can go on tracking the
    // press.
    if ((nFlags & MK_LBUTTON) == 0)
        ::ReleaseCapture();
}

void CButtonST::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    if (m_bFlat && m_bHot) {
        m_bHot = FALSE;
        Repaint();
    }
}

void CButtonST::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bHot) {
        // Cleared first, as releasing the capture can send this message again and the second call
        // must find nothing to do.
        m_bHot = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Repaint();
    }
    CButton::OnCaptureChanged(pWnd);
}

BOOL CButtonST::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage)
{
    if (m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, nMessage);
}
