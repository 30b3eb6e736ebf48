#pragma once
// A drawable object that owns a list of element objects (a geometry board's handles, a
// chemical structure's atoms and bonds): adding, finding, removing and moving elements,
// merging another group's elements, and the group's rectangle as the union of theirs. A group
// that keeps further lists over its elements (a board's draw order and selection) hears of
// every element that joins or leaves through the two hooks.

#include <vector>

#include "framework/DrawableObj.h"

class CDrawableGroup : public CDrawableObj {
    DECLARE_DYNAMIC(CDrawableGroup)

public:
    CDrawableGroup() = default;
    ~CDrawableGroup() override;
    CDrawableGroup(const CDrawableGroup&) = delete;
    CDrawableGroup& operator=(const CDrawableGroup&) = delete;

    // The group itself or one of its elements.
    CDocObject* FindObjectById(LONG nId) override;

    // The group takes ownership and becomes the element's owner and parent.
    void AddElement(CDrawableObj* pElement);
    CDrawableObj* FindElementById(LONG nId) const;
    // The caller owns the element afterwards; FALSE when it is not one of ours.
    BOOL RemoveElement(CDrawableObj* pElement);
    // Appends the element to the target's list and takes it out of this one.
    void MoveElementTo(CDrawableObj* pElement, CDrawableGroup* pTarget);
    // Every element of the other group moves to this one; the other is left empty.
    virtual void MergeElementsFrom(CDrawableGroup* pOther);
    // The group's rectangle becomes the union of its elements' rectangles (kept when empty).
    virtual void Recompute();

    int GetElementCount() const { return static_cast<int>(m_arrElements.size()); }
    CDrawableObj* GetElement(int nIndex) const { return m_arrElements[static_cast<size_t>(nIndex)]; }

protected:
    const std::vector<CDrawableObj*>& Elements() const { return m_arrElements; }
    // Takes ownership at that index (the end when past it); the element gets this owner.
    void InsertElementAt(size_t nIndex, CDrawableObj* pElement);
    // Takes the element out of the list without a hook call; FALSE when it is not ours.
    BOOL DetachElement(CDrawableObj* pElement);
    // Empties the list without destroying anything: the caller now owns every element.
    std::vector<CDrawableObj*> ReleaseElements();
    // Called after an element joined the list, and after one left it.
    virtual void OnElementAdded(CDrawableObj* /*pElement*/) {}
    virtual void OnElementRemoved(CDrawableObj* /*pElement*/) {}

private:
    std::vector<CDrawableObj*> m_arrElements;   // owned: destroyed with the group
};
