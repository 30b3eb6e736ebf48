#pragma once
// The words of the sample deck and how they are set: slides of a title and a body, each a
// list of paragraphs of runs in their own face, size and colour, with their bullets.

#include <vector>

#include "platform/base/WinTypes.h"

class CTextEditObj;

enum class SampleBackground { Master, Gradient, Picture, Tiled };
enum class SampleList { None, Symbol, Number, Picture, Chapter };

struct SampleRun {
    const char16_t* pszText;
    const char16_t* pszFace;
    int nPoints;
    COLORREF color;
    bool bBold = false;
    bool bItalic = false;
};

struct SampleParagraph {
    std::vector<SampleRun> runs;
    SampleList list = SampleList::None;
    // 0 left, 1 centred, 2 right.
    BYTE byAlignment = 0;
    // The level of a multi-level list, 0 for the first.
    int nListLevel = 0;
};

struct SampleText {
    std::vector<SampleParagraph> paragraphs;
};

struct SampleSlide {
    SampleBackground background;
    SampleText title;
    SampleText body;
    bool bHalfWidthBody = false;
    // The speaker's notes of the slide, on its notes page.
    const char16_t* pszNotes = u"";
};

// Slide nIndex of the cycle, 0 .. kSampleSlideCount - 1.
const SampleSlide& GetSampleSlide(int nIndex);
// The notes of slide nIndex set as the notes pages show them.
SampleText GetSampleNotes(int nIndex);
// Replaces the text's content with the paragraphs, sets their runs and bullets (picture
// bullets show the picture file given), and lays the text out; FALSE when the text has no
// document.
[[nodiscard]] BOOL FillSampleText(CTextEditObj& text, const SampleText& sample, LPCWSTR pszBulletPicture);
