#pragma once
// What the animation-button sheet's pages share: a property page whose template comes from
// the library's current resource instance, the sheet it edits, the library's texts, and the
// number reading and writing of its edit fields.

#include "legacydialogs/VarnetRecords.h"
#include "platform/ui/PropertySheet.h"

class CAniBtnSheet;

class CAniBtnPage : public CPropertyPage {
public:
    explicit CAniBtnPage(UINT nIDTemplate);

    // The sheet the page sits in (its parent window); null before it is shown.
    CAniBtnSheet* GetAniBtnSheet() const;

protected:
    // A text of the module the page takes its template from.
    CString LoadText(UINT nID) const;
    void SetCheck(UINT nID, BOOL bChecked);
    BOOL IsChecked(UINT nID) const;
    void Enable(UINT nID, BOOL bEnable);
    CString GetItemText(UINT nID) const;
};

// A control's text read as a number the way the pages take it: the longest decimal prefix,
// 0 for a text that is no number or a value beyond what a double holds.
double ReadNumber(const CString& str);
// d formatted with pszFormat ("%.1f", "%.3f", ...).
CString FormatNumber(const WCHAR* pszFormat, double d);
// Seconds as whole milliseconds, cut towards zero; negative gives 0, too many the largest int.
int SecondsToMilliseconds(double dSeconds);
