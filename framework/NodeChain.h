#pragma once
// The node pool and doubly linked chain behind the program's linked collections. Nodes come
// from blocks of 16; free nodes form a chain through their first word in ascending address
// order, so that the lowest free node is used first. Returning the last node in use empties
// everything. Compact gives whole blocks back and moves the nodes that still live in them, so
// no node pointer is kept across an operation that compacts.
//
// TNode is a plain record whose first two members are TNode* pNext and TNode* pPrev.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/base/Exception.h"

template <typename TNode>
class CNodeChain {
public:
    static constexpr int kBlockSize = 16;

    CNodeChain() = default;
    ~CNodeChain() { RemoveAll(); }
    CNodeChain(const CNodeChain&) = delete;
    CNodeChain& operator=(const CNodeChain&) = delete;

    int GetCount() const { return m_nCount; }
    int GetFreeCount() const { return m_nFreeCount; }
    int GetBlockSize() const { return kBlockSize; }
    TNode* GetHead() const { return m_pHead; }
    TNode* GetTail() const { return m_pTail; }
    // Blocks held, for the tests of the compaction.
    int GetBlockCount() const
    {
        int n = 0;
        for (Block* p = m_pBlocks; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }

    // A new node after pAfter (null: at the head); only its links are set.
    TNode* InsertAfter(TNode* pAfter)
    {
        TNode* pNode = TakeFreeNode();
        pNode->pPrev = pAfter;
        pNode->pNext = pAfter != nullptr ? pAfter->pNext : m_pHead;
        LinkNeighbours(pNode);
        return pNode;
    }

    // A new node before pBefore (null: at the tail).
    TNode* InsertBefore(TNode* pBefore)
    {
        return InsertAfter(pBefore != nullptr ? pBefore->pPrev : m_pTail);
    }

    void Remove(TNode* pNode)
    {
        if (m_nCount == 1) {
            RemoveAll();
            return;
        }
        Unlink(pNode);
        ReturnFreeNode(pNode);
    }

    // Removes pFrom up to but not including pTo (null: to the end); returns the count removed.
    // pVisit, when given, sees every node before it goes.
    int RemoveRange(TNode* pFrom, TNode* pTo, const std::function<void(TNode*)>& pfnVisit = {})
    {
        if (pFrom == nullptr || pFrom == pTo)
            return 0;
        if (pFrom == m_pHead && pTo == nullptr) {
            const int nCount = m_nCount;
            if (pfnVisit) {
                for (TNode* p = m_pHead; p != nullptr; p = p->pNext)
                    pfnVisit(p);
            }
            RemoveAll();
            return nCount;
        }
        int nRemoved = 0;
        TNode* pLast = pFrom;
        for (TNode* p = pFrom; p != pTo && p != nullptr; p = p->pNext) {
            if (pfnVisit)
                pfnVisit(p);
            pLast = p;
            ++nRemoved;
        }
        TNode* pBefore = pFrom->pPrev;
        TNode* pAfter = pLast->pNext;
        (pBefore != nullptr ? pBefore->pNext : m_pHead) = pAfter;
        (pAfter != nullptr ? pAfter->pPrev : m_pTail) = pBefore;
        m_nCount -= nRemoved;
        if (m_nCount == 0) {
            RemoveAll();
            return nRemoved;
        }
        // A few nodes go back one by one; many are sorted first so that the merge into the
        // address-ordered free chain stays linear.
        constexpr int kSmallRange = 32;
        TNode* arrSmall[kSmallRange];
        std::vector<TNode*> arrLarge;
        TNode** arrNodes = arrSmall;
        if (nRemoved > kSmallRange) {
            arrLarge.resize(static_cast<size_t>(nRemoved));
            arrNodes = arrLarge.data();
        }
        TNode* p = pFrom;
        for (int i = 0; i < nRemoved; ++i, p = p->pNext)
            arrNodes[i] = p;
        std::sort(arrNodes, arrNodes + nRemoved, std::less<TNode*>());
        MergeIntoFreeList(arrNodes, static_cast<size_t>(nRemoved));
        return nRemoved;
    }

    void RemoveAll()
    {
        Block* pBlock = m_pBlocks;
        while (pBlock != nullptr) {
            Block* pNext = pBlock->pNext;
            std::free(pBlock);
            pBlock = pNext;
        }
        m_pBlocks = nullptr;
        m_pHead = m_pTail = m_pFree = nullptr;
        m_nCount = m_nFreeCount = 0;
    }

    // Gives back every block it can while at least a block's worth of nodes is free. Returns
    // true when nodes moved; pfnMoved, when given, sees each node's old and new address.
    bool Compact(const std::function<void(TNode*, TNode*)>& pfnMoved = {})
    {
        if (m_nCount == 0) {
            RemoveAll();
            return false;
        }
        bool bMoved = false;
        Block** ppLink = &m_pBlocks;
        while (*ppLink != nullptr && m_nFreeCount >= kBlockSize) {
            Block* pBlock = *ppLink;
            if (!HasFreeSlot(pBlock)) {
                ppLink = &pBlock->pNext;
                continue;
            }
            DropFreeSlotsOf(pBlock);
            for (TNode& slot : pBlock->nodes) {
                if (!IsFree(&slot)) {
                    TNode* pNew = MoveOut(&slot);
                    if (pfnMoved)
                        pfnMoved(&slot, pNew);
                    bMoved = true;
                }
            }
            *ppLink = pBlock->pNext;
            std::free(pBlock);
        }
        return bMoved;
    }

private:
    struct Block {
        Block* pNext;
        TNode nodes[kBlockSize];
    };
    static_assert(std::is_trivially_copyable_v<TNode>, "nodes move by copy");

    // A free node points back at itself; a node in use never does.
    static bool IsFree(const TNode* pNode) { return pNode->pPrev == pNode; }
    static void MarkFree(TNode* pNode) { pNode->pPrev = pNode; }

    static bool InBlock(const Block* pBlock, const TNode* pNode)
    {
        return std::less_equal<const TNode*>()(pBlock->nodes, pNode) &&
               std::less<const TNode*>()(pNode, pBlock->nodes + kBlockSize);
    }

    static bool HasFreeSlot(const Block* pBlock)
    {
        for (const TNode& slot : pBlock->nodes) {
            if (IsFree(&slot))
                return true;
        }
        return false;
    }

    void LinkNeighbours(TNode* pNode)
    {
        (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pHead) = pNode;
        (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pTail) = pNode;
        ++m_nCount;
    }

    void Unlink(TNode* pNode)
    {
        (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pHead) = pNode->pNext;
        (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pTail) = pNode->pPrev;
        --m_nCount;
    }

    void AllocateBlock()
    {
        auto* pBlock = static_cast<Block*>(std::malloc(sizeof(Block)));
        if (pBlock == nullptr)
            AfxThrowMemoryException();
        std::memset(static_cast<void*>(pBlock), 0, sizeof(Block));
        pBlock->pNext = m_pBlocks;
        m_pBlocks = pBlock;
        TNode* arrNew[kBlockSize];
        for (int i = 0; i < kBlockSize; ++i)
            arrNew[i] = &pBlock->nodes[i];
        MergeIntoFreeList(arrNew, kBlockSize);
    }

    TNode* TakeFreeNode()
    {
        if (m_pFree == nullptr)
            AllocateBlock();
        TNode* pNode = m_pFree;
        m_pFree = pNode->pNext;
        --m_nFreeCount;
        return pNode;
    }

    void ReturnFreeNode(TNode* pNode)
    {
        TNode* pOne[1] = {pNode};
        MergeIntoFreeList(pOne, 1);
    }

    // Merges nodes sorted by address into the address-ordered free chain.
    void MergeIntoFreeList(TNode* const* arrNodes, size_t nNodes)
    {
        TNode** ppLink = &m_pFree;
        for (size_t i = 0; i < nNodes; ++i) {
            TNode* pNode = arrNodes[i];
            while (*ppLink != nullptr && std::less<TNode*>()(*ppLink, pNode))
                ppLink = &(*ppLink)->pNext;
            MarkFree(pNode);
            pNode->pNext = *ppLink;
            *ppLink = pNode;
            ppLink = &pNode->pNext;
        }
        m_nFreeCount += static_cast<int>(nNodes);
    }

    void DropFreeSlotsOf(const Block* pBlock)
    {
        TNode** ppLink = &m_pFree;
        while (*ppLink != nullptr) {
            if (InBlock(pBlock, *ppLink)) {
                *ppLink = (*ppLink)->pNext;
                --m_nFreeCount;
            } else {
                ppLink = &(*ppLink)->pNext;
            }
        }
    }

    // Copies a node in use into a free node of another block and relinks its neighbours.
    TNode* MoveOut(TNode* pOld)
    {
        TNode* pNew = m_pFree;
        m_pFree = pNew->pNext;
        --m_nFreeCount;
        std::memcpy(static_cast<void*>(pNew), static_cast<const void*>(pOld), sizeof(TNode));
        (pNew->pPrev != nullptr ? pNew->pPrev->pNext : m_pHead) = pNew;
        (pNew->pNext != nullptr ? pNew->pNext->pPrev : m_pTail) = pNew;
        return pNew;
    }

    int m_nCount = 0;
    TNode* m_pHead = nullptr;
    TNode* m_pTail = nullptr;
    TNode* m_pFree = nullptr;   // ascending addresses
    int m_nFreeCount = 0;
    Block* m_pBlocks = nullptr;
};
