/*
 * Creates the colour popup, lays out its items and turns mouse and keyboard input into a colour
 * for the owner. Create measures the captions, sizes the window, marks the item matching the
 * opening colour and takes the mouse capture. Mouse moves and arrow keys go through
 * ChangeSelection, which moves the hot item and previews its colour; a button release, Enter,
 * Space or Escape goes to EndSelection, which sends the result and destroys the window. The layout
 * rectangles set once in SetWindowSize serve hit testing, tool tips and painting alike.
 */
#include "app/ColourPopup.h"

#include <algorithm>

#include "app/ColorPopupPalettes.h"
#include "app/ColourPicker.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/NonClientMetrics.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"

namespace {

constexpr int kPopupMinimumBoxSize = 18;
constexpr int kPopupLastCell = kColourTableSize - 1;
// CS_SAVEBITS lets Windows restore the covered screen area when the popup closes. CS_CLASSDC
// shares one device context whose settings outlast a paint, so drawing code has to put back what
// it selects.
constexpr UINT kPopupClassStyle = CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;

} // namespace

BEGIN_MESSAGE_MAP(CColourPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
    ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
END_MESSAGE_MAP()

BOOL CColourPopup::Create(CPoint point, COLORREF crColour, CWnd* pParentWnd, LPCWSTR pszDefaultText,
                          LPCWSTR pszCustomText)
{
    m_pParent = pParentWnd;
    m_crColour = m_crInitialColour = crColour;
    // Rounds up, so a partly filled row still counts: 40 colours in 8 columns give 47 / 8 = 5
    // rows, and 41 would give 6.
    m_nNumRows = (m_nNumColours + m_nNumColumns - 1) / m_nNumColumns;
    m_nMargin = GetSystemMetrics(SM_CXEDGE);
    // With a margin of 2 the second term is 11, so 18 wins; it takes over from a margin of 6,
    // which gives 19.
    m_nBoxSize = std::max(kPopupMinimumBoxSize, 2 * m_nMargin + 7);
    m_strDefaultText = pszDefaultText != nullptr ? pszDefaultText : u"";
    m_strCustomText = pszCustomText != nullptr ? pszCustomText : u"";

    LPCWSTR pszClass = AfxRegisterWndClass(kPopupClassStyle, nullptr, nullptr, nullptr);
    // The size of 100 by 100 is only provisional: measuring the captions needs a device context of
    // the finished window.
    if (!CWnd::CreateEx(0, pszClass, u"", WS_POPUP | WS_VISIBLE, point.x, point.y, 100, 100,
                        CWnd::SafeHwnd(pParentWnd), nullptr))
        return FALSE;
    // From here on the window's end deletes the object.
    m_bOwnsItself = TRUE;
    // The order matters: SetWindowSize measures with the font made here, and CreateToolTips needs
    // the default box's height, which SetWindowSize sets.
    CreateFontAndPalette();
    SetWindowSize(point);
    CreateToolTips();
    FindCellFromColour(crColour);
    // With the capture, a button release outside the popup also arrives here and can cancel it.
    SetCapture();
    return TRUE;
}

void CColourPopup::CreateFontAndPalette()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(NONCLIENTMETRICSW);
    // If this fails m_font stays empty, and measuring and drawing both use the font already in the
    // device context.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        m_font.CreateFontIndirect(&metrics.lfMessageFont);

    (void)CreateColourTablePalette(m_palette, &GetPopupTableColour);
}

void CColourPopup::SetWindowSize(CPoint point)
{
    const int m = m_nMargin;
    const int b = m_nBoxSize;
    CSize sizeText(0, 0);
    if (HasDefaultBox() || HasCustomBox()) {
        CClientDC dc(this);
        CFont* pOldFont = m_font.m_hObject != nullptr ? dc.SelectObject(&m_font) : nullptr;
        // Takes the larger size of both captions, so the two boxes share one width and height and
        // the default box need not be widened again for the custom one.
        for (const CString* pText : {&m_strDefaultText, &m_strCustomText}) {
            if (pText->IsEmpty())
                continue;
            const CSize size = dc.GetTextExtent(*pText);
            sizeText.cx = std::max(sizeText.cx, size.cx);
            sizeText.cy = std::max(sizeText.cy, size.cy);
        }
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    }
    const int nTextWidth = sizeText.cx + 2 * m;
    const int nTextHeight = sizeText.cy + 4 * m + 2;

    // With a margin of 2 and cells of 18, the bare grid is 148 wide and 94 high.
    CRect rcWindow(point.x, point.y, point.x + 2 * m + m_nNumColumns * b, point.y + 2 * m + m_nNumRows * b);
    if (HasDefaultBox()) {
        if (rcWindow.Width() < nTextWidth)
            rcWindow.right = rcWindow.left + nTextWidth;
        // For text 15 high nTextHeight is 25, so this box runs from 2 to 29 and the window grows
        // by 31 to 125. GetCellRect moves the grid down to match, so both must change together.
        m_rcDefaultBox.SetRect(m, m, rcWindow.Width() - m, nTextHeight + 2 * m);
        rcWindow.bottom += m_rcDefaultBox.Height() + 2 * m;
    }
    if (HasCustomBox()) {
        if (rcWindow.Width() < nTextWidth)
            rcWindow.right = rcWindow.left + nTextWidth;
        const int h = rcWindow.Height();
        // Starts at the height reached so far: continuing the example, the box runs from 125 to
        // 152 and the window ends at 156.
        m_rcCustomBox.SetRect(m, h, rcWindow.Width() - m, h + m + nTextHeight);
        rcWindow.bottom += m + nTextHeight + 2 * m;
    }
    FitToScreen(rcWindow);
    MoveWindow(&rcWindow, TRUE);
    // Kept after the fitting, as OnLButtonUp compares screen points with the final position.
    m_rcWindow = rcWindow;
}

void CColourPopup::FitToScreen(CRect& rcWindow) const
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    if (rcWindow.right > cxScreen)
        rcWindow.OffsetRect(cxScreen - rcWindow.right, 0);
    // Tested after the right edge, so a popup wider than the screen keeps its left side visible.
    if (rcWindow.left < 0)
        rcWindow.OffsetRect(-rcWindow.left, 0);
    // Moves the popup above its owner. On a screen 700 high, a popup from 600 to 756 under an
    // owner whose top is 580 moves up by 176, to 424 to 580.
    if (rcWindow.bottom > cyScreen && m_pParent != nullptr) {
        CRect rcParent;
        m_pParent->GetWindowRect(&rcParent);
        rcWindow.OffsetRect(0, rcParent.top - rcWindow.bottom);
    }
}

void CColourPopup::CreateToolTips()
{
    // Tool tips are optional: if the control cannot be made, the popup works without them.
    if (!m_toolTip.Create(this))
        return;
    for (int i = 0; i < m_nNumColours; ++i) {
        const CRect rc = GetCellRect(i);
        // The popup's own table has no names.
        m_toolTip.AddTool(this, u"", &rc, static_cast<UINT_PTR>(i + 1));
    }
}

void CColourPopup::FindCellFromColour(COLORREF crColour)
{
    if (crColour == kColourDefault && HasDefaultBox()) {
        m_nChosenColourSel = kPopupDefaultBox;
        return;
    }
    // The first match wins if a colour occurs twice. A colour not in the table marks the custom
    // box, if there is one.
    for (int i = 0; i < m_nNumColours; ++i) {
        if (GetPopupTableColour(i) == crColour) {
            m_nChosenColourSel = i;
            return;
        }
    }
    m_nChosenColourSel = HasCustomBox() ? kPopupCustomBox : kPopupNothing;
}

CRect CColourPopup::GetCellRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nNumColours)
        return CRect(0, 0, 0, 0);
    // With a margin of 2 and cells of 18, index 10 is column 2 of row 1, so left is 38 and top 20;
    // a default box 27 high moves top to 49.
    const int nLeft = (nIndex % m_nNumColumns) * m_nBoxSize + m_nMargin;
    int nTop = (nIndex / m_nNumColumns) * m_nBoxSize + m_nMargin;
    if (HasDefaultBox())
        nTop += m_rcDefaultBox.Height() + m_nMargin;
    return CRect(nLeft, nTop, nLeft + m_nBoxSize, nTop + m_nBoxSize);
}

CRect CColourPopup::ItemRect(int nIndex) const
{
    if (nIndex == kPopupDefaultBox)
        return m_rcDefaultBox;
    if (nIndex == kPopupCustomBox)
        return m_rcCustomBox;
    // kPopupNothing ends up here and gives an empty rectangle.
    return GetCellRect(nIndex);
}

BOOL CColourPopup::PreTranslateMessage(MSG* pMsg)
{
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

int CColourPopup::ItemFromPoint(CPoint point) const
{
    if (HasCustomBox() && m_rcCustomBox.PtInRect(point))
        return kPopupCustomBox;
    if (HasDefaultBox() && m_rcDefaultBox.PtInRect(point))
        return kPopupDefaultBox;
    for (int i = 0; i < m_nNumColours; ++i) {
        if (GetCellRect(i).PtInRect(point))
            return i;
    }
    return kPopupNothing;
}

void CColourPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    const int nIndex = ItemFromPoint(point);
    // Moving over a gap or out of the popup leaves the last item hot, and staying on one item
    // sends nothing again.
    if (nIndex != kPopupNothing && nIndex != m_nCurrentSel)
        ChangeSelection(nIndex);
    CWnd::OnMouseMove(nFlags, point);
}

void CColourPopup::ChangeSelection(int nIndex)
{
    if (m_nCurrentSel != kPopupNothing) {
        const CRect rcOld = ItemRect(m_nCurrentSel);
        InvalidateRect(&rcOld, FALSE);
    }
    m_nCurrentSel = nIndex;
    const CRect rcNew = ItemRect(nIndex);
    InvalidateRect(&rcNew, FALSE);

    // The custom box has no colour yet, so the owner is sent the opening colour for it while
    // m_crColour keeps its value; EndSelection replaces that from the dialog.
    COLORREF crSend = m_crInitialColour;
    if (nIndex == kPopupDefaultBox) {
        m_crColour = crSend = kColourDefault;
    } else if (nIndex >= 0) {
        m_crColour = crSend = GetPopupTableColour(nIndex);
    }
    if (m_pParent != nullptr)
        m_pParent->SendMessage(CPN_SELCHANGE, static_cast<WPARAM>(crSend), 0);
}

void CColourPopup::OnLButtonUp(UINT, CPoint point)
{
    // The point is in client coordinates and m_rcWindow in screen coordinates. A release in a gap
    // inside the window still accepts the hot item, or the opening colour if nothing has been hot.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    EndSelection(m_rcWindow.PtInRect(ptScreen) ? TRUE : FALSE);
}

int CColourPopup::FirstPresent(int nFirst, int nSecond, int nFallbackCell) const
{
    for (int nBox : {nFirst, nSecond}) {
        if (nBox == kPopupDefaultBox && HasDefaultBox())
            return nBox;
        if (nBox == kPopupCustomBox && HasCustomBox())
            return nBox;
    }
    return nFallbackCell;
}

// Moves through a ring of default box, cells and custom box, skipping absent boxes. Down from cell
// 27 gives 35; from 35 the sum 43 is past the grid, so it goes to the custom box, else the default
// box, else cell 0. Up from cell 5 tries the default box, then the custom box, then cell 39.
int CColourPopup::NextItemForKey(UINT nChar) const
{
    const int nHot = m_nCurrentSel;
    const bool bCell = nHot >= 0 && nHot < m_nNumColours;
    switch (nChar) {
    case VK_DOWN:
        if (nHot == kPopupDefaultBox)
            return 0;
        if (nHot == kPopupCustomBox)
            return FirstPresent(kPopupDefaultBox, kPopupNothing, 0);
        if (bCell && nHot + m_nNumColumns < m_nNumColours)
            return nHot + m_nNumColumns;
        return FirstPresent(kPopupCustomBox, kPopupDefaultBox, 0);
    case VK_UP:
        if (nHot == kPopupDefaultBox)
            return FirstPresent(kPopupCustomBox, kPopupNothing, kPopupLastCell);
        if (nHot == kPopupCustomBox)
            return kPopupLastCell;
        if (bCell && nHot >= m_nNumColumns)
            return nHot - m_nNumColumns;
        return FirstPresent(kPopupDefaultBox, kPopupCustomBox, kPopupLastCell);
    case VK_RIGHT:
        if (nHot == kPopupDefaultBox)
            return 0;
        if (nHot == kPopupCustomBox)
            return FirstPresent(kPopupDefaultBox, kPopupNothing, 0);
        // The last column goes on to the first cell of the next row.
        if (bCell && nHot + 1 < m_nNumColours)
            return nHot + 1;
        return FirstPresent(kPopupCustomBox, kPopupDefaultBox, 0);
    case VK_LEFT:
        if (nHot == kPopupDefaultBox)
            return FirstPresent(kPopupCustomBox, kPopupNothing, kPopupLastCell);
        if (nHot == kPopupCustomBox)
            return kPopupLastCell;
        // The first column goes back to the last cell of the row above.
        if (bCell && nHot > 0)
            return nHot - 1;
        return FirstPresent(kPopupDefaultBox, kPopupCustomBox, kPopupLastCell);
    default:
        return kPopupNothing;
    }
}

void CColourPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_RETURN:
    case VK_SPACE:
        EndSelection(TRUE);
        return;
    case VK_ESCAPE:
        m_crColour = m_crInitialColour;
        EndSelection(FALSE);
        return;
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT: {
        const int nNext = NextItemForKey(nChar);
        if (nNext != m_nCurrentSel)
            ChangeSelection(nNext);
        return;
    }
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CColourPopup::EndSelection(BOOL bAccept)
{
    // Released before the colour dialog opens, or the popup would go on taking the mouse input
    // meant for it.
    ReleaseCapture();
    if (!bAccept) {
        m_crColour = m_crInitialColour;
    } else if (m_nCurrentSel == kPopupCustomBox) {
        CColorDialog dlg(m_crInitialColour, CC_FULLOPEN | CC_ANYCOLOR, m_pParent);
        // A cancelled dialog still ends as an accepted choice, but with the opening colour.
        m_crColour = dlg.DoModal() == IDOK ? dlg.GetColor() : m_crInitialColour;
    }
    // The owner's handler may destroy this window, which deletes the object, so only the local
    // handle is used afterwards. DestroyWindow deletes the object too, so no member may be touched
    // after it.
    const HWND hWnd = m_hWnd;
    if (m_pParent != nullptr)
        m_pParent->SendMessage(bAccept ? CPN_SELENDOK : CPN_SELENDCANCEL, static_cast<WPARAM>(m_crColour), 0);
    // The owner may have closed everything while handling the result.
    if (::IsWindow(hWnd))
        DestroyWindow();
}

void CColourPopup::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // The colour dialog takes the focus while EndSelection is still running, so destroying the
    // popup here would delete the object under it.
    ReleaseCapture();
}

LRESULT CColourPopup::OnQueryNewPalette(WPARAM, LPARAM)
{
    // The repaint selects and realizes the palette again in DrawCell.
    Invalidate();
    return Default();
}

LRESULT CColourPopup::OnPaletteChanged(WPARAM wParam, LPARAM)
{
    Default();
    // wParam is the window that realized its palette. Repainting for the popup's own change would
    // realize it again and could repeat without end.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        Invalidate();
    return 0;
}
