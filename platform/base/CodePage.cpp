/*
 * Converts text between UTF-16 and byte code pages behind the Windows conversion calls. UTF-8 is
 * computed directly; other code pages go through tables that iconv fills on first use and that
 * stay for the life of the program. A call checks its arguments, turns pseudo code pages such as
 * CP_ACP into real ones, picks UTF-8 or a table, and leaves the last-error code and return value
 * to one shared tail. The converters count units even when there is no room to store them, so a
 * size query and a real conversion run the same code.
 */
#include "platform/base/CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/System.h"

namespace lumora::codepage {

// U+FFFF is a noncharacter, so it can mark an empty table entry. Both tables and the decode loop
// test for it before using a value.
constexpr char16_t kNoChar = 0xFFFF;
constexpr std::uint16_t kNoBytes = 0xFFFF;

// The tables of one byte code page, built once from iconv's description of it.
// single[b] is the character of byte b (kNoChar for a lead byte or an unused byte);
// pair[(lead - 0x80) * 256 + trail] the character of a double byte; encode[c] the
// bytes of character c: b, or lead << 8 | trail, or kNoBytes.
struct CodePageTable {
    // FindCodePageTable compares this with the requested number to decide whether a thread's
    // remembered table still fits.
    UINT nCodePage = 0;
    std::array<char16_t, 256> single{};
    // True for a byte that iconv calls an incomplete sequence when it stands alone. Its entry in
    // single stays kNoChar, which sends decoding on to pair.
    std::array<bool, 256> lead{};
    std::vector<char16_t> pair;
    std::vector<std::uint16_t> encode;
};

// Returns either a literal or szBuffer, so the caller must keep the buffer alive as long as it
// uses the name. Numbers not listed are formed by rule: 1252 gives "CP1252".
static const char* IconvNameOf(UINT nCodePage, char* szBuffer, size_t cb)
{
    switch (nCodePage) {
    case 936: return "CP936";
    case 950: return "CP950";
    case 932: return "CP932";
    case 949: return "CP949";
    case 437: return "CP437";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    default: break;
    }
    std::snprintf(szBuffer, cb, "CP%u", nCodePage);
    return szBuffer;
}

// Converts one short sequence; returns the bytes written, or -1.
static int IconvOnce(iconv_t cd, const char* pIn, size_t nIn, char* pOut, size_t nOut, size_t* pConsumed)
{
    // Puts the descriptor back in its initial state, since one descriptor serves thousands of
    // independent probes and a failed one must not colour the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* pSrc = const_cast<char*>(pIn);
    char* pDst = pOut;
    size_t nSrcLeft = nIn;
    size_t nDstLeft = nOut;
    const size_t r = iconv(cd, &pSrc, &nSrcLeft, &pDst, &nDstLeft);
    if (pConsumed != nullptr)
        *pConsumed = nIn - nSrcLeft;
    // EINVAL means that the input ends inside a sequence that is valid so far. It gets its own
    // result, -2, because FillDecodeTables recognises lead bytes by it; other errors give -1.
    if (r == static_cast<size_t>(-1))
        return errno == EINVAL ? -2 : -1;
    return static_cast<int>(nOut - nDstLeft);
}

// Low byte first: the bytes AC 20 give U+20AC. The casts to unsigned char keep a byte of 0x80 or
// more from being sign-extended into the high half.
static char16_t DecodeUtf16Le(const char* p)
{
    return static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

// Asks iconv about each byte alone, then about each lead byte with each trail from 0x40 up. The
// first pass must finish before the second, which skips rows whose lead flag is not set.
static void FillDecodeTables(CodePageTable& table, iconv_t cdDecode)
{
    char out[8];
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        table.single[b] = kNoChar;
        size_t nUsed = 0;
        // Two output bytes are exactly one UTF-16 unit. A result of any other length cannot be
        // held in a char16_t entry and leaves it at kNoChar.
        const int n = IconvOnce(cdDecode, &in, 1, out, sizeof out, &nUsed);
        if (n == 2)
            table.single[b] = DecodeUtf16Le(out);
        else if (n == -2 && b >= 0x80)
            table.lead[b] = true;
    }
    // One row of 256 trails for each possible lead 0x80 to 0xFF. The bytes 81 40 land at (0x81 -
    // 0x80) * 256 + 0x40 = 320.
    table.pair.assign(128 * 256, kNoChar);
    for (int nLead = 0x80; nLead < 256; ++nLead) {
        if (!table.lead[nLead])
            continue;
        for (int nTrail = 0x40; nTrail < 256; ++nTrail) {
            const char in[2] = {static_cast<char>(nLead), static_cast<char>(nTrail)};
            size_t nUsed = 0;
            if (IconvOnce(cdDecode, in, 2, out, sizeof out, &nUsed) == 2 && nUsed == 2)
                table.pair[(nLead - 0x80) * 256 + nTrail] = DecodeUtf16Le(out);
        }
    }
}

// The inverse of the decode tables; where two byte forms give one character the
// converter's own choice of form decides.
static void FillEncodeTable(CodePageTable& table, iconv_t cdEncode)
{
    // One entry for each UTF-16 unit, so encoding is a plain index with no search.
    table.encode.assign(65536, kNoBytes);
    std::vector<bool> seenTwice(65536, false);
    // The first form found is kept for now, and single bytes are added before pairs. A second form
    // only marks the character, so that iconv is asked just about the ambiguous ones.
    auto add = [&](char16_t ch, std::uint16_t bytes) {
        if (ch == kNoChar)
            return;
        if (table.encode[ch] == kNoBytes)
            table.encode[ch] = bytes;
        else
            seenTwice[ch] = true;
    };
    for (int b = 0; b < 256; ++b)
        add(table.single[b], static_cast<std::uint16_t>(b));
    // Undoes the index of pair: i = 320 gives lead 320 / 256 + 0x80 = 0x81 and trail 320 % 256 =
    // 0x40, stored as 0x8140.
    for (int i = 0; i < 128 * 256; ++i)
        add(table.pair[static_cast<size_t>(i)], static_cast<std::uint16_t>(((i / 256) + 0x80) << 8 | (i % 256)));
    for (int ch = 0; ch < 65536; ++ch) {
        if (!seenTwice[static_cast<size_t>(ch)])
            continue;
        const char in[2] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
        char out[8];
        // If iconv gives neither one nor two bytes, the form that add kept stands.
        const int n = IconvOnce(cdEncode, in, 2, out, sizeof out, nullptr);
        if (n == 1)
            table.encode[static_cast<size_t>(ch)] = static_cast<unsigned char>(out[0]);
        else if (n == 2)
            table.encode[static_cast<size_t>(ch)] =
                static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
    }
}

// Returns null when iconv lacks either direction or the code page changes ASCII; both descriptors
// are closed on each of these paths.
static std::unique_ptr<CodePageTable> BuildCodePageTable(UINT nCodePage)
{
    // pszName may point into this buffer, so it has to outlive both iconv_open calls.
    char szName[32];
    const char* pszName = IconvNameOf(nCodePage, szName, sizeof szName);
    iconv_t cdDecode = iconv_open("UTF-16LE", pszName);
    if (cdDecode == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    iconv_t cdEncode = iconv_open(pszName, "UTF-16LE");
    if (cdEncode == reinterpret_cast<iconv_t>(-1)) {
        iconv_close(cdDecode);
        return nullptr;
    }
    auto table = std::make_unique<CodePageTable>();
    table->nCodePage = nCodePage;
    FillDecodeTables(*table, cdDecode);
    FillEncodeTable(*table, cdEncode);
    iconv_close(cdDecode);
    iconv_close(cdEncode);
    // The conversions take ASCII through unchanged, so only code pages that keep it are served.
    for (int b = 0; b < 0x80; ++b)
        if (table->single[b] != b)
            return nullptr;
    return table;
}

// Maps the pseudo code pages to real numbers, so that CP_ACP and the number it stands for share
// one table. Other values, CP_UTF8 among them, pass through unchanged.
static UINT ResolveCodePage(UINT nCodePage)
{
    if (nCodePage == CP_ACP || nCodePage == CP_OEMCP || nCodePage == CP_THREAD_ACP)
        return kAnsiCodePage;
    if (nCodePage == CP_MACCP)
        return 10000;
    return nCodePage;
}

// The table of a code page, or null when the converter does not know it.
static const CodePageTable* FindCodePageTable(UINT nCodePage)
{
    struct Slot {
        UINT nCodePage;
        std::unique_ptr<CodePageTable> table;
    };
    // Slots are added and never removed. The vector may move its slots as it grows, but each table
    // stays where it was allocated, so pointers handed out earlier remain valid.
    static std::mutex s_mutex;
    static std::vector<Slot> s_slots;
    thread_local const CodePageTable* t_pLast = nullptr;
    // Repeated use of one code page by a thread needs no lock: the table is not changed once it
    // has been published.
    if (t_pLast != nullptr && t_pLast->nCodePage == nCodePage)
        return t_pLast;
    // Held during the build too, so two threads asking for the same new code page cannot both
    // build it; the second waits and finds the slot.
    std::lock_guard<std::mutex> lock(s_mutex);
    for (const Slot& slot : s_slots) {
        if (slot.nCodePage == nCodePage) {
            if (slot.table)
                t_pLast = slot.table.get();
            return slot.table.get();
        }
    }
    // A failed build is stored as well, with a null table, so an unknown code page costs iconv
    // only one attempt.
    Slot slot{nCodePage, BuildCodePageTable(nCodePage)};
    const CodePageTable* pTable = slot.table.get();
    s_slots.push_back(std::move(slot));
    if (pTable != nullptr)
        t_pLast = pTable;
    return pTable;
}

// ---- UTF-8 ---------------------------------------------------------------------------

int DecodeUtf8(const char* pSrc, int nSrc, char16_t* pDst, int nDst, bool bStrict)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pSrc);
    const auto* pEnd = p + nSrc;
    int nOut = 0;
    // Counts a unit even if it has no room, so the result is the full length needed. Callers
    // detect a short buffer by comparing that result with nDst.
    auto put = [&](char16_t ch) {
        if (pDst != nullptr && nOut < nDst)
            pDst[nOut] = ch;
        ++nOut;
    };
    while (p < pEnd) {
        const unsigned c = *p;
        if (c < 0x80) {
            put(static_cast<char16_t>(c));
            ++p;
            continue;
        }
        // The ranges of the first trail byte rule out overlong forms, surrogates and
        // values past U+10FFFF; a bad sequence gives one U+FFFD per maximal valid prefix.
        int nTrail = 0;
        unsigned cp = 0;
        unsigned nLow = 0x80;
        unsigned nHigh = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            nTrail = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nTrail = 2, cp = c & 0x0F;
            // Only the first trail byte has a narrowed range. E0 80 would be overlong and ED A0
            // would start a surrogate, so both fail at their second byte.
            nLow = c == 0xE0 ? 0xA0 : 0x80;
            nHigh = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            nTrail = 3, cp = c & 0x07;
            nLow = c == 0xF0 ? 0x90 : 0x80;
            nHigh = c == 0xF4 ? 0x8F : 0xBF;
        }
        int nGot = 0;
        while (nGot < nTrail && p + 1 + nGot < pEnd) {
            const unsigned t = p[1 + nGot];
            if (t < (nGot == 0 ? nLow : 0x80u) || t > (nGot == 0 ? nHigh : 0xBFu))
                break;
            cp = (cp << 6) | (t & 0x3F);
            ++nGot;
        }
        // nTrail is 0 for a byte that cannot start a sequence, such as 80 or C0. For E2 82 41,
        // nGot is 1: one U+FFFD replaces E2 82, and decoding resumes at 41, which remains an 'A'.
        if (nTrail == 0 || nGot < nTrail) {
            if (bStrict)
                return -1;
            put(0xFFFD);
            p += 1 + nGot;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: the top ten bits, 0x3D, give D83D and
            // the low ten, 0x200, give DE00.
            put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(cp));
        }
        p += 1 + nTrail;
    }
    return nOut;
}

int EncodeUtf8(const char16_t* pSrc, int nSrc, char* pDst, int nDst, bool bStrict)
{
    int nOut = 0;
    auto put = [&](unsigned b) {
        if (pDst != nullptr && nOut < nDst)
            pDst[nOut] = static_cast<char>(b);
        ++nOut;
    };
    for (int i = 0; i < nSrc; ++i) {
        unsigned cp = pSrc[i];
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            if (cp <= 0xDBFF && i + 1 < nSrc && pSrc[i + 1] >= 0xDC00 && pSrc[i + 1] <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F
                // 98 80. The extra step of i keeps the low half from being read again as a lone
                // surrogate.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (pSrc[i + 1] - 0xDC00);
                ++i;
            } else {
                if (bStrict)
                    return -1;
                // A surrogate without its partner has no UTF-8 form, so it is written as U+FFFD,
                // three bytes.
                cp = 0xFFFD;
            }
        }
        if (cp < 0x80) {
            put(cp);
        } else if (cp < 0x800) {
            put(0xC0 | (cp >> 6));
            put(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            put(0xE0 | (cp >> 12));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        } else {
            put(0xF0 | (cp >> 18));
            put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        }
    }
    return nOut;
}

// ---- byte code pages -------------------------------------------------------------------

// Decodes with the tables; an invalid byte becomes '?' (or fails with bStrict).
static int DecodeWithTable(const CodePageTable& table, const unsigned char* p, int n, char16_t* pDst, int nDst, bool bStrict)
{
    int nOut = 0;
    for (int i = 0; i < n;) {
        const unsigned b = p[i];
        char16_t ch = b < 0x80 ? static_cast<char16_t>(b) : table.single[b];
        int nUsed = 1;
        // A lead byte at the very end has no trail to look up, so it stays kNoChar and is handled
        // as invalid.
        if (ch == kNoChar && table.lead[b] && i + 1 < n) {
            ch = table.pair[(b - 0x80) * 256 + p[i + 1]];
            // When the pair is undefined, nUsed stays 1 and just the lead byte is replaced. The
            // byte after it is then decoded on its own, so an ASCII character there is not
            // swallowed.
            if (ch != kNoChar)
                nUsed = 2;
        }
        if (ch == kNoChar) {
            if (bStrict)
                return -1;
            ch = u'?';
        }
        if (pDst != nullptr && nOut < nDst)
            pDst[nOut] = ch;
        ++nOut;
        i += nUsed;
    }
    return nOut;
}

static int EncodeWithTable(const CodePageTable& table, const char16_t* p, int n, char* pDst, int nDst,
                           const char* pszDefault, bool* pbUsedDefault, bool bStrict)
{
    int nOut = 0;
    auto put = [&](char b) {
        if (pDst != nullptr && nOut < nDst)
            pDst[nOut] = b;
        ++nOut;
    };
    for (int i = 0; i < n; ++i) {
        const char16_t ch = p[i];
        // ASCII skips the table, which matches it because BuildCodePageTable refuses code pages
        // that alter those characters.
        std::uint16_t bytes = ch < 0x80 ? ch : table.encode[ch];
        if (bytes == kNoBytes) {
            if (bStrict)
                return -1;
            *pbUsedDefault = true;
            // A surrogate pair is one character and gets one default character.
            if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF)
                ++i;
            for (const char* q = pszDefault; *q != 0; ++q)
                put(*q);
            continue;
        }
        // A value above 0xFF is a double byte and goes out lead first: 0x8140 becomes 81 40.
        if (bytes > 0xFF)
            put(static_cast<char>(bytes >> 8));
        put(static_cast<char>(bytes & 0xFF));
    }
    return nOut;
}

} // namespace lumora::codepage

namespace cpi = lumora::codepage;

UINT GetACP() { return kAnsiCodePage; }
UINT GetOEMCP() { return kAnsiCodePage; }

BOOL IsValidCodePage(UINT CodePage)
{
    if (CodePage == CP_UTF8)
        return TRUE;
    // The first question about a code page builds its whole table; later ones find the stored
    // answer, even if it was no.
    return cpi::FindCodePageTable(cpi::ResolveCodePage(CodePage)) != nullptr ? TRUE : FALSE;
}

// Checks the shared argument rules; returns the source length to convert or -1.
template <typename T>
static int CheckConversionArgs(const T* pSrc, int nSrc, const void* pDst, int nDst)
{
    // A null destination is accepted only with size 0, which asks for the needed length. Source
    // and destination may not start at the same address, because output would overwrite input
    // still to be read.
    if (pSrc == nullptr || nSrc == 0 || nSrc < -1 || nDst < 0 || (nDst > 0 && pDst == nullptr) ||
        (pDst != nullptr && static_cast<const void*>(pSrc) == pDst)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // A length of -1 means zero-terminated. The terminator is counted and converted too, so the
    // returned length includes it.
    if (nSrc == -1)
        nSrc = static_cast<int>(std::char_traits<T>::length(pSrc)) + 1;
    return nSrc;
}

// The common tail: 0 with the right error when the conversion failed or did not fit.
static int FinishConversion(int nResult, int nDst)
{
    if (nResult < 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    // With nDst 0 the count is the answer to a size query, not an overflow. Otherwise the part
    // that fitted has already been written when this reports the error.
    if (nDst > 0 && nResult > nDst) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return nResult;
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar)
{
    const int nSrc = CheckConversionArgs(lpMultiByteStr, cbMultiByte, lpWideCharStr, cchWideChar);
    if (nSrc < 0)
        return 0;
    const bool bStrict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    // With size 0 the buffer is ignored even if one was passed, and the converters only count.
    LPWSTR pDst = cchWideChar > 0 ? lpWideCharStr : nullptr;
    const auto* pBytes = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    // Text that is all ASCII is the same in every code page here.
    int nAscii = 0;
    // Settles plain ASCII text without a table or a lock; one byte of 0x80 or more sends the whole
    // text through the full conversion.
    while (nAscii < nSrc && pBytes[nAscii] < 0x80)
        ++nAscii;
    if (nAscii == nSrc) {
        if (pDst != nullptr)
            for (int i = 0; i < std::min(nSrc, cchWideChar); ++i)
                pDst[i] = pBytes[i];
        return FinishConversion(nSrc, cchWideChar);
    }
    const UINT nCodePage = cpi::ResolveCodePage(CodePage);
    int nResult = 0;
    if (nCodePage == CP_UTF8) {
        nResult = cpi::DecodeUtf8(lpMultiByteStr, nSrc, pDst, cchWideChar, bStrict);
    } else {
        const cpi::CodePageTable* pTable = cpi::FindCodePageTable(nCodePage);
        if (pTable == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        nResult = cpi::DecodeWithTable(*pTable, pBytes, nSrc, pDst, cchWideChar, bStrict);
    }
    return FinishConversion(nResult, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        BOOL* lpUsedDefaultChar)
{
    const int nSrc = CheckConversionArgs(lpWideCharStr, cchWideChar, lpMultiByteStr, cbMultiByte);
    if (nSrc < 0)
        return 0;
    const UINT nCodePage = cpi::ResolveCodePage(CodePage);
    LPSTR pDst = cbMultiByte > 0 ? lpMultiByteStr : nullptr;
    if (nCodePage == CP_UTF8) {
        // UTF-8 can encode every character, so a default character has no meaning there and
        // passing either argument is an error.
        if (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        const bool bStrict = (dwFlags & WC_ERR_INVALID_CHARS) != 0;
        return FinishConversion(cpi::EncodeUtf8(lpWideCharStr, nSrc, pDst, cbMultiByte, bStrict), cbMultiByte);
    }
    const cpi::CodePageTable* pTable = cpi::FindCodePageTable(nCodePage);
    if (pTable == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool bUsedDefault = false;
    // A null or empty default becomes "?", so the replacement loop writes at least one byte for
    // each character it cannot encode.
    const char* pszDefault = (lpDefaultChar != nullptr && *lpDefaultChar != 0) ? lpDefaultChar : "?";
    // The default is one character: one byte, or a lead byte and its trail.
    const bool bPair = pTable->lead[static_cast<unsigned char>(pszDefault[0])] && pszDefault[1] != 0;
    // Cuts a longer default down to its first character: "ab" becomes "a" unless that first byte
    // is a lead byte in this code page.
    const char szDefault[3] = {pszDefault[0], bPair ? pszDefault[1] : '\0', '\0'};
    const int nResult = cpi::EncodeWithTable(*pTable, lpWideCharStr, nSrc, pDst, cbMultiByte, szDefault, &bUsedDefault, false);
    if (lpUsedDefaultChar != nullptr)
        *lpUsedDefaultChar = bUsedDefault ? TRUE : FALSE;
    return FinishConversion(nResult, cbMultiByte);
}

BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar)
{
    const UINT nCodePage = cpi::ResolveCodePage(CodePage);
    // Answers without building a table: UTF-8 has no lead bytes in this sense, and
    // FillDecodeTables sets no flag below 0x80.
    if (nCodePage == CP_UTF8 || TestChar < 0x80)
        return FALSE;
    const cpi::CodePageTable* pTable = cpi::FindCodePageTable(nCodePage);
    return (pTable != nullptr && pTable->lead[TestChar]) ? TRUE : FALSE;
}

BOOL IsDBCSLeadByte(BYTE TestChar)
{
    return IsDBCSLeadByteEx(CP_ACP, TestChar);
}
