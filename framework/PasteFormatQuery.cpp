/*
 * Answers both queries through two process-wide function pointers, testing each for null before
 * the call, so an unbound query gives FALSE.
 */
#include "framework/PasteFormatQuery.h"

namespace paste_format_query {

// Null is a constant initial value, so start-up cannot overwrite a binding made by another
// source's static initialiser.
constinit PasteFormatPredicate g_pfnAnyForeign = nullptr;
constinit PasteFormatPredicate g_pfnNewerForeign = nullptr;

} // namespace paste_format_query

void BindPasteFormatPredicates(PasteFormatPredicate pfnAnyForeign, PasteFormatPredicate pfnNewerForeign)
{
    paste_format_query::g_pfnAnyForeign = pfnAnyForeign;
    paste_format_query::g_pfnNewerForeign = pfnNewerForeign;
}

BOOL IsPastingQuintorFormat()
{
    return paste_format_query::g_pfnAnyForeign != nullptr && paste_format_query::g_pfnAnyForeign();
}

BOOL IsPastingQuintorNewFormat()
{
    return paste_format_query::g_pfnNewerForeign != nullptr && paste_format_query::g_pfnNewerForeign();
}
