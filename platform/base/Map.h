/*
 * Finds values by key through a table of bucket heads, each starting a singly linked chain of the
 * nodes whose hash leaves the same remainder. Reads and operator[] search with GetAssocAt, while
 * RemoveKey walks the chain itself because it needs the link before the entry. The table is made
 * by the first insertion unless InitHashTable makes it earlier, and RemoveAll frees it with the
 * node blocks. Nodes do not move, so the address of a value holds until its entry is removed, even
 * across a change of bucket count.
 */
#pragma once
// Hash maps with chained buckets (17 by default). Nodes come from blocks (10
// by default); a new key goes to the head of its bucket's chain, and a walk
// visits the buckets in order, so the order depends only on the keys and the
// order they were added in.

#include "platform/base/Array.h"

constexpr UINT kDefaultHashTableSize = 17;

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

protected:
    struct CAssoc
    {
        CAssoc* pNext;
        // The full hash, kept so that InitHashTable can move the entry without hashing its key
        // again and a search can pass over most unequal keys cheaply.
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // A missing key gives FALSE and leaves rValue alone.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // The value stored under the key, or null.
    const VALUE* PLookup(ARG_KEY key) const;
    VALUE* PLookup(ARG_KEY key);
    // The value under the key, added (value-initialised) when missing.
    VALUE& operator[](ARG_KEY key);
    // Adds the key or replaces its value.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Null when the map is empty.
    POSITION GetStartPosition() const;
    // The entry at the position; the position moves to the next entry (null after the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the bucket count; entries already held are moved to the new buckets.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

protected:
    // Sets nHashValue even when it returns null, so that operator[] can insert without hashing
    // again.
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashValue) const;
    // Returns an entry with key and value built but neither the hash nor a chain link set;
    // operator[] fills those in.
    CAssoc* NewAssoc(ARG_KEY key);
    void FreeAssoc(CAssoc* pAssoc);
    // Overwrites m_pHashTable without freeing it, so the old table must be null or saved by the
    // caller.
    void AllocateTable(UINT nHashSize);

    // No table means no entries, but a table may exist without entries after InitHashTable.
    CAssoc** m_pHashTable = nullptr;
    // Also holds while there is no table: it is the size the next one gets.
    UINT m_nHashTableSize = kDefaultHashTableSize;
    INT_PTR m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    CollectionImpl::NodeBlock* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::AllocateTable(UINT nHashSize)
{
    m_pHashTable = static_cast<CAssoc**>(CollectionImpl::AllocateElements(nHashSize, sizeof(CAssoc*)));
    // Null heads make each bucket an empty chain.
    std::memset(static_cast<void*>(m_pHashTable), 0, sizeof(CAssoc*) * nHashSize);
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0)
        AfxThrowInvalidArgException();
    CAssoc** pOldTable = m_pHashTable;
    UINT nOldSize = m_nHashTableSize;
    m_pHashTable = nullptr;
    // Without a table, bAllocNow FALSE just records the size for the first insertion. With one,
    // the new table is needed at once, since the entries have to be moved into it.
    if (bAllocNow || pOldTable != nullptr)
        AllocateTable(nHashSize);
    m_nHashTableSize = nHashSize;
    if (pOldTable == nullptr)
        return;
    for (UINT nBucket = nOldSize; nBucket-- > 0;) {
        CAssoc* pAssoc = pOldTable[nBucket];
        while (pAssoc != nullptr) {
            CAssoc* pNext = pAssoc->pNext;
            // The stored hash picks the new bucket: hashes 1 and 18 share bucket 1 of 17, but with
            // 5 buckets they go to 1 and 3. Each entry is pushed at the head, so those from one
            // old chain that stay together end up in reverse order.
            CAssoc*& rHead = m_pHashTable[pAssoc->nHashValue % m_nHashTableSize];
            pAssoc->pNext = rHead;
            rHead = pAssoc;
            pAssoc = pNext;
        }
    }
    CollectionImpl::FreeElements(pOldTable);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != nullptr) {
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
            for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
                pAssoc->key.~KEY();
                pAssoc->value.~VALUE();
            }
        }
        CollectionImpl::FreeElements(m_pHashTable);
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
    m_pFreeList = nullptr;
    CollectionImpl::NodeBlock::FreeChain(m_pBlocks);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHashValue) const
{
    // HashKey has to give equal hashes for keys that CompareElements calls equal, or a stored key
    // would not be found.
    nHashValue = HashKey<ARG_KEY>(key);
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nHashValue % m_nHashTableSize]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        // Hashes 1 and 18 meet in bucket 1 of 17; testing the full hash first passes over such
        // neighbours without comparing keys.
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key))
            return pAssoc;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashValue);
    if (pAssoc == nullptr)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const VALUE* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PLookup(ARG_KEY key) const
{
    UINT nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashValue);
    return pAssoc != nullptr ? &pAssoc->value : nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PLookup(ARG_KEY key)
{
    UINT nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashValue);
    return pAssoc != nullptr ? &pAssoc->value : nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc(ARG_KEY key)
{
    if (m_pFreeList == nullptr) {
        CollectionImpl::NodeBlock* pBlock = CollectionImpl::NodeBlock::Create(m_pBlocks, m_nBlockSize, sizeof(CAssoc));
        CAssoc* pAssocs = static_cast<CAssoc*>(pBlock->Data());
        // Pushing from the last node to the first leaves the lowest address on top of the free
        // list.
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
            pAssocs[i].pNext = m_pFreeList;
            m_pFreeList = &pAssocs[i];
        }
    }
    CAssoc* pAssoc = m_pFreeList;
    ::new (static_cast<void*>(&pAssoc->key)) KEY(key);
    // The key is already built here, so it has to be destroyed if the value's constructor throws.
    // The node is still on the free list and the count is unchanged, so the entries are as they
    // were.
    try {
        ::new (static_cast<void*>(&pAssoc->value)) VALUE();
    } catch (...) {
        pAssoc->key.~KEY();
        throw;
    }
    m_pFreeList = pAssoc->pNext;
    ++m_nCount;
    return pAssoc;
}

// The entry must be out of its chain already: removing the last one calls RemoveAll, which would
// destroy an entry still linked a second time.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc)
{
    pAssoc->key.~KEY();
    pAssoc->value.~VALUE();
    pAssoc->pNext = m_pFreeList;
    m_pFreeList = pAssoc;
    if (--m_nCount == 0)
        RemoveAll();
}

// Adds a missing key even when the caller only reads the result; Lookup and PLookup test for a key
// without adding it.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashValue);
    if (pAssoc != nullptr)
        return pAssoc->value;
    // Made before NewAssoc, so that a failed table allocation leaves no entry counted but
    // unlinked.
    if (m_pHashTable == nullptr)
        AllocateTable(m_nHashTableSize);
    pAssoc = NewAssoc(key);
    pAssoc->nHashValue = nHashValue;
    CAssoc*& rHead = m_pHashTable[nHashValue % m_nHashTableSize];
    pAssoc->pNext = rHead;
    rHead = pAssoc;
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    UINT nHashValue = HashKey<ARG_KEY>(key);
    // Points at the link that leads to the current entry, either the bucket head or the
    // predecessor's pNext, so one assignment unlinks it in both cases.
    CAssoc** ppAssocPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key)) {
            *ppAssocPrev = pAssoc->pNext;
            FreeAssoc(pAssoc);
            // Returns at once, because FreeAssoc may have freed the table and the nodes.
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
POSITION CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetStartPosition() const
{
    // The count is tested too, since a table made ahead by InitHashTable can be empty.
    if (m_nCount == 0 || m_pHashTable == nullptr)
        return nullptr;
    for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
        if (m_pHashTable[nBucket] != nullptr)
            return reinterpret_cast<POSITION>(m_pHashTable[nBucket]);
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    if (rNextPosition == nullptr)
        AfxThrowInvalidArgException();
    CAssoc* pAssoc = reinterpret_cast<CAssoc*>(rNextPosition);
    rKey = pAssoc->key;
    rValue = pAssoc->value;
    // The next entry is found before returning, so the caller may remove the one just handed out,
    // but not the one the position then names.
    CAssoc* pNext = pAssoc->pNext;
    // The rest of the chain comes first, then the later buckets: with hash 20 and 17 buckets the
    // entry is in bucket 3 and the scan goes on from 4.
    for (UINT nBucket = pAssoc->nHashValue % m_nHashTableSize + 1; pNext == nullptr && nBucket < m_nHashTableSize; ++nBucket)
        pNext = m_pHashTable[nBucket];
    rNextPosition = reinterpret_cast<POSITION>(pNext);
}

// ---- the maps of plain types

#define LUMORA_DECLARE_PLAIN_MAP(class_name, KEY, ARG_KEY, VALUE, ARG_VALUE) \
    class class_name : public CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>          \
    {                                                                        \
        DECLARE_DYNAMIC(class_name)                                          \
                                                                             \
    public:                                                                  \
        using CMap::CMap;                                                    \
    };

// The string maps store CString but take LPCWSTR, so the caller's key text need not outlive the
// call.
LUMORA_DECLARE_PLAIN_MAP(CMapWordToPtr, WORD, WORD, void*, void*)
LUMORA_DECLARE_PLAIN_MAP(CMapPtrToWord, void*, void*, WORD, WORD)
LUMORA_DECLARE_PLAIN_MAP(CMapPtrToPtr, void*, void*, void*, void*)
// The Ob maps hold links: they never delete the objects they point to.
LUMORA_DECLARE_PLAIN_MAP(CMapWordToOb, WORD, WORD, CObject*, CObject*)
LUMORA_DECLARE_PLAIN_MAP(CMapStringToPtr, CString, LPCWSTR, void*, void*)
LUMORA_DECLARE_PLAIN_MAP(CMapStringToOb, CString, LPCWSTR, CObject*, CObject*)
LUMORA_DECLARE_PLAIN_MAP(CMapStringToString, CString, LPCWSTR, CString, LPCWSTR)

#undef LUMORA_DECLARE_PLAIN_MAP

// A pointer map that hands out VALUE rather than void* or CObject*.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
public:
    using BASE_CLASS::BASE_CLASS;
    using ArgKey = typename BASE_CLASS::BASE_ARG_KEY;

    BOOL Lookup(ArgKey key, VALUE& rValue) const
    {
        // A local of the base type is needed because VALUE is another pointer type and cannot bind
        // to the base's reference parameter. On a miss rValue stays unchanged.
        typename BASE_CLASS::BASE_VALUE value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    // Reinterprets the stored slot so that it can be assigned to, which needs VALUE to have the
    // same size and representation as the base value. A missing key is added with a null pointer
    // in the pointer maps.
    VALUE& operator[](ArgKey key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(ArgKey key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(ArgKey key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        // The base call fills these and moves the position; the casts then give the caller typed
        // copies, not access to the stored entry.
        typename BASE_CLASS::BASE_KEY key{};
        typename BASE_CLASS::BASE_VALUE value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
