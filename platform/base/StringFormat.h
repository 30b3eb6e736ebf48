#pragma once
// The printf engine behind CString::Format and CStringA::Format. One engine serves both
// unit types; it reads only the tagged arguments it was given.

#include <string>

#include "platform/base/String.h"

namespace lumora::strfmt {

// Appends the formatted text to out. Arguments past nArgs format as 0 or as nothing.
void FormatTo(std::u16string& out, const char16_t* pszFormat, const FormatArg* pArgs, int nArgs);
void FormatTo(std::string& out, const char* pszFormat, const FormatArg* pArgs, int nArgs);

// A per-thread scratch buffer, so that formatting does not allocate on every call.
template <typename X>
std::basic_string<X>& ThreadFormatBuffer();

} // namespace lumora::strfmt
