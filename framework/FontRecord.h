#pragma once
// The font record of the program's streams: the 28-byte numeric head of LOGFONTW, then the face
// name, 64 bytes of UTF-16 (bit 31 of lfWeight set as the mark) or, in the older form, 32 bytes
// in the ANSI code page. CEasyFile and CObselMemFile both read and write it through these.

#include "platform/base/WinTypes.h"

struct LOGFONTW;

constexpr DWORD kLogFontUnicodeBit = 0x80000000u;
constexpr UINT kLogFontHeadSize = 28;
constexpr UINT kLogFontFaceBytesW = 64;
constexpr UINT kLogFontFaceBytesA = 32;

// The record as written: a copy with the mark set, so the caller's record stays as it was.
LOGFONTW MarkFontRecord(const LOGFONTW& font);
// After the head was read into font: clears the mark and gives the size of the face that follows.
UINT TakeFontRecordFaceSize(LOGFONTW& font);
// Stores the face bytes read (nBytes as TakeFontRecordFaceSize gave), up to the first NUL.
void SetFontRecordFace(LOGFONTW& font, const void* pFace, UINT nBytes);
