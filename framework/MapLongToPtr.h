#pragma once
// A hash map of 32-bit keys to pointers. New entries go to the head of their bucket's chain;
// nodes come from blocks of the configured size and are only given back by RemoveAll.

#include "framework/MapNodeBlocks.h"

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

constexpr UINT kProgramMapDefaultBuckets = 17;
constexpr int kProgramMapDefaultBlockSize = 10;

class CMapLongToPtr : public CObject {
    DECLARE_DYNAMIC(CMapLongToPtr)

public:
    explicit CMapLongToPtr(int nBlockSize = kProgramMapDefaultBlockSize);
    ~CMapLongToPtr() override;
    CMapLongToPtr(const CMapLongToPtr&) = delete;
    CMapLongToPtr& operator=(const CMapLongToPtr&) = delete;

    int GetCount() const { return m_nCount; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Drops the table and, with bAllocate, makes an empty one of nHashSize buckets.
    void InitHashTable(UINT nHashSize, BOOL bAllocate = TRUE);
    BOOL Lookup(LONG nKey, void*& rValue) const;
    // The value of the key, made (null) when missing.
    void*& SetAt(LONG nKey);
    void*& operator[](LONG nKey) { return SetAt(nKey); }
    void RemoveAll();

private:
    struct Node {
        Node* pNext;
        LONG nKey;
        void* pValue;
    };
    UINT HashOf(LONG nKey) const;

    Node** m_pHashTable = nullptr;
    UINT m_nHashTableSize = kProgramMapDefaultBuckets;
    int m_nCount = 0;
    CMapNodeBlocks<Node> m_nodes;
};
