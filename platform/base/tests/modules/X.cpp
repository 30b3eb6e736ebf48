// A small library of ours for the module tests: two plain exports and an ordinal table.

#include "platform/base/Module.h"

extern "C" int XValue() { return 4711; }

extern "C" int XTwice(int n) { return 2 * n; }

namespace {
const FARPROC kXOrdinals[] = {
    reinterpret_cast<FARPROC>(&XTwice), // ordinal 1
    nullptr,                            // ordinal 2 is not exported
    reinterpret_cast<FARPROC>(&XValue), // ordinal 3
};
} // namespace

extern "C" const LUMORA_ORDINAL_TABLE LumoraOrdinalTable = {1, 3, kXOrdinals};
