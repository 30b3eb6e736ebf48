#pragma once
// Small pictures, metafiles and icons built byte by byte, for the readers' seed corpora: every
// header version, depth and compression the readers know, each kept tiny so that mutations
// reach deep into the formats.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace reader_seeds {

using Bytes = std::vector<BYTE>;

// A little-endian byte writer.
class CByteWriter {
public:
    void U8(unsigned n) { m_arr.push_back(BYTE(n)); }
    void U16(unsigned n) { U8(n); U8(n >> 8); }
    void U32(DWORD n) { U16(n & 0xFFFF); U16(n >> 16); }
    void I16(int n) { U16(unsigned(n) & 0xFFFF); }
    void I32(LONG n) { U32(DWORD(n)); }
    void F32(float f);
    void Append(const Bytes& bytes) { m_arr.insert(m_arr.end(), bytes.begin(), bytes.end()); }
    void PadTo(size_t nMultiple) { while (m_arr.size() % nMultiple) U8(0); }
    void Patch32(size_t nAt, DWORD n);
    void Patch16(size_t nAt, unsigned n);
    size_t Size() const { return m_arr.size(); }
    Bytes& Data() { return m_arr; }

private:
    Bytes m_arr;
};

struct Seed {
    std::string strName;
    Bytes bytes;
};

// Uncompressed and run-length ".bmp" files of each depth and header kind.
std::vector<Seed> MakeBmpSeeds();
// GIF files: one still frame, and an interlaced animation with transparency and disposal.
std::vector<Seed> MakeGifSeeds();
// A device-independent bitmap without file header, as an icon entry holds it: the colour rows
// then the AND mask, the height counting both.
Bytes MakeIconDib(int nSide, int nBitCount);
// An .ico (nType 1) or .cur (nType 2) file of the entries, each an entry's bytes and side.
Bytes MakeIcoFile(WORD nType, const std::vector<std::pair<int, Bytes>>& entries, int nBitCount);
// An enhanced metafile drawing with every kind of record the player knows.
Bytes MakeEnhMetaFile();
// A Windows metafile of shapes, text, objects and a bitmap, with or without placeable header.
Bytes MakeWinMetaFile(bool bPlaceable);

// Damaged copies: cut at a fraction of the length, and with one header byte changed.
Bytes Truncated(const Bytes& bytes, size_t nKeepNumerator, size_t nKeepDenominator);
Bytes WithByte(const Bytes& bytes, size_t nAt, BYTE nValue);

}  // namespace reader_seeds
