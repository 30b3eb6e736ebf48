#pragma once
// The print settings record the printing set-up works from: a page set-up record with its
// lengths in hundredths of a tenth of a millimetre, as the printer's paper choice wants them.

#include "framework/PageSetupInfo.h"
#include "platform/base/Rect.h"

class CUnitMapper;

struct PRINTLAYOUT {
    POINT ptOrigin;          // the outer rectangle's top-left corner
    int nWidth;
    int nHeight;
    int nPrintableWidth;
    int nPrintableHeight;
    RECT rcContent;
    int nLimit;
    int nLimit2;
    int nLeftOffset;
    int nLeftOffset2;
    int nTopOffset;
    int nTopOffset2;
    int anZero[2];
    int nFirstDistance;
    int nSecondDistance;
    int nReserved1;
    int nReserved2;
    int nColumnCount;
    int anColumnWidths[kPageSetupMaxColumns];
    int anColumnGaps[kPageSetupMaxColumns];
};
static_assert(sizeof(PRINTLAYOUT) == 452);

// The origin, the page and printable sizes, the offsets and the first distance, and the first
// column-count entries of the two column runs, go from document units to tenths of a
// millimetre times 100; the whole runs are converted, every other field is copied. The mapper
// gives the resolution and is left as it was.
void ConvertLayoutForPrinting(PRINTLAYOUT* pLayout, PAGESETUPINFO setup, const CUnitMapper* pMapper);
