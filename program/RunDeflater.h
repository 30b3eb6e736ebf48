#pragma once
// A zlib stream for the render's PNG rows that looks for one kind of repetition only: runs of a
// byte, which filtered rows of slides are mostly made of (a plain area filters to zeros). Each
// band of rows handed over becomes one deflate block of its own Huffman codes (a stored block
// when that would be smaller), of literals and of matches one byte back; the stream is valid
// deflate that any inflater reads. On the render's filtered rows it takes about a quarter of the
// time of zlib looking for runs only and a sixth of libdeflate's fastest level, for streams of
// about their size (bench/MainJobBench.cpp measures them side by side).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

class CRunDeflater {
public:
    // Starts a stream at the end of out (the zlib header).
    void Begin(std::vector<BYTE>& out);
    // The next bytes of the stream's data, as one block; adds to the stream's checksum.
    void AddBand(const BYTE* pData, size_t nSize);
    // Ends the stream: the last block, and the checksum. out holds the whole stream.
    void Finish();

private:
    struct Code {
        uint16_t nBits = 0;  // bit-reversed, ready to be written first bit first
        uint8_t nLength = 0;
    };

    void PutBits(uint32_t nValue, int nCount);
    void FlushBits();
    void Reserve(size_t nBytes);
    void WriteStored(const BYTE* pData, size_t nSize);
    void WriteCodedBlock(const Code* pLiterals, const uint8_t* pLiteralLengths, int nLiteralCodes);
    // The band's symbols into m_arrSymbols, each counted under its literal or length code in
    // pCounts, and the bits the matches take besides their length codes added to nMatchBits.
    void Scan(const BYTE* pData, size_t nSize, uint32_t* pCounts, uint64_t& nMatchBits);

    std::vector<BYTE>* m_pOut = nullptr;
    size_t m_nAt = 0;          // bytes of *m_pOut written
    uint64_t m_nBits = 0;      // bits not yet written, first bit lowest
    int m_nBitCount = 0;
    uint32_t m_nAdler = 1;
    int m_nPrevious = -1;      // the last byte of the data so far, -1 before the first
    std::vector<uint16_t> m_arrSymbols;  // a band's literals (0-255) and matches (256 + length)
    size_t m_nSymbols = 0;               // of m_arrSymbols, those of the band
};
