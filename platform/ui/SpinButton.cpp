/*
 * Implements the up-down control: two arrow halves that step a number, which can be shown in and
 * read back from a buddy window. WndProc takes the messages; a click or an arrow key leads to
 * Step, which rereads the buddy, asks the parent, moves the position, and then updates the buddy
 * and tells the parent. To catch arrow keys the buddy's window procedure is replaced, and a shared
 * map links a hooked buddy to its control and its former procedure.
 */
#include "platform/ui/SpinButton.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/base/Number.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace lumora::spin {
namespace {

// UDS_ARROWKEYS: the buddy's Up and Down keys step the control. The buddy's procedure is
// chained to catch them, and unchained when the buddy changes or either window goes.
struct BuddyHook {
    HWND hSpin = nullptr;
    WNDPROC pfnPrevious = nullptr;
};

// Allocated once and not freed, so a window destroyed while the program exits can still be looked
// up here.
std::map<HWND, BuddyHook>& BuddyHooks()
{
    static auto* pHooks = new std::map<HWND, BuddyHook>;
    return *pHooks;
}

LRESULT SpinBuddyProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto& hooks = BuddyHooks();
    const auto it = hooks.find(hWnd);
    if (it == hooks.end())
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    // A copy, because the WM_NCDESTROY branch erases the entry before pfnPrevious is used for the
    // last call.
    const BuddyHook hook = it->second;
    // The key stops here: the buddy's former procedure does not see it, so the caret of an edit
    // field stays put.
    if (nMsg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindow(hook.hSpin)) {
        SendMessageW(hook.hSpin, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    if (nMsg == WM_NCDESTROY) {
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.pfnPrevious));
        hooks.erase(hWnd);
    }
    return CallWindowProcW(hook.pfnPrevious, hWnd, nMsg, wParam, lParam);
}

void HookBuddy(HWND hSpin, HWND hBuddy)
{
    // Hooking a window twice would store SpinBuddyProc as its own predecessor, and a message
    // passed on would then call it without end.
    if (!IsWindow(hBuddy) || BuddyHooks().count(hBuddy))
        return;
    const auto pfn = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hBuddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpinBuddyProc)));
    BuddyHooks()[hBuddy] = BuddyHook{hSpin, pfn};
}

void UnhookBuddy(HWND hSpin, HWND hBuddy)
{
    auto& hooks = BuddyHooks();
    const auto it = hooks.find(hBuddy);
    if (it == hooks.end() || it->second.hSpin != hSpin)
        return;
    // A procedure chained after ours keeps ours below it, which then only passes messages on.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hBuddy, GWLP_WNDPROC)) == &SpinBuddyProc) {
        SetWindowLongPtrW(hBuddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.pfnPrevious));
        hooks.erase(it);
    } else {
        // The entry must stay, since the later procedure may still call SpinBuddyProc, which finds
        // pfnPrevious in it.
        it->second.hSpin = nullptr;
    }
}

class CSpinImpl : public CControlImpl {
public:
    LRESULT WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD Style(HWND hWnd) const { return static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE)); }
    HWND SetBuddy(HWND hWnd, HWND hBuddy);
    void ShowPosInBuddy() const;
    // Reads the buddy's number back; false when its text is no number in range.
    bool ReadBuddy(int* pnPos) const;
    void Step(HWND hWnd, bool bUpper);
    void Paint(HWND hWnd, HDC hDC);

    int m_nLower = 100;  // the default range runs backwards
    int m_nUpper = 0;
    int m_nPos = 0;
    int m_nBase = 10;
    HWND m_hBuddy = nullptr;
    int m_nPressed = 0;  // 1 upper arrow, 2 lower arrow
    bool m_bThousands = true;
};

void CSpinImpl::ShowPosInBuddy() const
{
    if (!m_hBuddy || !IsWindow(m_hBuddy))
        return;
    CString str;
    if (m_nBase == 16) {
        str.Format(u"0x%04X", static_cast<unsigned>(m_nPos));
    } else {
        str.Format(u"%d", m_nPos);
        if (m_bThousands && std::abs(m_nPos) >= 1000) {
            // Thousands separated unless UDS_NOTHOUSANDS.
            const bool bNegative = m_nPos < 0;
            CString strDigits = bNegative ? str.Mid(1) : str;
            CString strGrouped;
            // A comma goes in wherever a multiple of three digits is left: 1234567 has 7, so
            // commas come before the digits at index 1 and 4, giving 1,234,567. The sign was taken
            // off first, or -123456 would become -,123,456.
            for (int i = 0; i < strDigits.GetLength(); ++i) {
                if (i > 0 && (strDigits.GetLength() - i) % 3 == 0)
                    strGrouped += u',';
                strGrouped += strDigits[i];
            }
            str = bNegative ? CString(u"-") + strGrouped : strGrouped;
        }
    }
    SetWindowTextW(m_hBuddy, str);
}

bool CSpinImpl::ReadBuddy(int* pnPos) const
{
    if (!m_hBuddy || !IsWindow(m_hBuddy))
        return false;
    const int nLength = GetWindowTextLengthW(m_hBuddy);
    std::vector<WCHAR> buf(static_cast<size_t>(nLength) + 1, 0);
    GetWindowTextW(m_hBuddy, buf.data(), nLength + 1);
    CString str(buf.data());
    // Undoes the grouping of ShowPosInBuddy: 1,234 is read as 1234.
    str.Remove(u',');
    str.Trim();
    LPCWSTR pEnd = nullptr;
    // Held in 64 bits, so a number too big for int fails the range check below instead of wrapping
    // into the range.
    const long long n = WcsToInt64(str.GetString(), &pEnd, m_nBase == 16 ? 16 : 10);
    // Text left over after the number makes the whole read fail and leaves *pnPos untouched.
    if (str.IsEmpty() || *pEnd != 0)
        return false;
    const int nMin = std::min(m_nLower, m_nUpper);
    const int nMax = std::max(m_nLower, m_nUpper);
    if (n < nMin || n > nMax)
        return false;
    *pnPos = static_cast<int>(n);
    return true;
}

HWND CSpinImpl::SetBuddy(HWND hWnd, HWND hBuddy)
{
    const HWND hOld = m_hBuddy;
    if (hOld)
        UnhookBuddy(hWnd, hOld);
    m_hBuddy = hBuddy;
    if (!hBuddy)
        return hOld;
    if (Style(hWnd) & UDS_ARROWKEYS)
        HookBuddy(hWnd, hBuddy);
    const DWORD dwStyle = Style(hWnd);
    if (dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        // The control sits on the buddy's edge and the buddy gives up that much width.
        RECT rcBuddy, rcSelf;
        GetWindowRect(hBuddy, &rcBuddy);
        GetWindowRect(hWnd, &rcSelf);
        HWND hParent = GetParent(hWnd);
        MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rcBuddy), 2);
        const int cx = rcSelf.right - rcSelf.left;
        const int cy = rcBuddy.bottom - rcBuddy.top;
        // The two windows overlap by 2 pixels. With a buddy from 10 to 110 and a control 16 wide,
        // right alignment narrows the buddy to 86, ending at 96, and puts the control from 94 to
        // 110; left alignment puts the control from 10 to 26 and the buddy from 24 to 110.
        if (dwStyle & UDS_ALIGNRIGHT) {
            MoveWindow(hBuddy, rcBuddy.left, rcBuddy.top, rcBuddy.right - rcBuddy.left - cx + 2, cy, TRUE);
            MoveWindow(hWnd, rcBuddy.right - cx, rcBuddy.top, cx, cy, TRUE);
        } else {
            MoveWindow(hBuddy, rcBuddy.left + cx - 2, rcBuddy.top, rcBuddy.right - rcBuddy.left - cx + 2, cy, TRUE);
            MoveWindow(hWnd, rcBuddy.left, rcBuddy.top, cx, cy, TRUE);
        }
    }
    if (dwStyle & UDS_SETBUDDYINT)
        ShowPosInBuddy();
    return hOld;
}

void CSpinImpl::Step(HWND hWnd, bool bUpper)
{
    // A number typed into the buddy becomes the starting point; unreadable text leaves the last
    // position in use.
    if (Style(hWnd) & UDS_SETBUDDYINT) {
        int n = 0;
        if (ReadBuddy(&n))
            m_nPos = n;
    }
    // The upper arrow moves towards the upper end of the range, whichever way it runs.
    const int nDirection = m_nUpper >= m_nLower ? 1 : -1;
    // With the default range, lower 100 and upper 0, the upper arrow gives -1, so 50 becomes 49.
    const int nDelta = bUpper ? nDirection : -nDirection;
    // The parent may change iDelta in nm, which is read again below, or refuse the step with a
    // nonzero answer.
    NMUPDOWN nm{{hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(hWnd)), UDN_DELTAPOS}, m_nPos, nDelta};
    HWND hParent = GetParent(hWnd);
    if (hParent && SendMessageW(hParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)))
        return;  // refused
    // The parent's handler may have destroyed the control, and no member may be used after that.
    if (!IsWindow(hWnd))
        return;
    const int nMin = std::min(m_nLower, m_nUpper);
    const int nMax = std::max(m_nLower, m_nUpper);
    // Summed in 64 bits, since a delta set by the parent could overflow an int. Going past an end
    // stops there, or with UDS_WRAP lands on the other end: in 0 to 10, 8 plus 5 gives 10, or 0
    // when wrapping.
    long long nNew = static_cast<long long>(m_nPos) + nm.iDelta;
    if (nNew > nMax)
        nNew = (Style(hWnd) & UDS_WRAP) ? nMin : nMax;
    else if (nNew < nMin)
        nNew = (Style(hWnd) & UDS_WRAP) ? nMax : nMin;
    m_nPos = static_cast<int>(nNew);
    if (Style(hWnd) & UDS_SETBUDDYINT)
        ShowPosInBuddy();
    const UINT nScrollMsg = (Style(hWnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    if (hParent) {
        // Only the low 16 bits fit here; a wider position has to be asked for with UDM_GETPOS32.
        SendMessageW(hParent, nScrollMsg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(hWnd));
        if (IsWindow(hParent))
            SendMessageW(hParent, nScrollMsg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(hWnd));
    }
}

void CSpinImpl::Paint(HWND hWnd, HDC hDC)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    const bool bHorizontal = (Style(hWnd) & UDS_HORZ) != 0;
    RECT rcFirst = rc, rcSecond = rc;
    if (bHorizontal) {
        rcFirst.right = rcSecond.left = (rc.left + rc.right) / 2;
    } else {
        rcFirst.bottom = rcSecond.top = (rc.top + rc.bottom) / 2;
    }
    const int nColor = IsWindowEnabled(hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    for (int i = 0; i < 2; ++i) {
        RECT r = i == 0 ? rcFirst : rcSecond;
        FillRect(hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
        RECT rEdge = r;
        DrawEdge(hDC, &rEdge, m_nPressed == i + 1 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // A small triangle: up (or left) on the first half, down (or right) on the second.
        const int cx = (r.left + r.right) / 2;
        const int cy = (r.top + r.bottom) / 2;
        // Three lines, 1, 3 and 5 pixels long, form the triangle. For the up arrow they run from
        // cy - 1 down to cy + 1; for the down arrow the shortest lies at cy + 1.
        for (int k = 0; k < 3; ++k) {
            RECT rLine;
            if (bHorizontal) {
                const int x = i == 0 ? cx - 1 + k : cx + 1 - k;
                rLine = RECT{x, cy - k, x + 1, cy + k + 1};
            } else {
                const int y = i == 0 ? cy - 1 + k : cy + 1 - k;
                rLine = RECT{cx - k, y, cx + k + 1, y + 1};
            }
            FillRect(hDC, &rLine, GetSysColorBrush(nColor));
        }
    }
}

LRESULT CSpinImpl::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_CREATE:
        // Read once here, so changing UDS_NOTHOUSANDS later has no effect; the other styles are
        // read when they are needed.
        m_bThousands = !(Style(hWnd) & UDS_NOTHOUSANDS);
        // The automatic buddy is the window just before this one in the z-order.
        if (Style(hWnd) & UDS_AUTOBUDDY)
            SetBuddy(hWnd, GetWindow(hWnd, GW_HWNDPREV));
        return 0;
    case WM_GETDLGCODE:
        return (Style(hWnd) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case WM_KEYDOWN:
        if ((Style(hWnd) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN))
            Step(hWnd, wParam == VK_UP);
        return 0;
    case WM_DESTROY:
        // Takes the hook off while m_hBuddy still names the window that carries it.
        if (m_hBuddy)
            UnhookBuddy(hWnd, m_hBuddy);
        m_hBuddy = nullptr;
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    // The low word is the upper limit and the high word the lower, while UDM_SETRANGE32 has the
    // lower in wParam. Neither moves the position, which is brought into the range when it is next
    // set or stepped.
    case UDM_SETRANGE:
        m_nUpper = static_cast<short>(LOWORD(lParam));
        m_nLower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_SETRANGE32:
        m_nLower = static_cast<int>(wParam);
        m_nUpper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE:
        return MAKELRESULT(static_cast<WORD>(m_nUpper), static_cast<WORD>(m_nLower));
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_nLower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_nUpper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int nOld = m_nPos;
        const int nNew = nMsg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        // std::clamp needs its bounds in order, and the range may run backwards.
        m_nPos = std::clamp(nNew, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
        if (Style(hWnd) & UDS_SETBUDDYINT)
            ShowPosInBuddy();
        return nOld;
    }
    case UDM_GETPOS: {
        int n = m_nPos;
        bool bError = false;
        if (m_hBuddy && (Style(hWnd) & UDS_SETBUDDYINT)) {
            // Takes up a number typed into the buddy. If it cannot be read, the last position is
            // returned with 1 in the high word.
            bError = !ReadBuddy(&n);
            if (!bError)
                m_nPos = n;
        }
        return MAKELRESULT(static_cast<WORD>(m_nPos), bError ? 1 : 0);
    }
    case UDM_GETPOS32: {
        int n = m_nPos;
        bool bError = false;
        if (m_hBuddy && (Style(hWnd) & UDS_SETBUDDYINT)) {
            bError = !ReadBuddy(&n);
            if (!bError)
                m_nPos = n;
        }
        // TRUE here means that the buddy could not be read, not that the call succeeded.
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = bError ? TRUE : FALSE;
        return m_nPos;
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(hWnd, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_hBuddy);
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        const int nOld = m_nBase;
        m_nBase = static_cast<int>(wParam);
        return nOld;
    }
    case UDM_GETBASE:
        return m_nBase;
    case WM_LBUTTONDOWN: {
        RECT rc;
        GetClientRect(hWnd, &rc);
        const bool bHorizontal = (Style(hWnd) & UDS_HORZ) != 0;
        const bool bFirst = bHorizontal ? GET_X_LPARAM(lParam) < (rc.left + rc.right) / 2
                                        : GET_Y_LPARAM(lParam) < (rc.top + rc.bottom) / 2;
        m_nPressed = bFirst ? 1 : 2;
        InvalidateRect(hWnd, nullptr, TRUE);
        SetCapture(hWnd);
        // The upper (or, horizontally, the right) half steps up.
        Step(hWnd, bHorizontal ? !bFirst : bFirst);
        return 0;
    }
    case WM_LBUTTONUP:
        if (m_nPressed) {
            m_nPressed = 0;
            ReleaseCapture();
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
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

// Each call makes a new object with its own range, position and buddy.
CControlImpl* CreateSpin() { return new CSpinImpl; }

} // namespace
} // namespace lumora::spin

namespace lumora::controls {
void RegisterSpinButtonClass()
{
    LumoraRegisterControlClass(UPDOWN_CLASS, CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), nullptr, lumora::spin::CreateSpin);
}
} // namespace lumora::controls
