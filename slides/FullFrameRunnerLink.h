#pragma once
// What the show windows ask of the show runner, in one place: starting a show in the show
// window, its input filter, the slide it shows, what lies under the pointer and its repaint.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CRichTextObj;
class CWnd;
struct MSG;

namespace show_runner_link {

// FALSE when the runner refused (it has said why).
BOOL StartShow(CWnd* pShowWnd, const RECT& rcClient, CRichTextObj* pContainer);
// TRUE when the running show consumed the message.
BOOL TranslateShowInput(MSG* pMsg);
// The slide shown; -1 past the last entry, -2 further on.
LONG GetCurrentSlide();
// The runner's frame images exist (a show or preview runs).
BOOL HasFrame();
// A full-screen show runs in the window (also while the window is being shown).
BOOL IsRunningIn(const CWnd* pShowWnd);
BOOL IsOverHyperlink(POINT ptPage);
BOOL IsClickTarget(POINT ptPage);
void SetRepaint();
// The presenter hid the ink (key H, or the menu's show/hide ink).
BOOL IsInkHidden();
int GetShowPosition();
int GetShowCount();

} // namespace show_runner_link
