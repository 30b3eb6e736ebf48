// The character services of math styling: line-break classes, operator spacing, the maps of
// the old symbol faces and the conversion of their runs, the repair of font runs, and the
// journal's write at an offset.

#include "text/MathStyle.h"

#include <algorithm>
#include <bitset>
#include <string_view>

#include "framework/DocData.h"
#include "framework/ILongArray.h"
#include "framework/ILongList.h"
#include "framework/Text.h"
#include "platform/base/File.h"
#include "text/FontInfo.h"
#include "text/MathStyleTables.h"
#include "text/TextDocSite.h"

namespace math_chars {

constexpr WCHAR kMinus = 0x2212;
const char16_t* const kMathFace = u"TVL Math";

BOOL FaceBeginsWith(LPCWSTR pszFace, const char16_t* pszPrefix)
{
    // substr stops at the end of a shorter face name, which then compares unequal. The comparison
    // is case-sensitive, and a longer name such as TVL Math CN matches the prefix TVL Math.
    return std::u16string_view(pszFace).substr(0, std::u16string_view(pszPrefix).size()) == pszPrefix;
}

BOOL IsAsciiLetter(WCHAR c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace math_chars


// ---- character services

int GetLineBreakClass(WCHAR c)
{
    // The tests run from special to general and the first match decides. The ideographic space
    // 0x3000 has to be caught here, since the range test near the end would call it an ideograph.
    if (c == 0x0020 || c == 0x3000)
        return kBreakSpace;
    if (c < 0x0100) {
        if (c >= 0x0009 && c <= 0x0011)
            return kBreakControl;
        if (c == u'-')
            return kBreakHyphen;
        if (c >= u'0' && c <= u'9')
            return kBreakDigit;
        if (math_chars::IsAsciiLetter(c))
            return kBreakLetter;
        if (std::u16string_view(u"!),.:;?]}").find(c) != std::u16string_view::npos || c == 0x82 || c == 0x84 ||
            c == 0x85 || c == 0x92 || (c >= 0x94 && c <= 0x97))
            return kBreakClosing;
        if (c == u'(' || c == u'[' || c == u'{' || c == 0x91 || c == 0x93)
            return kBreakOpening;
        return kBreakLetter;
    }
    static constexpr std::u16string_view kClosing =
        u"\u3001\u3002\u02C9\u02C7\u3003\u3005\u2014\uFF5E\u2016\u2026\u2019\u201D\u3015\u3009\u300B\u300D\u300F"
        u"\u3017\u3011\u2236\uFF01\uFF02\uFF07\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF40\uFF5C\uFF5D";
    static constexpr std::u16string_view kOpening =
        u"\u2018\u201C\u3014\u3008\u300A\u300C\u300E\u3016\u3010\uFF08\uFF3B\uFF5B";
    // Both lists come before the range test because many of their characters lie inside it: U+3001
    // would otherwise count as an ideograph and could begin a line.
    if (kClosing.find(c) != std::u16string_view::npos)
        return kBreakClosing;
    if (kOpening.find(c) != std::u16string_view::npos)
        return kBreakOpening;
    // U+4E2D is an ideograph by this range, while a Cyrillic letter such as U+0416 lies below it
    // and breaks like a Latin one.
    if ((c >= 0x2302 && c <= 0xFAFF) || c >= 0xFF00)
        return kBreakIdeograph;
    return kBreakLetter;
}

BOOL IsMathOperatorChar(WCHAR c)
{
    return c > 0x00FF && (c == math_chars::kMinus || (c >= 0x2000 && c <= 0x2BFF));
}

WCHAR MapCharByTable(WCHAR ch, const WORD* pTable)
{
    // The table is a row of pairs, source then replacement, ended by a zero source. The first
    // matching pair wins, and a character without one comes back unchanged.
    for (const WORD* p = pTable; p[0] != 0; p += 2) {
        if (p[0] == ch)
            return static_cast<WCHAR>(p[1]);
    }
    return ch;
}

const WORD* GetSymbolFontTable()
{
    return math_tables::kSymbolMap;
}

const WORD* GetExtraFontTable()
{
    return math_tables::kExtraMap;
}

BOOL GetMathCharSpacing(const CFontInfo* pFont, WCHAR ch, double* pBefore, double* pAfter)
{
    // Layout asks for every character, and most are in no entry: a map of the characters that
    // may be says so at once. Of ASCII only brackets, signs and relations are looked up.
    static const std::bitset<0x10000> s_looked = [] {
        // Built once, on the first call. One bit for each of the 65536 WCHAR values means test
        // can't go out of range. An ASCII entry outside the listed signs gets no bit, so adding
        // one to kSpacing has no effect unless the list here grows too.
        std::bitset<0x10000> bits;
        for (const math_tables::MATHSPACING& entry : math_tables::kSpacing) {
            if (entry.ch >= 0x80 || std::u16string_view(u"()[]{}+=<>").find(entry.ch) != std::u16string_view::npos)
                bits.set(entry.ch);
        }
        return bits;
    }();
    if (!s_looked.test(ch)) {
        *pBefore = 0;
        *pAfter = 0;
        return FALSE;
    }
    for (const math_tables::MATHSPACING& entry : math_tables::kSpacing) {
        if (entry.ch != ch)
            continue;
        // An entry with a face prefix counts only for fonts of that family, and without a font it
        // never does. The search goes on after a mismatch, so a later entry for the same character
        // can still apply; entries tied to a face must therefore stand before a general one.
        if (entry.pszFacePrefix != nullptr &&
            (pFont == nullptr || !math_chars::FaceBeginsWith(pFont->GetFaceName(), entry.pszFacePrefix)))
            continue;
        *pBefore = entry.dBefore;
        *pAfter = entry.dAfter;
        return TRUE;
    }
    *pBefore = 0;
    *pAfter = 0;
    return FALSE;
}

int ConvertSymbolFontRuns(const CText* pText, CILongList* pFontList, CDocData* pData)
{
    const int nLength = pText->GetLength();
    // Empty text needs no conversion and counts as done, even without a document; only text that
    // has characters needs pData to look up fonts.
    if (nLength == 0)
        return 1;
    if (pData == nullptr)
        return 0;
    CILongArray runs;
    const int nRuns = pFontList->GetRuns(0, nLength, &runs);
    auto* pChars = const_cast<LPWSTR>(pText->GetData());
    for (int r = nRuns - 1; r >= 0; --r) {
        const LONG nIndex = runs[r].nValue;
        const CFontInfo* pFont = nIndex >= 0 ? pData->GetFontInfo(nIndex) : nullptr;
        if (pFont == nullptr)
            continue;
        const std::u16string_view face(pFont->GetFaceName());
        const WORD* pTable = face == u"Symbol" ? GetSymbolFontTable() : face == u"QX Extra" ? GetExtraFontTable() : nullptr;
        if (pTable == nullptr)
            continue;
        // Working on a copy keeps the run's other font properties and leaves the document's
        // existing entry alone for other text that uses it.
        CFontInfo math(*pFont);
        math.SetFaceName(math_chars::kMathFace);
        // A run ends where the next begins, the last one at the end of the text: starts 0, 5 and 9
        // in 12 characters give 0-4, 5-8 and 9-11. Each character is replaced by exactly one, so
        // these positions stay valid.
        const int nEnd = r + 1 < nRuns ? runs[r + 1].nStart : nLength;
        for (int i = std::max<int>(runs[r].nStart, 0); i < nEnd && i < nLength; ++i)
            pChars[i] = MapCharByTable(pChars[i], pTable);
        runs[r].nValue = pData->FindOrAddFontInfo(math, TRUE);
    }
    // The loop changes only the local copy of the runs; the list gets them all here in one step.
    pFontList->ReplaceRuns(0, nLength, &runs);
    return 1;
}

int RepairFontRuns(CDocData* pData, int nStart, int nCount, CILongList* pList)
{
    constexpr DWORD kFirstRepairedVersion = 0x08070101;
    if (pList == nullptr || pList->GetCount() == 0 || nCount <= 0)
        return 0;
    // Text from a writer at or above this version is left alone unless it came in the paste
    // format. Without a document the version can't be asked, and the repair goes ahead.
    if (pData != nullptr && pData->GetWriterVersion() >= kFirstRepairedVersion && !GetTextViewSite()->IsQuintorPasteFormat())
        return 0;
    CILongArray runs;
    const int nRuns = pList->GetRuns(nStart, nCount, &runs);
    if (nRuns == 0)
        return 0;
    CILongArray kept;
    for (int i = 0; i < nRuns; ++i) {
        // Dropping a run with a negative font lets the one before it extend over the gap. The
        // first run has none before it, so it stays and is mended below.
        if (i > 0 && runs[i].nValue < 0)
            continue;
        kept.SetAtGrow(kept.GetSize(), runs[i]);
    }
    // Later runs in kept all have valid fonts, so the second can lend its own. Fonts -1, 7, -1 at
    // 0, 4, 9 become 7 at 0 and 7 at 4; a lone -1 becomes font 0.
    if (kept[0].nValue < 0)
        kept[0].nValue = kept.GetSize() > 1 ? kept[1].nValue : 0;
    return pList->ReplaceRuns(nStart, nCount, &kept);
}

DWORD WriteFileAt(CFile* pFile, DWORD nOffset, const void* pBuffer, UINT nCount)
{
    // The position is put back after the write, so a caller that is appending can patch an earlier
    // place and carry on. The result is that restored position, not the number of bytes written.
    const DWORD nSaved = static_cast<DWORD>(pFile->GetPosition());
    pFile->Seek(nOffset, CFile::begin);
    pFile->Write(pBuffer, nCount);
    return static_cast<DWORD>(pFile->Seek(nSaved, CFile::begin));
}
