#pragma once
// Runs of 32-bit values over character positions: every position from 0 on lies in exactly one
// run, the run whose start is the greatest start not above it. The text objects keep each
// per-character attribute this way and follow every text edit with DeleteChars and
// InsertChars. Nodes come from 16-node blocks and move when blocks are given back, so no node
// pointer is kept across an editing operation.
//
// An edit moves the starts of the runs after it lazily: the list keeps one pending shift that
// every run from a mark to the tail still owes, and settles it as walks pass the mark, so a key
// costs what lies between it and the previous edit, not what follows it. GetHead and GetTail
// settle the whole list first: a walk from either sees every start as it is.

#include <climits>

#include "framework/NodeChain.h"
#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CILongArray;

struct ILongNode {
    ILongNode* pNext;
    ILongNode* pPrev;
    LONG nStart;
    LONG nValue;
};

// The value a new list gives every position.
constexpr LONG kILongListDefault = -1;

class CILongList : public CObject {
    DECLARE_DYNAMIC(CILongList)

public:
    // One run (0, -1).
    explicit CILongList(WORD wListId = 0);
    ~CILongList() override;

    int GetCount() const { return m_chain.GetCount(); }
    WORD GetListId() const { return m_wListId; }
    ILongNode* GetHead() const;
    ILongNode* GetTail() const;
    int GetFreeCount() const { return m_chain.GetFreeCount(); }
    int GetBlockCount() const { return m_chain.GetBlockCount(); }

    // No runs at all; loading refills the list.
    void RemoveAll();
    // The run containing the position, walking from the hint, or else from the nearest of the
    // last run found, the head and the tail.
    ILongNode* FindRun(int nPosition, ILongNode* pHint = nullptr);
    // -1 for a list without runs.
    LONG GetValueAt(int nPosition);
    // The (start, value) of every run that covers [nPosition, nPosition + nCount), the first
    // start raised to nPosition; returns their number (0 for a count below 1).
    int GetRuns(int nPosition, int nCount, CILongArray* pOut);
    // FALSE when the last run already holds the value.
    BOOL SetTailValue(LONG nValue);
    BOOL SetValue(int nPosition, int nCount, LONG nValue);
    // The runs' starts must increase and lie inside the range; the first is taken as
    // nPosition. FALSE, with the list unchanged, for runs that do not fit.
    BOOL ReplaceRuns(int nPosition, int nCount, const CILongArray* pRuns);
    BOOL DeleteChars(int nPosition, int nCount);
    // Inserted characters take the value of the run that contains nPosition.
    BOOL InsertChars(int nPosition, int nDeleted, int nInserted);

    // int32 position, int32 count, then the runs as a CILongArray.
    void SaveRange(CArchive& ar, int nPosition, int nCount);
    // Puts a saved range at nTarget. Malformed runs throw CArchiveException::badIndex with
    // the list unchanged.
    void LoadRangeAt(CArchive& ar, int nTarget);
    // Count form, WORD list id, then (start, value) per run. Loading appends at the tail (the
    // callers empty the list first); starts that do not increase, or a first start other than
    // 0, throw CArchiveException::badIndex.
    BOOL Load(CArchive& ar);
    BOOL Save(CArchive& ar);
    // Gives whole free blocks back once at least a block's worth of nodes is free.
    void FreeExtra();

    ILongNode* AddHead(LONG nStart, LONG nValue);
    ILongNode* AddTail(LONG nStart, LONG nValue);
    // pNode null: at the head.
    ILongNode* InsertBefore(ILongNode* pNode, LONG nStart, LONG nValue);
    void RemoveNode(ILongNode* pNode);
    // Removes pFrom up to but not including pTo (null: to the end); returns the count removed.
    int RemoveRange(ILongNode* pFrom, ILongNode* pTo);
    // Adds the run (nPosition, pNode's value) after pNode when nPosition lies strictly inside it.
    BOOL SplitAt(ILongNode* pNode, int nPosition);
    BOOL MergeWithNext(ILongNode* pNode);
    // Removes every run whose predecessor holds the same value.
    void MergeEqual();

private:
    void ClearCache();
    // The run holding the position. bSettle: the run returned, and every run before it, hold
    // their true starts; else a run of the pending shift may come back, for its value only.
    ILongNode* Locate(int nPosition, ILongNode* pHint, bool bSettle);
    ILongNode* StartOfWalk(int nPosition);
    // Cuts the runs of [nPosition, nPosition + nCount) out; keepHead leaves the head run.
    void RemoveRunsOfRange(int nPosition, int nCount, bool bKeepHead);

    // ---- the pending shift
    // Every start settled.
    void Settle() const;
    // pNode is the mark: it takes the shift, and the mark moves to its successor.
    void SettleMark(ILongNode* pNode) const;
    // The successor of a settled run, settled.
    ILongNode* NextSettled(ILongNode* pNode) const;
    ILongNode* SettledHead() const;
    LONG TailStart() const;
    // The runs after the settled run pRun move by nDelta.
    void ShiftAfter(ILongNode* pRun, LONG nDelta);
    // Unlinks a node, moving the mark and the lookup cache off it.
    void Unlink(ILongNode* pNode);
    int UnlinkRange(ILongNode* pFrom, ILongNode* pTo);

    // ---- runs that may hold their predecessor's value
    // Those pairs end at starts within [m_nEqualFrom, m_nEqualTo]; an edit's merge looks there
    // only, and removes the same runs a walk over the whole list would.
    void MarkEqualCandidates(long long nFrom, long long nTo);
    void MarkAllEqualCandidates() { MarkEqualCandidates(0, INT_MAX); }
    void MoveEqualCandidatesForInsert(int nPosition, int nInserted);
    void MoveEqualCandidatesForDelete(int nPosition, int nDeleted);
    void MergeEqualCandidates();

    CNodeChain<ILongNode> m_chain;
    WORD m_wListId = 0;
    // Runs from m_pShiftMark to the tail store their start less m_nShift; null: none owe it.
    mutable ILongNode* m_pShiftMark = nullptr;
    mutable LONG m_nShift = 0;
    mutable LONG m_nEqualFrom = INT_MAX;
    mutable LONG m_nEqualTo = -1;
    // The predecessor of the run found last (null when it was the head), and that run's start;
    // -1 while the cache is empty.
    ILongNode* m_pLookupNode = nullptr;
    LONG m_nLookupStart = -1;
};
