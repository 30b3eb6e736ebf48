// The locales the date and time pictures know.
#include "platform/base/DateFormatWords.h"

#include "platform/base/DateFormat.h"
#include "platform/base/Resource.h"

namespace lumora::dateformat {

namespace {

// Chinese (PRC). Day names are "星期日" .. "星期六" and their short forms "周日" .. "周六";
// month names are written in characters ("一月") and their short forms with digits ("1月");
// the time markers are "上午" and "下午", so t gives "上" or "下"; the era is "公元". The
// locale's own pictures: short date "yyyy/M/d", long date "yyyy'年'M'月'd'日'", year and month
// "yyyy'年'M'月'", time "H:mm:ss".
constexpr LocaleWords kChinesePrc = {
    2052,
    {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"},
    {u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"},
    {u"一月", u"二月", u"三月", u"四月", u"五月", u"六月", u"七月", u"八月", u"九月", u"十月",
     u"十一月", u"十二月"},
    {u"1月", u"2月", u"3月", u"4月", u"5月", u"6月", u"7月", u"8月", u"9月", u"10月", u"11月",
     u"12月"},
    u"上午",
    u"下午",
    u"公元",
    u"yyyy/M/d",
    u"yyyy'年'M'月'd'日'",
    u"yyyy'年'M'月'",
    u"H:mm:ss",
};

// English (United States).
constexpr LocaleWords kEnglishUs = {
    1033,
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
     u"September", u"October", u"November", u"December"},
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov",
     u"Dec"},
    u"AM",
    u"PM",
    u"A.D.",
    u"M/d/yyyy",
    u"dddd, MMMM d, yyyy",
    u"MMMM yyyy",
    u"h:mm:ss tt",
};

constexpr LCID kNeutralLocale = 0x0000;
constexpr LCID kLanguageMask = 0xFFFF; // the sort id above it does not change dates

LCID ResolveLocale(LCID lcid)
{
    const LCID lcidLanguage = lcid & kLanguageMask;
    if (lcidLanguage == LOCALE_USER_DEFAULT || lcidLanguage == kNeutralLocale)
        return GetUserDefaultLCID() & kLanguageMask;
    if (lcidLanguage == LOCALE_SYSTEM_DEFAULT)
        return GetSystemDefaultLCID() & kLanguageMask;
    return lcidLanguage;
}

} // namespace

const LocaleWords* FindLocaleWords(LCID lcid)
{
    const LCID lcidResolved = ResolveLocale(lcid);
    for (const LocaleWords* pWords : {&kChinesePrc, &kEnglishUs}) {
        if (pWords->lcid == lcidResolved)
            return pWords;
    }
    return nullptr;
}

} // namespace lumora::dateformat
