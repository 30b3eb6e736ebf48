// The tooltip window behind "tooltips_class32": tools, relayed mouse input, delays on the
// clock, text callbacks, tracking, drawing.
#include <algorithm>
#include <vector>

#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/ToolTipCtrl.h"

namespace lumora::tooltip {
namespace {

// Ids of the window's two timers. Setting a timer again under the same id restarts it.
constexpr UINT_PTR kTimerShow = 1;
constexpr UINT_PTR kTimerPop = 2;
constexpr int kCursorGap = 20;   // the tip sits this far below the hot spot

// The control's own copy of a tool. Text is held in strText, so the caller's string may go away
// after the message.
struct Tool {
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    CString strText;
    bool bCallback = false;
    LPARAM lParam = 0;
};

// Tools arrive by message and are kept in a list. A relayed mouse move picks the current tool and
// starts the show timer; when that fires, Show gets the text, sizes and places the window and
// starts the auto-pop timer, and Pop undoes this. Tracking calls Show directly and shuts out
// relayed mouse input. Notifications run the program's code in the middle of these steps, so
// window and indexes may have changed when they return.
class CToolTipImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;

private:
    int FindTool(HWND hwnd, UINT_PTR uId) const;
    int FindTool(const TTTOOLINFOW* pti) const { return pti ? FindTool(pti->hwnd, pti->uId) : -1; }
    int ToolAt(HWND hwnd, POINT ptClient) const;
    static void SetToolFrom(Tool& tool, const TTTOOLINFOW& ti);
    void FillInfo(const Tool& tool, TTTOOLINFOW* pti) const;
    CString ToolText(int nTool);
    void Relay(const MSG& msg);
    void Show(POINT ptScreen, bool bExact);
    void Pop();
    CSize TipSize(const CString& str);
    void SetDelay(DWORD dwWhich, int nTime);
    LRESULT Track(bool bActivate, const TTTOOLINFOW* pti);

    // Searched from the front, so where rectangles overlap the tool added first wins.
    std::vector<Tool> m_arrTools;
    bool m_bActive = true;
    // An index into m_arrTools, -1 for none; removing a tool has to adjust it. It stays set after
    // the tip is hidden.
    int m_nCurrent = -1;    // the tool under the cursor (or tracked)
    bool m_bShown = false;
    bool m_bTracking = false;
    POINT m_ptTrack{0, 0};
    // Negative means not set. With a double-click time of 500 ms the defaults are 500 initial,
    // 5000 auto-pop and 100 reshow.
    int m_nInitial = -1;    // -1: from the double-click time
    int m_nAutoPop = -1;
    int m_nReshow = -1;
    int m_nMaxWidth = -1;
    // CLR_INVALID stands for the system's tooltip colour, looked up at each use so that a changed
    // scheme is followed.
    COLORREF m_crBk = CLR_INVALID;
    COLORREF m_crText = CLR_INVALID;
    RECT m_rcMargin{0, 0, 0, 0};
    // The text as last shown. Paint draws this, so repainting does not ask the tool's window
    // again.
    CString m_strShown;
};

int CToolTipImpl::FindTool(HWND hwnd, UINT_PTR uId) const
{
    for (size_t i = 0; i < m_arrTools.size(); ++i)
        if (m_arrTools[i].hwnd == hwnd && m_arrTools[i].uId == uId)
            return static_cast<int>(i);
    return -1;
}

int CToolTipImpl::ToolAt(HWND hwnd, POINT ptClient) const
{
    for (size_t i = 0; i < m_arrTools.size(); ++i) {
        const Tool& t = m_arrTools[i];
        if (t.uFlags & TTF_TRACK)
            continue;
        if (t.uFlags & TTF_IDISHWND) {
            // For a whole-window tool uId is the window itself, while hwnd is the one notified.
            if (reinterpret_cast<HWND>(t.uId) == hwnd)
                return static_cast<int>(i);
        } else if (t.hwnd == hwnd && ::PtInRect(&t.rect, ptClient)) {
            // PtInRect leaves out the right and bottom edges: with left 0 and right 10, x = 9 hits
            // and x = 10 does not.
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CToolTipImpl::SetToolFrom(Tool& tool, const TTTOOLINFOW& ti)
{
    tool.uFlags = ti.uFlags;
    tool.hwnd = ti.hwnd;
    tool.uId = ti.uId;
    tool.rect = ti.rect;
    tool.hinst = ti.hinst;
    tool.lParam = ti.lParam;
    tool.bCallback = ti.lpszText == LPSTR_TEXTCALLBACKW;
    // Emptied before the early return, so a tool changed to callback or null text does not keep
    // its old string.
    tool.strText.Empty();
    if (tool.bCallback || ti.lpszText == nullptr)
        return;
    // A pointer value that fits in 16 bits is a resource id and must not be read as a string.
    if (IS_INTRESOURCE(ti.lpszText)) {
        WCHAR sz[1024];
        // LoadString answers with the characters copied, at most 1023 here, or 0 when the string
        // is not found, which leaves the text empty.
        const int n = ::LoadString(ti.hinst ? ti.hinst : AfxGetResourceHandle(),
                                   static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ti.lpszText)), sz, 1024);
        tool.strText = CString(sz, n);
    } else {
        tool.strText = ti.lpszText;
    }
}

void CToolTipImpl::FillInfo(const Tool& tool, TTTOOLINFOW* pti) const
{
    // Kept aside because lpszText is both input, the caller's buffer, and output, the callback
    // marker.
    LPWSTR pszBuffer = pti->lpszText;
    pti->uFlags = tool.uFlags;
    pti->hwnd = tool.hwnd;
    pti->uId = tool.uId;
    pti->rect = tool.rect;
    pti->hinst = tool.hinst;
    pti->lParam = tool.lParam;
    if (tool.bCallback) {
        pti->lpszText = LPSTR_TEXTCALLBACKW;
    } else if (pszBuffer && pszBuffer != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(pszBuffer)) {
        // The caller's buffer holds 80 units, as the record promises.
        const int n = std::min(tool.strText.GetLength(), 79);
        // Text of 100 characters is cut to 79, with the zero in the 80th unit.
        std::copy_n(tool.strText.GetString(), n, pszBuffer);
        pszBuffer[n] = 0;
    }
}

// Gives a tool's text, asking its window when the tool is a callback. An index out of range gives
// an empty string.
CString CToolTipImpl::ToolText(int nTool)
{
    if (nTool < 0 || nTool >= static_cast<int>(m_arrTools.size()))
        return CString();
    // A copy, as the handler called below may add or delete tools and so move or destroy the
    // list's elements.
    Tool tool = m_arrTools[static_cast<size_t>(nTool)];
    if (!tool.bCallback)
        return tool.strText;
    NMTTDISPINFOW di{};
    di.hdr.hwndFrom = m_hWnd;
    di.hdr.idFrom = tool.uId;
    di.hdr.code = TTN_NEEDTEXTW;
    di.uFlags = tool.uFlags;
    di.lParam = tool.lParam;
    // Points at the built-in buffer, so a handler may simply write there and leave lpszText alone.
    di.lpszText = di.szText;
    HWND hSelf = m_hWnd;
    ::SendMessageW(tool.hwnd, WM_NOTIFY, tool.uId, reinterpret_cast<LPARAM>(&di));
    // The handler may have destroyed the tip. The handle was saved beforehand so that this test
    // reads no member.
    if (!::IsWindow(hSelf))
        return CString();
    CString str;
    if (di.lpszText == nullptr || di.lpszText == LPSTR_TEXTCALLBACKW) {
        str.Empty();
    } else if (IS_INTRESOURCE(di.lpszText)) {
        WCHAR sz[1024];
        const int n = ::LoadString(di.hinst ? di.hinst : AfxGetResourceHandle(),
                                   static_cast<UINT>(reinterpret_cast<ULONG_PTR>(di.lpszText)), sz, 1024);
        str = CString(sz, n);
    } else if (di.lpszText == di.szText) {
        di.szText[79] = 0;  // the handler may have filled all 80 units
        str = di.szText;
    } else {
        str = di.lpszText;
    }
    // The index may have shifted during the call, so the tool is looked up again by its key, and
    // may be gone.
    const int nNow = FindTool(tool.hwnd, tool.uId);
    // From here on the tool has fixed text, and later calls return it without a notification.
    if ((di.uFlags & TTF_DI_SETITEM) && nNow >= 0) {
        m_arrTools[static_cast<size_t>(nNow)].strText = str;
        m_arrTools[static_cast<size_t>(nNow)].bCallback = false;
    }
    return str;
}

// Measures in a memory DC with the control's font. The format flags have to match those in Paint,
// or the text will not fit the window sized here.
CSize CToolTipImpl::TipSize(const CString& str)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::SelectObject(hDC, Font());
    // Without a maximum width the rectangle is simply very wide; DT_CALCRECT then shrinks it to
    // the text.
    RECT rc{0, 0, m_nMaxWidth > 0 ? m_nMaxWidth : 32767, 0};
    UINT nFormat = DT_CALCRECT | DT_EXPANDTABS;
    nFormat |= m_nMaxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    if (Style() & TTS_NOPREFIX)
        nFormat |= DT_NOPREFIX;
    ::DrawTextW(hDC, str.GetString(), str.GetLength(), &rc, nFormat);
    ::DeleteDC(hDC);
    // Adds 3 units of padding and 1 of border at each side, and 1 and 1 above and below. Text of
    // 50 by 13 without margins gives a window of 58 by 17.
    const int cx = rc.right - rc.left + 2 * 3 + m_rcMargin.left + m_rcMargin.right + 2;
    const int cy = rc.bottom - rc.top + 2 * 1 + m_rcMargin.top + m_rcMargin.bottom + 2;
    return CSize(cx, cy);
}

// Shows the current tool's tip at a screen point, or refreshes one already visible. With bExact
// the point is used as it is; otherwise the tip is moved to fit the screen.
void CToolTipImpl::Show(POINT ptScreen, bool bExact)
{
    if (m_nCurrent < 0)
        return;
    HWND hSelf = m_hWnd;
    const CString str = ToolText(m_nCurrent);
    // Asking for the text may have destroyed the window or deleted the current tool, which sets
    // m_nCurrent to -1.
    if (!::IsWindow(hSelf) || m_nCurrent < 0)
        return;
    // A tool with nothing to say shows no empty box, and a tip still visible is taken away.
    if (str.IsEmpty()) {
        Pop();
        return;
    }
    m_strShown = str;
    // The window's text is the tip it shows, for whoever reads the screen.
    ::DefWindowProcW(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(str.GetString()));
    const CSize sz = TipSize(str);
    CPoint pt = ptScreen;
    if (!bExact) {
        const CSize szScreen = LumoraGetScreenSize();
        // On a screen 1024 wide a tip 100 wide asked for at x = 1000 lands at 924. The inner max
        // keeps the upper bound from falling below 0 for a tip wider than the screen, which
        // std::clamp requires.
        pt.x = std::clamp(static_cast<int>(pt.x), 0, std::max(0, static_cast<int>(szScreen.cx - sz.cx)));
        pt.y = std::clamp(static_cast<int>(pt.y), 0, std::max(0, static_cast<int>(szScreen.cy - sz.cy)));
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, pt.x, pt.y, sz.cx, sz.cy, SWP_NOACTIVATE);
    const Tool tool = m_arrTools[static_cast<size_t>(m_nCurrent)];
    // Sent when size and place are set but before the window is made visible. The call after it
    // uses SWP_NOMOVE and SWP_NOSIZE, so a handler's own placement stays.
    NMHDR hdr{m_hWnd, tool.uId, TTN_SHOW};
    ::SendMessageW(tool.hwnd, WM_NOTIFY, tool.uId, reinterpret_cast<LPARAM>(&hdr));
    if (!::IsWindow(hSelf))
        return;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bShown = true;
    Redraw();
    ::KillTimer(m_hWnd, kTimerShow);
    // A tracking tip stays until the program ends it. For others each Show starts the auto-pop
    // time anew.
    if (!m_bTracking)
        ::SetTimer(m_hWnd, kTimerPop, static_cast<UINT>(m_nAutoPop >= 0 ? m_nAutoPop : ::GetDoubleClickTime() * 10), nullptr);
}

// Stops both timers even when nothing is visible, since a show may still be pending. TTN_POP goes
// out just for a tip that was shown, and m_nCurrent is left to the caller.
void CToolTipImpl::Pop()
{
    ::KillTimer(m_hWnd, kTimerShow);
    ::KillTimer(m_hWnd, kTimerPop);
    if (!m_bShown)
        return;
    // Cleared before the notification, so a handler that causes another Pop finds nothing left to
    // hide.
    m_bShown = false;
    ::ShowWindow(m_hWnd, SW_HIDE);
    if (m_nCurrent >= 0) {
        const Tool tool = m_arrTools[static_cast<size_t>(m_nCurrent)];
        NMHDR hdr{m_hWnd, tool.uId, TTN_POP};
        ::SendMessageW(tool.hwnd, WM_NOTIFY, tool.uId, reinterpret_cast<LPARAM>(&hdr));
    }
}

// Follows the mouse from tool to tool and decides when a tip is due; showing it is left to the
// timer.
void CToolTipImpl::Relay(const MSG& msg)
{
    if (!m_bActive || m_bTracking)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        const int nTool = ToolAt(msg.hwnd, pt);
        // Moves inside one tool do not restart the delay, and a tip hidden by a click or by time
        // stays hidden until the cursor has been elsewhere.
        if (nTool == m_nCurrent)
            return;
        // Read before Pop clears it: coming from a visible tip the next one appears after the
        // shorter reshow delay.
        const bool bWasShown = m_bShown;
        // Must come before m_nCurrent changes, so that TTN_POP reaches the tool being left.
        Pop();
        m_nCurrent = nTool;
        if (nTool < 0)
            return;
        const int nInitial = m_nInitial >= 0 ? m_nInitial : static_cast<int>(::GetDoubleClickTime());
        const int nReshow = m_nReshow >= 0 ? m_nReshow : static_cast<int>(::GetDoubleClickTime()) / 5;
        ::SetTimer(m_hWnd, kTimerShow, static_cast<UINT>(std::max(1, bWasShown ? nReshow : nInitial)), nullptr);
        return;
    }
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
    case WM_NCMOUSEMOVE:
        Pop();
        return;
    default:
        return;
    }
}

void CToolTipImpl::SetDelay(DWORD dwWhich, int nTime)
{
    switch (dwWhich) {
    case TTDT_AUTOMATIC:
        m_nInitial = nTime;
        // Negative input puts all three back to -1, the default. A time of 1000 gives an auto-pop
        // of 10000 and a reshow of 200.
        m_nAutoPop = nTime < 0 ? -1 : nTime * 10;
        m_nReshow = nTime < 0 ? -1 : nTime / 5;
        break;
    case TTDT_INITIAL: m_nInitial = nTime; break;
    case TTDT_AUTOPOP: m_nAutoPop = nTime; break;
    case TTDT_RESHOW: m_nReshow = nTime; break;
    default: break;
    }
}

// Starts or ends a tip led by the program. Starting with an unknown tool does nothing.
LRESULT CToolTipImpl::Track(bool bActivate, const TTTOOLINFOW* pti)
{
    const int nTool = FindTool(pti);
    if (!bActivate) {
        // A null or unknown tool ends whatever tracking is going on; naming a known tool that is
        // not the tracked one leaves it alone.
        if (m_bTracking && (nTool < 0 || nTool == m_nCurrent)) {
            Pop();
            m_bTracking = false;
            m_nCurrent = -1;
        }
        return 0;
    }
    if (nTool < 0)
        return 0;
    // Hides the earlier tip while m_nCurrent still names its tool.
    Pop();
    m_nCurrent = nTool;
    m_bTracking = true;
    Show(m_ptTrack, (m_arrTools[static_cast<size_t>(nTool)].uFlags & TTF_ABSOLUTE) != 0);
    return 0;
}

void CToolTipImpl::Paint(HDC hDC, const CRect& rcClient)
{
    const COLORREF crBk = m_crBk == CLR_INVALID ? ::GetSysColor(COLOR_INFOBK) : m_crBk;
    const COLORREF crText = m_crText == CLR_INVALID ? ::GetSysColor(COLOR_INFOTEXT) : m_crText;
    lumora::ctl::FillSolid(hDC, rcClient, crBk);
    lumora::ctl::FrameSolid(hDC, rcClient, crText);
    // The inset of 1 for the frame plus 3 across or 1 down mirrors what TipSize added, so both
    // have to change together.
    CRect rcText(rcClient.left + 1 + 3 + m_rcMargin.left, rcClient.top + 1 + 1 + m_rcMargin.top,
                 rcClient.right - 1 - 3 - m_rcMargin.right, rcClient.bottom - 1 - 1 - m_rcMargin.bottom);
    UINT nFormat = DT_EXPANDTABS | (m_nMaxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    if (Style() & TTS_NOPREFIX)
        nFormat |= DT_NOPREFIX;
    lumora::ctl::DrawLabel(hDC, m_strShown, rcText, nFormat, crText);
}

LRESULT CToolTipImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Meaningful just for messages whose lParam is a tool record; for others the pointer must not
    // be followed.
    auto* pti = reinterpret_cast<TTTOOLINFOW*>(lParam);
    switch (nMsg) {
    // Lets mouse input through to the window beneath, so a tip under the cursor does not cut off
    // the moves it depends on.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
        if (wParam == kTimerShow) {
            ::KillTimer(m_hWnd, kTimerShow);
            // The tip goes where the cursor is now, not where it was when the delay began.
            POINT pt{};
            ::GetCursorPos(&pt);
            Show(POINT{pt.x, pt.y + kCursorGap}, false);
        } else if (wParam == kTimerPop) {
            Pop();
        }
        return 0;
    case TTM_ACTIVATE:
        m_bActive = wParam != 0;
        if (!m_bActive)
            Pop();
        return 0;
    case TTM_ADDTOOLW: {
        // A second tool with the same hwnd and uId is refused, which keeps lookups by that pair
        // unambiguous.
        if (!pti || FindTool(pti) >= 0)
            return FALSE;
        Tool tool;
        SetToolFrom(tool, *pti);
        m_arrTools.push_back(tool);
        return TRUE;
    }
    case TTM_DELTOOLW: {
        const int n = FindTool(pti);
        if (n < 0)
            return 0;
        if (n == m_nCurrent) {
            // Comes before the erase, because Pop reads the tool to send TTN_POP.
            Pop();
            m_nCurrent = -1;
            m_bTracking = false;
        } else if (n < m_nCurrent) {
            // Later tools move down one place: with tool 3 current, deleting tool 1 makes it tool
            // 2.
            --m_nCurrent;
        }
        m_arrTools.erase(m_arrTools.begin() + n);
        return 0;
    }
    case TTM_NEWTOOLRECTW: {
        const int n = FindTool(pti);
        if (n >= 0)
            m_arrTools[static_cast<size_t>(n)].rect = pti->rect;
        return 0;
    }
    case TTM_GETTOOLINFOW: {
        const int n = FindTool(pti);
        if (n < 0)
            return FALSE;
        FillInfo(m_arrTools[static_cast<size_t>(n)], pti);
        return TRUE;
    }
    case TTM_SETTOOLINFOW: {
        const int n = FindTool(pti);
        if (n >= 0)
            SetToolFrom(m_arrTools[static_cast<size_t>(n)], *pti);
        return 0;
    }
    case TTM_UPDATETIPTEXTW: {
        const int n = FindTool(pti);
        if (n < 0)
            return 0;
        Tool& tool = m_arrTools[static_cast<size_t>(n)];
        // Works on a copy with the stored flags, rectangle and lParam put back, so just the text
        // and its module change and the caller's record stays as it was.
        TTTOOLINFOW ti = *pti;
        ti.uFlags = tool.uFlags;
        ti.rect = tool.rect;
        ti.lParam = tool.lParam;
        SetToolFrom(tool, ti);
        if (m_bShown && n == m_nCurrent) {
            RECT rc;
            ::GetWindowRect(m_hWnd, &rc);
            // Runs Show again at the window's present corner, so the visible tip takes its new
            // size without jumping.
            Show(POINT{rc.left, rc.top}, true);
        }
        return 0;
    }
    case TTM_GETTEXTW: {
        const int n = FindTool(pti);
        if (n < 0 || !pti->lpszText || IS_INTRESOURCE(pti->lpszText) || pti->lpszText == LPSTR_TEXTCALLBACKW)
            return 0;
        const CString& str = m_arrTools[static_cast<size_t>(n)].strText;
        // wParam is the buffer size with the zero: 256 copies at most 255 characters, and 0 means
        // 80.
        const int nMax = wParam ? static_cast<int>(wParam) : 80;
        const int nCopy = std::min(str.GetLength(), nMax - 1);
        std::copy_n(str.GetString(), nCopy, pti->lpszText);
        pti->lpszText[nCopy] = 0;
        return nCopy;
    }
    case TTM_HITTESTW: {
        // This message brings a different record, so pti must not be used here.
        auto* pht = reinterpret_cast<TTHITTESTINFOW*>(lParam);
        if (!pht)
            return FALSE;
        const int n = ToolAt(pht->hwnd, pht->pt);
        if (n < 0)
            return FALSE;
        FillInfo(m_arrTools[static_cast<size_t>(n)], &pht->ti);
        return TRUE;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(m_arrTools.size());
    case TTM_ENUMTOOLSW:
        // wParam is a position in the list; counting up from 0 until FALSE visits the tools in
        // order.
        if (!pti || wParam >= m_arrTools.size())
            return FALSE;
        FillInfo(m_arrTools[wParam], pti);
        return TRUE;
    case TTM_GETCURRENTTOOLW:
        // A tool the cursor is on does not count while its tip is hidden. A null record asks
        // merely whether a tip is showing.
        if (m_nCurrent < 0 || !m_bShown)
            return FALSE;
        if (pti)
            FillInfo(m_arrTools[static_cast<size_t>(m_nCurrent)], pti);
        return TRUE;
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_WINDOWFROMPOINT: return reinterpret_cast<LRESULT>(::WindowFromPoint(*reinterpret_cast<POINT*>(lParam)));
    case TTM_TRACKACTIVATE: return Track(wParam != 0, pti);
    case TTM_TRACKPOSITION:
        // Stored even when nothing is tracked, so the position can be set before
        // TTM_TRACKACTIVATE. The coordinates are signed, for screens left of or above the main
        // one.
        m_ptTrack = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (m_bTracking && m_nCurrent >= 0)
            Show(m_ptTrack, (m_arrTools[static_cast<size_t>(m_nCurrent)].uFlags & TTF_ABSOLUTE) != 0);
        return 0;
    // The low word is read as signed: 0xFFFF becomes -1, the default.
    case TTM_SETDELAYTIME: SetDelay(static_cast<DWORD>(wParam), static_cast<short>(LOWORD(lParam))); return 0;
    case TTM_GETDELAYTIME: {
        const int nDouble = static_cast<int>(::GetDoubleClickTime());
        switch (wParam) {
        case TTDT_AUTOPOP: return m_nAutoPop >= 0 ? m_nAutoPop : nDouble * 10;
        case TTDT_RESHOW: return m_nReshow >= 0 ? m_nReshow : nDouble / 5;
        default: return m_nInitial >= 0 ? m_nInitial : nDouble;
        }
    }
    case TTM_SETMAXTIPWIDTH: {
        const int nOld = m_nMaxWidth;
        m_nMaxWidth = static_cast<int>(lParam);
        return nOld;
    }
    case TTM_GETMAXTIPWIDTH: return m_nMaxWidth;
    case TTM_SETTIPBKCOLOR: m_crBk = static_cast<COLORREF>(wParam); Redraw(); return 0;
    case TTM_SETTIPTEXTCOLOR: m_crText = static_cast<COLORREF>(wParam); Redraw(); return 0;
    case TTM_GETTIPBKCOLOR: return m_crBk == CLR_INVALID ? ::GetSysColor(COLOR_INFOBK) : m_crBk;
    case TTM_GETTIPTEXTCOLOR: return m_crText == CLR_INVALID ? ::GetSysColor(COLOR_INFOTEXT) : m_crText;
    case TTM_SETMARGIN: if (lParam) m_rcMargin = *reinterpret_cast<RECT*>(lParam); return 0;
    case TTM_GETMARGIN: if (lParam) *reinterpret_cast<RECT*>(lParam) = m_rcMargin; return 0;
    case TTM_POP: Pop(); return 0;
    case TTM_POPUP:
    case TTM_UPDATE:
        if (m_nCurrent >= 0) {
            POINT pt{};
            ::GetCursorPos(&pt);
            // Uses the last track point for a tracking tip and the spot below the cursor for
            // others.
            Show(m_bTracking ? m_ptTrack : POINT{pt.x, pt.y + kCursorGap}, m_bTracking);
        }
        return 0;
    case TTM_GETBUBBLESIZE: {
        const int n = FindTool(pti);
        if (n < 0)
            return 0;
        // For a callback tool this sends TTN_NEEDTEXTW, although no tip is shown. A size of 58 by
        // 17 comes back as 0x0011003A, width in the low word.
        const CSize sz = TipSize(ToolText(n));
        return MAKELRESULT(sz.cx, sz.cy);
    }
    case TTM_SETTITLEW: return TRUE;
    default:
        return CControlBase::Handle(nMsg, wParam, lParam);
    }
}

} // namespace
} // namespace lumora::tooltip

void LumoraRegisterToolTipClass()
{
    // CS_SAVEBITS lets the system keep the pixels under the tip, which spares the windows beneath
    // a repaint when it hides.
    LumoraRegisterControlClass(TOOLTIPS_CLASS, CS_DBLCLKS | CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::tooltip::CToolTipImpl>);
}
