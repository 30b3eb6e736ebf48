#pragma once
// Sparse entries of three 32-bit values at character positions, only where a position has one.
// Entries follow text edits: an entry exactly at an insertion point moves with the text.

#include "framework/OddListChain.h"
#include "framework/PlainArray.h"
#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

class CArchive;

struct tagTriLong {
    LONG l1;
    LONG l2;
    LONG l3;
};
static_assert(sizeof(tagTriLong) == 12);

struct TriLongEntry {
    LONG nIndex;
    tagTriLong value;
};
static_assert(sizeof(TriLongEntry) == 16, "entries travel as 16-byte records");

struct TriLongNode {
    TriLongNode* pNext;
    TriLongNode* pPrev;
    LONG nIndex;
    tagTriLong value;
};

// The transfer form of ranges of a CITriLongOddList.
class CITriLongArray : public CPlainArray<TriLongEntry> {
    DECLARE_DYNAMIC(CITriLongArray)

public:
    void Load(CArchive& ar);
    void Save(CArchive& ar) const;
};

class CITriLongOddList : public CObject {
    DECLARE_DYNAMIC(CITriLongOddList)

public:
    explicit CITriLongOddList(WORD wListId = 0) : m_wListId(wListId) {}
    ~CITriLongOddList() override { RemoveAll(); }

    int GetCount() const { return m_chain.GetCount(); }
    WORD GetListId() const { return m_wListId; }
    TriLongNode* GetHead() const { return m_chain.GetHead(); }

    BOOL Find(int nIndex, TriLongNode** ppOut, TriLongNode* pHint = nullptr);
    void SetAt(int nIndex, const tagTriLong& value);
    // Removes the entries of [nPosition, nPosition + nCount); FALSE when there were none.
    BOOL RemoveEntries(int nPosition, int nCount);
    int GetEntries(int nPosition, int nCount, CITriLongArray* pOut);
    void SetEntries(const CITriLongArray* pEntries);
    void DeleteChars(int nPosition, int nCount);
    void InsertChars(int nPosition, int nDeleted, int nInserted);

    // int32 position, then the entries as a CITriLongArray.
    void SaveRange(CArchive& ar, int nPosition, int nCount);
    void LoadRangeAt(CArchive& ar, int nTarget);
    // Count form, WORD list id, per entry int32 index and the 12 bytes. Loading appends;
    // indexes that do not increase throw CArchiveException::badIndex.
    BOOL Load(CArchive& ar);
    BOOL Save(CArchive& ar);
    void RemoveAll() { m_chain.RemoveAllNodes(); }
    void FreeExtra() { m_chain.FreeExtra(); }

private:
    COddListChain<TriLongNode> m_chain;
    WORD m_wListId = 0;
};
