#pragma once
// The sparse, index-ordered lists of the program (an entry only where a position has one):
// the node chain of CNodeChain plus the lookup cache and the walks the odd lists share.
// TNode has pNext, pPrev and a LONG nIndex; indexes strictly increase along the chain.

#include "framework/NodeChain.h"
#include "platform/base/WinTypes.h"

template <typename TNode>
class COddListChain : public CNodeChain<TNode> {
public:
    using Base = CNodeChain<TNode>;

    // TRUE with *ppOut = the entry of exactly that index; otherwise FALSE with *ppOut = the
    // first entry of a greater index (null at the end).
    BOOL Find(LONG nIndex, TNode** ppOut, TNode* pHint = nullptr)
    {
        TNode* pNode = StartNode(nIndex, pHint);
        while (pNode != nullptr && pNode->nIndex < nIndex)
            pNode = pNode->pNext;
        *ppOut = pNode;
        if (pNode != nullptr) {
            m_pLookupNode = pNode->pPrev;
            m_nLookupIndex = pNode->nIndex;
        }
        return pNode != nullptr && pNode->nIndex == nIndex ? TRUE : FALSE;
    }

    // A new entry in index order; the caller fills its payload.
    TNode* InsertOrdered(LONG nIndex, TNode* pHint = nullptr)
    {
        TNode* pAfter = nullptr;
        Find(nIndex, &pAfter, pHint);
        TNode* pNode = Base::InsertBefore(pAfter);
        pNode->nIndex = nIndex;
        return pNode;
    }

    void ShiftFrom(TNode* pFrom, LONG nDelta)
    {
        for (TNode* p = pFrom; p != nullptr; p = p->pNext)
            p->nIndex += nDelta;
        ClearCache();
    }

    void RemoveNode(TNode* pNode)
    {
        Base::Remove(pNode);
        ClearCache();
    }

    template <typename Visit>
    int RemoveNodes(TNode* pFrom, TNode* pTo, Visit&& pfnVisit)
    {
        const int n = Base::RemoveRange(pFrom, pTo, pfnVisit);
        ClearCache();
        return n;
    }

    void RemoveAllNodes()
    {
        Base::RemoveAll();
        ClearCache();
    }

    void FreeExtra()
    {
        if (Base::Compact())
            ClearCache();
        if (Base::GetCount() == 0)
            ClearCache();
    }

    void ClearCache()
    {
        m_pLookupNode = nullptr;
        m_nLookupIndex = -1;
    }

private:
    TNode* StartNode(LONG nIndex, TNode* pHint)
    {
        if (Base::GetHead() == nullptr || nIndex < m_nLookupIndex)
            ClearCache();
        TNode* pNode = pHint != nullptr ? pHint : (m_pLookupNode != nullptr ? m_pLookupNode : Base::GetHead());
        // A hint past the index walks back to the first entry that could hold it.
        while (pNode != nullptr && pNode->pPrev != nullptr && pNode->pPrev->nIndex >= nIndex)
            pNode = pNode->pPrev;
        return pNode;
    }

    // The predecessor of the entry found last, and that entry's index (-1: empty cache).
    TNode* m_pLookupNode = nullptr;
    LONG m_nLookupIndex = -1;
};
