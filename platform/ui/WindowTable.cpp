/*
 * Keeps the table of windows and classes and answers questions about them by walking from a window
 * through its parents up to the desktop. Lookup turns handles into records, and the geometry and
 * visibility helpers build on it. Drawing ends in the back buffer of a top-level window, whose
 * changed parts are gathered as a short list of rectangles. Records of dead windows and controls
 * wait in graveyards until CollectGarbage frees them.
 */
#include "platform/ui/WindowTable.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::ui {

UiState& State()
{
    // Never destroyed: windows left at exit must not run their destructors after the
    // drawing layer's tables are gone.
    static auto* pState = new UiState;
    return *pState;
}

// Returns null for a null or unknown handle. The desktop's handle goes through Desktop(), so its
// rectangle is current whenever it is looked up.
WindowData* Lookup(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    UiState& s = State();
    if (hWnd == s.hDesktop)
        return Desktop();
    auto it = s.mapWindows.find(hWnd);
    return it == s.mapWindows.end() ? nullptr : it->second.get();
}

// Creates the desktop record on first use and sets its rectangle anew on every call, so it follows
// a change of screen size.
WindowData* Desktop()
{
    UiState& s = State();
    if (s.hDesktop == nullptr) {
        auto pDesktop = std::make_unique<WindowData>();
        s.hDesktop = reinterpret_cast<HWND>(s.nNextHandle);
        s.nNextHandle += 2;
        pDesktop->hWnd = s.hDesktop;
        pDesktop->dwStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        pDesktop->strText = u"";
        pDesktop->pfnWndProc = DefWindowProcW;
        s.mapWindows[s.hDesktop] = std::move(pDesktop);
    }
    WindowData* p = s.mapWindows[s.hDesktop].get();
    const CSize szScreen = LumoraGetScreenSize();
    p->rcWindow = CRect(0, 0, szScreen.cx, szScreen.cy);
    return p;
}

const WindowClass* FindClass(LPCWSTR pszName)
{
    if (pszName == nullptr)
        return nullptr;
    UiState& s = State();
    // An atom arrives disguised as a pointer, so this test must come before anything reads the
    // name as a string.
    if (IS_INTRESOURCE(pszName)) {
        const auto nAtom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(pszName));
        for (const auto& p : s.arrClasses)
            if (p->nAtom == nAtom)
                return p.get();
        return nullptr;
    }
    for (const auto& p : s.arrClasses)
        if (p->strName.CompareNoCase(pszName) == 0)
            return p.get();
    return nullptr;
}

// Returns four widths, one for each side, rather than a rectangle with a position. With a sizing
// frame of 4, a client edge of 2 and a caption of 20, the sides are 6 and the top is 26.
CRect NonClientInsets(const WindowData& w)
{
    CRect rc(0, 0, 0, 0);
    int nFrame = 0;
    if (w.dwStyle & WS_THICKFRAME)
        nFrame = GetSystemMetrics(SM_CXFRAME);
    else if ((w.dwStyle & WS_DLGFRAME) || (w.dwExStyle & WS_EX_DLGMODALFRAME))
        nFrame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (w.dwStyle & WS_BORDER)
        nFrame = GetSystemMetrics(SM_CXBORDER);
    if (w.dwExStyle & WS_EX_CLIENTEDGE)
        nFrame += GetSystemMetrics(SM_CXEDGE);
    if (w.dwExStyle & WS_EX_STATICEDGE)
        nFrame += GetSystemMetrics(SM_CXBORDER);
    rc.SetRect(nFrame, nFrame, nFrame, nFrame);
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so both bits have to be present; either
    // alone is just a border.
    if ((w.dwStyle & WS_CAPTION) == WS_CAPTION)
        rc.top += GetSystemMetrics((w.dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    // In a child window the menu field holds the control's ID, so it takes no space there.
    if (!(w.dwStyle & WS_CHILD) && w.hMenu != nullptr)
        rc.top += GetSystemMetrics(SM_CYMENU);
    if (w.dwStyle & WS_VSCROLL)
        rc.right += GetSystemMetrics(SM_CXVSCROLL);
    if (w.dwStyle & WS_HSCROLL)
        rc.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return rc;
}

// Calls ScreenClientRect for the parent, which calls back here, until a top-level window is
// reached; its rectangle is already in screen coordinates. For a parent at (100, 100) with insets
// of 4 left and 24 top, a child at (10, 10) lands at (114, 134).
CRect ScreenWindowRect(const WindowData& w)
{
    CRect rc = w.rcWindow;
    if (w.hWnd == State().hDesktop)
        return rc;
    if (WindowData* pParent = Lookup(w.hParent); pParent && pParent->hWnd != State().hDesktop) {
        const CRect rcParentClient = ScreenClientRect(*pParent);
        rc.OffsetRect(rcParentClient.left, rcParentClient.top);
    }
    return rc;
}

CRect ScreenClientRect(const WindowData& w)
{
    const CRect rcWindow = ScreenWindowRect(w);
    const CRect rcInsets = NonClientInsets(w);
    CRect rc(rcWindow.left + rcInsets.left, rcWindow.top + rcInsets.top, rcWindow.right - rcInsets.right,
             rcWindow.bottom - rcInsets.bottom);
    // Insets wider than the window would turn the rectangle inside out: a width of 10 with 8 on
    // each side gives left 8 and right 2. It becomes empty instead.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

WindowData* RootOf(WindowData* pWindow)
{
    while (pWindow && !IsTopLevel(*pWindow))
        pWindow = Lookup(pWindow->hParent);
    return pWindow;
}

// True when the window and its ancestors below the desktop all have WS_VISIBLE. A parent chain
// that breaks off before the desktop counts as hidden.
bool IsReallyVisible(const WindowData& w)
{
    const WindowData* p = &w;
    while (p && p->hWnd != State().hDesktop) {
        if (!(p->dwStyle & WS_VISIBLE))
            return false;
        p = Lookup(p->hParent);
    }
    return p != nullptr;
}

bool IsInTree(HWND hRoot, HWND hWnd)
{
    for (WindowData* p = Lookup(hWnd); p; p = Lookup(p->hParent)) {
        // Tested before the desktop ends the walk, so a window is in its own tree and the desktop
        // can serve as root.
        if (p->hWnd == hRoot)
            return true;
        if (p->hWnd == State().hDesktop)
            break;
    }
    return false;
}

// Keeps the buffer, pixels included, while the size is unchanged. An empty window still gets one
// pixel, and if creation fails a 1 by 1 buffer is tried.
void EnsureBackBuffer(WindowData& w)
{
    const int cx = std::max(1, w.rcWindow.Width());
    const int cy = std::max(1, w.rcWindow.Height());
    if (w.pBuffer && w.pBuffer->Width() == cx && w.pBuffer->Height() == cy)
        return;
    auto pBuffer = std::make_unique<CPixelBuffer>();
    if (!pBuffer->Create(cx, cy, RowOrder::TopDown))
        (void)pBuffer->Create(1, 1, RowOrder::TopDown);
    w.pBuffer = std::move(pBuffer);
    // Older rectangles referred to the old buffer, so one covering the whole new buffer replaces
    // them.
    w.arrChanged.assign(1, CRect(0, 0, w.pBuffer->Width(), w.pBuffer->Height()));
}

namespace {

// Two changed rectangles are shown as one when that shows at most a quarter of the smaller
// one's pixels more than showing them apart.
constexpr long long kJoinSlackDivisor = 4;

// What showing a and b as one rectangle costs beyond showing them apart, in pixels.
long long MergeCost(const CRect& a, const CRect& b)
{
    // Two 10 by 10 squares side by side cost 200 - 200 = 0; placed corner to corner they cost 400
    // - 200 = 200.
    CRect rcUnion;
    rcUnion.UnionRect(a, b);
    CRect rcBoth;
    const long long nOverlap = rcBoth.IntersectRect(a, b) ? static_cast<long long>(rcBoth.Width()) * rcBoth.Height() : 0;
    return static_cast<long long>(rcUnion.Width()) * rcUnion.Height() -
           (static_cast<long long>(a.Width()) * a.Height() + static_cast<long long>(b.Width()) * b.Height() - nOverlap);
}

// Joins the two rectangles whose union costs least, until at most nMax are left.
void MergeCheapest(std::vector<CRect>& arr, size_t nMax)
{
    // Compares all pairs in each round. nMax must be at least 1, because the search starts from
    // the first two entries.
    while (arr.size() > nMax) {
        size_t nA = 0, nB = 1;
        long long nBest = MergeCost(arr[0], arr[1]);
        for (size_t i = 0; i < arr.size(); ++i)
            for (size_t j = i + 1; j < arr.size(); ++j)
                if (const long long nCost = MergeCost(arr[i], arr[j]); nCost < nBest) {
                    nBest = nCost;
                    nA = i;
                    nB = j;
                }
        arr[nA].UnionRect(arr[nA], arr[nB]);
        arr.erase(arr.begin() + static_cast<std::ptrdiff_t>(nB));
    }
}

} // namespace

void AddChangedArea(WindowData& root, const CRect& rc)
{
    if (rc.IsRectEmpty())
        return;
    // A rectangle joins another when their union shows few more pixels than the two apart (the
    // same line drawn again, a part inside a whole); two strips that only meet, as the rulers
    // do at their corner, stay apart, and the few pixels they share are shown twice.
    CRect rcNew(rc);
    // The search starts over after each join, because the grown rectangle may now suit one it
    // passed before. It ends because every join removes an entry.
    for (bool bJoined = true; bJoined;) {
        bJoined = false;
        for (auto it = root.arrChanged.begin(); it != root.arrChanged.end(); ++it) {
            const long long nSmaller = std::min(static_cast<long long>(it->Width()) * it->Height(),
                                                static_cast<long long>(rcNew.Width()) * rcNew.Height());
            // A 100 by 10 line drawn again costs 0, within the limit of 250. A 100 by 10 and a 10
            // by 100 strip sharing a corner cost 10000 - 1900 = 8100 and stay apart.
            if (MergeCost(*it, rcNew) <= nSmaller / kJoinSlackDivisor) {
                rcNew.UnionRect(rcNew, *it);
                root.arrChanged.erase(it);
                bJoined = true;
                break;
            }
        }
    }
    root.arrChanged.push_back(rcNew);
    MergeCheapest(root.arrChanged, kMaxChangedAreas);
}

void CollectGarbage()
{
    UiState& s = State();
    // Destructors may post or send nothing that reaches the graveyard again, but loop to be safe.
    while (!s.arrGraveyard.empty() || !s.arrControlGraveyard.empty()) {
        // The lists are moved out first, so a destructor that adds to a graveyard does not alter
        // the list being destroyed. Locals go in reverse order, so the controls die before the
        // window records.
        auto arrWindows = std::move(s.arrGraveyard);
        auto arrControls = std::move(s.arrControlGraveyard);
        s.arrGraveyard.clear();
        s.arrControlGraveyard.clear();
        for (auto& p : arrWindows)
            if (p->hUpdate)
                DeleteObject(p->hUpdate);
    }
}

} // namespace lumora::ui
