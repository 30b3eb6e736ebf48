#pragma once
// What the undo journal asks of a drawable group whose elements it merges, splits and switches
// (the geometry board, the chemical structure): which merge entries it answers, its element
// list, making an element of a stored type and setting an element's switches. The element
// list itself, with finding, moving and merging elements, is the group's (CDrawableGroup);
// the element state is each object's own undo state.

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
    // The container itself as the group that owns the elements.
    virtual CDrawableGroup* GetElementGroup() = 0;
    // A new element of the type in the container's document, not yet added; null for a type
    // the registry does not know or a container that makes no elements from a type.
    virtual CDrawableObj* CreateElement(WORD wTypeId) const = 0;
    // FALSE when the element has no such switch.
    virtual BOOL SetElementSwitch(CDrawableObj* pElement, ElementSwitch eSwitch, BOOL bOn) = 0;
};

// The object as a container that answers entries of the merge kind; null for any other object.
CUndoElementContainer* AsElementContainer(CDocObject* pObject, int nMergeKind);
