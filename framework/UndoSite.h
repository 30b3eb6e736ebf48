#pragma once
// What the undo journal needs of its surroundings: the document with its page containers and
// views (CUndoSite), and a page container as the replays change it (CUndoPageContainer). The
// document and the page container class implement them; the journal keeps no pointer it gets
// from them beyond one replay.

#include "platform/base/WinTypes.h"

class CDocObject;
class CDocumentSite;
class CDrawableObj;
class CIntArray;
class CUndoSelectionSite;

// The focus owners of an entry's focus block.
constexpr int kFocusOwnerPage = 0;
constexpr int kFocusOwnerBrowseGrid = 1;
constexpr int kFocusOwnerPageList = 2;

class CUndoPageContainer {
public:
    virtual ~CUndoPageContainer() = default;

    // The container as a document object: the parent of the objects on its pages and the
    // target of the page messages (2316, 2320, 2322, 2332).
    virtual CDocObject* GetContainerObject() = 0;
    virtual int GetPageCount() = 0;
    // The current page, clamped into 0..page count - 1.
    virtual int GetCurPageIndex() = 0;
    virtual CDocObject* FindObjectById(LONG nId) = 0;
    // Takes the object off the page its page index names, with its animation items and
    // hyperlinks; the caller owns it afterwards.
    virtual void RemoveChild(CDrawableObj* pObject) = 0;
    // Grouping without recording; the new group is on the objects' page.
    virtual CDrawableObj* GroupObjects(CDrawableObj* const* ppObjects, int nCount, BOOL bNoUndo) = 0;
    virtual void UngroupObject(CDrawableObj* pGroup, BOOL bNoUndo) = 0;
    // The ids of the group's children in their order.
    virtual void GetGroupChildIds(CDrawableObj* pGroup, CIntArray* pIds) = 0;
    virtual BOOL MarkPlaceholderDeleted(int nKind) = 0;
    virtual BOOL ClearPlaceholderDeleted(int nKind) = 0;
    // Reads the items of a kind-29 entry from the journal's current stream onto the page.
    virtual void RestoreDetachedAnimations(int nPageIndex) = 0;
    // Z-order on the object's page; layer 0 is the bottom.
    virtual void BringObjectToTop(CDrawableObj* pObject) = 0;
    virtual void SendObjectToBottom(CDrawableObj* pObject) = 0;
    virtual void MoveObjectOneLayer(CDrawableObj* pObject, BOOL bDown) = 0;
    // -1 when the object is not on its page.
    virtual int GetObjectLayer(CDrawableObj* pObject) = 0;
    virtual void MoveObjectToLayer(CDrawableObj* pObject, int nLayer) = 0;
};

class CUndoSite {
public:
    virtual ~CUndoSite() = default;

    virtual CDocumentSite* GetDocument() = 0;
    // 1 slides, 2 slide masters, 3 notes masters, 4 handout masters, 5 notes pages.
    virtual int GetCurrentKind() = 0;
    virtual void SetCurrentKind(int nKind) = 0;
    virtual CUndoPageContainer* GetCurrentPageContainer() = 0;
    // Searches the five containers in order; a container's own id gives the container.
    virtual CDocObject* FindObjectById(LONG nId) = 0;
    // The active view's selection; null while the document has no view.
    virtual CUndoSelectionSite* GetSelectTool() = 0;
    virtual void SetModifiedFlag() = 0;

    // The focus: which window has it, the selection of the browse grid (owner 1) or the page
    // list (owner 2), and giving the focus back to that window.
    virtual int GetFocusOwner() { return kFocusOwnerPage; }
    virtual void GetFocusSelection(int /*nOwner*/, CIntArray* /*pItems*/, int* pCurrent) { *pCurrent = -1; }
    virtual void SetFocusSelection(int /*nOwner*/, const CIntArray* /*pItems*/, int /*nCurrent*/) {}
    virtual void RestoreFocus(int /*nOwner*/) {}

    // Before a replay: disarm the creation tool and make the selection tool current.
    virtual void PrepareReplay() {}
    virtual void SetProgressReporting(BOOL /*bOn*/) {}
    // After a replay: clear the armed insert command, recompute the scroll layout,
    // invalidate the view and refresh the page list when it is shown.
    virtual void FinishReplay() {}
    // The first view shows the container kind (and switches the document with it).
    virtual void SwitchViewKind(int /*nKind*/) {}
    // The view hears of the page made current (view message 1530).
    virtual void ShowPage(int /*nPageIndex*/) {}
};
