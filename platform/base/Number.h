#pragma once
// Number texts in UTF-16: parsing the way the C run-time's wide functions do, and
// integers to text in a radix. Results of the long forms keep the 32-bit range that
// the system's LONG has, clamped as the run-time clamps them.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Leading white space, an optional sign, then decimal digits; bad text gives 0 and
// values out of range give the nearest limit.
int _wtoi(LPCWSTR psz);
long _wtol(LPCWSTR psz);
long long _wtoi64(LPCWSTR psz);
double _wtof(LPCWSTR psz);
// The value of the hexadecimal digits the text starts with, up to the first other character
// (no sign, no prefix, no spaces); 0 when it starts with none. Wraps past 32 bits.
LONG ParseLeadingHex(LPCWSTR psz);

// The longest prefix that is a number, as the C library reads it (decimal, hexadecimal
// with "0x", "inf", "infinity", "nan"); *ppEnd is the first character after it, or psz
// when there is no number. Out-of-range values give +-HUGE_VAL or 0.
double WcsToDouble(LPCWSTR psz, LPCWSTR* ppEnd);

// Decimal numbers only: digits with an optional fraction and an optional exponent that
// starts with e, E, d or D; no hexadecimal, no infinities or NaNs. Leading white space
// and one sign are taken.
double WcsToDoubleDecimal(LPCWSTR psz, LPCWSTR* ppEnd);

// Base 0 reads "0x" as 16 and a leading 0 as 8; bases 2..36 otherwise.
long WcsToLong(LPCWSTR psz, LPCWSTR* ppEnd, int nBase);
unsigned long WcsToULong(LPCWSTR psz, LPCWSTR* ppEnd, int nBase);
long long WcsToInt64(LPCWSTR psz, LPCWSTR* ppEnd, int nBase);
unsigned long long WcsToUInt64(LPCWSTR psz, LPCWSTR* ppEnd, int nBase);

// The run-time's 64-bit spellings, for UTF-16 text. (The C library's own wcstod and
// wcstol names are left alone: overloading them breaks the standard library's users.)
long long _wcstoi64(const char16_t* psz, char16_t** ppEnd, int nBase);
unsigned long long _wcstoui64(const char16_t* psz, char16_t** ppEnd, int nBase);

// Integers to text in radix 2..36 with lower-case letters; only radix 10 shows a sign
// (other radixes show the unsigned bits of the value's own width). The buffer must
// hold the text: 33 units for 32 bits, 65 for 64 bits. Returns the buffer.
LPWSTR _itow(int nValue, LPWSTR pszBuffer, int nRadix);
LPWSTR _ltow(long nValue, LPWSTR pszBuffer, int nRadix);
LPWSTR _ultow(unsigned long nValue, LPWSTR pszBuffer, int nRadix);
LPWSTR _i64tow(long long nValue, LPWSTR pszBuffer, int nRadix);
LPWSTR _ui64tow(unsigned long long nValue, LPWSTR pszBuffer, int nRadix);

// Checked forms: 0 on success, EINVAL for a bad radix or buffer, ERANGE when the text
// does not fit (the buffer then holds an empty string).
int _itow_s(int nValue, LPWSTR pszBuffer, size_t cchBuffer, int nRadix);
int _i64tow_s(long long nValue, LPWSTR pszBuffer, size_t cchBuffer, int nRadix);
