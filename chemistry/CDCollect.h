#pragma once
// The chemical structure (type id 27010): the drawable object that owns a structure's atoms,
// bonds and labels. Here: the element list with finding, removing, creating and adding
// elements, merging one structure into another, the rectangle and the structure's journal
// state; drawing and editing come with the structure editor.

#include "framework/DrawableGroup.h"
#include "framework/ObjectEx.h"
#include "framework/UndoElementContainer.h"

class CEasyFile;

class CCDCollect : public CDrawableGroup, public CUndoElementContainer {
    DECLARE_DYNCREATE(CCDCollect)
    DECLARE_OBJECT_TYPEID(27010)

public:
    CCDCollect() = default;

    int GetClassTypeId() const override { return kTypeId; }

    // A new element of the type in this structure's document, not yet added; null for a
    // type the registry does not know.
    CDrawableObj* CreateElement(WORD wTypeId) const override;
    // Every element of the other structure moves to this one; the other is left empty.
    void MergeStructure(CCDCollect* pOther) { MergeElementsFrom(pOther); }

    // CUndoElementContainer: structures answer the structure merges; their elements have no
    // switches.
    int GetMergeKind() const override;
    CDrawableGroup* GetElementGroup() override { return this; }
    BOOL SetElementSwitch(CDrawableObj* /*pElement*/, ElementSwitch /*eSwitch*/, BOOL /*bOn*/) override
    {
        return FALSE;
    }

    // Every kind holds the structure's own record.
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
};
