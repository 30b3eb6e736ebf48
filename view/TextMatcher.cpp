/*
 * Compares a search pattern with text after folding both unit by unit, so that case and full-width
 * forms can be ignored. The constructor folds the pattern once; MatchesAt folds the text with the
 * same flags as it goes and, if asked, checks the word boundaries. FindForward and FindBackward
 * try one start after another through MatchesAt, which also refuses an empty pattern or null text.
 */
#include "view/TextMatcher.h"

#include "view/FindReplaceRequest.h"

namespace text_matcher {

constexpr WCHAR kFullWidthFirst = 0xFF01;
constexpr WCHAR kFullWidthLast = 0xFF5E;
// 0xFEE0, the distance from ASCII to the full-width forms: 0xFF21 less 0xFEE0 is 0x41, the letter
// A.
constexpr WCHAR kFullWidthOffset = 0xFF01 - 0x21;
constexpr WCHAR kIdeographicSpace = 0x3000;

WCHAR ToHalfWidth(WCHAR ch)
{
    if (ch >= kFullWidthFirst && ch <= kFullWidthLast)
        return static_cast<WCHAR>(ch - kFullWidthOffset);
    if (ch == kIdeographicSpace)
        return u' ';
    return ch;
}

BOOL InRange(WCHAR ch, WCHAR first, WCHAR last) { return ch >= first && ch <= last ? TRUE : FALSE; }

// Simple lower-case mapping of the Latin, full-width Latin, Greek and Cyrillic capitals.
WCHAR ToLower(WCHAR ch)
{
    // The full-width capitals count when widths are distinguished, since ToHalfWidth has not run
    // then.
    if (InRange(ch, u'A', u'Z') || InRange(ch, 0xFF21, 0xFF3A))
        return static_cast<WCHAR>(ch + 0x20);
    // 0x00D7 is the multiplication sign. 0x03A2 has no letter, and adding 0x20 would turn it into
    // 0x03C2, the final sigma.
    if ((InRange(ch, 0x00C0, 0x00DE) && ch != 0x00D7) || InRange(ch, 0x0391, 0x03AB) || InRange(ch, 0x0410, 0x042F))
        return ch == 0x03A2 ? ch : static_cast<WCHAR>(ch + 0x20);
    if (InRange(ch, 0x0400, 0x040F))
        return static_cast<WCHAR>(ch + 0x50);
    // Latin Extended-A pairs capitals and small letters on even and odd codes.
    if (InRange(ch, 0x0100, 0x0137) || InRange(ch, 0x014A, 0x0177))
        return static_cast<WCHAR>(ch | 1);
    return ch;
}

} // namespace text_matcher

CTextMatcher::CTextMatcher(const WCHAR* pszPattern, int nLength, int nFlags) : m_nFlags(nFlags)
{
    if (pszPattern == nullptr || nLength <= 0)
        return;
    m_arrPattern.reserve(static_cast<size_t>(nLength));
    for (int i = 0; i < nLength; ++i)
        m_arrPattern.push_back(Fold(pszPattern[i], nFlags));
}

// Width goes first, so 0xFF21 becomes A and then a; with widths kept apart it becomes 0xFF41.
WCHAR CTextMatcher::Fold(WCHAR ch, int nFlags)
{
    if (!(nFlags & kFindDistinguishWidth))
        ch = text_matcher::ToHalfWidth(ch);
    if (!(nFlags & kFindMatchCase))
        ch = text_matcher::ToLower(ch);
    return ch;
}

BOOL CTextMatcher::IsWordChar(WCHAR ch)
{
    using text_matcher::InRange;
    ch = text_matcher::ToHalfWidth(ch);
    if (InRange(ch, u'0', u'9') || InRange(ch, u'A', u'Z') || InRange(ch, u'a', u'z') || ch == u'_')
        return TRUE;
    // Latin-1 letters (not the multiplication and division signs), Latin Extended, Greek,
    // Cyrillic.
    if (InRange(ch, 0x00C0, 0x024F))
        return ch != 0x00D7 && ch != 0x00F7 ? TRUE : FALSE;
    return InRange(ch, 0x0370, 0x03FF) || InRange(ch, 0x0400, 0x04FF) ? TRUE : FALSE;
}

// A boundary fails only when the units on both sides of it are word characters: cat is refused in
// cats but found in cat-like. Needs the non-empty, in-range match that MatchesAt has established.
BOOL CTextMatcher::IsWholeWordAt(const WCHAR* pText, int nTextLength, int nPos) const
{
    const int nEnd = nPos + GetLength();
    if (nPos > 0 && IsWordChar(pText[nPos - 1]) && IsWordChar(pText[nPos]))
        return FALSE;
    if (nEnd < nTextLength && IsWordChar(pText[nEnd - 1]) && IsWordChar(pText[nEnd]))
        return FALSE;
    return TRUE;
}

BOOL CTextMatcher::MatchesAt(const WCHAR* pText, int nTextLength, int nPos) const
{
    // A pattern longer than the text makes the limit negative, so every nPos is refused.
    if (IsEmpty() || pText == nullptr || nPos < 0 || nPos > nTextLength - GetLength())
        return FALSE;
    for (int i = 0; i < GetLength(); ++i) {
        if (Fold(pText[nPos + i], m_nFlags) != m_arrPattern[static_cast<size_t>(i)])
            return FALSE;
    }
    return (m_nFlags & kFindWholeWord) ? IsWholeWordAt(pText, nTextLength, nPos) : TRUE;
}

int CTextMatcher::FindForward(const WCHAR* pText, int nTextLength, int nFrom) const
{
    for (int nPos = nFrom < 0 ? 0 : nFrom; nPos <= nTextLength - GetLength(); ++nPos) {
        if (MatchesAt(pText, nTextLength, nPos))
            return nPos;
    }
    return -1;
}

int CTextMatcher::FindBackward(const WCHAR* pText, int nTextLength, int nTo) const
{
    if (nTo > nTextLength)
        nTo = nTextLength;
    // With nTo 10 and a length of 3 the first start tried is 7; a negative start ends the search
    // at once.
    for (int nPos = nTo - GetLength(); nPos >= 0; --nPos) {
        if (MatchesAt(pText, nTextLength, nPos))
            return nPos;
    }
    return -1;
}
