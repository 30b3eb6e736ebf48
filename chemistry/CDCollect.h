#pragma once
// The chemical structure (type id 27010): the drawable object that owns a structure's atoms,
// bonds and labels. Here: the element list with finding, removing, creating and adding
// elements, merging one structure into another, the rectangle and the structure's journal
// state; drawing and editing come with the structure editor.

#include <vector>

#include "framework/DrawableObj.h"
#include "framework/ObjectEx.h"

class CEasyFile;

class CCDCollect : public CDrawableObj {
    DECLARE_DYNCREATE(CCDCollect)
    DECLARE_OBJECT_TYPEID(27010)

public:
    CCDCollect() = default;
    ~CCDCollect() override;
    CCDCollect(const CCDCollect&) = delete;
    CCDCollect& operator=(const CCDCollect&) = delete;

    int GetClassTypeId() const override { return kTypeId; }
    CDocObject* FindObjectById(LONG nId) override;

    CDrawableObj* FindElementById(LONG nId) const;
    // The caller owns the element afterwards; FALSE when it is not one of ours.
    BOOL RemoveElement(CDrawableObj* pElement);
    // A new element of the type in this structure's document, not yet added; null for a
    // type the registry does not know.
    CDrawableObj* CreateElement(WORD wTypeId) const;
    // The structure takes ownership and becomes the element's owner.
    void AddElement(CDrawableObj* pElement);
    // Every element of the other structure moves to this one; the other is left empty.
    void MergeStructure(CCDCollect* pOther);
    void Recompute();
    int GetElementCount() const { return static_cast<int>(m_arrElements.size()); }
    CDrawableObj* GetElement(int nIndex) const { return m_arrElements[static_cast<size_t>(nIndex)]; }

    // Every kind holds the structure's own record.
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    std::vector<CDrawableObj*> m_arrElements;   // owned: deleted in the destructor
};
