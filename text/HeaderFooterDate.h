#pragma once
// The text of a header or footer date field.

#include "platform/base/WinTypes.h"

// Fills pszOut (nCapacity units, cleared first) with the date field's text. A fixed field
// (bFixed non-zero) gives its own text, cut to nCapacity - 2 units. An automatic field reads
// pszSpec as "n,n,n,picture": the three numbers are not used, and the picture, up to its
// first white space, is a date picture, then "@" and a time picture, both written for now
// in the Chinese (PRC) locale whatever the user's locale; the time follows the date with no
// separator, and a carriage return ends the text.
void FormatHeaderFooterDate(WCHAR* pszOut, int nCapacity, const WCHAR* pszSpec, int bFixed);
