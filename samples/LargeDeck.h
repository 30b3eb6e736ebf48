#pragma once
// Decks of one slide holding one object of a great many elements, made by the program's own
// classes: a board of free points, a board of a chain of points each built on the one before,
// or a structure of a chain of atoms. They measure whether loading and drawing grow with the
// size of what a deck holds, and no more.

#include <string>

#include "platform/base/WinTypes.h"

class CQLDoc;

enum class LargeDeckKind {
    FreePoints,       // n free points on a board
    DependentChain,   // a centre and a free point, then n reflections, each of the one before
    AtomChain,        // n atoms joined in a row by n - 1 bonds
};

// Puts the object on the first slide of a new document, built element by element as the
// editor adds them; FALSE when it could not be built.
[[nodiscard]] BOOL BuildLargeDeck(CQLDoc& doc, LargeDeckKind kind, int nCount);
// A new document whose first slide holds the object, saved to strPath; FALSE when it could not
// be built or saved.
[[nodiscard]] BOOL WriteLargeDeck(const std::string& strPath, LargeDeckKind kind, int nCount);
// How many elements the deck's object holds when nCount were asked for (a chain's centre and
// start, an atom chain's bonds included).
long long LargeDeckElements(LargeDeckKind kind, int nCount);
// How many elements the first board or structure on the document's first slide holds; -1 when
// the slide has neither.
long long ElementsOnFirstSlide(CQLDoc& doc);
