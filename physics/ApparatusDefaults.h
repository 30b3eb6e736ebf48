#pragma once
// The attribute records a new physics apparatus starts with: the document's apparatus
// defaults, or the built-in records when the element belongs to no document.

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

class CPgInterface;

struct ApparatusDefaults {
    LineAttr outline;        // "CpGpOutLineStyle"
    LineAttr polish;         // "CpGpPoishLineStyle"
    SFillStyle background;   // "CpGpBkGroundStyle"
    SFillStyle liquid;       // "CpGpFillStyle"
    int bHaveFill = 0;       // "HaveCpGpFill"
    int bDrawPolish = 0;     // "DrawPolish"
};

// FIXME: the chemistry vessels' apparatus defaults interface binds this; until it lands the
// records come straight from the document's drawing defaults.
ApparatusDefaults GetApparatusDefaults(const CPgInterface* pElement);
