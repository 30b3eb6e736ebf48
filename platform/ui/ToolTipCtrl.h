/*
 * Defines the records, flags and messages shared by the tooltip window and its users, and the
 * wrapper class that sends them. A program creates the control, adds tools and then passes mouse
 * messages on through RelayEvent; the control does the timing and sends WM_NOTIFY to a tool's hwnd
 * for text, showing and hiding. The tools, delays and colours are held by the window, so
 * CToolTipCtrl declares no data of its own.
 */
#pragma once
// CToolTipCtrl: the tooltip window ("tooltips_class32"). Tools are rectangles of a window (or
// whole windows, TTF_IDISHWND); mouse messages relayed to the control show the tip of the tool
// under the cursor after the initial delay and hide it after the auto-pop delay, on the clock.
// A tool whose text is LPSTR_TEXTCALLBACKW asks its window with TTN_NEEDTEXTW (-530) each time.
// Tracking tips (TTF_TRACK) are shown and moved by the program (TTM_TRACKACTIVATE/POSITION).

#include "platform/ui/Wnd.h"

// The pair hwnd and uId identifies a tool in the control's list; the other fields describe it.
struct TTTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    // In client coordinates of hwnd; not looked at when TTF_IDISHWND makes the whole window the
    // tool.
    RECT rect;
    HINSTANCE hinst;
    // Takes one of four forms: null for no text, LPSTR_TEXTCALLBACKW, a string resource id looked
    // up through hinst, or a pointer to text. Test for the first three before reading through it.
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
using TOOLINFOW = TTTOOLINFOW;
using TOOLINFO = TTTOOLINFOW;
using LPTOOLINFO = TTTOOLINFOW*;
// The record size the program's 32-bit callers set; any size is accepted.
constexpr UINT TTTOOLINFOW_V2_SIZE_32 = 44;

// A marker to compare with, not an address to read. A cast from integer to pointer is no constant
// expression, hence inline const and not constexpr.
inline LPWSTR const LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1));
inline LPWSTR const LPSTR_TEXTCALLBACK = LPSTR_TEXTCALLBACKW;

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_NOANIMATE = 0x10;
constexpr DWORD TTS_NOFADE = 0x20;
constexpr DWORD TTS_BALLOON = 0x40;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;
// Tools with this flag are skipped when the control looks for the tool under the mouse.
constexpr UINT TTF_TRACK = 0x0020;
// Places a tracking tip exactly at the given point; without it the tip is pushed back onto the
// screen.
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTF_PARSELINKS = 0x1000;
// Set by a TTN_NEEDTEXTW handler in uFlags to have its answer stored, after which the control
// stops asking for that tool.
constexpr UINT TTF_DI_SETITEM = 0x8000;

// Sets the three other delays from one number: 500 gives 500 ms initial, 5000 ms auto-pop and 100
// ms reshow.
constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

// Numbers from WM_USER up belong to the window class, so these mean something else when sent to
// another kind of window.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_SETMARGIN = WM_USER + 26;
constexpr UINT TTM_GETMARGIN = WM_USER + 27;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_UPDATE = WM_USER + 29;
constexpr UINT TTM_GETBUBBLESIZE = WM_USER + 30;
constexpr UINT TTM_ADJUSTRECT = WM_USER + 31;
constexpr UINT TTM_SETTITLEW = WM_USER + 33;
constexpr UINT TTM_POPUP = WM_USER + 34;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
constexpr UINT TTM_HITTESTW = WM_USER + 55;
constexpr UINT TTM_GETTEXTW = WM_USER + 56;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
constexpr UINT TTM_ENUMTOOLSW = WM_USER + 58;
constexpr UINT TTM_GETCURRENTTOOLW = WM_USER + 59;
constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLW;
constexpr UINT TTM_DELTOOL = TTM_DELTOOLW;
constexpr UINT TTM_NEWTOOLRECT = TTM_NEWTOOLRECTW;
constexpr UINT TTM_GETTOOLINFO = TTM_GETTOOLINFOW;
constexpr UINT TTM_SETTOOLINFO = TTM_SETTOOLINFOW;
constexpr UINT TTM_GETTEXT = TTM_GETTEXTW;
constexpr UINT TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTW;

// Wraps to the UINT form of -520; TTN_SHOW is then -521 and TTN_POP -522.
constexpr UINT TTN_FIRST = 0u - 520u;
constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;
constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTW;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;

// The handler answers by filling szText, by pointing lpszText at its own string, or by putting a
// resource id there with its module in hinst.
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    // Room for 79 characters and the closing zero; longer text has to go through lpszText.
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXTW = NMTTDISPINFOW;
using TOOLTIPTEXT = NMTTDISPINFOW;
using LPNMTTDISPINFOW = NMTTDISPINFOW*;

// The caller gives hwnd and a point in its client coordinates; ti is filled when a tool is hit.
struct TTHITTESTINFOW {
    HWND hwnd;
    POINT pt;
    TTTOOLINFOW ti;
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;

    // A tip window owned by pParentWnd (always on top, never activated).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

    // With the defaults the whole of pWnd is the tool and its text is asked for when needed.
    BOOL AddTool(CWnd* pWnd, LPCWSTR pszText = LPSTR_TEXTCALLBACKW, LPCRECT prcTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT prcTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT prc);
    void UpdateTipText(LPCWSTR pszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    // Replaces all that is stored for the tool, so a field left null, text included, is cleared.
    void SetToolInfo(TTTOOLINFOW* pti) { SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(pti)); }
    BOOL HitTest(CWnd* pWnd, CPoint pt, TTTOOLINFOW* pti) const;
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    // The mouse position is read from the message's lParam as client coordinates of its hwnd, so
    // pass the message on unchanged.
    void RelayEvent(MSG* pMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg)); }
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay)); }
    // The time travels as a signed 16-bit number: up to 32767 ms fits, and a negative value brings
    // back the default.
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    int GetDelayTime(DWORD dwDuration) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration)); }
    // A positive width wraps the text into lines; zero or less keeps it on one line. Answers with
    // the former value.
    int SetMaxTipWidth(int iWidth) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }
    int GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
    void SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, clr); }
    COLORREF GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }
    void SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, clr); }
    COLORREF GetTipTextColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR)); }
    void SetMargin(LPRECT prc) { SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(prc)); }
    // The control still remembers the tool under the cursor, so the tip does not return on mouse
    // moves until the cursor has left that tool.
    void Pop() { SendMessage(TTM_POP); }
    void Update() { SendMessage(TTM_UPDATE); }

private:
    void FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

void LumoraRegisterToolTipClass();
