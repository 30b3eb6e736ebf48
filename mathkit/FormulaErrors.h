#pragma once
// The message texts of the formula compiler and evaluator, and the one routine
// that writes them into a caller's 128-byte message buffer.

#include <cstddef>

namespace FormulaText {
inline constexpr char kIdentifierFirstChar[] = "First character of identifier cannot be ";
inline constexpr char kCharacterNotAllowed[] = "The character is not allowed: ";
inline constexpr char kWrongComma[] = "Wrong comma.";
inline constexpr char kUnpairedParenthesis[] = "Unpaired parenthesis.";
inline constexpr char kUnmatchedParenthesis[] = "Unpaired parenthesis!";
inline constexpr char kOperatorAfterParenthesis[] = "Must be an operator after ) before ";
inline constexpr char kUnknownFunction[] = "Unknown function: ";
inline constexpr char kWrongArgumentCount[] = "Wrong number of arguments in ";
inline constexpr char kCommaInParentheses[] = "Wrong comma within these parentheses.";
inline constexpr char kNumberTooBig[] = "Number is too big: ";
inline constexpr char kSomethingEmpty[] = "Something is empty.";
inline constexpr char kUnknownConstant[] = "Unknown constant: ";
inline constexpr char kImageTooSmall[] = "Buffer for image is too small.";
inline constexpr char kTooDeep[] = "Unknown error. Probably parentheses are too deep.";

inline constexpr char kDomainError[] = "DOMAIN ERROR in ";
inline constexpr char kSingularity[] = "SINGULARITY in ";
inline constexpr char kOverflow[] = "OVERFLOW in ";
inline constexpr char kUnderflow[] = "UNDERFLOW in ";
// A divisor too small to divide by is named as the processor's division fault is.
inline constexpr char kDividedByZero[] = "Divided by zero!";
}  // namespace FormulaText

// The longest message with a quoted part, and the longest fixed one; the
// terminating NUL always fits in the 128-byte buffer.
constexpr std::size_t kFormulaQuotedMessageMax = 126;
constexpr std::size_t kFormulaFixedMessageMax = 127;
// Math error messages name at most this many characters of the routine.
constexpr std::size_t kFormulaRoutineNameMax = 10;

// Writes pszFixed followed by nQuoted characters of pQuoted into message
// (null: nothing is written). The quoted part is cut first.
void SetFormulaMessage(char* message, const char* pszFixed, const char* pQuoted = nullptr,
                       std::size_t nQuoted = 0);
