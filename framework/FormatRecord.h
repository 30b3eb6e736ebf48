#pragma once
// The format a toolbar command applies to every selected object (CDrawableObj::ApplyFormat,
// whose LPARAM points at this record). The kind says which of the values the object reads.

#include "platform/base/WinTypes.h"

constexpr LONG kFormatFill = 0;         // adwFill: the five words of the fill
constexpr LONG kFormatLineColour = 1;   // nValue: the colour
constexpr LONG kFormatLineWidth = 2;    // nValue2: the width in hundredths of a millimetre
constexpr LONG kFormatLineDash = 3;     // nValue: the dash type
constexpr LONG kFormatArrows = 4;       // nValue, nValue2: the start and end head kinds

struct FORMATRECORD {
    LONG nKind = kFormatFill;
    LONG nValue = 0;
    LONG nValue2 = 0;
    DWORD adwFill[5] = {};
};
static_assert(sizeof(FORMATRECORD) == 32);
