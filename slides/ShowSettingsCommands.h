#pragma once
// The editing view's two commands on a container's show settings: the setup dialog (36626)
// and the custom shows dialog (36625). Both mark the document modified when they change the
// settings.

#include "platform/base/WinTypes.h"

class CRichTextObj;
class CWnd;

constexpr UINT ID_SLIDE_SHOW_CUSTOM = 36625;
constexpr UINT ID_SLIDE_SHOW_SETUP = 36626;
constexpr UINT ID_SLIDE_SHOW = 35545;

// The setup dialog on the container's settings; TRUE when it closed with OK.
BOOL RunShowSetupCommand(CRichTextObj* pContainer, CWnd* pView);
// The custom shows dialog on the container's list; TRUE when it closed with OK. When it ended
// through Show the settings play that custom show and the show command is posted to the view.
BOOL RunCustomShowsCommand(CRichTextObj* pContainer, CWnd* pView);
