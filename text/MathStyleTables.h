#pragma once
// The fixed tables of math styling.

#include "platform/base/WinTypes.h"

namespace math_tables {

struct MATHSPACING {
    const char16_t* pszFacePrefix;   // null: any face
    WCHAR ch;
    double dBefore;
    double dAfter;
};

constexpr int kSpacingCount = 79;
constexpr int kFunctionCount = 21;
constexpr int kSymbolMapCount = 128;
constexpr int kExtraMapCount = 76;

extern const WORD kSymbolMap[];
extern const WORD kExtraMap[];
extern const MATHSPACING kSpacing[kSpacingCount];
extern const char16_t* const kFunctionNames[kFunctionCount];

} // namespace math_tables
