#include "samples/SampleDeckFormulas.h"

#include <iterator>
#include <string>

#include "app/QLDoc.h"
#include "formula/Equation.h"
#include "framework/ObjCreate.h"
#include "samples/SampleDeckText.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"

namespace {

struct SampleFormula {
    size_t nParagraph;
    size_t nRunsBefore;   // the formula follows this many runs of its paragraph
    WORD wTypeId;
    const char16_t* pszFirst;
    const char16_t* pszSecond;
    // A formula of this type with the two texts in the first slot instead, when not 0.
    WORD wInnerTypeId = 0;
};

// In text order: n = c / v = (sin i / sin r) in tall parentheses; the square root of 2, the
// cube root of 27 and the absolute value of x; 936 under a long division bow with the quotient 312
// above it, and its check under an over-brace with its label; the answer in a box, and a
// ring before "CH₃"; the law of refraction with its indices as subscripts.
const SampleFormula kRefractiveIndexFormulas[] = {
    {0, 1, 31201, u"c", u"v"},
    {0, 2, 31101, u"sin i", u"sin r", 31201},
    {1, 1, 31207, u"2", nullptr},
    {1, 2, 31208, u"27", u"3"},
    {1, 3, 31105, u"x", nullptr},
    {2, 1, 31210, u"312", u"936"},
    {2, 2, 31115, u"验算", u"312 × 3 = 936"},
    {3, 1, 31215, u"n ≈ 1.33", nullptr},
    {3, 2, 32010, u"CH₃", nullptr},
    {4, 1, 31302, u"1", nullptr},
    {4, 2, 31302, u"1", nullptr},
    {4, 3, 31302, u"2", nullptr},
    {4, 4, 31302, u"2", nullptr},
};

void TypeInto(CDrawableObj* pSlot, const char16_t* pszText)
{
    if (pSlot != nullptr && pszText != nullptr)
        pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText),
                                 static_cast<LPARAM>(std::char_traits<char16_t>::length(pszText)));
}

int LengthOf(const char16_t* psz)
{
    return static_cast<int>(std::char_traits<char16_t>::length(psz));
}

// The position after the runs, counted in the text the slide's table fills.
int PositionAfterRuns(const SampleText& text, size_t nParagraph, size_t nRuns)
{
    int nAt = 0;
    for (size_t i = 0; i < nParagraph && i < text.paragraphs.size(); ++i) {
        for (const SampleRun& run : text.paragraphs[i].runs)
            nAt += LengthOf(run.pszText);
        ++nAt;   // the paragraph mark
    }
    if (nParagraph < text.paragraphs.size())
        for (size_t i = 0; i < nRuns && i < text.paragraphs[nParagraph].runs.size(); ++i)
            nAt += LengthOf(text.paragraphs[nParagraph].runs[i].pszText);
    return nAt;
}

} // namespace

CEquation* NewSampleFormula(CQLDoc& doc, WORD wTypeId, const char16_t* pszFirst, const char16_t* pszSecond)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = wTypeId;
    auto* pFormula = dynamic_cast<CEquation*>(CreateDrawableObject(&doc, &create));
    if (pFormula == nullptr)
        return nullptr;
    TypeInto(pFormula->GetSlot(0), pszFirst);
    TypeInto(pFormula->GetSlot(1), pszSecond);
    return pFormula;
}

BOOL InsertSampleFormula(CQLDoc& doc, CTextEditObj& body, int nAt, WORD wTypeId, const char16_t* pszFirst,
                         const char16_t* pszSecond)
{
    return InsertSampleFormula(body, nAt, NewSampleFormula(doc, wTypeId, pszFirst, pszSecond));
}

BOOL InsertSampleFormula(CTextEditObj& body, int nAt, CEquation* pFormula)
{
    if (pFormula == nullptr)
        return FALSE;
    // The slots take the text's font, each template at its own scale.
    if (CFontInfo* pFont = body.GetFontAt(nAt - 1))
        pFormula->SendObjectMessage(kMsgWholeTextFont, reinterpret_cast<WPARAM>(pFont), kFontApplyFace | kFontApplyHeight);
    body.MoveCaretTo(nAt, FALSE, 0);
    body.SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pFormula));
    return TRUE;
}

BOOL AddRefractiveIndexFormulas(CQLDoc& doc, CTextEditObj& body, const SampleText& text)
{
    // From the last place back, so that the places before it stay where the table counts them.
    for (auto it = std::rbegin(kRefractiveIndexFormulas); it != std::rend(kRefractiveIndexFormulas); ++it) {
        const int nAt = PositionAfterRuns(text, it->nParagraph, it->nRunsBefore);
        if (it->wInnerTypeId == 0) {
            if (!InsertSampleFormula(doc, body, nAt, it->wTypeId, it->pszFirst, it->pszSecond))
                return FALSE;
            continue;
        }
        CEquation* pOuter = NewSampleFormula(doc, it->wTypeId, nullptr, nullptr);
        CEquation* pInner = NewSampleFormula(doc, it->wInnerTypeId, it->pszFirst, it->pszSecond);
        if (pOuter == nullptr || pInner == nullptr) {
            for (CEquation* pMade : {pOuter, pInner})
                if (pMade != nullptr)
                    DestroyDrawableObject(pMade);
            return FALSE;
        }
        pOuter->GetSlot(0)->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pInner));
        if (!InsertSampleFormula(body, nAt, pOuter))
            return FALSE;
    }
    body.MoveCaretTo(0, TRUE, 0);
    return TRUE;
}
