/*
 * Gives the sheet's pages a common way to reach their sheet, load texts, drive controls and turn
 * typed text into numbers. A typed time passes through ReadNumber, which gives a finite value, and
 * then SecondsToMilliseconds, which gives an int from 0 to INT_MAX.
 */
#include "legacydialogs/AniBtnPage.h"

#include <climits>
#include <cmath>

#include "legacydialogs/AniBtnSheet.h"
#include "legacydialogs/VarnetApp.h"
#include "platform/base/Number.h"
#include "platform/ui/WinUser.h"

CAniBtnPage::CAniBtnPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate)
{
    m_hTemplateInstance = VarnetApp().m_hResourceInstance;
}

// The cast also gives null when the page sits in a property sheet of another class.
CAniBtnSheet* CAniBtnPage::GetAniBtnSheet() const { return dynamic_cast<CAniBtnSheet*>(GetSheet()); }

CString CAniBtnPage::LoadText(UINT nID) const { return LoadVarnetString(m_hTemplateInstance, nID); }

void CAniBtnPage::SetCheck(UINT nID, BOOL bChecked)
{
    ::CheckDlgButton(m_hWnd, static_cast<int>(nID), bChecked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CAniBtnPage::IsChecked(UINT nID) const
{
    return ::IsDlgButtonChecked(m_hWnd, static_cast<int>(nID)) == BST_CHECKED;
}

void CAniBtnPage::Enable(UINT nID, BOOL bEnable) { ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), bEnable); }

CString CAniBtnPage::GetItemText(UINT nID) const
{
    CString str;
    GetDlgItemText(nID, str);
    return str;
}

double ReadNumber(const CString& str)
{
    const double d = WcsToDoubleDecimal(str.GetString(), nullptr);
    return std::isfinite(d) ? d : 0.0;
}

CString FormatNumber(const WCHAR* pszFormat, double d)
{
    CString str;
    str.Format(pszFormat, d);
    return str;
}

int SecondsToMilliseconds(double dSeconds)
{
    const double dMilliseconds = std::trunc(dSeconds * 1000.0);
    // Written as a negated test so that NaN gives 0 too; 0.0005 seconds is cut to 0 and ends here
    // as well.
    if (!(dMilliseconds > 0.0))
        return 0;
    // The limit is tested before the cast, because converting a double beyond the int range is
    // undefined.
    return dMilliseconds >= double(INT_MAX) ? INT_MAX : static_cast<int>(dMilliseconds);
}
