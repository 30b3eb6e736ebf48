#pragma once
// The show order of a run: the slide indexes in the order the show plays them and a cursor
// over them. The cursor holds position + 1, so 0 stands before the first entry; past the last
// entry the order answers -1 (just past it) and -2 (further on). The order is filled by the
// show setup; the runner only walks it.

#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"

// Answers of GetAt past the order.
constexpr LONG kShowOrderJustPast = -1;
constexpr LONG kShowOrderFarPast = -2;

class CShowBehavior {
public:
    CShowBehavior();
    virtual ~CShowBehavior();
    CShowBehavior(const CShowBehavior&) = delete;
    CShowBehavior& operator=(const CShowBehavior&) = delete;

    void SetOrder(const CDWordArray& arrOrder);
    // Drops entries below 0 or at or above the page count.
    void RemoveInvalid(int nPageCount);
    int GetCount() const { return static_cast<int>(m_arrOrder.GetSize()); }
    // A negative index counts as 0; the count gives -1, beyond it -2.
    LONG GetAt(int nIndex) const;
    int GetPosition() const { return m_nCursor - 1; }
    // Negative: before the first entry; beyond the count: just past the end.
    void SetPosition(int nPosition);
    LONG GetCurrent() const { return GetAt(m_nCursor - 1); }
    LONG MoveNext();
    LONG MoveLast();

    BOOL m_bLoop = FALSE;          // set by the show setup
    BOOL m_bAnimationsOn = TRUE;   // off: no action is added to any slide

private:
    CDWordArray m_arrOrder;
    int m_nCursor = 0;             // position + 1
};
