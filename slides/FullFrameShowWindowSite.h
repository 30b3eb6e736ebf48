#pragma once
// The show runner's view of the full-screen show windows: the show window, its pens and ink,
// and the pointer.

#include "animation/ShowWindowSite.h"

class CFullFrameShowWindowSite : public CShowWindowSite {
public:
    CWnd* GetFullFrameWnd() override;
    BOOL IsShowWindowVisible() override;
    void ShowFullFrame(BOOL bShow) override;
    BOOL PreFilterInput(MSG* pMsg) override;
    void EraseSlideInk() override;
    void DrawSlideInk(CDC* pDC) override;
    void DrawPenPointer(CDC* pDC) override;
    BOOL IsPenDrawing() override;
    BOOL IsCursorShowing() override;
    void ShowMouseCursor(BOOL bShow) override;
};

// The site the windows install when they are made.
CFullFrameShowWindowSite& GetFullFrameShowWindowSite();
