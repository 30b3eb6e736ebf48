#pragma once
// The record through which the program and the transition library hand pictures to Dibs: a
// DIB section, its format block and the first byte of its pixels. Records and format blocks
// are allocated and freed by Dibs only (DsDeleteDIBS, DsDeleteBITMAPINFO).

#include "platform/gdi/GdiTypes.h"

struct DibSection {
    HBITMAP bitmap;    // the DIB section whose pixels the record describes
    BITMAPINFO* info;  // its format block: header, then masks and/or colour table
    BYTE* bits;        // the first byte of the pixel array, the bottom row of the picture
    DWORD reserved1;   // always 0
    DWORD reserved2;   // always 0
    LONG flags;        // kDibsFlag... bits; negative: DsDeleteDIBS leaves the record alone
};
static_assert(sizeof(DibSection) == 40, "DibSection crosses libraries: keep its layout");

// Deleting the record deletes `bitmap`.
constexpr LONG kDibsFlagOwnsBitmap = 0x1;
// Deleting the record frees `info`.
constexpr LONG kDibsFlagOwnsInfo = 0x2;
// Every record starts with both.
constexpr LONG kDibsFlagsNew = kDibsFlagOwnsBitmap | kDibsFlagOwnsInfo;

// A format block: the 40-byte header, three masks and 256 colour entries.
constexpr int kDibsInfoBlockSize = 1076;
