/*
 * Defines the dynamic-creation support that the header declares for CUndoNumberObj.
 */
#include "slides/tests/PageOpsFixture.h"

namespace page_ops_test {

IMPLEMENT_DYNCREATE(CUndoNumberObj, page_test::CNumberObj)

} // namespace page_ops_test
