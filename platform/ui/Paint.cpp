// Invalidation, paint delivery and the DCs of windows. Each top-level window owns a back
// buffer of its window rectangle; a window's DC draws into the part of that buffer the window
// covers, clipped to what its parents leave visible.
#include <unordered_map>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowData;

namespace lumora::ui {
// Caret.cpp: the caret is taken off while a window paints and put back after.
void CaretHideForPaint(HWND hWnd);
void CaretShowAfterPaint(HWND hWnd);
} // namespace lumora::ui

namespace lumora::paint {
namespace {

// Ties a DC to the pixels it draws on. pWrap points into the memory of pBackBuffer, so the shared
// pointer keeps those pixels alive even when the root gets a new buffer while the DC is out. pWrap
// is declared last and so destroyed first, before the memory it points into. hRoot stays null when
// nothing of the window is visible.
struct WindowDCRecord {
    HWND hWnd = nullptr;
    HWND hRoot = nullptr;
    CRect rcInRoot;  // the pixels the DC may draw, in the root's buffer; changed when released
    std::shared_ptr<CPixelBuffer> pBackBuffer;  // what pWrap wraps, kept while the DC lives
    std::unique_ptr<CPixelBuffer> pWrap;
};

// Holds one record for each DC made by MakeWindowDC until ReleaseDC erases it. The map is
// allocated once and not destroyed at exit, so a DC released during shutdown still finds its
// record.
std::unordered_map<HDC, WindowDCRecord>& DCRecords()
{
    static auto* pRecords = new std::unordered_map<HDC, WindowDCRecord>;
    return *pRecords;
}

HRGN EmptyRegion() { return CreateRectRgn(0, 0, 0, 0); }

// What of a window's area (client or whole window, screen coordinates) its parents leave visible.
CRect VisibleArea(WindowData& w, const CRect& rcArea)
{
    // Walks up from the window and cuts the area by each parent's client rectangle, then by the
    // root's whole window rectangle. For example, an area from x 50 to 150 in a parent whose
    // client ends at 120 comes back as 50 to 120. A top-level window skips the loop and is cut by
    // its own rectangle alone. A parent that can't be found, or a cut that leaves nothing, gives
    // an empty rectangle.
    CRect rc = rcArea;
    WindowData* p = &w;
    while (!lumora::ui::IsTopLevel(*p)) {
        p = Lookup(p->hParent);
        if (!p)
            return CRect(0, 0, 0, 0);
        CRect rcParent = lumora::ui::ScreenClientRect(*p);
        if (!rc.IntersectRect(rc, rcParent))
            return CRect(0, 0, 0, 0);
    }
    CRect rcRoot = lumora::ui::ScreenWindowRect(*p);
    if (!rc.IntersectRect(rc, rcRoot))
        return CRect(0, 0, 0, 0);
    return rc;
}

// Leaves out of the clip (in the coordinates of the screen point ptOrigin) the visible
// siblings above the window.
void LeaveOutSiblingsAbove(HRGN hClip, const WindowData& window, POINT ptOrigin)
{
    WindowData* pParent = Lookup(window.hParent);
    if (!pParent)
        return;
    // The children are stored topmost first, so the walk stops at the window itself and whatever
    // comes later lies below it. Hidden siblings cover nothing and are passed over.
    for (HWND hSibling : pParent->arrChildren) {
        if (hSibling == window.hWnd)
            break;
        WindowData* ps = Lookup(hSibling);
        if (!ps || !(ps->dwStyle & WS_VISIBLE))
            continue;
        const CRect rcSibling = lumora::ui::ScreenWindowRect(*ps);
        HRGN hSiblingRgn = CreateRectRgn(rcSibling.left - ptOrigin.x, rcSibling.top - ptOrigin.y,
                                         rcSibling.right - ptOrigin.x, rcSibling.bottom - ptOrigin.y);
        CombineRgn(hClip, hClip, hSiblingRgn, RGN_DIFF);
        DeleteObject(hSiblingRgn);
    }
}

// A DC for a window; rcArea is the client or whole window in screen coordinates; hrgnClip an
// extra clip in the area's own coordinates (or null).
HDC MakeWindowDC(HWND hWnd, bool bWholeWindow, HRGN hrgnClip)
{
    WindowData* pWindow = Lookup(hWnd);
    if (!pWindow)
        return nullptr;
    WindowData* pRoot = lumora::ui::RootOf(pWindow);
    if (!pRoot)
        return nullptr;
    // The buffer must exist and fit the root before its pixels are wrapped below, because the
    // record takes its share of whatever buffer the root holds at this point.
    lumora::ui::EnsureBackBuffer(*pRoot);
    const CRect rcRoot = lumora::ui::ScreenWindowRect(*pRoot);
    const CRect rcArea = bWholeWindow ? lumora::ui::ScreenWindowRect(*pWindow) : lumora::ui::ScreenClientRect(*pWindow);
    const CRect rcVisible = VisibleArea(*pWindow, rcArea);
    // The wrapped pixels start at the area's origin where the buffer allows, so the
    // viewport origin a caller sets keeps its meaning.
    CRect rcWrap = rcArea;
    // Three rectangles are in play, all in screen coordinates: rcArea is what was asked for,
    // rcWrap the part of it inside the root's buffer, and rcVisible the part the parents leave
    // showing. rcWrap decides which memory the DC sees, rcVisible only where it may draw.
    rcWrap.IntersectRect(rcWrap, rcRoot);
    WindowDCRecord record;
    record.hWnd = hWnd;
    record.pWrap = std::make_unique<CPixelBuffer>();
    record.pBackBuffer = pRoot->pBuffer;
    CPixelBuffer& root = *record.pBackBuffer;
    bool bWrapped = false;
    if (!rcWrap.IsRectEmpty()) {
        const int x = rcWrap.left - rcRoot.left;
        const int y = rcWrap.top - rcRoot.top;
        // Wrap gets a bare pointer and can't check it against the root, so the whole rectangle has
        // to lie inside the buffer here. Without this test drawing could run past the end of a row
        // or of the buffer.
        if (root.Contains(x, y) && x + rcWrap.Width() <= root.Width() && y + rcWrap.Height() <= root.Height()) {
            // Pixels are four bytes wide, so a window 10 pixels in from the root's left edge
            // starts 40 bytes into the row. Passing the root's stride rather than the wrap's own
            // width keeps each following row aligned with the buffer.
            void* pBits = reinterpret_cast<BYTE*>(root.Row(y)) + std::ptrdiff_t(x) * 4;
            bWrapped = record.pWrap->Wrap(pBits, rcWrap.Width(), rcWrap.Height(), root.Stride(), RowOrder::TopDown);
        }
    }
    if (bWrapped && !rcVisible.IsRectEmpty()) {
        // From here on rcInRoot is counted from the root's top left corner. ReleaseDC later
        // reports this rectangle as changed, so it must not be smaller than what the DC can draw.
        record.hRoot = pRoot->hWnd;
        record.rcInRoot = rcVisible;
        record.rcInRoot.OffsetRect(-rcRoot.left, -rcRoot.top);
    }
    // A window with no pixels in the buffer still gets a working DC, drawing on one private pixel.
    // Its clip stays empty below, so callers can paint as usual without effect.
    if (!bWrapped)
        (void)record.pWrap->Create(1, 1, RowOrder::TopDown);
    HDC hDC = CreateDCForBuffer(record.pWrap.get(), DT_RASDISPLAY);
    if (!hDC)
        return nullptr;
    // Zero when the area begins inside the root, negative when it sticks out to the left or top.
    // With the area at x 90 and the root at 100, the wrap starts at 100 and the origin is -10, so
    // the caller's x 10 lands on the wrap's first pixel.
    const CPoint ptOrigin(rcArea.left - rcWrap.left, rcArea.top - rcWrap.top);
    // The clip: the visible part, less the client area for frame painting, less the children
    // of a window that clips them, and within the caller's region.
    HRGN hClip = EmptyRegion();
    if (bWrapped && !rcVisible.IsRectEmpty()) {
        // The clip regions here are in the wrap's pixels, which are the DC's device coordinates.
        // The viewport origin set further down doesn't move them.
        SetRectRgn(hClip, rcVisible.left - rcWrap.left, rcVisible.top - rcWrap.top, rcVisible.right - rcWrap.left,
                   rcVisible.bottom - rcWrap.top);
        if (bWholeWindow) {
            const CRect rcClient = lumora::ui::ScreenClientRect(*pWindow);
            HRGN hClient = CreateRectRgn(rcClient.left - rcWrap.left, rcClient.top - rcWrap.top,
                                         rcClient.right - rcWrap.left, rcClient.bottom - rcWrap.top);
            CombineRgn(hClip, hClip, hClient, RGN_DIFF);
            DeleteObject(hClient);
        } else if (pWindow->dwStyle & WS_CLIPCHILDREN) {
            // Painting the parent must not wipe out what visible children have drawn, so their
            // whole window rectangles, frames included, come out of the clip.
            for (HWND hChild : pWindow->arrChildren) {
                WindowData* pc = Lookup(hChild);
                if (!pc || !(pc->dwStyle & WS_VISIBLE))
                    continue;
                const CRect rcChild = lumora::ui::ScreenWindowRect(*pc);
                HRGN hChildRgn = CreateRectRgn(rcChild.left - rcWrap.left, rcChild.top - rcWrap.top,
                                               rcChild.right - rcWrap.left, rcChild.bottom - rcWrap.top);
                CombineRgn(hClip, hClip, hChildRgn, RGN_DIFF);
                DeleteObject(hChildRgn);
            }
        }
        // A window that clips its siblings leaves out those above it (earlier among the
        // parent's children), and so does everything inside it: the view of a frame under
        // another never paints over the frame above.
        for (WindowData* pLevel = pWindow; pLevel && (pLevel->dwStyle & WS_CHILD); pLevel = Lookup(pLevel->hParent))
            if (pLevel->dwStyle & WS_CLIPSIBLINGS)
                LeaveOutSiblingsAbove(hClip, *pLevel, rcWrap.TopLeft());
        if (hrgnClip) {
            // Works on a copy, since OffsetRgn changes the region it is given and hrgnClip belongs
            // to the caller. The shift brings it from the area's coordinates into the wrap's
            // pixels.
            HRGN hExtra = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(hExtra, hrgnClip, nullptr, RGN_COPY);
            OffsetRgn(hExtra, ptOrigin.x, ptOrigin.y);
            CombineRgn(hClip, hClip, hExtra, RGN_AND);
            DeleteObject(hExtra);
            // A DC clipped to a region (a paint's update region) changes that much at most.
            RECT rcBox{};
            GetRgnBox(hClip, &rcBox);
            CRect rcClipInRoot(rcBox);
            // The box of the clip goes from wrap pixels to root pixels before it narrows the
            // changed area. A paint of a 10 by 10 corner then reports about that much at release
            // instead of the whole window.
            rcClipInRoot.OffsetRect(rcWrap.left - rcRoot.left, rcWrap.top - rcRoot.top);
            record.rcInRoot.IntersectRect(record.rcInRoot, rcClipInRoot);
        }
    }
    // SelectClipRgn keeps its own copy, so the region can be deleted right after.
    SelectClipRgn(hDC, hClip);
    DeleteObject(hClip);
    SetViewportOrgEx(hDC, ptOrigin.x, ptOrigin.y, nullptr);
    HFONT hFont = pWindow->hFont ? pWindow->hFont : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SelectObject(hDC, hFont);
    // The record moves into the map only once the DC exists. pWrap is held through a pointer, so
    // the move leaves the address of the buffer that the DC draws on unchanged.
    DCRecords()[hDC] = std::move(record);
    return hDC;
}

// Keeps the rule that hUpdate is null whenever there is nothing to paint, which NeedsPaint and
// DeliverPaint rely on. Adding an empty region to a window without an update therefore leaves it
// null and doesn't set the erase flag. The flag adds up: a later call without bErase doesn't clear
// an earlier request.
void AddToUpdate(WindowData& w, HRGN hRgn, bool bErase)
{
    if (!w.hUpdate)
        w.hUpdate = EmptyRegion();
    CombineRgn(w.hUpdate, w.hUpdate, hRgn, RGN_OR);
    RECT rc;
    if (GetRgnBox(w.hUpdate, &rc) == NULLREGION) {
        DeleteObject(w.hUpdate);
        w.hUpdate = nullptr;
        return;
    }
    if (bErase)
        w.bEraseNeeded = true;
}

// Invalidates a region (client coordinates of w) in w and, unless w clips its children or
// bNoChildren, in the children it covers.
void InvalidateRegion(WindowData& w, HRGN hRgn, bool bErase, bool bAllChildren, bool bNoChildren)
{
    CRect rcClient;
    GetClientRect(w.hWnd, &rcClient);
    // Cuts the request to the client area first, so neither the window nor the children below are
    // marked for anything outside it.
    HRGN hPart = CreateRectRgnIndirect(&rcClient);
    CombineRgn(hPart, hPart, hRgn, RGN_AND);
    AddToUpdate(w, hPart, bErase);
    const bool bChildren = !bNoChildren && (bAllChildren || !(w.dwStyle & WS_CLIPCHILDREN));
    if (bChildren) {
        const std::vector<HWND> arrChildren = w.arrChildren;
        for (HWND h : arrChildren) {
            WindowData* pc = Lookup(h);
            if (!pc || !(pc->dwStyle & WS_VISIBLE))
                continue;
            const CRect rcInsets = lumora::ui::NonClientInsets(*pc);
            HRGN hChild = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(hChild, hPart, nullptr, RGN_COPY);
            // Into the child's client coordinates.
            OffsetRgn(hChild, -(pc->rcWindow.left + rcInsets.left), -(pc->rcWindow.top + rcInsets.top));
            RECT rcBox;
            const CRect rcChildWindow(0, 0, pc->rcWindow.Width(), pc->rcWindow.Height());
            HRGN hWindowPart = CreateRectRgn(pc->rcWindow.left, pc->rcWindow.top, pc->rcWindow.right, pc->rcWindow.bottom);
            CombineRgn(hWindowPart, hWindowPart, hPart, RGN_AND);
            // The frame is tested against the whole window rectangle, because an area that touches
            // only the border gives the child no client update. Children without insets have no
            // frame to redraw.
            if (GetRgnBox(hWindowPart, &rcBox) != NULLREGION && (rcInsets.left || rcInsets.top || rcInsets.right || rcInsets.bottom))
                pc->bFrameNeeded = true;
            DeleteObject(hWindowPart);
            (void)rcChildWindow;
            if (GetRgnBox(hChild, &rcBox) != NULLREGION)
                InvalidateRegion(*pc, hChild, bErase, bAllChildren, false);
            DeleteObject(hChild);
        }
    }
    DeleteObject(hPart);
}

// Takes a region off the pending update; a null region takes off all of it. Once nothing is left,
// the region is freed and the erase request is dropped with it, so a later invalidation without
// erase doesn't inherit it.
void Validate(WindowData& w, HRGN hRgn)
{
    if (!w.hUpdate)
        return;
    if (!hRgn) {
        DeleteObject(w.hUpdate);
        w.hUpdate = nullptr;
        w.bEraseNeeded = false;
        return;
    }
    CombineRgn(w.hUpdate, w.hUpdate, hRgn, RGN_DIFF);
    RECT rc;
    if (GetRgnBox(w.hUpdate, &rc) == NULLREGION) {
        DeleteObject(w.hUpdate);
        w.hUpdate = nullptr;
        w.bEraseNeeded = false;
    }
}

// A window can need painting for three separate reasons: an invalid client area, a paint asked for
// without one, or a frame to redraw.
bool NeedsPaint(const WindowData& w) { return w.hUpdate || w.bInternalPaint || w.bFrameNeeded; }

} // namespace
} // namespace lumora::paint

namespace lumora::ui {

// Marks a rectangle of the parent and asks for the background to be erased. It reaches visible
// children too, unless the parent clips them.
void InvalidateScreenArea(WindowData& parent, const CRect& rcInParentClient)
{
    HRGN h = CreateRectRgnIndirect(&rcInParentClient);
    lumora::paint::InvalidateRegion(parent, h, true, false, false);
    DeleteObject(h);
}

// Sends what a window has to paint now: the frame, then the client area.
void DeliverPaint(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    // A paint already under way isn't started again, so a handler that updates its own window
    // between BeginPaint and EndPaint doesn't recurse.
    if (!p || p->bInPaint)
        return;
    if (p->bFrameNeeded) {
        // Cleared before sending, so a frame request made by the handler itself isn't lost. The
        // handler may also destroy the window, which is why the handle is looked up again after
        // each message.
        p->bFrameNeeded = false;
        SendMessageW(hWnd, WM_NCPAINT, 1, 0);
        p = Lookup(hWnd);
        if (!p)
            return;
    }
    if (p->hUpdate || p->bInternalPaint) {
        SendMessageW(hWnd, WM_PAINT, 0, 0);
        p = Lookup(hWnd);
        // A handler that called BeginPaint but has not reached EndPaint still has bInPaint set,
        // and its new invalid area is left alone.
        if (p && !p->bInPaint && (p->hUpdate || p->bInternalPaint)) {
            // A handler that painted nothing must not be asked again and again.
            p->bInternalPaint = false;
            lumora::paint::Validate(*p, nullptr);
        }
    }
    if (WindowData* pRoot = RootOf(Lookup(hWnd)))
        LumoraGetUiHostWindowPainted(pRoot->hWnd);
}

void PaintTreeNow(HWND hWnd)
{
    // Gathers the handles first and paints afterwards, since paint handlers can create or destroy
    // windows while the tree is being walked. Each handle is looked up again before use, and a
    // window that an earlier handler already validated is skipped.
    std::vector<HWND> arr;
    ForEachInTree(hWnd, [&](WindowData& w) {
        if (IsReallyVisible(w) || IsTopLevel(w))
            arr.push_back(w.hWnd);
    });
    for (HWND h : arr) {
        WindowData* p = Lookup(h);
        if (p && lumora::paint::NeedsPaint(*p))
            DeliverPaint(h);
    }
}

} // namespace lumora::ui

// ---- Invalidation ------------------------------------------------------------------------------------

BOOL InvalidateRect(HWND hWnd, const RECT* prc, BOOL bErase)
{
    // A null window stands for all top-level windows, each redrawn with its frame and all its
    // children.
    if (hWnd == nullptr) {
        for (HWND h : lumora::ui::Desktop()->arrChildren)
            RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | (bErase ? RDW_ERASE : 0));
        return TRUE;
    }
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    CRect rc;
    if (prc)
        rc = *prc;
    else
        GetClientRect(hWnd, &rc);
    HRGN h = CreateRectRgnIndirect(&rc);
    lumora::paint::InvalidateRegion(*p, h, bErase != FALSE, false, false);
    DeleteObject(h);
    return TRUE;
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    if (!hRgn)
        return InvalidateRect(hWnd, nullptr, bErase);
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    lumora::paint::InvalidateRegion(*p, hRgn, bErase != FALSE, false, false);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* prc)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    if (!prc) {
        lumora::paint::Validate(*p, nullptr);
        return TRUE;
    }
    HRGN h = CreateRectRgnIndirect(prc);
    lumora::paint::Validate(*p, h);
    DeleteObject(h);
    return TRUE;
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    lumora::paint::Validate(*p, hRgn);
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT prc, BOOL)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    RECT rc{0, 0, 0, 0};
    if (p->hUpdate)
        GetRgnBox(p->hUpdate, &rc);
    if (prc)
        *prc = rc;
    // The result tells whether there is something to paint. The rectangle is the bounding box of
    // the update in client coordinates and may cover more than the region itself. It is filled
    // with zeros when nothing is pending.
    return rc.right > rc.left && rc.bottom > rc.top;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !hRgn)
        return ERROR;
    if (!p->hUpdate) {
        SetRectRgn(hRgn, 0, 0, 0, 0);
        return NULLREGION;
    }
    // The caller gets a copy and the window keeps its own region. The return value is the kind of
    // region copied.
    return CombineRgn(hRgn, p->hUpdate, nullptr, RGN_COPY);
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    // Paints this window alone, not its children, and does so before returning. PaintTreeNow is
    // the way to paint a whole tree.
    if (lumora::paint::NeedsPaint(*p) && lumora::ui::IsReallyVisible(*p))
        lumora::ui::DeliverPaint(hWnd);
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* prcUpdate, HRGN hrgnUpdate, UINT flags)
{
    if (!hWnd)
        hWnd = GetDesktopWindow();
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    // hRgn is a region of this function's own in every branch, so it can be deleted below without
    // touching the caller's.
    HRGN hRgn = nullptr;
    if (hrgnUpdate) {
        hRgn = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(hRgn, hrgnUpdate, nullptr, RGN_COPY);
    } else if (prcUpdate) {
        hRgn = CreateRectRgnIndirect(prcUpdate);
    } else {
        CRect rc;
        GetClientRect(hWnd, &rc);
        hRgn = CreateRectRgnIndirect(&rc);
    }
    const bool bAll = (flags & RDW_ALLCHILDREN) != 0;
    const bool bNone = (flags & RDW_NOCHILDREN) != 0;
    // The steps run in a fixed order: invalidate, then validate, then paint. With both
    // RDW_INVALIDATE and RDW_VALIDATE given, the validation therefore has the last word before any
    // message goes out.
    if (flags & RDW_INVALIDATE) {
        lumora::paint::InvalidateRegion(*p, hRgn, (flags & RDW_ERASE) != 0, bAll, bNone);
        if ((flags & RDW_FRAME) && hWnd != GetDesktopWindow()) {
            p->bFrameNeeded = true;
            if (bAll)
                lumora::ui::ForEachInTree(hWnd, [](WindowData& w) {
                    const CRect rc = lumora::ui::NonClientInsets(w);
                    if (rc.left || rc.top || rc.right || rc.bottom)
                        w.bFrameNeeded = true;
                });
        }
    }
    if (flags & RDW_INTERNALPAINT)
        p->bInternalPaint = true;
    if (flags & RDW_VALIDATE) {
        // With no area given, null is passed instead of the client rectangle, so the whole update
        // goes and the erase request with it.
        lumora::paint::Validate(*p, hrgnUpdate || prcUpdate ? hRgn : nullptr);
        if (flags & RDW_NOFRAME)
            p->bFrameNeeded = false;
        if (flags & RDW_NOINTERNALPAINT)
            p->bInternalPaint = false;
        if (bAll)
            lumora::ui::ForEachInTree(hWnd, [](WindowData& w) { lumora::paint::Validate(w, nullptr); });
    }
    DeleteObject(hRgn);
    // Sends the paint messages before returning, so handlers run inside this call. p isn't used
    // after they start: for the desktop the children are copied first.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if (hWnd == GetDesktopWindow()) {
            const std::vector<HWND> arr = p->arrChildren;
            for (HWND h : arr)
                lumora::ui::PaintTreeNow(h);
        } else {
            lumora::ui::PaintTreeNow(hWnd);
        }
    }
    return TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

// ---- Painting ------------------------------------------------------------------------------------

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT pps)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !pps)
        return nullptr;
    *pps = PAINTSTRUCT{};
    lumora::ui::CaretHideForPaint(hWnd);
    // Frame painting comes first, because WM_NCPAINT can run any code, even destroy the window. It
    // happens before the update region is taken over, so whatever it invalidates is still part of
    // this paint.
    if (p->bFrameNeeded) {
        p->bFrameNeeded = false;
        SendMessageW(hWnd, WM_NCPAINT, 1, 0);
        p = Lookup(hWnd);
        if (!p)
            return nullptr;
    }
    // Takes the update away from the window and clears its flags before anything is drawn. What
    // gets invalidated during the paint then collects in a new region for the next one, and isn't
    // lost when this one ends.
    HRGN hUpdate = p->hUpdate;
    p->hUpdate = nullptr;
    p->bInternalPaint = false;
    const bool bErase = p->bEraseNeeded;
    p->bEraseNeeded = false;
    p->bInPaint = true;
    RECT rcPaint{0, 0, 0, 0};
    if (hUpdate)
        GetRgnBox(hUpdate, &rcPaint);
    // A paint without an update region gets an empty clip, not a null one, which would open the
    // whole client area. MakeWindowDC copies the region, so it can be deleted straight after.
    HRGN hClip = hUpdate ? hUpdate : CreateRectRgn(0, 0, 0, 0);
    HDC hDC = lumora::paint::MakeWindowDC(hWnd, false, hClip);
    DeleteObject(hClip);
    pps->hdc = hDC;
    pps->rcPaint = rcPaint;
    pps->fErase = TRUE;
    // A nonzero answer to WM_ERASEBKGND means the background is done, so fErase becomes FALSE.
    // TRUE tells the painter to erase it itself.
    if (bErase && hDC)
        pps->fErase = SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0) ? FALSE : TRUE;
    else
        pps->fErase = FALSE;
    return hDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* pps)
{
    // Releasing the DC is what reports the painted area as changed in the root. Clearing bInPaint
    // afterwards lets DeliverPaint serve the window again.
    if (pps && pps->hdc)
        ReleaseDC(hWnd, pps->hdc);
    if (WindowData* p = Lookup(hWnd))
        p->bInPaint = false;
    lumora::ui::CaretShowAfterPaint(hWnd);
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    // A screen DC gets no record in the map, so ReleaseDC simply deletes it.
    if (hWnd == nullptr)
        return CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    return lumora::paint::MakeWindowDC(hWnd, false, nullptr);
}

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags)
{
    if (hWnd == nullptr)
        return GetDC(nullptr);
    HRGN hClip = (flags & DCX_INTERSECTRGN) ? hrgnClip : nullptr;
    HDC hDC = lumora::paint::MakeWindowDC(hWnd, (flags & DCX_WINDOW) != 0, hClip);
    if (hDC && (flags & DCX_EXCLUDERGN) && hrgnClip)
        ExtSelectClipRgn(hDC, hrgnClip, RGN_DIFF);
    return hDC;
}

HDC GetWindowDC(HWND hWnd)
{
    if (hWnd == nullptr)
        return GetDC(nullptr);
    // The whole window, the client area included.
    HDC hDC = lumora::paint::MakeWindowDC(hWnd, true, nullptr);
    WindowData* p = Lookup(hWnd);
    if (hDC && p) {
        const CRect rcWindow = lumora::ui::ScreenWindowRect(*p);
        const CRect rcVisible = lumora::paint::VisibleArea(*p, rcWindow);
        POINT ptOrigin;
        GetViewportOrgEx(hDC, &ptOrigin);
        // The clip from MakeWindowDC leaves the client area out, so it is replaced by the visible
        // part of the whole window. Adding the origin turns window coordinates into wrap pixels:
        // with the window at x 90 and the visible part from 100, the origin is -10 and the clip
        // starts at 100 - 90 - 10 = 0.
        HRGN h = CreateRectRgn(rcVisible.left - rcWindow.left + ptOrigin.x, rcVisible.top - rcWindow.top + ptOrigin.y,
                               rcVisible.right - rcWindow.left + ptOrigin.x, rcVisible.bottom - rcWindow.top + ptOrigin.y);
        SelectClipRgn(hDC, h);
        DeleteObject(h);
    }
    return hDC;
}

int ReleaseDC(HWND, HDC hDC)
{
    auto& records = lumora::paint::DCRecords();
    auto it = records.find(hDC);
    if (it == records.end())
        return DeleteDC(hDC) ? 1 : 0;
    // The DC goes first, while the record still owns the buffer it draws into; the record is
    // erased at the end.
    DeleteDC(hDC);
    // Whatever the DC drew is shown at the next present; a DC of a window whose buffer was
    // replaced drew into pixels nobody shows.
    WindowData* pRoot = Lookup(it->second.hRoot);
    if (pRoot && pRoot->pBuffer == it->second.pBackBuffer)
        lumora::ui::AddChangedArea(*pRoot, it->second.rcInRoot);
    records.erase(it);
    return 1;
}

HWND WindowFromDC(HDC hDC)
{
    auto& records = lumora::paint::DCRecords();
    auto it = records.find(hDC);
    return it == records.end() ? nullptr : it->second.hWnd;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return ERROR;
    CRect rcClient;
    GetClientRect(hWnd, &rcClient);
    CRect rcScroll = prcScroll ? CRect(*prcScroll) : rcClient;
    CRect rcClip = prcClip ? CRect(*prcClip) : rcClient;
    rcScroll.IntersectRect(rcScroll, rcClient);
    rcClip.IntersectRect(rcClip, rcClient);
    // Move the pixels that stay visible, then have the uncovered strip repainted.
    HDC hDC = lumora::paint::MakeWindowDC(hWnd, false, nullptr);
    // The destination is the scrolled rectangle moved and cut to the clip. In a 100 by 100 client
    // scrolled by dy -10, it is rows 0 to 90, copied from rows 10 to 100. A scroll farther than
    // the area leaves it empty and nothing is copied.
    CRect rcDest = rcScroll;
    rcDest.OffsetRect(dx, dy);
    rcDest.IntersectRect(rcDest, rcClip);
    if (hDC && !rcDest.IsRectEmpty()) {
        BitBlt(hDC, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), hDC, rcDest.left - dx, rcDest.top - dy,
               SRCCOPY);
    }
    if (hDC)
        ReleaseDC(hWnd, hDC);
    HRGN hInvalid = CreateRectRgnIndirect(&rcClip);
    HRGN hMoved = CreateRectRgnIndirect(&rcDest);
    // What needs repainting is the clip without the moved pixels, kept within the scrolled area.
    // In the example above that is the strip from row 90 to 100.
    CombineRgn(hInvalid, hInvalid, hMoved, RGN_DIFF);
    HRGN hScrollArea = CreateRectRgnIndirect(&rcScroll);
    CombineRgn(hInvalid, hInvalid, hScrollArea, RGN_AND);
    DeleteObject(hMoved);
    DeleteObject(hScrollArea);
    // Pending invalid parts move with the contents.
    if (p->hUpdate)
        OffsetRgn(p->hUpdate, dx, dy);
    if (hrgnUpdate)
        CombineRgn(hrgnUpdate, hInvalid, nullptr, RGN_COPY);
    if (prcUpdate)
        GetRgnBox(hInvalid, prcUpdate);
    if (flags & SW_SCROLLCHILDREN) {
        for (HWND hChild : p->arrChildren)
            if (WindowData* pc = Lookup(hChild))
                pc->rcWindow.OffsetRect(dx, dy);
    }
    RECT rcBox;
    // Read before the region is deleted, because its kind is the function's result.
    const int nKind = GetRgnBox(hInvalid, &rcBox);
    if (flags & SW_INVALIDATE)
        lumora::paint::InvalidateRegion(*p, hInvalid, (flags & SW_ERASE) != 0, false, false);
    DeleteObject(hInvalid);
    return nKind;
}

BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip)
{
    // ScrollWindow moves the children only when the whole client area scrolls.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (prcScroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hWnd, dx, dy, prcScroll, prcClip, nullptr, nullptr, flags) != ERROR;
}

// ---- Rendering for the host ------------------------------------------------------------------------

void LumoraUpdateAllWindows()
{
    // Works on a copy, as painting sends messages and their handlers may change the desktop's list
    // of windows.
    const std::vector<HWND> arr = lumora::ui::Desktop()->arrChildren;
    for (HWND h : arr)
        lumora::ui::PaintTreeNow(h);
}

const CPixelBuffer* LumoraRenderWindow(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return nullptr;
    WindowData* pRoot = lumora::ui::RootOf(p);
    if (!pRoot)
        return nullptr;
    lumora::ui::EnsureBackBuffer(*pRoot);
    lumora::ui::PaintTreeNow(pRoot->hWnd);
    // Painting may have destroyed the root, so it is looked up again. The pointer returned still
    // belongs to the root, and the caller must not free it or keep it past the next change of
    // buffer.
    pRoot = Lookup(pRoot->hWnd);
    return pRoot ? pRoot->pBuffer.get() : nullptr;
}

BOOL LumoraTakeChangedArea(HWND hTopLevel, RECT* prcChanged)
{
    std::vector<CRect> arr;
    (void)LumoraTakeChangedAreas(hTopLevel, arr);
    CRect rc;
    // Merges the parts into one bounding rectangle, which can be far larger than they are:
    // (0,0,10,10) and (50,50,60,60) give (0,0,60,60). The call also empties the window's list,
    // like the one it uses.
    for (const CRect& rcPart : arr)
        rc.UnionRect(rc, rcPart);
    if (prcChanged)
        *prcChanged = rc;
    return rc.IsRectEmpty() ? FALSE : TRUE;
}

BOOL LumoraTakeChangedAreas(HWND hTopLevel, std::vector<CRect>& arrChanged)
{
    arrChanged.clear();
    WindowData* p = Lookup(hTopLevel);
    // Swapping with the emptied vector hands the list over and leaves the window's own empty, so
    // each change is reported once. For a child window the result is empty, since changes are
    // gathered on top-level windows.
    if (p && lumora::ui::IsTopLevel(*p))
        arrChanged.swap(p->arrChanged);
    return arrChanged.empty() ? FALSE : TRUE;
}

COLORREF LumoraGetWindowPixel(HWND hWnd, int x, int y)
{
    WindowData* p = Lookup(hWnd);
    WindowData* pRoot = p ? lumora::ui::RootOf(p) : nullptr;
    if (!pRoot || !pRoot->pBuffer)
        return CLR_INVALID;
    const CRect rcWindow = lumora::ui::ScreenWindowRect(*p);
    const CRect rcRoot = lumora::ui::ScreenWindowRect(*pRoot);
    // x and y count from the window's outer corner, not its client area. For a child 30 pixels
    // into the root, x 5 reads column 35 of the buffer. Nothing is painted first, so the result is
    // whatever was last drawn there.
    const int bx = rcWindow.left - rcRoot.left + x;
    const int by = rcWindow.top - rcRoot.top + y;
    if (!pRoot->pBuffer->Contains(bx, by))
        return CLR_INVALID;
    return CPixelBuffer::ToColorRef(pRoot->pBuffer->GetPixel(bx, by));
}

BOOL LumoraSaveWindowPng(HWND hWnd, const char* pszUtf8Path)
{
    // Brings the pending paints up to date and returns the root's buffer, so the picture shows the
    // entire top-level window even when hWnd is a child.
    const CPixelBuffer* pBuffer = LumoraRenderWindow(hWnd);
    if (!pBuffer || !pszUtf8Path)
        return FALSE;
    HDC hDC = CreateDCForBuffer(const_cast<CPixelBuffer*>(pBuffer), DT_RASDISPLAY);
    if (!hDC)
        return FALSE;
    const BOOL bOk = SaveDCToPng(hDC, pszUtf8Path);
    DeleteDC(hDC);
    return bOk;
}
