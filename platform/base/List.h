/*
 * Keeps elements in doubly linked nodes carved out of blocks that the list owns. Insertions take a
 * node from NewNode, which builds the element in place, and then hook up the neighbours; single
 * removals unhook the node first and then pass it to FreeNode. A POSITION is the node's address
 * under another type, so it stays good while its element is in the list, whatever is added or
 * removed around it. The classes at the end fix the element type or put typed casts over it.
 */
#pragma once
// Doubly linked lists walked by POSITION. Nodes come from blocks (10 nodes by
// default) and go back to a free list; the blocks are freed when the list
// empties. A null position or an empty list where an element is needed throws
// CInvalidArgException.

#include "platform/base/Array.h"

// ARG_TYPE is how an element is passed in: the pointer lists pass by value, CStringList by const
// reference. TYPE has to be constructible from it.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        // Alive only while the node is in the list. On the free list this is raw storage, which is
        // why construction and destruction are written out by hand.
        TYPE data;
    };

public:
    // A block size of zero or less becomes 10, since NewNode relies on a new block giving it at
    // least one node.
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    // A copied list would share the nodes and blocks, and both lists would free them.
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement);
    POSITION AddTail(ARG_TYPE newElement);
    // The other list's elements, in their order; the list may be this one.
    void AddHead(const CList* pNewList);
    void AddTail(const CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // The element at the position; the position moves to the next (previous) one.
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &CNode::pNext); }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, &CNode::pNext); }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &CNode::pPrev); }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, &CNode::pPrev); }

    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { FromPosition(position)->data = newElement; }
    void RemoveAt(POSITION position);

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // Null when the index is outside the list.
    POSITION FindIndex(INT_PTR nIndex) const;

protected:
    static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    // Checks for null alone; the caller must pass a position of this list whose element has not
    // been removed.
    static CNode* FromPosition(POSITION position)
    {
        if (position == nullptr)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* NonEmpty(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowInvalidArgException();
        return pNode;
    }
    // Serves both directions, with pLink naming the link to follow. The position has moved on
    // before the element is handed back, so a caller that saved the old position may remove that
    // element and go on walking.
    TYPE& Step(POSITION& rPosition, CNode* CNode::*pLink) const
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->*pLink);
        return pNode->data;
    }
    // Lets a reader fill a scratch list and take its nodes only when the whole
    // form has been read.
    void SwapContents(CList& other) noexcept
    {
        std::swap(m_pNodeHead, other.m_pNodeHead);
        std::swap(m_pNodeTail, other.m_pNodeTail);
        std::swap(m_nCount, other.m_nCount);
        // Free nodes lie inside the blocks, so both must change hands together. m_nBlockSize stays
        // behind because it only sizes blocks made later.
        std::swap(m_pNodeFree, other.m_pNodeFree);
        std::swap(m_pBlocks, other.m_pBlocks);
    }
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement);
    void FreeNode(CNode* pNode);

    // Both ends are null when the list is empty; otherwise the head's pPrev and the tail's pNext
    // are null.
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    // Unused nodes, chained through pNext alone; their pPrev means nothing.
    CNode* m_pNodeFree = nullptr;
    CollectionImpl::NodeBlock* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

// Sets the new node's own links and raises the count, but leaves the neighbours, the head and the
// tail to the caller.
template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
{
    if (m_pNodeFree == nullptr) {
        CollectionImpl::NodeBlock* pBlock = CollectionImpl::NodeBlock::Create(m_pBlocks, m_nBlockSize, sizeof(CNode));
        // Chain the new nodes so that they are handed out in address order.
        CNode* pNodes = static_cast<CNode*>(pBlock->Data());
        // Runs from the last node to the first: with 10 nodes, node 9 goes in first and node 0
        // ends on top. The free list is empty here, so node 9 gets a null pNext.
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
            pNodes[i].pNext = m_pNodeFree;
            m_pNodeFree = &pNodes[i];
        }
    }
    CNode* pNode = m_pNodeFree;
    ::new (static_cast<void*>(&pNode->data)) TYPE(newElement);
    // The node leaves the free list only after its element is built, so a throwing constructor
    // leaves the links, the count and the free list as they were.
    m_pNodeFree = pNode->pNext;
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    ++m_nCount;
    return pNode;
}

// The node must be unhooked already. When the last one goes, RemoveAll walks from m_pNodeHead, and
// a node still linked there would have its element destroyed twice.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    pNode->data.~TYPE();
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    // Emptying the list gives its blocks back, so adding and removing a single element over and
    // over allocates a block each time.
    if (--m_nCount == 0)
        RemoveAll();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    // pNext can still be read after the destructor call because only the element is destroyed; the
    // node's storage goes with the blocks below.
    for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
        pNode->data.~TYPE();
    m_nCount = 0;
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    CollectionImpl::NodeBlock::FreeChain(m_pBlocks);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement)
{
    CNode* pNode = NewNode(nullptr, m_pNodeHead, newElement);
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = pNode;
    else
        m_pNodeTail = pNode;
    m_pNodeHead = pNode;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement)
{
    CNode* pNode = NewNode(m_pNodeTail, nullptr, newElement);
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = pNode;
    else
        m_pNodeHead = pNode;
    m_pNodeTail = pNode;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(const CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Counted, so that adding a list to itself stops after its own elements.
    INT_PTR nCount = pNewList->m_nCount;
    // Starts at the tail, since each AddHead puts its element in front: adding 1, 2 to a list
    // holding 3 gives 2, 3 and then 1, 2, 3.
    CNode* pNode = pNewList->m_pNodeTail;
    for (INT_PTR i = 0; i < nCount; ++i, pNode = pNode->pPrev)
        AddHead(pNode->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(const CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Read before the first AddTail. A list 1, 2 added to itself becomes 1, 2, 1, 2 and the loop
    // stops after two steps, though the chain it follows has grown.
    INT_PTR nCount = pNewList->m_nCount;
    CNode* pNode = pNewList->m_pNodeHead;
    for (INT_PTR i = 0; i < nCount; ++i, pNode = pNode->pNext)
        AddTail(pNode->data);
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pNode = NonEmpty(m_pNodeHead);
    // Moved out first, because FreeNode destroys what is left of the element.
    TYPE value(std::move(pNode->data));
    m_pNodeHead = pNode->pNext;
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = nullptr;
    else
        m_pNodeTail = nullptr;
    FreeNode(pNode);
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pNode = NonEmpty(m_pNodeTail);
    TYPE value(std::move(pNode->data));
    m_pNodeTail = pNode->pPrev;
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = nullptr;
    else
        m_pNodeHead = nullptr;
    FreeNode(pNode);
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pNode = FromPosition(position);
    // A missing neighbour means the node is that end of the list, so the head or the tail moves
    // instead. For a single element both become null, as FreeNode needs.
    if (pNode->pPrev != nullptr)
        pNode->pPrev->pNext = pNode->pNext;
    else
        m_pNodeHead = pNode->pNext;
    if (pNode->pNext != nullptr)
        pNode->pNext->pPrev = pNode->pPrev;
    else
        m_pNodeTail = pNode->pPrev;
    FreeNode(pNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
        return AddHead(newElement);
    CNode* pOld = FromPosition(position);
    CNode* pNode = NewNode(pOld->pPrev, pOld, newElement);
    // The old predecessor is reached through pOld->pPrev, so that link is changed last.
    if (pOld->pPrev != nullptr)
        pOld->pPrev->pNext = pNode;
    else
        m_pNodeHead = pNode;
    pOld->pPrev = pNode;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
        return AddTail(newElement);
    CNode* pOld = FromPosition(position);
    CNode* pNode = NewNode(pOld, pOld->pNext, newElement);
    if (pOld->pNext != nullptr)
        pOld->pNext->pPrev = pNode;
    else
        m_pNodeTail = pNode;
    pOld->pNext = pNode;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search begins behind startAfter, so passing in the last result finds the next equal
    // element.
    CNode* pNode = startAfter != nullptr ? FromPosition(startAfter)->pNext : m_pNodeHead;
    for (; pNode != nullptr; pNode = pNode->pNext) {
        // ARG_TYPE is stripped to its plain type, const CString& to CString, since a pointer to a
        // reference cannot be formed.
        if (CompareElements<TYPE, std::remove_cv_t<std::remove_reference_t<ARG_TYPE>>>(&pNode->data, &searchValue))
            return ToPosition(pNode);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    // Walk from the nearer end.
    CNode* pNode;
    // With 10 elements, index 5 takes five steps from the head and index 6 takes three from the
    // tail.
    if (nIndex <= m_nCount / 2) {
        pNode = m_pNodeHead;
        for (INT_PTR i = 0; i < nIndex; ++i)
            pNode = pNode->pNext;
    } else {
        pNode = m_pNodeTail;
        for (INT_PTR i = m_nCount - 1; i > nIndex; --i)
            pNode = pNode->pPrev;
    }
    return ToPosition(pNode);
}

// ---- the lists of plain types

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)

public:
    using CList::CList;
};

// Holds links: the list never deletes the objects it points to. It has no
// archive form, since archives carry no object form: Serialize throws
// CNotSupportedException rather than store nothing.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_DYNCREATE(CObList)

public:
    using CList::CList;
    void Serialize(CArchive& ar) override;
};

// Stored as the count in the archive's count form, then the strings; a load
// that fails leaves the list as it was.
class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)

public:
    using CList::CList;
    // Loading fills a second list and swaps it in after the last string, so an exception on the
    // way destroys only that list. After a swap the old strings go with it.
    void Serialize(CArchive& ar) override;
};

// A pointer list that hands out TYPE rather than void* or CObject*.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
public:
    using BASE_CLASS::BASE_CLASS;

    // Casting the reference lets the caller assign to the stored pointer itself. It reinterprets
    // the slot, so TYPE has to be a pointer with the same address value as the stored void* or
    // CObject*. The const versions convert a copy with static_cast instead.
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    // Hides the untyped base method, so a pointer of an unrelated class does not compile.
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(const CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(const CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION position, TYPE newElement) { BASE_CLASS::SetAt(position, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};
