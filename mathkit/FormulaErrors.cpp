/*
 * Copies a fixed text and an optional quoted part into the caller's buffer as one terminated
 * string.
 */
#include "mathkit/FormulaErrors.h"

#include <algorithm>
#include <cstring>

void SetFormulaMessage(char* message, const char* pszFixed, const char* pQuoted, std::size_t nQuoted)
{
    if (message == nullptr) return;
    const bool bQuoted = pQuoted != nullptr;
    const std::size_t nMax = bQuoted ? kFormulaQuotedMessageMax : kFormulaFixedMessageMax;
    const std::size_t nFixed = std::min(std::strlen(pszFixed), nMax);
    std::memcpy(message, pszFixed, nFixed);
    // After the 18 characters of "Unknown function: " the quoted part gets at most 108.
    const std::size_t nTail = bQuoted ? std::min(nQuoted, nMax - nFixed) : 0;
    if (nTail != 0) std::memcpy(message + nFixed, pQuoted, nTail);
    message[nFixed + nTail] = '\0';
}
