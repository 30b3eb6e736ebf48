#pragma once
// The stroke dictionary "CStroke.dic": its fixed header, the index of GB2312 character codes and
// the character records behind it, and where the program keeps the copy it reads and rewrites.
// CChineseStroke reads and writes single records; BuildStrokeDictionary makes a whole file, for
// the dictionary's own tests, fuzzing and measuring.

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

// The GB2312 Chinese characters: first byte 0xB0 .. 0xF7, second byte 0xA1 .. 0xFE.
constexpr WORD kStrokeFirstCode = 0xB0A1;
constexpr WORD kStrokeLastCode = 0xF7FE;
constexpr int kStrokeCodeRows = 72;
constexpr int kStrokeCodeCells = 94;
constexpr int kStrokeCodeCount = kStrokeCodeRows * kStrokeCodeCells;   // 6768

// The header: signature, version, count and index marker at fixed places.
constexpr UINT kStrokeSignatureBytes = 64;
constexpr UINT kStrokeVersionBytes = 16;
constexpr UINT kStrokeCountBytes = 16;
constexpr UINT kStrokeInfoListBytes = 64;
constexpr UINT kStrokeVersionReserved = 40;
constexpr UINT kStrokeCountReserved = 44;
constexpr UINT kStrokeIndexReserved = 64;
constexpr DWORD kStrokeVersion = 0x03010000;
constexpr UINT kStrokeIndexOffset = 256;
constexpr UINT kStrokeIndexEntryBytes = 6;
constexpr char kStrokeSignature[] = "BIHUADEMO DATABASE";
constexpr char kStrokeVersionText[] = "VERSION";
constexpr char kStrokeCountText[] = "COUNT";
constexpr char kStrokeInfoListText[] = "INFOLIST";

// What one character holds at most.
constexpr int kStrokeMaxPoints = 1024;
constexpr int kStrokeMaxStrokes = 30;

// The index of a code in the dictionary; -1 for a code outside the GB2312 Chinese range.
int StrokeCodeIndex(WORD wCode);
// The code at an index 0 .. 6767.
WORD StrokeCodeAt(int nIndex);
// Where the records start in a dictionary of nCount index entries.
ULONGLONG StrokeRecordBase(DWORD nCount);

// The working copy's full path. On first use the shipped "CStroke.dic" of the program folder is
// copied into the common data folder unless a copy is there already; the path is kept for the
// run.
LPCWSTR StrokeDictionaryPath();
// Forgets the kept path, so that the next use works it out again (a test's own data folder).
void ResetStrokeDictionaryPath();

// One character of a dictionary being made: its code and its strokes as point lists.
struct StrokeDictionaryEntry {
    WORD wCode = 0;
    std::vector<std::vector<BYTE>> arrStrokes;   // per stroke x0, y0, x1, y1, ...
};

// A whole dictionary in the file's layout: one index entry for every code of the range, in
// index order; a code without an entry gets an index entry of code 0, which matches no code.
std::vector<std::uint8_t> BuildStrokeDictionary(const std::vector<StrokeDictionaryEntry>& arrEntries);
