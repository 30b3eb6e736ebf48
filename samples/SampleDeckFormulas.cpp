#include "samples/SampleDeckFormulas.h"

#include <iterator>
#include <string>

#include "app/QLDoc.h"
#include "formula/Equation.h"
#include "formula/MetrixEqu.h"
#include "framework/ObjCreate.h"
#include "samples/SampleDeckText.h"
#include "text/FontInfo.h"
#include "text/MathStyle.h"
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
    const char16_t* pszThird = nullptr;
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

// The text is styled by the text library's own math style table while it is typed, so the deck
// does not depend on whether an application has installed the formula editor's table in the
// process before (that one sets the variables in Times New Roman as well as italic).
void TypeInto(CDrawableObj* pSlot, const char16_t* pszText)
{
    if (pSlot == nullptr || pszText == nullptr)
        return;
    CMathStyleTable* pInstalled = GetMathStyleTable();
    SetMathStyleTable(nullptr);
    pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText),
                             static_cast<LPARAM>(std::char_traits<char16_t>::length(pszText)));
    SetMathStyleTable(pInstalled);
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

// n₁ sin θ₁ = n₂ sin θ₂ with subscript indices; the integral of sin x from 0 to π; the sum of
// i from 1 to n; the vector from A to B under its arrow. The matrix and the table follow.
const SampleFormula kSnellsLawFormulas[] = {
    {0, 1, 31302, u"1", nullptr},
    {0, 2, 31302, u"1", nullptr},
    {0, 3, 31302, u"2", nullptr},
    {0, 4, 31302, u"2", nullptr},
    {1, 1, 31502, u"sin x dx", u"0", 0, u"π"},
    {2, 1, 31403, u"i", u"i = 1", 0, u"n"},
    {3, 1, 31607, u"AB", nullptr},
};

BOOL AddTableFormulas(CQLDoc& doc, CTextEditObj& body, const SampleText& text, const SampleFormula* pBegin,
                      const SampleFormula* pEnd);

// The identity matrix in square brackets and a table of two angles of incidence and refraction.
constexpr WORD kSquareBrackets = 31102;
constexpr WORD kTwoByTwoMatrix = 31803;
constexpr WORD kSimpleTable = 31813;
constexpr size_t kMatrixParagraph = 4;
constexpr size_t kTableParagraph = 5;
const char16_t* const kMatrixCells[] = {u"1", u"0", u"0", u"1"};
const char16_t* const kAngleCells[] = {u"入射角", u"30°", u"60°", u"折射角", u"22°", u"41°"};
constexpr int kAngleRows = 2;
constexpr int kAngleColumns = 3;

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
    return AddTableFormulas(doc, body, text, std::begin(kRefractiveIndexFormulas), std::end(kRefractiveIndexFormulas));
}

namespace {

// A grid of the type with its cells typed in row order; a table is given its counts first.
CEquation* NewSampleGrid(CQLDoc& doc, WORD wTypeId, int nRows, int nColumns, const char16_t* const* ppszCells)
{
    auto* pGrid = dynamic_cast<CMetrixGridEqu*>(NewSampleFormula(doc, wTypeId, nullptr, nullptr));
    if (pGrid == nullptr)
        return nullptr;
    if (pGrid->GetSlotCount() != nRows * nColumns && !pGrid->MakeCells(nRows, nColumns)) {
        DestroyDrawableObject(pGrid);
        return nullptr;
    }
    for (int i = 0; i < nRows * nColumns; ++i)
        TypeInto(pGrid->GetSlot(i), ppszCells[i]);
    return pGrid;
}

} // namespace

BOOL AddSnellsLawFormulas(CQLDoc& doc, CTextEditObj& body, const SampleText& text)
{
    // The last paragraphs first, so that the places the formula table counts stay.
    if (!InsertSampleFormula(body, PositionAfterRuns(text, kTableParagraph, 1),
                             NewSampleGrid(doc, kSimpleTable, kAngleRows, kAngleColumns, kAngleCells)))
        return FALSE;
    CEquation* pBrackets = NewSampleFormula(doc, kSquareBrackets, nullptr, nullptr);
    CEquation* pMatrix = NewSampleGrid(doc, kTwoByTwoMatrix, 2, 2, kMatrixCells);
    if (pBrackets == nullptr || pMatrix == nullptr) {
        for (CEquation* pMade : {pBrackets, pMatrix})
            if (pMade != nullptr)
                DestroyDrawableObject(pMade);
        return FALSE;
    }
    pBrackets->GetSlot(0)->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pMatrix));
    if (!InsertSampleFormula(body, PositionAfterRuns(text, kMatrixParagraph, 1), pBrackets))
        return FALSE;
    return AddTableFormulas(doc, body, text, std::begin(kSnellsLawFormulas), std::end(kSnellsLawFormulas));
}

namespace {

BOOL AddTableFormulas(CQLDoc& doc, CTextEditObj& body, const SampleText& text, const SampleFormula* pBegin,
                      const SampleFormula* pEnd)
{
    // From the last place back, so that the places before it stay where the table counts them.
    for (const SampleFormula* it = pEnd; it-- != pBegin;) {
        const int nAt = PositionAfterRuns(text, it->nParagraph, it->nRunsBefore);
        if (it->wInnerTypeId == 0) {
            CEquation* pFormula = NewSampleFormula(doc, it->wTypeId, it->pszFirst, it->pszSecond);
            if (pFormula != nullptr && it->pszThird != nullptr)
                TypeInto(pFormula->GetSlot(2), it->pszThird);
            if (!InsertSampleFormula(body, nAt, pFormula))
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

} // namespace
