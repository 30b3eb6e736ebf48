#include "helpers/msgpopup/ADPopupDlg.h"

#include "helpers/msgpopup/MessageUrl.h"

#include <algorithm>

#include "platform/base/ShellOpen.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace halvex {

namespace {

constexpr int kMargin = 8;
constexpr int kLineGap = 3;
constexpr int kParagraphGap = 6;
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kLinkInk = RGB(0, 0, 204);
constexpr COLORREF kBorder = RGB(128, 128, 128);
constexpr WCHAR kCloseMark[] = u"\u00D7";
// Work-area corner to popup corner: 2 pixels each way.
constexpr int kCornerGap = 2;
// The fade-in's alpha is the counter less this, modulo 256.
constexpr int kFadeAlphaOffset = 36;

// Template 1000: 5 x 5 dialog units, no caption and no controls; a hidden, disabled pop-up that
// takes no activation, stays on top and has no taskbar button.
const CDialogTemplate& PopupTemplate()
{
    static const CDialogTemplate s_template = [] {
        CDialogTemplate t(u"", 5, 5, WS_POPUP | WS_DISABLED | DS_SETFONT | DS_FIXEDSYS, u"MS Shell Dlg", 8);
        t.m_dwExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        return t;
    }();
    return s_template;
}

bool IsWideChar(char16_t ch) { return ch >= 0x2E80; }

// The text of a run cut where lines may break: after spaces, around wide characters.
std::vector<std::u16string> Pieces(const std::u16string& strText)
{
    std::vector<std::u16string> arr;
    std::u16string strPiece;
    for (char16_t ch : strText) {
        if (IsWideChar(ch)) {
            if (!strPiece.empty())
                arr.push_back(std::move(strPiece));
            strPiece.clear();
            arr.emplace_back(1, ch);
            continue;
        }
        strPiece.push_back(ch);
        if (ch == u' ') {
            arr.push_back(std::move(strPiece));
            strPiece.clear();
        }
    }
    if (!strPiece.empty())
        arr.push_back(std::move(strPiece));
    return arr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CADPopupDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(kMsgPopupReply, OnPopupReply)
END_MESSAGE_MAP()

BOOL CADPopupDlg::CreatePopup(CWnd* pParent) { return CreateIndirect(&PopupTemplate(), pParent); }

BOOL CADPopupDlg::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~WS_VISIBLE;
    return CDialog::PreCreateWindow(cs);
}

BOOL CADPopupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void CADPopupDlg::OnOK() { DestroyWindow(); }
void CADPopupDlg::OnCancel() { DestroyWindow(); }

LRESULT CADPopupDlg::OnPopupReply(WPARAM wParam, LPARAM)
{
    std::unique_ptr<PopupPost> pPost(reinterpret_cast<PopupPost*>(wParam));
    if (!pPost)
        return 0;
    if (pPost->reply.nShow != 1) {
        DestroyWindow();
        return 0;
    }
    m_strPageUrl = pPost->reply.strUrl;
    m_page = std::move(pPost->page);
    PlaceInWorkArea(pPost->reply.nWidth, pPost->reply.nHeight);
    ModifyStyle(WS_DISABLED, 0);
    ModifyStyleEx(0, WS_EX_LAYERED);
    // The page came with the reply, read whole: it is complete at once.
    OnDocumentComplete(pPost->reply.strUrl);
    return 0;
}

// Sizes clamped to the work area; the corner 2 pixels inside the work area's.
void CADPopupDlg::PlaceInWorkArea(int nWidth, int nHeight)
{
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int cx = std::clamp(nWidth, 1, std::max(1, static_cast<int>(rcWork.right - rcWork.left) - 2 * kCornerGap));
    const int cy = std::clamp(nHeight, 1, std::max(1, static_cast<int>(rcWork.bottom - rcWork.top) - 2 * kCornerGap));
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rcWork.right - kCornerGap - cx, rcWork.bottom - kCornerGap - cy, cx, cy,
                 SWP_NOACTIVATE);
}

void CADPopupDlg::OnDocumentComplete(const std::u16string& strUrl)
{
    if (strUrl.empty() || strUrl != m_strPageUrl)
        return;
    SetAlpha(0);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(kFadeTimer, kFadeTickMs, nullptr);
}

void CADPopupDlg::SetAlpha(int nAlpha)
{
    ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(nAlpha & 0xFF), LWA_ALPHA);
}

void CADPopupDlg::OnTimer(UINT_PTR nIDEvent)
{
    CDialog::OnTimer(nIDEvent);
    if (nIDEvent != kFadeTimer)
        return;
    if (m_bCloseRequested) {
        DestroyWindow();
        return;
    }
    POINT pt{};
    ::GetCursorPos(&pt);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (rcWindow.PtInRect(pt)) {
        if (!m_bMouseOver) {
            m_nFade = 0;
            SetAlpha(255);
        }
        m_bMouseOver = true;
        return;
    }
    m_bMouseOver = false;
    if (m_nFade < 0) {
        m_nFade = std::min(m_nFade + kFadeStep, 0);
        SetAlpha(((m_nFade - kFadeAlphaOffset) % 256 + 256) % 256);  // 40, 80, ... 200, then 220
    } else if (m_nFade < kHoldEnd) {
        m_nFade = std::min(m_nFade + kFadeStep, kHoldEnd);
    } else {
        OnOK();
    }
}

int CADPopupDlg::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void CADPopupDlg::LayOutPage(CDC& dc)
{
    m_arrPlaced.clear();
    m_arrHot.clear();
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nLineHeight = dc.GetTextExtent(u"Ag", 2).cy + kLineGap;
    int nRight = rcClient.right - kMargin;
    if (m_page.bHasClose) {
        const CSize szMark = dc.GetTextExtent(kCloseMark, 1);
        const CRect rcClose(rcClient.right - kMargin - szMark.cx, kMargin / 2, rcClient.right - kMargin / 2,
                            kMargin / 2 + szMark.cy);
        m_arrPlaced.push_back({rcClose, kCloseMark, false});
        m_arrHot.push_back({rcClose, {}});
        nRight = rcClose.left - kMargin / 2;
    }
    int x = kMargin;
    int y = kMargin;
    for (const PageRun& run : m_page.arrRuns) {
        if (run.bBreakBefore) {
            x = kMargin;
            y += nLineHeight + kParagraphGap;
        }
        for (const std::u16string& strPiece : Pieces(run.strText)) {
            const CSize sz = dc.GetTextExtent(reinterpret_cast<LPCWSTR>(strPiece.c_str()), static_cast<int>(strPiece.size()));
            if (x > kMargin && x + sz.cx > nRight) {
                x = kMargin;
                y += nLineHeight;
            }
            const CRect rc(x, y, x + sz.cx, y + sz.cy);
            m_arrPlaced.push_back({rc, strPiece, !run.strLink.empty()});
            if (!run.strLink.empty())
                m_arrHot.push_back({rc, run.strLink});
            x += sz.cx;
        }
        if (y > rcClient.bottom)
            break;
    }
}

void CADPopupDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, kPaper);
    CFont* pOldFont = dc.SelectObject(GetFont());
    LayOutPage(dc);
    dc.SetBkMode(TRANSPARENT);
    for (const Placed& placed : m_arrPlaced) {
        dc.SetTextColor(placed.bLink ? kLinkInk : kInk);
        dc.TextOut(placed.rc.left, placed.rc.top, reinterpret_cast<LPCWSTR>(placed.strText.c_str()),
                   static_cast<int>(placed.strText.size()));
        if (placed.bLink)
            dc.FillSolidRect(placed.rc.left, placed.rc.bottom - 1, placed.rc.Width(), 1, kLinkInk);
    }
    dc.SelectObject(pOldFont);
    CBrush border(kBorder);
    dc.FrameRect(&rcClient, &border);
}

void CADPopupDlg::OnLButtonUp(UINT, CPoint point)
{
    for (const Hot& hot : m_arrHot) {
        if (!hot.rc.PtInRect(point))
            continue;
        if (hot.strLink.empty()) {
            m_bCloseRequested = true;  // the page's close element: closed at the next tick
            return;
        }
        // A relative link is the page's own: it opens only where it stays on the message server.
        std::u16string strAddress = hot.strLink;
        if (IsRelativeLink(strAddress)) {
            strAddress = ResolveRelativeLink(strAddress, m_strPageUrl);
            if (!IsPageOfMessageOrigin(strAddress, m_strPageUrl))
                return;
        }
        (void)OpenAddressWithDesktop(reinterpret_cast<LPCWSTR>(strAddress.c_str()));
        return;
    }
}

}  // namespace halvex
