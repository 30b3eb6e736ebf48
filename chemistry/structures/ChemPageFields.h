#pragma once
// The number fields of the element pages: a stored integer shown through the thousandths of
// its value with a format and a unit text, and read back from what the user typed.

#include "platform/base/WinTypes.h"

namespace chem_page_fields {

// nValue / nDivisor in the format, followed by the unit string.
void Show(HWND hDlg, UINT nID, int nValue, int nDivisor, const WCHAR* pszFormat, UINT nUnitId);
// The typed number times nDivisor (the thousandths of the text's number, then truncated).
int Read(HWND hDlg, UINT nID, int nDivisor);
// Reads the field into nValue; true only when the typed value differs from the one it held, so
// that leaving a field untouched changes nothing.
bool ReadChanged(HWND hDlg, UINT nID, int nDivisor, int& nValue);
void SetChecked(HWND hDlg, UINT nID, BOOL bChecked);
BOOL IsChecked(HWND hDlg, UINT nID);

} // namespace chem_page_fields
