/*
 * Shows a start-up picture in a captionless popup and makes sure at most one exists, through one
 * shared state holding an enable flag and a pointer to the live window. ShowSplashScreen registers
 * the pictures, makes the object and lets Create load the bitmap and build the window around it.
 * The timer and the first press both end in HideSplashScreen; destroying the window deletes the
 * object, whose destructor clears the pointer. The flag starts as FALSE, so EnableSplashScreen has
 * to come before ShowSplashScreen.
 */
#include "app/SplashWnd.h"

#include "app/QLApp.h"
#include "app/UiLanguage.h"
#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/MessageMap.h"

namespace splash_wnd {
namespace {

constexpr int kTextHeight = 12;
// The notices' box: from (132, 102) to (client width - 30, 202).
constexpr int kTextLeft = 132;
constexpr int kTextTop = 102;
constexpr int kTextRightMargin = 30;
constexpr int kTextBottom = 202;
// The OEM logo's box: from (bitmap width - 52, 5) to (bitmap width - 5, 57).
constexpr int kLogoLeftFromRight = 52;
constexpr int kLogoRightFromRight = 5;
constexpr int kLogoTop = 5;
constexpr int kLogoBottom = 57;

struct SplashState {
    BOOL bEnabled = FALSE;
    CSplashWnd* pWnd = nullptr;
};

SplashState& State()
{
    static SplashState s_state;
    return s_state;
}

// Presses inside and outside the client area count alike, and WM_SYSKEYDOWN brings in Alt
// combinations. Releases and mouse moves do not count.
BOOL IsPressMessage(UINT nMessage)
{
    switch (nMessage) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace
} // namespace splash_wnd

using splash_wnd::State;

const StringTableEntry kSplashStrings[] = {
    {kIdsSplashOwnership, u"Tavrel Lumora 6.0 课件制作与演示系统。本软件及其文档归其开发团队所有。"},
    {kIdsSplashLegalNotice, u"本软件受著作权法保护。未经许可，不得复制、修改或分发本软件的任何部分。"},
    {kIdsStartupFontFace, u"宋体"},
};
LUMORA_REGISTER_STRINGS(kSplashStrings);

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

void CSplashWnd::EnableSplashScreen(BOOL bEnable) { State().bEnabled = bEnable; }
BOOL CSplashWnd::IsSplashScreenEnabled() { return State().bEnabled; }
CSplashWnd* CSplashWnd::GetSplashWnd() { return State().pWnd; }

void CSplashWnd::ShowSplashScreen(CWnd* pParentWnd)
{
    if (!State().bEnabled || State().pWnd != nullptr)
        return;
    RegisterStartupPictures();
    auto* pSplash = new CSplashWnd;
    // Recorded before Create; if Create fails, the delete below runs the destructor, which sets
    // the pointer back to null so that a later call can try again.
    State().pWnd = pSplash;
    if (!pSplash->Create(pParentWnd)) {
        delete pSplash;
        return;
    }
    // Paints at once instead of waiting for the message loop, which may not be running yet during
    // start-up.
    pSplash->UpdateWindow();
}

BOOL CSplashWnd::Create(CWnd* pParentWnd)
{
    // From the current resource module, so that a language library may bring its own.
    if (!m_bitmap.LoadBitmap(kIdbSplash))
        return FALSE;
    BITMAP bm{};
    (void)m_bitmap.GetBitmap(&bm);
    // The bitmap alone decides the window's size: a 480 x 300 picture gives a 480 x 300 popup.
    // OnPaint copies with the same two numbers.
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // Made without WS_VISIBLE at (0, 0); OnCreate centres it during this call, so it is first seen
    // in its final place.
    if (!CreateEx(0, pszClass, nullptr, WS_POPUP, 0, 0, m_nWidth, m_nHeight, CWnd::SafeHwnd(pParentWnd), nullptr))
        return FALSE;
    // From here on the window's end deletes the object.
    m_bOwnsItself = TRUE;
    // Shown without the activation: the frame being made stays the active window.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CSplashWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*nMessage*/)
{
    // The press that takes the splash down takes no activation from the frame either.
    return MA_NOACTIVATE;
}

CSplashWnd::~CSplashWnd()
{
    if (State().pWnd == this)
        State().pWnd = nullptr;
}

void CSplashWnd::PostNcDestroy()
{
    // A creation refused in OnCreate also ends here, with the flag still FALSE; ShowSplashScreen's
    // delete is then the only one.
    if (m_bOwnsItself)
        delete this;
}

int CSplashWnd::OnCreate(LPCREATESTRUCT pcs)
{
    if (CWnd::OnCreate(pcs) == -1)
        return -1;
    CenterWindow();
    SetTimer(kSplashTimerId, kSplashTimeout);
    return 0;
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* pMsg)
{
    CSplashWnd* pSplash = State().pWnd;
    if (pSplash == nullptr || pMsg == nullptr || !splash_wnd::IsPressMessage(pMsg->message))
        return FALSE;
    // The object is gone after this call, so pSplash must not be used again.
    pSplash->HideSplashScreen();
    return TRUE;
}

void CSplashWnd::HideSplashScreen()
{
    // This deletes the object through PostNcDestroy. Nothing below may touch a member; the main
    // window comes from a free function and is repainted where the splash covered it.
    DestroyWindow();
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->UpdateWindow();
}

void CSplashWnd::OnTimer(UINT_PTR /*nIDEvent*/)
{
    HideSplashScreen();
}

void CSplashWnd::OnPaint()
{
    // Constructed before any early return, because it validates the window; without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CDC dcImage;
    if (!dcImage.CreateCompatibleDC(&dc))
        return;
    CBitmap* pOld = dcImage.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, m_nWidth, m_nHeight, &dcImage, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one device context at a time, so m_bitmap is released for
    // the next paint.
    dcImage.SelectObject(pOld);
    DrawNotices(dc);
    // For a 480 wide picture the box runs from x 428 to 475 and is 47 x 52.
    DrawOemPicture(dc, CRect(m_nWidth - splash_wnd::kLogoLeftFromRight, splash_wnd::kLogoTop,
                             m_nWidth - splash_wnd::kLogoRightFromRight, splash_wnd::kLogoBottom));
}

void CSplashWnd::DrawNotices(CDC& dc)
{
    CString strOwnership, strNotice;
    (void)strOwnership.LoadString(kIdsSplashOwnership);
    (void)strNotice.LoadString(kIdsSplashLegalNotice);
    const CString strText = strOwnership + u"\r\n" + strNotice + u"\r\n";
    CString strFace;
    (void)strFace.LoadString(kIdsStartupFontFace);
    CFont font;
    if (!font.CreateFont(splash_wnd::kTextHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         static_cast<BYTE>(CodePageToCharset(GetUICodePage())), OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, strFace))
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // With a 480 wide client area the text runs from x 132 to 450.
    CRect rcText(splash_wnd::kTextLeft, splash_wnd::kTextTop, rcClient.Width() - splash_wnd::kTextRightMargin,
                 splash_wnd::kTextBottom);
    CFont* pOldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    // DT_NOCLIP lets long notices run on below the box's bottom instead of being cut there.
    dc.DrawText(strText, &rcText, DT_WORDBREAK | DT_NOCLIP);
    dc.SelectObject(pOldFont);
}
