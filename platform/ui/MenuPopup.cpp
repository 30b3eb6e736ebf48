// The pop-up menu window: its class, the layout of a level, its painting and its place on the
// screen. The loop that runs it is in MenuTrack.cpp.
#include "platform/ui/MenuPopupImpl.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::menupopup {
namespace {

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
// Each item of a list reserves this column on its left and kArrowWidth on its right, even without
// a mark or a sub-menu, so that the texts line up.
constexpr int kMarkWidth = 20;
constexpr int kArrowWidth = 16;
constexpr int kTextGap = 24;
constexpr LPCWSTR kClassName = u"LumoraPopupMenu";
constexpr int kPaletteCellPadding = 3;   // around a palette item's picture, inside its frame
constexpr int kPaletteDefaultPicture = 16;

} // namespace

// Handed out by reference so that the pointer can be set and cleared from outside; LevelOf takes
// null to mean that no level is open.
Session*& Current()
{
    static Session* pSession = nullptr;
    return pSession;
}

// An index outside the menu, negative ones included, gives null, which lets SetHot accept an index
// that names no item. The pointer goes into the menu's vector, so code that needs the item across
// a message to the owner takes a copy.
const MenuItem* ItemAt(HMENU hMenu, int nIndex)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p || nIndex < 0 || static_cast<size_t>(nIndex) >= p->arrItems.size())
        return nullptr;
    return &p->arrItems[static_cast<size_t>(nIndex)];
}

namespace {

CString TextBeforeTab(const CString& str)
{
    const int n = str.Find(u'\t');
    return n < 0 ? str : str.Left(n);
}

CString TextAfterTab(const CString& str)
{
    const int n = str.Find(u'\t');
    return n < 0 ? CString() : str.Mid(n + 1);
}

// Measures the text as DrawTextW shows it, without the mnemonic marks. An ampersand is dropped and
// the character after it kept, so "&File" is measured as "File" and "R&&D" as "R&D"; a lone one at
// the end stays.
int TextWidth(HDC hdc, const CString& str)
{
    CString strPlain;
    for (int i = 0; i < str.GetLength(); ++i) {
        if (str[i] == u'&' && i + 1 < str.GetLength())
            ++i;
        strPlain += str[i];
    }
    SIZE size{};
    GetTextExtentPoint32W(hdc, strPlain.GetString(), strPlain.GetLength(), &size);
    return size.cx;
}

// The width an item's picture takes before its text (with a gap when a text follows).
int BitmapWidth(const MenuItem& item)
{
    BITMAP bm{};
    if (!item.hbmpItem || GetObjectW(item.hbmpItem, sizeof(bm), &bm) == 0)
        return 0;
    return bm.bmWidth + (item.strText.IsEmpty() ? 0 : 4);
}

bool StartsColumn(HMENU hMenu, int nIndex)
{
    const MenuItem* pItem = ItemAt(hMenu, nIndex);
    return pItem && (pItem->fType & (MFT_MENUBARBREAK | MFT_MENUBREAK)) != 0;
}

void DrawBitmap(HDC hdc, HBITMAP hBitmap, const RECT& rcText)
{
    BITMAP bm{};
    if (GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
        return;
    HDC hdcBitmap = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcBitmap, hBitmap);
    BitBlt(hdc, rcText.left, (rcText.top + rcText.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, hdcBitmap, 0, 0, SRCCOPY);
    // The bitmap has to be selected out again before the memory DC is deleted, as it belongs to
    // the menu item and will be drawn again.
    SelectObject(hdcBitmap, hOld);
    DeleteDC(hdcBitmap);
}


SIZE BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm{};
    if (!hBitmap || !GetObjectW(hBitmap, sizeof(bm), &bm))
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// Lays a palette out in its rows, left to right and then down, every cell as large as the
// largest picture; separators take no cell.
void LayoutPalette(Level& level, const MenuData& menu, int x, int y)
{
    // Starting from the default size gives items without a picture a usable cell: 16 + 2 * 3 is 22
    // pixels each way.
    SIZE picture{kPaletteDefaultPicture, kPaletteDefaultPicture};
    int nItems = 0;
    for (const MenuItem& item : menu.arrItems) {
        if (IsSeparator(item))
            continue;
        ++nItems;
        const SIZE size = BitmapSize(item.hbmpItem);
        picture.cx = std::max(picture.cx, size.cx);
        picture.cy = std::max(picture.cy, size.cy);
    }
    const int cxCell = picture.cx + 2 * kPaletteCellPadding, cyCell = picture.cy + 2 * kPaletteCellPadding;
    // Both divisions round up. Ten items in 3 rows need (10 + 2) / 3 = 4 columns, and these fill
    // (10 + 3) / 4 = 3 rows. Five items in 4 rows need 2 columns and only 3 rows, so no empty row
    // is left. nPaletteRows must be above 0, which Layout checks.
    const int nColumns = std::max(1, (nItems + menu.nPaletteRows - 1) / menu.nPaletteRows);
    const int nRows = std::max(1, (nItems + nColumns - 1) / nColumns);
    const int nStrip = menu.nTearOffID ? kTearOffStripHeight : 0;
    level.arrRects.clear();
    int i = 0;
    for (const MenuItem& item : menu.arrItems) {
        if (IsSeparator(item)) {
            // The empty rectangle keeps arrRects in step with the menu's items, since DrawItem
            // uses one index for both. i does not advance, so the next item takes the cell.
            level.arrRects.push_back(RECT{0, 0, 0, 0});
            continue;
        }
        const int nLeft = 2 + (i % nColumns) * cxCell, nTop = 2 + nStrip + (i / nColumns) * cyCell;
        level.arrRects.push_back(RECT{nLeft, nTop, nLeft + cxCell, nTop + cyCell});
        ++i;
    }
    SetWindowPos(level.hWnd, nullptr, x, y, nColumns * cxCell + 4, nStrip + nRows * cyCell + 4,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lays the items out top to bottom, in columns where items break the menu (owner-drawn items are measured by the owner) and sizes
// the window to them.
void Layout(Level& level, HWND hWndOwner, int x, int y)
{
    MenuData* pMenu = lumora::menu::Lookup(level.hMenu);
    if (pMenu && pMenu->nPaletteRows > 0) {
        LayoutPalette(level, *pMenu, x, y);
        return;
    }
    const size_t nCount = pMenu ? pMenu->arrItems.size() : 0;
    std::vector<int> arrHeights(nCount, kItemHeight);
    int nTextWidth = 60;
    int nAccelWidth = 0;
    HDC hdc = GetDC(level.hWnd);
    for (size_t i = 0; i < nCount; ++i) {
        const MenuItem item = pMenu->arrItems[i];  // a copy: the owner may change the menu
        if (IsSeparator(item)) {
            arrHeights[i] = kSeparatorHeight;
        } else if (item.fType & MFT_OWNERDRAW) {
            // The height is preset, so an owner that leaves WM_MEASUREITEM unanswered gets a row
            // of the usual 20 pixels.
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.nID, 0, kItemHeight, item.dwItemData};
            SendMessageW(hWndOwner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            arrHeights[i] = std::max(1, static_cast<int>(mis.itemHeight));
            nTextWidth = std::max(nTextWidth, static_cast<int>(mis.itemWidth));
        } else {
            nTextWidth = std::max(nTextWidth, BitmapWidth(item) + TextWidth(hdc, TextBeforeTab(item.strText)));
            const CString strAccel = TextAfterTab(item.strText);
            if (!strAccel.IsEmpty())
                nAccelWidth = std::max(nAccelWidth, TextWidth(hdc, strAccel));
        }
        // The owner may have changed or destroyed the menu while measuring, so it is looked up
        // again before the next access. When it is gone or its item count differs, measuring stops
        // and the remaining items keep the default height.
        pMenu = lumora::menu::Lookup(level.hMenu);
        if (!pMenu || pMenu->arrItems.size() != nCount)
            break;
    }
    ReleaseDC(level.hWnd, hdc);
    // With the minimum text width of 60 and no shortcut text this is 20 + 60 + 16 = 96. A shortcut
    // text 40 wide makes it 160 and starts at 104, counted from the item's own left edge.
    const int nWidth = kMarkWidth + nTextWidth + (nAccelWidth ? kTextGap + nAccelWidth : 0) + kArrowWidth;
    level.nAccelX = kMarkWidth + nTextWidth + kTextGap;
    level.arrRects.clear();
    // An item that breaks the menu starts a new column of the same width, and so does an item
    // that would run below the screen: a long list splits into columns instead of being cut.
    const int nColumnBottom = LumoraGetScreenSize().cy - 2;
    int nLeft = 2;
    int nTop = 2;
    int nBottom = 2;
    for (size_t i = 0; i < arrHeights.size(); ++i) {
        // nTop > 2 means the column already holds an item, so an item taller than the screen gets
        // a column without leaving an empty one before it. On a screen 768 high, rows of 20 fit
        // while nTop is at most 744: the 38th starts at 742, and the 39th would start at 762 and
        // opens a new column.
        const bool bFull = nTop > 2 && nTop + arrHeights[i] + 2 > nColumnBottom;
        if (i > 0 && (bFull || StartsColumn(level.hMenu, static_cast<int>(i)))) {
            nLeft += nWidth;
            nTop = 2;
        }
        level.arrRects.push_back(RECT{nLeft, nTop, nLeft + nWidth, nTop + arrHeights[i]});
        nTop += arrHeights[i];
        nBottom = std::max(nBottom, nTop);
    }
    SetWindowPos(level.hWnd, nullptr, x, y, nLeft + nWidth + 2, nBottom + 2, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where a span cx long starting at nWant fits into [0, nScreen): at nOther (the other side
// of the anchor) when nWant runs off the screen, and kept inside the screen.
int FitSpan(int nWant, int nOther, int cx, int nScreen)
{
    // On a screen 1024 wide a menu 200 wide wanted at 900 would end at 1100, so it goes to nOther,
    // 700 for an anchor at 900. A menu larger than the screen starts at 0, so its beginning stays
    // visible.
    int n = nWant;
    if (n < 0 || n + cx > nScreen)
        n = nOther;
    return std::max(0, std::min(n, nScreen - cx));
}

bool Overlaps(const RECT& a, const RECT& b)
{
    // The edges are half-open: rectangles that only touch do not overlap, so a menu may sit right
    // against the excluded one.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The top-left corner of the first level: aligned to the point by the flags, kept clear of
// the exclusion rectangle and kept on the screen.
POINT PlaceFirstLevel(const Session& s, int x, int y, int cx, int cy)
{
    const CSize sizeScreen = LumoraGetScreenSize();
    // Left and top alignment are flags of value 0, so they are what remains when no other flag is
    // set. The other side mirrors the menu about the point: right-aligned at x 100 and 200 wide it
    // would start at -100, so it opens from 100 instead.
    int nLeft = s.nFlags & TPM_RIGHTALIGN ? x - cx : s.nFlags & TPM_CENTERALIGN ? x - cx / 2 : x;
    int nTop = s.nFlags & TPM_BOTTOMALIGN ? y - cy : s.nFlags & TPM_VCENTERALIGN ? y - cy / 2 : y;
    // a centred menu has no other side: it is only pushed back inside
    const int nOtherLeft = s.nFlags & TPM_RIGHTALIGN ? x : s.nFlags & TPM_CENTERALIGN ? nLeft : x - cx;
    const int nOtherTop = s.nFlags & TPM_BOTTOMALIGN ? y : s.nFlags & TPM_VCENTERALIGN ? nTop : y - cy;
    nLeft = FitSpan(nLeft, nOtherLeft, cx, sizeScreen.cx);
    nTop = FitSpan(nTop, nOtherTop, cy, sizeScreen.cy);
    const RECT& rcEx = s.rcExclude;
    if (s.bExclude && Overlaps(RECT{nLeft, nTop, nLeft + cx, nTop + cy}, rcEx)) {
        // TPM_VERTICAL moves the menu up or down and leaves its column alone; otherwise it moves
        // sideways. When neither side has room, the place below or to the right is taken.
        if (s.nFlags & TPM_VERTICAL) {
            // below the rectangle, or above it when that runs off the screen
            nTop = rcEx.bottom + cy <= sizeScreen.cy || rcEx.top - cy < 0 ? rcEx.bottom : rcEx.top - cy;
        } else {
            nLeft = rcEx.right + cx <= sizeScreen.cx || rcEx.left - cx < 0 ? rcEx.right : rcEx.left - cx;
        }
    }
    return POINT{nLeft, nTop};
}

// A sub-menu opens to the right of its parent's item, or to the left of the parent when it
// would run past the screen's right edge; it moves up to stay above the bottom edge.
POINT PlaceSubLevel(const RECT& rcParent, int x, int y, int cx, int cy)
{
    const CSize sizeScreen = LumoraGetScreenSize();
    // y is passed as its own other side, so the level is only pushed up: at y 700 and 150 high on
    // a screen 768 high it starts at 618.
    return POINT{FitSpan(x, rcParent.left - cx, cx, sizeScreen.cx), FitSpan(y, y, cy, sizeScreen.cy)};
}

void DrawCheck(HDC hdc, const RECT& rc, bool bRadio)
{
    const int cx = rc.left + kMarkWidth / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    if (bRadio) {
        // Ellipse leaves out the right and bottom edges, so -3 and +4 give a dot centred on the
        // mark column.
        Ellipse(hdc, cx - 3, cy - 3, cx + 4, cy + 4);
        return;
    }
    const POINT pts[3] = {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}};
    Polyline(hdc, pts, 3);
}

void DrawArrow(HDC hdc, const RECT& rc)
{
    const int cx = rc.right - kArrowWidth / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    const POINT pts[3] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
    Polygon(hdc, pts, 3);
}

// A palette item: its picture in the middle of its cell (its text when it has none), framed
// while hot.
void DrawPaletteItem(HDC hdc, const MenuItem& item, const RECT& rc, bool bHot)
{
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_MENU));
    const SIZE size = BitmapSize(item.hbmpItem);
    if (size.cx > 0 && size.cy > 0) {
        HDC hdcPicture = CreateCompatibleDC(hdc);
        HGDIOBJ hOld = SelectObject(hdcPicture, item.hbmpItem);
        BitBlt(hdc, (rc.left + rc.right - size.cx) / 2, (rc.top + rc.bottom - size.cy) / 2, size.cx, size.cy,
               hdcPicture, 0, 0, SRCCOPY);
        SelectObject(hdcPicture, hOld);
        DeleteDC(hdcPicture);
    } else {
        RECT rcText = rc;
        const CString strText = TextBeforeTab(item.strText);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(item.fState & MFS_GRAYED ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        DrawTextW(hdc, strText.GetString(), strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    if (!bHot || (item.fState & MFS_GRAYED))
        return;
    // Two frames, one inside the other, make a border 2 pixels thick, which fits in the 3 pixels
    // of padding and leaves the picture uncovered. System brushes are not deleted.
    HBRUSH hFrame = GetSysColorBrush(COLOR_HIGHLIGHT);
    FrameRect(hdc, &rc, hFrame);
    const RECT rcInner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    FrameRect(hdc, &rcInner, hFrame);
}

void DrawItem(HDC hdc, const Level& level, int nIndex, HWND hWndOwner)
{
    const MenuItem* pItem = ItemAt(level.hMenu, nIndex);
    // The rectangles date from the last layout, so an item added since then has none and is not
    // drawn.
    if (!pItem || static_cast<size_t>(nIndex) >= level.arrRects.size())
        return;
    const MenuItem item = *pItem;
    RECT rc = level.arrRects[static_cast<size_t>(nIndex)];
    const bool bHot = nIndex == level.nHot;
    if (!IsSeparator(item) && LumoraGetMenuPaletteRows(level.hMenu) > 0) {
        DrawPaletteItem(hdc, item, rc, bHot);
        return;
    }
    if (item.fType & MFT_OWNERDRAW) {
        UINT nState = bHot ? ODS_SELECTED : 0;
        nState |= (item.fState & MFS_GRAYED) ? ODS_GRAYED : 0;
        nState |= (item.fState & MFS_CHECKED) ? ODS_CHECKED : 0;
        // For a menu, the window field of the structure carries the menu's handle, as WM_DRAWITEM
        // defines it.
        DRAWITEMSTRUCT dis{ODT_MENU, 0, item.nID, ODA_DRAWENTIRE, nState, reinterpret_cast<HWND>(level.hMenu),
                           hdc, rc, item.dwItemData};
        SendMessageW(hWndOwner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (IsSeparator(item)) {
        const int y = (rc.top + rc.bottom) / 2;
        MoveToEx(hdc, rc.left + 2, y, nullptr);
        LineTo(hdc, rc.right - 2, y);
        return;
    }
    const bool bGrayed = (item.fState & MFS_GRAYED) != 0;
    FillRect(hdc, &rc, GetSysColorBrush(bHot && !bGrayed ? COLOR_HIGHLIGHT : COLOR_MENU));
    const COLORREF cr = GetSysColor(bGrayed ? COLOR_GRAYTEXT : bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(hdc, cr);
    SetBkMode(hdc, TRANSPARENT);
    HPEN hPen = CreatePen(PS_SOLID, 1, cr);
    HBRUSH hBrush = CreateSolidBrush(cr);
    // The mark and the arrow are drawn with whatever pen and brush are selected, so both get the
    // text colour here. The old ones must be selected back before these are deleted at the end.
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    if (item.fState & MFS_CHECKED)
        DrawCheck(hdc, rc, (item.fType & MFT_RADIOCHECK) != 0);
    if (item.hSubMenu)
        DrawArrow(hdc, rc);
    RECT rcText{rc.left + kMarkWidth, rc.top, rc.right - kArrowWidth, rc.bottom};
    if (item.hbmpItem) {
        DrawBitmap(hdc, item.hbmpItem, rcText);
        rcText.left += BitmapWidth(item);
    }
    CString strText = TextBeforeTab(item.strText);
    DrawTextW(hdc, strText.GetString(), strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const CString strAccel = TextAfterTab(item.strText);
    if (!strAccel.IsEmpty()) {
        // nAccelX is counted from the item's left edge, so shortcut texts line up in later columns
        // too. DT_NOPREFIX shows an ampersand in them as it is.
        RECT rcAccel{rc.left + level.nAccelX, rc.top, rc.right - kArrowWidth, rc.bottom};
        DrawTextW(hdc, strAccel.GetString(), strAccel.GetLength(), &rcAccel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hPen);
    DeleteObject(hBrush);
}

// Gives null for a window that OpenLevel has created but not yet added to the session; WM_PAINT
// then draws only background and frame.
Level* LevelOf(HWND hWnd)
{
    Session* s = Current();
    if (!s)
        return nullptr;
    for (Level& level : s->arrLevels)
        if (level.hWnd == hWnd)
            return &level;
    return nullptr;
}

LRESULT PopupProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_MOUSEACTIVATE:
        // A click must not activate the pop-up, so the window that was active stays so while the
        // menu is open.
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_MENU));
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        if (Level* pLevel = LevelOf(hWnd)) {
            if (IsTearable(pLevel->hMenu)) {
                const RECT rcStrip{3, 3, rc.right - 3, 2 + kTearOffStripHeight - 1};
                FillRect(hdc, &rcStrip, GetSysColorBrush(COLOR_ACTIVECAPTION));
            }
            const Level level = *pLevel;  // a copy: the owner's drawing may open or close levels
            for (int i = 0; i < static_cast<int>(level.arrRects.size()); ++i)
                DrawItem(hdc, level, i, Current()->hWndOwner);
        }
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

LPCWSTR PopupClass()
{
    static bool bRegistered = false;
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
        bRegistered = true;
    }
    return kClassName;
}

} // namespace

void SetHot(Session& s, Level& level, int nHot)
{
    // Repeated calls with the same item, as while the mouse moves within it, cause no repaint and
    // no second WM_MENUSELECT.
    if (level.nHot == nHot)
        return;
    level.nHot = nHot;
    InvalidateRect(level.hWnd, nullptr, FALSE);
    const MenuItem* pItem = ItemAt(level.hMenu, nHot);
    if (!pItem)
        return;
    UINT nFlags = MF_HILITE | (pItem->fState & MFS_GRAYED ? MF_GRAYED : 0) | (pItem->hSubMenu ? MF_POPUP : 0) |
                  (pItem->fType & MFT_OWNERDRAW ? MF_OWNERDRAW : 0) | (pItem->fState & MFS_CHECKED ? MF_CHECKED : 0);
    const UINT nPrompt = LumoraGetMenuPrompt(level.hMenu);
    // WM_MENUSELECT names a pop-up item by its position and other items by id. A prompt set for
    // the whole menu replaces the id of its plain items but not the position of a pop-up.
    const UINT nItem = pItem->hSubMenu ? static_cast<UINT>(nHot) : nPrompt != 0 ? nPrompt : pItem->nID;
    SendMessageW(s.hWndOwner, WM_MENUSELECT, MAKEWPARAM(nItem, nFlags), reinterpret_cast<LPARAM>(level.hMenu));
}

void CloseLevelsAbove(Session& s, size_t nKeep)
{
    // Closes from the deepest level up until nKeep are left; 0 closes them all. The handles are
    // copied and the level removed before the owner is told, so a handler that looks at the
    // session no longer finds it. The first level is closed here without WM_UNINITMENUPOPUP.
    while (s.arrLevels.size() > nKeep) {
        HWND h = s.arrLevels.back().hWnd;
        HMENU hMenu = s.arrLevels.back().hMenu;
        s.arrLevels.pop_back();
        if (!s.arrLevels.empty() && IsWindow(s.hWndOwner))
            SendMessageW(s.hWndOwner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
        DestroyWindow(h);
    }
}

bool OpenLevel(Session& s, HMENU hMenu, int x, int y)
{
    Level level;
    level.hMenu = hMenu;
    // The window starts hidden and 1 by 1, because Layout needs it for a device context to measure
    // with, and the place can be chosen only once Layout has given it its size. On failure the
    // session is left as it was.
    level.hWnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, PopupClass(), u"", WS_POPUP, x, y, 1, 1, s.hWndOwner,
                                 nullptr, nullptr, nullptr);
    if (!level.hWnd)
        return false;
    Layout(level, s.hWndOwner, x, y);
    RECT rc{};
    GetWindowRect(level.hWnd, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    POINT pt{};
    if (s.arrLevels.empty()) {
        pt = PlaceFirstLevel(s, x, y, cx, cy);
    } else {
        RECT rcParent{};
        // The last open level is taken as the parent, so deeper levels of another branch must be
        // closed before this is called.
        GetWindowRect(s.arrLevels.back().hWnd, &rcParent);
        pt = PlaceSubLevel(rcParent, x, y, cx, cy);
    }
    SetWindowPos(level.hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The level has to be in the session before the window is shown: UpdateWindow paints at once,
    // and PopupProc finds the items through LevelOf. The window is shown without activation, so
    // the focus does not move.
    s.arrLevels.push_back(level);
    ShowWindow(level.hWnd, SW_SHOWNOACTIVATE);
    UpdateWindow(level.hWnd);
    return true;
}

} // namespace lumora::menupopup
