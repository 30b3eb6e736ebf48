#pragma once
// Navigation over the numbered paragraphs of a text: the next paragraph of the same list and
// level, the paragraphs of one numbering run, and the paragraphs a numbered paragraph is nested
// in. Two paragraphs match when both belong to one list (the same non-negative bullet index)
// at the same level; the restart flag marks the boundary of a run.

#include "platform/base/WinTypes.h"

class CParaInfo;
class CParaListHost;
class CPtrArray;

// The first later paragraph that matches; null when a paragraph of the same list with a lower
// level comes first, at the end of the list, or when pEntry is null or not in the list.
CParaInfo* FindNextNumberedSibling(const CParaListHost& list, const CParaInfo* pEntry);
// Empties pOut and fills it with the run that holds pEntry, from its last paragraph backwards.
// Returns the count in pOut (0, pOut untouched, when pEntry is not in the list).
int CollectNumberingRun(const CParaListHost& list, const CParaInfo* pEntry, CPtrArray* pOut);
// Appends each later paragraph of the same list whose level is below the level reached so far,
// until level 0; the caller empties pOut first. Returns the count in pOut.
int CollectNumberingAncestors(const CParaListHost& list, const CParaInfo* pEntry, CPtrArray* pOut);
// Reverses the order of the elements in place.
void ReversePointerArray(CPtrArray* pArray);
