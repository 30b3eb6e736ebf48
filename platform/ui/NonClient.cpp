// The classic look of a window's frame: borders, 3-D edges, the caption with its close box,
// the menu bar and the window's scroll bars.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::WindowData;

namespace lumora::ui {
// ScrollBar.cpp: a window's own scroll bar in its rectangle (window coordinates).
void DrawWindowScrollBar(HWND hWnd, HDC hDC, const CRect& rcBar, int nBar);
} // namespace lumora::ui

namespace lumora::nonclient {
namespace {

void FillSolid(HDC hDC, int x, int y, int cx, int cy, int nColor)
{
    // Callers subtract margins and scroll bars without checking, so an empty or negative size
    // draws nothing.
    if (cx <= 0 || cy <= 0)
        return;
    const RECT rc{x, y, x + cx, y + cy};
    // The brush belongs to the system and must not be deleted here.
    FillRect(hDC, &rc, GetSysColorBrush(nColor));
}

// One ring of a 3-D edge: top and left in one colour, bottom and right in another.
void Ring(HDC hDC, const CRect& rc, int nTopLeft, int nBottomRight, UINT grfFlags)
{
    if (grfFlags & BF_TOP)
        FillSolid(hDC, rc.left, rc.top, rc.Width(), 1, nTopLeft);
    if (grfFlags & BF_LEFT)
        FillSolid(hDC, rc.left, rc.top, 1, rc.Height(), nTopLeft);
    // Bottom and right are drawn last, so the shared top-right and bottom-left corner pixels take
    // the second colour when all sides are on.
    if (grfFlags & BF_BOTTOM)
        FillSolid(hDC, rc.left, rc.bottom - 1, rc.Width(), 1, nBottomRight);
    if (grfFlags & BF_RIGHT)
        FillSolid(hDC, rc.right - 1, rc.top, 1, rc.Height(), nBottomRight);
}

void DrawCloseBox(HDC hDC, const CRect& rcBox)
{
    CRect rc = rcBox;
    FillSolid(hDC, rc.left, rc.top, rc.Width(), rc.Height(), COLOR_BTNFACE);
    DrawEdge(hDC, &rc, EDGE_RAISED, BF_RECT);
    // A cross two pixels wide.
    const int nInset = std::max(3, static_cast<int>(rcBox.Width() / 4));
    // The cross is n pixels high. A box 14 wide gives an inset of 3 and n = 8, while a box 6 wide
    // gives n = 0 and no cross.
    const int n = rcBox.Width() - 2 * nInset;
    for (int i = 0; i < n; ++i) {
        for (int d = 0; d < 2; ++d) {
            SetPixelV(hDC, rcBox.left + nInset + i + d, rcBox.top + nInset + i, GetSysColor(COLOR_BTNTEXT));
            // Mirrors the first stroke from the right edge. In the 14-pixel box, row 0 sets
            // columns 3 and 4, and here 10 and 9.
            SetPixelV(hDC, rcBox.right - nInset - 1 - i - d, rcBox.top + nInset + i, GetSysColor(COLOR_BTNTEXT));
        }
    }
}

void DrawCaption(HWND hWnd, HDC hDC, const WindowData& w, const CRect& rcCaption)
{
    const WindowData* pRoot = lumora::ui::RootOf(const_cast<WindowData*>(&w));
    // The colour follows the root window, so a captioned child shows active together with the
    // window it sits in.
    bool bActive = pRoot->bNcActive || GetActiveWindow() == pRoot->hWnd;
    // A document window inside a frame is active only while it is the frame's active one.
    if (w.dwExStyle & WS_EX_MDICHILD)
        bActive = bActive && w.bNcActive;
    FillSolid(hDC, rcCaption.left, rcCaption.top, rcCaption.Width(), rcCaption.Height(),
              bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    CRect rcText = rcCaption;
    rcText.left += 4;
    if (w.dwStyle & WS_SYSMENU) {
        // The box is square with a 2-pixel margin. For a caption 18 high that ends at x = 200,
        // nBox is 14, the box spans 184 to 198 and the text stops at 182.
        const int nBox = rcCaption.Height() - 4;
        const CRect rcBox(rcCaption.right - nBox - 2, rcCaption.top + 2, rcCaption.right - 2, rcCaption.top + 2 + nBox);
        DrawCloseBox(hDC, rcBox);
        rcText.right = rcBox.left - 2;
    }
    HGDIOBJ hOld = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in a title as it is, and a title too long for the space left
    // of the box ends in an ellipsis.
    DrawTextW(hDC, w.strText.GetString(), w.strText.GetLength(), &rcText,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The DC gets its former font back before the caller releases it. The font used here is a
    // stock object and is not deleted.
    SelectObject(hDC, hOld);
    (void)hWnd;
}

} // namespace
} // namespace lumora::nonclient

// Draws up to two one-pixel rings, the outer first and the inner inside it. EDGE_RAISED with
// BF_RECT on (0, 0, 20, 20) puts rings at 0 and 1 and leaves (2, 2, 18, 18). The caller's
// rectangle changes only with BF_ADJUST.
BOOL DrawEdge(HDC hDC, LPRECT prc, UINT edge, UINT grfFlags)
{
    if (!prc)
        return FALSE;
    CRect rc(*prc);
    const UINT nOuter = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const UINT nInner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (nOuter) {
        // If both the raised and the sunken bit are set, raised wins; the inner ring does the
        // same.
        if (nOuter & BDR_RAISEDOUTER)
            lumora::nonclient::Ring(hDC, rc, COLOR_3DLIGHT, COLOR_3DDKSHADOW, grfFlags);
        else
            lumora::nonclient::Ring(hDC, rc, COLOR_3DSHADOW, COLOR_3DHILIGHT, grfFlags);
        // Only sides that were drawn move in, so the inner ring still reaches the full edge on a
        // side left out of grfFlags.
        rc.DeflateRect((grfFlags & BF_LEFT) ? 1 : 0, (grfFlags & BF_TOP) ? 1 : 0, (grfFlags & BF_RIGHT) ? 1 : 0,
                       (grfFlags & BF_BOTTOM) ? 1 : 0);
    }
    if (nInner) {
        if (nInner & BDR_RAISEDINNER)
            lumora::nonclient::Ring(hDC, rc, COLOR_3DHILIGHT, COLOR_3DSHADOW, grfFlags);
        else
            lumora::nonclient::Ring(hDC, rc, COLOR_3DDKSHADOW, COLOR_3DLIGHT, grfFlags);
        rc.DeflateRect((grfFlags & BF_LEFT) ? 1 : 0, (grfFlags & BF_TOP) ? 1 : 0, (grfFlags & BF_RIGHT) ? 1 : 0,
                       (grfFlags & BF_BOTTOM) ? 1 : 0);
    }
    if (grfFlags & BF_ADJUST)
        *prc = rc;
    return TRUE;
}

namespace lumora::ui {

// Paints from the outside in: each part draws at the edge of rc and then shrinks it, so the order
// of the blocks fixes where the next part lands. Moving a block, or changing how much it takes
// off, shifts everything after it.
void PaintNonClient(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return;
    const CRect rcInsets = NonClientInsets(*p);
    if (!rcInsets.left && !rcInsets.top && !rcInsets.right && !rcInsets.bottom)
        return;
    // The window DC has its origin at the window's top left corner, not the client's, which is why
    // rc starts at 0, 0. Once it is obtained, every path must reach ReleaseDC at the end.
    HDC hDC = GetDCEx(hWnd, nullptr, DCX_WINDOW);
    if (!hDC)
        return;
    CRect rc(0, 0, p->rcWindow.Width(), p->rcWindow.Height());
    const DWORD dwStyle = p->dwStyle;
    // WS_CAPTION contains WS_DLGFRAME, so a captioned window takes this branch and never the
    // WS_BORDER one.
    if (dwStyle & (WS_THICKFRAME | WS_DLGFRAME) || (p->dwExStyle & WS_EX_DLGMODALFRAME)) {
        const int nFrame = (dwStyle & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXDLGFRAME);
        lumora::nonclient::FillSolid(hDC, rc.left, rc.top, rc.Width(), nFrame, COLOR_BTNFACE);
        lumora::nonclient::FillSolid(hDC, rc.left, rc.bottom - nFrame, rc.Width(), nFrame, COLOR_BTNFACE);
        lumora::nonclient::FillSolid(hDC, rc.left, rc.top, nFrame, rc.Height(), COLOR_BTNFACE);
        lumora::nonclient::FillSolid(hDC, rc.right - nFrame, rc.top, nFrame, rc.Height(), COLOR_BTNFACE);
        CRect rcEdge = rc;
        // Goes over the outer two pixels of the face-coloured frame, so it must follow the fills.
        DrawEdge(hDC, &rcEdge, EDGE_RAISED, BF_RECT);
        rc.DeflateRect(nFrame, nFrame);
    } else if (dwStyle & WS_BORDER) {
        const RECT rcBorder = rc;
        FrameRect(hDC, &rcBorder, GetSysColorBrush(COLOR_WINDOWFRAME));
        rc.DeflateRect(1, 1);
    }
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Both must be set, or a plain border would
    // get a caption.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION) {
        const int nCaption = GetSystemMetrics((p->dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        // The last row of the caption height is a separator. With rc.top = 4 and nCaption = 19,
        // the caption fills rows 4 to 21, the line is row 22 and the next part starts at 23.
        lumora::nonclient::DrawCaption(hWnd, hDC, *p, CRect(rc.left, rc.top, rc.right, rc.top + nCaption - 1));
        lumora::nonclient::FillSolid(hDC, rc.left, rc.top + nCaption - 1, rc.Width(), 1, COLOR_BTNFACE);
        rc.top += nCaption;
    }
    if (!(dwStyle & WS_CHILD) && p->hMenu) {
        const int nMenu = GetSystemMetrics(SM_CYMENU);
        const CRect rcBar(rc.left, rc.top, rc.right, rc.top + nMenu);
        lumora::nonclient::FillSolid(hDC, rcBar.left, rcBar.top, rcBar.Width(), rcBar.Height(), COLOR_MENU);
        DrawMenuBarItems(hWnd, hDC, rcBar, p->hMenu);
        rc.top += nMenu;
    }
    // The client edge has two rings and takes 2 pixels per side; the static edge has one and takes
    // 1. With both styles set, only the client edge is drawn.
    if (p->dwExStyle & WS_EX_CLIENTEDGE) {
        CRect rcEdge = rc;
        DrawEdge(hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
        rc.DeflateRect(2, 2);
    } else if (p->dwExStyle & WS_EX_STATICEDGE) {
        CRect rcEdge = rc;
        DrawEdge(hDC, &rcEdge, BDR_SUNKENOUTER, BF_RECT);
        rc.DeflateRect(1, 1);
    }
    const int nScroll = GetSystemMetrics(SM_CXVSCROLL);
    // With both bars present, each stops short of the corner. For rc (0, 0, 200, 100) and nScroll
    // = 16, the vertical bar is (184, 0, 200, 84) and the horizontal one (0, 84, 184, 100).
    if (dwStyle & WS_VSCROLL)
        DrawWindowScrollBar(hWnd, hDC, CRect(rc.right - nScroll, rc.top, rc.right,
                                             rc.bottom - ((dwStyle & WS_HSCROLL) ? nScroll : 0)), SB_VERT);
    if (dwStyle & WS_HSCROLL)
        DrawWindowScrollBar(hWnd, hDC, CRect(rc.left, rc.bottom - nScroll,
                                             rc.right - ((dwStyle & WS_VSCROLL) ? nScroll : 0), rc.bottom), SB_HORZ);
    // Neither bar covers the corner square, (184, 84, 200, 100) in that example, so it is filled
    // here.
    if ((dwStyle & WS_VSCROLL) && (dwStyle & WS_HSCROLL))
        lumora::nonclient::FillSolid(hDC, rc.right - nScroll, rc.bottom - nScroll, nScroll, nScroll, COLOR_BTNFACE);
    ReleaseDC(hWnd, hDC);
}

} // namespace lumora::ui
