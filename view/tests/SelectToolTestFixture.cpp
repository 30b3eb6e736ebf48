/*
 * Makes the track drawable creatable by its runtime class.
 */
#include "view/tests/SelectToolTestFixture.h"

namespace select_test {

IMPLEMENT_DYNCREATE(CTrackObj, CDrawableObj)

} // namespace select_test
