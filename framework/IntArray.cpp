/*
 * Supplies the runtime class data that the class declares.
 */
#include "framework/IntArray.h"

IMPLEMENT_DYNAMIC(CIntArray, CObject)
