#pragma once
// Template ids of the library that more than one family of its exports shows.

#include "platform/base/WinTypes.h"

// The font page (a text's face, size and colour) under the library's own id.
constexpr UINT kOrvaneFontPageTemplate = 258;
