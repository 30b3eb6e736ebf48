/*
 * Splits the text of an edit into display lines and builds hit testing, vertical caret movement,
 * scrolling, painting and the line messages on that table. Lines makes the table when
 * m_bLinesValid is false, and the other methods reach it through there. Positions are character
 * indexes into m_strText: LineFromChar and XInLine lead from a position to the screen,
 * CharFromPoint and CharInLine lead back. CharOnLineBy and CharOnPageBy return the new caret
 * position and leave setting the selection to their caller. m_nTopLine is the shared vertical
 * scroll state, counted in display lines.
 */
#include "platform/ui/EditImpl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::edit {

namespace {

// The extents of each prefix of str[nStart, nStart + nCount): pdx[i] ends character i.
std::vector<int> EditPrefixExtents(HDC hDC, const CString& str, int nStart, int nCount)
{
    // A negative count is treated as 0 and gives an empty vector.
    std::vector<int> arrDx(static_cast<size_t>(std::max(nCount, 0)), 0);
    if (nCount <= 0)
        return arrDx;
    SIZE sz{0, 0};
    int nFit = 0;
    // The huge width lets all characters fit, so the whole array is filled. The extents are
    // running totals: widths 5, 7 and 6 give 5, 12 and 18.
    GetTextExtentExPointW(hDC, str.GetString() + nStart, nCount, INT32_MAX, &nFit, arrDx.data(), &sz);
    return arrDx;
}

// The length of the first display line of a hard line that is wider than cxWidth: up to the
// last space that fits, else as many characters as fit, and never none.
int EditWrapLength(HDC hDC, const CString& str, int nStart, int nLength, int cxWidth)
{
    SIZE sz{0, 0};
    int nFit = 0;
    GetTextExtentExPointW(hDC, str.GetString() + nStart, nLength, cxWidth, &nFit, nullptr, &sz);
    if (nFit >= nLength)
        return nLength;
    // At least one character is taken even when the window is narrower than it; a result of 0
    // would keep the loop in Lines from ever advancing.
    nFit = std::max(nFit, 1);
    // For "ab cd ef" with 7 characters fitting, the search goes back from "e" to the second space
    // and returns 6, so "ef" starts the next line.
    for (int i = nFit; i > 0; --i)
        if (str[nStart + i - 1] == u' ')
            return i;  // the line ends after its last space
    return nFit;
}

} // namespace

// Never less than 1, because VisibleLines and CharFromPoint divide by it.
int CEditImpl::LineHeight(HWND hWnd) const
{
    HDC hDC = GetDC(hWnd);
    TEXTMETRICW tm{};
    GetTextMetricsW(hDC, &tm);
    ReleaseDC(hWnd, hDC);
    return std::max<int>(1, tm.tmHeight);
}

// Counts whole lines between the margins: a client height of 50 with lines of 16 gives 48 / 16 =
// 3. The minimum of 1 keeps page steps from being 0.
int CEditImpl::VisibleLines(HWND hWnd) const
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    return std::max(1, static_cast<int>(rc.bottom - 2 * kEditMargin) / LineHeight(hWnd));
}

// The table is never empty: empty text still yields the line {0, 0}, which is why callers index it
// without a check. The reference is to the member itself, so its contents change with the next
// rebuild.
const std::vector<EditLine>& CEditImpl::Lines(HWND hWnd)
{
    if (m_bLinesValid)
        return m_arrLines;
    m_arrLines.clear();
    const int nLength = m_strText.GetLength();
    if (!IsMultiLine(hWnd)) {
        m_arrLines.push_back({0, nLength});
        m_bLinesValid = true;
        return m_arrLines;
    }
    const bool bWrap = !(Style(hWnd) & ES_AUTOHSCROLL);
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int cxWidth = std::max(1, static_cast<int>(rc.right) - 2 * kEditMargin);
    HDC hDC = bWrap ? GetDC(hWnd) : nullptr;
    int nStart = 0;
    for (;;) {
        // Without wrapping, "ab\r\ncd" gives {0, 2} and {4, 2}. Text that ends in a line feed gets
        // one more empty line, so that the caret has a line to stand on after the break.
        int nEnd = m_strText.Find(u'\n', nStart);
        const bool bLast = nEnd < 0;
        if (bLast)
            nEnd = nLength;
        // A carriage return is left out only when it stands right before the line feed. The test
        // nEnd > nStart keeps an empty line from looking at a character of the line before it.
        const int nHardLength = nEnd - nStart - (!bLast && nEnd > nStart && m_strText[nEnd - 1] == u'\r' ? 1 : 0);
        int nPos = nStart;
        int nLeft = nHardLength;
        // Cuts off full pieces until the rest fits; the push after the loop adds that rest, and
        // also covers empty lines and the unwrapped form. Ten characters with four fitting and no
        // spaces become lengths 4, 4 and 2.
        while (bWrap && nLeft > 0) {
            const int n = EditWrapLength(hDC, m_strText, nPos, nLeft, cxWidth);
            if (n >= nLeft)
                break;
            m_arrLines.push_back({nPos, n});
            nPos += n;
            nLeft -= n;
        }
        m_arrLines.push_back({nPos, nLeft});
        if (bLast)
            break;
        nStart = nEnd + 1;
    }
    if (hDC)
        ReleaseDC(hWnd, hDC);
    m_bLinesValid = true;
    return m_arrLines;
}

int CEditImpl::LineFromChar(HWND hWnd, int nChar)
{
    const std::vector<EditLine>& arr = Lines(hWnd);
    // The last line that starts at or before the character.
    const auto it = std::upper_bound(arr.begin(), arr.end(), nChar,
                                     [](int n, const EditLine& line) { return n < line.nStart; });
    return std::max(0, static_cast<int>(it - arr.begin()) - 1);
}

// Returns a client x with horizontal scrolling taken off. The clamp places positions in the line
// break at the end of the line's text.
int CEditImpl::XInLine(HWND hWnd, const EditLine& line, int nChar) const
{
    const int n = std::clamp(nChar - line.nStart, 0, line.nLength);
    SIZE sz{0, 0};
    if (n > 0) {
        HDC hDC = GetDC(hWnd);
        GetTextExtentPoint32W(hDC, m_strText.GetString() + line.nStart, n, &sz);
        ReleaseDC(hWnd, hDC);
    }
    return kEditMargin + sz.cx - m_nScrollX;
}

// Picks the character boundary nearest to x, the reverse of XInLine. With characters 10 wide, a
// text x of 14 gives boundary 1 and 16 gives boundary 2; at 15 the strict comparison keeps the
// earlier one. An empty line gives its start.
int CEditImpl::CharInLine(HWND hWnd, const EditLine& line, int x) const
{
    HDC hDC = GetDC(hWnd);
    const std::vector<int> arrDx = EditPrefixExtents(hDC, m_strText, line.nStart, line.nLength);
    ReleaseDC(hWnd, hDC);
    const int xText = x - kEditMargin + m_nScrollX;
    int nBest = 0;
    int nBestDistance = std::abs(xText);
    for (int i = 0; i < line.nLength; ++i) {
        const int d = std::abs(arrDx[static_cast<size_t>(i)] - xText);
        if (d < nBestDistance) {
            nBestDistance = d;
            nBest = i + 1;
        }
    }
    return line.nStart + nBest;
}

int CEditImpl::CharFromPoint(HWND hWnd, int x, int y)
{
    const std::vector<EditLine>& arr = Lines(hWnd);
    // The clamp sends points below the text to the last line and points far above it to the first.
    const int nLine = std::clamp(m_nTopLine + (y - kEditMargin) / LineHeight(hWnd), 0, static_cast<int>(arr.size()) - 1);
    return CharInLine(hWnd, arr[static_cast<size_t>(nLine)], x);
}

int CEditImpl::CharOnLineBy(HWND hWnd, int nDelta)
{
    const std::vector<EditLine>& arr = Lines(hWnd);
    const int nLine = LineFromChar(hWnd, m_nSelEnd);
    // The goal is taken only when none is set, so the column survives short lines: starting at x
    // 80, the caret may stop at 20 on a short line and return to 80 on the next long one.
    if (m_nGoalX < 0)
        m_nGoalX = XInLine(hWnd, arr[static_cast<size_t>(nLine)], m_nSelEnd);
    const int nTarget = nLine + nDelta;
    // On the first or last line the caret stays where it is.
    if (nTarget < 0 || nTarget >= static_cast<int>(arr.size()))
        return m_nSelEnd;
    return CharInLine(hWnd, arr[static_cast<size_t>(nTarget)], m_nGoalX);
}

void CEditImpl::ScrollToCaret(HWND hWnd)
{
    const int nLine = LineFromChar(hWnd, m_nSelEnd);
    const int nVisible = VisibleLines(hWnd);
    const int nOldTop = m_nTopLine;
    if (nLine < m_nTopLine)
        m_nTopLine = nLine;
    else if (nLine >= m_nTopLine + nVisible && (Style(hWnd) & (ES_AUTOVSCROLL | WS_VSCROLL)))
        m_nTopLine = nLine - nVisible + 1;
    m_nTopLine = std::clamp(m_nTopLine, 0, std::max(0, static_cast<int>(Lines(hWnd).size()) - 1));
    if (m_nTopLine != nOldTop)
        InvalidateRect(hWnd, nullptr, TRUE);
    UpdateVScrollBar(hWnd);
}

// nDirection is multiplied by the page size, so it has to be -1 or 1 for a single page.
int CEditImpl::CharOnPageBy(HWND hWnd, int nDirection)
{
    const std::vector<EditLine>& arr = Lines(hWnd);
    const int nCount = static_cast<int>(arr.size());
    const int nPage = nDirection * VisibleLines(hWnd);
    const int nLine = LineFromChar(hWnd, m_nSelEnd);
    if (m_nGoalX < 0)
        m_nGoalX = XInLine(hWnd, arr[static_cast<size_t>(nLine)], m_nSelEnd);
    const int nTarget = std::clamp(nLine + nPage, 0, nCount - 1);
    if (nTarget == nLine)
        return m_nSelEnd;
    // View and caret move by the same number of lines, which keeps the caret on its row of the
    // window unless one of them is stopped at an end of the text.
    ScrollLinesTo(hWnd, m_nTopLine + nPage);
    return CharInLine(hWnd, Lines(hWnd)[static_cast<size_t>(nTarget)], m_nGoalX);
}

void CEditImpl::ScrollLinesTo(HWND hWnd, int nTop)
{
    const int nCount = static_cast<int>(Lines(hWnd).size());
    // With 20 lines and 6 visible the top can be at most 14. Callers rely on this clamp and pass
    // values beyond either end.
    nTop = std::clamp(nTop, 0, std::max(0, nCount - VisibleLines(hWnd)));
    if (nTop != m_nTopLine) {
        m_nTopLine = nTop;
        InvalidateRect(hWnd, nullptr, TRUE);
    }
    UpdateVScrollBar(hWnd);
    // The caret is placed in client coordinates, so it has to move along when the text scrolls.
    // The selection is untouched; a caret line above the view gives a negative y.
    if (m_bFocus) {
        const int nLine = LineFromChar(hWnd, m_nSelEnd);
        const EditLine line = Lines(hWnd)[static_cast<size_t>(nLine)];
        SetCaretPos(XInLine(hWnd, line, m_nSelEnd), kEditMargin + (nLine - m_nTopLine) * LineHeight(hWnd));
    }
}

void CEditImpl::VScroll(HWND hWnd, UINT nCode, int nThumb)
{
    if (!IsMultiLine(hWnd))
        return;
    const int nPage = VisibleLines(hWnd);
    switch (nCode) {
    case SB_LINEUP:
        ScrollLinesTo(hWnd, m_nTopLine - 1);
        break;
    case SB_LINEDOWN:
        ScrollLinesTo(hWnd, m_nTopLine + 1);
        break;
    case SB_PAGEUP:
        ScrollLinesTo(hWnd, m_nTopLine - nPage);
        break;
    case SB_PAGEDOWN:
        ScrollLinesTo(hWnd, m_nTopLine + nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The bar's range is counted in lines, so the thumb position is already a top line.
        ScrollLinesTo(hWnd, nThumb);
        break;
    case SB_TOP:
        ScrollLinesTo(hWnd, 0);
        break;
    case SB_BOTTOM:
        // The line count lies past the largest allowed top, and ScrollLinesTo brings it back to
        // the last full page.
        ScrollLinesTo(hWnd, static_cast<int>(Lines(hWnd).size()));
        break;
    default:
        break;
    }
}

void CEditImpl::UpdateVScrollBar(HWND hWnd)
{
    if (!IsMultiLine(hWnd) || !(Style(hWnd) & WS_VSCROLL))
        return;
    const int nCount = static_cast<int>(Lines(hWnd).size());
    // With 20 lines and 6 visible, a range of 0 to 19 and a page of 6 let the thumb reach 14, the
    // same limit ScrollLinesTo uses.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, nCount - 1),
                  static_cast<UINT>(VisibleLines(hWnd)), m_nTopLine, 0};
    SetScrollInfo(hWnd, SB_VERT, &si, TRUE);
}

bool CEditImpl::RoomForLineBreak(HWND hWnd)
{
    // Without vertical scrolling the edit takes no more lines than it shows.
    if (Style(hWnd) & (ES_AUTOVSCROLL | WS_VSCROLL))
        return true;
    // Wrapped lines count too. With 5 visible lines a break is accepted at 4 lines and refused at
    // 5.
    return static_cast<int>(Lines(hWnd).size()) < VisibleLines(hWnd);
}

void CEditImpl::PaintLines(HWND hWnd, HDC hDC)
{
    const std::vector<EditLine>& arr = Lines(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int cyLine = LineHeight(hWnd);
    const bool bShowSel = m_nSelStart != m_nSelEnd && (m_bFocus || (Style(hWnd) & ES_NOHIDESEL));
    // Kept because drawing a selection changes the colour in the DC; it is set again before each
    // line's normal text.
    const COLORREF crText = GetTextColor(hDC);
    for (int i = m_nTopLine; i < static_cast<int>(arr.size()); ++i) {
        const int y = kEditMargin + (i - m_nTopLine) * cyLine;
        if (y >= rc.bottom)
            break;
        const EditLine& line = arr[static_cast<size_t>(i)];
        SetTextColor(hDC, crText);
        TextOutW(hDC, kEditMargin - m_nScrollX, y, m_strText.GetString() + line.nStart, line.nLength);
        // The part of the selection on this line: selection 3 to 10 on a line covering 5 to 8
        // gives 5 to 8. The line is first drawn whole and this part is painted over it; a
        // selection of just the break paints nothing.
        const int nFrom = std::max(SelMin(), line.nStart);
        const int nTo = std::min(SelMax(), line.nStart + line.nLength);
        if (!bShowSel || nFrom >= nTo)
            continue;
        const int x1 = XInLine(hWnd, line, nFrom);
        RECT rcSel{x1, y, XInLine(hWnd, line, nTo), y + cyLine};
        FillRect(hDC, &rcSel, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(hDC, x1, y, m_strText.GetString() + nFrom, nTo - nFrom);
    }
}

LRESULT CEditImpl::LineMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const std::vector<EditLine>& arr = Lines(hWnd);
    const int nCount = static_cast<int>(arr.size());
    const int nArg = static_cast<int>(wParam);
    switch (nMsg) {
    case EM_GETLINECOUNT:
        return nCount;
    case EM_LINEINDEX: {
        // A negative argument means the caret's line here, while the next two messages use the
        // lower end of the selection. A line past the last one gives -1.
        const int nLine = nArg < 0 ? LineFromChar(hWnd, m_nSelEnd) : nArg;
        return nLine < nCount ? arr[static_cast<size_t>(nLine)].nStart : -1;
    }
    case EM_LINEFROMCHAR:
        return LineFromChar(hWnd, nArg < 0 ? SelMin() : std::min(nArg, m_strText.GetLength()));
    case EM_LINELENGTH: {
        const int nChar = nArg < 0 ? SelMin() : std::min(nArg, m_strText.GetLength());
        return arr[static_cast<size_t>(LineFromChar(hWnd, nChar))].nLength;
    }
    case EM_GETLINE: {
        // The buffer's first WORD holds its size in characters; the line is copied without a terminator.
        auto* psz = reinterpret_cast<LPWSTR>(lParam);
        // A one-line edit ignores the line number.
        const int nLine = IsMultiLine(hWnd) ? nArg : 0;
        if (!psz || nLine < 0 || nLine >= nCount)
            return 0;
        const EditLine& line = arr[static_cast<size_t>(nLine)];
        // The size must be read before the copy, which overwrites it. A line of 25 characters in a
        // buffer of 10 is cut to 10.
        const int n = std::min<int>(line.nLength, static_cast<WORD>(psz[0]));
        std::copy_n(m_strText.GetString() + line.nStart, n, psz);
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        return IsMultiLine(hWnd) ? m_nTopLine : 0;
    case EM_LINESCROLL:
        if (!IsMultiLine(hWnd))
            return FALSE;
        // The limit here is the last line at the top, not a full last page as in ScrollLinesTo.
        m_nTopLine = std::clamp(m_nTopLine + static_cast<int>(lParam), 0, std::max(0, nCount - 1));
        InvalidateRect(hWnd, nullptr, TRUE);
        UpdateVScrollBar(hWnd);
        return TRUE;
    default:
        return 0;
    }
}

} // namespace lumora::edit
