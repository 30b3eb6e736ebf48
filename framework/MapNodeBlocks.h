#pragma once
// The node store of the program's hash maps: nodes come from blocks of a fixed count and are
// given back only all at once.

#include <cstddef>
#include <new>
#include <vector>

#include "platform/base/Exception.h"

// TNode is a plain record whose first member is TNode* pNext.
template <typename TNode>
class CMapNodeBlocks {
public:
    explicit CMapNodeBlocks(int nBlockSize) : m_nBlockSize(nBlockSize) {}
    ~CMapNodeBlocks() { RemoveAll(); }
    CMapNodeBlocks(const CMapNodeBlocks&) = delete;
    CMapNodeBlocks& operator=(const CMapNodeBlocks&) = delete;

    TNode* NewNode()
    {
        if (m_pFreeList == nullptr)
            AddBlock();
        TNode* pNode = m_pFreeList;
        m_pFreeList = pNode->pNext;
        return pNode;
    }

    void RemoveAll()
    {
        for (TNode* pBlock : m_arrBlocks)
            delete[] pBlock;
        m_arrBlocks.clear();
        m_pFreeList = nullptr;
    }

private:
    void AddBlock()
    {
        auto* pBlock = new (std::nothrow) TNode[static_cast<std::size_t>(m_nBlockSize)];
        if (pBlock == nullptr)
            AfxThrowMemoryException();
        m_arrBlocks.push_back(pBlock);
        // The free list runs in address order, so the block's first node is used first.
        for (int i = m_nBlockSize - 1; i >= 0; --i) {
            pBlock[i].pNext = m_pFreeList;
            m_pFreeList = &pBlock[i];
        }
    }

    int m_nBlockSize;
    TNode* m_pFreeList = nullptr;
    std::vector<TNode*> m_arrBlocks;
};
