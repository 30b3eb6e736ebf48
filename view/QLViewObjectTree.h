#pragma once
// The object tree as the active editing view sees it: the chain from an object up to the
// page container, the top-level object of a page, the container a new object goes into and
// the page count of the current page container. The creation and selection tools, the
// clipboard and the texts use these.

class CDocObject;
class CDrawableObj;

// Each parent on the way up to the view's current page container records the child below it
// as its active child; the object whose parent is the page container (the topmost object when
// the chain never reaches it).
CDocObject* ActivateChainToPage(CDocObject* pObject);
// The ancestor of the object (itself when its parent is one) whose parent is a page container
// (type 4000); null when the object is on no page container.
CDrawableObj* GetTopLevelObject(CDrawableObj* pObject);
// The active editing view's insertion target; null without an active editing view.
CDrawableObj* GetInsertionTarget();
// The page count of the active document's current page container; 0 without one.
int GetCurrentPageCount();
