#pragma once
// Ranges (start, length, value) over character positions with gaps: a position outside every
// range has the list's default value, and no range holds the default value. Ranges are ordered
// by start and never overlap; they follow text edits like the run lists do.

#include "framework/NodeChain.h"
#include "framework/ObjectEx.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CRLongArray;

struct RLongNode {
    RLongNode* pNext;
    RLongNode* pPrev;
    LONG nStart;
    LONG nLength;
    LONG nValue;
};

class CRLongList : public CObjectEx {
    DECLARE_DYNAMIC(CRLongList)

public:
    explicit CRLongList(WORD wListId = 0) : m_wListId(wListId) {}
    ~CRLongList() override { RemoveAll(); }

    int GetCount() const { return m_chain.GetCount(); }
    WORD GetListId() const { return m_wListId; }
    LONG GetDefaultValue() const { return m_nDefaultValue; }
    RLongNode* GetHead() const { return m_chain.GetHead(); }
    // The value at a position: its range's, else the default.
    LONG GetValueAt(int nPosition);

    // TRUE with *ppOut = the range holding the position; else FALSE with *ppOut = the first
    // range that starts after it (null at the end).
    BOOL Find(int nPosition, RLongNode** ppOut, RLongNode* pHint = nullptr);
    BOOL SplitAt(RLongNode* pNode, int nPosition);
    BOOL MergeWithNext(RLongNode* pNode);
    // TRUE when any range was removed.
    BOOL ClearRange(int nPosition, int nCount);
    // With the default value this only clears the range.
    BOOL SetRange(int nStart, int nLength, LONG nValue);
    // The ranges meeting [position, position + count), clipped to it; returns their number.
    int GetRanges(int nPosition, int nCount, CRLongArray* pOut);
    // FALSE, with the list unchanged, for ranges that overlap, are empty or leave the range.
    BOOL ReplaceRanges(int nPosition, int nCount, const CRLongArray* pRanges);
    BOOL DeleteChars(int nPosition, int nCount);
    // A range holding the position (or starting there) grows; later ranges move.
    BOOL InsertChars(int nPosition, int nDeleted, int nInserted);
    // int32 position, int32 count, then the clipped ranges as a CRLongArray.
    void SaveRange(CArchive& ar, int nPosition, int nCount);
    // Malformed ranges throw CArchiveException::badIndex with the list unchanged.
    void LoadRangeAt(CArchive& ar, int nTarget);
    // Count form, WORD list id, per range int32 start, length, value. Loading empties the
    // list first; a count that is not a non-negative int, or ranges out of order, give FALSE.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    void RemoveAll() { m_chain.RemoveAll(); }
    void FreeExtra() { m_chain.Compact(); }

private:
    RLongNode* InsertRangeBefore(RLongNode* pBefore, LONG nStart, LONG nLength, LONG nValue);

    CNodeChain<RLongNode> m_chain;
    WORD m_wListId = 0;
    LONG m_nDefaultValue = 0;
};
