#pragma once
// What a new apparatus asks of its document: the apparatus defaults the user keeps in the
// default-attribute sheet. The document implements it; an apparatus on a board without such a
// document keeps the built-in records of its constructor.

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

struct ApparatusDefaults {
    LineAttr outlineStyle;      // "CpGpOutLineStyle"
    LineAttr polishStyle;       // "CpGpPoishLineStyle"
    SFillStyle backgroundFill;  // "CpGpBkGroundStyle"
    SFillStyle liquidFill;      // "CpGpFillStyle"
    SFillBorder liquidBorder;   // "CpGpBoderFillStyle"
    SFillStyle plugFill;        // "CpGpPlug"
    int bHaveFill = 0;          // "HaveCpGpFill"
    int bDrawPolish = 0;        // "DrawPolish"
};

class CApparatusDefaultsSite {
public:
    virtual ~CApparatusDefaultsSite() = default;
    virtual void GetApparatusDefaults(ApparatusDefaults* pOut) const = 0;
};
