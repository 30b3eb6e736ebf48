#include "fuzz/FormulaFuzzTree.h"

#include "app/QLDoc.h"
#include "formula/ArrowEqu.h"
#include "framework/ObjCreate.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"

namespace {

CArrowEqu* NewArrow(CQLDoc& doc, WORD wTypeId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = wTypeId;
    return dynamic_cast<CArrowEqu*>(CreateDrawableObject(&doc, &create));
}

void Type(CDrawableObj* pSlot, const char16_t* pszText, int nCount)
{
    pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText), nCount);
}

}  // namespace

CMulTextObj* NewFormulaFuzzSlot(CQLDoc& doc)
{
    return dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc));
}

CMulTextObj* BuildFormulaFuzzTree(CQLDoc& doc)
{
    CMulTextObj* pSlot = NewFormulaFuzzSlot(doc);
    CArrowEqu* pOuter = NewArrow(doc, 31707);
    CArrowEqu* pInner = NewArrow(doc, 31701);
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
    return pSlot;
}
