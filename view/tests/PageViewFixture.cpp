/*
 * Supplies the runtime class through which a frame creates CTestPageView.
 */
#include "view/tests/PageViewFixture.h"

IMPLEMENT_DYNCREATE(CTestPageView, CPageView)
