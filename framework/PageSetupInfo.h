#pragma once
// The page set-up record a document keeps for a group of page containers: the page, its
// printable area and offsets, and the column widths and gaps of the content. Stored raw, 480
// bytes, in the document file; lengths are document units (1/1024 inch) unless noted.

#include <cstddef>

#include "platform/base/Rect.h"

class CDC;
class CEasyFile;

constexpr int kPageSetupMaxColumns = 45;

// The page view's outer margin, in tenths of a millimetre: the grey border around a page,
// which the teaching mode takes away while it is on.
constexpr int kDefaultPageOuterMargin = 40;
void SetPageOuterMargin(int nTenthMmX, int nTenthMmY);
SIZE GetPageOuterMargin();

// What the notes set-up takes from a printer, in the printer's device pixels.
struct PAGEDEVICEMETRICS {
    int nDpiX = 0;
    int nDpiY = 0;
    int nPhysicalWidth = 0;
    int nPhysicalHeight = 0;
    int nPrintableWidth = 0;
    int nPrintableHeight = 0;
    int nOffsetX = 0;
    int nOffsetY = 0;
};

struct PAGESETUPINFO {
    // The page grown by the outer margin on every side.
    RECT rcOuter;
    int nWidth;
    int nHeight;
    int nPrintableWidth;
    int nPrintableHeight;
    // (left offset, top offset, left offset + printable width, top offset + printable height).
    RECT rcContent;
    RECT rcContent2;
    int nLimit;
    int nLimit2;
    int nLeftOffset;
    int nLeftOffset2;
    int nTopOffset;
    int nTopOffset2;
    int anZero[2];
    int nFirstDistance;
    int nSecondDistance;
    // Kept as stored: 1 and 0 in every set-up this program makes.
    int nReserved1;
    int nReserved2;
    // How many entries of the two runs are in use.
    int nColumnCount;
    int anColumnWidths[kPageSetupMaxColumns];
    int anColumnGaps[kPageSetupMaxColumns];
    // 1 portrait, 0 landscape, as the page set-up dialog shows it.
    int nOrientation;

    // Zero-fills the record and applies the slide default.
    void Reset();
    void CopyFrom(const PAGESETUPINFO& other);
    // 254 x 190.5 mm; returns the content width.
    int SetSlideDefaults();
    // 190.5 x 275.1 mm.
    BOOL SetHandoutDefaults();
    // The default printer's page; without a printer a portrait page from the screen size.
    // TRUE when a printer was used.
    BOOL SetDeviceDefaults();
    // The same with the printer given (null: no printer).
    BOOL SetDeviceDefaults(CDC* pPrinterDC);
    void SetPrinterPage(const PAGEDEVICEMETRICS& metrics);
    void SetScreenPage(int nScreenWidth, int nScreenHeight);

    // The stream form: the fields up to the column count, then that many widths and gaps; the
    // orientation flag is not part of it. The reader throws CArchiveException for a short
    // stream or a column count outside 0..45, and leaves the record as it was then.
    void WriteToStream(CEasyFile* pFile) const;
    BOOL ReadFromStream(CEasyFile* pFile);
    // The form of older writers, which is the same; FALSE where the reader would throw.
    [[nodiscard]] BOOL LoadLegacy(CEasyFile* pFile);

private:
    // Page size, printable size and offsets in document units; fills everything derived.
    void Fill(SIZE szPage, SIZE szPrintable, POINT ptOffset, int nLimit, int nLimit2);
};
static_assert(sizeof(PAGESETUPINFO) == 480);
static_assert(offsetof(PAGESETUPINFO, nWidth) == 16 && offsetof(PAGESETUPINFO, nPrintableWidth) == 24 &&
              offsetof(PAGESETUPINFO, rcContent) == 32 && offsetof(PAGESETUPINFO, rcContent2) == 48 &&
              offsetof(PAGESETUPINFO, nLimit) == 64 && offsetof(PAGESETUPINFO, nLeftOffset) == 72 &&
              offsetof(PAGESETUPINFO, nTopOffset) == 80 && offsetof(PAGESETUPINFO, anZero) == 88 &&
              offsetof(PAGESETUPINFO, nFirstDistance) == 96 && offsetof(PAGESETUPINFO, nReserved1) == 104 &&
              offsetof(PAGESETUPINFO, nColumnCount) == 112 && offsetof(PAGESETUPINFO, anColumnWidths) == 116 &&
              offsetof(PAGESETUPINFO, anColumnGaps) == 296 && offsetof(PAGESETUPINFO, nOrientation) == 476);
