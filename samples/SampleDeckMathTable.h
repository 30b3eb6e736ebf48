#pragma once
// The sample's slide of vertical-form arithmetic: a column sum, a product with its partial
// products, a long division in the bracket layout and one in the French layout, and a short
// division into prime factors with trapezoid bars.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CRichTextObj;

// The slide of the cycle that holds the forms.
constexpr int kColumnArithmeticSlide = 7;

// Places the forms on page nPage; FALSE when one could not be made.
[[nodiscard]] BOOL AddColumnArithmetic(CQLDoc& doc, CRichTextObj& slides, int nPage);
