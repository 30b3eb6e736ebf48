// The caret: one for the thread, drawn by inverting its rectangle in the window's pixels, so
// drawing it twice takes it away. It blinks on the clock while shown.
#include <algorithm>

#include "platform/base/Time.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::WindowData;

namespace lumora::caret {
namespace {

constexpr UINT kDefaultBlinkTime = 530;
// A caret made with bitmap handle 1 is grey: it inverts half the intensity.
constexpr DWORD kGreyXor = 0x808080;
// XOR with this mask flips all colour bits, and the grey mask only the top bit of each channel:
// 0x00 becomes 0x80 and 0xFF becomes 0x7F. Either one undoes itself when applied again.
constexpr DWORD kSolidXor = 0xFFFFFF;

// The caret is visible only if it has a window and both hide counts are 0. While it is hidden bOn
// stays false, which lets callers use Toggle to mean "draw".
struct CaretState {
    HWND hWnd = nullptr;
    int nWidth = 1;
    int nHeight = 1;
    bool bGrey = false;
    POINT pt{0, 0};
    // Counts nested hides, so two HideCaret calls need two ShowCaret calls.
    int nHideCount = 1;       // shown when 0
    bool bOn = false;         // inverted in the pixels right now
    // Remembered because the window may move before the caret is taken off, and the second
    // inversion has to hit the same pixels.
    CRect rcDrawn;            // where it was inverted (buffer coordinates)
    HWND hDrawnRoot = nullptr;
    UINT nBlinkTime = kDefaultBlinkTime;
    ULONGLONG ullNextBlink = 0;
    // Kept apart from nHideCount so that painting doesn't disturb the program's own balance of
    // hides and shows.
    int nPaintHidden = 0;     // hidden for a paint in progress
};

CaretState& Caret()
{
    static CaretState state;
    return state;
}

// The rectangle is clamped to the buffer, so parts outside it are skipped. Does nothing if the
// window or its buffer is gone.
void Invert(HWND hRoot, const CRect& rc, DWORD dwXor)
{
    WindowData* pRoot = Lookup(hRoot);
    if (!pRoot || !pRoot->pBuffer)
        return;
    CPixelBuffer& buffer = *pRoot->pBuffer;
    lumora::ui::AddChangedArea(*pRoot, rc);
    for (int y = std::max<LONG>(0, rc.top); y < std::min<LONG>(rc.bottom, buffer.Height()); ++y) {
        DWORD* pRow = buffer.Row(y);
        for (int x = std::max<LONG>(0, rc.left); x < std::min<LONG>(rc.right, buffer.Width()); ++x)
            pRow[x] ^= dwXor;
    }
}

void Toggle()
{
    CaretState& c = Caret();
    if (c.bOn) {
        // Uses the stored root and rectangle, not the current position. bOn is cleared even if
        // that root no longer exists.
        Invert(c.hDrawnRoot, c.rcDrawn, c.bGrey ? kGreyXor : kSolidXor);
        c.bOn = false;
        return;
    }
    WindowData* p = Lookup(c.hWnd);
    if (!p || !lumora::ui::IsReallyVisible(*p))
        return;
    WindowData* pRoot = lumora::ui::RootOf(p);
    if (!pRoot)
        return;
    const CRect rcClient = lumora::ui::ScreenClientRect(*p);
    const CRect rcRoot = lumora::ui::ScreenWindowRect(*pRoot);
    CRect rc(rcClient.left + c.pt.x, rcClient.top + c.pt.y, rcClient.left + c.pt.x + c.nWidth,
             rcClient.top + c.pt.y + c.nHeight);
    // Clips to the client area, then goes from screen to buffer coordinates. With the client area
    // at (110, 130), the root at (100, 100) and the caret at (5, 2), the left top corner is (115,
    // 132) on screen and (15, 32) in the buffer.
    rc.IntersectRect(rc, rcClient);
    rc.OffsetRect(-rcRoot.left, -rcRoot.top);
    c.rcDrawn = rc;
    c.hDrawnRoot = pRoot->hWnd;
    Invert(c.hDrawnRoot, c.rcDrawn, c.bGrey ? kGreyXor : kSolidXor);
    c.bOn = true;
}

void TakeOff()
{
    if (Caret().bOn)
        Toggle();
}

bool IsShown() { return Caret().hWnd && Caret().nHideCount == 0 && Caret().nPaintHidden == 0; }

void RestartBlink()
{
    CaretState& c = Caret();
    c.ullNextBlink = GetTickCount64() + c.nBlinkTime;
}

} // namespace
} // namespace lumora::caret

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // The old caret must come off before bGrey changes, or it would be inverted back with the
    // wrong mask.
    DestroyCaret();
    auto& c = lumora::caret::Caret();
    c.hWnd = hWnd;
    c.bGrey = reinterpret_cast<UINT_PTR>(hBitmap) == 1;
    BITMAP bm{};
    if (hBitmap && !c.bGrey && GetObjectW(hBitmap, sizeof(bm), &bm)) {
        nWidth = bm.bmWidth;
        nHeight = bm.bmHeight;
    }
    c.nWidth = nWidth > 0 ? nWidth : 1;
    c.nHeight = nHeight > 0 ? nHeight : 1;
    c.pt = POINT{0, 0};
    // A new caret starts hidden; one ShowCaret call brings it up.
    c.nHideCount = 1;
    c.nPaintHidden = 0;
    c.bOn = false;
    return TRUE;
}

BOOL DestroyCaret()
{
    auto& c = lumora::caret::Caret();
    if (!c.hWnd)
        return FALSE;
    lumora::caret::TakeOff();
    c.hWnd = nullptr;
    c.nHideCount = 1;
    return TRUE;
}

// A null hWnd means whichever window has the caret. Extra calls on a caret already shown succeed
// and change nothing, so they can't be saved up against later hides.
BOOL ShowCaret(HWND hWnd)
{
    auto& c = lumora::caret::Caret();
    if (!c.hWnd || (hWnd && hWnd != c.hWnd))
        return FALSE;
    if (c.nHideCount > 0 && --c.nHideCount == 0 && c.nPaintHidden == 0) {
        lumora::caret::Toggle();
        lumora::caret::RestartBlink();
    }
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    auto& c = lumora::caret::Caret();
    if (!c.hWnd || (hWnd && hWnd != c.hWnd))
        return FALSE;
    lumora::caret::TakeOff();
    ++c.nHideCount;
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    auto& c = lumora::caret::Caret();
    if (!c.hWnd)
        return FALSE;
    if (c.pt.x == x && c.pt.y == y)
        return TRUE;
    // A caret that was lit moves without touching the blink clock. One that was in its dark phase
    // lights up at the new place and gets a full interval, so it can be seen after a move.
    const bool bWasOn = c.bOn;
    lumora::caret::TakeOff();
    c.pt = POINT{x, y};
    if (lumora::caret::IsShown() && bWasOn)
        lumora::caret::Toggle();
    else if (lumora::caret::IsShown()) {
        lumora::caret::Toggle();
        lumora::caret::RestartBlink();
    }
    return TRUE;
}

BOOL GetCaretPos(LPPOINT ppt)
{
    if (!ppt)
        return FALSE;
    *ppt = lumora::caret::Caret().pt;
    return TRUE;
}

UINT GetCaretBlinkTime() { return lumora::caret::Caret().nBlinkTime; }

BOOL SetCaretBlinkTime(UINT uMSeconds)
{
    // 0 restores the default. The deadline already set stays; the new interval counts from the
    // next one.
    lumora::caret::Caret().nBlinkTime = uMSeconds ? uMSeconds : lumora::caret::kDefaultBlinkTime;
    return TRUE;
}

namespace lumora::ui {

void UpdateCaretBlink()
{
    auto& c = lumora::caret::Caret();
    if (!lumora::caret::IsShown())
        return;
    const ULONGLONG ullNow = GetTickCount64();
    if (ullNow < c.ullNextBlink)
        return;
    lumora::caret::Toggle();
    // Counted from now rather than from the missed deadline, so a late call gives one blink and
    // not a burst to catch up.
    c.ullNextBlink = ullNow + c.nBlinkTime;
    // hDrawnRoot outlasts the switch to off, so the host hears of both phases.
    if (WindowData* pRoot = Lookup(c.hDrawnRoot))
        LumoraGetUiHost().WindowPainted(pRoot->hWnd);
}

// Gives the tick at which UpdateCaretBlink next has work; *pullTick is left alone when the caret
// isn't shown.
BOOL NextCaretBlink(ULONGLONG* pullTick)
{
    if (!lumora::caret::IsShown())
        return FALSE;
    *pullTick = lumora::caret::Caret().ullNextBlink;
    return TRUE;
}

// Painting over an inverted caret would make the next inversion leave a mark, so it comes off
// first. This also applies when hWnd is an ancestor of the caret's window. Calls nest and pair
// with CaretShowAfterPaint.
void CaretHideForPaint(HWND hWnd)
{
    auto& c = lumora::caret::Caret();
    if (!c.hWnd || (c.hWnd != hWnd && !IsChild(hWnd, c.hWnd)))
        return;
    lumora::caret::TakeOff();
    ++c.nPaintHidden;
}

void CaretShowAfterPaint(HWND hWnd)
{
    auto& c = lumora::caret::Caret();
    if (!c.hWnd || c.nPaintHidden == 0 || (c.hWnd != hWnd && !IsChild(hWnd, c.hWnd)))
        return;
    // Only the outermost paint brings the caret back, and only if the program hasn't hidden it.
    // The blink deadline is unchanged.
    if (--c.nPaintHidden == 0 && c.nHideCount == 0)
        lumora::caret::Toggle();
}

void CaretWindowDestroyed(HWND hWnd)
{
    if (lumora::caret::Caret().hWnd == hWnd)
        DestroyCaret();
}

} // namespace lumora::ui
