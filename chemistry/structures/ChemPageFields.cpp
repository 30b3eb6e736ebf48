/*
 * Carries integers and check marks between a page and its dialog controls, showing a number as
 * nValue / nDivisor by way of thousandths.
 */
#include "chemistry/structures/ChemPageFields.h"

#include "mathkit/NumberFields.h"
#include "platform/ui/WinUser.h"

namespace chem_page_fields {

constexpr int kThousand = 1000;

void Show(HWND hDlg, UINT nID, int nValue, int nDivisor, const WCHAR* pszFormat, UINT nUnitId)
{
    // With nValue 30 and nDivisor 20 the field gets 1500; Read turns that back into 30. Widening
    // first keeps the product from overflowing int.
    const long long nThousandths = static_cast<long long>(nValue) * kThousand / nDivisor;
    SetDlgItemThousandths(hDlg, static_cast<int>(nID), static_cast<int>(nThousandths));
    FormatDlgItemNumberWithUnitEx(hDlg, static_cast<int>(nID), pszFormat, nUnitId);
}

int Read(HWND hDlg, UINT nID, int nDivisor)
{
    return static_cast<int>(static_cast<long long>(GetDlgItemThousandths(hDlg, static_cast<int>(nID))) * nDivisor / kThousand);
}

// nValue is both the old value and the result, and stays as it was when the answer is false.
bool ReadChanged(HWND hDlg, UINT nID, int nDivisor, int& nValue)
{
    const int nTyped = Read(hDlg, nID, nDivisor);
    if (nTyped == nValue)
        return false;
    nValue = nTyped;
    return true;
}

void SetChecked(HWND hDlg, UINT nID, BOOL bChecked)
{
    ::CheckDlgButton(hDlg, static_cast<int>(nID), bChecked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL IsChecked(HWND hDlg, UINT nID)
{
    return ::IsDlgButtonChecked(hDlg, static_cast<int>(nID)) == BST_CHECKED ? TRUE : FALSE;
}

} // namespace chem_page_fields
