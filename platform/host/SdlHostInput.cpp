// SDL events as the layer's input: pointer, buttons, wheel, keys, text and input-method
// editing; window closing; the cursor shape; clipboard text both ways.
#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>

#include "platform/host/SdlHostImpl.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Imm.h"
#include "platform/ui/Input.h"

namespace {

// The display's focus makes a window active only where a click would: a dropped list, a
// menu or a tip (a pop-up without a caption, or a tool or no-activate window) leaves the
// active window, and the field that drops the list, as they were.
bool IsActivatedByTheDisplay(HWND hWnd)
{
    const LONG_PTR nStyle = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    const LONG_PTR nExStyle = ::GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
    if (nExStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))
        return false;
    return !((nStyle & WS_POPUP) && (nStyle & WS_CAPTION) != WS_CAPTION);
}

} // namespace

UINT LumoraVirtualKeyFromSdl(SDL_Keycode nKey, SDL_Scancode nScan)
{
    if (nKey >= SDLK_a && nKey <= SDLK_z)
        return static_cast<UINT>('A' + (nKey - SDLK_a));
    if (nKey >= SDLK_0 && nKey <= SDLK_9)
        return static_cast<UINT>('0' + (nKey - SDLK_0));
    if (nScan >= SDL_SCANCODE_F1 && nScan <= SDL_SCANCODE_F12)
        return VK_F1 + static_cast<UINT>(nScan - SDL_SCANCODE_F1);
    if (nScan >= SDL_SCANCODE_KP_1 && nScan <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<UINT>(nScan - SDL_SCANCODE_KP_1);
    switch (nScan) {
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    default: break;
    }
    switch (nKey) {
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}

// A window that went before its event was read (a pop-up that a press takes down, whose release
// SDL then reports on no window at all) no longer says where it stood: its event stands where
// its SDL window stood, and without that where the layer last saw the pointer, never at the
// window's own coordinates taken for the screen's.
POINT CSdlHostImpl::ToScreen(Uint32 nWindowId, int x, int y) const
{
    RECT rc{};
    if (HWND hWnd = WindowFromSdlId(nWindowId); hWnd != nullptr && ::GetWindowRect(hWnd, &rc))
        return POINT{rc.left + x, rc.top + y};
    if (SDL_Window* pWindow = nWindowId != 0 ? SDL_GetWindowFromID(nWindowId) : nullptr) {
        int xWindow = 0;
        int yWindow = 0;
        SDL_GetWindowPosition(pWindow, &xWindow, &yWindow);
        return POINT{xWindow + x, yWindow + y};
    }
    POINT pt{};
    ::GetCursorPos(&pt);
    return pt;
}

void CSdlHostImpl::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        Uint32 nWindowId = m_motionPlace.WindowOf(e.motion.windowID, e.motion.x, e.motion.y);
        if (!WindowFromSdlId(nWindowId))
            nWindowId = e.motion.windowID;
        const POINT pt = ToScreen(nWindowId, e.motion.x, e.motion.y);
        LumoraInjectMouseMove(pt.x, pt.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const UINT nButton = e.button.button == SDL_BUTTON_LEFT ? VK_LBUTTON
                             : e.button.button == SDL_BUTTON_RIGHT ? VK_RBUTTON
                             : e.button.button == SDL_BUTTON_MIDDLE ? VK_MBUTTON
                                                                    : 0;
        if (!nButton)
            break;
        const POINT pt = ToScreen(e.button.windowID, e.button.x, e.button.y);
        LumoraInjectMouseButton(nButton, e.type == SDL_MOUSEBUTTONDOWN, pt.x, pt.y);
        break;
    }
    case SDL_MOUSEWHEEL: {
        POINT pt{};
        ::GetCursorPos(&pt);
        const int nDelta = (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * WHEEL_DELTA;
        if (nDelta)
            LumoraInjectMouseWheel(nDelta, pt.x, pt.y);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        m_nKeyMods = e.key.keysym.mod;
        // While a composition runs, its keys belong to the input method.
        if (m_bComposing)
            break;
        const UINT nVirtKey = LumoraVirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
        if (nVirtKey)
            LumoraInjectKey(nVirtKey, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTEDITING: {
        const CString str = Utf8ToUtf16(e.edit.text);
        if (str.IsEmpty() && !m_bComposing)
            break;
        m_bComposing = !str.IsEmpty();
        LumoraInjectImeComposition(str, e.edit.start);
        break;
    }
    case SDL_TEXTINPUT: {
        const CString str = Utf8ToUtf16(e.text.text);
        // Ctrl and Alt combinations are commands, never text (AltGr, the right Alt, types).
        if (!m_bComposing && (m_nKeyMods & (KMOD_CTRL | KMOD_LALT)) != 0)
            break;
        if (m_bComposing) {
            m_bComposing = false;
            LumoraInjectImeResult(str);
        } else {
            LumoraInjectText(str);
        }
        break;
    }
    case SDL_WINDOWEVENT: {
        HWND hWnd = WindowFromSdlId(e.window.windowID);
        if (!hWnd)
            break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            MarkWhole(hWnd);  // SDL lost the pixels or made a new surface: all are shown again
            // X takes no keyboard focus for a window not yet mapped: the active window asked for
            // it as it showed asks again once it is on the screen.
            SDL_Window* pWindow = SDL_GetWindowFromID(e.window.windowID);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && hWnd == ::GetActiveWindow() && pWindow != nullptr &&
                SDL_GetKeyboardFocus() != pWindow)
                SDL_SetWindowInputFocus(pWindow);
        }
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && ::GetActiveWindow() != hWnd && ::IsWindowEnabled(hWnd) &&
                 IsActivatedByTheDisplay(hWnd))
            ::SetActiveWindow(hWnd);
        break;
    }
    case SDL_CLIPBOARDUPDATE:
        if (SDL_HasClipboardText()) {
            char* psz = SDL_GetClipboardText();
            const CString str = Utf8ToUtf16(psz ? psz : "");
            SDL_free(psz);
            // Our own copy coming back is not a change.
            if (str != m_strClipboard && LumoraSetClipboardText(nullptr, str)) {
                m_strClipboard = str;
                m_dwClipboardSequence = GetClipboardSequenceNumber();
            }
        }
        break;
    case SDL_QUIT: {
        HWND hActive = ::GetActiveWindow();
        if (hActive)
            ::PostMessageW(hActive, WM_CLOSE, 0, 0);
        break;
    }
    default:
        break;
    }
}

void CSdlHostImpl::PumpEvents(int nTimeoutMs)
{
    if (!m_bOpen)
        return;
    SDL_Event e;
    const int nGot = nTimeoutMs < 0 ? SDL_WaitEvent(&e) : nTimeoutMs > 0 ? SDL_WaitEventTimeout(&e, nTimeoutMs) : SDL_PollEvent(&e);
    // A button press or release ends the batch: its window reads the pointer where the button
    // went, and the moves after it wait until the layer has dispatched it. Without this a
    // loaded machine hands the press to the view with the pointer already further on.
    for (bool bMore = nGot != 0; bMore; bMore = SDL_PollEvent(&e) != 0) {
        HandleEvent(e);
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            break;
    }
    // Where the input method shows its candidates: the caret's place.
    const COMPOSITIONFORM form = LumoraGetImeCompositionForm();
    SDL_Rect rc{form.ptCurrentPos.x, form.ptCurrentPos.y, 1, 20};
    SDL_SetTextInputRect(&rc);
}

void CSdlHostImpl::ShowPointer(bool bShown)
{
    m_bPointerHidden = !bShown;
    if (!m_bOpen)
        return;
    // Hidden, the pointer waits; shown again, it takes the current shape.
    m_bCursorStale = true;
    if (m_bPointerHidden)
        SDL_ShowCursor(SDL_DISABLE);
    else
        FollowCursor();
}

void CSdlHostImpl::FollowCursor()
{
    HCURSOR hCursor = ::GetCursor();
    if (m_bPointerHidden || (hCursor == m_hCursorShown && !m_bCursorStale))
        return;
    m_bCursorStale = false;
    m_hCursorShown = hCursor;
    LumoraCursorInfo info;
    if (!hCursor || !LumoraGetCursorData(hCursor, &info)) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    SDL_Cursor* pCursor = nullptr;
    LumoraCursorPicture picture;
    if (!info.bSystem && LumoraGetCursorPicture(hCursor, &picture) && picture.nWidth > 0 && picture.nHeight > 0 &&
        picture.nSerial <= static_cast<UINT>(INT_MAX - kPictureCursorKeyBase)) {
        // The program's own cursor shows its picture, made once per handle.
        SDL_Cursor*& pMade = m_mapCursors[kPictureCursorKeyBase + static_cast<int>(picture.nSerial)];
        if (!pMade) {
            SDL_Surface* pSurface = SDL_CreateRGBSurfaceFrom(const_cast<DWORD*>(picture.pPixels), picture.nWidth,
                                                             picture.nHeight, 32, picture.nWidth * 4, 0x00FF0000u,
                                                             0x0000FF00u, 0x000000FFu, 0xFF000000u);
            if (pSurface) {
                const int xHot = std::clamp<int>(picture.ptHotSpot.x, 0, picture.nWidth - 1);
                const int yHot = std::clamp<int>(picture.ptHotSpot.y, 0, picture.nHeight - 1);
                pMade = SDL_CreateColorCursor(pSurface, xHot, yHot);
                SDL_FreeSurface(pSurface);
            }
        }
        pCursor = pMade;
    }
    if (!pCursor) {
        SDL_SystemCursor nShape = SDL_SYSTEM_CURSOR_ARROW;
        if (info.bSystem) {
            switch (info.nID) {
            case 32513: nShape = SDL_SYSTEM_CURSOR_IBEAM; break;
            case 32514: nShape = SDL_SYSTEM_CURSOR_WAIT; break;
            case 32515: nShape = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
            case 32642: nShape = SDL_SYSTEM_CURSOR_SIZENWSE; break;
            case 32643: nShape = SDL_SYSTEM_CURSOR_SIZENESW; break;
            case 32644: nShape = SDL_SYSTEM_CURSOR_SIZEWE; break;
            case 32645: nShape = SDL_SYSTEM_CURSOR_SIZENS; break;
            case 32646: nShape = SDL_SYSTEM_CURSOR_SIZEALL; break;
            case 32648: nShape = SDL_SYSTEM_CURSOR_NO; break;
            case 32649: nShape = SDL_SYSTEM_CURSOR_HAND; break;
            case 32650: nShape = SDL_SYSTEM_CURSOR_WAITARROW; break;
            default: nShape = SDL_SYSTEM_CURSOR_ARROW; break;
            }
        }
        SDL_Cursor*& pSystem = m_mapCursors[static_cast<int>(nShape)];
        if (!pSystem)
            pSystem = SDL_CreateSystemCursor(nShape);
        pCursor = pSystem;
    }
    if (pCursor)
        SDL_SetCursor(pCursor);
}

void CSdlHostImpl::SyncClipboard()
{
    const DWORD dwSequence = GetClipboardSequenceNumber();
    if (dwSequence == m_dwClipboardSequence)
        return;
    m_dwClipboardSequence = dwSequence;
    CString str;
    if (!LumoraGetClipboardText(nullptr, str) || str == m_strClipboard)
        return;
    m_strClipboard = str;
    SDL_SetClipboardText(Utf16ToUtf8(str).c_str());
}
