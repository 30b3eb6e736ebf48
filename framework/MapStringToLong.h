#pragma once
// A hash map of strings, compared exactly, to 32-bit values. New entries go to the head of
// their bucket's chain; nodes come from blocks of the configured size and are only given back
// by RemoveAll.

#include "framework/MapNodeBlocks.h"

#include "framework/MapLongToPtr.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"


class CMapStringToLong : public CObject {
    DECLARE_DYNAMIC(CMapStringToLong)

public:
    explicit CMapStringToLong(int nBlockSize = kProgramMapDefaultBlockSize);
    ~CMapStringToLong() override;
    CMapStringToLong(const CMapStringToLong&) = delete;
    CMapStringToLong& operator=(const CMapStringToLong&) = delete;

    int GetCount() const { return m_nCount; }
    // Case matters: "Abc" and "abc" are two keys.
    BOOL Lookup(LPCWSTR pszKey, LONG& rValue) const;
    // The value of the key, made (0) with a copy of the key when missing.
    LONG& SetAt(LPCWSTR pszKey);
    LONG& operator[](LPCWSTR pszKey) { return SetAt(pszKey); }
    // Releases every key string.
    void RemoveAll();

private:
    struct Node {
        Node* pNext;
        UINT nBucket;
        CString strKey;
        LONG nValue;
    };
    UINT HashOf(LPCWSTR pszKey) const;
    Node* FindNode(LPCWSTR pszKey, UINT nBucket) const;

    Node** m_pHashTable = nullptr;
    UINT m_nHashTableSize = kProgramMapDefaultBuckets;
    int m_nCount = 0;
    CMapNodeBlocks<Node> m_nodes;
};
