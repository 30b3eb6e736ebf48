#pragma once
// The sample's formulas: templates typed into and set in a body text at given places.

#include "platform/base/WinTypes.h"

class CEquation;
class CQLDoc;
class CTextEditObj;
struct SampleText;

// Creates the formula of the type with its slots typed, gives it the font of the character
// before nAt, and sets it into the text at nAt; FALSE when the formula cannot be made.
[[nodiscard]] BOOL InsertSampleFormula(CQLDoc& doc, CTextEditObj& body, int nAt, WORD wTypeId,
                                       const char16_t* pszFirst, const char16_t* pszSecond = nullptr);
// A new formula of the type with its first two slots typed; nullptr when it cannot be made.
CEquation* NewSampleFormula(CQLDoc& doc, WORD wTypeId, const char16_t* pszFirst, const char16_t* pszSecond);
// Sets the formula into the text at nAt with the font of the character before; FALSE for none.
[[nodiscard]] BOOL InsertSampleFormula(CTextEditObj& body, int nAt, CEquation* pFormula);
// The refractive index slide's fractions, roots, long division and box, after the runs of its
// body that the slide's table leaves for them.
[[nodiscard]] BOOL AddRefractiveIndexFormulas(CQLDoc& doc, CTextEditObj& body, const SampleText& text);
// The slide of the law of refraction with an integral, a sum, a vector arrow, a matrix in
// brackets and a table of angles.
constexpr int kSnellsLawSlide = 13;
[[nodiscard]] BOOL AddSnellsLawFormulas(CQLDoc& doc, CTextEditObj& body, const SampleText& text);
