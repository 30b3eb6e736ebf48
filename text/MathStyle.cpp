/*
 * Splits formula text into runs of one character class and gives each run a font derived for that
 * class. AutoStyleMathText drives it: FindMathStyleRunStart steps back to a run's beginning,
 * GetMathStyleRun measures forward from there, and DeriveFont restyles a copy of the run's font
 * through ApplyMathClassStyle. The class comes from the character and its current font together.
 * Bold, italic, face and the enabled flag come from the current style table, a global pointer that
 * SetMathStyleTable replaces and that falls back to built-in defaults.
 */
#include "text/MathStyle.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "framework/DocData.h"
#include "framework/ILongArray.h"
#include "framework/ILongList.h"
#include "framework/Text.h"
#include "platform/base/File.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "text/FontInfo.h"
#include "text/MathStyleTables.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace math_style {

constexpr int kRecordCount = 11;
// Classes 5 to 14 have a record each, at class minus 4, so they fill records 1 to 10; record 0
// serves all other classes. The three constants have to change together.
constexpr int kFirstOwnRecordClass = 5;
constexpr int kLastOwnRecordClass = 14;
constexpr UINT kIdsTimesNewRoman = 1267;
constexpr LANGID kLangChinesePrc = 2052;
constexpr WCHAR kMinus = 0x2212;

const char16_t* const kMathFace = u"TVL Math";
const char16_t* const kMathFaceCn = u"TVL Math CN";

// The formula editor's defaults: variables italic, everything else upright, operators in the
// math face, every class enabled.
class CDefaultMathStyleTable : public CMathStyleTable {
public:
    CDefaultMathStyleTable()
    {
        for (MATHSTYLERECORD& record : m_records)
            record = MATHSTYLERECORD{};
        m_records[kMathVariable - 4].nItalic = 1;
        std::u16string_view face(kMathFace);
        // The copy brings no terminating zero and relies on the record having been reset above to
        // end the name.
        std::copy(face.begin(), face.end(), m_records[kMathOperator - 4].szFace);
    }
    const MATHSTYLERECORD* GetRecord(int nRecord) override
    {
        // A number out of range gets record 0, not null, because callers use the result without a
        // check. A table set from outside has to keep to this as well.
        return nRecord >= 0 && nRecord < kRecordCount ? &m_records[nRecord] : &m_records[0];
    }

private:
    MATHSTYLERECORD m_records[kRecordCount];
};

// Not owned: nothing here deletes it, so an installed table must live until it is replaced. Null
// means the defaults.
CMathStyleTable* g_pTable = nullptr;

CTextEditObj* AsEditText(CDrawableObj* pText)
{
    // A null object and one that is not edit text both give null, so callers need a single check.
    return dynamic_cast<CTextEditObj*>(pText);
}

BOOL FaceIs(LPCWSTR pszFace, const char16_t* pszName)
{
    return CString(pszFace).CompareNoCase(CString(pszName)) == 0;
}

BOOL FaceBeginsWith(LPCWSTR pszFace, const char16_t* pszPrefix)
{
    return std::u16string_view(pszFace).substr(0, std::u16string_view(pszPrefix).size()) == pszPrefix;
}

BOOL IsAsciiLetter(WCHAR c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

BOOL IsOperatorAscii(WCHAR c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'=';
}

BOOL IsPunctuationAscii(WCHAR c)
{
    return std::u16string_view(u"!,:;?()[]{}").find(c) != std::u16string_view::npos;
}

// The last step shared by the Symbol branch and the other fonts in GetMathAutoStyleClass; nOther
// is the class for characters that none of the tests here claim.
int CommonTail(WCHAR c, int nOther)
{
    if (IsOperatorAscii(c))
        return kMathOperator;
    if (c == u'.')
        return kMathFullStop;
    if (IsPunctuationAscii(c))
        return kMathPunctuation;
    return nOther;
}

WCHAR OperatorForm(WCHAR c)
{
    // The plus and equals signs come back unchanged, which AutoStyleMathText takes to mean that no
    // replacement is needed.
    switch (c) {
    case u'-':
        return kMinus;
    case u'*':
        return 0x00D7;
    case u'/':
        return 0x00F7;
    default:
        return c;
    }
}

// Finds or adds a restyled copy of the font the requested list holds at the position.
int DeriveFont(CTextEditObj* pText, CILongList* pRequested, int nPos, int nClass)
{
    CDocData* pData = pText->GetDocData();
    const CFontInfo* pBase = pText->GetFontInfo(pRequested != nullptr ? pRequested->GetValueAt(nPos) : -1);
    if (pData == nullptr || pBase == nullptr)
        return -1;
    // The style goes onto a copy, since other text may use the same font entry; the document then
    // supplies the index of an equal font or adds one.
    CFontInfo font(*pBase);
    ApplyMathClassStyle(pText, nClass, &font);
    return pData->FindOrAddFontInfo(font, TRUE);
}

} // namespace math_style

CMathStyleTable* GetMathStyleTable()
{
    static math_style::CDefaultMathStyleTable defaults;
    return math_style::g_pTable != nullptr ? math_style::g_pTable : &defaults;
}

void SetMathStyleTable(CMathStyleTable* pTable)
{
    math_style::g_pTable = pTable;
}

// ---- classes and runs

int GetMathAutoStyleClass(CDrawableObj* pTextObject, int nPos)
{
    CTextEditObj* pText = math_style::AsEditText(pTextObject);
    if (pText == nullptr || nPos < 0 || nPos >= pText->GetLength())
        return kMathNoFont;
    const LONG nFont = pText->GetFontList().GetValueAt(nPos);
    if (nFont < 0)
        return kMathNoFont;
    const WCHAR c = pText->GetCharAt(nPos);
    if (c == 0x0020 || c == 0x3000)
        return kMathSpace;
    // Greek is told by its code here, before the operator test. What is left over, a Cyrillic
    // letter for instance, counts as kMathChinese.
    if (c > 0x00FF) {
        if (c >= 0x03B1 && c <= 0x03C9)
            return kMathGreekSmall;
        if (c >= 0x0391 && c <= 0x03A9)
            return kMathGreekCapital;
        return IsMathOperatorChar(c) ? kMathOperator : kMathChinese;
    }
    const CFontInfo* pFont = pText->GetFontInfo(nFont);
    LPCWSTR pszFace = pFont != nullptr ? pFont->GetFaceName() : u"";
    const BOOL bDigit = c >= u'0' && c <= u'9';
    // Symbol draws Greek shapes at the Latin letter codes, so the font decides: an a in this face
    // is a small Greek letter, in another face it is kMathLatin.
    if (math_style::FaceIs(pszFace, u"Symbol")) {
        if (c >= u'a' && c <= u'z')
            return kMathGreekSmall;
        if (c >= u'A' && c <= u'Z')
            return kMathGreekCapital;
        return bDigit ? kMathDigit : math_style::CommonTail(c, kMathSymbolFace);
    }
    const BOOL bMathFace = math_style::FaceIs(pszFace, u"QX Extra") || math_style::FaceIs(pszFace, u"TVL Math") ||
                           math_style::FaceIs(pszFace, u"TVL Math CN");
    if (c >= 0x0009 && c <= 0x0011)
        return kMathControl;
    if (bDigit)
        return kMathDigit;
    if (math_style::IsAsciiLetter(c))
        return kMathLatin;
    return math_style::CommonTail(c, bMathFace ? kMathSymbolFace : kMathOther);
}

int FindMathStyleRunStart(CDrawableObj* pTextObject, int nPos)
{
    CTextEditObj* pText = math_style::AsEditText(pTextObject);
    if (pText == nullptr || nPos <= 0)
        return 0;
    // Stepping back matters when an edit falls inside a run: in 12ab, position 3 leads back to 2,
    // so that a and b are judged together.
    const int nClass = GetMathAutoStyleClass(pText, nPos);
    switch (nClass) {
    case kMathSpace:
    case kMathControl:
    case kMathOperator:
    case kMathFullStop:
    case kMathPunctuation:
        return nPos;
    case kMathLatin:
    case kMathChinese:
    case kMathDigit:
    case kMathGreekSmall:
    case kMathGreekCapital:
    case kMathOther:
        while (nPos > 0 && GetMathAutoStyleClass(pText, nPos - 1) == nClass)
            --nPos;
        return nPos;
    case kMathSymbolFace: {
        const LONG nFont = pText->GetFontList().GetValueAt(nPos);
        // Symbol runs also break where the font changes. One font is derived from the run's first
        // character, and ApplyMathClassStyle may keep its face, so a mixed run would redraw some
        // characters in the wrong face.
        while (nPos > 0 && GetMathAutoStyleClass(pText, nPos - 1) == kMathSymbolFace &&
               pText->GetFontList().GetValueAt(nPos - 1) == nFont)
            --nPos;
        return nPos;
    }
    default:
        // A character without a font is stepped over. At the end of the text this gives a position
        // past it, and the caller's loop doesn't start.
        return nPos + 1;
    }
}

int GetMathStyleRun(CDrawableObj* pTextObject, int nPos, int* pClass)
{
    CTextEditObj* pText = math_style::AsEditText(pTextObject);
    *pClass = kMathNoFont;
    if (pText == nullptr || nPos < 0 || nPos >= pText->GetLength())
        return 0;
    const int nLength = pText->GetLength();
    // Only characters from nPos onwards are looked at, so a position inside a run yields just the
    // rest of it.
    const int nClass = GetMathAutoStyleClass(pText, nPos);
    *pClass = nClass;
    int nEnd = nPos + 1;
    switch (nClass) {
    case kMathLatin: {
        while (nEnd < nLength && GetMathAutoStyleClass(pText, nEnd) == kMathLatin)
            ++nEnd;
        // The run and the character after it are searched for the function names.
        const int nCopy = std::min(nEnd + 1, nLength) - nPos;
        std::u16string copy;
        for (int i = 0; i < nCopy; ++i)
            copy.push_back(pText->GetCharAt(nPos + i));
        size_t nEarliest = std::u16string::npos;
        // The first name found at the very start wins at once, so in the table a longer name must
        // stand before one that it begins with, as sinh before sin.
        for (const char16_t* pszName : math_tables::kFunctionNames) {
            const size_t nAt = copy.find(pszName);
            if (nAt == 0) {
                *pClass = kMathFunction;
                return static_cast<int>(std::u16string_view(pszName).size());
            }
            // npos is the largest value, so a name that isn't found never lowers the minimum.
            nEarliest = std::min(nEarliest, nAt);
        }
        *pClass = kMathVariable;
        const int nRun = nEnd - nPos;
        // Letters before a name form a variable run that stops where the name begins. If the table
        // has sin, xsin gives a run of 1 as kMathVariable, and the next call gives 3 as
        // kMathFunction.
        return nEarliest == std::u16string::npos ? nRun : std::min(nRun, static_cast<int>(nEarliest));
    }
    case kMathChinese:
    case kMathDigit:
    case kMathGreekSmall:
    case kMathGreekCapital:
        while (nEnd < nLength && GetMathAutoStyleClass(pText, nEnd) == nClass)
            ++nEnd;
        return nEnd - nPos;
    case kMathSymbolFace: {
        const LONG nFont = pText->GetFontList().GetValueAt(nPos);
        while (nEnd < nLength && GetMathAutoStyleClass(pText, nEnd) == kMathSymbolFace &&
               pText->GetFontList().GetValueAt(nEnd) == nFont)
            ++nEnd;
        return nEnd - nPos;
    }
    // The remaining classes are handed out one character at a time, so a row of operators is
    // styled sign by sign.
    default:
        return 1;
    }
}

const MATHSTYLERECORD* GetMathStyleRecord(int nClass)
{
    // Class 5 reads record 1 and class 14 record 10.
    const int nRecord =
        nClass >= math_style::kFirstOwnRecordClass && nClass <= math_style::kLastOwnRecordClass ? nClass - 4 : 0;
    return GetMathStyleTable()->GetRecord(nRecord);
}

int IsMathStyleEnabled(int nClass)
{
    // Classes without a record of their own share the flag of record 0, so clearing it stops
    // styling at any of them.
    return GetMathStyleRecord(nClass)->bEnabled;
}

int ApplyMathClassStyle(CDrawableObj* /*pText*/, int nClass, CFontInfo* pFont)
{
    const MATHSTYLERECORD* pRecord = GetMathStyleRecord(nClass);
    pFont->SetBold(pRecord->bBold);
    // An empty face in the record leaves the font's own face in place. The switch below runs
    // afterwards and may still override what is set here.
    if (pRecord->szFace[0] != 0) {
        pFont->SetFaceName(pRecord->szFace);
        // Any face of the math family is brought to the one for the user's interface language, so
        // TVL Math CN in a record becomes TVL Math on a system that isn't set to Chinese (PRC).
        if (math_style::FaceBeginsWith(pFont->GetFaceName(), math_style::kMathFace))
            pFont->SetFaceName(GetUserDefaultUILanguage() == math_style::kLangChinesePrc ? math_style::kMathFaceCn
                                                                                       : math_style::kMathFace);
    }
    pFont->SetItalic(pRecord->nItalic);
    switch (nClass) {
    case kMathLatin:
    case kMathDigit:
    case kMathVariable:
    case kMathFunction:
    case kMathPunctuation:
    case kMathOther: {
        CString strFace;
        // These classes take the text face whatever the record names; the literal stands in when
        // the string resource can't be loaded.
        if (!strFace.LoadString(math_style::kIdsTimesNewRoman))
            strFace = u"Times New Roman";
        pFont->SetFaceName(strFace);
        break;
    }
    case kMathOperator:
        // An operator keeps its face only if that belongs to the math family.
        if (!math_style::FaceBeginsWith(pFont->GetFaceName(), math_style::kMathFace))
            pFont->SetFaceName(math_style::kMathFace);
        break;
    case kMathChinese:
    case kMathSymbolFace:
    case kMathGreekSmall:
    case kMathGreekCapital:
        break;
    default:
        // The classes left over stay upright even if record 0 asks for italic.
        if (pFont->GetItalic() != 0)
            pFont->SetItalic(0);
        break;
    }
    return 1;
}

int AutoStyleMathText(CDrawableObj* pTextObject, int nStart, int nLength)
{
    CTextEditObj* pText = math_style::AsEditText(pTextObject);
    if (pText == nullptr)
        return 0;
    // Styling that is switched off counts as success; 0 is kept for a wrong object, a bad or empty
    // range, or a disabled class.
    if (!pText->IsMathStylingOn())
        return 1;
    const int L = pText->GetLength();
    if (nStart < 0 || nStart > L)
        return 0;
    // A range past the end is cut: start 8 and length 5 in 10 characters leave 2. A negative
    // length means up to the end of the text.
    if (nLength >= 0 && nStart + nLength > L)
        nLength = L - nStart;
    if (nLength == 0 || (nLength < 0 && nStart == L))
        return 0;
    const int nEnd = nLength < 0 ? L : nStart + nLength;
    // This may lie before nStart, since a run is styled whole. For the same reason the last run
    // may reach beyond nEnd.
    int b = FindMathStyleRunStart(pText, nStart);
    int nResult = 1;
    while (b < nEnd) {
        int nClass = 0;
        const int nRun = GetMathStyleRun(pText, b, &nClass);
        // A run of no length would leave b where it is and the loop would never end.
        if (nRun <= 0)
            break;
        // The first disabled class ends the whole pass with 0, not just its own run; runs styled
        // before it keep their new fonts.
        if (!IsMathStyleEnabled(nClass)) {
            nResult = 0;
            break;
        }
        if (nClass == kMathChinese) {
            // Chinese text takes its base font from the Asian list, Latin classes theirs from the
            // Latin list. The result also goes into GetFontList, which GetMathAutoStyleClass reads
            // on the next pass.
            const int nFont = math_style::DeriveFont(pText, pText->GetAsianFontList(), b, nClass);
            pText->GetAsianFontList()->SetValue(b, nRun, nFont);
            pText->GetFontList().SetValue(b, nRun, nFont);
        } else if (nClass == kMathOperator) {
            for (int i = b; i < b + nRun; ++i) {
                const WCHAR c = pText->GetCharAt(i);
                if (math_style::IsOperatorAscii(c) && math_style::OperatorForm(c) != c) {
                    WCHAR chForm = math_style::OperatorForm(c);
                    // One character replaces one, so b, nRun and nEnd still hold after the change.
                    pText->GetText()->Replace(i, 1, &chForm, 1);
                }
            }
            const int nFont = math_style::DeriveFont(pText, pText->GetLatinFontList(), b, nClass);
            pText->GetAsianFontList()->SetValue(b, nRun, nFont);
            pText->GetFontList().SetValue(b, nRun, nFont);
        } else if (nClass != 4 && nClass != kMathFullStop && nClass > kMathControl) {
            const int nFont = math_style::DeriveFont(pText, pText->GetLatinFontList(), b, nClass);
            pText->GetLatinFontList()->SetValue(b, nRun, nFont);
            pText->GetFontList().SetValue(b, nRun, nFont);
        }
        // Classes that no branch takes, such as kMathFullStop, are passed over with their fonts as
        // they were.
        b += nRun;
    }
    // Reached after an early stop as well, because earlier runs may already have new fonts or
    // characters.
    pText->MergeEqualRuns();
    pText->RestyleRange(nStart, nEnd - nStart);
    return nResult;
}
