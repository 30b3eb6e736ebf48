/*
 * Measures how objects nest through the texts that hold them, upward by parents and downward by
 * slots, to decide whether a text may take one more. The downward count alternates between
 * EmbeddedDepthOf, which walks a host's slots, and DeepestHeldObject, which walks what a slot's
 * text holds. Each turn lowers the limit by one, which ends the recursion.
 */
#include "text/ObjectEmbedding.h"

#include <algorithm>

#include "framework/IObOddList.h"
#include "framework/ObjectNesting.h"
#include "text/SlotHost.h"
#include "text/TextEditObj.h"

namespace object_embedding {

bool IsHeldByText(const CDocObject* pObject)
{
    return dynamic_cast<const CTextEditObj*>(pObject->GetParent()) != nullptr;
}

// The deepest of the objects the text holds, each counted no further than nLimit.
int DeepestHeldObject(CTextEditObj& text, int nLimit)
{
    int nDeepest = 0;
    IObNode* pNode = text.GetObjectList().GetHeadNode();
    while (pNode != nullptr && nDeepest < nLimit) {
        int nIndex = 0;
        CObjectEx* pEntry = nullptr;
        // The call moves pNode on, so the loop ends with the list; entries that are not drawable
        // count for nothing.
        CIObOddList::GetNextEntry(pNode, nIndex, pEntry);
        if (auto* pObject = dynamic_cast<CDrawableObj*>(pEntry))
            nDeepest = std::max(nDeepest, EmbeddedDepthOf(pObject, nLimit));
    }
    return nDeepest;
}

} // namespace object_embedding

int EmbeddingLevelOf(const CDrawableObj* pText)
{
    int nLevel = 0;
    for (const CDocObject* pObject = pText; pObject != nullptr; pObject = pObject->GetParent())
        nLevel += object_embedding::IsHeldByText(pObject) ? 1 : 0;
    return nLevel;
}

int EmbeddedDepthOf(CDrawableObj* pObject, int nLimit)
{
    const auto* pHost = dynamic_cast<const CSlotHost*>(pObject);
    if (pHost == nullptr || nLimit <= 1)
        return pObject != nullptr ? 1 : 0;
    // The recursion is as deep as the limit: what it walks was itself read or built within it.
    int nDepth = 1;
    for (CDrawableObj* pSlot = pHost->GetFirstSlot(); pSlot != nullptr && nDepth < nLimit;
         pSlot = pHost->GetSlotBeside(pSlot, true)) {
        if (auto* pText = dynamic_cast<CTextEditObj*>(pSlot))
            nDepth = std::max(nDepth, 1 + object_embedding::DeepestHeldObject(*pText, nLimit - 1));
    }
    return std::min(nDepth, nLimit);
}

BOOL CanEmbedObject(const CDrawableObj* pText, CDrawableObj* pObject)
{
    const int nLevel = EmbeddingLevelOf(pText);
    if (nLevel >= kMostObjectNesting)
        return FALSE;
    // The count may run one past what still fits, or an excess would be cut off unseen. One level
    // below the bound the limit is 2: a plain object counts 1 and passes, a host with an object in
    // a slot's text counts 2 and is refused.
    return nLevel + EmbeddedDepthOf(pObject, kMostObjectNesting - nLevel + 1) <= kMostObjectNesting ? TRUE : FALSE;
}
