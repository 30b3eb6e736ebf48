/*
 * Builds a text slot holding nested arrow formulas between two letters, followed by a long run of
 * template formulas. Objects are created by type id and filled by sending insert messages to their
 * slots, as typing would. Each formula is filled before it is inserted into its parent, and the
 * order of insertions follows the caret, so moving a step changes the tree.
 */
#include "fuzz/FormulaFuzzTree.h"

#include <vector>

#include "app/QLDoc.h"
#include "formula/ArrowEqu.h"
#include "formula/Equation.h"
#include "formula/MetrixEqu.h"
#include "framework/ObjCreate.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"

namespace {

void Type(CDrawableObj* pSlot, const char16_t* pszText, int nCount)
{
    // The text pointer travels in the first message parameter and its length in UTF-16 units in
    // the second, so nCount must match the literal.
    pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText), nCount);
}

template <class T = CArrowEqu>
T* NewFormula(CQLDoc& doc, WORD wTypeId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = wTypeId;
    // Gives null when nothing was created or when the object is not a T, so callers test the
    // result.
    return dynamic_cast<T*>(CreateDrawableObject(&doc, &create));
}

// Every member of the bracket, fraction, script, sum, integral, n-ary operator, matrix, line and
// chemical connector families, its slots typed, after the caret; the free grids and the table,
// which a document being built does not ask for their counts, get two rows of three cells.
void AddTemplateFamilies(CQLDoc& doc, CMulTextObj* pSlot)
{
    // The loops gather 151 ids in the order of insertion, with 31112, 31206 and 31606 left out.
    std::vector<WORD> arrMembers;
    for (WORD wType = 31101; wType <= 31132; ++wType)
        if (wType != 31112)
            arrMembers.push_back(wType);
    for (WORD wType = 31201; wType <= 31215; ++wType)
        if (wType != 31206)
            arrMembers.push_back(wType);
    for (WORD wType = 31301; wType <= 31315; ++wType)
        arrMembers.push_back(wType);
    for (WORD wType = 31401; wType <= 31405; ++wType)
        arrMembers.push_back(wType);
    for (WORD wType = 31501; wType <= 31521; ++wType)
        arrMembers.push_back(wType);
    for (WORD wType = 31901; wType <= 31920; ++wType)
        arrMembers.push_back(wType);
    for (WORD wType = 31801; wType <= 31813; ++wType)
        arrMembers.push_back(wType);
    for (WORD wType = 31601; wType <= 31612; ++wType)
        if (wType != 31606)
            arrMembers.push_back(wType);
    for (WORD wType = 32001; wType <= 32021; ++wType)
        arrMembers.push_back(wType);
    for (WORD wType : arrMembers) {
        auto* pFormula = NewFormula<CEquation>(doc, wType);
        if (pFormula == nullptr)
            continue;
        // Has to come before the typing loop: a grid with no slots would get no text. Grids that
        // already have slots keep their shape.
        if (auto* pGrid = dynamic_cast<CMetrixGridEqu*>(pFormula); pGrid != nullptr && pGrid->GetSlotCount() == 0)
            pGrid->MakeCells(2, 3);
        // The first slot gets three digits and the others one, so the slots differ in width.
        for (int i = 0; i < pFormula->GetSlotCount(); ++i)
            Type(pFormula->GetSlot(i), i == 0 ? u"936" : u"3", i == 0 ? 3 : 1);
        pSlot->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pFormula));
    }
}

}  // namespace

CMulTextObj* NewFormulaFuzzSlot(CQLDoc& doc)
{
    return dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc));
}

CMulTextObj* BuildFormulaFuzzTree(CQLDoc& doc)
{
    CMulTextObj* pSlot = NewFormulaFuzzSlot(doc);
    CArrowEqu* pOuter = NewFormula(doc, 31707);
    CArrowEqu* pInner = NewFormula(doc, 31701);
    // If an arrow could not be made, the caller gets the empty slot; the result is null when the
    // slot itself failed.
    if (pSlot == nullptr || pOuter == nullptr || pInner == nullptr)
        return pSlot;
    Type(pInner->GetSlot(0), u"折射", 2);
    Type(pOuter->GetSlot(0), u"n", 1);
    // The caret stands after the n just typed, so the inner arrow follows it in the upper label.
    pOuter->GetSlot(0)->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pInner));
    Type(pOuter->GetSlot(1), u"三棱镜", 3);
    Type(pSlot, u"a", 1);
    pSlot->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pOuter));
    // The letter a and the arrow take one position each, so position 2 is just past the arrow and
    // b goes after it.
    pSlot->MoveCaretTo(2, FALSE, 0);
    Type(pSlot, u"b", 1);
    AddTemplateFamilies(doc, pSlot);
    return pSlot;
}
