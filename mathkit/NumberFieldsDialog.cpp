// The number fields on a dialog's edit controls, through the text conversions.
#include "mathkit/NumberFields.h"

#include "platform/ui/WinUser.h"

namespace {

constexpr int kNumberFieldTextChars = 256;  // far more than any number a field holds

CString NumberFieldText(HWND hDlg, int nID)
{
    // Starts zeroed, so a read that stores nothing leaves an empty text, which the conversions
    // turn into 0.
    WCHAR szText[kNumberFieldTextChars] = {0};
    ::GetDlgItemTextW(hDlg, nID, szText, kNumberFieldTextChars);
    return CString(szText);
}

} // namespace

void SetDlgItemThousandths(HWND hDlg, int nID, int nValue)
{
    ::SetDlgItemTextW(hDlg, nID, FormatThousandths(nValue));
}

int GetDlgItemThousandths(HWND hDlg, int nID)
{
    return ParseThousandths(NumberFieldText(hDlg, nID));
}

void FormatDlgItemNumberWithUnit(HWND hDlg, int nID, UINT nUnitStringId)
{
    FormatDlgItemNumberWithUnitEx(hDlg, nID, u"%6.3lf", nUnitStringId);
}

void FormatDlgItemNumberWithUnitEx(HWND hDlg, int nID, LPCWSTR pszFormat, UINT nUnitStringId)
{
    // Reads the control's own text and writes it back formatted. Parsing ignores what follows the
    // number, so a unit already in the field is replaced, not doubled.
    const double dValue = ParseDecimalText(NumberFieldText(hDlg, nID));
    ::SetDlgItemTextW(hDlg, nID, FormatNumberWithUnit(dValue, pszFormat, nUnitStringId));
}

void SetDlgItemScaled(HWND hDlg, int nID, int nValue, LPCWSTR pszFormat, UINT nUnitStringId, int nDivisor)
{
    // The cast keeps the fraction: 1250 with divisor 1000 gives 1.25, not 1. nDivisor must not be
    // 0.
    const double dValue = static_cast<double>(nValue) / nDivisor;
    ::SetDlgItemTextW(hDlg, nID, FormatNumberWithUnit(dValue, pszFormat, nUnitStringId));
}

int GetDlgItemScaled(HWND hDlg, int nID, double dFactor)
{
    // Undoes SetDlgItemScaled when dFactor equals its divisor: 1.25 times 1000 gives 1250 again.
    return ParseScaled(NumberFieldText(hDlg, nID), dFactor);
}

void InvalidateDlgItem(HWND hParent, int nID)
{
    const HWND hControl = ::GetDlgItem(hParent, nID);
    if (!hControl)
        return;
    // Starts in the control's own coordinates. Both corners are mapped to the parent's, because it
    // is the parent's area that is invalidated.
    RECT rc;
    if (!::GetClientRect(hControl, &rc))
        return;
    ::MapWindowPoints(hControl, hParent, reinterpret_cast<LPPOINT>(&rc), 2);
    ::InvalidateRect(hParent, &rc, /*bErase=*/FALSE);
}
