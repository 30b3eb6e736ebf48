#pragma once
// The state behind an edit window: the text, the selection, the undo copy and, for
// ES_MULTILINE, the table of display lines (hard breaks, and word wrapping unless
// ES_AUTOHSCROLL). The messages and the one-line form are in Edit.cpp, the lines, their
// messages, vertical caret movement and the drawing of several lines in EditLines.cpp.

#include <algorithm>
#include <vector>

#include "platform/base/String.h"
#include "platform/ui/WinUser.h"

namespace lumora::edit {

constexpr int kEditMargin = 1;

struct EditLine {
    int nStart = 0;
    int nLength = 0;  // without the line break
};

class CEditImpl : public CControlImpl {
public:
    // The text and its undo copy are zeroed where they lie before they are freed.
    ~CEditImpl() override;
    LRESULT WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    // A password edit zeroes every text it lets go of, so that no typed secret stays behind in
    // freed memory.
    bool IsPassword(HWND hWnd) const { return (Style(hWnd) & ES_PASSWORD) != 0 || m_chPassword != 0; }
    DWORD Style(HWND hWnd) const { return static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE)); }
    bool IsMultiLine(HWND hWnd) const { return (Style(hWnd) & ES_MULTILINE) != 0; }
    int SelMin() const { return std::min(m_nSelStart, m_nSelEnd); }
    int SelMax() const { return std::max(m_nSelStart, m_nSelEnd); }
    CString DisplayText(HWND hWnd) const;
    // Replaces the selection; false when nothing could go in (limit, read-only or a refused character).
    bool Replace(HWND hWnd, const CString& strNew, bool bByUser, bool bCanUndo);
    void SetSelection(HWND hWnd, int nStart, int nEnd);
    void UpdateCaret(HWND hWnd);
    int CharFromX(HWND hWnd, int x) const;
    int XFromChar(HWND hWnd, int nChar) const;
    void KeyDown(HWND hWnd, UINT vk);
    void Char(HWND hWnd, WCHAR ch);
    void Paint(HWND hWnd, HDC hDC);
    void Changed(HWND hWnd, bool bNotify);
    // The caret's neighbour one character left or right; a "\r\n" pair counts as one.
    int PreviousChar(int n) const;
    int NextChar(int n) const;

    // Several lines (EditLines.cpp).
    const std::vector<EditLine>& Lines(HWND hWnd);
    int LineHeight(HWND hWnd) const;
    int VisibleLines(HWND hWnd) const;
    int LineFromChar(HWND hWnd, int nChar);
    int XInLine(HWND hWnd, const EditLine& line, int nChar) const;
    int CharInLine(HWND hWnd, const EditLine& line, int x) const;
    int CharFromPoint(HWND hWnd, int x, int y);
    // The caret one line up (nDelta -1) or down (+1), near the column it started from.
    int CharOnLineBy(HWND hWnd, int nDelta);
    void ScrollToCaret(HWND hWnd);
    // The caret moved a page up (nDelta < 0) or down, the view scrolled with it.
    int CharOnPageBy(HWND hWnd, int nDirection);
    // Puts line nTop at the top, kept so the last page stays full; the bar follows.
    void ScrollLinesTo(HWND hWnd, int nTop);
    void VScroll(HWND hWnd, UINT nCode, int nThumb);
    // The WS_VSCROLL bar's range (the lines), page (the visible lines) and position (the top line).
    void UpdateVScrollBar(HWND hWnd);
    bool RoomForLineBreak(HWND hWnd);
    void PaintLines(HWND hWnd, HDC hDC);
    LRESULT LineMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

    CString m_strText;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_nLimit = 30000;
    int m_nScrollX = 0;
    int m_nTopLine = 0;
    // The x the caret keeps while moving up and down; -1 once it moved another way.
    int m_nGoalX = -1;
    bool m_bModified = false;
    bool m_bFocus = false;
    bool m_bSelecting = false;
    WCHAR m_chPassword = 0;
    CString m_strUndo;
    int m_nUndoSelStart = 0;
    int m_nUndoSelEnd = 0;
    bool m_bCanUndo = false;
    // Rebuilt when the text, the width or the font changes.
    std::vector<EditLine> m_arrLines;
    bool m_bLinesValid = false;
};

} // namespace lumora::edit
