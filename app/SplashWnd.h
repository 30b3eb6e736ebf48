#pragma once
// The borderless picture window shown while the main frame is made: the splash bitmap with the
// ownership and legal notices over it and the OEM logo in its corner. It goes after five
// seconds or at the first key or button press, and deletes itself with its window. It is not
// a dialog and takes no focus.

#include "platform/gdi/GdiObject.h"
#include "platform/ui/Wnd.h"

struct MSG;

constexpr UINT kIdbSplash = 344;
constexpr UINT_PTR kSplashTimerId = 61440;
constexpr UINT kSplashTimeout = 5000;
constexpr UINT kIdsSplashOwnership = 1427;
constexpr UINT kIdsSplashLegalNotice = 1442;
constexpr UINT kIdsStartupFontFace = 20022;

class CSplashWnd : public CWnd {
public:
    CSplashWnd(const CSplashWnd&) = delete;
    CSplashWnd& operator=(const CSplashWnd&) = delete;

    // The command line's show-splash flag.
    static void EnableSplashScreen(BOOL bEnable);
    static BOOL IsSplashScreenEnabled();
    // Shows the splash over the frame being made, unless it is disabled or one is up.
    static void ShowSplashScreen(CWnd* pParentWnd);
    // The one splash window up now; null when none.
    static CSplashWnd* GetSplashWnd();
    // Called first for every message the application sees; TRUE when a press took the splash
    // down and the message with it.
    static BOOL PreTranslateAppMessage(MSG* pMsg);

    void HideSplashScreen();

protected:
    CSplashWnd() = default;
    ~CSplashWnd() override;
    BOOL Create(CWnd* pParentWnd);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT pcs);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage);

    DECLARE_MESSAGE_MAP()

private:
    void DrawNotices(CDC& dc);

    CBitmap m_bitmap;
    int m_nWidth = 0;
    int m_nHeight = 0;
    // Set once the window exists: a window that never finished leaves the object to its maker.
    BOOL m_bOwnsItself = FALSE;
};

// The pictures of the start-up and the about box: the splash bitmap 344, the credits' tile
// 155 and the program icon 119. A second call does nothing.
void RegisterStartupPictures();
// Draws the picture file of the program folder ("OEMPicture.bmp") stretched into rcDest with
// a plain copy; a missing or unreadable file draws nothing.
void DrawOemPicture(CDC& dc, const CRect& rcDest);
