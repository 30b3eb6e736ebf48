/*
 * Routes WM_SLIDE_ACTION to the catcher's OnSlideAction, which records each request it receives.
 */
#include "slides/tests/TaskpanSlideTransitionFixture.h"

namespace transition_page_test {

BEGIN_MESSAGE_MAP(CActionCatcher, CWnd)
    ON_MESSAGE(WM_SLIDE_ACTION, OnSlideAction)
END_MESSAGE_MAP()

} // namespace transition_page_test
