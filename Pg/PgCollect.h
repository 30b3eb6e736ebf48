#pragma once
// The geometry board (type id 10000): the drawable object that owns a construction's
// elements. Each element is a handle on the page whose linked object is its CPgInterface.
// Here: the element list, finding, moving and merging elements, the recompute of the board's
// rectangle and the board's journal states; construction, drawing and input come with the
// geometry core.

#include <memory>

#include "framework/DrawableGroup.h"
#include "framework/DrawableObj.h"
#include "framework/ObjectEx.h"
#include "framework/UndoElementContainer.h"

class CEasyFile;
class CPgInterface;

// The handle a board keeps for a geometry element; the element's data lives in CPgInterface.
class CPgHandle : public CDrawableObj {
    DECLARE_DYNCREATE(CPgHandle)

public:
    CPgHandle();
    ~CPgHandle() override;

    CPgInterface* GetInterface() const { return m_pInterface.get(); }

private:
    std::unique_ptr<CPgInterface> m_pInterface;
};

class CPgCollect : public CDrawableGroup, public CUndoElementContainer {
    DECLARE_DYNCREATE(CPgCollect)
    DECLARE_OBJECT_TYPEID(10000)

public:
    CPgCollect() = default;

    int GetClassTypeId() const override { return kTypeId; }

    CDrawableObj* FindObjectByIdInLists(LONG nId) const { return FindElementById(nId); }
    // Every element of the other board moves to this one; the other is left empty.
    void MergeBoard(CPgCollect* pOther) { MergeElementsFrom(pOther); }
    // The implementation of an element; null for an object that is no geometry handle.
    static CPgInterface* GetElementInterface(CDrawableObj* pElement);

    // CUndoElementContainer: boards answer the board merges; an element makes no element of
    // a stored type, and its switches live in its implementation.
    int GetMergeKind() const override;
    CDrawableGroup* GetElementGroup() override { return this; }
    CDrawableObj* CreateElement(WORD /*wTypeId*/) const override { return nullptr; }
    BOOL SetElementSwitch(CDrawableObj* pElement, ElementSwitch eSwitch, BOOL bOn) override;

    // State 13 holds the board's record and each element's record and switches; the other
    // kinds the board's record alone.
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void WriteBoardState(CEasyFile* pFile, int nRecordKind, BOOL bRedo);
    void ReadBoardState(CEasyFile* pFile, int nRecordKind, BOOL bRedo);
};
