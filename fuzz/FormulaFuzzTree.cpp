#include "fuzz/FormulaFuzzTree.h"

#include "app/QLDoc.h"
#include "formula/ArrowEqu.h"
#include "formula/FractionEqu.h"
#include "framework/ObjCreate.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"

namespace {

void Type(CDrawableObj* pSlot, const char16_t* pszText, int nCount)
{
    pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText), nCount);
}

template <class T = CArrowEqu>
T* NewFormula(CQLDoc& doc, WORD wTypeId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = wTypeId;
    return dynamic_cast<T*>(CreateDrawableObject(&doc, &create));
}

// Every member of the fraction family, its slots typed, after the caret.
void AddFractionFamily(CQLDoc& doc, CMulTextObj* pSlot)
{
    static const WORD kMembers[] = {31201, 31202, 31203, 31204, 31205, 31207, 31208,
                                    31209, 31210, 31211, 31212, 31213, 31214, 31215};
    for (WORD wType : kMembers) {
        auto* pFraction = NewFormula<CFractionEqu>(doc, wType);
        if (pFraction == nullptr)
            continue;
        for (int i = 0; i < pFraction->GetSlotCount(); ++i)
            Type(pFraction->GetSlot(i), i == 0 ? u"936" : u"3", i == 0 ? 3 : 1);
        pSlot->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pFraction));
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
    if (pSlot == nullptr || pOuter == nullptr || pInner == nullptr)
        return pSlot;
    Type(pInner->GetSlot(0), u"折射", 2);
    Type(pOuter->GetSlot(0), u"n", 1);
    pOuter->GetSlot(0)->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pInner));
    Type(pOuter->GetSlot(1), u"三棱镜", 3);
    Type(pSlot, u"a", 1);
    pSlot->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pOuter));
    pSlot->MoveCaretTo(2, FALSE, 0);
    Type(pSlot, u"b", 1);
    AddFractionFamily(doc, pSlot);
    return pSlot;
}
