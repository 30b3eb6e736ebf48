/*
 * Finds or creates a 32-bit value for a string key. Lookup and insertion both hash the key to a
 * bucket and compare along that chain; on a miss, insertion adds a zero entry. The reference it
 * returns stays valid until RemoveAll, because nodes do not move.
 */
#include "framework/MapStringToLong.h"

#include <new>

#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CMapStringToLong, CObject)

namespace mapstringtolong {

template <typename TNode>
TNode** NewTable(UINT nSize)
{
    auto** pTable = new (std::nothrow) TNode*[nSize]();
    if (pTable == nullptr)
        AfxThrowMemoryException();
    return pTable;
}

} // namespace mapstringtolong

CMapStringToLong::CMapStringToLong(int nBlockSize)
    : m_nodes(nBlockSize > 0 ? nBlockSize : kProgramMapDefaultBlockSize)
{
}

CMapStringToLong::~CMapStringToLong()
{
    RemoveAll();
}

UINT CMapStringToLong::HashOf(LPCWSTR pszKey) const
{
    // Overflow on long keys wraps, as the arithmetic is unsigned. With 17 buckets, "ab" gives 97 *
    // 33 + 98 = 3299, and 3299 % 17 = 1.
    UINT nHash = 0;
    for (LPCWSTR p = pszKey; *p != u'\0'; ++p)
        nHash = nHash * 33 + *p;
    return nHash % m_nHashTableSize;
}

CMapStringToLong::Node* CMapStringToLong::FindNode(LPCWSTR pszKey, UINT nBucket) const
{
    for (Node* p = m_pHashTable[nBucket]; p != nullptr; p = p->pNext) {
        if (p->strKey.Compare(pszKey) == 0)
            return p;
    }
    return nullptr;
}

BOOL CMapStringToLong::Lookup(LPCWSTR pszKey, LONG& rValue) const
{
    if (m_pHashTable == nullptr || pszKey == nullptr)
        return FALSE;
    // The table check above must come first, because FindNode indexes the table unchecked.
    const Node* pNode = FindNode(pszKey, HashOf(pszKey));
    if (pNode == nullptr)
        return FALSE;
    rValue = pNode->nValue;
    return TRUE;
}

LONG& CMapStringToLong::SetAt(LPCWSTR pszKey)
{
    if (pszKey == nullptr)
        pszKey = u"";
    if (m_pHashTable == nullptr)
        m_pHashTable = mapstringtolong::NewTable<Node>(m_nHashTableSize);
    const UINT nBucket = HashOf(pszKey);
    if (Node* pFound = FindNode(pszKey, nBucket))
        return pFound->nValue;
    Node* pNode = m_nodes.NewNode();
    pNode->nBucket = nBucket;
    pNode->strKey = pszKey;
    // A node comes from its block with this field uninitialised, so the zero must be set here.
    pNode->nValue = 0;
    pNode->pNext = m_pHashTable[nBucket];
    m_pHashTable[nBucket] = pNode;
    ++m_nCount;
    return pNode->nValue;
}

void CMapStringToLong::RemoveAll()
{
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_nodes.RemoveAll();
    m_nCount = 0;
}
