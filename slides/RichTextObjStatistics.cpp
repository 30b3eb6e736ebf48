// The statistics the file properties show: characters, paragraphs, lines, words and spaces of
// the texts on every page of the container, and its page count.

#include <algorithm>

#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"

namespace rich_text_statistics {

constexpr WCHAR kLineBreak = 0x000B;
constexpr WCHAR kIdeographicSpace = 0x3000;
// From the CJK radicals up, a character is a word of its own, but for the punctuation blocks.
constexpr WCHAR kFirstWideWordChar = 0x2E80;

struct CTextCounts {
    LONG nCharacters = 0;
    LONG nParagraphs = 0;
    LONG nLines = 0;
    LONG nWords = 0;
    LONG nSpaces = 0;
};

bool IsSpace(WCHAR ch)
{
    return ch == u' ' || ch == u'\t' || ch == kIdeographicSpace;
}

bool IsWidePunctuation(WCHAR ch)
{
    return (ch >= 0x3000 && ch <= 0x303F) || (ch >= 0xFF00 && ch <= 0xFF0F) || (ch >= 0xFF1A && ch <= 0xFF20);
}

bool IsWideWord(WCHAR ch)
{
    return ch >= kFirstWideWordChar;
}

void CountText(const CTextEditObj& text, CTextCounts& counts)
{
    const LONG nParagraphsBefore = counts.nParagraphs;
    bool bInWord = false;
    bool bParagraphHasText = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR ch = text.GetCharAt(i);
        if (ch == kParagraphMark || ch == kLineBreak || ch < u' ') {
            bInWord = false;
            if (ch == kParagraphMark && bParagraphHasText)
                ++counts.nParagraphs;
            if (ch == kParagraphMark)
                bParagraphHasText = false;
            continue;
        }
        ++counts.nCharacters;
        bParagraphHasText = true;
        if (IsSpace(ch)) {
            ++counts.nSpaces;
            bInWord = false;
        } else if (IsWidePunctuation(ch)) {
            bInWord = false;
        } else if (IsWideWord(ch)) {
            ++counts.nWords;
            bInWord = false;
        } else if (!bInWord) {
            ++counts.nWords;
            bInWord = true;
        }
    }
    if (bParagraphHasText)
        ++counts.nParagraphs;
    // An empty text has no lines. The rows are those of the last layout, which may not have
    // followed the latest change yet: a paragraph with text is a line at the least.
    const LONG nParagraphs = counts.nParagraphs - nParagraphsBefore;
    if (nParagraphs > 0)
        counts.nLines += std::max(static_cast<LONG>(text.GetRowCount()), nParagraphs);
}

} // namespace rich_text_statistics

LONG CRichTextObj::CountTextStatistic(int nKind) const
{
    using namespace rich_text_statistics;
    if (nKind == kTextStatisticPages)
        return static_cast<LONG>(m_arrPages.size());
    CTextCounts counts;
    for (const auto& pPage : m_arrPages)
        for (CDrawableObj* pObject : pPage->GetObjects())
            if (const CTextEditObj* pText = GetInnerTextObject(pObject))
                CountText(*pText, counts);
    switch (nKind) {
    case kTextStatisticCharacters: return counts.nCharacters;
    case kTextStatisticParagraphs: return counts.nParagraphs;
    case kTextStatisticLines: return counts.nLines;
    case kTextStatisticWords: return counts.nWords;
    case kTextStatisticSpaces: return counts.nSpaces;
    default: return 0;
    }
}
