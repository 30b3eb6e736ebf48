#pragma once
// Clicks on the buttons of a board, in the editor and in the show: the face under the point
// answers its button code (a motion button, a show/hide button, a series) and runs its action.

#include "platform/base/Rect.h"

class CPgBase;
class CPgCollect;

// The topmost shown button whose active area holds the point, with its hit code; null when
// none.
CPgBase* FindPgButtonAt(const CPgCollect* pBoard, POINT pt, int* pCode);
// Runs the button's action; TRUE when the element was a button. *pbHideShow (when given)
// tells a show/hide button.
BOOL RunPgButtonClick(CPgBase* pButton, BOOL* pbHideShow);
