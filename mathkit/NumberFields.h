#pragma once
// Numbers with three decimals or a unit text in dialog edit fields, and small routines on
// picture file names. The text conversions stand on their own so that they work without a
// window; the dialog-item forms read and write a control's text through them.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr int kMediaIconSize = 24;  // pixels: the small icon of a media object

// value / 1000, rounded to single precision, as "%6.3lf".
CString FormatThousandths(int nValue);
// The decimal number at the start of the text (leading blanks, sign, digits, exponent;
// whatever follows is ignored, and text that starts with no decimal number reads as 0).
double ParseDecimalText(LPCWSTR pszText);
// The text's number times 1000, halves away from zero.
int ParseThousandths(LPCWSTR pszText);
// The number formatted with pszFormat, followed by the unit text of the string id (nothing
// when the id has no string).
CString FormatNumberWithUnit(double dValue, LPCWSTR pszFormat, UINT nUnitStringId);
// The text's number times the factor, rounded with RoundToInt.
int ParseScaled(LPCWSTR pszText, double dFactor);

void SetDlgItemThousandths(HWND hDlg, int nID, int nValue);
int GetDlgItemThousandths(HWND hDlg, int nID);
void FormatDlgItemNumberWithUnit(HWND hDlg, int nID, UINT nUnitStringId);
void FormatDlgItemNumberWithUnitEx(HWND hDlg, int nID, LPCWSTR pszFormat, UINT nUnitStringId);
void SetDlgItemScaled(HWND hDlg, int nID, int nValue, LPCWSTR pszFormat, UINT nUnitStringId, int nDivisor);
int GetDlgItemScaled(HWND hDlg, int nID, double dFactor);
void InvalidateDlgItem(HWND hParent, int nID);

// File names.
int ReverseFindChar(LPCWSTR pszText, WCHAR ch);
// The text after the last '.', or the whole path when it has none.
CString GetFileExtension(LPCWSTR pszPath);
// 1 when the lower-cased path's text after its last '.' is exactly pszExtension.
BOOL HasFileExtension(LPCWSTR pszPath, LPCWSTR pszExtension);
// Writes label, NUL, pattern, NUL at *ppCursor and moves the cursor behind them; FALSE, with
// nothing written, when they do not fit before pszEnd.
BOOL AppendFilterPair(LPWSTR* ppCursor, LPCWSTR pszEnd, LPCWSTR pszLabel, LPCWSTR pszPattern);

inline int GetMediaIconSize() { return kMediaIconSize; }
