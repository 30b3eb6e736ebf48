/*
 * Does arithmetic on unsigned integers of any length held as strings of decimal digits, most
 * significant first. Normalize defines the common form, without leading zeros and with "0" for
 * zero, and the results of the arithmetic pass through it. Compare depends on that form, and
 * Divide and ToUnsigned build on Compare. The arithmetic expects digits only, so callers normalize
 * other text first.
 */
#include "formula/MathTableDigits.h"

#include <algorithm>
#include <limits>

namespace math_digits {

// Characters that are not digits are skipped, so "007.50" becomes "750" and an empty text becomes
// "0".
std::string Normalize(std::string_view text)
{
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9' && !(digits.empty() && ch == '0'))
            digits.push_back(ch);
    return digits.empty() ? std::string("0") : digits;
}

// Both arguments must be normalized: the longer one counts as larger, so "007" would beat "12".
int Compare(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int n = a.compare(b);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

std::string Add(std::string_view a, std::string_view b)
{
    std::string sum;
    int carry = 0;
    // The loop runs on while a carry is left: 95 + 7 gives 2, 0 and then 1, reversed to "102".
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return Normalize(sum);
}

// Needs a >= b, because a borrow left after the last digit is dropped. 100 - 1 yields "099",
// normalized to "99".
std::string Subtract(std::string_view a, std::string_view b)
{
    std::string difference;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        d += borrow * 10;
        difference.push_back(static_cast<char>('0' + d));
    }
    std::reverse(difference.begin(), difference.end());
    return Normalize(difference);
}

std::string Multiply(std::string_view a, std::string_view b)
{
    // Holds digit values, not characters, lowest place first, until the loop at the end converts
    // them. For 12 * 34 it reads 8, 0, 4, 0, which becomes "408".
    std::string product(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        int carry = 0;
        const int da = a[a.size() - 1 - i] - '0';
        for (size_t j = 0; j < b.size() || carry != 0; ++j) {
            const int db = j < b.size() ? b[b.size() - 1 - j] - '0' : 0;
            const int d = product[i + j] + da * db + carry;
            product[i + j] = static_cast<char>(d % 10);
            carry = d / 10;
        }
    }
    for (char& ch : product)
        ch = static_cast<char>(ch + '0');
    std::reverse(product.begin(), product.end());
    return Normalize(product);
}

// Multiplies by ten to the power n. Zero stays "0", and an n of zero or less appends nothing.
std::string Shift(std::string_view a, int n)
{
    std::string shifted = Normalize(a);
    if (shifted != "0" && n > 0)
        shifted.append(static_cast<size_t>(n), '0');
    return shifted;
}

// Long division, one digit of a at a time: 17 / 5 gives the digits 0 and 3 with remainder 2. The
// divisor b must be normalized and not zero, or the subtraction loop would never end.
std::string Divide(std::string_view a, std::string_view b, std::string* pRemainder)
{
    std::string quotient;
    std::string remainder = "0";
    for (char ch : a) {
        remainder = Normalize(remainder + ch);
        int q = 0;
        while (Compare(remainder, b) >= 0) {
            remainder = Subtract(remainder, b);
            ++q;
        }
        quotient.push_back(static_cast<char>('0' + q));
    }
    if (pRemainder != nullptr)
        *pRemainder = remainder;
    return Normalize(quotient);
}

bool IsZero(std::string_view a)
{
    return Normalize(a) == "0";
}

bool ToUnsigned(std::string_view a, unsigned long long* pValue)
{
    const std::string digits = Normalize(a);
    // Comparing before converting keeps std::stoull from throwing; on false *pValue is left alone.
    if (Compare(digits, std::to_string(std::numeric_limits<unsigned long long>::max())) > 0)
        return false;
    *pValue = std::stoull(digits);
    return true;
}

} // namespace math_digits
