/*
 * Lays a font's characters out as a scrolling grid of cells and turns mouse, wheel, scroll bar and
 * keyboard input into a selected character. SetSymbolFont reads the font's ranges into a list that
 * joins them into one run of cell positions, and Rebuild cuts the visible window of codes out of
 * that run. Scrolling, resizing and a change of notation all end in Rebuild, which repaints and
 * sends the parent a change notice. The selection is an index into the visible cells, so its place
 * in the run also depends on the top row and column count.
 */
#include "textdialogs/InsertSymbolListCtrl.h"

#include <algorithm>
#include <vector>

#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/FontList.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "textdialogs/FontPageSupport.h"

namespace symbol_grid {

constexpr int kFirstShownCode = 32;
// Exclusive bound of the codes shown in the two ASCII notations, so the highest, 255, still fits
// two hex digits.
constexpr int kAsciiLimit = 256;
// CreatePointFont counts in tenths of a point, so this is 12 points.
constexpr int kFontPoints = 120;
constexpr int kCharHeight = 26;
constexpr int kSelectedCharHeight = 33;
constexpr int kSelectedGrowth = 6;
constexpr DWORD kSecondClickMs = 300;
constexpr int kWheelNotch = 120;
constexpr COLORREF kGridLine = RGB(128, 128, 128);
constexpr COLORREF kSelectedFill = RGB(0, 0, 128);

// Looks at the Unicode subset bits of the first list entry with this face name. A face that is not
// in the list counts as having none.
BOOL FaceHasUnicodeSubsets(const CString& strFace)
{
    for (const FontListEntry& entry : CFontList::Instance().GetEntries())
        if (CString(reinterpret_cast<LPCWSTR>(entry.m_strFace.c_str())) == strFace) {
            const DWORD* pUsb = entry.m_signature.fsUsb;
            return (pUsb[0] | pUsb[1] | pUsb[2] | pUsb[3]) != 0;
        }
    return FALSE;
}

// The font's ranges as GetFontUnicodeRanges gives them; FALSE when the font cannot be made.
BOOL ReadFontRanges(const CString& strFace, std::vector<WCRANGE>* pRanges)
{
    CFont font;
    if (!font.CreatePointFont(kFontPoints, strFace))
        return FALSE;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return FALSE;
    CFont* pOld = dc.SelectObject(&font);
    // The first call only asks for the size in bytes, which varies with the number of ranges; the
    // second fills a buffer of that size.
    const DWORD cbSet = dc.GetFontUnicodeRanges(nullptr);
    if (cbSet >= sizeof(GLYPHSET)) {
        std::vector<BYTE> arrSet(cbSet);
        auto* pSet = reinterpret_cast<GLYPHSET*>(arrSet.data());
        pSet->cbThis = cbSet;
        if (dc.GetFontUnicodeRanges(pSet) != 0) {
            // The range count is capped by what the buffer can hold, so the copy cannot run past
            // its end.
            const DWORD nMax = static_cast<DWORD>((cbSet - offsetof(GLYPHSET, ranges)) / sizeof(WCRANGE));
            pRanges->assign(pSet->ranges, pSet->ranges + std::min(pSet->cRanges, nMax));
        }
    }
    dc.SelectObject(pOld);
    return TRUE;
}

void DrawCell(CDC& dc, const CRect& rc, UINT nCode, const CString& strFace, int nHeight, COLORREF crText)
{
    LOGFONTW lf{};
    // A negative height asks for the character height without the internal leading; a positive one
    // would mean the whole cell height.
    lf.lfHeight = -nHeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    font_pages::CopyFaceName(&lf, strFace);
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    CFont* pOld = dc.SelectObject(&font);
    WCHAR szText[3] = {};
    int nUnits = 1;
    // Codes above U+FFFF need a surrogate pair: 0x1F600 leaves 0xF600, which gives 0xD83D and
    // 0xDE00.
    if (nCode >= 0x10000) {
        szText[0] = static_cast<WCHAR>(0xD800 + ((nCode - 0x10000) >> 10));
        szText[1] = static_cast<WCHAR>(0xDC00 + ((nCode - 0x10000) & 0x3FF));
        nUnits = 2;
    } else {
        szText[0] = static_cast<WCHAR>(nCode);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(crText);
    CRect rcText(rc);
    // DT_NOPREFIX makes '&' show as itself instead of underlining the next character.
    dc.DrawText(szText, nUnits, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The font must leave the caller's DC before it is destroyed at the end of this function.
    dc.SelectObject(pOld);
}

} // namespace symbol_grid

BEGIN_MESSAGE_MAP(CInsertSymbolListCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CInsertSymbolListCtrl::CreateGrid(const RECT& rc, CWnd* pParent, UINT nID)
{
    // The class has no CS_DBLCLKS style, so the second press of a double click arrives as an
    // ordinary button-down, which OnLButtonDown times itself.
    static const LPCWSTR s_pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, s_pszClass, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rc, pParent,
                          nID);
}

int CInsertSymbolListCtrl::SetSymbolFont(LPCWSTR pszFace)
{
    using namespace symbol_grid;
    const CString strFace(pszFace);
    if (strFace == m_strFace && !m_strFace.IsEmpty())
        return 1;
    std::vector<WCRANGE> arrFont;
    // The ranges go into a local list first, so a failure returns before any member has changed.
    if (!ReadFontRanges(strFace, &arrFont))
        return 0;
    m_nUnicode = FaceHasUnicodeSubsets(strFace) ? 1 : 0;
    m_arrRanges.clear();
    m_nAllCells = 0;
    m_nAsciiCells = 0;
    for (const WCRANGE& range : arrFont) {
        const int nLow = range.wcLow;
        // Drops the part of a range below code 32: a range of 10 from code 30 loses two and keeps
        // 8 cells from 32.
        const int nCells = range.cGlyphs - std::max(0, kFirstShownCode - nLow);
        if (nCells <= 0)
            continue;
        DRAWRANGE draw;
        draw.nFirst = static_cast<UINT>(std::max(nLow, kFirstShownCode));
        draw.nCells = nCells;
        // The position is the number of cells before this range, which makes the ranges one
        // gapless sequence.
        draw.nPosition = m_nAllCells;
        m_arrRanges.push_back(draw);
        m_nAllCells += nCells;
        // Counts the cells below 256. A range of 100 cells from code 200 ends at 300 and adds 56.
        const int nEnd = static_cast<int>(draw.nFirst) + nCells;
        if (nEnd <= kAsciiLimit)
            m_nAsciiCells += nCells;
        else if (static_cast<int>(draw.nFirst) < kAsciiLimit)
            m_nAsciiCells += kAsciiLimit - static_cast<int>(draw.nFirst);
    }
    m_arrSubsetNames.clear();
    m_arrSubsetFirst.clear();
    int nBlocks = 0;
    const UNICODEBLOCK* pBlocks = GetUnicodeBlocks(&nBlocks);
    // A block is listed once, at the first range that overlaps it, with the first code of that
    // overlap. Both subset vectors grow together, so one index serves both.
    for (int i = 0; i < nBlocks; ++i) {
        for (const WCRANGE& range : arrFont) {
            const UINT nLow = range.wcLow;
            const UINT nHigh = nLow + range.cGlyphs - 1;
            if (range.cGlyphs == 0 || nHigh < pBlocks[i].nFirst || nLow > pBlocks[i].nLast)
                continue;
            m_arrSubsetNames.push_back(pBlocks[i].pszName);
            m_arrSubsetFirst.push_back(std::max(nLow, pBlocks[i].nFirst));
            break;
        }
    }
    m_strFace = strFace;
    m_nSelected = 0;
    m_nTopRow = 0;
    // Rebuild comes last because it reads the new ranges and counts, and its notice lets the
    // parent query the grid at once.
    Rebuild();
    return 1;
}

// Falls back to ASCII hex for a face without Unicode subsets but leaves the stored choice alone,
// so that choice returns with the next face that has them.
int CInsertSymbolListCtrl::GetNotation() const
{
    return m_nUnicode == 0 && m_nNotation == kNotationUnicodeHex ? kNotationAsciiHex : m_nNotation;
}

int CInsertSymbolListCtrl::GetCellCount() const
{
    return GetNotation() == kNotationUnicodeHex ? m_nAllCells : m_nAsciiCells;
}

// Turns a position in the whole sequence into a code. With 95 cells from code 32 and then a range
// from 160, position 100 is 5 into the second range: code 165.
UINT CInsertSymbolListCtrl::CodeAt(int nPosition) const
{
    for (const DRAWRANGE& range : m_arrRanges)
        if (nPosition >= range.nPosition && nPosition < range.nPosition + range.nCells)
            return range.nFirst + static_cast<UINT>(nPosition - range.nPosition);
    return 0;
}

// Recomputes the layout from the client size, then the visible codes, selection and scroll bar.
// Columns and rows are at least 1, even without a window, so the divisions by the column count
// hold.
void CInsertSymbolListCtrl::Rebuild()
{
    CRect rc;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rc);
    m_nColumns = std::max(1, rc.Width() / kSymbolCellSize);
    m_nRowsPerPage = std::max(1, rc.Height() / kSymbolCellSize);
    const int nCells = GetCellCount();
    m_nRows = nCells / m_nColumns + (nCells % m_nColumns != 0 ? 1 : 0);
    // LastTopRow reads the row count and page size, so both must be set before this clamp.
    m_nTopRow = std::clamp(m_nTopRow, 0, LastTopRow());
    m_arrVisible.clear();
    const bool bAscii = GetNotation() != kNotationUnicodeHex;
    for (int p = m_nTopRow * m_nColumns; p < nCells && static_cast<int>(m_arrVisible.size()) < m_nColumns * m_nRowsPerPage;
         ++p) {
        const UINT nCode = CodeAt(p);
        // The ASCII notations end at the first code of 256 or more.
        if (bAscii && nCode >= static_cast<UINT>(symbol_grid::kAsciiLimit))
            break;
        m_arrVisible.push_back(nCode);
    }
    // The visible list may have become shorter, as on the last page, so the selection is pulled
    // back onto a cell, or to 0 when there are none.
    m_nSelected = std::clamp(m_nSelected, 0, std::max(0, static_cast<int>(m_arrVisible.size()) - 1));
    if (GetSafeHwnd() != nullptr) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        // When all rows fit, the range stays zero and SIF_DISABLENOSCROLL greys the bar instead of
        // hiding it. Hiding it would change the client width and with it the column count.
        if (m_nRows > m_nRowsPerPage) {
            si.nMax = m_nRows;
            si.nPage = static_cast<UINT>(m_nRowsPerPage);
            si.nPos = m_nTopRow;
        }
        SetScrollInfo(SB_VERT, &si, TRUE);
        Invalidate(/*bErase=*/FALSE);
    }
    Notify(kSymbolGridChanged);
}

// Sends rather than posts, so the parent's handler has run by the time this returns. Without a
// window or parent it does nothing.
void CInsertSymbolListCtrl::Notify(UINT nCode)
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// Scrolls just far enough to show the row. With 10 columns, 5 rows a page and top row 0, index 73
// lies in row 7: the top row becomes 3 and the visible index 3 + 10 * 4 = 43.
void CInsertSymbolListCtrl::SelectCode(int nIndex)
{
    const int nRow = nIndex / m_nColumns;
    if (nRow < m_nTopRow)
        m_nTopRow = nRow;
    else if (nRow >= m_nTopRow + m_nRowsPerPage)
        m_nTopRow = nRow - m_nRowsPerPage + 1;
    // Uses the same clamp that Rebuild will apply to the top row, so the visible index matches the
    // final scroll position.
    m_nSelected = nIndex % m_nColumns + m_nColumns * (nRow - std::clamp(m_nTopRow, 0, LastTopRow()));
    Rebuild();
}

void CInsertSymbolListCtrl::SelectSubset(int nSubset)
{
    if (m_arrSubsetFirst.empty())
        return;
    const UINT nCode = m_arrSubsetFirst[static_cast<size_t>(std::clamp(nSubset, 0, static_cast<int>(m_arrSubsetFirst.size()) - 1))];
    for (const DRAWRANGE& range : m_arrRanges)
        if (nCode >= range.nFirst && nCode < range.nFirst + static_cast<UINT>(range.nCells)) {
            SelectCode(range.nPosition + static_cast<int>(nCode - range.nFirst));
            return;
        }
    // The subset's first code may have no cell, as when it lies below 32; the first cell is chosen
    // then.
    SelectCode(0);
}

void CInsertSymbolListCtrl::SetCodeNotation(int nNotation)
{
    m_nNotation = std::clamp(nNotation, 0, 2);
    Rebuild();
}

UINT CInsertSymbolListCtrl::GetSelectedCode() const
{
    return m_nSelected < static_cast<int>(m_arrVisible.size()) ? m_arrVisible[static_cast<size_t>(m_nSelected)] : 0;
}

int CInsertSymbolListCtrl::GetSubsetOfSelection() const
{
    if (m_arrVisible.empty())
        return -1;
    const UINT nCode = GetSelectedCode();
    int nSubset = 0;
    // Goes through the whole list and keeps the last match. Subset 0 stands when no first code is
    // low enough.
    for (size_t i = 0; i < m_arrSubsetFirst.size(); ++i)
        if (m_arrSubsetFirst[i] <= nCode)
            nSubset = static_cast<int>(i);
    return nSubset;
}

CString CInsertSymbolListCtrl::FormatSelectedCode() const
{
    // Indexed by the SymbolNotation values, so the order must follow that enum.
    static const LPCWSTR s_arrFormats[] = {u"%04X", u"%02X", u"%d"};
    CString str;
    str.Format(s_arrFormats[GetNotation()], GetSelectedCode());
    return str;
}

// Moves the rows under a fixed visible index: the highlight keeps its place on screen where it
// can, and the selected character changes.
void CInsertSymbolListCtrl::ScrollTo(int nRow)
{
    m_nTopRow = std::clamp(nRow, 0, LastTopRow());
    Rebuild();
}

// Reports the background as erased, because OnPaint covers the client area from a bitmap; erasing
// first would flicker.
BOOL CInsertSymbolListCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CInsertSymbolListCtrl::OnPaint()
{
    using namespace symbol_grid;
    CPaintDC paint(this);
    // Without a face yet, the grid takes that of the window's own font. Rebuild then invalidates
    // the window, and the next paint draws the cells.
    if (m_strFace.IsEmpty()) {
        LOGFONTW lf{};
        if (CFont* pFont = GetFont(); pFont != nullptr && pFont->GetLogFont(&lf))
            SetSymbolFont(lf.lfFaceName);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&paint) || !bitmap.CreateCompatibleBitmap(&paint, rc.Width(), rc.Height()))
        return;
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(rc, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, kGridLine);
    CPen* pOldPen = dc.SelectObject(&pen);
    for (int i = 1; i < m_nColumns; ++i) {
        dc.MoveTo(i * kSymbolCellSize, 0);
        dc.LineTo(i * kSymbolCellSize, rc.bottom);
    }
    for (int i = 1; i < m_nRowsPerPage; ++i) {
        dc.MoveTo(0, i * kSymbolCellSize);
        dc.LineTo(rc.right, i * kSymbolCellSize);
    }
    // The pen is destroyed before the memory DC, so it has to be deselected first.
    dc.SelectObject(pOldPen);
    auto cellRect = [this](int i) {
        const int x = (i % m_nColumns) * kSymbolCellSize;
        const int y = (i / m_nColumns) * kSymbolCellSize;
        return CRect(x, y, x + kSymbolCellSize, y + kSymbolCellSize);
    };
    for (size_t i = 0; i < m_arrVisible.size(); ++i)
        DrawCell(dc, cellRect(static_cast<int>(i)), m_arrVisible[i], m_strFace, kCharHeight, RGB(0, 0, 0));
    if (!m_arrVisible.empty()) {
        CRect rcSelected = cellRect(m_nSelected);
        // The selected cell grows to 44 by 44 pixels and is then shifted back inside the client
        // area: cell 0 would start at -6, -6 and moves to 0, 0. It is drawn last, over its
        // neighbours.
        rcSelected.InflateRect(kSelectedGrowth, kSelectedGrowth);
        rcSelected.OffsetRect(std::max(0, -rcSelected.left) - std::max(0, rcSelected.right - rc.right),
                              std::max(0, -rcSelected.top) - std::max(0, rcSelected.bottom - rc.bottom));
        dc.FillSolidRect(rcSelected, kSelectedFill);
        dc.DrawFocusRect(rcSelected);
        DrawCell(dc, rcSelected, GetSelectedCode(), m_strFace, kSelectedCharHeight, RGB(255, 255, 255));
    }
    paint.BitBlt(0, 0, rc.Width(), rc.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(pOldBitmap);
}

void CInsertSymbolListCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    using namespace symbol_grid;
    // Clicks in the strip beyond the last whole cell count for that cell: at 330 pixels wide there
    // are 10 columns, and x = 325 gives 10, cut to 9.
    const int nColumn = std::min(std::max<LONG>(point.x, 0) / kSymbolCellSize, static_cast<LONG>(m_nColumns - 1));
    const int nRow = std::min(std::max<LONG>(point.y, 0) / kSymbolCellSize, static_cast<LONG>(m_nRowsPerPage - 1));
    const int nIndex = std::min(static_cast<int>(nColumn + nRow * m_nColumns), std::max(0, static_cast<int>(m_arrVisible.size()) - 1));
    // The handle is kept in a local because the parent may destroy the window while handling the
    // notice; no member is touched after that.
    HWND hWnd = m_hWnd;
    SetFocus();
    if (nIndex != m_nSelected) {
        m_nSelected = nIndex;
        Invalidate(/*bErase=*/FALSE);
        Notify(kSymbolGridChanged);
        if (!::IsWindow(hWnd))
            return;
    }
    const DWORD dwNow = ::GetTickCount();
    // Unsigned subtraction gives the right interval even when the tick count wraps. Clearing the
    // time makes a third quick press start a new pair.
    if (m_dwLastDown != 0 && dwNow - m_dwLastDown < kSecondClickMs) {
        m_dwLastDown = 0;
        Insert();
        return;
    }
    m_dwLastDown = dwNow;
}

// One row per notch down; up is one row whatever the turn.
BOOL CInsertSymbolListCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*point*/)
{
    // Turns of less than a whole notch divide to 0 and do not scroll.
    const int nNotches = zDelta / symbol_grid::kWheelNotch;
    if (nNotches < 0)
        ScrollTo(m_nTopRow - nNotches);
    else if (nNotches > 0)
        ScrollTo(m_nTopRow - 1);
    return TRUE;
}

// The targets may lie outside the list, since ScrollTo clamps them.
void CInsertSymbolListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_nTopRow - 1); break;
    case SB_LINEDOWN: ScrollTo(m_nTopRow + 1); break;
    case SB_PAGEUP: ScrollTo(m_nTopRow - m_nRowsPerPage); break;
    case SB_PAGEDOWN: ScrollTo(m_nTopRow + m_nRowsPerPage); break;
    case SB_THUMBTRACK: ScrollTo(static_cast<int>(nPos)); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(LastTopRow()); break;
    default: break;
    }
}

void CInsertSymbolListCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // Movement is worked out on the index in the whole sequence, so Left from the first cell of a
    // row goes to the end of the row above.
    const int n = GetCellCount();
    int s = GetSelectedIndex();
    switch (nChar) {
    case VK_RETURN: Insert(); return;
    case VK_PRIOR: s -= m_nColumns * m_nRowsPerPage; break;
    case VK_NEXT: s += m_nColumns * m_nRowsPerPage; break;
    case VK_END: s = n - 1; break;
    case VK_HOME: s = 0; break;
    case VK_LEFT: s -= 1; break;
    case VK_RIGHT: s += 1; break;
    case VK_UP: s -= m_nColumns; break;
    case VK_DOWN: s += m_nColumns; break;
    default: return;
    }
    SelectCode(std::clamp(s, 0, std::max(0, n - 1)));
}

// Claims the keys for the grid; otherwise the dialog would use the arrows and Enter for its own
// navigation and default button.
UINT CInsertSymbolListCtrl::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CInsertSymbolListCtrl::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    // Size messages can arrive before a face is set, when there is nothing to lay out.
    if (!m_strFace.IsEmpty())
        Rebuild();
}
