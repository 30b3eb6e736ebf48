#pragma once
// Exact unsigned arithmetic on decimal digit strings for the vertical-form arithmetic. The
// working of an expression holds numbers of any length (decimal operands of up to eighteen
// significant digits, moved by up to eighteen places), so nothing here wraps. A number is a
// string of '0'..'9' without leading zeros; zero is "0".

#include <string>
#include <string_view>

namespace math_digits {

// The digits of the text without leading zeros ("0" when none is left).
std::string Normalize(std::string_view text);
// -1, 0 or 1.
int Compare(std::string_view a, std::string_view b);
std::string Add(std::string_view a, std::string_view b);
// a - b; requires a >= b.
std::string Subtract(std::string_view a, std::string_view b);
std::string Multiply(std::string_view a, std::string_view b);
// a x 10^n.
std::string Shift(std::string_view a, int n);
// Quotient and remainder; requires b != 0.
std::string Divide(std::string_view a, std::string_view b, std::string* pRemainder = nullptr);
bool IsZero(std::string_view a);
// The value when it fits, else false.
bool ToUnsigned(std::string_view a, unsigned long long* pValue);

} // namespace math_digits
