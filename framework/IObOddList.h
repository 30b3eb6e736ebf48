#pragma once
// Sparse lists that attach an object to a character position (paragraph records, embedded
// objects of texts), ordered by position and following text edits. CIObOddList owns its
// objects; CIObOddList2 owns them only while its flag is set, and its GetEntries leaves the
// end of the range out.

#include "framework/OddListChain.h"
#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CIObArray;
class CObjectEx;

struct IObNode {
    IObNode* pNext;
    IObNode* pPrev;
    LONG nIndex;
    CObjectEx* pObject;
};

class CIObOddList : public CObject {
    DECLARE_DYNAMIC(CIObOddList)

public:
    explicit CIObOddList(WORD wListId = 0);
    // Deletes the objects it owns.
    ~CIObOddList() override;

    int GetCount() const { return m_chain.GetCount(); }
    WORD GetListId() const { return m_wListId; }
    BOOL OwnsObjects() const { return m_bOwnsObjects; }

    void RemoveAll();
    CObjectEx* GetAt(int nIndex);
    // The old object of the index, when it is another one, is deleted (while owned).
    BOOL SetAt(int nIndex, CObjectEx* pObject);
    int FindObject(const CObjectEx* pObject) const;
    // The entries of position <= index <= position + count (CIObOddList2: < position + count).
    int GetEntries(int nPosition, int nCount, CIObArray* pOut);
    void SetEntries(const CIObArray* pEntries);
    // Deletes the objects of, and removes, the entries of [position, position + count).
    BOOL RemoveEntries(int nPosition, int nCount);
    void DeleteChars(int nPosition, int nCount);
    // An entry exactly at the position moves with the inserted text.
    void InsertChars(int nPosition, int nDeleted, int nInserted);
    // int32 position, then the entries as a CIObArray.
    [[nodiscard]] BOOL SaveRange(CArchive& ar, int nPosition, int nCount);
    // Objects come through the type registry, with the creation context when one is given.
    // An unknown object or an index out of range fails the read with CArchiveException and
    // leaves the list as it was.
    void LoadRangeAt(CArchive& ar, int nTarget, void* pContext = nullptr);
    void FreeExtra() { m_chain.FreeExtra(); }

    // Node level; nodes move when blocks are given back, so none is kept across an edit.
    IObNode* GetHeadNode() const { return m_chain.GetHead(); }
    static IObNode* GetNextNode(const IObNode* pNode) { return pNode->pNext; }
    static IObNode* GetPrevNode(const IObNode* pNode) { return pNode->pPrev; }
    // Yields the entry of *ppNode and steps to the next (null after the last).
    static void GetNextEntry(IObNode*& pNode, int& nIndex, CObjectEx*& pObject);
    IObNode* AddHead(int nIndex, CObjectEx* pObject);
    IObNode* AddTail(int nIndex, CObjectEx* pObject);
    IObNode* InsertBefore(IObNode* pNode, int nIndex, CObjectEx* pObject);
    // The node with exactly the index, or null.
    IObNode* FindNode(int nIndex);
    // TRUE when *ppOut has exactly the index; otherwise *ppOut is the next node or null.
    BOOL FindNodeAtOrAfter(int nIndex, IObNode** ppOut);
    void ShiftFrom(IObNode* pNode, int nDelta) { m_chain.ShiftFrom(pNode, nDelta); }

protected:
    void DeleteObject(CObjectEx* pObject) const;

    COddListChain<IObNode> m_chain;
    WORD m_wListId = 0;
    BOOL m_bOwnsObjects = TRUE;
    // GetEntries takes the entry at position + count as well.
    bool m_bInclusiveEnd = true;
};

class CIObOddList2 : public CIObOddList {
    DECLARE_DYNAMIC(CIObOddList2)

public:
    explicit CIObOddList2(int nListId = 0);
    void SetOwnsObjects(BOOL bOwns) { m_bOwnsObjects = bOwns; }
};
