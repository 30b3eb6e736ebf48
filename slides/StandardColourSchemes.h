#pragma once
// The twelve colour schemes every new master design starts with, and the union of two alpha
// maps that the effect images of a show are prepared with.

#include "platform/base/WinTypes.h"

struct DibSection;
struct SXMASTERDESIGN;

constexpr int kStandardColourSchemeCount = 12;

// Writes the scheme count (12) and the twelve schemes into the design's scheme block; the
// design's other fields stay as they are.
void FillStandardColourSchemes(SXMASTERDESIGN* pDesign);

// For two 8-bit alpha maps of one size: every zero byte of the destination takes the source's
// byte at the same place. Rows are padded to four bytes. Maps of another depth or of different
// sizes are left alone (FALSE).
BOOL UnionAlphaMaps(DibSection* pDestination, const DibSection* pSource);
