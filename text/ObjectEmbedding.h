#pragma once
// How deep an object would sit were it put into a text: the levels of objects held by texts above
// the text, and the levels the object brings in its slots. An edit that would nest past
// kMostObjectNesting is refused, so that whatever the editor builds, it saves a document it can
// read again.

#include "platform/base/WinTypes.h"

class CDrawableObj;

// How many of the text and the objects holding it are held by a text: 0 for a text on a page.
int EmbeddingLevelOf(const CDrawableObj* pText);
// The levels the object brings: 1, and the deepest formula nested in its slots below it;
// counted no further than nLimit.
int EmbeddedDepthOf(CDrawableObj* pObject, int nLimit);
// Whether the object may go into the text without nesting past the bound.
BOOL CanEmbedObject(const CDrawableObj* pText, CDrawableObj* pObject);
