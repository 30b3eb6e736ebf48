/*
 * Parses a slide count strictly: the whole argument must be one plain number, so "12x", "+5", " 5"
 * and "10001" each give 0.
 */
#include "bench/flatdeck/SharedSlides.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace flatdeck {

int SlideCountOf(const char* pszValue)
{
    int nSlides = 0;
    const char* pEnd = pszValue + std::strlen(pszValue);
    const auto result = std::from_chars(pszValue, pEnd, nSlides);
    if (result.ec != std::errc() || result.ptr != pEnd || nSlides < 1 || nSlides > kMaxSlides)
        return 0;
    return nSlides;
}

} // namespace flatdeck
