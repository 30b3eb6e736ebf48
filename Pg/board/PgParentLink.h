#pragma once
// A constructed element's link to a parent: the object id its records store and the handle
// the id resolves to on the board. Only the id is ever written; the handle is found again
// after a load, a paste, an undo or a redo, and is null until then.

#include <unordered_map>

#include "platform/base/WinTypes.h"

class CEasyFile;
class CPgBase;
class CPgCollect;
class CPgInterface;
struct PgCreateParams;

// Parent nIndex of a creation record; a record with fewer parents throws the invalid-argument
// exception, so that no element is made.
CPgBase* PgParentAt(const PgCreateParams* pParams, int nIndex);

struct PgParentLink {
    LONG nId = -1;
    CPgBase* pHandle = nullptr;   // link: an element of the same board

    void Set(CPgBase* pParent);
    // Looks the id up on the board and reads the id back from what it found; FALSE when
    // nothing of that id is there (the id stays as it was).
    BOOL Resolve(const CPgCollect* pBoard);
    // TRUE when the id is the parent's, or the parent is built on it.
    BOOL IsOrBuiltOn(LONG nOtherId) const;
    // Reads the id; the handle waits for Resolve.
    void Read(CEasyFile* pFile);
    void Write(CEasyFile* pFile) const;
};

// Whether the element is built on the id. A damaged record can make parents form a circle;
// an element asked again while its own answer is being worked out answers no, so the walk
// ends.
BOOL PgElementDependsOn(const CPgBase* pHandle, LONG nId);

// While one lives, every element's answer to PgElementDependsOn for its id is kept: a board
// that asks each of its elements in turn whether it is built on one element then walks each
// chain of parents once, not once for every element along it. Nothing may change the
// elements' parents meanwhile.
class CPgDependencyMemo {
public:
    explicit CPgDependencyMemo(LONG nId);
    ~CPgDependencyMemo();
    CPgDependencyMemo(const CPgDependencyMemo&) = delete;
    CPgDependencyMemo& operator=(const CPgDependencyMemo&) = delete;

    // The answers kept for one id. An answer "no" worked out below an element that was asked
    // again (a circle of damaged parents) may have missed a way round the circle, so it is not
    // kept.
    struct Answers {
        LONG nId = -1;
        std::unordered_map<const CPgBase*, BOOL> mapKnown;
        int nCircles = 0;
    };

private:
    Answers m_answers;
    Answers* m_pPrevious = nullptr;   // the memo this one stands in for, given back at the end
};
// The owner rule: an element owned by another element (neither its own handle nor a board)
// depends on what that owner is and depends on.
BOOL PgOwnerDependsOn(const CPgInterface* pImpl, LONG nId);
// The element that owns this one, or null where the owner is its own handle, a board or no
// element.
CPgBase* PgOwnerElement(const CPgInterface* pImpl);
