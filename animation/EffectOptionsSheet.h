#pragma once
// The effect options sheet of one animation item: "效果", "计时" and, by the target, the text
// animation, sound and movie settings pages, all editing a working copy of the item.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDrawableObj;
struct SXBuild;

// Runs the sheet modally on pBuild (the caller's working copy); nStartPage 0 opens "效果",
// 1 "计时". 1 when the user pressed OK, else 0; the caller copies the build back only on 1.
int ShowEffectOptionsSheet(CDrawableObj* pObject, SXBuild* pBuild, int nStartPage);

// The index of a name in the active document's name table, added when bAdd is set and it is
// missing; -1 when it is missing and not added, or without a document.
int FindOrAddDocumentName(const CString& strName, BOOL bAdd);
