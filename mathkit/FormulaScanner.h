#pragma once
// The number scanner of the formula compiler. It takes exactly the decimal
// forms the formulas allow: digits with an optional fraction (".5" and "5."
// included) and an optional exponent introduced by e, E, d or D with its own
// optional sign; no hexadecimal, no infinities, no NaN.

#include <cstddef>

enum class FormulaNumberScan {
    NotANumber,
    Number,
    TooBig,  // the form is right but the value is not finite
};

// Scans the nLength characters at p as one number, trailing blanks allowed:
// first as a number with its own optional sign, failing that as one sign,
// optional blanks and an unsigned number ("- 3" is -3).
FormulaNumberScan ScanFormulaNumber(const char* p, std::size_t nLength, double* pValue);

// Scans the number at the start of the nLength characters at p (its own optional sign, no
// blanks), ignoring whatever follows it; NotANumber when they do not start with one.
FormulaNumberScan ScanLeadingFormulaNumber(const char* p, std::size_t nLength, double* pValue);

// The blanks of formulas: space, tab, line feed, vertical tab, form feed and
// carriage return.
constexpr bool IsFormulaBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
