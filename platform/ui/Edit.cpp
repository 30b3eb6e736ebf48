/*
 * Implements the edit control's window procedure and the text, selection, caret and undo state
 * behind it. Typing, clipboard messages and EM_REPLACESEL all change the text through Replace,
 * which applies the style rules and the length limit, saves the undo state and ends in Changed.
 * Changed marks the line table stale, repaints, moves the caret and notifies the parent. Selection
 * moves go through SetSelection, where m_nSelStart is the fixed end and m_nSelEnd the caret, so
 * the two may be in either order.
 */
#include "platform/ui/Edit.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/EditImpl.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace lumora::edit {

// The mask has exactly one character for each one in the text, so an index into the real text is
// also valid in the string that is measured and painted. A mask set by EM_SETPASSWORDCHAR wins
// over the '*' that ES_PASSWORD gives.
CString CEditImpl::DisplayText(HWND hWnd) const
{
    const WCHAR ch = m_chPassword ? m_chPassword : ((Style(hWnd) & ES_PASSWORD) ? u'*' : 0);
    if (!ch)
        return m_strText;
    CString str;
    for (int i = 0; i < m_strText.GetLength(); ++i)
        str += ch;
    return str;
}

int CEditImpl::XFromChar(HWND hWnd, int nChar) const
{
    HDC hDC = GetDC(hWnd);
    const CString str = DisplayText(hWnd);
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hDC, str.GetString(), std::clamp(nChar, 0, str.GetLength()), &sz);
    ReleaseDC(hWnd, hDC);
    // The result is in client coordinates with the horizontal scroll taken off, so it is below
    // kEditMargin for characters scrolled out on the left.
    return kEditMargin + sz.cx - m_nScrollX;
}

int CEditImpl::CharFromX(HWND hWnd, int x) const
{
    const CString str = DisplayText(hWnd);
    int nBest = 0;
    int nBestDistance = INT32_MAX;
    for (int i = 0; i <= str.GetLength(); ++i) {
        const int d = std::abs(XFromChar(hWnd, i) - x);
        // The click goes to the nearest boundary between characters: with boundaries at 4, 12 and
        // 20, x = 9 has distances 5, 3 and 11 and gives index 1. The strict comparison leaves a
        // tie with the lower index.
        if (d < nBestDistance) {
            nBestDistance = d;
            nBest = i;
        }
    }
    return nBest;
}

void CEditImpl::UpdateCaret(HWND hWnd)
{
    // The caret exists only between WM_SETFOCUS and WM_KILLFOCUS, so without focus there is
    // nothing to place.
    if (!m_bFocus)
        return;
    RECT rc;
    GetClientRect(hWnd, &rc);
    // Keep the caret in view on one-line edits.
    if (!IsMultiLine(hWnd)) {
        // Scrolling moves by just enough to show the caret. If the right limit is 98 and x is 105,
        // m_nScrollX grows by 8 and the caret lands at 97. The position is measured again at the
        // end because the scroll has changed.
        const int x = XFromChar(hWnd, m_nSelEnd);
        if (x >= rc.right - kEditMargin)
            m_nScrollX += x - (rc.right - kEditMargin) + 1;
        else if (x < kEditMargin)
            m_nScrollX = std::max(0, m_nScrollX - (kEditMargin - x));
    }
    if (IsMultiLine(hWnd)) {
        // This comes first because it may change m_nTopLine, which the vertical position below is
        // counted from. The lookup after it needs a line table with at least one entry, even for
        // empty text.
        ScrollToCaret(hWnd);
        const int nLine = LineFromChar(hWnd, m_nSelEnd);
        const EditLine line = Lines(hWnd)[static_cast<size_t>(nLine)];
        SetCaretPos(XInLine(hWnd, line, m_nSelEnd), kEditMargin + (nLine - m_nTopLine) * LineHeight(hWnd));
        return;
    }
    SetCaretPos(XFromChar(hWnd, m_nSelEnd), kEditMargin);
}

// A "\r\n" pair counts as one step, so the caret does not stop between its halves. In "a\r\nb"
// this goes from 3 to 1, and NextChar goes from 1 to 3.
int CEditImpl::PreviousChar(int n) const
{
    if (n <= 0)
        return 0;
    return (n >= 2 && m_strText[n - 1] == u'\n' && m_strText[n - 2] == u'\r') ? n - 2 : n - 1;
}

int CEditImpl::NextChar(int n) const
{
    const int nLength = m_strText.GetLength();
    if (n >= nLength)
        return nLength;
    return (n + 1 < nLength && m_strText[n] == u'\r' && m_strText[n + 1] == u'\n') ? n + 2 : n + 1;
}

namespace {

// Zeroes the string's characters and empties it. A buffer another string shares is copied
// first (copy on write), so only this string's own characters are zeroed.
void WipeString(CString& str)
{
    const int nLength = str.GetLength();
    if (nLength == 0)
        return;
    WCHAR* pUnits = str.GetBuffer();
    // Writing through a volatile pointer keeps the compiler from dropping stores to a buffer that
    // is about to be given up.
    volatile WCHAR* pWipe = pUnits;
    for (int i = 0; i < nLength; ++i)
        pWipe[i] = 0;
    str.ReleaseBuffer(0);
    str.Empty();
}

} // namespace

CEditImpl::~CEditImpl()
{
    WipeString(m_strText);
    WipeString(m_strUndo);
}

// The line table is marked stale before the caret is placed, because UpdateCaret looks up lines of
// the new text. The parent hears last, when text and caret already agree.
void CEditImpl::Changed(HWND hWnd, bool bNotify)
{
    m_bLinesValid = false;
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateCaret(hWnd);
    UpdateVScrollBar(hWnd);
    if (bNotify) {
        lumora::controls::NotifyParent(hWnd, EN_UPDATE);
        // The parent may destroy the window while handling EN_UPDATE. For the same reason callers
        // should not use members once this method has returned without checking the window.
        if (IsWindow(hWnd))
            lumora::controls::NotifyParent(hWnd, EN_CHANGE);
    }
}

// Puts strNew in place of the selection, or at the caret when nothing is selected; an empty strNew
// deletes. Returns false when the text was left unchanged because nothing fitted or the window
// went away.
bool CEditImpl::Replace(HWND hWnd, const CString& strNew, bool bByUser, bool bCanUndo)
{
    CString strInsert = strNew;
    if (!IsMultiLine(hWnd)) {
        // One line: the text stops at the first line break.
        const int nBreak = strInsert.FindOneOf(u"\r\n");
        if (nBreak >= 0)
            strInsert = strInsert.Left(nBreak);
    }
    if (Style(hWnd) & ES_UPPERCASE)
        strInsert.MakeUpper();
    if (Style(hWnd) & ES_LOWERCASE)
        strInsert.MakeLower();
    // The selected characters make room, since they are about to go. With a limit of 10, a text of
    // 8 and 3 selected, the room is 10 - (8 - 3) = 5, so an insertion of 7 keeps its first 5.
    const int nRoom = m_nLimit - (m_strText.GetLength() - (SelMax() - SelMin()));
    if (strInsert.GetLength() > nRoom) {
        strInsert = strInsert.Left(std::max(0, nRoom));
        lumora::controls::NotifyParent(hWnd, EN_MAXTEXT);
        // The EN_MAXTEXT handler in the parent may have destroyed the window, so no member is used
        // until this has been checked.
        if (!IsWindow(hWnd))
            return false;
        if (strInsert.IsEmpty())
            return false;
    }
    const bool bPassword = IsPassword(hWnd);
    if (bCanUndo) {
        // The old undo text is zeroed first, because the assignment below would only let go of its
        // buffer.
        if (bPassword)
            WipeString(m_strUndo);
        // One level of undo: the whole text and both selection ends are kept as they were before
        // the change.
        m_strUndo = m_strText;
        m_nUndoSelStart = m_nSelStart;
        m_nUndoSelEnd = m_nSelEnd;
        m_bCanUndo = true;
    }
    const int nStart = SelMin();
    // This second reference keeps the old buffer reachable after m_strText is reassigned, so that
    // a password's characters can be zeroed.
    CString strOld = m_strText;
    // In "hello" with 1 to 3 selected, inserting "X" joins "h", "X" and "lo" into "hXlo" and
    // leaves the caret at 2.
    m_strText = m_strText.Left(nStart) + strInsert + m_strText.Mid(SelMax());
    if (bPassword)
        WipeString(strOld);  // the undo copy, if it shares the old text, keeps its own
    m_nSelStart = m_nSelEnd = nStart + strInsert.GetLength();
    m_bModified = true;
    Changed(hWnd, true);
    (void)bByUser;
    return true;
}

// Takes the EM_SETSEL conventions: 0 and -1 select the whole text, and a start of -1 drops the
// selection. The order is kept, so 5 and 2 put the fixed end at 5 and the caret at 2, which lets
// Shift moves run backwards.
void CEditImpl::SetSelection(HWND hWnd, int nStart, int nEnd)
{
    const int nLength = m_strText.GetLength();
    if (nStart == -1) {
        nStart = nEnd = m_nSelEnd;  // no selection, the caret stays
    } else {
        if (nEnd < 0 || nEnd > nLength)
            nEnd = nLength;
        nStart = std::clamp(nStart, 0, nLength);
    }
    m_nSelStart = nStart;
    m_nSelEnd = nEnd;
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateCaret(hWnd);
}

void CEditImpl::KeyDown(HWND hWnd, UINT vk)
{
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const bool bWholeText = !IsMultiLine(hWnd) || GetKeyState(VK_CONTROL) < 0;
    const int nLength = m_strText.GetLength();
    int nNew = m_nSelEnd;
    // The goal column is set aside and cleared, and only the vertical moves put it back. Any other
    // key therefore makes the next Up or Down start from the caret's own column.
    const int nGoalX = m_nGoalX;
    m_nGoalX = -1;
    switch (vk) {
    case VK_LEFT:
        // Without Shift, an arrow first collapses a selection to the end on its own side and does
        // not move further.
        nNew = (!bShift && m_nSelStart != m_nSelEnd) ? SelMin() : PreviousChar(m_nSelEnd);
        break;
    case VK_RIGHT:
        nNew = (!bShift && m_nSelStart != m_nSelEnd) ? SelMax() : NextChar(m_nSelEnd);
        break;
    case VK_UP:
    case VK_DOWN:
        if (!IsMultiLine(hWnd))
            return;
        m_nGoalX = nGoalX;
        nNew = CharOnLineBy(hWnd, vk == VK_UP ? -1 : 1);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (!IsMultiLine(hWnd))
            return;
        m_nGoalX = nGoalX;
        nNew = CharOnPageBy(hWnd, vk == VK_PRIOR ? -1 : 1);
        break;
    case VK_HOME:
        nNew = bWholeText ? 0 : Lines(hWnd)[static_cast<size_t>(LineFromChar(hWnd, m_nSelEnd))].nStart;
        break;
    case VK_END:
        if (bWholeText) {
            nNew = nLength;
        } else {
            const EditLine& line = Lines(hWnd)[static_cast<size_t>(LineFromChar(hWnd, m_nSelEnd))];
            nNew = line.nStart + line.nLength;
        }
        break;
    case VK_DELETE:
        if (Style(hWnd) & ES_READONLY)
            return;
        if (m_nSelStart == m_nSelEnd) {
            if (m_nSelEnd >= nLength)
                return;
            // With no selection, the next character is selected and then removed by Replace, so a
            // "\r\n" goes as a whole and undo brings the character back selected.
            m_nSelStart = NextChar(m_nSelEnd);
        }
        Replace(hWnd, CString(), true, true);
        return;
    default:
        return;
    }
    // With Shift the fixed end stays and only the caret end moves; otherwise both ends meet at the
    // new place.
    if (bShift)
        SetSelection(hWnd, m_nSelStart, nNew);
    else
        SetSelection(hWnd, nNew, nNew);
}

void CEditImpl::Char(HWND hWnd, WCHAR ch)
{
    const DWORD dwStyle = Style(hWnd);
    switch (ch) {
    // Ctrl with a letter arrives as the letter's place in the alphabet, so 3 is Ctrl+C, 22 Ctrl+V,
    // 24 Ctrl+X and 26 Ctrl+Z. They are sent on as messages, so a subclassed window sees them just
    // as it would from a menu.
    case 1:  // Ctrl+A
        SetSelection(hWnd, 0, -1);
        return;
    case 3:
        SendMessageW(hWnd, WM_COPY, 0, 0);
        return;
    case 22:
        SendMessageW(hWnd, WM_PASTE, 0, 0);
        return;
    case 24:
        SendMessageW(hWnd, WM_CUT, 0, 0);
        return;
    case 26:
        SendMessageW(hWnd, WM_UNDO, 0, 0);
        return;
    default:
        break;
    }
    // This test follows the switch so that selecting all and copying still work in a read-only
    // edit.
    if (dwStyle & ES_READONLY)
        return;
    if (ch == 8) {
        if (m_nSelStart == m_nSelEnd) {
            if (m_nSelEnd == 0)
                return;
            m_nSelStart = PreviousChar(m_nSelEnd);
        }
        Replace(hWnd, CString(), true, true);
        return;
    }
    if (ch == 13 && IsMultiLine(hWnd)) {
        if (!RoomForLineBreak(hWnd)) {
            MessageBeep(0);
            return;
        }
        Replace(hWnd, CString(u"\r\n"), true, true);
        return;
    }
    // Drops the control characters not handled above, such as Enter in a one-line edit.
    if (ch < 32 || ch == 127)
        return;
    // Only typed characters are tested here; WM_PASTE and EM_REPLACESEL go straight to Replace.
    if ((dwStyle & ES_NUMBER) && (ch < u'0' || ch > u'9')) {
        MessageBeep(0);
        return;
    }
    CString str;
    str += ch;
    Replace(hWnd, str, true, true);
}

void CEditImpl::Paint(HWND hWnd, HDC hDC)
{
    const DWORD dwStyle = Style(hWnd);
    const bool bGrey = (dwStyle & ES_READONLY) || !IsWindowEnabled(hWnd);
    lumora::controls::FillBackground(hWnd, hDC, bGrey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // Set after FillBackground, so that the grey replaces any text colour that call may have left
    // in the device context.
    if (!IsWindowEnabled(hWnd))
        SetTextColor(hDC, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hDC, TRANSPARENT);
    const CString str = DisplayText(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (IsMultiLine(hWnd)) {
        PaintLines(hWnd, hDC);
        return;
    }
    TextOutW(hDC, kEditMargin - m_nScrollX, kEditMargin, str.GetString(), str.GetLength());
    // The selected part is drawn a second time over the plain text, on a highlight bar between its
    // two boundaries. Without focus it shows only with ES_NOHIDESEL.
    if (m_nSelStart != m_nSelEnd && (m_bFocus || (dwStyle & ES_NOHIDESEL))) {
        const int x1 = XFromChar(hWnd, SelMin());
        const int x2 = XFromChar(hWnd, SelMax());
        TEXTMETRICW tm{};
        GetTextMetricsW(hDC, &tm);
        RECT rcSel{x1, kEditMargin, x2, kEditMargin + tm.tmHeight};
        FillRect(hDC, &rcSel, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(hDC, x1, kEditMargin, str.GetString() + SelMin(), SelMax() - SelMin());
    }
}

LRESULT CEditImpl::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_CREATE:
        if (auto* pcs = reinterpret_cast<CREATESTRUCTW*>(lParam); pcs && pcs->lpszName)
            m_strText = pcs->lpszName;
        return 0;
    case WM_GETDLGCODE: {
        LRESULT n = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Enter makes a new line rather than pressing the default button; Tab still leaves.
        const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (IsMultiLine(hWnd) && (Style(hWnd) & ES_WANTRETURN) && pMsg && pMsg->wParam == VK_RETURN &&
            (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR))
            n |= DLGC_WANTALLKEYS;
        return n;
    }
    case WM_SETTEXT:
        // The old characters must be zeroed before the assignment, which would otherwise let go of
        // their buffer as it is.
        if (IsPassword(hWnd)) {
            WipeString(m_strText);
            WipeString(m_strUndo);
        }
        m_strText = lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
        if (m_strText.GetLength() > m_nLimit)
            m_strText = m_strText.Left(m_nLimit);
        m_nSelStart = m_nSelEnd = 0;
        m_nScrollX = 0;
        m_nTopLine = 0;
        m_bModified = false;
        m_bCanUndo = false;
        // A password stays in the edit alone: the window's own copy of its text is left empty.
        DefWindowProcW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(IsPassword(hWnd) ? u"" : m_strText.GetString()));
        // The parent gets EN_UPDATE and EN_CHANGE for text set by the program too, so a parent
        // that sets the text from its EN_CHANGE handler comes back in here.
        Changed(hWnd, true);
        return TRUE;
    case WM_GETTEXT: {
        auto* psz = reinterpret_cast<LPWSTR>(lParam);
        if (!psz || wParam == 0)
            return 0;
        // wParam counts the terminating null: a buffer of 5 receives at most 4 characters and the
        // null.
        const int n = std::min(m_strText.GetLength(), static_cast<int>(wParam) - 1);
        std::copy_n(m_strText.GetString(), n, psz);
        psz[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH:
        return m_strText.GetLength();
    case WM_CHAR:
        Char(hWnd, static_cast<WCHAR>(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(hWnd, static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        // Focus comes first because WM_SETFOCUS is handled before SetFocus returns, so the caret
        // exists when SetSelection places it. The capture keeps mouse moves coming when the drag
        // leaves the window.
        SetFocus(hWnd);
        SetCapture(hWnd);
        m_bSelecting = true;
        m_nGoalX = -1;
        {
            const int n = IsMultiLine(hWnd) ? CharFromPoint(hWnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
                                            : CharFromX(hWnd, GET_X_LPARAM(lParam));
            if (GetKeyState(VK_SHIFT) < 0)
                SetSelection(hWnd, m_nSelStart, n);
            else
                SetSelection(hWnd, n, n);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_bSelecting)
            SetSelection(hWnd, m_nSelStart, IsMultiLine(hWnd) ? CharFromPoint(hWnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
                                                              : CharFromX(hWnd, GET_X_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (m_bSelecting) {
            m_bSelecting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        SetSelection(hWnd, 0, -1);
        return 0;
    case WM_SETFOCUS: {
        // Must be set before UpdateCaret, which returns at once without it. The new caret stays
        // hidden until ShowCaret, so it is not seen at a wrong place.
        m_bFocus = true;
        HDC hDC = GetDC(hWnd);
        TEXTMETRICW tm{};
        GetTextMetricsW(hDC, &tm);
        ReleaseDC(hWnd, hDC);
        CreateCaret(hWnd, nullptr, 1, tm.tmHeight);
        UpdateCaret(hWnd);
        ShowCaret(hWnd);
        InvalidateRect(hWnd, nullptr, TRUE);
        lumora::controls::NotifyParent(hWnd, EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS:
        m_bFocus = false;
        // A message queue has one caret, so it is given up for the next window to use. The repaint
        // hides the selection unless ES_NOHIDESEL is set.
        DestroyCaret();
        InvalidateRect(hWnd, nullptr, TRUE);
        lumora::controls::NotifyParent(hWnd, EN_KILLFOCUS);
        return 0;
    case EM_GETSEL:
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelMin());
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelMax());
        // The return value holds only 16 bits for each end, so a start of 70000 comes back as
        // 4464. The two pointers receive the full values.
        return MAKELRESULT(SelMin(), SelMax());
    case EM_SETSEL:
        SetSelection(hWnd, static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case EM_SCROLLCARET:
        UpdateCaret(hWnd);
        return TRUE;
    case EM_REPLACESEL:
        Replace(hWnd, lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString(), false, wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit, and larger requests are capped so that the value fits
        // an int. Text already in the edit is not shortened.
        m_nLimit = wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return m_nLimit;
    case EM_SETREADONLY: {
        // The state lives in the window style, which painting, typing and the clipboard messages
        // read afresh each time.
        const LONG_PTR dwStyle = GetWindowLongPtrW(hWnd, GWL_STYLE);
        SetWindowLongPtrW(hWnd, GWL_STYLE, wParam ? (dwStyle | ES_READONLY) : (dwStyle & ~static_cast<LONG_PTR>(ES_READONLY)));
        InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETMODIFY:
        return m_bModified;
    case EM_SETMODIFY:
        m_bModified = wParam != 0;
        return 0;
    case EM_SETPASSWORDCHAR:
        m_chPassword = static_cast<WCHAR>(wParam);
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return m_chPassword ? m_chPassword : ((Style(hWnd) & ES_PASSWORD) ? u'*' : 0);
    case EM_CANUNDO:
        return m_bCanUndo;
    case EM_EMPTYUNDOBUFFER:
        m_bCanUndo = false;
        if (IsPassword(hWnd))
            WipeString(m_strUndo);
        return 0;
    case EM_UNDO:
    case WM_UNDO: {
        if (!m_bCanUndo)
            return FALSE;
        // Undo swaps the text with the one before the last change, so a second undo redoes.
        std::swap(m_strText, m_strUndo);
        // The selections swap along with the texts. After typing "b" behind "a", undo gives "a"
        // with the caret at 1, and a second undo gives "ab" with the caret at 2. m_bCanUndo stays
        // true for that reason.
        std::swap(m_nSelStart, m_nUndoSelStart);
        std::swap(m_nSelEnd, m_nUndoSelEnd);
        m_nSelStart = std::min(m_nSelStart, m_strText.GetLength());
        m_nSelEnd = std::min(m_nSelEnd, m_strText.GetLength());
        Changed(hWnd, true);
        return TRUE;
    }
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_GETLINE:
    case EM_LINEFROMCHAR:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINESCROLL:
        return LineMessage(hWnd, nMsg, wParam, lParam);
    case WM_SIZE:
    case WM_SETFONT:
        // The line table is dropped before UpdateVScrollBar runs, so the scroll bar is not set
        // from lines laid out for the old size or font.
        m_bLinesValid = false;
        InvalidateRect(hWnd, nullptr, TRUE);
        {
            const LRESULT lr = DefWindowProcW(hWnd, nMsg, wParam, lParam);
            UpdateVScrollBar(hWnd);
            return lr;
        }
    case WM_VSCROLL:
        VScroll(hWnd, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_COPY:
    case WM_CUT:
        if (m_nSelStart != m_nSelEnd && !(Style(hWnd) & ES_PASSWORD)) {
            LumoraSetClipboardText(hWnd, m_strText.Mid(SelMin(), SelMax() - SelMin()));
            // A cut is a copy followed by a deletion that can be undone; in a read-only edit it
            // only copies.
            if (nMsg == WM_CUT && !(Style(hWnd) & ES_READONLY))
                Replace(hWnd, CString(), true, true);
        }
        return 0;
    case WM_CLEAR:
        if (m_nSelStart != m_nSelEnd && !(Style(hWnd) & ES_READONLY))
            Replace(hWnd, CString(), true, true);
        return 0;
    case WM_PASTE:
        if (!(Style(hWnd) & ES_READONLY)) {
            CString str;
            if (LumoraGetClipboardText(hWnd, str))
                Replace(hWnd, str, true, true);
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased because Paint fills it itself, which avoids a flicker
        // between the two steps.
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

namespace {
// Gives a new object on each call, since text, selection and undo belong to a single edit window.
CControlImpl* CreateEdit() { return new CEditImpl; }
} // namespace

} // namespace lumora::edit

namespace lumora::controls {
void RegisterEditClass()
{
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all; without it a double click would
    // not select the whole text.
    LumoraRegisterControlClass(u"EDIT", CS_DBLCLKS | CS_PARENTDC, LoadCursorW(nullptr, IDC_IBEAM), nullptr,
                               lumora::edit::CreateEdit);
}
} // namespace lumora::controls
