/*
 * Drives EDIT windows with messages and simulated keys and checks their text, caret, line table,
 * scroll position and pixels. Each test creates a parent and puts edits on it with MakeEdit; small
 * helpers read the state back through window messages. Where the number of visible lines or the
 * wrapping matters, the window size is computed from measured text, so the expected values do not
 * hang on one font size. Character positions count both units of a CR LF pair.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class EditTest : public UiTest {};

constexpr UINT kEditId = 320;

HWND MakeEdit(HWND hParent, DWORD dwStyle, int cx = 200, int cy = 100, LPCWSTR pszText = u"")
{
    // For a child window the menu argument carries the control id.
    return CreateWindowExW(0, u"EDIT", pszText, WS_CHILD | WS_VISIBLE | dwStyle, 10, 10, cx, cy, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
}

// Measures with the font that the window's device context already holds; none is selected here.
// TextWidth does the same.
int LineHeightOf(HWND h)
{
    HDC hDC = GetDC(h);
    TEXTMETRICW tm{};
    GetTextMetricsW(hDC, &tm);
    ReleaseDC(h, hDC);
    return tm.tmHeight;
}

int TextWidth(HWND h, LPCWSTR psz)
{
    HDC hDC = GetDC(h);
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hDC, psz, CString(psz).GetLength(), &sz);
    ReleaseDC(h, hDC);
    return sz.cx;
}

LRESULT Send(HWND h, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(h, nMsg, wParam, lParam); }

// Returns the end of the selection, which is the caret when nothing is selected. For a selection
// extended backwards it would be the anchor instead.
int Caret(HWND h)
{
    DWORD dwStart = 0, dwEnd = 0;
    Send(h, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return static_cast<int>(dwEnd);
}

CString Text(HWND h)
{
    // Holds 255 characters and the terminator; longer text comes back cut.
    WCHAR sz[256] = {};
    GetWindowTextW(h, sz, 256);
    return CString(sz);
}

TEST_F(EditTest, LineQueriesFollowTheLineBreaks)
{
    HWND hParent = MakeControlParent();
    // a0 b1 \r2 \n3 c4 d5 e6 \r7 \n8 \r9 \n10 f11
    HWND h = MakeEdit(hParent, ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 200, 100, u"ab\r\ncde\r\n\r\nf");
    EXPECT_EQ(Send(h, EM_GETLINECOUNT), 4);
    // nArg is a line number for EM_LINEINDEX but a character position for EM_LINELENGTH and
    // EM_LINEFROMCHAR.
    struct Case {
        UINT nMsg;
        int nArg;
        LRESULT nExpected;
    };
    const Case kCases[] = {
        {EM_LINEINDEX, 0, 0},      {EM_LINEINDEX, 1, 4},      {EM_LINEINDEX, 2, 9},      {EM_LINEINDEX, 3, 11},
        {EM_LINEINDEX, 4, -1},     {EM_LINELENGTH, 5, 3},     {EM_LINELENGTH, 9, 0},     {EM_LINELENGTH, 0, 2},
        {EM_LINEFROMCHAR, 3, 0},   {EM_LINEFROMCHAR, 4, 1},   {EM_LINEFROMCHAR, 10, 2},  {EM_LINEFROMCHAR, 99, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nMsg << std::dec << " " << c.nArg);
        EXPECT_EQ(Send(h, c.nMsg, static_cast<WPARAM>(c.nArg)), c.nExpected);
    }
    // EM_GETLINE copies at most the size in the buffer's first word, without a terminator.
    WCHAR sz[8] = {2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Send(h, EM_GETLINE, 1, reinterpret_cast<LPARAM>(sz)), 2);
    EXPECT_EQ(CString(sz, 2), u"cd");
    // The size must be written again, because the copy before put 'c' into that first word.
    sz[0] = 8;
    EXPECT_EQ(Send(h, EM_GETLINE, 1, reinterpret_cast<LPARAM>(sz)), 3);
    EXPECT_EQ(CString(sz, 3), u"cde");
    EXPECT_EQ(Send(h, EM_GETLINE, 7, reinterpret_cast<LPARAM>(sz)), 0);
    // A one-line edit is always one line.
    HWND hSingle = MakeEdit(hParent, ES_AUTOHSCROLL, 100, 20, u"xyz");
    EXPECT_EQ(Send(hSingle, EM_GETLINECOUNT), 1);
    EXPECT_EQ(Send(hSingle, EM_LINELENGTH, 0), 3);
}

TEST_F(EditTest, EnterUpDownAndBackspaceWorkAcrossLines)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeEdit(hParent, ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN);
    // Keys and injected text go to the window with the focus.
    SetFocus(h);
    LumoraInjectText(u"abc");
    PressKey(VK_RETURN);
    LumoraInjectText(u"d");
    Pump();
    EXPECT_EQ(Text(h), u"abc\r\nd");
    // The text is a0 b1 c2 \r3 \n4 d5, so the caret after "d" is at 6, column 1 of the second
    // line. Up therefore lands on 1, and Down from column 3 is held at 6.
    EXPECT_EQ(Caret(h), 6);
    // Up lands near the same column, down comes back to the end of the shorter line.
    PressKey(VK_UP);
    EXPECT_EQ(Caret(h), 1);
    PressKey(VK_END);
    EXPECT_EQ(Caret(h), 3);
    PressKey(VK_DOWN);
    EXPECT_EQ(Caret(h), 6);
    PressKey(VK_HOME);
    EXPECT_EQ(Caret(h), 5);
    // The line break is one step for the caret and for Backspace.
    PressKey(VK_LEFT);
    // From 5 the caret passes both \n4 and \r3.
    EXPECT_EQ(Caret(h), 3);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Caret(h), 5);
    PressKey(VK_BACK);
    EXPECT_EQ(Text(h), u"abcd");
    EXPECT_EQ(Send(h, EM_GETLINECOUNT), 1);

    // The second line is drawn one line height down.
    SetWindowTextW(h, u"\r\nWWW");
    // Without the focus the edit shows no caret that could be taken for ink.
    SetFocus(hParent);
    const int cy = LineHeightOf(h);
    bool bInk = false;
    // Text starts one pixel inside the client area, so the second line fills the rows from 1 + cy
    // up to 1 + 2 * cy. The search stops at the first pixel that differs from the background.
    for (int y = 1 + cy; y < 1 + 2 * cy && !bInk; ++y)
        for (int x = 1; x < 1 + TextWidth(h, u"WWW") && !bInk; ++x)
            bInk = ClientPixel(h, x, y) != GetSysColor(COLOR_WINDOW);
    EXPECT_TRUE(bInk);
    // The first line is empty, so a row through its middle must be plain background.
    for (int x = 1; x < 1 + TextWidth(h, u"WWW"); ++x)
        ASSERT_EQ(ClientPixel(h, x, cy / 2), GetSysColor(COLOR_WINDOW));

    // Only Enter is kept from the dialog; Tab still moves on.
    MSG msgEnter{h, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG msgTab{h, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // The key being asked about comes in wParam and in the message behind lParam, so the answer
    // can differ from key to key.
    EXPECT_TRUE(Send(h, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&msgEnter)) & DLGC_WANTALLKEYS);
    EXPECT_FALSE(Send(h, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&msgTab)) & DLGC_WANTALLKEYS);
}

TEST_F(EditTest, AutoVScrollScrollsWhileAFixedEditRefusesLinesItCannotShow)
{
    HWND hParent = MakeControlParent();
    HWND hProbe = MakeEdit(hParent, ES_MULTILINE, 100, 20);
    // Room for two lines plus one pixel of margin above and below.
    const int cyTwoLines = 2 * LineHeightOf(hProbe) + 2;
    DestroyWindow(hProbe);
    for (DWORD dwStyle : {ES_AUTOVSCROLL, DWORD{0}}) {
        SCOPED_TRACE(dwStyle);
        HWND h = MakeEdit(hParent, ES_MULTILINE | ES_AUTOHSCROLL | dwStyle, 100, cyTwoLines);
        SetFocus(h);
        for (LPCWSTR psz : {u"1", u"2", u"3"}) {
            LumoraInjectText(psz);
            PressKey(VK_RETURN);
        }
        Pump();
        if (dwStyle) {
            // Three Enters make four lines; two fit, so the first visible one is 4 - 2 = 2.
            EXPECT_EQ(Send(h, EM_GETLINECOUNT), 4);
            EXPECT_EQ(Send(h, EM_GETFIRSTVISIBLELINE), 2);
        } else {
            // The first Enter still fits as line two. The Enter after "2" is refused, so "3"
            // continues the same line, and the last Enter is refused as well.
            EXPECT_EQ(Text(h), u"1\r\n23");
            EXPECT_EQ(Send(h, EM_GETFIRSTVISIBLELINE), 0);
        }
        DestroyWindow(h);
    }
}

// A multi-line edit with a vertical bar, showing three of the ten lines "0" .. "9" (line i
// starts at character 3 * i).
HWND MakeTenLineEdit(HWND hParent)
{
    // The probe exists only to measure the line height before the real window is sized.
    HWND hProbe = MakeEdit(hParent, ES_MULTILINE, 100, 20);
    const int cyThreeLines = 3 * LineHeightOf(hProbe) + 2;
    DestroyWindow(hProbe);
    return MakeEdit(hParent, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 100, cyThreeLines,
                    u"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
}

SCROLLINFO VBar(HWND h)
{
    // GetScrollInfo needs the structure size and a mask of the wanted fields; the tracking
    // position is not asked for.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(h, SB_VERT, &si);
    return si;
}

TEST_F(EditTest, PageKeysMoveTheCaretAndTheViewByTheVisibleLines)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeTenLineEdit(hParent);
    SetFocus(h);
    struct Case {
        UINT vk;
        int nCaret, nTop;
    };
    const Case cases[] = {
        {VK_NEXT, 9, 3},
        {VK_NEXT, 18, 6},
        {VK_NEXT, 27, 7},  // the last line; the view stops at the last full page
        {VK_NEXT, 27, 7},
        {VK_PRIOR, 18, 4},
        {VK_PRIOR, 9, 1},
        {VK_PRIOR, 0, 0},  // clamped to the first line
        {VK_PRIOR, 0, 0},
    };
    for (const Case& c : cases) {
        PressKey(c.vk);
        EXPECT_EQ(Caret(h), c.nCaret) << c.vk;
        EXPECT_EQ(Send(h, EM_GETFIRSTVISIBLELINE), c.nTop) << c.vk;
        EXPECT_EQ(VBar(h).nPos, c.nTop) << c.vk;
    }
    // Shift keeps the anchor.
    LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
    PressKey(VK_NEXT);
    LumoraSetKeyState(VK_SHIFT, FALSE, FALSE);
    DWORD dwStart = 0, dwEnd = 0;
    Send(h, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 9u);
}

TEST_F(EditTest, VerticalBarScrollsTheLinesAndFollowsTheText)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeTenLineEdit(hParent);
    SCROLLINFO si = VBar(h);
    EXPECT_EQ(si.nMin, 0);
    // The maximum is the index of the last line, not the count. With a page of 3 the highest
    // position is 9 - 3 + 1 = 7.
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 3u);
    EXPECT_EQ(si.nPos, 0);
    struct Case {
        UINT nCode;
        int nThumb, nTop;
    };
    // The rows build on each other: each starts from the top line that the one before left. From 1
    // a page goes to 4, the bottom is 7 and a further line down stays there. A thumb position of
    // 99 is held at 7, and the end of scrolling changes nothing.
    const Case cases[] = {
        {SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 4}, {SB_BOTTOM, 0, 7},         {SB_LINEDOWN, 0, 7},
        {SB_LINEUP, 0, 6},   {SB_PAGEUP, 0, 3},   {SB_THUMBTRACK, 5, 5},     {SB_THUMBPOSITION, 99, 7},
        {SB_TOP, 0, 0},      {SB_LINEUP, 0, 0},   {SB_THUMBPOSITION, 2, 2},  {SB_ENDSCROLL, 0, 2},
    };
    for (const Case& c : cases) {
        Send(h, WM_VSCROLL, MAKEWPARAM(c.nCode, c.nThumb), 0);
        EXPECT_EQ(Send(h, EM_GETFIRSTVISIBLELINE), c.nTop) << c.nCode;
        EXPECT_EQ(VBar(h).nPos, c.nTop) << c.nCode;
    }
    Send(h, EM_LINESCROLL, 0, 3);
    EXPECT_EQ(VBar(h).nPos, 5);
    // New text sets the range again and the view back to the top.
    SetWindowTextW(h, u"a\r\nb");
    si = VBar(h);
    EXPECT_EQ(si.nMax, 1);
    EXPECT_EQ(si.nPos, 0);
    Send(h, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Send(h, EM_GETFIRSTVISIBLELINE), 0);  // everything shows: nothing to scroll
}

TEST_F(EditTest, WithoutAutoHScrollLinesWrapAfterTheLastSpaceThatFits)
{
    HWND hParent = MakeControlParent();
    HWND hProbe = MakeEdit(hParent, ES_MULTILINE, 100, 20);
    // Just wide enough for "aaa bb" and the two margin pixels, so "aaa bbb" does not fit and the
    // break falls after the space.
    const int cx = TextWidth(hProbe, u"aaa bb") + 2;
    DestroyWindow(hProbe);
    HWND h = MakeEdit(hParent, ES_MULTILINE, cx, 100, u"aaa bbb ccc");
    EXPECT_EQ(Send(h, EM_GETLINECOUNT), 3);
    // The space stays at the end of its line: "aaa " fills 0 to 3, "bbb " 4 to 7, and "ccc" starts
    // at 8.
    EXPECT_EQ(Send(h, EM_LINEINDEX, 1), 4);
    EXPECT_EQ(Send(h, EM_LINEINDEX, 2), 8);
    EXPECT_EQ(Send(h, EM_LINEFROMCHAR, 9), 2);
    // A word longer than the line is cut where it stops fitting.
    SetWindowTextW(h, u"abcdefghijklmnop");
    const int nLines = static_cast<int>(Send(h, EM_GETLINECOUNT));
    EXPECT_GT(nLines, 1);
    // Sums the line lengths. Each line must start exactly where the previous one ended, so the
    // cuts neither lose nor repeat a letter, and the sum must reach all 16.
    int nTotal = 0;
    for (int i = 0; i < nLines; ++i) {
        const int nStart = static_cast<int>(Send(h, EM_LINEINDEX, static_cast<WPARAM>(i)));
        EXPECT_EQ(nStart, nTotal);
        const int nLength = static_cast<int>(Send(h, EM_LINELENGTH, static_cast<WPARAM>(nStart)));
        EXPECT_GT(nLength, 0);
        nTotal += nLength;
    }
    EXPECT_EQ(nTotal, 16);
}

} // namespace
