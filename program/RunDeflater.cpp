#include "program/RunDeflater.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <libdeflate.h>

namespace run_deflate {

namespace {

constexpr int kLiteralCodes = 286;    // 0-255, the end of block (256) and the length codes
constexpr int kEndOfBlock = 256;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxLengthCodeBits = 7;
constexpr int kLengthCodes = 19;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
// A run shorter than this is cheaper as literals.
constexpr size_t kMinRun = 4;
constexpr size_t kMaxStored = 65535;
// The order the code lengths' own code lengths are written in.
constexpr uint8_t kLengthOrder[kLengthCodes] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr BYTE kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, the fastest level

// The length code (257-285), its extra bits and their value, of each match length.
struct LengthCode {
    uint16_t nCode = 0;
    uint8_t nExtraBits = 0;
    uint16_t nExtra = 0;
};

std::array<LengthCode, kMaxMatch + 1> MakeLengthTable()
{
    constexpr uint16_t kBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr uint8_t kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<LengthCode, kMaxMatch + 1> table{};
    for (int i = 28; i >= 0; --i)
        for (int n = kBase[i]; n < kBase[i] + (1 << kExtra[i]) && n <= kMaxMatch; ++n)
            if (table[n].nCode == 0)
                table[n] = LengthCode{static_cast<uint16_t>(257 + i), kExtra[i], static_cast<uint16_t>(n - kBase[i])};
    return table;
}

const std::array<LengthCode, kMaxMatch + 1>& LengthTable()
{
    static const std::array<LengthCode, kMaxMatch + 1> s_table = MakeLengthTable();
    return s_table;
}

// Huffman code lengths of at most nMaxBits for the counts; a symbol of count 0 gets none. With
// one symbol counted, a second gets a length too, so that the code is complete. The leaves are
// sorted by count once; the joined nodes come out in order of weight, so the two lightest are
// always at the front of the leaves or of the joined nodes, and nothing is allocated.
void BuildLengths(const uint32_t* pCounts, int nSymbols, int nMaxBits, uint8_t* pLengths)
{
    std::array<int, kLiteralCodes> arrUsed{};
    int nUsed = 0;
    std::fill(pLengths, pLengths + nSymbols, 0);
    for (int i = 0; i < nSymbols; ++i)
        if (pCounts[i] != 0)
            arrUsed[nUsed++] = i;
    if (nUsed < 2) {
        const int nFirst = nUsed == 0 ? 0 : arrUsed[0];
        pLengths[nFirst] = 1;
        pLengths[nFirst == 0 ? 1 : 0] = 1;
        return;
    }
    std::array<uint64_t, 2 * kLiteralCodes> arrWeight{};
    for (int i = 0; i < nUsed; ++i)
        arrWeight[i] = pCounts[arrUsed[i]];
    std::array<int, 2 * kLiteralCodes> arrParent{};
    std::array<int, 2 * kLiteralCodes> arrDepth{};
    for (;;) {
        // Leaves 0..nUsed-1 by weight, then the joined nodes in the order they are made.
        std::array<int, kLiteralCodes> arrOrder{};
        for (int i = 0; i < nUsed; ++i)
            arrOrder[i] = i;
        std::sort(arrOrder.begin(), arrOrder.begin() + nUsed, [&](int x, int y) {
            return arrWeight[x] != arrWeight[y] ? arrWeight[x] < arrWeight[y] : x < y;
        });
        std::array<uint64_t, 2 * kLiteralCodes> arrNode{};
        for (int i = 0; i < nUsed; ++i)
            arrNode[i] = arrWeight[arrOrder[i]];
        int nLeaf = 0;
        int nJoined = nUsed;
        int nNext = nUsed;
        const auto lightest = [&] {
            if (nLeaf < nUsed && (nJoined >= nNext || arrNode[nLeaf] <= arrNode[nJoined]))
                return nLeaf++;
            return nJoined++;
        };
        while (nNext < 2 * nUsed - 1) {
            const int a = lightest();
            const int b = lightest();
            arrNode[nNext] = arrNode[a] + arrNode[b];
            arrParent[a] = nNext;
            arrParent[b] = nNext;
            ++nNext;
        }
        arrDepth[nNext - 1] = 0;
        int nDeepest = 0;
        for (int n = nNext - 2; n >= 0; --n) {
            arrDepth[n] = arrDepth[arrParent[n]] + 1;
            if (n < nUsed)
                nDeepest = std::max(nDeepest, arrDepth[n]);
        }
        if (nDeepest <= nMaxBits) {
            for (int i = 0; i < nUsed; ++i)
                pLengths[arrUsed[arrOrder[i]]] = static_cast<uint8_t>(arrDepth[i]);
            return;
        }
        // Too deep: flatten the counts and build again.
        for (int i = 0; i < nUsed; ++i)
            arrWeight[i] = std::max<uint64_t>(1, arrWeight[i] >> 1);
    }
}

// The canonical codes of the lengths, bit-reversed as deflate writes them.
template <typename CodeT>
void AssignCodes(const uint8_t* pLengths, int nSymbols, CodeT* pCodes)
{
    int arrCount[kMaxCodeBits + 1] = {};
    for (int i = 0; i < nSymbols; ++i)
        ++arrCount[pLengths[i]];
    arrCount[0] = 0;
    int arrNext[kMaxCodeBits + 2] = {};
    for (int nBits = 1, nCode = 0; nBits <= kMaxCodeBits; ++nBits) {
        nCode = (nCode + arrCount[nBits - 1]) << 1;
        arrNext[nBits] = nCode;
    }
    for (int i = 0; i < nSymbols; ++i) {
        const int nLength = pLengths[i];
        pCodes[i] = CodeT{};
        if (nLength == 0)
            continue;
        const int nCode = arrNext[nLength]++;
        int nReversed = 0;
        for (int b = 0; b < nLength; ++b)
            nReversed |= ((nCode >> b) & 1) << (nLength - 1 - b);
        pCodes[i].nBits = static_cast<uint16_t>(nReversed);
        pCodes[i].nLength = static_cast<uint8_t>(nLength);
    }
}

// The lengths of the literal and distance codes as the block header writes them: code length
// symbols 0-15, 16 (repeat the last 3-6 times), 17 (3-10 zeros) and 18 (11-138 zeros), with
// the repeat or zero count in the upper bits.
std::vector<uint16_t> RunLengthCodeLengths(const uint8_t* pLengths, int nCount)
{
    std::vector<uint16_t> arrOut;
    for (int i = 0; i < nCount;) {
        const uint8_t nLength = pLengths[i];
        int nRun = 1;
        while (i + nRun < nCount && pLengths[i + nRun] == nLength)
            ++nRun;
        i += nRun;
        if (nLength == 0) {
            for (; nRun >= 11; nRun -= std::min(nRun, 138))
                arrOut.push_back(static_cast<uint16_t>(18 | ((std::min(nRun, 138) - 11) << 8)));
            if (nRun >= 3) {
                arrOut.push_back(static_cast<uint16_t>(17 | ((nRun - 3) << 8)));
                nRun = 0;
            }
        } else {
            arrOut.push_back(nLength);
            --nRun;
            for (; nRun >= 3; nRun -= std::min(nRun, 6))
                arrOut.push_back(static_cast<uint16_t>(16 | ((std::min(nRun, 6) - 3) << 8)));
        }
        for (; nRun > 0; --nRun)
            arrOut.push_back(nLength);
    }
    return arrOut;
}

int ExtraBitsOfLengthSymbol(int nSymbol)
{
    return nSymbol == 16 ? 2 : nSymbol == 17 ? 3 : nSymbol == 18 ? 7 : 0;
}

} // namespace

} // namespace run_deflate

using namespace run_deflate;

void CRunDeflater::Begin(std::vector<BYTE>& out)
{
    m_pOut = &out;
    m_nAt = out.size();
    m_nBits = 0;
    m_nBitCount = 0;
    m_nAdler = 1;
    m_nPrevious = -1;
    Reserve(sizeof(kZlibHeader));
    std::memcpy(out.data() + m_nAt, kZlibHeader, sizeof(kZlibHeader));
    m_nAt += sizeof(kZlibHeader);
}

void CRunDeflater::Reserve(size_t nBytes)
{
    // Room for the bytes asked for and for a flush of the bit buffer.
    if (m_pOut->size() < m_nAt + nBytes + 16)
        m_pOut->resize(std::max(m_nAt + nBytes + 16, m_pOut->size() * 3 / 2));
}

void CRunDeflater::PutBits(uint32_t nValue, int nCount)
{
    m_nBits |= static_cast<uint64_t>(nValue) << m_nBitCount;
    m_nBitCount += nCount;
    if (m_nBitCount >= 32) {
        const uint32_t nWord = static_cast<uint32_t>(m_nBits);
        BYTE* p = m_pOut->data() + m_nAt;
        p[0] = static_cast<BYTE>(nWord);
        p[1] = static_cast<BYTE>(nWord >> 8);
        p[2] = static_cast<BYTE>(nWord >> 16);
        p[3] = static_cast<BYTE>(nWord >> 24);
        m_nAt += 4;
        m_nBits >>= 32;
        m_nBitCount -= 32;
    }
}

// Writes out the bits held, padded with zeros to a whole byte.
void CRunDeflater::FlushBits()
{
    while (m_nBitCount > 0) {
        (*m_pOut)[m_nAt++] = static_cast<BYTE>(m_nBits);
        m_nBits >>= 8;
        m_nBitCount -= 8;
    }
    m_nBits = 0;
    m_nBitCount = 0;
}

// The band as literals and runs: a byte that repeats the one before it at least kMinRun times
// starts a match one byte back (cut into matches of kMaxMatch at most).
void CRunDeflater::Scan(const BYTE* pData, size_t nSize, uint32_t* pCounts, uint64_t& nMatchBits)
{
    // A band has at most a symbol a byte; the buffer only grows.
    if (m_arrSymbols.size() < nSize)
        m_arrSymbols.resize(nSize);
    uint16_t* pSymbol = m_arrSymbols.data();
    const auto& lengths = LengthTable();
    size_t i = 0;
    while (i < nSize) {
        const int nBefore = i > 0 ? pData[i - 1] : m_nPrevious;
        if (nBefore >= 0 && nSize - i >= kMinRun && pData[i] == nBefore && pData[i + 1] == nBefore &&
            pData[i + 2] == nBefore && pData[i + 3] == nBefore) {
            const uint64_t nWide = 0x0101010101010101ull * static_cast<BYTE>(nBefore);
            size_t nEnd = i + kMinRun;
            while (nEnd + 8 <= nSize) {
                uint64_t nWord;
                std::memcpy(&nWord, pData + nEnd, sizeof(nWord));
                if (nWord != nWide)
                    break;
                nEnd += 8;
            }
            while (nEnd < nSize && pData[nEnd] == nBefore)
                ++nEnd;
            size_t nRun = nEnd - i;
            while (nRun >= kMinMatch) {
                // No tail shorter than a match is left after a cut.
                size_t nMatch = std::min<size_t>(nRun, kMaxMatch);
                if (nRun - nMatch != 0 && nRun - nMatch < kMinMatch)
                    nMatch = nRun - kMinMatch;
                *pSymbol++ = static_cast<uint16_t>(256 + nMatch);
                ++pCounts[lengths[nMatch].nCode];
                nMatchBits += 1 + lengths[nMatch].nExtraBits;
                nRun -= nMatch;
            }
            i = nEnd;
            continue;
        }
        ++pCounts[pData[i]];
        *pSymbol++ = pData[i];
        ++i;
    }
    m_nSymbols = static_cast<size_t>(pSymbol - m_arrSymbols.data());
}

void CRunDeflater::AddBand(const BYTE* pData, size_t nSize)
{
    if (nSize == 0)
        return;
    m_nAdler = libdeflate_adler32(m_nAdler, pData, nSize);
    uint32_t arrCounts[kLiteralCodes] = {};
    // The bits of the matches besides their length codes: extra bits, and the distance code.
    uint64_t nCodedBits = 0;
    Scan(pData, nSize, arrCounts, nCodedBits);
    arrCounts[kEndOfBlock] = 1;
    uint8_t arrLengths[kLiteralCodes];
    BuildLengths(arrCounts, kLiteralCodes, kMaxCodeBits, arrLengths);
    // The coded size against the stored one (its headers, and padding, counted roughly high).
    for (int i = 0; i < kLiteralCodes; ++i)
        nCodedBits += static_cast<uint64_t>(arrCounts[i]) * arrLengths[i];
    const size_t nCodedBytes = static_cast<size_t>(nCodedBits / 8) + 1024;  // with the block's header
    const size_t nStoredBytes = nSize + 5 * (nSize / kMaxStored + 1);
    if (nStoredBytes <= nCodedBytes) {
        Reserve(nStoredBytes + 8);
        WriteStored(pData, nSize);
    } else {
        Reserve(nCodedBytes + 8);
        Code arrCodes[kLiteralCodes];
        AssignCodes(arrLengths, kLiteralCodes, arrCodes);
        WriteCodedBlock(arrCodes, arrLengths, kLiteralCodes);
    }
    m_nPrevious = pData[nSize - 1];
}

void CRunDeflater::WriteStored(const BYTE* pData, size_t nSize)
{
    for (size_t nAt = 0; nAt < nSize; nAt += kMaxStored) {
        const size_t nPart = std::min(kMaxStored, nSize - nAt);
        PutBits(0, 3);  // not the last block, stored
        FlushBits();
        BYTE* p = m_pOut->data() + m_nAt;
        p[0] = static_cast<BYTE>(nPart);
        p[1] = static_cast<BYTE>(nPart >> 8);
        p[2] = static_cast<BYTE>(~nPart);
        p[3] = static_cast<BYTE>(~nPart >> 8);
        std::memcpy(p + 4, pData + nAt, nPart);
        m_nAt += 4 + nPart;
    }
}

void CRunDeflater::WriteCodedBlock(const Code* pLiterals, const uint8_t* pLiteralLengths, int nLiteralCodes)
{
    // Distances: only one byte back (code 0) is used; code 1 is given a length as well so that
    // the distance code is complete.
    const uint8_t arrDistanceLengths[2] = {1, 1};
    int nLiteralCount = nLiteralCodes;
    while (nLiteralCount > 257 && pLiteralLengths[nLiteralCount - 1] == 0)
        --nLiteralCount;
    std::vector<uint8_t> arrAll(pLiteralLengths, pLiteralLengths + nLiteralCount);
    arrAll.insert(arrAll.end(), arrDistanceLengths, arrDistanceLengths + 2);
    const std::vector<uint16_t> arrLengthSymbols = RunLengthCodeLengths(arrAll.data(), static_cast<int>(arrAll.size()));
    uint32_t arrLengthCounts[kLengthCodes] = {};
    for (const uint16_t nSymbol : arrLengthSymbols)
        ++arrLengthCounts[nSymbol & 0xFF];
    uint8_t arrLengthLengths[kLengthCodes];
    BuildLengths(arrLengthCounts, kLengthCodes, kMaxLengthCodeBits, arrLengthLengths);
    Code arrLengthCodes[kLengthCodes];
    AssignCodes(arrLengthLengths, kLengthCodes, arrLengthCodes);
    int nOrderCount = kLengthCodes;
    while (nOrderCount > 4 && arrLengthLengths[kLengthOrder[nOrderCount - 1]] == 0)
        --nOrderCount;

    PutBits(2 << 1, 3);  // not the last block, dynamic codes
    PutBits(static_cast<uint32_t>(nLiteralCount - 257), 5);
    PutBits(2 - 1, 5);
    PutBits(static_cast<uint32_t>(nOrderCount - 4), 4);
    for (int i = 0; i < nOrderCount; ++i)
        PutBits(arrLengthLengths[kLengthOrder[i]], 3);
    for (const uint16_t nSymbol : arrLengthSymbols) {
        const Code& code = arrLengthCodes[nSymbol & 0xFF];
        PutBits(code.nBits, code.nLength);
        if (const int nExtra = ExtraBitsOfLengthSymbol(nSymbol & 0xFF))
            PutBits(nSymbol >> 8, nExtra);
    }
    const auto& lengths = LengthTable();
    for (size_t i = 0; i < m_nSymbols; ++i) {
        const uint16_t nSymbol = m_arrSymbols[i];
        if (nSymbol < 256) {
            PutBits(pLiterals[nSymbol].nBits, pLiterals[nSymbol].nLength);
            continue;
        }
        const LengthCode& length = lengths[nSymbol - 256];
        const Code& code = pLiterals[length.nCode];
        // The length code, its extra bits, and distance code 0 (the single bit 0).
        PutBits(code.nBits | (static_cast<uint32_t>(length.nExtra) << code.nLength), code.nLength + length.nExtraBits + 1);
    }
    PutBits(pLiterals[kEndOfBlock].nBits, pLiterals[kEndOfBlock].nLength);
}

void CRunDeflater::Finish()
{
    Reserve(16);
    // The last block: fixed codes, holding only its end (seven zero bits).
    PutBits(1 | (1 << 1), 3);
    PutBits(0, 7);
    FlushBits();
    BYTE* p = m_pOut->data() + m_nAt;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(m_nAdler >> (8 * (3 - i)));
    m_nAt += 4;
    m_pOut->resize(m_nAt);
}
