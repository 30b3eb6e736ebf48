/*
 * Maps integer keys to untyped pointers through chained buckets. Insertion builds the bucket table
 * on first use, then takes a node from the block store; lookup walks a single chain. The stored
 * pointers are not owned: clearing the map frees the nodes, not what they point to.
 */
#include "framework/MapLongToPtr.h"

#include <new>

#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CMapLongToPtr, CObject)

namespace maplongtoptr {

template <typename TNode>
TNode** NewTable(UINT nSize)
{
    auto** pTable = new (std::nothrow) TNode*[nSize]();
    if (pTable == nullptr)
        AfxThrowMemoryException();
    return pTable;
}

} // namespace maplongtoptr

CMapLongToPtr::CMapLongToPtr(int nBlockSize) : m_nodes(nBlockSize > 0 ? nBlockSize : kProgramMapDefaultBlockSize)
{
}

CMapLongToPtr::~CMapLongToPtr()
{
    RemoveAll();
}

void CMapLongToPtr::InitHashTable(UINT nHashSize, BOOL bAllocate)
{
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    if (nHashSize == 0)
        nHashSize = kProgramMapDefaultBuckets;
    if (bAllocate)
        m_pHashTable = maplongtoptr::NewTable<Node>(nHashSize);
    m_nHashTableSize = nHashSize;
}

UINT CMapLongToPtr::HashOf(LONG nKey) const
{
    // The unsigned cast keeps a negative key from giving a negative index. The low four bits are
    // dropped, so keys 0 to 15 share bucket 0; with 17 buckets, key 288 gives 18 % 17 = 1.
    return (static_cast<UINT>(nKey) >> 4) % m_nHashTableSize;
}

BOOL CMapLongToPtr::Lookup(LONG nKey, void*& rValue) const
{
    if (m_pHashTable == nullptr)
        return FALSE;
    for (const Node* p = m_pHashTable[HashOf(nKey)]; p != nullptr; p = p->pNext) {
        if (p->nKey == nKey) {
            rValue = p->pValue;
            return TRUE;
        }
    }
    return FALSE;
}

void*& CMapLongToPtr::SetAt(LONG nKey)
{
    if (m_pHashTable == nullptr)
        InitHashTable(m_nHashTableSize);
    const UINT nBucket = HashOf(nKey);
    for (Node* p = m_pHashTable[nBucket]; p != nullptr; p = p->pNext) {
        if (p->nKey == nKey)
            return p->pValue;
    }
    Node* pNode = m_nodes.NewNode();
    pNode->nKey = nKey;
    pNode->pValue = nullptr;
    pNode->pNext = m_pHashTable[nBucket];
    m_pHashTable[nBucket] = pNode;
    ++m_nCount;
    return pNode->pValue;
}

void CMapLongToPtr::RemoveAll()
{
    // The bucket count is kept, so a later SetAt rebuilds a table of the same size.
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_nodes.RemoveAll();
    m_nCount = 0;
}
