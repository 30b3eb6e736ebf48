#pragma once
// The non-client metrics record of SPI_GETNONCLIENTMETRICS: border and bar sizes and the
// caption, menu, status and message fonts. The record is 500 bytes; callers put that in cbSize.

#include "platform/gdi/FontTypes.h"

struct NONCLIENTMETRICSW {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
};
static_assert(sizeof(NONCLIENTMETRICSW) == 500, "the record callers size as 500 bytes");
using NONCLIENTMETRICS = NONCLIENTMETRICSW;
