#pragma once
// The number formatter of list counters: Arabic digits, letters, Roman numerals, heavenly
// stems and earthly branches and their sixty-pair cycle, Chinese numerals in plain and
// financial characters, and three series of enclosed numbers.

#include "platform/base/WinTypes.h"

constexpr int kOrdinalTextCapacity = 256;   // units of the output, the terminator included

// Number styles (every other code is Arabic).
constexpr BYTE kOrdinalArabic = 0;
constexpr BYTE kOrdinalUpperLetter = 1;
constexpr BYTE kOrdinalLowerLetter = 2;
constexpr BYTE kOrdinalUpperRoman = 3;
constexpr BYTE kOrdinalLowerRoman = 4;
constexpr BYTE kOrdinalStem = 5;
constexpr BYTE kOrdinalBranch = 6;
constexpr BYTE kOrdinalStemBranch = 7;
constexpr BYTE kOrdinalChineseFinancial = 8;
constexpr BYTE kOrdinalChinesePlain = 9;
constexpr BYTE kOrdinalParenthesized = 10;
constexpr BYTE kOrdinalCircled = 11;
constexpr BYTE kOrdinalParenIdeograph = 12;

// Clears the 256-unit buffer and writes the value in the style.
void FormatOrdinalText(WCHAR* pszOut, LONG nValue, BYTE byStyle);
// Appends the Chinese numerals of 1..9999 (plain when bPlain, else financial) to the
// terminated text in pszOut, which has room for nCapacity units; nothing for other values.
void FormatChineseNumber(WCHAR* pszOut, int nCapacity, LONG nValue, BOOL bPlain);
