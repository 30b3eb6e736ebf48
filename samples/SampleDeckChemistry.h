#pragma once
// The sample deck's slide of chemical structures.

#include "platform/base/WinTypes.h"

// The slide's place in the deck.
constexpr int kChemistrySlide = 12;

class CQLDoc;
class CRichTextObj;

// A benzene ring, a chain of stereo bonds in brackets with a dotted atom, and two crossing
// bonds shown in 3-D, below the slide's body text.
[[nodiscard]] BOOL AddChemicalStructures(CQLDoc& doc, CRichTextObj& slides, int nPage);
