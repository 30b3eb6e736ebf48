#pragma once
// Decks built to be hostile: valid records in counts and depths no real lesson reaches, made by
// the program's own classes and saved, for the tests that render and play them within bounds.
// Each case is one function that fills a new document; a case joins by a row in the table and
// a scenario in tests/e2e/HostileDeckTest.cpp that renders and plays it.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CQLDoc;

struct HostileDeckCase {
    const char* pszName;   // the deck's file name, without ".lmd"
    // Fills the new document; FALSE when an object could not be made.
    BOOL (*pBuild)(CQLDoc& doc);
};

// Every case, in the order the tests take them.
const std::vector<HostileDeckCase>& GetHostileDeckCases();
// The case of that name; null when there is none.
const HostileDeckCase* FindHostileDeckCase(const std::string& strName);
// A new document filled by the case and saved to strPath; FALSE when it could not be built or saved.
[[nodiscard]] BOOL WriteHostileDeck(const HostileDeckCase& deckCase, const std::string& strPath);

// The formula case: square roots nested inside each other's slot in the first slide's subtitle,
// as deep as a document may hold them.
BOOL BuildDeepestFormulaDeck(CQLDoc& doc);
// The 3-D case: one graph holding 40 surfaces of 48 x 48 grid points, each record as small as
// one surface's and each sampling only once it is drawn. (At 160 x 160 the surfaces ask for
// every grid point a document may hold; the sanitizer build then takes about 25 s to draw them.)
BOOL BuildManySurfacesDeck(CQLDoc& doc);
constexpr int kHostileSurfaceCount = 40;
constexpr int kHostileSurfaceGrid = 48;
