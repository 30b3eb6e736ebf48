#pragma once
// What the show runner needs of the full-screen show window: the window itself (the source of
// its context-menu commands), hiding it at the end of a run, its own input filter (the pens),
// the ink of the current slide and the pen pointer drawn over the picture, and the pointer.
// The runner reaches the window only through this, so that a run can play headless in tests.
//
// The runner also answers the editing view and the main frame for the show: the view shell
// (IsShowRunningInView) and the frame services (the timer step and the input filter) are bound
// by BindShowRunnerServices; whether the show window is visible comes from this site.
//
// The full-screen show window implements it (CFullFrameShowWindowSite) and sets it when its
// windows are made; without a site the runner plays with no show window: no pens, no ink, the
// pointer shown.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CWnd;
class CXAnimationAct;
struct MSG;

class CShowWindowSite {
public:
    virtual ~CShowWindowSite() = default;
    // The full-screen show window; null when there is none.
    virtual CWnd* GetFullFrameWnd() { return nullptr; }
    virtual BOOL IsShowWindowVisible() { return FALSE; }
    // Hides (FALSE) or shows the show window and its back window.
    virtual void ShowFullFrame(BOOL /*bShow*/) {}
    // Non-zero when the window handles the message itself (pen modes).
    virtual BOOL PreFilterInput(MSG* /*pMsg*/) { return FALSE; }
    virtual void EraseSlideInk() {}
    // Each draws over the show's picture and answers the bounds, in the DC's coordinates, of
    // the pixels it may have changed; empty when it drew nothing.
    virtual RECT DrawSlideInk(CDC* /*pDC*/) { return RECT{0, 0, 0, 0}; }
    virtual RECT DrawPenPointer(CDC* /*pDC*/) { return RECT{0, 0, 0, 0}; }
    // A pen stroke is being drawn: the picture is presented on every tick.
    virtual BOOL IsPenDrawing() { return FALSE; }
    virtual BOOL IsCursorShowing() { return TRUE; }
    virtual void ShowMouseCursor(BOOL /*bShow*/) {}
    // The colour of the ballpoint and the felt-tip pen from the show settings.
    virtual void SetPenColours(COLORREF /*crPen*/) {}
};

// Null goes back to the plain site (no show window).
void SetShowWindowSite(CShowWindowSite* pSite);
CShowWindowSite& GetShowWindowSite();

// Points the page view shell and the main frame services at the runner (null: back to their
// plain answers). The start-up calls it once the runner exists.
void BindShowRunnerServices(CXAnimationAct* pRunner);
