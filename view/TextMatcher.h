#pragma once
// Finds a search text in a run of characters under the options of a find request: case,
// full-width and half-width forms, whole words. Folding maps one unit to one unit, so a match
// is always as long as the search text.

#include <vector>

#include "platform/base/WinTypes.h"

class CTextMatcher {
public:
    // nFlags takes the find request's option bits (match case, distinguish widths, whole word).
    CTextMatcher(const WCHAR* pszPattern, int nLength, int nFlags);

    int GetLength() const { return static_cast<int>(m_arrPattern.size()); }
    BOOL IsEmpty() const { return m_arrPattern.empty() ? TRUE : FALSE; }
    // Whether the text holds a match that starts at nPos.
    BOOL MatchesAt(const WCHAR* pText, int nTextLength, int nPos) const;
    // The start of the first match at or after nFrom; -1 when there is none.
    int FindForward(const WCHAR* pText, int nTextLength, int nFrom) const;
    // The start of the last match that ends at or before nTo; -1 when there is none.
    int FindBackward(const WCHAR* pText, int nTextLength, int nTo) const;

    // The unit the comparison sees for ch under the flags.
    static WCHAR Fold(WCHAR ch, int nFlags);
    // Letters and digits of any script but the ideographs, and the underscore.
    static BOOL IsWordChar(WCHAR ch);

private:
    BOOL IsWholeWordAt(const WCHAR* pText, int nTextLength, int nPos) const;

    std::vector<WCHAR> m_arrPattern;   // folded
    int m_nFlags = 0;
};
