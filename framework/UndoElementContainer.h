#pragma once
// What the undo journal asks of a container whose elements it merges, splits and switches (the
// geometry board, the chemical structure): which merge entries it answers, the container as a
// page object, finding, detaching, attaching and making its elements by id and type, and
// setting an element's switches. Elements are document objects: a board's are drawable
// handles kept by its CDrawableGroup, a structure's are atoms and bonds in its own list. The
// element state is each object's own undo state.

#include "platform/base/WinTypes.h"

class CDocObject;
class CDrawableGroup;
class CDrawableObj;

// The containers' type ids, by which a replay makes a container anew.
constexpr WORD kTypeIdGeometryBoard = 10000;
constexpr WORD kTypeIdChemStructure = 27010;

// The switches of a geometry element that entries 31 and 32 record.
enum class ElementSwitch { Hidden, Highlighted };

class CUndoElementContainer {
public:
    virtual ~CUndoElementContainer() = default;

    // The kind of the entries that merge containers of this class: 21 boards, 22 structures.
    virtual int GetMergeKind() const = 0;
    // The group that owns the elements when they are drawables; null for a container that keeps
    // its elements in a list of its own. The element operations below default to this group.
    virtual CDrawableGroup* GetElementGroup() { return nullptr; }
    // The container as the page object the journal restores and places.
    virtual CDrawableObj* GetContainerDrawable();
    virtual CDocObject* FindElement(LONG nId);
    // The caller owns the element afterwards; FALSE when it is not one of ours.
    virtual BOOL DetachUndoElement(CDocObject* pElement);
    // The container takes ownership.
    virtual void AttachElement(CDocObject* pElement);
    // Every element of the other container joins this one; the other is left empty.
    virtual void TakeElementsFrom(CUndoElementContainer* pOther);
    // The container's rectangle after its elements changed.
    virtual void RecomputeElements();
    // A new element of the type in the container's document, not yet added; null for a type
    // the registry does not know or a container that makes no elements from a type.
    virtual CDocObject* CreateElement(WORD wTypeId) const = 0;
    virtual void SetElementId(CDocObject* pElement, LONG nId);
    // Deletes an element that belongs to no container.
    virtual void DestroyElement(CDocObject* pElement);
    // FALSE when the element has no such switch.
    virtual BOOL SetElementSwitch(CDrawableObj* pElement, ElementSwitch eSwitch, BOOL bOn) = 0;
};

// The object as a container that answers entries of the merge kind; null for any other object.
CUndoElementContainer* AsElementContainer(CDocObject* pObject, int nMergeKind);
