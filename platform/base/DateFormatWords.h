#pragma once
// The words and default pictures of a locale that dates and times are written with.

#include "platform/base/WinTypes.h"

namespace lumora::dateformat {

struct LocaleWords {
    LCID lcid;
    const WCHAR* arrDayNames[7];       // dddd, Sunday first
    const WCHAR* arrAbbrevDayNames[7]; // ddd
    const WCHAR* arrMonthNames[12];    // MMMM, January first
    const WCHAR* arrAbbrevMonthNames[12]; // MMM
    const WCHAR* pszAM;                // tt before noon
    const WCHAR* pszPM;
    const WCHAR* pszEra;               // g, gg of the Gregorian calendar
    const WCHAR* pszShortDate;         // null picture, DATE_SHORTDATE
    const WCHAR* pszLongDate;          // DATE_LONGDATE
    const WCHAR* pszYearMonth;         // DATE_YEARMONTH
    const WCHAR* pszTime;              // null time picture
};

// The words of a locale id (LOCALE_USER_DEFAULT and the like resolved), or null.
const LocaleWords* FindLocaleWords(LCID lcid);

} // namespace lumora::dateformat
