// The key and mouse state, and input delivery.
#include "platform/ui/Input.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/base/Time.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowData;

namespace lumora::input {
namespace {

// Each key has one state byte: the high bit means down, the low bit means toggled. This is the
// Win32 GetKeyboardState layout, so that function can hand the bytes out unchanged.
constexpr BYTE kKeyDown = 0x80;
constexpr BYTE kKeyToggled = 0x01;

// Reads arrKeys, which changes as soon as input is injected. WasDown reads arrMessageKeys, which
// for keys normally changes only when the key message is noted.
bool IsDown(UINT vk) { return (State().arrKeys[vk & 0xFF] & kKeyDown) != 0; }

// The flags come from the injection-time table. LumoraInjectMouseButton updates that table before
// it posts, so a left press carries MK_LBUTTON and a left release doesn't.
WPARAM MouseKeyFlags()
{
    WPARAM w = 0;
    if (IsDown(VK_LBUTTON)) w |= MK_LBUTTON;
    if (IsDown(VK_RBUTTON)) w |= MK_RBUTTON;
    if (IsDown(VK_MBUTTON)) w |= MK_MBUTTON;
    if (IsDown(VK_SHIFT)) w |= MK_SHIFT;
    if (IsDown(VK_CONTROL)) w |= MK_CONTROL;
    return w;
}

// The window that gets the mouse at a point: the capture window, else the deepest window
// there whose parents and itself are enabled (a disabled control passes the mouse to its
// parent; a disabled top-level window takes nothing).
HWND MouseTarget(POINT pt, int* pnHit)
{
    auto& s = State();
    *pnHit = HTCLIENT;
    // The capture window wins wherever the pointer is and is not hit-tested, so its hit code stays
    // HTCLIENT.
    if (s.hCapture && IsWindow(s.hCapture))
        return s.hCapture;
    HWND h = WindowFromPoint(pt);
    if (!h)
        return nullptr;
    std::vector<HWND> arrChain;  // the window, its parent, ..., its top-level window
    for (WindowData* p = Lookup(h); p && p->hWnd != s.hDesktop; p = Lookup(p->hParent))
        arrChain.push_back(p->hWnd);
    if (arrChain.empty())
        return nullptr;
    // The window is returned even though it is disabled: callers still send it WM_SETCURSOR, and
    // HTERROR tells them to post no mouse message.
    if (Lookup(arrChain.back())->dwStyle & WS_DISABLED) {
        *pnHit = HTERROR;
        return arrChain.back();
    }
    // The walk goes outwards and the last match wins, so h ends as the parent of the outermost
    // disabled window. With an edit in a disabled group in a dialog, i = 1 picks the dialog
    // although the edit itself is enabled.
    for (size_t i = 0; i + 1 < arrChain.size(); ++i)
        if (Lookup(arrChain[i])->dwStyle & WS_DISABLED)
            h = arrChain[i + 1];
    // A window that answers HTTRANSPARENT lets the mouse through to its parent.
    while (h) {
        // This runs the window's own code at once, which may destroy it, so the window is looked
        // up again before its style and parent are read.
        const LRESULT nHit = SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        *pnHit = static_cast<int>(nHit);
        WindowData* p = Lookup(h);
        if (nHit != HTTRANSPARENT || !p || !(p->dwStyle & WS_CHILD))
            break;
        h = p->hParent;
    }
    // A top-level window has no parent to pass the mouse to, so its transparent answer counts as a
    // client hit.
    if (*pnHit == HTTRANSPARENT)
        *pnHit = HTCLIENT;
    return h;
}

// Client messages carry client coordinates. The others are moved by a constant offset, as both
// message groups run in the same order: WM_LBUTTONDOWN 0x201 - 0x200 + 0xA0 gives WM_NCLBUTTONDOWN
// 0xA1.
void PostMouse(HWND hWnd, UINT nClientMsg, int nHit, POINT ptScreen, WPARAM wExtra)
{
    if (nHit == HTCLIENT || State().hCapture == hWnd) {
        POINT pt = ptScreen;
        // While the mouse is captured the point can lie left of or above the client area. The WORD
        // casts keep the two's complement bits (-5 becomes 0xFFFB), so a receiver has to read the
        // coordinates as signed.
        ScreenToClient(hWnd, &pt);
        PostMessageW(hWnd, nClientMsg, MouseKeyFlags() | wExtra,
                     MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return;
    }
    // Outside the client area the non-client messages carry the hit code and screen point.
    PostMessageW(hWnd, nClientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(nHit),
                 MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y)));
}

// Sent rather than posted, so the window has chosen its cursor before the mouse message is queued.
// During capture nothing is sent and the cursor stays as the capturing window set it.
void SendSetCursor(HWND hWnd, int nHit, UINT nMouseMsg)
{
    if (State().hCapture)
        return;
    SendMessageW(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(static_cast<WORD>(nHit), nMouseMsg));
}

// A leave request is used up by one WM_MOUSELEAVE: the handle is cleared before posting, and the
// window must ask again. A null hNow, the pointer over no window, counts as leaving too.
void CheckMouseLeave(HWND hNow)
{
    auto& s = State();
    if (s.hTrackLeave && s.hTrackLeave != hNow) {
        HWND hLeft = s.hTrackLeave;
        s.hTrackLeave = nullptr;
        PostMessageW(hLeft, WM_MOUSELEAVE, 0, 0);
    }
    s.hLastMouse = hNow;
}

UINT ButtonMessage(UINT nButton, bool bDown)
{
    switch (nButton) {
    case VK_RBUTTON:
        return bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case VK_MBUTTON:
        return bDown ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    // Any button code other than right or middle is treated as the left button.
    default:
        return bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

// The earlier press is described by the four last-click fields that LumoraInjectMouseButton
// stores. Window, message, time and place must all match.
bool IsDoubleClick(HWND hWnd, UINT nDownMsg, POINT pt, DWORD dwTime)
{
    auto& s = State();
    WindowData* p = Lookup(hWnd);
    if (!p || !p->pClass || !(p->pClass->nStyle & CS_DBLCLKS))
        return false;
    if (s.nLastClickMessage != nDownMsg || s.hLastClick != hWnd)
        return false;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, or 32 ms.
    if (dwTime - s.dwLastClickTime > s.nDoubleClickTime)
        return false;
    const int cx = GetSystemMetrics(SM_CXDOUBLECLK);
    const int cy = GetSystemMetrics(SM_CYDOUBLECLK);
    // PtInRect leaves out the right and bottom edges, so a box 4 wide accepts x from 2 left of the
    // first click to 1 right of it.
    const CRect rcBox(s.ptLastClick.x - cx / 2, s.ptLastClick.y - cy / 2, s.ptLastClick.x + cx / 2,
                      s.ptLastClick.y + cy / 2);
    return rcBox.PtInRect(pt) != FALSE;
}

void ActivateForClick(HWND hTarget, int nHit, UINT nMsg)
{
    WindowData* p = Lookup(hTarget);
    if (!p)
        return;
    // Activation concerns the top-level window, but the question goes to the window that was
    // clicked. An already active or disabled root is not asked about.
    WindowData* pRoot = lumora::ui::RootOf(p);
    if (!pRoot || pRoot->hWnd == State().hActive || (pRoot->dwStyle & WS_DISABLED))
        return;
    const LRESULT nActivate = SendMessageW(hTarget, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(pRoot->hWnd),
                                           MAKELPARAM(static_cast<WORD>(nHit), nMsg));
    if (nActivate == MA_ACTIVATE || nActivate == MA_ACTIVATEANDEAT)
        if (IsWindow(pRoot->hWnd))
            SetActiveWindow(pRoot->hWnd);
}

// Returns the keyboard scan code of a virtual key, or 0 for a key it doesn't know. MapVirtualKeyW
// also searches it backwards, so a changed code affects both directions.
UINT ScanCode(UINT vk)
{
    static const BYTE kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (vk >= 'A' && vk <= 'Z')
        return kLetters[vk - 'A'];
    // The digit row starts with 1, so '3' gives 0x04 and '9' gives 0x0A. Zero comes after nine on
    // the keyboard and has its own case.
    if (vk >= '1' && vk <= '9')
        return 0x02 + (vk - '1');
    switch (vk) {
    case '0': return 0x0B;
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: case VK_LCONTROL: return 0x1D;
    case VK_SHIFT: case VK_LSHIFT: return 0x2A;
    case VK_RSHIFT: return 0x36;
    case VK_MENU: case VK_LMENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    default:
        if (vk >= VK_F1 && vk <= VK_F10)
            return 0x3B + (vk - VK_F1);
        return 0;
    }
}

// The navigation keys share their scan codes with the number pad, and the extended flag is what
// tells them apart in a key message.
bool IsExtendedKey(UINT vk)
{
    switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU: case VK_DIVIDE:
        return true;
    default:
        return false;
    }
}

void SetKey(BYTE* arrTable, UINT vk, bool bDown)
{
    BYTE& b = arrTable[vk & 0xFF];
    // The toggle flips only when the key goes from up to down, so auto-repeat leaves it alone.
    // From 0x00, a press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
    if (bDown && !(b & kKeyDown))
        b ^= kKeyToggled;
    b = static_cast<BYTE>(bDown ? (b | kKeyDown) : (b & ~kKeyDown));
}

// The generic Shift, Ctrl and Alt keys follow their left and right keys.
void SetKeyWithGeneric(BYTE* arrTable, UINT vk, bool bDown)
{
    // A generic key injected directly changes only its own byte; the left and right keys keep
    // their state.
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        SetKey(arrTable, vk, bDown);
        return;
    }
    SetKey(arrTable, vk, bDown);
    // The generic key stays down while either side is held: with both Shift keys down, releasing
    // one leaves VK_SHIFT down. Only the down bit follows, not the toggle.
    auto follow = [arrTable](UINT vkGeneric, UINT vkLeft, UINT vkRight) {
        const bool bAny = ((arrTable[vkLeft] | arrTable[vkRight]) & kKeyDown) != 0;
        BYTE& b = arrTable[vkGeneric];
        b = static_cast<BYTE>(bAny ? (b | kKeyDown) : (b & ~kKeyDown));
    };
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) follow(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) follow(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    if (vk == VK_LMENU || vk == VK_RMENU) follow(VK_MENU, VK_LMENU, VK_RMENU);
}

// Whether a key was down as of the key message being handled.
bool WasDown(UINT vk) { return (State().arrMessageKeys[vk & 0xFF] & kKeyDown) != 0; }

} // namespace
} // namespace lumora::input

// ---- Key and cursor state ----------------------------------------------------------------------------

SHORT GetKeyState(int nVirtKey)
{
    // Answers from the message-time table, so a handler sees the keys as they were at its message
    // even if more input is already queued.
    const BYTE b = State().arrMessageKeys[static_cast<UINT>(nVirtKey) & 0xFF];
    // A down key makes the result negative, so tests for < 0 and for & 0x8000 both work. Down and
    // toggled gives 0xFF81, toggled alone gives 1.
    return static_cast<SHORT>(((b & lumora::input::kKeyDown) ? 0xFF80 : 0) | (b & lumora::input::kKeyToggled));
}

// Answers from the injection-time table, so it can differ from GetKeyState while key messages wait
// in the queue. The low bit stays zero here.
SHORT GetAsyncKeyState(int nVirtKey)
{
    const BYTE b = State().arrKeys[static_cast<UINT>(nVirtKey) & 0xFF];
    return static_cast<SHORT>((b & lumora::input::kKeyDown) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* pKeyState)
{
    if (!pKeyState)
        return FALSE;
    // The caller's buffer must hold 256 bytes.
    for (int i = 0; i < 256; ++i)
        pKeyState[i] = State().arrMessageKeys[i];
    return TRUE;
}

BOOL GetCursorPos(LPPOINT ppt)
{
    if (!ppt)
        return FALSE;
    *ppt = State().ptCursor;
    return TRUE;
}

// Only moves the stored position and posts nothing; LumoraInjectMouseMove adds the messages. On a
// screen 1920 wide, x is held to 0 to 1919.
BOOL SetCursorPos(int x, int y)
{
    const CSize sz = LumoraGetScreenSize();
    State().ptCursor = POINT{std::clamp(x, 0, static_cast<int>(sz.cx) - 1), std::clamp(y, 0, static_cast<int>(sz.cy) - 1)};
    return TRUE;
}

UINT GetDoubleClickTime() { return State().nDoubleClickTime; }

BOOL SetDoubleClickTime(UINT uInterval)
{
    // Zero restores the default of 500 ms.
    State().nDoubleClickTime = uInterval == 0 ? 500 : uInterval;
    return TRUE;
}

namespace {

// The US layout's punctuation keys and the keypad's operators.
struct OemKey {
    UINT vk;
    char cPlain;
    char cShifted;
};
// MapVirtualKeyW reads the plain column and CharFromKey reads both. The keypad operators repeat
// their character because Shift doesn't change them.
const OemKey kOemKeys[] = {{VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
                           {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                           {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
                           {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_MULTIPLY, '*', '*'},
                           {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},
                           {VK_DIVIDE, '/', '/'}};

} // namespace

UINT MapVirtualKeyW(UINT uCode, UINT uMapType)
{
    switch (uMapType) {
    case MAPVK_VK_TO_VSC:
        return lumora::input::ScanCode(uCode);
    case MAPVK_VSC_TO_VK:
        // The lowest matching key wins, so a shared code gives the generic key: 0x2A returns
        // VK_SHIFT, not VK_LSHIFT. Code 0 is refused because ScanCode uses it for unknown keys,
        // which would all match.
        for (UINT vk = 1; vk < 256; ++vk)
            if (lumora::input::ScanCode(vk) == uCode && uCode != 0)
                return vk;
        return 0;
    case MAPVK_VK_TO_CHAR:
        // The virtual key codes of letters, digits and space equal their character codes, with
        // letters in upper case.
        if ((uCode >= 'A' && uCode <= 'Z') || (uCode >= '0' && uCode <= '9') || uCode == VK_SPACE)
            return uCode;
        for (const OemKey& k : kOemKeys)
            if (k.vk == uCode)
                return static_cast<UINT>(k.cPlain);
        return 0;
    default:
        return 0;
    }
}

HKL GetKeyboardLayout(DWORD)
{
    // Simplified Chinese on a US keyboard: language 2052 in both words.
    return reinterpret_cast<HKL>(static_cast<ULONG_PTR>(0x08040804));
}

namespace lumora::ui {

BOOL CharFromKey(UINT vk, UINT nKeyFlags, WCHAR* pch)
{
    (void)nKeyFlags;
    // The modifiers are read as of the message being handled. If Shift down, A and Shift up are
    // all queued before the program reads them, A still comes out as a capital.
    const bool bShift = lumora::input::WasDown(VK_SHIFT);
    const bool bCtrl = lumora::input::WasDown(VK_CONTROL);
    const bool bAlt = lumora::input::WasDown(VK_MENU);
    const bool bCaps = (State().arrMessageKeys[VK_CAPITAL] & lumora::input::kKeyToggled) != 0;
    WCHAR ch = 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives a control character, from 1 for A to 26 for Z. Ctrl with Alt is
        // how AltGr arrives, so it falls through to the ordinary letter.
        if (bCtrl && !bAlt)
            ch = static_cast<WCHAR>(vk - 'A' + 1);
        else
            ch = static_cast<WCHAR>((bShift != bCaps) ? vk : vk + 32);
    } else if (vk >= '0' && vk <= '9') {
        // Indexed by the digit, so '2' picks the third character, '@'.
        static const char kShifted[] = ")!@#$%^&*(";
        if (bCtrl)
            return FALSE;
        ch = static_cast<WCHAR>(bShift ? kShifted[vk - '0'] : vk);
    } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        ch = static_cast<WCHAR>('0' + (vk - VK_NUMPAD0));
    } else {
        switch (vk) {
        case VK_SPACE: ch = u' '; break;
        case VK_RETURN: ch = bCtrl ? 10 : 13; break;
        case VK_BACK: ch = bCtrl ? 0x7F : 8; break;
        // Zero stands for no character, so Ctrl+Tab is rejected by the test below.
        case VK_TAB: ch = bCtrl ? 0 : 9; break;
        case VK_ESCAPE: ch = 27; break;
        default:
            for (const OemKey& k : kOemKeys)
                if (k.vk == vk && !bCtrl)
                    ch = static_cast<WCHAR>(bShift ? k.cShifted : k.cPlain);
            break;
        }
    }
    if (ch == 0)
        return FALSE;
    // The host's text input types the printable ones.
    if (State().bHostTypesText && ch >= 0x20 && ch != 0x7F)
        return FALSE;
    *pch = ch;
    return TRUE;
}

} // namespace lumora::ui

// ---- Injected input ------------------------------------------------------------------------------------

void LumoraInjectMouseMove(int x, int y)
{
    SetCursorPos(x, y);
    // Read back because SetCursorPos may have clamped the point to the screen.
    const POINT pt = State().ptCursor;
    int nHit = HTCLIENT;
    HWND h = lumora::input::MouseTarget(pt, &nHit);
    // Done before the null test, so a tracked window hears of the leave even when the pointer is
    // now over no window.
    lumora::input::CheckMouseLeave(h);
    if (!h)
        return;
    lumora::input::SendSetCursor(h, nHit, WM_MOUSEMOVE);
    // The WM_SETCURSOR handler has already run and may have destroyed the window.
    if (nHit == HTERROR || !IsWindow(h))
        return;
    lumora::input::PostMouse(h, WM_MOUSEMOVE, nHit, pt, 0);
}

void LumoraInjectMouseButton(UINT nButton, BOOL bDown, int x, int y)
{
    auto& s = State();
    // A click at a new place first produces the move, so leave, cursor and move messages come
    // before the button message.
    if (s.ptCursor.x != x || s.ptCursor.y != y)
        LumoraInjectMouseMove(x, y);
    const POINT pt = s.ptCursor;
    // Buttons count at once for both: drag loops ask GetKeyState while the button is held.
    lumora::input::SetKey(s.arrKeys, nButton, bDown != FALSE);
    lumora::input::SetKey(s.arrMessageKeys, nButton, bDown != FALSE);
    int nHit = HTCLIENT;
    HWND h = lumora::input::MouseTarget(pt, &nHit);
    UINT nMsg = lumora::input::ButtonMessage(nButton, bDown != FALSE);
    if (!h)
        return;
    if (nHit == HTERROR) {
        lumora::input::SendSetCursor(h, HTERROR, nMsg);
        return;  // a window disabled under a modal loop takes no clicks
    }
    if (bDown) {
        lumora::input::ActivateForClick(h, nHit, nMsg);
        // The activation handlers run inside the call above and may close the window that was
        // clicked.
        if (!IsWindow(h))
            return;
        const DWORD dwNow = GetTickCount();
        if (lumora::input::IsDoubleClick(h, nMsg, pt, dwNow)) {
            // The same offset of 2 fits every button: 0x201 becomes 0x203, and for the right
            // button 0x204 becomes 0x206. Clearing the stored message makes a third quick press a
            // plain press again, not a second double click.
            nMsg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
            s.nLastClickMessage = 0;
        } else {
            s.nLastClickMessage = nMsg;
            s.hLastClick = h;
            s.dwLastClickTime = dwNow;
            s.ptLastClick = pt;
        }
    }
    lumora::input::PostMouse(h, nMsg, nHit, pt, 0);
    // Posted after the button-up message so the program handles that first. It carries the screen
    // point, unlike the client point of the button message.
    if (!bDown && nButton == VK_RBUTTON && nHit == HTCLIENT)
        PostMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

void LumoraInjectMouseWheel(int nDelta, int x, int y)
{
    SetCursorPos(x, y);
    const POINT pt = State().ptCursor;
    // The wheel goes to the focus window wherever the pointer is; the window under the pointer
    // gets it only when nothing has the focus.
    HWND h = State().hFocus;
    if (!h) {
        int nHit = HTCLIENT;
        h = lumora::input::MouseTarget(pt, &nHit);
    }
    if (!h)
        return;
    // The high word holds the signed turn, so -120 travels as 0xFF88. The point stays in screen
    // coordinates.
    PostMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(lumora::input::MouseKeyFlags()), static_cast<WORD>(nDelta)),
                 MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

void LumoraInjectKey(UINT nVirtKey, BOOL bDown)
{
    // Read before the table is updated, as it decides the repeat flag below.
    const bool bWasDown = lumora::input::IsDown(nVirtKey);
    auto& s = State();
    // Only the injection-time table changes here. The message-time table follows in
    // NoteKeyMessage.
    lumora::input::SetKeyWithGeneric(s.arrKeys, nVirtKey, bDown != FALSE);
    const bool bAlt = lumora::input::IsDown(VK_MENU);
    const bool bCtrl = lumora::input::IsDown(VK_CONTROL);
    HWND h = s.hFocus;
    // Ctrl with Alt counts as typing, not as a system key. The VK_MENU test is needed for the
    // release of Alt, when bAlt is already false.
    bool bSys = (bAlt && !bCtrl) || nVirtKey == VK_F10 || nVirtKey == VK_MENU;
    if (!h) {
        // Without a focus window the active window gets the keys as system keys.
        h = s.hActive;
        bSys = true;
    }
    if (!h) {
        // No message will be posted, so NoteKeyMessage would not see this key; the message-time
        // table is updated at once instead.
        lumora::input::SetKeyWithGeneric(s.arrMessageKeys, nVirtKey, bDown != FALSE);
        return;
    }
    // These flags become the high word of lParam, above a repeat count of 1. A fresh press of the
    // Left key gives 0x4B with KF_EXTENDED, 0x14B, so lParam is 0x014B0001.
    UINT nFlags = lumora::input::ScanCode(nVirtKey) & 0xFF;
    if (lumora::input::IsExtendedKey(nVirtKey))
        nFlags |= KF_EXTENDED;
    if (bAlt)
        nFlags |= KF_ALTDOWN;
    if (bWasDown)
        nFlags |= KF_REPEAT;
    // A key being released was down before, so both bits are set.
    if (!bDown)
        nFlags |= KF_UP | KF_REPEAT;
    const UINT nMsg = bDown ? (bSys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSys ? WM_SYSKEYUP : WM_KEYUP);
    PostMessageW(h, nMsg, nVirtKey, MAKELPARAM(1, nFlags));
}

void LumoraInjectText(LPCWSTR pszText)
{
    HWND h = State().hFocus;
    if (!h || !pszText)
        return;
    // The key tables are not touched. A character outside the basic plane arrives as two messages,
    // one for each surrogate.
    for (const WCHAR* p = pszText; *p; ++p)
        PostMessageW(h, WM_CHAR, *p, 1);
}

void LumoraSetHostTypesText(BOOL bTypesText) { State().bHostTypesText = bTypesText != FALSE; }

void LumoraSetKeyState(UINT nVirtKey, BOOL bDown, BOOL bToggled)
{
    // Overwrites the whole byte in both tables, toggle included. Generic keys don't follow here:
    // setting VK_LSHIFT leaves VK_SHIFT as it was.
    const BYTE b = static_cast<BYTE>((bDown ? lumora::input::kKeyDown : 0) | (bToggled ? lumora::input::kKeyToggled : 0));
    State().arrKeys[nVirtKey & 0xFF] = b;
    State().arrMessageKeys[nVirtKey & 0xFF] = b;
}

// Brings the message-time table up to this message, so it must run for each key message, in queue
// order, before the message is translated or handled. Other messages change nothing.
void lumora::ui::NoteKeyMessage(const MSG& msg)
{
    const bool bDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (bDown || msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
        lumora::input::SetKeyWithGeneric(State().arrMessageKeys, static_cast<UINT>(msg.wParam & 0xFF), bDown);
}

// The capture handle is simply cleared, so its holder gets no message. Cursor position, focus and
// active window stay as they are.
void LumoraResetInputState()
{
    auto& s = State();
    for (BYTE& b : s.arrKeys)
        b = 0;
    for (BYTE& b : s.arrMessageKeys)
        b = 0;
    s.hCapture = nullptr;
    s.nLastClickMessage = 0;
    s.hLastClick = nullptr;
    s.hTrackLeave = nullptr;
}
