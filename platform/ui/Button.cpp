/*
 * Implements the window behaviour behind the BUTTON class and CButton's picture accessors, which
 * reach it only through SendMessage. WndProc turns mouse, keyboard and BM_ messages into changes
 * of a few member flags, invalidates the window, and leaves the drawing to the next WM_PAINT.
 * Paint then picks a routine from the style bits, and those routines share DrawLabel for text or
 * picture. Mouse, space bar and BM_CLICK meet in Click, which updates the check state before it
 * tells the parent. RegisterButtonClass has to run before a window of this class can be created.
 */
#include "platform/ui/Button.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Icon.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

HICON CButton::SetIcon(HICON hIcon)
{
    // wParam names the picture kind and lParam carries the new handle; the result is the handle
    // held before, null if there was none.
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }

namespace lumora::button {
namespace {

constexpr int kBoxSize = 13;

// The members hold the state of one button, so an object can't serve two windows. The window
// handle isn't kept but passed to each method.
class CButtonImpl : public CControlImpl {
public:
    LRESULT WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    // The type is read from the window style at each call, so a change made by BM_SETSTYLE counts
    // at once. The types are values inside BS_TYPEMASK, not flags, and must be compared with ==.
    DWORD Type(HWND hWnd) const { return static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE)) & BS_TYPEMASK; }
    bool IsPush(HWND hWnd) const
    {
        const DWORD t = Type(hWnd);
        return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW || t == BS_PUSHBOX;
    }
    bool IsCheck(HWND hWnd) const
    {
        const DWORD t = Type(hWnd);
        return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
    }
    bool IsRadio(HWND hWnd) const { return Type(hWnd) == BS_RADIOBUTTON || Type(hWnd) == BS_AUTORADIOBUTTON; }
    void Click(HWND hWnd);
    void Paint(HWND hWnd, HDC hDC);
    void PaintPush(HWND hWnd, HDC hDC, const RECT& rc);
    void PaintBox(HWND hWnd, HDC hDC, const RECT& rc);
    void PaintGroup(HWND hWnd, HDC hDC, const RECT& rc);
    void DrawLabel(HWND hWnd, HDC hDC, RECT rc, UINT nFormat);
    // The picture of a BS_ICON / BS_BITMAP button in place of its text; false when it has none.
    bool DrawImage(HWND hWnd, HDC hDC, const RECT& rc);
    LRESULT SetImage(HWND hWnd, WPARAM nType, HANDLE hImage);

    // 0, 1 or 2 for unchecked, checked and indeterminate. Painting treats any nonzero value as
    // marked.
    int m_nCheck = BST_UNCHECKED;
    // Looks pressed right now. During a mouse drag it also means that the pointer is inside, so it
    // decides whether the release clicks.
    bool m_bPushed = false;
    // True from a mouse press until its release or the loss of capture; a press by the space bar
    // leaves it false.
    bool m_bTracking = false;
    bool m_bFocus = false;
    // Icon and bitmap have separate slots: setting one leaves the other alone, and the style bits
    // choose which is drawn.
    HICON m_hIcon = nullptr;
    HBITMAP m_hBitmap = nullptr;
};

// Types that aren't automatic keep their check state here; the parent gets BN_CLICKED and may set
// it with BM_SETCHECK. An automatic three-state box goes 0, 1, 2 and back to 0, since (2 + 1) % 3
// is 0.
void CButtonImpl::Click(HWND hWnd)
{
    const DWORD t = Type(hWnd);
    if (t == BS_AUTOCHECKBOX)
        m_nCheck = m_nCheck ? BST_UNCHECKED : BST_CHECKED;
    else if (t == BS_AUTO3STATE)
        m_nCheck = (m_nCheck + 1) % 3;
    else if (t == BS_AUTORADIOBUTTON) {
        // The other automatic radio buttons of the group go off.
        HWND hParent = GetParent(hWnd);
        // The group search wraps around, so the walk ends when it comes back to this button; a
        // null result ends it too. Buttons of other types within the group are passed over.
        for (HWND h = GetNextDlgGroupItem(hParent, hWnd, FALSE); h && h != hWnd; h = GetNextDlgGroupItem(hParent, h, FALSE))
            if ((GetWindowLongPtrW(h, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
        m_nCheck = BST_CHECKED;
    }
    InvalidateRect(hWnd, nullptr, TRUE);
    // Sent last, so that a parent asking for BM_GETCHECK in its handler gets the new state.
    lumora::controls::NotifyParent(hWnd, BN_CLICKED);
}

// Needs both the style bit and a usable handle. If the picture can't be measured the result is
// false and DrawLabel falls back to the text.
bool CButtonImpl::DrawImage(HWND hWnd, HDC hDC, const RECT& rc)
{
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE));
    SIZE size{0, 0};
    UINT nType = DST_ICON;
    LPARAM lData = 0;
    LumoraCursorInfo info;
    BITMAP bm{};
    if ((dwStyle & BS_ICON) && m_hIcon && LumoraGetCursorData(m_hIcon, &info)) {
        size = info.size;
        lData = reinterpret_cast<LPARAM>(m_hIcon);
    } else if ((dwStyle & BS_BITMAP) && m_hBitmap && GetObject(m_hBitmap, sizeof(bm), &bm)) {
        size = SIZE{bm.bmWidth, bm.bmHeight};
        nType = DST_BITMAP;
        lData = reinterpret_cast<LPARAM>(m_hBitmap);
    } else {
        return false;
    }
    // Centres the picture: a 32 pixel icon in a rectangle from 0 to 100 starts at (100 - 32) / 2 =
    // 34. One larger than the rectangle gets a negative offset and sticks out on both sides.
    const int x = rc.left + (rc.right - rc.left - size.cx) / 2;
    const int y = rc.top + (rc.bottom - rc.top - size.cy) / 2;
    const UINT nState = IsWindowEnabled(hWnd) ? DSS_NORMAL : DSS_DISABLED;
    DrawStateW(hDC, nullptr, nullptr, lData, 0, x, y, size.cx, size.cy, nType | nState);
    return true;
}

// Swaps handles and destroys nothing, so the replaced picture goes back to the sender to deal
// with. An image type other than icon or bitmap changes nothing and returns 0.
LRESULT CButtonImpl::SetImage(HWND hWnd, WPARAM nType, HANDLE hImage)
{
    HANDLE hOld = nullptr;
    if (nType == IMAGE_ICON) {
        hOld = m_hIcon;
        m_hIcon = static_cast<HICON>(hImage);
    } else if (nType == IMAGE_BITMAP) {
        hOld = m_hBitmap;
        m_hBitmap = static_cast<HBITMAP>(hImage);
    } else {
        return 0;
    }
    InvalidateRect(hWnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(hOld);
}

// A picture is centred in rc whatever nFormat says; the format applies to text only. Text beyond
// 511 characters is cut, as the buffer also holds the terminator.
void CButtonImpl::DrawLabel(HWND hWnd, HDC hDC, RECT rc, UINT nFormat)
{
    if (DrawImage(hWnd, hDC, rc))
        return;
    WCHAR szText[512];
    const int n = static_cast<int>(DefWindowProcW(hWnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(szText)));
    SetBkMode(hDC, TRANSPARENT);
    // Set here for each label, so it overrides a text colour put into the DC earlier.
    SetTextColor(hDC, GetSysColor(IsWindowEnabled(hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(hDC, szText, n, &rc, nFormat);
}

void CButtonImpl::PaintPush(HWND hWnd, HDC hDC, const RECT& rcClient)
{
    RECT rc = rcClient;
    FillRect(hDC, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const bool bDefault = Type(hWnd) == BS_DEFPUSHBUTTON;
    // The default button spends its outer pixel on a dark frame, and everything after is laid out
    // inside it. In a 75 by 23 button rc becomes 1, 1, 74, 22 and the focus rectangle 4, 4, 71,
    // 19.
    if (bDefault) {
        FrameRect(hDC, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rc, -1, -1);
    }
    if (m_bPushed) {
        FrameRect(hDC, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT rcEdge = rc;
        DrawEdge(hDC, &rcEdge, EDGE_RAISED, BF_RECT);
    }
    RECT rcText = rc;
    // Moving the label one pixel right and down, along with the flat frame, gives the pressed
    // look. The focus rectangle stays put because it is taken from rc.
    if (m_bPushed)
        OffsetRect(&rcText, 1, 1);
    DrawLabel(hWnd, hDC, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (m_bFocus) {
        RECT rcFocus = rc;
        InflateRect(&rcFocus, -3, -3);
        DrawFocusRect(hDC, &rcFocus);
    }
}

void CButtonImpl::PaintBox(HWND hWnd, HDC hDC, const RECT& rcClient)
{
    lumora::controls::FillBackground(hWnd, hDC, WM_CTLCOLORSTATIC);
    // Centres the box vertically: in a client area 17 pixels high, y is (17 - 13) / 2 = 2 and the
    // box covers rows 2 to 14.
    const int y = (rcClient.bottom - kBoxSize) / 2;
    RECT rcBox{0, y, kBoxSize, y + kBoxSize};
    const bool bEnabled = IsWindowEnabled(hWnd) != FALSE;
    if (IsRadio(hWnd)) {
        // The first brush and pen replaced are kept and put back at the end, so the DC leaves as
        // it came. The black brush selected in between needs no saving, and system and stock
        // objects aren't deleted.
        HGDIOBJ hOldBrush = SelectObject(hDC, GetSysColorBrush(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
        HGDIOBJ hOldPen = SelectObject(hDC, GetStockObject(BLACK_PEN));
        Ellipse(hDC, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
        if (m_nCheck) {
            SelectObject(hDC, GetStockObject(BLACK_BRUSH));
            // Four pixels off each side of the 13 pixel circle leave a dot in a 5 pixel square.
            Ellipse(hDC, rcBox.left + 4, rcBox.top + 4, rcBox.right - 4, rcBox.bottom - 4);
        }
        SelectObject(hDC, hOldPen);
        SelectObject(hDC, hOldBrush);
    } else {
        FillRect(hDC, &rcBox, GetSysColorBrush(bEnabled && m_nCheck != BST_INDETERMINATE ? COLOR_WINDOW : COLOR_BTNFACE));
        RECT rcEdge = rcBox;
        DrawEdge(hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
        if (m_nCheck) {
            // A tick three pixels thick.
            const COLORREF cr = GetSysColor(m_nCheck == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
            // Offsets from the corner of the box, each the top of a three pixel column. With d
            // added they span 3 to 9 both ways, clear of the sunken edge.
            static const POINT kTick[] = {{3, 5}, {4, 6}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}};
            for (const POINT& pt : kTick)
                for (int d = 0; d < 3; ++d)
                    SetPixelV(hDC, rcBox.left + pt.x, rcBox.top + pt.y + d, cr);
        }
    }
    RECT rcText = rcClient;
    rcText.left = kBoxSize + 4;
    DrawLabel(hWnd, hDC, rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (m_bFocus) {
        RECT rcFocus = rcText;
        DrawTextW(hDC, u"", 0, &rcFocus, DT_CALCRECT);
        DrawFocusRect(hDC, &rcText);
    }
}

void CButtonImpl::PaintGroup(HWND hWnd, HDC hDC, const RECT& rcClient)
{
    TEXTMETRICW tm{};
    GetTextMetricsW(hDC, &tm);
    // The top line of the frame runs through the middle of the caption: with a text height of 16
    // it lies at row 8.
    const int yLine = tm.tmHeight / 2;
    RECT rcFrame{rcClient.left, rcClient.top + yLine, rcClient.right, rcClient.bottom};
    DrawEdge(hDC, &rcFrame, EDGE_ETCHED, BF_RECT);
    WCHAR szText[256];
    const int n = static_cast<int>(DefWindowProcW(hWnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(szText)));
    if (n == 0)
        return;
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hDC, szText, n, &sz);
    // The order matters: the frame is drawn first, this strip then breaks its top line, and the
    // text goes on the strip. A caption 40 pixels wide gets a strip from 8 to 52 with text from
    // 10, a gap of two pixels on either side.
    RECT rcText{8, 0, 8 + sz.cx + 4, tm.tmHeight};
    HBRUSH hbr = lumora::controls::PrepareColors(hWnd, hDC, WM_CTLCOLORSTATIC);
    FillRect(hDC, &rcText, hbr ? hbr : GetSysColorBrush(COLOR_BTNFACE));
    rcText.left += 2;
    DrawLabel(hWnd, hDC, rcText, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

void CButtonImpl::Paint(HWND hWnd, HDC hDC)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    const DWORD t = Type(hWnd);
    if (t == BS_OWNERDRAW) {
        // The parent draws in this DC while SendMessageW waits. The structure is on the stack, so
        // its pointer is good only during that call.
        DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hWnd)), 0, ODA_DRAWENTIRE,
                           (m_bPushed ? ODS_SELECTED : 0u) | (m_bFocus ? ODS_FOCUS : 0u) | (IsWindowEnabled(hWnd) ? 0u : ODS_DISABLED),
                           hWnd, hDC, rc, 0};
        SendMessageW(GetParent(hWnd), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(hWnd)), reinterpret_cast<LPARAM>(&dis));
    } else if (t == BS_GROUPBOX) {
        PaintGroup(hWnd, hDC, rc);
    } else if (IsCheck(hWnd) || IsRadio(hWnd)) {
        PaintBox(hWnd, hDC, rc);
    } else {
        PaintPush(hWnd, hDC, rc);
    }
}

// State changes invalidate instead of drawing, so several in a row can end in one WM_PAINT.
LRESULT CButtonImpl::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_GETDLGCODE: {
        const DWORD t = Type(hWnd);
        if (t == BS_GROUPBOX)
            return DLGC_STATIC;
        if (IsRadio(hWnd))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        // Has to come before the IsPush test, which is true for default push buttons as well.
        if (t == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (IsPush(hWnd))
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    case BM_GETCHECK:
        return (IsCheck(hWnd) || IsRadio(hWnd)) ? m_nCheck : 0;
    case BM_SETCHECK: {
        if (!IsCheck(hWnd) && !IsRadio(hWnd))
            return 0;
        int n = static_cast<int>(wParam);
        // Only three-state boxes can hold the indeterminate value; for the others a 2 is stored as
        // 1.
        if (n == BST_INDETERMINATE && Type(hWnd) != BS_3STATE && Type(hWnd) != BS_AUTO3STATE)
            n = BST_CHECKED;
        if (m_nCheck != n) {
            m_nCheck = n;
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        // A checked radio button takes the tab stop of its group.
        if (IsRadio(hWnd)) {
            // Done even if the check state was the same already. Setting a radio button this way
            // doesn't uncheck its neighbours; Click does that.
            const LONG_PTR dwStyle = GetWindowLongPtrW(hWnd, GWL_STYLE);
            SetWindowLongPtrW(hWnd, GWL_STYLE, n ? (dwStyle | WS_TABSTOP) : (dwStyle & ~static_cast<LONG_PTR>(WS_TABSTOP)));
        }
        return 0;
    }
    case BM_GETSTATE:
        return m_nCheck | (m_bPushed ? BST_PUSHED : 0) | (m_bFocus ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // Changes the look only: no click follows and the parent isn't told.
        m_bPushed = wParam != 0;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case BM_SETSTYLE: {
        const LONG_PTR dwStyle = GetWindowLongPtrW(hWnd, GWL_STYLE);
        // Button styles live in the low 16 bits and general window styles above them. A style of
        // 0x50010000 with wParam 1 becomes 0x50010001, so visibility and tab stop survive.
        SetWindowLongPtrW(hWnd, GWL_STYLE, (dwStyle & ~static_cast<LONG_PTR>(0xFFFF)) | static_cast<LONG_PTR>(wParam & 0xFFFF));
        if (lParam)
            InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    }
    case BM_SETIMAGE:
        return SetImage(hWnd, wParam, reinterpret_cast<HANDLE>(lParam));
    case BM_GETIMAGE:
        return wParam == IMAGE_ICON     ? reinterpret_cast<LRESULT>(m_hIcon)
               : wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(m_hBitmap)
                                        : 0;
    case BM_CLICK:
        if (IsWindowEnabled(hWnd))
            Click(hWnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Type(hWnd) == BS_GROUPBOX)
            return 0;
        SetFocus(hWnd);
        // With the capture, moves and the release arrive here even when the pointer has left the
        // button.
        SetCapture(hWnd);
        m_bTracking = true;
        m_bPushed = true;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        if (m_bTracking) {
            RECT rc;
            GetClientRect(hWnd, &rc);
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool bInside = pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
            // Repaints only when the pointer crosses the border. A release outside finds m_bPushed
            // false and doesn't click; dragging back in arms the button again.
            if (bInside != m_bPushed) {
                m_bPushed = bInside;
                InvalidateRect(hWnd, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_bTracking) {
            // Read before the flags are cleared. They are cleared before ReleaseCapture, whose
            // WM_CAPTURECHANGED then finds no press to cancel, and Click runs once the button is
            // up again.
            const bool bClick = m_bPushed;
            m_bTracking = false;
            m_bPushed = false;
            ReleaseCapture();
            InvalidateRect(hWnd, nullptr, TRUE);
            if (bClick)
                Click(hWnd);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the press is dropped without a click. Taking the
        // capture again for this same window doesn't count.
        if (m_bTracking && reinterpret_cast<HWND>(lParam) != hWnd) {
            m_bTracking = false;
            m_bPushed = false;
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_KEYDOWN:
        // A held key repeats WM_KEYDOWN; the test on m_bPushed lets only the first one act. The
        // click waits for the key to come up.
        if (wParam == VK_SPACE && !m_bPushed) {
            m_bPushed = true;
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && m_bPushed) {
            m_bPushed = false;
            InvalidateRect(hWnd, nullptr, TRUE);
            Click(hWnd);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_bFocus = nMsg == WM_SETFOCUS;
        // Losing the focus with the space bar down cancels the press, so a later WM_KEYUP doesn't
        // click. A mouse press is left to the capture messages.
        if (!m_bFocus && m_bPushed && !m_bTracking)
            m_bPushed = false;
        InvalidateRect(hWnd, nullptr, TRUE);
        if (GetWindowLongPtrW(hWnd, GWL_STYLE) & BS_NOTIFY)
            lumora::controls::NotifyParent(hWnd, m_bFocus ? BN_SETFOCUS : BN_KILLFOCUS);
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default handling goes first so that the repaint finds the new text or state.
        const LRESULT lr = DefWindowProcW(hWnd, nMsg, wParam, lParam);
        InvalidateRect(hWnd, nullptr, TRUE);
        return lr;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased to avoid a flash before WM_PAINT; PaintPush and
        // PaintBox fill their own area.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = BeginPaint(hWnd, &ps);
        if (hDC)
            Paint(hWnd, hDC);
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

CControlImpl* CreateButton() { return new CButtonImpl; }

} // namespace
} // namespace lumora::button

namespace lumora::controls {
void RegisterButtonClass()
{
    // With CS_DBLCLKS the second press of a fast pair arrives as WM_LBUTTONDBLCLK, which WndProc
    // treats like WM_LBUTTONDOWN, so rapid clicks all count.
    LumoraRegisterControlClass(u"BUTTON", CS_DBLCLKS | CS_PARENTDC, LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::button::CreateButton);
}
} // namespace lumora::controls
