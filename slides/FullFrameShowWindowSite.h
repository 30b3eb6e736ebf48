#pragma once
// The show runner's view of the full-screen show windows: the show window, its pens and ink,
// and the pointer.

#include "animation/ShowWindowSite.h"
#include "text/TextShowSite.h"

class CFullFrameShowWindowSite : public CShowWindowSite {
public:
    CWnd* GetFullFrameWnd() override;
    BOOL IsShowWindowVisible() override;
    void ShowFullFrame(BOOL bShow) override;
    BOOL PreFilterInput(MSG* pMsg) override;
    void EraseSlideInk() override;
    RECT DrawSlideInk(CDC* pDC) override;
    RECT DrawPenPointer(CDC* pDC) override;
    BOOL IsPenDrawing() override;
    BOOL IsCursorShowing() override;
    void ShowMouseCursor(BOOL bShow) override;
    void SetPenColours(COLORREF crPen) override;
};

// The site the windows install when they are made.
CFullFrameShowWindowSite& GetFullFrameShowWindowSite();

// What the texts learn from the show windows: a show runs while the show window is up or the
// runner is starting in it (fields show their values, placeholders no prompt). A text's links
// to a slide or a place move the running show; the desktop opener and the question before a
// document opens are those of the site that was installed before.
class CFullFrameTextShowSite : public CTextShowSite {
public:
    BOOL IsShowRunning() override;
    BOOL GoToSlideOfObject(LONG nObjectId) override;
    void GoToPlace(ShowPlace place) override;
    BOOL OpenWithDesktop(const CString& strTarget) override;
    BOOL ConfirmOpenDocument(const CString& strPath) override;

    CTextShowSite* m_pInner = nullptr;   // link: null for the plain answers
};

// Installs the windows' sites (a second call does nothing); FALSE takes them out again.
void InstallFullFrameSites(BOOL bInstall);
